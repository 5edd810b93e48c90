#include "shell/GlobalOptions.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "automation/FrRespLine.h"
#include "automation/ProgramBlocksState.h"
#include "database/DbMgr.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/ui/LaunchServicesReopen.h"
#include "framework/CaptionPath.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/FolderDialog.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ui/ColorConfigDialog.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"
#include "transmit/TftFrameNode.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The database list's given widths: channel, database name, file.
const QList<framework::GivenColumn> &DatabaseColumns()
{
    static const QList<framework::GivenColumn> columns = {{80, {}}, {150, {}}, {205, {}}};
    return columns;
}

CGlobalOptions *s_current = nullptr;
void ResetCurrent()
{
    s_current = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetCurrent);

QCheckBox *Check(QWidget *parent, int id)
{
    auto *c = new QCheckBox(parent);
    c->setObjectName(QStringLiteral("ctl%1").arg(id));
    return c;
}

bool ResponderUsable()
{
    const TftFrameNode *head = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    if (head == nullptr || head->pNext == nullptr)
        return false;
    // A list holding only its spare line has no line to answer with.
    if (g_pFrRespLineHead == nullptr || g_pFrRespLineHead->pNext == nullptr)
        return false;
    for (const FrRespLine *l = g_pFrRespLineHead; l != nullptr && l->pNext != nullptr; l = l->pNext)
        if (l->strLinkKind.trimmed().isEmpty() || l->strLinkValue.trimmed().isEmpty())
            return false;
    return true;
}
} // namespace

CGlobalOptions::CGlobalOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg220"));
    auto *top = new QGridLayout(this);
    auto *features = new QGroupBox(this);
    features->setObjectName(QStringLiteral("grpFeatures"));
    auto *fl = new QVBoxLayout(features);
    m_pFiltering = Check(features, 1339);
    m_pResponder = Check(features, 1338);
    m_pUcs = Check(features, 1340);
    m_pProgramBlocks = Check(features, 1341);
    m_pErrorReporting = Check(features, 2023);
    m_pHeaderDetail = Check(features, 2307);
    m_pWarning = Check(features, 2364);
    for (QCheckBox *c :
         {m_pFiltering, m_pResponder, m_pUcs, m_pProgramBlocks, m_pErrorReporting, m_pHeaderDetail, m_pWarning})
        fl->addWidget(c);
    top->addWidget(features, 0, 0, 3, 1);

    auto *stat = new QGroupBox(this);
    stat->setObjectName(QStringLiteral("grpStatistics"));
    auto *sl = new QHBoxLayout(stat);
    m_pStatInterval = new QLineEdit(stat);
    m_pStatInterval->setObjectName(QStringLiteral("ctl2301"));
    m_pStatInterval->setMaxLength(3);
    sl->addWidget(m_pStatInterval);
    top->addWidget(stat, 0, 1);

    auto *diag = new QGroupBox(this);
    diag->setObjectName(QStringLiteral("grpDiagnostics"));
    auto *dl = new QVBoxLayout(diag);
    m_pGmlan = new QRadioButton(diag);
    m_pGmlan->setObjectName(QStringLiteral("ctl1480"));
    m_pUds = new QRadioButton(diag);
    m_pUds->setObjectName(QStringLiteral("ctl1481"));
    dl->addWidget(m_pGmlan);
    dl->addWidget(m_pUds);
    top->addWidget(diag, 1, 1);

    auto *tp = new QGroupBox(this);
    tp->setObjectName(QStringLiteral("grpTesterPresent"));
    auto *tl = new QHBoxLayout(tp);
    m_pTesterPresent = Check(tp, 2022);
    m_pTstrPrstTime = new QLineEdit(tp);
    m_pTstrPrstTime->setObjectName(QStringLiteral("ctl2026"));
    m_pTstrPrstTime->setMaxLength(5);
    m_pTstrPrstTime->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_pTstrPrstTime));
    tl->addWidget(m_pTesterPresent);
    tl->addWidget(m_pTstrPrstTime);
    tl->addWidget(new QLabel(tr("ms"), tp));
    top->addWidget(tp, 2, 1);

    auto *pad = new QGroupBox(this);
    pad->setObjectName(QStringLiteral("grpPadding"));
    auto *pl = new QHBoxLayout(pad);
    m_pPadding = new QComboBox(pad);
    m_pPadding->setObjectName(QStringLiteral("ctl2024"));
    m_pPadding->addItems({QStringLiteral("00"), QStringLiteral("FF"), QStringLiteral("None")});
    pl->addWidget(m_pPadding);
    top->addWidget(pad, 3, 1);

    auto *folder = new QGroupBox(this);
    folder->setObjectName(QStringLiteral("grpFolder"));
    auto *ol = new QHBoxLayout(folder);
    m_pFolder = new QLineEdit(folder);
    m_pFolder->setObjectName(QStringLiteral("ctl2367"));
    m_pFolder->setReadOnly(true);
    auto *browse = new QPushButton(QStringLiteral("..."), folder);
    browse->setObjectName(QStringLiteral("ctl2315"));
    browse->setFixedWidth(32);
    connect(browse, &QPushButton::clicked, this, &CGlobalOptions::OnBrowseFolder);
    ol->addWidget(m_pFolder);
    ol->addWidget(browse);
    top->addWidget(folder, 3, 0);

    auto *colour = new QPushButton(this);
    colour->setObjectName(QStringLiteral("ctl2028"));
    connect(colour, &QPushButton::clicked, this, &CGlobalOptions::OnConfigureFrameColor);
    top->addWidget(colour, 4, 0, Qt::AlignLeft);

    auto *db = new QGroupBox(this);
    db->setObjectName(QStringLiteral("grpDatabase"));
    auto *bl = new QVBoxLayout(db);
    m_pDatabases = new QTableWidget(0, 3, db);
    m_pDatabases->setObjectName(QStringLiteral("ctl2027"));
    for (int c = 0; c < 3; ++c)
        m_pDatabases->setColumnWidth(c, framework::FittedColumnWidth(m_pDatabases, c, DatabaseColumns()[c]));
    m_pDatabases->setShowGrid(true);
    m_pDatabases->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pDatabases->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pDatabases->verticalHeader()->hide();
    m_pDatabases->setMinimumHeight(150);
    bl->addWidget(m_pDatabases);
    top->addWidget(db, 5, 0, 1, 2);

    // The J1850 class 2 group is not shown.
    m_pAutoJump = Check(this, 2359);
    m_pAuto4X = Check(this, 2025);
    m_pAutoJump->hide();
    m_pAuto4X->hide();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ctl1"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (OnOK())
            accept();
    });
    top->addWidget(buttons, 6, 0, 1, 2);

    for (QCheckBox *c : {m_pFiltering, m_pResponder, m_pProgramBlocks, m_pAuto4X, m_pWarning, m_pErrorReporting,
                         m_pTesterPresent, m_pAutoJump})
        connect(c, &QCheckBox::clicked, this, [this] { m_bChanged = 1; });
    connect(m_pPadding, &QComboBox::currentIndexChanged, this, [this] { m_bChanged = 1; });
    connect(m_pUcs, &QCheckBox::clicked, this, [] { TheApp().m_bUcsSettingChanged = 1; });
    connect(m_pHeaderDetail, &QCheckBox::clicked, this, [] { platform::MessageService::ShowId(63274); });
    Retranslate();
    s_current = this;
}

CGlobalOptions::~CGlobalOptions()
{
    if (s_current == this)
        s_current = nullptr;
    if (CMainFrame *main = GetMainFrame())
        main->setEnabled(true);
}

CGlobalOptions *CGlobalOptions::Current()
{
    return s_current;
}

int CGlobalOptions::Run()
{
    delete s_current;
    auto *dlg = new CGlobalOptions(GetMainFrame());
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowModality(Qt::ApplicationModal);
    dlg->OnInitDialog();
    dlg->show();
    TheApp().m_pGlobalOptionsDlg = dlg;
    return 1;
}

void CGlobalOptions::Retranslate()
{
    setWindowTitle(tr("Global Options"));
    m_pFiltering->setText(tr("Enable &Filtering"));
    m_pResponder->setText(tr("Enable Frame &Responder"));
    m_pUcs->setText(tr("Enable &UCS"));
    m_pProgramBlocks->setText(tr("Enable &Programming Block"));
    m_pErrorReporting->setText(tr("Err&or Reporting"));
    m_pHeaderDetail->setText(tr("&Header Detail"));
    m_pWarning->setText(tr("Enable Warning Message"));
    findChild<QGroupBox *>(QStringLiteral("grpStatistics"))->setTitle(tr("Statistics Update Interval  (Sec)"));
    findChild<QGroupBox *>(QStringLiteral("grpDiagnostics"))->setTitle(tr("Diagnostics "));
    m_pGmlan->setText(tr("GMLAN &Diagnostics"));
    m_pUds->setText(tr("UDS/Ford Diagnostics"));
    findChild<QGroupBox *>(QStringLiteral("grpTesterPresent"))->setTitle(tr("Tester Present"));
    m_pTesterPresent->setText(tr("Enable &Tester Present"));
    findChild<QGroupBox *>(QStringLiteral("grpPadding"))->setTitle(tr("Global Padding"));
    m_pPadding->setItemText(2, tr("None"));
    findChild<QGroupBox *>(QStringLiteral("grpFolder"))->setTitle(tr("Default path for configuration files"));
    findChild<QPushButton *>(QStringLiteral("ctl2028"))->setText(tr("&Configure Frame Color"));
    findChild<QGroupBox *>(QStringLiteral("grpDatabase"))->setTitle(tr("Database"));
    m_pAutoJump->setText(tr("Auto jump to High Speed Mode"));
    m_pAuto4X->setText(tr("Auto 4 X Mode "));
    m_pDatabases->setHorizontalHeaderLabels(
        {platform::ResString(63504), platform::ResString(63541), platform::ResString(63542)});
    framework::WidenUnreadableColumns(m_pDatabases, DatabaseColumns());
    // The cells name the byte order, or that no database is associated, in the running language too.
    FillDatabaseList(m_pDatabases->rowCount());
}

void CGlobalOptions::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(e);
}

QString CGlobalOptions::ShortDatabasePath(const QString &path)
{
    const QString d = ShortenedCaptionPath(path, 30);
    return d.isEmpty() ? platform::ResString(64100) : d;
}

void CGlobalOptions::FillDatabaseList(int rows)
{
    CTavorlinApp &app = TheApp();
    const QStringList &paths = CDbMgr::GetInstance()->m_astrDbFileNames;
    m_pDatabases->setRowCount(0);
    for (int i = 0; i < rows && i < 12; ++i) {
        const QString d = ShortDatabasePath(i < paths.size() ? paths[i] : QString());
        QString f;
        if (d != platform::ResString(64100)) {
            switch (app.m_anDbByteOrder[i]) {
            case 1: f = tr("Motorola (forward)"); break;
            case 2: f = tr("Intel"); break;
            case 3: f = tr("Motorola (backward)"); break;
            default: break;
            }
        }
        m_pDatabases->insertRow(i);
        m_pDatabases->setItem(i, 0, new QTableWidgetItem(g_astrChannelNames[i]));
        m_pDatabases->setItem(i, 1, new QTableWidgetItem(d));
        m_pDatabases->setItem(i, 2, new QTableWidgetItem(f));
    }
}

void CGlobalOptions::OnInitDialog()
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &s = TheAppFrame();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const platform::PrivateProfile ini = AppIni();
    const bool offline = g_bOffline != 0;
    // 1.-4.
    m_pAuto4X->setChecked(false);
    m_pAuto4X->setEnabled(false);
    m_bChanged = 0;
    m_pFiltering->setChecked(app.m_bEnableFiltering != 0);
    m_pErrorReporting->setChecked(store->m_bErrorReporting == 1);
    m_pAutoJump->setChecked(s.m_bAutoJumpHighSpeed == 1);
    m_pWarning->setChecked(ReadBitTimingWarning(ini));
    m_pFolder->setText(app.m_strLastFolder);
    // 5. Diagnostics.
    diag->m_nTransmitOptions = diag->m_nSavedTransmitOptions;
    m_pTesterPresent->setChecked(diag->m_bTesterPresentEnabled != 0);
    m_pPadding->blockSignals(true);
    m_pPadding->setCurrentIndex((diag->m_nTransmitOptions & 6) >> 1 <= 2 ? (diag->m_nTransmitOptions & 6) >> 1 : -1);
    m_pPadding->blockSignals(false);
    m_pTstrPrstTime->setText(QString::number(diag->m_nTstrPrstTime));
    m_pPadding->setEnabled(offline);
    // 6.
    FillDatabaseList(12);
    // 7. Frame responder.
    m_pResponder->setChecked(app.m_bResponderEnabled != 0);
    m_pResponder->setEnabled(offline);
    if (offline) {
        const TftFrameNode *head = store->m_TransmitState.pTftHead;
        if (head == nullptr || head->pNext == nullptr) {
            app.m_bResponderAvailable = 0;
            app.m_bResponderEnabled = 0;
        }
        const bool usable = ResponderUsable();
        m_pResponder->setEnabled(usable);
        if (!usable)
            m_pResponder->setChecked(false);
    }
    // 8. GM mode of the next start.
    m_pHeaderDetail->setEnabled(offline);
    const bool gm = store->m_bGmMode != 0 || app.m_bGmModeNextStart != 0;
    m_pHeaderDetail->setChecked(gm);
    app.m_bGmModeNextStart = gm ? 1 : 0;
    // 9. Scheduler.
    const bool ucsEnabled = app.m_bUcsFileSet != 0 && offline;
    m_pUcs->setEnabled(ucsEnabled);
    m_pUcs->setChecked(offline ? (app.m_bUcsEnabled != 0 && ucsEnabled) : app.m_bUcsEnabled != 0);
    // 10. Program blocks.
    if (offline && g_bProgramBlockStale != 0)
        app.m_bProgramBlocksAvailable = 0;
    m_pProgramBlocks->setEnabled(g_bProgramBlockDownloaded != 0);
    m_pProgramBlocks->setChecked(app.m_bProgramBlocksEnabled != 0);
    // 11.
    m_pStatInterval->setText(QString::number(s.m_nStatisticsInterval));
    m_pStatInterval->setEnabled(offline);
    // 12. Protocol.
    const uint8_t mode = ReadDiagProtocolMode(ini);
    diag->m_nProtocolMode = mode;
    m_nDiagProtocol = m_nInitialDiagProtocol = mode != 0 ? 1 : 0;
    (mode != 0 ? m_pUds : m_pGmlan)->setChecked(true);
    m_pGmlan->setEnabled(offline);
    m_pUds->setEnabled(offline);
}

bool CGlobalOptions::OnOK()
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &s = TheAppFrame();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    // The tester-present time is checked before anything is applied or written.
    bool haveTime = false;
    const uint32_t time = m_pTstrPrstTime->text().toUInt(&haveTime);
    if (haveTime && time > 30000) {
        platform::MessageService::ShowId(63652);
        m_pTstrPrstTime->setFocus();
        return false;
    }
    // 1.
    m_bChanged = 0;
    store->m_ConfigModified.bGlobalOptions = 1;
    app.m_bConfigSaved = 0;
    // 2.
    app.m_bEnableFiltering = m_pFiltering->isChecked() ? 1 : 0;
    if (app.m_bEnableFiltering)
        app.OnFilterOn();
    else
        app.OnFilterOff();
    // 3.-6.
    store->m_bErrorReporting = m_pErrorReporting->isChecked() ? 1 : 0;
    s.m_bJ1850HighSpeed4X = m_pAuto4X->isChecked() ? 1 : 0;
    s.m_bAutoJumpHighSpeed = m_pAutoJump->isChecked() ? 1 : 0;
    app.m_bProgramBlocksEnabled = m_pProgramBlocks->isChecked() ? 1 : 0;
    app.m_bResponderEnabled = m_pResponder->isChecked() ? 1 : 0;
    g_bFrameResponderOn = app.m_bResponderEnabled;
    app.m_bGmModeNextStart = m_pHeaderDetail->isChecked() ? 1 : 0;
    if (app.m_bResponderAvailable)
        g_bFrameResponderOn = app.m_bResponderEnabled != 0 ? 1 : 0;
    if (app.m_bProgramBlocksAvailable)
        g_bProgramBlocksOn = app.m_bProgramBlocksEnabled != 0 ? 1 : 0;
    app.m_bUcsEnabled = m_pUcs->isChecked() ? 1 : 0;
    // 7. Statistics interval: 0 or no digits count 1.
    s.m_nStatisticsInterval = uint32_t(std::max(0, DecimalPrefix(m_pStatInterval->text())));
    if (s.m_nStatisticsInterval == 0)
        s.m_nStatisticsInterval = 1;
    // 8.-9.
    m_nDiagProtocol = m_pUds->isChecked() ? 1 : 0;
    diag->m_bTesterPresentEnabled = m_pTesterPresent->isChecked() ? 1 : 0;
    diag->m_nProtocolMode = uint8_t(m_nDiagProtocol);
    AppIni().WriteString(QStringLiteral("DIAGNOSTICS"), QStringLiteral("GMLAN"),
                         QString::asprintf("%d", m_nDiagProtocol));
    if (m_nDiagProtocol == 0)
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    // 10. The launch services view is rebuilt for the chosen protocol.
    if (s.m_bLaunchFrameOpen != 0) {
        if (m_nDiagProtocol != m_nInitialDiagProtocol)
            diag->m_bRestoreLaunchList = 0;
        ReopenLaunchServicesView();
    }
    // 11. Padding.
    if (m_pPadding->currentIndex() >= 0)
        diag->m_nTransmitOptions =
            uint8_t((diag->m_nTransmitOptions & ~6u) | (uint32_t(m_pPadding->currentIndex()) << 1));
    diag->m_nSavedTransmitOptions = diag->m_nTransmitOptions;
    // 12. A text without digits leaves the time as it was.
    if (haveTime)
        diag->m_nTstrPrstTime = time;
    m_pTstrPrstTime->setText(QString::number(diag->m_nTstrPrstTime));
    // 14. Every service object takes the tester-present choice.
    SetTesterPresentOnAllServices(diag->m_bTesterPresentEnabled);
    // 15.-16.
    AppIni().WriteString(QStringLiteral("WARNING BTR"), QStringLiteral("WARNING"),
                         m_pWarning->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    app.m_bGlobalOptionsChanged = 1;
    diag->m_bDiagSettingsChanged = 1;
    if (m_pFiltering->isChecked())
        app.m_wChangeMask |= 2;
    else
        app.m_wChangeMask &= uint16_t(~2u);
    return true;
}

void CGlobalOptions::OnBrowseFolder()
{
    QString folder = m_pFolder->text();
    CFolderDialog dlg(&folder, this);
    if (dlg.exec() == QDialog::Accepted) {
        TheApp().m_strLastFolder = folder;
        COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = folder;
        m_pFolder->setText(folder);
    }
}

void CGlobalOptions::OnConfigureFrameColor()
{
    CColorConfigDialog dlg;
    dlg.exec();
}

void CGlobalOptions::closeEvent(QCloseEvent *e)
{
    if (m_bChanged != 0) {
        if (platform::MessageService::ShowId(63273, platform::MsgYesNo | platform::MsgIconQuestion) ==
            platform::AnswerYes) {
            if (!OnOK()) {
                e->ignore();
                return;
            }
        }
    }
    TheApp().m_bConfigSaved = 0;
    QDialog::closeEvent(e);
}

bool CGlobalOptions::event(QEvent *e)
{
    // The help key opens the manual at the dialog's topic.
    if (e->type() == QEvent::WhatsThis || e->type() == QEvent::HelpRequest) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::number(57));
        return true;
    }
    return QDialog::event(e);
}
