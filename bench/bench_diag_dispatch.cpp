// The diagnostic frame dispatch and the diagnostic configuration save. BM_DiagFrameDispatch: 1,000 requests in
// the request list (the newest waiting), ResponsePadding on, one frame through OnDiagFrame to a recording handler:
// below 2 us (median). BM_DiagConfigSave: the ".cfg" save of a fresh program: below 50 ms.
#include "BenchSupport.h"

#include "app/AppSettings.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/DiagStartup.h"
#include "diagnostics/iso/IsoServices.h"
#include "platform/PrivateProfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace {

QString DataDir()
{
    const QString dir = QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/diag");
    QDir().mkpath(dir);
    return dir;
}

// A settings folder of its own, with the padding correction on, and the service objects made.
void SetUpDiagnostics()
{
    const QString ini = DataDir() + QStringLiteral("/VXTavorlin.ini");
    QFile f(ini);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write("[PAD_RESP]\r\nResponsePadding=1\r\n");
    f.close();
    // A settings file as the program meets it: written long before (a file changed in the last seconds is read
    // again at every frame until it has settled).
    if (f.open(QIODevice::ReadWrite)) {
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
        f.close();
    }
    SetAppIniFilePath(ini);
    platform::PrivateProfile::ClearCache();
    CreateDiagServiceObjects();
}

class CountingSid22 : public CISODiagSID22 {
public:
    uint32_t OnResponseFrame(DiagRequestNode *, uint8_t, uint32_t, uint32_t id, uint8_t, uint8_t *, uint32_t) override
    {
        ++m_nFrames;
        m_nLastId = id;
        return 1;
    }
    uint64_t m_nFrames = 0;
    uint32_t m_nLastId = 0;
};

void BM_DiagFrameDispatch(benchmark::State &state)
{
    SetUpDiagnostics();
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CountingSid22 handler;
    CISODiagSID22 *saved = d->m_pISODiagSID22;
    d->m_pISODiagSID22 = &handler;
    d->m_nProtocolMode = 1;
    d->m_nDiagChannel = 1;
    d->m_bPhysicalRequest = 1;
    CDiagRequestList *list = d->m_pRequestList;
    list->RemoveAll();
    for (int64_t i = 0; i < state.range(0); ++i) {
        DiagRequestNode *n = list->AddRequest(0x22, 1);
        n->nChannel = 1;
        n->nRequestId = 0x7E0;
    }
    uint8_t data[8] = {0x03, 0x62, 0xF1, 0x90, 0xAA, 0xAA, 0xAA, 0xAA};
    uint32_t ts = 0;
    for (auto _ : state)
        list->OnDiagFrame(1, ++ts, 0x7E8, 8, data, 0);
    if (handler.m_nFrames != uint64_t(state.iterations()))
        state.SkipWithError("the handler did not get every frame");
    list->RemoveAll();
    d->m_pISODiagSID22 = saved;
    DeleteDiagServiceObjects();
}
BENCHMARK(BM_DiagFrameDispatch)
    ->Arg(1)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DiagConfigSave(benchmark::State &state)
{
    SetUpDiagnostics();
    SetUpDiagnosticDefaults();
    const QString path = DataDir() + QStringLiteral("/fresh.cfg");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
        SaveAllDiagServiceSettings(path);
    }
    if (!QFile::exists(path))
        state.SkipWithError("nothing was written");
    DeleteDiagServiceObjects();
}
BENCHMARK(BM_DiagConfigSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench_support::RunBenchmarks<QGuiApplication>(argc, argv);
}
