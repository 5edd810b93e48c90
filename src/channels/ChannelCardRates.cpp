#include "channels/ChannelCardRates.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/DeviceConnection.h"

const int32_t kLinStandardBaudRates[13] = {1202, 1302, 1953, 2404,  2604,  3906, 4808,
                                           5208, 7813, 9615, 10417, 15625, 19231};

double CalcCanBitRateKbps(uint32_t btr0, uint32_t btr1)
{
    const uint32_t brp = btr0 & 0x3F;
    const uint32_t tseg1 = btr1 & 0x0F;
    const uint32_t tseg2 = (btr1 >> 4) & 0x07;
    const uint32_t divisor = (tseg1 + tseg2 + 3) * (2 * brp + 2);
    return 16000000.0 / double(divisor) / 1000.0;
}

uint16_t CombineLinBaudBytes(uint16_t low, uint16_t high)
{
    return uint16_t((high << 8) | low);
}

uint32_t SnapLinBaudRate(int32_t *baud)
{
    const int32_t *t = kLinStandardBaudRates;
    int32_t v = *baud;
    if (v < t[0]) {
        *baud = t[0];
        return 1;
    }
    if (v > t[12]) {
        *baud = t[12];
        return 1;
    }
    for (int i = 0; i < 12; ++i) {
        if (v == t[i])
            return 1;
        if (t[i] < v && v < t[i + 1]) {
            *baud = (v - t[i] <= t[i + 1] - v) ? t[i] : t[i + 1];
            return 1;
        }
    }
    return v == t[12] ? 1 : 0;
}

void StoreLinBaud(int32_t baud, uint32_t channel)
{
    if (channel >= 12)
        return;
    int32_t snapped = baud;
    if (SnapLinBaudRate(&snapped) == 0)
        return;
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abBtr0_Lin[channel] = uint32_t(snapped) & 0xFF;
    hw.abBtr1_Lin[channel] = (uint32_t(snapped) >> 8) & 0xFF;
}

bool IsBdlcCard(uint8_t card)
{
    const BdlcCardCodes &bdlc = COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes;
    return card != 0 && (card == bdlc.nCardCode1 || card == bdlc.nCardCode2);
}

bool IsCanFamilyCard(uint8_t card)
{
    switch (card) {
    case 0x21:
    case 0x23:
    case 0x22:
    case 0x2D:
    case 0x2F:
    case 0x25:
    case 0x28:
    case 0x26:
    case 0x27: return true;
    default: return false;
    }
}

void SetCardTypeName(uint32_t channel)
{
    // One naming rule for the connection and the dialog's refresh.
    if (channel < 12)
        TheApp().AssignCardTypeName(int(channel));
}

BusRateRule ApplyBusRateRule(uint32_t i, bool fromIndex, uint32_t *btr0, uint32_t *btr1)
{
    if (i >= 12)
        return BusRateRule::None;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    if ((hw.nChannelPresentMask & (1u << i)) == 0)
        return BusRateRule::None;
    const uint8_t card = hw.abCardType[i];

    auto controller = [&](uint32_t b0, uint32_t b1, double *rateField) {
        *rateField = CalcCanBitRateKbps(b0, b1);
        hw.adBitRate[i] = *rateField;
        if (btr0 != nullptr) {
            *btr0 = b0;
            *btr1 = b1;
        }
        return BusRateRule::Controller;
    };
    auto rateEntry = [&](uint32_t b0, uint32_t b1, double rate) {
        hw.adBitRate[i] = rate;
        if (btr0 != nullptr) {
            *btr0 = b0;
            *btr1 = b1;
        }
        return BusRateRule::RateEntry;
    };
    // The J1850 rate of an index; an index outside the table leaves both rates.
    auto j1850 = [&](uint32_t index, int count, double *rateField) {
        static const double kRates[4] = {10.4, 20.8, 41.6, 83.2};
        static const double kTwoRates[2] = {10.4, 41.6};
        if (fromIndex) {
            if (index >= uint32_t(count))
                return BusRateRule::J1850;
            *rateField = count == 4 ? kRates[index] : kTwoRates[index];
        }
        hw.adBitRate[i] = *rateField;
        return BusRateRule::J1850;
    };

    // Fixed codes first, in the table's order; a VN-BDLC code equal to one of them takes that card's rule.
    switch (card) {
    case 0x21: return controller(hw.abBtr0_82527[i], hw.abBtr1_82527[i], &hw.adBitRateDw[i]);
    case 0x23: return controller(hw.abBtr0_82527Sw[i], hw.abBtr1_82527Sw[i], &hw.adBitRateDw[i]);
    case 0x22: return controller(hw.abBtr0_Sja[i], hw.abBtr1_Sja[i], &hw.adBitRateNewDw[i]);
    case 0x25:
    case 0x28: return rateEntry(hw.abBtr0_NewDw[i], hw.abBtr1_NewDw[i], hw.adBitRateNewDw[i]);
    case 0x2D: return controller(hw.abBtr0_SjaSw[i], hw.abBtr1_SjaSw[i], &hw.adBitRateNewDw[i]);
    case 0x26: return rateEntry(hw.abBtr0_NewSw[i], hw.abBtr1_NewSw[i], hw.adBitRateSw[i]);
    case 0x2F: return controller(hw.abBtr0_SjaFt[i], hw.abBtr1_SjaFt[i], &hw.adBitRateFt[i]);
    case 0x27: return rateEntry(hw.abBtr0_NewFt[i], hw.abBtr1_NewFt[i], hw.adBitRateFt[i]);
    case 0x31: return j1850(hw.abHbccBusRateIndex[i], 4, &hw.adHbccBusRate[i]);
    case 0x32: return j1850(hw.abDlcBusRateIndex[i], 2, &hw.adDlcBusRate[i]);
    case 0x34: return j1850(hw.abDcxBusRateIndex[i], 2, &hw.adDcxBusRate[i]);
    default: break;
    }
    if (IsBdlcCard(card))
        return j1850(hw.abDlcBusRateIndex[i], 2, &hw.adDlcBusRate[i]);
    if (card == 0xB1 || card == 0xB2 || card == 0xB3) {
        hw.anLinBaud[i] = CombineLinBaudBytes(uint16_t(hw.abBtr0_Lin[i]), uint16_t(hw.abBtr1_Lin[i]));
        hw.adLinBitRate[i] = hw.anLinBaud[i] / 1000.0;
        hw.adBitRate[i] = hw.adLinBitRate[i];
        return BusRateRule::Lin;
    }
    return BusRateRule::None;
}
