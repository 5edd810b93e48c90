// The diagnostic response view's two heavy paths: BM_RespRedraw draws a stored request of 586 frames (one request
// frame, a first frame and 584 consecutive frames) into the view; BM_RespLogBuild builds the log of 1,000 stored
// requests of one request and two response frames each. Goal: below 50 ms a redraw and below 100 ms a log.
#include "BenchSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/RespLogSave.h"
#include "diagnostics/ui/RespView.h"

#include <QApplication>

namespace {

DiagFrameRecord *Add(CDiagRequestList &list, DiagRequestNode *node, bool request, uint32_t id,
                     std::initializer_list<uint8_t> bytes, bool start, bool single)
{
    list.m_pCollecting = node;
    DiagFrameRecord *r = list.AddFrameRecord(node->nSid, request ? 1 : 0);
    const std::vector<uint8_t> data(bytes);
    r->Fill(id, uint32_t(data.size()), data.data());
    r->bMessageStart = start ? 1 : 0;
    r->bSingleFrame = single ? 1 : 0;
    return r;
}

void BM_RespRedraw(benchmark::State &state)
{
    CreateDiagServiceObjects();
    CDiagRequestList &list = *CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    list.RemoveAll();
    DiagRequestNode *node = list.AddRequest(0x1A, 1);
    Add(list, node, true, 0x241, {0x02, 0x1A, 0x90}, true, true);
    Add(list, node, false, 0x641, {0x1F, 0xFF, 0x5A, 0x90, 0x31, 0x47, 0x31, 0x59}, true, false);
    for (int i = 0; i < 584; ++i)
        Add(list, node, false, 0x641, {uint8_t(0x20 | (i & 15)), 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47}, false,
            false);
    CRespView view;
    for (auto _ : state) {
        node->bDone = 1;
        view.RefreshDisplay();
    }
    list.RemoveAll();
    DeleteDiagServiceObjects();
}
BENCHMARK(BM_RespRedraw)->Unit(benchmark::kMillisecond);

void BM_RespLogBuild(benchmark::State &state)
{
    CreateDiagServiceObjects();
    CDiagRequestList &list = *CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    list.RemoveAll();
    for (int i = 0; i < 1000; ++i) {
        DiagRequestNode *node = list.AddRequest(0x04, 1);
        Add(list, node, true, 0x7E0, {0x01, 0x04}, true, true);
        Add(list, node, false, 0x7E8, {0x10, 0x09, 0x44, 1, 2, 3, 4, 5}, true, false);
        Add(list, node, false, 0x7E8, {0x21, 6, 7}, false, false);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(resplog::BuildLog(list));
    list.RemoveAll();
    DeleteDiagServiceObjects();
}
BENCHMARK(BM_RespLogBuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QApplication>(argc, argv);
}
