/*
 * Shows twelve channel rows with name, bus rate, database and tick, and applies or undoes what the
 * user changes. The constructor builds the controls and ends in OnInitDialog, which fills them
 * from the global stores and saves the LIN settings that reject() puts back. Names travel between
 * the boxes and m_astrChannelName, with m_bWriting marking writes made by the program so that they
 * do not count as typing. RefreshChannelRows rebuilds the rows from the device's channel table,
 * and accept() passes the rows and the work data to ApplyChannelConfiguration. The last two
 * functions install the runner that shows this dialog or applies the settings without it.
 */
#include "channels/ui/CanConfig.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelCardRates.h"
#include "channels/ChannelConfigApply.h"
#include "channels/ChannelConfigState.h"
#include "channels/ui/AdvancedDispatch.h"
#include "database/DbMgr.h"
#include "app/VXDevice.h"
#include "device/ui/TcpIpConfigDialog.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "monitor/ui/StatusView.h"
#include "monitoring/ConnectionReport.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Bit of m_wChangeMask that a name edit or a tick sets and reject() clears.
constexpr uint16_t kConfigChangedHardware = 0x10;
constexpr unsigned kMsgDuplicateName = 63215;
constexpr unsigned kMsgInvalidCharacter = 63853;

CCANConfig::TcpIpRunner s_tcpIpRunner;

// Gate for reading the device's channel table: a configured login whose table is not valid counts
// as not received.
bool ConfigurationReceived()
{
    const LoginState &login = COzmGlobalsMgr::GetInstance()->m_LoginState;
    return login.bConfigured != 0 && login.bChannelTableValid != 0;
}

bool IsLin2xCard(uint8_t card)
{
    return card == 0xB2 || card == 0xB3;
}

// Three decimals with a point in any locale, which matches the QLocale::c() parsing in UpdateData
// and ReadRows. 500 becomes "500.000"; 83.3333 becomes "83.333" and is read back as that.
QString RateText(double kbps)
{
    return QString::asprintf("%.3f", kbps);
}

// The advanced buttons' texts, each with its own access key.
const char *const kAdvancedTexts[12] = {
    QT_TRANSLATE_NOOP("CCANConfig", "&Advanced Configuration"),
    QT_TRANSLATE_NOOP("CCANConfig", "A&dvanced Configuration"),
    QT_TRANSLATE_NOOP("CCANConfig", "Ad&vanced Configuration"),
    QT_TRANSLATE_NOOP("CCANConfig", "Adva&nced Configuration"),
    QT_TRANSLATE_NOOP("CCANConfig", "Advanc&ed Configuration"),
    QT_TRANSLATE_NOOP("CCANConfig", "Advanced C&onfiguration"),
    QT_TRANSLATE_NOOP("CCANConfig", "Advanced C&onfiguration"),
    QT_TRANSLATE_NOOP("CCANConfig", "Advanced C&onfiguration"),
    QT_TRANSLATE_NOOP("CCANConfig", "Advanced C&onfiguration"),
    QT_TRANSLATE_NOOP("CCANConfig", "Advanced C&onfiguration"),
    QT_TRANSLATE_NOOP("CCANConfig", "Advanced C&onfiguration"),
    QT_TRANSLATE_NOOP("CCANConfig", "Advanced C&onfiguration"),
};

} // namespace

// An empty runner makes OnTcpIpConfiguration fall back to exec().
void CCANConfig::SetTcpIpRunner(TcpIpRunner runner)
{
    s_tcpIpRunner = std::move(runner);
}

CCANConfig::CCANConfig(CanConfigWork &work, QWidget *parent) : QDialog(parent), m_work(work)
{
    setObjectName(QStringLiteral("CCANConfig"));
    setWindowTitle(platform::ResString(64920));
    m_pdlgTcpIp = new CHardware(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(platform::ResString(64921)), 0, 1);
    grid->addWidget(new QLabel(platform::ResString(64923)), 0, 2);
    grid->addWidget(new QLabel(platform::ResString(64922)), 0, 3);
    grid->addWidget(new QLabel(platform::ResString(64927)), 0, 4);
    for (int i = 0; i < 12; ++i) {
        m_achkChannel[i] = new QCheckBox(QStringLiteral("CH#%1").arg(i + 1), this);
        m_aeditChannelName[i] = new QLineEdit(this);
        m_aeditChannelName[i]->setMaxLength(12);
        m_aeditBusRate[i] = new QLineEdit(this);
        // The user cannot type a rate here; it changes through the advanced dialog or a reconnect.
        // The text still matters, because ReadRows parses it at OK.
        m_aeditBusRate[i]->setReadOnly(true);
        m_aeditBusRate[i]->setEnabled(false);
        m_aeditDatabase[i] = new QLineEdit(this);
        m_aeditDatabase[i]->setReadOnly(true);
        m_abtnAdvanced[i] = new QPushButton(tr(kAdvancedTexts[i]), this);
        m_abtnAdvanced[i]->setEnabled(false);
        // Push buttons in a QDialog are auto-default, so Enter would press the focused one.
        // Switching that off here and on the other buttons keeps Enter for OK.
        m_abtnAdvanced[i]->setAutoDefault(false);
        grid->addWidget(m_achkChannel[i], i + 1, 0);
        grid->addWidget(m_aeditChannelName[i], i + 1, 1);
        grid->addWidget(m_aeditBusRate[i], i + 1, 2);
        grid->addWidget(m_aeditDatabase[i], i + 1, 3);
        grid->addWidget(m_abtnAdvanced[i], i + 1, 4);
        // clicked is not emitted by setChecked, so the ticks that RefreshChannelRows and
        // DisableChannelRow set do not run OnChannelCheck.
        connect(m_achkChannel[i], &QCheckBox::clicked, this, [this, i] { OnChannelCheck(i); });
        connect(m_abtnAdvanced[i], &QPushButton::clicked, this, [this, i] { OnAdvancedConfiguration(i); });
        // textChanged is emitted for setText as well, hence the m_bWriting test: without it a
        // write by the program would be validated and flagged as a user's change.
        connect(m_aeditChannelName[i], &QLineEdit::textChanged, this, [this, i] {
            if (!m_bWriting)
                OnChangeChannelName(i);
        });
    }
    m_pbtnTcpIp = new QPushButton(tr("&TCP/IP Configuration"), this);
    m_pbtnTcpIp->setAutoDefault(false);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setAutoDefault(false);
    connect(m_pbtnTcpIp, &QPushButton::clicked, this, &CCANConfig::OnTcpIpConfiguration);
    connect(ok, &QPushButton::clicked, this, &CCANConfig::accept);
    connect(cancel, &QPushButton::clicked, this, &CCANConfig::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pbtnTcpIp);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Has to come last, since it writes into the controls created above.
    OnInitDialog();
}

CCANConfig::~CCANConfig()
{
    m_timers.KillAllTimers(); // an armed refresh ends with the window
}

// A box is written only if its text differs. setText moves the cursor to the end, and
// OnChangeChannelName calls this on every keystroke, so rewriting equal text would disturb typing
// in the middle of a name.
void CCANConfig::WriteNameBoxes()
{
    m_bWriting = true;
    for (int i = 0; i < 12; ++i)
        if (m_aeditChannelName[i]->text() != m_astrChannelName[i])
            m_aeditChannelName[i]->setText(m_astrChannelName[i]);
    m_bWriting = false;
}

// Overwrites all twelve members, so a name set only in m_astrChannelName is lost unless
// WriteNameBoxes has run before the next read.
void CCANConfig::ReadNameBoxes()
{
    for (int i = 0; i < 12; ++i)
        m_astrChannelName[i] = m_aeditChannelName[i]->text();
}

// Takes the rates from the hardware configuration, whereas UpdateData(false) shows the copies in
// m_adBusRate.
void CCANConfig::WriteRateBoxes()
{
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    for (int i = 0; i < 12; ++i)
        m_aeditBusRate[i]->setText(RateText(hw.adBitRate[i]));
}

void CCANConfig::OnInitDialog()
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    g_bHexEntryMode = 1;
    // Once the LIN set-up was changed, every opening reads the device's channels anew.
    if (g_bLinSetupChanged != 0)
        app.ConnectDevice();

    const QStringList &dbFiles = CDbMgr::GetInstance()->m_astrDbFileNames;
    for (int i = 0; i < 12; ++i)
        m_aeditDatabase[i]->setText(store->m_abChannelDbAssociated[i] != 0 && i < dbFiles.size() ? dbFiles[i]
                                                                                                 : QString());
    for (int i = 0; i < 12; ++i)
        m_astrChannelName[i] = g_astrChannelNames[i];
    // The boxes must hold the names before RefreshChannelRows runs, because its name check reads
    // them back from the boxes.
    WriteNameBoxes();
    // The clamp keeps the copy within the twelve entries whatever count the application holds.
    const int count = std::clamp<int>(app.m_nChannelCount, 0, 12);
    for (int i = 0; i < count; ++i)
        g_astrAdvancedChannelNames[i] = g_astrChannelNames[i];

    RefreshChannelRows();

    if (ConfigurationReceived()) {
        const uint32_t tableCount = std::min<uint32_t>(store->GetDeviceChannelCount(), 12);
        for (uint32_t i = 0; i < tableCount; ++i)
            ApplyBusRateRule(i, false);
    } else {
        // Without the device's configuration the refresh read no box: the boxes keep the program-wide names,
        // so an OK without a device keeps the user's channel names.
        for (int i = 0; i < 12; ++i)
            m_astrChannelName[i] = g_astrChannelNames[i];
    }
    WriteNameBoxes();
    // Done after the bus-rate rules above have run, so the boxes start from the rates as they
    // stand then.
    for (int i = 0; i < 12; ++i) {
        g_astrBusRateText[i] = RateText(hw.adBitRate[i]);
        m_aeditBusRate[i]->setText(g_astrBusRateText[i]);
    }

    m_work.m_bCancelled = 0;
    g_dwChannelMaskAtOpen = app.m_nChannelMask;

    // Snapshot for reject(). It is taken at the end, after a reconnect above, so Cancel returns to
    // the state the user first saw.
    for (uint32_t i = 0; i < 12; ++i) {
        m_anSavedLinBaudLow[i] = hw.abBtr0_Lin[i];
        m_anSavedLinBaudHigh[i] = hw.abBtr1_Lin[i];
        const LinEmulationEntry &e = app.m_aLinEmulation[i];
        // Any non-zero value is stored as 1, which the comparisons with 1 here and in reject()
        // depend on.
        m_abSavedLinEmulation[i] = e.EmulationConfigured != 0 ? 1 : 0;
        m_astrSavedLdfFile[i] = e.LDFFile;
        m_astrSavedSchedule[i] = e.SelectedSchedule;
        if (m_abSavedLinEmulation[i] == 1)
            m_aSavedLinNodes[i] = LinNodeEmulationList(i);
    }
}

// Assigns the device's channels to rows. Position counts the entries of the channel table while
// row counts only the bus types shown, so the two drift apart: with shown types at positions 0 and
// 2 and another type at position 1, position 2 lands in row 1.
void CCANConfig::RefreshChannelRows()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const ChannelHwConfig &hw = store->m_ChannelHwConfig;
    CTavorlinApp &app = TheApp();
    // Cleared up front; below, only an enabled row with a LIN 2x card sets its flag again.
    for (uint8_t &checked : g_abLinChannelChecked)
        checked = 0;
    uint32_t row = 0;
    if (ConfigurationReceived()) {
        g_astrLinChannelNumbers.clear();
        // Besides checking, this call copies the boxes into m_astrChannelName, which the loop uses
        // for the names.
        if (ValidateChannelNames() == 0)
            return; // the rows stay as they are; the check has shown its message
        const uint32_t tableCount = std::min<uint32_t>(store->GetDeviceChannelCount(), 12);
        for (uint32_t position = 0; position < tableCount && row < 12; ++position) {
            const uint8_t bus = store->m_aChannelTable[position].BusType();
            if (bus != 2 && bus != 11 && bus != 7 && bus != 3)
                continue;
            const int k = int(row);
            SetCardTypeName(row);
            m_achkChannel[k]->setText(app.m_astrCardTypeName[k]);
            // The LIN row list follows the card names just written.
            const QString &card = app.m_astrCardTypeName[k];
            if (card == QLatin1String("VX-LIN-02") || card == QLatin1String("LIN"))
                g_astrLinChannelNumbers << QString::number(k + 1);
            // An empty box falls back to the row's default name, both in the program-wide list and
            // on screen.
            g_astrChannelNames[k] = m_astrChannelName[k].isEmpty() ? DefaultChannelName(k) : m_astrChannelName[k];
            m_bWriting = true;
            m_aeditChannelName[k]->setText(g_astrChannelNames[k]);
            m_bWriting = false;
            // The device counts channels from 1 and by table position, not by row: position 2 is
            // asked for as channel 3 even when it is shown in row 1.
            if (g_pVXDevice != nullptr && g_pVXDevice->IsMessageChannel(position + 1)) {
                m_achkChannel[k]->setEnabled(true);
                const bool enabled = m_work.m_ChannelWork[k].bEnabled != 0;
                m_achkChannel[k]->setChecked(enabled);
                if (enabled)
                    g_abLinChannelChecked[k] = IsLin2xCard(hw.abCardType[k]) ? 1 : 0;
                m_abtnAdvanced[k]->setEnabled(enabled);
                m_aeditChannelName[k]->setEnabled(enabled);
            }
            ++row;
        }
    }
    // Rows beyond the last channel found are switched off. Without a received configuration row is
    // still 0, so this covers all twelve.
    for (uint32_t k = row; k < 12; ++k)
        DisableChannelRow(k);
    // Has to follow the loop, which enables name boxes: while the view is open, no name may be
    // edited.
    if (IsChannelNameViewOpen(false))
        for (QLineEdit *name : m_aeditChannelName)
            name->setEnabled(false);
}

// Changes the controls only. The work set's bEnabled and the text of the name box stay as they
// are.
void CCANConfig::DisableChannelRow(uint32_t row)
{
    if (row >= 12)
        return;
    m_achkChannel[row]->setChecked(false);
    m_abtnAdvanced[row]->setEnabled(false);
    m_achkChannel[row]->setEnabled(false);
    m_aeditChannelName[row]->setEnabled(false);
}

// Returns 0 for a duplicate and 1 otherwise, so a name refused for another reason still gives 1.
// Shows no message, unlike ValidateChannelNames.
uint32_t CCANConfig::CheckDuplicateNames()
{
    ReadNameBoxes();
    // The rule of the configuration's apply: duplicates are looked for before reserved names.
    int badRow = -1;
    return CheckChannelNames(m_astrChannelName, &badRow) == kMsgDuplicateName ? 0 : 1;
}

// Returns 1 when all names are accepted. Otherwise it shows the refusal, empties and focuses the
// offending box and returns 0; m_astrChannelName keeps the refused text until the boxes are read
// again.
uint32_t CCANConfig::ValidateChannelNames()
{
    ReadNameBoxes();
    int badRow = -1;
    const unsigned refusal = CheckChannelNames(m_astrChannelName, &badRow);
    if (refusal == 0)
        return 1;
    platform::MessageService::ShowId(refusal, platform::MsgOk);
    // badRow starts at -1, so a refusal that names no row shows just the message.
    if (badRow >= 0 && badRow < 12) {
        m_bWriting = true;
        m_aeditChannelName[badRow]->clear();
        m_bWriting = false;
        m_aeditChannelName[badRow]->setFocus();
    }
    return 0;
}

// Accepts ASCII letters, digits, the space and the listed signs; a letter such as U+00FC is
// refused. An empty name is valid because the loop never runs.
uint32_t CCANConfig::IsValidChannelName(const QString &name)
{
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool valid = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
                           u == '#' || u == ' ' || u == '-' || u == ':' || u == '/' || u == '(' || u == ')';
        if (!valid)
            return 0;
    }
    return 1;
}

void CCANConfig::OnChangeChannelName(int row)
{
    if (row < 0 || row >= 12)
        return;
    TheApp().m_wChangeMask |= kConfigChangedHardware;
    ReadNameBoxes();
    // Each bad name loses its last character, with one message, until what is left is valid: a box holds at
    // most twelve characters, so this ends.
    while (IsValidChannelName(m_astrChannelName[row]) == 0) {
        platform::MessageService::ShowId(kMsgInvalidCharacter, platform::MsgOk);
        m_aeditChannelName[row]->setFocus();
        // Characters go from the end, not from where the bad one stands. Pasting "A*B" gives "A*"
        // after the first message and "A" after the second, so the valid B is lost as well.
        m_astrChannelName[row].chop(1);
        // Without the flag, setText would call this method again from inside the loop.
        m_bWriting = true;
        m_aeditChannelName[row]->setText(m_astrChannelName[row]);
        m_bWriting = false;
        TheApp().m_wChangeMask |= kConfigChangedHardware;
    }
    WriteNameBoxes();
}

// A tick takes effect in the work set at once, not at OK. Cancel does not reset bEnabled; it marks
// the whole work as cancelled.
void CCANConfig::OnChannelCheck(int row)
{
    if (row < 0 || row >= 12)
        return;
    CTavorlinApp &app = TheApp();
    app.m_wChangeMask |= kConfigChangedHardware;
    const bool lin2x = IsLin2xCard(COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[row]);
    if (m_achkChannel[row]->isChecked()) {
        m_abtnAdvanced[row]->setEnabled(true);
        m_work.m_ChannelWork[row].bEnabled = 1;
        // Ticking a row must not unlock its name while the name view is open, the same rule as in
        // RefreshChannelRows.
        m_aeditChannelName[row]->setEnabled(!IsChannelNameViewOpen(true));
        if (lin2x)
            g_abLinChannelChecked[row] = 1;
    } else {
        m_abtnAdvanced[row]->setEnabled(false);
        m_work.m_ChannelWork[row].bEnabled = 0;
        app.m_bIoCard = 0;
        m_aeditChannelName[row]->setEnabled(false);
        if (lin2x)
            g_abLinChannelChecked[row] = 0;
    }
}

void CCANConfig::OnAdvancedConfiguration(int row)
{
    if (row < 0 || row >= 12)
        return;
    g_nAdvancedChannel = uint32_t(row);
    OpenAdvancedConfiguration(uint32_t(row));
    // The CAN path ends by restoring the rates read before its dialog opened. If the box showed
    // 500.000 and the user accepted 250, it shows 500.000 again until this call writes 250.000.
    WriteRateBoxes();
}

void CCANConfig::OpenAdvancedConfiguration(uint32_t channel)
{
    OpenAdvancedConfigurationOf(*this, channel);
}

// True copies the controls into the members, false the members into the controls. A rate text that
// is no number is read as 0.
void CCANConfig::UpdateData(bool fromControls)
{
    if (fromControls) {
        ReadNameBoxes();
        for (int i = 0; i < 12; ++i)
            m_adBusRate[i] = QLocale::c().toDouble(m_aeditBusRate[i]->text());
        return;
    }
    WriteNameBoxes();
    for (int i = 0; i < 12; ++i)
        m_aeditBusRate[i]->setText(RateText(m_adBusRate[i]));
}

// Cancel changes nothing. The same address on a device that had channels just reconnects and
// refreshes the rows. In the other cases the LIN settings and ticks are reset, a connection is
// tried, and OnTimer follows with a second one.
void CCANConfig::OnTcpIpConfiguration()
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    DeviceAddress &address = store->m_DeviceAddress;
    CHardware &dlg = *m_pdlgTcpIp;
    // The TCP/IP dialog object lives as long as this one, so it is refilled at each opening;
    // otherwise numbers typed before a Cancel would show up again.
    dlg.m_nAddress[0] = address.nIp1;
    dlg.m_nAddress[1] = address.nIp2;
    dlg.m_nAddress[2] = address.nIp3;
    dlg.m_nAddress[3] = address.nIp4;
    dlg.m_nPort = address.nPort;
    const int result = s_tcpIpRunner ? s_tcpIpRunner(dlg) : dlg.exec();
    if (result != QDialog::Accepted)
        return;

    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    // Any of the twelve channels counts: a device with only channels 9 to 12 had channels too.
    const bool wasPresent = (hw.nChannelPresentMask & 0xFFFu) != 0;
    // May be cleared only after wasPresent was taken from it. OnTimer later skips the channels
    // whose bit is not set.
    hw.nChannelPresentMask = 0;
    // Must be compared before the new numbers are copied into address below, or the two would
    // always be equal.
    const bool sameAddress = dlg.m_nAddress[0] == address.nIp1 && dlg.m_nAddress[1] == address.nIp2 &&
                             dlg.m_nAddress[2] == address.nIp3 && dlg.m_nAddress[3] == address.nIp4 &&
                             dlg.m_nPort == address.nPort;
    if (sameAddress && wasPresent) {
        g_bQuietConnect = 0;
        app.m_bQuietConnect = 0;
        g_bRequestAllChannelBtr = 0;
        app.ConnectDevice();
        RefreshChannelRows();
        return;
    }
    for (uint8_t &checked : g_abLinChannelChecked)
        checked = 0;
    address.nIp1 = dlg.m_nAddress[0];
    address.nIp2 = dlg.m_nAddress[1];
    address.nIp3 = dlg.m_nAddress[2];
    address.nIp4 = dlg.m_nAddress[3];
    address.nPort = dlg.m_nPort;
    g_bLinEmulationConfigured = 0;
    for (int i = 0; i < 12; ++i) {
        LinEmulationEntry &e = app.m_aLinEmulation[i];
        // 0xFFFFFFFF lies outside the channel indexes 0 to 11, so the entry names no master.
        e.MasterChannel = uint32_t(-1);
        e.EmulationConfigured = 0;
        e.LDFFile.clear();
        e.BusRate.clear();
        e.SelectedSchedule.clear();
    }
    g_strLinEmulationText.clear();
    for (uint8_t &changed : g_abLinLdfChanged)
        changed = 1;
    g_bQuietConnect = 0;
    app.m_bQuietConnect = 0;
    g_bRequestAllChannelBtr = 1;
    app.ConnectDevice();
    // Must precede RefreshChannelRows, which takes the ticks and the LIN flags from bEnabled.
    for (int i = 0; i < 12; ++i) {
        m_work.m_ChannelWork[i].bEnabled = 0;
        app.m_anChannelConfig[i] = 0;
    }
    RefreshChannelRows();
    // The second connection attempt waits for the event loop, so this handler returns first and
    // the window can repaint.
    m_timers.SetTimer(kTimerHwConfigRefresh, 100, [this](unsigned id) { OnTimer(id); });
}

void CCANConfig::OnTimer(unsigned id)
{
    Q_UNUSED(id); // the dialog runs no other timer
    RefreshChannelRows();
    // Stopping the timer in its own handler makes it a one-shot.
    m_timers.KillTimer(kTimerHwConfigRefresh);
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->ResetChannelDefaults();
    // The new address's connection failed and said why a moment ago: the second try says nothing of the same
    // failure again.
    const bool told = connection_report::Failed() && connection_report::Shown();
    // The flag is global, so its value is kept and put back after the connect, whether or not it
    // was raised here.
    const uint32_t quiet = g_bQuietConnect;
    if (told)
        g_bQuietConnect = 1;
    TheApp().ConnectDevice();
    g_bQuietConnect = quiet;
    const ChannelHwConfig &hw = store->m_ChannelHwConfig;
    for (uint32_t i = 0; i < 12; ++i) {
        // One bit per channel: a mask of 0x005 lets channels 0 and 2 through.
        if ((hw.nChannelPresentMask & (1u << i)) == 0)
            continue;
        ChannelWorkSet &w = m_work.m_ChannelWork[i];
        // This call also hands over the work set's two timing registers, which the call in
        // OnInitDialog leaves out.
        const BusRateRule rule = ApplyBusRateRule(i, true, &w.nBtr0, &w.nBtr1);
        // The order of the tests matters: 0x34 sets its own header mode and never reaches the
        // second test, while 0x31 is excluded there and gets neither mode.
        const uint8_t card = hw.abCardType[i];
        // The J1850 cards start with their default protocol whatever their rate index.
        if (card == 0x34)
            store->m_anDcxHeaderMode[i] = 1;
        else if (rule == BusRateRule::J1850 && card != 0x31)
            store->m_anVpwmHeaderMode[i] = 3; // VX-DLC and VN-BDLC
    }
    WriteRateBoxes();
}

bool CCANConfig::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("34"));
    return false;
}

// F1 is consumed here whatever OnHelpInfo returns: a key event starts out accepted, so returning
// without the base class keeps it from the parent.
void CCANConfig::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Collects the rows as they stand, names unchecked and untrimmed, for ApplyChannelConfiguration to
// judge. Disabled rows are read too.
void CCANConfig::ReadRows(ChannelConfigInput *in)
{
    for (int i = 0; i < 12; ++i) {
        m_adBusRate[i] = QLocale::c().toDouble(m_aeditBusRate[i]->text());
        in->abTicked[i] = m_achkChannel[i]->isChecked() ? 1 : 0;
        in->astrNames[i] = m_aeditChannelName[i]->text();
        in->adBusRate[i] = m_adBusRate[i];
    }
}

void CCANConfig::accept()
{
    ChannelConfigInput in;
    ReadRows(&in);
    const bool accepted = ApplyChannelConfiguration(in, m_work);
    m_bWriting = true;
    // Brings the boxes in line with the names left in the input after the apply. The box text is
    // trimmed for the comparison, so " Motor " stays when the name is "Motor". An emptied name
    // takes the focus; with several, the last one has it.
    for (int i = 0; i < 12; ++i)
        if (m_aeditChannelName[i]->text().trimmed() != in.astrNames[i]) {
            m_aeditChannelName[i]->setText(in.astrNames[i]);
            if (in.astrNames[i].isEmpty())
                m_aeditChannelName[i]->setFocus();
        }
    m_bWriting = false;
    if (!accepted)
        return; // a refused name keeps the dialog open
    if (auto *status = dynamic_cast<CStatusView *>(CViewMgr::GetInstance()->m_pStatusView))
        status->FillChannelCombo();
    m_work.m_bCancelled = 0;
    QDialog::accept();
}

// Also runs for Esc and the close box, which QDialog routes here. It drops the hardware change
// bit, leaving the other bits alone, and writes the snapshot from OnInitDialog back over what was
// changed meanwhile.
void CCANConfig::reject()
{
    CTavorlinApp &app = TheApp();
    app.m_wChangeMask &= uint16_t(~kConfigChangedHardware);
    m_work.m_bCancelled = 1;
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    for (uint32_t i = 0; i < 12; ++i) {
        hw.abBtr0_Lin[i] = m_anSavedLinBaudLow[i];
        hw.abBtr1_Lin[i] = m_anSavedLinBaudHigh[i];
        LinEmulationEntry &e = app.m_aLinEmulation[i];
        e.EmulationConfigured = m_abSavedLinEmulation[i];
        e.LDFFile = m_astrSavedLdfFile[i];
        e.SelectedSchedule = m_astrSavedSchedule[i];
        // The node list was saved only for channels with emulation configured, so only those are
        // restored; for the others the saved list holds no snapshot.
        if (m_abSavedLinEmulation[i] == 1) {
            LinNodeEmulationList(i) = m_aSavedLinNodes[i];
            m_aSavedLinNodes[i].clear();
        }
    }
    QDialog::reject();
}

// The dialog lives on the stack for one run, so each opening builds and fills it anew.
void RegisterChannelConfiguration()
{
    SetCanConfigRunner([](CanConfigWork &work) {
        CCANConfig dlg(work);
        dlg.exec();
    });
}

// Swaps in a runner that fills the input from the work set and the stored names instead of showing
// the dialog. The runner refers to the local variable applied, so the normal one must be
// registered again before this function returns. If the runner is never called, the result is
// false.
bool ApplyChannelConfigurationSilently()
{
    bool applied = false;
    SetCanConfigRunner([&applied](CanConfigWork &work) {
        ChannelConfigInput in;
        for (int i = 0; i < 12; ++i) {
            in.abTicked[i] = work.m_ChannelWork[i].bEnabled;
            // A name that is just the row's default is passed as empty, so it is not applied as a
            // name the user chose.
            in.astrNames[i] = g_astrChannelNames[i] == DefaultChannelName(i) ? QString() : g_astrChannelNames[i];
            in.adBusRate[i] = work.m_ChannelWork[i].dCurrentBitRate;
        }
        applied = ApplyChannelConfiguration(in, work);
        work.m_bCancelled = applied ? 0 : 1;
    });
    OnHardwareConfiguration();
    RegisterChannelConfiguration();
    return applied;
}
