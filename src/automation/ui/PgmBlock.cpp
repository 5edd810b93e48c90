#include "automation/ui/PgmBlock.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "automation/PgmBlockEditor.h"
#include "device/KorProtocol.h"
#include "app/VXDevice.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "monitoring/MonitoringCommands.h"
#include "monitoring/MonitoringControl.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {
// The download's block counter counts the blocks the device link sends.
int DownloadBlocks(uint32_t fileSize)
{
    return int((uint64_t(fileSize) + kor::kMaxDownloadBlock - 1) / kor::kMaxDownloadBlock);
}
} // namespace

CPgmBlock::CPgmBlock(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CPgmBlock"));
    setWindowTitle(tr("Program Blocks"));
    auto *grid = new QGridLayout(this);
    m_pPath = new QLineEdit(this);
    m_pPath->setObjectName(QStringLiteral("edit1247"));
    m_pPath->setReadOnly(true);
    grid->addWidget(m_pPath, 0, 0, 1, 2);
    m_pSelect = new QPushButton(tr("&Select"), this);
    m_pSelect->setObjectName(QStringLiteral("button1249"));
    m_pSelect->setAutoDefault(false);
    grid->addWidget(m_pSelect, 0, 2);
    m_pEditor = new QPushButton(tr("Open &Editor"), this);
    m_pEditor->setObjectName(QStringLiteral("button1248"));
    m_pEditor->setAutoDefault(false);
    grid->addWidget(m_pEditor, 1, 0);
    m_pDownload = new QPushButton(tr("&Download..."), this);
    m_pDownload->setObjectName(QStringLiteral("button1250"));
    m_pDownload->setAutoDefault(false);
    grid->addWidget(m_pDownload, 1, 1);
    m_pEnable = new QCheckBox(tr("Enable &Program         Block"), this);
    m_pEnable->setObjectName(QStringLiteral("check1251"));
    grid->addWidget(m_pEnable, 2, 0, 1, 2);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("progress1252"));
    m_pProgress->setRange(0, 1);
    m_pProgress->setValue(0);
    grid->addWidget(m_pProgress, 3, 0, 1, 3);
    m_pOk = new QPushButton(tr("OK"), this);
    m_pOk->setObjectName(QStringLiteral("button1334"));
    m_pOk->setDefault(true);
    grid->addWidget(m_pOk, 4, 2);
    connect(m_pSelect, &QPushButton::clicked, this, [this] { OnSelect(); });
    connect(m_pEditor, &QPushButton::clicked, this, [this] { OnOpenEditor(); });
    connect(m_pDownload, &QPushButton::clicked, this, [this] { OnDownload(); });
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    OnInitDialog();
}

CPgmBlock::~CPgmBlock()
{
    if (GetProgramBlocksSink() == this)
        SetProgramBlocksSink(nullptr);
    if (GetProgramBlocksResultSink() == this)
        SetProgramBlocksResultSink(nullptr);
}

void CPgmBlock::OnInitDialog()
{
    CTavorlinApp &app = TheApp();
    m_nProgressPos = 0;
    m_pProgress->setValue(0);
    m_strPath = app.m_strProgramBlockFileName;
    const bool shown = !m_strPath.isEmpty();
    if (shown) {
        // The saved file is named by its full path: the program's working directory stays as it is.
        m_pEnable->setChecked(g_bProgramBlocksOn != 0);
        m_pPath->setText(m_strPath);
        m_pDownload->setEnabled(true);
        m_strFileName = QFileInfo(m_strPath).fileName();
        app.m_bProgramBlocksAvailable = 0;
        if (g_bProgramBlockDownloaded == 0)
            app.m_bProgramBlocksEnabled = 0;
        const QFileInfo file(m_strPath);
        if (file.isFile() && file.isReadable())
            m_nFileSize = uint32_t(file.size());
    } else {
        m_pDownload->setEnabled(false);
        g_bProgramBlocksOn = 0;
    }
    m_pEnable->setEnabled(false);
    app.m_bProgramBlocksAvailable = 0;
    const bool downloaded = shown && g_bProgramBlockDownloaded != 0;
    if (downloaded)
        g_bProgramBlockLoaded = 1;
    if (g_bProgramBlockLoaded != 0) {
        m_pEnable->setEnabled(true);
        app.m_bProgramBlocksAvailable = 1;
    }
    if (g_bProgramBlockStale != 0) {
        // The device or its configuration changed since the download: the block on the device is not trusted.
        g_bProgramBlockLoaded = 0;
        g_bProgramBlocksOn = 0;
        m_pEnable->setEnabled(false);
        app.m_bProgramBlocksAvailable = 0;
    }
    if (g_bProgramBlocksOn != 0)
        app.m_bProgramBlocksEnabled = 1;
    else if (!downloaded)
        app.m_bProgramBlocksEnabled = 0;
    // A downloaded file can be switched on again after a device change: OK then sends it to run at the next start.
    if (downloaded)
        m_pEnable->setEnabled(true);
    m_pEnable->setChecked(app.m_bProgramBlocksEnabled != 0);
    SetProgramBlocksSink(this);
    SetProgramBlocksResultSink(this);
}

void CPgmBlock::EnableButtons(bool on, bool ok)
{
    m_pDownload->setEnabled(on);
    m_pSelect->setEnabled(on);
    m_pEditor->setEnabled(on);
    m_pOk->setEnabled(ok);
}

void CPgmBlock::OnSelect()
{
    CTavorlinApp &app = TheApp();
    m_nProgressPos = 0;
    m_pProgress->setValue(0);
    FileRequest request;
    request.bOpen = true;
    request.strDefaultExtension = QStringLiteral("out");
    request.strFileName = QStringLiteral("*.out");
    request.nFlags = OFN_FILEMUSTEXIST | OFN_NOVALIDATE | OFN_HIDEREADONLY;
    request.strFilter = tr("Tavorlin Binary(*.out)|*.out||");
    request.strTitle = tr("Open");
    request.strStartFolder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
    FileAnswer answer;
    if (!ChooseFile(request, &answer))
        return;
    // A cancelled choice leaves the block on the device as it was.
    g_bProgramBlockLoaded = 0;
    const QFileInfo file(answer.strPathName);
    g_bProgramBlockDownloading = 0;
    app.m_strLastFolder = file.absolutePath();
    m_strPath = answer.strPathName;
    // The whole name is kept, however long: the device stores the block under its own name.
    m_strFileName = file.fileName();
    m_nFileSize = uint32_t(file.size());
    m_pPath->setText(m_strPath);
    m_pDownload->setEnabled(true);
    g_bProgramBlockDownloaded = 0;
    g_bProgramBlocksOn = 0;
    m_pEnable->setChecked(false);
    m_pEnable->setEnabled(false);
    app.m_bProgramBlocksAvailable = 0;
    app.m_bProgramBlocksEnabled = 0;
    app.m_strProgramBlockFileName = m_strPath;
    app.m_bConfigSaved = 0;
}

void CPgmBlock::OnDownload()
{
    CTavorlinApp &app = TheApp();
    g_bProgramBlocksOn = 0;
    const QFileInfo file(m_strPath);
    if (m_strPath.isEmpty() || !file.isFile() || !file.isReadable()) {
        platform::MessageService::Show(tr("File not found."), platform::MsgOk);
        return;
    }
    m_nFileSize = uint32_t(file.size());
    if (m_strFileName.isEmpty())
        return;
    EnableButtons(false, false);
    m_nProgressPos = 0;
    m_pProgress->setRange(0, std::max(1, DownloadBlocks(m_nFileSize)));
    m_pProgress->setValue(0);
    if (g_bMonitoringStopped != 0 || g_bOffline != 0) {
        // The download runs while monitoring runs; the start shows no connection window for it.
        app.m_bStartForDownload = 1;
        RunMonitoringStart();
        app.m_bStartForDownload = 0;
        if (g_bMonitoringStopped != 0 || g_bOffline != 0) {
            EnableButtons(true, false);
            return;
        }
    }
    // From here until the result no received frame is stored.
    g_bProgramBlockDownloading = 1;
    m_bDownloadRunning = true;
    const uint32_t sent =
        g_pVXDevice != nullptr ? g_pVXDevice->DownloadProgram(m_strPath, m_nFileSize) : uint32_t(VX_SOCKET_ERROR);
    if (sent != VX_OK) {
        // The request never went out: no answer will come to end the download.
        g_bProgramBlockLoaded = 0;
        OnProgramBlockResult(0);
        return;
    }
    g_bProgramBlockDownloaded = 1;
    app.m_wChangeMask |= kProgramBlockChangeBit;
    // The next start keeps the device address the download went to.
    g_bSettingsChanged = 1;
}

void CPgmBlock::OnOpenEditor()
{
    const QString notFound = tr("The Tavorlin Program Compiler has not been found.  Please reinstall!");
    CPgmBlockEditor::Instance().Open(PgmBlockSourcePath(m_pPath->text()), [notFound](CPgmBlockEditor::Outcome outcome) {
        if (outcome == CPgmBlockEditor::Outcome::NotStarted)
            platform::MessageService::Show(notFound, platform::MsgOk);
    });
}

bool CPgmBlock::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QLatin1String(kHelpTopic));
    return true;
}

void CPgmBlock::AdvanceDownloadBlock()
{
    ++m_nProgressPos;
    if (int(m_nProgressPos) > m_pProgress->maximum())
        m_pProgress->setMaximum(int(m_nProgressPos));
    m_pProgress->setValue(int(m_nProgressPos));
}

void CPgmBlock::OnProgramBlockResult(uint32_t success)
{
    if (m_bAsking) {
        // The question about the download is answered first; the download's first result is told after it.
        if (!m_pendingResult)
            m_pendingResult = success;
        return;
    }
    m_bDownloadRunning = false;
    g_bProgramBlockDownloading = 0;
    if (success == 0) {
        platform::MessageService::Show(tr("Download is not successful."), platform::MsgOk);
        m_pEnable->setChecked(false);
        m_pEnable->setEnabled(false);
    } else if (success == 1) {
        platform::MessageService::Show(tr("Download is successful!"), platform::MsgOk, QStringLiteral("Tavorlin"));
        m_pEnable->setEnabled(true);
    }
    EnableButtons(true, true);
    g_bProgramBlockStale = 0;
    TheApp().m_bProgramBlocksAvailable = 1;
    // A link lost during the download has stopped the run already: it is not stopped (and logged out) twice.
    if (g_bMonitoringStopped == 0)
        RunMonitoringStop();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void CPgmBlock::TakeBoxState()
{
    const uint32_t on = m_pEnable->isChecked() ? 1 : 0;
    g_bProgramBlocksOn = on;
    TheApp().m_bProgramBlocksEnabled = on;
    g_bProgramBlockStale = 0;
    g_bProgramBlockDownloading = 0;
}

void CPgmBlock::accept()
{
    TakeBoxState();
    QDialog::accept();
}

bool CPgmBlock::MayEndDuringDownload()
{
    if (!m_bDownloadRunning)
        return true;
    // The result would go nowhere once the dialog is gone, and the run started for the download would go on.
    m_bAsking = true;
    const int answer = platform::MessageService::Show(
        tr("The download has not ended yet. Close the dialog now? Its result is then not shown, and monitoring "
           "is stopped."),
        platform::MsgYesNo | platform::MsgIconQuestion);
    m_bAsking = false;
    // A result that came while the question was open ended the download: it is told now, whatever the answer.
    if (m_pendingResult) {
        const uint32_t result = *m_pendingResult;
        m_pendingResult.reset();
        OnProgramBlockResult(result);
    }
    if (answer != platform::AnswerYes)
        return false;
    if (!m_bDownloadRunning)
        return true;
    m_bDownloadRunning = false;
    // The blocks not sent yet stay unsent, and the answers to those sent tell nothing.
    if (g_pVXDevice != nullptr)
        g_pVXDevice->AbandonDownload();
    g_bProgramBlockDownloading = 0;
    g_bProgramBlockLoaded = 0;
    m_pEnable->setChecked(false);
    m_pEnable->setEnabled(false);
    if (g_bMonitoringStopped == 0)
        RunMonitoringStop();
    return true;
}

void CPgmBlock::closeEvent(QCloseEvent *event)
{
    if (!MayEndDuringDownload()) {
        event->ignore();
        return;
    }
    TakeBoxState();
    event->accept();
    done(QDialog::Rejected);
}

void CPgmBlock::reject()
{
    // Escape: the dialog ends without taking the box's state, unless the user keeps it for the download.
    if (!MayEndDuringDownload())
        return;
    QDialog::reject();
}

void CPgmBlock::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    // Escape ends the dialog without taking the box's state (QDialog's own handling).
    QDialog::keyPressEvent(event);
}

void CPgmBlock::done(int result)
{
    // A progress step or result that arrives after the dialog closed goes nowhere.
    if (GetProgramBlocksSink() == this)
        SetProgramBlocksSink(nullptr);
    if (GetProgramBlocksResultSink() == this)
        SetProgramBlocksResultSink(nullptr);
    QDialog::done(result);
}

void RegisterPgmBlockDialog()
{
    SetDialogRunner(AppDialog::PgmBlock, [] {
        CPgmBlock dlg;
        return dlg.exec();
    });
}
