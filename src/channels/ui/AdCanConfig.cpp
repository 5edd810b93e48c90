/*
 * Runs the advanced CAN settings dialog for one channel. Members set before DoModal are the input:
 * OnInitDialog shows them and enables controls by device kind and card, the change handlers write
 * edits back to them, and OnOK checks and completes them. DoDataExchange moves the texts between
 * boxes and members, with m_bExchanging keeping the change handlers quiet meanwhile. m_bHexEntry
 * tells how register text is read, m_bHexShown which base the boxes currently show, and the two
 * must change together with the length limits.
 */
#include "channels/ui/AdCanConfig.h"

#include "app/TavorlinApp.h"
#include "channels/AdvancedCanRules.h"
#include "channels/AdvancedCanState.h"
#include "channels/BitTimingSearch.h"
#include "channels/ui/HexRegisterEdit.h"
#include "channels/ui/MoAdCanConfig.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr uint16_t kConfigChangedHardware = 0x10;
constexpr unsigned kMsgHexRange = 63114;
constexpr unsigned kMsgDecimalRange = 63115;
constexpr unsigned kMsgErrorLevel = 63116;
constexpr unsigned kMsgMaximumBusRate = 63350;
constexpr uint32_t kKindZna = 1;
constexpr uint32_t kKindKorvane = 3;

// When set, this runs in place of exec() in DoModal, so the dialog can be driven without its own
// event loop.
CADCANCONFIG::ModalRunner s_runner;

void MarkHardwareChanged()
{
    // Sets a single bit and leaves the other change bits alone; OnCancel takes the same bit back.
    TheApp().m_wChangeMask |= kConfigChangedHardware;
}

} // namespace

void CADCANCONFIG::SetModalRunner(ModalRunner runner)
{
    s_runner = std::move(runner);
}

CADCANCONFIG::CADCANCONFIG(QWidget *parent) : COzmDialog(kTemplateId, parent)
{
    setObjectName(QStringLiteral("CADCANCONFIG"));
    setWindowTitle(tr("Advanced Configuration"));

    auto *bus = new QGroupBox(tr("CAN Bus Configuration"), this);
    m_editBtr0 = new CNotifyEdit(bus);
    m_editBtr1 = new CNotifyEdit(bus);
    auto *base = new QGroupBox(tr("Base"), bus);
    m_pHex = new QRadioButton(tr("&Hex"), base);
    m_pDec = new QRadioButton(tr("&Dec"), base);
    auto *baseLayout = new QHBoxLayout(base);
    baseLayout->addWidget(m_pHex);
    baseLayout->addWidget(m_pDec);
    auto *protocol = new QGroupBox(tr("Protocol"), bus);
    m_pCanExt = new QRadioButton(tr("&CAN - EXT"), protocol);
    m_pJ1939 = new QRadioButton(tr("&J1939"), protocol);
    auto *protocolLayout = new QHBoxLayout(protocol);
    protocolLayout->addWidget(m_pCanExt);
    protocolLayout->addWidget(m_pJ1939);
    m_pBitRate = new QLineEdit(bus);
    // Locked by default; OnInitDialog opens the box only when the card is given its rate directly.
    m_pBitRate->setEnabled(false);
    m_pBitRate->setReadOnly(true);
    auto *busLayout = new QGridLayout(bus);
    busLayout->addWidget(new QLabel(tr("BTRO"), bus), 0, 0);
    busLayout->addWidget(m_editBtr0, 0, 1);
    busLayout->addWidget(new QLabel(tr("BTR1"), bus), 1, 0);
    busLayout->addWidget(m_editBtr1, 1, 1);
    busLayout->addWidget(base, 0, 2, 2, 1);
    busLayout->addWidget(protocol, 2, 0, 1, 3);
    busLayout->addWidget(m_pBitRate, 3, 0, 1, 2);
    busLayout->addWidget(new QLabel(tr("K Bits/sec"), bus), 3, 2);

    m_pAdvanced = new QPushButton(tr("&Advanced"), this);
    m_pAdvanced->setAutoDefault(false);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_pAdvanced);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *current = new QGroupBox(tr("Current Settings"), this);
    m_pOutputControl = new CHexRegisterEdit(current);
    m_pErrorLevel = new CNotifyEdit(current);
    m_pErrorLevelList = new QComboBox(current);
    m_pErrorLevelList->addItems({tr("Off"), tr("On")});
    m_pErrorLevelList->hide();
    m_pTransceiver = new QComboBox(current);
    m_pTransceiver->addItems({tr("Internal"), tr("External")});
    m_pTermination = new QComboBox(current);
    m_pTermination->addItems({tr("External"), tr("Internal")});
    m_pLoadResistance = new QCheckBox(tr("Turn On Load Resistance"), current);
    m_pLoadResistance->hide();
    auto *currentLayout = new QGridLayout(current);
    currentLayout->addWidget(new QLabel(tr("Output Control Register"), current), 0, 0);
    currentLayout->addWidget(m_pOutputControl, 0, 1);
    currentLayout->addWidget(new QLabel(tr("Error Reporting Level"), current), 1, 0);
    currentLayout->addWidget(m_pErrorLevel, 1, 1);
    currentLayout->addWidget(m_pErrorLevelList, 1, 1); // in the same place: one of the two is shown
    currentLayout->addWidget(new QLabel(tr("Transceiver Selection"), current), 2, 0);
    currentLayout->addWidget(m_pTransceiver, 2, 1);
    currentLayout->addWidget(new QLabel(tr("Termination"), current), 3, 0);
    currentLayout->addWidget(m_pTermination, 3, 1);
    currentLayout->addWidget(m_pLoadResistance, 4, 0, 1, 2);

    m_pSjaGroup = new QGroupBox(tr("SJA1000 Configuration"), this);
    auto *mode = new QGroupBox(tr("Mode"), m_pSjaGroup);
    m_apMode[0] = new QRadioButton(tr("&Normal"), mode);
    m_apMode[1] = new QRadioButton(tr("&Listen Only"), mode);
    m_apMode[2] = new QRadioButton(tr("&Self - Test"), mode);
    m_apMode[3] = new QRadioButton(tr("No Retry for &Transmit"), mode);
    auto *modeLayout = new QGridLayout(mode);
    modeLayout->addWidget(m_apMode[0], 0, 0);
    modeLayout->addWidget(m_apMode[2], 0, 1);
    modeLayout->addWidget(m_apMode[1], 1, 0);
    modeLayout->addWidget(m_apMode[3], 1, 1);
    auto *sjaLayout = new QVBoxLayout(m_pSjaGroup);
    sjaLayout->addWidget(mode);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bus);
    layout->addLayout(buttons);
    layout->addWidget(current);
    layout->addWidget(m_pSjaGroup);

    // textChanged also fires when code sets the text, so these four handlers run only outside an
    // exchange. Without the test, filling the boxes would count as a hardware change.
    connect(m_editBtr0, &QLineEdit::textChanged, this, [this] {
        if (!m_bExchanging)
            OnChangeBtr0();
    });
    connect(m_editBtr1, &QLineEdit::textChanged, this, [this] {
        if (!m_bExchanging)
            OnChangeBtr1();
    });
    connect(m_pErrorLevel, &QLineEdit::textChanged, this, [this] {
        if (!m_bExchanging)
            OnChangeErrorLevel();
    });
    connect(m_pOutputControl, &QLineEdit::textChanged, this, [this] {
        if (!m_bExchanging)
            OnChangeOutputControl();
    });
    // clicked and activated come from the user only. Calls to setChecked and setCurrentIndex
    // elsewhere in this class therefore do not run these handlers.
    connect(m_pHex, &QRadioButton::clicked, this, &CADCANCONFIG::OnHex);
    connect(m_pDec, &QRadioButton::clicked, this, &CADCANCONFIG::OnDec);
    connect(m_pTransceiver, &QComboBox::activated, this, [this](int) { OnSelchangeTransceiver(); });
    connect(m_pTermination, &QComboBox::activated, this, [this](int) { OnSelchangeTermination(); });
    connect(m_pErrorLevelList, &QComboBox::activated, this, [this](int) { OnSelchangeErrorLevel(); });
    connect(m_pAdvanced, &QPushButton::clicked, this, &CADCANCONFIG::OnAdvanced);
    connect(ok, &QPushButton::clicked, this, &CADCANCONFIG::accept);
    connect(cancel, &QPushButton::clicked, this, &CADCANCONFIG::reject);
}

CADCANCONFIG::~CADCANCONFIG() = default;

void CADCANCONFIG::DoModal()
{
    if (s_runner)
        s_runner(*this);
    else
        exec();
}

// Setting a line edit's text moves the cursor to the end and drops the undo history. Equal text is
// left alone so that OnChangeBtr does not disturb the box being typed in.
void CADCANCONFIG::SetText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

void CADCANCONFIG::SetLimit(QLineEdit *edit, int characters)
{
    // A limit cuts the text the box holds; that is no entry of the user's, so no change handler runs.
    m_bExchanging = true;
    edit->setMaxLength(characters);
    m_bExchanging = false;
}

// With save false the members go to the boxes, with save true the boxes go to the members.
// Register texts are copied unparsed; only the bit rate must be a number. If it is not, the four
// texts have already been copied, a message is shown and the result is false.
bool CADCANCONFIG::DoDataExchange(bool save)
{
    if (!save) {
        m_bExchanging = true;
        SetText(m_editBtr0, m_strBtr0);
        SetText(m_editBtr1, m_strBtr1);
        SetText(m_pErrorLevel, m_strErrorLevel);
        SetText(m_pOutputControl, m_strOutputControl);
        SetText(m_pBitRate, SearchNumberText(m_dBitRateShown));
        m_bExchanging = false;
        return true;
    }
    m_strBtr0 = m_editBtr0->text();
    m_strBtr1 = m_editBtr1->text();
    m_strErrorLevel = m_pErrorLevel->text();
    m_strOutputControl = m_pOutputControl->text();
    bool number = false;
    // The C locale makes the dot the decimal separator whatever the system's settings are.
    const double rate = QLocale::c().toDouble(m_pBitRate->text().trimmed(), &number);
    if (!number) {
        platform::MessageService::Show(tr("Please enter a number."), platform::MsgOk);
        m_pBitRate->setFocus();
        return false;
    }
    m_dBitRateShown = rate;
    return true;
}

bool CADCANCONFIG::OnInitDialog()
{
    COzmDialog::OnInitDialog();
    DoDataExchange(false); // the members as they were handed over

    CTavorlinApp &app = TheApp();
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    // m_nChannel counts from 1; a number outside 1 to 12 has no slot and reads as no load
    // resistance.
    const uint32_t loadResistance = m_nChannel >= 1 && m_nChannel <= 12 ? hw.abLoadResistance[m_nChannel - 1] : 0;

    if (m_bBitRateEntry != 0) {
        // The card is given its bit rate: the rate is typed, the registers are not offered.
        m_pBitRate->setEnabled(true);
        m_pBitRate->setReadOnly(false);
        m_editBtr0->setEnabled(false);
        m_editBtr1->setEnabled(false);
        m_pHex->setEnabled(false);
        m_pDec->setEnabled(false);
        m_pAdvanced->setEnabled(false);
        m_pTransceiver->setEnabled(false);
        for (QRadioButton *radio : m_apMode)
            radio->setEnabled(false);
    }

    // This kind is finished here and returns early, so neither the transceiver rules below nor
    // ApplyChannelSubType touch its controls.
    if (app.m_nDeviceKind == kKindZna) {
        m_pCanExt->setChecked(true);
        m_pErrorLevelList->show();
        m_pErrorLevel->hide();
        // The member is emptied along with the box, so that a later exchange does not bring the
        // old text back.
        m_strOutputControl.clear();
        SetText(m_pOutputControl, QString());
        m_pOutputControl->setEnabled(false);
        m_pTransceiver->clear();
        m_pTransceiver->setEnabled(false);
        m_pTermination->clear();
        m_pTermination->setEnabled(false);
        m_pJ1939->setEnabled(m_bSingleWire == 0);
        m_pLoadResistance->setChecked(loadResistance != 0);
        m_pSjaGroup->hide(); // the adapter has no controller mode
        ShowRadixAndTexts();
        // The list has entries for 0 and 1 only; a higher level is shown as no selection.
        m_pErrorLevelList->setCurrentIndex(m_nErrorReportingLevel <= 1 ? int(m_nErrorReportingLevel) : -1);
        m_bCancelled = 0;
        return true;
    }

    if (app.m_nDeviceKind == kKindKorvane) {
        m_pErrorLevelList->hide();
        m_pErrorLevel->show();
        m_pLoadResistance->setVisible(m_bSingleWire != 0);
        m_pLoadResistance->setChecked(loadResistance != 0);
        // As with the error level list, a value without an entry gives -1, which shows an empty
        // selection.
        const int transceiver = m_nTransceiver <= 1 ? int(m_nTransceiver) : -1;
        if (app.m_bCan82527Card != 0) {
            SetLimit(m_pOutputControl, 2);
            SetLimit(m_pErrorLevel, 1);
            m_pTermination->setCurrentIndex(0); // External
            m_pTermination->setEnabled(false);
            m_pSjaGroup->hide(); // the 82527 has no controller mode to choose
            m_pTransceiver->setCurrentIndex(transceiver);
            // The output control value can be edited only with the external transceiver, index 1.
            m_pOutputControl->setEnabled(m_nTransceiver == 1);
            // Has to follow the general settings above, since it overrides them.
            if (m_bSingleWire != 0) {
                m_pTransceiver->setCurrentIndex(0); // Internal
                m_pTermination->setCurrentIndex(1); // Internal
                m_pTransceiver->setEnabled(false);
                m_pOutputControl->setEnabled(false);
            }
        } else {
            SetLimit(m_pOutputControl, 2);
            m_pOutputControl->setEnabled(m_nTransceiver == 1);
            SetLimit(m_pErrorLevel, 1);
            m_pErrorLevel->setEnabled(true);
            // Termination can be chosen only if the hardware offers the option and the internal
            // transceiver is in use.
            m_pTermination->setEnabled(hw.bCanAdvancedOption != 0 && m_nTransceiver == 0);
            m_pTermination->setCurrentIndex(m_nTermination <= 1 ? int(m_nTermination) : -1);
            m_pTransceiver->setCurrentIndex(transceiver);
            // The test also keeps the index inside the four mode buttons.
            if (m_nMode <= 3)
                m_apMode[m_nMode]->setChecked(true);
            if (m_bFixedTransceiver != 0) {
                m_pTransceiver->setCurrentIndex(0); // Internal
                m_pTermination->setCurrentIndex(0); // External
                m_pTransceiver->setEnabled(false);
                m_pOutputControl->setEnabled(false);
                m_pTermination->setEnabled(false);
            }
            // Comes after the fixed-transceiver case and so wins where both apply: termination
            // then shows Internal, not External.
            if (m_bSingleWire != 0) {
                m_pTransceiver->setCurrentIndex(0); // Internal
                m_pTransceiver->setEnabled(false);
                m_pTermination->setCurrentIndex(1); // Internal
                m_pTermination->setEnabled(false);
            }
        }
        if (m_bJ1939 != 0)
            m_pJ1939->setChecked(true);
        else
            m_pCanExt->setChecked(true);
    }

    ShowRadixAndTexts();
    // Runs last because it only takes choices away; an earlier call would be undone by the
    // enabling above.
    if (app.m_nDeviceKind == kKindKorvane)
        ApplyChannelSubType();
    m_bCancelled = 0;
    return true;
}

// Sets limits and radio button to match m_bHexEntry, then rebuilds the register texts from the
// numbers. The exchange with true comes in between so that the closing exchange does not write
// older texts and an older rate over what the boxes hold.
void CADCANCONFIG::ShowRadixAndTexts()
{
    if (m_bHexEntry != 0) {
        SetLimit(m_editBtr0, 2);
        SetLimit(m_editBtr1, 2);
        m_pHex->setChecked(true);
        m_bHexShown = 1;
        g_bHexEntryMode = 1;
    } else {
        SetLimit(m_editBtr0, 3);
        SetLimit(m_editBtr1, 3);
        m_pDec->setChecked(true);
        m_bHexShown = 0;
        g_bHexEntryMode = 0;
    }
    DoDataExchange(true);
    auto text = [this](uint32_t value) {
        if (m_bHexEntry == 0)
            return PadRegisterText(QString::number(value));
        const QString hex = ToHexText(value);
        // A conversion that yields no digits is shown as 00, so the box is not left empty.
        return hex.isEmpty() ? QStringLiteral("00") : PadRegisterText(hex);
    };
    m_strBtr0 = text(m_nBtr0);
    m_strBtr1 = text(m_nBtr1);
    // On other device kinds the text stays as read from the box, which OnInitDialog empties for
    // the adapter without an output control.
    if (TheApp().m_nDeviceKind == kKindKorvane)
        m_strOutputControl = QString::asprintf("%02X", unsigned(m_nOutputControl));
    m_strErrorLevel = QString::asprintf("%01X", unsigned(m_nErrorReportingLevel));
    DoDataExchange(false);
}

// Narrows the choices by the sub type of the channel's table entry, found in two steps that both
// count from 1. Channel 3 reads abChannelMap[2]; if that holds 5, the entry is m_aChannelTable[4].
// An invalid table, channel or position leaves the controls as they are.
void CADCANCONFIG::ApplyChannelSubType()
{
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (store->m_LoginState.bChannelTableValid == 0 || m_nChannel < 1 || m_nChannel > 12)
        return;
    const uint32_t position = store->m_ChannelHwConfig.abChannelMap[m_nChannel - 1];
    if (position < 1 || position > 16)
        return;
    const uint8_t sub = store->m_aChannelTable[position - 1].SubType();
    if (sub == 20) {
        m_pTransceiver->setEnabled(false);
    } else if (sub == 5 || sub == 6 || sub == 7) {
        m_pTransceiver->setEnabled(false);
        m_pTermination->setCurrentIndex(0); // External
        m_pTermination->setEnabled(false);
    }
}

void CADCANCONFIG::OnChangeBtr0()
{
    OnChangeBtr(true);
}

void CADCANCONFIG::OnChangeBtr1()
{
    OnChangeBtr(false);
}

// Parses only the register that was edited, then derives the timing fields and the rate from both.
// Range is not checked here: a decimal 300 is taken for now and refused by OnHex or OnOK.
void CADCANCONFIG::OnChangeBtr(bool first)
{
    DoDataExchange(true);
    const uint32_t value = ReadRegisterText(first ? m_strBtr0 : m_strBtr1, m_bHexEntry != 0);
    (first ? m_nBtr0 : m_nBtr1) = value;
    m_nTseg1 = Tseg1Of(m_nBtr1);
    m_nTseg2 = Tseg2Of(m_nBtr1);
    m_nBrp = BrpOf(m_nBtr0);
    m_nSjw = SjwOf(m_nBtr0);
    m_dBitRateShown = AdvancedCanBitRateKbps(TheApp().m_nDeviceKind, m_bBitRateEntry != 0, m_nBtr0, m_nBtr1);
    DoDataExchange(false);
    // The exchange has just written the rate in its general form; this replaces it with three
    // decimals.
    SetText(m_pBitRate, QString::asprintf("%.3f", m_dBitRateShown));
    MarkHardwareChanged();
}

void CADCANCONFIG::OnDec()
{
    // A second click must not convert again. Hexadecimal 10 becomes 16; run once more, 16 would be
    // read as hexadecimal and become 22.
    if (m_bHexShown != 1)
        return;
    m_bHexEntry = 0;
    g_bHexEntryMode = 0;
    DoDataExchange(true);
    auto decimal = [](const QString &hex) {
        // An emptied box counts as 0.
        return PadRegisterText(QString::number(ReadRegisterText(hex.isEmpty() ? QStringLiteral("0") : hex, true)));
    };
    m_strBtr0 = decimal(m_strBtr0);
    m_strBtr1 = decimal(m_strBtr1);
    // The longer limit first: a limit cuts the text the box holds, so "255" would be shown as "25".
    SetLimit(m_editBtr0, 3);
    SetLimit(m_editBtr1, 3);
    DoDataExchange(false);
    m_bHexShown = 0;
    MarkHardwareChanged();
}

void CADCANCONFIG::OnHex()
{
    if (m_bHexShown != 0)
        return;
    m_bHexEntry = 1;
    g_bHexEntryMode = 1;
    DoDataExchange(true);
    const uint32_t btr0 = ReadRegisterText(m_strBtr0, false);
    const uint32_t btr1 = ReadRegisterText(m_strBtr1, false);
    // Two hexadecimal digits hold at most 255; 300 would need three, 12C. The switch is refused,
    // button and entry mode go back to decimal, and the boxes keep their text for correction.
    if (btr0 >= 256 || btr1 >= 256) {
        platform::MessageService::ShowId(kMsgDecimalRange, platform::MsgOk);
        m_pDec->setChecked(true);
        m_bHexEntry = 0;
        g_bHexEntryMode = 0;
        return;
    }
    m_strBtr0 = PadRegisterText(QString::asprintf("%X", btr0));
    m_strBtr1 = PadRegisterText(QString::asprintf("%X", btr1));
    // The new text goes in before the limit shrinks. With the limit first, "255" would be cut to
    // "25", although its hexadecimal form FF fits.
    DoDataExchange(false);
    SetLimit(m_editBtr0, 2);
    SetLimit(m_editBtr1, 2);
    m_bHexShown = 1;
    MarkHardwareChanged();
}

// Accepts levels 0 to 7 and puts the last accepted one back otherwise. With 2 stored, typing 9
// shows the message and restores 2; that setText runs this handler again, which then simply stores
// 2.
void CADCANCONFIG::OnChangeErrorLevel()
{
    const uint32_t level = ReadRegisterText(m_pErrorLevel->text(), true);
    if (level < 8) {
        m_nErrorReportingLevel = uint8_t(level);
        return;
    }
    platform::MessageService::ShowId(kMsgErrorLevel, platform::MsgOk);
    m_pErrorLevel->setText(QString::asprintf("%x", unsigned(m_nErrorReportingLevel)));
}

void CADCANCONFIG::OnChangeOutputControl()
{
    // The box is read as hexadecimal whichever base the BTR boxes use, and the value is cut to one
    // byte.
    m_nOutputControl = uint8_t(ReadRegisterText(m_pOutputControl->text(), true));
}

void CADCANCONFIG::OnSelchangeTransceiver()
{
    const int selection = m_pTransceiver->currentIndex();
    // No selection gives -1 and is treated as index 0, Internal.
    m_nTransceiver = uint8_t(selection < 0 ? 0 : selection);
    if (m_nTransceiver == 1) {
        m_pTermination->setCurrentIndex(0); // External
        m_pTermination->setEnabled(false);
        m_pOutputControl->setEnabled(true);
    } else if (TheApp().m_bCan82527Card != 0) {
        // Setting the text outside an exchange runs OnChangeOutputControl, so m_nOutputControl
        // follows without being assigned here. The same goes for the other preset below.
        m_pOutputControl->setText(QStringLiteral("4A"));
        m_pOutputControl->setEnabled(false);
    } else {
        if (COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.bCanAdvancedOption != 0) {
            m_pTermination->setEnabled(true);
            m_pOutputControl->setEnabled(false);
        }
        m_pOutputControl->setText(QStringLiteral("DA"));
    }
}

void CADCANCONFIG::OnSelchangeTermination()
{
    const int selection = m_pTermination->currentIndex();
    m_nTermination = uint8_t(selection < 0 ? 0 : selection);
}

void CADCANCONFIG::OnSelchangeErrorLevel()
{
    const int selection = m_pErrorLevelList->currentIndex();
    // The list index is the level itself: Off is 0, On is 1.
    m_nErrorReportingLevel = uint8_t(selection < 0 ? 0 : selection);
}

// Lets the search dialog propose register values and takes them over only if it was not cancelled
// and a result was picked. The search starts from m_dBitRate, the last accepted rate, not from the
// one currently shown. Register values travel as hexadecimal text both ways, whatever base this
// dialog shows.
void CADCANCONFIG::OnAdvanced()
{
    CMoAdCANConfig search(this);
    search.m_dBusRate = m_dBitRate;
    search.m_bBitRateEntry = m_bBitRateEntry;
    // Brings the member texts up to date first, because the closing exchange writes all of them
    // back, including those the search does not change.
    DoDataExchange(true);
    g_strAdvCanBtr0 = QString::asprintf("%02X", m_nBtr0);
    g_strAdvCanBtr1 = QString::asprintf("%02X", m_nBtr1);
    g_strAdvCanBitRate = m_pBitRate->text();
    search.DoModal();
    if (search.m_bCancelled != 0 || search.m_bResultTaken != 1)
        return;
    m_nTseg1 = search.m_nTseg1;
    m_nTseg2 = search.m_nTseg2;
    m_nBrp = search.m_nBrp;
    m_nSjw = search.m_nSjw;
    m_nSampling = search.m_nSampling;
    m_dBitRateShown = m_dBitRate = search.m_dResultBitRate;
    if (m_bHexShown == 1) {
        m_strBtr0 = PadRegisterText(search.m_strBtr0);
        m_strBtr1 = PadRegisterText(search.m_strBtr1);
        m_pHex->setChecked(true);
        m_bHexEntry = 1;
    } else {
        // The result is hexadecimal, so it is converted for decimal display: "1C" is shown as 28.
        m_strBtr0 = PadRegisterText(QString::number(ReadRegisterText(search.m_strBtr0, true)));
        m_strBtr1 = PadRegisterText(QString::number(ReadRegisterText(search.m_strBtr1, true)));
        m_pDec->setChecked(true);
        m_bHexEntry = 0;
    }
    // The change handlers stay quiet during this exchange; OnOK later parses the new texts into
    // m_nBtr0 and m_nBtr1.
    DoDataExchange(false);
}

// Each failed check returns before the base class is called, so the dialog stays open. The rate
// limit comes first, then the number check of the exchange, then BTR0 and BTR1. The mode,
// protocol, load resistance and m_dBitRate are stored only once all of them pass.
void CADCANCONFIG::OnOK()
{
    g_strAdvCanBitRate = m_pBitRate->text();
    // Exactly 1000 is still accepted.
    if (float(ReadSearchNumber(g_strAdvCanBitRate)) > 1000.0f) {
        platform::MessageService::ShowId(kMsgMaximumBusRate, platform::MsgOk);
        return;
    }
    if (!DoDataExchange(true))
        return;
    const bool hex = m_bHexEntry != 0;
    const unsigned rangeMessage = hex ? kMsgHexRange : kMsgDecimalRange;
    m_nBtr0 = ReadRegisterText(m_strBtr0.isEmpty() ? QStringLiteral("0") : m_strBtr0, hex);
    if (m_nBtr0 > 255) {
        platform::MessageService::ShowId(rangeMessage, platform::MsgOk);
        return;
    }
    m_nBtr1 = ReadRegisterText(m_strBtr1.isEmpty() ? QStringLiteral("0") : m_strBtr1, hex);
    if (m_nBtr1 > 255) {
        platform::MessageService::ShowId(rangeMessage, platform::MsgOk);
        return;
    }
    m_dBitRate = m_dBitRateShown;
    g_bHardwareConfigured = 1;
    // If neither button is checked, m_bJ1939 keeps the value it was handed over with.
    if (m_pJ1939->isChecked())
        m_bJ1939 = 1;
    else if (m_pCanExt->isChecked())
        m_bJ1939 = 0;
    m_nOutputControl = uint8_t(ReadRegisterText(m_pOutputControl->text(), true));
    // Must follow the reading of the box, as it replaces whatever was read there.
    if (m_nTransceiver == 0) // the internal transceiver has its own output control
        m_nOutputControl = TheApp().m_bCan82527Card != 0 ? 0x4A : 0xDA;
    // With no button checked, as on a card whose mode group is hidden, m_nMode stays unchanged.
    for (uint8_t mode = 0; mode < 4; ++mode)
        if (m_apMode[mode]->isChecked())
            m_nMode = mode;
    // Unlike the other settings, which stay in the members, this one goes straight into the shared
    // configuration, at index channel minus 1.
    if (m_nChannel >= 1 && m_nChannel <= 12)
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abLoadResistance[m_nChannel - 1] =
            m_pLoadResistance->isChecked() ? 1 : 0;
    // The base version is named explicitly, because this class's accept calls OnOK and would never
    // end.
    COzmDialog::accept();
}

// Handlers mark the hardware as changed while the user types, so cancelling has to clear that bit.
// Members already altered by the handlers are not restored; m_bCancelled is what marks their
// values as cancelled.
void CADCANCONFIG::OnCancel()
{
    m_bCancelled = 1;
    g_bHardwareConfigured = 0;
    TheApp().m_wChangeMask &= uint16_t(~kConfigChangedHardware);
    COzmDialog::reject();
}

// The OK button and the Enter key both arrive here, so neither can get past the checks in OnOK.
void CADCANCONFIG::accept()
{
    OnOK();
}

// Qt also calls this for Escape and for closing the window, so these count as Cancel.
void CADCANCONFIG::reject()
{
    OnCancel();
}

QString CADCANCONFIG::HelpDestination() const
{
    // A channel outside 1 to 12 passes card code 0 on to the help lookup.
    const uint8_t card = m_nChannel >= 1 && m_nChannel <= 12
                             ? COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[m_nChannel - 1]
                             : 0;
    return AdvancedCanHelpDestination(card, TheApp().m_bCan82527Card != 0);
}

bool CADCANCONFIG::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(HelpDestination());
    return true;
}

void CADCANCONFIG::keyPressEvent(QKeyEvent *event)
{
    // F1 is used up here; other keys go on to the base class, which keeps Enter and Escape
    // working.
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        return;
    }
    COzmDialog::keyPressEvent(event);
}
