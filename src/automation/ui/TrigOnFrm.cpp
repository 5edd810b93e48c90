/*
 * Builds the dialog for frame triggers and timeout triggers, loads one trigger record into it and
 * writes the record back on OK. The constructor creates the controls and connections once, and
 * each exec fills them from the record at m_nTrigIndex. The identifier and data patterns pass
 * through m_pattern, which is loaded from the record at the start and packed into it at the end.
 * m_bTimeoutTrigger chooses between the two kinds of trigger, and RegisterTrigOnFrmEditors makes
 * the dialog available for both.
 */
#include "automation/ui/TrigOnFrm.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/TriggerRecord.h"
#include "automation/ui/MultiTrigConfig.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using namespace trigger_pattern;

namespace {
// The name edit stays well inside the record's name field.
constexpr int kMaxNameLength = 32;
// Both limits are in milliseconds and inclusive: 55 and 15000 are accepted, 54 and 15001 are not.
// The label beside the edit states the same range and has to change with them.
constexpr int kMinTimeout = 55;
constexpr int kMaxTimeout = 15000;

// The index is held to 0 to 9, so the reference returned lies within the ten records.
TriggerRecord &Record(int index)
{
    return COzmGlobalsMgr::GetInstance()->m_aTriggers[std::clamp(index, 0, 9)];
}

// Without a focus policy the Tab key passes over these buttons; otherwise it would stop at each of
// the 32 identifier bits and all the data bits.
COzmLedBtn *MakeLed(QWidget *parent, int width, int height)
{
    auto *b = new COzmLedBtn(parent);
    b->setFixedSize(width, height);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Adding the content to the layout makes the box its parent, so the parent it was created with is
// only provisional.
QGroupBox *Group(const QString &title, QWidget *parent, QWidget *content)
{
    auto *box = new QGroupBox(title, parent);
    auto *l = new QVBoxLayout(box);
    l->addWidget(content);
    return box;
}
} // namespace

CTrigOnFrm::CTrigOnFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CTrigOnFrm"));
    setWindowTitle(platform::ResString(62973));
    BuildControls();
}

void CTrigOnFrm::BuildControls()
{
    auto *top = new QVBoxLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize); // the window follows the data area as it is shown or hidden

    auto *row1 = new QHBoxLayout;
    m_pName = new QLineEdit(this);
    m_pName->setObjectName(QStringLiteral("editName"));
    m_pName->setMaxLength(kMaxNameLength);
    row1->addWidget(Group(tr("Name"), this, m_pName));
    m_cbChannel = new QComboBox(this);
    m_cbChannel->setObjectName(QStringLiteral("comboChannel"));
    row1->addWidget(Group(tr("Channel"), this, m_cbChannel));
    m_cbProtocol = new QComboBox(this);
    m_cbProtocol->setObjectName(QStringLiteral("comboProtocol"));
    row1->addWidget(Group(tr("Protocol"), this, m_cbProtocol));
    auto *colours = new QGroupBox(tr("Color Reference"), this);
    auto *colourRow = new QHBoxLayout(colours);
    const QString colourLabels[3] = {QStringLiteral("0"), QStringLiteral("1"), tr("Don't Care")};
    // The states are numbered differently from the bits they stand for: 1 means the bit must be 0,
    // 2 means it must be 1, and 0 means it doesn't matter.
    const int colourStates[3] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        m_aColorRefBtn[i] = MakeLed(colours, 12, 12);
        colourRow->addWidget(m_aColorRefBtn[i]);
        colourRow->addWidget(new QLabel(colourLabels[i], colours));
        m_aColorRefBtn[i]->m_nState = colourStates[i];
        // These three buttons are only a legend for the colours, so their enabled flag is cleared.
        m_aColorRefBtn[i]->m_bEnabled = 0;
    }
    row1->addWidget(colours);
    top->addLayout(row1);

    auto *row2 = new QHBoxLayout;
    m_cbFrameName = new QComboBox(this);
    m_cbFrameName->setObjectName(QStringLiteral("comboFrameName"));
    m_cbFrameName->setEditable(true);
    // The frame name can be typed freely, and NoInsert keeps Enter from adding the typed text to
    // the list.
    m_cbFrameName->setInsertPolicy(QComboBox::NoInsert);
    m_cbFrameName->setMinimumContentsLength(16);
    row2->addWidget(Group(tr("Frame ID - Name"), this, m_cbFrameName));
    auto *timeout = new QWidget(this);
    auto *timeoutRow = new QHBoxLayout(timeout);
    timeoutRow->setContentsMargins(0, 0, 0, 0);
    m_pTimeout = new QLineEdit(timeout);
    m_pTimeout->setObjectName(QStringLiteral("editTimeout"));
    // Lets digits through in any amount, also none at all; the range is tested in OnOK, when the
    // entry is complete.
    m_pTimeout->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pTimeout));
    timeoutRow->addWidget(m_pTimeout);
    timeoutRow->addWidget(new QLabel(tr("55 - 15000 msecs"), timeout));
    row2->addWidget(Group(tr("TimeOut Trigger Value"), this, timeout));
    auto *base = new QGroupBox(tr("Base Type"), this);
    auto *baseRow = new QHBoxLayout(base);
    m_pHex = new QRadioButton(tr("&Hex"), base);
    m_pDec = new QRadioButton(tr("&Dec"), base);
    baseRow->addWidget(m_pHex);
    baseRow->addWidget(m_pDec);
    row2->addWidget(base);
    auto *levels = new QGroupBox(tr("Trigger Value Type"), this);
    auto *levelRow = new QHBoxLayout(levels);
    const QString levelLabels[3] = {tr("&Bit Level"), tr("&Nibble Level"), tr("B&yte Level")};
    for (int i = 0; i < 3; ++i) {
        m_apLevel[i] = new QRadioButton(levelLabels[i], levels);
        levelRow->addWidget(m_apLevel[i]);
    }
    row2->addWidget(levels);
    top->addLayout(row2);

    auto *idBox = new QGroupBox(tr("Frame  ID"), this);
    auto *idGrid = new QGridLayout(idBox);
    idGrid->setHorizontalSpacing(1);
    m_editFrameId = new CFilterEdit(idBox);
    m_editFrameId->setObjectName(QStringLiteral("editFrameId"));
    m_pAdvanced = new QPushButton(tr("&Advanced"), idBox);
    m_pAdvanced->setAutoDefault(false);
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(m_editFrameId);
    idRow->addWidget(m_pAdvanced);
    idGrid->addLayout(idRow, 0, 0, 1, 32);
    for (int k = 0; k < 32; ++k) {
        m_aIdBitBtn[k] = MakeLed(idBox, 10, 16);
        // Identifier and data buttons both number their bits from 0, so this flag is what tells
        // identifier bit 5 from data bit 5.
        m_aIdBitBtn[k]->m_bIdBit = 1;
        m_aIdBitBtn[k]->m_nBitIndex = k;
        idGrid->addWidget(m_aIdBitBtn[k], 2, 31 - k); // bit 31 on the left
    }
    for (int j = 0; j < 8; ++j) {
        // Every fourth bit gets its number, 0 to 28, placed in the column of its button: j = 7
        // gives 28 in column 3.
        m_apIdBitLabel[j] = new QLabel(QString::number(4 * j), idBox);
        idGrid->addWidget(m_apIdBitLabel[j], 1, 31 - 4 * j);
    }
    top->addWidget(idBox);

    auto *buttons = new QHBoxLayout;
    m_pShowData = new QPushButton(platform::ResString(63100), this);
    m_pClearFields = new QPushButton(tr("C&lear Fields"), this);
    auto *ok = new QPushButton(tr("OK"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    // Enter must press OK, so the other buttons give up the automatic default that push buttons in
    // a dialog have.
    for (QPushButton *b : {m_pShowData, m_pClearFields, cancel})
        b->setAutoDefault(false);
    ok->setDefault(true);
    buttons->addWidget(m_pShowData);
    buttons->addWidget(m_pClearFields);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);

    // Has to run before the next line, because it creates m_pDataArea.
    BuildDataArea();
    top->addWidget(m_pDataArea);

    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pShowData, &QPushButton::clicked, this, [this] { OnShowData(); });
    connect(m_pClearFields, &QPushButton::clicked, this, [this] { OnClearFields(); });
    connect(m_pAdvanced, &QPushButton::clicked, this, [this] { OnAdvanced(); });
    // The clicked signal of the radio buttons comes from the user only. UpdateData and
    // OnInitDialog can therefore check a button without starting these handlers, and OnInitDialog
    // calls OnBase itself.
    connect(m_pHex, &QRadioButton::clicked, this, [this] { OnHex(); });
    connect(m_pDec, &QRadioButton::clicked, this, [this] { OnDec(); });
    connect(m_apLevel[0], &QRadioButton::clicked, this, [this] { OnBitLevel(); });
    connect(m_apLevel[1], &QRadioButton::clicked, this, [this] { OnNibbleLevel(); });
    connect(m_apLevel[2], &QRadioButton::clicked, this, [this] { OnByteLevel(); });
    connect(m_cbChannel, &QComboBox::activated, this, [this] { OnSelchangeChannel(); });
    connect(m_cbProtocol, &QComboBox::activated, this, [this] { OnSelchangeProtocol(); });
    connect(m_cbFrameName, &QComboBox::activated, this, [this] { OnSelchangeFrameName(); });
    // Reacts to typing alone; a pick from the list arrives through the activated signal above.
    connect(m_cbFrameName->lineEdit(), &QLineEdit::textEdited, this, [this] { OnEditupdateFrameName(); });
    // Unlike textEdited, textChanged is also sent when code sets a different text, so
    // OnChangeFrameId runs while the dialog is being filled as well.
    connect(m_editFrameId, &QLineEdit::textChanged, this, [this] { OnChangeFrameId(); });
    connect(m_pName, &QLineEdit::editingFinished, this, [this] { OnKillfocusName(); });
}

// Gives each data byte a group with three rows of controls, one for each value level: bits,
// nibbles and the whole byte. The arrays are indexed by byte, by nibble as 2 * b + h with the high
// nibble first, and by bit as 8 * b + i, and the handlers get the same indexes.
void CTrigOnFrm::BuildDataArea()
{
    m_pDataArea = new QWidget(this);
    m_pDataArea->setObjectName(QStringLiteral("dataArea"));
    m_pDataGrid = new QGridLayout(m_pDataArea);
    m_pDataGrid->setContentsMargins(0, 0, 0, 0);
    for (int b = 0; b < kDataBytes; ++b) {
        auto *group = new QGroupBox(tr("Byte %1").arg(b), m_pDataArea);
        m_apByteGroup[b] = group;
        auto *groupLayout = new QVBoxLayout(group);

        m_apBitRow[b] = new QWidget(group);
        auto *bitGrid = new QGridLayout(m_apBitRow[b]);
        bitGrid->setContentsMargins(0, 0, 0, 0);
        bitGrid->setHorizontalSpacing(2);
        bitGrid->addWidget(new QLabel(QStringLiteral("4"), m_apBitRow[b]), 0, 0, Qt::AlignHCenter);
        bitGrid->addWidget(new QLabel(QStringLiteral("0"), m_apBitRow[b]), 0, 1, Qt::AlignHCenter);
        for (int h = 0; h < 2; ++h) {
            // For byte 3 the high nibble is edit 6 and the low nibble edit 7.
            CFilterEdit *e = m_aBitNibbleEdit[2 * b + h] = new CFilterEdit(m_apBitRow[b]);
            e->setFixedWidth(22);
            bitGrid->addWidget(e, 1, h);
        }
        // The decimal byte edit lies over both nibble edits.
        m_aBitByteEdit[b] = new CFilterEdit(m_apBitRow[b]);
        // Three digits are enough for the largest decimal byte, 255.
        m_aBitByteEdit[b]->setMaxLength(3);
        bitGrid->addWidget(m_aBitByteEdit[b], 1, 0, 1, 2);
        for (int i = 0; i < 8; ++i) {
            COzmLedBtn *led = m_aDataBitBtn[8 * b + i] = MakeLed(m_apBitRow[b], 9, 18);
            // The index grows from left to right, the opposite of the identifier bits: button 0 of
            // byte 1 has index 8 and stands for that byte's highest bit.
            led->m_nBitIndex = 8 * b + i;
            bitGrid->addWidget(led, 1, 2 + i + (i >= 4 ? 1 : 0)); // a little gap between bit 4 and bit 3
        }
        // Column 6 is the gap: button 3 sits in column 5 and button 4 in column 7.
        bitGrid->setColumnMinimumWidth(6, 3);
        groupLayout->addWidget(m_apBitRow[b]);

        m_apNibbleRow[b] = new QWidget(group);
        auto *nibbleGrid = new QGridLayout(m_apNibbleRow[b]);
        nibbleGrid->setContentsMargins(0, 0, 0, 0);
        for (int h = 0; h < 2; ++h) {
            const int n = 2 * b + h;
            nibbleGrid->addWidget(new QLabel(h == 0 ? tr("High") : tr("Low"), m_apNibbleRow[b]), h, 0);
            m_aNibbleOpList[n] = new QComboBox(m_apNibbleRow[b]);
            nibbleGrid->addWidget(m_aNibbleOpList[n], h, 1);
            m_aNibbleEdit[n] = new CFilterEdit(m_apNibbleRow[b]);
            m_aNibbleEdit[n]->setFixedWidth(22);
            nibbleGrid->addWidget(m_aNibbleEdit[n], h, 2);
        }
        groupLayout->addWidget(m_apNibbleRow[b]);

        m_apByteRow[b] = new QWidget(group);
        auto *byteRow = new QHBoxLayout(m_apByteRow[b]);
        byteRow->setContentsMargins(0, 0, 0, 0);
        m_aByteOpList[b] = new QComboBox(m_apByteRow[b]);
        byteRow->addWidget(m_aByteOpList[b]);
        m_aByteEdit[b] = new CFilterEdit(m_apByteRow[b]);
        m_aByteEdit[b]->setFixedWidth(36);
        byteRow->addWidget(m_aByteEdit[b]);
        groupLayout->addWidget(m_apByteRow[b]);

        // The lambdas capture the index by value, so each control keeps reporting its own byte or
        // nibble after the loop has moved on. The edits use textChanged and so also report text
        // set by code.
        connect(m_aByteEdit[b], &QLineEdit::textChanged, this, [this, b] { OnChangeByteEdit(b); });
        connect(m_aBitByteEdit[b], &QLineEdit::textChanged, this, [this, b] { OnChangeBitByteEdit(b); });
        connect(m_aByteOpList[b], &QComboBox::activated, this, [this, b] { OnSelchangeByteOperator(b); });
        for (int h = 0; h < 2; ++h) {
            const int n = 2 * b + h;
            connect(m_aNibbleEdit[n], &QLineEdit::textChanged, this, [this, n] { OnChangeNibbleEdit(n); });
            connect(m_aBitNibbleEdit[n], &QLineEdit::textChanged, this, [this, n] { OnChangeBitNibbleEdit(n); });
            connect(m_aNibbleOpList[n], &QComboBox::activated, this, [this, n] { OnSelchangeNibbleOperator(n); });
        }
    }
    m_pDataArea->hide();
}

// When nothing can be edited, OnInitDialog has already told the user, and the result is Rejected
// without the window being shown.
int CTrigOnFrm::exec()
{
    if (!OnInitDialog())
        return QDialog::Rejected;
    return QDialog::exec();
}

// Loads the record in steps that depend on each other: pattern and base first, then channel,
// protocol and level, and last the data area, whose display depends on both level and base.
// Returns false when there is no channel to choose.
bool CTrigOnFrm::OnInitDialog()
{
    const TriggerRecord &r = Record(m_nTrigIndex);
    const FrameTriggerCondition &f = r.FrameCondition;
    // An unnamed record gets a default name numbered from 1, so a timeout trigger at index 0 is
    // called "Timeout Trigger 1".
    m_strName = QString::fromUtf8(r.TriggerName);
    if (m_strName.isEmpty())
        m_strName = (m_bTimeoutTrigger ? QStringLiteral("Timeout Trigger %1") : QStringLiteral("Frame Trigger %1"))
                        .arg(m_nTrigIndex + 1);
    // OnOK goes the opposite way, with PullIdStates and PackInto.
    m_pattern.LoadFrom(f);
    PushIdStates();
    // Despite its name, BaseTypeHex holds the index of the base buttons: 0 hexadecimal, 1 decimal. This is how
    // the data area and the pattern have always read it, and the configuration files carry it that way; the
    // matching never looks at it.
    m_nBase = f.BaseTypeHex == 1 ? 1 : 0;
    m_strTimeout = QString::number(int32_t(f.TimeOutTriggerVal));
    m_pTimeout->setEnabled(m_bTimeoutTrigger != 0);

    const CTavorlinApp &app = TheApp();
    m_cbChannel->clear();
    if (app.m_nChannelMask != 0) {
        for (int c = 0; c < std::clamp<int>(app.m_nChannelCount, 0, 12); ++c)
            if ((app.m_nChannelMask & (1u << c)) != 0 && app.m_astrCardTypeName[c] != QLatin1String("VX_IO_DIG-PIC"))
                m_cbChannel->addItem(g_astrChannelNames[c]);
    }
    // Reached with a zero channel mask as well as when each enabled channel has the excluded card
    // type.
    if (m_cbChannel->count() == 0) {
        platform::MessageService::ShowId(63159, platform::MsgOk);
        setResult(QDialog::Rejected);
        return false;
    }
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    // ChannelId counts from 1, so 3 looks up the name at index 2, and a value outside 1 to 12
    // looks up the first name. The result is -1 when that channel isn't among those offered.
    const int wanted =
        m_cbChannel->findText(g_astrChannelNames[f.ChannelId >= 1 && f.ChannelId <= 12 ? f.ChannelId - 1 : 0]);
    if (wanted >= 0) {
        m_cbChannel->setCurrentIndex(wanted);
        sfp->FillProtocolCombo(m_cbChannel->currentText(), m_cbProtocol);
    } else {
        // The stored channel isn't offered, so the first row is selected and the protocols are
        // those of the first enabled channel. If there is none, an empty channel name is passed.
        m_cbChannel->setCurrentIndex(0);
        const int first = sfp->GetFirstEnabledChannel();
        sfp->FillProtocolCombo(first >= 0 ? g_astrChannelNames[first] : QString(), m_cbProtocol);
    }
    const int protocol = m_cbProtocol->findText(sfp->GetProtocolName(f.ProtocolId));
    // An unknown protocol falls back to the first row, and an empty list to no selection.
    m_cbProtocol->setCurrentIndex(protocol >= 0 ? protocol : (m_cbProtocol->count() > 0 ? 0 : -1));

    // The numbers follow the order of the radio buttons: 0 for bits, 1 for nibbles, 2 for bytes.
    // Operators are copied for the nibble and byte levels only, each from its own array.
    m_nValueLevel = std::clamp<int>(f.TriggerValueType, 0, 2);
    if (m_nValueLevel == 1)
        std::copy(f.NibbleOperator, f.NibbleOperator + kDataNibbles, m_abNibbleOperator);
    else if (m_nValueLevel == 2)
        std::copy(f.ByteOperator, f.ByteOperator + kDataBytes, m_abByteOperator);
    UpdateData(false);
    OnSelchangeChannel();
    ShowIdBits(SelectedProtocol());

    for (COzmLedBtn *led : m_aDataBitBtn)
        if (led)
            led->m_bEnabled = 1;
    // One character per nibble and two per byte are what hexadecimal digits need.
    for (int n = 0; n < kDataNibbles; ++n) {
        m_aBitNibbleEdit[n]->setMaxLength(1);
        m_aNibbleEdit[n]->setMaxLength(1);
    }
    for (int b = 0; b < kDataBytes; ++b)
        m_aByteEdit[b]->setMaxLength(2);
    PushDataStates();

    // The flag and the argument of OnBase are true for hexadecimal, whereas m_nBase is 0 for it,
    // hence the comparison with 0.
    m_bNameListHex = m_nBase == 0 ? 1 : 0;
    OnBase(m_nBase == 0);
    // Nibble values aren't offered in decimal: with that pair the data area stays hidden and its
    // button is disabled.
    if (m_nValueLevel == 1 && m_nBase == 1) {
        HideDataArea();
        m_pShowData->setEnabled(false);
    } else {
        // OnShowData is entered with the flag at its hidden state, whatever an earlier run left in
        // it.
        m_bDataShown = 0;
        OnShowData();
    }
    // Writes the members out a second time, so that the controls show what the calls since the
    // first UpdateData left in them.
    UpdateData(false);
    setWindowTitle(m_bTimeoutTrigger ? platform::ResString(96) : platform::ResString(62973));
    return true;
}

// Moves values between members and controls: true reads the controls, false fills them. The
// channel and protocol lists and the bit buttons aren't covered and are handled by the callers.
void CTrigOnFrm::UpdateData(bool save)
{
    if (save) {
        m_strName = m_pName->text();
        m_strFrameId = m_editFrameId->text();
        m_strTimeout = m_pTimeout->text();
        for (int i = 0; i < 3; ++i)
            if (m_apLevel[i]->isChecked())
                m_nValueLevel = i;
        m_nBase = m_pDec->isChecked() ? 1 : 0;
        return;
    }
    m_pName->setText(m_strName.left(kMaxNameLength));
    // Setting the same text again would still move the cursor and clear the undo history, so the
    // edit is left alone when nothing differs.
    if (m_editFrameId->text() != m_strFrameId)
        m_editFrameId->setText(m_strFrameId);
    m_pTimeout->setText(m_strTimeout);
    m_apLevel[std::clamp(m_nValueLevel, 0, 2)]->setChecked(true);
    (m_nBase == 1 ? m_pDec : m_pHex)->setChecked(true);
}

QString CTrigOnFrm::SelectedProtocol() const
{
    return m_cbProtocol->currentText();
}

// Keeps the member in step with the edit, so that a later UpdateData(false) doesn't put an older
// name back.
void CTrigOnFrm::OnKillfocusName()
{
    m_strName = m_pName->text();
}

// All checks come before the first write, so a refused OK leaves the record as it was and the
// dialog open with the focus on the field concerned. An empty name only moves the focus; the other
// two checks show a message first.
void CTrigOnFrm::OnOK()
{
    UpdateData(true);
    if (m_strName.isEmpty()) {
        m_pName->setFocus();
        return;
    }
    if (m_strFrameId.isEmpty()) {
        platform::MessageService::ShowId(63223, platform::MsgOk);
        m_editFrameId->setFocus();
        return;
    }
    // A negative number counts as 0. The range matters only to a timeout trigger; for a frame
    // trigger the value is stored without the test.
    const int timeout = std::max(0, platform::AtoI(m_strTimeout));
    if (m_bTimeoutTrigger && (timeout < kMinTimeout || timeout > kMaxTimeout)) {
        platform::MessageService::ShowId(63448, platform::MsgOk);
        m_pTimeout->setFocus();
        return;
    }
    // Both pulls must come before PackInto below, which fills the condition from m_pattern.
    PullIdStates();
    PullDataStates();
    TriggerRecord &r = Record(m_nTrigIndex);
    FrameTriggerCondition &f = r.FrameCondition;
    f.TimeOutTriggerVal = uint32_t(timeout);
    // The name is cut to one byte less than its field, which the memset has cleared, so a
    // terminating zero remains.
    const QByteArray name = m_strName.toUtf8().left(int(sizeof r.TriggerName) - 1);
    std::memset(r.TriggerName, 0, sizeof r.TriggerName);
    std::memcpy(r.TriggerName, name.constData(), size_t(name.size()));
    // These are the same numbers under which RegisterTrigOnFrmEditors registers the dialog.
    r.TriggerType = m_bTimeoutTrigger ? 2 : 0;
    m_pattern.PackInto(f);
    f.BaseTypeHex = uint32_t(m_nBase);
    StoreLevelOperators(f, m_nValueLevel, m_abNibbleOperator, m_abByteOperator);
    f.ChannelId = uint8_t(COzmSFPMgr::GetInstance()->GetChannelNumber(m_cbChannel->currentText()));
    // With no protocol selected the record keeps the ProtocolId it had.
    if (m_cbProtocol->currentIndex() >= 0)
        f.ProtocolId = uint8_t(COzmSFPMgr::GetInstance()->GetProtocolCode(SelectedProtocol()));
    f.TriggerValueType = uint8_t(m_nValueLevel);
    QDialog::accept();
}

bool CTrigOnFrm::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("30"));
    return false;
}

void CTrigOnFrm::keyPressEvent(QKeyEvent *event)
{
    // F1 opens the help and goes no further; other keys keep their usual effect in a dialog.
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Registers one editor for frame triggers, kind 0, and one for timeout triggers, kind 2. Each call
// builds a new dialog and sets the index and the timeout flag before exec, because OnInitDialog
// reads both. The caller gets the dialog result, Accepted only when the record was written.
void RegisterTrigOnFrmEditors()
{
    for (const int kind : {0, 2}) {
        // The kind is captured by value because the editor is called after the loop variable is
        // gone.
        SetTriggerEditor(kind, [kind](int index, QWidget *parent) {
            CTrigOnFrm dlg(parent);
            dlg.m_nTrigIndex = index;
            dlg.m_bTimeoutTrigger = kind == 2 ? 1 : 0;
            return dlg.exec();
        });
    }
}
