/*
 * Runs the dialog that describes an engineering-value condition, kept either in one of ten trigger
 * records or in the filter exchange record. A shared flag read on opening picks the record; exec
 * fills the controls from it before showing the dialog, and OnOK validates and writes back. Texts
 * pass through string members, pushed to the widgets and pulled from them, so they must be pulled
 * before they are stored. Frame and signal are either typed or picked from database lists. A
 * change of channel refills the protocols, and the protocol in turn decides the frame list and the
 * signal below it.
 */
#include "filters/ui/TrigEnggVal.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/EngValTexts.h"
#include "framework/TriggerRecord.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using engval::FloatText;

namespace {

// Counted in characters by the name edit, whereas SetField limits the UTF-8 bytes that are stored.
constexpr int kMaxNameLength = 32;
// Type codes are the position in the data type combo plus 2: ASC at position 0 gives 2, BCD at
// position 5 gives 7.
constexpr int kAsc = 2;
constexpr int kBcd = 7;

// An index out of range lands on the nearest record instead of outside the array: 12 gives record
// 9, -1 gives record 0.
TriggerRecord &Record(int index)
{
    return COzmGlobalsMgr::GetInstance()->m_aTriggers[std::clamp(index, 0, 9)];
}

// A reference to the shared record, so what StoreFilter writes is what the filter table reads
// after exec returns.
EngValFilterExchange &Exchange()
{
    return COzmGlobalsMgr::GetInstance()->m_EngValSignal;
}

// A field filled to its last byte has no terminator, so the length is bounded by the field size.
QString FieldText(const char *field, size_t size)
{
    return QString::fromUtf8(field, int(strnlen(field, size)));
}

// Room is kept for a terminating zero: a field of 11 bytes takes at most 10 bytes of UTF-8.
// Clearing the whole field first removes the tail of a longer text stored earlier.
template <size_t N>
void SetField(char (&field)[N], const QString &text)
{
    const QByteArray bytes = text.toUtf8().left(int(N) - 1);
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

// The first item that begins with text (case ignored), or -1.
int FindPrefix(const QComboBox *box, const QString &text)
{
    // Every string begins with the empty one, so an empty text finds the first item of a filled
    // list. Callers for whom empty means no choice have to test for it first.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

CFloatEdit *FloatEdit(QWidget *parent, const char *name)
{
    auto *e = new CFloatEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QComboBox *List(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

} // namespace

// Builds and wires the controls but loads no values. Callers set the shared flags and the index
// members between construction and exec, so loading waits for OnInitDialog.
CTrigEnggVal::CTrigEnggVal(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CTrigEnggVal"));
    setWindowTitle(tr("Trigger On Engineering Value"));
    auto *top = new QVBoxLayout(this);

    auto *upper = new QHBoxLayout;
    m_pNameGroup = new QGroupBox(tr("Trigger Name"), this);
    auto *nameLayout = new QVBoxLayout(m_pNameGroup);
    m_pName = new QLineEdit(m_pNameGroup);
    m_pName->setObjectName(QStringLiteral("edit1022"));
    m_pName->setMaxLength(kMaxNameLength);
    nameLayout->addWidget(m_pName);
    upper->addWidget(m_pNameGroup);
    auto *channelGroup = new QGroupBox(tr("Channel"), this);
    auto *channelLayout = new QVBoxLayout(channelGroup);
    m_pChannel = List(channelGroup, "combo1026");
    channelLayout->addWidget(m_pChannel);
    upper->addWidget(channelGroup);
    auto *protocolGroup = new QGroupBox(tr("Protocol"), this);
    auto *protocolLayout = new QVBoxLayout(protocolGroup);
    m_pProtocol = List(protocolGroup, "combo1677");
    protocolLayout->addWidget(m_pProtocol);
    upper->addWidget(protocolGroup);
    top->addLayout(upper);

    auto *frameGroup = new QGroupBox(tr("Frame ID - Name"), this);
    auto *frameLayout = new QHBoxLayout(frameGroup);
    m_pFrameIdEdit = new CNotifyEdit(frameGroup);
    m_pFrameIdEdit->setObjectName(QStringLiteral("edit2049"));
    m_pFrameIdEdit->m_bUpperCase = true;
    m_pFrameList = List(frameGroup, "combo1216");
    frameLayout->addWidget(m_pFrameIdEdit);
    frameLayout->addWidget(m_pFrameList);
    frameLayout->addWidget(new QLabel(tr("Embedded Id"), frameGroup));
    m_pEmbIdList = List(frameGroup, "combo2173");
    frameLayout->addWidget(m_pEmbIdList);
    m_pUseDatabase = new QCheckBox(tr("Use &Database"), frameGroup);
    m_pUseDatabase->setObjectName(QStringLiteral("check1702"));
    frameLayout->addWidget(m_pUseDatabase);
    top->addWidget(frameGroup);

    auto *valueGroup = new QGroupBox(tr("Value Type"), this);
    auto *valueLayout = new QGridLayout(valueGroup);
    m_pSingleRadio = new QRadioButton(tr("Trigger On &Single Value"), valueGroup);
    m_pSingleRadio->setObjectName(QStringLiteral("radio1066"));
    m_pOperator = List(valueGroup, "combo1698");
    m_pSingleValue = FloatEdit(valueGroup, "edit1699");
    m_pRangeRadio = new QRadioButton(tr("Trigger On &Range"), valueGroup);
    m_pRangeRadio->setObjectName(QStringLiteral("radio1067"));
    m_pRangeLow = FloatEdit(valueGroup, "edit1700");
    m_pRangeHigh = FloatEdit(valueGroup, "edit1701");
    valueLayout->addWidget(m_pSingleRadio, 0, 0);
    valueLayout->addWidget(m_pOperator, 0, 1);
    valueLayout->addWidget(m_pSingleValue, 0, 2);
    valueLayout->addWidget(m_pRangeRadio, 1, 0);
    valueLayout->addWidget(new QLabel(tr("Lower Limit"), valueGroup), 1, 1);
    valueLayout->addWidget(m_pRangeLow, 1, 2);
    valueLayout->addWidget(new QLabel(tr("Upper Limit"), valueGroup), 1, 3);
    valueLayout->addWidget(m_pRangeHigh, 1, 4);
    top->addWidget(valueGroup);

    auto *signalGroup = new QGroupBox(tr("Signal Information"), this);
    auto *grid = new QGridLayout(signalGroup);
    m_pAcronymEdit = new QLineEdit(signalGroup);
    m_pAcronymEdit->setObjectName(QStringLiteral("edit2050"));
    m_pSignalList = List(signalGroup, "combo1217");
    auto *acronymCell = new QHBoxLayout;
    acronymCell->addWidget(m_pAcronymEdit);
    acronymCell->addWidget(m_pSignalList);
    m_pSigName = new QLineEdit(signalGroup);
    m_pSigName->setObjectName(QStringLiteral("edit1703"));
    m_pResolution = FloatEdit(signalGroup, "edit1704");
    m_pOffset = FloatEdit(signalGroup, "edit1705");
    m_pSigLow = FloatEdit(signalGroup, "edit1706");
    m_pSigHigh = FloatEdit(signalGroup, "edit1707");
    m_pStartByte = FloatEdit(signalGroup, "edit1709");
    m_pStartBit = FloatEdit(signalGroup, "edit1057");
    m_pLength = FloatEdit(signalGroup, "edit1710");
    m_pDataType = List(signalGroup, "combo1711");
    // The order is part of the stored data, since records hold the position plus 2: ASC is 2, SNM
    // 3, and so on to BLN with 9. Moving an entry would change the meaning of existing records.
    m_pDataType->addItems({QStringLiteral("ASC"), QStringLiteral("SNM"), QStringLiteral("SFP"), QStringLiteral("BMP"),
                           QStringLiteral("ENM"), QStringLiteral("BCD"), QStringLiteral("UNM"), QStringLiteral("BLN")});
    m_pUnit = new QLineEdit(signalGroup);
    m_pUnit->setObjectName(QStringLiteral("edit1708"));
    m_pUnitLabel = new QLabel(platform::ResString(63017), signalGroup);
    m_pUnitLabel->setObjectName(QStringLiteral("label2174"));
    m_pInterpList = List(signalGroup, "combo2067");
    auto *unitCell = new QHBoxLayout;
    unitCell->addWidget(m_pUnit);
    unitCell->addWidget(m_pInterpList);
    m_pDataFormat = List(signalGroup, "combo2134");
    // Here too the position is stored, plus 1: Intel at position 1 is kept as 2.
    m_pDataFormat->addItems({tr("DU-Vavezar / Motorola (forward)"), tr("Intel"), tr("Motorola (backward)")});
    int row = 0;
    grid->addWidget(new QLabel(tr("Acronym"), signalGroup), row, 0);
    grid->addLayout(acronymCell, row, 1);
    grid->addWidget(new QLabel(tr("Name"), signalGroup), row, 2);
    // The right-hand cell of each line advances the row after using it, so the next pair starts
    // one line lower.
    grid->addWidget(m_pSigName, row++, 3);
    grid->addWidget(new QLabel(tr("Resolution"), signalGroup), row, 0);
    grid->addWidget(m_pResolution, row, 1);
    grid->addWidget(new QLabel(tr("Offset"), signalGroup), row, 2);
    grid->addWidget(m_pOffset, row++, 3);
    grid->addWidget(new QLabel(tr("Lower Limit"), signalGroup), row, 0);
    grid->addWidget(m_pSigLow, row, 1);
    grid->addWidget(new QLabel(tr("Upper Limit"), signalGroup), row, 2);
    grid->addWidget(m_pSigHigh, row++, 3);
    grid->addWidget(new QLabel(tr("Start Byte"), signalGroup), row, 0);
    grid->addWidget(m_pStartByte, row, 1);
    grid->addWidget(new QLabel(tr("Start Bit"), signalGroup), row, 2);
    grid->addWidget(m_pStartBit, row++, 3);
    grid->addWidget(new QLabel(tr("Length"), signalGroup), row, 0);
    grid->addWidget(m_pLength, row, 1);
    grid->addWidget(new QLabel(tr("Data Type"), signalGroup), row, 2);
    grid->addWidget(m_pDataType, row++, 3);
    grid->addWidget(m_pUnitLabel, row, 0);
    grid->addLayout(unitCell, row, 1);
    grid->addWidget(new QLabel(tr("Data Format"), signalGroup), row, 2);
    grid->addWidget(m_pDataFormat, row++, 3);
    top->addWidget(signalGroup);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes to OnOK rather than straight to accept, so that the dialog closes only after
    // validation and storing.
    connect(buttons, &QDialogButtonBox::accepted, this, &CTrigEnggVal::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);

    m_pInterpList->hide();
    // The clicked and activated signals fire for user actions, not when code sets a button or an
    // index. That is why code which changes a selection calls the matching handler itself.
    connect(m_pSingleRadio, &QRadioButton::clicked, this, [this] { OnSingleValue(); });
    connect(m_pRangeRadio, &QRadioButton::clicked, this, [this] { OnRange(); });
    connect(m_pChannel, &QComboBox::activated, this, [this] { OnSelchangeChannel(); });
    connect(m_pProtocol, &QComboBox::activated, this, [this] { OnSelchangeProtocol(); });
    connect(m_pUseDatabase, &QCheckBox::clicked, this, [this] { OnUseDatabase(); });
    connect(m_pFrameList, &QComboBox::activated, this, [this] { OnSelchangeFrame(); });
    connect(m_pEmbIdList, &QComboBox::activated, this, [this] { OnSelchangeEmbeddedId(); });
    connect(m_pSignalList, &QComboBox::activated, this, [this] { OnSelchangeSignal(); });
    connect(m_pInterpList, &QComboBox::activated, this, [this] { OnSelchangeInterpretation(); });
    connect(m_pDataType, &QComboBox::activated, this, [this] { OnSelchangeDataType(); });
    // Unlike those above, textChanged also fires on setText, so PushTexts runs these two handlers
    // as well whenever it changes the texts.
    connect(m_pSingleValue, &QLineEdit::textChanged, this, [this] { OnChangeSingleValue(); });
    connect(m_pLength, &QLineEdit::textChanged, this, [this] { OnChangeLength(); });
}

CTrigEnggVal::~CTrigEnggVal()
{
    FreeSignalList();
}

// The controls are filled before the event loop starts. If that fails, the caller gets the same
// result as from a cancelled dialog and nothing is shown.
int CTrigEnggVal::exec()
{
    if (!OnInitDialog())
        return QDialog::Rejected;
    return QDialog::exec();
}

// Value type 0 is the single value and 1 the range. Edits not yet pulled are overwritten by the
// members, so call PullTexts first if the user's input is to survive.
void CTrigEnggVal::PushTexts()
{
    m_pRangeLow->setText(m_strRangeLow);
    m_pRangeHigh->setText(m_strRangeHigh);
    m_pLength->setText(m_strLength);
    m_pSigLow->setText(m_strSigLow);
    m_pSigName->setText(m_strSigName);
    m_pOffset->setText(m_strOffset);
    m_pResolution->setText(m_strResolution);
    m_pStartBit->setText(m_strStartBit);
    m_pStartByte->setText(m_strStartByte);
    m_pUnit->setText(m_strUnit);
    m_pSigHigh->setText(m_strSigHigh);
    m_pSingleValue->setText(m_strSingleValue);
    m_pName->setText(m_strName);
    m_pSingleRadio->setChecked(m_nValueType == 0);
    m_pRangeRadio->setChecked(m_nValueType == 1);
    m_pUseDatabase->setChecked(m_bUseDatabase != 0);
}

// Covers the edits, the two radio buttons and the database check box. Combo selections have no
// string member here; the store methods read them from the widgets.
void CTrigEnggVal::PullTexts()
{
    m_strRangeLow = m_pRangeLow->text();
    m_strRangeHigh = m_pRangeHigh->text();
    m_strLength = m_pLength->text();
    m_strSigLow = m_pSigLow->text();
    m_strSigName = m_pSigName->text();
    m_strOffset = m_pOffset->text();
    m_strResolution = m_pResolution->text();
    m_strStartBit = m_pStartBit->text();
    m_strStartByte = m_pStartByte->text();
    m_strUnit = m_pUnit->text();
    m_strSigHigh = m_pSigHigh->text();
    m_strSingleValue = m_pSingleValue->text();
    m_strName = m_pName->text();
    m_nValueType = m_pRangeRadio->isChecked() ? 1 : 0;
    m_bUseDatabase = m_pUseDatabase->isChecked() ? 1 : 0;
}

// Gives both kinds of record one shape, so callers need not ask for the mode. The exchange record
// keeps the protocol as text and its code is looked up, while a trigger record keeps the code and
// the text is looked up. The embedded id is filled for triggers only, the data type text for
// filters only.
CTrigEnggVal::Stored CTrigEnggVal::StoredCondition() const
{
    Stored s;
    if (m_bFilterMode) {
        const EngValFilterExchange &x = Exchange();
        s.frameId = x.ulFrameId;
        s.singleValue = x.fSigValue;
        s.dataType = x.uchDataType;
        s.acronym = FieldText(x.uchSigAcr, sizeof x.uchSigAcr);
        s.asciiData = FieldText(x.uchAsciiDt, sizeof x.uchAsciiDt);
        s.startBit = x.uchStrtBit;
        s.startByte = x.uchStrtByte;
        s.protocolText = FieldText(x.uchProtocol, sizeof x.uchProtocol);
        s.protocolCode = COzmSFPMgr::GetInstance()->GetProtocolCode(s.protocolText);
        s.databaseUsed = x.bUseDatabase;
        s.dataTypeText = FieldText(x.uchDataTypeString, sizeof x.uchDataTypeString);
        return s;
    }
    const EngValCondition &c = Record(m_nTrigIndex).EngVal;
    s.frameId = c.FrameId;
    s.singleValue = c.TriggerSingleValue;
    s.dataType = c.DataType;
    s.acronym = FieldText(c.SignalAcronym, sizeof c.SignalAcronym);
    s.asciiData = FieldText(c.AsciiData, sizeof c.AsciiData);
    s.startBit = c.StartBit;
    s.startByte = c.StartByte;
    s.embeddedId = c.EmbeddedId;
    s.protocolCode = c.ProtocolId;
    s.protocolText = COzmSFPMgr::GetInstance()->GetProtocolName(c.ProtocolId);
    s.databaseUsed = c.EngValTrigger_DatabaseUsed;
    return s;
}

// Channel numbers count from 1 and slots from 0. A number of 0 becomes slot -1, which
// FillFrameList turns away.
int CTrigEnggVal::SelectedSlot() const
{
    return COzmSFPMgr::GetInstance()->GetChannelNumber(m_pChannel->currentText()) - 1;
}

// With nothing selected the first protocol of the list stands in, and an empty list gives an empty
// text.
QString CTrigEnggVal::SelectedProtocolText() const
{
    if (m_pProtocol->currentIndex() >= 0)
        return m_pProtocol->currentText();
    return m_pProtocol->count() > 0 ? m_pProtocol->itemText(0) : QString();
}

int CTrigEnggVal::SelectedProtocolCode() const
{
    return COzmSFPMgr::GetInstance()->GetProtocolCode(SelectedProtocolText());
}

// Database items read "id - acronym", so callers that need the bare id have to take it out of this
// text.
QString CTrigEnggVal::FrameText() const
{
    return m_bUseDatabase != 0 ? m_pFrameList->currentText() : m_pFrameIdEdit->text();
}

// The range test comes first because the number is used as an array index right after it.
bool CTrigEnggVal::ChannelOffersDatabase(int channelNumber) const
{
    // Every channel of the device can have its own database.
    return channelNumber >= 1 && channelNumber <= 12 &&
           COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[channelNumber - 1] != 0;
}

// Order matters here: the channel list comes first, then the values of the mode, then the handlers
// that refill the dependent lists, and the lock last. Returning false keeps the dialog from
// opening.
bool CTrigEnggVal::OnInitDialog()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    m_bFilterMode = store->m_bEngValForFilter != 0;
    g_bHexEntryMode = 1;
    for (CFloatEdit *e : {m_pStartByte, m_pStartBit, m_pLength})
        e->SetInputOptions(true, false, false);
    // The maximum lengths bound the values as well: one digit gives 0 to 9 for byte and bit, two
    // digits up to 99 for the length.
    m_pStartByte->setMaxLength(1);
    m_pStartBit->setMaxLength(1);
    m_pLength->setMaxLength(2);
    for (CFloatEdit *e : {m_pSigLow, m_pSigHigh, m_pOffset})
        e->SetInputOptions(true, true, false);
    for (CFloatEdit *e : {m_pResolution, m_pSingleValue, m_pRangeLow, m_pRangeHigh})
        e->SetInputOptions(false, false, false);

    const CTavorlinApp &app = TheApp();
    m_pChannel->clear();
    // Bit c of the mask stands for channel c + 1. Disabled channels and this card type are left
    // out, so a position in the combo is not a channel number: with channels 1 and 3 enabled,
    // position 1 is channel 3. The number is therefore looked up from the text.
    for (int c = 0; c < std::clamp<int>(app.m_nChannelCount, 0, 12); ++c)
        if ((app.m_nChannelMask & (1u << c)) != 0 && app.m_astrCardTypeName[c] != QLatin1String("VX_IO_DIG-PIC"))
            m_pChannel->addItem(g_astrChannelNames[c]);
    // Later steps rely on at least one entry, so an empty list ends the opening here.
    if (m_pChannel->count() == 0) {
        platform::MessageService::ShowId(63159, platform::MsgOk);
        return false;
    }
    const TriggerRecord &r = Record(m_bFilterMode ? 0 : m_nTrigIndex);
    // A channel id outside 1 to 12, such as the 0 of an unused record, is read as channel 1.
    const int n = r.EngVal.ChannelId >= 1 && r.EngVal.ChannelId <= 12 ? r.EngVal.ChannelId : 1;
    const int chosen = FindPrefix(m_pChannel, g_astrChannelNames[n - 1]);
    if (chosen >= 0) {
        m_pChannel->setCurrentIndex(chosen);
        COzmSFPMgr::GetInstance()->FillProtocolCombo(g_astrChannelNames[n - 1], m_pProtocol);
    } else {
        // The record's channel is not on offer, so the first entry is shown instead.
        // OnSelchangeChannel fills the protocols again later for the channel that ends up
        // selected.
        m_pChannel->setCurrentIndex(0);
        const int first = COzmSFPMgr::GetInstance()->GetFirstEnabledChannel();
        COzmSFPMgr::GetInstance()->FillProtocolCombo(first >= 0 ? g_astrChannelNames[first] : QString(), m_pProtocol);
    }
    m_pOperator->clear();
    for (const auto &op : store->m_aszCompareOps)
        m_pOperator->addItem(QString::fromLatin1(op));
    // One enabled channel with a database is enough here. OnSelchangeChannel checks the selected
    // channel itself and may still switch the database off.
    m_bDbAvailable = false;
    for (int c = 0; c < 12; ++c)
        if (store->m_abChannelDbAssociated[c] != 0 && (app.m_nChannelMask & (1u << c)) != 0)
            m_bDbAvailable = true;

    if (m_bFilterMode)
        InitFilterMode();
    else
        InitTriggerMode();

    if (m_nValueType == 1)
        OnRange();
    else
        OnSingleValue();
    // Runs before PushTexts because it can clear m_bUseDatabase, and the check box has to show the
    // outcome.
    OnSelchangeChannel();
    PushTexts();
    OnSelchangeProtocol();
    if (m_bUseDatabase != 0)
        ShowDatabaseControls();
    else
        ShowManualControls();
    OnSelchangeDataType();
    ApplySingleValueLength(kOpening);
    // Has to stay last: the handlers above enable fields which an edited filter must keep locked.
    ApplyEditingLock();
    return true;
}

// Loads the trigger record chosen by m_nTrigIndex. Codes that do not fit their list fall back to
// its first entry, so a blank record opens with valid selections.
void CTrigEnggVal::InitTriggerMode()
{
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const TriggerRecord &r = Record(m_nTrigIndex);
    const EngValCondition &c = r.EngVal;
    m_strName = FieldText(r.TriggerName, sizeof r.TriggerName);
    m_nValueType = c.ValueType != 0 ? 1 : 0;
    m_bUseDatabase = c.EngValTrigger_DatabaseUsed != 0 ? 1 : 0;
    m_strOffset = FloatText(c.Offset);
    m_strResolution = FloatText(c.Resolution);
    m_strRangeLow = FloatText(c.TriggerOnRangeLowerLimit);
    m_strRangeHigh = FloatText(c.TriggerOnRangeUpperLimit);
    m_strSigLow = FloatText(c.LowerLimit);
    m_strSigHigh = FloatText(c.UpperLimit);
    m_strSingleValue = FloatText(c.TriggerSingleValue);
    const int protocol = FindPrefix(m_pProtocol, COzmSFPMgr::GetInstance()->GetProtocolName(c.ProtocolId));
    m_pProtocol->setCurrentIndex(protocol >= 0 ? protocol : (m_pProtocol->count() > 0 ? 0 : -1));
    m_pDataFormat->setCurrentIndex(c.DataFormat >= 1 && c.DataFormat <= 3 ? c.DataFormat - 1 : 0);
    // An unnamed trigger gets a name counted from 1: index 0 becomes "EngVal Trigger 1".
    if (m_strName.isEmpty())
        m_strName = QStringLiteral("EngVal Trigger %1").arg(m_nTrigIndex + 1);
    if (!m_bDbAvailable)
        m_bUseDatabase = 0;
    else if (store->m_bEngValFilterEditing != 0)
        m_bUseDatabase = store->m_EngValSignal.bUseDatabase != 0 ? 1 : 0;
    const QString id = COzmSFPMgr::GetInstance()->FormatFrameIdByCode(c.FrameId, SelectedProtocolCode(), true, nullptr);
    const QString acronym = FieldText(c.SignalAcronym, sizeof c.SignalAcronym);
    // The lists get the stored id and acronym as their single item for now. FillFrameList
    // remembers the current text before it clears the list, and so finds the stored frame again
    // among the database's frames.
    if (m_bUseDatabase != 0) {
        m_pFrameList->clear();
        m_pFrameList->addItem(id);
        m_pSignalList->clear();
        m_pSignalList->addItem(acronym);
    } else {
        m_pFrameIdEdit->setText(id);
        m_pAcronymEdit->setText(acronym);
    }
    // Reverses the stored code: 2 to 9 become positions 0 to 7, and any other value selects ASC.
    m_pDataType->setCurrentIndex(c.DataType >= 2 && c.DataType <= 9 ? c.DataType - 2 : 0);
    m_pOperator->setCurrentIndex(std::min<int>(c.TriggerOnSingleValueOperator, 5));
    m_strLength = QString::number(c.Length);
    m_strStartBit = QString::number(c.StartBit);
    m_strStartByte = QString::number(c.StartByte);
    m_strSigName = FieldText(c.SignalName, sizeof c.SignalName);
    m_strUnit = FieldText(c.Unit, sizeof c.Unit);
    m_pInterpList->hide();
    // For ASC and BCD the value is kept as bytes rather than as a float, so the number text set
    // above is replaced.
    if (c.DataType == kAsc)
        m_strSingleValue = FieldText(c.AsciiData, sizeof c.AsciiData);
    else if (c.DataType == kBcd)
        m_strSingleValue = engval::UnpackBcd(c.AsciiData, int(sizeof c.AsciiData), c.Length);
    if (m_nValueType == 0)
        m_pSingleValue->setEnabled(true);
    PushTexts();
}

// Loads the exchange record, which the filter table has filled from a row or left empty for a new
// filter, and changes the captions from trigger to filter wording.
void CTrigEnggVal::InitFilterMode()
{
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const EngValFilterExchange &x = store->m_EngValSignal;
    setWindowTitle(platform::ResString(63754));
    m_pChannel->setEnabled(false);
    // The channel is fixed by the table, which passes the position in its own combo. The clamp
    // needs a list that is not empty, which OnInitDialog has made sure of.
    m_pChannel->setCurrentIndex(std::clamp(m_nFilterChannelPos, 0, m_pChannel->count() - 1));
    COzmSFPMgr::GetInstance()->FillProtocolCombo(m_pChannel->currentText(), m_pProtocol);
    m_strName = FieldText(x.uchFilterName, sizeof x.uchFilterName);
    // Any nonzero value here selects the range and 0 the single value, the same coding StoreFilter
    // writes.
    m_nValueType = x.bFiltOnSingleVal != 0 ? 1 : 0;
    m_strOffset = FloatText(x.fOffset);
    m_strResolution = FloatText(x.fResolution);
    m_strSigLow = FloatText(x.fSigLowLmt);
    m_strSigHigh = FloatText(x.fSigUppLmt);
    m_strRangeLow = FloatText(x.fRngLowVal);
    m_strRangeHigh = FloatText(x.fRngUppVal);
    m_strSingleValue = FloatText(x.fSigValue);
    m_pDataFormat->setCurrentIndex(x.uchDataFmt >= 1 && x.uchDataFmt <= 3 ? x.uchDataFmt - 1 : 0);
    // The caller passes the number of existing rows, so 3 rows give "EngVal Filter 4".
    if (m_strName.isEmpty()) {
        ++m_nFilterNumber;
        m_strName = QStringLiteral("EngVal Filter %1").arg(m_nFilterNumber);
    }
    // An edited row brings its own database setting. A new filter takes over the choice last
    // confirmed in a dialog that was not editing a filter, which OnOK keeps in the store.
    if (!m_bDbAvailable)
        m_bUseDatabase = 0;
    else if (store->m_bEngValFilterEditing != 0)
        m_bUseDatabase = x.bUseDatabase != 0 ? 1 : 0;
    else
        m_bUseDatabase = store->m_bEngValUseDatabase != 0 ? 1 : 0;
    // This id is a position in the channel's protocol list, not a protocol code as in a trigger
    // record, so it has meaning only after the list was filled for the right channel.
    m_pProtocol->setCurrentIndex(x.uchProtoId < m_pProtocol->count() ? x.uchProtoId
                                                                     : (m_pProtocol->count() > 0 ? 0 : -1));
    const QString id =
        COzmSFPMgr::GetInstance()->FormatFrameIdByCode(x.ulFrameId, SelectedProtocolCode(), true, nullptr);
    const QString acronym = FieldText(x.uchSigAcr, sizeof x.uchSigAcr);
    if (m_bUseDatabase != 0) {
        // Holds just the formatted id at first; FillFrameList extends it to the full item text
        // once it meets the frame in the database.
        m_strFilterFrameItem = id;
        m_pFrameList->clear();
        m_pFrameList->addItem(id);
        m_pSignalList->clear();
        m_pSignalList->addItem(acronym);
    } else {
        m_pFrameIdEdit->setText(id);
        m_pAcronymEdit->setText(acronym);
    }
    m_pDataType->setCurrentIndex(x.uchDataType >= 2 && x.uchDataType <= 9 ? x.uchDataType - 2 : 0);
    m_pOperator->setCurrentIndex(std::min<int>(x.uchOperator, 5));
    m_strLength = QString::number(x.uchSigLen);
    m_strSigName = FieldText(x.uchSigName, sizeof x.uchSigName);
    m_strStartBit = QString::number(x.uchStrtBit);
    m_strStartByte = QString::number(x.uchStrtByte);
    m_strUnit = FieldText(x.uchUnitDesc, sizeof x.uchUnitDesc);
    m_pInterpList->hide();
    if (x.uchDataType == kAsc)
        m_strSingleValue = FieldText(x.uchAsciiDt, sizeof x.uchAsciiDt);
    m_pNameGroup->setTitle(platform::ResString(62586));
    m_pSingleRadio->setText(platform::ResString(63755));
    m_pRangeRadio->setText(platform::ResString(63756));
    PushTexts();
}

// While a filter is edited, the signal's place, length and data format stay fixed.
// ShowManualControls calls this again because it enables some of the same fields.
void CTrigEnggVal::ApplyEditingLock()
{
    if (COzmGlobalsMgr::GetInstance()->m_bEngValFilterEditing == 0)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{m_pDataFormat, m_pStartByte, m_pStartBit, m_pLength})
        w->setEnabled(false);
}

// In trigger mode the data type handler settles the rest. In filter mode the numeric types get the
// operator back, reset to the first one, while ASC takes a value only for lengths from 8 to 64: a
// length of 4 or 72 disables the edit.
void CTrigEnggVal::OnSingleValue()
{
    const int length = engval::DecimalOrZero(m_pLength->text());
    m_pRangeLow->setEnabled(false);
    m_pRangeHigh->setEnabled(false);
    m_pSingleValue->setEnabled(true);
    if (!m_bFilterMode) {
        OnSelchangeDataType();
        return;
    }
    const QString type = m_pDataType->currentText();
    if (type == QLatin1String("UNM") || type == QLatin1String("SNM") || type == QLatin1String("SFP")) {
        m_pOperator->setCurrentIndex(0);
        m_pOperator->setEnabled(true);
    } else if (type == QLatin1String("ASC") && (length < 8 || length > 64)) {
        m_pSingleValue->setEnabled(false);
    }
}

// The operator belongs to the single value, so it is disabled along with that edit.
void CTrigEnggVal::OnRange()
{
    m_pRangeLow->setEnabled(true);
    m_pRangeHigh->setEnabled(true);
    m_pSingleValue->setEnabled(false);
    m_pOperator->setEnabled(false);
}

// J1939 and the LIN protocols select Intel, the J1850 family the first, forward format. For other
// protocols the current selection stays.
void CTrigEnggVal::SelectDataFormatByProtocol()
{
    const QString p = SelectedProtocolText();
    if (p == QLatin1String("J1939") || p == QLatin1String("LIN_1x") || p == QLatin1String("LIN_2x"))
        m_pDataFormat->setCurrentIndex(1);
    else if (p.startsWith(QLatin1String("J1850")))
        m_pDataFormat->setCurrentIndex(0);
}

// Refilling the protocol list loses its selection, so it is restored from the stored condition
// before anything that depends on the protocol runs.
void CTrigEnggVal::OnSelchangeChannel()
{
    const Stored stored = StoredCondition();
    COzmSFPMgr::GetInstance()->FillProtocolCombo(m_pChannel->currentText(), m_pProtocol);
    if (m_bFilterMode) {
        // The filter's own protocol (its position in the channel's list), not a trigger record's.
        const int p = Exchange().uchProtoId;
        m_pProtocol->setCurrentIndex(p < m_pProtocol->count() ? p : (m_pProtocol->count() > 0 ? 0 : -1));
    } else {
        const int p = FindPrefix(m_pProtocol, stored.protocolText);
        m_pProtocol->setCurrentIndex(p >= 0 ? p : (m_pProtocol->count() > 0 ? 0 : -1));
    }
    // For an edited filter the stored protocol text takes precedence over the position chosen
    // above, and the protocol can no longer be changed. If the text is not in the list, the
    // position stands.
    if (COzmGlobalsMgr::GetInstance()->m_bEngValFilterEditing != 0) {
        const int p = FindPrefix(m_pProtocol, FieldText(Exchange().uchProtocol, sizeof Exchange().uchProtocol));
        if (p >= 0)
            m_pProtocol->setCurrentIndex(p);
        m_pProtocol->setEnabled(false);
    }
    // A maximum length of 0 would make the edit refuse all input, so at least one character is
    // allowed.
    m_pFrameIdEdit->setMaxLength(std::max(1, engval::FrameIdWidth(SelectedProtocolText())));
    ApplyProtocolDataFormat();
    const int n = COzmSFPMgr::GetInstance()->GetChannelNumber(m_pChannel->currentText());
    // Without a database for this channel the check box and the member are cleared together; if
    // they differed, FrameText would read the hidden list.
    if (!ChannelOffersDatabase(n)) {
        m_pUseDatabase->setEnabled(false);
        m_pUseDatabase->setChecked(false);
        m_bUseDatabase = 0;
        ShowManualControls();
        return;
    }
    m_pUseDatabase->setEnabled(true);
    if (m_bUseDatabase != 0) {
        // The protocol has to be settled by now, because it decides which frames are listed.
        FillFrameList(n - 1, SelectedProtocolCode());
        OnSelchangeFrame();
        SelectDataFormatByProtocol();
    }
}

// Carries the current frame id over to the new protocol by reading it as a number and formatting
// it again, since the written form depends on the protocol.
void CTrigEnggVal::OnSelchangeProtocol()
{
    const QString protocol = SelectedProtocolText();
    QString rest;
    // Taken before the frame list is refilled, which would replace the selected text. What follows
    // the id is put back behind it in the typed case.
    const QString idPart = engval::IdPartOf(FrameText(), &rest);
    uint32_t id = 0;
    engval::ReadHex(idPart, &id);
    const int code = COzmSFPMgr::GetInstance()->GetProtocolCode(protocol);
    const QString idText = COzmSFPMgr::GetInstance()->FormatFrameIdByCode(id, code, true, nullptr);
    const int width = engval::FrameIdWidth(protocol);
    m_pFrameIdEdit->setMaxLength(std::max(1, width));
    if (m_bUseDatabase == 0) {
        m_pFrameIdEdit->setText(idText + rest);
        ApplyProtocolDataFormat();
        return;
    }
    FillFrameList(SelectedSlot(), code);
    // Items begin with the formatted id, so the prefix search finds the frame whatever its
    // acronym. If the new list lacks it, the first frame is taken.
    const int item = FindPrefix(m_pFrameList, idText);
    m_pFrameList->setCurrentIndex(item >= 0 ? item : (m_pFrameList->count() > 0 ? 0 : -1));
    OnSelchangeFrame();
    SelectDataFormatByProtocol();
    if (code >= 1 && code <= 8)
        CheckFrameListEmpty();
}

// Switches between typed and database input and carries the frame id and the acronym across, so
// the user does not have to enter them again.
void CTrigEnggVal::OnUseDatabase()
{
    // The click has already changed the check box; pulling brings m_bUseDatabase in line before it
    // is tested.
    PullTexts();
    if (m_bUseDatabase != 0) {
        const QString typedId = m_pFrameIdEdit->text();
        const QString typedAcronym = m_pAcronymEdit->text();
        ShowDatabaseControls();
        const int code = SelectedProtocolCode();
        FillFrameList(SelectedSlot(), code);
        uint32_t id = 0;
        // The typed id is brought into the form the list items use, because a differently padded
        // id would not match as a prefix. Text that is not hexadecimal is searched for as it
        // stands.
        const QString idText = engval::ReadHex(typedId, &id)
                                   ? COzmSFPMgr::GetInstance()->FormatFrameIdByCode(id, code, true, nullptr)
                                   : typedId;
        const int item = idText.isEmpty() ? -1 : FindPrefix(m_pFrameList, idText);
        m_pFrameList->setCurrentIndex(item >= 0 ? item : (m_pFrameList->count() > 0 ? 0 : -1));
        m_pFrameList->setEnabled(m_pFrameList->count() > 0);
        OnSelchangeFrame();
        const int signal = typedAcronym.isEmpty() ? -1 : FindPrefix(m_pSignalList, typedAcronym);
        if (m_pSignalList->count() > 0)
            m_pSignalList->setCurrentIndex(signal >= 0 ? signal : 0);
        OnSelchangeSignal();
        ApplyProtocolDataFormat();
        return;
    }
    // The list shows "id - acronym"; the edit gets the id part alone.
    const QString idPart = engval::IdPartOf(m_pFrameList->currentText());
    const QString acronym = m_pSignalList->currentText();
    ShowManualControls();
    ApplyProtocolDataFormat();
    m_pFrameIdEdit->setText(idPart);
    m_pAcronymEdit->setText(acronym);
}

// The signal's fields are locked because their values are to come from the database rather than
// from the user.
void CTrigEnggVal::ShowDatabaseControls()
{
    m_pFrameIdEdit->hide();
    m_pAcronymEdit->hide();
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_pDataType, m_pSigName, m_pResolution, m_pOffset, m_pSigLow, m_pSigHigh,
                                          m_pUnit, m_pStartByte, m_pStartBit, m_pLength, m_pAcronymEdit})
        w->setEnabled(false);
    m_pFrameList->show();
    m_pSignalList->show();
}

// Which fields can be typed depends on the data type. SNM and UNM use them all, SFP has no
// scaling, limits or length to enter, and the remaining types keep just the signal's place and
// length.
void CTrigEnggVal::ShowManualControls()
{
    m_pFrameIdEdit->show();
    m_pAcronymEdit->show();
    // A signal typed by hand is named by hand.
    m_pAcronymEdit->setEnabled(true);
    m_pSigName->setEnabled(true);
    // StoreTrigger checks whether this list is enabled, so disabling it also means that no
    // embedded id is recorded as used.
    m_pEmbIdList->setEnabled(false);
    m_pDataType->setEnabled(true);
    const QString type = m_pDataType->currentText();
    auto enable = [](std::initializer_list<QWidget *> widgets, bool on) {
        for (QWidget *w : widgets)
            w->setEnabled(on);
    };
    if (type == QLatin1String("SNM") || type == QLatin1String("UNM")) {
        enable({m_pResolution, m_pOffset, m_pSigLow, m_pSigHigh, m_pUnit, m_pStartByte, m_pStartBit, m_pLength}, true);
    } else if (type == QLatin1String("SFP")) {
        enable({m_pResolution, m_pOffset, m_pSigLow, m_pSigHigh, m_pLength}, false);
        enable({m_pUnit, m_pStartByte, m_pStartBit}, true);
    } else if (!type.isEmpty()) {
        enable({m_pResolution, m_pOffset, m_pSigLow, m_pSigHigh, m_pUnit}, false);
        enable({m_pStartByte, m_pStartBit, m_pLength}, true);
        m_pUnit->show();
        m_pUnitLabel->setText(platform::ResString(41706));
        m_pInterpList->hide();
    }
    m_pFrameList->hide();
    m_pSignalList->hide();
    ApplyEditingLock();
}

// Refills the list for one channel and protocol and tries to keep the selection: first the item
// shown before, or the stored frame id if there was none. With no match the first frame is
// selected.
void CTrigEnggVal::FillFrameList(int slot, int protocolCode)
{
    QString remembered = m_pFrameList->currentText();
    if (remembered.isEmpty())
        remembered =
            COzmSFPMgr::GetInstance()->FormatFrameIdByCode(StoredCondition().frameId, protocolCode, true, nullptr);
    m_pFrameList->clear();
    // Returning after the clear leaves an empty list, so frames of another channel do not remain
    // on offer.
    if (slot < 0 || slot >= 12)
        return;
    EngValSignalLookup lookup(slot);
    std::vector<EngValDbFrame> frames;
    if (!lookup.Frames(protocolCode, &frames)) {
        ReportDatabaseError(slot, lookup);
        return;
    }
    // After a successful read an earlier error counts as over, and the same text would be reported
    // again if it came back.
    m_strLastDbError.clear();
    QStringList items;
    for (const EngValDbFrame &f : frames) {
        const QString idText = COzmSFPMgr::GetInstance()->FormatFrameIdByCode(f.id, protocolCode, true, nullptr);
        const QString item = idText + QStringLiteral(" - ") + f.acronym;
        // Compared with the bare id, so the match happens before the item has been completed; from
        // then on the variable holds "id - acronym".
        if (m_bFilterMode && idText == m_strFilterFrameItem)
            m_strFilterFrameItem = item;
        items << item;
    }
    // A sorted list, as the list control keeps it.
    std::stable_sort(items.begin(), items.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_pFrameList->addItems(items);
    const int item = FindPrefix(m_pFrameList, remembered);
    m_pFrameList->setCurrentIndex(item >= 0 ? item : (m_pFrameList->count() > 0 ? 0 : -1));
    // While a filter is edited its own frame wins over the remembered selection.
    if (COzmGlobalsMgr::GetInstance()->m_bEngValFilterEditing != 0 && !m_strFilterFrameItem.isEmpty()) {
        const int edited = FindPrefix(m_pFrameList, m_strFilterFrameItem);
        if (edited >= 0)
            m_pFrameList->setCurrentIndex(edited);
    }
}

// Opening the dialog can fill the frame list more than once, so an error identical to the last one
// is not shown again.
void CTrigEnggVal::ReportDatabaseError(int slot, const EngValSignalLookup &lookup)
{
    const QString error = lookup.Error();
    if (error == m_strLastDbError)
        return;
    m_strLastDbError = error;
    QString file = CDbMgr::GetInstance()->m_astrDbFileNames.value(slot).trimmed();
    if (file.isEmpty())
        file = CDbMgr::GetInstance()->m_astrDsnNames.value(slot);
    platform::MessageService::Show(tr("The signal database of %1 cannot be read:\n%2\n\n%3")
                                       .arg(g_astrChannelNames[std::clamp(slot, 0, 11)], file, error),
                                   platform::MsgOk | platform::MsgIconWarning);
}

// Nothing is stored until the input has been validated. When ValidateInput returns 0 the dialog
// stays open and the records keep their old contents.
void CTrigEnggVal::OnOK()
{
    PullTexts();
    if (ValidateInput() == 0)
        return;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The choice is remembered for the next new filter. The editing flag must be tested before it
    // is reset below, otherwise editing an old row would change that preset.
    if (store->m_bEngValFilterEditing == 0)
        store->m_bEngValUseDatabase = m_bUseDatabase != 0 ? 1 : 0;
    store->m_bEngValFilterEditing = 0;
    if (m_bFilterMode)
        StoreFilter();
    else
        StoreTrigger();
    QDialog::accept();
}

namespace {
// Text that does not read as a number leaves the field at its old value instead of writing 0. This
// happens with ASC conditions, whose single value is plain text.
void ReadFloatInto(const QString &text, float *field)
{
    double v = 0.0;
    if (engval::ReadDouble(text, &v))
        *field = float(v);
}

// The value is narrowed to the field's type without a range check; the edits' maximum lengths keep
// it small, at most 99 for a length.
template <class T>
void ReadDecimalInto(const QString &text, T *field)
{
    int v = 0;
    if (engval::ReadDecimal(text, &v))
        *field = T(v);
}
} // namespace

// Writes directly into the shared trigger record. Selections that are missing, such as an empty
// protocol list, leave the stored value as it was.
void CTrigEnggVal::StoreTrigger()
{
    TriggerRecord &r = Record(m_nTrigIndex);
    EngValCondition &c = r.EngVal;
    SetField(r.TriggerName, m_strName);
    c.ValueType = uint32_t(m_nValueType);
    c.EngValTrigger_DatabaseUsed = uint32_t(m_bUseDatabase);
    ReadFloatInto(m_strOffset, &c.Offset);
    ReadFloatInto(m_strResolution, &c.Resolution);
    ReadFloatInto(m_strRangeLow, &c.TriggerOnRangeLowerLimit);
    ReadFloatInto(m_strRangeHigh, &c.TriggerOnRangeUpperLimit);
    ReadFloatInto(m_strSigLow, &c.LowerLimit);
    ReadFloatInto(m_strSigHigh, &c.UpperLimit);
    ReadFloatInto(m_strSingleValue, &c.TriggerSingleValue);
    engval::ReadHex(FrameText(), &c.FrameId);
    // The counterpart of the loading code: position 5, BCD, is stored as 7. With nothing selected
    // the type counts as ASC.
    c.DataType = uint8_t(std::max(0, m_pDataType->currentIndex()) + 2);
    c.TriggerOnSingleValueOperator = uint8_t(std::max(0, m_pOperator->currentIndex()));
    if (m_pProtocol->currentIndex() >= 0)
        c.ProtocolId = uint8_t(SelectedProtocolCode());
    if (m_pDataFormat->currentIndex() >= 0)
        c.DataFormat = uint8_t(m_pDataFormat->currentIndex() + 1);
    // Looked up from the name, because the combo leaves out disabled channels and its position is
    // not the channel number.
    c.ChannelId = uint8_t(COzmSFPMgr::GetInstance()->GetChannelNumber(m_pChannel->currentText()));
    SetField(c.SignalAcronym, m_bUseDatabase != 0 ? m_pSignalList->currentText() : m_pAcronymEdit->text());
    ReadDecimalInto(m_strLength, &c.Length);
    ReadDecimalInto(m_strStartBit, &c.StartBit);
    ReadDecimalInto(m_strStartByte, &c.StartByte);
    SetField(c.SignalName, m_strSigName);
    SetField(c.Unit, m_strUnit);
    r.TriggerType = 1;
    uint32_t embedded = 0;
    // An embedded id counts as used only if the list is enabled, has a selection and that text
    // reads as hexadecimal. Otherwise the flag is cleared and the old id simply stays in the
    // record unused.
    if (m_pEmbIdList->isEnabled() && m_pEmbIdList->currentIndex() >= 0 &&
        engval::ReadHex(m_pEmbIdList->currentText(), &embedded)) {
        c.EmbeddedId = embedded;
        c.EmbeddedIdUsed = 1;
    } else {
        c.EmbeddedIdUsed = 0;
    }
    // Tests the type stored a few steps earlier, so it has to follow that assignment. ASC text is
    // cut to eleven characters and then to the size of the field.
    if (c.DataType == kAsc)
        SetField(c.AsciiData, m_strSingleValue.left(11));
    else if (c.DataType == kBcd)
        engval::PackBcd(m_strSingleValue, c.AsciiData, 11); // the eleven bytes a filter entry holds too
}

// Fills the exchange record from which the filter table builds or rewrites its row once exec has
// returned Accepted.
void CTrigEnggVal::StoreFilter()
{
    EngValFilterExchange &x = Exchange();
    SetField(x.uchFilterName, m_strName);
    x.bFiltOnSingleVal = uint32_t(m_nValueType);
    x.bUseDatabase = uint32_t(m_bUseDatabase);
    ReadFloatInto(m_strOffset, &x.fOffset);
    ReadFloatInto(m_strResolution, &x.fResolution);
    ReadFloatInto(m_strSigLow, &x.fSigLowLmt);
    ReadFloatInto(m_strSigHigh, &x.fSigUppLmt);
    ReadFloatInto(m_strRangeLow, &x.fRngLowVal);
    ReadFloatInto(m_strRangeHigh, &x.fRngUppVal);
    ReadFloatInto(m_strSingleValue, &x.fSigValue);
    engval::ReadHex(FrameText(), &x.ulFrameId);
    x.uchDataType = uint8_t(std::max(0, m_pDataType->currentIndex()) + 2);
    x.uchOperator = uint8_t(std::max(0, m_pOperator->currentIndex()));
    // The position and the text are stored together: a new dialog selects by position, an edited
    // one by the text.
    if (m_pProtocol->currentIndex() >= 0) {
        x.uchProtoId = uint8_t(m_pProtocol->currentIndex());
        SetField(x.uchProtocol, m_pProtocol->currentText());
    }
    SetField(x.uchDataTypeString, m_pDataType->currentText());
    SetField(x.uchOperatorString, m_pOperator->currentText());
    if (m_pDataFormat->currentIndex() >= 0)
        x.uchDataFmt = uint8_t(m_pDataFormat->currentIndex() + 1);
    x.uchChnlId = uint8_t(COzmSFPMgr::GetInstance()->GetChannelNumber(m_pChannel->currentText()));
    SetField(x.uchSigAcr, m_bUseDatabase != 0 ? m_pSignalList->currentText() : m_pAcronymEdit->text());
    ReadDecimalInto(m_strLength, &x.uchSigLen);
    SetField(x.uchSigName, m_strSigName);
    ReadDecimalInto(m_strStartBit, &x.uchStrtBit);
    ReadDecimalInto(m_strStartByte, &x.uchStrtByte);
    SetField(x.uchUnitDesc, m_strUnit);
    // ASC keeps ten characters of the value, while BCD digits are packed across the whole field.
    // For other types the bytes are left untouched and the float holds the value.
    if (x.uchDataType == kAsc)
        SetField(x.uchAsciiDt, m_strSingleValue.left(10));
    else if (x.uchDataType == kBcd)
        engval::PackBcd(m_strSingleValue, x.uchAsciiDt, int(sizeof x.uchAsciiDt));
}

bool CTrigEnggVal::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(m_bFilterMode ? QStringLiteral("44") : QStringLiteral("31"));
    return false;
}

// F1 is accepted here so that it does not travel on to the parent window. Other keys go to
// QDialog, which handles Enter and Escape.
void CTrigEnggVal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
