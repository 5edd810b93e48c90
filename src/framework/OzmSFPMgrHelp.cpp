// Help: every window's help key opens the program's manual (a setting of the application) with the desktop's
// viewer. There is no DDE and no probe of outside web sites on this platform: for a manual on the web the
// system's own report of its network decides whether the user is told that the manual cannot be reached, and a
// manual that cannot be opened is reported with the message of the failed launch.
#include "framework/OzmSFPMgr.h"

#include "app/TavorlinApp.h"
#include "framework/HelpReachability.h"
#include "platform/DesktopServices.h"
#include "platform/MessageService.h"

#include <QUrl>

namespace {

const QString kCaption = QStringLiteral("Tavorlin");
// The message texts are built in buffers of 1000 characters.
constexpr qsizetype kMessageLimit = 999;

bool IsWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void ShowHelpError(const QString &text)
{
    platform::MessageService::Show(text.left(kMessageLimit), platform::MsgOk | platform::MsgIconError, kCaption);
}

} // namespace

void COzmSFPMgr::ShowHelpTopic(const QString &destination)
{
    // The manual opens at its beginning whatever the calling window's section.
    Q_UNUSED(destination);
    OpenManualViaDde();
}

void COzmSFPMgr::OpenManualViaDde()
{
    // The registration of this help client: nothing to register here, so it always succeeds.
    m_dwDdeInstance = 1;
    OpenOnlineManual();
}

void COzmSFPMgr::OpenOnlineManual()
{
    const QString address = TheApp().m_strManualAddress.trimmed();
    const QUrl url(address);
    if (IsWebAddress(url)) {
        switch (help::CurrentNetworkReach()) {
        case help::NetworkReach::Disconnected:
            ShowHelpError(QStringLiteral("Help Manual Error\nSorry, something went wrong. Please check your network "
                                         "connection and try again.\n"));
            return;
        case help::NetworkReach::LocalOnly:
            ShowHelpError(QStringLiteral("Help Manual Error\nSorry, something went wrong. No connection to ") +
                          url.host() + QStringLiteral(" website is available.\n"));
            return;
        case help::NetworkReach::Unknown:
        case help::NetworkReach::Online: break;
        }
    }
    if (platform::HelpService::OpenManual(address))
        return;
    ShowSystemError(0, QStringLiteral("Error launching pdf \"%1.").arg(address.left(900)));
}

void COzmSFPMgr::EndDdeConversation()
{
    m_dwDdeInstance = 0;
}
