// The frame editor's values on a signal database generated from a public DBC file: for random payloads every
// scaled signal reads raw x factor + offset, the raw value worked out here from the file's own start bit, length
// and sign as an independent reading gives them.
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/import/DbImporter.h"
#include "database/import/DbcImporter.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/CLocaleNumbers.h"
#include "transmit/DbEditFrame.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace {

const char *const kDbc = TAVORLIN_TESTDATA_DIR "/dbc/opendbc/vw_mqb.dbc";
const char *const kReading = TAVORLIN_TESTDATA_DIR "/dbc/opendbc/vw_mqb.dbc.json";

struct ReadSignal {
    int lsb = 0, length = 0;
    bool bSigned = false;
    double factor = 1, offset = 0;
};
struct ReadFrame {
    int dlc = 0;
    std::map<QString, ReadSignal> signalsByName;
};

// Standard-identifier frames of up to eight bytes with Intel signals only and no multiplexing.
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
        bool plain = true;
        for (const QJsonValue &sv : sigs) {
            const QJsonObject s = sv.toObject();
            const QJsonObject mux = s.value(QStringLiteral("multiplexer")).toObject();
            if (s.value(QStringLiteral("byte_order")).toString() != QLatin1String("little_endian") ||
                mux.value(QStringLiteral("is_multiplexer")).toBool() ||
                !mux.value(QStringLiteral("mux_value")).isNull())
                plain = false;
            r.signalsByName[s.value(QStringLiteral("name")).toString()] = {
                s.value(QStringLiteral("lsb_bit")).toInt(), s.value(QStringLiteral("length")).toInt(),
                s.value(QStringLiteral("signed")).toBool(), s.value(QStringLiteral("factor")).toDouble(),
                s.value(QStringLiteral("offset")).toDouble()};
        }
        if (plain)
            out[uint32_t(frame.value(QStringLiteral("id")).toInt())] = r;
    }
    return out;
}

// The raw value of an Intel signal: bit k of the frame is bit k % 8 of byte k / 8.
double RawOf(const std::vector<uint8_t> &payload, const ReadSignal &s)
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
    const std::map<uint32_t, ReadFrame> reading = IndependentReading();
    ASSERT_GE(reading.size(), 50u);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    CDbcImporter parser;
    ASSERT_EQ(parser.ParseFile(QString::fromLatin1(kDbc), QString()), 1);
    parser.AssignDefaultDataTypes();
    g_strDbByteOrder = QStringLiteral("Intel");
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 1;
    const QString target = dir.filePath(QStringLiteral("vw.mdb"));
    ASSERT_EQ(parser.RunImport(target), 1);
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 0;
    g_strDbByteOrder.clear();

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
