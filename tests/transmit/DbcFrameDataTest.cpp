// Frame data rebuilt from a signal database generated from a public DBC file: for random payloads the rebuilt
// data keeps exactly the bits of the frame's signals, as an independent reading of the same file places them.
#include "database/DataSourceRegistry.h"
#include "database/import/DbcImporter.h"
#include "transmit/FrameDataFromDatabase.h"
#include "transmit/SlotSignalTables.h"

#include "DbcReading.h"
#include "TestMain.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

const char *const kDbc = TAVORLIN_TESTDATA_DIR "/dbc/opendbc/vw_mqb.dbc";
const char *const kReading = TAVORLIN_TESTDATA_DIR "/dbc/opendbc/vw_mqb.dbc.json";

// The bits of a frame's signals by the independent reading, one mask per byte; bit k of a frame is bit k % 8 of
// byte k / 8.
std::vector<uint8_t> SignalMask(const testing_support::ReadDbcFrame &frame)
{
    std::vector<uint8_t> mask(size_t(frame.dlc), 0);
    for (const auto &[name, s] : frame.signalsByName)
        for (int k = s.lsb; k < s.lsb + s.length && k < 8 * frame.dlc; ++k)
            mask[size_t(k / 8)] |= uint8_t(1u << (k % 8));
    return mask;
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
    const std::map<uint32_t, testing_support::ReadDbcFrame> reading =
        testing_support::PlainIntelFrames(QString::fromLatin1(kReading));
    ASSERT_GE(reading.size(), 50u);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CDbcImporter parser;
    ASSERT_TRUE(testing_support::ParseDbc(parser, QString::fromLatin1(kDbc)));
    // The frames to check: the plain frames the independent reading also holds (the import frees its model).
    std::vector<std::pair<uint32_t, QString>> generated;
    for (const VectorFrameNode *v = parser.pFrameHead; v != nullptr; v = v->pNext)
        // 0x101 is one of the functional identifiers the import writes as such, not as a frame.
        if (reading.count(v->uiFrameId) != 0 && v->bMultiplexed == 0 && v->uiFrameId != 0x101)
            generated.emplace_back(v->uiFrameId, v->szFrameName.Text());
    ASSERT_GE(generated.size(), 50u);
    const QString target = dir.filePath(QStringLiteral("vw.mdb"));
    ASSERT_TRUE(testing_support::ImportParsedDbc(parser, target));

    const QString dsn = QStringLiteral("DbcFrameDataTest");
    CDataSourceRegistry::Instance().Register(dsn, target);
    tft::SlotSignalTables tables;
    tables.Load(dsn);
    CDataSourceRegistry::Instance().Remove(dsn);

    std::mt19937 random(35);
    size_t checked = 0;
    for (const auto &[id, name] : generated) {
        const testing_support::ReadDbcFrame &r = reading.at(id);
        const std::vector<uint8_t> mask = SignalMask(r);
        for (int round = 0; round < 20; ++round) {
            std::vector<uint8_t> payload(size_t(r.dlc)), expected(size_t(r.dlc));
            for (size_t b = 0; b < payload.size(); ++b) {
                payload[b] = uint8_t(random() & 0xFF);
                expected[b] = payload[b] & mask[b];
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
