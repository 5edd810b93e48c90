// The Signal Info dialog's contents: a frame looked up in its channel's database and its parameters decoded by
// data type from the frame's data; the refusals that keep the dialog closed.
#include "SignalDatabaseBuilder.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "signals/FrameDetailsDecoder.h"
#include "framework/SignalBits.h"
#include "signals/ui/FrameDetailsDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace frame_details_bits;

TEST(FrameDetailsBits, FieldsByByteOrder)
{
    struct Case {
        const char *data;
        uint32_t startByte, startBit, length;
        int order;
        uint64_t raw;
    };
    const Case cases[] = {
        {"12 34", 0, 7, 16, 1, 0x1234},
        {"12 34", 0, 0, 16, 2, 0x3412},
        {"12 34", 0, 0, 16, 3, 0x1234},
        {"A5", 0, 3, 4, 1, 0x5},
        {"A5", 0, 3, 4, 3, 0x2},
        {"A5", 0, 3, 4, 2, 0x4},
        {"AB CD", 0, 3, 8, 1, 0xBC},                         // the lower half from bits 7..4 of the next byte
        {"11 22 33 44 55 66 77 88 99", 7, 7, 16, 1, 0x8899}, // the whole data, not its first eight bytes
    };
    for (const Case &c : cases) {
        bool hasData = false;
        const FrameData bytes = DataBytes(QLatin1String(c.data), &hasData);
        EXPECT_TRUE(hasData);
        EXPECT_EQ(signal_bits::Raw(bytes.bytes.data(), bytes.nCount, BitLayout(c.order),
                                   signal_bits::FirstIndex(BitLayout(c.order), c.startByte, c.startBit), c.length),
                  c.raw)
            << c.data << ' ' << c.order << ' ' << c.startBit;
    }
    bool hasData = true;
    DataBytes(QStringLiteral("   "), &hasData);
    EXPECT_FALSE(hasData);
}

class FrameDetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("ch1.db"));
        testing_support::SignalDatabaseBuilder db(path);
        db.Rows("DataTypes", "DataTypeId Description",
                {{2, "ASC"}, {3, "SNM"}, {4, "SFP"}, {5, "BMP"}, {6, "ENM"}, {7, "BCD"}, {8, "UNM"}, {10, "PKT"}});
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag RTR_bit PrmMapID",
                {{256, 1, "Engine", "ENG", 0, 0, 1},
                 {512, 1, "Remote", "RMT", 0, 1, 9},
                 {768, 1, "Emb", "EMB", 1, 0, 0},
                 {1024, 4, "J18", "J18", 1, 0, 0},
                 {1024, 5, "P3h", "P3H", 1, 0, 0},
                 {16, 2, "Ext", "EXT", 0, 0, 3},
                 {16, 3, "J1H", "J1H", 0, 0, 3},
                 {16, 5, "Pwm", "PWM", 0, 0, 3},
                 {16, 6, "Pgn", "PGN", 0, 0, 4},
                 {16, 7, "Lin", "LIN", 0, 0, 4},
                 {32, 1, "Panel", "PNL", 0, 0, 5},
                 {832, 1, "Paged", "PGD", 1, 0, 0},
                 {1280, 1, "Bare", "BAR", 1, 0, 0}});
        db.Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{768, 1, 26, 2}, {1024, 4, 5, 2}, {1024, 5, 5, 2}, {832, 1, 4, 7}, {832, 1, 2, 6}});
        // Map 1 in data byte order: signed scaled byte 0, state byte 1, BCD byte 2, ASCII bytes 3-5,
        // a packet field, a parameter without a row, the bit-mapped byte 6. Map 3 holds a 16-bit word from the
        // first bit of byte 0 as the Motorola orders count it, map 4 one as Intel counts it; map 5 a bit-mapped
        // byte whose one member has no parameter row.
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 0, 7, 10},
                 {1, 1, 7, 11},
                 {1, 2, 7, 12},
                 {1, 3, 7, 13},
                 {1, 0, 7, 14},
                 {1, 0, 7, 99},
                 {1, 6, 7, 15},
                 {2, 4, 7, 16},
                 {3, 0, 7, 17},
                 {4, 0, 0, 18},
                 {5, 0, 7, 19},
                 // Frame 0x340, pages 2 (map 6) and 4 (map 7): each its own byte 1 and the two plain bytes,
                 // listed after it and not in the order of their ParamIds.
                 {6, 1, 7, 41},
                 {6, 3, 7, 43},
                 {6, 2, 7, 42},
                 {7, 3, 7, 45},
                 {7, 1, 7, 46},
                 {7, 2, 7, 44}});
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId",
                {{10, "Temp", "TMP", 8, 3},
                 {11, "Gear", "GR", 8, 6},
                 {12, "Code", "CD", 8, 7},
                 {13, "Text", "TX", 24, 2},
                 {14, "Pkt", "PK", 8, 10},
                 {15, "Doors", "DR", 8, 5},
                 {20, "Door1", "D1", 1, 6},
                 {21, "Lamp", "LP", 2, 6},
                 {16, "Volt", "V", 32, 4},
                 {17, "Word", "WM", 16, 8},
                 {18, "Word", "WI", 16, 8},
                 {19, "Panel", "PN", 8, 5},
                 {41, "Two", "TW", 8, 6},
                 {42, "PlainA", "PA2", 8, 6},
                 {43, "PlainB", "PB2", 8, 6},
                 {44, "PlainA", "PA4", 8, 6},
                 {45, "PlainB", "PB4", 8, 6},
                 {46, "Four", "FO", 8, 6}});
        db.Rows("TypeScaled", "ParamId Resolution Offset SignedFlag UnitId",
                {{10, 1.0, 10.0, 1, 7}, {17, 1.0, 0.0, 0, 8}, {18, 1.0, 0.0, 0, 8}});
        db.Rows("Units", "UnitID UnitDescript", {{7, "degC"}, {8, "V"}});
        db.Rows("TypeStateEncoded", "ParamID InterpListId", {{11, 30}, {20, 31}, {21, 32}, {22, 33}});
        db.Rows("Interpretations", "InterpListId Value Interpretation",
                {{30, 2.0, "Second"},
                 {31, 1.0, "Open"},
                 {31, 0.0, "Closed"},
                 {32, 3.0, "Full"},
                 {33, 0.0, "Zero"},
                 {33, 1.0, "One"}});
        db.Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{15, 0, 20}, {15, 1, 21}, {19, 0, 22}});
        db.Rows("TypeSFP", "ParamId UnitId", {{16, 8}});
        CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
        g_astrChannelNames[0] = QStringLiteral("CH#A");
        TheApp().m_anDbByteOrder[0] = 1;
    }
    void TearDown() override { CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanOne")); }
    static FrameDetailsTexts Texts(const char *protocol, const char *id, const char *data, const char *channel = "CH#A")
    {
        return {QLatin1String(protocol), QLatin1String(channel), QLatin1String(id), QLatin1String(data)};
    }
    QTemporaryDir dir;
};

TEST_F(FrameDetailsTest, ADatabaseThatCannotBeReadGivesItsErrorAndNoRows)
{
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), dir.filePath("missing/none.db"));
    const FrameDetailsResult r = DecodeFrameDetails(Texts("CAN - STD", "100", "FF 02 1A 41 2E 20 E0 00"));
    EXPECT_FALSE(r.strMessage.isEmpty());
    EXPECT_NE(r.strMessage, QStringLiteral("Frame does not exist in the database."));
    EXPECT_TRUE(r.aRows.empty());
}

TEST_F(FrameDetailsTest, EveryParameterOfTheFrameDecodedByItsType)
{
    // Byte 6 = 1110 0000: Door1 (bit 0 of the field start) 1, Lamp (two bits from the next) 11.
    const FrameDetailsResult r = DecodeFrameDetails(Texts("CAN - STD", "100", "FF 02 1A 41 2E 20 E0 00"));
    ASSERT_TRUE(r.strMessage.isEmpty()) << r.strMessage.toStdString();
    EXPECT_EQ(r.strFrameName, QStringLiteral("Engine"));
    EXPECT_EQ(r.strFrameAcronym, QStringLiteral("ENG"));
    EXPECT_EQ(r.strFrameType, QStringLiteral("Normal"));
    EXPECT_EQ(r.strEmbeddedLabel, QStringLiteral("Embedded Id"));
    EXPECT_TRUE(r.strEmbeddedId.isEmpty());
    const std::vector<std::pair<QString, QString>> want = {
        {QStringLiteral("Temp"), QStringLiteral("9.00000000 degC")}, // signed: -1 x 1 + 10
        {QStringLiteral("Gear"), QStringLiteral("Second")},
        {QStringLiteral("Code"), QStringLiteral("1#")},
        {QStringLiteral("Text"), QStringLiteral("A# ")},
        {QStringLiteral("Pkt"), QString()},
        {QStringLiteral("Doors"), QStringLiteral("Door1 Open, Lamp Full")},
    };
    EXPECT_EQ(r.aRows, want);
}

TEST_F(FrameDetailsTest, WithoutDataBytesTheStatesAreListed)
{
    const FrameDetailsResult r = DecodeFrameDetails(Texts("CAN - STD", "100", "  "));
    ASSERT_TRUE(r.strMessage.isEmpty());
    ASSERT_EQ(r.aRows.size(), 6u);
    EXPECT_EQ(r.aRows[0].second, QStringLiteral("10.00000000 degC"));
    EXPECT_EQ(r.aRows[1].second, QStringLiteral("0")); // no interpretation of 0
    EXPECT_EQ(r.aRows[2].second, QStringLiteral("0"));
    EXPECT_TRUE(r.aRows[3].second.isEmpty());
    EXPECT_EQ(r.aRows[5].second, QStringLiteral("Door1,Open Closed, Lamp,Full"));
}

TEST_F(FrameDetailsTest, RemoteEmbeddedAndRefusedFrames)
{
    FrameDetailsResult r = DecodeFrameDetails(Texts("CAN - STD", "200", "00"));
    EXPECT_EQ(r.strFrameType, QStringLiteral("Remote"));
    EXPECT_TRUE(r.aRows.empty());

    // CAN embedded id 0x1A is looked up as 26 and shown as its two digits; the SFP parameter of map 2.
    r = DecodeFrameDetails(Texts("CAN - STD", "300", "1A 00 00 00 3F 80 00 00"));
    ASSERT_TRUE(r.strMessage.isEmpty());
    EXPECT_EQ(r.strEmbeddedId, QStringLiteral("1A"));
    ASSERT_EQ(r.aRows.size(), 1u);
    EXPECT_EQ(r.aRows[0].second, QStringLiteral("1.00 V")); // 3F800000, the bits of 1.0

    // J1850 3H, either kind: the low six bits of 0x85 give 5, shown in decimal, under "Secondary Id".
    for (const char *protocol : {"J1850 - 3H (VPWM)", "J1850 - 3H (PWM)"}) {
        r = DecodeFrameDetails(Texts(protocol, "400", "85 00"));
        ASSERT_TRUE(r.strMessage.isEmpty()) << protocol;
        EXPECT_EQ(r.strEmbeddedId, QStringLiteral("5")) << protocol;
        EXPECT_EQ(r.strEmbeddedLabel, QStringLiteral("Secondary Id")) << protocol;
    }

    const QString notFound = QStringLiteral("Frame does not exist in the database.");
    // A value no page has: the frame is there, with its page value; its one page's signal is that page's own
    // (nothing tells a plain signal of a frame of one page), so no signal is listed.
    r = DecodeFrameDetails(Texts("CAN - STD", "300", "1B"));
    EXPECT_TRUE(r.strMessage.isEmpty()) << qPrintable(r.strMessage);
    EXPECT_EQ(r.strEmbeddedId, QStringLiteral("1B"));
    EXPECT_FALSE(r.strFrameName.isEmpty());
    EXPECT_TRUE(r.aRows.empty());
    // A value no page of a frame of two pages has: the signals both pages hold at one place, from the lower page.
    for (const auto &[data, rows] : std::vector<std::pair<const char *, std::vector<std::pair<QString, QString>>>>{
             {"03 11 22 33", {{"PlainB", "51"}, {"PlainA", "34"}}},
             {"02 11 22 33", {{"Two", "17"}, {"PlainB", "51"}, {"PlainA", "34"}}},
             {"04 11 22 33", {{"PlainB", "51"}, {"Four", "17"}, {"PlainA", "34"}}}}) {
        r = DecodeFrameDetails(Texts("CAN - STD", "340", data));
        EXPECT_TRUE(r.strMessage.isEmpty()) << data;
        EXPECT_EQ(r.strEmbeddedId, QString::fromLatin1(data).left(2));
        EXPECT_EQ(r.aRows, rows) << data;
    }
    // A frame marked as having pages that stores none: no page stands in.
    EXPECT_EQ(DecodeFrameDetails(Texts("CAN - STD", "500", "01 02")).strMessage, notFound);
    EXPECT_EQ(DecodeFrameDetails(Texts("CAN - STD", "123", "00")).strMessage, notFound);
    EXPECT_EQ(DecodeFrameDetails(Texts("CAN - STD", "100", "")).strMessage,
              QStringLiteral("Frame does not contains the data."));
    // Channels 7 to 12 are served like 1 to 6: without a database "not found", with one the frame's signals.
    g_astrChannelNames[6] = QStringLiteral("CH#G");
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[6] = 0;
    EXPECT_EQ(DecodeFrameDetails(Texts("CAN - STD", "100", "00", "CH#G")).strMessage, notFound);
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[6] = 1;
    TheApp().m_anDbByteOrder[6] = 1;
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanSeven"),
                                             dir.filePath(QStringLiteral("ch1.db")));
    r = DecodeFrameDetails(Texts("CAN - STD", "100", "FF 02", "CH#G"));
    CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanSeven"));
    ASSERT_TRUE(r.strMessage.isEmpty()) << qPrintable(r.strMessage);
    ASSERT_EQ(r.aRows.size(), 6u);
    EXPECT_EQ(r.aRows[0].second, QStringLiteral("9.00000000 degC"));
    // An unknown channel name counts as channel 1.
    EXPECT_TRUE(DecodeFrameDetails(Texts("CAN - STD", "100", "00", "nowhere")).strMessage.isEmpty());
}

// The whole data is decoded, not its first eight bytes; a field whose last bit lies past the data gets no text
// (a frame without data keeps the texts of zeros, above).
TEST_F(FrameDetailsTest, FieldsPastTheDataGetNoText)
{
    // Only bytes 0 to 2: Temp, Gear and Code decode; Text (bytes 3-5) and Doors (byte 6) lie past the data.
    FrameDetailsResult r = DecodeFrameDetails(Texts("CAN - STD", "100", "FF 02 1A"));
    ASSERT_EQ(r.aRows.size(), 6u);
    EXPECT_EQ(r.aRows[2].second, QStringLiteral("1#"));
    EXPECT_TRUE(r.aRows[3].second.isEmpty());
    EXPECT_TRUE(r.aRows[5].second.isEmpty());
    // Doors at byte 6 of nine bytes reads its own byte; the SFP field of map 2 spans bytes 4 to 7 of 12.
    r = DecodeFrameDetails(Texts("CAN - STD", "100", "FF 02 1A 41 2E 20 E0 00 55"));
    EXPECT_EQ(r.aRows[5].second, QStringLiteral("Door1 Open, Lamp Full"));
    r = DecodeFrameDetails(Texts("CAN - STD", "300", "1A 00 00 00 3F 80 00"));
    ASSERT_EQ(r.aRows.size(), 1u);
    EXPECT_TRUE(r.aRows[0].second.isEmpty()); // its last byte is missing
}

TEST_F(FrameDetailsTest, TheDialogShowsTheResult)
{
    const FrameDetailsResult r = DecodeFrameDetails(Texts("CAN - STD", "100", "FF 02"));
    CFrameDetails dlg(r);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Signal Info"));
    EXPECT_EQ(dlg.m_edtProtocol->text(), QStringLiteral("CAN - STD"));
    EXPECT_EQ(dlg.m_edtFrameId->text(), QStringLiteral("100"));
    EXPECT_EQ(dlg.m_edtChannel->text(), QStringLiteral("CH#A"));
    EXPECT_EQ(dlg.m_edtFrameName->text(), QStringLiteral("Engine"));
    EXPECT_EQ(dlg.m_edtFrameAcronym->text(), QStringLiteral("ENG"));
    EXPECT_EQ(dlg.m_edtFrameType->text(), QStringLiteral("Normal"));
    EXPECT_EQ(dlg.m_stcEmbeddedIdLabel->text(), QStringLiteral("Embedded Id"));
    EXPECT_TRUE(dlg.m_edtEmbeddedId->text().isEmpty());
    EXPECT_TRUE(dlg.m_edtFrameName->isReadOnly());
    ASSERT_EQ(dlg.m_lstSignals->rowCount(), 6);
    EXPECT_EQ(dlg.m_lstSignals->item(1, 1)->text(), QStringLiteral("Second"));
}

// The byte order a frame's fields are read in follows its protocol: CAN from its channel's database, J1850
// Motorola, J1939 and LIN Intel.
TEST_F(FrameDetailsTest, EachProtocolReadsItsFieldsInItsOwnByteOrder)
{
    struct Case {
        const char *protocol;
        int channelOrder;
        const char *value;
    };
    const Case cases[] = {
        {"CAN - EXT", 1, "4660.00000000 V"},         // 0x1234
        {"CAN - EXT", 2, "44136.00000000 V"},        // Intel from bit 7: 0x563412 >> 7
        {"J1850 - 1H (VPWM)", 2, "4660.00000000 V"}, // Motorola whatever the channel says
        {"J1850 - 3H (PWM)", 2, "4660.00000000 V"},  // the same
        {"J1939", 1, "13330.00000000 V"},            // Intel whatever the channel says: 0x3412
        {"LIN_1x", 1, "13330.00000000 V"},           // the same
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protocol);
        TheApp().m_anDbByteOrder[0] = c.channelOrder;
        const FrameDetailsResult r = DecodeFrameDetails(Texts(c.protocol, "10", "12 34 56"));
        ASSERT_TRUE(r.strMessage.isEmpty()) << qPrintable(r.strMessage);
        ASSERT_EQ(r.aRows.size(), 1u);
        EXPECT_EQ(r.aRows[0].second, QLatin1String(c.value)) << c.channelOrder;
    }
}

// An Intel frame: its text shows the characters in the order of the frame's bytes, a floating field whose unit has
// no row gets no text, and of two interpretations of one value the later one is shown.
TEST_F(FrameDetailsTest, IntelTextFloatWithoutUnitAndTheLastInterpretation)
{
    const QString path = dir.filePath(QStringLiteral("intel.db"));
    testing_support::SignalDatabaseBuilder db(path);
    db.Rows("DataTypes", "DataTypeId Description", {{2, "ASC"}, {4, "SFP"}, {6, "ENM"}});
    db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag RTR_bit PrmMapID",
            {{64, 6, "Pgn", "PGN", 0, 0, 6}});
    db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{6, 0, 0, 30}, {6, 3, 0, 31}, {6, 7, 0, 32}});
    db.Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId",
            {{30, "Text", "TX", 24, 2}, {31, "Real", "RL", 32, 4}, {32, "State", "ST", 8, 6}});
    db.Rows("TypeSFP", "ParamId UnitId", {{31, 99}});
    db.Rows("Units", "UnitID UnitDescript", {{7, "degC"}});
    db.Rows("TypeStateEncoded", "ParamID InterpListId", {{32, 40}});
    db.Rows("Interpretations", "InterpListId Value Interpretation",
            {{40, 5.0, "first"}, {40, 4.0, "other"}, {40, 5.0, "last"}});
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), path);
    const FrameDetailsResult r = DecodeFrameDetails(Texts("J1939", "40", "41 2E 42 00 00 80 3F 05"));
    ASSERT_TRUE(r.strMessage.isEmpty()) << qPrintable(r.strMessage);
    const std::vector<std::pair<QString, QString>> want = {
        {QStringLiteral("Text"), QStringLiteral("A#B")},
        {QStringLiteral("Real"), QString()},
        {QStringLiteral("State"), QStringLiteral("last")},
    };
    EXPECT_EQ(r.aRows, want);
}

// The first 64 rows of a parameter map make the list; one of them without its parameter row is dropped, and the
// rows after the 64th stay out.
TEST_F(FrameDetailsTest, AtMost64RowsOfTheMapAreListed)
{
    const QString path = dir.filePath(QStringLiteral("many.db"));
    testing_support::SignalDatabaseBuilder db(path);
    db.Rows("DataTypes", "DataTypeId Description", {{10, "PKT"}});
    db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag RTR_bit PrmMapID",
            {{80, 1, "Many", "MNY", 0, 0, 7}});
    for (int i = 0; i < 66; ++i) {
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{7, 0, 7, 500 + i}});
        if (i != 1)
            db.Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId",
                    {{500 + i, QStringLiteral("P%1").arg(i), QStringLiteral("A%1").arg(i), 8, 10}});
    }
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), path);
    const FrameDetailsResult r = DecodeFrameDetails(Texts("CAN - STD", "50", "00"));
    ASSERT_TRUE(r.strMessage.isEmpty()) << qPrintable(r.strMessage);
    ASSERT_EQ(r.aRows.size(), 63u);
    EXPECT_EQ(r.aRows[0].first, QStringLiteral("P0"));
    EXPECT_EQ(r.aRows[1].first, QStringLiteral("P2"));
    EXPECT_EQ(r.aRows[62].first, QStringLiteral("P63"));
}

// A bit-mapped member without a parameter row has no name and no length: it reads no bit of the data.
TEST_F(FrameDetailsTest, ABitMappedMemberWithoutItsParameterRowReadsNoBit)
{
    const FrameDetailsResult r = DecodeFrameDetails(Texts("CAN - STD", "20", "FF"));
    ASSERT_TRUE(r.strMessage.isEmpty()) << qPrintable(r.strMessage);
    ASSERT_EQ(r.aRows.size(), 1u);
    EXPECT_EQ(r.aRows[0].second, QStringLiteral(" Zero"));
}

} // namespace

TEST_F(FrameDetailsTest, AFractionalResolutionAndOffsetScaleTheValue)
{
    // Stored as reals, read as reals: 0.5 and 0.25 stay what they are.
    CTypScaledGen scaled;
    scaled.m_strDSN = QStringLiteral("DatabaseOnChanOne");
    scaled.Open();
    ASSERT_FALSE(scaled.IsEOF());
    scaled.Edit();
    scaled.m_Resolution = 0.5;
    scaled.m_Offset = 0.25;
    scaled.Update();
    scaled.Close();
    const FrameDetailsResult r = DecodeFrameDetails(Texts("CAN - STD", "100", "FF 02 1A 41 2E 20 E0 00"));
    ASSERT_FALSE(r.aRows.empty());
    EXPECT_EQ(r.aRows[0].second, QStringLiteral("-0.25000000 degC")); // signed: -1 x 0.5 + 0.25
}
