// Help: every window's help key opens the program's manual (a setting of the application) with the desktop's
// viewer. There is no DDE and no internet probe on this platform; when the manual cannot be opened the user is
// told so in the message of the failed launch.
#include "framework/OzmSFPMgr.h"

#include "app/TavorlinApp.h"
#include "platform/DesktopServices.h"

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
    const QString address = TheApp().m_strManualAddress;
    if (platform::HelpService::OpenManual(address))
        return;
    ShowSystemError(0, QStringLiteral("Error launching pdf \"%1.").arg(address.left(900)));
}

void COzmSFPMgr::EndDdeConversation()
{
    m_dwDdeInstance = 0;
}
