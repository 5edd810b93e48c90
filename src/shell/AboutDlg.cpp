/*
 * Shows the About box and keeps the main window disabled while the box is up. The About command
 * removes any earlier box, builds a new one and fills its firmware line from the device texts held
 * by the globals manager. Closing the box through done(), DestroyWindow or the destructor enables
 * the main window again.
 */
#include "shell/AboutDlg.h"

#include "app/TavorlinAppCore.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

// Not null does not mean visible: after OK the hidden box stays here until the next About command
// or a globals reset.
CAboutDlg *g_pAboutDlg = nullptr;

namespace {
void ResetAbout()
{
    delete g_pAboutDlg;
    g_pAboutDlg = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetAbout);
} // namespace

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("About Tavorlin"));
}

CAboutDlg::~CAboutDlg()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->setEnabled(true);
    if (g_pAboutDlg == this)
        g_pAboutDlg = nullptr;
}

QString CAboutDlg::FirmwareLine(const QString texts[4])
{
    // With the texts "A", "B", "C", "D" the result is string 64046 followed by "D C_A"; the second
    // text plays no part. An empty first text gives string 64047 alone.
    if (texts[0].isEmpty())
        return platform::ResString(64047);
    return platform::ResString(64046) + texts[3] + QLatin1Char(' ') + texts[2] + QLatin1Char('_') + texts[0];
}

QString CAboutDlg::FirmwareText() const
{
    return m_pFirmware != nullptr ? m_pFirmware->text() : QString();
}

bool CAboutDlg::Create(QWidget *parent)
{
    m_pMainWnd = parent;
    if (m_pMainWnd != nullptr)
        m_pMainWnd->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    auto *icon = new QLabel(this);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    layout->addWidget(icon);
    layout->addWidget(new QLabel(QStringLiteral("Tavorlin Version     :  5.02"), this));
    m_pFirmware = new QLabel(QStringLiteral("Firmware Version     :"), this);
    layout->addWidget(m_pFirmware);
    layout->addWidget(new QLabel(tr("Vehicle network analyser and diagnostic tester."), this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Comes after the firmware label is made, because it writes into that label without a null
    // check.
    OnInitDialog();
    return true;
}

void CAboutDlg::OnInitDialog()
{
    m_pFirmware->setText(FirmwareLine(COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.astrDeviceInfo));
}

void CAboutDlg::done(int result)
{
    // OK hides the box and gives the main window back; the object stays until the next About command.
    if (m_pMainWnd != nullptr)
        m_pMainWnd->setEnabled(true);
    QDialog::done(result);
}

bool CAboutDlg::DestroyWindow()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->setEnabled(true);
    hide();
    return true;
}

void CTavorlinAppCore::OnAppAbout()
{
    if (g_pAboutDlg != nullptr) {
        // The old box has to go before the new one is created: its destructor enables the main
        // window, which would undo the disabling done in Create.
        g_pAboutDlg->DestroyWindow();
        delete g_pAboutDlg;
        g_pAboutDlg = nullptr;
    }
    g_pAboutDlg = new CAboutDlg(m_pMainWnd);
    g_pAboutDlg->Create(m_pMainWnd);
    g_pAboutDlg->show();
}
