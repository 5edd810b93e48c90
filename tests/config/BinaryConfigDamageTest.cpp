// Damaged and oversized binary configuration files: each is either loaded completely or refused with the working
// configuration exactly as it was (the configuration saved afterwards is the same, byte for byte).
#include "BinaryConfigTestSupport.h"
#include "ParamCases.h"

#include "app/TavorlinApp.h"
#include "config/SignalMonitorReopen.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LinEmulationSetup.h"
#include "lin/LinNodeEmulation.h"
#include "signals/SignalStore.h"
#include "stats/GraphConfigRecords.h"

#include <functional>
#include <set>

namespace {

using namespace binary_config_test;

// The newest file with something in every section kind that reads data.
Image NewestWithSections()
{
    // Starts from the full image and adds sections of the kinds 0, 2 and 6. The counts and lists
    // must agree with each other, because the tests below cut or overstate this file on purpose
    // and need it to load whole when untouched.
    Image im = FullImage("ver3.6.9");
    ViewSection scroll;
    scroll.nKind = 0;
    scroll.strDocName = QStringLiteral("ScrollingView");
    scroll.bHasWidths = true;
    scroll.anWidths.assign(10, 77);
    ViewSection signal;
    signal.nKind = 2;
    signal.strDocName = QStringLiteral("SignalView");
    // One row means five cells in astrRows, one record of five in aRowMatch and one of three in
    // aRowInfo. Whoever changes the row count has to resize all of them.
    signal.nRowCount = 1;
    signal.astrRows = {QStringLiteral("RPM<>ENG"), QStringLiteral("1"), QStringLiteral("LIN"), QStringLiteral("Dec"),
                       QStringLiteral("0")};
    signal.anWidths.assign(8, 66);
    signal.lists = im.lin.lists;
    signal.aRowMatch = {{1, 2, 3, 4, 5}};
    signal.aRowInfo = {{6, 7, 8}};
    signal.astrParamIds = {QStringLiteral("42")};
    ViewSection table;
    table.nKind = 6;
    table.strDocName = QStringLiteral("TransmitView");
    // The last of these fifteen widths is what the count tests read back to see that the final
    // section was still found in its place.
    table.anWidths.assign(15, 55);
    table.strTftFile = QStringLiteral("gone.tft");
    im.aSections = {scroll, signal, table};
    return im;
}

// Holds the saved form of a known configuration in m_before; a refused file must leave the program
// saving exactly these bytes.
class Damage : public BinaryConfigTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be ready first, since Baseline already loads and saves a
        // configuration.
        BinaryConfigTest::SetUp();
        Baseline();
    }
    // A known working configuration to compare with: the built-in template.
    void Baseline()
    {
        // This assert leaves only Baseline, not its caller; after a failure here m_before still
        // holds the bytes of the call before.
        ASSERT_EQ(config_test::LoadBytes(BuiltInTemplateBytes()), kConfigLoaded);
        m_before = config_test::Save();
    }
    // Loaded completely, or refused with nothing changed; never in between.
    void ExpectWholeOrNothing(const QByteArray &bytes, const std::string &what)
    {
        SCOPED_TRACE(what);
        testing_support::Messages().Clear();
        const BinaryLoadResult r = Load(bytes);
        // A file cut very short may not be recognised as binary at all. That counts as refused
        // too, but only a real refusal has to give the message 63296.
        if (r == BinaryLoadResult::Refused || r == BinaryLoadResult::NotBinary) {
            ++m_refused;
            if (r == BinaryLoadResult::Refused) {
                EXPECT_EQ(MessageIds(), QList<unsigned>{63296});
            }
            // Comparing the saved bytes covers whatever the configuration file can express,
            // without listing the fields one by one.
            EXPECT_EQ(config_test::Save(), m_before);
            return;
        }
        // No comparison is made here, as a loaded file is meant to change the configuration; the
        // checks are that no failure was flagged or reported.
        ++m_loaded;
        EXPECT_EQ(r, BinaryLoadResult::Loaded);
        EXPECT_EQ(TheApp().m_bConfigReadFailed, 0u);
        EXPECT_FALSE(MessageIds().contains(63296u));
        // The loaded file has replaced the template, so the template is loaded again and m_before
        // taken anew for the next call.
        Baseline();
    }
    QByteArray m_before;
    // The two counters let a test demand that both outcomes really occurred, as either one alone
    // would satisfy the helper.
    int m_refused = 0;
    int m_loaded = 0;
};

TEST_F(Damage, TheNewestFileCutAnywhereLoadsWholeOrChangesNothing)
{
    const Image im = NewestWithSections();
    // The body is also built alone because the trailer is found by its length: what File adds
    // beyond the body's size is the trailer.
    const QByteArray body = Builder::Body(im);
    const QByteArray whole = Builder::File(im);
    const QByteArray trailer = whole.mid(body.size());
    std::set<qsizetype> cuts;
    // Each block start is cut exactly, one byte before and one byte after, where a reader is most
    // likely to stop too early or too late. Cuts at 0 and at the full body are left out, and the
    // set drops duplicates.
    for (qsizetype at : Builder::BlockOffsets(im))
        for (qsizetype d : {-1, 0, 1})
            if (at + d > 0 && at + d < body.size())
                cuts.insert(at + d);
    // And a few hundred offsets spread over the whole body.
    for (qsizetype at = 3; at < body.size(); at += body.size() / 300 + 1)
        cuts.insert(at);
    // The step of the spread cuts is the body size divided by 300, plus one: a body of 30000 bytes
    // is cut every 101 bytes, which gives 297 offsets. The assert notices if the set ever shrinks.
    ASSERT_GT(cuts.size(), 250u);
    for (qsizetype at : cuts) {
        // Cut as it is (the trailer is lost with the tail), and cut with the trailer still behind it.
        ExpectWholeOrNothing(whole.left(at), "cut at " + std::to_string(at));
        ExpectWholeOrNothing(body.left(at) + trailer, "body cut at " + std::to_string(at) + " with trailer");
    }
    // More than 250 offsets with two files each make over 500 attempts. More than 400 have to be
    // refused; the rest may load, provided they load whole.
    EXPECT_GT(m_refused, 400);
    // The whole file loads, and so does the body alone with a trailer of no sections.
    ExpectWholeOrNothing(whole, "whole");
    // The cut is the fourth block offset from the end, so it moves when the image gains or loses a
    // block there. Nine zero lines take the place of the trailer.
    ExpectWholeOrNothing(body.left(Builder::BlockOffsets(im)[Builder::BlockOffsets(im).size() - 4]) +
                             QByteArray("0\n0\n0\n0\n0\n0\n0\n0\n0\n"),
                         "body alone");
    // Both files above must have loaded; a refusal would have satisfied the helper as well, so the
    // counter is needed.
    EXPECT_GE(m_loaded, 2);
}

// ---- Counts beyond the program's tables: records read and dropped, so the rest stays in step.

struct CountCase : testing_support::NamedCase {
    // Alters the image before it is written, mostly so that a count and its list grow together and
    // the file itself stays well formed.
    std::function<void(Image &)> change;
    bool loads;
    std::function<void()> check;  // after a load
    const char *marker = nullptr; // a text of the file whose count is made one the file cannot hold
    int markerDistance = 4;       // bytes from the count to the text's length prefix
};

// The count that stands markerDistance bytes before the text marker (length-prefixed) becomes 2^31 - 1.
QByteArray WithHugeCount(QByteArray bytes, const char *marker, int distance)
{
    const QByteArray text(marker);
    // The search includes the length byte, so "RPM<>ENG" is looked for as the byte 8 followed by
    // its eight characters. The first match counts, and its position is that of the length byte.
    const qsizetype at = bytes.indexOf(char(text.size()) + text);
    EXPECT_GE(at, distance) << marker;
    // Covers a marker that was not found too, as indexOf then gives -1. The bytes go back
    // unchanged after the failure above.
    if (at < distance)
        return bytes;
    // Lowest byte first, and the 7F at the top keeps the number positive in 32 signed bits. Four
    // bytes replace four, so nothing behind the count moves.
    const char huge[4] = {'\xFF', '\xFF', '\xFF', '\x7F'};
    bytes.replace(at - distance, 4, QByteArray(huge, 4));
    return bytes;
}

// Takes the template baseline from Damage, which the refused cases compare against.
class Counts : public Damage, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Counts, ACountBeyondItsTableIsBoundedAndOneBeyondTheFileRefusesIt)
{
    const CountCase &c = GetParam();
    Image im = NewestWithSections();
    c.change(im);
    // The data view block is the last of the body: read right, the stream stayed in step.
    im.lin.dataView.nUpperRange = 201;
    // Baseline has run a load and a save in SetUp; what they reported must not be counted here.
    testing_support::Messages().Clear();
    QByteArray bytes = Builder::File(im);
    if (c.marker != nullptr)
        bytes = WithHugeCount(bytes, c.marker, c.markerDistance);
    const BinaryLoadResult r = Load(bytes);
    // The refused cases end here, so their check may be null. The configuration has to be the
    // template still, even though part of the file was readable.
    if (!c.loads) {
        EXPECT_EQ(r, BinaryLoadResult::Refused);
        EXPECT_EQ(MessageIds(), QList<unsigned>{63296});
        EXPECT_EQ(config_test::Save(), m_before);
        return;
    }
    ASSERT_EQ(r, BinaryLoadResult::Loaded) << testing_support::Messages().Texts().join(QLatin1Char('|')).toStdString();
    // These two values were written behind the altered lists, in the data view block and in the
    // last section. Had a surplus record been left unread, both would be read from the wrong
    // place.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_DataViewSettings.nUpperRange, 201u);
    EXPECT_EQ(CViewMgr::GetInstance()->m_anTftColumnWidths[14], 55u);
    // Some cases have nothing more to check than that the load succeeded and stayed in step.
    if (c.check)
        c.check();
}

// Numbered names make it visible which signals were kept, not only how many.
GraphSlot Slot(int i)
{
    return GraphSlot{QStringLiteral("S%1").arg(i), 1, 1};
}

INSTANTIATE_TEST_SUITE_P(
    Table, Counts,
    ::testing::Values(CountCase{"seven graph signals keep five",
                                [](Image &im) {
                                    // Seven signals S0 to S6 go to the graph at index 2. The first
                                    // five are kept, so slot 4 has to hold S4.
                                    SignalGraph &g = im.graphs.aGraphs[2];
                                    g.bOpened = 1;
                                    for (int i = 0; i < 7; ++i)
                                        g.aSignals.push_back(Slot(i));
                                    // The count is a field of its own and does not follow the
                                    // list, so it is set by hand.
                                    g.nSignalCount = 7;
                                },
                                true,
                                [] {
                                    EXPECT_EQ(TheApp().m_aSignalGraphConfig[2].nSignalCount, 5);
                                    EXPECT_EQ(TheApp().m_aSignalGraphConfig[2].aSlots[4].strSignalName,
                                              QStringLiteral("S4"));
                                }},
                      CountCase{"graph signals beyond the file",
                                [](Image &im) { im.graphs.aGraphs[0].nSignalCount = 1 << 28; }, false, nullptr},
                      CountCase{"sixty signal rows keep fifty",
                                [](Image &im) {
                                    // The section at index 1 is the signal view of
                                    // NewestWithSections; a change of the order there breaks this
                                    // case.
                                    ViewSection &v = im.aSections[1];
                                    v.nRowCount = 60;
                                    v.astrRows.clear();
                                    // Five cells for each of sixty rows, numbered 0 to 299 in one
                                    // run, so that the value of a cell tells its row.
                                    for (int i = 0; i < 60 * 5; ++i)
                                        v.astrRows << QString::number(i);
                                    // The per-row records have to grow with the row count too, or
                                    // the file would no longer be well formed.
                                    v.aRowMatch.assign(60, {1, 2, 3, 4, 5});
                                    v.aRowInfo.assign(60, {6, 7, 8});
                                },
                                true,
                                [] {
                                    // The rows were handed to the view, eight cells a row: fifty of them were kept.
                                    EXPECT_EQ(TheApp().m_astrSignalViewTexts.size(), 50 * 8);
                                    // Row 49 is the last one kept. Its first cell is number 49 * 5
                                    // = 245 in the file and stands at 49 * 8 = 392 among the
                                    // view's texts.
                                    EXPECT_EQ(TheApp().m_astrSignalViewTexts.value(49 * 8), QStringLiteral("245"));
                                }},
                      CountCase{"fifty-one records of a channel keep fifty",
                                [](Image &im) {
                                    DbSignalRecord r;
                                    r.strFrameAcronym = QStringLiteral("F");
                                    // One record more than a channel's list takes, all on the
                                    // channel at index 7.
                                    for (int i = 0; i < 51; ++i) {
                                        r.strSignalAcronym = QStringLiteral("S%1").arg(i);
                                        im.aSections[1].lists.aDb[7].push_back(r);
                                    }
                                },
                                true, [] { EXPECT_EQ(DbSignalCount(7), 50); }},
                      CountCase{"saved row cells beyond the file", [](Image &) {}, false, nullptr, "RPM<>ENG", 4},
                      CountCase{"a node of thirteen channels keeps twelve",
                                [](Image &im) {
                                    LinChannel &c = im.lin.aChannels[3];
                                    // The count and the channel list are separate fields and must
                                    // both say thirteen.
                                    c.anNodeChannelCounts[0] = 13;
                                    c.aNodes[0].anChannels.clear();
                                    for (int i = 0; i < 13; ++i)
                                        c.aNodes[0].anChannels.push_back(i + 1);
                                },
                                true,
                                [] {
                                    ASSERT_EQ(LinNodeEmulationList(3).size(), 1);
                                    // The channels were numbered from 1, so index 11 holds 12, and
                                    // 13 is the one dropped.
                                    EXPECT_EQ(LinNodeEmulationList(3)[0].anChannels[11], 12);
                                    EXPECT_EQ(g_anLinNodeChannelCount[3][0], 12);
                                    // This field was not altered by the case; reading it right
                                    // shows that the thirteenth channel was consumed and not taken
                                    // for something else.
                                    EXPECT_EQ(LinNodeEmulationList(3)[0].SelectedChannel, QStringLiteral("4"));
                                }},
                      CountCase{"twenty node names keep sixteen",
                                [](Image &im) {
                                    QStringList &names = im.lin.aChannels[4].astrNodeNames;
                                    // The twenty names are appended to the list, so names already
                                    // there would count towards the sixteen as well.
                                    for (int i = 0; i < 20; ++i)
                                        names << QStringLiteral("N%1").arg(i);
                                },
                                true, [] { EXPECT_EQ(g_aLinSelectedNodes[4].size(), 16); }},
                      CountCase{"node names beyond the file", [](Image &) {}, false, nullptr, "Master", 4},
                      CountCase{"seventeen single-form nodes",
                                [](Image &im) {
                                    // Only the first record has channels, two of them, and its
                                    // count says so. The other sixteen carry empty lists.
                                    im.lin.anSingleNodeChannelCounts[0] = 2;
                                    for (int k = 0; k < 17; ++k)
                                        im.lin.aSingleNodes.push_back(SingleEmulNode{1, QStringLiteral("ip"), 0,
                                                                                     k == 0 ? std::vector<int32_t>{3, 4}
                                                                                            : std::vector<int32_t>{}});
                                },
                                true,
                                [] {
                                    // The further records carry no channels; the per-channel lists are the newer
                                    // form's.
                                    EXPECT_EQ(LinNodeEmulationList(3).size(), 1);
                                }},
                      CountCase{"single form on no channel",
                                [](Image &im) {
                                    // No channel is chosen, so the single form has nowhere to put
                                    // its node; the file must load all the same.
                                    im.lin.nEmulationChannel = -1;
                                    im.lin.bConfigured = 1;
                                    im.lin.astrSingleNodes = {QStringLiteral("A")};
                                    im.lin.bSignalsWithMonitorClosed = 0;
                                },
                                true, nullptr},
                      CountCase{"single form on channel 12",
                                [](Image &im) {
                                    // Channels are indexed from 0 to 11, so 12 is the first index
                                    // past the end.
                                    im.lin.nEmulationChannel = 12;
                                    im.lin.bConfigured = 1;
                                    im.lin.astrSingleNodes = {QStringLiteral("A")};
                                },
                                true, nullptr},
                      CountCase{"interpretations beyond the file", [](Image &) {}, false, nullptr, "Closed", 8},
                      CountCase{"responder texts beyond the file", [](Image &) {}, false, nullptr, "0x100", 6}),
    testing_support::CaseName());

} // namespace
