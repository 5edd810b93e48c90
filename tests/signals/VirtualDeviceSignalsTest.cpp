// "Add / Edit Signal(s)" and its shared list control: the opening on the non-diagnostic CAN - STD frames, the
// identifier texts of both protocols, embedded identifiers sorted as text, a frame's own parameter map before the
// embedded one, attach and detach written at once (twice attached, once detached), a signal that cannot be
// confirmed shown but not stored, the attached list reached through frames and embedded identifiers, the closing
// flag, and the columns the list control keeps hidden for each host; the Signals button of "Virtual Device" with
// its button states.
#include "signals/ui/VirtualDeviceSignals.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/TableQuery.h"
#include "framework/OzmGlobalsMgr.h"
#include "signals/ui/VirtualDevice.h"
#include "database/ui/VirtualSignalListCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using testing_support::Messages;
using testing_support::SignalDatabaseBuilder;

// A slot other than 0, so code that fell back to the first slot would be noticed. It is zero-based
// and therefore belongs to the channel named "CH2".
constexpr int kSlot = 1;

// The fixture registers its file under this name, the one CDbMgr lists for the slot, so the dialog
// and the checks read the same database.
QString Dsn()
{
    return QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]);
}

// Each test gets a new database in its own temporary directory, so attachments written by one test
// do not reach the next. The dialog flags and the database manager are shared globals and are set
// up or cleared here.
class VirtualDeviceSignalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Messages().Clear();
        CDbMgr *db = CDbMgr::GetInstance();
        db->InitSlotNames(12);
        path = dir.filePath(QStringLiteral("s.mdb"));
        // Frames: 007 with map 1; 100 laid out by its embedded identifiers 10, 2 and 5 (maps 3, 2 and 5); 200
        // with its own map 5 and an embedded identifier whose map 6 it never uses; a diagnostic 7DF; an
        // extended 123. Map 1 holds two signals at byte 0 bit 0: the first of them is the one found again.
        SignalDatabaseBuilder(path)
            .Rows("CommandId", "MsgId ProtocolId Acronym DiagFlag PrmMapID",
                  {{0x100, 1, "MUX", 0, 0},
                   {0x7, 1, "ENG", 0, 1},
                   {0x200, 1, "FIX", 0, 5},
                   {0x7DF, 1, "DIAG", 1, 4},
                   {0x123, 2, "EXT", 0, 7}})
            .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId",
                  {{0x100, 1, 0x10, 3}, {0x100, 1, 0x2, 2}, {0x100, 1, 0x5, 5}, {0x200, 1, 0x1, 6}})
            .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                  {{1, 0, 0, 10},
                   {1, 1, 4, 11},
                   {1, 0, 0, 12},
                   {2, 0, 0, 20},
                   {3, 3, 2, 30},
                   {5, 2, 0, 50},
                   {6, 0, 0, 60},
                   {4, 0, 0, 40},
                   {7, 0, 0, 70}})
            .Rows("Parameters", "ParamId ParameterAcronym",
                  {{10, "Rpm"},
                   {11, "Load"},
                   {12, "Alias"},
                   {20, "ModeA"},
                   {30, "ModeB"},
                   {50, "Fixed"},
                   {60, "Wrong"},
                   {40, "DiagSig"},
                   {70, "ExtSig"}})
            .Rows("VirtualDevMap", "VirtualDevId VirtualDevName", {{1, "ECU"}, {2, "BCM"}})
            .Rows("VirtualDevSig", "VirtualDevId ParamId", {{1, 10}, {2, 11}, {1, 20}, {1, 50}, {1, 99}});
        // The builder above is a temporary that ends with its statement, so the file is finished
        // before it is registered.
        CDataSourceRegistry::Instance().Register(Dsn(), path);
        // Assigning by index needs an existing element, and the tests use slots 1 and 5, so the
        // list is filled up to twelve entries first.
        while (db->m_astrDbFileNames.size() < 12)
            db->m_astrDbFileNames.append(QString());
        db->m_astrDbFileNames[kSlot] = path;
        for (int c = 0; c < 12; ++c)
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
    }
    void TearDown() override
    {
        // Most tests open the dialog by calling OnInitDialog and do not run it to a close, so its
        // flag could stay set and hide columns of lists created by a later test.
        COzmGlobalsMgr::GetInstance()->m_bVirtualSignalsDlgOpen = 0;
        COzmGlobalsMgr::GetInstance()->m_bSelectFramesDlgOpen = 0;
    }
    // Reads the table itself instead of the dialog's list, which shows what was really stored.
    // Each row becomes "device:parameter", so device 1 with parameter 10 gives "1:10", in the
    // order the query returns them. Filtering by "2:" picks device 2, which works because only
    // devices 1 and 2 occur.
    QStringList Attachments() const
    {
        CTableQuery q(Dsn(), QStringLiteral("VirtualDevSig"),
                      {QStringLiteral("VirtualDevId"), QStringLiteral("ParamId")});
        q.ReadAll();
        QStringList out;
        for (const auto &row : q.m_aRows)
            out << row[0].toString() + QLatin1Char(':') + row[1].toString();
        return out;
    }
    // The inputs must be set before OnInitDialog, which fills the controls from them. No event
    // loop runs, so a test can call the handlers one after the other. The device name is plain
    // text for the edit field and stays "ECU" for device 2 as well.
    void Open(CVirtualDeviceSignals &d, int32_t device = 1)
    {
        d.m_nVirtualDevId = device;
        d.m_nDbSlot = kSlot;
        d.m_strDeviceName = QStringLiteral("ECU");
        d.m_strChannelName = QStringLiteral("CH2");
        d.OnInitDialog();
    }
    static QStringList Entries(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // Each row's cells joined by blanks.
    static QStringList RowsOf(const QTableWidget *list)
    {
        QStringList out;
        for (int r = 0; r < list->rowCount(); ++r) {
            QStringList cells;
            // A cell without an item counts as empty text. A row whose second cell is empty
            // therefore ends in a blank, as in "ENG_Alias ".
            for (int c = 0; c < list->columnCount(); ++c)
                cells << (list->item(r, c) != nullptr ? list->item(r, c)->text() : QString());
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
    // Selects an entry by its text and then calls the handler itself, as a user's choice would. A
    // text that is not in the list fails the test, but the assertion leaves only this helper, so
    // the caller goes on.
    static void Choose(QComboBox *combo, const QString &text, const std::function<void()> &handler)
    {
        const int at = combo->findText(text);
        ASSERT_GE(at, 0) << qPrintable(text);
        combo->setCurrentIndex(at);
        handler();
    }
    static void SelectRows(QTableWidget *list, std::initializer_list<int> rows)
    {
        // The selection below only adds rows, so what was selected before has to be cleared first.
        list->clearSelection();
        for (int r : rows)
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QTemporaryDir dir;
    QString path;
};

// Parameter 50 shows why a signal can be listed twice: its map 5 belongs to frame 200 directly and
// to embedded identifier 5 of frame 100, giving FIX_Fixed and MUX_Fixed from a single attachment.
TEST_F(VirtualDeviceSignalsTest, OpeningShowsTheFirstNonDiagnosticStandardFrameAndTheAttachedSignals)
{
    CVirtualDeviceSignals d;
    Open(d);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bVirtualSignalsDlgOpen, 1u);
    EXPECT_EQ(d.DeviceEdit()->text(), QStringLiteral("ECU"));
    EXPECT_TRUE(d.DeviceEdit()->isReadOnly());
    EXPECT_EQ(d.ChannelEdit()->text(), QStringLiteral("CH2"));
    EXPECT_EQ(d.ProtocolCombo()->currentText(), QStringLiteral("CAN - STD"));
    EXPECT_TRUE(d.NonDiagRadio()->isChecked());
    EXPECT_FALSE(d.DiagRadio()->isChecked());
    // The table holds 100 before 7, but the list is sorted. 7DF is left out as diagnostic and 123
    // as extended.
    EXPECT_EQ(Entries(d.FrameIdCombo()), (QStringList{"007", "100", "200"}));
    EXPECT_EQ(d.FrameIdCombo()->currentText(), QStringLiteral("007"));
    EXPECT_EQ(d.m_strFrameAcronym, QStringLiteral("ENG"));
    EXPECT_FALSE(d.EmbeddedIdCombo()->isEnabled());
    // Acronym, start byte and start bit of the three entries of map 1, in the order of the map.
    EXPECT_EQ(RowsOf(d.AvailableList()), (QStringList{"Rpm 0 0", "Load 1 4", "Alias 0 0"}));
    // Reached through its frame, through its embedded identifier, and both ways (listed twice); the attachment
    // of a parameter that has no map gives no row, and another device's attachments none either.
    EXPECT_EQ(RowsOf(d.AttachedList()), (QStringList{"ENG_Rpm 10", "MUX_ModeA 20", "FIX_Fixed 50", "MUX_Fixed 50"}));
    EXPECT_TRUE(d.SelectButton()->isEnabled());
    EXPECT_TRUE(d.DeselectButton()->isEnabled());
    // The data columns are there but take no width.
    EXPECT_EQ(d.AvailableList()->columnCount(), 3);
    EXPECT_EQ(d.AvailableList()->horizontalHeaderItem(0)->text(),
              QStringLiteral("Available Signal(s) (Signal Acronym)"));
    EXPECT_EQ(d.AttachedList()->horizontalHeaderItem(0)->text(),
              QStringLiteral("Attached Signal(s) (Frame Acronym _ Signal Acronym)"));
    EXPECT_EQ(d.AvailableList()->columnWidth(0), 283);
    EXPECT_EQ(d.AvailableList()->columnWidth(1), 0);
    EXPECT_EQ(d.AvailableList()->columnWidth(2), 0);
    EXPECT_EQ(d.AttachedList()->columnWidth(1), 0);
}

// Checks both sides of the limit: 50 characters are shown in full, while 51 are cut to the first
// directory, two dots and the file name.
TEST_F(VirtualDeviceSignalsTest, CaptionShowsThePathWholeUpTo50Characters)
{
    // 3 + 41 + 6 characters make 50; one more "b" in the next path makes 51.
    const QString fifty = QStringLiteral("/a/") + QString(41, QLatin1Char('b')) + QStringLiteral("/c.mdb");
    const QString fiftyOne = QStringLiteral("/a/") + QString(42, QLatin1Char('b')) + QStringLiteral("/c.mdb");
    ASSERT_EQ(fifty.size(), 50);
    const struct {
        QString path;
        QString caption;
    } rows[] = {
        {fifty, QStringLiteral("Add / Edit Signal(s) - [DB =") + fifty + QStringLiteral("]")},
        {fiftyOne, QStringLiteral("Add / Edit Signal(s) - [DB =/a/../c.mdb]")},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.path.toStdString());
        // Only the file name kept for the slot changes. The data source still leads to the
        // fixture's database, so the dialog can load although no file exists under this path.
        CDbMgr::GetInstance()->m_astrDbFileNames[kSlot] = r.path;
        CVirtualDeviceSignals d;
        d.m_nDbSlot = kSlot;
        d.OnInitDialog();
        EXPECT_EQ(d.windowTitle(), r.caption);
    }
}

// One dialog goes through the cases in order, so each starts from what the one before left behind.
// The last returns to the opening state after a case without frames, which shows that the lists
// and buttons recover.
TEST_F(VirtualDeviceSignalsTest, ProtocolAndFrameTypeListTheirFramesByTheirIdentifierTexts)
{
    struct Case {
        const char *what;
        const char *protocol;
        bool diagnostic;
        QStringList frames;
        QStringList available;
    };
    const Case cases[] = {
        {"extended, not diagnostic: eight digits", "CAN - EXT", false, {"00000123"}, {"ExtSig 0 0"}},
        {"standard, diagnostic", "CAN - STD", true, {"7DF"}, {"DiagSig 0 0"}},
        {"extended, diagnostic: none", "CAN - EXT", true, {}, {}},
        {"standard, not diagnostic: three digits",
         "CAN - STD",
         false,
         {"007", "100", "200"},
         {"Rpm 0 0", "Load 1 4", "Alias 0 0"}},
    };
    CVirtualDeviceSignals d;
    Open(d);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The frame type is switched before the protocol, and only if it differs. On the way to
        // the second case the dialog therefore passes through extended diagnostic frames, of which
        // there are none.
        if (c.diagnostic != d.DiagRadio()->isChecked()) {
            if (c.diagnostic)
                d.OnDiagFrame();
            else
                d.OnNonDiagFrame();
        }
        Choose(d.ProtocolCombo(), QString::fromLatin1(c.protocol), [&] { d.OnSelChangeProtocol(); });
        EXPECT_EQ(d.DiagRadio()->isChecked(), c.diagnostic);
        EXPECT_EQ(d.NonDiagRadio()->isChecked(), !c.diagnostic);
        EXPECT_EQ(Entries(d.FrameIdCombo()), c.frames);
        // Without a frame there is nothing to choose or attach, so the frame list and the Select
        // button are disabled.
        EXPECT_EQ(d.FrameIdCombo()->isEnabled(), !c.frames.isEmpty());
        EXPECT_EQ(RowsOf(d.AvailableList()), c.available);
        EXPECT_EQ(d.SelectButton()->isEnabled(), !c.available.isEmpty());
        // Embedded identifiers of an earlier frame must not stay behind when no frame is left.
        if (c.frames.isEmpty()) {
            EXPECT_FALSE(d.EmbeddedIdCombo()->isEnabled());
            EXPECT_EQ(d.EmbeddedIdCombo()->count(), 0);
        }
    }
}

// The way from a frame to its signals: a frame's own map decides if it has one, otherwise the map
// of the chosen embedded identifier does.
TEST_F(VirtualDeviceSignalsTest, EmbeddedIdentifiersAreSortedAsTextAndAFramesOwnMapComesFirst)
{
    CVirtualDeviceSignals d;
    Open(d);
    Choose(d.FrameIdCombo(), QStringLiteral("100"), [&] { d.OnSelChangeFrameId(); });
    EXPECT_EQ(d.m_strFrameAcronym, QStringLiteral("MUX"));
    EXPECT_TRUE(d.EmbeddedIdCombo()->isEnabled());
    // The identifiers are hexadecimal texts and sort as such: "10" comes before "2", although 0x10
    // is the largest of the three.
    EXPECT_EQ(Entries(d.EmbeddedIdCombo()), (QStringList{"10", "2", "5"}));
    EXPECT_EQ(d.EmbeddedIdCombo()->currentText(), QStringLiteral("10"));
    // The first entry is chosen at once: identifier 10 leads to map 3, whose only signal lies at
    // byte 3, bit 2.
    EXPECT_EQ(RowsOf(d.AvailableList()), (QStringList{"ModeB 3 2"}));
    Choose(d.EmbeddedIdCombo(), QStringLiteral("2"), [&] { d.OnSelChangeEmbeddedId(); });
    EXPECT_EQ(RowsOf(d.AvailableList()), (QStringList{"ModeA 0 0"}));

    // Frame 200 has map 5 of its own: its embedded identifier's map 6 is never shown.
    Choose(d.FrameIdCombo(), QStringLiteral("200"), [&] { d.OnSelChangeFrameId(); });
    EXPECT_EQ(Entries(d.EmbeddedIdCombo()), (QStringList{"1"}));
    EXPECT_EQ(RowsOf(d.AvailableList()), (QStringList{"Fixed 2 0"}));
    // Picking the identifier explicitly runs the handler again, and the frame's own map must still
    // win.
    Choose(d.EmbeddedIdCombo(), QStringLiteral("1"), [&] { d.OnSelChangeEmbeddedId(); });
    EXPECT_EQ(RowsOf(d.AvailableList()), (QStringList{"Fixed 2 0"}));
}

// Uses device 2, which starts with a single attachment, so each change is easy to see in both the
// list and the table.
TEST_F(VirtualDeviceSignalsTest, AttachingTwiceStoresTwoRowsAndDetachingOneLeavesTheOther)
{
    CVirtualDeviceSignals d;
    Open(d, 2);
    EXPECT_EQ(RowsOf(d.AttachedList()), (QStringList{"ENG_Load 11"}));
    // The same selected row is attached twice without selecting it again. Duplicates are allowed:
    // each call adds a row to the list and one to the table.
    SelectRows(d.AvailableList(), {0});
    d.OnSelect();
    d.OnSelect();
    // The index of the row added last: Load is row 0 and the two Rpm rows are 1 and 2.
    EXPECT_EQ(d.m_nNewAttachedRow, 2);
    EXPECT_EQ(RowsOf(d.AttachedList()), (QStringList{"ENG_Load 11", "ENG_Rpm 10", "ENG_Rpm 10"}));
    // The available row stays, and stays selected.
    EXPECT_EQ(d.AvailableList()->rowCount(), 3);
    EXPECT_TRUE(d.AvailableList()->item(0, 0)->isSelected());
    EXPECT_EQ(Attachments().filter(QStringLiteral("2:")), (QStringList{"2:11", "2:10", "2:10"}));

    // Both Rpm rows hold the same device and parameter, so deleting by these values alone would
    // remove both from the table. Exactly one has to go.
    SelectRows(d.AttachedList(), {2});
    d.OnDeselect();
    EXPECT_EQ(RowsOf(d.AttachedList()), (QStringList{"ENG_Load 11", "ENG_Rpm 10"}));
    EXPECT_EQ(Attachments().filter(QStringLiteral("2:")), (QStringList{"2:11", "2:10"}));
    // Device 1's attachment of the same signal is untouched.
    EXPECT_TRUE(Attachments().contains(QStringLiteral("1:10")));

    // Several rows at once, from the last to the first.
    SelectRows(d.AttachedList(), {0, 1});
    // Going from the last row to the first keeps the remaining indexes right: with row 0 removed
    // first, the former row 1 would have become row 0.
    d.OnDeselect();
    EXPECT_EQ(d.AttachedList()->rowCount(), 0);
    EXPECT_TRUE(Attachments().filter(QStringLiteral("2:")).isEmpty());
    EXPECT_FALSE(d.DeselectButton()->isEnabled());
    EXPECT_EQ(Messages().Count(), 0);
    // A signal found again by its own start byte 1 and start bit 4.
    SelectRows(d.AvailableList(), {1});
    // The available list holds no parameter number, only acronym, start byte and start bit.
    // Attaching looks the signal up again by its position in the map, and byte 1, bit 4 leads to
    // parameter 11.
    d.OnSelect();
    EXPECT_EQ(RowsOf(d.AttachedList()), (QStringList{"ENG_Load 11"}));
    EXPECT_EQ(Attachments().filter(QStringLiteral("2:")), (QStringList{"2:11"}));
}

// A position in a map need not be unique. If the signal found there has another acronym than the
// selected one, storing its number would attach the wrong signal, so the row is shown without a
// number and nothing is written.
TEST_F(VirtualDeviceSignalsTest, ASignalThatIsNotFoundAgainIsShownButNotStored)
{
    CVirtualDeviceSignals d;
    Open(d, 2);
    // "Alias" shares byte 0 bit 0 of map 1 with "Rpm", which is found first: the signal is not confirmed.
    SelectRows(d.AvailableList(), {2});
    d.OnSelect();
    EXPECT_EQ(RowsOf(d.AttachedList()), (QStringList{"ENG_Load 11", "ENG_Alias "}));
    EXPECT_EQ(Attachments().filter(QStringLiteral("2:")), (QStringList{"2:11"}));
    // Detaching the unstored row deletes nothing.
    SelectRows(d.AttachedList(), {1});
    // The row has no parameter number to delete by, so Load's entry must survive.
    d.OnDeselect();
    EXPECT_EQ(Attachments().filter(QStringLiteral("2:")), (QStringList{"2:11"}));

    SelectRows(d.AvailableList(), {2});
    d.OnSelect();
    // A second dialog fills its attached list from the database, so only stored attachments appear
    // in it.
    CVirtualDeviceSignals again;
    Open(again, 2);
    EXPECT_EQ(RowsOf(again.AttachedList()), (QStringList{"ENG_Load 11"}));
}

// The dialog is opened first and the table dropped afterwards, so loading succeeds and only the
// write fails.
TEST_F(VirtualDeviceSignalsTest, AnAttachmentTheDatabaseRefusesIsToldAndTheRowStaysWithoutItsParamId)
{
    CVirtualDeviceSignals d;
    Open(d, 2);
    // The table of attachments is gone by the time the user attaches a signal: the write fails.
    {
        // A separate connection to the same file, closed at the end of the block, before the
        // dialog tries to write.
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DROP TABLE VirtualDevSig");
    }
    SelectRows(d.AvailableList(), {0});
    d.OnSelect();
    ASSERT_EQ(Messages().Count(), 1);
    // An error message with only an OK button: the user is told but has nothing to decide.
    EXPECT_EQ(Messages().Requests().last().flags, unsigned(platform::MsgOk | platform::MsgIconError));
    EXPECT_FALSE(Messages().LastText().isEmpty());
    // Shown, but not claimed as stored: the row has no PrmId, so Deselect deletes nothing.
    EXPECT_EQ(RowsOf(d.AttachedList()), (QStringList{"ENG_Load 11", "ENG_Rpm "}));
}

// Both commands check the selection first. With none they show their own message and leave the
// list and the table as they were.
TEST_F(VirtualDeviceSignalsTest, NothingSelectedIsToldAndNothingWritten)
{
    struct Case {
        const char *what;
        std::function<void(CVirtualDeviceSignals &)> act;
        QString message;
    };
    const Case cases[] = {
        {"Select", [](CVirtualDeviceSignals &d) { d.OnSelect(); }, QStringLiteral("Select signal(s) to attach.")},
        {"Deselect", [](CVirtualDeviceSignals &d) { d.OnDeselect(); },
         QStringLiteral("Select attached signal(s) to deselect.")},
    };
    // Taken once before the loop; as neither command may write, the same content has to be found
    // after each case.
    const QStringList before = Attachments();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        CVirtualDeviceSignals d;
        Open(d);
        // Both selections are cleared explicitly, so the test does not depend on what the opening
        // leaves selected.
        d.AvailableList()->clearSelection();
        d.AttachedList()->clearSelection();
        c.act(d);
        EXPECT_EQ(Messages().Texts(), QStringList{c.message});
        // The four rows that device 1 shows on opening.
        EXPECT_EQ(d.AttachedList()->rowCount(), 4);
        EXPECT_EQ(Attachments(), before);
    }
}

// The flag decides which columns lists hide, so one left set after closing would affect lists
// shown by other dialogs. Each way out is tried on a dialog that really runs.
TEST_F(VirtualDeviceSignalsTest, EveryWayOfClosingClearsTheOpenFlag)
{
    struct Case {
        const char *what;
        std::function<void(CVirtualDeviceSignals &)> close;
    };
    const Case cases[] = {
        {"Enter (the hidden default OK)", [](CVirtualDeviceSignals &d) { QTest::keyClick(&d, Qt::Key_Return); }},
        {"the visible OK",
         [](CVirtualDeviceSignals &d) {
             // The button is found by its caption, since the dialog is driven here only through
             // what the user sees.
             for (QPushButton *b : d.findChildren<QPushButton *>())
                 if (b->text() == QStringLiteral("OK"))
                     b->click();
         }},
        {"Esc", [](CVirtualDeviceSignals &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"the close box", [](CVirtualDeviceSignals &d) { d.close(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CVirtualDeviceSignals d;
        d.m_nVirtualDevId = 1;
        d.m_nDbSlot = kSlot;
        bool seen = false;
        // Run blocks until the dialog closes, so the closing has to be queued beforehand. The
        // timer fires once the dialog's event loop runs.
        QTimer::singleShot(0, &d, [&] {
            // Recorded while the dialog is open, because the flag is already cleared when Run
            // returns.
            seen = COzmGlobalsMgr::GetInstance()->m_bVirtualSignalsDlgOpen == 1;
            c.close(d);
        });
        d.Run();
        EXPECT_TRUE(seen);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bVirtualSignalsDlgOpen, 0u);
    }
    // A list shown afterwards, as the frame picker's, keeps every column it is given.
    CVirtualSignalListCtrl list;
    list.setColumnCount(4);
    list.setColumnWidth(1, 40);
    // Columns 1 and 3 are the ones to check: the first would be hidden for the signals dialog, the
    // other for the frame picker.
    list.setColumnWidth(3, 30);
    // The control posts its hiding instead of doing it at once, so the widths mean something only
    // after the posted events have run.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(list.columnWidth(1), 40);
    EXPECT_EQ(list.columnWidth(3), 30);
}

// ---- The list control

struct FlagCase {
    const char *what;
    uint32_t signalsOpen;
    uint32_t pickerOpen;
    QList<int> hidden;
};

// The hidden columns depend on global flags, not on the list itself: 1 and 2 for the signals
// dialog, 3 for the frame picker, and all three if both are open. Each case tries two routes, a
// change of width and a press on the headings.
TEST(VirtualSignalListCtrlTest, TheOpenFlagsTellWhichColumnsStayHidden)
{
    const FlagCase cases[] = {
        {"neither host open", 0, 0, {}},
        {"the signals dialog", 1, 0, {1, 2}},
        {"the frame picker", 0, 1, {3}},
        {"both", 1, 1, {1, 2, 3}},
    };
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    for (const FlagCase &c : cases) {
        SCOPED_TRACE(c.what);
        store->m_bVirtualSignalsDlgOpen = c.signalsOpen;
        store->m_bSelectFramesDlgOpen = c.pickerOpen;
        EXPECT_EQ(CVirtualSignalListCtrl::HiddenColumns(), c.hidden);
        CVirtualSignalListCtrl list;
        list.setColumnCount(4);
        // Starting with hidden columns makes showing them below a change of size that the header
        // reports to the control.
        for (int col = 0; col < 4; ++col)
            list.setColumnHidden(col, true);
        list.show();
        // Shown by the program: the header tells the control, which posts the hiding rather than doing it at once.
        for (int col = 0; col < 4; ++col) {
            list.setColumnHidden(col, false);
            list.setColumnWidth(col, 50);
        }
        // No posted event has run yet, so even the columns to be hidden still have their width.
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(list.columnWidth(col), 50) << col;
        // Each notification puts back one column; a few rounds of posted events settle them all.
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents();
            // A new width for column 0 is another notification, which lets the control put back
            // the next column. At most three columns need it. The widths run from 60 to 63, so 63
            // is what column 0 must keep in the end.
            list.setColumnWidth(0, 60 + round);
        }
        QCoreApplication::sendPostedEvents();
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(list.columnWidth(col), c.hidden.contains(col) ? 0 : col == 0 ? 63 : 50) << col;

        // Columns already open when the host opens get no resize notice: a press on the headings puts them back.
        store->m_bVirtualSignalsDlgOpen = 0;
        // Both flags are cleared before the second list is set up, so its columns open without
        // being hidden, as in a list that existed before its host.
        store->m_bSelectFramesDlgOpen = 0;
        CVirtualSignalListCtrl earlier;
        earlier.setColumnCount(4);
        for (int col = 0; col < 4; ++col)
            earlier.setColumnWidth(col, 40 + col);
        // Anything posted by the changes of width is worked off while the flags are still clear;
        // otherwise it would hide the columns before a press is tried.
        QCoreApplication::sendPostedEvents();
        store->m_bVirtualSignalsDlgOpen = c.signalsOpen;
        store->m_bSelectFramesDlgOpen = c.pickerOpen;
        // The header is a scroll area, so mouse events for the headings go to its viewport.
        QWidget *strip = earlier.horizontalHeader()->viewport();
        for (int press = 0; press < 4; ++press) {
            // The point lies inside column 0, which is 40 wide, and away from its divider, so the
            // press resizes nothing.
            QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), strip->mapToGlobal(QPointF(5, 5)),
                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(strip, &down);
            QCoreApplication::sendPostedEvents();
        }
        // Each column has its own width, 40 to 43, so a column that should stay open must show
        // exactly the width it was given.
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(earlier.columnWidth(col), c.hidden.contains(col) ? 0 : 40 + col) << col;
    }
    // These tests have no fixture to clear the flags, so they are put back by hand.
    store->m_bVirtualSignalsDlgOpen = 0;
    store->m_bSelectFramesDlgOpen = 0;
}

// The hidden columns have no width, so their dividers lie at the same place as the first one. A
// drag there must widen column 0 and not pull a hidden column open.
TEST(VirtualSignalListCtrlTest, DraggingTheFirstDividerWidensTheFirstColumnOnly)
{
    COzmGlobalsMgr::GetInstance()->m_bVirtualSignalsDlgOpen = 1;
    CVirtualSignalListCtrl list;
    list.setColumnCount(3);
    list.setColumnWidth(0, 100);
    list.setColumnHidden(1, true);
    list.setColumnHidden(2, true);
    list.resize(400, 200);
    // The list has to be shown and have a size, so that the header is laid out and can take mouse
    // events.
    list.show();
    QHeaderView *header = list.horizontalHeader();
    QWidget *strip = header->viewport();
    const int y = header->height() / 2;
    // The last pixel of column 0: with the column at 0 and 100 wide this is 99, where the header
    // takes a press as the start of a resize.
    const int divider = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(divider, y));
    QTest::mouseMove(strip, QPoint(divider + 40, y));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(divider + 40, y));
    QCoreApplication::sendPostedEvents();
    // Only growth is checked, not the exact width, which depends on how the style and the header
    // treat the drag.
    EXPECT_GT(list.columnWidth(0), 100);
    EXPECT_EQ(list.columnWidth(1), 0);
    EXPECT_EQ(list.columnWidth(2), 0);
    COzmGlobalsMgr::GetInstance()->m_bVirtualSignalsDlgOpen = 0;
}

// ---- The Signals button of "Virtual Device"

TEST_F(VirtualDeviceSignalsTest, TheSignalsButtonFollowsTheRowCommandsAndOpensTheDevicesSignals)
{
    CVirtualDevice v;
    v.SetSlot(kSlot);
    ASSERT_NE(v.m_pSignals, nullptr);
    EXPECT_EQ(v.m_pSignals->text(), QStringLiteral("Add / Edit &Signal(s)"));
    EXPECT_FALSE(v.m_pSignals->isEnabled()); // list loaded
    QListWidget *list = v.DeviceList();
    ASSERT_EQ(list->count(), 2);

    // Nothing selected: the command does nothing.
    list->clearSelection();
    // Unlike Select and Deselect in the signals dialog, this command stays silent when nothing is
    // selected.
    v.OnAddEditSignals();
    EXPECT_EQ(Messages().Count(), 0);

    list->item(0)->setSelected(true);
    // Selecting by program is not a click, so the click handler that updates the buttons is called
    // by hand.
    v.OnClickDeviceList();
    EXPECT_TRUE(v.m_pSignals->isEnabled());
    // This adds to the selection, so two devices are now selected. The command must refuse and
    // disable the buttons that need a single device.
    list->item(1)->setSelected(true);
    v.OnAddEditSignals();
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("More than one item cannot be selected for editing.")});
    EXPECT_FALSE(v.m_pSignals->isEnabled());
    EXPECT_FALSE(v.m_pEdit->isEnabled());

    list->clearSelection();
    list->item(1)->setSelected(true);
    // The dialog is closed before the checks, so its contents are copied into these variables
    // while it is open. The id starts at -1, a value that no device here has.
    QString device, channel, attached;
    int32_t id = -1;
    // OnAddEditSignals blocks while its dialog runs, so the inspection is queued first and carried
    // out by the dialog's event loop.
    QTimer::singleShot(0, &v, [&] {
        auto *d = qobject_cast<CVirtualDeviceSignals *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        device = d->DeviceEdit()->text();
        channel = d->ChannelEdit()->text();
        id = d->m_nVirtualDevId;
        attached = RowsOf(d->AttachedList()).join(QLatin1Char('|'));
        // Without this the dialog would stay open and the command below would not return.
        d->reject();
    });
    v.OnAddEditSignals();
    EXPECT_EQ(device, QStringLiteral("BCM"));
    EXPECT_EQ(channel, QStringLiteral("CH2"));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(attached, QStringLiteral("ENG_Load 11"));
    // Closing the dialog brings the buttons for a single device back and leaves the edited device,
    // row 1, as the current one.
    EXPECT_TRUE(v.m_pSignals->isEnabled());
    EXPECT_TRUE(v.m_pEdit->isEnabled());
    EXPECT_TRUE(v.m_pDelete->isEnabled());
    EXPECT_EQ(list->currentRow(), 1);

    // A slot without a database disables it with the others.
    CDbMgr::GetInstance()->m_astrDbFileNames[5] = QString();
    // Changing the channel by program is enough here: no handler is called by hand. Slot 5 has
    // just lost its file name, so even Add, which needs no selected device, must be disabled.
    v.ChannelCombo()->setCurrentIndex(5);
    EXPECT_FALSE(v.m_pSignals->isEnabled());
    EXPECT_FALSE(v.m_pAdd->isEnabled());
}

} // namespace
