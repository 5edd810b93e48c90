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

// The import model's frame as the generation's input: the signal positions are the model's byte index and bit in
// byte, the data types the importer's defaults.
ImportFrameNode GenerationFrame(const VectorFrameNode &v)
{
    ImportFrameNode f;
    f.lMsgId = v.uiFrameId;
    f.strMsgName = v.szFrameName;
    f.strAcronym = v.szAcronym.IsEmpty() ? v.szFrameName.Text() : v.szAcronym.Text();
    f.lProtocolId = 1; // CAN - STD
    f.lDataCount = v.iByteCount;
    f.lRepetitionRate = int32_t(v.uiRepetitionRate);
    for (const VectorSignalNode *s = v.pSignals; s != nullptr; s = s->pNext) {
        ImportSignalNode g;
        g.strName = s->szSignalName;
        g.strAcronym = s->szAcronym;
        g.nDataType = s->iDataType;
        g.nStartByte = s->iByteIndex;
        g.nStartBit = s->iBitInByte;
        g.nLengthInBits = s->iLength;
        g.dResolution = s->dFactor;
        g.dOffset = s->dOffset;
        g.dLowerLimit = g.dUserLowerLimit = s->dMinimum;
        g.dUpperLimit = g.dUserUpperLimit = s->dMaximum;
        g.bSigned = s->bSigned;
        f.aSignals.push_back(g);
    }
    return f;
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
    CDbImporter importer;
    for (const VectorFrameNode *v = parser.pFrameHead; v != nullptr; v = v->pNext)
        if (reading.count(v->uiFrameId) != 0 && v->bMultiplexed == 0)
            importer.m_aFrames.push_back(GenerationFrame(*v));
    ASSERT_GE(importer.m_aFrames.size(), 50u);
    // Generation frees its lists: the frames to check are kept here.
    std::vector<std::pair<uint32_t, QString>> generated;
    for (const ImportFrameNode &f : importer.m_aFrames)
        generated.emplace_back(f.lMsgId, f.strMsgName);
    importer.m_nCurFrame = 0;
    importer.m_bCreateAlways = 1;
    importer.m_strSource = QStringLiteral("DBC");
    const QString target = dir.filePath(QStringLiteral("vw.mdb"));
    ASSERT_EQ(importer.GenerateDatabase(target), 1);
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
