/*
 * Moves bit timing and bus rates between the data store and the working values of the
 * configuration dialog. OnHardwareConfiguration loads each present channel, calls the installed
 * runner and writes back only if the runner has cleared m_bCancelled. CanSlotsOf decides for both
 * directions which store fields belong to a card, so loading and storing stay matched; cards it
 * does not know go to the J1850 rate calculation instead.
 */
#include "monitoring/HardwareConfiguration.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ProgramGlobals.h"

CanConfigWork g_CanConfigWork;

namespace {

CanConfigRunner s_runner;

// A reset also drops the runner. Until SetCanConfigRunner is called again, the command ends as
// cancelled.
void ResetHardwareConfiguration()
{
    g_CanConfigWork = CanConfigWork();
    s_runner = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetHardwareConfiguration);

enum class Family { Can82527, CanSja, CanFt, Hbcc, Dlc, Dcx, Bdlc, None };

// The card families in the order the command tests them (the fixed codes before the configurable VN-BDLC ones).
Family FamilyOf(uint8_t card)
{
    const BdlcCardCodes &bdlc = COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes;
    switch (card) {
    case 0x21:
    case 0x23: return Family::Can82527;
    case 0x22:
    case 0x2D:
    case 0x25:
    case 0x28:
    case 0x26: return Family::CanSja;
    case 0x2F:
    case 0x27: return Family::CanFt;
    case 0x31: return Family::Hbcc;
    case 0x32: return Family::Dlc;
    case 0x34: return Family::Dcx;
    default: break;
    }
    // Reached only by codes without a fixed family: a BDLC code configured as 0x31 is still
    // treated as Hbcc.
    if (card == bdlc.nCardCode1 || card == bdlc.nCardCode2)
        return Family::Bdlc;
    return Family::None;
}

// The register pair and the bit rates of a CAN card: where the pair is loaded from, where it (and the rate)
// go back, nullptr where nothing is stored.
struct CanSlots {
    uint32_t *loadBtr0, *loadBtr1;
    uint32_t *storeBtr0, *storeBtr1;
    uint32_t *alsoBtr0, *alsoBtr1; // the second pair a Fault Tolerant CAN channel writes
    double *loadRate;
    double *storeRate;
};

// Fills s with pointers into hw for channel i, so writing through them changes the data store
// directly. Returns false with every pointer null for a card that is not a CAN card; the caller
// must not dereference them then.
bool CanSlotsOf(uint8_t card, ChannelHwConfig &hw, int i, CanSlots *s)
{
    *s = CanSlots{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    auto pair = [&](uint32_t *b0, uint32_t *b1) {
        s->loadBtr0 = s->storeBtr0 = &b0[i];
        s->loadBtr1 = s->storeBtr1 = &b1[i];
    };
    switch (card) {
    case 0x21:
        pair(hw.abBtr0_82527, hw.abBtr1_82527);
        s->loadRate = s->storeRate = &hw.adBitRateDw[i];
        return true;
    case 0x23:
        pair(hw.abBtr0_82527Sw, hw.abBtr1_82527Sw);
        s->loadRate = s->storeRate = &hw.adBitRateDw[i];
        return true;
    case 0x22:
        pair(hw.abBtr0_Sja, hw.abBtr1_Sja);
        s->loadRate = s->storeRate = &hw.adBitRateNewDw[i];
        return true;
    case 0x2D:
        pair(hw.abBtr0_SjaSw, hw.abBtr1_SjaSw);
        s->loadRate = s->storeRate = &hw.adBitRateNewDw[i];
        return true;
    case 0x25:
    case 0x28:
        pair(hw.abBtr0_NewDw, hw.abBtr1_NewDw);
        // storeRate stays nullptr here, so the rate is shown to the dialog but not written back
        // after OK; only the register pair is. The same holds for 0x26 and 0x27.
        s->loadRate = &hw.adBitRateNewDw[i];
        return true;
    case 0x26:
        pair(hw.abBtr0_NewSw, hw.abBtr1_NewSw);
        s->loadRate = &hw.adBitRateSw[i];
        return true;
    case 0x2F:
        pair(hw.abBtr0_SjaFt, hw.abBtr1_SjaFt);
        s->loadRate = s->storeRate = &hw.adBitRateFt[i];
        return true;
    case 0x27:
        pair(hw.abBtr0_NewFt, hw.abBtr1_NewFt);
        // A 0x27 channel loads from its own pair but stores to two, which keeps the pair of the
        // 0x2F card equal to it.
        s->alsoBtr0 = &hw.abBtr0_SjaFt[i];
        s->alsoBtr1 = &hw.abBtr1_SjaFt[i];
        s->loadRate = &hw.adBitRateFt[i];
        return true;
    default: return false;
    }
}

// Recomputes the derived J1850 bus rate of a channel from its rate index.
void RecomputeJ1850Rate(Family family, ChannelHwConfig &hw, int i)
{
    // Index 0 gives 10.4 and index 1 gives 41.6; with a higher index the stored rate stays as it
    // was. The Hbcc case differs: there an unknown index sets the rate to 0.0.
    auto twoRates = [](uint32_t index, double *rate) {
        if (index == 0)
            *rate = 10.4;
        else if (index == 1)
            *rate = 41.6;
    };
    switch (family) {
    case Family::Hbcc: hw.adHbccBusRate[i] = GetJ1850BusRateKbps(uint32_t(i)); break;
    case Family::Dlc:
    case Family::Bdlc: twoRates(hw.abDlcBusRateIndex[i], &hw.adDlcBusRate[i]); break;
    case Family::Dcx: twoRates(hw.abDcxBusRateIndex[i], &hw.adDcxBusRate[i]); break;
    default: break;
    }
}

} // namespace

void SetCanConfigRunner(CanConfigRunner runner)
{
    s_runner = std::move(runner);
}

double GetJ1850BusRateKbps(uint32_t channelIndex)
{
    // The argument is a channel, not a rate index, and must be below 12 before it is used on the
    // index table.
    if (channelIndex >= 12)
        return 0.0;
    switch (COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abHbccBusRateIndex[channelIndex]) {
    case 0: return 10.4;
    case 1: return 20.8;
    case 2: return 41.6;
    case 3: return 83.2;
    default: return 0.0;
    }
}

void OnHardwareConfiguration()
{
    CTavorlinApp &app = TheApp();
    if (app.m_nDeviceKind != 3)
        return;
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    CanConfigWork &dlg = g_CanConfigWork;

    for (int i = 0; i < 12; ++i) {
        if ((hw.nChannelPresentMask & (1u << i)) == 0)
            continue;
        const uint8_t card = hw.abCardType[i];
        CanSlots s;
        if (CanSlotsOf(card, hw, i, &s)) {
            ChannelWorkSet &w = dlg.m_ChannelWork[i];
            w.nBtr0 = *s.loadBtr0;
            w.nBtr1 = *s.loadBtr1;
            uint32_t *f = w.anAdvBitTiming;
            // The order of the five values is SEG1, SEG2, BRP, SJW, SAMP; the write-back below
            // relies on the same positions.
            app.GetBitTimingFields(i, &f[0], &f[1], &f[2], &f[3], &f[4]);
            // Both rates start out equal; only dCurrentBitRate is read when storing.
            w.dLoadedBitRate = w.dCurrentBitRate = *s.loadRate;
        } else {
            RecomputeJ1850Rate(FamilyOf(card), hw, i);
        }
    }
    // The enabled flags are copied for all 12 channels, present or not, so the copy back after OK
    // can't bring in a stale flag for an absent channel.
    for (int i = 0; i < 12; ++i)
        dlg.m_ChannelWork[i].bEnabled = app.m_anChannelConfig[i];

    dlg.m_bCancelled = 1; // without a dialog to run nothing is confirmed
    if (s_runner)
        s_runner(dlg);
    // After a cancel the CAN fields and enabled flags in the store are untouched; the J1850 rates
    // recomputed while loading remain.
    if (dlg.m_bCancelled != 0)
        return;

    // The dialog may have reconnected to the device: present channels and cards are read again.
    for (int i = 0; i < 12; ++i) {
        if ((hw.nChannelPresentMask & (1u << i)) == 0)
            continue;
        const uint8_t card = hw.abCardType[i];
        CanSlots s;
        // The slots are looked up anew because they depend on the card code: a channel that
        // changed from 0x22 to 0x2D has to store to another register pair.
        if (CanSlotsOf(card, hw, i, &s)) {
            const ChannelWorkSet &w = dlg.m_ChannelWork[i];
            *s.storeBtr0 = w.nBtr0;
            *s.storeBtr1 = w.nBtr1;
            if (s.alsoBtr0 != nullptr) {
                *s.alsoBtr0 = w.nBtr0;
                *s.alsoBtr1 = w.nBtr1;
            }
            BitTimingFields &f = *app.BitTimingFieldsOfChannel(i);
            f.SEG1 = w.anAdvBitTiming[0];
            f.SEG2 = w.anAdvBitTiming[1];
            f.BRP = w.anAdvBitTiming[2];
            f.SJW = w.anAdvBitTiming[3];
            f.SAMP = w.anAdvBitTiming[4];
            // For a 0x22 card the rate goes back to adBitRateNewDw; for a 0x25 card it is dropped
            // here.
            if (s.storeRate != nullptr)
                *s.storeRate = w.dCurrentBitRate;
        } else {
            // Computed a second time because the rate index may have changed while the dialog ran.
            RecomputeJ1850Rate(FamilyOf(card), hw, i);
        }
    }
    for (int i = 0; i < 12; ++i)
        app.m_anChannelConfig[i] = dlg.m_ChannelWork[i].bEnabled;
}
