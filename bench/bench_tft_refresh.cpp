// Refresh of a full transmit frame table: 400 rows of 8-byte frames with 16 signals each on a channel database.
// BM_TftRefreshRows is the rows pass (the worker's share); BM_TftRefreshCommand the whole command on an open view
// behind the wait dialog, with the longest stretch the user-interface thread spent away from its event loop
// ("ui_stall_ms", goal below 50 ms; goal for the command below 1 s); BM_TftLoadFile a load of such a file into the
// view with its Refresh (goal below 1.5 s).
#include "BenchSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "transmit/TftFile.h"
#include "transmit/TftRefresh.h"
#include "transmit/TransmitTableFiles.h"
#include "transmit/ui/TransmitView.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kRows = 400;
constexpr int kSignals = 16;

QString DataDir()
{
    QDir().mkpath(QStringLiteral(TAVORLIN_BENCH_DATA_DIR));
    return QStringLiteral(TAVORLIN_BENCH_DATA_DIR);
}

// A channel database of kRows CAN frames (0x100 + i), each with kSignals Intel signals of 4 bits.
QString MakeDatabase()
{
    const QString path = DataDir() + QStringLiteral("/tft-refresh.db");
    QFile::remove(path);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // The tables Refresh reads, as the program's schema makes them.
    db.exec("CREATE TABLE CommandId (MsgId INTEGER, ProtocolId INTEGER, MsgName TEXT, Acronym TEXT, "
            "EmbeddedIDFlag INTEGER, DiagFlag INTEGER, RTR_bit INTEGER, RepetationRate INTEGER, Comment TEXT, "
            "PrmMapID INTEGER, DataCount INTEGER)");
    db.exec("CREATE TABLE DataTypes (DataTypeId INTEGER, Description TEXT)");
    db.exec("CREATE TABLE EmbeddedId (MsgId INTEGER, ProtocolId INTEGER, EmbeddedId INTEGER, PrmMapId INTEGER, "
            "EmbeddedDesc TEXT)");
    db.exec("CREATE TABLE ParameterMapDetails (PrmMapId INTEGER, StartByte INTEGER, StartBit INTEGER, "
            "ParamId INTEGER)");
    db.exec("CREATE TABLE Parameters (ParamId INTEGER PRIMARY KEY AUTOINCREMENT, ParameterName TEXT, "
            "ParameterAcronym TEXT, LengthInBits INTEGER, DataTypeId INTEGER, ParameterComment TEXT)");
    db.exec("CREATE TABLE TypeScaled (ParamId INTEGER, Resolution REAL, Offset REAL, LowerLimit REAL, "
            "UpperLimit REAL, UserLowerLimit REAL, UserUpperLimit REAL, SignedFlag INTEGER, UnitId INTEGER, "
            "DefaultValue REAL)");
    db.exec("CREATE TABLE TypeSFP (ParamId INTEGER, UnitId INTEGER)");
    db.exec("BEGIN");
    SQLite::Statement frame(db, "INSERT INTO CommandId (MsgId, ProtocolId, Acronym, RTR_bit, EmbeddedIDFlag, "
                                "PrmMapID, DataCount, RepetationRate) VALUES (?, 1, ?, 0, 0, ?, 8, 100)");
    SQLite::Statement map(db, "INSERT INTO ParameterMapDetails (PrmMapId, StartByte, StartBit, ParamId) "
                              "VALUES (?, ?, ?, ?)");
    SQLite::Statement param(db, "INSERT INTO Parameters (ParamId, LengthInBits, DataTypeId) VALUES (?, 4, 1)");
    db.exec("INSERT INTO DataTypes (DataTypeId, Description) VALUES (1, 'ENM')");
    for (int f = 0; f < kRows; ++f) {
        frame.bind(1, 0x100 + f);
        frame.bind(2, QStringLiteral("F%1").arg(f).toStdString());
        frame.bind(3, f + 1);
        frame.exec();
        frame.reset();
        for (int s = 0; s < kSignals; ++s) {
            const int id = f * kSignals + s + 1;
            map.bind(1, f + 1);
            map.bind(2, s / 2);
            map.bind(3, (s % 2) * 4);
            map.bind(4, id);
            map.exec();
            map.reset();
            param.bind(1, id);
            param.exec();
            param.reset();
        }
    }
    db.exec("COMMIT");
    return path;
}

std::vector<tft::RowTexts> TableRows()
{
    std::vector<tft::RowTexts> rows;
    for (int i = 0; i < kRows; ++i) {
        tft::RowTexts r;
        r[tft::kColLineNo] = QString::number(i + 1);
        r[tft::kColFrameId] = QString::number(0x100 + i, 16).toUpper();
        r[tft::kColProtocol] = QStringLiteral("CAN - STD");
        r[tft::kColData] = QStringLiteral("A5 5A C3 3C 0F F0 81 18");
        r[tft::kColChannel] = g_astrChannelNames[0];
        r[tft::kColType] = QStringLiteral("Periodic");
        r[tft::kColInterval] = QStringLiteral("100");
        r[tft::kColFlag] = r[tft::kColEditedManually] = r[tft::kColAssociate] = QStringLiteral("0");
        r[tft::kColDataCount] = QStringLiteral("8");
        rows.push_back(r);
    }
    return rows;
}

void SetUpChannelOne()
{
    static const QString path = MakeDatabase();
    CTavorlinApp &app = TheApp();
    app.m_nChannelCount = 12;
    app.m_nChannelMask = 0xFFF;
    for (int c = 0; c < 12; ++c) {
        g_astrChannelNames[c] = QStringLiteral("CH#") + QChar(u'A' + c);
        app.m_astrCardTypeName[c] = QStringLiteral("VX-CAN-SJA1000");
    }
    app.m_anDbByteOrder[0] = 2;
    CDbMgr *db = CDbMgr::GetInstance();
    db->InitSlotNames(12);
    CDataSourceRegistry::Instance().Register(db->m_apCmdIdGen[0]->m_strDSN, path);
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    g_bOffline = 1;
}

void BM_TftRefreshRows(benchmark::State &state)
{
    SetUpChannelOne();
    std::array<bool, 12> ready{};
    ready[0] = true;
    const tft::RefreshInput input = tft::CurrentRefreshInput(TableRows(), ready);
    for (auto _ : state) {
        tft::RefreshResult r = tft::RefreshRows(input);
        benchmark::DoNotOptimize(r.rows.data());
    }
}
BENCHMARK(BM_TftRefreshRows)->Unit(benchmark::kMillisecond);

// The longest gap between ticks of a 1 ms timer on the user-interface thread while work() runs.
template <class Work>
double LongestStallMs(Work work)
{
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    tick.start();
    work();
    longest = std::max(longest, clock.elapsed() - last);
    return double(longest);
}

void BM_TftRefreshCommand(benchmark::State &state)
{
    SetUpChannelOne();
    CTransmitView view;
    double stall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view.SetViewRows(TableRows());
        state.ResumeTiming();
        stall = std::max(stall, LongestStallMs([&view] { view.OnRefresh(); }));
    }
    state.counters["ui_stall_ms"] = stall;
}
BENCHMARK(BM_TftRefreshCommand)->Unit(benchmark::kMillisecond);

void BM_TftLoadFile(benchmark::State &state)
{
    SetUpChannelOne();
    const QString path = DataDir() + QStringLiteral("/tft-refresh.tft");
    {
        std::vector<tft::RowTexts> stored;
        for (const tft::RowTexts &r : TableRows())
            stored.push_back(tft::ToStoredForm(r));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(tft::WriteTableFile(stored, true));
    }
    CTransmitView view;
    for (auto _ : state) {
        const bool loaded = tft::LoadTableFile(path);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_TftLoadFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench_support::RunBenchmarks<QApplication>(argc, argv);
}
