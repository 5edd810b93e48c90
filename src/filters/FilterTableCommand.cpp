// Configuration > Filter Table: carries the filter table image and the radio memory across runs of the receive
// filter table dialog.
#include "app/AppCoreGlobals.h"
#include "app/TavorlinAppCore.h"
#include "filters/FilterTableBank.h"
#include "platform/MessageService.h"

void CTavorlinAppCore::OnFilterTable()
{
    if (m_nChannelMask == 0) {
        platform::MessageService::ShowId(63159, platform::MsgOk);
        return;
    }
    std::unique_ptr<IFilterTableDialog> dlg = MakeFilterTableDialog();
    if (!dlg)
        return; // no filter table dialog in this build: the image stays as it is
    for (int c = 0; c < 12; ++c) {
        const int rows = int(m_arrFilterColumns[c][0].size());
        for (int r = 0; r < rows; ++r) {
            for (int col = 0; col < kFilterColumns; ++col)
                dlg->m_astrTable[c][col].append(m_arrFilterColumns[c][col].value(r));
        }
        dlg->m_anBlock[c] = m_bBlockRadio[c];
        dlg->m_anPass[c] = m_bPassRadio[c];
    }
    g_bFilterTableOpen = 1;
    const int result = dlg->RunModal();
    g_bFilterTableOpen = 0;
    // Cancel cancels: the rows and Pass/Block states stay as the dialog received them (a file that Save wrote
    // meanwhile stays as written). Only OK hands the dialog's table back.
    if (result != IFilterTableDialog::kIdOk)
        return;
    for (int c = 0; c < 12; ++c) {
        for (int col = 0; col < kFilterColumns; ++col)
            m_arrFilterColumns[c][col].clear();
    }
    for (int c = 0; c < 12; ++c) {
        const int rows = int(dlg->m_astrTable[c][0].size());
        for (int r = 0; r < rows; ++r) {
            for (int col = 0; col < kFilterColumns; ++col)
                m_arrFilterColumns[c][col].append(dlg->m_astrTable[c][col].value(r));
        }
        m_bBlockRadio[c] = dlg->m_anBlock[c];
        m_bPassRadio[c] = dlg->m_anPass[c];
    }
}

void CTavorlinAppCore::OnUpdateFilterTable(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 1 && m_bIoCard == 0);
}
