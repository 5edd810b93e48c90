// The GMLAN family's handlers on the receive road: a physical ReadMemoryByAddress ($23) of 4,000 bytes, answered
// by a first frame and 571 consecutive frames with the tester's flow control, through the request list's dispatch
// into the service's records. The figure is the time of one answer's 574 frames (the request's echo included).
#include "BenchSupport.h"

#include "app/AppSettings.h"
#include "platform/PrivateProfile.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/gmlan/GmlanServices.h"

#include <QDir>
#include <QGuiApplication>

namespace {

constexpr int kConsecutiveFrames = 571;

void SetUpGmlan()
{
    // A settings folder of its own, without diagnostic INI files: the built-in defaults.
    const QString dir = QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/gmlan");
    QDir().mkpath(dir);
    SetAppIniFilePath(dir + QStringLiteral("/VXTavorlin.ini"));
    platform::PrivateProfile::ClearCache();
    CreateDiagServiceObjects();
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    d->m_nProtocolMode = 0;
    d->m_nDiagChannel = 1;
    d->m_strDiagProtocol = QStringLiteral("CAN - STD");
    d->m_nPhyslAddr = 0x243;
    d->m_nFunctAddr = 0x101;
    d->m_pReadMemByAddr->RebuildRequest();
}

void BM_GmlanMemoryReadAnswer(benchmark::State &state)
{
    SetUpGmlan();
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CDiagRequestList *list = d->m_pRequestList;
    uint8_t echo[8] = {0x06, 0x23, 0x01, 0x20, 0x00, 0x0F, 0xA0, 0};
    uint8_t first[8] = {0x1F, 0xA0, 0x63, 0x01, 0x20, 0x00, 0, 0};
    uint8_t fc[3] = {0x30, 0, 0};
    uint8_t cf[8] = {0x21, 0, 0, 0, 0, 0, 0, 0};
    uint64_t incomplete = 0;
    for (auto _ : state) {
        list->RemoveAll();
        d->m_bRespSeqWrapped = 0;
        DiagRequestNode *n = list->AddRequest(0x23, 1);
        n->nChannel = 1;
        n->nRequestId = 0x243;
        n->bPhysical = 1;
        list->OnDiagFrame(1, 1, 0x243, 7, echo, 2);
        list->OnDiagFrame(1, 2, 0x643, 8, first, 0);
        list->OnDiagFrame(1, 3, 0x243, 3, fc, 2);
        for (int i = 1; i <= kConsecutiveFrames; ++i) {
            cf[0] = uint8_t(0x20 | (i & 0x0F));
            list->OnDiagFrame(1, uint32_t(3 + i), 0x643, 8, cf, 0);
        }
        incomplete += n->bAwaitResponse;
    }
    if (incomplete != 0)
        state.SkipWithError("an answer did not complete");
    state.SetItemsProcessed(int64_t(state.iterations()) * (kConsecutiveFrames + 3));
    list->RemoveAll();
    DeleteDiagServiceObjects();
}
BENCHMARK(BM_GmlanMemoryReadAnswer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench_support::RunBenchmarks<QGuiApplication>(argc, argv);
}
