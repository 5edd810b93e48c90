/*
 * These tests take a filter table through its whole path: BuildFilterTableImage flattens the bank
 * and the action flags into text lines, EncodeFilterTableFile and DecodeFilterTableFile turn those
 * lines into bytes and back, and LoadFilterTableImage spreads them over a bank again. Expected
 * bytes, sizes and cell positions are written out as literals, so a change of the stored layout
 * shows up even when writer and reader still agree with each other. The loader is also fed
 * hand-made line lists, to reach older row forms, cut sections and unusual action lines. Banks and
 * flag arrays count channels from 0, while the protocol grid counts them from 1.
 */
#include "filters/FilterTableImage.h"

#include <gtest/gtest.h>

using namespace filters;

namespace {

// Builds one full row in column order: the name is cell 1 and the protocol cell 7, which later
// checks index directly. The row number is "9" on purpose, since the written image is expected to
// count rows itself.
QStringList Row(const QString &name, const QString &protocol = QStringLiteral("CAN - STD"))
{
    QStringList row;
    row << QStringLiteral("9") << name << QStringLiteral("Pass") << QStringLiteral("1A5")
        << QStringLiteral("XX XX XX XX XX XX XX XX") << QStringLiteral("Active") << QStringLiteral("1") << protocol
        << QStringLiteral("1A5") << QStringLiteral("7FF") << QStringLiteral("00 00 00 00 00 00 00 00")
        << QStringLiteral("00 00 00 00 00 00 00 00") << QStringLiteral("1") << QStringLiteral("1")
        << QStringLiteral("1");
    // Padding matters because the image has no mark between rows: a row is recognised only by its
    // length, so a short one would shift every cell after it.
    while (row.size() < kFilterColumns)
        row << QString();
    return row;
}

// The channel is counted from 1. The bank is stored by column, so a row is one more entry in each
// column list; appending to all of them keeps the lists equally long, and index r means the same
// row in every column.
void AddRow(FilterBank &bank, int channel, const QStringList &row)
{
    for (int c = 0; c < kFilterColumns; ++c)
        bank[channel - 1][c] << row[c];
}

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

// With no rows, each of the twelve channels still gives two lines, its action and its section
// line, hence 24.
TEST(FilterTableFile, EmptyTableIsTheGoldenTwentyFourLineFile)
{
    FilterBank bank;
    uint32_t block[12] = {}, pass[12] = {};
    // The flag arrays are read and written: both go in as zeros, and pass comes back set for every
    // channel.
    const QStringList image = BuildFilterTableImage(bank, block, pass, false);
    ASSERT_EQ(image.size(), 24);
    EXPECT_EQ(image[0], "Pass");
    EXPECT_EQ(image[1], "Elemnts of CAN CH1");
    EXPECT_EQ(image[23], "Elemnts of CAN CH12");
    for (uint32_t p : pass)
        EXPECT_EQ(p, 1u); // a channel with neither flag leaves with "Pass"
    const QByteArray file = EncodeFilterTableFile(image);
    // The sum is 11 bytes of header, 12 × 5 for the "Pass" lines, 9 × 19 for the section lines of
    // channels 1 to 9 and 3 × 20 for channels 10 to 12: 11 + 60 + 171 + 60 = 302.
    EXPECT_EQ(file.size(), 302);
    // In order: length 6 and "ver3.0", the line count 24 as four bytes with the lowest first (18
    // 00 00 00), then each line behind its own length, 04 for "Pass" and 12 hex for the 18
    // characters of the first section line.
    EXPECT_TRUE(file.startsWith(Hex("06766572332E3018000000045061737312456C656D6E7473206F662043414E20434831")));
    EXPECT_EQ(file.mid(file.size() - 20, 1), Hex("13")); // "Elemnts of CAN CH12" is 19 characters
}

TEST(FilterTableFile, EmptyImageIsElevenBytes)
{
    EXPECT_EQ(EncodeFilterTableFile({}), Hex("06766572332E3000000000"));
}

// A length up to 254 takes one byte. 255 takes FF and two bytes, lowest first. 65534 already takes
// the longest form, FF FF FF and four bytes, although it would fit into two.
TEST(FilterTableFile, LengthPrefixForms)
{
    struct Case {
        int length;
        QByteArray prefix;
    } cases[] = {{254, Hex("FE")}, {255, Hex("FFFF00")}, {65534, Hex("FFFFFFFEFF0000")}};
    for (const Case &c : cases) {
        const QByteArray file = EncodeFilterTableFile({QString(c.length, QLatin1Char('a'))});
        // The first line's prefix starts at offset 11, after the version with its length byte (7)
        // and the line count (4).
        EXPECT_EQ(file.mid(11, c.prefix.size()), c.prefix) << c.length;
        FilterFileContent back;
        ASSERT_EQ(DecodeFilterTableFile(file, &back, nullptr), FilterFileStatus::Ok);
        EXPECT_EQ(back.lines.value(0).size(), c.length);
    }
}

// Three rows in two channels, with channel 2 and the rest empty, show that empty channels keep
// their place and that rows do not slip into a neighbour.
TEST(FilterTableFile, RoundTripKeepsRowsAndActionsOfEveryChannel)
{
    FilterBank bank;
    uint32_t block[12] = {}, pass[12] = {};
    AddRow(bank, 1, Row(QStringLiteral("first")));
    AddRow(bank, 1, Row(QStringLiteral("second"), QStringLiteral("CAN - EXT")));
    AddRow(bank, 3, Row(QStringLiteral("third"), QStringLiteral("J1939")));
    // Index 2 is channel 3. Its "Block" must come back as block set and pass clear, while channel
    // 1, with neither flag set, comes back as "Pass".
    block[2] = 1;
    const QStringList image = BuildFilterTableImage(bank, block, pass, false);
    // Each row takes 38 lines, one per column, on top of the 24 lines an empty table has: 114 + 24
    // = 138. The second row's number therefore stands at index 38.
    EXPECT_EQ(image.size(), 38 * 3 + 24);
    EXPECT_EQ(image[0], "1"); // row numbers counted from 1
    EXPECT_EQ(image[38], "2");

    FilterFileContent read;
    ASSERT_EQ(DecodeFilterTableFile(EncodeFilterTableFile(image), &read, nullptr), FilterFileStatus::Ok);
    EXPECT_EQ(read.version, "ver3.0");
    EXPECT_EQ(read.lines, image);

    FilterBank loaded;
    uint32_t lb[12] = {}, lp[12] = {};
    FilterImageLoad load;
    // Bit n of the mask stands for channel n + 1, so 0xFFF loads all twelve.
    LoadFilterTableImage(read.version, read.lines, 0xFFF, loaded, lb, lp, &load);
    EXPECT_EQ(load.lowestLoadedChannel, 1);
    // The size is asserted before any cell is indexed, because reading past the end of a list
    // would abort the run instead of failing this one test.
    ASSERT_EQ(loaded[0][1].size(), 2);
    EXPECT_EQ(loaded[0][1][1], "second");
    EXPECT_EQ(loaded[2][7].value(0), "J1939");
    EXPECT_EQ(lb[2], 1u);
    EXPECT_EQ(lp[2], 0u);
    EXPECT_EQ(lp[0], 1u);
    // The grid is indexed by channel number and then protocol code: "CAN - EXT" marks code 2 and
    // "J1939" code 6.
    EXPECT_EQ(load.channelProtocols[1][2], 1);
    EXPECT_EQ(load.channelProtocols[3][6], 1);
    EXPECT_EQ(load.shownRows.size(), 2);
}

TEST(FilterTableFile, DamagedAndForeignFilesGiveNothing)
{
    // The good file is 35 bytes long, so cutting it to 9 leaves the version and two of the four
    // count bytes, and dropping 3 bytes ends it inside the last line.
    const QByteArray good = EncodeFilterTableFile({QStringLiteral("Pass"), QStringLiteral("Elemnts of CAN CH1")});
    struct Case {
        const char *what;
        QByteArray bytes;
        FilterFileStatus status;
    } cases[] = {
        {"empty file", QByteArray(), FilterFileStatus::Damaged},
        {"cut inside the count", good.left(9), FilterFileStatus::Damaged},
        {"cut inside a line", good.left(good.size() - 3), FilterFileStatus::Damaged},
        {"count beyond the data", Hex("06766572332E30FFFFFF7F0150"), FilterFileStatus::Damaged},
        {"line length beyond the data", Hex("06766572332E3001000000FFFF7F41"), FilterFileStatus::Damaged},
        // A count of -10 or of -1 is no number of lines: the held table must not be emptied by it.
        {"negative count", Hex("06766572332E30F6FFFFFF"), FilterFileStatus::Damaged},
        {"count -1", Hex("06766572332E30FFFFFFFF"), FilterFileStatus::Damaged},
        {"trailing blank in version", Hex("07766572332E302000000000"), FilterFileStatus::VersionRejected},
        {"version in capitals", Hex("06564552332E3000000000"), FilterFileStatus::VersionRejected},
        {"newer version", Hex("06766572342E3000000000"), FilterFileStatus::VersionRejected},
    };
    for (const Case &c : cases) {
        FilterFileContent content;
        // The output is filled beforehand so that a decoder which clears or partly fills it before
        // finding the error is caught. On any failure the caller's content must stay as it was.
        content.lines << QStringLiteral("kept");
        EXPECT_EQ(DecodeFilterTableFile(c.bytes, &content, nullptr), c.status) << c.what;
        EXPECT_EQ(content.lines, QStringList{QStringLiteral("kept")}) << c.what;
    }
    QString detail;
    // The content pointer may be null on this failing path, and the detail text is still given. F6
    // FF FF FF, lowest byte first, is -10 as a signed 32-bit number.
    EXPECT_EQ(DecodeFilterTableFile(Hex("06766572332E30F6FFFFFF"), nullptr, &detail), FilterFileStatus::Damaged);
    EXPECT_EQ(detail, QStringLiteral("The file gives -10 as its number of lines."));
    // A count that the bytes left just hold (two empty lines of one length byte each) is read.
    FilterFileContent two;
    EXPECT_EQ(DecodeFilterTableFile(Hex("06766572332E30020000000000"), &two, nullptr), FilterFileStatus::Ok);
    EXPECT_EQ(two.lines, QStringList({QString(), QString()}));
    FilterFileContent none;
    EXPECT_EQ(DecodeFilterTableFile(Hex("06766572332E3000000000"), &none, nullptr), FilterFileStatus::Ok);
    EXPECT_TRUE(none.lines.isEmpty()); // a count of 0 is an empty table
    // The same object is decoded into a second time, and its version must be replaced. The older
    // "ver2.1.1" is an accepted version too.
    EXPECT_EQ(DecodeFilterTableFile(Hex("08766572322E312E3100000000"), &none, nullptr), FilterFileStatus::Ok);
    EXPECT_EQ(none.version, "ver2.1.1");
}

// Older files name the LIN protocols "LIN" and "LIN2": the loading renames the protocol cell of a row only, so a
// filter or a signal called "LIN" keeps its name; other spellings stay as they are.
TEST(FilterTableImageLoad, OldLinProtocolNamesAreRenamedInTheProtocolCellOnly)
{
    struct Case {
        const char *name, *protocol, *acronym;
        const char *loadedName, *loadedProtocol, *loadedAcronym;
        int gridCode; // protocol code marked for the channel, 0 none
    } cases[] = {
        {"LIN", "LIN", "LIN", "LIN", "LIN_1x", "LIN", 7},
        {"LIN2", "LIN2", "LIN2", "LIN2", "LIN_2x", "LIN2", 8},
        {"a", "lin", "x", "a", "lin", "x", 0},
        {"a", "LIN ", "x", "a", "LIN ", "x", 0},
        {"a", "LIN_1x", "x", "a", "LIN_1x", "x", 7},
    };
    for (const Case &c : cases) {
        QStringList row = Row(QString::fromLatin1(c.name), QString::fromLatin1(c.protocol));
        // Column 29 holds the acronym, a second cell that may read "LIN" and must survive the
        // renaming.
        row[29] = QString::fromLatin1(c.acronym);
        QStringList image = row;
        image << "Pass" << FilterSectionLine(1);
        // The file keeps its lines as written; the loading converts.
        FilterFileContent read;
        ASSERT_EQ(DecodeFilterTableFile(EncodeFilterTableFile(image), &read, nullptr), FilterFileStatus::Ok);
        EXPECT_EQ(read.lines, image) << c.protocol;
        FilterBank bank;
        uint32_t block[12] = {}, pass[12] = {};
        FilterImageLoad load;
        LoadFilterTableImage("ver3.0", read.lines, 0xFFF, bank, block, pass, &load);
        ASSERT_EQ(bank[0][0].size(), 1) << c.protocol;
        EXPECT_EQ(bank[0][1][0], c.loadedName) << c.protocol;
        EXPECT_EQ(bank[0][7][0], c.loadedProtocol) << c.protocol;
        EXPECT_EQ(bank[0][29][0], c.loadedAcronym) << c.protocol;
        // Both codes are checked for each case, so "LIN" must mark 7 and leave 8 clear, and the
        // spellings "lin" and "LIN " must mark neither.
        for (int code = 7; code <= 8; ++code)
            EXPECT_EQ(load.channelProtocols[1][code], code == c.gridCode ? 1 : 0) << c.protocol << " " << code;
    }
    // An older row's protocol field is renamed the same way.
    const QStringList old = {
        "1", "Pass", "05", "XX", "Active", "1", "LIN2", "05", "3F", "00", "00", "Pass", "Elemnts of CAN CH1"};
    FilterBank bank;
    uint32_t block[12] = {}, pass[12] = {};
    FilterImageLoad load;
    LoadFilterTableImage("ver2.1.1", old, 0xFFF, bank, block, pass, &load);
    ASSERT_EQ(bank[0][0].size(), 1);
    EXPECT_EQ(bank[0][7][0], "LIN_2x");
    // Every row's protocol cell is renamed, not only the first row's, in both forms (a name cell stays).
    {
        // An older row has eleven fields and no name, so its protocol is field 6 and lands in
        // column 7. Three rows make 33 lines before the action.
        const QStringList three = {"1", "Pass", "05", "XX", "Active", "1", "LIN", "05", "3F", "00", "00",
                                   "2", "Pass", "06", "XX", "Active", "1", "LIN2", "06", "3F", "00", "00",
                                   "3", "Pass", "07", "XX", "Active", "1", "LIN", "07", "3F", "00", "00",
                                   "Pass", "Elemnts of CAN CH1"};
        FilterBank oldBank;
        FilterImageLoad oldLoad;
        LoadFilterTableImage("ver2.1.1", three, 0xFFF, oldBank, block, pass, &oldLoad);
        ASSERT_EQ(oldBank[0][0].size(), 3);
        EXPECT_EQ(oldBank[0][7], (QStringList{"LIN_1x", "LIN_2x", "LIN_1x"}));
    }
    {
        QStringList image = Row(QStringLiteral("a"), QStringLiteral("LIN"));
        image << Row(QStringLiteral("LIN"), QStringLiteral("LIN2")) << Row(QStringLiteral("c"), QStringLiteral("LIN"));
        image << "Pass" << FilterSectionLine(1);
        FilterBank newBank;
        FilterImageLoad newLoad;
        LoadFilterTableImage("ver3.0", image, 0xFFF, newBank, block, pass, &newLoad);
        ASSERT_EQ(newBank[0][0].size(), 3);
        EXPECT_EQ(newBank[0][7], (QStringList{"LIN_1x", "LIN_2x", "LIN_1x"}));
        EXPECT_EQ(newBank[0][1][1], "LIN");
        EXPECT_EQ(newLoad.channelProtocols[1][7], 1);
        EXPECT_EQ(newLoad.channelProtocols[1][8], 1);
    }
}

TEST(FilterTableImageLoad, SectionsChannelsAndGrid)
{
    // Builds one channel's part of the image: its rows, the action line if there is one, and the
    // section line that ends it.
    auto section = [](int rows, int ch, const QString &action) {
        QStringList s;
        for (int r = 0; r < rows; ++r)
            s << Row(QStringLiteral("r%1").arg(r));
        if (!action.isEmpty())
            s << action;
        s << FilterSectionLine(ch);
        return s;
    };
    // 77 lines in channel 2 ("Pass" after two rows); 75 lines in channel 4 (one row, a cut row, "Pass").
    QStringList image = section(0, 1, "Pass") + section(2, 2, "Pass") + section(0, 3, "Block");
    // The cut row has 36 of its 38 cells, so the section holds 38 + 36 + 1 = 75 lines, which is
    // one whole row; the remainder must not become a second one.
    QStringList four = Row("a") + Row("b").mid(0, 36);
    four << "Pass" << FilterSectionLine(4);
    image += four;
    for (int ch = 5; ch <= 12; ++ch)
        image += section(ch == 7 ? 1 : 0, ch, ch == 9 ? "odd" : "Pass");
    image << "Elemnts of CAN CH1"
          << "after the end";

    FilterBank bank;
    uint32_t block[12] = {}, pass[12] = {};
    FilterImageLoad load;
    // Clearing bit 6 disables channel 7, the only one from 5 to 12 that was given a row.
    LoadFilterTableImage("ver3.0", image, 0xFFF & ~(1u << 6), bank, block, pass, &load);
    EXPECT_EQ(bank[1][0].size(), 2);
    EXPECT_EQ(bank[3][0].size(), 1);
    EXPECT_EQ(bank[2][0].size(), 0);
    EXPECT_EQ(block[2], 1u);
    // Channel 2's "Pass", loaded after channel 3's "Block", unchecks "Block".
    EXPECT_EQ(block[1], 0u);
    EXPECT_EQ(pass[1], 1u);
    EXPECT_EQ(bank[6][0].size(), 0);           // channel 7 disabled: not loaded
    EXPECT_EQ(load.channelProtocols[7][1], 1); // yet its protocol marks the grid
    // Channel 9's last line is neither: it keeps the radios left by channel 10 (loaded before it).
    EXPECT_EQ(pass[8], 1u);
    EXPECT_EQ(load.lowestLoadedChannel, 1);
    EXPECT_TRUE(load.shownRows.isEmpty());

    // A missing terminator: channel 5 takes the rest, 6 to 12 stay empty.
    QStringList cut = image;
    // Without channel 5's section line its part runs on into the next ones. By the end of channel
    // 7 it already has 1 + 2 + 40 = 43 lines, more than a full row.
    cut.removeAll(FilterSectionLine(5));
    FilterImageLoad load2;
    FilterBank bank2;
    LoadFilterTableImage("ver3.0", cut, 0xFFF, bank2, block, pass, &load2);
    EXPECT_GT(load2.sections[4].size(), 38);
    for (int ch = 6; ch <= 12; ++ch)
        EXPECT_TRUE(load2.sections[ch - 1].isEmpty()) << ch;

    FilterImageLoad load3;
    // A mark is set beforehand to show that a version the loader does not take still clears the
    // grid and reports 0 as the lowest loaded channel.
    load3.channelProtocols[1][1] = 1;
    LoadFilterTableImage("ver3.1", image, 0xFFF, bank2, block, pass, &load3);
    EXPECT_EQ(load3.lowestLoadedChannel, 0);
    EXPECT_EQ(load3.channelProtocols[1][1], 0);
}

TEST(FilterTableImageLoad, OlderVersionRowsAreConverted)
{
    // Channel 1 holds one eleven-field row, a left-over "07FF" and its action. Channels 2 and 3
    // have too few lines for a row, so only the texts of their lines can mark the grid.
    QStringList image = {"1",        "Pass",
                         "100",      "XX",
                         "Active",   "1",
                         "1",        "100",
                         "1FFFFFFF", "00",
                         "00",       "07FF",
                         "Block",    "Elemnts of CAN CH1",
                         "7FF",      "07FF",
                         "Pass",     "Elemnts of CAN CH2",
                         "07FF",     "Pass",
                         "Elemnts of CAN CH3"};
    FilterBank bank;
    uint32_t block[12] = {}, pass[12] = {};
    FilterImageLoad load;
    LoadFilterTableImage("ver2.1.1", image, 0xFFF, bank, block, pass, &load);
    ASSERT_EQ(bank[0][0].size(), 1);
    EXPECT_EQ(bank[0][1][0], "Filter 1");
    // The older form gives the protocol as a number; "1" becomes "CAN - EXT".
    EXPECT_EQ(bank[0][7][0], "CAN - EXT");
    EXPECT_EQ(bank[0][12][0], "2");
    EXPECT_EQ(bank[0][13][0], "1");
    EXPECT_EQ(bank[0][14][0], "1");
    EXPECT_EQ(bank[0][15][0], "");
    EXPECT_EQ(block[0], 1u);
    EXPECT_EQ(load.channelProtocols[1][2], 1); // 1FFFFFFF
    EXPECT_EQ(load.channelProtocols[1][1], 1); // 07FF on channel 1
    EXPECT_EQ(load.channelProtocols[2][1], 1); // 7FF on channel 2
    EXPECT_EQ(load.channelProtocols[3][1], 0); // 07FF beyond channel 1 marks nothing
}

// The table's column heads: the first and the last column have theirs, a column outside the table has none.
TEST(FilterTableFile, ColumnTitlesAndWidthsAtTheEdges)
{
    // Columns 7 and 8 take their expected title from the function itself, so those two entries
    // check the width only. kFilterColumns is the first column past the end.
    const struct {
        int column;
        const char *title;
        int width;
    } cases[] = {
        {-1, "", 0}, {0, "No", 30}, {1, "Name", 120}, {7, FilterColumnTitle(7), 80},
        {8, FilterColumnTitle(8), 0}, {kFilterColumns - 1, "uchOperatorString", 0}, {kFilterColumns, "", 0},
        {1000, "", 0}, {-1000, "", 0},
    };
    for (const auto &c : cases) {
        EXPECT_STREQ(FilterColumnTitle(c.column), c.title) << c.column;
        EXPECT_EQ(FilterColumnWidth(c.column), c.width) << c.column;
    }
}

// Every field of an older row lands in its own column of the converted row, in the order of the older form.
TEST(FilterTableImageLoad, OlderRowFieldsKeepTheirPlaces)
{
    const QStringList old = {"4",   "Block", "1A2",  "3B4", "Inactive", "0", "1",
                             "5C6", "7D8",   "9E0F", "A1B", "Pass",     "Elemnts of CAN CH1"};
    FilterBank bank;
    uint32_t block[12] = {}, pass[12] = {};
    FilterImageLoad load;
    LoadFilterTableImage("ver2.1.1", old, 0xFFF, bank, block, pass, &load);
    ASSERT_EQ(bank[0][0].size(), 1);
    // Field 0 stays in place and every later field moves one column up, because the name is
    // inserted as column 1: "Block" goes from 1 to 2 and "A1B" from 10 to 11. Columns 12 to 14 get
    // fixed values, and the name is "Filter 1" although the row's number is 4.
    const QStringList want = {"4",   "Filter 1", "Block", "1A2", "3B4", "Inactive", "0", "CAN - EXT",
                              "5C6", "7D8",      "9E0F",  "A1B", "2",   "1",        "1"};
    for (int c = 0; c < int(want.size()); ++c)
        EXPECT_EQ(bank[0][c][0], want[c]) << c;
    // The columns from 15 on have no older counterpart. They must still hold an empty entry for
    // the row, so that all column lists stay equally long.
    for (int c = int(want.size()); c < kFilterColumns; ++c)
        EXPECT_TRUE(bank[0][c][0].isEmpty()) << c;
}
