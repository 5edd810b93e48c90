// The ISO 14229 answer handler on the receive road. BM_IsoSegmentedAnswer: a physical 0x22 request answered by
// 4095 bytes (a first frame, the tester's flow control and 585 consecutive frames) through the request list's
// dispatch into the service's records, per answer. BM_IsoForeignFrames: 10,000 frames of an identifier that no
// waiting request takes, offered to a waiting request; nothing is stored and nothing allocated.
#include "BenchSupport.h"

#include "app/AppSettings.h"
#include "platform/PrivateProfile.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/iso/IsoServices.h"

#include <QDir>
#include <QGuiApplication>

namespace {

void SetUpIso()
{
    // A settings folder of its own, without diagnostic INI files: the built-in defaults.
    const QString dir = QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/iso");
    QDir().mkpath(dir);
    SetAppIniFilePath(dir + QStringLiteral("/VXTavorlin.ini"));
    platform::PrivateProfile::ClearCache();
    CreateDiagServiceObjects();
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    d->m_nProtocolMode = 1;
    d->m_nDiagChannel = 1;
    d->m_strDiagProtocol = QStringLiteral("CAN - STD");
    d->m_nUsdtRespId = 0x7E8;
    d->m_pISODiagSID22->m_abPhysReqBytes = {0x22, 0xF1, 0x90};
}

DiagRequestNode *Request(CDiagRequestList *list)
{
    DiagRequestNode *n = list->AddRequest(0x22, 1);
    n->nChannel = 1;
    n->nRequestId = 0x7E0;
    return n;
}

void BM_IsoSegmentedAnswer(benchmark::State &state)
{
    SetUpIso();
    CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    uint8_t echo[8] = {0x03, 0x22, 0xF1, 0x90, 0, 0, 0, 0};
    uint8_t first[8] = {0x1F, 0xFF, 0x62, 0xF1, 0x90, 0, 0, 0};
    uint8_t fc[3] = {0x30, 0, 0};
    uint8_t cf[8] = {0x21, 0, 0, 0, 0, 0, 0, 0};
    uint64_t incomplete = 0;
    for (auto _ : state) {
        list->RemoveAll();
        DiagRequestNode *n = Request(list);
        list->OnDiagFrame(1, 1, 0x7E0, 8, echo, 2);
        list->OnDiagFrame(1, 2, 0x7E8, 8, first, 0);
        list->OnDiagFrame(1, 3, 0x7E0, 3, fc, 2);
        for (int i = 1; i <= 585; ++i) {
            cf[0] = uint8_t(0x20 | (i & 0x0F));
            list->OnDiagFrame(1, uint32_t(3 + i), 0x7E8, 8, cf, 0);
        }
        incomplete += n->bAwaitResponse;
    }
    if (incomplete != 0)
        state.SkipWithError("an answer did not complete");
    state.SetItemsProcessed(int64_t(state.iterations()) * 588);
    list->RemoveAll();
    DeleteDiagServiceObjects();
}
BENCHMARK(BM_IsoSegmentedAnswer)->Unit(benchmark::kMicrosecond);

void BM_IsoForeignFrames(benchmark::State &state)
{
    SetUpIso();
    CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    list->RemoveAll();
    DiagRequestNode *n = Request(list);
    uint8_t data[8] = {0x03, 0x62, 0xF1, 0x90, 0, 0, 0, 0};
    for (auto _ : state) {
        for (uint32_t i = 0; i < 10000; ++i)
            list->OnDiagFrame(1, i, 0x123, 8, data, 0);
    }
    if (n->pResponseFrames != nullptr)
        state.SkipWithError("a foreign frame was stored");
    state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
    list->RemoveAll();
    DeleteDiagServiceObjects();
}
BENCHMARK(BM_IsoForeignFrames)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench_support::RunBenchmarks<QGuiApplication>(argc, argv);
}
