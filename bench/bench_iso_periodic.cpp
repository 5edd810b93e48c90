// ReadDataByPeriodicIdentifier's answers on the receive road. BM_IsoPeriodicMessages: 10,000 periodic messages
// of three identifiers (two single-frame, one of a first frame, the tester's flow control and two consecutive
// frames) from two ECUs answering one functional request; every message writes over its record or chain, so the
// record count stays at what one round needs: 2 x (1 + 1 + 3) = 10 (the answers begin with a single frame, so the
// tester's flow control is no answer record).
#include "BenchSupport.h"

#include "app/AppSettings.h"
#include "platform/PrivateProfile.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/OzmGlobalsMgr.h"

#include <QDir>
#include <QGuiApplication>

namespace {

size_t Count(const DiagFrameRecord *r)
{
    size_t n = 0;
    for (; r != nullptr; r = r->pNext)
        ++n;
    return n;
}

void BM_IsoPeriodicMessages(benchmark::State &state)
{
    const QString dir = QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/iso-periodic");
    QDir().mkpath(dir);
    SetAppIniFilePath(dir + QStringLiteral("/VXTavorlin.ini"));
    platform::PrivateProfile::ClearCache();
    CreateDiagServiceObjects();
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    d->m_nProtocolMode = 1;
    d->m_nDiagChannel = 1;
    d->m_strDiagProtocol = QStringLiteral("CAN - STD");
    d->m_nUsdtRespId = 0x7E8;
    d->m_nRespIdRangeFirst = 0x7E8 - 0x7F;
    d->m_nRespIdRangeLast = 0x7E8 + 0x7F;
    d->m_nPhyslAddr = 0x7E0;
    CISODiagSID2A *s = d->m_pISODiagSID2A;
    s->Settings().Find("PeriodicRecordDataId")->text = QStringLiteral("E1 E2 E3");
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    CDiagRequestList *list = d->m_pRequestList;
    size_t records = 0;
    for (auto _ : state) {
        list->RemoveAll();
        DiagRequestNode *n = list->AddRequest(0x2A, 1);
        n->nChannel = 1;
        n->nRequestId = 0x7DF;
        n->bPhysical = 0;
        uint8_t echo[8] = {0x05, 0x2A, 0x01, 0xE1, 0xE2, 0xE3, 0, 0};
        list->OnDiagFrame(1, 1, 0x7DF, 8, echo, 2);
        uint32_t t = 2;
        for (uint32_t m = 0; m < 10000; ++m) {
            const uint32_t ecu = 0x7E8 + (m & 1);
            const uint8_t counter = uint8_t(m);
            switch ((m >> 1) % 3) {
            case 0: {
                uint8_t sf[8] = {0x04, 0x6A, 0xE1, counter, 0x11, 0, 0, 0};
                list->OnDiagFrame(1, t++, ecu, 8, sf, 0);
                break;
            }
            case 1: {
                uint8_t sf[8] = {0x04, 0x6A, 0xE2, counter, 0x22, 0, 0, 0};
                list->OnDiagFrame(1, t++, ecu, 8, sf, 0);
                break;
            }
            default: {
                uint8_t ff[8] = {0x10, 0x14, 0x6A, 0xE3, counter, 0, 0, 0};
                uint8_t fc[3] = {0x30, 0, 0};
                uint8_t cf[8] = {0x21, counter, 0, 0, 0, 0, 0, 0};
                list->OnDiagFrame(1, t++, ecu, 8, ff, 0);
                list->OnDiagFrame(1, t++, 0x7E0 + (ecu - 0x7E8), 3, fc, 2);
                list->OnDiagFrame(1, t++, ecu, 8, cf, 0);
                cf[0] = 0x22;
                list->OnDiagFrame(1, t++, ecu, 8, cf, 0);
                break;
            }
            }
        }
        records = Count(n->pResponseFrames);
    }
    if (records != 10)
        state.SkipWithError("the record count grew past one round");
    state.counters["records"] = double(records);
    state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
    list->RemoveAll();
    DeleteDiagServiceObjects();
}
BENCHMARK(BM_IsoPeriodicMessages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench_support::RunBenchmarks<QGuiApplication>(argc, argv);
}
