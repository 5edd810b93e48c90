// The row texts the two row editors hand the filter table: frame filter rows from the filter configuration's
// texts, engineering-value rows from the exchange record, and the record filled back from a row.
#include "filters/FilterRowTexts.h"

#include "filters/FilterTableImage.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace filters;

namespace {

FrameFilterTexts Texts(const char *protocol, const char *id, const char *data = "")
{
    FrameFilterTexts t;
    t.name = "f";
    t.protocol = QString::fromLatin1(protocol);
    t.frameId = QString::fromLatin1(id);
    t.data = QString::fromLatin1(data);
    t.dataStr = "s ";
    t.dataMask = "m ";
    t.selLevel = "0";
    t.frameData = "fd";
    t.msgMask = "mm";
    t.bitNib = "2";
    t.hexDec = "1";
    t.dataBitStates = QString(81, u'0');
    t.idBitStates = QString(32, u'1');
    return t;
}

EngValFilterExchange Record(const char *protocol, uint32_t id, const char *type = "UNM")
{
    EngValFilterExchange x;
    std::strcpy(x.uchFilterName, "EngVal Filter 1");
    std::strcpy(x.uchProtocol, protocol);
    x.ulFrameId = id;
    x.fResolution = 1.0f;
    x.fSigValue = 5.0f;
    x.uchChnlId = 1;
    x.uchDataFmt = 2;
    x.uchDataType = 8;
    x.uchSigLen = 8;
    std::strcpy(x.uchDataTypeString, type);
    std::strcpy(x.uchOperatorString, "=");
    std::strcpy(x.uchSigAcr, "SIG");
    return x;
}

} // namespace

TEST(FilterRowTexts, FrameIdentifiersArePaddedToTheirProtocol)
{
    const struct {
        const char *protocol, *id, *expected;
    } cases[] = {{"CAN - STD", "7F", "07F"},        {"LIN_1x", "3", "03"},
                 {"J1939", "18FEF100", "18FEF100"}, {"J1850 - 3H (PWM)", "XX1", "000XX1"},
                 {"J1850 - 1H (VPWM)", "5", "05"},  {"CAN - EXT", "1", "00000001"},
                 {"CAN - STD", "7FFF", "7FFF"},     {"CAN - FD", "7F", "7F"}};
    for (const auto &c : cases) {
        const QStringList row = NewFrameFilterRow(3, Texts(c.protocol, c.id, "XX "));
        EXPECT_EQ(row[3], QLatin1String(c.expected)) << c.protocol << " " << c.id;
    }
}

TEST(FilterRowTexts, ANewFrameRowTakesTheDialogsTexts)
{
    QStringList row = NewFrameFilterRow(4, Texts("CAN - STD", "7f", "ax xx "));
    ASSERT_EQ(row.size(), kFilterColumns);
    EXPECT_EQ(row[0], "4");
    EXPECT_EQ(row[1], "f");
    EXPECT_EQ(row[2], "Pass");
    EXPECT_EQ(row[3], "07F"); // upper case, then padded
    EXPECT_EQ(row[4], "AX XX ");
    EXPECT_EQ(row[5], "Active");
    EXPECT_EQ(row.mid(6, 9), (QStringList{"0", "CAN - STD", "fd", "mm", "s ", "m ", "2", "1", "1"}));
    EXPECT_EQ(row[15], QString(81, u'0'));
    EXPECT_EQ(row[16], QString(32, u'1'));
    for (int c = 17; c < kFilterColumns; ++c)
        EXPECT_TRUE(row[c].isEmpty()) << c;

    // An empty data pattern: every data bit don't care.
    row = NewFrameFilterRow(1, Texts("CAN - STD", "1"));
    EXPECT_EQ(row[4], kAnyData);
    EXPECT_EQ(row[10], kNoData);
    EXPECT_EQ(row[11], kNoData);
}

TEST(FilterRowTexts, AnEditedFrameRowKeepsTypeAndStateAndLosesTheValueColumns)
{
    QStringList row = NewFrameFilterRow(2, Texts("CAN - STD", "1", "XX "));
    row[2] = "Block";
    row[5] = "Inactive";
    for (int c = 17; c < kFilterColumns; ++c)
        row[c] = "old";
    const QStringList before = row;
    WriteFrameFilterRow(row, "2", FrameFilterTextsOfRow(row));
    // Every text read back lands in the column it came from.
    EXPECT_EQ(row.mid(0, 17), before.mid(0, 17));
    EXPECT_EQ(row[2], "Block");
    EXPECT_EQ(row[5], "Inactive");
    EXPECT_EQ(row[14], "1");
    for (int c = 17; c < kFilterColumns; ++c)
        EXPECT_TRUE(row[c].isEmpty()) << c;
    EXPECT_EQ(FrameFilterTextsOfRow(row).idBitStates, QString(32, u'1'));
}

TEST(FilterRowTexts, NumbersLimitAndReservedNames)
{
    EXPECT_EQ(NextFilterNumber({}), 1);
    EXPECT_EQ(NextFilterNumber({"1", "2", "7"}), 8); // from the last row's text, not the count
    EXPECT_EQ(NextFilterNumber({"12ab"}), 13);
    EXPECT_EQ(NextFilterNumber({"x"}), 1);
    EXPECT_EQ(NextFilterNumber({"50"}), 51);
    EXPECT_TRUE(FilterRowLimitReached(51, 3));
    EXPECT_FALSE(FilterRowLimitReached(50, 49));
    // Rows read from a file keep their numbers, which may restart: the rows count too.
    EXPECT_TRUE(FilterRowLimitReached(3, 50));
    for (int c = 1; c <= kFilterChannels; ++c)
        EXPECT_TRUE(IsFilterSectionName(FilterSectionLine(c))) << c;
    EXPECT_FALSE(IsFilterSectionName(FilterSectionLine(1) + " "));
    EXPECT_FALSE(IsFilterSectionName(FilterSectionLine(1).chopped(1) + "13"));
    EXPECT_FALSE(IsFilterSectionName("Frame Filter 1"));
}

TEST(FilterRowTexts, EngineeringValueRowIdentifiersAndMasks)
{
    const struct {
        const char *protocol;
        uint32_t id;
        const char *text, *mask;
    } cases[] = {{"CAN - STD", 0x1A5, "1A5", "07FF"},
                 {"CAN - EXT", 0x123, "00000123", "1FFFFFFF"},
                 {"J1939", 0x18FEF100, "18FEF100", "1FFFFFFF"},
                 {"J1850 - 3H (PWM)", 0x12, "000012", "FFFFFF"},
                 {"J1850 - 3H (VPWM)", 0x12, "000012", "FFFFFF"},
                 {"J1850 - 1H (VPWM)", 5, "05", "00FF"},
                 {"LIN_1x", 5, " 5", "003F"},
                 {"LIN_2x", 0x3C, "3C", "003F"},
                 {"other", 5, "", ""}};
    for (const auto &c : cases) {
        const QStringList row = NewEngValFilterRow(1, Record(c.protocol, c.id));
        EXPECT_EQ(row[3], QLatin1String(c.text)) << c.protocol;
        EXPECT_EQ(row[8], QLatin1String(c.text)) << c.protocol;
        EXPECT_EQ(row[9], QLatin1String(c.mask)) << c.protocol;
    }
}

TEST(FilterRowTexts, ANewEngineeringValueRow)
{
    EngValFilterExchange x = Record("CAN - STD", 0x100);
    x.fSigValue = 12.5f;
    x.uchOperator = 4;
    std::strcpy(x.uchOperatorString, "<=");
    x.bFiltOnSingleVal = 1;
    QStringList row = NewEngValFilterRow(7, x);
    ASSERT_EQ(row.size(), kFilterColumns);
    EXPECT_EQ(row.mid(0, 3), (QStringList{"7", "EngVal Filter 1", "Pass"}));
    EXPECT_EQ(row[5], "Active");
    EXPECT_EQ(row[6], "0");
    EXPECT_EQ(row.mid(12, 3), (QStringList{"0", "0", "2"}));
    EXPECT_EQ(row[15], "1"); // a range
    EXPECT_EQ(row[18], "1.000000");
    EXPECT_EQ(row[23], "12.500000");
    EXPECT_EQ(row[27], "4");
    EXPECT_EQ(row[37], "<=");
    EXPECT_EQ(row[29], "SIG");
    EXPECT_EQ(row[36], "UNM");
    EXPECT_EQ(row[4], "0D XX XX XX XX XX XX XX"); // 12.5 rounds to the nearest raw value, 13
}

TEST(FilterRowTexts, TheProtocolForcesThePatternsByteOrderOnly)
{
    // The dialog chose "Motorola (backward)" (3); value 5 over four bits.
    const struct {
        const char *protocol;
        uint8_t startBit;
        const char *data;
    } cases[] = {{"J1939", 4, "5X"},            // Intel: bits 4..7 (backward would give X5)
                 {"LIN_1x", 4, "5X"},           // Intel
                 {"LIN_2x", 4, "5X"},           // Intel
                 {"J1850 - 3H (PWM)", 3, "X5"}, // forward: bits 3..0 (backward would give YY)
                 {"J1850 - 1H (VPWM)", 3, "X5"},
                 {"CAN - EXT", 0, "5X"},  // the dialog's own: bits 7..4 (Intel would give X5)
                 {"CAN - STD", 4, "X5"}}; // backward from bit 4: bits 3..0
    for (const auto &c : cases) {
        EngValFilterExchange x = Record(c.protocol, 1);
        x.uchDataFmt = 3;
        x.uchStrtBit = c.startBit;
        x.uchSigLen = 4;
        const QStringList row = NewEngValFilterRow(1, x);
        EXPECT_EQ(row[25], "3") << c.protocol; // the dialog's byte order stays in the row
        EXPECT_EQ(row[4].left(2), QLatin1String(c.data)) << c.protocol;
    }
}

TEST(FilterRowTexts, ABitmapRowHasNoPatternAndAnEditKeepsItsTexts)
{
    EngValFilterExchange x = Record("CAN - STD", 1, "BMP");
    QStringList row = NewEngValFilterRow(1, x);
    EXPECT_TRUE(row[4].isEmpty());
    EXPECT_TRUE(row[10].isEmpty());
    EXPECT_TRUE(row[11].isEmpty());
    row[4] = "d";
    row[10] = "s";
    row[11] = "m";
    row[2] = "Block";
    std::strcpy(x.uchFilterName, "renamed");
    WriteEngValFilterRow(row, x);
    EXPECT_EQ(row[4], "d");
    EXPECT_EQ(row[10], "s");
    EXPECT_EQ(row[11], "m");
    EXPECT_EQ(row[2], "Block");
    EXPECT_EQ(row[1], "renamed");
}

TEST(FilterRowTexts, TheRecordComesBackFromItsRow)
{
    EngValFilterExchange x = Record("J1939", 0x18FEF100, "ASC");
    x.fOffset = -40.0f;
    x.fSigLowLmt = -1.5f;
    x.fSigUppLmt = 250.0f;
    x.fRngLowVal = 2.0f;
    x.fRngUppVal = 3.0f;
    x.bUseDatabase = 1;
    x.uchOperator = 5;
    x.uchProtoId = 2;
    x.uchStrtByte = 3;
    x.uchStrtBit = 1;
    std::strcpy(x.uchAsciiDt, "\x92\x34"); // packed digits: bytes, not characters
    std::strcpy(x.uchUnitDesc, "km/h");
    std::strcpy(x.uchSigName, "Speed");
    const QStringList row = NewEngValFilterRow(1, x);
    EngValFilterExchange back;
    FillEngValRecordFromRow(row, back);
    EXPECT_EQ(std::memcmp(&back, &x, sizeof x), 0);

    // A column that is no number leaves its field; a data format other than 1 to 3 likewise.
    QStringList damaged = row;
    damaged[17] = "";
    damaged[25] = "4";
    damaged[34] = "x";
    EngValFilterExchange kept = back;
    kept.fOffset = 9.0f;
    kept.uchDataFmt = 1;
    kept.uchStrtByte = 6;
    FillEngValRecordFromRow(damaged, kept);
    EXPECT_EQ(kept.fOffset, 9.0f);
    EXPECT_EQ(kept.uchDataFmt, 1);
    EXPECT_EQ(kept.uchStrtByte, 6);
    // A byte column beyond a byte, or not all of it a whole number, leaves its field too (never its low bits).
    for (const char *text : {"256", "-1", "4294967297", "12abc", "0x10", "1e1", ""}) {
        SCOPED_TRACE(text);
        QStringList beyond = row;
        beyond[31] = QString::fromLatin1(text);
        beyond[33] = QString::fromLatin1(text);
        EngValFilterExchange same = back;
        same.uchSigLen = 9;
        same.uchStrtBit = 7;
        FillEngValRecordFromRow(beyond, same);
        EXPECT_EQ(same.uchSigLen, 9);
        EXPECT_EQ(same.uchStrtBit, 7);
    }
    QStringList edge = row;
    edge[31] = QStringLiteral(" 255 ");
    EngValFilterExchange top = back;
    FillEngValRecordFromRow(edge, top);
    EXPECT_EQ(top.uchSigLen, 255);
    // Texts longer than their field are cut to it.
    damaged[1] = QString(300, u'n');
    FillEngValRecordFromRow(damaged, kept);
    EXPECT_EQ(std::strlen(kept.uchFilterName), 259u);
}

// The single-value flag and the database flag each come back from their own column, whatever the other holds.
TEST(FilterRowTexts, TheTwoFlagsComeBackFromTheirOwnColumns)
{
    for (uint32_t single : {0u, 1u}) {
        for (uint32_t database : {0u, 1u}) {
            SCOPED_TRACE(testing::Message() << single << " " << database);
            EngValFilterExchange x = Record("CAN - STD", 0x100);
            x.fOffset = -40.0f;
            x.bFiltOnSingleVal = single;
            x.bUseDatabase = database;
            const QStringList row = NewEngValFilterRow(1, x);
            EngValFilterExchange back;
            back.bFiltOnSingleVal = 1 - single;
            back.bUseDatabase = 1 - database;
            FillEngValRecordFromRow(row, back);
            EXPECT_EQ(back.bFiltOnSingleVal, single);
            EXPECT_EQ(back.bUseDatabase, database);
        }
    }
}
