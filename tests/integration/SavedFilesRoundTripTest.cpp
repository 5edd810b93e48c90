// Files the program writes, each made through the program's own model with its fields away from their defaults:
// saved, read into a fresh state and compared field by field, then saved again from what was read and compared
// byte by byte. The scheduler script (a line whose transmit row was deleted), the buffer files in text, CSV and
// binary (both time modes, a confirmed comment and a cancelled one), the receive filter table, the transmit
// frame table, the working configuration, the settings file, the diagnostic configuration and the LIN
// description's error log.
#include "../config/ConfigTestSupport.h"
#include "ScriptedFileChooser.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/CaptureTimeBase.h"
#include "app/TavorlinApp.h"
#include "automation/FrRespLine.h"
#include "automation/UcsScript.h"
#include "database/DbMgr.h"
#include "device/FrameStoreNode.h"
#include "diagnostics/DiagConfigCommands.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/iso/IsoServices.h"
#include "filters/FilterTableImage.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "lin/LdfParser.h"
#include "mainframe/MainFrameState.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"
#include "monitoring/BufferConfiguration.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramGlobals.h"
#include "transmit/TftFile.h"
#include "transmit/TftFrameNode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// The scheduler: a table of two rows; the script names row 2 and row 9 (deleted), with a comment line, a wait,
// a jump and the end; labels and numbers at their limits.
TEST(SavedFilesRoundTrip, SchedulerScript)
{
    TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    // The transmit table is global, so whatever an earlier test left in it is freed before the
    // head is replaced.
    FreeTftFrameList(tx.pTftHead);
    TftFrameNode *head = nullptr, *tail = nullptr;
    for (int line = 1; line <= 2; ++line) {
        auto *n = new TftFrameNode;
        n->nLineNo = line;
        n->strAcronym = line == 1 ? QStringLiteral("ONE") : QStringLiteral("TWO");
        n->strFrameId = line == 1 ? QStringLiteral("100") : QStringLiteral("18FEF100");
        n->strProtocol = QStringLiteral("CAN - STD");
        (tail ? tail->pNext : head) = n;
        tail = n;
    }
    // The list closes with a blank node behind the last row, so this two-row table is three nodes
    // long.
    tail->pNext = new TftFrameNode;
    tx.pTftHead = head;

    const QString comments(255, QLatin1Char('c'));
    // A script line holds only a row number; acronym and identifier are looked up in the transmit
    // table when the text is made. Row 2 therefore shows as TWO(0x18FEF100), while row 9 finds no
    // node and shows its bare number with the missing-row mark.
    const QStringList lines = {
        QStringLiteral("1 [ZZ] Output Frame  TWO(0x18FEF100), 32767 times @30000ms interval [TFT #2]"),
        QStringLiteral("2 [__] ; ") + QString(50, QLatin1Char('n')),
        QStringLiteral("3 [L1] Output Frame  9 4 times @10ms interval [***Does not exist in the TFT window***]"),
        QStringLiteral("4 [__] Wait 30000ms"),
        QStringLiteral("5 [__] Jump to [ZZ]"),
        QStringLiteral("6 [__] End"),
    };
    // An output command takes its label, the row number, the repeat count and the interval in
    // milliseconds. The comment command is given no label and is displayed with "__".
    const ucs::Script script = {ucs::OutputCommand("ZZ", 2, 32767, 30000),
                                ucs::CommentCommand(QString(50, QLatin1Char('n'))),
                                ucs::OutputCommand("L1", 9, 4, 10),
                                ucs::WaitCommand("__", 30000),
                                ucs::JumpCommand("__", "ZZ"),
                                ucs::EndCommand("__")};
    EXPECT_EQ(ucs::DisplayTexts(script), lines);
    const QByteArray saved = ucs::EncodeScriptFile(comments, script);
    ucs::ScriptFileContent read;
    ASSERT_EQ(ucs::DecodeScriptFile(saved, &read, nullptr), ucs::ScriptFileStatus::Ok);
    EXPECT_EQ(read.comments, comments);
    EXPECT_EQ(read.lines, script);
    // The file does not carry these texts. They are made again from the decoded row numbers and
    // the same transmit table, which must therefore still be in place here.
    EXPECT_EQ(ucs::DisplayTexts(read.lines), lines);
    EXPECT_EQ(ucs::EncodeScriptFile(read.comments, read.lines), saved);
    // Freed only after the last DisplayTexts call, and the head is nulled so that the next user of
    // the global table does not follow a dangling pointer.
    FreeTftFrameList(tx.pTftHead);
    tx.pTftHead = nullptr;
}

// The part of a stored record that a buffer file must give back. The record's length has no field
// of its own: it is the size of data, so the defaulted comparison covers length and bytes
// together.
struct StoredFrame {
    uint32_t time, id, flags, channel;
    std::vector<uint8_t> data;
    bool operator==(const StoredFrame &) const = default;
};

// The comment a read shows in the view.
struct Reader : CTavorlinViewCore {
    using CTavorlinViewCore::CommentText;
};

// The program keeps its frame store in one global list, so writing and reading share it. Make
// swaps in a new store with the given frames, Held copies out what the current one contains, and
// TearDown drops the last one.
class BufferFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TheApp().m_strIniPath = dir.filePath(QStringLiteral("VXTavorlin.ini"));
        g_dwFirstFrameTime = 0;
    }
    void TearDown() override { Drop(); }
    // The list is emptied before the node is deleted, so it never points at freed memory. On an
    // empty list the node is null and the delete does nothing, which lets Make and TearDown call
    // this at any time.
    void Drop()
    {
        COzmGlobalsMgr *s = COzmGlobalsMgr::GetInstance();
        CFrameStoreNode *n = s->m_FrameStoreList.GetHead();
        s->m_FrameStoreList.Clear();
        delete n;
    }
    void Make(const std::vector<StoredFrame> &frames)
    {
        Drop();
        // The capacity is a global setting and is not passed to the constructor, so it is put in
        // place before the node is built.
        COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = 100;
        auto *node = new CFrameStoreNode(2, 1, 1);
        COzmGlobalsMgr::GetInstance()->m_FrameStoreList.SetHead(node);
        for (const StoredFrame &f : frames) {
            // Write gets a zeroed buffer even for a frame without data. The copy is skipped in
            // that case because an empty vector's data pointer may be null.
            uint8_t buf[200] = {};
            if (!f.data.empty())
                std::memcpy(buf, f.data.data(), f.data.size());
            node->m_BufferA.Write(f.time, f.id, buf, uint32_t(f.data.size()), 0, f.flags, f.channel);
        }
    }
    // Needs a store in the list, so Make must have run first. Counting from 0 up to the write
    // index gives the frames in order only as long as the buffer has not wrapped, which the four
    // frames used here do not cause.
    static std::vector<StoredFrame> Held()
    {
        std::vector<StoredFrame> out;
        CFrameRingBuffer &a = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead()->m_BufferA;
        for (uint32_t i = 0; i < a.GetWriteIndex(); ++i) {
            const CFrameRecord *r = a.RecordAt(i);
            out.push_back({r->nTimeStamp, r->nIdentifier, r->nFrameFlags, r->nChannel,
                           std::vector<uint8_t>(r->abData, r->abData + r->nLength)});
        }
        return out;
    }
    QTemporaryDir dir;
};

TEST_F(BufferFiles, TextCsvAndBinaryInBothTimeModesWithConfirmedAndCancelledComments)
{
    // Edge values: the largest 11-bit and 29-bit identifiers, two frames with the same time stamp,
    // a frame without data, channels 1 and 12, and a last time that is not a round number. Flag
    // 0x1 goes with the 29-bit identifiers.
    const std::vector<StoredFrame> frames = {
        {100000, 0x7FF, 0x0, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {250000, 0x1FFFFFFF, 0x1, 12, {0xFF}},
        {250000, 0x123, 0x2, 2, {}},
        {400017, 0x18FEF100, 0x1, 3, {0x00, 0x80}},
    };
    // Each format runs once in each time mode, with one confirmed and one cancelled comment. The
    // upper-case BIN also shows that the case of the extension does not matter.
    const struct {
        const char *file;
        uint32_t absolute;
        const char *comment; // the confirmed comment; empty: the comment dialog was cancelled
    } cases[] = {
        {"a.txt", 1, "first run; warm engine"},
        {"r.txt", 0, ""},
        {"a.csv", 1, ""},
        {"r.csv", 0, "second run"},
        {"a.bin", 1, "binary"},
        {"r.BIN", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        Make(frames);
        const QString first = dir.filePath(QLatin1String(c.file));
        const QString second = dir.filePath(QStringLiteral("again-") + QLatin1String(c.file));
        CTavorlinViewCore writer;
        writer.m_bAbsoluteTime = c.absolute;
        // The second file's name only gains a prefix, so this extension, passed to both writes,
        // stays true for both names.
        const QString ext = QFileInfo(first).suffix();
        ASSERT_TRUE(writer.WriteBufferFile(first, ext, QLatin1String(c.comment), 1));

        // An empty store takes the place of the written one, so the frames compared below can only
        // have come from the file.
        Make({});
        Reader reader;
        ASSERT_TRUE(reader.ReadBufferFile(first));
        // Holds in the relative mode too: the first frame must come back with time 100000 and not
        // 0.
        EXPECT_EQ(Held(), frames);
        EXPECT_EQ(reader.CommentText(), QLatin1String(c.comment));

        // The second write takes its frames from the store the read has filled and its comment
        // from the reader. A loss in reading would therefore show in the bytes as well.
        CTavorlinViewCore again;
        again.m_bAbsoluteTime = c.absolute;
        ASSERT_TRUE(again.WriteBufferFile(second, ext, reader.CommentText(), 1));
        EXPECT_EQ(ReadAll(second), ReadAll(first));
    }
}

// The receive filter table: rows on the first and last channels, a blocked channel, a passing one.
TEST(SavedFilesRoundTrip, ReceiveFilterTable)
{
    using namespace filters;
    // The bank is indexed by channel, then by column, and each cell is a list of texts. One filter
    // row is the entry at the same position in every column's list of its channel.
    FilterBank bank;
    uint32_t block[kFilterChannels] = {}, pass[kFilterChannels] = {};
    // The displayed data agrees with the value and mask columns: byte 1 reads 01 with mask FF,
    // byte 2 reads XX with value 00 and mask 00. The columns behind the fifteen given here are
    // filled with empty texts, because the loops below read every column.
    auto row = [](const QString &name, const QString &protocol, const QString &id) {
        QStringList r;
        r << QStringLiteral("1") << name << QStringLiteral("Block") << id << QStringLiteral("01 XX 03 XX 05 XX 07 XX")
          << QStringLiteral("Active") << QStringLiteral("1") << protocol << id << QStringLiteral("1FFFFFFF")
          << QStringLiteral("01 00 03 00 05 00 07 00") << QStringLiteral("FF 00 FF 00 FF 00 FF 00")
          << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("1");
        while (r.size() < kFilterColumns)
            r << QString();
        return r;
    };
    const QStringList rows[] = {
        row(QString(50, QLatin1Char('F')), QStringLiteral("CAN - EXT"), QStringLiteral("1FFFFFFF")),
        row(QStringLiteral("second"), QStringLiteral("CAN - STD"), QStringLiteral("7FF"))};
    for (int c = 0; c < kFilterColumns; ++c) {
        bank[0][c] << rows[0][c];
        bank[11][c] << rows[1][c];
    }
    // Indexes are zero-based, so channel 1 is blocked and channel 12 passes, the same two channels
    // that hold the rows.
    block[0] = 1;
    pass[11] = 1;
    const QStringList image = BuildFilterTableImage(bank, block, pass, false);
    const QByteArray saved = EncodeFilterTableFile(image);
    FilterFileContent read;
    ASSERT_EQ(DecodeFilterTableFile(saved, &read, nullptr), FilterFileStatus::Ok);
    FilterBank loaded;
    uint32_t lb[kFilterChannels] = {}, lp[kFilterChannels] = {};
    FilterImageLoad load;
    LoadFilterTableImage(read.version, read.lines, 0xFFF, loaded, lb, lp, &load);
    // Channels without rows are compared too, so a row or a flag that lands on the wrong channel
    // is caught there as well as on its own.
    for (int ch = 0; ch < kFilterChannels; ++ch) {
        for (int c = 0; c < kFilterColumns; ++c)
            EXPECT_EQ(loaded[ch][c], bank[ch][c]) << "channel " << ch + 1 << " column " << c;
        EXPECT_EQ(lb[ch], block[ch]) << ch + 1;
        EXPECT_EQ(lp[ch], pass[ch]) << ch + 1;
    }
    EXPECT_EQ(EncodeFilterTableFile(BuildFilterTableImage(loaded, lb, lp, false)), saved);
}

// The transmit frame table: rows of every kind of field, in stored form.
TEST(SavedFilesRoundTrip, TransmitFrameTable)
{
    // Columns count from 1: the first text goes to index 1 and index 0 stays empty, which is why
    // the comparison below also starts at 1.
    auto row = [](std::initializer_list<const char *> texts) {
        tft::RowTexts r;
        int i = 1;
        for (const char *t : texts)
            r[size_t(i++)] = QLatin1String(t);
        return r;
    };
    // The first row is a periodic 11-bit frame with nearly all its texts filled; the second is a
    // one-shot J1939 frame with empty name, data and key, so empty cells must keep their places.
    const std::vector<tft::RowTexts> rows = {
        row({"1", "7FF", "", "CAN - STD", "ENG", "11 22 33 44 55 66 77 88", "7", "Ctrl F2", "Periodic", "30000", "0",
             "2", "0", "0"}),
        row({"12", "18FEF100", "P6 PGN FEF1 SA 00", "J1939", "", "", "0", "", "One Shot", "0", "1", "0", "1", "1"}),
    };
    const QByteArray saved = tft::WriteTableFile(rows, false);
    const tft::FileLoad load = tft::ReadTableFile(saved);
    ASSERT_EQ(load.status, tft::LoadStatus::Ok);
    ASSERT_EQ(load.rows.size(), rows.size());
    std::vector<tft::RowTexts> stored;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The reader returns rows in another form than the writer takes, so each is converted back
        // before it is compared or written.
        stored.push_back(tft::ToStoredForm(load.rows[i]));
        for (size_t c = 1; c < rows[i].size(); ++c)
            EXPECT_EQ(stored[i][c], rows[i][c]) << "row " << i << " column " << c;
    }
    EXPECT_EQ(tft::WriteTableFile(stored, false), saved);
}

// The working configuration: hardware of several card families, LIN emulation, the three trigger groups, the
// frame responder, the buffer, the global options and the frame colours, all at once, away from their start
// values. The field checks name what each feature holds; the second save shows that nothing else changed.
class WholeConfiguration : public ConfigFileTest {};

TEST_F(WholeConfiguration, EveryFeatureReadsBackAndSavesTheSameBytes)
{
    // These references are used again after the globals have been reset, so they rely on the reset
    // changing the objects in place.
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr &store = *COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = store.m_ChannelHwConfig;
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    CDbMgr::GetInstance()->InitSlotNames(12);
    auto set = [&] {
        // Array indexes are zero-based channels. Each card family has its own timing arrays, so
        // the type name set for a channel must match the arrays filled for it.
        app.m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000");
        hw.abBtr0_Sja[0] = 0x03;
        hw.abBtr1_Sja[0] = 0x1C;
        hw.abBtrHexBase[0] = 1;
        app.m_astrCardTypeName[2] = QStringLiteral("VX-CAN-82527SW");
        hw.abBtr0_82527Sw[2] = 0x11;
        hw.abLoadResistance[2] = 1;
        hw.abCanErrRepLev[2] = 6;
        app.m_astrCardTypeName[4] = QStringLiteral("Dual Wire CAN");
        hw.abBtr0_NewDw[4] = 0x41;
        hw.adBitRate[4] = 125.0;
        store.m_abJ1939Channel[4] = 1;
        app.m_astrCardTypeName[8] = QStringLiteral("VX-HBCC");
        hw.abHbccFuncIdCnt[8] = 3;
        for (uint32_t k = 0; k < 3; ++k)
            hw.aanHbccFunctionalId[8][k] = 0x10 + k;
        hw.abHbccBusRateIndex[8] = 2;
        // The reader takes a channel's rate in single precision: a rate as a loaded file left it.
        hw.adBitRate[8] = double(41.6f);
        app.m_astrCardTypeName[11] = QStringLiteral("LIN");
        hw.abBtr0_Lin[11] = 0xB1;
        hw.abBtr1_Lin[11] = 0x28;
        hw.abLinMode[11] = 1;
        // The ampersand and angle brackets have a meaning of their own in XML, so this name
        // survives only if the writer escapes them and the reader undoes it.
        app.m_aLinEmulation[11].LDFFile = QStringLiteral("/data/body & <trim>.ldf");
        app.m_aLinEmulation[11].SelectedSchedule = QStringLiteral("Fast");
        // Left in double precision, unlike the rate of channel 9; this is the one text that
        // changes between the first and second save.
        hw.adBitRate[11] = 19.2;

        TriggerSettings &t = store.m_TriggerSettings;
        t.nConfiguredTriggerCount = 3;
        t.nCommandNo = 0x47;
        // TriggerType goes with the part of the record filled in: 0 with FrameCondition, 3 with
        // the event fields, 1 with EngVal. The configured count of 3 covers records 0 to 2.
        TriggerRecord *r = store.m_aTriggers;
        r[0].TriggerType = 0;
        std::strcpy(r[0].TriggerName, "frame");
        r[0].FrameCondition.ChannelId = 2;
        r[0].FrameCondition.FrameId = 0x1A3;
        r[0].FrameCondition.FrameBits[32] = 2;
        r[0].FrameCondition.NibbleOperator[20] = 4;
        r[1].TriggerType = 3;
        std::strcpy(r[1].TriggerName, "event");
        r[1].EventId = 9;
        r[1].ChannelId = 4;
        r[1].OtherEvent = 1;
        r[1].OtherEventId = 0x3C;
        r[2].TriggerType = 1;
        std::strcpy(r[2].TriggerName, "value");
        r[2].EngVal.ChannelId = 5;
        r[2].EngVal.ValueType = 1;
        // Both limits are exact in binary, so they can be compared for equality after the trip
        // through text.
        r[2].EngVal.TriggerOnRangeLowerLimit = -2.5f;
        r[2].EngVal.TriggerOnRangeUpperLimit = 12.5f;
        std::strcpy(r[2].EngVal.Unit, "rpm");
        r[2].EngVal.EngValTrigger_DatabaseUsed = 1;

        QStringList cells;
        for (int k = 0; k < 28; ++k)
            cells << QStringLiteral("c%1").arg(k);
        // These four cells hold 1 or 0 instead of the numbered filler; the expectation built after
        // the load repeats them.
        cells[12] = cells[13] = QStringLiteral("1");
        cells[26] = cells[27] = QStringLiteral("0");
        g_astrFrRespImage = cells;

        app.m_nBufferSizeK = 1000;
        app.m_bBufferFillClear = 1;
        g_bBufferConfigured = 1;
        // These two texts come back as one flag: "0" for continuous and "1" for triggered are
        // checked below as m_bTriggeredCapture equal to 1.
        g_BufferSettings.strContinuous = QStringLiteral("0");
        g_BufferSettings.strTriggered = QStringLiteral("1");
        store.m_bPromptSaveBuffer = 1;

        app.m_bEnableFiltering = 1;
        app.m_bProgramBlocksEnabled = 1;
        app.m_bResponderEnabled = 1;
        store.m_bErrorReporting = 0;
        TheAppFrame().m_nStatisticsInterval = 9;
        diag->m_nProtocolMode = 1;
        diag->m_bEnableTesterPresent = 1;
        diag->m_nTstrPrstTime = 2500;
        diag->m_nGlobalPadding = 0xAA;
        store.m_strDefaultFolder = QStringLiteral("/home/user/configs");
        // Eight different colours, from 0x010203 up to 0x081018, so that two swapped entries
        // cannot go unnoticed.
        for (int e = 0; e < 8; ++e)
            CViewMgr::GetInstance()->m_aFrameColors[e] = 0x010203u * uint32_t(e + 1);
    };
    set();
    const QByteArray saved = config_test::Save();

    // Without the reset the values from set() would still be in place, and a load that skipped an
    // element would pass. The slot names are then made again as before the first save.
    ResetProgramGlobalsForTest();
    CDbMgr::GetInstance()->InitSlotNames(12);
    ASSERT_EQ(config_test::LoadBytes(saved), kConfigLoaded);

    EXPECT_EQ(hw.abBtr0_Sja[0], 3u);
    EXPECT_EQ(hw.abBtr1_Sja[0], 28u);
    EXPECT_EQ(hw.abBtrHexBase[0], 1u);
    EXPECT_EQ(hw.abBtr0_82527Sw[2], 0x11u);
    EXPECT_EQ(hw.abLoadResistance[2], 1u);
    EXPECT_EQ(hw.abCanErrRepLev[2], 6u);
    EXPECT_EQ(hw.abBtr0_NewDw[4], 0x41u);
    // Set through adBitRate but checked in the card family's own field, which the load fills; 125
    // is exact in single precision.
    EXPECT_EQ(hw.adBitRateNewDw[4], 125.0);
    EXPECT_EQ(store.m_abJ1939Channel[4], 1u);
    EXPECT_EQ(hw.abHbccFuncIdCnt[8], 3u);
    EXPECT_EQ(hw.aanHbccFunctionalId[8][2], 0x12u);
    EXPECT_EQ(hw.abHbccBusRateIndex[8], 2u);
    EXPECT_EQ(hw.abBtr0_Lin[11], 0xB1u);
    EXPECT_EQ(hw.abBtr1_Lin[11], 0x28u);
    EXPECT_EQ(hw.abLinMode[11], 1u);
    EXPECT_EQ(app.m_aLinEmulation[11].LDFFile, QStringLiteral("/data/body & <trim>.ldf"));
    EXPECT_EQ(app.m_aLinEmulation[11].SelectedSchedule, QStringLiteral("Fast"));
    // Never set above: the load derives it from the rate, 19.2 giving 19200.
    EXPECT_EQ(hw.anLinBaud[11], 19200u);
    // In single precision 41.6 is about 41.5999985. Six decimals of that read back as the same
    // float, so this rate does not change from save to save.
    EXPECT_EQ(hw.adBitRate[8], double(41.6f));
    EXPECT_EQ(hw.adBitRate[11], double(19.2f));

    const TriggerRecord *r = store.m_aTriggers;
    EXPECT_EQ(store.m_TriggerSettings.nConfiguredTriggerCount, 3u);
    EXPECT_EQ(store.m_TriggerSettings.nCommandNo, 0x47u);
    EXPECT_STREQ(r[0].TriggerName, "frame");
    EXPECT_EQ(r[0].FrameCondition.FrameId, 0x1A3u);
    EXPECT_EQ(r[0].FrameCondition.FrameBits[32], 2u);
    EXPECT_EQ(r[0].FrameCondition.NibbleOperator[20], 4u);
    EXPECT_EQ(r[1].TriggerType, 3u);
    EXPECT_EQ(r[1].EventId, 9u);
    EXPECT_EQ(r[1].OtherEventId, 0x3Cu);
    EXPECT_EQ(r[2].EngVal.ChannelId, 5u);
    EXPECT_EQ(r[2].EngVal.TriggerOnRangeLowerLimit, -2.5f);
    EXPECT_EQ(r[2].EngVal.TriggerOnRangeUpperLimit, 12.5f);
    EXPECT_STREQ(r[2].EngVal.Unit, "rpm");

    // The expectation is built afresh because the global now holds what was loaded.
    QStringList cells;
    for (int k = 0; k < 28; ++k)
        cells << QStringLiteral("c%1").arg(k);
    cells[12] = cells[13] = QStringLiteral("1");
    cells[26] = cells[27] = QStringLiteral("0");
    cells[11].clear(); // the cells the file does not carry
    cells[24].clear();
    EXPECT_EQ(g_astrFrRespImage, cells);

    EXPECT_EQ(app.m_nBufferSizeK, 1000u);
    EXPECT_EQ(app.m_bBufferFillClear, 1u);
    EXPECT_EQ(store.m_bTriggeredCapture, 1u);
    EXPECT_EQ(store.m_bPromptSaveBuffer, 1u);
    EXPECT_EQ(app.m_bEnableFiltering, 1u);
    EXPECT_EQ(app.m_bProgramBlocksEnabled, 1u);
    EXPECT_EQ(app.m_bResponderEnabled, 1u);
    EXPECT_EQ(store.m_bErrorReporting, 0u);
    EXPECT_EQ(TheAppFrame().m_nStatisticsInterval, 9u);
    EXPECT_EQ(diag->m_nProtocolMode, 1u);
    EXPECT_EQ(diag->m_bEnableTesterPresent, 1u);
    EXPECT_EQ(diag->m_nTstrPrstTime, 2500u);
    EXPECT_EQ(diag->m_nGlobalPadding, 0xAAu);
    EXPECT_EQ(store.m_strDefaultFolder, QStringLiteral("/home/user/configs"));
    for (int e = 0; e < 8; ++e)
        EXPECT_EQ(CViewMgr::GetInstance()->m_aFrameColors[e], 0x010203u * uint32_t(e + 1)) << e;

    // The one text that changes: a rate saved from a value more precise than the reader keeps ("19.200000" read
    // back as the single-precision 19.2 and saved as "19.200001"); once read, the file holds still.
    QByteArray expected = saved;
    // The replacement does nothing when the text is absent, so its presence is asserted first; a
    // change in how rates are written then fails here with a clear cause.
    ASSERT_TRUE(expected.contains("ChannelBaudRate=\"19.200000\""));
    expected.replace("ChannelBaudRate=\"19.200000\"", "ChannelBaudRate=\"19.200001\"");
    const QByteArray again = config_test::Save();
    EXPECT_EQ(QString::fromUtf8(again), QString::fromUtf8(expected));
    ResetProgramGlobalsForTest();
    CDbMgr::GetInstance()->InitSlotNames(12);
    ASSERT_EQ(config_test::LoadBytes(again), kConfigLoaded);
    // A third save equals the second, which shows that the rate's text shifts once and does not
    // drift further.
    EXPECT_EQ(config_test::Save(), again);
}

// The settings file: every key the program keeps in it, written through the settings writer with values at their
// edges, read by a fresh reader (the program's own readers where it has them), and written again from what was
// read into a second file.
TEST(SavedFilesRoundTrip, SettingsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Key {
        const char *section, *key;
        QString value;
    };
    // The equals sign, semicolon and brackets also mark keys, comments and sections in a settings
    // file, and the accented letters test the encoding; all must come back as part of the value.
    const QString path = QStringLiteral("/home/user/my configs/a=b; [x] \u00e9t\u00e9.xml");
    const std::vector<Key> keys = {
        {"CONFIGFILENAME", "CFILENAME", path},
        {"GMNONGM", "GM", QStringLiteral("1")},
        {"DIAGNOSTICS", "GMLAN", QStringLiteral("1")},
        {"WARNING BTR", "WARNING", QStringLiteral("0")},
        {"DefaultDirectory", "PresentPath", QStringLiteral("/home/user/present folder")},
        {"NOOFSCHEDULERS", "MAX_SCHEDULERS", QStringLiteral("9999")},
        {"SIGNAL_GRAPH", "SignalGraphPoints", QStringLiteral("12000")},
        {"INCLUDEBITMAPSIGNAL", "BITMAPFLAG", QStringLiteral("1")},
        {"PAD_RESP", "ResponsePadding", QStringLiteral("0")},
        {"STATISTICSVIEW", "UPDATEINTERVAL", QStringLiteral("99")},
        {"ZORDERFORVIEWS", "StatusViewZOrder", QStringLiteral("14")},
        {"ZORDERFORVIEWS", "LinFrmInfoViewZOrder", QStringLiteral("1")},
    };
    const QString first = dir.filePath(QStringLiteral("VXTavorlin.ini"));
    const QString second = dir.filePath(QStringLiteral("again/VXTavorlin.ini"));
    // The second file lies in a subfolder, which is made here before anything is written to it.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("again"))));
    {
        const platform::PrivateProfile ini(first);
        // These writes form one batch, and Commit reports whether they reached the file. The block
        // ends the batch before the file is read.
        platform::ProfileWriteBatch batch(first);
        for (const Key &k : keys)
            ASSERT_TRUE(ini.WriteString(QLatin1String(k.section), QLatin1String(k.key), k.value)) << k.key;
        ASSERT_TRUE(batch.Commit());
    }
    // Drops what the writer left in memory, so that the values below are read from the file.
    platform::PrivateProfile::ClearCache();
    SetAppIniFilePath(first);
    const platform::PrivateProfile read = AppIni();
    const platform::PrivateProfile again(second);
    for (const Key &k : keys) {
        // The default differs from every value in the table, so a missing key cannot pass for a
        // stored one.
        const QString value = read.GetString(QLatin1String(k.section), QLatin1String(k.key), QStringLiteral("<none>"));
        EXPECT_EQ(value, k.value) << k.key;
        // Written key by key without a batch, in the same order. The byte comparison at the end
        // thus also shows that batched and single writes lay out the file alike.
        ASSERT_TRUE(again.WriteString(QLatin1String(k.section), QLatin1String(k.key), value));
    }
    QString text;
    EXPECT_EQ(ReadMaxSchedulers(read, &text), 9999u);
    uint32_t points = 0;
    EXPECT_TRUE(ReadSignalGraphPoints(read, &points));
    EXPECT_EQ(points, 12000u);
    EXPECT_TRUE(ReadIncludeBitmapSignals(read));
    EXPECT_FALSE(ReadResponsePadding(read));
    // The path is a global; it is cleared so that it does not go on naming a file in the folder
    // that is removed with this test.
    SetAppIniFilePath(QString());
    EXPECT_EQ(ReadAll(second), ReadAll(first));
}

// The diagnostic configuration: saved by the Diagnostics menu's Save over its base file with the global settings
// and a service's settings away from their defaults, loaded by its Load into fresh service objects, saved again.
class DiagConfiguration : public ConfigFileTest {
protected:
    void SetUp() override
    {
        ConfigFileTest::SetUp();
        // The base file is written below with plain file calls that bypass the settings cache, so
        // the cache must not hold an older state of it.
        platform::PrivateProfile::ClearCache();
        CreateDiagServiceObjects();
        InstallDiagConfigHooks();
        QFile base(DiagConfigBaseFilePath());
        ASSERT_TRUE(base.open(QIODevice::WriteOnly));
        // A comment, a section and a key that the saved configuration must carry over unchanged.
        // The file is closed, and so flushed, when SetUp returns, before the test reads it.
        base.write("; shipped base\r\n[BASE]\r\nKEY=1\r\n");
    }
    void TearDown() override
    {
        DeleteDiagServiceObjects();
        ConfigFileTest::TearDown();
    }
    testing_support::ScriptedFileChooser chooser;
};

TEST_F(DiagConfiguration, SavedLoadedIntoFreshServicesAndSavedAgain)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    // Runs after the base file's settings have been loaded, because that load would overwrite the
    // service values set here.
    auto set = [&] {
        d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
        d->m_nPhyslAddr = 0x18DA10F1;
        d->m_nFunctAddr = 0x18DB33F1;
        d->m_nExtAddr = 0x1F;
        d->m_nTstrPrstAddr = 0x101;
        d->m_nTstrPrstTime = 30000;
        d->m_nRespTimeOut = 123456;
        d->m_nDiagChannel = 0xB;
        d->m_nTransmitOptions = 4;
        d->m_aIdBlock[3][3] = 0x5EF;
        d->m_aIdBlock[5][1] = 0x7E1;
        TheAppFrame().m_bAutoJumpHighSpeed = 1;
        // No positive response wanted: the session type is kept with bit 7 set.
        d->m_pISODiagSID10->m_bResponseRequired = 0;
        // Session type 0x03 with bit 7 set gives 0x83; both this byte and the cleared response
        // flag are checked after the load.
        d->m_pISODiagSID10->m_bySubFunction = 0x83;
    };
    // The services as a loaded configuration leaves them: the base file read, every channel's identifiers made.
    LoadAllDiagServiceSettings(DiagConfigBaseFilePath());
    set();
    CTavorlinApp &app = TheApp();
    chooser.Answer(Path("bench"));
    app.OnSaveDiagnosticConfiguration();
    // The name was chosen without an extension and gains ".CFG"; "again.cfg" further down has one
    // and keeps it.
    const QString saved = Path("bench.CFG");
    ASSERT_EQ(app.m_strDiagConfigPath, saved);
    const QByteArray bytes = Read(saved);
    EXPECT_TRUE(bytes.startsWith("; shipped base\r\n[BASE]\r\nKEY=1\r\n"));

    // New service objects start without the values set above, and the cleared cache makes the load
    // read the file itself.
    DeleteDiagServiceObjects();
    platform::PrivateProfile::ClearCache();
    CreateDiagServiceObjects();
    // This flag lives in the frame and not in a service, so it is put back by hand; otherwise
    // finding it at 1 after the load would prove nothing.
    TheAppFrame().m_bAutoJumpHighSpeed = 0;
    chooser.Answer(saved);
    app.OnLoadDiagnosticConfiguration();
    EXPECT_EQ(d->m_strDiagProtocol, QStringLiteral("CAN - EXT"));
    EXPECT_EQ(d->m_nPhyslAddr, 0x18DA10F1u);
    EXPECT_EQ(d->m_nFunctAddr, 0x18DB33F1u);
    EXPECT_EQ(d->m_nExtAddr, 0x1F);
    EXPECT_EQ(d->m_nTstrPrstAddr, 0x101u);
    EXPECT_EQ(d->m_nTstrPrstTime, 30000u);
    EXPECT_EQ(d->m_nRespTimeOut, 123456u);
    EXPECT_EQ(d->m_nDiagChannel, 0xB);
    EXPECT_EQ(d->m_nTransmitOptions, 4);
    EXPECT_EQ(d->m_aIdBlock[3][3], 0x5EFu);
    EXPECT_EQ(d->m_aIdBlock[5][1], 0x7E1u);
    EXPECT_EQ(TheAppFrame().m_bAutoJumpHighSpeed, 1u);
    EXPECT_EQ(d->m_pISODiagSID10->m_bySubFunction, 0x83);
    EXPECT_EQ(d->m_pISODiagSID10->m_bResponseRequired, 0u);

    chooser.Answer(Path("again.cfg"));
    app.OnSaveDiagnosticConfiguration();
    // Latin-1 maps each byte to one character, so the comparison misses nothing and a failure
    // prints readable text.
    EXPECT_EQ(QString::fromLatin1(Read(Path("again.cfg"))), QString::fromLatin1(bytes));
}

// The LIN description's error log: a file with two warnings; the log read back line by line gives the file's name
// and each problem with its type, and a second parse of the file writes the same bytes.
TEST(SavedFilesRoundTrip, LinDescriptionErrorLog)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile source(QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/ecubus__2.1.ldf"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    // Both texts are asserted first, because replacing an absent one does nothing and the file
    // would then lack the intended problems.
    ASSERT_TRUE(text.contains("Motor1Control: 48,"));
    ASSERT_TRUE(text.contains("Motor1State_Cycl: 51,"));
    // Identifier 48 becomes 63 and 51 becomes 60, both in the range 60 to 63 that LIN sets aside
    // for diagnostic and reserved frames. That yields the two problems expected below.
    text.replace("Motor1Control: 48,", "Motor1Control: 63,").replace("Motor1State_Cycl: 51,", "Motor1State_Cycl: 60,");
    const QString ldf = dir.filePath(QStringLiteral("body bus.ldf"));
    {
        QFile f(ldf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    LDFParser parser;
    ASSERT_TRUE(parser.ParseQuietly(ldf));
    // Copies, so that the log is checked against this parse's problems whatever the globals hold
    // later.
    const QStringList types = g_LdfErrorTypes, descriptions = g_LdfErrorDescriptions;
    ASSERT_EQ(types.size(), 2);
    ASSERT_EQ(descriptions.size(), 2);
    const QString log = LdfErrorLogPath(ldf);
    EXPECT_EQ(log, dir.filePath(QStringLiteral("body bus.Log")));
    // A static method that is given only the log's path: the description's name and the problems
    // come from what the last parse left behind, so it must follow the parse it reports on.
    ASSERT_TRUE(LDFParser::WriteErrorLog(log));
    const QByteArray first = ReadAll(log);
    QStringList lines = QString::fromLatin1(first).split(QStringLiteral("\r\n"));
    // Eight lines that each end in a line break split into nine parts: the heading at 0, the file
    // name at 2, the rule at 3, the problems at 6 and 7, and an empty part at 8.
    ASSERT_EQ(lines.size(), 9) << first.constData();
    EXPECT_EQ(lines[0], QStringLiteral("LDF import error log"));
    EXPECT_EQ(lines[2], QStringLiteral("File Name\t") + ldf);
    EXPECT_EQ(lines[3], QString(76, QLatin1Char('=')));
    for (int i = 0; i < 2; ++i) {
        // A problem line has four cells parted by tabs: its number with a dot, counted from 1,
        // then the type, an empty cell and the description.
        const QStringList cells = lines[6 + i].split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 4) << lines[6 + i].toStdString();
        EXPECT_EQ(cells[0], QString::number(i + 1) + QLatin1Char('.'));
        EXPECT_EQ(cells[1], types[i]);
        EXPECT_TRUE(cells[2].isEmpty());
        EXPECT_EQ(cells[3], descriptions[i]);
    }
    // Either position is accepted, so the check does not depend on the order in which the parser
    // reports the two frames.
    EXPECT_TRUE(descriptions[0].endsWith(QStringLiteral("Motor1Control")) ||
                descriptions[1].endsWith(QStringLiteral("Motor1Control")));
    EXPECT_TRUE(lines[8].isEmpty());

    // A new parser reads the same description again. The second log has another name but must hold
    // the same bytes, so problems left over from the first parse may not pile up in it.
    LDFParser fresh;
    ASSERT_TRUE(fresh.ParseQuietly(ldf));
    const QString second = dir.filePath(QStringLiteral("again.Log"));
    ASSERT_TRUE(LDFParser::WriteErrorLog(second));
    EXPECT_EQ(ReadAll(second), first);
}

} // namespace
