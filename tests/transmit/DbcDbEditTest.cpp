// The frame editor's values on a signal database generated from a public DBC file: for random payloads every
// scaled signal reads raw x factor + offset, the raw value worked out here from the file's own start bit, length
// and sign as an independent reading gives them.
#include "database/DataSourceRegistry.h"
#include "database/import/DbcImporter.h"
#include "platform/CLocaleNumbers.h"
#include "transmit/DbEditFrame.h"

#include "DbcReading.h"
#include "TestMain.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace {

const char *const kDbc = TAVORLIN_TESTDATA_DIR "/dbc/opendbc/vw_mqb.dbc";
const char *const kReading = TAVORLIN_TESTDATA_DIR "/dbc/opendbc/vw_mqb.dbc.json";

using testing_support::ReadDbcSignal;

// The raw value of an Intel signal: bit k of the frame is bit k % 8 of byte k / 8.
double RawOf(const std::vector<uint8_t> &payload, const ReadDbcSignal &s)
{
    uint64_t v = 0;
    for (int k = 0; k < s.length; ++k) {
        const int bit = s.lsb + k;
        if (((payload[size_t(bit / 8)] >> (bit % 8)) & 1) != 0)
            v |= uint64_t(1) << k;
    }
    if (s.bSigned && s.length < 64 && ((v >> (s.length - 1)) & 1) != 0)
        return double(int64_t(v) - (int64_t(1) << s.length));
    return double(v);
}

TEST(DbcDbEdit, RandomPayloadsShowEveryScaledSignalAsRawTimesFactorPlusOffset)
{
    const std::map<uint32_t, testing_support::ReadDbcFrame> reading =
        testing_support::PlainIntelFrames(QString::fromLatin1(kReading));
    ASSERT_GE(reading.size(), 50u);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CDbcImporter parser;
    ASSERT_TRUE(testing_support::ParseDbc(parser, QString::fromLatin1(kDbc)));
    const QString target = dir.filePath(QStringLiteral("vw.mdb"));
    ASSERT_TRUE(testing_support::ImportParsedDbc(parser, target));

    const QString dsn = QStringLiteral("DbcDbEditTest");
    CDataSourceRegistry::Instance().Register(dsn, target);
    tft::DbEditTables tables;
    tables.Load(dsn);
    CDataSourceRegistry::Instance().Remove(dsn);

    std::mt19937 random(38);
    size_t checked = 0;
    for (const auto &[id, r] : reading) {
        if (id == 0x101) // written by the import as a functional identifier, not as a frame
            continue;
        tft::DbEditFrame frame;
        for (int round = 0; round < 10; ++round) {
            std::vector<uint8_t> payload(size_t(r.dlc));
            QString text;
            for (uint8_t &b : payload) {
                b = uint8_t(random() & 0xFF);
                text += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0'));
            }
            if (!frame.Open(&tables, id, 1, false, text, 2))
                break;
            frame.LoadMap(frame.MapForOpening(std::nullopt));
            for (const tft::DbEditFrame::Param &p : frame.Params()) {
                // The import names each signal after the file's name, the frame and its place: NAME_086_06.
                const auto s = r.signalsByName.find(p.strName.section(QLatin1Char('_'), 0, -3));
                if (p.kind != tft::DbValueKind::kScaled || s == r.signalsByName.end())
                    continue;
                const double raw = RawOf(payload, s->second);
                const double expected = raw * s->second.factor + s->second.offset;
                // The database keeps the factor to six significant digits (0.392157 for 100/255).
                bool ok = false;
                const double shown = p.strValue.section(QLatin1Char(' '), 0, 0).toDouble(&ok);
                ASSERT_TRUE(ok) << p.strValue.toStdString();
                ASSERT_NEAR(shown, expected, 1e-6 * std::fabs(raw * s->second.factor) + 1e-7)
                    << p.strName.toStdString() << " of " << id << " raw " << raw;
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 1500u); // 157 scaled signals, ten payloads each
}

} // namespace
