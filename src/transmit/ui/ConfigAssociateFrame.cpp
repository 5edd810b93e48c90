// The Configure Associate Frame dialog: its controls, the opening and the cascade of choices (channel, protocol,
// data count; identifier, name), the data boxes, the recall of a stored frame, the composers and the help key.
#include "transmit/ui/ConfigAssociateFrame.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/CmdIdGen.h"
#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "framework/ui/idcomposers/AdvancedConfigGMLAN.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1850.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ComboNotifyEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/HexDigits.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "transmit/AssocFrameList.h"
#include "transmit/AssocFrameRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kTemplateId = 273;
constexpr unsigned kMsgNoChannels = 63851;
const char *const kIoCard = "VX_IO_DIG-PIC";

ConfigAssociateFrameRunner s_runner;

void ResetRunner()
{
    s_runner = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetRunner);

void ReportDatabaseError(const CDBException &e)
{
    platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
}

} // namespace

CConfigAssociateFrame::CConfigAssociateFrame(QWidget *parent) : COzmDialog(kTemplateId, parent)
{
    setWindowTitle(tr("Configure Associate Frame"));
    auto *top = new QVBoxLayout(this);

    auto *firstRow = new QHBoxLayout;
    auto *channelBox = new QGroupBox(tr("Channel"), this);
    m_cbChannel = new QComboBox(channelBox);
    (new QHBoxLayout(channelBox))->addWidget(m_cbChannel);
    auto *protocolBox = new QGroupBox(tr("Protocol"), this);
    m_cbProtocol = new QComboBox(protocolBox);
    (new QHBoxLayout(protocolBox))->addWidget(m_cbProtocol);
    auto *delayBox = new QGroupBox(tr("Time Delay"), this);
    auto *delayRow = new QHBoxLayout(delayBox);
    m_edTimeDelay = new QLineEdit(delayBox);
    m_edTimeDelay->setMaxLength(5);
    // The pattern admits digits only, but also an empty text, and five digits allow 99999; OnOK
    // refuses a blank delay or one above 30000.
    m_edTimeDelay->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edTimeDelay));
    delayRow->addWidget(m_edTimeDelay);
    delayRow->addWidget(new QLabel(tr("ms"), delayBox));
    firstRow->addWidget(channelBox);
    firstRow->addWidget(protocolBox);
    firstRow->addWidget(delayBox);
    top->addLayout(firstRow);

    auto *frameBox = new QGroupBox(this);
    auto *grid = new QGridLayout(frameBox);
    grid->addWidget(new QLabel(tr("Frame Id"), frameBox), 0, 0);
    m_cbFrameId = new CComboNotifyEdit(frameBox);
    m_cbFrameId->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(m_cbFrameId, 1, 0);
    m_btnAdvanced = new QPushButton(tr("&Advanced"), frameBox);
    m_btnAdvanced->setAutoDefault(false);
    m_btnAdvanced->hide();
    grid->addWidget(m_btnAdvanced, 1, 1);
    grid->addWidget(new QLabel(tr("Frame Name"), frameBox), 0, 2);
    m_edFrameName = new QLineEdit(frameBox);
    grid->addWidget(m_edFrameName, 1, 2);
    grid->addWidget(new QLabel(tr("Data Count"), frameBox), 2, 0);
    m_cbDataCount = new QComboBox(frameBox);
    grid->addWidget(m_cbDataCount, 3, 0);
    auto *dataBox = new QGroupBox(tr("Data"), frameBox);
    auto *dataRow = new QHBoxLayout(dataBox);
    for (CNotifyEdit *&box : m_aedDataByte) {
        box = new CNotifyEdit(dataBox);
        box->setMaxLength(2);
        box->m_bUpperCase = true;
        dataRow->addWidget(box);
    }
    grid->addWidget(dataBox, 2, 1, 2, 2);
    top->addWidget(frameBox);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnOk = new QPushButton(tr("OK"), this);
    m_btnOk->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setAutoDefault(false);
    buttons->addWidget(m_btnOk);
    buttons->addWidget(cancel);
    top->addLayout(buttons);

    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the fills and
    // the recall below can set these boxes without starting the handlers; they call the follow-up
    // steps themselves.
    connect(m_cbChannel, &QComboBox::activated, this, [this] { OnSelchangeChannel(); });
    connect(m_cbProtocol, &QComboBox::activated, this, [this] { OnSelchangeProtocol(); });
    connect(m_cbDataCount, &QComboBox::activated, this, [this] { OnSelchangeDataCount(); });
    connect(m_cbFrameId, &QComboBox::activated, this, [this] { OnSelchangeFrameId(); });
    connect(m_btnAdvanced, &QPushButton::clicked, this, [this] { OnAdvanced(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CConfigAssociateFrame::~CConfigAssociateFrame() = default;

// Runs the opening before the modal loop, so a dialog without channels is never shown. The result
// comes from the runner when one is set, else from exec.
int CConfigAssociateFrame::DoModal()
{
    if (!OnInitDialog())
        return QDialog::Rejected;
    return s_runner ? s_runner(*this) : exec();
}

void SetConfigAssociateFrameRunner(ConfigAssociateFrameRunner runner)
{
    s_runner = std::move(runner);
}

// Fills the boxes down the cascade: channels, the first channel's protocols, fresh recordsets,
// then identifiers, since the later steps read what the earlier ones set.
bool CConfigAssociateFrame::OnInitDialog()
{
    COzmDialog::OnInitDialog();
    if (m_bClosedAtOpening || m_cbChannel->count() > 0)
        return !m_bClosedAtOpening; // opened already (the showing of the modal run)
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CTavorlinApp &app = TheApp();
    // The identifier and data boxes take hexadecimal digits from now on; the flags stay set after the dialog.
    store->m_bHexIdEntry = 1;
    g_bHexEntryMode = 1;
    for (uint32_t &ready : m_abDbReady)
        ready = 0;
    const auto closeAtOpening = [this] {
        platform::MessageService::ShowId(kMsgNoChannels);
        m_bClosedAtOpening = true;
        setResult(QDialog::Rejected);
        return false;
    };
    if ((app.m_nChannelMask & 0xFFF) == 0)
        return closeAtOpening();
    // The clamp keeps i inside the channel arrays. With a count of 2 and a mask of 4 the test
    // above passes, yet bit 2 is not reached; the list stays empty and the check after the loop
    // closes the dialog.
    const int count = std::clamp<int>(app.m_nChannelCount, 0, 12);
    for (int i = 0; i < count; ++i)
        if (app.m_astrCardTypeName[i] != QLatin1String(kIoCard) && (app.m_nChannelMask & (1u << i)) != 0)
            m_cbChannel->addItem(g_astrChannelNames[i]);
    if (m_cbChannel->count() == 0)
        return closeAtOpening();
    m_cbChannel->setCurrentIndex(0);
    FillProtocolList(m_cbChannel->currentText());
    CDbMgr *db = CDbMgr::GetInstance();
    // This must come before RefreshFrameIdList, which queries a channel only when its ready word
    // is 1. Channels without an associated database keep 0 and get no query, though a stored frame
    // is still recalled for them.
    for (int i = 0; i < 12; ++i) {
        if (store->m_abChannelDbAssociated[i] != 1)
            continue;
        db->DeleteRecordsets(i);
        db->CreateRecordsets(i);
        m_abDbReady[i] = 1;
    }
    m_edTimeDelay->setText(QStringLiteral("0"));
    RefreshFrameIdList();
    ApplyAdvancedVisibility();
    m_edFrameName->setMaxLength(50);
    m_cbChannel->setFocus();
    return true;
}

int CConfigAssociateFrame::ChannelIndexOf(const QString &name) const
{
    for (int i = 0; i < 12; ++i)
        if (g_astrChannelNames[i] == name)
            return i;
    return -1;
}

int CConfigAssociateFrame::SelectedChannelIndex() const
{
    return ChannelIndexOf(m_cbChannel->currentText());
}

QString CConfigAssociateFrame::SelectedProtocol() const
{
    return m_cbProtocol->currentIndex() >= 0 ? m_cbProtocol->currentText() : QString();
}

// Item n reads n, so index and count are the same number: a maximum of 8 gives nine items, 0 to 8.
// The recall selects by index and OnOK takes the index as the count, so the list must start at 0
// without gaps.
void CConfigAssociateFrame::FillDataCountList()
{
    m_cbDataCount->clear();
    const int top = assoc::MaxDataCountOf(SelectedProtocol());
    for (int n = 0; n <= top; ++n)
        m_cbDataCount->addItem(QString::number(n));
    m_cbDataCount->setCurrentIndex(0);
}

// The protocol has to be selected before FillDataCountList, which takes its maximum from it.
// ShowDataBytes(0) then hides the data boxes and resets them.
void CConfigAssociateFrame::FillProtocolList(const QString &channelName)
{
    m_cbProtocol->clear();
    m_cbDataCount->clear();
    const int index = ChannelIndexOf(channelName);
    const QString card = index >= 0 ? TheApp().m_astrCardTypeName[index] : QString();
    m_cbProtocol->addItems(assoc::ProtocolsOfCard(card));
    m_cbProtocol->setCurrentIndex(m_cbProtocol->count() > 0 ? 0 : -1);
    FillDataCountList();
    ShowDataBytes(0);
}

void CConfigAssociateFrame::ApplyAdvancedVisibility()
{
    m_btnAdvanced->setVisible(assoc::HasComposer(SelectedProtocol(), COzmGlobalsMgr::GetInstance()->m_bGmMode != 0));
}

void CConfigAssociateFrame::SetFrameIdLimit()
{
    // A width of 0 or less sets no limit, so the one set for an earlier protocol stays in force.
    const int width = assoc::IdentifierWidthOf(SelectedProtocol());
    if (width > 0 && m_cbFrameId->lineEdit() != nullptr)
        m_cbFrameId->lineEdit()->setMaxLength(width);
}

void CConfigAssociateFrame::OnSelchangeChannel()
{
    FillProtocolList(m_cbChannel->currentText());
    RefreshFrameIdList();
    ApplyAdvancedVisibility();
}

// The counts are refilled before the identifiers because RefreshFrameIdList selects the stored
// count in the new list; the other way round, the refill would put it back to 0.
void CConfigAssociateFrame::OnSelchangeProtocol()
{
    FillDataCountList();
    ApplyAdvancedVisibility();
    RefreshFrameIdList();
}

void CConfigAssociateFrame::OnSelchangeDataCount()
{
    bool ok = false;
    const int n = m_cbDataCount->currentText().toInt(&ok);
    if (ok)
        ShowDataBytes(n);
}

// Shows the first n boxes, and for 0 also sets them all to "00". A change from 8 to 3 only hides
// five boxes, so their bytes return when 8 is chosen again. A count outside 0 to 10 changes
// nothing.
void CConfigAssociateFrame::ShowDataBytes(int n)
{
    if (n < 0 || n > kDataBoxes)
        return;
    for (int k = 0; k < kDataBoxes; ++k) {
        if (n == 0)
            m_aedDataByte[k]->setText(QStringLiteral("00"));
        m_aedDataByte[k]->setHidden(k >= n);
    }
}

// Joins the shown boxes, each padded on the left to two characters: "A" and "1F" give "0A 1F "
// with a trailing space, which OnOK trims. An empty box gives "00".
void CConfigAssociateFrame::BuildDataText()
{
    m_strData.clear();
    // The test is isHidden because isVisible is false for every box while the dialog itself is not
    // on screen, which would leave the text empty.
    for (const CNotifyEdit *box : m_aedDataByte)
        if (!box->isHidden())
            m_strData += box->text().rightJustified(2, QLatin1Char('0')) + QLatin1Char(' ');
}

// Spreads stored bytes over the boxes: "0A 1F" without its space has four digits and fills two. It
// shows boxes but hides none, so ShowDataBytes has to run first to put the surplus away. Fewer
// than two digits leave the boxes untouched.
void CConfigAssociateFrame::ShowDataText(const QString &dataText)
{
    QString digits = dataText;
    digits.remove(QLatin1Char(' '));
    const int n = int(digits.size() / 2);
    if (n < 1 || n > kDataBoxes)
        return;
    for (int k = 0; k < n; ++k) {
        m_aedDataByte[k]->setHidden(false);
        // The last box takes the rest: two characters, three when the length is odd.
        m_aedDataByte[k]->setText(k < n - 1 ? digits.mid(2 * k, 2) : digits.mid(2 * k));
    }
}

// The order is by text, so it follows the numbers only among identifiers of equal width and letter
// case. "1A0" goes between "0FF" and "2B0" at index 1. A duplicate is not dropped; it goes in
// front of its equal.
int CConfigAssociateFrame::AddFrameId(const QString &id)
{
    int at = 0;
    while (at < m_cbFrameId->count() && m_cbFrameId->itemText(at) < id)
        ++at;
    m_cbFrameId->insertItem(at, id);
    return at;
}

// Rebuilds the identifier list, then settles the other boxes in one of two ways: a stored frame
// brings back its count, name, delay and data; otherwise the first identifier is selected and
// count and delay go to 0. The protocol and count lists must be filled before the call.
void CConfigAssociateFrame::RefreshFrameIdList()
{
    m_cbFrameId->clear();
    m_cbFrameId->clearEditText();
    const QString protocol = SelectedProtocol();
    const int code = assoc::ProtocolCodeOf(protocol);
    SetFrameIdLimit();
    const int index = SelectedChannelIndex();
    if (index >= 0 && m_abDbReady[index] == 1 && code != 0) {
        CCmdIdGen *set = CDbMgr::GetInstance()->m_apCmdIdGen[index];
        try {
            if (set != nullptr) {
                // The channel's recordset is shared with LookUpFrameName, which leaves it open
                // under its own filter, so it is closed before a new filter goes in.
                if (set->IsOpen())
                    set->Close();
                // The values fill the question marks in order. Comparing RTR_bit with 0 first lets
                // any non-zero mark count as true, whichever number the database uses for it.
                set->m_strFilter = QStringLiteral("[ProtocolId] = ? AND ([RTR_bit] <> 0) = ?");
                set->m_filterParams = {QVariant(code), QVariant(false)};
                set->Open();
                for (; !set->IsEOF(); set->MoveNext())
                    AddFrameId(assoc::FormatIdentifier(uint32_t(set->m_MsgId), protocol));
            }
        } catch (const CDBException &e) {
            ReportDatabaseError(e); // the entries added before the failure stay
        }
    }
    const AssocFrameNode *slot = index >= 0 ? AssocFrameList::Find(index + 1, protocol) : nullptr;
    if (slot != nullptr) {
        int at = m_cbFrameId->findText(slot->m_strFrameId, Qt::MatchFixedString); // letter case ignored
        if (at < 0)
            at = AddFrameId(slot->m_strFrameId);
        m_cbFrameId->setCurrentIndex(at);
        // A stored count the list does not offer leaves it without selection; the boxes still follow the count.
        m_cbDataCount->setCurrentIndex(
            slot->m_nDataCount >= 0 && slot->m_nDataCount < m_cbDataCount->count() ? slot->m_nDataCount : -1);
        m_edFrameName->setText(slot->m_strFrameName);
        m_edTimeDelay->setText(QString::number(slot->m_nDelayMs));
        if (slot->m_nDataCount != 0) {
            ShowDataBytes(slot->m_nDataCount);
            ShowDataText(slot->m_strData);
        } else {
            m_cbDataCount->setCurrentIndex(0);
            ShowDataBytes(0);
        }
        return;
    }
    m_cbDataCount->setCurrentIndex(m_cbDataCount->count() > 0 ? 0 : -1);
    ShowDataBytes(0);
    if (m_cbFrameId->count() > 0) {
        m_cbFrameId->setCurrentIndex(0);
        LookUpFrameName(m_cbFrameId->itemText(0), code, index);
    } else {
        m_edFrameName->clear();
    }
    m_edTimeDelay->setText(QStringLiteral("0"));
}

// Turns the text into a number and shows the acronym of the first matching record: "1A3" builds 1,
// 0x1A, then 0x1A3, which is 419. Without a record, or after a database error, the name box keeps
// its text. Beyond eight digits the first ones are shifted out.
void CConfigAssociateFrame::LookUpFrameName(const QString &idText, int protocolCode, int channelIndex)
{
    if (channelIndex < 0 || channelIndex >= 12)
        return;
    CCmdIdGen *set = CDbMgr::GetInstance()->m_apCmdIdGen[channelIndex];
    if (set == nullptr)
        return;
    // The leading hexadecimal digits of the text; 0 when it starts with none.
    uint32_t id = 0;
    for (QChar c : idText.trimmed()) {
        const int d = platform::HexDigitValue(c);
        if (d < 0)
            break;
        id = (id << 4) | uint32_t(d);
    }
    try {
        if (set->IsOpen())
            set->Close();
        set->SetFrameFilter(int32_t(id), protocolCode, false);
        set->Open();
        if (!set->IsEOF())
            m_edFrameName->setText(set->m_Acronym);
    } catch (const CDBException &e) {
        ReportDatabaseError(e);
    }
}

void CConfigAssociateFrame::OnSelchangeFrameId()
{
    SetFrameIdLimit();
    const int index = SelectedChannelIndex();
    if (index >= 0 && m_abDbReady[index] == 1)
        LookUpFrameName(m_cbFrameId->currentText(), assoc::ProtocolCodeOf(SelectedProtocol()), index);
}

// The composers start from the current identifier text and hand their result back through the
// store's m_strComposedId, not through the dialog object. CAN - EXT has one only in GM mode; a
// protocol without a composer returns with nothing changed.
void CConfigAssociateFrame::OnAdvanced()
{
    const QString protocol = SelectedProtocol();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QString text = m_cbFrameId->currentText();
    bool accepted = false;
    if (protocol == QLatin1String("J1850 - 3H (VPWM)") || protocol == QLatin1String("J1850 - 3H (PWM)")) {
        CAdvancedConfigJ1850 dlg(this);
        dlg.strFrameId = text;
        dlg.bHex = 1;
        dlg.strProtocol = protocol;
        accepted = dlg.DoModal() == QDialog::Accepted;
    } else if (protocol == QLatin1String("CAN - EXT") && store->m_bGmMode != 0) {
        AdvancedConfigGMLAN dlg(this);
        dlg.strFrameId = text;
        dlg.bHex = 1;
        accepted = dlg.DoModal() == QDialog::Accepted;
    } else if (protocol == QLatin1String("J1939")) {
        AdvancedConfigJ1939 dlg(this);
        dlg.strFrameId = text;
        dlg.bHex = 1;
        accepted = dlg.DoModal() == QDialog::Accepted;
    } else {
        return;
    }
    // A cancelled composer leaves the identifier alone. After OK, setEditText does not emit
    // activated, so no name is looked up and the frame name stays as it was.
    if (accepted)
        m_cbFrameId->setEditText(store->m_strComposedId);
}

void CConfigAssociateFrame::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::fromLatin1(kHelpTopic));
}

void CConfigAssociateFrame::keyPressEvent(QKeyEvent *e)
{
    // Accepting F1 keeps Qt from passing it on to the parent widget; the other keys go to the base
    // class.
    if (e->key() == Qt::Key_F1) {
        OnHelpInfo();
        e->accept();
        return;
    }
    COzmDialog::keyPressEvent(e);
}
