// Real DBC files imported into signal databases: for random payloads every scaled signal of every frame decodes
// to raw x factor + offset, the raw value worked out here from the file's own start|length@order± text.
#include "app/DeviceAndChannelState.h"
#include "KeptHook.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/import/VectorHeadlessImport.h"
#include "framework/OzmGlobalsMgr.h"
#include "signals/FrameDetailsDecoder.h"

#include "SignalDatabaseBuilder.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// One SG_ line of the file. start is the number as written there, so its meaning depends on intel:
// the least significant bit for Intel, the most significant for Motorola.
struct DbcSignal {
    uint32_t start = 0, length = 0;
    bool intel = false, isSigned = false;
    double factor = 1, offset = 0;
};

// One BO_ line with the SG_ lines that follow it. id holds the bare identifier, without the
// extended flag, and multiplexed becomes true as soon as one signal has a multiplex marker.
struct DbcFrame {
    uint32_t id = 0;
    bool extended = false;
    uint32_t dlc = 0;
    bool multiplexed = false;
    QHash<QString, DbcSignal> signalsByName;
};

// Works line by line and gives each signal to the last frame read, so it depends on the file
// listing signals below their frame. A file that cannot be opened fails the expectation and yields
// no frames.
std::vector<DbcFrame> ReadDbc(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QRegularExpression bo(QStringLiteral("^BO_\\s+(\\d+)\\s+\\w+\\s*:\\s*(\\d+)"));
    // Captures name, multiplex marker, start, length, order, sign, factor and offset. "SG_ Speed :
    // 7|16@0+ (0.1,-40)" gives Speed, an empty marker, 7, 16, 0, +, 0.1 and -40.
    const QRegularExpression sg(
        QStringLiteral("^\\s*SG_\\s+(\\w+)\\s*(\\S*)\\s*:\\s*(\\d+)\\|(\\d+)@([01])([+-])\\s*\\(([^,]+),([^)]+)\\)"));
    std::vector<DbcFrame> frames;
    for (const QString &line : QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'))) {
        if (const auto m = bo.match(line); m.hasMatch()) {
            DbcFrame frame;
            // The file writes the identifier in decimal with bit 31 as the extended flag:
            // 2147484672 is 0x80000400, an extended frame with identifier 0x400.
            const uint64_t raw = m.captured(1).toULongLong();
            frame.extended = (raw & 0x80000000u) != 0;
            frame.id = uint32_t(raw & 0x1FFFFFFFu);
            frame.dlc = m.captured(2).toUInt();
            frames.push_back(frame);
        } else if (const auto s = sg.match(line); s.hasMatch() && !frames.empty()) {
            if (!s.captured(2).isEmpty())
                frames.back().multiplexed = true;
            DbcSignal sig;
            sig.start = s.captured(3).toUInt();
            sig.length = s.captured(4).toUInt();
            sig.intel = s.captured(5) == QLatin1String("1");
            sig.isSigned = s.captured(6) == QLatin1String("-");
            sig.factor = s.captured(7).trimmed().toDouble();
            sig.offset = s.captured(8).trimmed().toDouble();
            frames.back().signalsByName.insert(s.captured(1), sig);
        }
    }
    return frames;
}

// The signal's raw value by the file's own numbering: Intel from its least significant bit upwards, Motorola
// from its most significant bit, downwards in a byte and on at bit 7 of the next.
double ExpectedValue(const DbcSignal &s, const std::vector<uint8_t> &data)
{
    uint64_t raw = 0;
    if (s.intel) {
        // Start 4, length 8 on the bytes 12 34 takes the high digit of the first byte as the low
        // four bits and the low digit of the second as the high four: 0x41.
        for (uint32_t k = 0; k < s.length; ++k) {
            const uint32_t bit = s.start + k;
            raw |= uint64_t((data[bit / 8] >> (bit % 8)) & 1u) << k;
        }
    } else {
        // Start 3, length 12 on the bytes 12 34 reads bits 3 to 0 of the first byte, then the
        // whole second byte: 0x234. The signal must lie inside data, since the index is not
        // checked here.
        uint32_t byte = s.start / 8, bit = s.start % 8;
        for (uint32_t k = 0; k < s.length; ++k) {
            raw = (raw << 1) | ((data[byte] >> bit) & 1u);
            if (bit == 0) {
                bit = 7;
                ++byte;
            } else {
                --bit;
            }
        }
    }
    double value = double(raw);
    // Two's complement: with the top bit set, 2^length is taken off, so 0xFF over 8 bits is 255 -
    // 256 = -1. The length test keeps the shift below 64, where it would be undefined.
    if (s.isSigned && s.length < 64 && (raw >> (s.length - 1)) != 0)
        value = double(int64_t(raw) - (int64_t(1) << s.length));
    return value * s.factor + s.offset;
}

class SignalDecodeRealDbcTest : public ::testing::TestWithParam<const char *> {};

// Imports the file, reads back what the import stored, attaches the database to the first channel
// and compares the decoder's text with ExpectedValue.
TEST_P(SignalDecodeRealDbcTest, EveryScaledSignalDecodesToRawTimesFactorPlusOffset)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    const QString source = QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/opendbc/") + QLatin1String(GetParam());
    const QString target = dir.filePath(QStringLiteral("real.mdb"));
    QString error;
    {
        // The import leaves the program's frame-id cache hook as it found it.
        testing_support::KeptHook<void (*)()> cacheHook(CTavorlinAppDatabase::s_pfnCacheFrameIds);
        ASSERT_EQ(RunHeadlessImport(source, target, &error), 1) << qPrintable(error);
    }

    // The database's own byte order and the type and name of every parameter.
    QHash<QString, int> types;
    QHash<QString, std::pair<double, double>> scaling; // as the import stored them
    int order = 0;
    {
        // The inner scope closes this connection before the decoder is given the same database.
        SQLite::Database db(target.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement tag(db, "SELECT Description FROM DataTypes WHERE DataTypeId = 10");
        ASSERT_TRUE(tag.executeStep());
        const QString t = QString::fromUtf8(tag.getColumn(0).getText());
        // Turns the stored byte order name into the number kept in m_anDbByteOrder; a name other
        // than these two counts as 3.
        order = t == QLatin1String("Intel") ? 2 : t == QLatin1String("DU-Vavezar") ? 1 : 3;
        SQLite::Statement p(db, "SELECT ParameterName, DataTypeId FROM Parameters");
        while (p.executeStep())
            types.insert(QString::fromUtf8(p.getColumn(0).getText()), p.getColumn(1).getInt());
        SQLite::Statement sc(db, "SELECT p.ParameterName, t.Resolution, t.Offset FROM Parameters p JOIN TypeScaled t "
                                 "ON t.ParamId = p.ParamId");
        while (sc.executeStep())
            scaling.insert(QString::fromUtf8(sc.getColumn(0).getText()),
                           {sc.getColumn(1).getDouble(), sc.getColumn(2).getDouble()});
    }
    // The registry name, index 0 of the three arrays and the channel text passed to
    // DecodeFrameDetails must all mean the same channel, and be set before the first decode.
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), target);
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    g_astrChannelNames[0] = QStringLiteral("CH#A");
    TheApp().m_anDbByteOrder[0] = uint32_t(order);

    // The fixed seed gives the same payloads on every run, so a failure can be repeated.
    std::mt19937 random(44);
    int checked = 0;
    for (const DbcFrame &frame : ReadDbc(source)) {
        if (frame.multiplexed || frame.dlc == 0 || frame.dlc > 8)
            continue;
        for (int round = 0; round < 2; ++round) {
            std::vector<uint8_t> data(frame.dlc);
            QStringList text;
            for (uint8_t &b : data) {
                b = uint8_t(random());
                text << QString::asprintf("%02X", b);
            }
            const FrameDetailsResult r = DecodeFrameDetails(
                {frame.extended ? QStringLiteral("CAN - EXT") : QStringLiteral("CAN - STD"), QStringLiteral("CH#A"),
                 QString::number(frame.id, 16), text.join(QLatin1Char(' '))});
            if (!r.strMessage.isEmpty())
                continue; // a frame the import refused
            for (const auto &[name, value] : r.aRows) {
                const int type = types.value(name);
                // Only these two types are compared by factor and offset. A name absent from types
                // yields 0 and is passed over too.
                if (type != 3 && type != 8)
                    continue;
                // Parameter names are the signal's name, the frame's identifier and a number.
                const QString signal = name.section(QLatin1Char('_'), 0, -3);
                // The key has lost its last two underscore parts, so Eng_Speed_1A0_7 is looked up
                // as Eng_Speed.
                ASSERT_TRUE(frame.signalsByName.contains(signal)) << qPrintable(name);
                // The factor and offset as the database holds them (the import keeps about seven digits of
                // the file's text), the raw value from the file's own placement and sign.
                DbcSignal s = frame.signalsByName.value(signal);
                ASSERT_TRUE(scaling.contains(name)) << qPrintable(name);
                const auto [factor, offset] = scaling.value(name);
                EXPECT_NEAR(factor, s.factor, 1e-5 * std::abs(s.factor)) << qPrintable(name);
                // The added 1e-9 leaves some tolerance when the offset is 0, where the relative
                // part vanishes.
                EXPECT_NEAR(offset, s.offset, 1e-5 * std::abs(s.offset) + 1e-9) << qPrintable(name);
                s.factor = factor;
                s.offset = offset;
                const double expected = ExpectedValue(s, data);
                // The unit after the first space is cut off. Texts must match to eight decimals,
                // which is why the stored factor and offset replaced the file's slightly different
                // ones.
                EXPECT_EQ(value.section(QLatin1Char(' '), 0, 0), QString::asprintf("%.8f", expected))
                    << qPrintable(name) << " in " << qPrintable(text.join(QLatin1Char(' ')));
                ++checked;
            }
        }
    }
    // The registry is a shared instance, so the entry goes before the temporary directory it
    // points into is deleted.
    CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanOne"));
    // Frames and rows can be skipped above, so this keeps the test from passing with little or
    // nothing compared.
    EXPECT_GT(checked, 300) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(OpenDbc, SignalDecodeRealDbcTest, ::testing::Values("cadillac_ct6_object.dbc", "vw_mqb.dbc"));

} // namespace
