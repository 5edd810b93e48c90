// The signal editor choosing every frame of a database imported from a public DBC file in turn (each choice
// queries the frame, its embedded identifiers and, for each signal, its parameter and data type rows again):
//   BM_SignalEditorChooseEachFrame  the average time of one choice through the Frame ID combo.
// Budget (bench/summary.py): under 20 ms a frame on average.
#include "BenchSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SlotByteOrder.h"
#include "database/import/VectorHeadlessImport.h"
#include "database/ui/EdtParam.h"
#include "framework/ui/controls/SimpleLists.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>

namespace {

void BM_SignalEditorChooseEachFrame(benchmark::State &state)
{
    TheApp().m_strTemplateFolder = QStringLiteral(TAVORLIN_BUILD_TEMPLATES);
    QDir().mkpath(QStringLiteral(TAVORLIN_BENCH_DATA_DIR));
    const QString target = QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/signal-editor.mdb");
    QFile::remove(target);
    QString error;
    if (!RunHeadlessImport(QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/opendbc/vw_mqb.dbc"), target, &error)) {
        state.SkipWithError(error.toLocal8Bit().constData());
        return;
    }
    CDbMgr *mgr = CDbMgr::GetInstance();
    mgr->InitSlotNames(12);
    CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[0], target);
    mgr->m_astrDbFileNames[0] = target;
    ReadSlotByteOrder(0);
    CEdtParam dlg;
    dlg.OnInitDialog();
    const int frames = dlg.m_cmbFrameId->count();
    if (frames == 0) {
        state.SkipWithError("no frames listed");
        return;
    }
    int64_t rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) {
            dlg.m_cmbFrameId->setCurrentIndex(i);
            dlg.OnSelchangeFrameId();
            rows += dlg.m_lstSignals->rowCount();
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * frames);
    state.counters["frames"] = double(frames);
    state.counters["rows_per_pass"] = double(rows) / double(state.iterations());
    state.counters["ms_per_frame"] = benchmark::Counter(double(state.iterations()) * frames * 1e-3,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    CDataSourceRegistry::Instance().Remove(mgr->m_astrDsnNames[0]);
}

BENCHMARK(BM_SignalEditorChooseEachFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QApplication>(argc, argv);
}
