/*
 * Drives the cell editors of the lists with simulated keys and focus events and checks what they
 * report. CInPlaceEdit, CListEdit and CListCombo are created for one cell, and their NmLvDispInfo
 * record goes to the nearest ancestor of the list that is an IListNotifyReceiver. The CLin editors
 * are single shared objects that are shown again for each cell; they report to the list itself and
 * tell its parent which row was edited. The helper dialogs store these reports, and Settle() runs
 * pending events before the tests read final states. Some results depend on program-wide state
 * such as g_nEditListId, which is set before the editor is created.
 */
#include "TestMain.h"

#include "SignalDatabaseBuilder.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/InPlaceEdit.h"
#include "framework/ui/controls/LinInPlaceEditors.h"
#include "framework/ui/controls/ListCombo.h"
#include "framework/ui/controls/ListNotify.h"
#include "app/MonitoringFlags.h"
#include "transmit/EditListGlobals.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QPointer>
#include <QShortcut>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
// A dialog with one list that records the notifications it receives.
class ListDialog : public QWidget, public IListNotifyReceiver {
public:
    // Five rows and twelve columns cover the cells used below, up to column 11 in the channel
    // test.
    QTableWidget *list = new QTableWidget(5, 12, this);
    QList<NmLvDispInfo> records;
    QList<int> listIds;
    ListDialog()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(list);
        // OnListNotify() receives this number as the list's identifier. It is separate from the
        // identifier passed to an editor's Create().
        framework::SetControlId(list, 1001);
        resize(600, 300);
        show();
        activateWindow();
        // Focus can only be checked in an active window, so the constructor waits for activation.
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        list->setFocus();
    }
    long OnListNotify(int listId, const NmLvDispInfo &info) override
    {
        listIds << listId;
        records << info;
        return 0;
    }
    // The rectangle is in the coordinates of the list's viewport, and Create() places the editor
    // with it.
    QRect Cell(int r, int c) const { return list->visualRect(list->model()->index(r, c)); }
};

// Runs the event queue twice, so that work posted while the first pass runs is handled too. Hiding
// and deleting an editor happen after the key or focus event that ended the edit, so checks for
// them come after this call.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
} // namespace

TEST(InPlaceEdit, EnterReportsTheTextAndEscapeANullText)
{
    ListDialog dlg;
    auto *edit = new CInPlaceEdit(2, 3, "old");
    ASSERT_TRUE(edit->Create(dlg.Cell(2, 3), dlg.list, 20));
    // The editor deletes itself once the edit ends. QPointer turns null at that moment, so the
    // test can check for it without touching the dead object.
    QPointer<CInPlaceEdit> guard = edit;
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "old");
    // The old text is selected when the editor opens, so the first character replaces it: the
    // result is "new", not "oldnew".
    QTest::keyClicks(edit, "new");
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
    ASSERT_EQ(dlg.records.size(), 1);
    EXPECT_EQ(dlg.listIds[0], 1001);
    const NmLvDispInfo &r = dlg.records[0];
    EXPECT_EQ(r.hwndFrom, dlg.list);
    // 20 is the identifier given to Create(), while listIds holds the list's own 1001.
    EXPECT_EQ(r.idFrom, 20);
    EXPECT_EQ(r.code, LVN_ENDLABELEDIT);
    EXPECT_EQ(r.iItem, 2);
    EXPECT_EQ(r.iSubItem, 3);
    EXPECT_TRUE(r.hasText);
    EXPECT_EQ(r.text, "new");
    EXPECT_TRUE(guard.isNull()); // deleted itself

    auto *second = new CInPlaceEdit(1, 1, "keep");
    second->Create(dlg.Cell(1, 1), dlg.list, 20);
    QTest::keyClicks(second, "zz");
    QTest::keyClick(second, Qt::Key_Escape);
    Settle();
    ASSERT_EQ(dlg.records.size(), 2);
    // A cancelled edit still sends a record, so the receiver must look at hasText and not treat
    // the missing text as an empty entry.
    EXPECT_FALSE(dlg.records[1].hasText);
}

TEST(InPlaceEdit, WideningStopsAtTheClientEdge)
{
    // The arguments act as left edge, width, text extent and client edge, and the result is the
    // new right edge. 10 + 50 = 60 stays while the text fits. An extent of 60 needs 65, which
    // gives 10 + 65 = 75. An extent of 500 would reach 515 and is cut to 400.
    EXPECT_EQ(framework::WidenedRight(10, 50, 30, 400), 60);   // fits: unchanged
    EXPECT_EQ(framework::WidenedRight(10, 50, 45, 55), 60);    // just fits: unchanged, even past the edge
    EXPECT_EQ(framework::WidenedRight(10, 50, 60, 400), 75);   // extent + 5
    EXPECT_EQ(framework::WidenedRight(10, 50, 500, 400), 400); // stops at the edge
    ListDialog dlg;
    auto *edit = new CInPlaceEdit(0, 0, "");
    edit->Create(QRect(10, 0, 20, 20), dlg.list, 20);
    // 200 wide letters need far more room than the 600 pixel dialog has, so the editor must stop
    // at the right edge of the viewport.
    QTest::keyClicks(edit, QString(200, QLatin1Char('W')));
    EXPECT_EQ(edit->x() + edit->width(), dlg.list->viewport()->width());
}

TEST(ListNotify, TheNearestReceivingAncestorTakesTheRecordWithTheListsIdentifier)
{
    // Each receiver returns its own number, so the value handed back by SendToListParent() tells
    // which one answered.
    struct Receiver : QWidget, IListNotifyReceiver {
        long result;
        QList<int> ids;
        explicit Receiver(long r, QWidget *parent = nullptr) : QWidget(parent), result(r) {}
        long OnListNotify(int listId, const NmLvDispInfo &) override
        {
            ids << listId;
            return result;
        }
    };
    NmLvDispInfo info;
    info.code = LVN_ENDLABELEDIT;

    QWidget alone;
    auto *orphan = new QTableWidget(&alone);
    // The only ancestor is a plain QWidget that is no receiver, so the result is 0, the same as
    // for a null list.
    EXPECT_EQ(framework::SendToListParent(orphan, info), 0); // nobody takes it
    EXPECT_EQ(framework::SendToListParent(nullptr, info), 0);

    Receiver outer(5);
    auto *inner = new Receiver(7, &outer);
    // A widget between list and receiver that takes no notifications: the search has to climb past
    // it to inner, and must stop there before it reaches outer.
    auto *frame = new QWidget(inner);
    auto *list = new QTableWidget(frame);
    framework::SetControlId(list, 1112);
    EXPECT_EQ(framework::SendToListParent(list, info), 7);
    EXPECT_EQ(inner->ids, QList<int>{1112});
    EXPECT_TRUE(outer.ids.isEmpty());
}

TEST(InPlaceEdit, EditingKeysAndCtrlKeysBelongToTheEditorOtherKeysReachTheWindowsShortcuts)
{
    // windowSees tells whether the key reaches a shortcut of the surrounding window or is kept by
    // the editor.
    struct Case {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool windowSees;
    } cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, false},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, false},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, false},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, false},
        {"F1", Qt::Key_F1, Qt::NoModifier, true},
        {"Alt+D", Qt::Key_D, Qt::AltModifier, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ListDialog dlg;
        int fired = 0;
        // Before a shortcut fires, Qt offers the key to the focused widget as a ShortcutOverride
        // event. The editor keeps a key by accepting that event; otherwise a window shortcut on
        // Delete or Enter would fire in the middle of an edit.
        auto *shortcut = new QShortcut(QKeySequence(c.key | c.modifiers), &dlg);
        QObject::connect(shortcut, &QShortcut::activated, [&] { ++fired; });
        auto *edit = new CInPlaceEdit(0, 1, "abc");
        ASSERT_TRUE(edit->Create(dlg.Cell(0, 1), dlg.list, 20));
        QTest::keyClick(edit, c.key, c.modifiers);
        EXPECT_EQ(fired, c.windowSees ? 1 : 0);
        // Lets an editor that ended delete itself while its dialog still exists.
        Settle();
    }
}

TEST(InPlaceEdit, DeleteEditsTheTextAndTheEditEndsOnceWithItsLength)
{
    ListDialog dlg;
    auto *edit = new CInPlaceEdit(4, 2, "abcd");
    ASSERT_TRUE(edit->Create(dlg.Cell(4, 2), dlg.list, 20));
    // Home drops the initial selection and puts the cursor before the "a". Without it, Delete
    // would remove the whole selected text instead of one character.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "bcd");
    // A second focus loss before the editor is gone reports nothing more.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    // sendEvent() delivers at once, so both focus losses arrive before the editor's deletion,
    // which waits for the event loop. Only the first one may report.
    QCoreApplication::sendEvent(edit, &out);
    QCoreApplication::sendEvent(edit, &out);
    Settle();
    ASSERT_EQ(dlg.records.size(), 1);
    EXPECT_EQ(dlg.records[0].text, "bcd");
    // The length of "bcd", the text as edited, not of the original "abcd".
    EXPECT_EQ(dlg.records[0].cchTextMax, 3);
    EXPECT_EQ(dlg.records[0].mask, LVIF_TEXT);
}

TEST(InPlaceEdit, APopupTakingTheFocusDoesNotEndTheEdit)
{
    ListDialog dlg;
    auto *edit = new CInPlaceEdit(0, 0, "x");
    ASSERT_TRUE(edit->Create(dlg.Cell(0, 0), dlg.list, 20));
    QPointer<CInPlaceEdit> guard = edit;
    // The focus reason is what separates a popup, such as a context menu, from a real loss of
    // focus. If the reason were ignored, opening the menu would end the edit.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(edit, &popup);
    Settle();
    EXPECT_TRUE(dlg.records.isEmpty());
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(edit->isVisible());
    // Ending the edit in the normal way afterwards shows that the popup left the editor fully
    // working.
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
    EXPECT_EQ(dlg.records.size(), 1);
}

TEST(InPlaceEdit, CreationWithoutAListFails)
{
    // These editors live on the stack, which works because a failed Create() starts no edit and so
    // nothing deletes them.
    CInPlaceEdit edit(0, 0, "x");
    EXPECT_FALSE(edit.Create(QRect(0, 0, 20, 20), nullptr, 20));
    CListEdit number(0, 0, "5");
    EXPECT_FALSE(number.Create(QRect(0, 0, 20, 20), nullptr, 1011));
}

TEST(ListEdit, IntervalLimitsAndReceivers)
{
    // 30000 is the largest value accepted: 30001 gives a message and no record, so the cell keeps
    // its value. The list identifier decides whether there is a record at all, and an open
    // transmit view turns an empty entry into "1".
    struct Case {
        const char *typed;
        uint32_t listId;
        bool transmitOpen;
        int records;
        const char *text;
        int messages;
    } cases[] = {
        {"30000", 1001, false, 1, "30000", 0},
        {"30001", 1001, false, 0, "", 1},
        {"0", 1112, false, 1, "0", 0},
        {"", 1001, true, 1, "1", 0},
        {"250", 1500, false, 0, "", 0}, // the receive filter table's list hears
                                        // nothing
        {"", 1001, false, 1, "", 0},    // "1" only while the transmit frame table view is open
    };
    for (const Case &c : cases) {
        ListDialog dlg;
        testing_support::Messages().Clear();
        // CListEdit takes the identifier it reports from this global: idFrom below equals it,
        // although Create() is given 1011 and the list itself stays 1001.
        g_nEditListId = c.listId;
        CViewMgr::GetInstance()->m_bTransmitViewOpen = c.transmitOpen;
        auto *edit = new CListEdit(1, 9, "500");
        edit->Create(dlg.Cell(1, 9), dlg.list, 1011);
        // The start value "500" is removed first, because rows with an empty typed text send no
        // keys and would otherwise report "500".
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        Settle();
        ASSERT_EQ(dlg.records.size(), c.records) << c.typed;
        if (c.records) {
            EXPECT_EQ(dlg.records[0].text, QString::fromLatin1(c.text)) << c.typed;
            EXPECT_EQ(dlg.records[0].idFrom, int(c.listId));
        }
        EXPECT_EQ(testing_support::Messages().Count(), c.messages) << c.typed;
        if (c.messages) {
            EXPECT_EQ(testing_support::Messages().Ids().first(), 63652u);
        }
    }
}

TEST(ListEdit, EscapeTellsTheTableListsOfTheCancelAndKeepsTheCell)
{
    // The same lists that receive a new value also hear of the cancel. For 1500 neither is sent.
    struct Case {
        uint32_t listId;
        int records;
    } cases[] = {{1001, 1}, {1112, 1}, {1500, 0}};
    for (const Case &c : cases) {
        ListDialog dlg;
        g_nEditListId = c.listId;
        auto *edit = new CListEdit(1, 9, "500");
        edit->Create(dlg.Cell(1, 9), dlg.list, 1011);
        QTest::keyClicks(edit, "7");
        QTest::keyClick(edit, Qt::Key_Escape);
        Settle();
        ASSERT_EQ(dlg.records.size(), c.records) << c.listId;
        if (c.records) {
            EXPECT_FALSE(dlg.records[0].hasText);
            // The text is null and not just empty. An empty string is a valid result of an edit,
            // as the interval test shows.
            EXPECT_TRUE(dlg.records[0].text.isNull());
            EXPECT_EQ(dlg.records[0].idFrom, int(c.listId));
        }
    }
}

TEST(ListCombo, ReportsTheChoiceAndCancelsOnF5)
{
    ListDialog dlg;
    const QStringList entries = {"One Shot", "Periodic"};
    auto *combo = new CListCombo(3, 8, &entries, 0);
    ASSERT_TRUE(combo->Create(dlg.Cell(3, 8), dlg.list, 1012));
    EXPECT_TRUE(combo->hasFocus());
    // Changing the selection is not an edit yet. The single record found after Return shows that
    // only the key reports the choice.
    combo->setCurrentIndex(1);
    QTest::keyClick(combo, Qt::Key_Return);
    Settle();
    ASSERT_EQ(dlg.records.size(), 1);
    EXPECT_EQ(dlg.records[0].text, "Periodic");
    EXPECT_EQ(dlg.records[0].iItem, 3);
    EXPECT_EQ(dlg.records[0].iSubItem, 8);
    EXPECT_FALSE(combo->isVisible());
    delete combo; // the owner deletes it

    auto *second = new CListCombo(3, 8, &entries, 1);
    second->Create(dlg.Cell(3, 8), dlg.list, 1012);
    // F5 ends the combo without a choice, in the same form as Escape in the edits: a record
    // without text.
    QTest::keyClick(second, Qt::Key_F5);
    Settle();
    ASSERT_EQ(dlg.records.size(), 2);
    EXPECT_FALSE(dlg.records[1].hasText);
    EXPECT_TRUE(dlg.records[1].text.isNull());
    delete second;
}

namespace {
// Writes a database with one remote frame (RTR_bit 1). Its identifier 256 is 0x100, which matches
// the cell text "100" read as a hexadecimal number.
QString MakeChannelDb(const QTemporaryDir &dir)
{
    const QString path = dir.filePath("ch2.db");
    testing_support::SignalDatabaseBuilder db(path);
    db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym RTR_bit RepetationRate PrmMapID DataCount",
            {{256, 1, "Engine", "ENG1", 1, 100, 3, 8}});
    return path;
}
} // namespace

TEST(ListCombo, ChannelChangeLooksTheAcronymUpInTheChannelDatabase)
{
    QTemporaryDir dir;
    CDataSourceRegistry::Instance().Register("DatabaseOnChanTwo", MakeChannelDb(dir));
    CDbMgr::GetInstance()->InitSlotNames(12);
    // Index 1 is the second channel, the one the database above was registered for and whose name
    // the cells and the combo use.
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[1] = 1;
    CViewMgr::GetInstance()->m_bTransmitViewOpen = 1;
    g_bOffline = 1;

    ListDialog dlg; // stands for the transmit frame table list
    // The table owns its items, and setItem() deletes the one it replaces, so cells can be set
    // again and again.
    auto set = [&](int r, int c, const QString &t) { dlg.list->setItem(r, c, new QTableWidgetItem(t)); };
    set(0, 1, "1");
    set(0, 2, "100");
    set(0, 4, "CAN - STD");
    set(0, 7, g_astrChannelNames[1]);
    set(0, 11, "64");
    uint32_t ready[12] = {};
    int rebuilt = 0;
    // The combo reaches the transmit table only through these callbacks, so a plain QTableWidget
    // can take the table's place here.
    TransmitTableLink link;
    link.hasActiveChildView = [] { return true; };
    // A cell without an item reads as an empty text. The acronym cell in column 5 starts that way
    // and is first filled by the combo.
    link.cellText = [&](int r, int c) { return dlg.list->item(r, c) ? dlg.list->item(r, c)->text() : QString(); };
    link.setCellText = [&](int r, int c, const QString &t) { set(r, c, t); };
    link.recordSetsReady = ready;
    link.rebuildHotKeyFrameList = [&] { ++rebuilt; };
    CListCombo::SetTransmitTableLink(link);

    const QStringList channels = {g_astrChannelNames[0], g_astrChannelNames[1]};
    auto *combo = new CListCombo(0, 7, &channels, 1);
    combo->Create(dlg.Cell(0, 7), dlg.list, 1012);
    // The selection is already on the second channel and is not changed, so Return alone starts
    // the lookup and the updates checked below.
    QTest::keyClick(combo, Qt::Key_Return);
    Settle();
    EXPECT_EQ(dlg.list->item(0, 5)->text(), "ENG1");
    // Only the entry of the chosen channel is marked; the first channel's entry stays 0.
    EXPECT_EQ(ready[1], 1u);
    EXPECT_EQ(ready[0], 0u);
    EXPECT_EQ(TheApp().m_strEditChannelName, g_astrChannelNames[1]);
    EXPECT_EQ(rebuilt, 1);
    delete combo;

    set(0, 11, "0"); // not a remote frame: no such frame, the identifier text is shown
    auto *again = new CListCombo(0, 7, &channels, 1);
    again->Create(dlg.Cell(0, 7), dlg.list, 1012);
    QTest::keyClick(again, Qt::Key_Return);
    Settle();
    // The database holds identifier 0x100 only as a remote frame, so the lookup without the remote
    // flag finds no row and the acronym is replaced by the identifier text.
    EXPECT_EQ(dlg.list->item(0, 5)->text(), "100");
    delete again;
}

namespace {
// Here the list is the receiver itself, unlike ListDialog, where the parent takes the records.
class LinList : public QTableWidget, public IListNotifyReceiver {
public:
    using QTableWidget::QTableWidget;
    QList<NmLvDispInfo> records;
    long OnListNotify(int, const NmLvDispInfo &info) override
    {
        records << info;
        return 0;
    }
};
// The parent of a LinList learns only the row of an edited cell, while the text goes to the list.
// A change therefore shows up both in list->records and in edited.
class LinDialog : public QWidget, public ILinListParent {
public:
    LinList *list = new LinList(4, 3, this);
    QList<int> edited;
    LinDialog()
    {
        list->resize(400, 200);
        resize(420, 220);
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }
    void OnLinListGetItems(int, QStringList *items) override { *items = {"Off", "On"}; }
    void OnLinListCellEdited(int row) override { edited << row; }
};
} // namespace

TEST(LinInPlaceEdit, ReportsEveryChangeAndRefusesInvalidCharacters)
{
    LinDialog dlg;
    CLinInPlaceEdit *edit = CLinInPlaceEdit::GetInstance();
    EXPECT_EQ(CLinInPlaceEdit::GetInstance(), edit);
    // The two numbers before the character set are row 2 and column 2, and "1" is the start text.
    // Only characters of the set can be typed.
    ASSERT_TRUE(edit->ShowEditCtrl(0x1C0, QRect(0, 0, 80, 20), dlg.list, 0, 2, 2, "-0123456789.", "1"));
    QTest::keyClicks(edit, "-a5");
    EXPECT_EQ(edit->text(), "-5");
    // The "-" replaces the selected "1", the "a" is refused and the "5" is added. Three keys thus
    // give two changes, and a refused key reports nothing.
    ASSERT_EQ(dlg.list->records.size(), 2);
    EXPECT_EQ(dlg.list->records.last().code, LINLIST_TEXT_CHANGED);
    EXPECT_EQ(dlg.list->records.last().text, "-5");
    EXPECT_EQ(dlg.edited, (QList<int>{2, 2}));
    QApplication::clipboard()->setText("12x");
    // Pasting is all or nothing: the "x" makes the editor refuse the whole text and not just that
    // character, so the "12" is not inserted either.
    edit->PasteChecked();
    EXPECT_EQ(edit->text(), "-5");
    QApplication::clipboard()->setText("12");
    edit->PasteChecked();
    EXPECT_EQ(edit->text(), "-512");
    // Backspace is no character of the set, but it edits.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "-51");
    EXPECT_EQ(dlg.list->records.last().text, "-51");

    // Any character with an empty set, but no paste at all.
    edit->ShowEditCtrl(0x1C0, QRect(0, 0, 80, 20), dlg.list, 0, 1, 2, "", "");
    QTest::keyClicks(edit, "a!");
    EXPECT_EQ(edit->text(), "a!");
    edit->PasteChecked();
    EXPECT_EQ(edit->text(), "a!");
    // Removes the shared editor while the dialog still exists, so that the next test starts with a
    // fresh one.
    CLinInPlaceEdit::DeleteInstance();
}

TEST(LinInPlaceCombo, SelectionChangesReportAndEscapeKeepsTheStoredText)
{
    LinDialog dlg;
    CLinInPlaceCombo *combo = CLinInPlaceCombo::GetInstance();
    const QStringList entries = {"Off", "On", "Error"};
    combo->ShowComboCtrl(0x508008C3, QRect(0, 0, 80, 200), dlg.list, 0, 1, 2, &entries, "", 0);
    EXPECT_EQ(combo->m_strWindowText, "Off");
    // The combo takes one line of the rectangle; the drop-down shows as many lines as the rest holds.
    const int line = combo->height();
    // The two checks together pin the number of lines from both sides. With a line of 20 the rest
    // is 180, so 9 passes both: 9 * 20 = 180 fits and 10 * 20 = 200 does not.
    EXPECT_LE(combo->maxVisibleItems() * line, 200 - line);
    EXPECT_GT((combo->maxVisibleItems() + 1) * line, 200 - line);
    // Filling the combo and choosing its first entry are not changes by the user and must not be
    // reported.
    EXPECT_TRUE(dlg.list->records.isEmpty());
    combo->setCurrentIndex(1);
    ASSERT_EQ(dlg.list->records.size(), 1);
    EXPECT_EQ(dlg.list->records[0].code, LVN_ENDLABELEDIT);
    EXPECT_EQ(dlg.list->records[0].text, "On");
    QTest::keyClick(combo, Qt::Key_Escape);
    combo->setCurrentIndex(2);
    // Entry 2 is "Error", but Escape has switched the report back to the text stored when the
    // combo was shown. The choice of "On" in between did not alter that stored text.
    EXPECT_EQ(dlg.list->records.last().text, "Off"); // after Escape: the stored window text
    EXPECT_EQ(dlg.edited, (QList<int>{1, 1}));
    CLinInPlaceCombo::DeleteInstance();
}

TEST(LinInPlaceEditors, EndKeysBelongToTheEditorOtherKeysReachTheWindowsShortcuts)
{
    struct Case {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool windowSees;
    } cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, false},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, false},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
        {"F1", Qt::Key_F1, Qt::NoModifier, true},
        {"Alt+D", Qt::Key_D, Qt::AltModifier, true},
    };
    const QStringList entries = {"Off", "On"};
    for (const Case &c : cases) {
        // Both editors must treat the keys alike, so each row runs once with each of them.
        for (bool useCombo : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (useCombo ? " in the combo" : " in the edit"));
            LinDialog dlg;
            int fired = 0;
            auto *shortcut = new QShortcut(QKeySequence(c.key | c.modifiers), &dlg);
            QObject::connect(shortcut, &QShortcut::activated, [&] { ++fired; });
            QWidget *editor = nullptr;
            if (useCombo) {
                CLinInPlaceCombo *combo = CLinInPlaceCombo::GetInstance();
                ASSERT_TRUE(combo->ShowComboCtrl(0, QRect(0, 0, 80, 100), dlg.list, 0, 0, 2, &entries, "", 0));
                editor = combo;
            } else {
                CLinInPlaceEdit *edit = CLinInPlaceEdit::GetInstance();
                ASSERT_TRUE(edit->ShowEditCtrl(0, QRect(0, 0, 80, 20), dlg.list, 0, 0, 2, "", "1"));
                editor = edit;
            }
            ASSERT_TRUE(editor->hasFocus());
            QTest::keyClick(editor, c.key, c.modifiers);
            EXPECT_EQ(fired, c.windowSees ? 1 : 0);
            Settle();
            // Both are deleted although only one was created in this pass, so DeleteInstance() is
            // also called where no instance exists.
            CLinInPlaceEdit::DeleteInstance();
            CLinInPlaceCombo::DeleteInstance();
        }
    }
}

TEST(LinInPlaceEditors, EnterGivesTheFocusToTheListAndTheEditorGoes)
{
    LinDialog dlg;
    CLinInPlaceEdit *edit = CLinInPlaceEdit::GetInstance();
    ASSERT_TRUE(edit->ShowEditCtrl(0, QRect(0, 0, 80, 20), dlg.list, 0, 1, 2, "", "12"));
    EXPECT_EQ(edit->selectedText(), "12");
    QTest::keyClick(edit, Qt::Key_Return);
    // The focus moves while the key is being handled, so it can be checked at once. The editor
    // hides only afterwards, hence the Settle() before the next check.
    EXPECT_TRUE(dlg.list->hasFocus());
    Settle();
    // The editor is hidden and not deleted, which is why the pointer can still be used here and
    // shown again below.
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(dlg.list->records.isEmpty()); // the focus loss reports nothing

    // Shown again for the next edit: the same object.
    ASSERT_TRUE(edit->ShowEditCtrl(0, QRect(0, 0, 80, 20), dlg.list, 0, 2, 2, "", "7"));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "7");
    // A null list is refused here too, even though the shared editor already exists.
    EXPECT_FALSE(edit->ShowEditCtrl(0, QRect(0, 0, 80, 20), nullptr, 0, 2, 2, "", "7"));
    CLinInPlaceEdit::DeleteInstance();
}

TEST(LinInPlaceEditors, TheCombosDropDownKeepsItOpenAndClosingItEndsTheEdit)
{
    LinDialog dlg;
    // The drop-down takes the focus as a popup; closing it gives the focus to the list, and the combo goes.
    CLinInPlaceCombo *combo = CLinInPlaceCombo::GetInstance();
    const QStringList entries = {"Off", "On"};
    ASSERT_TRUE(combo->ShowComboCtrl(0, QRect(0, 0, 80, 100), dlg.list, 0, 0, 2, &entries, "", 0));
    combo->showPopup();
    ASSERT_TRUE(combo->view()->isVisible());
    Settle();
    // Proves that the focus really left the combo. Otherwise its staying visible would say nothing
    // about how it treats a focus loss.
    ASSERT_FALSE(combo->hasFocus());
    EXPECT_TRUE(combo->isVisible());
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
    Settle();
    EXPECT_TRUE(dlg.list->hasFocus());
    EXPECT_FALSE(combo->isVisible());
    // Closing the drop-down without choosing an entry ends the edit without a record.
    EXPECT_TRUE(dlg.list->records.isEmpty());
    CLinInPlaceCombo::DeleteInstance();
}

TEST(LinInPlaceCombo, EachShowReplacesTheEntriesAndTakesTheWindowText)
{
    // An index of 0 or more wins: "typed" with index 2 gives "Error". With -1 a non-empty current
    // text is taken, and if that is empty too, the text of the previous show stays. The third row
    // expects "B" for that reason, so the order of the rows matters.
    struct Case {
        const char *what;
        QStringList entries;
        const char *currentText;
        int currentIndex;
        const char *windowText;
    } cases[] = {
        {"entry at the index", {"Off", "On", "Error"}, "typed", 2, "Error"},
        {"current text without an index", {"A", "B"}, "B", -1, "B"},
        {"previous text stays", {"X"}, "", -1, "B"},
        {"a shorter list", {"One"}, "", 0, "One"},
    };
    LinDialog dlg;
    // One object serves all rows, so entries left over from a longer list would show up in the
    // comparison with c.entries.
    CLinInPlaceCombo *combo = CLinInPlaceCombo::GetInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(combo->ShowComboCtrl(0, QRect(0, 0, 80, 100), dlg.list, 0, 1, 2, &c.entries,
                                         QString::fromLatin1(c.currentText), c.currentIndex));
        EXPECT_EQ(combo->m_lstDropDown, c.entries);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        EXPECT_EQ(shown, c.entries);
        EXPECT_EQ(combo->currentIndex(), c.currentIndex);
        EXPECT_EQ(combo->m_strWindowText, c.windowText);
    }
    EXPECT_TRUE(dlg.list->records.isEmpty()); // selections by the program are not reported
    CLinInPlaceCombo::DeleteInstance();
}
