// The frame picker on a real database: the 294 frames (2,720 signals) of tests/data/dbc/opendbc/
// cadillac_ct6_object.dbc imported as the program imports it, every scaled signal with a default.
//   BM_FramePickerPickAll   every frame of every protocol picked into an empty transmit frame table, each row's
//                           data built from its signal defaults (goal below 1 s)
//   BM_FramePickerFillList  the list of the protocol with the most frames filled again (goal below 50 ms)
#include "BenchSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/import/VectorHeadlessImport.h"
#include "database/ui/SelTxFm.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitView.h"
#include "transmit/ui/TransmitViewEditors.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTableWidget>

namespace {

bool Prepare()
{
    static int ready = -1;
    if (ready >= 0)
        return ready == 1;
    ready = 0;
    CTavorlinApp &app = TheApp();
    app.m_strTemplateFolder = QStringLiteral(TAVORLIN_BUILD_TEMPLATES);
    QDir().mkpath(QStringLiteral(TAVORLIN_BENCH_DATA_DIR));
    const QString target = QStringLiteral(TAVORLIN_BENCH_DATA_DIR "/frame-picker.mdb");
    QFile::remove(target);
    QString error;
    if (!RunHeadlessImport(QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/opendbc/cadillac_ct6_object.dbc"), target,
                           &error))
        return false;
    {
        SQLite::Database db(target.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE TypeScaled SET DefaultValue = Offset + Resolution");
    }
    CDbMgr *mgr = CDbMgr::GetInstance();
    mgr->InitSlotNames(12);
    CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[0]), target);
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    app.m_nChannelCount = 12;
    app.m_nChannelMask = 1;
    app.m_anDbByteOrder[0] = 2;
    for (int c = 0; c < 12; ++c) {
        g_astrChannelNames[c] = QStringLiteral("CH#") + QChar(u'A' + c);
        app.m_astrCardTypeName[c] = QStringLiteral("VX-CAN-SJA1000");
    }
    ready = 1;
    return true;
}

// The program-wide row list and the image the view keeps, emptied so that each run starts from an empty table.
void EmptyTable()
{
    TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    FreeTftFrameList(ts.pTftHead);
    ts.pTftHead = ts.pTftCurrent = nullptr;
    // Nor does the next view come back with the rows the last one held.
    TheAppTransmit().m_astrTftImage.clear();
}

// Select Frame of the view, picking every listed frame of one protocol; -1 when the card has no such protocol.
int PickProtocol(CTransmitView &view, int protocolIndex)
{
    int rows = -1;
    SetFramePickerRunner([protocolIndex, &rows](CSelTxFm &picker) {
        picker.OnInitDialog();
        if (protocolIndex < picker.ProtocolBox()->count()) {
            picker.ProtocolBox()->setCurrentIndex(protocolIndex);
            picker.OnSelchangeProtocolCombo();
            picker.List()->selectAll();
            rows = picker.List()->rowCount();
            picker.accept();
        } else {
            picker.done(QDialog::Rejected);
        }
        return picker.result();
    });
    view.OnSelectFrame();
    SetFramePickerRunner({});
    return rows;
}

void BM_FramePickerPickAll(benchmark::State &state)
{
    if (!Prepare()) {
        state.SkipWithError("the database was not imported");
        return;
    }
    int frames = 0, built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyTable();
        state.ResumeTiming();
        CTransmitView view;
        frames = 0;
        for (int p = 0;; ++p) {
            const int rows = PickProtocol(view, p);
            if (rows < 0)
                break;
            frames += rows;
        }
        state.PauseTiming();
        built = 0;
        for (const tft::RowTexts &r : view.ViewRows())
            built += !r[tft::kColData].isEmpty() || r[tft::kColDataCount] == QLatin1String("0") ? 1 : 0;
        state.ResumeTiming();
    }
    EmptyTable();
    state.counters["frames"] = frames;
    state.counters["data_built"] = built;
}

void BM_FramePickerFillList(benchmark::State &state)
{
    if (!Prepare()) {
        state.SkipWithError("the database was not imported");
        return;
    }
    CTransmitView view;
    CSelTxFm picker(view);
    picker.OnInitDialog();
    int largest = 0, most = -1;
    for (int p = 0; p < picker.ProtocolBox()->count(); ++p) {
        picker.ProtocolBox()->setCurrentIndex(p);
        picker.OnSelchangeProtocolCombo();
        if (picker.List()->rowCount() > most) {
            most = picker.List()->rowCount();
            largest = p;
        }
    }
    picker.ProtocolBox()->setCurrentIndex(largest);
    for (auto _ : state)
        picker.OnSelchangeProtocolCombo();
    state.counters["rows"] = most;
}

BENCHMARK(BM_FramePickerPickAll)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_FramePickerFillList)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench_support::RunBenchmarks<QApplication>(argc, argv);
}
