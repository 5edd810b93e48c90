/*
 * Runs two installers and sets a transmit frame table command that reaches the application object
 * when invoked.
 */
#include "app/ui/ViewHooks.h"

#include "app/TavorlinApp.h"
#include "app/ui/DocTemplate.h"
#include "mainframe/ui/LaunchFrameReopen.h"
#include "monitor/ui/TransmitFrameTableCommand.h"

void InstallViewHooks()
{
    InstallDocTemplateOpener();
    InstallLaunchFrameReopen();
    SetTransmitFrameTableCommand([] { TheApp().OnTransmitFrameTable(); });
}
