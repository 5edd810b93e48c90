// Each version's file loaded and then saved as an XML configuration: the saved file is the golden one, so every
// setting that both forms carry arrives. (TAVORLIN_WRITE_GOLDENS=1 writes the golden files afresh; they are
// then read over by hand before they are kept.)
#include "BinaryConfigFields.h"
#include "BinaryConfigTestSupport.h"
#include "ParamCases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace binary_config_test;

struct GoldenCase : testing_support::NamedCase {
    const char *version;
};

class Golden : public BinaryConfigTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(Golden, TheLoadedFileSavesAsItsGoldenXml)
{
    const GoldenCase &c = GetParam();
    ASSERT_EQ(config_test::LoadBytes(BuiltInTemplateBytes()), kConfigLoaded);
    ASSERT_EQ(LoadImage(FullImage(c.version)), BinaryLoadResult::Loaded);
    ASSERT_TRUE(MessageIds().isEmpty());
    const QByteArray saved = config_test::Save();
    const QString golden = QStringLiteral(TAVORLIN_FIXTURE_DIR "/binary/%1.xml").arg(QString::fromLatin1(c.version));
    if (qEnvironmentVariableIntValue("TAVORLIN_WRITE_GOLDENS") == 1) {
        QDir().mkpath(QFileInfo(golden).path());
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(saved);
        return;
    }
    QFile in(golden);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(QString::fromUtf8(saved), QString::fromUtf8(in.readAll()));
}

INSTANTIATE_TEST_SUITE_P(Table, Golden,
                         ::testing::Values(GoldenCase{"ver2.8", "ver2.8"}, GoldenCase{"ver2.1.1", "ver2.1.1"},
                                           GoldenCase{"ver2.9", "ver2.9"}, GoldenCase{"ver3.0", "ver3.0"},
                                           GoldenCase{"ver3.04", "ver3.04"}, GoldenCase{"ver3.04.2", "ver3.04.2"},
                                           GoldenCase{"ver3.4.4", "ver3.4.4"}, GoldenCase{"ver3.4.6", "ver3.4.6"},
                                           GoldenCase{"ver3.5", "ver3.5"}, GoldenCase{"ver3.5.1", "ver3.5.1"},
                                           GoldenCase{"ver3.6", "ver3.6"}, GoldenCase{"ver3.6.3", "ver3.6.3"},
                                           GoldenCase{"ver3.6.8", "ver3.6.8"}, GoldenCase{"ver3.6.9", "ver3.6.9"}),
                         testing_support::CaseName());

} // namespace

namespace {

// The fuzz target's seeds are the builder's files: one per version, the newest with sections. They stay in step
// with the builder (TAVORLIN_WRITE_GOLDENS=1 writes them afresh).
TEST(BinaryConfigSeeds, TheFuzzSeedsAreTheBuildersFiles)
{
    const bool write = qEnvironmentVariableIntValue("TAVORLIN_WRITE_GOLDENS") == 1;
    for (const char *version : {"ver2.8", "ver2.1.1", "ver2.9", "ver3.0", "ver3.04.2", "ver3.4.6", "ver3.5", "ver3.6.3",
                                "ver3.6.8", "ver3.6.9"}) {
        Image im = FullImage(version);
        if (QLatin1String(version) == QLatin1String("ver3.6.9")) {
            ViewSection v;
            v.nKind = 2;
            v.strDocName = QStringLiteral("SignalView");
            v.nRowCount = 1;
            v.astrRows = {QStringLiteral("RPM<>ENG"), QStringLiteral("1"), QStringLiteral("LIN"), QStringLiteral("Dec"),
                          QStringLiteral("0")};
            v.anWidths.assign(8, 60);
            v.lists = im.lin.lists;
            v.aRowMatch = {{1, 2, 3, 4, 5}};
            v.aRowInfo = {{6, 7, 8}};
            ViewSection t;
            t.nKind = 6;
            t.strDocName = QStringLiteral("TransmitView");
            t.anWidths.assign(15, 40);
            t.bTftSaved = 1;
            t.strTftFile = QStringLiteral("D:\\old\\table.tft");
            im.aSections = {v, t};
        }
        const QByteArray bytes = Builder::File(im);
        const QString seed = QStringLiteral(TAVORLIN_FIXTURE_DIR "/../../../fuzz/corpus/tvl_configuration/%1.tvl")
                                 .arg(QString::fromLatin1(version));
        if (write) {
            QDir().mkpath(QFileInfo(seed).path());
            QFile out(seed);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
            continue;
        }
        QFile in(seed);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << seed.toStdString();
        EXPECT_EQ(in.readAll(), bytes) << version;
    }
}

} // namespace

namespace {

// The newest version's file with every value distinct, loaded and saved as XML: each value the XML form carries
// arrives in its own place (a value applied into its neighbour's setting changes the saved file).
TEST_F(BinaryConfigTest, TheDistinctFileSavesAsItsGoldenXml)
{
    ASSERT_EQ(config_test::LoadBytes(BuiltInTemplateBytes()), kConfigLoaded);
    Image im = LoadableDistinctImage("ver3.6.9");
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
    EXPECT_EQ(MessageIds(), QList<unsigned>()) << testing_support::Messages().Texts().join(" | ").toStdString();
    // Files that are not where the configuration names them are looked for in its folder, a temporary one here.
    const QByteArray saved = config_test::Save().replace(QFileInfo(g_pszConfigFilePath).path().toUtf8(),
                                                          QByteArrayLiteral("CONFIGURATION-FOLDER"));
    const QString golden = QStringLiteral(TAVORLIN_FIXTURE_DIR "/binary/ver3.6.9-distinct.xml");
    if (qEnvironmentVariableIntValue("TAVORLIN_WRITE_GOLDENS") == 1) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(saved);
        return;
    }
    QFile in(golden);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(QString::fromUtf8(saved), QString::fromUtf8(in.readAll()));
}

} // namespace
