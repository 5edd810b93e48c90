// The data of a transmit row of a multiplexed frame, from its database: the page the user chose goes into the bits
// of the frame's multiplexor (and is read back from them), so the frame sent decodes as that page; every other bit
// is the row's own or that of the page's signals. A frame whose page is the whole first byte stays byte for byte as
// it was. The rows' bytes are distinct, so a page written to or read from other bits shows.
#include "database/DataSourceRegistry.h"
#include "database/import/DbcImporter.h"
#include "transmit/DbEditFrame.h"
#include "transmit/DbEditRules.h"
#include "transmit/DbEditTables.h"
#include "transmit/FrameDataFromDatabase.h"
#include "transmit/SlotSignalTables.h"

#include "DbcReading.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tft::SlotSignalTables;

namespace {

constexpr int kEnm = 1;

// Frame 0x300 (CAN - STD, 8 bytes) with two pages: page A (map 10) has a signal in byte 3, page B (map 11) one in
// byte 4; both have a signal in byte 6 and, with plainBeside, one in bits 2 to 7 of byte 0.
SlotSignalTables PagedFrame(const MuxPlace &place, uint32_t pageA, uint32_t pageB, bool plainBeside)
{
    SlotSignalTables t;
    t.frames.push_back({0x300, 1, false, QStringLiteral("M"), true, 0, 8, 0, place});
    // A frame of the same identifier under another protocol, with pages of its own, listed first.
    t.frames.insert(t.frames.begin(), {0x300, 2, false, QStringLiteral("X"), true, 0, 8, 0, MuxPlace{0, 8, 0}});
    t.embedded.push_back({0x300, 2, int32_t(pageB), 90});
    t.embedded.push_back({0x300, 1, int32_t(pageA), 10});
    t.embedded.push_back({0x300, 1, int32_t(pageB), 11});
    t.dataTypes.insert(kEnm, QStringLiteral("ENM"));
    t.parameters.insert(1, {8, kEnm});
    t.parameters.insert(2, {8, kEnm});
    t.parameters.insert(3, {8, kEnm});
    t.parameters.insert(4, {6, kEnm});
    t.mapDetails.push_back({10, 3, 0, 1});
    t.mapDetails.push_back({11, 4, 0, 2});
    t.mapDetails.push_back({90, 5, 0, 3});
    for (const int32_t map : {10, 11}) {
        t.mapDetails.push_back({map, 6, 0, 3});
        if (plainBeside)
            t.mapDetails.push_back({map, 0, 2, 4});
    }
    return t;
}

struct ComputeCase {
    const char *name;
    MuxPlace place; // length 0: the first byte
    uint32_t pageA, pageB;
    bool plainBeside;
    const char *row;
    const char *out;
};

const ComputeCase kComputeCases[] = {
    // The first byte: as it has always been (an unknown page gives the first).
    {"FirstByte", {}, 5, 7, false, "07 C3 96 3C A5 69 0F F0", "07 00 00 00 A5 00 0F 00 "},
    {"FirstByteUnknown", {}, 5, 7, false, "09 C3 96 3C A5 69 0F F0", "05 00 00 3C 00 00 0F 00 "},
    // Two bits of byte 0 beside a plain signal: the plain bits are the row's, the page is the low two bits.
    {"TwoBitsPageTwo", {0, 2, 0}, 1, 2, true, "5A C3 96 3C A5 69 0F F0", "5A 00 00 00 A5 00 0F 00 "},
    {"TwoBitsPageOne", {0, 2, 0}, 1, 2, true, "59 C3 96 3C A5 69 0F F0", "59 00 00 3C 00 00 0F 00 "},
    {"SecondBytePageOne", {8, 8, 0}, 0, 1, false, "5A 01 96 3C A5 69 0F F0", "00 01 00 00 A5 00 0F 00 "},
    {"SecondBytePageZero", {8, 8, 0}, 0, 1, false, "5A 00 96 3C A5 69 0F F0", "00 00 00 3C 00 00 0F 00 "},
    {"HighNibblePageFive", {12, 4, 0}, 0, 5, false, "5A 53 96 3C A5 69 0F F0", "00 50 00 00 A5 00 0F 00 "},
    {"HighNibbleUnknownGivesTheFirst", {12, 4, 0}, 0, 5, false, "5A 73 96 3C A5 69 0F F0", "00 00 00 3C 00 00 0F 00 "},
    // Twelve Motorola bits across bytes 1 and 2: a page above 255 whole.
    {"MotorolaPageAbove255", {15, 12, 1}, 0x123, 0xA5, false, "5A 12 36 3C A5 69 0F F0", "00 12 30 3C 00 00 0F 00 "},
    {"MotorolaSecondPage", {15, 12, 1}, 0x123, 0xA5, false, "5A 0A 56 3C A5 69 0F F0", "00 0A 50 00 A5 00 0F 00 "},
};

TEST(MultiplexedFrameData, TheRowKeepsThePageItsMultiplexorHoldsInTheMultiplexorsBits)
{
    for (const ComputeCase &c : kComputeCases) {
        SCOPED_TRACE(c.name);
        const SlotSignalTables t = PagedFrame(c.place, c.pageA, c.pageB, c.plainBeside);
        int count = -1;
        const QString out =
            tft::ComputeDataFromDatabase(t, 0x300, QString::fromLatin1(c.row), "CAN - STD", 0, tft::kIntel, &count);
        EXPECT_EQ(out, QString::fromLatin1(c.out));
        EXPECT_EQ(count, 8);
        // Rebuilt again from its own result, the row stays as it is.
        EXPECT_EQ(tft::ComputeDataFromDatabase(t, 0x300, out, "CAN - STD", 0, tft::kIntel), out);
    }
}

struct EditorCase {
    const char *name;
    MuxPlace place;
    const char *page; // the editor's text of the page chosen
    const char *row;
};

// The editor's data is 5A C3 96 3C A5 69 0F F0 every time.
const EditorCase kEditorCases[] = {
    {"FirstByte", {}, "3A", "3A C3 96 3C A5 69 0F F0"},
    {"TwoBitsBesidePlain", {0, 2, 0}, "01", "59 C3 96 3C A5 69 0F F0"},
    {"TwoBitsAllSet", {0, 2, 0}, "03", "5B C3 96 3C A5 69 0F F0"},
    {"SecondByte", {8, 8, 0}, "01", "5A 01 96 3C A5 69 0F F0"},
    {"HighNibble", {12, 4, 0}, "5", "5A 53 96 3C A5 69 0F F0"},
    {"MotorolaAbove255", {15, 12, 1}, "123", "5A 12 36 3C A5 69 0F F0"},
    {"MotorolaZero", {15, 12, 1}, "000", "5A 00 06 3C A5 69 0F F0"},
    {"MotorolaWholeFirstByte", {7, 8, 1}, "3A", "3A C3 96 3C A5 69 0F F0"},
    {"ThirtyTwoBits", {0, 32, 0}, "12345678", "78 56 34 12 A5 69 0F F0"},
};

TEST(MultiplexedFrameData, TheEditorsPageGoesIntoTheMultiplexorsBitsAndReadsBack)
{
    for (const EditorCase &c : kEditorCases) {
        SCOPED_TRACE(c.name);
        const QString row = tft::RowDataFromEditor(QStringLiteral("5AC3963CA5690FF0"), true, "CAN - STD",
                                                   QString::fromLatin1(c.page), c.place);
        EXPECT_EQ(row, QString::fromLatin1(c.row));
        // What the editor reads back from the row is the page chosen, in the text the editor lists it with.
        const uint32_t page = QString::fromLatin1(c.page).toUInt(nullptr, 16);
        const tft::EmbeddedIdOfData back = tft::EmbeddedIdInData("CAN - STD", row, c.place);
        EXPECT_EQ(back.nValue, int(page));
        EXPECT_EQ(back.strText, tft::PageText(c.place, page).toLower());
        // Without an embedded identifier nothing is written.
        EXPECT_EQ(tft::RowDataFromEditor(QStringLiteral("5AC3963CA5690FF0"), false, "CAN - STD",
                                         QString::fromLatin1(c.page), c.place),
                  QStringLiteral("5A C3 96 3C A5 69 0F F0"));
    }
    // A page that does not fit the multiplexor, a text that is no page, or data the place does not reach: the
    // editor's data as it was.
    EXPECT_EQ(tft::RowDataFromEditor("5AC3", true, "CAN - STD", "10", MuxPlace{12, 4, 0}), "5A C3");
    EXPECT_EQ(tft::RowDataFromEditor("5AC3", true, "CAN - STD", "x", MuxPlace{12, 4, 0}), "5A C3");
    EXPECT_EQ(tft::RowDataFromEditor("5A", true, "CAN - STD", "5", MuxPlace{12, 4, 0}), "5A");
    // The page is read whole as a hex number and written only when the multiplexor's bits hold it: nothing is cut
    // to its low bits, nothing negative wraps.
    const struct {
        const char *page;
        MuxPlace place;
        const char *row;
    } texts[] = {
        {"12abc", {0, 32, 0}, "BC 2A 01 00 A5 69 0F F0"},   // hex digits all taken
        {"12abc", {12, 4, 0}, "5A C3 96 3C A5 69 0F F0"},   // too wide for four bits
        {"12abz", {0, 32, 0}, "5A C3 96 3C A5 69 0F F0"},   // a letter that is no hex digit
        {"0x10", {8, 8, 0}, "5A 10 96 3C A5 69 0F F0"},     // the hex prefix names the same number
        {"-1", {0, 32, 0}, "5A C3 96 3C A5 69 0F F0"},      // no negative page
        {"-1", {12, 4, 0}, "5A C3 96 3C A5 69 0F F0"},
        {"10", {12, 4, 0}, "5A C3 96 3C A5 69 0F F0"},      // four bits' maximum + 1
        {"F", {12, 4, 0}, "5A F3 96 3C A5 69 0F F0"},       // four bits' maximum
        {"100", {8, 8, 0}, "5A C3 96 3C A5 69 0F F0"},      // a byte's maximum + 1
        {"100000000", {0, 32, 0}, "5A C3 96 3C A5 69 0F F0"}, // 32 bits' maximum + 1
        {"100000005", {12, 4, 0}, "5A C3 96 3C A5 69 0F F0"}, // 4294967296 + 5 is not page 5
        {"100000005", {0, 32, 0}, "5A C3 96 3C A5 69 0F F0"},
        {"FFFFFFFF", {0, 32, 0}, "FF FF FF FF A5 69 0F F0"},
        {" 7 ", {12, 4, 0}, "5A 73 96 3C A5 69 0F F0"},
        {"", {12, 4, 0}, "5A C3 96 3C A5 69 0F F0"},
    };
    for (const auto &t : texts) {
        SCOPED_TRACE(std::string(t.page) + " into " + std::to_string(t.place.nStartBit) + "|" +
                     std::to_string(t.place.nLength));
        EXPECT_EQ(tft::RowDataFromEditor(QStringLiteral("5AC3963CA5690FF0"), true, "CAN - STD",
                                         QString::fromLatin1(t.page), t.place),
                  QString::fromLatin1(t.row));
    }
    // Data that does not reach the place reads as page 0.
    EXPECT_EQ(tft::EmbeddedIdInData("CAN - STD", "5A", MuxPlace{12, 4, 0}).nValue, 0);
    EXPECT_EQ(tft::EmbeddedIdInData("CAN - STD", "5A", MuxPlace{12, 4, 0}).strText, "00");
}

TEST(MultiplexedFrameData, PageTextsSortAsTheirValues)
{
    struct TextCase {
        MuxPlace place;
        uint32_t value;
        const char *text;
    };
    const TextCase kTexts[] = {
        {{}, 0x05, "05"},
        {{}, 0x1C5, "C5"},
        {{0, 2, 0}, 2, "02"},
        {{12, 4, 0}, 0xA, "0A"},
        {{8, 8, 0}, 0xFF, "FF"},
        {{15, 12, 1}, 0x5, "005"},
        {{15, 12, 1}, 0x123, "123"},
        {{0, 9, 0}, 0x1FF, "1FF"},
        {{0, 32, 0}, 0xFFFFFFFF, "FFFFFFFF"},
    };
    for (const TextCase &c : kTexts)
        EXPECT_EQ(tft::PageText(c.place, c.value), QString::fromLatin1(c.text)) << c.text;
}

// The place is read with the frame from the database the editor and the refresh read, so a DBC frame whose
// multiplexor lies in byte 1 gets its page there; its pages are listed whole.
TEST(MultiplexedFrameData, TheFramesPlaceIsReadWithItsTables)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dbc = dir.filePath(QStringLiteral("paged.dbc"));
    {
        QFile f(dbc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("VERSION \"\"\n\nBU_: X\n\n"
                "BO_ 768 Paged: 8 X\n"
                " SG_ Sel M : 15|12@0+ (1,0) [0|4095] \"\" X\n"
                " SG_ Low m0 : 24|8@1+ (1,0) [0|255] \"\" X\n"
                " SG_ High m291 : 32|8@1+ (1,0) [0|255] \"\" X\n"
                " SG_ Both : 48|8@1+ (1,0) [0|255] \"\" X\n\n"
                "BO_ 769 Plain: 2 X\n"
                " SG_ Whole : 0|16@1+ (1,0) [0|65535] \"\" X\n");
    }
    CDbcImporter parser;
    ASSERT_TRUE(testing_support::ParseDbc(parser, dbc));
    const QString target = dir.filePath(QStringLiteral("paged.mdb"));
    ASSERT_TRUE(testing_support::ImportParsedDbc(parser, target));
    const QString dsn = QStringLiteral("MultiplexedFrameDataTest");
    CDataSourceRegistry::Instance().Register(dsn, target);
    SlotSignalTables slot;
    slot.Load(dsn);
    tft::DbEditTables editor;
    editor.Load(dsn);
    CDataSourceRegistry::Instance().Remove(dsn);

    const SlotSignalTables::Frame *paged = slot.FindFrame(0x300, 1, false);
    ASSERT_NE(paged, nullptr);
    EXPECT_EQ(paged->muxPlace.nStartBit, 15);
    EXPECT_EQ(paged->muxPlace.nLength, 12);
    EXPECT_EQ(paged->muxPlace.bMotorola, 1);
    const SlotSignalTables::Frame *plain = slot.FindFrame(0x301, 1, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->muxPlace.IsFirstByte());
    // Page 291 chosen by the bits of the multiplexor: its signal kept, the other page's not, the page in place.
    EXPECT_EQ(tft::ComputeDataFromDatabase(slot, 0x300, "5A 12 36 3C A5 69 0F F0", "CAN - STD", 0, tft::kIntel),
              "00 12 30 00 A5 00 0F 00 ");

    tft::DbEditFrame frame;
    ASSERT_TRUE(frame.Open(&editor, 0x300, 1, false, QStringLiteral("5A 12 36 3C A5 69 0F F0"), tft::kIntel));
    ASSERT_NE(frame.Frame(), nullptr);
    EXPECT_EQ(frame.Frame()->muxPlace.nLength, 12);
    QStringList ids = frame.EmbeddedIds();
    ids.sort();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("000"), QStringLiteral("123")}));
    const tft::EmbeddedIdOfData chosen =
        tft::EmbeddedIdInData("CAN - STD", "5A 12 36 3C A5 69 0F F0", frame.Frame()->muxPlace);
    EXPECT_EQ(chosen.nValue, 0x123);
    EXPECT_NE(frame.MapOfEmbeddedId(chosen.nValue), 0);
    EXPECT_NE(frame.MapOfEmbeddedId(chosen.nValue), frame.MapOfEmbeddedId(0));
}

} // namespace
