// Refresh of the transmit frame table over small channel databases: the channel a row belongs on, its acronym
// (J1939 parameter groups included), its data and rate, and the view's command with its marks and messages.
#include "TransmitViewTestSupport.h"

#include "SignalDatabaseBuilder.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "transmit/ChannelForProtocol.h"
#include "transmit/FrameAcronymLookup.h"
#include "transmit/TftFile.h"
#include "transmit/TftRefresh.h"
#include "transmit/TransmitTableFiles.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/Wait.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace transmit_test;

namespace {

// Channels A to D: CAN, HBCC (J1850 PWM), CAN, LIN-02.
tft::ChannelTable Channels()
{
    tft::ChannelTable t;
    t.names = {"CH#A", "CH#B", "CH#C", "CH#D"};
    t.cards = {"VX-CAN-SJA1000", "VX-HBCC", "Dual Wire CAN", "LIN"};
    return t;
}

struct ChannelCase {
    const char *name;
    const char *channel;
    const char *protocol;
    const char *result; // nullptr: no channel
};

class RowChannelCases : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(RowChannelCases, FollowTheCards)
{
    const ChannelCase &c = GetParam();
    const std::optional<QString> r = tft::ResolveRowChannel(c.channel, c.protocol, Channels());
    if (c.result == nullptr)
        EXPECT_FALSE(r.has_value());
    else
        EXPECT_EQ(r.value_or("<none>"), QString::fromLatin1(c.result));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowChannelCases,
    ::testing::Values(ChannelCase{"Kept", "CH#C", "CAN - STD", "CH#C"},
                      ChannelCase{"MovedToTheLowestIndex", "CH#B", "CAN - STD", "CH#A"},
                      ChannelCase{"PwmToHbcc", "CH#A", "J1850 - 3H (PWM)", "CH#B"},
                      ChannelCase{"LinCardCarriesLin2x", "CH#D", "LIN_2x", "CH#D"},
                      ChannelCase{"NoLin1xCardRemoves", "CH#D", "LIN_1x", nullptr},
                      ChannelCase{"NoVpwmCardRemoves", "CH#A", "J1850 - 1H (VPWM)", nullptr},
                      ChannelCase{"AllActiveStaysWithACarrier", "All Active", "CAN - EXT", "All Active"},
                      ChannelCase{"AllActivePwmStaysWithTheHbcc", "All Active", "J1850 - 3H (PWM)", "All Active"},
                      ChannelCase{"AllActiveWithoutACarrierGoes", "All Active", "LIN_1x", nullptr},
                      ChannelCase{"UnknownNameMoves", "No Such", "J1939", "CH#A"}),
    [](const ::testing::TestParamInfo<ChannelCase> &i) { return std::string(i.param.name); });

// Every card family against every protocol: the card carries exactly the protocols of its row.
TEST(ChannelForProtocol, EachCardCarriesTheProtocolsOfItsFamilyOnly)
{
    const QStringList protocols = {"CAN - STD",         "CAN - EXT",         "J1939",  "J1850 - 3H (PWM)",
                                   "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "LIN_1x", "LIN_2x"};
    struct Family {
        QStringList cards;
        QString carried; // one letter per protocol above: x carried
    };
    const std::vector<Family> families = {
        {{"VX-CAN-82527", "VX-CAN-82527SW", "VX-CAN-SJA1000", "VX-CAN-SJA1000SW", "VX-CAN-SJA1000FT", "CAN-FD",
          "Dual Wire CAN", "Single Wire CAN", "Fault Tolerant CAN"},
         "xxx....."},
        {{"VX-HBCC"}, "...x...."},
        {{"VX-DLC", "VX-DCX", "VN-BDLC"}, "....xx.."},
        {{"VX-LIN-08"}, "......x."},
        {{"VX-LIN-02", "LIN"}, ".......x"},
        {{"VX_IO_DIG-PIC", "", "vx-hbcc", "LIN "}, "........"},
    };
    for (const Family &f : families)
        for (const QString &card : f.cards)
            for (int p = 0; p < protocols.size(); ++p) {
                const bool carried = f.carried[p] == QLatin1Char('x');
                EXPECT_EQ(tft::CardCarriesProtocol(card, protocols[p]), carried)
                    << card.toStdString() << " / " << protocols[p].toStdString();
                // A row on a channel of that card stays exactly when the card carries the row's protocol.
                tft::ChannelTable t;
                t.names = {"CH#A", "CH#B"};
                t.cards = {card, "VX-CAN-SJA1000"};
                const std::optional<QString> r = tft::ResolveRowChannel("CH#A", protocols[p], t);
                if (carried)
                    EXPECT_EQ(r.value_or("<none>"), QString("CH#A")) << card.toStdString();
                else if (p < 3)
                    EXPECT_EQ(r.value_or("<none>"), QString("CH#B")) << card.toStdString();
                else
                    EXPECT_FALSE(r.has_value()) << card.toStdString() << " / " << protocols[p].toStdString();
            }
    EXPECT_FALSE(tft::CardCarriesProtocol("VX-CAN-SJA1000", "CAN - Std"));
}

TEST(ChannelForProtocol, UnknownProtocolGivesNoChannel)
{
    EXPECT_EQ(tft::GetChannelForProtocol("Bogus", "CH#A", "VX-CAN-SJA1000", Channels()), QString());
    EXPECT_EQ(tft::GetChannelForProtocol("LIN_1x", "CH#A", "VX-CAN-SJA1000", Channels()), QString("CH#A"));
    EXPECT_EQ(tft::GetChannelForProtocol("CAN - STD", "CH#B", "VX-HBCC", Channels()), QString("CH#A"));
}

TEST(FrameNameRule, J1939GroupsTakeTheLowestSourceAddress)
{
    const std::vector<tft::FrameNameRecord> records = {{0x18FEF1A0, 6, false, "A0"},   {0x18FEF105, 6, false, "SA05"},
                                                       {0x18FEF190, 6, false, "SA90"}, {0x18FEF110, 6, false, "SA10"},
                                                       {0x18EA10F9, 6, false, "REQ"},  {0x18FEF100, 6, true, "REMOTE"}};
    EXPECT_EQ(tft::J1939NameOf(records, 0x18FEF100, 6, false, true), QString("SA05"));
    EXPECT_EQ(tft::J1939NameOf(records, 0x18FEF100, 6, true, true), QString("REMOTE")); // exact pass
    EXPECT_EQ(tft::J1939NameOf(records, 0x18FEF1A0, 6, false, true), QString("A0"));
    EXPECT_EQ(tft::J1939NameOf(records, 0x18EA00F9, 6, false, true), QString("REQ")); // destination ignored
    EXPECT_EQ(tft::J1939NameOf(records, 0x18FE0000, 6, false, true), QString());
    // 0x10 over 0x90 in either order.
    EXPECT_EQ(tft::J1939NameOf({{0x18FEF210, 6, false, "L"}, {0x18FEF290, 6, false, "H"}}, 0x18FEF200, 6, false, true),
              QString("L"));
    EXPECT_EQ(tft::J1939NameOf({{0x18FEF290, 6, false, "H"}, {0x18FEF210, 6, false, "L"}}, 0x18FEF200, 6, false, true),
              QString("L"));
    // Equal source addresses: the later record.
    EXPECT_EQ(tft::J1939NameOf({{0x18FEF210, 6, false, "1"}, {0x18FEF210, 6, true, "2"}}, 0x18FEF200, 6, false, false),
              QString("2"));
}

// A database on channel A (slot 0): frames with signals, J1939 groups and a remote frame.
class TftRefreshTest : public OfflineTableTest {
protected:
    void SetUp() override
    {
        OfflineTableTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath("ch1.db");
        {
            testing_support::SignalDatabaseBuilder db(path);
            db.Rows("CommandId", "MsgId ProtocolId Acronym RTR_bit EmbeddedIDFlag PrmMapID DataCount RepetationRate",
                    {{0x7FF, 1, "ENG'S", 0, 0, 1, 3, 250},
                     {0x7FF, 1, "ENG_RTR", 1, 0, 2, 1, 0},
                     {0x18FEF105, 6, "SA05", 0, 0, 3, 8, 0},
                     {0x18FEF1A0, 6, "SAA0", 0, 0, 3, 8, 0},
                     {0x18EA10F9, 6, "REQ", 0, 0, 3, 3, 0}});
            db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 1, 4, 1}});
            db.Rows("Parameters", "ParamId LengthInBits DataTypeId", {{1, 8, 1}});
            db.Rows("DataTypes", "DataTypeId Description", {{1, "ENM"}});
        }
        CDbMgr *db = CDbMgr::GetInstance();
        db->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(db->m_apCmdIdGen[0]->m_strDSN, path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 12;
        app.m_nChannelMask = 0xFFF;
        app.m_anDbByteOrder[0] = 2; // Intel
        app.m_astrCardTypeName[1] = QStringLiteral("VX-HBCC");
    }
    void TearDown() override
    {
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 0;
        OfflineTableTest::TearDown();
    }
    static tft::RefreshResult Refresh(std::vector<tft::RowTexts> rows, bool rateEdited = false)
    {
        std::array<bool, 12> ready{};
        ready[0] = true;
        tft::RefreshInput in = tft::CurrentRefreshInput(std::move(rows), ready);
        in.bRateEdited = rateEdited;
        return tft::RefreshRows(in);
    }
    QTemporaryDir m_dir;
};

tft::RowTexts RowOn(const char *channel, const char *id, const char *protocol, const char *data,
                    const char *type = "Periodic", const char *flag = "0", const char *manual = "0")
{
    return Row({"9", id, "", protocol, "old", data, channel, "", type, "100", flag, "2", manual, "0"});
}

TEST_F(TftRefreshTest, AcronymsDataAndRatesFromTheChannelsDatabase)
{
    const tft::RefreshResult r = Refresh({
        RowOn("CH#A", "7FF", "CAN - STD", "FF FF FF"),                       // found: data rebuilt to 3 bytes
        RowOn("CH#A", "7FF", "CAN - STD", "FF FF", "Periodic", "64"),        // the remote definition
        RowOn("CH#A", "123", "CAN - STD", "AB"),                             // not found: identifier, data kept
        RowOn("CH#A", "18FEF100", "J1939", "01"),                            // group, lowest source address
        RowOn("CH#A", "18EA00F9", "J1939", "01"),                            // PDU1, destination ignored
        RowOn("CH#A", "18FE0000", "J1939", "01"),                            // no group: identifier
        RowOn("CH#A", "7FF", "CAN - STD", "FF FF FF", "Periodic", "0", "1"), // edited manually
        RowOn("CH#A", "7FF", "CAN - STD", ""),                               // no data: kept empty
        RowOn("CH#C", "7FF", "CAN - STD", "FF"),                             // channel without a database
    });
    ASSERT_EQ(r.rows.size(), 9u);
    EXPECT_EQ(r.nRemoved, 0);
    EXPECT_EQ(r.strError, QString());
    const auto col = [&r](int c) {
        QStringList out;
        for (const tft::RowTexts &row : r.rows)
            out << row[size_t(c)];
        return out;
    };
    EXPECT_EQ(col(tft::kColAcronym),
              QStringList({"ENG'S", "ENG_RTR", "123", "SA05", "REQ", "18FE0000", "ENG'S", "ENG'S", "7FF"}));
    EXPECT_EQ(col(tft::kColData), QStringList({"00 F0 0F ", "00 ", "AB", "01", "01", "01", "FF FF FF", "", "FF"}));
    // The data count follows the rebuilt data; the others keep theirs.
    EXPECT_EQ(col(tft::kColDataCount), QStringList({"3", "1", "2", "2", "2", "2", "2", "2", "2"}));
    // The rate only with the rate option on.
    EXPECT_EQ(col(tft::kColInterval), QStringList(9, "100"));
    const tft::RefreshResult rated = Refresh({RowOn("CH#A", "7FF", "CAN - STD", "FF FF FF"),
                                              RowOn("CH#A", "7FF", "CAN - STD", "FF FF FF", "One Shot"),
                                              RowOn("CH#A", "7FF", "CAN - STD", "FF", "Periodic", "0", "1")},
                                             true);
    EXPECT_EQ(rated.rows[0][tft::kColInterval], QString("250"));
    EXPECT_EQ(rated.rows[1][tft::kColInterval], QString("100"));
    EXPECT_EQ(rated.rows[2][tft::kColInterval], QString("100")); // edited manually: interval kept
}

// The acronym look-up of the view's rows: bit 0x40 of the flag asks for the remote definition, the J1939 rule only
// with its fallback, and a channel without a database keeps the stored acronym.
TEST_F(TftRefreshTest, TheAcronymLookUpTakesTheRemoteBitAndTheJ1939Fallback)
{
    const struct {
        const char *channel, *id, *protocol, *flag;
        const char *withFallback, *withoutFallback;
    } cases[] = {
        {"CH#A", "7FF", "CAN - STD", "0", "ENG'S", "ENG'S"},
        {"CH#A", "7FF", "CAN - STD", "64", "ENG_RTR", "ENG_RTR"},
        {"CH#A", "7FF", "CAN - STD", "65", "ENG_RTR", "ENG_RTR"},
        {"CH#A", "7FF", "CAN - STD", "128", "ENG'S", "ENG'S"},
        {"CH#A", "7FF", "CAN - STD", "32", "ENG'S", "ENG'S"},
        {"CH#A", "123", "CAN - STD", "0", "123", "123"},
        {"CH#A", "18FEF100", "J1939", "0", "SA05", "18FEF100"},
        {"CH#C", "7FF", "CAN - STD", "0", "old", "old"},
    };
    std::array<bool, 12> ready{};
    ready[0] = true;
    for (const bool fallback : {true, false}) {
        std::vector<tft::RowTexts> rows;
        for (const auto &c : cases)
            rows.push_back(RowOn(c.channel, c.id, c.protocol, "FF", "Periodic", c.flag));
        tft::LookUpRowAcronyms(rows, ready, fallback);
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(std::string(cases[i].id) + " flag " + cases[i].flag + (fallback ? " fallback" : ""));
            EXPECT_EQ(rows[i][tft::kColAcronym],
                      QString::fromLatin1(fallback ? cases[i].withFallback : cases[i].withoutFallback));
        }
    }
}

TEST_F(TftRefreshTest, RowsMoveToACarryingChannelOrGo)
{
    const tft::RefreshResult r =
        Refresh({RowOn("CH#B", "7FF", "CAN - STD", "FF FF FF"), // moves to CH#A
                 RowOn("CH#A", "10", "LIN_1x", "01"),           // no LIN-08 card: goes
                 RowOn("CH#A", "A1B2C3", "J1850 - 3H (PWM)", "01"), RowOn("All Active", "100", "CAN - STD", "01")});
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.nRemoved, 1);
    EXPECT_EQ(r.rows[0][tft::kColChannel], QString("CH#A"));
    EXPECT_EQ(r.rows[0][tft::kColAcronym], QString("ENG'S")); // looked up on the channel it moved to
    EXPECT_EQ(r.rows[1][tft::kColChannel], QString("CH#B"));
    EXPECT_EQ(r.rows[2][tft::kColChannel], QString("All Active")); // a row of every channel stays one
}

TEST_F(TftRefreshTest, AnUnreadableDatabaseStopsThePassOnce)
{
    QFile f(m_dir.filePath("ch1.db"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("this is no database at all, not even close to one...........................................");
    f.close();
    const tft::RefreshResult r =
        Refresh({RowOn("CH#A", "7FF", "CAN - STD", "FF"), RowOn("CH#C", "7FF", "CAN - STD", "FF")});
    EXPECT_FALSE(r.strError.isEmpty());
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1][tft::kColAcronym], QString("7FF")); // visited before the failure
    EXPECT_EQ(r.rows[0][tft::kColAcronym], QString("old")); // not visited
}

TEST_F(TftRefreshTest, TheViewsCommandRenumbersReportsRemovedRowsAndMarksTheTable)
{
    CTransmitView view;
    view.SetViewRows({RowOn("CH#A", "7FF", "CAN - STD", "FF FF FF", "Periodic", "64"),
                      RowOn("CH#A", "10", "LIN_1x", "01"), RowOn("CH#A", "7FF", "CAN - STD", "FF FF FF")});
    TheApp().m_bTftEdited = 0;
    g_bTftChanged = 0;
    testing_support::Messages().Clear();
    view.OnRefresh();
    ASSERT_EQ(view.RowCount(), 2);
    EXPECT_EQ(ColumnTexts(view, tft::kColLineNo), QStringList({"1", "2"}));
    EXPECT_EQ(ColumnTexts(view, tft::kColData), QStringList({"00 ", "00 F0 0F "}));
    EXPECT_EQ(ColumnTexts(view, tft::kColHeaderDetails), QStringList({"", ""}));
    EXPECT_EQ(view.m_abDbReady[0], 1);
    EXPECT_EQ(view.m_abDbReady[2], 0);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(testing_support::Messages().LastText().contains("1"));
    EXPECT_EQ(TheApp().m_bTftEdited, 1u);
    EXPECT_EQ(g_bTftChanged, 1u);
    // The row list follows the view.
    EXPECT_EQ(tft::ListRowCount(), 2);
    // A refresh that removes nothing says nothing and leaves the marks.
    TheApp().m_bTftEdited = 0;
    testing_support::Messages().Clear();
    view.OnRefresh();
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(TheApp().m_bTftEdited, 0u);
}

// Refresh chosen with the mouse in the view's context menu: the pass runs with the wait dialog up while the
// rows go on a worker, inside the menu's own handling of the click; the menu outlives it and goes afterwards.
TEST_F(TftRefreshTest, TheRefreshFromTheContextMenuKeepsTheMenuUntilItHasReturned)
{
    CTransmitView view;
    view.resize(600, 300);
    view.show();
    view.SetViewRows({RowOn("CH#A", "7FF", "CAN - STD", "FF FF FF", "Periodic", "64"),
                      RowOn("CH#A", "10", "LIN_1x", "01"), RowOn("CH#A", "7FF", "CAN - STD", "FF FF FF")});
    testing_support::Messages().Clear();
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), view.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&view, &e);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QPointer<QMenu> guard(menu);
    QAction *refresh = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().startsWith(QStringLiteral("&Refresh")))
            refresh = a;
    ASSERT_NE(refresh, nullptr);
    ASSERT_TRUE(refresh->isEnabled());
    bool probed = false;
    bool aliveDuringThePass = false;
    bool aliveAtTheEnd = false;
    // The first pump that lets posted calls through is the pass's wait, with its dialog up.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            probed = WaitDialog().isVisible();
            aliveDuringThePass = !guard.isNull();
        },
        Qt::QueuedConnection);
    QObject::connect(refresh, &QAction::triggered, [&] { aliveAtTheEnd = !guard.isNull(); });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(refresh).center());
    EXPECT_TRUE(probed) << "the pass did not wait with its dialog up";
    EXPECT_TRUE(aliveDuringThePass) << "the menu was destroyed under its own Refresh";
    EXPECT_TRUE(aliveAtTheEnd);
    // The pass ran to its end: the LIN row went and was told.
    EXPECT_EQ(view.RowCount(), 2);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_FALSE(WaitDialog().isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(TftRefreshTest, TheSelectedRowsLookUpEnablesTheDatabaseEditor)
{
    CTransmitView view;
    view.SetViewRows({RowOn("CH#A", "7FF", "CAN - STD", "FF"), RowOn("CH#A", "123", "CAN - STD", "FF"),
                      RowOn("CH#C", "7FF", "CAN - STD", "FF")});
    SelectRows(view, {0});
    EXPECT_EQ(view.m_nDbLookup, 1);
    EXPECT_EQ(view.m_bEditDbEnabled, 1u);
    SelectRows(view, {1});
    EXPECT_EQ(view.m_nDbLookup, 2);
    EXPECT_EQ(view.m_bEditDbEnabled, 0u);
    SelectRows(view, {2});
    EXPECT_EQ(view.m_nDbLookup, 2);
    EXPECT_EQ(view.m_bEditDbEnabled, 0u);
}

} // namespace

namespace {

// Every form of the table file gives the configuration's reader the rows the view's reader gives.
TEST_F(TftRefreshTest, BothReadersGiveTheSameRowsForEveryForm)
{
    const auto old = [](const char *channel) {
        QByteArray b;
        for (const char *t : {"4", "123", "ACR", "01 02", channel, "Ctrl F2", "Periodic", "50", "0", "2", "0"})
            b += Text(t);
        return b;
    };
    const tft::RowTexts row =
        Row({"1", "18FEF100", "", "J1939", "N", "11", "3", "Ctrl F3", "One Shot", "0", "1", "1", "1", "0"});
    const QList<QByteArray> files = {
        tft::WriteTableFile({row}, true),
        Text("ver3.0.0") + U32(1) +
            [&row] {
                QByteArray b;
                for (const QString &t : row)
                    b += Text(t.toLatin1().constData());
                return b;
            }(),
        Text("ver2.1.1") + U32(1) + old("2"),
        U32(1) + old("LS CAN"),
    };
    for (const QByteArray &bytes : files) {
        const tft::FileLoad load = tft::ReadTableFile(bytes);
        ASSERT_EQ(load.status, tft::LoadStatus::Ok);
        tft::RebuildList(load.rows);
        const std::vector<QString> viewLines = ListLines();
        ASSERT_EQ(viewLines.size(), 1u);
        tft::EmptyList();
        EXPECT_TRUE(TheApp().ReadTftRows(bytes));
        EXPECT_EQ(ListLines(), viewLines);
    }
}

// A file opened into the view names its rows from the channel's database and is refreshed: its data follows the
// database's definition.
TEST_F(TftRefreshTest, AnOpenedFileIsLookedUpAndRefreshed)
{
    const QString path = m_dir.filePath("t.tft");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tft::WriteTableFile({tft::ToStoredForm(RowOn("CH#A", "7FF", "CAN - STD", "FF FF FF")),
                                     tft::ToStoredForm(RowOn("CH#A", "18FEF100", "J1939", "01"))},
                                    false));
    }
    CTransmitView view;
    EXPECT_TRUE(tft::LoadTableFile(path));
    ASSERT_EQ(view.RowCount(), 2);
    EXPECT_EQ(ColumnTexts(view, tft::kColAcronym), QStringList({"ENG'S", "SA05"}));
    EXPECT_EQ(ColumnTexts(view, tft::kColData), QStringList({"00 F0 0F ", "01"}));
    EXPECT_EQ(ColumnTexts(view, tft::kColLineNo), QStringList({"1", "2"}));
    EXPECT_EQ(ListLines(), (std::vector<QString>{QStringLiteral("1|7FF|CAN - STD|00 F0 0F|1||Periodic|100|0"),
                                                 QStringLiteral("2|18FEF100|J1939|01|1||Periodic|100|0")}));
}

// A configuration's table file shown while monitoring runs is not refreshed, yet its rows are still named from the
// channel's database (J1939 groups without the lowest-source rule).
TEST_F(TftRefreshTest, AConfigurationsFileShownWhileMonitoringIsNamedButNotRefreshed)
{
    const QString path = m_dir.filePath("cfg.tft");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tft::WriteTableFile({tft::ToStoredForm(RowOn("CH#A", "7FF", "CAN - STD", "FF FF FF")),
                                     tft::ToStoredForm(RowOn("CH#A", "18FEF100", "J1939", "01"))},
                                    false));
    }
    CTavorlinApp &app = TheApp();
    app.m_bTftDataSaveStatus = 1;
    app.m_strTftFileName = path;
    app.m_nPendingConfigParts = kTftChangeBit;
    g_bOffline = 0;
    {
        CTransmitView view;
        ASSERT_EQ(view.RowCount(), 2);
        EXPECT_EQ(ColumnTexts(view, tft::kColAcronym), QStringList({"ENG'S", "18FEF100"}));
        EXPECT_EQ(ColumnTexts(view, tft::kColData), QStringList({"FF FF FF", "01"}));
    }
    g_bOffline = 1;
}

} // namespace

#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"

// The header details column after a refresh: the GMLAN fields only for extended CAN rows in GM mode, the J1939 and
// the three-byte J1850 fields by protocol, nothing for the rest; the line numbers count from 1.
TEST_F(TftRefreshTest, FinishedRowsTakeTheHeaderDetailsOfTheirProtocol)
{
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    const uint32_t id = 0x18FEF105;
    const struct {
        const char *protocol;
        int gm;
        char kind; // G GMLAN, J J1939, V J1850 three-byte, 0 none
    } cases[] = {
        {"CAN - EXT", 1, 'G'},         {"CAN - EXT", 0, '0'},        {"CAN - STD", 1, '0'},
        {"J1939", 1, 'J'},             {"J1939", 0, 'J'},            {"J1850 - 3H (VPWM)", 1, 'V'},
        {"J1850 - 3H (PWM)", 0, 'V'},  {"J1850 - 1H (VPWM)", 1, '0'}, {"LIN_1x", 1, '0'},
    };
    const int gmBefore = int(COzmGlobalsMgr::GetInstance()->m_bGmMode);
    const IdFieldLayout layoutBefore = COzmGlobalsMgr::GetInstance()->m_GmlanIdLayout;
    IdFieldLayout &layout = COzmGlobalsMgr::GetInstance()->m_GmlanIdLayout;
    layout.nFieldCount = 1;
    layout.anStartBit[0] = 8;
    layout.anLength[0] = 8;
    layout.anMask[0] = 0xFF;
    layout.astrName[0] = QStringLiteral("Source");
    layout.nType = 1;
    for (const auto &c : cases) {
        COzmGlobalsMgr::GetInstance()->m_bGmMode = c.gm;
        std::vector<tft::RowTexts> rows = {RowOn("CH#A", "1", "CAN - STD", "FF"),
                                           RowOn("CH#A", "18FEF105", c.protocol, "FF")};
        rows[1][tft::kColHeaderDetails] = QStringLiteral("stale");
        tft::FinishRefreshedRows(rows);
        const QString want = c.kind == 'G'   ? sfp->FormatGmlanIdFields(id)
                             : c.kind == 'J' ? sfp->FormatJ1939IdFields(id)
                             : c.kind == 'V' ? sfp->FormatJ1850IdFields(id)
                                             : QString();
        SCOPED_TRACE(std::string(c.protocol) + (c.gm ? " gm" : ""));
        EXPECT_EQ(c.kind == '0', want.isEmpty());
        EXPECT_EQ(rows[1][tft::kColHeaderDetails], want);
        EXPECT_EQ(rows[0][tft::kColLineNo], QStringLiteral("1"));
        EXPECT_EQ(rows[1][tft::kColLineNo], QStringLiteral("2"));
    }
    COzmGlobalsMgr::GetInstance()->m_bGmMode = gmBefore;
    layout = layoutBefore;
}
