// Logs of other tools: the measurement and trace log readers, against a real trace log and its independent
// reading, and the declines that must leave the store alone.
#include "MonitorFilesTestSupport.h"

#include "TestMain.h"
#include "app/CaptureTimeBase.h"
#include "app/TavorlinApp.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <ctime>

using monitor_test::Frame;
using monitor_test::RecordingView;

namespace {

const QByteArray kMeasurementLog = "Session:,1\r\n"
                                   "Start of Measurement:,12/17/2026 18:36:53\r\n"
                                   "End of Measurement:,12/17/2026 18:40:00\r\n"
                                   "Description:,bench run\r\n"
                                   "Physical Layer:,HS CAN\r\n"
                                   "No.,Delta [ms],Abs,ID,Type,Dir,DLC,D0,D1,Rx Error\r\n"
                                   ",0.5,,1A3,STD,Tx,2,11,22\r\n"
                                   "2,0.5,,18DAF110,EXT,Rx,3,01,zz,03\r\n"
                                   "3,Error Frame\r\n"
                                   "Physical Layer:,MS CAN\r\n"
                                   "4,0.29,,7DF,STD,Rx,0\r\n";

QString LocalCTime(int year, int month, int day, int h, int m, int s)
{
    std::tm tm = {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = h;
    tm.tm_min = m;
    tm.tm_sec = s;
    tm.tm_isdst = 0;
    return CTavorlinViewCore::CTimeText(int64_t(std::mktime(&tm)));
}

class ForeignLogTest : public monitor_test::StoreTest {
protected:
    void SetUp() override
    {
        TheApp().m_strIniPath = Path(QStringLiteral("VXTavorlin.ini"));
        MakeStore(100, {{5, 0x55, 0, 3, {9}, {}}});
        testing_support::Messages().Clear();
    }

    static QString Data(const char *name) { return QStringLiteral(TAVORLIN_TESTDATA_DIR "/") + QLatin1String(name); }
};

TEST_F(ForeignLogTest, MeasurementLogFramesTimesChannelsAndTexts)
{
    WriteAll(Path("m.csv"), kMeasurementLog);
    RecordingView view;
    ASSERT_EQ(view.ReadMeasurementLog(Path("m.csv")), CTavorlinViewCore::LogRead::Read);
    const std::vector<Frame> held = Held();
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0].nTime, 50u);
    EXPECT_EQ(held[0].nId, 0x1A3u);
    EXPECT_EQ(held[0].nFlags, 2u);
    EXPECT_EQ(held[0].data, (std::vector<uint8_t>{0x11, 0x22}));
    EXPECT_EQ(held[0].nChannel, 1u);
    EXPECT_EQ(held[1].nTime, 100u);
    EXPECT_EQ(held[1].nFlags, 1u);
    EXPECT_EQ(held[1].data, (std::vector<uint8_t>{0x01, 0x01, 0x03})); // an unreadable byte repeats the one before
    EXPECT_EQ(held[2].nTime, 128u);                                    // 0.29 ms adds 28 ticks
    EXPECT_EQ(held[2].nChannel, 2u);
    EXPECT_TRUE(held[2].data.empty());
    EXPECT_EQ(view.m_strComment, QStringLiteral("bench run"));
    EXPECT_EQ(view.strStart, LocalCTime(2026, 12, 17, 18, 36, 53));
    EXPECT_EQ(TheApp().m_strCaptureStopText, LocalCTime(2026, 12, 17, 18, 40, 0));
    EXPECT_EQ(view.m_abChannelProtocols[1][1], 1);
    EXPECT_EQ(view.m_abChannelProtocols[1][2], 1);
    EXPECT_EQ(view.m_abChannelProtocols[2][1], 1);
    EXPECT_EQ(g_nStoreStopIndex, 3u);
}

// The measurement log's running time is the sum of its deltas: past the store's last tick it is stored less whole
// multiples of 2^32 ticks, and the view says how many frames had such a time, as for a trace log.
TEST_F(ForeignLogTest, MeasurementTimesBeyondTheStoresRangeAreSaidOnce)
{
    WriteAll(Path("long.csv"), "Session:,1\r\n"
                               "Physical Layer:,HS CAN\r\n"
                               "No.,Delta [ms],Abs,ID,Type,Dir,DLC,D0,D1,Rx Error\r\n"
                               "1,40000000,,100,STD,Rx,0\r\n"
                               "2,2949672,,101,STD,Rx,0\r\n"
                               "3,0.5,,102,STD,Rx,0\r\n"
                               "4,0.46,,103,STD,Rx,0\r\n"
                               "5,40000000,,104,STD,Rx,0\r\n");
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    RecordingView view;
    ASSERT_TRUE(view.ReadTextBufferFile(Path("long.csv")));
    const std::vector<Frame> held = Held();
    ASSERT_EQ(held.size(), 5u);
    const uint64_t sums[] = {4000000000u, 4294967200u, 4294967250u, 4294967295u + 1u, 8294967296u};
    for (size_t i = 0; i < std::size(sums); ++i)
        EXPECT_EQ(held[i].nTime, uint32_t(sums[i] % 4294967296u)) << i;
    EXPECT_EQ(view.m_nLogTimesBeyond, 2u);
    const QStringList texts = testing_support::Messages().Texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(), QStringLiteral("2 frames of the file have times beyond 42949.67295 s, the longest time "
                                           "the frame store holds. Their times were stored less whole multiples of "
                                           "42949.67296 s."));
}

TEST_F(ForeignLogTest, RealTraceLogMatchesItsIndependentReading)
{
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    RecordingView view;
    ASSERT_TRUE(view.ReadTextBufferFile(Data("EngineDiagData.asc")));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63316});
    QFile ref(Data("EngineDiagData.asc.jsonl"));
    ASSERT_TRUE(ref.open(QIODevice::ReadOnly));
    const std::vector<Frame> held = Held();
    size_t n = 0;
    while (!ref.atEnd()) {
        const QByteArray line = ref.readLine().trimmed();
        if (line.isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        ASSERT_LT(n, held.size());
        const Frame &f = held[n];
        EXPECT_EQ(f.nTime, uint32_t(std::floor(o["t"].toDouble() * 100000 + 1e-6))) << n;
        EXPECT_EQ(f.nId, uint32_t(o["id"].toInt())) << n;
        EXPECT_EQ(f.nFlags, (o["ext"].toBool() ? 1u : 0u) | (o["rx"].toBool() ? 0u : 2u)) << n;
        EXPECT_EQ(f.data.size(), size_t(o["dlc"].toInt())) << n;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(f.data.data()), qsizetype(f.data.size())).toHex().toUpper(),
                  o["data"].toString().toLatin1().toUpper())
            << n;
        EXPECT_EQ(f.nChannel, 1u);
        ++n;
    }
    EXPECT_EQ(n, 36u);
    EXPECT_EQ(held.size(), 36u);
    EXPECT_EQ(TheApp().m_strBufferFilePath, Data("EngineDiagData.asc"));
    EXPECT_EQ(view.nFirstPages, 1);
}

TEST_F(ForeignLogTest, TraceLogFieldsAndDates)
{
    WriteAll(Path("t.asc"), "Description:, my trace\r\n"
                            "date 17.12.2026\r\n"
                            "time 18:36:53\r\n"
                            "Statistic: all frames\r\n"
                            "   1.2345 1 18FEF100x       Rx   d 8 01 02 03 04 05 06 07 08\r\n"
                            "   2.5 1 123             Tx   d 8 01 02 03 04 05\r\n"
                            "   3 1 7DF Rx D 11 22 33 44 55 66 77 88\r\n"
                            "   4.0 1 7E0 Rx\r\n");
    RecordingView view;
    ASSERT_EQ(view.ReadTraceLog(Path("t.asc")), CTavorlinViewCore::LogRead::Read);
    const std::vector<Frame> held = Held();
    ASSERT_EQ(held.size(), 4u);
    EXPECT_EQ(held[0].nTime, 123450u);
    EXPECT_EQ(held[0].nId, 0x18FEF100u);
    EXPECT_EQ(held[0].nFlags, 1u);
    EXPECT_EQ(held[0].data.size(), 8u);
    EXPECT_EQ(held[1].nFlags, 2u);
    EXPECT_EQ(held[1].data, (std::vector<uint8_t>{1, 2, 3, 4, 5})); // the line ends after five bytes
    EXPECT_EQ(held[2].nTime, 30u); // a time without a point is all fraction, in units of 100 us
    EXPECT_EQ(held[2].data.size(), 8u);
    EXPECT_TRUE(held[3].data.empty());
    EXPECT_EQ(view.m_strComment, QStringLiteral("my trace"));
    EXPECT_EQ(view.strStart, LocalCTime(2026, 12, 17, 18, 36, 53));
    EXPECT_EQ(view.m_abChannelProtocols[1][2], 1);
    EXPECT_EQ(view.m_abChannelProtocols[1][1], 1);
}

TEST_F(ForeignLogTest, FileOfNeitherLayoutIsDeclinedAndTheStoreKept)
{
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    RecordingView view;
    EXPECT_FALSE(view.ReadTextBufferFile(Data("candump-fast.txt")));
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63316, 63803}));
    ASSERT_EQ(Held().size(), 1u);
    EXPECT_EQ(Held()[0].nId, 0x55u);
    EXPECT_EQ(view.nClears, 0);
}

TEST_F(ForeignLogTest, MeasurementLogTooLargeIsRefusedWithoutFallingThroughToTheTraceReader)
{
    MakeStore(2, {{5, 0x55, 0, 3, {9}, {}}});
    WriteAll(Path("big.csv"), kMeasurementLog + "5,1.0,,100,STD,Rx ,1,01\r\n6,1.0,,100,STD,Tx ,1,01\r\n");
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    RecordingView view;
    EXPECT_FALSE(view.ReadTextBufferFile(Path("big.csv")));
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63316, 63317}));
    ASSERT_EQ(Held().size(), 1u);
    EXPECT_EQ(Held()[0].nId, 0x55u);
    EXPECT_EQ(view.nClears, 0);
}

// Lines with "Error" are no frames: a log of as many frames as the store holds reads, however many such lines
// stand among them.
TEST_F(ForeignLogTest, ErrorLinesDoNotCountAgainstTheStoresCapacity)
{
    MakeStore(2, {{5, 0x55, 0, 3, {9}, {}}});
    WriteAll(Path("full.csv"), "Session:,1\r\nPhysical Layer:,HS CAN\r\nNo.,Delta [ms],Abs,ID,Type,Dir,DLC,D0,Rx "
                               "Error\r\n,1.0,,101,STD,Rx,1,01\r\n,Error Frame\r\n,Bus Error\r\n"
                               ",2.0,,102,STD,Tx,1,02\r\n");
    RecordingView view;
    ASSERT_EQ(view.ReadMeasurementLog(Path("full.csv")), CTavorlinViewCore::LogRead::Read);
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());
    const std::vector<Frame> held = Held();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].nId, 0x101u);
    EXPECT_EQ(held[1].nId, 0x102u);
    EXPECT_EQ(held[1].nTime, 300u);
}

TEST_F(ForeignLogTest, TraceLogTooLargeIsRefused)
{
    MakeStore(1, {{5, 0x55, 0, 3, {9}, {}}});
    RecordingView view;
    EXPECT_EQ(view.ReadTraceLog(Data("EngineDiagData.asc")), CTavorlinViewCore::LogRead::Refused);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63317});
    ASSERT_EQ(Held().size(), 1u);
}

TEST_F(ForeignLogTest, LongLinesAreReadInBoundedChunks)
{
    QByteArray file = "Session:,1\r\nNo.,Delta [ms],Abs,ID,Type,Dir,DLC,Rx Error\r\n";
    file += ",1.0,,100,STD,Rx,20," + QByteArray("01,").repeated(20) + QByteArray(2000, 'x') + "\r\n";
    WriteAll(Path("long.csv"), file);
    RecordingView view;
    ASSERT_EQ(view.ReadMeasurementLog(Path("long.csv")), CTavorlinViewCore::LogRead::Read);
    const std::vector<Frame> held = Held();
    ASSERT_GE(held.size(), 1u);
    EXPECT_EQ(held[0].data.size(), 16u); // a frame line holds at most 16 data bytes
}

TEST_F(ForeignLogTest, TraceLogLinesAreCutAt499Characters)
{
    // 499 characters without a frame text, then the rest of the same line: the rest is a line of its own.
    const QByteArray cut = QByteArray(499, '-') + "   1.5 1 123 Rx d 1 AA\r\n";
    // A frame text across the cut is in neither part.
    const QByteArray across = QByteArray(498, '-') + "Rx d 1 BB\r\n";
    WriteAll(Path("cut.asc"), cut + across + "   2.5 1 7E0 Tx d 1 CC\r\n");
    RecordingView view;
    ASSERT_EQ(view.ReadTraceLog(Path("cut.asc")), CTavorlinViewCore::LogRead::Read);
    const std::vector<Frame> held = Held();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].nTime, 150000u);
    EXPECT_EQ(held[0].data, std::vector<uint8_t>{0xAA});
    EXPECT_EQ(held[1].nId, 0x7E0u);
    EXPECT_EQ(held[1].data, std::vector<uint8_t>{0xCC});
}

TEST_F(ForeignLogTest, SessionTextAcrossTheCutOfALongLineIsNoSession)
{
    WriteAll(Path("s.csv"), QByteArray(495, ',') + "Session:,1\r\nNo.,Delta [ms],Abs,ID,Type,Dir,DLC,Rx Error\r\n"
                                                   ",1.0,,100,STD,Rx,1,01\r\n");
    RecordingView view;
    EXPECT_EQ(view.ReadMeasurementLog(Path("s.csv")), CTavorlinViewCore::LogRead::NotMine);
    ASSERT_EQ(Held().size(), 1u);
    EXPECT_EQ(Held()[0].nId, 0x55u);
}

TEST_F(ForeignLogTest, LargeTraceLogEveryFrameKept)
{
    // Far more than the reader takes from the file at once, so that lines lie across its reads.
    constexpr uint32_t kFrames = 20000;
    MakeStore(kFrames);
    QByteArray file = "date Sat Dec 19 07:50:00 2026\r\n";
    for (uint32_t i = 0; i < kFrames; ++i)
        file += QString::asprintf("%5u.%04u0 %u  %X%s %s   d 3 %02X %02X %02X\r\n", i / 10000, i % 10000, i % 12 + 1,
                                  i % 3 == 0 ? 0x18FEF000u + i : i % 0x800, i % 3 == 0 ? "x" : "",
                                  i % 5 == 0 ? "Tx" : "Rx", i & 0xFF, (i >> 8) & 0xFF, i % 7)
                    .toLatin1();
    WriteAll(Path("large.asc"), file);
    RecordingView view;
    ASSERT_EQ(view.ReadTraceLog(Path("large.asc")), CTavorlinViewCore::LogRead::Read);
    const std::vector<Frame> held = Held();
    ASSERT_EQ(held.size(), size_t(kFrames));
    for (uint32_t i = 0; i < kFrames; ++i) {
        const Frame &f = held[i];
        ASSERT_EQ(f.nTime, i * 10) << i;
        ASSERT_EQ(f.nId, i % 3 == 0 ? 0x18FEF000u + i : i % 0x800) << i;
        ASSERT_EQ(f.nFlags, (i % 3 == 0 ? 1u : 0u) | (i % 5 == 0 ? 2u : 0u)) << i;
        ASSERT_EQ(f.data, (std::vector<uint8_t>{uint8_t(i), uint8_t(i >> 8), uint8_t(i % 7)})) << i;
    }
}

TEST_F(ForeignLogTest, TraceLinesWithoutRxOrTxAreNoFrames)
{
    // Error frames, the block's end, comments and empty lines between the frames are no frames of the bus, and
    // every frame line after them is kept.
    WriteAll(Path("gaps.asc"), "   1.000000 1 100 Rx d 1 01\r\n"
                               "   1.100000 1  ErrorFrame\r\n"
                               "\r\n"
                               "// a comment\r\n"
                               "   1.200000 1 200 Tx d 1 02\r\n"
                               "End TriggerBlock\r\n"
                               "   1.300000 1 300 Rx d 1 03\r\n");
    RecordingView view;
    ASSERT_EQ(view.ReadTraceLog(Path("gaps.asc")), CTavorlinViewCore::LogRead::Read);
    const std::vector<Frame> held = Held();
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0].nId, 0x100u);
    EXPECT_EQ(held[1].nId, 0x200u);
    EXPECT_EQ(held[1].nFlags, 2u);
    EXPECT_EQ(held[2].nId, 0x300u);
    EXPECT_EQ(held[2].nTime, 130000u);
    EXPECT_EQ(held[2].data, std::vector<uint8_t>{0x03});
}

// One line of a trace log and what the reader makes of it: the record it stores, or that it skips the line (and
// counts it). Each case stands behind a frame line that is always read, so that a skipped line leaves a file that
// is still a trace log.
TEST_F(ForeignLogTest, TraceLogLineTable)
{
    struct Case {
        const char *line;
        bool stored;
        uint32_t id;
        uint32_t flags;
        std::vector<uint8_t> data;
    } cases[] = {
        {"1.5 1 123 Rx d 2 11 22", true, 0x123, 0, {0x11, 0x22}},
        {"1.5 1 7FF Tx d 1 11", true, 0x7FF, 2, {0x11}},
        {"1.5 1 800 Rx d 0", true, 0x800, 1, {}},
        // The trailing x of the extended form makes the identifier 29-bit whatever its value.
        {"1.5 1 123x Rx d 1 11", true, 0x123, 1, {0x11}},
        {"1.5 1 0x Tx d 1 11", true, 0, 3, {0x11}},
        {"1.5 1 1FFFFFFFx Rx d 1 11", true, 0x1FFFFFFF, 1, {0x11}},
        // A remote frame has no data, whatever follows the r.
        {"1.5 1 200 Tx r", true, 0x200, 2, {}},
        {"1.5 1 300 Tx r 8  Length = 1704000 BitCount = 145 ID = 768", true, 0x300, 2, {}},
        // The trailer of lengths and bit counts is no data; a classic frame has at most eight bytes.
        {"1.5 1 123 Rx d 8 01 02 03 04 05 06 07 08  Length = 234000 BitCount = 121 ID = 291",
         true,
         0x123,
         0,
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"1.5 1 124 Rx d D 01 02 03 04 05 06 07 08  Length = 1 BitCount = 2 ID = 292",
         true,
         0x124,
         0,
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"1.5 1 125 Rx d 8 01 02 03  Length = 1 BitCount = 2 ID = 293", true, 0x125, 0, {1, 2, 3}},
        {"1.5 1 126 Rx d F 01 02 03 04 05 06 07 08 09 0A", true, 0x126, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"1.5 1 127 Rx D 01 02 03 04 05 06 07 08 09", true, 0x127, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"1.5 1 128 Rx d 2 01 02 03", true, 0x128, 0, {1, 2}},
        {"1.5 1 129 Rx d 8 0a Fb", true, 0x129, 0, {0x0A, 0xFB}},
        {"1.5 1 12A Rx d 3 01 zz 03", true, 0x12A, 0, {1}},
        {"1.5 1 12E Rx d 3 01 0z 03", true, 0x12E, 0, {1}},
        {"1.5 1 12F Rx d 3 01 z0 03", true, 0x12F, 0, {1}},
        {"1.5 1 12B Rx", true, 0x12B, 0, {}},
        {"1.5 1 12C Rx d", true, 0x12C, 0, {}},
        {"1.5 1 12D Rx  Length = 1 d 1 44", true, 0x12D, 0, {0x44}},
        {"1.5 12 47 Tx d 7 84 00 00 00 00 5a 5f", true, 0x47, 2, {0x84, 0, 0, 0, 0, 0x5A, 0x5F}},
        {"1.5 1 130 Rx d 3 01 02 03 4", true, 0x130, 0, {1, 2, 3}}, // a field after the length's bytes
        // Lines of other layouts and lines whose fields are not the layout's are skipped.
        {"1)  1.2  Rx  0300  8  00 11 22 33 44 55 66 77", false, 0, 0, {}},
        {"1)  1841.0  1  Rx  0001 -  8  00 11 22 33 44 55 66 77", false, 0, 0, {}},
        {"1  1059.900 DT 0300 Rx 7 00 00 00 00 04 00 00", false, 0, 0, {}},
        {"1.5 CANFD 1 Rx 123 1 0 8 8 01 02 03 04 05 06 07 08", false, 0, 0, {}},
        {"1.5 1 12G Rx d 1 11", false, 0, 0, {}},
        {"1.5 1 x Rx d 1 11", false, 0, 0, {}},
        {"1.5 1 123456789 Rx d 1 11", false, 0, 0, {}},
        {"1.5 1 100000123 Rx d 1 11", false, 0, 0, {}},
        {"1.5  Rx", false, 0, 0, {}},
        {"1.5 1 20000000x Rx d 1 11", false, 0, 0, {}},
        {"1.5 1 123 Rx d 2 1 2", false, 0, 0, {}},
        {"1.5 1 123 Rx d 2 011 02", false, 0, 0, {}},
        {"1.5 1 123 Rx D 1 2 3 4 5 6 7 8", false, 0, 0, {}},
        {"1.5 1 123 Rx d 8  Length = 1 BitCount = 2 ID = 291", false, 0, 0, {}},
        {"1.5 1 123 Rx d x 01", false, 0, 0, {}},
        {"1.5.1 1 123 Rx d 1 01", false, 0, 0, {}},
        {"1.5 1  ErrorFrame Rx", false, 0, 0, {}},
        // A field more before the identifier puts every field after it out of place.
        {"0.0905 0.0 1 47 Tx d 7 84 0 0 0 0 5a 5f", false, 0, 0, {}},
        {"1.5 0.0 1 47 Tx d 7 84 00 00 00 00 5a 5f", false, 0, 0, {}},
        {"1.5 A 123 Rx d 1 11", false, 0, 0, {}},
        {"1.5 1 123 Ry Rx d 1 11", false, 0, 0, {}},
        {"1.5 1 123 RX Tx d 1 11", false, 0, 0, {}},
        // A byte is two hexadecimal digits wherever it stands.
        {"1.5 1 123 Rx d 3 01 2 03", false, 0, 0, {}},
        {"1.5 1 123 Rx d 3 01 02 003", false, 0, 0, {}},
        {"1.5 1 123 Rx D 01 02 03 04 05 06 07 8", false, 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        MakeStore(100, {{5, 0x55, 0, 3, {9}, {}}});
        WriteAll(Path("one.asc"), QByteArray("date 17.12.2026\r\n   0.5 1 100 Rx d 1 AA\r\n   ") + c.line + "\r\n");
        RecordingView view;
        view.m_strComment = QStringLiteral("kept"); // a log without a Description line leaves the comment alone
        ASSERT_EQ(view.ReadTraceLog(Path("one.asc")), CTavorlinViewCore::LogRead::Read);
        EXPECT_EQ(view.m_strComment, QStringLiteral("kept"));
        const std::vector<Frame> held = Held();
        ASSERT_EQ(held.size(), c.stored ? 2u : 1u);
        EXPECT_EQ(held[0].nId, 0x100u);
        EXPECT_TRUE(held[0].trailing.empty());
        EXPECT_EQ(view.m_nSkippedLogLines, c.stored ? 0u : 1u);
        if (!c.stored)
            continue;
        EXPECT_EQ(held[1].nTime, 150000u);
        EXPECT_EQ(held[1].nId, c.id);
        EXPECT_EQ(held[1].nFlags, c.flags);
        EXPECT_EQ(held[1].data, c.data);
        EXPECT_EQ(held[1].nChannel, 1u);
    }
}

// A trace file of another blank-separated layout holds "Rx " in every frame line, but none of them is a frame
// line of this layout: the file is refused as the other refusals are, and the store keeps what it held.
TEST_F(ForeignLogTest, TraceFileOfAnotherLayoutIsRefusedAndTheStoreKept)
{
    WriteAll(Path("other.trc"), ";$FILEVERSION=1.1\r\n"
                                ";$STARTTIME=43845.4719456713\r\n"
                                ";   Message Number\r\n"
                                ";   |         Time Offset (ms)\r\n"
                                ";---+--   ----+----  --+--  ----+---  +  -+ -- -- -- -- -- -- --\r\n"
                                "     1)         1.2  Rx         0300  8  00 11 22 33 44 55 66 77\r\n"
                                "     2)        11.5  Tx     18FEF100  3  01 02 03\r\n");
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    RecordingView view;
    EXPECT_FALSE(view.ReadTextBufferFile(Path("other.trc")));
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63316, 63803}));
    ASSERT_EQ(Held().size(), 1u);
    EXPECT_EQ(Held()[0].nId, 0x55u);
    EXPECT_EQ(Held()[0].data, std::vector<uint8_t>{9});
    EXPECT_EQ(view.nClears, 0);
    EXPECT_EQ(view.nFirstPages, 0);
}

// After a read that passed over lines, the view says how many; a read without such lines says nothing more.
// A measurement log frame line whose delta cannot be read counts the delta of the line before it again.
TEST_F(ForeignLogTest, AnUnreadableDeltaRepeatsTheOneBefore)
{
    struct Case {
        const char *delta;
        uint32_t secondTime;
    } cases[] = {
        {"0.25", 75},
        {"", 100},
        {"x", 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.delta);
        WriteAll(Path("d.csv"), "Session:,1\r\nPhysical Layer:,HS CAN\r\nNo.,Delta [ms],Abs,ID,Type,Dir,DLC,D0,D1,Rx "
                                "Error\r\n,0.5,,7E0,STD,Tx,1,5A\r\n," +
                                    QByteArray(c.delta) + ",,7E8,STD,Rx,1,A5\r\n,0.75,,7E9,STD,Rx,0\r\n");
        RecordingView view;
        ASSERT_EQ(view.ReadMeasurementLog(Path("d.csv")), CTavorlinViewCore::LogRead::Read);
        const std::vector<Frame> held = Held();
        ASSERT_EQ(held.size(), 3u);
        EXPECT_EQ(held[0].nTime, 50u);
        EXPECT_EQ(held[1].nTime, c.secondTime);
        EXPECT_EQ(held[1].nId, 0x7E8u);
        EXPECT_EQ(held[2].nTime, c.secondTime + 75);
    }
}

// The number fields of a measurement log line, token by token: an identifier is taken only when all of it is
// hexadecimal and within 29 bits, a length only when it is a whole 32-bit number (then held to the store's 16
// bytes, as before); any other line is passed over, counted and said, and the frames beside it are read as
// before. A data byte that is no whole byte repeats the one before it, the reader's rule for an unreadable byte.
TEST_F(ForeignLogTest, MeasurementNumberTokenTable)
{
    struct Case {
        const char *id;
        const char *length;
        const char *byte;
        bool stored;
        uint32_t expectedId;
        std::vector<uint8_t> data;
    } cases[] = {
        {"0", "2", "22", true, 0x0, {0x11, 0x22}},
        {"1FFFFFFF", "2", "22", true, 0x1FFFFFFF, {0x11, 0x22}},
        {"20000000", "2", "22", false, 0, {}},
        {"-1", "2", "22", false, 0, {}},
        {"100000064", "2", "22", false, 0, {}}, // 2^32 + 0x64 was identifier 0x64
        {"0x10", "2", "22", true, 0x10, {0x11, 0x22}},
        {"12G", "2", "22", false, 0, {}},
        {"", "2", "22", false, 0, {}},
        {"1A3", "0", "22", true, 0x1A3, {}},
        // A length beyond the line's data: the bytes it does not hold are not made up, and the line is not read.
        {"1A4", "FFFFFFFF", "22", false, 0, {}},
        {"1A5", "100000002", "22", false, 0, {}},             // 2^32 + 2 was a length of 2
        {"1A6", "-1", "22", false, 0, {}},
        {"1A7", "2x", "22", false, 0, {}},
        {"1A8", "", "22", false, 0, {}},
        {"1A9", "2", "FF", true, 0x1A9, {0x11, 0xFF}},
        {"1AA", "2", "100", true, 0x1AA, {0x11, 0x11}}, // beyond a byte: was 00
        {"1AB", "2", "-1", true, 0x1AB, {0x11, 0x11}},  // was FF
        {"1AC", "2", "0x10", true, 0x1AC, {0x11, 0x10}},
        {"1AD", "2", "12abc", true, 0x1AD, {0x11, 0x11}},
        {"1AE", "2", "100000011", true, 0x1AE, {0x11, 0x11}},
        {"1B1 ", "2 ", "22", true, 0x1B1, {0x11, 0x22}}, // blanks before the comma are no part of the number
    };
    const QByteArray digits400 = QByteArray(399, '1') + "2";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({digits400.constData(), "2", "22", false, 0, {}});
    all.push_back({"1AF", digits400.constData(), "22", false, 0, {}});
    all.push_back({"1B0", "2", digits400.constData(), true, 0x1B0, {0x11, 0x11}});
    for (const Case &c : all) {
        SCOPED_TRACE(std::string(c.id).substr(0, 20) + " / " + std::string(c.length).substr(0, 20) + " / " +
                     std::string(c.byte).substr(0, 20));
        const QByteArray line = ",0.25,," + QByteArray(c.id) + ",EXT,Rx," + QByteArray(c.length) + ",11," + c.byte;
        WriteAll(Path("n.csv"), "Session:,1\r\nPhysical Layer:,HS CAN\r\nNo.,Delta [ms],Abs,ID,Type,Dir,DLC,D0,D1,Rx "
                                "Error\r\n,0.5,,7E0,STD,Tx,1,5A\r\n" +
                                    line + "\r\n,0.75,,7E8,STD,Rx,1,A5\r\n");
        RecordingView view;
        ASSERT_EQ(view.ReadMeasurementLog(Path("n.csv")), CTavorlinViewCore::LogRead::Read);
        const std::vector<Frame> held = Held();
        ASSERT_EQ(held.size(), c.stored ? 3u : 2u);
        EXPECT_EQ(view.m_nSkippedLogLines, c.stored ? 0u : 1u);
        EXPECT_EQ(held.front().nId, 0x7E0u);
        EXPECT_EQ(held.front().data, std::vector<uint8_t>{0x5A});
        EXPECT_EQ(held.front().nTime, 50u);
        EXPECT_EQ(held.back().nId, 0x7E8u);
        EXPECT_EQ(held.back().data, std::vector<uint8_t>{0xA5});
        EXPECT_EQ(held.back().nTime, 150u); // the passed-over line's delta still counts
        if (c.stored) {
            EXPECT_EQ(held[1].nId, c.expectedId);
            EXPECT_EQ(held[1].nFlags, 1u);
            EXPECT_EQ(held[1].data, c.data);
            EXPECT_EQ(held[1].nTime, 75u);
        }
    }
}

// A measurement log line passed over for its number is said after the read, as a trace log's is.
TEST_F(ForeignLogTest, MeasurementLinesPassedOverAreSaid)
{
    WriteAll(Path("w.csv"), "Session:,1\r\nNo.,Delta [ms],Abs,ID,Type,Dir,DLC,D0,Rx Error\r\n"
                            ",0.5,,100000064,EXT,Rx,1,01\r\n,0.5,,64,STD,Rx,1,02\r\n,0.5,,65,STD,Rx,1x,03\r\n");
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    RecordingView view;
    ASSERT_TRUE(view.ReadTextBufferFile(Path("w.csv")));
    ASSERT_EQ(Held().size(), 1u);
    EXPECT_EQ(Held()[0].nId, 0x64u);
    EXPECT_EQ(Held()[0].data, std::vector<uint8_t>{0x02});
    const QStringList texts = testing_support::Messages().Texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(), QStringLiteral("2 lines of the file could not be read as frames and were skipped."));
}

TEST_F(ForeignLogTest, SkippedTraceLinesAreCountedAndSaid)
{
    WriteAll(Path("mixed.asc"), "date 17.12.2026\r\n"
                                "   1.0 1 100 Rx d 1 01\r\n"
                                "   1.1 CANFD 1 Rx 123 1 0 8 8 01 02 03 04 05 06 07 08\r\n"
                                "   1.2 1 1G0 Rx d 1 01\r\n"
                                "   1.25 1 400 Rx d 1 01 all\r\n" // a statistics line: passed over, not counted
                                "   1.3 1 200 Tx d 1 02\r\n"
                                "   1.4 1 300 Rx d 2 1 2\r\n");
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    RecordingView view;
    ASSERT_TRUE(view.ReadTextBufferFile(Path("mixed.asc")));
    ASSERT_EQ(Held().size(), 2u);
    EXPECT_EQ(Held()[1].nId, 0x200u);
    EXPECT_EQ(view.m_nSkippedLogLines, 3u);
    const QStringList texts = testing_support::Messages().Texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1], QStringLiteral("3 lines of the file could not be read as frames and were skipped."));
    EXPECT_EQ(view.nFirstPages, 1);

    testing_support::Messages().Clear();
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    WriteAll(Path("clean.asc"), "date 17.12.2026\r\n   1.0 1 100 Rx d 1 01\r\n");
    ASSERT_TRUE(view.ReadTextBufferFile(Path("clean.asc")));
    EXPECT_EQ(view.m_nSkippedLogLines, 0u);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63316});
}

// A file in which every frame line has a field more before the identifier holds no frame of the layout: it is no
// trace log, and the store keeps what it held.
TEST_F(ForeignLogTest, TraceFileWithAFieldMoreBeforeTheIdentifierIsNoTraceLog)
{
    WriteAll(Path("shifted.asc"), "date Mon Sep 15 11:01:26 2018\r\n"
                                  "   0.0905 0.0 1 47 Tx d 7 84 0 0 0 0 5a 5f\r\n"
                                  "   0.0911 0.0 1 52 Rx d 3 1 0 ff\r\n");
    RecordingView view;
    EXPECT_EQ(view.ReadTraceLog(Path("shifted.asc")), CTavorlinViewCore::LogRead::NotMine);
    ASSERT_EQ(Held().size(), 1u);
    EXPECT_EQ(Held()[0].nId, 0x55u);
    EXPECT_EQ(view.nClears, 0);
}

// Times beyond what the store's 32-bit count of 10 us ticks holds are stored less whole multiples of 2^32 ticks,
// and the view says once how many frames had one; a time at the store's last tick is no such time.
TEST_F(ForeignLogTest, TraceTimesBeyondTheStoresRangeAreSaidOnce)
{
    WriteAll(Path("late.asc"), "date 17.12.2026\r\n"
                               "   42949.67295 1 100 Rx d 1 01\r\n"
                               "   42949.67296 1 101 Rx d 1 01\r\n"
                               "   99999.99999 1 102 Rx d 1 01\r\n"
                               "   1537002086.123456 1 103 Rx d 1 01\r\n"
                               "   429496729 1 104 Rx d 1 01\r\n"
                               "   429496730 1 105 Rx d 1 01\r\n"
                               "   42950. 1 106 Rx d 1 01\r\n"
                               "   99999999999999999999999.5 1 107 Rx d 1 01\r\n"
                               "   99999.5 1 108 Rx d 2 1 2\r\n"); // skipped: no frame, no time counted
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    RecordingView view;
    ASSERT_TRUE(view.ReadTextBufferFile(Path("late.asc")));
    const std::vector<Frame> held = Held();
    ASSERT_EQ(held.size(), 8u);
    const uint32_t ticks[] = {
        4294967295u,
        0u,
        uint32_t(9999999999ull % 4294967296ull),
        uint32_t(153700208612345ull % 4294967296ull),
        4294967290u,
        4u,
        uint32_t(4295429500ull % 4294967296ull),
    };
    for (size_t i = 0; i < std::size(ticks); ++i) // the last time is far beyond 64 bits too: only counted
        EXPECT_EQ(held[i].nTime, ticks[i]) << i;
    EXPECT_EQ(view.m_nLogTimesBeyond, 6u);
    EXPECT_EQ(view.m_nSkippedLogLines, 1u);
    const QStringList texts = testing_support::Messages().Texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[2], QStringLiteral("6 frames of the file have times beyond 42949.67295 s, the longest time the "
                                       "frame store holds. Their times were stored less whole multiples of "
                                       "42949.67296 s."));

    // A later read without such times says nothing of them.
    testing_support::Messages().Clear();
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    WriteAll(Path("early.asc"), "date 17.12.2026\r\n   1.0 1 100 Rx d 1 01\r\n");
    ASSERT_TRUE(view.ReadTextBufferFile(Path("early.asc")));
    EXPECT_EQ(view.m_nLogTimesBeyond, 0u);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63316});
}

TEST_F(ForeignLogTest, SecondsTextTable)
{
    struct Case {
        const char *text;
        uint32_t ticks;
    } cases[] = {
        {"1.2345", 123450},
        {"0.789091", 78909},
        {"12.3", 1230000},
        {" 20.790127 ", 2079012},
        {".5", 50000},
        {"x.5", 50000},
        {"", 0},
        // Without a point the text is all fraction in units of 100 us; an empty or unreadable fraction takes
        // the value of the whole seconds.
        {"5", 50},
        {"12", 120},
        {"5.", 500050},
        {"5.x", 500050},
        // The store's 32 bits of ticks: a longer time wraps.
        {"42949.67295", 4294967295u},
        {"42949.67296", 0},
        {"99999.99999", 1410065407u},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CTavorlinViewCore::ParseSecondsText(QString::fromLatin1(c.text)), c.ticks) << c.text;
}

TEST_F(ForeignLogTest, LogDates)
{
    EXPECT_EQ(CTavorlinViewCore::ParseMonthDayYear(QStringLiteral("12/17/2026 18:36:53")),
              LocalCTime(2026, 12, 17, 18, 36, 53));
    EXPECT_EQ(CTavorlinViewCore::ParseDayMonthYear(QStringLiteral("17.12.2026,18:36:53")),
              LocalCTime(2026, 12, 17, 18, 36, 53));
    EXPECT_EQ(CTavorlinViewCore::ParseDayMonthYear(QStringLiteral("Don Nov 24 15:30:43 2005,")), QString());
    EXPECT_EQ(CTavorlinViewCore::ParseMonthDayYear(QString()), QString());
}

} // namespace

// A measurement log line whose identifier does not fit its kind, or whose data is shorter than its length, is
// passed over, counted and said, never stored as another frame or with bytes made up; the lines beside it read.
TEST_F(ForeignLogTest, MeasurementKindAndShortDataTable)
{
    const struct {
        const char *line;
        bool stored;
        uint32_t id;
        uint32_t flags;
        std::vector<uint8_t> data;
    } cases[] = {
        {",0.25,,1FFFFFFF,STD,Rx,1,11", false, 0, 0, {}},
        {",0.25,,800,STD,Rx,1,11", false, 0, 0, {}},
        {",0.25,,7FF,STD,Rx,1,11", true, 0x7FF, 0, {0x11}},
        {",0.25,,1FFFFFFF,EXT,Rx,1,11", true, 0x1FFFFFFF, 1, {0x11}},
        {",0.25,,1A3,EXT,Rx,8,11", false, 0, 0, {}},
        {",0.25,,1A3,EXT,Rx,3,11,22", false, 0, 0, {}},
        {",0.25,,1A3,EXT,Rx,2,11,22", true, 0x1A3, 1, {0x11, 0x22}},
        // The last byte is the rest of the line: with a field after it, it does not read and repeats the one before.
        {",0.25,,1A4,EXT,Rx,2,33,44,55", true, 0x1A4, 1, {0x33, 0x33}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        WriteAll(Path("k.csv"), "Session:,1\r\nPhysical Layer:,HS CAN\r\nNo.,Delta [ms],Abs,ID,Type,Dir,DLC,D0,Rx "
                                "Error\r\n,0.5,,7E0,STD,Tx,1,5A\r\n" +
                                    QByteArray(c.line) + "\r\n,0.75,,7E8,STD,Rx,1,A5\r\n");
        RecordingView view;
        ASSERT_EQ(view.ReadMeasurementLog(Path("k.csv")), CTavorlinViewCore::LogRead::Read);
        const std::vector<Frame> held = Held();
        ASSERT_EQ(held.size(), c.stored ? 3u : 2u);
        EXPECT_EQ(view.m_nSkippedLogLines, c.stored ? 0u : 1u);
        EXPECT_EQ(held.back().nId, 0x7E8u);
        EXPECT_EQ(held.back().nTime, 150u);
        if (c.stored) {
            EXPECT_EQ(held[1].nId, c.id);
            EXPECT_EQ(held[1].nFlags, c.flags);
            EXPECT_EQ(held[1].data, c.data);
        }
    }
}
