#include "automation/ui/PgmBlock.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/TavorlinApp.h"
#include "monitoring/MonitoringControl.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CPgmBlock::CPgmBlock(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CPgmBlock"));
    setWindowTitle(tr("Program Blocks"));
    auto *layout = new QVBoxLayout(this);
    m_pEnable = new QCheckBox(tr("Enable &Program         Block"), this);
    m_pEnable->setObjectName(QStringLiteral("check1251"));
    layout->addWidget(m_pEnable);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("progress1252"));
    m_pProgress->setRange(0, 1);
    m_pProgress->setValue(0);
    layout->addWidget(m_pProgress);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("button1334"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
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
    m_pEnable->setEnabled(false);
    app.m_bProgramBlocksAvailable = 0;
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
    app.m_bProgramBlocksEnabled = g_bProgramBlocksOn != 0 ? 1 : 0;
    m_pEnable->setChecked(app.m_bProgramBlocksEnabled != 0);
    SetProgramBlocksSink(this);
    SetProgramBlocksResultSink(this);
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
    if (success == 0) {
        platform::MessageService::Show(tr("Download is not successful."), platform::MsgOk);
        m_pEnable->setChecked(false);
        m_pEnable->setEnabled(false);
    } else if (success == 1) {
        platform::MessageService::Show(tr("Download is successful!"), platform::MsgOk, QStringLiteral("Tavorlin"));
        m_pEnable->setEnabled(true);
    }
    g_bProgramBlockStale = 0;
    TheApp().m_bProgramBlocksAvailable = 1;
    RunMonitoringStop();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void CPgmBlock::accept()
{
    const uint32_t on = m_pEnable->isChecked() ? 1 : 0;
    g_bProgramBlocksOn = on;
    TheApp().m_bProgramBlocksEnabled = on;
    g_bProgramBlockStale = 0;
    g_bProgramBlockDownloading = 0;
    QDialog::accept();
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
