// The channel loop of Monitoring Start: each present and selected channel is brought into service with the
// protocol kind of its card, in channel order, one device command sequence after the other.
#include "monitoring/MonitoringControl.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

namespace {

constexpr unsigned kMsgHardwareAccessDenied = 63804;

// Cards whose load resistance is switched on after a successful initialisation.
bool HasLoadResistance(uint8_t card)
{
    return card == 0x23 || card == 0x2D || card == 0x26;
}

// Whether a failure of channel n (1..12) of a protocol kind also becomes an Information line.
bool FailureWritesInfoLine(uint32_t n, int kind)
{
    // Examples: kind 0 failing on channel 2 writes a line, but on channel 3 it does not; kind 3
    // writes one on both.
    if (n == 1)
        return false;
    if (n == 2)
        return kind == 0 || kind == 1 || kind == 3 || kind == 4 || kind == 5;
    return kind == 3 || kind == 4;
}

} // namespace

// Fixed codes are matched first, then the two codes held in the data store, then the LIN and
// digital IO codes. The result is -1 for a code that matches none, which makes InitialiseChannels
// stop.
int CMonitoringControl::ProtocolKindOfCard(uint8_t card)
{
    switch (card) {
    case 0x21:
    case 0x23: return INIT_CAN_82527;
    case 0x22:
    case 0x2D:
    case 0x2F: return INIT_CAN_SJA1000;
    case 0x25:
    case 0x28:
    case 0x26:
    case 0x27: return INIT_CAN_BITRATE;
    case 0x31: return INIT_J1850_PWM;
    case 0x32: return INIT_J1850_VPWM;
    case 0x34: return INIT_J1850_DCX;
    default: break;
    }
    // These two codes are known only at run time and so cannot be case labels. They are tested
    // before the LIN codes and would win if equal to one.
    const BdlcCardCodes &bdlc = COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes;
    if (card == bdlc.nCardCode1 || card == bdlc.nCardCode2)
        return INIT_J1850_VPWM;
    if (card == 0xB1 || card == 0xB2 || card == 0xB3)
        return INIT_LIN;
    if (card == 0x73)
        return INIT_DIGITAL_IO;
    return -1;
}

// Bit c stands for channel index c, as in the present mask, so the two can be tested with the same
// bit. Entries 0 and 2 set give 5.
uint32_t CMonitoringControl::SelectedChannelMask()
{
    uint32_t mask = 0;
    const CTavorlinApp &app = TheApp();
    for (int c = 0; c < 12; ++c)
        if (app.m_anChannelConfig[c] != 0)
            mask |= 1u << c;
    return mask;
}

// A failed channel is noted and the loop goes on, but an unknown card ends it at once. The
// caller's lastStatus comes back unchanged when no channel reaches InitChannel. Where onFailure is
// given, it runs once for each failed channel and once for an unknown card.
ChannelInitOutcome CMonitoringControl::InitialiseChannels(uint32_t lastStatus, const std::function<void()> &onFailure)
{
    ChannelInitOutcome out;
    out.nLastStatus = lastStatus;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const ChannelHwConfig &hw = store->m_ChannelHwConfig;
    CTavorlinApp &app = TheApp();
    const uint32_t selected = SelectedChannelMask();
    static ChannelInitParams s_params; // kept between starts: fields a kind does not use stay as they were
    uint32_t deviceChannelOut = 0;

    for (uint32_t n = 1; n <= 12; ++n) {
        // n counts from 1, while bits and arrays count from 0: channel 3 has bit value 4 and index
        // 2.
        const uint32_t bit = 1u << (n - 1);
        if ((hw.nChannelPresentMask & bit) == 0 || (selected & bit) == 0)
            continue;
        const uint32_t i = n - 1;
        const uint8_t card = hw.abCardType[i];
        const int kind = ProtocolKindOfCard(card);
        // The message replaces the channel names gathered so far, and bUnlistedCard tells the
        // caller that strFailures now holds a full sentence instead of a list.
        if (kind < 0) {
            // An unknown card: nothing after it is initialised.
            // The text may carry the channel's name as its first insert (the English one has none).
            out.strFailures = platform::ResString(kMsgHardwareAccessDenied);
            if (out.strFailures.contains(QLatin1String("%1")))
                out.strFailures = out.strFailures.arg(g_astrChannelNames[i]);
            out.bUnlistedCard = true;
            COzmSFPMgr::GetInstance()->AppendStatusMessage(out.strFailures);
            platform::MessageService::Show(out.strFailures, platform::MsgOk);
            if (onFailure)
                onFailure();
            return out;
        }
        // With neither digital input checked the card is passed over without counting as a
        // failure, and nLastStatus keeps its value.
        if (kind == INIT_DIGITAL_IO && g_bDig1Checked == 0 && g_bDig2Checked == 0)
            continue;

        const uint8_t dch = hw.abChannelMap[i];
        // Chosen by card, not by kind, because cards of one kind keep their timing in different
        // arrays: 0x21 and 0x23 are both INIT_CAN_82527 but read separate register values.
        switch (card) {
        case 0x21:
            s_params.dwParam0 = hw.abBtr0_82527[i];
            s_params.dwParam1 = hw.abBtr1_82527[i];
            break;
        case 0x23:
            s_params.dwParam0 = hw.abBtr0_82527Sw[i];
            s_params.dwParam1 = hw.abBtr1_82527Sw[i];
            break;
        case 0x22:
            s_params.dwParam0 = hw.abBtr0_Sja[i];
            s_params.dwParam1 = hw.abBtr1_Sja[i];
            break;
        case 0x2D:
            s_params.dwParam0 = hw.abBtr0_SjaSw[i];
            s_params.dwParam1 = hw.abBtr1_SjaSw[i];
            break;
        case 0x2F:
            s_params.dwParam0 = hw.abBtr0_SjaFt[i];
            s_params.dwParam1 = hw.abBtr1_SjaFt[i];
            break;
        case 0x25:
        case 0x28:
        case 0x26:
        case 0x27:
            // The stored rate is scaled by 1000 and any remaining fraction is cut off, not
            // rounded: 500.0 becomes 500000.
            s_params.dwParam0 = uint32_t(int64_t(hw.adBitRate[i] * 1000.0));
            s_params.dwParam1 = 0;
            break;
        case 0x31:
            s_params.dwParam0 = hw.abHbccBusRateIndex[i];
            s_params.dwParam1 = hw.abHbccMode[i];
            // The 0 is written explicitly because s_params outlives the call; otherwise a node id
            // from an earlier channel would be sent along in other modes.
            s_params.dwParam2 = hw.abHbccMode[i] == 1 ? hw.abHbccNodeId[i] : 0;
            break;
        case 0x34: s_params.dwParam0 = hw.abDcxBusRateIndex[i]; break;
        // Cards without a label above are told apart by kind, as the codes from the data store can
        // only be recognised that way; 0x32 comes here too.
        default:
            if (kind == INIT_J1850_VPWM) { // VX-DLC and VN-BDLC
                s_params.dwParam0 = hw.abDlcBusRateIndex[i];
            } else if (kind == INIT_LIN) {
                s_params.dwParam0 = hw.abBtr0_Lin[i];
                s_params.dwParam1 = hw.abBtr1_Lin[i];
            } else if (kind == INIT_DIGITAL_IO) {
                // The interval of the IO settings (start-up, configuration load, the IO dialog), low byte first.
                s_params.dwParam0 = app.m_abIoCardBytes[0];
                s_params.dwParam1 = app.m_abIoCardBytes[1];
            }
            break;
        }
        s_params.dwDeviceChannel = dch;
        if (kind == INIT_LIN) {
            app.m_bLin2xCard = (card == 0xB2 || card == 0xB3) ? 1 : 0;
            g_pVXDevice->CardIoctl11800009(dch);
        }
        const uint32_t status = g_pVXDevice->InitChannel(uint32_t(kind), dch, &s_params, 4, &deviceChannelOut);
        out.nLastStatus = status;
        // The names build up as a comma-separated list, and an Information line carries the whole
        // list so far: if channels 2 and 3 both fail with kind 3, the second line names both. The
        // continue keeps the start and load resistance calls below for channels that were
        // initialised.
        if (status != 0) {
            ++out.nFailures;
            if (!out.strFailures.isEmpty())
                out.strFailures += QLatin1Char(',');
            out.strFailures += g_astrChannelNames[i];
            if (FailureWritesInfoLine(n, kind))
                COzmSFPMgr::GetInstance()->AppendStatusMessage(out.strFailures);
            if (onFailure)
                onFailure();
            continue;
        }
        // While a playback is active the channel is initialised but not started here.
        if (g_bPlaybackActive == 0)
            g_pVXDevice->StartBlm(dch);
        // Needs both a card that has the resistance and the channel's own setting switched on.
        if (HasLoadResistance(card) && hw.abLoadResistance[i] != 0)
            g_pVXDevice->CardIoctl11220002(dch, 1);
    }
    return out;
}
