// Edit Data W/Database of the transmit frame table view with the database frame editor's results scripted: the
// row rebuilt from what the editor leaves (embedded identifier, three-byte-header J1850, Flag by frame type, LIN),
// the refusals before it opens (channel and protocol, frame not in the database, data entered by hand kept on No,
// a database that cannot be read), Escape, and the command's state with its own look-up.
#include "TransmitViewTestSupport.h"

#include "SignalDatabaseBuilder.h"
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitViewEditors.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

using namespace transmit_test;

namespace {

// Channels A (CAN), B (J1850 VPWM) and C (LIN), each with its database.
class DbEditCommandTest : public OfflineTableTest {
protected:
    void SetUp() override
    {
        OfflineTableTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 12;
        app.m_nChannelMask = 0xFFF;
        app.m_astrCardTypeName[1] = QStringLiteral("VX-DLC");
        app.m_astrCardTypeName[2] = QStringLiteral("LIN");
        const char *const columns = "MsgId ProtocolId Acronym RTR_bit EmbeddedIDFlag DataCount";
        MakeDatabase(0, {{0x123, 1, "EMB", 0, 1, 2}, {0x124, 1, "PLAIN", 0, 0, 3}, {0x125, 1, "RTR", 1, 0, 0}},
                     columns);
        MakeDatabase(1, {{0x6A1234, 4, "VPWM", 0, 1, 2}}, columns);
        MakeDatabase(2, {{0x10, 8, "LINF", 0, 0, 2}}, columns);
        SetDbEditorRunner([this](CTransmitView &, int row) -> std::optional<DbEditorResult> {
            m_aEditedRows.push_back(row);
            if (m_bClearsManualMark)
                COzmGlobalsMgr::GetInstance()->m_bRowEditedManually = 0;
            return m_result;
        });
    }
    void TearDown() override
    {
        SetDbEditorRunner({});
        for (uint32_t &a : COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated)
            a = 0;
        OfflineTableTest::TearDown();
    }
    void MakeDatabase(int slot, std::initializer_list<QVariantList> rows, const char *columns)
    {
        const QString path = m_dir.filePath(QStringLiteral("ch%1.db").arg(slot));
        {
            testing_support::SignalDatabaseBuilder db(path);
            db.Rows("CommandId", columns, rows);
        }
        CDbMgr *mgr = CDbMgr::GetInstance();
        mgr->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(mgr->m_apCmdIdGen[slot]->m_strDSN, path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[slot] = 1;
    }

    // A view holding one row, selected as the user clicks it.
    std::unique_ptr<CTransmitView> ViewWith(const tft::RowTexts &row)
    {
        auto view = std::make_unique<CTransmitView>();
        view->SetViewRows({row});
        SelectRows(*view, {0});
        TheApp().m_bTftEdited = 0;
        TheApp().m_bTftDataSaveStatus = 0;
        testing_support::Messages().Clear();
        return view;
    }

    QTemporaryDir m_dir;
    std::optional<DbEditorResult> m_result;
    bool m_bClearsManualMark = false;
    std::vector<int> m_aEditedRows;
};

tft::RowTexts RowOn(const char *channel, const char *id, const char *protocol, const char *flag,
                    const char *manual = "0", const char *data = "01 02")
{
    return Row({"1", id, "", protocol, "A", data, channel, "Ctrl F2", "One Shot", "", flag, "2", manual, "0"});
}

struct EditCase {
    const char *name;
    const char *channel;
    const char *id;
    const char *protocol;
    const char *flag;
    const char *editorData;
    int editorCount;
    const char *frameType;
    const char *embeddedId;
    const char *data;
    const char *newFlag;
};

class DbEditResults : public DbEditCommandTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(DbEditResults, RebuildTheRowFromTheEditor)
{
    const EditCase &c = GetParam();
    auto view = ViewWith(RowOn(c.channel, c.id, c.protocol, c.flag));
    m_result = DbEditorResult{c.editorData, c.editorCount, c.frameType, c.embeddedId, {}};
    view->OnEditDataWithDatabase();
    EXPECT_EQ(m_aEditedRows, std::vector<int>({0}));
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    const tft::RowTexts row = view->ViewRows()[0];
    EXPECT_EQ(row[tft::kColData], QString::fromLatin1(c.data));
    EXPECT_EQ(row[tft::kColDataCount], QString::number(c.editorCount));
    EXPECT_EQ(row[tft::kColFlag], QString::fromLatin1(c.newFlag));
    EXPECT_EQ(view->m_nDbLookup, 1);
    EXPECT_EQ(view->m_strDbEditData, QString::fromLatin1(c.editorData));
    EXPECT_EQ(view->m_nDbEditDataCount, c.editorCount);
    EXPECT_EQ(TheApp().m_bTftEdited, 1u);
    EXPECT_EQ(TheApp().m_bTftDataSaveStatus, 1u);
    // The row's mark follows the new Flag, and the row list holds the new row.
    const bool remote = (QString::fromLatin1(c.newFlag).toUInt() & 0x40) != 0;
    EXPECT_EQ(view->Model()->index(0, tft::kColMarks).data(Qt::DecorationRole).isNull(), !remote);
    ASSERT_EQ(ListLines().size(), 1u);
    EXPECT_TRUE(ListLines()[0].contains(QStringLiteral("|%1|").arg(c.data))) << ListLines()[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, DbEditResults,
                         ::testing::Values(EditCase{"EmbeddedIdIntoTheFirstByte", "CH#A", "123", "CAN - STD", "1",
                                                    "0011", 2, "Normal", "3A", "3A 11", "1"},
                                           EditCase{"ThreeByteHeaderKeepsTheHighBits", "CH#B", "6A1234",
                                                    "J1850 - 3H (VPWM)", "1", "C011", 2, "Normal", "05", "C5 11", "1"},
                                           EditCase{"RemoteRequestFromFlagOne", "CH#A", "124", "CAN - STD", "1",
                                                    "aabbcc", 3, "Remote Request", "", "AA BB CC", "32833"},
                                           EditCase{"RemoteResponseDropsTheOldTypeBits", "CH#A", "125", "CAN - STD",
                                                    "32833", "00", 1, "Remote Response", "", "00", "65"},
                                           EditCase{"WakeUp", "CH#A", "124", "CAN - STD", "256", "01", 1, "WakeUp", "",
                                                    "01", "4"},
                                           EditCase{"LinKeepsItsFlag", "CH#C", "10", "LIN_2x", "768", "0102", 2,
                                                    "Remote Request", "", "01 02", "768"},
                                           EditCase{"EmptyDataGivesEmptyData", "CH#A", "123", "CAN - STD", "1", "", 0,
                                                    "Normal", "3A", "", "1"}),
                         [](const ::testing::TestParamInfo<EditCase> &i) { return std::string(i.param.name); });

struct RefusalCase {
    const char *name;
    const char *channel;
    const char *id;
    const char *protocol;
    const char *flag;
    unsigned message;
};

class DbEditRefusals : public DbEditCommandTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DbEditRefusals, TheEditorDoesNotOpenAndTheRowStays)
{
    const RefusalCase &c = GetParam();
    const tft::RowTexts before = RowOn(c.channel, c.id, c.protocol, c.flag);
    auto view = ViewWith(before);
    tft::EmptyList();
    m_result = DbEditorResult{"FF", 1, "Normal", "", {}};
    view->OnEditDataWithDatabase();
    EXPECT_TRUE(m_aEditedRows.empty());
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>({c.message}));
    EXPECT_EQ(view->ViewRows()[0], before);
    EXPECT_EQ(TheApp().m_bTftEdited, 0u);
    // A frame the database does not hold still has the row list rebuilt.
    EXPECT_EQ(ListLines().size(), c.message == 63440 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DbEditRefusals,
    ::testing::Values(RefusalCase{"ProtocolTheCardDoesNotCarry", "CH#A", "10", "LIN_2x", "768", 63438},
                      RefusalCase{"AllActiveRow", "All Active", "123", "CAN - STD", "1", 63438},
                      RefusalCase{"ChannelWithoutDatabase", "CH#D", "123", "CAN - STD", "1", 63438},
                      RefusalCase{"FrameNotInTheDatabase", "CH#A", "7FF", "CAN - STD", "1", 63440},
                      RefusalCase{"NormalFrameOfARemoteDefinition", "CH#A", "125", "CAN - STD", "1", 63440},
                      RefusalCase{"OtherProtocolsFrame", "CH#A", "123", "CAN - EXT", "1", 63440}),
    [](const ::testing::TestParamInfo<RefusalCase> &i) { return std::string(i.param.name); });

TEST_F(DbEditCommandTest, DataEnteredByHandIsKeptWhenTheQuestionIsAnsweredNo)
{
    const tft::RowTexts before = RowOn("CH#A", "124", "CAN - STD", "1", "1");
    auto view = ViewWith(before);
    m_result = DbEditorResult{"FF", 1, "Normal", "", {}};
    testing_support::Messages().QueueAnswer(platform::AnswerNo);
    view->OnEditDataWithDatabase();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>({63439u}));
    EXPECT_TRUE(m_aEditedRows.empty());
    EXPECT_EQ(view->ViewRows()[0], before);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bRowEditedManually, 1u);
}

TEST_F(DbEditCommandTest, YesOpensTheEditorAndItsClearedMarkIsWritten)
{
    for (const bool clears : {true, false}) {
        auto view = ViewWith(RowOn("CH#A", "124", "CAN - STD", "1", "1"));
        m_bClearsManualMark = clears;
        m_result = DbEditorResult{"FF", 1, "Normal", "", {}};
        testing_support::Messages().QueueAnswer(platform::AnswerYes);
        view->OnEditDataWithDatabase();
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>({63439u}));
        EXPECT_EQ(view->ViewRows()[0][tft::kColData], "FF");
        EXPECT_EQ(view->ViewRows()[0][tft::kColEditedManually], clears ? "0" : "1") << clears;
    }
    // A row not edited by hand asks nothing.
    auto view = ViewWith(RowOn("CH#A", "124", "CAN - STD", "1", "0"));
    view->OnEditDataWithDatabase();
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(DbEditCommandTest, EscapeLeavesTheRowAsItWas)
{
    const tft::RowTexts before = RowOn("CH#A", "123", "CAN - STD", "1");
    auto view = ViewWith(before);
    m_result = std::nullopt;
    view->OnEditDataWithDatabase();
    EXPECT_EQ(m_aEditedRows, std::vector<int>({0}));
    EXPECT_EQ(view->ViewRows()[0], before);
    EXPECT_EQ(TheApp().m_bTftEdited, 0u);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(DbEditCommandTest, ADatabaseThatCannotBeReadIsShownAndTheRowStays)
{
    const tft::RowTexts before = RowOn("CH#A", "123", "CAN - STD", "1");
    auto view = ViewWith(before);
    QFile f(m_dir.filePath("ch0.db"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("this is no database at all, not even close to one...........................................");
    f.close();
    m_result = DbEditorResult{"FF", 1, "Normal", "", {}};
    view->OnEditDataWithDatabase();
    EXPECT_TRUE(m_aEditedRows.empty());
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_FALSE(testing_support::Messages().LastText().isEmpty());
    EXPECT_EQ(view->ViewRows()[0], before);
}

// The command's state over the selection, the monitoring state and the database.
struct StateCase {
    const char *name;
    const char *channel;
    const char *id;
    bool select;
    bool offline;
    bool enabled;
};

class DbEditState : public DbEditCommandTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(DbEditState, FollowsTheSelectedRowsFrame)
{
    const StateCase &c = GetParam();
    CTransmitView view;
    view.SetViewRows({RowOn(c.channel, c.id, "CAN - STD", "1")});
    if (c.select)
        SelectRows(view, {0});
    g_bOffline = c.offline ? 1 : 0;
    CCmdUI cmd;
    view.OnUpdateEditDataWithDatabase(&cmd);
    g_bOffline = 1;
    EXPECT_EQ(cmd.enabled.value_or(false), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, DbEditState,
                         ::testing::Values(StateCase{"FrameInTheDatabase", "CH#A", "123", true, true, true},
                                           StateCase{"FrameNotInTheDatabase", "CH#A", "7FF", true, true, false},
                                           StateCase{"ChannelWithoutDatabase", "CH#D", "123", true, true, false},
                                           StateCase{"AllActive", "All Active", "123", true, true, false},
                                           StateCase{"EmptyChannelText", "", "123", true, true, false},
                                           StateCase{"MonitoringRuns", "CH#A", "123", true, false, false},
                                           StateCase{"NoSelection", "CH#A", "123", false, true, false}),
                         [](const ::testing::TestParamInfo<StateCase> &i) { return std::string(i.param.name); });

TEST_F(DbEditCommandTest, TheStateReadsADatabaseAssociatedAfterTheViewOpened)
{
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 0;
    CTransmitView view;
    EXPECT_EQ(view.m_abDbReady[0], 0);
    view.SetViewRows({RowOn("CH#A", "123", "CAN - STD", "1")});
    SelectRows(view, {0});
    CCmdUI before;
    view.OnUpdateEditDataWithDatabase(&before);
    EXPECT_FALSE(before.enabled.value_or(true));
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    CCmdUI after;
    view.OnUpdateEditDataWithDatabase(&after);
    EXPECT_EQ(view.m_abDbReady[0], 1);
    EXPECT_TRUE(after.enabled.value_or(false));
}

} // namespace

namespace {

QStringList EnabledCommands(CTransmitView &view)
{
    QMenu menu;
    view.FillCommandMenu(&menu);
    QStringList out;
    for (const QAction *a : menu.actions())
        if (!a->isSeparator() && a->isEnabled())
            out << a->text().section(QLatin1Char('\t'), 0, 0);
    return out;
}

TEST_F(DbEditCommandTest, TheMenuOffersTheDatabaseCommandsWhereTheDatabasesServe)
{
    COzmGlobalsMgr::GetInstance()->m_LoginState.bConfigured = 1;
    CTransmitView view;
    view.SetViewRows({RowOn("CH#A", "123", "CAN - STD", "1"), RowOn("CH#A", "7FF", "CAN - STD", "1")});
    SelectRows(view, {0});
    QStringList enabled = EnabledCommands(view);
    EXPECT_TRUE(enabled.contains("Select Frame"));
    EXPECT_TRUE(enabled.contains("Edit Data W/Database"));
    SelectRows(view, {1});
    enabled = EnabledCommands(view);
    EXPECT_TRUE(enabled.contains("Select Frame"));
    EXPECT_FALSE(enabled.contains("Edit Data W/Database"));
    // Databases only on digital IO channels, or on channels not enabled: nothing to pick from.
    for (int c = 0; c < 3; ++c)
        TheApp().m_astrCardTypeName[c] = QStringLiteral("VX_IO_DIG-PIC");
    EXPECT_FALSE(EnabledCommands(view).contains("Select Frame"));
    for (int c = 0; c < 3; ++c)
        TheApp().m_astrCardTypeName[c] = QStringLiteral("VX-CAN-SJA1000");
    TheApp().m_nChannelMask = 0xFF8;
    EXPECT_FALSE(EnabledCommands(view).contains("Select Frame"));
    EXPECT_EQ(view.m_bSelectEnabled, 0u);
}

} // namespace
