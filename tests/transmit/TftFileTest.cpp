// The transmit frame table file: exact bytes, round trips, the older forms and damaged files.
#include "TransmitTestSupport.h"

#include "app/TavorlinApp.h"
#include "platform/Archive.h"
#include "transmit/TftFile.h"

#include <gtest/gtest.h>

using namespace transmit_test;
using tft::FileForm;
using tft::LoadStatus;

namespace {

// Tests write through AssocEntry into lists that outlive a single call, so the fixture builds them
// anew before each test and releases them afterwards. Without that, an entry configured in one
// test would show up in the block another test writes.
class TftFileTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpChannelsAndAssociations(); }
    void TearDown() override { Release(); }
};

// A row in stored form (channel as number).
tft::RowTexts Stored(std::initializer_list<const char *> columns1to14)
{
    // Adds nothing to Row; the name marks at the call that the channel is a number ("7", "0") and
    // not the view's name for it ("CH#G", "All Active").
    return Row(columns1to14);
}

// Builds the expected bytes without the writer, so a mistake there can't hide on both sides of a
// comparison. The number of texts is up to the caller: fifteen for the version 3 forms, where
// column 0 has to be given as an empty text, and eleven for the older forms.
QByteArray RowBytes(std::initializer_list<const char *> columns0to14)
{
    QByteArray b;
    for (const char *t : columns0to14)
        b += Text(t);
    return b;
}

} // namespace

TEST_F(TftFileTest, WritesTheCurrentFormByteForByte)
{
    const std::vector<tft::RowTexts> rows = {
        Stored({"1", "7FF", "", "CAN - STD", "ENG", "11 22", "7", "Ctrl F2", "Periodic", "100", "0", "2", "0", "0"}),
        Stored({"2", "18FEF100", "P6 PGN FEF1 SA 00", "J1939", "", "", "0", "", "One Shot", "0", "1", "0", "1", "1"}),
    };
    // The head is the version text followed by the row count as a u32. Rows follow directly, with
    // no separator or row length, so a reader finds the next row only by taking exactly fifteen
    // texts.
    QByteArray expected = Text("ver3.01") + U32(2);
    expected += RowBytes(
        {"", "1", "7FF", "", "CAN - STD", "ENG", "11 22", "7", "Ctrl F2", "Periodic", "100", "0", "2", "0", "0"});
    expected += RowBytes(
        {"", "2", "18FEF100", "P6 PGN FEF1 SA 00", "J1939", "", "", "0", "", "One Shot", "0", "1", "0", "1", "1"});
    // Compared as spaced hex so that a failure prints both byte rows readably. With false as
    // second argument the file ends after the last row.
    EXPECT_EQ(tft::WriteTableFile(rows, false).toHex(' '), expected.toHex(' '));
}

TEST_F(TftFileTest, AssociatedFrameBlockHasItsFixedShapeAndCarriesEveryField)
{
    // Each field gets a value of its own, so two fields swapped in the writer would change the
    // bytes checked at the end. The two reserved fields are filled too, as they have to survive a
    // save.
    AssocFrameNode *e = AssocEntry(3, QStringLiteral("CAN - EXT"));
    e->m_nChannel = 3;
    e->m_strData = QStringLiteral("01 02");
    e->m_nDataCount = 2;
    e->m_strReserved = QStringLiteral("x");
    e->m_strFrameId = QStringLiteral("1ABCDEF0");
    e->m_strFrameName = QStringLiteral("Wake");
    e->m_nReserved = 9;
    e->m_nDelayMs = 30000;
    const QByteArray bytes = tft::WriteTableFile({}, true);

    // Every empty entry: u32, empty text, u32, two empty texts, empty name, u32, protocol text, u32.
    qsizetype blockSize = 0;
    // Counts the block as if nothing were configured: for each of the 12 channels a u32 head, then
    // one entry per protocol slot. A "CAN - STD" entry, for example, takes 4+1+4+1+1+1+4+10+4 = 30
    // bytes.
    for (int c = 0; c < 12; ++c) {
        blockSize += 4;
        for (const char *p : kAssocProtocolSlots)
            blockSize += 4 + 1 + 4 + 1 + 1 + 1 + 4 + 1 + qsizetype(strlen(p)) + 4;
    }
    // The length prefixes of these texts are already counted as the one byte of an empty text, so
    // only the 18 characters are added. That holds while each text is short enough for the
    // one-byte prefix.
    blockSize += 5 + 1 + 8 + 4; // the characters of the configured entry's data, second text, id and name
    // In front of the block stand 12 bytes: 8 for the version text with its prefix and 4 for the
    // row count, which is written for an empty table too.
    EXPECT_EQ(bytes.size(), Text("ver3.01").size() + 4 + blockSize);

    // Channel 3's head follows the two channels before it; its second entry is the configured one.
    qsizetype channelSize = 4;
    for (const char *p : kAssocProtocolSlots)
        channelSize += 4 + 1 + 4 + 1 + 1 + 1 + 4 + 1 + qsizetype(strlen(p)) + 4;
    // Channels are stored in ascending order, so channel 3 starts after the 12 leading bytes and
    // two whole channels. Those two are unconfigured here, which is why the size of an empty
    // channel can be used for them.
    const qsizetype head3 = Text("ver3.01").size() + 4 + 2 * channelSize;
    const qsizetype firstEntry = 4 + 1 + 4 + 1 + 1 + 1 + 4 + Text("CAN - STD").size() + 4;
    // The order in the file: channel, data, data count, reserved text, identifier, name, reserved
    // number, protocol, delay. The protocol stands near the end, between two numbers, not at the
    // start of the entry.
    const QByteArray entry = U32(3) + Text("01 02") + U32(2) + Text("x") + Text("1ABCDEF0") + Text("Wake") + U32(9) +
                             Text("CAN - EXT") + U32(30000);
    // The head of a channel is its number counted from 1, not its index.
    EXPECT_EQ(bytes.mid(head3, 4), U32(3));
    EXPECT_EQ(bytes.mid(head3 + 4 + firstEntry, entry.size()).toHex(' '), entry.toHex(' '));
}

TEST_F(TftFileTest, LongTextsTakeTheWidePrefix)
{
    tft::RowTexts r = Stored({"1", "1", "", "CAN - STD", "", "", "1", "", "One Shot", "0", "0", "0", "0", "0"});
    // 255 is the first length that needs the wide form, because the single byte 0xFF is the mark
    // that a longer length follows. A text of 254 characters would still take one byte.
    r[tft::kColHeaderDetails] = QString(255, QLatin1Char('h'));
    const QByteArray bytes = tft::WriteTableFile({r}, false);
    // Offset of the long text: 8 for the version, 4 for the count, 1 for the empty column 0, then
    // 2 each for line number "1" and identifier "1", which gives 17.
    const qsizetype at = Text("ver3.01").size() + 4 + Text("").size() + Text("1").size() + Text("1").size();
    // The mark FF, then 255 as a 16-bit number with its low byte first: FF 00.
    EXPECT_EQ(bytes.mid(at, 3).toHex(), QByteArray("ffff00"));
    const tft::FileLoad load = tft::ReadTableFile(bytes);
    ASSERT_EQ(load.status, LoadStatus::Ok);
    EXPECT_EQ(load.rows.at(0)[tft::kColHeaderDetails], r[tft::kColHeaderDetails]);
}

TEST_F(TftFileTest, RoundTripGivesTheViewRowsAndTheAssociations)
{
    // The three rows name their channel as 7, 0 and 12, that is a middle channel, all active ones
    // and the last one. The flag 512 in the second row doesn't fit in a byte.
    const std::vector<tft::RowTexts> stored = {
        Stored({"1", "7FF", "", "CAN - STD", "ENG", "11 22", "7", "Ctrl F2", "Periodic", "100", "0", "2", "0", "1"}),
        Stored({"2", "12", "", "LIN_2x", "", "", "0", "", "One Shot", "0", "512", "0", "0", "0"}),
        Stored({"3", "A1B2C3", "", "J1850 - 3H (VPWM)", "", "01 02 03", "12", "Ctrl Z", "Periodic", "40", "1", "3", "1",
                "0"}),
    };
    AssocFrameNode *e = AssocEntry(7, QStringLiteral("CAN - STD"));
    e->m_nChannel = 7;
    e->m_strFrameId = QStringLiteral("100");
    e->m_strData = QStringLiteral("AA");
    e->m_nDataCount = 1;
    e->m_nDelayMs = 250;
    // The bytes have to be taken before the lists are set up again below; the association
    // configured above exists only in them from then on.
    const QByteArray bytes = tft::WriteTableFile(stored, true);
    SetUpChannelsAndAssociations(); // fresh, unconfigured lists

    const tft::FileLoad load = tft::ReadTableFile(bytes);
    ASSERT_EQ(load.status, LoadStatus::Ok);
    EXPECT_EQ(load.form, FileForm::Ver301);
    ASSERT_EQ(load.rows.size(), 3u);
    // The reader hands out view rows, so the stored rows are converted before they are compared: 7
    // becomes "CH#G" and 0 becomes "All Active".
    for (size_t r = 0; r < stored.size(); ++r)
        EXPECT_EQ(load.rows[r], tft::ToViewForm(stored[r])) << r;
    EXPECT_EQ(load.rows[0][tft::kColChannel], QStringLiteral("CH#G"));
    EXPECT_EQ(load.rows[1][tft::kColChannel], QStringLiteral("All Active"));
    EXPECT_TRUE(load.bAssocComplete);
    // Reading only returns the block inside the result; this call brings it into the lists. The
    // entry is then looked up again instead of through e, which was obtained before the second
    // set-up.
    tft::ApplyAssociations(load);
    const AssocFrameNode *back = AssocEntry(7, QStringLiteral("CAN - STD"));
    EXPECT_EQ(back->m_nChannel, 7);
    EXPECT_EQ(back->m_strFrameId, QStringLiteral("100"));
    EXPECT_EQ(back->m_strData, QStringLiteral("AA"));
    EXPECT_EQ(back->m_nDelayMs, 250);
}

TEST_F(TftFileTest, FileWithoutTheBlockClearsEveryAssociation)
{
    // The current form written without its block, and the two forms that never had one.
    const QByteArray files[] = {tft::WriteTableFile({}, false), Text("ver3.0.0") + U32(0),
                                Text("ver2.1.1") + U32(1) +
                                    RowBytes({"1", "7FF", "", "11", "1", "", "One Shot", "0", "0", "1", "0"})};
    for (const QByteArray &bytes : files) {
        // Set again in each round, because the round before has cleared them; otherwise the zeros
        // checked below would prove nothing. Channels 2 and 12 with different protocols show that
        // the clearing isn't limited to one entry.
        AssocEntry(2, QStringLiteral("J1939"))->m_nChannel = 2;
        AssocEntry(12, QStringLiteral("LIN_2x"))->m_nChannel = 12;
        const tft::FileLoad load = tft::ReadTableFile(bytes);
        ASSERT_EQ(load.status, LoadStatus::Ok) << int(load.form);
        // A missing block is no load error: the status is Ok and only this flag tells
        // ApplyAssociations that there is nothing to take over.
        EXPECT_FALSE(load.bAssocComplete);
        tft::ApplyAssociations(load);
        EXPECT_EQ(AssocEntry(2, QStringLiteral("J1939"))->m_nChannel, 0) << int(load.form);
        EXPECT_EQ(AssocEntry(12, QStringLiteral("LIN_2x"))->m_nChannel, 0) << int(load.form);
    }
}

TEST_F(TftFileTest, Version3RowsAreConvertedForTheView)
{
    // This form has the same fifteen columns as the current one but other protocol names: "LIN2"
    // becomes "LIN_2x" and "LIN" becomes "LIN_1x". The version text has to select the conversion,
    // since the row layout doesn't tell the two forms apart.
    QByteArray bytes = Text("ver3.0.0") + U32(3);
    bytes += RowBytes({"", "1", "12", "", "LIN2", "", "", "1", "", "One Shot", "0", "0", "0", "0", "0"});
    bytes += RowBytes({"", "2", "13", "", "LIN", "", "", "13", "", "One Shot", "0", "0", "0", "0", "0"});
    bytes += RowBytes({"", "3", "A1B2C3", "", "J1850 - 3H (PWM)", "", " 01 02 03 04 05 06 07 08 ", "", "", "One Shot",
                       "0", "1", "8", "0", "0"});
    const tft::FileLoad load = tft::ReadTableFile(bytes);
    ASSERT_EQ(load.status, LoadStatus::Ok);
    EXPECT_EQ(load.form, FileForm::Ver300);
    ASSERT_EQ(load.rows.size(), 3u);
    EXPECT_EQ(load.rows[0][tft::kColProtocol], QStringLiteral("LIN_2x"));
    EXPECT_EQ(load.rows[0][tft::kColChannel], QStringLiteral("CH#A"));
    EXPECT_EQ(load.rows[1][tft::kColProtocol], QStringLiteral("LIN_1x"));
    EXPECT_EQ(load.rows[1][tft::kColChannel], QString()); // 13 names no channel
    // Every data byte stays, as the file held it: the sending takes seven of eight by the row's count.
    EXPECT_EQ(load.rows[2][tft::kColData], QStringLiteral(" 01 02 03 04 05 06 07 08 "));
    // The count stays at 8 together with the eight bytes; reading adjusts neither to the other.
    EXPECT_EQ(load.rows[2][tft::kColDataCount], QStringLiteral("8"));
    EXPECT_EQ(load.rows[2][tft::kColChannel], QString());
}

TEST_F(TftFileTest, OlderFormsFillTheFifteenColumns)
{
    // The old forms store no protocol, so expectProtocol follows from the identifier's length
    // alone: "7FF" gives CAN - STD, "7F" and "18FEF100" give CAN - EXT.
    struct Case {
        QByteArray prefix;
        const char *channel;
        const char *id;
        FileForm form;
        const char *expectChannel;
        const char *expectProtocol;
    };
    // In ver2.1.1 a channel counts only when written exactly as 1 to 12, so "05" and "+5" name
    // none although both have the value 5. The version-less form holds a bus name instead, and an
    // unknown one such as "XY" falls back to the first channel rather than to none.
    const Case cases[] = {
        {Text("ver2.1.1"), "5", "7FF", FileForm::Ver211, "CH#E", "CAN - STD"},
        {Text("ver2.1.1"), "", "18FEF100", FileForm::Ver211, "", "CAN - EXT"},
        {Text("ver2.1.1"), "0", "123", FileForm::Ver211, "", "CAN - STD"},
        {Text("ver2.1.1"), "1", "124", FileForm::Ver211, "CH#A", "CAN - STD"},
        {Text("ver2.1.1"), "12", "125", FileForm::Ver211, "CH#L", "CAN - STD"},
        {Text("ver2.1.1"), "13", "126", FileForm::Ver211, "", "CAN - STD"},
        {Text("ver2.1.1"), "05", "127", FileForm::Ver211, "", "CAN - STD"},
        {Text("ver2.1.1"), "+5", "128", FileForm::Ver211, "", "CAN - STD"},
        // Only a three-digit identifier was a standard one in these forms.
        {Text("ver2.1.1"), "2", "7F", FileForm::Ver211, "CH#B", "CAN - EXT"},
        {QByteArray(), "MS CAN", "7FF", FileForm::VersionLess, "CH#B", "CAN - STD"},
        {QByteArray(), "LS CAN", "1FFFFFFF", FileForm::VersionLess, "CH#C", "CAN - EXT"},
        {QByteArray(), "XY", "100", FileForm::VersionLess, "CH#A", "CAN - STD"},
    };
    for (const Case &c : cases) {
        // For the version-less form the prefix is empty and the file starts straight with the row
        // count, so the reader must recognise it by the lack of a version text.
        QByteArray bytes = c.prefix + U32(1);
        // Eleven texts in the old order: line number, identifier, acronym, data, channel, hot key,
        // type, interval, flag, data count, edited manually.
        bytes += RowBytes({"4", c.id, "ACR", "11 22", c.channel, "Ctrl A", "Periodic", "50", "0", "2", "1"});
        const tft::FileLoad load = tft::ReadTableFile(bytes);
        ASSERT_EQ(load.status, LoadStatus::Ok) << c.channel;
        EXPECT_EQ(load.form, c.form);
        ASSERT_EQ(load.rows.size(), 1u);
        // The acronym moves behind the protocol, the header details stay empty because the old
        // forms have none, and the associate column is filled with "0" instead of being left
        // empty.
        const tft::RowTexts expected = Row({"4", c.id, "", c.expectProtocol, "ACR", "11 22", c.expectChannel, "Ctrl A",
                                            "Periodic", "50", "0", "2", "1", "0"});
        EXPECT_EQ(load.rows[0], expected) << c.channel;
    }
}

TEST_F(TftFileTest, DamagedFilesAreRefusedWithTheirReason)
{
    const QByteArray good = tft::WriteTableFile(
        {Stored({"1", "7FF", "", "CAN - STD", "", "11", "1", "", "One Shot", "0", "0", "1", "0", "0"})}, false);
    // No row follows the count. That the result is TooManyRows and not Truncated shows that the
    // count is judged before the first row is read.
    QByteArray tooMany = Text("ver3.01") + U32(401);
    // This row also breaks off after the identifier, yet Corrupted is expected: the empty line
    // number is noticed before the reader gets to the missing columns.
    QByteArray noLine = Text("ver3.01") + U32(1) + RowBytes({"", "", "7FF"});
    struct Case {
        const char *name;
        QByteArray bytes;
        LoadStatus status;
    };
    // Zero rows are refused only in ver2.1.1 here; the version 3 forms open as an empty table. In
    // "cut in a row" the file ends on a length byte of 1 without its character, and in "length
    // past the end" FF 10 00 announces 16 characters that aren't there.
    const Case cases[] = {
        {"401 rows", tooMany, LoadStatus::TooManyRows},
        // A count of 2^31 or more is negative as a number of rows: no empty table comes of it.
        {"count 0xFFFFFFFF", Text("ver3.01") + U32(0xFFFFFFFFu), LoadStatus::Corrupted},
        {"count 0x80000000", Text("ver3.01") + U32(0x80000000u), LoadStatus::Corrupted},
        {"empty line number", noLine, LoadStatus::Corrupted},
        {"ver2.1.1 without rows", Text("ver2.1.1") + U32(0), LoadStatus::NoRows},
        {"ver2.1.1 over 400", Text("ver2.1.1") + U32(500), LoadStatus::TooManyRows},
        {"cut in the count", good.left(Text("ver3.01").size() + 2), LoadStatus::Truncated},
        {"cut in a row", good.left(good.size() - 3), LoadStatus::Truncated},
        {"length past the end", Text("ver3.01") + U32(1) + QByteArray("\x00\xff\x10\x00", 4), LoadStatus::Truncated},
        {"version-less cut", U32(2) + RowBytes({"1", "7FF"}), LoadStatus::Truncated},
        // Old rows without a line number would be saved into a file that does not open again.
        {"ver2.1.1 empty line number",
         Text("ver2.1.1") + U32(1) + RowBytes({"", "7FF", "", "11", "1", "", "One Shot", "0", "0", "1", "0"}),
         LoadStatus::Corrupted},
        {"version-less empty line number",
         U32(2) + RowBytes({"1", "7FF", "", "11", "HS CAN", "", "One Shot", "0", "0", "1", "0"}) +
             RowBytes({"", "100", "", "22", "HS CAN", "", "One Shot", "0", "0", "1", "0"}),
         LoadStatus::Corrupted},
    };
    for (const Case &c : cases) {
        const tft::FileLoad load = tft::ReadTableFile(c.bytes);
        EXPECT_EQ(load.status, c.status) << c.name;
        // A refused file gives no rows at all, even when some were good: in the version-less case
        // the first of the two rows is complete and still isn't handed out.
        EXPECT_TRUE(load.rows.empty()) << c.name;
        EXPECT_FALSE(tft::LoadMessage(load, QStringLiteral("/x/t.tft")).isEmpty()) << c.name;
    }
    // Every prefix of a good file either reads as a whole table or is refused; none crashes.
    for (qsizetype n = 0; n < good.size(); ++n)
        EXPECT_NE(tft::ReadTableFile(good.left(n)).status, LoadStatus::Ok) << n;
}

TEST_F(TftFileTest, EmptyTableAndFourHundredRows)
{
    EXPECT_TRUE(tft::ReadTableFile(tft::WriteTableFile({}, false)).rows.empty());
    std::vector<tft::RowTexts> rows;
    // 400 is the greatest count the table takes; the next one, 401, is refused as TooManyRows in
    // the test of the damaged files.
    for (int i = 1; i <= 400; ++i) {
        tft::RowTexts r = Stored({"", "100", "", "CAN - STD", "", "00", "1", "", "One Shot", "0", "0", "1", "0", "0"});
        // The line number left empty in the row above has to be filled in, as a row without one
        // makes the whole file Corrupted on reading.
        r[tft::kColLineNo] = QString::number(i);
        rows.push_back(r);
    }
    // Written with the associated-frame block, so the reader also has to find the block behind a
    // full table.
    const tft::FileLoad load = tft::ReadTableFile(tft::WriteTableFile(rows, true));
    ASSERT_EQ(load.status, LoadStatus::Ok);
    EXPECT_EQ(load.rows.size(), 400u);
    EXPECT_EQ(load.rows.back()[tft::kColLineNo], QStringLiteral("400"));
}

TEST_F(TftFileTest, ConfigurationReaderTakesWhatTheWriterWrites)
{
    // The flag 32833 lies above 32767 and would turn negative in a signed 16-bit number. The data
    // of the first row has blanks around it, which the list is expected to drop.
    const std::vector<tft::RowTexts> stored = {
        Stored({"1", "7FF", "", "CAN - STD", "ENG", " 11 22 ", "7", "Ctrl F2", "Periodic", "100", "64", "2", "0", "1"}),
        Stored({"2", "18FEF100", "P6", "J1939", "", "", "0", "", "One Shot", "0", "32833", "0", "1", "0"}),
    };
    EXPECT_TRUE(TheApp().ReadTftRows(tft::WriteTableFile(stored, true)));
    // The list keeps the channel as the stored number, 7 and 0, where the view's reader would give
    // "CH#G" and "All Active".
    EXPECT_EQ(ListLines(), (std::vector<QString>{QStringLiteral("1|7FF|CAN - STD|11 22|7|Ctrl F2|Periodic|100|64"),
                                                 QStringLiteral("2|18FEF100|J1939||0||One Shot|0|32833")}));
}

// One row of every protocol, every text its own, the data longer than seven bytes and the channel each way a row can
// name it: saved, loaded and saved again, the rows read back as they were and the second file is the first.
TEST_F(TftFileTest, EveryProtocolsRowSavesBackAsItWasRead)
{
    const char *const protocols[] = {"CAN - STD",         "CAN - EXT",        "J1939",  "J1850 - 3H (VPWM)",
                                     "J1850 - 1H (VPWM)", "J1850 - 3H (PWM)", "LIN_1x", "LIN_2x"};
    // A single channel, all active ones, none, and the last channel. With eight protocols this
    // makes 32 rows.
    const char *const channels[] = {"1", "0", "", "12"};
    std::vector<tft::RowTexts> stored;
    int line = 0;
    for (const char *protocol : protocols) {
        for (const char *channel : channels) {
            ++line;
            tft::RowTexts r;
            r[tft::kColLineNo] = QString::number(line);
            r[tft::kColFrameId] = QStringLiteral("%1A").arg(line, 0, 16);
            r[tft::kColHeaderDetails] = QStringLiteral("hdr %1").arg(line);
            r[tft::kColProtocol] = QString::fromLatin1(protocol);
            r[tft::kColAcronym] = QStringLiteral("A@B, C %1").arg(line);
            r[tft::kColData] = QStringLiteral(" 01 02 03 04 05 06 07 08 09 0A %1 ").arg(line, 2, 16, QLatin1Char('0'));
            r[tft::kColChannel] = QString::fromLatin1(channel);
            r[tft::kColHotKey] = QStringLiteral("Ctrl F%1").arg(line % 12 + 1);
            r[tft::kColType] = line % 2 ? QStringLiteral("Periodic") : QStringLiteral("One Shot");
            r[tft::kColInterval] = QString::number(100 + line);
            r[tft::kColFlag] = QString::number(line % 3);
            r[tft::kColDataCount] = QString::number(line % 9 + 3);
            r[tft::kColEditedManually] = QString::number(line % 2);
            // The opposite of the edited-manually value in the same row, so exchanging the two
            // columns can't go unseen.
            r[tft::kColAssociate] = QString::number((line + 1) % 2);
            stored.push_back(r);
        }
    }
    const QByteArray first = tft::WriteTableFile(stored, true);
    const tft::FileLoad load = tft::ReadTableFile(first);
    ASSERT_EQ(load.status, LoadStatus::Ok);
    ASSERT_EQ(load.rows.size(), stored.size());
    std::vector<tft::RowTexts> again;
    for (size_t i = 0; i < load.rows.size(); ++i) {
        // ToStoredForm has to undo exactly what the reader did for the view, otherwise each save
        // and load would change the table a little more.
        EXPECT_EQ(tft::ToStoredForm(load.rows[i]), stored[i]) << "row " << i + 1;
        again.push_back(tft::ToStoredForm(load.rows[i]));
    }
    // Rows 2 and 3 hold "0" and "" as channel. The two must stay apart, or a row without a channel
    // would turn into a row of all active ones.
    EXPECT_EQ(load.rows[1][tft::kColChannel], tft::AllActiveText());
    EXPECT_EQ(load.rows[2][tft::kColChannel], QString()); // no channel, and none after the save either
    // The loaded associations aren't applied in between, so both files take their block from the
    // same unchanged lists and any difference comes from the rows.
    EXPECT_EQ(tft::WriteTableFile(again, true), first);
}

// The numbers of the associated-frame block are taken only within their fields; one beyond refuses the block as a
// cut one is (every association's channel becomes 0), a row count beyond the table refuses the rows.
TEST_F(TftFileTest, NumbersBeyondTheirFieldsRefuseTheBlockOrTheRows)
{
    // The entry sits in channel 3's list but carries 12 as its own channel number, the greatest
    // allowed. Data count 64 and delay 30000 are the upper limits of their fields as well.
    AssocFrameNode *e = AssocEntry(3, QStringLiteral("CAN - EXT"));
    e->m_nChannel = 12;
    e->m_strData = QStringLiteral("01");
    e->m_nDataCount = 64;
    e->m_nDelayMs = 30000;
    e->m_nReserved = -1;
    const QByteArray good = tft::WriteTableFile({}, true);
    {
        const tft::FileLoad load = tft::ReadTableFile(good);
        ASSERT_EQ(load.status, LoadStatus::Ok);
        EXPECT_TRUE(load.bAssocComplete); // the greatest values are taken
        // Index 2 is channel 3 and index 1 its second protocol slot, CAN - EXT. The -1 is stored
        // as the same 32 bits; this field has no range, so it is taken and becomes -1 again when
        // applied.
        EXPECT_EQ(load.assoc.at(2).aEntries[1].nReserved, 0xFFFFFFFFu);
        // Cleared first, so that the 12 found afterwards can only come from the loaded block.
        e->m_nChannel = 0;
        tft::ApplyAssociations(load);
        EXPECT_EQ(e->m_nChannel, 12);
        EXPECT_EQ(e->m_nDataCount, 64);
        EXPECT_EQ(e->m_nDelayMs, 30000);
        EXPECT_EQ(e->m_nReserved, -1);
        EXPECT_EQ(tft::WriteTableFile({}, true), good);
    }
    // Where the configured entry's numbers stand in the file.
    const qsizetype entry = good.indexOf(U32(12) + Text("01") + U32(64));
    // indexOf gives -1 when the pattern isn't found, and the offsets derived from it below would
    // then overwrite the wrong bytes.
    ASSERT_GT(entry, 0);
    // The search starts at the configured entry because other channels contain the protocol name
    // too. The delay directly follows that name, so its offset is the name's position plus its
    // length with the prefix.
    const qsizetype delay = good.indexOf(Text("CAN - EXT") + U32(30000), entry) + Text("CAN - EXT").size();
    // Each field is tried one above its limit (13, 65, 30001) and with a value whose top bit is
    // set, such as 0xFFFFFFF6, which is -10 when signed. A check of the upper limit alone on a
    // signed number would let the latter pass.
    struct Case {
        const char *what;
        qsizetype at;
        uint32_t value;
    } cases[] = {
        {"channel 13", entry, 13},
        {"channel that reads negative", entry, 0xFFFFFFFFu},
        {"data count beyond a frame", entry + 4 + Text("01").size(), 65},
        {"data count that reads negative", entry + 4 + Text("01").size(), 0x80000000u},
        {"delay beyond the dialog's", delay, 30001},
        {"delay that reads negative", delay, 0xFFFFFFF6u},
    };
    for (const Case &c : cases) {
        QByteArray bytes = good;
        // Four bytes replace four, so nothing behind the field moves and the bad number is the
        // only difference from the good file.
        bytes.replace(c.at, 4, U32(c.value));
        const tft::FileLoad load = tft::ReadTableFile(bytes);
        // The rows stand before the block and are complete, so the load as a whole still succeeds;
        // only the associations are given up.
        ASSERT_EQ(load.status, LoadStatus::Ok) << c.what;
        EXPECT_FALSE(load.bAssocComplete) << c.what;
        // Set back to 12 because the case before left it at 0.
        e->m_nChannel = 12;
        tft::ApplyAssociations(load);
        EXPECT_EQ(e->m_nChannel, 0) << c.what;
    }

    // The forms differ for counts with the top bit set: ver3.01 calls them Corrupted, while
    // ver2.1.1 and the version-less form report TooManyRows as for 401.
    const struct {
        QByteArray bytes;
        LoadStatus status;
    } counts[] = {
        {Text("ver3.01") + U32(401), LoadStatus::TooManyRows},
        {Text("ver3.01") + U32(0x7FFFFFFFu), LoadStatus::TooManyRows},
        {Text("ver3.01") + U32(0x80000000u), LoadStatus::Corrupted},
        {Text("ver3.01") + U32(0xFFFFFFFFu), LoadStatus::Corrupted},
        {Text("ver2.1.1") + U32(401), LoadStatus::TooManyRows},
        {Text("ver2.1.1") + U32(0xFFFFFFFFu), LoadStatus::TooManyRows},
        {U32(0x80000000u), LoadStatus::TooManyRows},
    };
    for (const auto &c : counts) {
        const tft::FileLoad load = tft::ReadTableFile(c.bytes);
        EXPECT_EQ(load.status, c.status) << c.bytes.toHex().constData();
        EXPECT_TRUE(load.rows.empty());
    }
    // The greatest count is taken in the older forms too.
    for (const QByteArray &prefix : {Text("ver2.1.1"), QByteArray()}) {
        QByteArray full = prefix + U32(400);
        // The rows share line number 4, which the reader accepts: it asks for a line number, not
        // for a unique one.
        for (int i = 0; i < 400; ++i)
            full += RowBytes({"4", "7FF", "ACR", "11", "1", "", "Periodic", "50", "0", "1", "0"});
        const tft::FileLoad load = tft::ReadTableFile(full);
        EXPECT_EQ(load.status, LoadStatus::Ok);
        EXPECT_EQ(load.rows.size(), 400u);
    }
}
