// Menu commands of the application object that open the configuration dialogs of other subsystems, the enable
// rules of their items and the feature toggle buttons of the toolbar.
#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/TavorlinAppCore.h"
#include "platform/MessageService.h"

using platform::MessageService;

// Makes no check of its own; the conditions for this command are in OnUpdateTriggerConfiguration.
void CTavorlinAppCore::OnTriggerConfiguration()
{
    RunAppDialog(AppDialog::MultiTrigConfig);
}

// Having no channel in use and having an IO combination are refused with the same message, before
// the dialog is opened.
void CTavorlinAppCore::OnFrameResponder()
{
    if (m_nChannelMask == 0 || m_bIoCombination != 0) {
        MessageService::ShowId(63159, platform::MsgOk);
        return;
    }
    RunAppDialog(AppDialog::FrameResponder);
}

// Only a missing channel is refused here; unlike OnFrameResponder, it does not look at
// m_bIoCombination.
void CTavorlinAppCore::OnSetupDiagnosticConfiguration()
{
    if (m_nChannelMask == 0) {
        MessageService::ShowId(63159, platform::MsgOk);
        return;
    }
    RunAppDialog(AppDialog::DiagSetup);
}

// Both flags are compared with exactly 1, so any other nonzero value leaves the item disabled.
void CTavorlinAppCore::OnUpdateTriggerConfiguration(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1 && g_bBufferTriggered == 1);
}

void CTavorlinAppCore::OnUpdateBufferConfiguration(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1);
}

void CTavorlinAppCore::OnUpdateHardwareConfiguration(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1);
}

// Needs monitoring to be running, the reverse of the offline rules around it, as well as a channel
// in use and no IO card.
void CTavorlinAppCore::OnUpdateStatisticsView(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 0 && m_nChannelMask != 0 && m_bIoCard == 0);
}

// OnUpdateToggleFilter raises g_bConfigModified each time it runs, so after that update the
// offline state decides.
void CTavorlinAppCore::OnUpdateFrameResponder(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1 && g_bConfigModified == 1);
}

void CTavorlinAppCore::OnUserConfiguredScheduler()
{
    RunAppDialog(AppDialog::UcsMain);
}

void CTavorlinAppCore::OnProgramBlocks()
{
    RunAppDialog(AppDialog::PgmBlock);
}

void CTavorlinAppCore::OnUpdateUserConfiguredScheduler(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1 && g_bConfigModified != 0);
}

void CTavorlinAppCore::OnUpdateProgramBlocks(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1);
}

void CTavorlinAppCore::OnUpdateStartPlayback(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1 && g_bConfigModified != 0);
}

void CTavorlinAppCore::OnUpdateImportDatabase(CCmdUI *cmd) const
{
    // The import formats are the sub-menu's own items; the bare command has nothing to run.
    cmd->Enable(false);
}

void CTavorlinAppCore::OnUpdateSaveDiagnosticConfiguration(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1);
}

void CTavorlinAppCore::OnUpdateLoadDiagnosticConfiguration(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1);
}

void CTavorlinAppCore::OnUpdateSetupDiagnosticConfiguration(CCmdUI *cmd) const
{
    // With an IO card the item keeps whatever state it had.
    if (m_bIoCard == 0)
        cmd->Enable(true);
}

void CTavorlinAppCore::OnUpdateOfflineOnly(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1);
}

void CTavorlinAppCore::OnUpdateAlwaysDisabled(CCmdUI *cmd) const
{
    cmd->Enable(false);
}

// Several commands share a dialog and differ only in the global flags, which must be set before it
// opens. For example, 32777 and 32948 both open MsgData, the first with g_bDiagFrameMode 0 and the
// second with 1. That flag keeps its value afterwards, which is why each of these commands sets it
// anew. An unknown command does nothing.
void CTavorlinAppCore::OnDatabaseEditor(uint32_t command)
{
    switch (command) {
    case 32771: RunAppDialog(AppDialog::AssociateDatabase); break;
    case 32777:
        g_bDiagFrameMode = 0;
        RunAppDialog(AppDialog::MsgData);
        break;
    case 32778:
        g_bDiagFrameMode = 0;
        RunAppDialog(AppDialog::EdtParam);
        break;
    case 32779: RunAppDialog(AppDialog::UnitDesc); break;
    case 32948:
        g_bDiagFrameMode = 1;
        RunAppDialog(AppDialog::MsgData);
        break;
    case 32949:
        g_bDiagFrameMode = 1;
        // Raised around this one call and lowered after it, so a later 32778, which opens the same
        // dialog, does not inherit it.
        g_bDiagSignalEditor = 1;
        RunAppDialog(AppDialog::EdtParam);
        g_bDiagSignalEditor = 0;
        break;
    case 32950: RunAppDialog(AppDialog::FuncAddrData); break;
    default: break;
    }
}

void CTavorlinAppCore::OnGlobalOptions()
{
    // The runner replaces any open Global Options dialog by a fresh one.
    RunAppDialog(AppDialog::GlobalOptions);
}

// ---- Feature toggles

void CTavorlinAppCore::OnToggleFilter()
{
    // The flag flips first and the handler follows its new value: from 0 it becomes 1 and
    // OnFilterOn runs, while any nonzero value becomes 0 and OnFilterOff runs.
    m_bEnableFiltering = m_bEnableFiltering == 0 ? 1 : 0;
    if (m_bEnableFiltering != 0)
        OnFilterOn();
    else
        OnFilterOff();
}

void CTavorlinAppCore::OnToggleResponder()
{
    // The user's choice flips even when the responder is unavailable, but g_bFrameResponderOn
    // follows only when it is available. With both members at 0, the choice becomes 1 and the
    // global keeps its value.
    m_bResponderEnabled = m_bResponderEnabled == 0 ? 1 : 0;
    if (m_bResponderAvailable != 0)
        g_bFrameResponderOn = m_bResponderEnabled;
    // Adds its bit with OR, so changes already noted in the mask are kept.
    m_wChangeMask |= 0x80;
    m_bConfigSaved = 0;
}

// Records the choice and marks the setting as changed; unlike the responder toggle, it sets no
// separate running flag here.
void CTavorlinAppCore::OnToggleUcs()
{
    m_bUcsEnabled = m_bUcsEnabled == 0 ? 1 : 0;
    m_bConfigSaved = 0;
    m_bUcsSettingChanged = 1;
}

// As with the responder, the choice always flips, while g_bProgramBlocksOn takes it over only if
// program blocks are available.
void CTavorlinAppCore::OnToggleProgramBlocks()
{
    m_bProgramBlocksEnabled = m_bProgramBlocksEnabled == 0 ? 1 : 0;
    if (m_bProgramBlocksAvailable != 0)
        g_bProgramBlocksOn = m_bProgramBlocksEnabled;
}

void CTavorlinAppCore::OnUpdateToggleFilter(CCmdUI *cmd) const
{
    // The idle update keeps the configuration-modified flag set, which the Frame Responder, User Configured
    // Scheduler, Start Playback and Clear Buffer items and the exit prompt rely on.
    g_bConfigModified = 1;
    cmd->Enable(true);
    cmd->SetCheck(m_bEnableFiltering != 0);
}

// The check mark shows the stored choice even while the button is disabled.
void CTavorlinAppCore::OnUpdateToggleResponder(CCmdUI *cmd) const
{
    cmd->Enable(m_bResponderAvailable != 0 && g_bOffline == 1);
    cmd->SetCheck(m_bResponderEnabled != 0);
}

void CTavorlinAppCore::OnUpdateToggleUcs(CCmdUI *cmd) const
{
    cmd->Enable(m_bUcsScriptHasLines != 0 && g_bOffline == 1);
    cmd->SetCheck(m_bUcsEnabled != 0);
}

// Not const like the other update handlers, because it can withdraw the availability of the
// program blocks.
void CTavorlinAppCore::OnUpdateToggleProgramBlocks(CCmdUI *cmd)
{
    cmd->SetCheck(m_bProgramBlocksEnabled != 0);
    // Returns before the stale flag is read, so staleness is acted on only while offline with
    // blocks still available.
    if (m_bProgramBlocksAvailable == 0 || g_bOffline != 1) {
        cmd->Enable(false);
        return;
    }
    // Once stale blocks clear the availability, this update disables the button and later ones
    // leave at the test above until something sets it again. OnToggleProgramBlocks then also stops
    // passing the choice on to g_bProgramBlocksOn.
    if (g_bProgramBlockStale != 0)
        m_bProgramBlocksAvailable = 0;
    cmd->Enable(m_bProgramBlocksAvailable != 0);
}
