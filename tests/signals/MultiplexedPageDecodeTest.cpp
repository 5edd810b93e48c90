// A real multiplexed DBC frame imported into a signal database and decoded on the signal monitor: the signals of
// every page, page 0 too, show for a frame whose first byte carries their page and only then.
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/SignalMonitorRows.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/TableQuery.h"
#include "database/import/VectorHeadlessImport.h"
#include "framework/OzmGlobalsMgr.h"
#include "signals/SignalDefinitions.h"
#include "signals/SignalStore.h"

#include "KeptHook.h"
#include "SignalDatabaseBuilder.h"

#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The monitor's rows: the decoded values each row receives, as "dec format value row".
struct DecodedRows : ISignalMonitorRows {
    std::vector<std::vector<QString>> cells;
    QStringList calls;
    void AddRow(const QString &signal, const QString &channel, const QString &protocol, const QString &df)
    {
        cells.push_back({signal, channel, protocol, QString(), QString(), df, QString(), QString()});
    }
    int RowCount() const override { return int(cells.size()); }
    QString Cell(int row, int column) const override { return cells[row][column]; }
    void SetCell(int row, int column, const QString &text) override { cells[row][column] = text; }
    void ResetStaleness(int) override {}
    void FormatHex(int f, const QString &w, int row) override { calls << QStringLiteral("hex %1 %2 %3").arg(f).arg(w).arg(row); }
    void FormatDecimal(int f, const QString &, int row, const SignalDefNode &, uint64_t v) override
    {
        calls << QStringLiteral("dec %1 %2 %3").arg(f).arg(v).arg(row);
    }
    void FormatEngineering(int f, int row, const SignalDefNode &, uint64_t v) override
    {
        calls << QStringLiteral("eng %1 %2 %3").arg(f).arg(v).arg(row);
    }
    void FormatBinary(int, const QString &, int, const SignalDefNode &, uint64_t, uint32_t) override {}
    void FormatBits(int, const QString &, int) override {}
    void FormatScaled(int, uint64_t, int, const ManualSignalRecord &, int) override {}
    void FormatFloat(int, uint64_t, int, const ManualSignalRecord &, int) override {}
    void FormatFlag(int, uint64_t, int, const ManualSignalRecord &, int) override {}
    void FormatAddedHex(int, const QString &, int, const ManualSignalRecord &, int) override {}
    void FormatAddedBits(int, const QString &, int, const ManualSignalRecord &, int) override {}
};

class DecodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetSignalMonitorRows(&rows);
        g_bSignalViewOpen = 1;
    }
    void TearDown() override { SetSignalMonitorRows(nullptr); }
    void Decode(uint32_t id, std::vector<uint8_t> data, uint32_t protocol, uint32_t counter, uint32_t channel = 1)
    {
        const uint32_t len = uint32_t(data.size());
        TheApp().DecodeFrameSignals(0, data.data(), &id, &len, &protocol, counter, channel);
    }
    DecodedRows rows;
};

// A real multiplexed frame (VIN_01 of a public DBC file: page M in bits 0 and 1, pages m0, m1 and m2 from byte 1
// on) imported and decoded on the monitor: the signals of page 0 show for a frame that carries 0 in its first
// byte and only then, those of page 1 only for 1.
TEST_F(DecodeTest, PageZeroOfARealMultiplexedFrameDecodesOnTheMonitorLikeEveryPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vw.mdb"));
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    QString error;
    {
        testing_support::KeptHook<void (*)()> cacheHook(CTavorlinAppDatabase::s_pfnCacheFrameIds);
        ASSERT_EQ(RunHeadlessImport(QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/opendbc/vw_mqb.dbc"), path, &error), 1)
            << qPrintable(error);
    }
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), path);
    CTableQuery order(QStringLiteral("DatabaseOnChanOne"), QStringLiteral("DataTypes"), {QStringLiteral("Description")});
    order.m_strFilter = QStringLiteral("[DataTypeId] = 10");
    order.ReadAll();
    ASSERT_EQ(order.m_aRows.size(), 1u);
    const QString tag = order.m_aRows.front().value(0).toString();
    TheApp().m_anDbByteOrder[0] = tag == QLatin1String("Intel") ? 2 : tag == QLatin1String("DU-Vavezar") ? 1 : 3;
    // The page-0 and page-1 signals of byte 1 and of byte 5, by their names in the database.
    CTableQuery params(QStringLiteral("DatabaseOnChanOne"), QStringLiteral("Parameters"),
                       {QStringLiteral("ParamId"), QStringLiteral("ParameterName"), QStringLiteral("ParameterAcronym")});
    params.m_strFilter = QStringLiteral("[ParameterName] IN ('KS_Geheimnis_1', 'VIN_4', 'VIN_1', 'VIN_8')");
    params.ReadAll();
    ASSERT_EQ(params.m_aRows.size(), 4u) << "every page's signals are in the database";
    QHash<QString, QString> keys;
    for (const QVariantList &r : params.m_aRows) {
        DbSignalRecord record;
        record.nParamId = uint32_t(r[0].toLongLong());
        AppendDbSignal(0, record);
        keys.insert(r[1].toString(), r[2].toString() + QStringLiteral("<>VIN_01_6B4"));
    }
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    g_astrChannelNames[0] = QStringLiteral("CH#A");
    TheApp().LoadDatabaseCaches();
    const char *const names[] = {"KS_Geheimnis_1", "VIN_1", "VIN_4", "VIN_8"};
    for (const char *name : names)
        rows.AddRow(keys.value(QLatin1String(name)), QStringLiteral("CH#A"), QStringLiteral("CAN - STD"),
                    QStringLiteral("2:1"));
    // Page 0: byte 1 is KS_Geheimnis_1 (0x11), byte 5 VIN_1 (0x55), both 8-bit texts shown as their bits; page 1
    // signals stay silent.
    Decode(0x6B4, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}, 1, 1);
    EXPECT_EQ(rows.calls, (QStringList{QStringLiteral("hex 2 00010001 0"), QStringLiteral("hex 2 01010101 1")}));
    rows.calls.clear();
    // Page 1: VIN_4 (0x21) and VIN_8 (0x65); page 0 signals stay silent.
    Decode(0x6B4, {0x01, 0x21, 0x22, 0x33, 0x44, 0x65, 0x66, 0x77}, 1, 2);
    EXPECT_EQ(rows.calls, (QStringList{QStringLiteral("hex 2 00100001 2"), QStringLiteral("hex 2 01100101 3")}));
    rows.calls.clear();
    // A page no group has: nothing.
    Decode(0x6B4, {0x03, 0x21, 0x22, 0x33, 0x44, 0x65, 0x66, 0x77}, 1, 3);
    EXPECT_TRUE(rows.calls.isEmpty()) << qPrintable(rows.calls.join(" | "));
    FreeDbSignalLists();
    FreeSignalDefinitions(0);
    TheApp().FreeDatabaseCaches();
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 0;
    CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanOne"));
}

} // namespace
