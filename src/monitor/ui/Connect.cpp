#include "monitor/ui/Connect.h"

#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QLabel>
#include <QVBoxLayout>

CConnect *g_pConnectDlg = nullptr;

namespace {
constexpr unsigned kCaptionPleaseWait = 62969;

void ResetConnectGlobals()
{
    if (g_pConnectDlg != nullptr) {
        g_pConnectDlg->DestroyWindow();
        delete g_pConnectDlg;
        g_pConnectDlg = nullptr;
    }
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetConnectGlobals);
} // namespace

CConnect::CConnect() : COzmDialog(213, nullptr)
{
    setWindowTitle(tr("Please Wait..."));
    auto *layout = new QVBoxLayout(this);
    m_pText = new QLabel(tr("\nTavorlin is trying to connect with the Korvane.\n Please wait..."), this);
    m_pText->setObjectName(QStringLiteral("1300"));
    m_pText->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pText);
}

bool CConnect::Create(uint32_t, QWidget *parent)
{
    m_pMainWindow = parent;
    if (parent != nullptr) {
        parent->setEnabled(false);
        // A window of its own over the parent; it stays enabled while the parent is not.
        setParent(parent, Qt::Dialog);
    }
    setEnabled(true);
    OnInitDialog();
    show();
    return true;
}

bool CConnect::DestroyWindow()
{
    if (m_pMainWindow != nullptr)
        m_pMainWindow->setEnabled(true);
    hide();
    return true;
}

void CConnect::SetText(const QString &text)
{
    m_pText->setText(text);
}

void ShowConnectNotice(const QString &text, QWidget *mainWindow)
{
    if (text.isEmpty()) {
        if (g_pConnectDlg != nullptr) {
            g_pConnectDlg->DestroyWindow();
            delete g_pConnectDlg;
            g_pConnectDlg = nullptr;
        }
        return;
    }
    if (g_pConnectDlg == nullptr) {
        g_pConnectDlg = new CConnect;
        g_pConnectDlg->Create(213, mainWindow);
    }
    g_pConnectDlg->SetText(text);
    g_pConnectDlg->setWindowTitle(platform::ResString(kCaptionPleaseWait));
}
