// The signal form view: response frames of a diagnostic request decoded through the database of the request's
// channel, every data type's texts, the frames that end early, and the "Advanced Display" popup.
#include "SignalDatabaseBuilder.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "framework/OzmGlobalsMgr.h"
#include "signals/SignalFormDecoder.h"
#include "signals/ui/SignalDisplayDlg.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using namespace signal_form;

TEST(SignalFormTexts, DecimalFloatAndStrings)
{
    // Sign 0, mantissa 125, exponent sign 0 or 1, exponent 2.
    const QString mantissa = QString::number(125, 2).rightJustified(23, QLatin1Char('0'));
    EXPECT_EQ(DecimalFloatText(QStringLiteral("0") + mantissa + QStringLiteral("0") + QStringLiteral("0000010")),
              QStringLiteral("12.50000000"));
    EXPECT_EQ(DecimalFloatText(QStringLiteral("0") + mantissa + QStringLiteral("1") + QStringLiteral("0000010")),
              QStringLiteral("0.00125000"));
    EXPECT_EQ(DecimalFloatText(QStringLiteral("1") + mantissa + QStringLiteral("0") + QStringLiteral("0000000")),
              QStringLiteral("-0.12500000"));
    EXPECT_EQ(DecimalFloatText(QString()), QStringLiteral("0.00000000")); // mantissa 0 has one digit

    struct Case {
        uint64_t raw;
        uint32_t bits;
        const char *text;
    } cases[] = {{0x41, 8, "A"},  {0x20, 8, "#"}, {0, 8, "#"},
                 {0x7D, 8, "}"},  {0x7E, 8, "#"}, {0x3139, 16, "19"},
                 {0x141, 9, "A"}, {0x41, 7, ""},  {0x4142434445464748ull, 64, "ABCDEFGH"}};
    for (const Case &c : cases)
        EXPECT_EQ(StringsText(c.raw, c.bits), QLatin1String(c.text)) << c.text;
}

TEST(SignalFormTexts, PopupTable)
{
    // Enabled items by data type, as the popup's table gives them.
    struct Case {
        int format;
        std::initializer_list<int> types;
    } cases[] = {{kHex, {1, 2, 3, 4, 5, 7, 8}}, {kBinary, {3, 5, 6, 8, 9}},   {kDecimal, {3, 4, 5, 8}},
                 {kEngineering, {3, 8}},        {kInterpretation, {5, 6, 9}}, {kStrings, {1, 2, 7}}};
    for (const Case &c : cases) {
        for (int type = 0; type <= 10; ++type) {
            const bool listed = std::find(c.types.begin(), c.types.end(), type) != c.types.end();
            EXPECT_EQ(FormatAllowed(c.format, type), listed) << c.format << ' ' << type;
        }
    }
    const std::pair<const char *, int> defaults[] = {
        {"1", kStrings},        {"2", kStrings},        {"7", kStrings},        {"3", kHex}, {"4", kHex}, {"8", kHex},
        {"5", kInterpretation}, {"6", kInterpretation}, {"9", kInterpretation}, {"10", 0},   {"", 0}};
    for (const auto &[type, format] : defaults)
        EXPECT_EQ(DefaultFormat(QLatin1String(type)), format) << type;
}

class SignalFormViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("ch2.db"));
        testing_support::SignalDatabaseBuilder db(path);
        // Of two rows of one embedded id the last one read counts; rows of another protocol count for nothing.
        db.Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId",
                {{0x7E0, 1, 0x61, 1}, {0x7E0, 1, 0x62, 1}, {0x7E0, 1, 0x62, 2}, {0x7E0, 6, 0x61, 2}});
        // Map 1: scaled byte 1, state byte 2, decimal float bytes 3-6, bit-mapped byte 7, a packet that ends the
        // frame, a BCD parameter after it. Map 2: 64 bits from byte 1, ASCII byte 9, BCD byte 10, one past the data.
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 1, 0, 1},
                 {1, 2, 0, 2},
                 {1, 3, 0, 3},
                 {1, 7, 0, 4},
                 {1, 0, 0, 7},
                 {1, 0, 0, 8},
                 {2, 1, 0, 9},
                 {2, 9, 0, 11},
                 {2, 10, 0, 12},
                 {2, 11, 0, 10}});
        db.Rows("Parameters", "ParamId ParameterAcronym LengthInBits DataTypeId",
                {{1, "SCL", 8, 3},
                 {2, "ENM", 2, 6},
                 {3, "SFP", 32, 4},
                 {4, "BMP", 8, 5},
                 {5, "DR", 1, 6},
                 {6, "LP", 1, 6},
                 {7, "PKT", 8, 10},
                 {8, "AFTER", 8, 7},
                 {9, "BIG", 64, 8},
                 {10, "PAST", 8, 7},
                 {11, "TXT", 8, 2},
                 {12, "BCD", 8, 7}});
        db.Rows("TypeScaled", "ParamId Resolution Offset SignedFlag UnitId",
                {{1, 0.5, 10.0, 1, 1}, {9, 1.0, 0.0, 0, 1}});
        db.Rows("Units", "UnitID UnitDescript", {{1, "V"}});
        db.Rows("TypeSFP", "ParamId UnitId", {{3, 1}});
        db.Rows("TypeStateEncoded", "ParamID InterpListId", {{2, 5}, {5, 6}, {6, 7}});
        db.Rows("InterpList", "InterpListId Description", {{5, "Gear"}, {6, "Door"}, {7, "Lamp"}});
        db.Rows("Interpretations", "InterpListId Value Interpretation",
                {{5, 1.0, "On"}, {6, 1.0, "Open"}, {6, 0.0, "Closed"}, {7, 0.0, "Off"}});
        db.Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{4, 0, 5}, {4, 1, 6}});
        CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanTwo"), path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[1] = 1;
        // The request's channel 2 is Intel; the diagnostic channel 1 is Motorola and plays no part.
        TheApp().m_anDbByteOrder[1] = 2;
        TheApp().m_anDbByteOrder[0] = 1;
        CDiagGlobalsMgr::GetInstance()->m_nDiagChannel = 1;

        requestFrame.nIdentifier = 0x7E0;
        request.nChannel = 2;
        request.pRequestFrames = &requestFrame;
        Frame(frames[0], {0x61, 0xFF, 0x01, 0x02, 0x7D, 0x00, 0x00, 0x01});
        Frame(frames[1], {0x63, 0x00});                                                             // no EmbeddedId row
        Frame(frames[2], {0x62, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0x1A}, true); // flow control
        Frame(frames[3], {0x62, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0x1A});
        for (int i = 0; i < 3; ++i)
            frames[i].pNext = &frames[i + 1];
        request.pResponseFrames = &frames[0];
    }
    void TearDown() override { CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanTwo")); }
    static void Frame(DiagFrameRecord &r, std::initializer_list<uint8_t> bytes, bool flowControl = false)
    {
        r.bUnfilled = 0;
        r.bFlowControl = flowControl ? 1 : 0;
        r.nLength = uint32_t(bytes.size());
        std::copy(bytes.begin(), bytes.end(), r.abData);
    }
    QTemporaryDir dir;
    DiagFrameRecord requestFrame;
    DiagFrameRecord frames[4];
    DiagRequestNode request;
};

TEST_F(SignalFormViewTest, EveryResponseFrameDecodedByDataType)
{
    const std::vector<SignalFormRow> rows = DecodeRequest(request);
    ASSERT_EQ(rows.size(), 8u);
    using Cols = std::array<QString, 9>;
    const auto S = [](const char *t) { return QString::fromUtf8(t); };
    const Cols want[] = {
        // Signed 0xFF over 8 bits, 0.5 and 10: -1 x 0.5 + 10.
        {S("SCL"), S("FF"), S("3"), S("FF"), S("255"), S("11111111"), S("9.50000000 V"), S(""), S("")},
        {S("ENM"), S("On"), S("6"), S("1"), S("1"), S("01"), S(""), S("On"), S("")},
        {S("SFP"), S("7D02"), S("4"), S("7D02"), S("12.50000000 V"), S(""), S(""), S(""), S("")},
        {S("BMP"), S("Door.Open.Lamp.Off."), S("5"), S("1"), S("1"), S("00000001"), S(""), S("Door.Open.Lamp.Off."),
         S("")},
        // 64 bits keep their whole unsigned value.
        {S("BIG"), S("FFFFFFFFFFFFFFFF"), S("8"), S("FFFFFFFFFFFFFFFF"), S("18446744073709551615"),
         S("1111111111111111111111111111111111111111111111111111111111111111"), S("18446744073709551616.00000000 V"),
         S(""), S("")}, // as a double

        {S("TXT"), S("A"), S("2"), S("41"), S(""), S(""), S(""), S(""), S("A")},
        {S("BCD"), S("1#"), S("7"), S("1A"), S(""), S(""), S(""), S(""), S("1#")},
        // Past the frame's 11 bytes: a row without a value.
        {S("PAST"), S(""), S("7"), S(""), S(""), S(""), S(""), S(""), S("")},
    };
    for (size_t i = 0; i < rows.size() && i < std::size(want); ++i)
        EXPECT_EQ(rows[i].astrColumns, want[i]) << i;
}

TEST_F(SignalFormViewTest, AFieldPastTheRecordsDataReadsNothing)
{
    frames[3].nLength = 12; // more than the record holds: only its own 11 bytes are read
    const std::vector<SignalFormRow> rows = DecodeRequest(request);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[7].astrColumns[0], QStringLiteral("PAST"));
    EXPECT_TRUE(rows[7].astrColumns[1].isEmpty());
    EXPECT_TRUE(rows[7].astrColumns[3].isEmpty());
    // Channels 7 to 12 are served like the others; without a request frame there is nothing to look up.
    request.pRequestFrames = nullptr;
    EXPECT_TRUE(DecodeRequest(request).empty());
}

TEST_F(SignalFormViewTest, ThePopupActsOnTheLastSelectedRowAndKeepsItsFormat)
{
    CSignalDisplayDlg view;
    view.InsertRows(DecodeRequest(request));
    ASSERT_EQ(view.m_lstSignals->rowCount(), 8);
    for (int c = 2; c < 9; ++c)
        EXPECT_TRUE(view.m_lstSignals->isColumnHidden(c)) << c;
    QAction *const *items = view.m_apFormatItems; // Hex, Binary, Decimal, Engineering Units, Interpretation, Strings

    // Nothing selected: the row used last, at first row 1 (state-encoded: Decimal is not offered).
    view.PreparePopup();
    EXPECT_EQ(view.m_nSelRow, 1);
    EXPECT_EQ(view.m_nSelType, 6);
    EXPECT_EQ(view.m_nSelFormat, kInterpretation);
    EXPECT_FALSE(items[2]->isEnabled());
    EXPECT_TRUE(items[4]->isChecked());

    // Decimal on the scaled row copies its decimal text, and the next popup shows Decimal checked.
    view.m_lstSignals->selectRow(0);
    view.PreparePopup();
    EXPECT_EQ(view.m_nSelFormat, kHex);
    EXPECT_TRUE(items[2]->isEnabled());
    items[2]->trigger();
    EXPECT_EQ(view.m_lstSignals->item(0, 1)->text(), QStringLiteral("255"));
    EXPECT_FALSE(items[2]->isChecked());
    view.PreparePopup();
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_FALSE(items[0]->isChecked());
    items[3]->trigger();
    EXPECT_EQ(view.m_lstSignals->item(0, 1)->text(), QStringLiteral("9.50000000 V"));

    // Two rows selected, the lower one first: the popup acts on the last row of the list that is selected.
    view.m_lstSignals->clearSelection();
    QItemSelectionModel *selection = view.m_lstSignals->selectionModel();
    const auto rowOf = [&view](int r) { return view.m_lstSignals->model()->index(r, 0); };
    selection->select(rowOf(3), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(rowOf(0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.PreparePopup();
    EXPECT_EQ(view.m_nSelRow, 3);
    EXPECT_EQ(view.m_nSelType, 5);
    EXPECT_EQ(view.m_nSelFormat, kInterpretation);
}

} // namespace

#include "TestMain.h"
#include "diagnostics/ui/RespView.h"

namespace {

// The response view's Display: every channel with an associated database is served, 8 as well as 2; without a
// database the message, and nothing opens.
TEST(SignalFormDisplayCommand, ChannelsWithoutADatabaseGetTheMessage)
{
    CDiagRequestList list;
    CDiagGlobalsMgr::GetInstance()->m_pRequestList = &list;
    DiagRequestNode *request = list.AddRequest(0x22, 1);
    ASSERT_NE(request, nullptr);
    request->nChannel = 8;
    CRespView view;
    testing_support::Messages().Clear();
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[7] = 0;
    view.OnDisplay();
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QStringLiteral("No database associated")});
    testing_support::Messages().Clear();
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[7] = 1;
    view.OnDisplay(); // served: no message (without a main window no frame opens)
    EXPECT_TRUE(testing_support::Messages().Texts().isEmpty());
    EXPECT_FALSE(CSignalDisplayDlg::IsOpen());
    CDiagGlobalsMgr::GetInstance()->m_pRequestList = nullptr;
}

} // namespace
