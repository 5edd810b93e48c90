#include "lin/ui/LinAdvCfg.h"

#include "app/AppCoreGlobals.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelCardRates.h"
#include "channels/ChannelConfigState.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "lin/LdfParser.h"
#include "lin/LinBusRates.h"
#include "lin/LinEmulationSetup.h"
#include "lin/ui/LinEmulationConf.h"
#include "monitor/MonitoringOperations.h"
#include "platform/DesktopServices.h"
#include "platform/MessageService.h"
#include "platform/SafeSave.h"
#include "platform/ResString.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QRadioButton *Radio(const QString &text, int id, QWidget *parent)
{
    auto *r = new QRadioButton(text, parent);
    r->setObjectName(QString::number(id));
    return r;
}

// Sets one radio button of a group and clears the other, whatever the group's exclusivity.
void Check(QRadioButton *on, QRadioButton *off)
{
    off->setAutoExclusive(false);
    off->setChecked(false);
    off->setAutoExclusive(true);
    on->setChecked(true);
}

// The schedule an entry names: the shown text, or for the "None" entry (shown in the user's language) the name the
// configuration stores.
QString ScheduleOf(const QComboBox *list, int i)
{
    const QVariant value = list->itemData(i);
    return value.isValid() ? value.toString() : list->itemText(i);
}

// Index of the entry naming the schedule text without regard to case; -1 when none.
int FindExact(const QComboBox *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i)
        if (QString::compare(ScheduleOf(list, i), text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void AddSorted(QComboBox *list, const QString &text)
{
    int at = 0;
    while (at < list->count() && QString::compare(ScheduleOf(list, at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    list->insertItem(at, text);
}

bool AnyEmulated(const QVector<LinNodeEmulation> &entries)
{
    for (const LinNodeEmulation &e : entries)
        if (e.EmulateOnKorvane != 0)
            return true;
    return false;
}

} // namespace

CLinAdvCfg::CLinAdvCfg(int32_t channel, QWidget *parent)
    : QDialog(parent), m_nChannel(channel >= -1 && channel < 12 ? channel : 0)
{
    setObjectName(QStringLiteral("CLinAdvCfg"));
    setWindowTitle(tr("Advanced Configuration"));
    auto *modeBox = new QGroupBox(tr("Channel Mode"), this);
    m_pMaster = Radio(tr("&Master"), 1672, modeBox);
    m_pSlave = Radio(tr("&Slave"), 1673, modeBox);
    m_pAuto = Radio(tr("&Auto"), 1674, modeBox);
    auto *modeLayout = new QHBoxLayout(modeBox);
    for (QRadioButton *r : {m_pMaster, m_pSlave, m_pAuto})
        modeLayout->addWidget(r);

    auto *rateBox = new QGroupBox(tr("Bus Rate"), this);
    m_pBusRate = new QComboBox(rateBox);
    m_pBusRate->setObjectName(QStringLiteral("1675"));
    for (const LinBusRate &r : kLinBusRates)
        m_pBusRate->addItem(QString::fromLatin1(r.text), r.bitsPerSecond);
    auto *rateLayout = new QHBoxLayout(rateBox);
    rateLayout->addWidget(m_pBusRate);
    rateLayout->addWidget(new QLabel(tr("Kbps"), rateBox));

    auto *monitorBox = new QGroupBox(tr("Monitoring Mode"), this);
    m_pNormal = Radio(tr("&Normal"), 1676, monitorBox);
    m_pEmulation = Radio(tr("&Emulation"), 1678, monitorBox);
    auto *monitorLayout = new QHBoxLayout(monitorBox);
    monitorLayout->addWidget(m_pNormal);
    monitorLayout->addWidget(m_pEmulation);

    auto *emulationBox = new QGroupBox(tr("Emulation "), this);
    auto *ldfBox = new QGroupBox(tr("Select LDF File"), emulationBox);
    m_pLdfPath = new QLineEdit(ldfBox);
    m_pLdfPath->setObjectName(QStringLiteral("2897"));
    m_pLdfPath->setReadOnly(true);
    m_pBrowse = new QPushButton(QStringLiteral("...."), ldfBox);
    m_pBrowse->setObjectName(QStringLiteral("2896"));
    auto *ldfLayout = new QHBoxLayout(ldfBox);
    ldfLayout->addWidget(m_pLdfPath, 1);
    ldfLayout->addWidget(m_pBrowse);
    m_pConfiguration = new QPushButton(tr("Configuration"), emulationBox);
    m_pConfiguration->setObjectName(QStringLiteral("2898"));
    auto *scheduleBox = new QGroupBox(tr("Select Schedule"), emulationBox);
    m_pSchedule = new QComboBox(scheduleBox);
    m_pSchedule->setObjectName(QStringLiteral("1007"));
    auto *scheduleLayout = new QHBoxLayout(scheduleBox);
    scheduleLayout->addWidget(m_pSchedule);
    auto *emulationLayout = new QVBoxLayout(emulationBox);
    emulationLayout->addWidget(ldfBox);
    emulationLayout->addWidget(m_pConfiguration);
    emulationLayout->addWidget(scheduleBox);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CLinAdvCfg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CLinAdvCfg::reject);
    connect(m_pNormal, &QRadioButton::clicked, this, &CLinAdvCfg::OnNormal);
    connect(m_pEmulation, &QRadioButton::clicked, this, &CLinAdvCfg::OnEmulation);
    connect(m_pBrowse, &QPushButton::clicked, this, &CLinAdvCfg::OnBrowseLdf);
    connect(m_pConfiguration, &QPushButton::clicked, this, &CLinAdvCfg::OnConfiguration);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(modeBox);
    layout->addWidget(rateBox);
    layout->addWidget(monitorBox);
    layout->addWidget(emulationBox);
    layout->addWidget(buttons);
}

uint32_t CLinAdvCfg::Channel() const
{
    return g_nAdvancedChannel < 12 ? g_nAdvancedChannel : 11;
}

int CLinAdvCfg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CLinAdvCfg::SnapBusRate(int32_t *rate)
{
    SnapLinBaudRate(rate);
}

void CLinAdvCfg::SetBusRate(int32_t rate)
{
    SnapBusRate(&rate);
    m_pBusRate->setCurrentIndex(m_pBusRate->findData(rate));
}

void CLinAdvCfg::OnInitDialog()
{
    const uint32_t ch = Channel();
    const LinEmulationEntry &lin = TheApp().m_aLinEmulation[ch];
    QVector<LinNodeEmulation> &entries = LinNodeEmulationList(ch);
    // What Cancel puts back.
    g_bLinBackupEmulation = lin.EmulationConfigured != 0 ? 1 : 0;
    g_strLinBackupLdfPath = lin.LDFFile;
    g_strLinBackupSchedule = lin.SelectedSchedule;
    if (g_bLinBackupEmulation != 0)
        g_aLinBackupNodes = entries;
    m_pSlave->setEnabled(false);
    m_pMaster->setEnabled(false);
    Check(m_pAuto, m_pSlave); // the three are one group: Master goes off with Slave
    if (lin.EmulationConfigured == 0) {
        SetBusRate(int32_t(COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.anLinBaud[ch]));
        m_pBusRate->setEnabled(true);
        Check(m_pNormal, m_pEmulation);
        m_pConfiguration->setEnabled(false);
        m_pBrowse->setEnabled(false);
        m_pLdfPath->setText(QStringLiteral(" "));
        m_pSchedule->clear();
        m_pSchedule->setEnabled(false);
        entries.clear();
        return;
    }
    Check(m_pEmulation, m_pNormal);
    m_pSchedule->setEnabled(false);
    if (lin.LDFFile.isEmpty()) {
        m_pConfiguration->setEnabled(false);
        return;
    }
    m_pBrowse->setEnabled(true);
    m_pBusRate->setEnabled(false);
    m_pLdfPath->setText(lin.LDFFile);
    LoadLdfFile(lin.LDFFile);
    if (!entries.isEmpty())
        m_pSchedule->setEnabled(entries[0].EmulateOnKorvane != 0);
}

bool CLinAdvCfg::LoadLdfFile(const QString &path)
{
    const uint32_t ch = Channel();
    LDFParser &ldf = LdfParserOfChannel(ch);
    LinEmulationEntry &lin = TheApp().m_aLinEmulation[ch];
    if (ldf.ParseQuietly(path) && g_bLdfErrors == 0) {
        SetBusRate(int32_t(ldf.header.speed * 1000.0));
        m_pLdfPath->setText(path);
        m_pConfiguration->setEnabled(true);
        FillScheduleList();
        lin.LDFFile = path;
        return true;
    }
    m_pLdfPath->clear();
    m_pSchedule->clear();
    m_pSchedule->setEnabled(false);
    m_pBusRate->setEnabled(true);
    SetBusRate(10417);
    m_pConfiguration->setEnabled(false);
    Check(m_pNormal, m_pEmulation);
    m_pBrowse->setEnabled(false);
    lin.LDFFile.clear();
    m_strLdfPath.clear();
    lin.SelectedSchedule.clear();
    ldf.Clear();
    LinNodeEmulationList(ch).clear();
    return false;
}

void CLinAdvCfg::FillScheduleList()
{
    const uint32_t ch = Channel();
    m_pSchedule->clear();
    m_pSchedule->addItem(tr("None"), QStringLiteral("None"));
    for (const LdfScheduleTable &t : LdfParserOfChannel(ch).scheduleTables)
        if (FindExact(m_pSchedule, t.name) < 0)
            AddSorted(m_pSchedule, t.name);
    m_pSchedule->setCurrentIndex(FindExact(m_pSchedule, QStringLiteral("None")));
    if (m_pLdfPath->text().isEmpty()) {
        m_pSchedule->setEnabled(false);
        return;
    }
    if (g_abLinLdfChanged[ch] != 0)
        return;
    const int found = FindExact(m_pSchedule, TheApp().m_aLinEmulation[ch].SelectedSchedule);
    if (found >= 0)
        m_pSchedule->setCurrentIndex(found);
    OnDropdownSchedule();
}

void CLinAdvCfg::OnBrowseLdf()
{
    const uint32_t ch = Channel();
    LinEmulationEntry &lin = TheApp().m_aLinEmulation[ch];
    FileRequest request;
    request.bOpen = true;
    request.strTitle = platform::ResString(64141);
    request.strFileName = QStringLiteral("*.ldf");
    request.strDefaultExtension = QStringLiteral("LDF");
    request.strFilter = QStringLiteral("LIN Definition Files (*.Ldf,*.LDF)|*.ldf;*.Ldf;*.LDF||");
    request.nFlags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    FileAnswer answer;
    if (!ChooseFile(request, &answer))
        return;
    m_strLdfPath = answer.strPathName;
    g_abLinLdfChanged[ch] = m_strLdfPath != lin.LDFFile ? 1 : 0;
    if (g_abLinLdfChanged[ch] == 0)
        return;
    const QString chosen = m_strLdfPath;
    LoadLdfFile(chosen);
    if (g_bLdfErrors != 0 || g_bLdfWarnings != 0) {
        g_bLdfErrors = g_bLdfWarnings = 0;
        const QString log = LdfErrorLogPath(chosen);
        if (!LDFParser::WriteErrorLog(log))
            platform::MessageService::Show(platform::SaveFailureMessage(log), platform::MsgOk | platform::MsgIconError);
        else if (platform::MessageService::Show(
                     QStringLiteral("Problem occured during LDF Parsing. Do you wish to see the error log?"),
                     platform::MsgYesNo | platform::MsgIconQuestion) == platform::AnswerYes)
            platform::Shell::openFile(log); // the desktop's viewer, never a shell command
    }
    m_pSchedule->setEnabled(false);
    lin.SelectedSchedule.clear();
}

void CLinAdvCfg::OnNormal()
{
    LinEmulationEntry &lin = TheApp().m_aLinEmulation[Channel()];
    m_pEmulation->setChecked(false);
    m_pBrowse->setEnabled(false);
    m_pConfiguration->setEnabled(false);
    m_pLdfPath->clear();
    m_pBusRate->setCurrentIndex(m_pBusRate->findText(QStringLiteral("10.42")));
    m_pBusRate->setEnabled(true);
    m_pSchedule->clear();
    m_pSchedule->setEnabled(false);
    LinSetup().m_strLdfPath.clear();
    lin.LDFFile.clear();
    m_strLdfPath.clear();
    lin.SelectedSchedule.clear();
}

void CLinAdvCfg::OnEmulation()
{
    m_pBrowse->setEnabled(true);
    m_pBusRate->setEnabled(false);
    if (g_abLinLdfChanged[Channel()] != 0)
        m_pConfiguration->setEnabled(true);
    if (!QFileInfo(m_pLdfPath->text()).isFile())
        m_pConfiguration->setEnabled(false);
    m_pBusRate->setCurrentIndex(-1);
}

void CLinAdvCfg::OnConfiguration()
{
    const uint32_t ch = Channel();
    TheApp().m_aLinEmulation[ch].LDFFile = m_pLdfPath->text();
    if (!QFileInfo(m_pLdfPath->text()).isFile()) {
        platform::MessageService::Show(QStringLiteral("The LDF file not found"));
        return;
    }
    CLinEmulationConf dlg(this);
    dlg.DoModal();
    const QVector<LinNodeEmulation> &entries = LinNodeEmulationList(ch);
    if (entries.isEmpty()) {
        m_pSchedule->setEnabled(false);
    } else if (entries[0].EmulateOnKorvane != 0) {
        m_pSchedule->setEnabled(true);
    } else {
        m_pSchedule->setCurrentIndex(FindExact(m_pSchedule, QStringLiteral("None")));
        m_pSchedule->setEnabled(false);
    }
}

void CLinAdvCfg::OnDropdownSchedule()
{
    // The drop-down is wide enough for its longest entry.
    const QFontMetrics metrics(m_pSchedule->font());
    int widest = m_pSchedule->width();
    for (int i = 0; i < m_pSchedule->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_pSchedule->itemText(i) + QStringLiteral("AAAA")));
    m_pSchedule->view()->setMinimumWidth(widest);
}

void CLinAdvCfg::accept()
{
    const uint32_t ch = Channel();
    CTavorlinApp &app = TheApp();
    LinEmulationEntry &lin = app.m_aLinEmulation[ch];
    QVector<LinNodeEmulation> &entries = LinNodeEmulationList(ch);
    LinSetupSettings &setup = LinSetup();
    lin.LDFFile = m_pLdfPath->text();
    if (m_pEmulation->isChecked()) {
        if (g_abLinLdfChanged[ch] != 0) {
            g_abLinLdfChanged[ch] = 0;
            for (LinNodeEmulation &e : entries)
                e.EmulateOnKorvane = 0;
        }
        if (lin.LDFFile.isEmpty() || lin.LDFFile == QLatin1String(" ")) {
            platform::MessageService::Show(QStringLiteral(
                "Select an LDF and Select Nodes in Emulation Configuration prior to click OK or select Cancel"));
            return;
        }
        if (!AnyEmulated(entries)) {
            platform::MessageService::Show(
                QStringLiteral("Select Nodes in Emulation Configuration prior to click OK or select Cancel"));
            return;
        }
    }
    g_bLinSetupChanged = 1;
    m_nChannelMode = m_pSlave->isChecked() ? 1 : m_pMaster->isChecked() ? 2 : 0;
    if (m_pNormal->isChecked()) {
        if (setup.m_nLinEmulationChannel == m_nChannel)
            setup.m_nLinEmulationChannel = -1;
        lin.EmulationConfigured = 0;
        // The flag tells whether any channel emulates, not only this one.
        g_bLinEmulationConfigured = 0;
        for (const LinEmulationEntry &e : app.m_aLinEmulation)
            if (e.EmulationConfigured != 0)
                g_bLinEmulationConfigured = 1;
    } else if (m_pEmulation->isChecked()) {
        g_bLinEmulationConfigured = 1;
        lin.EmulationConfigured = 1;
        if (setup.m_nLinEmulationChannel == -1)
            setup.m_nLinEmulationChannel = m_nChannel;
    }
    // Without a selected rate (Emulation clears it) the rate is the LDF's speed, snapped, with its list text.
    if (m_pBusRate->currentIndex() < 0) {
        int32_t speed = int32_t(LdfParserOfChannel(ch).header.speed * 1000.0);
        SnapBusRate(&speed);
        m_pBusRate->setCurrentIndex(m_pBusRate->findData(speed));
    }
    const QString text = m_pBusRate->currentText();
    if (m_nChannel >= 0 && m_nChannel < 12)
        setup.m_astrLinBusRateText[m_nChannel] = text;
    setup.m_strLinBusRateText = text;
    lin.BusRate = text;
    int32_t rate = int32_t(std::trunc(text.toDouble() * 1000.0));
    SnapBusRate(&rate);
    g_fLinBaudRate = float(rate);
    if (m_pSchedule->currentIndex() >= 0) {
        lin.SelectedSchedule = ScheduleOf(m_pSchedule, m_pSchedule->currentIndex());
        g_strLinRunningSchedule = lin.SelectedSchedule;
    }
    if (g_abLinLdfChanged[ch] != 0) {
        // Normal after choosing another LDF: the emulation of the old one goes.
        entries.clear();
        g_aLinEmuDevices.clear();
        setup.m_strLinMasterChannel.clear();
    }
    lin.LDFFile = m_pLdfPath->text();
    QDialog::accept();
}

void CLinAdvCfg::reject()
{
    const uint32_t ch = Channel();
    LinEmulationEntry &lin = TheApp().m_aLinEmulation[ch];
    const bool otherLdf = lin.LDFFile != g_strLinBackupLdfPath;
    lin.EmulationConfigured = g_bLinBackupEmulation;
    lin.LDFFile = g_strLinBackupLdfPath;
    lin.SelectedSchedule = g_strLinBackupSchedule;
    QVector<LinNodeEmulation> &entries = LinNodeEmulationList(ch);
    entries.clear();
    if (g_bLinBackupEmulation != 0)
        entries = g_aLinBackupNodes;
    g_abLinLdfChanged[ch] = 0;
    // The channel's parser goes back to the restored file, so that Monitoring Start uploads what the settings say.
    if (otherLdf || !m_strLdfPath.isEmpty()) {
        LDFParser &ldf = LdfParserOfChannel(ch);
        if (lin.LDFFile.trimmed().isEmpty())
            ldf.Clear();
        else
            ldf.ParseQuietly(lin.LDFFile);
    }
    QDialog::reject();
}

bool CLinAdvCfg::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::asprintf("%d", kHelpTopic));
    return false;
}

void CLinAdvCfg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
