// The LIN description reader against real files and an independent tool's reading of them.
#include "../harness/TestMain.h"
#include "lin/LdfParser.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QString Data(const char *name)
{
    return QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/") + QLatin1String(name);
}

QJsonArray ReferenceFrames(const char *name)
{
    QFile f(Data(name) + QStringLiteral(".json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("frames")).toArray();
}

class LdfRealFiles : public ::testing::TestWithParam<const char *> {};

} // namespace

TEST_P(LdfRealFiles, FramesAndSignalsAgreeWithTheIndependentReading)
{
    LDFParser p;
    const bool ok = p.Parse(Data(GetParam()));
    ASSERT_TRUE(ok) << g_LdfErrorDescriptions.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(g_bLdfErrors, 0);
    const QJsonArray frames = ReferenceFrames(GetParam());
    ASSERT_FALSE(frames.isEmpty());
    for (const QJsonValue &v : frames) {
        const QJsonObject fr = v.toObject();
        const QString name = fr.value(QStringLiteral("name")).toString();
        const LdfFrame *mine = p.FrameByName(name);
        ASSERT_NE(mine, nullptr) << name.toStdString();
        EXPECT_EQ(mine->id, fr.value(QStringLiteral("id")).toInt()) << name.toStdString();
        EXPECT_EQ(mine->length, fr.value(QStringLiteral("dlc")).toInt()) << name.toStdString();
        EXPECT_EQ(mine->publisher, fr.value(QStringLiteral("transmitters")).toArray().at(0).toString())
            << name.toStdString();
        for (const QJsonValue &sv : fr.value(QStringLiteral("signals")).toArray()) {
            const QJsonObject s = sv.toObject();
            const QString sig = s.value(QStringLiteral("name")).toString();
            ASSERT_TRUE(mine->signalOffsets.contains(sig)) << name.toStdString() << " " << sig.toStdString();
            EXPECT_EQ(mine->signalOffsets.value(sig), s.value(QStringLiteral("start_bit")).toInt())
                << sig.toStdString();
            const LdfSignalRecord *rec = p.SignalByName(sig);
            ASSERT_NE(rec, nullptr) << sig.toStdString();
            EXPECT_EQ(rec->length, s.value(QStringLiteral("length")).toInt()) << sig.toStdString();
            if (rec->initialValues.size() == 1 && s.value(QStringLiteral("initial_value")).isDouble()) {
                EXPECT_EQ(rec->initialValues.first(), s.value(QStringLiteral("initial_value")).toInt())
                    << sig.toStdString();
            }
        }
    }
    // Every frame's data starts from its signals' initial values.
    for (const LdfFrame &f : p.frames)
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(f.data), f.initialData.size()), f.initialData);
}

INSTANTIATE_TEST_SUITE_P(Files, LdfRealFiles,
                         ::testing::Values("ldfparser__lin13.ldf", "ldfparser__lin20.ldf", "ldfparser__lin21.ldf",
                                           "ldfparser__lin22.ldf", "ldfparser__examples__lin22.ldf",
                                           "ldfparser__lin_encoders.ldf", "ldfparser__ldf_with_sporadic_frames.ldf",
                                           "ldfparser__j2602_1.ldf", "ldfparser__lin_schedules.ldf",
                                           "ecubus__2.1.ldf"));

TEST(LdfRealFile, Lin22DetailsOfEveryKind)
{
    LDFParser p;
    ASSERT_TRUE(p.Parse(Data("ldfparser__lin22.ldf")));
    EXPECT_EQ(p.header.protocolVersion, "2.2");
    EXPECT_DOUBLE_EQ(p.header.speed, 19.2);
    EXPECT_EQ(p.masterNode, "CEM");
    EXPECT_EQ(p.nodeIndex.value("CEM"), 1u);
    // Encodings keep their logical values; physical ranges come expanded.
    const LdfRepresentation *r = p.RepresentationOfSignal("InternalLightsRequest");
    ASSERT_NE(r, nullptr);
    const LdfEncodingType *e = p.EncodingByName(r->encodingName);
    ASSERT_NE(e, nullptr);
    ASSERT_GE(e->logicalValues.size(), 4);
    EXPECT_EQ(e->logicalValues[1].text, "on");
    EXPECT_FALSE(p.scheduleTables.isEmpty());
    EXPECT_FALSE(p.nodes.value("LSM").configurableFrames.isEmpty());
}

TEST(LdfRealFile, NegativeFilesAbortWithOneError)
{
    struct Case {
        const char *file;
        const char *starts;
    } cases[] = {{"ldfparser__syntax_error.ldf", "Parsing aborted"},
                 {"ldfparser__logic_error.ldf", "Parsing aborted since Frame definition not in a valid Format"}};
    for (const Case &c : cases) {
        LDFParser p;
        EXPECT_FALSE(p.Parse(Data(c.file))) << c.file;
        EXPECT_EQ(g_bLdfErrors, 1) << c.file;
        ASSERT_EQ(g_LdfErrorTypes.count(QStringLiteral("Error")), 1) << c.file;
        EXPECT_TRUE(g_LdfErrorDescriptions.last().startsWith(QLatin1String(c.starts)))
            << c.file << ": " << g_LdfErrorDescriptions.last().toStdString();
    }
    LDFParser p;
    EXPECT_FALSE(p.Parse(Data("missing.ldf")));
    EXPECT_EQ(testing_support::Messages().LastText(), "LDF File Not Found");
    EXPECT_TRUE(g_LdfErrorDescriptions.isEmpty());
}
