// CVXKorvane: bus load measurement: the start and report commands of the device's bus load service and the
// handling of its reports: the stored load and the zero points by report position, the statistics view's cells
// in the column of the report's own channel (a channel without a column shows nowhere).
#include "device/VXKorvane.h"

#include "app/TavorlinApp.h"
#include "device/BlmBaseline.h"
#include "device/sinks/StatisticsView.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/ProgramGlobals.h"
#include "device/sinks/StatisticsColumns.h"

BlmBaseline g_aBlmBaseline[12];

namespace {
void ResetBaselines()
{
    for (BlmBaseline &b : g_aBlmBaseline)
        b = BlmBaseline();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetBaselines);

// Offsets in the report data (after the 8-byte response head).
constexpr uint32_t kAverage = 4;
constexpr uint32_t kPeak = 8;
constexpr uint32_t kRx = 12;
constexpr uint32_t kTx = 16;
constexpr uint32_t kRxLost = 20;
constexpr uint32_t kTxLost = 24;
constexpr uint32_t kRxErrors = 28;
constexpr uint32_t kTxErrors = 32;
constexpr uint32_t kReportSize = 36;

QString LoadText(uint16_t hundredths)
{
    return QString::asprintf("%4.2f", hundredths / 100.0);
}

// A counter above its zero point as "%ld" of the signed 32-bit difference; below it "0".
QString CounterText(uint32_t value, uint32_t zero)
{
    const QString text = QString::asprintf("%ld", long(int32_t(value - zero)));
    return text.contains(QLatin1Char('-')) ? QStringLiteral("0") : text;
}

bool ViewOpen()
{
    return g_pStatisticsView && g_pStatisticsView->WindowExists();
}

// The view's column of the channel while the view is open and the channel has one; else 0.
int ViewColumnOf(uint32_t logicalChannel)
{
    return ViewOpen() ? int(StatisticsColumnOfChannel(logicalChannel)) : 0;
}
} // namespace

uint32_t BlmDisplayPosition(uint32_t channelMask, uint32_t logicalChannel)
{
    if (logicalChannel < 1 || logicalChannel > 12)
        return 0;
    if (!((channelMask >> (logicalChannel - 1)) & 1u))
        return 0; // a disabled channel has no column
    uint32_t p = 0;
    for (uint32_t c = 0; c < logicalChannel; ++c)
        p += (channelMask >> c) & 1u;
    return p;
}

uint32_t CVXKorvane::StartBlm(uint8_t deviceChannel)
{
    uint8_t p[8];
    kor::PutU32(p, 1);
    kor::PutU32(p + 4, 60000);
    const uint32_t n =
        kor::BuildCommand(m_abTransmit, ClientId(), kor::AddrBusLoad, deviceChannel, kor::CMD_BLM_START, 0, p, 8);
    return SendCommandNoWait(m_abTransmit, n);
}

uint32_t CVXKorvane::RequestBlmReport(int32_t logicalChannel)
{
    if (logicalChannel < 1 || logicalChannel > 12)
        return VX_NO_SUCH_CHANNEL;
    const uint8_t zeros[36] = {};
    const uint8_t deviceChannel = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[logicalChannel - 1];
    const uint32_t n = kor::BuildCommand(m_abTransmit, ClientId(), kor::AddrBusLoad, deviceChannel, kor::CMD_BLM_REPORT,
                                         0, zeros, sizeof zeros);
    return SendCommandNoWait(m_abTransmit, n);
}

uint32_t CVXKorvane::OnBlmReport(uint32_t logicalChannel)
{
    kor::KorResponseView r;
    if (!m_pDispatchMessage || !kor::ParseResponse(m_pDispatchMessage, m_nDispatchLength, &r) ||
        r.nResultLength < kReportSize)
        return 0; // a report without all its fields changes nothing
    if (COzmSFPMgr::GetInstance()->CountEnabledChannels() == 0)
        return 0;
    CTavorlinApp &app = TheApp();
    const uint32_t p = BlmDisplayPosition(app.m_dwChannelMask, logicalChannel);
    if (p == 0 || p > 12)
        return 0;
    const uint8_t *d = r.pResult;
    const uint16_t average = kor::GetU16(d + kAverage);
    const uint16_t peak = kor::GetU16(d + kPeak);
    const bool zeroOnly = StatisticsCardZeroOnly(app.m_astrCardTypeName[logicalChannel - 1]);
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    if (!zeroOnly)
        g->m_afBusLoad[p] = float(average / 100.0);
    BlmBaseline &zero = g_aBlmBaseline[p - 1];
    const int column = ViewColumnOf(logicalChannel);
    if (app.m_bResetBusStatistics || zeroOnly) {
        zero.nRxFrames = kor::GetU32(d + kRx);
        zero.nTxFrames = kor::GetU32(d + kTx);
        zero.nTxLost = kor::GetU32(d + kTxLost);
        zero.nRxLost = kor::GetU32(d + kRxLost);
        zero.nTxErrors = kor::GetU32(d + kTxErrors);
        zero.nRxErrors = kor::GetU32(d + kRxErrors);
        if (column != 0) {
            for (StatisticsRow row :
                 {StatRowTxFrames, StatRowRxFrames, StatRowTxLost, StatRowRxLost, StatRowTxErrors, StatRowRxErrors})
                g_pStatisticsView->SetCellText(row, column, QStringLiteral("0"));
            g_pStatisticsView->SetCellText(StatRowAverageLoad, column, QStringLiteral("0.00"));
            g_pStatisticsView->SetCellText(StatRowPeakLoad, column, QStringLiteral("0.00"));
        }
    } else if (column != 0) {
        CStatisticsView *v = g_pStatisticsView;
        v->SetCellText(StatRowRxFrames, column, CounterText(kor::GetU32(d + kRx), zero.nRxFrames));
        v->SetCellText(StatRowTxFrames, column, CounterText(kor::GetU32(d + kTx), zero.nTxFrames));
        v->SetCellText(StatRowPeakLoad, column, LoadText(peak));
        v->SetCellText(StatRowAverageLoad, column, LoadText(average));
        v->SetCellText(StatRowTxLost, column, CounterText(kor::GetU32(d + kTxLost), zero.nTxLost));
        v->SetCellText(StatRowRxLost, column, CounterText(kor::GetU32(d + kRxLost), zero.nRxLost));
        v->SetCellText(StatRowTxErrors, column, CounterText(kor::GetU32(d + kTxErrors), zero.nTxErrors));
        v->SetCellText(StatRowRxErrors, column, CounterText(kor::GetU32(d + kRxErrors), zero.nRxErrors));
    }
    return 0;
}

void CVXKorvane::OnBlmLoadReport(uint32_t logicalChannel)
{
    const int column = ViewColumnOf(logicalChannel);
    if (column == 0)
        return;
    kor::KorResponseView r;
    if (!m_pDispatchMessage || !kor::ParseResponse(m_pDispatchMessage, m_nDispatchLength, &r) ||
        r.nResultLength < kPeak + 2)
        return;
    g_pStatisticsView->SetCellText(StatRowPeakLoad, column, LoadText(kor::GetU16(r.pResult + kPeak)));
    g_pStatisticsView->SetCellText(StatRowAverageLoad, column, LoadText(kor::GetU16(r.pResult + kAverage)));
}
