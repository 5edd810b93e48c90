#include "shell/ViewHooks.h"

#include "app/TavorlinApp.h"
#include "monitor/ui/TransmitFrameTableCommand.h"
#include "shell/DocTemplate.h"
#include "shell/LaunchFrameReopen.h"

void InstallViewHooks()
{
    InstallDocTemplateOpener();
    InstallLaunchFrameReopen();
    SetTransmitFrameTableCommand([] { TheApp().OnTransmitFrameTable(); });
}
