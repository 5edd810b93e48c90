// Frame data rebuilt from a signal database generated from a public DBC file: for random payloads the rebuilt
// data keeps exactly the bits of the frame's signals, as an independent reading of the same file places them.
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/import/DbImporter.h"
#include "database/import/DbcImporter.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/FrameDataFromDatabase.h"
#include "transmit/SlotSignalTables.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

const char *const kDbc = TAVORLIN_TESTDATA_DIR "/dbc/opendbc/vw_mqb.dbc";
const char *const kReading = TAVORLIN_TESTDATA_DIR "/dbc/opendbc/vw_mqb.dbc.json";

// The bits of each frame's signals by the independent reading (standard identifiers, up to eight bytes, Intel
// signals only, no multiplexing), as one mask per byte; bit k of a frame is bit k % 8 of byte k / 8.
struct ReadFrame {
    int dlc = 0;
    std::vector<uint8_t> mask;
};

std::map<uint32_t, ReadFrame> IndependentReading()
{
    std::map<uint32_t, ReadFrame> out;
    QFile f(QString::fromLatin1(kReading));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QJsonArray frames = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("frames")).toArray();
    for (const QJsonValue &fv : frames) {
        const QJsonObject frame = fv.toObject();
        const int dlc = frame.value(QStringLiteral("dlc")).toInt();
        const QJsonArray sigs = frame.value(QStringLiteral("signals")).toArray();
        if (frame.value(QStringLiteral("extended")).toBool() || dlc < 1 || dlc > 8 || sigs.isEmpty())
            continue;
        ReadFrame r;
        r.dlc = dlc;
        r.mask.assign(size_t(dlc), 0);
        bool plain = true;
        for (const QJsonValue &sv : sigs) {
            const QJsonObject s = sv.toObject();
            const QJsonObject mux = s.value(QStringLiteral("multiplexer")).toObject();
            if (s.value(QStringLiteral("byte_order")).toString() != QLatin1String("little_endian") ||
                mux.value(QStringLiteral("is_multiplexer")).toBool() ||
                !mux.value(QStringLiteral("mux_value")).isNull())
                plain = false;
            const int lsb = s.value(QStringLiteral("lsb_bit")).toInt();
            const int length = s.value(QStringLiteral("length")).toInt();
            for (int k = lsb; k < lsb + length && k < 8 * dlc; ++k)
                r.mask[size_t(k / 8)] |= uint8_t(1u << (k % 8));
        }
        if (plain)
            out[uint32_t(frame.value(QStringLiteral("id")).toInt())] = r;
    }
    return out;
}

QString HexText(const std::vector<uint8_t> &bytes)
{
    QString out;
    for (uint8_t b : bytes)
        out += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

TEST(DbcFrameData, RandomPayloadsKeepExactlyTheSignalsBits)
{
    const std::map<uint32_t, ReadFrame> reading = IndependentReading();
    ASSERT_GE(reading.size(), 50u);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    CDbcImporter parser;
    ASSERT_EQ(parser.ParseFile(QString::fromLatin1(kDbc), QString()), 1);
    parser.AssignDefaultDataTypes();
    g_strDbByteOrder = QStringLiteral("Intel");
    // The frames to check: the plain frames the independent reading also holds (the import frees its model).
    std::vector<std::pair<uint32_t, QString>> generated;
    for (const VectorFrameNode *v = parser.pFrameHead; v != nullptr; v = v->pNext)
        // 0x101 is one of the functional identifiers the import writes as such, not as a frame.
        if (reading.count(v->uiFrameId) != 0 && v->bMultiplexed == 0 && v->uiFrameId != 0x101)
            generated.emplace_back(v->uiFrameId, v->szFrameName.Text());
    ASSERT_GE(generated.size(), 50u);
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 1;
    const QString target = dir.filePath(QStringLiteral("vw.mdb"));
    ASSERT_EQ(parser.RunImport(target), 1);
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 0;
    g_strDbByteOrder.clear();

    const QString dsn = QStringLiteral("DbcFrameDataTest");
    CDataSourceRegistry::Instance().Register(dsn, target);
    tft::SlotSignalTables tables;
    tables.Load(dsn);
    CDataSourceRegistry::Instance().Remove(dsn);

    std::mt19937 random(35);
    size_t checked = 0;
    for (const auto &[id, name] : generated) {
        const ReadFrame &r = reading.at(id);
        for (int round = 0; round < 20; ++round) {
            std::vector<uint8_t> payload(size_t(r.dlc)), expected(size_t(r.dlc));
            for (size_t b = 0; b < payload.size(); ++b) {
                payload[b] = uint8_t(random() & 0xFF);
                expected[b] = payload[b] & r.mask[b];
            }
            int count = -1;
            const QString out = tft::ComputeDataFromDatabase(tables, id, HexText(payload), QStringLiteral("CAN - STD"),
                                                             0, tft::kIntel, &count);
            ASSERT_EQ(count, r.dlc) << name.toStdString();
            ASSERT_EQ(out, HexText(expected)) << name.toStdString() << " payload " << HexText(payload).toStdString();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 20 * generated.size());
}

} // namespace
