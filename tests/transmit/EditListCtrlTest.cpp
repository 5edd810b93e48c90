// The editable list control on a bare host with the columns and open flags of each owner: which editor a click
// opens, how an edit ends, the channel choice, scrolling and the responder's rules.
#include "SignalDatabaseBuilder.h"
#include "TransmitViewTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "automation/ui/FrResp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/InPlaceEdit.h"
#include "framework/ui/controls/ListCombo.h"
#include "transmit/EditListGlobals.h"
#include "transmit/InPlaceChannelChoice.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/EditListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace transmit_test;

namespace {

// An owner window: one editable list on a model of rows x columns; it reflects the editors' notices to the list.
class Host : public QWidget, public IListNotifyReceiver {
public:
    // Rows are 20 pixels high and columns 40 wide, so fifteen columns take 600 of the window's 900
    // pixels and a click on a low column lands in view. About a dozen rows fit in the height of
    // 300, so a caller with more rows scrolls before it clicks a late one.
    Host(int listId, int rows, int columns) : model(rows, columns)
    {
        list = new CEditListCtrl(listId, this);
        list->setModel(&model);
        list->verticalHeader()->setDefaultSectionSize(20);
        for (int c = 0; c < columns; ++c)
            list->setColumnWidth(c, 40);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(list);
        auto *responseFrame = new QPushButton(QStringLiteral("&Response Frame"), this);
        // The button belongs to the responder's rules: the list enables or disables it after an
        // end of edit, and the host itself never touches its state again.
        framework::SetControlId(responseFrame, 1997);
        layout->addWidget(responseFrame);
        button = responseFrame;
        resize(900, 300);
        show();
        activateWindow();
        // Focus can move between the list and its editors only in an active window, and losing the
        // focus is what ends an edit. The check is EXPECT and not ASSERT because gtest's fatal
        // checks return from the function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        list->setFocus();
    }
    long OnListNotify(int, const NmLvDispInfo &info) override
    {
        // Counts the notices that reach the owner before handing them back to the list, so a test
        // can tell a cell written while typing, which sends none, from the one notice that closes
        // the edit.
        ++notices;
        return CEditListCtrl::Reflect(info);
    }
    // Writes with the model's default edit role and Text reads the display role;
    // QStandardItemModel keeps both as one value. A cell outside the model is ignored on writing
    // and reads as empty text.
    void Set(int row, int column, const QString &text) { model.setData(model.index(row, column), text); }
    QString Text(int row, int column) const { return model.index(row, column).data().toString(); }
    // The rectangle is in viewport coordinates, which is why Click sends its events to the
    // viewport and not to the list itself. A row scrolled out of sight gives a point outside the
    // viewport.
    QPoint Centre(int row, int column) const { return list->visualRect(model.index(row, column)).center(); }
    void Click(int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(list->viewport(), button, {}, Centre(row, column));
    }
    // The editor open over the list: "list:<entries>|<selected>", "number:<text>" or "none".
    QString OpenEditor() const
    {
        // A pointer alone does not count as an open editor, it must also be visible. A type cell
        // on a one-shot row gives "list:One Shot,Periodic|One Shot", the part after the bar being
        // the entry now selected.
        if (list->m_pListCombo != nullptr && list->m_pListCombo->isVisible()) {
            QStringList items;
            for (int i = 0; i < list->m_pListCombo->count(); ++i)
                items << list->m_pListCombo->itemText(i);
            return QStringLiteral("list:") + items.join(',') + '|' + list->m_pListCombo->currentText();
        }
        if (list->m_pListEdit != nullptr && list->m_pListEdit->isVisible())
            return QStringLiteral("number:") + list->m_pListEdit->text();
        return QStringLiteral("none");
    }
    // Ends the open list editor with the entry, as a choice in its drop-down does.
    void Choose(const QString &entry)
    {
        // A failed ASSERT leaves this helper but not the test that called it, so callers still
        // check the cell afterwards.
        ASSERT_NE(list->m_pListCombo, nullptr);
        // An entry that is not in the list makes findText return -1, which clears the selection
        // instead of choosing something.
        list->m_pListCombo->setCurrentIndex(list->m_pListCombo->findText(entry));
        // Selecting an entry does not end the edit. Moving the focus back to the list does, and
        // the event loop then runs whatever was queued for the close.
        list->setFocus();
        QCoreApplication::processEvents();
    }
    // An end of edit as the editors send it.
    void End(int row, int column, const QString &text, bool cancelled = false)
    {
        // No editor has to be open: the notice is built by hand, so the side effects of a click
        // (the remembered old cell text and hot key, the edited mark) do not happen. Tests that
        // depend on those click first or set the fields themselves. A cancelled edit is told by
        // hasText being false, not by an empty text.
        NmLvDispInfo info;
        info.hwndFrom = list;
        info.code = LVN_ENDLABELEDIT;
        info.iItem = row;
        info.iSubItem = column;
        info.hasText = !cancelled;
        info.text = cancelled ? QString() : text;
        framework::SendToListParent(list, info);
    }

    // The list refers to this model without owning it, and tests read and write cells through it
    // even while an editor is open.
    QStandardItemModel model;
    CEditListCtrl *list = nullptr;
    QPushButton *button = nullptr;
    int notices = 0;
};

std::vector<tft::RowTexts> ViewRowsOf(const Host &host)
{
    // Takes the texts as the view shows them now, in the form RebuildList expects. It reads
    // kColumnCount columns, so it is meant for hosts made by TransmitHost; a missing column would
    // come out as empty text.
    std::vector<tft::RowTexts> rows(size_t(host.model.rowCount()));
    for (int r = 0; r < host.model.rowCount(); ++r)
        for (int c = 0; c < tft::kColumnCount; ++c)
            rows[size_t(r)][size_t(c)] = host.Text(r, c);
    return rows;
}

// The channels: A SJA1000, B 82527, C SJA1000 (not configured), D CAN-FD, E Dual Wire CAN, F DLC mode 1, G DCX
// mode 3, H VN-BDLC mode 1, I LIN-02, J LIN, K HBCC, L LIN-08.
class EditListTest : public OfflineTableTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first so that the values set below are the ones the test sees.
        OfflineTableTest::SetUp();
        const char *cards[] = {"VX-CAN-SJA1000", "VX-CAN-82527", "VX-CAN-SJA1000", "CAN-FD",
                               "Dual Wire CAN",  "VX-DLC",       "VX-DCX",         "VN-BDLC",
                               "VX-LIN-02",      "LIN",          "VX-HBCC",        "VX-LIN-08"};
        for (int i = 0; i < 12; ++i)
            TheApp().m_astrCardTypeName[i] = QLatin1String(cards[i]);
        // Bit n stands for the channel at index n, so clearing bit 2 of 0xFFF gives 0xFFB and
        // leaves CH#C unconfigured although it has a card. This is why lists for "CAN - STD" read
        // CH#A,CH#B without CH#C.
        TheApp().m_nChannelMask = 0xFFF & ~(1u << 2);
        TheApp().m_nChannelCount = 12;
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        // The mode arrays are indexed by channel from zero: 5 is CH#F, 6 is CH#G, 7 is CH#H. The
        // DCX card has an array of its own. Mode 1 makes a channel carry the "1H" protocol and
        // mode 3 the "3H" one.
        g->m_anVpwmHeaderMode[5] = 1;
        g->m_anDcxHeaderMode[6] = 3;
        g->m_anVpwmHeaderMode[7] = 1;
    }
    void TearDown() override
    {
        // The flags live in a singleton that outlives the fixture, while the database files go
        // away with m_dir. A flag left set would send the next test looking for rates in a deleted
        // file.
        for (int c = 0; c < 12; ++c)
            COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[c] = 0;
        OfflineTableTest::TearDown();
    }
    // A database in slot `slot` whose frames have repetition rates and acronyms (one with a quote).
    void AttachDatabase(int slot)
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("ch%1.db").arg(slot));
        {
            // The inner block ends the builder's life before the path is registered, so nothing
            // can look up the file while it is still being filled.
            testing_support::SignalDatabaseBuilder db(path);
            // Identifier 0x7FF appears twice, told apart by RTR_bit: a plain row finds rate 120, a
            // row with flag 64 finds 77. 0x7FE is left out on purpose for the lookups that must
            // find nothing, and the quotes in the names check that such a text survives the query.
            db.Rows("CommandId", "MsgId ProtocolId Acronym RTR_bit RepetationRate",
                    {{0x7FF, 1, "ENG'S", 0, 120}, {0x7FF, 1, "ENG_RTR", 1, 77}, {0x100, 2, "EXT'D", 0, 40}});
        }
        CDbMgr *db = CDbMgr::GetInstance();
        // The slots must have their names before m_strDSN is read below, since that text is the
        // key under which the file is registered.
        db->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(db->m_apCmdIdGen[slot]->m_strDSN, path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[slot] = 1;
    }
    // A transmit host: rows of the table on CH#A, the view open.
    std::unique_ptr<Host> TransmitHost(int rows = 3)
    {
        CViewMgr::GetInstance()->m_bTransmitViewOpen = 1;
        auto host = std::make_unique<Host>(int(kTransmitListId), rows, tft::kColumnCount);
        // Every row starts the same apart from its number: 7FF on CH#A, one shot, hot key Ctrl F2
        // and an empty interval. Line numbers count from 1, so model row 0 is found by
        // FindRowByLineNo(1).
        for (int r = 0; r < rows; ++r) {
            host->Set(r, tft::kColLineNo, QString::number(r + 1));
            host->Set(r, tft::kColFrameId, QStringLiteral("7FF"));
            host->Set(r, tft::kColProtocol, QStringLiteral("CAN - STD"));
            host->Set(r, tft::kColChannel, QStringLiteral("CH#A"));
            host->Set(r, tft::kColHotKey, QStringLiteral("Ctrl F2"));
            host->Set(r, tft::kColType, QStringLiteral("One Shot"));
            host->Set(r, tft::kColFlag, QStringLiteral("0"));
        }
        return host;
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(EditListTest, AClickOpensTheEditorOfTheOwnersCell)
{
    enum Owner { Transmit, Responder, Filter };
    struct Case {
        Owner owner;
        bool offline;
        int column;
        const char *type; // column 9 of the row
        const char *editor;
    };
    const QString keys = EditListHotKeys().join(',');
    // The interval cell opens a number editor for a periodic row and nothing for a one-shot row.
    // The transmit list adds "All Active" to the channels, the responder's does not. While
    // monitoring runs the transmit cells stay closed, but the responder's and the filter's still
    // open. HOTKEYS stands for the whole key list and is replaced before comparing.
    const Case cases[] = {
        {Transmit, true, 9, "One Shot", "list:One Shot,Periodic|One Shot"},
        {Transmit, true, 8, "One Shot", "list:HOTKEYS|Ctrl F2"},
        {Transmit, true, 7, "One Shot", "list:CH#A,CH#B,All Active|CH#A"},
        {Transmit, true, 10, "Periodic", "number:40"},
        {Transmit, true, 10, "One Shot", "none"},
        {Transmit, true, 2, "One Shot", "none"},
        {Transmit, true, 5, "One Shot", "none"},
        {Transmit, false, 9, "One Shot", "none"}, // monitoring runs: the table is read-only
        {Transmit, false, 7, "One Shot", "none"},
        {Responder, true, 5, "", "list:CH#A,CH#B|CH#A"},
        {Responder, false, 6, "", "list:Line#,HotKey|Line#"},
        {Responder, true, 8, "", "number:40"},
        {Responder, true, 2, "", "none"},
        {Responder, true, 7, "", "none"},
        {Filter, true, 2, "", "list:Pass,Block|Pass"},
        {Filter, false, 5, "", "list:Active,Inactive|Active"},
        {Filter, true, 7, "", "none"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.owner)) + " column " + std::to_string(c.column) +
                     (c.offline ? "" : " online"));
        // All three owner flags are set anew in each round, so no owner stays open from the case
        // before.
        CViewMgr::GetInstance()->m_bTransmitViewOpen = c.owner == Transmit;
        g_bFrameResponderDlgOpen = c.owner == Responder;
        g_bFilterTableOpen = c.owner == Filter;
        g_bOffline = c.offline;
        const int id = c.owner == Transmit ? 1001 : c.owner == Responder ? 1112 : 1037;
        Host host(id, 2, c.owner == Filter ? 38 : 15);
        // Row 1 is used and not row 0, so that the hit row checked below differs from a zero left
        // by default. All of its cells are blanked first, then those that the owners read are
        // filled; columns 5 and 8 mean different things to different owners and so depend on the
        // owner.
        for (int col = 0; col < 15; ++col)
            host.Set(1, col, QString());
        host.Set(1, 2, QStringLiteral("Pass"));
        host.Set(1, 4, QStringLiteral("CAN - STD"));
        host.Set(1, 5, c.owner == Responder ? QStringLiteral("CH#A") : QStringLiteral("Active"));
        host.Set(1, 6, QStringLiteral("Line#"));
        host.Set(1, 7, QStringLiteral("CH#A"));
        host.Set(1, 8, c.owner == Transmit ? QStringLiteral("Ctrl F2") : QStringLiteral("40"));
        host.Set(1, 9, QLatin1String(c.type));
        host.Set(1, 10, QStringLiteral("40"));
        host.Click(1, c.column);
        QString expected = QLatin1String(c.editor);
        expected.replace(QLatin1String("HOTKEYS"), keys);
        EXPECT_EQ(host.OpenEditor(), expected);
        EXPECT_EQ(g_nEditListId, uint32_t(id));
        EXPECT_EQ(g_nEditListHitItem, 1);
    }
}

// A row of every channel in use: its channel cell offers the channels of the first channel that carries the row's
// protocol and "All Active", which it keeps preselected; choosing a channel makes it a row of that channel.
TEST_F(EditListTest, AnAllActiveCellOffersTheChannelsAndKeepsItsText)
{
    // With the first carrier of "CAN - STD" being CH#A, its card family gives CH#A and CH#B; CH#C
    // has the right card but is not configured, and CH#D and CH#E belong to the other CAN family.
    g_bOffline = 1;
    auto host = TransmitHost(2);
    host->Set(1, tft::kColChannel, QStringLiteral("All Active"));
    host->Click(1, tft::kColChannel);
    ASSERT_TRUE(host->OpenEditor().startsWith(QStringLiteral("list:"))) << host->OpenEditor().toStdString();
    EXPECT_EQ(host->OpenEditor(), QStringLiteral("list:CH#A,CH#B,All Active|All Active"));
    EXPECT_EQ(host->Text(1, tft::kColChannel), QStringLiteral("All Active")); // until a choice is made
}

TEST_F(EditListTest, TheHotKeyCellCtrlFSelectsItselfNotCtrlF2)
{
    auto host = TransmitHost();
    // "Ctrl F" is also the beginning of "Ctrl F2", so a search by prefix could select the wrong
    // key; the match has to be on the whole text.
    host->Set(0, tft::kColHotKey, QStringLiteral("Ctrl F"));
    host->Click(0, tft::kColHotKey);
    ASSERT_NE(host->list->m_pListCombo, nullptr);
    EXPECT_EQ(host->list->m_pListCombo->currentText(), "Ctrl F");
    EXPECT_EQ(host->list->m_strOldHotKey, "Ctrl F");
    host->Set(1, tft::kColHotKey, QStringLiteral("ctrl q"));
    host->Click(1, tft::kColHotKey);
    EXPECT_EQ(host->list->m_pListCombo->currentText(), "Ctrl Q"); // letter case ignored
}

TEST_F(EditListTest, OneShotBlanksTheIntervalPeriodicTakesTheDatabaseRate)
{
    AttachDatabase(0);
    struct Case {
        const char *id, *channel, *flag, *interval, *expected;
        bool edited; // a filled-in period marks the table edited; a kept interval does not
    };
    // The rate comes from the database of the row's own channel. An interval of one space counts
    // as empty, like "". With no row for the identifier (7FE) or no database on the channel (CH#B)
    // the period becomes 500. An interval already there, 250, is kept even though the database
    // says 120.
    const Case cases[] = {
        {"7FF", "CH#A", "0", "", "120", true},   {"7FF", "CH#A", "64", " ", "77", true},
        {"7FE", "CH#A", "0", "", "500", true},   {"7FF", "CH#B", "0", "", "500", true},
        {"7FF", "CH#A", "0", "250", "250", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.id) + c.channel + c.flag + c.interval);
        // Cleared in each round because an earlier case may have set it.
        TheApp().m_bTftEdited = 0;
        auto host = TransmitHost(1);
        host->Set(0, tft::kColFrameId, QLatin1String(c.id));
        host->Set(0, tft::kColChannel, QLatin1String(c.channel));
        host->Set(0, tft::kColFlag, QLatin1String(c.flag));
        host->Set(0, tft::kColInterval, QLatin1String(c.interval));
        // Sent without a click, because opening the editor marks the table edited by itself and
        // would hide whether filling in the period did so.
        host->End(0, tft::kColType, QStringLiteral("Periodic"));
        EXPECT_EQ(host->Text(0, tft::kColInterval), c.expected);
        EXPECT_EQ(host->Text(0, tft::kColType), "Periodic");
        EXPECT_EQ(TheApp().m_bTftEdited, c.edited ? 1u : 0u);
    }
    auto host = TransmitHost(1);
    host->Set(0, tft::kColInterval, QStringLiteral("250"));
    // The row is already "One Shot". Choosing the same type again still blanks the interval, and
    // it is blanked to one space, not to an empty text.
    host->Click(0, tft::kColType);
    host->Choose(QStringLiteral("One Shot"));
    EXPECT_EQ(host->Text(0, tft::kColInterval), " ");
    EXPECT_EQ(tft::FindRowByLineNo(1)->strType, "One Shot"); // the row list is rebuilt while stopped
    EXPECT_EQ(g_bTftChanged, 1u);
}

TEST_F(EditListTest, AHotKeyTakesAtMostTheDevicesNumberOfRows)
{
    struct Case {
        uint32_t kind;
        int rowsWithTheKey; // before the edit
        bool refused;
        const char *message;
    };
    // The limit counts the edited row: with kind 3, fifteen rows holding the key leave room for a
    // sixteenth, while sixteen do not. With kind 1 the limit is 15, so fourteen is the last count
    // that passes.
    const Case cases[] = {
        {3, 15, false, ""},
        {3, 16, true, "Cannot assign the same hotkey for more than 16 frames."},
        {1, 15, true, "Cannot assign the same hotkey for more than 15 frames."},
        {1, 14, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.rowsWithTheKey));
        testing_support::Messages().Clear();
        TheApp().m_nDeviceKind = c.kind;
        TheApp().m_bTftEdited = 0;
        auto host = TransmitHost(c.rowsWithTheKey + 1);
        for (int r = 0; r < c.rowsWithTheKey; ++r)
            host->Set(r, tft::kColHotKey, QStringLiteral("Ctrl A"));
        const int last = c.rowsWithTheKey;
        // Up to seventeen rows of 20 pixels need 340, more than the window shows, so without
        // scrolling the click would miss the last row.
        host->list->scrollToBottom();
        host->Click(last, tft::kColHotKey);
        ASSERT_NE(host->list->m_pListCombo, nullptr);
        host->Choose(QStringLiteral("Ctrl A"));
        // A refused key puts the old text back in the cell, and the row list agrees with the cell
        // in both outcomes.
        EXPECT_EQ(host->Text(last, tft::kColHotKey), c.refused ? "Ctrl F2" : "Ctrl A");
        EXPECT_EQ(testing_support::Messages().Texts(), c.refused ? QStringList{c.message} : QStringList{});
        EXPECT_EQ(tft::FindRowByLineNo(last + 1)->strHotKey, c.refused ? "Ctrl F2" : "Ctrl A");
        EXPECT_EQ(host->list->m_nHotKeyLimit, c.kind == 3 ? 16 : 15);
    }
}

TEST_F(EditListTest, AChangedHotKeyWarnsTheResponderOnce)
{
    TheApp().m_bResponderEnabled = 1;
    TheApp().m_bResponderAvailable = 1;
    auto host = TransmitHost();
    // Normally a click on the cell stores the old key. The notices here are sent without one, so
    // the value to compare with is set by hand.
    host->list->m_strOldHotKey = QStringLiteral("Ctrl F2");
    host->End(0, tft::kColHotKey, QStringLiteral("Ctrl F2")); // the same text: no warning
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    host->End(0, tft::kColHotKey, QStringLiteral("Ctrl D"));
    host->End(1, tft::kColHotKey, QStringLiteral("Ctrl E"));
    // Exactly one message for two changed keys: the first change warns and clears both responder
    // flags, so the second finds the responder already off and stays silent.
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63441});
    EXPECT_EQ(TheApp().m_bResponderEnabled, 0u);
    EXPECT_EQ(TheApp().m_bResponderAvailable, 0u);
}

TEST_F(EditListTest, AChannelWithADatabaseButNotConfiguredIsRefused)
{
    AttachDatabase(2); // CH#C is not configured
    auto host = TransmitHost();
    // The click stores the cell's text in m_strCellText, and a refused channel is undone from
    // there. Without the click there would be no old text to return to.
    host->Click(0, tft::kColChannel);
    EXPECT_EQ(host->list->m_strCellText, "CH#A");
    host->End(0, tft::kColChannel, QStringLiteral("CH#C"));
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{"This channel is not initialized. Please set the channel in hardware configuration."});
    EXPECT_EQ(host->Text(0, tft::kColChannel), "CH#A");
    // Node channels count from 1: CH#A is 1, CH#B is 2, CH#D is 4.
    EXPECT_EQ(tft::FindRowByLineNo(1)->nChannel, 1);
    // A configured channel is taken, and also the row's node while monitoring runs.
    testing_support::Messages().Clear();
    g_bOffline = 0;
    // While monitoring runs an end of edit does not rebuild the row list but changes the node of
    // the edited row, so the list has to exist beforehand.
    tft::RebuildList(ViewRowsOf(*host));
    host->End(0, tft::kColChannel, QStringLiteral("CH#B"));
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(tft::FindRowByLineNo(1)->nChannel, 2);
}

TEST_F(EditListTest, TheFirstChannelWithADatabaseButNotConfiguredIsRefusedToo)
{
    // The mask becomes 0xFFE: the channel at index 0 is the edge case, as an index of zero is
    // easily mistaken for no channel found.
    TheApp().m_nChannelMask = 0xFFF & ~1u; // CH#A is not configured
    AttachDatabase(0);
    auto host = TransmitHost();
    host->Click(0, tft::kColChannel);
    // The cell has to hold another channel first; otherwise a restored CH#A could not be told from
    // an accepted one.
    host->End(0, tft::kColChannel, QStringLiteral("CH#B"));
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    host->Click(0, tft::kColChannel);
    EXPECT_EQ(host->list->m_strCellText, "CH#B");
    host->End(0, tft::kColChannel, QStringLiteral("CH#A"));
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{"This channel is not initialized. Please set the channel in hardware configuration."});
    EXPECT_EQ(host->Text(0, tft::kColChannel), "CH#B");
}

TEST_F(EditListTest, AChannelCellOffersTheChannelsOfItsCardsFamily)
{
    struct Case {
        const char *protocol, *cell;
        bool refused;
        const char *preselected;
        QStringList list;
    };
    // On CH#G in mode 3 a "1H" row is not carried, so the first carrier CH#F is preselected and
    // CH#G is missing from the list; a "3H" row stays on CH#G, the one channel in that mode. A
    // text that names no channel is not refused: it is kept as it stands and the list is empty.
    const Case cases[] = {
        {"CAN - STD", "CH#A", false, "CH#A", {"CH#A", "CH#B"}},
        {"CAN - STD", "CH#C", false, "CH#A", {"CH#A", "CH#B"}},         // not configured: the first that carries it
        {"CAN - EXT", "CH#D", false, "CH#D", {"CH#D", "CH#E"}},         // second CAN family only
        {"J1850 - 1H (VPWM)", "CH#G", false, "CH#F", {"CH#F", "CH#H"}}, // DCX in three-byte mode
        {"J1850 - 3H (VPWM)", "CH#G", false, "CH#G", {"CH#G"}},
        {"LIN_2x", "CH#I", false, "CH#I", {"CH#I"}}, // "LIN" cards carry it but are not offered
        {"LIN_2x", "CH#J", false, "CH#J", {"CH#J"}},
        {"J1850 - 3H (PWM)", "CH#K", false, "CH#K", {"CH#K"}},
        {"CAN - STD", "nowhere", false, "nowhere", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + " " + c.cell);
        // The work is done in two steps that need no window: the click resolves the cell to a
        // channel and its card, then that card's family and the protocol give the list.
        const tft::ChannelAtClick at = tft::ResolveChannelAtClick(QLatin1String(c.cell), QLatin1String(c.protocol));
        EXPECT_EQ(at.bRefused, c.refused);
        EXPECT_EQ(at.strCellText, c.preselected);
        EXPECT_EQ(tft::ChannelListFor(at.strCard, QLatin1String(c.protocol)), c.list);
    }
    // Only input-output cards: every channel cell is refused with the channel's name.
    for (int i = 0; i < 12; ++i)
        TheApp().m_astrCardTypeName[i] = QStringLiteral("VX_IO_DIG-PIC");
    const tft::ChannelAtClick at = tft::ResolveChannelAtClick(QStringLiteral("CH#C"), QStringLiteral("CAN - STD"));
    EXPECT_TRUE(at.bRefused);
    EXPECT_EQ(at.strMessage, "CH#C-channel is not initialized");
    EXPECT_TRUE(tft::FindChannelForProtocol(QStringLiteral("CAN - STD")).isEmpty());
}

TEST_F(EditListTest, EveryCardOfAFamilyOffersTheWholeFamilyAndADcxChannelFollowsItsOwnMode)
{
    // Channels A-E the first CAN family, F-I the second, J-L the three VPWM cards (the DCX on K).
    const char *cards[] = {"VX-CAN-82527SW", "VX-CAN-82527", "VX-CAN-SJA1000SW", "VX-CAN-SJA1000",
                           "VX-CAN-SJA1000FT", "Dual Wire CAN", "Single Wire CAN", "Fault Tolerant CAN",
                           "CAN-FD",           "VX-DLC",       "VX-DCX",          "VN-BDLC"};
    for (int i = 0; i < 12; ++i)
        TheApp().m_astrCardTypeName[i] = QLatin1String(cards[i]);
    // Here CH#C is configured as well, so that a whole family of five can be offered.
    TheApp().m_nChannelMask = 0xFFF;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_anVpwmHeaderMode[9] = 1;
    g->m_anVpwmHeaderMode[11] = 1;
    g->m_anDcxHeaderMode[10] = 1; // the DCX's own mode ...
    // A decoy: if the lookup read this array for the DCX card, CH#K would count as mode 3 and drop
    // out of the expected CH#J, CH#K, CH#L.
    g->m_anVpwmHeaderMode[10] = 3; // ... not the other VPWM cards' array
    const QStringList first = {"CH#A", "CH#B", "CH#C", "CH#D", "CH#E"};
    const QStringList second = {"CH#F", "CH#G", "CH#H", "CH#I"};
    const QStringList vpwm = {"CH#J", "CH#K", "CH#L"};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(cards[i]);
        const QString card = QLatin1String(cards[i]);
        const QStringList expected = i < 5 ? first : i < 9 ? second : vpwm;
        const QString protocol = i < 9 ? QStringLiteral("CAN - STD") : QStringLiteral("J1850 - 1H (VPWM)");
        EXPECT_EQ(tft::ChannelListFor(card, protocol), expected);
    }
    // The last argument is the channel index from zero, so 10 is CH#K. Its mode 1 carries the
    // one-byte header and, as the next check shows, not the three-byte one.
    EXPECT_EQ(tft::IsProtocolOnChannel(QStringLiteral("J1850 - 1H (VPWM)"), QStringLiteral("VX-DCX"), 10), 1);
    EXPECT_EQ(tft::IsProtocolOnChannel(QStringLiteral("J1850 - 3H (VPWM)"), QStringLiteral("VX-DCX"), 10), 0);
    EXPECT_TRUE(tft::ChannelListFor(QStringLiteral("VX-DCX"), QStringLiteral("J1850 - 3H (VPWM)")).isEmpty());
    // The DCX in mode 1 is the carrier of a one-byte-header row clicked on it.
    const tft::ChannelAtClick at = tft::ResolveChannelAtClick(QStringLiteral("CH#K"), QStringLiteral("J1850 - 1H (VPWM)"));
    EXPECT_FALSE(at.bRefused);
    EXPECT_EQ(at.strCellText, QStringLiteral("CH#K"));
    EXPECT_EQ(at.strCard, QStringLiteral("VX-DCX"));
    // A card of no family offers nothing.
    EXPECT_TRUE(tft::ChannelListFor(QStringLiteral("VX_IO_DIG-PIC"), QStringLiteral("CAN - STD")).isEmpty());
    // A channel index outside the table carries nothing, whatever the card.
    EXPECT_EQ(tft::IsProtocolOnChannel(QStringLiteral("J1850 - 1H (VPWM)"), QStringLiteral("VX-DCX"), 12), 0);
    EXPECT_EQ(tft::IsProtocolOnChannel(QStringLiteral("J1850 - 1H (VPWM)"), QStringLiteral("VX-DLC"), -1), 0);
    // The modes sit in the singleton, and neither SetUp nor TearDown above writes indexes 9 to 11,
    // so they are put back to 0 here.
    g->m_anDcxHeaderMode[10] = 0;
    g->m_anVpwmHeaderMode[9] = g->m_anVpwmHeaderMode[10] = g->m_anVpwmHeaderMode[11] = 0;
}

TEST_F(EditListTest, ADeviceWithoutChannelsOffersNoneEvenWithAnEnabledBit)
{
    // The channel count limits the search as well as the mask. A count of 0 finds no card and yet
    // is no refusal; with a count of 1 the list is CH#A alone, although CH#B is still enabled in
    // the mask.
    TheApp().m_nChannelCount = 0; // channel 0 keeps its card and its bit in the mask
    EXPECT_TRUE(tft::ChannelListFor(QStringLiteral("VX-CAN-SJA1000"), QStringLiteral("CAN - STD")).isEmpty());
    EXPECT_TRUE(tft::FindChannelForProtocol(QStringLiteral("CAN - STD")).isEmpty());
    const tft::ChannelAtClick at = tft::ResolveChannelAtClick(QStringLiteral("CH#A"), QStringLiteral("CAN - STD"));
    EXPECT_FALSE(at.bRefused);
    EXPECT_TRUE(at.strCard.isEmpty());
    TheApp().m_nChannelCount = 1;
    EXPECT_EQ(tft::ChannelListFor(QStringLiteral("VX-CAN-SJA1000"), QStringLiteral("CAN - STD")),
              QStringList{QStringLiteral("CH#A")});
}

TEST_F(EditListTest, AClickOnAChannelCellWithoutChannelsOrCarrierOpensNothing)
{
    auto host = TransmitHost();
    TheApp().m_nChannelMask = 0;
    // With no channel configured at all the warning comes before any choice of editor, so even
    // column 2, which opens none, reports it.
    for (int column : {2, 7, 8, 9}) {
        testing_support::Messages().Clear();
        host->Click(0, column);
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63240}) << column;
        EXPECT_EQ(host->OpenEditor(), "none") << column;
    }
    // A channel exists now, but it does not carry "CAN - STD". The general warning is replaced by
    // one that names the channel in the clicked cell.
    TheApp().m_nChannelMask = 1u << 10; // only the HBCC channel
    testing_support::Messages().Clear();
    host->Click(0, tft::kColChannel);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"CH#A-channel is not initialized"});
    EXPECT_EQ(host->OpenEditor(), "none");
    EXPECT_EQ(host->Text(0, tft::kColChannel), "CH#A");
}

TEST_F(EditListTest, TheChannelCheckReadsNoOtherOwnersColumnFour)
{
    // The transmit view is open, but the click is on the filter table's list: its column 4 is no protocol.
    CViewMgr::GetInstance()->m_bTransmitViewOpen = 1;
    // Both owners are flagged open, so the id of the clicked list has to decide. The empty mask
    // would raise a warning if the transmit check ran, and the protocol text in column 4 is there
    // to tempt it.
    g_bFilterTableOpen = 1;
    TheApp().m_nChannelMask = 0;
    Host host(int(kFilterListId), 2, 38);
    host.Set(1, 4, QStringLiteral("CAN - STD"));
    host.Set(1, 5, QStringLiteral("Active"));
    host.Click(1, 5);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(host.OpenEditor(), "list:Active,Inactive|Active");
}

TEST_F(EditListTest, ARightClickMarksTheTableChangedButNotEdited)
{
    auto host = TransmitHost();
    TheApp().m_wChangeMask = 0;
    TheApp().m_bTftEdited = 0;
    // The line number cell has no editor, so this left click gives the row the focus without
    // marking the table edited.
    host->Click(0, tft::kColLineNo); // focus the row
    host->Click(0, tft::kColChannel, Qt::RightButton);
    EXPECT_EQ(host->OpenEditor(), "none");
    EXPECT_EQ(TheApp().m_wChangeMask & 0x04, 0x04);
    EXPECT_EQ(TheApp().m_bTftEdited, 0u);
    EXPECT_EQ(host->list->m_bRightButton, 0u);
    host->Click(0, tft::kColChannel);
    EXPECT_EQ(TheApp().m_bTftEdited, 1u);
    // Without an open owner a right click does nothing at all.
    CViewMgr::GetInstance()->m_bTransmitViewOpen = 0;
    TheApp().m_wChangeMask = 0;
    host->Click(1, tft::kColChannel, Qt::RightButton);
    EXPECT_EQ(TheApp().m_wChangeMask, 0);
}

TEST_F(EditListTest, WheelAndScrollEndAnOpenEditBeforeTheListMoves)
{
    for (bool wheel : {true, false}) {
        SCOPED_TRACE(wheel);
        // Forty rows of 20 pixels make 800, which gives the list something to scroll.
        auto host = TransmitHost(40);
        host->Click(0, tft::kColType);
        ASSERT_NE(host->list->m_pListCombo, nullptr);
        host->list->m_pListCombo->setCurrentIndex(1); // "Periodic" shown, not yet chosen
        const int before = host->list->verticalScrollBar()->value();
        if (wheel) {
            // An angle of -120 is one notch of the wheel downwards.
            QWheelEvent e(QPointF(10, 10), host->list->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(host->list->viewport(), &e);
        } else {
            // triggerAction acts as the user's click on the scroll bar's arrow and emits
            // actionTriggered, which a plain setValue does not.
            host->list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        }
        QCoreApplication::processEvents();
        // The pending choice is committed, not dropped, with its usual consequence: the empty
        // interval becomes 500, as CH#A has no database here. The list still moves afterwards.
        EXPECT_EQ(host->Text(0, tft::kColType), "Periodic");
        EXPECT_EQ(host->Text(0, tft::kColInterval), "500");
        EXPECT_GT(host->list->verticalScrollBar()->value(), before);
    }
}

TEST_F(EditListTest, TheNumberEditorWritesTheIntervalAsItIsTyped)
{
    auto host = TransmitHost();
    host->Set(1, tft::kColType, QStringLiteral("Periodic"));
    host->Set(1, tft::kColInterval, QStringLiteral("40"));
    host->Click(1, tft::kColInterval);
    ASSERT_NE(host->list->m_pListEdit, nullptr);
    // The old value is selected on opening, so the first digit typed replaces 40 and does not
    // extend it.
    EXPECT_EQ(host->list->m_pListEdit->selectedText(), "40");
    QTest::keyClicks(host->list->m_pListEdit, "7a5");
    EXPECT_EQ(host->Text(1, tft::kColInterval), "75"); // digits only
    QTest::keyClick(host->list->m_pListEdit, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Two digits were written to the cell without a notice; the single one comes from Return, and
    // with it the row list takes the new interval.
    EXPECT_EQ(host->notices, 1);
    EXPECT_EQ(tft::FindRowByLineNo(2)->nIntervalMs, 75);
}

TEST_F(EditListTest, AChannelEditWhileMonitoringRewritesEveryFieldOfTheRowsNode)
{
    auto host = TransmitHost(2);
    // The nodes are built from the default rows first, so every value found later must have come
    // from the channel edit.
    tft::RebuildList(ViewRowsOf(*host));
    g_bOffline = 0;
    // The row's other cells changed since the list was built; the node takes them all from the view.
    host->Set(1, tft::kColFrameId, QStringLiteral("1A3"));
    host->Set(1, tft::kColAcronym, QStringLiteral("BRAKE_ST"));
    host->Set(1, tft::kColData, QStringLiteral("11 22 33 "));
    host->Set(1, tft::kColHotKey, QStringLiteral("Ctrl G"));
    host->Set(1, tft::kColType, QStringLiteral("Periodic"));
    host->Set(1, tft::kColInterval, QStringLiteral("275"));
    host->Set(1, tft::kColFlag, QStringLiteral("64"));
    host->Set(1, tft::kColDataCount, QStringLiteral("3"));
    host->End(1, tft::kColChannel, QStringLiteral("CH#D"));
    const TftFrameNode *node = tft::FindRowByLineNo(2);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->nLineNo, 2);
    EXPECT_EQ(node->strFrameId, "1A3");
    EXPECT_EQ(node->strAcronym, "BRAKE_ST");
    // The blank at the end of the cell's data text is not carried into the node.
    EXPECT_EQ(node->strData, "11 22 33");
    EXPECT_EQ(node->nChannel, 4);
    EXPECT_EQ(node->strHotKey, "Ctrl G");
    EXPECT_EQ(node->strType, "Periodic");
    EXPECT_EQ(node->nIntervalMs, 275);
    EXPECT_EQ(node->nFlags, 64);
    EXPECT_EQ(node->nDataCount, 3);
    EXPECT_EQ(tft::FindRowByLineNo(1)->strFrameId, "7FF"); // the row beside it keeps its node
}

TEST_F(EditListTest, TheRowNodeOfARunningSchedulerIsLeftAlone)
{
    auto host = TransmitHost();
    tft::RebuildList(ViewRowsOf(*host));
    g_bOffline = 0;
    // Rows 1 and 2 get the same edit and differ just in this flag, so the unchanged node can be
    // blamed on nothing else. Row 3 is not edited and serves as the control.
    tft::FindRowByLineNo(1)->bSchedulerActive = 1;
    host->End(0, tft::kColChannel, QStringLiteral("CH#B"));
    host->End(1, tft::kColChannel, QStringLiteral("CH#B"));
    EXPECT_EQ(tft::FindRowByLineNo(1)->nChannel, 1);
    EXPECT_EQ(tft::FindRowByLineNo(2)->nChannel, 2);
    EXPECT_EQ(tft::FindRowByLineNo(3)->nChannel, 1);
    // A cancelled edit changes nothing.
    host->End(2, tft::kColChannel, QString(), true);
    EXPECT_EQ(host->Text(2, tft::kColChannel), "CH#A");
}

TEST_F(EditListTest, TheResponderLooksTheFrameNameUpOnAnyOfTheTwelveChannels)
{
    AttachDatabase(7); // CH#H
    g_bFrameResponderDlgOpen = 1;
    struct Case {
        const char *id, *channel;
        bool cancelled;
        const char *name;
    };
    // The frame name falls back to the identifier's own text when it is not a hexadecimal number
    // (7FX), when the channel has no database (CH#A) or when the database has no such frame (7FE).
    // The lookup runs after a cancelled edit too, and 7FF gives the name of its plain row, not of
    // the RTR row.
    const Case cases[] = {
        {"7FF", "CH#H", false, "ENG'S"}, {"7FF", "CH#H", true, "ENG'S"}, {"7FX", "CH#H", false, "7FX"},
        {"7FF", "CH#A", false, "7FF"},   {"7FE", "CH#H", false, "7FE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.id) + c.channel + (c.cancelled ? " cancelled" : ""));
        Host host(int(kResponderListId), 1, 14);
        host.Set(0, 1, QLatin1String(c.id));
        host.Set(0, 4, QStringLiteral("CAN - STD"));
        host.Set(0, 5, QLatin1String(c.channel));
        host.End(0, 5, QLatin1String(c.channel), c.cancelled);
        EXPECT_EQ(host.Text(0, 2), c.name);
    }
}

TEST_F(EditListTest, TheResponseFrameButtonNeedsAChannelAndALink)
{
    g_bFrameResponderDlgOpen = 1;
    Host host(int(kResponderListId), 1, 14);
    host.Set(0, 5, QStringLiteral(" CH#A"));
    // Three blanks count as no link, so the button goes off although the channel is there. The
    // blank before CH#A does not stop it from being accepted once a link is set.
    host.End(0, 6, QStringLiteral("   "));
    EXPECT_FALSE(host.button->isEnabled());
    host.End(0, 6, QStringLiteral("HotKey"));
    EXPECT_TRUE(host.button->isEnabled());
}

TEST_F(EditListTest, HiddenTransmitColumnsNeverWiden)
{
    auto host = TransmitHost();
    for (int c = tft::kColFlag; c < tft::kColumnCount; ++c)
        host->list->setColumnHidden(c, true);
    // Showing a hidden column and giving it a width is what dragging its edge open would do; once
    // the events have run, it must be hidden again.
    host->list->setColumnHidden(tft::kColDataCount, false);
    host->list->setColumnWidth(tft::kColDataCount, 50);
    QCoreApplication::processEvents();
    EXPECT_TRUE(host->list->isColumnHidden(tft::kColDataCount));
    host->list->setColumnWidth(tft::kColInterval, 90); // a shown column keeps its width
    QCoreApplication::processEvents();
    EXPECT_EQ(host->list->columnWidth(tft::kColInterval), 90);
}

TEST_F(EditListTest, TheFilterTablesStateColumnCannotBeResized)
{
    g_bFilterTableOpen = 1;
    g_bFilterTableActive = 1;
    Host host(int(kFilterListId), 2, 8);
    QHeaderView *header = host.list->horizontalHeader();
    host.list->setColumnWidth(5, 60);
    const auto drag = [&](int column) {
        // The last pixel of a section is where the header lets the mouse take hold of its edge.
        // The position is in the header viewport's coordinates, as the mouse events are.
        const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, 5));
        QTest::mouseMove(header->viewport(), QPoint(edge + 30, 5));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 30, 5));
    };
    drag(5);
    // Setting the width in code worked above, so 60 here shows that it is the drag that is
    // blocked.
    EXPECT_EQ(host.list->columnWidth(5), 60);
    drag(3);
    EXPECT_GT(host.list->columnWidth(3), 40); // another column follows the drag
}

TEST_F(EditListTest, AKeyInTheTransmitListEnablesTheViewsCommands)
{
    CTransmitView view;
    std::vector<tft::RowTexts> rows = NumberedRows(1);
    view.SetViewRows(rows);
    view.m_bDeleteEnabled = view.m_bEditManuallyEnabled = view.m_bTransmitEnabled = 0;
    QTest::keyClick(view.List(), Qt::Key_Down);
    EXPECT_EQ(view.m_bDeleteEnabled, 1u);
    EXPECT_EQ(view.m_bEditManuallyEnabled, 1u);
    EXPECT_EQ(view.m_bTransmitEnabled, 0u);
    g_bOffline = 0;
    // With one row the key cannot move the selection, so it is the key itself that enables the
    // commands. Transmitting is enabled only now that monitoring runs.
    QTest::keyClick(view.List(), Qt::Key_Up);
    EXPECT_EQ(view.m_bTransmitEnabled, 1u);
}

TEST_F(EditListTest, AnIntervalEditThatIsCancelledOrRefusedLeavesTheCell)
{
    struct Case {
        const char *typed;
        Qt::Key end;
        unsigned message;
    };
    // Typing writes straight into the cell, so both ends have to put 40 back: Escape silently,
    // Return because 40000 is refused with a message. Message 0 stands for none.
    const Case cases[] = {{"75", Qt::Key_Escape, 0}, {"40000", Qt::Key_Return, 63652}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        testing_support::Messages().Clear();
        auto host = TransmitHost();
        tft::RebuildList(ViewRowsOf(*host));
        host->Set(1, tft::kColType, QStringLiteral("Periodic"));
        host->Set(1, tft::kColInterval, QStringLiteral("40"));
        host->Click(1, tft::kColInterval);
        ASSERT_NE(host->list->m_pListEdit, nullptr);
        QTest::keyClicks(host->list->m_pListEdit, QLatin1String(c.typed));
        EXPECT_EQ(host->Text(1, tft::kColInterval), c.typed); // the cell follows the typing
        QTest::keyClick(host->list->m_pListEdit, c.end);
        QCoreApplication::processEvents();
        EXPECT_EQ(host->Text(1, tft::kColInterval), "40");
        EXPECT_EQ(testing_support::Messages().Ids(), c.message ? QList<unsigned>{c.message} : QList<unsigned>{});
    }
}

// Opening a cell's drop-down, by the mouse or by Alt+Down, keeps the edit, also when the window system takes the
// focus from the list's window for the drop-down (as it does without a window manager); the choice made in the
// drop-down then ends the edit with that choice.
TEST_F(EditListTest, OpeningTheDropDownKeepsTheEditUntilAChoiceIsMade)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Alt+Down" : "mouse");
        auto host = TransmitHost();
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        host->Click(0, tft::kColType);
        ASSERT_EQ(host->OpenEditor(), "list:One Shot,Periodic|One Shot");
        CListCombo *combo = host->list->m_pListCombo;
        if (byKey)
            QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        else
            QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
        ASSERT_TRUE(combo->view()->isVisible());
        // Sent directly to the combo box to imitate the window system taking the focus away; with
        // the drop-down open, this loss must not count as the end of the edit.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(combo, &away);
        QCoreApplication::processEvents();
        EXPECT_EQ(host->OpenEditor(), "list:One Shot,Periodic|One Shot") << "the edit goes on";
        EXPECT_EQ(host->Text(0, tft::kColType), "One Shot");
        // The entry is set before the drop-down closes, because closing it ends the edit with
        // whatever is selected then.
        combo->setCurrentIndex(combo->findText(QStringLiteral("Periodic")));
        combo->hidePopup();
        QCoreApplication::processEvents();
        EXPECT_EQ(host->OpenEditor(), "none");
        EXPECT_EQ(host->Text(0, tft::kColType), "Periodic");
        EXPECT_TRUE(host->list->hasFocus());
    }
}

// An editor opened on a cell marks its owner's part of the configuration changed.
TEST_F(EditListTest, AnOpenedEditorMarksItsOwnersPartChanged)
{
    enum Owner { Transmit, Responder, Filter };
    struct Case {
        Owner owner;
        int column;
        uint16_t part;
    };
    const Case cases[] = {
        {Transmit, 9, 0x04}, {Responder, 5, 0x80}, {Responder, 6, 0x80}, {Filter, 2, 0x02}, {Filter, 5, 0x02},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.owner)) + " column " + std::to_string(c.column));
        CViewMgr::GetInstance()->m_bTransmitViewOpen = c.owner == Transmit;
        g_bFrameResponderDlgOpen = c.owner == Responder;
        g_bFilterTableOpen = c.owner == Filter;
        // The transmit table opens no editor while monitoring runs, so its case needs the offline
        // state.
        g_bOffline = 1;
        const int id = c.owner == Transmit ? 1001 : c.owner == Responder ? 1112 : 1037;
        Host host(id, 2, c.owner == Filter ? 38 : 15);
        for (int col = 0; col < 15; ++col)
            host.Set(1, col, QString());
        host.Set(1, 2, QStringLiteral("Pass"));
        host.Set(1, 4, QStringLiteral("CAN - STD"));
        host.Set(1, 5, c.owner == Responder ? QStringLiteral("CH#A") : QStringLiteral("Active"));
        host.Set(1, 6, QStringLiteral("Line#"));
        host.Set(1, 7, QStringLiteral("CH#A"));
        host.Set(1, 9, QStringLiteral("One Shot"));
        // Cleared after the cells are filled and right before the click, so the mask holds what
        // the click alone has set.
        TheApp().m_wChangeMask = 0;
        host.Click(1, c.column);
        ASSERT_NE(host.OpenEditor(), "none");
        // Compared as a whole and not by a single bit, so a mark on another owner's part would
        // fail too.
        EXPECT_EQ(TheApp().m_wChangeMask, c.part);
    }
}
