// The frame of the binary configuration file: its text trailer, the known versions and the version check that
// precedes any change of the working configuration.
#include "config/BinaryConfigFile.h"
#include "ParamCases.h"
#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using testing_support::Messages;

// One trailer case: the file's bytes, whether the reader accepts them, and the count and kinds it
// should give. For a refused file the last two are not looked at.
struct TrailerCase : testing_support::NamedCase {
    QByteArray bytes; // the whole file
    bool valid;
    int sections;
    std::vector<int> kinds; // the first kinds; the rest are 0
};

class Trailer : public ::testing::TestWithParam<TrailerCase> {};

TEST_P(Trailer, ReadsTheSectionCountAndKinds)
{
    const TrailerCase &c = GetParam();
    QByteArray bytes = c.bytes;
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    BinaryConfigTrailer t;
    // A start value that no accepted case expects, so a reader that left the count alone, say on
    // an empty file, would fail.
    t.nSections = 5;
    EXPECT_EQ(ReadBinaryConfigTrailer(&file, &t), c.valid);
    if (!c.valid)
        return;
    EXPECT_EQ(t.nSections, c.sections);
    // Slots past the listed kinds must be 0, so a number that follows a non-number shows if it is
    // still read.
    for (int i = 0; i < BinaryConfigTrailer::kMaxSections; ++i)
        EXPECT_EQ(t.aKinds[i], i < int(c.kinds.size()) ? c.kinds[i] : 0) << i;
}

// A byte of 6, the six characters of ver3.0 and seven filler bytes, 14 in all. With them in front,
// a reader that started at the file's beginning would find no number.
const QByteArray kBody("\x06ver3.0\x01\x02\x03\x04\x05\x06\x07", 14);

// A usual trailer is nine lines of a digit and a newline, 18 bytes: the count, then eight kinds.
// The negative count has one kind fewer and a leading newline, which brings it to 18 bytes too. A
// count of 9 or -1 is refused, whereas text that is no number, or a number too large for an int,
// is accepted as 0 sections.
INSTANTIATE_TEST_SUITE_P(
    Table, Trailer,
    ::testing::Values(
        TrailerCase{"three sections", kBody + "3\n1\n2\n7\n0\n0\n0\n0\n0\n", true, 3, {1, 2, 7}},
        TrailerCase{"nine zeros", kBody + "0\n0\n0\n0\n0\n0\n0\n0\n0\n", true, 0, {}},
        TrailerCase{"eight sections", kBody + "8\n1\n2\n3\n4\n5\n6\n7\n8\n", true, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        TrailerCase{"no trailer", kBody + QByteArray(18, '\x01'), true, 0, {}},
        TrailerCase{"a non-number stops the reading", kBody + "2\n5\nX\n4\n0\n0\n0\n0\n0\n", true, 2, {5}},
        TrailerCase{"a file shorter than the trailer", QByteArray("2\n4\n"), true, 2, {4}},
        TrailerCase{"an empty file", QByteArray(), true, 0, {}},
        TrailerCase{"count 9", kBody + "9\n1\n1\n1\n1\n1\n1\n1\n1\n", false, 0, {}},
        TrailerCase{"negative count", kBody + "\n-1\n0\n0\n0\n0\n0\n0\n0\n", false, 0, {}},
        TrailerCase{"count beyond int", QByteArray("99999999999\n0\n"), true, 0, {}}),
    testing_support::CaseName());

TEST(BinaryConfigVersion, OnlyTheExactTextsOfTheListAreKnown)
{
    struct Case {
        const char *text;
        int index;
    };
    // The whole text must match, case included: capitals or a trailing space give -1, as does the
    // empty text. The index is a place in the list, so ver2.1.1 is 1, after ver2.8.
    for (const Case &c : {Case{"ver2.8", 0}, Case{"ver2.1.1", 1}, Case{"ver3.04.2", 6}, Case{"ver3.6.9", 17},
                          Case{"VER3.0", -1}, Case{"ver3.0 ", -1}, Case{"ver3.7", -1}, Case{"", -1}})
        EXPECT_EQ(BinaryConfigVersionIndex(QString::fromLatin1(c.text)), c.index) << c.text;
}

TEST(BinaryConfigVersion, FromFollowsTheOrderTheVersionsWereMade)
{
    EXPECT_TRUE(IsBinaryConfigVersionFrom(QStringLiteral("ver3.6.2"), "ver3.0"));
    EXPECT_TRUE(IsBinaryConfigVersionFrom(QStringLiteral("ver3.0"), "ver3.0"));
    EXPECT_FALSE(IsBinaryConfigVersionFrom(QStringLiteral("ver2.9"), "ver3.0"));
    // "ver2.1.1" was made after "ver2.8", whatever the numbers say.
    EXPECT_TRUE(IsBinaryConfigVersionFrom(QStringLiteral("ver2.1.1"), "ver2.8"));
    EXPECT_FALSE(IsBinaryConfigVersionFrom(QStringLiteral("ver2.8"), "ver2.1.1"));
    // An unknown version counts as older than the whole list, even than ver2.8 at index 0.
    EXPECT_FALSE(IsBinaryConfigVersionFrom(QStringLiteral("ver9.9"), "ver2.8"));
}

TEST(BinaryConfigVersion, AnUnknownVersionIsRefusedAndThePreviousPathComesBack)
{
    // The state of a load under way, with the previous path set aside; the refusal must put that
    // path back and clear both flags.
    BinaryConfigLoad().bPreviousPathKept = 1;
    BinaryConfigLoad().strPreviousConfigPath = QStringLiteral("/cfg/previous.xml");
    g_pszConfigFilePath = QStringLiteral("/cfg/chosen.tvl");
    TheApp().m_bLoadingConfiguration = 1;
    // A marker: still 123 at the end means the check left the buffer size alone.
    TheApp().m_nBufferSizeK = 123;
    Messages().Clear();
    EXPECT_FALSE(CheckBinaryConfigVersion(QStringLiteral("ver3.7")));
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63299});
    EXPECT_EQ(g_pszConfigFilePath, QStringLiteral("/cfg/previous.xml"));
    EXPECT_EQ(BinaryConfigLoad().bPreviousPathKept, 0u);
    EXPECT_EQ(BinaryConfigLoad().bVersionAccepted, 0u);
    EXPECT_EQ(TheApp().m_bLoadingConfiguration, 0u);
    // The refused text is recorded as the configuration's version all the same.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_strConfigVersion, QStringLiteral("ver3.7"));
    EXPECT_EQ(TheApp().m_nBufferSizeK, 123u);
}

TEST(BinaryConfigVersion, AKnownVersionIsAcceptedQuietly)
{
    g_pszConfigFilePath = QStringLiteral("/cfg/chosen.tvl");
    TheApp().m_bLoadingConfiguration = 1;
    Messages().Clear();
    EXPECT_TRUE(CheckBinaryConfigVersion(QStringLiteral("ver3.6.8")));
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(BinaryConfigLoad().bVersionAccepted, 1u);
    // Unlike a refusal, acceptance keeps the chosen path and leaves the loading flag set.
    EXPECT_EQ(g_pszConfigFilePath, QStringLiteral("/cfg/chosen.tvl"));
    EXPECT_EQ(TheApp().m_bLoadingConfiguration, 1u);
}

} // namespace
