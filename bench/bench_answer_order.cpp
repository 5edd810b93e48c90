// The grouping of a request's answers by ECU that every response view draw and log walk runs: 40,000 response
// records, once as single-frame answers of as many identifiers, once as 10,000 ECUs' segmented answers (first
// frame, the tester's flow control on the paired identifier, two consecutive frames), each kind of record of all
// ECUs in turn. Goal: below 10 ms a call for either.
#include "BenchSupport.h"

#include "diagnostics/DiagAnswerOrder.h"
#include "diagnostics/DiagRequestList.h"

#include <QCoreApplication>

#include <vector>

namespace {

constexpr uint32_t kRecords = 40000;

uint32_t AnswerId(uint32_t i)
{
    return 0x18000000u | (i << 8) | 0xF1u;
}

uint32_t TesterId(uint32_t answer)
{
    return (answer & 0x1FFF0000u) | (answer & 0xFFu) << 8 | (answer >> 8 & 0xFFu);
}

void Link(std::vector<DiagFrameRecord> &records)
{
    for (size_t i = 0; i + 1 < records.size(); ++i)
        records[i].pNext = &records[i + 1];
}

void Run(benchmark::State &state, std::vector<DiagFrameRecord> &records)
{
    Link(records);
    size_t grouped = 0;
    for (auto _ : state) {
        const std::vector<const DiagFrameRecord *> order = answerorder::ByEcu(records.data());
        grouped = order.size();
        benchmark::DoNotOptimize(order.data());
    }
    if (grouped != records.size())
        state.SkipWithError("records were lost");
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(records.size()));
}

void BM_AnswerOrderDistinctIds(benchmark::State &state)
{
    std::vector<DiagFrameRecord> records(kRecords);
    const uint8_t single[8] = {0x03, 0x62, 0xF1, 0x90, 0xAA, 0xAA, 0xAA, 0xAA};
    for (uint32_t i = 0; i < kRecords; ++i) {
        records[i].Fill(AnswerId(i), 8, single);
        records[i].bMessageStart = 1;
    }
    Run(state, records);
}
BENCHMARK(BM_AnswerOrderDistinctIds)->Unit(benchmark::kMillisecond);

void BM_AnswerOrderSegmented(benchmark::State &state)
{
    constexpr uint32_t ecus = kRecords / 4;
    std::vector<DiagFrameRecord> records(kRecords);
    const uint8_t first[8] = {0x10, 0x14, 0x62, 0xF1, 0x90, 0x31, 0x47, 0x31};
    const uint8_t fc[3] = {0x30, 0x00, 0x00};
    for (uint32_t i = 0; i < ecus; ++i) {
        DiagFrameRecord &ff = records[i];
        ff.Fill(AnswerId(i), 8, first);
        ff.bMessageStart = 1;
        ff.bSingleFrame = 0;
        DiagFrameRecord &control = records[ecus + i];
        control.Fill(TesterId(AnswerId(i)), 3, fc);
        control.bFlowControl = 1;
        control.bSingleFrame = 0;
        for (uint32_t k = 0; k < 2; ++k) {
            const uint8_t cf[8] = {uint8_t(0x21 + k), 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47};
            DiagFrameRecord &c = records[(2 + k) * ecus + i];
            c.Fill(AnswerId(i), 8, cf);
            c.bSingleFrame = 0;
        }
    }
    Run(state, records);
}
BENCHMARK(BM_AnswerOrderSegmented)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QCoreApplication>(argc, argv);
}
