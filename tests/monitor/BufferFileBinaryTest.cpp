// The binary buffer file: exact bytes of header and records, read-back, refusals that change nothing.
#include "MonitorFilesTestSupport.h"

#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "app/CaptureTimeBase.h"

#include <QFileInfo>
#include <QtEndian>

#include <ctime>

using monitor_test::Frame;
using monitor_test::RecordingView;

namespace {

// Builds expected headers and records by hand, byte by byte, and compares them with what
// CTavorlinViewCore writes, or feeds them to the reader. A change of the layout therefore has to
// be made in Header and Record as well as in the writer and the reader.
class BinaryBufferFileTest : public monitor_test::StoreTest {
protected:
    // The INI path is set before any buffer file is written, because the banner comes from that
    // INI. Only the banner test puts a file there; the others get the banner of two blanks.
    void SetUp() override
    {
        TheApp().m_strIniPath = Path(QStringLiteral("VXTavorlin.ini"));
        MakeStore(100);
    }

    // Lays out the 304 header bytes, little-endian: banner in 0 to 31, record count at 32, comment
    // in 36 to 291, start time at 292, stop time at 296, time mode at 300. Bytes not filled stay
    // zero. Nothing is cut to its field here, so a banner must fit 32 bytes and a comment 256, or
    // it runs into the next field.
    static QByteArray Header(const QByteArray &banner, uint32_t count, const QByteArray &comment, uint32_t start,
                             uint32_t stop, uint32_t mode)
    {
        QByteArray h(304, '\0');
        std::memcpy(h.data(), banner.constData(), size_t(banner.size()));
        qToLittleEndian<uint32_t>(count, h.data() + 32);
        std::memcpy(h.data() + 36, comment.constData(), size_t(comment.size()));
        qToLittleEndian<uint32_t>(start, h.data() + 292);
        qToLittleEndian<uint32_t>(stop, h.data() + 296);
        qToLittleEndian<uint32_t>(mode, h.data() + 300);
        return h;
    }

    // Lays out one 88-byte record: time at 0, flags at 4, protocol code at 6, channel character at
    // 7, identifier at 8, data length at 12, and 74 bytes of data from 14. The first byte of area
    // is the length, widened to the 16-bit field; the rest is copied from 14 on. For
    // "\x02\x01\x02\x02\xAA\xBB" that is length 2, data 01 02, then a count of 2 and the trailing
    // bytes AA BB.
    static QByteArray Record(uint32_t time, uint16_t flags, uint8_t code, char channel, uint32_t id,
                             const QByteArray &area)
    {
        QByteArray r(88, '\0');
        qToLittleEndian<uint32_t>(time, r.data());
        qToLittleEndian<uint16_t>(flags, r.data() + 4);
        r[6] = char(code);
        r[7] = channel;
        qToLittleEndian<uint32_t>(id, r.data() + 8);
        qToLittleEndian<uint16_t>(uint16_t(area.isEmpty() ? 0 : area[0]), r.data() + 12);
        std::memcpy(r.data() + 14, area.constData() + 1, size_t(area.size() > 0 ? area.size() - 1 : 0));
        return r;
    }

    // Writes the frames to rt.bin, replaces the store by an empty one and reads the file into it,
    // so what Held returns can only come from the file. rt.bin stays behind, and
    // LoadMarksChannelsAndProtocols reads it a second time.
    std::vector<Frame> RoundTrip(const std::vector<Frame> &frames, bool absolute)
    {
        MakeStore(100, frames);
        CTavorlinViewCore writer;
        writer.m_bAbsoluteTime = absolute ? 1 : 0;
        EXPECT_TRUE(writer.WriteBinaryBufferFile(Path("rt.bin"), "bin", QString(), 1));
        MakeStore(100);
        RecordingView reader;
        EXPECT_TRUE(reader.ReadBinaryBufferFile(Path("rt.bin")));
        return Held();
    }
};

// 304 header bytes and three records of 88 make the 568.
TEST_F(BinaryBufferFileTest, ThreeRecordsGiveTheExact568Bytes)
{
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 1u << 2;
    // Stored times count from this first frame time: the frame at 101000 must appear in the file
    // as 100000.
    g_dwFirstFrameTime = 1000;
    MakeStore(100, {
                       {1000 + 100000, 0x7DF, 0x0, 2, {1, 2, 3}, {}},
                       {1000 + 200000, 0x18FEF100, 0x1 | 0x2, 3, {0xAA}, {}},
                       {1000 + 300000, 0x6A6BF1, 0x180 | 0x40000, 10, {1, 2}, {0xAA, 0xBB}},
                   });
    CTavorlinViewCore view;
    ASSERT_TRUE(view.WriteBinaryBufferFile(Path("g.bin"), "bin", QStringLiteral("capture one"), 1));
    // The third frame's flag 0x40000 does not fit the 16-bit flags field, which holds 0x0180; code
    // 5 alone carries it. Channel 10 is written as 'A', going on after '9'. Start and stop are
    // 0xFFFFFFFF because no capture times are set.
    const QByteArray expected = Header("  ", 3, "capture one", 0xFFFFFFFFu, 0xFFFFFFFFu, 1) +
                                Record(100000, 0x0000, 1, '2', 0x7DF, QByteArray("\x03\x01\x02\x03", 4)) +
                                Record(200000, 0x0003, 6, '3', 0x18FEF100, QByteArray("\x01\xAA", 2)) +
                                Record(300000, 0x0180, 5, 'A', 0x6A6BF1, QByteArray("\x02\x01\x02\x02\xAA\xBB", 6));
    const QByteArray bytes = ReadAll(Path("g.bin"));
    EXPECT_EQ(bytes.size(), 568);
    EXPECT_EQ(bytes.toHex(), expected.toHex());
}

TEST_F(BinaryBufferFileTest, BannerAndTimesOfTheHeader)
{
    WriteAll(TheApp().m_strIniPath, "[OFFLINEHEADERFORMAT]\r\nBINARY=Tavorlin_Binary_Buffer_File_With_A_Long_Name\r\n");
    TheApp().m_strCaptureStartText = QStringLiteral("Thu Jul 16 10:20:30 2026");
    // With an empty store the file is the header alone, hence the 304 bytes asserted below.
    MakeStore(100);
    CTavorlinViewCore view;
    view.m_bAbsoluteTime = 0;
    ASSERT_TRUE(view.WriteBinaryBufferFile(Path("h.bin"), "BIN", QString(), 1));
    const QByteArray bytes = ReadAll(Path("h.bin"));
    ASSERT_EQ(bytes.size(), 304);
    // Made from a plain char pointer, this QByteArray ends at the first zero byte, so the check
    // also proves that the 32nd byte of the banner field is the terminator.
    EXPECT_EQ(QByteArray(bytes.constData()), QByteArray("Tavorlin_Binary_Buffer_File_Wit")); // 31 characters
    std::tm tm = {};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 6;
    tm.tm_mday = 16;
    tm.tm_hour = 10;
    tm.tm_min = 20;
    tm.tm_sec = 30;
    // A value of -1 lets mktime find out whether daylight saving time applies, so the expected
    // time is right in whichever time zone the test runs.
    tm.tm_isdst = -1;
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData() + 292), uint32_t(std::mktime(&tm)));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData() + 296), 0xFFFFFFFFu);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData() + 300), 0u);
    // Its own files read back although the INI value is longer than the banner field.
    RecordingView reader;
    EXPECT_TRUE(reader.ReadBinaryBufferFile(Path("h.bin")));
    EXPECT_EQ(TheApp().m_strCaptureStartText, QStringLiteral("Thu Jul 16 10:20:30 2026"));
    EXPECT_EQ(reader.strStart, QStringLiteral("Thu Jul 16 10:20:30 2026"));
    EXPECT_EQ(reader.strStop, QString());
    EXPECT_EQ(TheApp().m_tCaptureStart, std::mktime(&tm));
    // The stored 0xFFFFFFFF has to come back as time_t(-1). Simply widened to a 64-bit time_t it
    // would be 4294967295, a real date, and this check would fail.
    EXPECT_EQ(TheApp().m_tCaptureStop, time_t(-1));
}

// The protocol code byte of each kind of record: by bus class, identifier width, the channel's J1939 mark, the
// PWM flag and the LIN card; bus classes without a protocol store 0x31.
TEST_F(BinaryBufferFileTest, EachKindOfRecordStoresItsProtocolCode)
{
    // The mask counts channels from bit 0 and the card names count from index 0, while frames
    // count channels from 1. Flags 0x001 thus give code 6 on the marked channel 3 but code 2 on
    // channel 2.
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 1u << 2; // channel 3
    TheApp().m_astrCardTypeName[5] = QStringLiteral("VX-LIN-08"); // channel 6
    TheApp().m_astrCardTypeName[6] = QStringLiteral("VX-LIN-09"); // channel 7
    struct Case {
        uint32_t flags, channel;
        uint8_t code;
    } cases[] = {
        {0x000, 1, 1},           {0x001, 2, 2}, {0x001, 3, 6}, {0x100, 4, 3}, {0x180, 4, 4},
        {0x180 | 0x40000, 5, 5}, {0x200, 6, 7}, {0x200, 7, 8}, {0x300, 8, 9}, {0x400, 9, 0x31},
        {0x700, 12, 0x31},
    };
    // Each frame takes its index as time and 0x10 plus its index as identifier, so the records
    // stay in the order of the cases. The code of case i is then at 304 + 88 * i + 6, for example
    // byte 486 for case 2.
    std::vector<Frame> frames;
    for (const Case &c : cases)
        frames.push_back({uint32_t(frames.size()), 0x10 + uint32_t(frames.size()), c.flags, c.channel, {}, {}});
    MakeStore(100, frames);
    CTavorlinViewCore view;
    ASSERT_TRUE(view.WriteBinaryBufferFile(Path("codes.bin"), "bin", QString(), 1));
    const QByteArray bytes = ReadAll(Path("codes.bin"));
    ASSERT_EQ(bytes.size(), 304 + 88 * int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(uint8_t(bytes[304 + 88 * int(i) + 6]), cases[i].code) << i;
}

TEST_F(BinaryBufferFileTest, RoundTripKeepsFramesInBothTimeModes)
{
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 1u << 2;
    // The frames cover empty data, the full 72 data bytes, trailing bytes behind the data and the
    // channels written as letters. Times rise from frame to frame, since a relative file is read
    // back as a running sum.
    const std::vector<Frame> frames = {
        {0, 0x7DF, 0x0, 1, {1, 2, 3}, {}},
        {400, 0x7E8, 0x2, 12, {}, {}},
        {500, 0x18FEF100, 0x1 | 0x0A, 3, {7}, {}},
        {600, 0x18DAF110, 0x1 | 0x40, 11, {}, {}},
        {700, 0x6A6BF1, 0x180 | 0x40000, 10, {1, 2}, {0xAA, 0xBB}}, // the PWM flag comes back from code 5
        {800, 0x6A6BF1, 0x180 | 0x4, 9, {1}, {}},
        {900, 0x3C, 0x200 | 0x42, 5, {1, 2}, {}},
        {1000, 0x07, 0x300, 1, {1}, {}},
        {1100, 0x123, 0x10, 1, std::vector<uint8_t>(72, 0x5A), {}},
    };
    for (bool absolute : {true, false}) {
        std::vector<Frame> table = frames;
        // The largest 32-bit time is tried in the absolute mode only.
        if (absolute)
            table.push_back({4294967295u, 0x1, 0x0, 1, {}, {}});
        const std::vector<Frame> held = RoundTrip(table, absolute);
        // Hides the outer frames on purpose of the comparison: the checks below then include the
        // record added for the absolute mode.
        const std::vector<Frame> &frames = table;
        ASSERT_EQ(held.size(), frames.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(held[i].nTime, frames[i].nTime) << i;
            EXPECT_EQ(held[i].nId, frames[i].nId) << i;
            EXPECT_EQ(held[i].nFlags, frames[i].nFlags) << i;
            EXPECT_EQ(held[i].nChannel, frames[i].nChannel) << i;
            EXPECT_EQ(held[i].data, frames[i].data) << i;
            EXPECT_EQ(held[i].trailing, frames[i].trailing) << i;
        }
    }
}

TEST_F(BinaryBufferFileTest, LoadMarksChannelsAndProtocols)
{
    // Bit 2 marks channel 3, so its 29-bit frame is noted under code 6, while the same flags on
    // channel 4 are noted under code 2.
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 1u << 2;
    RoundTrip({{0, 0x18FEF100, 0x1, 3, {}, {}},
               {0, 0x123, 0x1, 4, {}, {}},
               {0, 0x6A6BF1, 0x180 | 0x40000, 10, {}, {}},
               {0, 0x7DF, 0x0, 7, {}, {}}},
              true);
    // RoundTrip's reader is gone; read once more into a view we keep.
    RecordingView reader;
    reader.nRows = 3;
    ASSERT_TRUE(reader.ReadBinaryBufferFile(Path("rt.bin")));
    // The first index is the channel counted from 1, the second the protocol code stored in the
    // record.
    EXPECT_EQ(reader.m_abChannelProtocols[3][6], 1);
    EXPECT_EQ(reader.m_abChannelProtocols[4][2], 1);
    EXPECT_EQ(reader.m_abChannelProtocols[10][5], 1);
    EXPECT_EQ(reader.m_abChannelProtocols[7][1], 1);
    EXPECT_EQ(reader.nMapEnabled, 1);
    EXPECT_EQ(TheApp().m_bBufferFileLoaded, 1u);
}

TEST_F(BinaryBufferFileTest, RefusedAndDamagedFilesChangeNothing)
{
    // One sound record behind a sound header, 392 bytes. The damaged files below are copies with
    // one thing changed, so each refusal has a single cause.
    const QByteArray good =
        Header("  ", 1, "", 0xFFFFFFFFu, 0xFFFFFFFFu, 1) + Record(5, 0, 1, '1', 0x11, QByteArray("\x01\x22", 2));
    // 73 is the first length above the 72 data bytes a frame may have, although the 74-byte area
    // would still hold it.
    QByteArray badLength = good;
    qToLittleEndian<uint16_t>(73, badLength.data() + 304 + 12);
    QByteArray badTrailing = good;
    badTrailing[304 + 14 + 1] = char(73); // count byte behind one data byte: 1 + 1 + 73 > 74
    // Only the count is raised, to one more than the 100 frames the store takes; the file still
    // holds a single record.
    QByteArray tooMany = good;
    qToLittleEndian<uint32_t>(101, tooMany.data() + 32);
    struct Case {
        const char *name;
        QByteArray bytes;
        unsigned id;
    } cases[] = {
        {"version 14", Header("Valdmoor_Group_Binary_Format_14", 0, "", 0, 0, 1), 63315},
        {"version 12", Header("Valdmoor_Group_Binary_Format_12", 0, "", 0, 0, 1), 63299},
        {"other banner", Header("  \r\nsomething", 0, "", 0, 0, 1), 63803},
        {"shorter than its header", good.left(200), 63803},
        {"more records than the store takes", tooMany, 63317},
        {"ends before its count", good.left(304 + 40), 63315},
        {"data length above 72", badLength, 63315},
        {"trailing bytes beyond the record", badTrailing, 63315},
    };
    for (const Case &c : cases) {
        // The store is made anew for each case with one known frame. Some of the files fail only
        // in their record, after a good header, so the reader must check the records before it
        // touches the store, the capture start text, the comment or the view.
        CFrameRingBuffer &a = MakeStore(100, {{7, 0x77, 0, 2, {1}, {}}});
        TheApp().m_strCaptureStartText = QStringLiteral("kept");
        WriteAll(Path("d.bin"), c.bytes);
        // Cleared right before the read, so the list compared below holds this read's messages
        // alone and a second message would fail the test.
        testing_support::Messages().Clear();
        RecordingView view;
        view.m_strComment = QStringLiteral("box");
        EXPECT_FALSE(view.ReadBinaryBufferFile(Path("d.bin"))) << c.name;
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{c.id}) << c.name;
        EXPECT_EQ(a.GetWriteIndex(), 1u) << c.name;
        EXPECT_EQ(a.RecordAt(0)->nIdentifier, 0x77u) << c.name;
        EXPECT_EQ(TheApp().m_strCaptureStartText, QStringLiteral("kept")) << c.name;
        EXPECT_EQ(view.m_strComment, QStringLiteral("box")) << c.name;
        EXPECT_EQ(view.nClears, 0) << c.name;
    }
}

TEST_F(BinaryBufferFileTest, UnknownChannelCharacterKeepsThePreviousChannel)
{
    // The explicit length 1 is needed for the data: as a C string "\x00" would be empty and its
    // length byte lost. The first record has no channel before it and gets 0; 'C' gives 12, which
    // '?' then keeps.
    const QByteArray file =
        Header("  ", 3, "", 0xFFFFFFFFu, 0xFFFFFFFFu, 0) + Record(10, 0, 1, 'x', 1, QByteArray("\x00", 1)) +
        Record(10, 0, 1, 'C', 2, QByteArray("\x00", 1)) + Record(10, 0, 1, '?', 3, QByteArray("\x00", 1));
    WriteAll(Path("c.bin"), file);
    RecordingView view;
    ASSERT_TRUE(view.ReadBinaryBufferFile(Path("c.bin")));
    const std::vector<Frame> held = Held();
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0].nChannel, 0u);
    EXPECT_EQ(held[1].nChannel, 12u);
    EXPECT_EQ(held[2].nChannel, 12u);
    EXPECT_EQ(held[2].nTime, 30u); // Relative file: a running sum
}

TEST_F(BinaryBufferFileTest, DateTextsConvertBothWays)
{
    // Summer and winter dates are both tried, as their offset from UTC can differ, and days below
    // 10 are padded with a blank as in ctime's text.
    for (const char *text : {"Thu Dec 17 18:20:05 2026", "Sat Jul  4 09:05:00 2026", "Wed Jul  1 13:14:15 2026",
                             "Thu Jan  1 00:00:00 1970"}) {
        const uint32_t t = CTavorlinViewCore::ParseDateText(QString::fromLatin1(text));
        if (QByteArray(text).endsWith("1970") && t == 0xFFFFFFFFu)
            continue; // east of Greenwich local midnight of 1 January 1970 lies before the epoch
        EXPECT_EQ(CTavorlinViewCore::CTimeText(t), QString::fromLatin1(text)) << text;
    }
    // 0xFFFFFFFF stands for "no time" both ways: an empty or unreadable text gives it, and it
    // gives an empty text. Zero is a real time, the start of 1970 in UTC.
    EXPECT_EQ(CTavorlinViewCore::ParseDateText(QString()), 0xFFFFFFFFu);
    EXPECT_EQ(CTavorlinViewCore::ParseDateText(QStringLiteral("not a date")), 0xFFFFFFFFu);
    EXPECT_EQ(CTavorlinViewCore::CTimeText(0xFFFFFFFFu), QString());
}

} // namespace

namespace {

class BufferFileChoiceTest : public monitor_test::StoreTest {
protected:
    void SetUp() override { TheApp().m_strIniPath = Path(QStringLiteral("VXTavorlin.ini")); }
};

// The spelling of the extension matters when reading: "Bin" tries the binary format and still
// accepts a text file, while "BIN" takes binary files only.
TEST_F(BufferFileChoiceTest, ExtensionChoosesTheFormatInAnyCaseAndOldTextFilesStillRead)
{
    EXPECT_TRUE(CTavorlinViewCore::IsBinaryExtension(QStringLiteral("Bin")));
    EXPECT_FALSE(CTavorlinViewCore::IsBinaryExtension(QStringLiteral("bint")));
    MakeStore(100, {{10, 0x7DF, 0, 1, {1}, {}}});
    CTavorlinViewCore writer;
    ASSERT_TRUE(writer.WriteBufferFile(Path("a.Bin"), "Bin", QString(), 1));
    // One header and one record, 392 bytes, show that "Bin" was written in the binary format.
    EXPECT_EQ(ReadAll(Path("a.Bin")).size(), 304 + 88);
    ASSERT_TRUE(writer.WriteTextBufferFile(Path("old.Bin"), "Bin", QString(), 1)); // how such files were saved
    for (const char *name : {"a.Bin", "old.Bin"}) {
        MakeStore(100);
        RecordingView reader;
        EXPECT_TRUE(reader.ReadBufferFile(Path(QString::fromLatin1(name)))) << name;
        ASSERT_EQ(Held().size(), 1u) << name;
        EXPECT_EQ(Held()[0].nId, 0x7DFu) << name;
    }
    // Exactly "BIN": a text file is refused as a file of a different format.
    ASSERT_TRUE(writer.WriteTextBufferFile(Path("t.BIN"), "BIN", QString(), 1));
    testing_support::Messages().Clear();
    RecordingView reader;
    EXPECT_FALSE(reader.ReadBufferFile(Path("t.BIN")));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63803});
}

} // namespace

namespace {

class BufferFileProgressTest : public monitor_test::StoreTest {
protected:
    void SetUp() override { TheApp().m_strIniPath = Path(QStringLiteral("VXTavorlin.ini")); }
};

TEST_F(BufferFileProgressTest, LongSavesAndLoadsReportTheirProgress)
{
    std::vector<Frame> frames(10000);
    // The data byte is the index cut to 8 bits, so it starts again at 0 with frame 256; identifier
    // and time stay distinct.
    for (uint32_t i = 0; i < frames.size(); ++i)
        frames[i] = Frame{i, i, 0, 1, {uint8_t(i)}, {}};
    // The suffix picks the format, so the same frames go through the binary writer and reader
    // first and the text ones second.
    for (const char *name : {"p.bin", "p.csv"}) {
        MakeStore(20000, frames);
        RecordingView writer;
        ASSERT_TRUE(writer.WriteBufferFile(Path(QString::fromLatin1(name)),
                                           QFileInfo(QString::fromLatin1(name)).suffix(), QString(), 1));
        EXPECT_GE(writer.nProgressCalls, 1) << name;
        // An empty store before the load makes the final write index of 10000 proof that all
        // frames came from the file.
        MakeStore(20000);
        RecordingView reader;
        ASSERT_TRUE(reader.ReadBufferFile(Path(QString::fromLatin1(name))));
        EXPECT_GE(reader.nProgressCalls, 4) << name;
        EXPECT_EQ(reader.nSteps, 20000u) << name;
        EXPECT_EQ(StoreA()->GetWriteIndex(), 10000u) << name;
    }
}

} // namespace
