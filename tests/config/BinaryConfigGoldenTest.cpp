// Each version's file loaded and then saved as an XML configuration: the saved file is the golden one, so every
// setting that both forms carry arrives. (TAVORLIN_WRITE_GOLDENS=1 writes the golden files afresh; they are
// then read over by hand before they are kept.)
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
