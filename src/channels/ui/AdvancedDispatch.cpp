/*
 * Opens the advanced dialog of one channel's card and carries the channel's settings in and out.
 * The card type picks a dispatch row: a CAN row runs CADCANCONFIG here, and another non-zero row
 * is handed on to OpenNonCanAdvancedRow. CAN settings live in two places, the bit timing in the
 * configuration dialog's work set and the rest in the global hardware configuration. LoadCanDialog
 * and StoreCanDialog therefore have to mirror each other member by member, and storing happens
 * only when the dialog was not cancelled.
 */
#include "channels/ui/AdvancedDispatch.h"

#include "app/TavorlinApp.h"
#include "channels/AdvancedCanRules.h"
#include "channels/AdvancedCanState.h"
#include "channels/ChannelConfigState.h"
#include "channels/ui/AdCanConfig.h"
#include "channels/ui/CanConfig.h"
#include "channels/ui/NonCanAdvancedRows.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "monitor/ui/StatusView.h"

namespace {

// The stored settings of channel c into the dialog ("in" rows of the transfer table).
void LoadCanDialog(CADCANCONFIG &dlg, uint32_t c, bool family82527, const ChannelWorkSet &work)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const ChannelHwConfig &hw = store->m_ChannelHwConfig;
    dlg.m_nBtr0 = work.nBtr0;
    dlg.m_nBtr1 = work.nBtr1;
    dlg.m_nTseg1 = work.anAdvBitTiming[0];
    dlg.m_nTseg2 = work.anAdvBitTiming[1];
    dlg.m_nBrp = work.anAdvBitTiming[2];
    dlg.m_nSjw = work.anAdvBitTiming[3];
    dlg.m_nSampling = work.anAdvBitTiming[4];
    dlg.m_dBitRate = hw.adBitRate[c];
    dlg.m_dBitRateShown = hw.adBitRate[c];
    dlg.m_bHexEntry = hw.abBtrHexBase[c];
    dlg.m_bJ1939 = store->m_abJ1939Channel[c];
    // This family has its own three arrays and returns early, so termination and mode keep the
    // dialog's initial 0 here.
    if (family82527) {
        dlg.m_nOutputControl = hw.abCanOpCtrlReg[c];
        dlg.m_nTransceiver = uint8_t(hw.abCanIntTrsci[c]);
        dlg.m_nErrorReportingLevel = hw.abCanErrRepLev[c];
        return;
    }
    dlg.m_nOutputControl = hw.abSjaOpCtrlReg[c];
    dlg.m_nTransceiver = uint8_t(hw.abSjaIntTrsci[c]);
    dlg.m_nErrorReportingLevel = hw.abSjaErrRepLev[c];
    // One flag serves all channels, and OpenCanAdvancedConfiguration settles it before loading.
    // When it is not 1, the dialog keeps termination 0 instead of the stored value.
    if (hw.bCanAdvancedOption == 1)
        dlg.m_nTermination = uint8_t(hw.abSjaTrm[c]);
    dlg.m_nMode = hw.abSjaMode[c];
}

// The dialog's results back into the stored settings of channel c ("out" rows).
void StoreCanDialog(const CADCANCONFIG &dlg, uint32_t c, bool family82527, ChannelWorkSet &work)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    work.nBtr0 = dlg.m_nBtr0;
    work.nBtr1 = dlg.m_nBtr1;
    work.anAdvBitTiming[0] = dlg.m_nTseg1;
    work.anAdvBitTiming[1] = dlg.m_nTseg2;
    work.anAdvBitTiming[2] = dlg.m_nBrp;
    work.anAdvBitTiming[3] = dlg.m_nSjw;
    work.anAdvBitTiming[4] = dlg.m_nSampling;
    hw.adBitRate[c] = dlg.m_dBitRate;
    // The silent apply takes its rate from this copy, so it has to change together with adBitRate.
    work.dCurrentBitRate = dlg.m_dBitRate;
    hw.abBtrHexBase[c] = dlg.m_bHexEntry;
    store->m_abJ1939Channel[c] = dlg.m_bJ1939;
    if (family82527) {
        hw.abCanOpCtrlReg[c] = dlg.m_nOutputControl;
        hw.abCanIntTrsci[c] = dlg.m_nTransceiver;
        hw.abCanErrRepLev[c] = dlg.m_nErrorReportingLevel;
        return;
    }
    hw.abSjaOpCtrlReg[c] = dlg.m_nOutputControl;
    hw.abSjaIntTrsci[c] = dlg.m_nTransceiver;
    hw.abSjaErrRepLev[c] = dlg.m_nErrorReportingLevel;
    // Same condition as on loading: without it, the 0 of a dialog that never received the stored
    // termination would overwrite it.
    if (hw.bCanAdvancedOption == 1)
        hw.abSjaTrm[c] = dlg.m_nTermination;
    hw.abSjaMode[c] = dlg.m_nMode;
}

void OpenCanAdvancedConfiguration(CCANConfig &config, uint32_t c, uint8_t card)
{
    CTavorlinApp &app = TheApp();
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    // Has to run first: the closing UpdateData(false) writes these same members back to the boxes.
    config.UpdateData(true);
    CanCardFlags flags;
    CanCardFlagsOf(card, &flags);
    app.m_bCan82527Card = flags.bCan82527Card;
    if (!flags.bTerminationFlagKept)
        hw.bCanAdvancedOption = flags.bTerminationSelectable;
    if (config.ValidateChannelNames() == 0)
        return; // the check has shown its message; the controls are left as they are

    g_astrAdvancedChannelNames[c] = AdvancedCanChannelName(c, config.ChannelNameMember(int(c)));
    g_nAdvancedCanSlot = AdvancedSlotOfChannel(c);

    const bool family82527 = flags.bCan82527Card != 0;
    ChannelWorkSet &work = config.Work().m_ChannelWork[c];
    CADCANCONFIG dlg(&config);
    dlg.m_bSingleWire = flags.bSingleWire;
    dlg.m_bFixedTransceiver = flags.bFixedTransceiver;
    dlg.m_bBitRateEntry = flags.bBitRateEntry;
    // The dialog counts channels from 1, so index 0 becomes 1 and index 11 becomes 12.
    dlg.m_nChannel = c + 1;
    LoadCanDialog(dlg, c, family82527, work);
    dlg.DoModal();
    if (dlg.m_bCancelled == 0) {
        StoreCanDialog(dlg, c, family82527, work);
        if (auto *status = dynamic_cast<CStatusView *>(CViewMgr::GetInstance()->m_pStatusView))
            status->ShowSelectedChannelErrorLevel();
    }
    // Runs after Cancel too. It restores the rates read at the start, so a new rate becomes
    // visible only when OnAdvancedConfiguration calls WriteRateBoxes afterwards.
    config.UpdateData(false);
}

} // namespace

void OpenAdvancedConfigurationOf(CCANConfig &config, uint32_t channel)
{
    if (channel >= 12)
        return;
    const uint8_t card = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[channel];
    const int row = AdvancedDispatchRow(card);
    // Row 0 means the card has no advanced dialog; nothing has been read or changed by then.
    if (row == 0)
        return;
    if (IsCanAdvancedRow(row)) {
        OpenCanAdvancedConfiguration(config, channel, card);
        return;
    }
    OpenNonCanAdvancedRow(row, int(channel), &config);
}
