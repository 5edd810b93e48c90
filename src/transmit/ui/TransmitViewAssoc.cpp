// Configure Associate Frame of the transmit frame table view: the dialog that stores the associated frame of a
// channel and protocol, and its menu state.
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "app/MonitoringFlags.h"
#include "transmit/TransmitTableFiles.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/ConfigAssociateFrame.h"
#include "transmit/ui/TransmitView.h"

void CTransmitView::OnConfigureAssociateFrame()
{
    CConfigAssociateFrame dialog(nullptr);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    // The frames the table file carries changed: the table is edited and its part of the configuration too.
    CTavorlinApp &app = TheApp();
    app.m_bTftEdited = 1;
    app.m_bTftDataSaveStatus = 1;
    app.m_wChangeMask |= kTftChangeBit;
    tft::TableChangedNotice();
}

void CTransmitView::OnUpdateConfigureAssociateFrame(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline != 0 && RowCount() > 0);
}
