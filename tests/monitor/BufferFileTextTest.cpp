// The text and CSV buffer file: exact bytes, read-back, and loads that must leave the store as it was.
#include "MonitorFilesTestSupport.h"

#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/FrameNameNode.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"

#include <QFile>
#include <QFileInfo>

using monitor_test::Frame;
using monitor_test::RecordingView;

namespace {

// Begins with the record count, so it fits a file that holds exactly one record. The column line
// keeps its commas in the text flavour as well, which is why one constant serves both flavours.
const QByteArray kHeaderTail = "1\r\n Trigger Frame\r\nAbsolute\r\n"
                               "Timestamp,Channel,Frame ID,Frame Acronym,Protocol,DataCount,Data,Tx/Rx\r\n";

// Starts each test with a store of 100 records' capacity and no frames, and with the ini path set.
// A test that writes no ini file gets a banner line of two blanks. Tests that need frames call
// MakeStore again, and Held() returns what the store holds after a load.
class TextBufferFileTest : public monitor_test::StoreTest {
protected:
    void SetUp() override
    {
        TheApp().m_strIniPath = Path(QStringLiteral("VXTavorlin.ini"));
        MakeStore(100);
    }

    // Saves frames, loads the file into a fresh store, and returns what the store then holds.
    std::vector<Frame> RoundTrip(const std::vector<Frame> &frames, bool absolute, const QString &name)
    {
        // The suffix of the name picks the flavour, so the same frames can go through both. The
        // store is made anew between save and load; otherwise Held() could return the frames that
        // were put in for the save. The checks are EXPECT ones because googletest's ASSERT macros
        // return without a value and do not compile in a function that returns one.
        MakeStore(100, frames);
        CTavorlinViewCore writer;
        writer.m_bAbsoluteTime = absolute ? 1 : 0;
        EXPECT_TRUE(writer.WriteTextBufferFile(Path(name), QFileInfo(name).suffix(), QString(), 1));
        MakeStore(100);
        RecordingView reader;
        EXPECT_TRUE(reader.ReadTextBufferFile(Path(name)));
        return Held();
    }
};

// Compares the whole file byte for byte, so a change to any header line, separator or line end
// shows up here. One view writes all the cases one after the other.
TEST_F(TextBufferFileTest, CsvAndTxtFilesHaveTheExactHeaderAndRecordLines)
{
    // Times are counted in ticks of 10 microseconds and written relative to this base: 105000 -
    // 5000 = 100000 ticks, which is one second, 00:00:01:000:000.
    g_dwFirstFrameTime = 5000;
    MakeStore(100, {Frame{5000 + 100000, 0x7DF, 0x0, 2, {1, 2, 3}, {}}});
    TheApp().m_strCaptureStartText = QStringLiteral("Thu Dec 17 18:20:05 2026");
    CTavorlinViewCore view;
    // The order of the header is banner, comment, start text, three lines that are empty here,
    // then the count that opens kHeaderTail. That puts the count at index 6, the time mode at 8
    // and the first record at 10 when the file is split at its line feeds; the other tests index
    // by these positions.
    const QByteArray head = "  \r\nfirst run\r\nThu Dec 17 18:20:05 2026\r\n\r\n\r\n\r\n" + kHeaderTail;
    // "txt" in any spelling is the text flavour (such a file reads back); every other extension is CSV.
    struct Case {
        const char *extension;
        const char *record;
    } cases[] = {
        {"csv", "00:00:01:000:000,2,7DF,7DF,CAN - STD,3,01 02 03,Rx,\r\n"},
        {"dat", "00:00:01:000:000,2,7DF,7DF,CAN - STD,3,01 02 03,Rx,\r\n"},
        {"txt", "00:00:01:000:000.2.7DF.7DF.CAN - STD.3.01 02 03.Rx.\r\n"},
        {"TXT", "00:00:01:000:000.2.7DF.7DF.CAN - STD.3.01 02 03.Rx.\r\n"},
        {"Txt", "00:00:01:000:000.2.7DF.7DF.CAN - STD.3.01 02 03.Rx.\r\n"},
    };
    for (const Case &c : cases) {
        const QString name = QStringLiteral("a.") + QLatin1String(c.extension);
        // With 1 as the last argument the comment is the one passed in, and the save also stores
        // it in the application's m_strBufferComment, which is checked after the loop.
        ASSERT_TRUE(view.WriteTextBufferFile(Path(name), c.extension, QStringLiteral("first run"), 1));
        EXPECT_EQ(ReadAll(Path(name)), head + c.record) << c.extension;
    }
    EXPECT_EQ(TheApp().m_strBufferComment, QStringLiteral("first run"));
}

// A Relative file measures its first line from the capture's time base, like an Absolute one, and every later
// line from the line before; it reads back as the Absolute times.
TEST_F(TextBufferFileTest, ARelativeFileMeasuresItsFirstLineFromTheTimeBase)
{
    // Both frames lie above the base: 105000 - 5000 gives 1 second for the first line, and 105250
    // - 105000 = 250 ticks gives 2.5 ms, 00:00:00:002:500, for the second. On reading, the sums
    // are 100000 and 100000 + 250.
    g_dwFirstFrameTime = 5000;
    MakeStore(100, {Frame{5000 + 100000, 0x101, 0x0, 3, {}, {}}, Frame{5000 + 100250, 0x102, 0x0, 4, {}, {}}});
    CTavorlinViewCore writer;
    writer.m_bAbsoluteTime = 0;
    ASSERT_TRUE(writer.WriteTextBufferFile(Path("rel.csv"), "csv", QString(), 1));
    const QList<QByteArray> lines = ReadAll(Path("rel.csv")).split('\n');
    // Ten header lines, two records and the empty piece behind the last line feed. Splitting at
    // the line feed leaves the carriage return on each line, hence the "\r" in the comparison
    // below.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[8], "Relative\r");
    EXPECT_TRUE(lines[10].startsWith("00:00:01:000:000,3,101,")) << lines[10].constData();
    EXPECT_TRUE(lines[11].startsWith("00:00:00:002:500,4,102,")) << lines[11].constData();
    TheApp().m_nChannelCount = 12;
    MakeStore(100);
    // The store read into had wrapped: the file's records are no ring.
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferWrapped = 1;
    // A wrap count and a wrapped flag left over from a capture would make the loaded records look
    // like a ring whose oldest entry is somewhere in the middle, so the load has to reset both.
    g_nBufferWraps = 2;
    RecordingView reader;
    ASSERT_TRUE(reader.ReadTextBufferFile(Path("rel.csv")));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferWrapped, 0u);
    EXPECT_EQ(g_nBufferWraps, 0u);
    const std::vector<Frame> held = Held();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].nTime, 100000u);
    EXPECT_EQ(held[1].nTime, 100250u);
    // The times in the file are already measured from the old base. With a base other than 0 the
    // loaded records would be shifted a second time when they are saved again.
    EXPECT_EQ(g_dwFirstFrameTime, 0u);
}

// The time mode of the file: the scrolling monitor's object writes the application's mode, every other object
// its own.
TEST_F(TextBufferFileTest, TheTimeModeComesFromTheObjectOrFromTheScrollingMonitor)
{
    // In every row the application's mode and the object's mode are opposite, so taking the mode
    // from the wrong one gives the wrong word. In the first row the scroll flag is set, and the
    // application's 0 wins over the object's 1: Relative.
    struct Case {
        uint32_t useScrollMode, appAbsolute, viewAbsolute;
        const char *word;
    } cases[] = {
        {1, 0, 1, "Relative\r"},
        {1, 1, 0, "Absolute\r"},
        {0, 0, 1, "Absolute\r"},
        {0, 1, 0, "Relative\r"},
    };
    MakeStore(100, {Frame{7, 0x101, 0x0, 1, {}, {}}});
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.useScrollMode << c.appAbsolute << c.viewAbsolute);
        TheApp().m_bAbsoluteTime = c.appAbsolute;
        CTavorlinViewCore writer;
        writer.m_bUseScrollTimeMode = c.useScrollMode;
        writer.m_bAbsoluteTime = c.viewAbsolute;
        ASSERT_TRUE(writer.WriteTextBufferFile(Path("mode.csv"), "csv", QString(), 1));
        const QList<QByteArray> lines = ReadAll(Path("mode.csv")).split('\n');
        ASSERT_GT(lines.size(), 8);
        EXPECT_EQ(lines[8], c.word);
    }
}

TEST_F(TextBufferFileTest, BannerComesFromTheIniFileAndCommentFromTheCommentBox)
{
    WriteAll(TheApp().m_strIniPath, "[OFFLINEHEADERFORMAT]\r\nHEADER=Tavorlin Buffer File\r\n");
    MakeStore(100);
    CTavorlinViewCore view;
    view.m_strComment = QStringLiteral("box text");
    // The last argument is 0 here, so the passed text is not used and the comment comes from
    // m_strComment. The ini file has to be written before this call, as its HEADER entry replaces
    // the two blanks of the banner.
    ASSERT_TRUE(view.WriteTextBufferFile(Path("b.csv"), "csv", QStringLiteral("ignored"), 0));
    EXPECT_TRUE(ReadAll(Path("b.csv")).startsWith("Tavorlin Buffer File\r\nbox text\r\n"));
}

// Each row pairs one frame with the exact record line it must give. The flag bits seen here are
// 0x1 for a 29-bit identifier, 0x2 for Tx, 0x40 for Rm, 0x0C for TF with HVTx or HVRx and 0x10 for
// TF-KT; 0x40000 turns VPWM into PWM. The values 0x100 (1H), 0x180 (3H), 0x200 (LIN) and 0x300
// (I/O) select the frame kind.
TEST_F(TextBufferFileTest, RecordFieldsFollowTheRowRules)
{
    // Bit n of the mask stands for channel n + 1. A 29-bit frame on channel 3 is therefore written
    // as J1939, while the one on channel 1 in the second row stays CAN - EXT.
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 1u << 2; // channel 3
    TheApp().m_astrCardTypeName[3] = QStringLiteral("VX-LIN-08");
    // The width of the identifier follows the frame kind: eight digits for 29-bit frames (0x123
    // becomes 00000123), six for 3H, two for LIN, 1H and I/O. Trailing bytes follow the data
    // behind their own count, so 01 02 with AA BB gives "01 02 02 AA BB" while the count field
    // stays 2. A single trailing byte is left out. A frame of kind 0x400 keeps its time, channel
    // and direction, but its identifier, name, protocol and data are empty.
    struct Case {
        Frame f;
        const char *line;
    } cases[] = {
        {{0, 0x18FEF100, 0x1, 3, {0xAA}, {}}, "00:00:00:000:000,3,18FEF100,18FEF100,J1939,1,AA,Rx,"},
        {{1, 0x123, 0x3, 1, {}, {}}, "00:00:00:000:010,1,00000123,00000123,CAN - EXT,0,,Tx,"},
        {{2, 0x12, 0x200 | 0x42, 4, {1}, {}}, "00:00:00:000:020,4,12,12,LIN_1x,1,01,Tx Rm,"},
        {{3, 0x12, 0x200 | 0x40, 5, {1}, {}}, "00:00:00:000:030,5,12,12,LIN_2x,1,01,Rx Rm,"},
        {{4, 0x6A6BF1, 0x180 | 0x40000 | 0x0E, 1, {1, 2}, {0xAA, 0xBB}},
         "00:00:00:000:040,1,6A6BF1,6A6BF1,J1850 - 3H (PWM),2,01 02 02 AA BB,Tx TF HVTx,"},
        {{5, 0x6A6BF1, 0x180 | 0x0C, 1, {1, 2}, {0xAA}},
         "00:00:00:000:050,1,6A6BF1,6A6BF1,J1850 - 3H (VPWM),2,01 02,Rx TF HVRx,"},
        {{6, 0x21, 0x100 | 0x10 | 0x2, 10, {9}, {}}, "00:00:00:000:060,10,21,21,J1850 - 1H (VPWM),1,09,Rx TF-KT,"},
        {{7, 0x05, 0x300, 1, {3}, {}}, "00:00:00:000:070,1,05,05,I/O,1,03,Rx,"},
        {{8, 0x05, 0x400, 1, {}, {}}, "00:00:00:000:080,1,,,,0,,Rx,"},
    };
    std::vector<Frame> frames;
    for (const Case &c : cases)
        frames.push_back(c.f);
    MakeStore(100, frames);
    CTavorlinViewCore view;
    ASSERT_TRUE(view.WriteTextBufferFile(Path("r.csv"), "csv", QString(), 1));
    const QList<QByteArray> lines = ReadAll(Path("r.csv")).split('\n');
    // Ten header lines, one line per case and the empty piece behind the last line feed: 10 + 9 +
    // 1 = 20. It is an ASSERT because the loop below indexes into the list.
    ASSERT_EQ(lines.size(), 10 + int(std::size(cases)) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines[10 + int(i)], QByteArray(cases[i].line) + "\r") << i;
}

// A name is used only if channel, identifier and frame kind all fit; otherwise the acronym column
// repeats the identifier. The list is held under the channel number itself, so index 2 is channel
// 2, unlike the J1939 mask, which counts from bit 0.
TEST_F(TextBufferFileTest, FrameNamesComeFromTheChannelsListByExactMatch)
{
    CTavorlinViewCore view;
    auto *named = new CFrameNameNode;
    named->m_dwMsgId = 0x7DF;
    named->m_dwProtocolId = 1;
    named->m_strAcronym = QStringLiteral("OBD_REQ");
    // The lists built in these tests end in a blank node behind the named ones.
    named->pNext = new CFrameNameNode;
    view.m_apNameHead[2] = named;
    // Three frames with the same identifier: a data frame on channel 2, a remote frame on channel
    // 2 and a data frame on channel 1. The first alone may take the name.
    MakeStore(100, {Frame{0, 0x7DF, 0, 2, {1}, {}}, Frame{0, 0x7DF, 0x40, 2, {}, {}}, Frame{0, 0x7DF, 0, 1, {}, {}}});
    ASSERT_TRUE(view.WriteTextBufferFile(Path("n.csv"), "csv", QString(), 1));
    const QList<QByteArray> lines = ReadAll(Path("n.csv")).split('\n');
    EXPECT_TRUE(lines[10].contains(",7DF,OBD_REQ,"));
    EXPECT_TRUE(lines[11].contains(",7DF,7DF,")); // remote frame: the name is for data frames
    EXPECT_TRUE(lines[12].contains(",7DF,7DF,")); // another channel
}

// A J1939 frame is named only by a node of its very identifier: a node of the same parameter group from another
// source address (which names it in the list) leaves the file's column at the identifier.
TEST_F(TextBufferFileTest, AJ1939FrameIsNamedOnlyByItsOwnIdentifier)
{
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 1u << 3; // channel 4
    CTavorlinViewCore view;
    auto *other = new CFrameNameNode;
    other->m_dwMsgId = 0x18FEF1FE;
    other->m_dwProtocolId = 6;
    other->m_strAcronym = QStringLiteral("SPEED_FE");
    auto *own = new CFrameNameNode;
    // The node that must not match comes first, so the second frame gets its name only if the
    // search goes on past it. 18FEF1FE and 18FEF100 differ just in the last byte, the source
    // address, and that is enough to keep SPEED_FE out of the file.
    other->pNext = own;
    own->m_dwMsgId = 0x18FEEE00;
    own->m_dwProtocolId = 6;
    own->m_strAcronym = QStringLiteral("TEMPS_00");
    own->pNext = new CFrameNameNode;
    view.m_apNameHead[4] = other;
    MakeStore(100, {Frame{0, 0x18FEF100, 0x1, 4, {1}, {}}, Frame{1, 0x18FEEE00, 0x1, 4, {2}, {}}});
    ASSERT_TRUE(view.WriteTextBufferFile(Path("j.csv"), "csv", QString(), 1));
    const QList<QByteArray> lines = ReadAll(Path("j.csv")).split('\n');
    ASSERT_EQ(lines.size(), 13);
    EXPECT_TRUE(lines[10].contains(",18FEF100,18FEF100,J1939,")) << lines[10].constData();
    EXPECT_TRUE(lines[11].contains(",18FEEE00,TEMPS_00,J1939,")) << lines[11].constData();
}

// Covers the frame kinds and flag combinations that must survive a save and a load unchanged. The
// flags are not in the file as a number: the reader rebuilds them from the protocol and direction
// words, so a new word has to be known to both sides.
TEST_F(TextBufferFileTest, RoundTripKeepsEveryFieldInBothFlavoursAndTimeModes)
{
    // Channel 3 is the J1939 channel, so the frame at time 700 is written with that word while the
    // 29-bit frames on channel 11 are written as CAN - EXT. Both words must lead back to the 0x1
    // bit.
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 1u << 2;
    const std::vector<Frame> frames = {
        {0, 0x7DF, 0x0, 1, {1, 2, 3}, {}},
        {1, 0x7E8, 0x2, 2, {}, {}},
        {450, 0x123, 0x6, 12, {0xFF}, {}},
        {500, 0x18DAF110, 0x1 | 0x0E, 11, {1, 2, 3, 4, 5, 6, 7, 8}, {}},
        {600, 0x18DAF110, 0x1 | 0x40, 11, {}, {}}, // extended remote frame, received
        {700, 0x18FEF100, 0x1 | 0x0A, 3, {7}, {}}, // J1939 transmitted trigger frame
        {800, 0x123, 0x10, 1, {1}, {}},
        {900, 0x6A6BF1, 0x180 | 0x2, 4, {1, 2}, {0xAA, 0xBB}},
        {1000, 0x6A6BF1, 0x180 | 0x4, 4, {1}, {}},
        {1100, 0x21, 0x100 | 0x8, 4, {1}, {}},
        {1200, 0x3C, 0x200 | 0x42, 5, {1, 2}, {}},
        {1300, 0x3C, 0x200 | 0x40, 5, {}, {}},
        {1400, 0x07, 0x300 | 0x2, 1, {1}, {}},
        {1500, 0x6A6BF2, 0x180 | 0x40000 | 0x8, 6, {3, 4}, {}}, // J1850 PWM, received trigger frame
    };
    // Channels 11 and 12 appear in the table. A channel above this count would read back as the
    // channel of the record before it.
    TheApp().m_nChannelCount = 12;
    for (bool absolute : {true, false}) {
        // The largest time stamp reads back in Absolute files; Relative files keep times that grow by less
        // than 2^31 ticks from one record to the next.
        std::vector<Frame> table = frames;
        // In a Relative file the step from 1500 to 4294967295 would be 4294965795 ticks, more than
        // 2^31 = 2147483648, so this row is used for Absolute files alone.
        if (absolute)
            table.push_back({4294967295u, 0x1, 0x0, 1, {}, {}});
        // The mixed spellings check that writer and reader agree on the flavour whatever the case
        // of the extension: rt.TXT is written with full stops and must be split at full stops
        // again.
        for (const char *name : {"rt.csv", "rt.txt", "rt.Csv", "rt.TXT"}) {
            // From here on the name frames means the table of this time mode, with its extra row
            // if there is one, and hides the outer list.
            const std::vector<Frame> &frames = table;
            const std::vector<Frame> held = RoundTrip(frames, absolute, QString::fromLatin1(name));
            ASSERT_EQ(held.size(), frames.size()) << name;
            for (size_t i = 0; i < frames.size(); ++i) {
                EXPECT_EQ(held[i].nTime, frames[i].nTime) << name << " " << i;
                EXPECT_EQ(held[i].nId, frames[i].nId) << name << " " << i;
                EXPECT_EQ(held[i].nFlags, frames[i].nFlags) << name << " " << i;
                EXPECT_EQ(held[i].nChannel, frames[i].nChannel) << name << " " << i;
                EXPECT_EQ(held[i].data, frames[i].data) << name << " " << i;
                EXPECT_EQ(held[i].trailing, frames[i].trailing) << name << " " << i;
            }
        }
    }
}

TEST_F(TextBufferFileTest, OneTrailingByteIsNotKeptAndChannelsNotInUseTakeThePreviousChannel)
{
    // Channel 11 of the second record is above the count of 4, so the reader gives it channel 2
    // from the record before. The first record's single trailing byte is already left out when the
    // file is written.
    TheApp().m_nChannelCount = 4;
    const std::vector<Frame> held =
        RoundTrip({{0, 0x21, 0x180, 2, {1, 2}, {0xAA}}, {1, 0x22, 0, 11, {}, {}}}, true, QStringLiteral("p.csv"));
    ASSERT_EQ(held.size(), 2u);
    EXPECT_TRUE(held[0].trailing.empty());
    EXPECT_EQ(held[1].nChannel, 2u);
}

// Puts stale values into the globals a load has to set, then checks each of them, so a value that
// is merely left alone is noticed.
TEST_F(TextBufferFileTest, LoadSetsTheStoreAndCaptureState)
{
    MakeStore(100, {{100, 1, 0, 1, {}, {}}, {200, 2, 0, 1, {}, {}}});
    TheApp().m_strCaptureStartText = QStringLiteral("Thu Dec 17 18:20:05 2026");
    TheApp().m_strCaptureStopText = QStringLiteral("Thu Dec 17 18:21:05 2026");
    CTavorlinViewCore writer;
    ASSERT_TRUE(writer.WriteTextBufferFile(Path("s.csv"), "csv", QStringLiteral("a, b"), 1));
    // Cleared after the save, so that the texts the view receives below can only have come from
    // the file.
    TheApp().m_strCaptureStartText.clear();
    TheApp().m_strCaptureStopText.clear();
    g_dwFirstFrameTime = 77;
    g_nBufferWraps = 3;
    // The head is fetched before Clear, since the emptied list can no longer hand it out, and is
    // freed afterwards. The load then starts without a node, and StoreA() below has to find the
    // one it built.
    CFrameStoreNode *old = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    COzmGlobalsMgr::GetInstance()->m_FrameStoreList.Clear(); // the loader builds its own node
    delete old;
    RecordingView view;
    // The view reports two rows, which lets the load enable the channel mapping; with 0 rows it
    // stays off.
    view.nRows = 2;
    ASSERT_TRUE(view.ReadTextBufferFile(Path("s.csv")));
    EXPECT_EQ(g_bCaptureReady, 1u);
    EXPECT_EQ(StoreA()->GetWriteIndex(), 2u);
    EXPECT_EQ(g_nStoreStopIndex, 2u);
    EXPECT_EQ(g_nBufferWraps, 0u);
    EXPECT_EQ(g_dwFirstFrameTime, 0u);
    EXPECT_EQ(TheApp().m_bBufferFileLoaded, 1u);
    EXPECT_EQ(TheApp().m_strBufferFilePath, Path("s.csv"));
    // The comma of "a, b" does not come back: the comment reads "a b" both in the application and
    // in the view.
    EXPECT_EQ(TheApp().m_strBufferComment, QStringLiteral("a b"));
    EXPECT_EQ(view.m_strComment, QStringLiteral("a b"));
    EXPECT_EQ(view.strStart, QStringLiteral("Thu Dec 17 18:20:05 2026"));
    EXPECT_EQ(view.strStop, QStringLiteral("Thu Dec 17 18:21:05 2026"));
    EXPECT_EQ(view.nFirstPages, 1);
    EXPECT_EQ(view.nMapEnabled, 1);
    // The first index is the channel, the second the protocol code; 1 is the code for CAN - STD.
    // Other tests here use 6 for J1939, 7 for LIN_1x and 8 for LIN_2x.
    EXPECT_EQ(view.m_abChannelProtocols[1][1], 1);
}

TEST_F(TextBufferFileTest, CountLineIsTheNumberOfRecordsWritten)
{
    CFrameRingBuffer &a = MakeStore(100, {{1, 1, 0, 1, {}, {}}, {2, 2, 0, 1, {}, {}}, {3, 3, 0, 1, {}, {}}});
    // The count stands in the header, ahead of the records. It must be 2 and not the store's 3,
    // because a reader that is promised more records than the file holds rejects the whole file.
    a.RecordAt(1)->nLength = 200; // a record that cannot be read is left out
    CTavorlinViewCore view;
    ASSERT_TRUE(view.WriteTextBufferFile(Path("c.csv"), "csv", QString(), 1));
    const QList<QByteArray> lines = ReadAll(Path("c.csv")).split('\n');
    EXPECT_EQ(lines[6], "2\r");
    EXPECT_EQ(lines.size(), 10 + 2 + 1);
}

// A store of three slots that has wrapped once: slot 0 holds the newest record (time 40) and slot
// 1 the oldest (time 20). The file must run 2, 3, 4, in order of time and not of slots.
TEST_F(TextBufferFileTest, WrappedStoreIsSavedWholeFromItsOldestRecord)
{
    CFrameRingBuffer &a = MakeStore(3, {{10, 1, 0, 1, {}, {}}, {20, 2, 0, 1, {}, {}}, {30, 3, 0, 1, {}, {}}});
    a.RecordAt(0)->nTimeStamp = 40; // slot 0 was written again after the wrap
    a.RecordAt(0)->nIdentifier = 4;
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferWrapped = 1;
    // In a wrapped store the stop index is the slot to be written next, which is also the oldest
    // record, so the save starts there. Three steps from slot 1 round three slots lead back to
    // slot 1, where the read index is found at the end.
    g_nStoreStopIndex = 1;
    CTavorlinViewCore view;
    ASSERT_TRUE(view.WriteTextBufferFile(Path("w.csv"), "csv", QString(), 1));
    const QList<QByteArray> lines = ReadAll(Path("w.csv")).split('\n');
    ASSERT_EQ(lines.size(), 14);
    EXPECT_TRUE(lines[10].startsWith("00:00:00:000:200,1,002"));
    EXPECT_TRUE(lines[11].startsWith("00:00:00:000:300,1,003"));
    EXPECT_TRUE(lines[12].startsWith("00:00:00:000:400,1,004"));
    EXPECT_EQ(a.GetReadIndex(), 1u);
}

// 1500 records do not fit into a capacity of 1000, so the load rounds up to the next full
// thousand: m_nBufferSizeK becomes 2 and the capacity 2000. The write index stays at the 1500
// records really read.
TEST_F(TextBufferFileTest, LargerFileGrowsTheCapacityToWholeThousands)
{
    std::vector<Frame> frames(1500);
    for (uint32_t i = 0; i < frames.size(); ++i)
        frames[i] = Frame{i, i, 0, 1, {uint8_t(i)}, {}};
    MakeStore(2000, frames);
    CTavorlinViewCore writer;
    ASSERT_TRUE(writer.WriteTextBufferFile(Path("g.csv"), "csv", QString(), 1));
    MakeStore(1000);
    RecordingView reader;
    // After this load the store is asked for again through StoreA(), as a larger capacity may mean
    // a different buffer than the one MakeStore set up.
    ASSERT_TRUE(reader.ReadTextBufferFile(Path("g.csv")));
    EXPECT_EQ(TheApp().m_nBufferSizeK, 2u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity, 2000u);
    EXPECT_EQ(StoreA()->GetWriteIndex(), 1500u);
    EXPECT_EQ(StoreA()->RecordAt(1499)->nIdentifier, 1499u);
}

// Damaged files: the message, and the store, the texts and the view exactly as they were.
TEST_F(TextBufferFileTest, DamagedFilesChangeNothing)
{
    // The header promises two records but only one follows. On its own this is the "short by a
    // record" case; the cases that append a line supply the second record, and the damage is in
    // that one.
    const QByteArray good = "  \r\nc\r\ns\r\n\r\ne\r\n\r\n2\r\n Trigger Frame\r\nAbsolute\r\ncolumns\r\n"
                            "00:00:00:000:010,1,001,001,CAN - STD,1,01,Rx,\r\n";
    // The time 0:00:00:000:020 is refused for its one-digit hour, although ParseTimeText by itself
    // accepts such fields: the load checks the form more strictly. The count 99999999999 is beyond
    // 32 bits and has a message of its own, 63317. A data count of 73 is one above the largest a
    // record can hold.
    struct Case {
        const char *name;
        QByteArray bytes;
        unsigned id;
    } cases[] = {
        {"short by a record", good, 63315},
        {"bad time", good + "0:00:00:000:020,1,002,002,CAN - STD,1,01,Rx,\r\n", 63315},
        {"too few fields", good + "00:00:00:000:020,1,002\r\n", 63315},
        {"count too large", QByteArray(good).replace("\r\n2\r\n", "\r\n99999999999\r\n"), 63317},
        {"data count above 72", good + "00:00:00:000:020,1,002,002,CAN - STD,73,01,Rx,\r\n", 63315},
        {"header cut short", "  \r\nc\r\ns\r\n", 63315},
        {"overlong line", good + QByteArray(5000, '0') + "\r\n", 63315},
        {"old version", "Valdmoor Group Format x14\r\n", 63315},
    };
    for (const Case &c : cases) {
        // The reference is used again after the failed load, to show that the same store still
        // holds its one record.
        CFrameRingBuffer &a = MakeStore(100, {{5, 0x55, 0, 3, {9}, {}}});
        TheApp().m_strCaptureStartText = QStringLiteral("kept");
        TheApp().m_strBufferComment = QStringLiteral("kept");
        WriteAll(Path("d.csv"), c.bytes);
        testing_support::Messages().Clear();
        RecordingView view;
        view.m_strComment = QStringLiteral("box");
        EXPECT_FALSE(view.ReadTextBufferFile(Path("d.csv"))) << c.name;
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{c.id}) << c.name;
        EXPECT_EQ(a.GetWriteIndex(), 1u) << c.name;
        EXPECT_EQ(a.RecordAt(0)->nIdentifier, 0x55u) << c.name;
        EXPECT_EQ(TheApp().m_strCaptureStartText, QStringLiteral("kept")) << c.name;
        EXPECT_EQ(TheApp().m_strBufferComment, QStringLiteral("kept")) << c.name;
        EXPECT_EQ(view.m_strComment, QStringLiteral("box")) << c.name;
        // The damage in most cases comes after a good first record, so the file has to be read
        // through to the end before the view is cleared or the store is touched.
        EXPECT_EQ(view.nClears, 0) << c.name;
    }
}

TEST_F(TextBufferFileTest, OlderWordsAndBlankLinesStillRead)
{
    // The blank line between the first two records is skipped and not counted towards the 4. The
    // words are also accepted in the other order ("Rm Rx"), and the last line has no separator at
    // its end.
    const QByteArray file = "  \r\n\r\n\r\n\r\n\r\n\r\n4\r\n Trigger Frame\r\nRelative\r\ncolumns\r\n"
                            "00:00:00:000:010,1,001,001,CAN - STD,0,,RxHVWTRG,\r\n\r\n"
                            "00:00:00:000:010,1,00000002,00000002,CAN - EXT,0,,Rm Rx,\r\n"
                            "00:00:00:000:010,1,003,003,CAN - STD,0,,RxTTRG,\r\n"
                            "00:00:00:000:010,1,004,004,CAN - STD,0,,RxHVWTTRG\r\n";
    WriteAll(Path("old.dat"), file);
    MakeStore(100);
    RecordingView view;
    ASSERT_TRUE(view.ReadTextBufferFile(Path("old.dat")));
    const std::vector<Frame> held = Held();
    ASSERT_EQ(held.size(), 4u);
    // RxHVWTRG gives 0x08 + 0x04, Rm with CAN - EXT gives 0x40 + 0x01, RxTTRG gives 0x10, and
    // RxHVWTTRG gives 0x10 + 0x04. Each record adds one tick in this Relative file, so the fourth
    // is at 4.
    EXPECT_EQ(held[0].nFlags, 0x0Cu);
    EXPECT_EQ(held[1].nFlags, 0x41u);
    EXPECT_EQ(held[2].nFlags, 0x10u);
    EXPECT_EQ(held[3].nFlags, 0x14u);
    EXPECT_EQ(held[3].nTime, 4u); // Relative: a running sum
}

// A "J1939" line is a 29-bit frame only with an identifier text of more than three characters; a shorter one
// reads as an 11-bit frame that marks no protocol of its channel.
TEST_F(TextBufferFileTest, AShortJ1939IdentifierReadsAsAnElevenBitFrame)
{
    const QByteArray file = "  \r\n\r\n\r\n\r\n\r\n\r\n2\r\n Trigger Frame\r\nAbsolute\r\ncolumns\r\n"
                            "00:00:00:000:010,1,7DF,7DF,J1939,0,,Tx,\r\n"
                            "00:00:00:000:020,2,18FEF100,18FEF100,J1939,0,,Tx,\r\n";
    WriteAll(Path("j.csv"), file);
    MakeStore(100);
    RecordingView view;
    ASSERT_TRUE(view.ReadTextBufferFile(Path("j.csv")));
    const std::vector<Frame> held = Held();
    ASSERT_EQ(held.size(), 2u);
    // 7DF has just three characters, so only the Tx bit 0x02 is set; 18FEF100 gets 0x01 as well.
    EXPECT_EQ(held[0].nFlags, 0x02u);
    EXPECT_EQ(held[1].nFlags, 0x03u);
    for (int code = 1; code < 20; ++code)
        EXPECT_EQ(view.m_abChannelProtocols[1][code], 0) << code;
    EXPECT_EQ(view.m_abChannelProtocols[2][6], 1);
}

// A trigger line that holds a comma is followed by one more line before the time mode; the LIN frames mark
// LIN_2x when their protocol names a 2, else LIN_1x.
TEST_F(TextBufferFileTest, ATriggerLineWithACommaSkipsOneLineAndLinFramesMarkTheirKind)
{
    const QByteArray file = "  \r\n\r\n\r\n\r\n\r\n\r\n2\r\n Trigger Frame,\r\nsome tool's line\r\nAbsolute\r\n"
                            "columns\r\n"
                            "00:00:00:000:010,3,3C,3C,LIN_2x,1,01,Rx,\r\n"
                            "00:00:00:000:020,4,3D,3D,LIN_1x,1,02,Tx,\r\n";
    WriteAll(Path("lin.csv"), file);
    MakeStore(100);
    RecordingView view;
    ASSERT_TRUE(view.ReadTextBufferFile(Path("lin.csv")));
    const std::vector<Frame> held = Held();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].nTime, 1u);
    // Both LIN kinds give the same frame flag, 0x200. Which kind it was is kept only in the
    // channel's protocol marks, code 8 for LIN_2x and 7 for LIN_1x, so each mark is checked along
    // with the absence of the other.
    EXPECT_EQ(held[0].nFlags, 0x200u);
    EXPECT_EQ(held[1].nFlags, 0x202u);
    EXPECT_EQ(view.m_abChannelProtocols[3][8], 1);
    EXPECT_EQ(view.m_abChannelProtocols[3][7], 0);
    EXPECT_EQ(view.m_abChannelProtocols[4][7], 1);
    EXPECT_EQ(view.m_abChannelProtocols[4][8], 0);
}

// An empty trigger line, like one with a comma, is followed by one more line before the time mode; any other
// trigger line is followed by the time mode at once.
TEST_F(TextBufferFileTest, TheTriggerLineDecidesWhetherOneMoreLineComesBeforeTheTimeMode)
{
    // The first record is at 1 tick in either mode, so only the second can tell them apart: 2 if
    // the file was read as Absolute, 1 + 2 = 3 if as Relative. The last two rows put the opposite
    // mode on the line to be skipped, so reading that one instead gives the wrong time.
    struct Case {
        const char *triggerLines;
        uint32_t secondTime;
    } cases[] = {
        {" Trigger Frame\r\nAbsolute,\r\n", 2}, // the commas of a CSV tool's line are no part of the mode
        {"\r\nRelative\r\nAbsolute\r\n", 2},
        {" Trigger Frame,\r\nAbsolute\r\nRelative\r\n", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.triggerLines);
        const QByteArray file = QByteArray("  \r\n\r\n\r\n\r\n\r\n\r\n2\r\n") + c.triggerLines +
                                "columns\r\n"
                                "00:00:00:000:010,1,101,101,CAN - STD,0,,Rx,\r\n"
                                "00:00:00:000:020,1,102,102,CAN - STD,0,,Rx,\r\n";
        WriteAll(Path("trig.csv"), file);
        MakeStore(100);
        RecordingView view;
        ASSERT_TRUE(view.ReadTextBufferFile(Path("trig.csv")));
        const std::vector<Frame> held = Held();
        ASSERT_EQ(held.size(), 2u);
        EXPECT_EQ(held[0].nTime, 1u);
        EXPECT_EQ(held[1].nTime, c.secondTime);
        EXPECT_EQ(held[1].nId, 0x102u);
    }
}

TEST_F(TextBufferFileTest, ForeignFileIsOfferedForConversionAndNoLeavesEverything)
{
    CFrameRingBuffer &a = MakeStore(100, {{5, 0x55, 0, 3, {}, {}}});
    WriteAll(Path("f.txt"), "something else\r\n   1.0 1 123 Rx d 1 01\r\n");
    // The answer is queued before the load, because the question is asked in the middle of it.
    // With No the load returns false, and the question 63316 is the only message.
    testing_support::Messages().QueueAnswer(platform::AnswerNo);
    RecordingView view;
    EXPECT_FALSE(view.ReadTextBufferFile(Path("f.txt")));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63316});
    EXPECT_EQ(a.GetWriteIndex(), 1u);
}

// The fields are hours, minutes, seconds, milliseconds and microseconds, counted from the left, so
// "01:00" is one hour. The largest time is 11 h (3960000000) + 55 min (330000000) + 49 s (4900000)
// + 672 ms (67200) + 950 us (95) = 4294967295, the top of 32 bits. In the last row 5 us is less
// than one tick and gives 0, and the sixth field is ignored.
TEST_F(TextBufferFileTest, ParseTimeTextTable)
{
    struct Case {
        const char *text;
        uint32_t ticks;
    } cases[] = {
        {"00:00:00:000:000", 0},
        {"00:00:00:000:010", 1},
        {"11:55:49:672:950", 4294967295u},
        {"00:02:03:456:780", 12345678u},
        {"01:00", 360000000u + 0},
        {"\r\n00:00:01:000:000", 100000},
        {"00::00:01", 100000} /* empty fields are skipped */,
        {"1:2:3:4:5:6", 360000000u + 12000000u + 300000u + 400u + 0u},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CTavorlinViewCore::ParseTimeText(QString::fromLatin1(c.text)), c.ticks) << c.text;
}

// A save into a folder that does not exist returns false with exactly one message. The unsaved
// flag is raised only after that, so the 0 at the end comes from the save that succeeds.
TEST_F(TextBufferFileTest, WriteFailureIsReportedAndLeavesTheOldFile)
{
    MakeStore(100, {{1, 1, 0, 1, {}, {}}});
    CTavorlinViewCore view;
    testing_support::Messages().Clear();
    EXPECT_FALSE(view.WriteTextBufferFile(Path("no/such/folder/x.csv"), "csv", QString(), 1));
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    g_bBufferUnsaved = 1;
    EXPECT_TRUE(view.WriteTextBufferFile(Path("x.csv"), "csv", QString(), 1));
    EXPECT_EQ(g_bBufferUnsaved, 0u);
}

} // namespace

namespace {

// Begins like TextBufferFileTest, with an empty store and the ini path set, but has no RoundTrip:
// the tests below change settings between save and load, or check more than the frames.
class TextBufferFileMoreTest : public monitor_test::StoreTest {
protected:
    void SetUp() override
    {
        TheApp().m_strIniPath = Path(QStringLiteral("VXTavorlin.ini"));
        MakeStore(100);
    }
};

// A buffer file that cannot be opened is reported by its name and not offered as a foreign log; the store keeps
// its records.
TEST_F(TextBufferFileMoreTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    for (const char *name : {"missing.csv", "missing.bin"}) {
        CFrameRingBuffer &a = MakeStore(100, {{5, 0x55, 0, 3, {9}, {}}});
        testing_support::Messages().Clear();
        RecordingView view;
        const QString path = Path(QLatin1String(name));
        // The extension picks the reader, so the binary and the text load are held to the same
        // behaviour.
        const bool read = QFileInfo(path).suffix() == QLatin1String("bin") ? view.ReadBinaryBufferFile(path)
                                                                           : view.ReadTextBufferFile(path);
        EXPECT_FALSE(read) << name;
        const QStringList texts = testing_support::Messages().Texts();
        ASSERT_EQ(texts.size(), 1) << name;
        EXPECT_TRUE(texts.first().contains(path)) << name;
        EXPECT_FALSE(testing_support::Messages().Ids().contains(63316u)) << name;
        EXPECT_EQ(a.GetWriteIndex(), 1u) << name;
        EXPECT_EQ(a.RecordAt(0)->nIdentifier, 0x55u) << name;
        EXPECT_EQ(view.nClears, 0) << name;
    }
}

TEST_F(TextBufferFileMoreTest, FrameNameHoldingTheSeparatorDoesNotShiftTheFields)
{
    CTavorlinViewCore view;
    auto *named = new CFrameNameNode;
    named->m_dwMsgId = 0x7DF;
    named->m_dwProtocolId = 1;
    // The name holds both separators: the full stop would split the field in the .txt file, the
    // comma in the .csv file. Either would move the data and direction fields along by one, which
    // is why the flags and the data bytes are what is checked.
    named->m_strAcronym = QStringLiteral("OBD.REQ,ALL");
    named->pNext = new CFrameNameNode;
    view.m_apNameHead[1] = named;
    for (const char *name : {"n.txt", "n.csv"}) {
        MakeStore(100, {Frame{10, 0x7DF, 0x2, 1, {1, 2}, {}}});
        ASSERT_TRUE(view.WriteTextBufferFile(Path(QString::fromLatin1(name)),
                                             QFileInfo(QString::fromLatin1(name)).suffix(), QString(), 1));
        MakeStore(100);
        RecordingView reader;
        ASSERT_TRUE(reader.ReadTextBufferFile(Path(QString::fromLatin1(name)))) << name;
        const std::vector<Frame> held = Held();
        ASSERT_EQ(held.size(), 1u) << name;
        EXPECT_EQ(held[0].nFlags, 0x2u) << name;
        EXPECT_EQ(held[0].data, (std::vector<uint8_t>{1, 2})) << name;
    }
}

TEST_F(TextBufferFileMoreTest, CommentLineBreaksDoNotBreakTheHeader)
{
    MakeStore(100, {Frame{10, 0x7DF, 0, 1, {}, {}}});
    CTavorlinViewCore writer;
    ASSERT_TRUE(writer.WriteTextBufferFile(Path("c.csv"), "csv", QStringLiteral("line one\r\nline two"), 1));
    MakeStore(100);
    RecordingView reader;
    ASSERT_TRUE(reader.ReadTextBufferFile(Path("c.csv")));
    // Each of the two line break characters becomes one blank, hence the double space. A break
    // left in the comment would push the rest of the header down a line, and the count would be
    // looked for in the wrong place.
    EXPECT_EQ(reader.m_strComment, QStringLiteral("line one  line two"));
    EXPECT_EQ(Held().size(), 1u);
}

// The border case of a ring: 50 records in 50 slots. If the write index went back to 0 after the
// last one, the store would look empty and the next save would lose the records, so write index
// and stop index must both be 50.
TEST_F(TextBufferFileMoreTest, FileOfExactlyTheCapacityStaysWholeInAWrappingStore)
{
    std::vector<Frame> frames;
    for (uint32_t i = 0; i < 50; ++i)
        frames.push_back(Frame{i, i, 0, 1, {}, {}});
    MakeStore(50, frames);
    CTavorlinViewCore writer;
    ASSERT_TRUE(writer.WriteTextBufferFile(Path("full.csv"), "csv", QString(), 1));
    g_bContinuous = 1; // the store wraps at its end
    MakeStore(50);
    RecordingView reader;
    ASSERT_TRUE(reader.ReadTextBufferFile(Path("full.csv")));
    EXPECT_EQ(StoreA()->GetWriteIndex(), 50u);
    EXPECT_EQ(g_nStoreStopIndex, 50u);
    ASSERT_TRUE(writer.WriteTextBufferFile(Path("again.csv"), "csv", QString(), 1));
    // Saving the loaded store again must give the same bytes, which shows that records, order and
    // time base all came through.
    EXPECT_EQ(ReadAll(Path("again.csv")), ReadAll(Path("full.csv")));
}

TEST_F(TextBufferFileMoreTest, MapChannelsFollowsTheShownFramesAndTheDeviceKind)
{
    MakeStore(100, {Frame{10, 0x7DF, 0, 1, {}, {}}});
    CTavorlinViewCore writer;
    ASSERT_TRUE(writer.WriteTextBufferFile(Path("m.csv"), "csv", QString(), 1));
    for (uint32_t kind : {3u, 1u}) {
        TheApp().m_nDeviceKind = kind;
        // Set again in each round, because the load with device kind 3 turns it off while the one
        // with kind 1 leaves it on.
        COzmGlobalsMgr::GetInstance()->m_bMessageFramesShown = 1;
        RecordingView reader;
        reader.nRows = 0;
        ASSERT_TRUE(reader.ReadTextBufferFile(Path("m.csv")));
        EXPECT_EQ(reader.nMapEnabled, 0) << kind; // an empty list: nothing to map
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bMessageFramesShown, kind == 1 ? 1u : 0u) << kind;
        EXPECT_EQ(reader.nRetitles, 1) << kind;
        EXPECT_EQ(g_nActiveViewKind, 3u);
    }
}

} // namespace
