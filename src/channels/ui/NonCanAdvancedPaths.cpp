#include "channels/ui/NonCanAdvancedPaths.h"

#include "app/TavorlinApp.h"
#include "channels/ChannelCardRates.h"
#include "channels/ChannelConfigState.h"
#include "channels/ui/IOAdvConfig.h"
#include "channels/ui/J1850AdvCfgDcx.h"
#include "channels/ui/J1850AdvCfgDlc.h"
#include "channels/ui/J1850AdvCfgHbcc.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/ui/LinAdvCfg.h"
#include "lin/ui/LinNormalAdv.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

AdvancedDialogRunner s_runner;

int Run(QDialog &dlg)
{
    return s_runner ? s_runner(dlg) : dlg.exec();
}

// The J1850 rate of a stored index (four rates on the HBCC card, two on the others); false outside the table.
bool RateOfIndex(uint32_t index, bool fourRates, double *kbps)
{
    static const double kFour[4] = {10.4, 20.8, 41.6, 83.2};
    static const double kTwo[2] = {10.4, 41.6};
    if (index >= (fourRates ? 4u : 2u))
        return false;
    *kbps = fourRates ? kFour[index] : kTwo[index];
    return true;
}

// Before a J1850 dialog: the rate of the stored index into the card's rate, the channel's bus rate and the
// dialog. An index outside the table writes nothing; the dialog then starts from the card's stored rate, so that
// OK without a rate choice keeps the channel's index and rate.
double RateBeforeDialog(uint32_t c, uint32_t index, bool fourRates, double *cardRate)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    double rate = 0.0;
    if (!RateOfIndex(index, fourRates, &rate))
        return *cardRate;
    *cardRate = rate;
    hw.adBitRate[c] = rate;
    return rate;
}

// The rate index a J1850 dialog opens with: the stored one when the table has it, else the index of the rate the
// channel runs at (the rate Hardware Configuration shows), so that the dialog never opens with no rate chosen;
// a rate outside the table too gives an index outside it (no radio set, and OK refuses).
uint32_t IndexShown(uint32_t index, bool fourRates, double channelRate)
{
    double rate = 0.0;
    if (RateOfIndex(index, fourRates, &rate))
        return index;
    for (uint32_t k = 0; RateOfIndex(k, fourRates, &rate); ++k)
        if (std::fabs(rate - channelRate) < 0.05)
            return k;
    return index;
}

void RunHbcc(uint32_t c, QWidget *parent)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    CJ1850AdvCfgHbcc dlg(parent);
    // Working copies: Cancel leaves the channel's lists as they were.
    uint32_t ids[16];
    uint32_t readIds[16];
    uint32_t readData[16];
    std::memcpy(ids, hw.aanHbccFunctionalId[c], sizeof ids);
    std::memcpy(readIds, hw.aanHbccFunctionalReadId[c], sizeof readIds);
    std::memcpy(readData, hw.aanHbccFunctionalReadData[c], sizeof readData);
    dlg.m_nBusRate = IndexShown(hw.abHbccBusRateIndex[c], true, hw.adHbccBusRate[c]);
    dlg.m_nChannelMode = hw.abHbccMode[c];
    dlg.m_pFunctionalIds = ids;
    dlg.m_nFunctionalIdCount = std::min<uint32_t>(hw.abHbccFuncIdCnt[c], 16);
    dlg.m_pFuncReadIds = readIds;
    dlg.m_pFuncReadData = readData;
    dlg.m_nFuncReadCount = std::min<uint32_t>(hw.abHbccFuncReadIdCnt[c], 16);
    dlg.m_nNodeId = hw.abHbccNodeId[c];
    dlg.m_dBusRate = RateBeforeDialog(c, hw.abHbccBusRateIndex[c], true, &hw.adHbccBusRate[c]);
    dlg.OnInitDialog();
    if (Run(dlg) != QDialog::Accepted)
        return;
    hw.abHbccBusRateIndex[c] = dlg.m_nBusRate;
    hw.adHbccBusRate[c] = dlg.m_dBusRate;
    hw.adBitRate[c] = dlg.m_dBusRate;
    hw.abHbccMode[c] = dlg.m_nChannelMode;
    std::memcpy(hw.aanHbccFunctionalId[c], ids, sizeof ids);
    hw.abHbccFuncIdCnt[c] = dlg.m_nFunctionalIdCount;
    std::memcpy(hw.aanHbccFunctionalReadId[c], readIds, sizeof readIds);
    std::memcpy(hw.aanHbccFunctionalReadData[c], readData, sizeof readData);
    hw.abHbccFuncReadIdCnt[c] = dlg.m_nFuncReadCount;
    // A channel left in Monitor mode keeps its node id.
    if (hw.abHbccMode[c] == 1)
        hw.abHbccNodeId[c] = dlg.m_nNodeId;
}

// VX-DLC and VN-BDLC: both use the DLC settings.
void RunDlc(uint32_t c, QWidget *parent)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    CJ1850AdvCfgDlc dlg(parent);
    dlg.m_nBusRate = IndexShown(hw.abDlcBusRateIndex[c], false, hw.adDlcBusRate[c]);
    dlg.m_nProtocol = store->m_anVpwmHeaderMode[c];
    dlg.m_dBusRate = RateBeforeDialog(c, hw.abDlcBusRateIndex[c], false, &hw.adDlcBusRate[c]);
    dlg.OnInitDialog();
    if (Run(dlg) != QDialog::Accepted)
        return;
    hw.abDlcBusRateIndex[c] = dlg.m_nBusRate;
    hw.adDlcBusRate[c] = dlg.m_dBusRate;
    hw.adBitRate[c] = dlg.m_dBusRate;
    store->m_anVpwmHeaderMode[c] = dlg.m_nProtocol;
}

void RunDcx(uint32_t c, QWidget *parent)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    CJ1850AdvCfgDcx dlg(parent);
    dlg.m_nBusRate = IndexShown(hw.abDcxBusRateIndex[c], false, hw.adDcxBusRate[c]);
    dlg.m_nProtocol = store->m_anDcxHeaderMode[c];
    dlg.m_bIfrEnabled = hw.abIfrConfigured[c];
    dlg.m_nIfrFilterLen = int16_t(hw.awIfrFilterDataLength[c]);
    dlg.m_nIfrMaskLen = int16_t(hw.awIfrFilterMaskLength[c]);
    dlg.m_nIfrDataLen = int16_t(hw.awIfrDataLength[c]);
    dlg.m_bNormalizationBit = int16_t(hw.awNormalisationBit[c]);
    dlg.m_nMessageLength = int16_t(hw.awMessageLength[c]);
    // The dialog writes the three byte arrays itself, and only at OK.
    dlg.m_pIfrFilterData = hw.aabIfrFilterData[c];
    dlg.m_pIfrFilterMask = hw.aabIfrFilterMask[c];
    dlg.m_pIfrData = hw.aabIfrData[c];
    dlg.m_dBusRate = RateBeforeDialog(c, hw.abDcxBusRateIndex[c], false, &hw.adDcxBusRate[c]);
    dlg.OnInitDialog();
    if (Run(dlg) != QDialog::Accepted)
        return;
    hw.abDcxBusRateIndex[c] = dlg.m_nBusRate;
    hw.adDcxBusRate[c] = dlg.m_dBusRate;
    hw.adBitRate[c] = dlg.m_dBusRate;
    store->m_anDcxHeaderMode[c] = dlg.m_nProtocol;
    hw.abIfrConfigured[c] = dlg.m_bIfrEnabled;
    hw.awIfrFilterDataLength[c] = uint16_t(dlg.m_nIfrFilterLen);
    hw.awIfrFilterMaskLength[c] = uint16_t(dlg.m_nIfrMaskLen);
    hw.awIfrDataLength[c] = uint16_t(dlg.m_nIfrDataLen);
    hw.awNormalisationBit[c] = uint16_t(dlg.m_bNormalizationBit);
    hw.awMessageLength[c] = uint16_t(dlg.m_nMessageLength);
}

// The new LIN baud rate of a channel: the stored rate, the device bytes of its nearest standard rate, and the
// rates in kbit/s of the value as entered.
void StoreNewLinRate(uint32_t c, int32_t baud)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.anLinBaud[c] = uint32_t(baud);
    StoreLinBaud(baud, c);
    hw.adLinBitRate[c] = baud / 1000.0;
    hw.adBitRate[c] = hw.adLinBitRate[c];
}

void RunLinNormal(uint32_t c, QWidget *parent)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    ClinNormalAdv dlg(parent);
    dlg.m_nBaudRate = hw.anLinBaud[c];
    dlg.m_nChannelMode = hw.abLinMode[c];
    hw.adLinBitRate[c] = hw.anLinBaud[c] / 1000.0;
    dlg.OnInitDialog();
    if (Run(dlg) != QDialog::Accepted)
        return;
    StoreNewLinRate(c, int32_t(dlg.m_nBaudRate));
    hw.abLinMode[c] = uint8_t(dlg.m_nChannelMode & 0xFF);
}

// The float the LIN 2.x dialog hands back, truncated toward zero and kept within the signed 32-bit range.
int32_t TruncatedBaud(float value)
{
    if (!std::isfinite(value))
        return 0;
    const double t = std::trunc(double(value));
    return int32_t(std::clamp(t, -2147483648.0, 2147483647.0));
}

void RunLin2x(uint32_t c, QWidget *parent)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    LinEmulationEntry &lin = TheApp().m_aLinEmulation[c];
    // The dialog edits the LIN settings of the channel whose Advanced button was pressed.
    g_nAdvancedChannel = c;
    CLinAdvCfg dlg(int32_t(c), parent);
    g_fLinBaudRate = float(hw.anLinBaud[c]);
    hw.adLinBitRate[c] = hw.anLinBaud[c] / 1000.0;
    lin.BusRate = QString::asprintf("%.3f", hw.adLinBitRate[c]);
    dlg.OnInitDialog();
    if (Run(dlg) != QDialog::Accepted)
        return;
    StoreNewLinRate(c, TruncatedBaud(g_fLinBaudRate));
    lin.BusRate = QString::asprintf("%.3f", hw.adLinBitRate[c]);
    hw.abLinMode[c] = uint8_t(dlg.m_nChannelMode & 0xFF);
}

void RunIo(QWidget *parent)
{
    // The dialog edits the application's IO settings itself: nothing goes in or out here.
    CIOAdvConfig dlg(parent);
    dlg.OnInitDialog();
    Run(dlg);
}

} // namespace

void SetNonCanDialogRunner(AdvancedDialogRunner runner)
{
    s_runner = std::move(runner);
}

bool RunNonCanAdvancedPath(int row, uint32_t channel, QWidget *parent)
{
    if (channel >= 12)
        return false;
    switch (row) {
    case kRowHbcc: RunHbcc(channel, parent); return true;
    case kRowDlc:
    case kRowBdlc: RunDlc(channel, parent); return true;
    case kRowDcx: RunDcx(channel, parent); return true;
    case kRowLinNormal: RunLinNormal(channel, parent); return true;
    case kRowLin2x: RunLin2x(channel, parent); return true;
    case kRowIo: RunIo(parent); return true;
    default: return false;
    }
}
