// The signal monitor's commands that run a dialog (Add New Signal, Edit Signal, Display Format, and the
// double-click roads to them), the "Signal Monitor" menu's states, the rows a configuration reopens and the list's
// resize and key marks.
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "device/sinks/SignalGraphFrames.h"
#include "framework/HelpReachability.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/DesktopServices.h"
#include "signals/SignalSelection.h"
#include "signals/SignalStore.h"
#include "signals/ui/DisplayFormat.h"
#include "signals/ui/SignalDatabase.h"
#include "signals/ui/SignalMonitorDialogs.h"
#include "signals/ui/SignalView.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using V = CSignalView;
using testing_support::Messages;

// Stands in for the modal dialogs, so a command runs to its end without a user. Each run raises
// its counter and, except for signal selection, keeps what the command handed over and returns
// `result`. The view reaches it through SetSignalMonitorDialogs, which the fixture calls before it
// builds the view.
class ScriptedDialogs : public ISignalMonitorDialogs {
public:
    int RunSignalSelection(QWidget *) override
    {
        // Signal selection is cancelled whatever `result` says; a test can count its runs but
        // cannot script an OK.
        ++selections;
        return signal_dialogs::IDCANCEL;
    }
    int RunAddNewSignal(QWidget *, AddNewSignalMembers &m) override
    {
        ++adds;
        // The members are copied before the answer overwrites them, so a test can check what the
        // command filled in, such as the edit flag and the old acronyms.
        seen = m;
        if (result == signal_dialogs::IDOK) {
            // The answer is a whole struct with its own edit flag. The caller's flag is put back
            // after the copy, so the command reads the mode it set itself and an Edit does not
            // turn into an Add halfway. On Cancel the members stay untouched.
            const uint32_t edit = m.m_bEditMode;
            m = answer;
            m.m_bEditMode = edit;
        }
        return result;
    }
    int RunDisplayFormat(QWidget *) override
    {
        ++formats;
        // The display format command passes its signal through globals rather than arguments, so
        // they are read here, while the dialog is meant to be open; later the command may have
        // changed them.
        seenLabel = g_strDisplayFormatSignal;
        seenParamId = g_nDisplayFormatParamId;
        // The callback runs before the result is returned and does not depend on it: with IDCANCEL
        // it still writes whatever it writes.
        if (writeDf)
            writeDf();
        return result;
    }
    AddNewSignalMembers answer, seen;
    int result = signal_dialogs::IDOK;
    std::function<void()> writeDf;
    int selections = 0, adds = 0, formats = 0;
    QString seenLabel;
    uint32_t seenParamId = 0;
};

// Gives each test a view in the offline state with two named channels and scripted dialogs. A
// signal lives in two places, a record in a per-channel list and a row of cells in the view, and
// the helpers keep the two in step. Helpers that take `c` count channels from 0, while Answer and
// the dialog members count them from 1.
class SignalViewDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_astrChannelNames[0] = QStringLiteral("CH#A");
        g_astrChannelNames[1] = QStringLiteral("CH#B");
        g_bOffline = 1;
        // Bits 0 and 1 are set, so both named channels count as initialized.
        TheApp().m_nChannelMask = 3;
        SetSignalMonitorDialogs(&dialogs);
        view = std::make_unique<CSignalView>();
    }
    void TearDown() override
    {
        // The view goes first, while the scripted dialogs are still installed. The hook is then
        // cleared because it points at a member of this fixture, which is about to be destroyed.
        view.reset();
        SetSignalMonitorDialogs(nullptr);
    }
    // Adds a database signal as record and row together. The format texts 4 and 6 in the record
    // agree with the cell text 4:6, and the Manual cell stays empty, which marks the row as a
    // database one.
    void AddDb(int c, const QString &acronym, uint32_t paramId)
    {
        DbSignalRecord r;
        r.nParamId = paramId;
        r.nFrameId = 0x100;
        r.nProtocol = 1;
        r.strSignalAcronym = acronym;
        r.strFrameAcronym = QStringLiteral("F");
        r.strFrameSignalAcronym = acronym + QStringLiteral("<>F");
        r.strDispFormat = QStringLiteral("4");
        r.strFractDisplay = QStringLiteral("6");
        // Read before InsertRow, so the count equals the index the row is about to get: with two
        // rows present the record gets row 2. Taken after the insert it would point one row too
        // far.
        r.nRowNo = view->RowCount();
        AppendDbSignal(c, r);
        view->InsertRow(view->RowCount(), Cells(r.strFrameSignalAcronym, c, QStringLiteral("4:6"), QString()));
    }
    // The manual counterpart of AddDb. Protocol 2 in the record must go with CAN - EXT in the
    // cell, because a label and channel alone can fit two records and the protocol then decides
    // between them.
    void AddManual(int c, const QString &acronym)
    {
        ManualSignalRecord r;
        r.strSignalAcronym = acronym;
        r.strFrameAcronym = QStringLiteral("M");
        r.nFrameId = 0x200;
        r.nProtocol = 2;
        r.nDataType = 8;
        r.nDataFormat = 4;
        r.nRowNo = view->RowCount();
        AppendManualSignal(c, r);
        view->InsertRow(view->RowCount(), Cells(acronym + QStringLiteral("<>M"), c, QStringLiteral("4:6"),
                                                QStringLiteral("1"), QStringLiteral("CAN - EXT")));
    }
    static QStringList Cells(const QString &label, int c, const QString &df, const QString &manual,
                             const QString &protocol = QStringLiteral("CAN - STD"))
    {
        // One text for each of the eight columns; the columns not set here, Valid among them,
        // start empty.
        QStringList cells(8);
        cells[V::Signal] = label;
        cells[V::Channel] = g_astrChannelNames[c];
        cells[V::Protocol] = protocol;
        cells[V::DF] = df;
        cells[V::Manual] = manual;
        return cells;
    }
    // Puts the view in the state a click on the row's signal cell leaves: the list's selection and
    // the globals that hold the clicked row, column and text. The commands are tested against
    // both, so setting just one half would not stand for a click. The row must exist, since its
    // label is read.
    void Pick(int row)
    {
        view->SelectRow(row);
        g_nSignalViewSelRow = row;
        g_strSignalClickedText = view->Cell(row, V::Signal);
        g_nSignalClickedColumn = 0;
        g_bSignalRowPicked = 1;
    }
    // The field values differ from one another, so a command that mixes up two fields, say start
    // byte 5 and start bit 3, is noticed. The four reals can be held exactly in a float, so
    // narrowing them in the record loses nothing. `channel` counts from 1: 2 means the channel
    // named CH#B.
    static AddNewSignalMembers Answer(uint32_t channel, uint32_t type)
    {
        AddNewSignalMembers m;
        m.m_nChannel = channel;
        m.m_nProtocol = 1;
        m.m_nDataType = type;
        m.m_nByteOrder = 2;
        m.m_nStartByte = 5;
        m.m_nStartBit = 3;
        m.m_nLength = 4;
        m.m_dResolution = 0.5;
        m.m_dUpperLimit = 10.0;
        m.m_dLowerLimit = -1.0;
        m.m_dOffset = 2.0;
        m.m_dwFrameId = 0x321;
        m.m_strSignalAcronym = QStringLiteral("NEW");
        m.m_strFrameAcronym = QStringLiteral("FR");
        m.m_strUnit = QStringLiteral("km/h");
        return m;
    }
    // Every definition field of the answer above reached the record, each its own value.
    static void ExpectAnswered(const ManualSignalRecord &r)
    {
        // Data type and data format are not compared here, because an edit leaves the record's own
        // in place while an add takes them from the dialog's type.
        EXPECT_EQ(r.nFrameId, 0x321u);
        EXPECT_EQ(r.strSignalAcronym, QStringLiteral("NEW"));
        EXPECT_EQ(r.strFrameAcronym, QStringLiteral("FR"));
        EXPECT_EQ(r.nProtocol, 1u);
        EXPECT_EQ(r.nByteOrder, 2u);
        EXPECT_EQ(r.nStartByte, 5u);
        EXPECT_EQ(r.nStartBit, 3u);
        EXPECT_EQ(r.nLength, 4u);
        EXPECT_FLOAT_EQ(r.fResolution, 0.5f);
        EXPECT_FLOAT_EQ(r.fUpperLimit, 10.0f);
        EXPECT_FLOAT_EQ(r.fLowerLimit, -1.0f);
        EXPECT_FLOAT_EQ(r.fOffset, 2.0f);
        EXPECT_EQ(r.strUnit, QStringLiteral("km/h"));
    }

    // Declared before the view, so it is destroyed after it and outlives its user even without
    // TearDown.
    ScriptedDialogs dialogs;
    std::unique_ptr<CSignalView> view;
};

// Runs the command once per data type over a growing list. All six new rows carry the same label,
// channel and protocol, so this also shows that an add accepts duplicates.
TEST_F(SignalViewDialogsTest, AddNewSignalTakesTheDialogsResultAndTheTypesDefaultFormat)
{
    // For each type, the format text the new row must show and how many of the two scratch
    // interpretations its record must keep. Type 6 gives 5:6 and keeps both; type 3 gives 4:6 and
    // keeps none.
    struct Case {
        uint32_t type;
        const char *df;
        size_t interpretations;
    } cases[] = {{3, "4:6", 0}, {2, "6:6", 0}, {4, "1:6", 0}, {6, "5:6", 2}, {9, "5:6", 2}, {8, "4:6", 0}};
    AddDb(0, QStringLiteral("d"), 1);
    view->RebuildRowTables();
    // Row 0 belongs to the database signal, so the first added row is 1.
    int row = 1;
    for (const Case &c : cases) {
        dialogs.answer = Answer(2, c.type);
        // The scratch list is filled again for each case because the command empties it every
        // time, also for types whose record takes nothing from it.
        TheApp().m_aScratchInterpretations = {{0, QStringLiteral("off")}, {1, QStringLiteral("on")}};
        TheApp().m_bSignalListChanged = 0;
        ASSERT_TRUE(view->CanAddNewSignal());
        view->OnAddNewSignal();
        EXPECT_EQ(dialogs.seen.m_bEditMode, 0u);
        ASSERT_EQ(view->RowCount(), row + 1) << c.type;
        EXPECT_EQ(view->Cell(row, V::Signal), QStringLiteral("NEW<>FR"));
        EXPECT_EQ(view->Cell(row, V::Channel), QStringLiteral("CH#B"));
        EXPECT_EQ(view->Cell(row, V::Protocol), QStringLiteral("CAN - STD"));
        EXPECT_EQ(view->Cell(row, V::DF), QLatin1String(c.df)) << c.type;
        EXPECT_EQ(view->Cell(row, V::Manual), QStringLiteral("1"));
        EXPECT_TRUE(TheApp().m_aScratchInterpretations.empty());
        EXPECT_EQ(TheApp().m_bSignalListChanged, 1u);
        // Channel 2 is list index 1. New records are appended at the tail, so the last one belongs
        // to this case; a search by name would stop at the first case's record.
        const ManualSignalRecord *r = TheApp().m_apManualSignalHead[1];
        while (r->pNext != nullptr)
            r = r->pNext;
        EXPECT_EQ(r->nRowNo, row);
        EXPECT_EQ(r->aInterpretations.size(), c.interpretations) << c.type;
        // The record holds the digit before the colon as a number: 5:6 must give 5. The part after
        // the colon is checked as text on the next line.
        EXPECT_EQ(r->nDataFormat, uint32_t(QString::fromLatin1(c.df).left(1).toUInt()));
        EXPECT_EQ(r->strFractDisplay, QStringLiteral("6"));
        ExpectAnswered(*r);
        // The new row's entries of the per-row tables.
        EXPECT_EQ(g_aSignalRowFrames[row].nIdentifier, 0x321u);
        EXPECT_EQ(g_aSignalRowFrames[row].nChannel, 2u);
        EXPECT_EQ(g_aSignalRowFrames[row].nProtocol, 1u);
        // Every field of the row's match entry, graph row and name row: identifier, protocol 1, channel 2.
        const SignalRowMatch &m = TheApp().m_aSignalRowMatch[row];
        // Putting the fields into one vector compares them all at once. The row number is signed,
        // so it is widened with its sign before it joins the unsigned values.
        EXPECT_EQ((std::vector<uint64_t>{m.nIdentifier, m.nProtocol, m.nChannel, m.nCounter, m.bDone,
                                         uint64_t(int64_t(m.nRowNo)), m.bEmbeddedIdPresent, m.nEmbeddedId}),
                  (std::vector<uint64_t>{0x321u, 1u, 2u, 0u, 0u, uint64_t(row), 0u, 0u}));
        const SignalGraphRow &g = TheApp().m_aSignalGraphRows[row];
        EXPECT_EQ(g.strName, QStringLiteral("NEW<>FR"));
        EXPECT_EQ((std::vector<uint32_t>{g.nProtocolCode, g.nChannel, g.nReserved}), (std::vector<uint32_t>{1u, 2u, 0u}));
        EXPECT_EQ(g.dLastValue, 0.0);
        const SignalNameRow &n = TheApp().m_aSignalNameRows[row];
        EXPECT_EQ(n.strName, QStringLiteral("NEW<>FR"));
        EXPECT_EQ((std::vector<uint32_t>{n.nProtocolCode, n.nChannel}), (std::vector<uint32_t>{1u, 2u}));
        EXPECT_EQ(TheApp().m_aSignalGraphRows[row].strName, QStringLiteral("NEW<>FR"));
        EXPECT_EQ(TheApp().m_nSignalRows, uint32_t(row + 1));
        ++row;
    }
    // The database row's entries stay.
    EXPECT_EQ(g_aSignalRowFrames[0].nIdentifier, 0x100u);
    // Cancel: no row, the scratch list emptied all the same.
    dialogs.result = signal_dialogs::IDCANCEL;
    TheApp().m_aScratchInterpretations = {{0, QStringLiteral("off")}};
    // Row count and scratch list are all that is checked: a cancelled add must not leave
    // interpretations behind for the next signal.
    view->OnAddNewSignal();
    EXPECT_EQ(view->RowCount(), row);
    EXPECT_TRUE(TheApp().m_aScratchInterpretations.empty());
}

// Checks both sides of the limit: with 49 rows present the 50th is still accepted, and the next is
// refused.
TEST_F(SignalViewDialogsTest, AddNewSignalStopsAtFiftyRows)
{
    for (int i = 0; i < 49; ++i)
        AddManual(0, QStringLiteral("m%1").arg(i));
    dialogs.answer = Answer(1, 3);
    view->OnAddNewSignal();
    EXPECT_EQ(view->RowCount(), 50);
    EXPECT_FALSE(view->CanAddNewSignal());
    Messages().Clear();
    // The handler is called although its command is disabled, so the limit has to be held by the
    // handler as well. The dialog counter staying at 1 shows that the refusal comes before the
    // dialog opens.
    view->OnAddNewSignal();
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("More than 50 signals cannot be added.")});
    EXPECT_EQ(dialogs.adds, 1);
    EXPECT_EQ(view->RowCount(), 50);
}

// An edit rewrites the definition in place: same record, same row, new label and protocol. The
// display format, data type and data format survive, although the answer brings type 3 against the
// record's 8.
TEST_F(SignalViewDialogsTest, EditSignalChangesLabelAndProtocolButKeepsTheFormat)
{
    AddDb(0, QStringLiteral("d"), 1);
    AddManual(1, QStringLiteral("m"));
    view->RebuildRowTables();
    Pick(0);
    EXPECT_FALSE(view->CanEditSignal()); // a database row
    Pick(1);
    ASSERT_TRUE(view->CanEditSignal());
    // Set to something other than the record's 4:6, so a format rebuilt from the record or from
    // the data type would show.
    view->SetCell(1, V::DF, QStringLiteral("2:3"));
    dialogs.answer = Answer(2, 3);
    TheApp().m_aScratchInterpretations = {{5, QStringLiteral("five")}};
    view->OnEditSignal();
    EXPECT_EQ(dialogs.seen.m_bEditMode, 1u);
    // The members given to the dialog come from the record: list index 1 becomes channel 2, with
    // protocol 2 and the old acronyms.
    EXPECT_EQ(dialogs.seen.m_nChannel, 2u);
    EXPECT_EQ(dialogs.seen.m_nProtocol, 2u);
    EXPECT_EQ(dialogs.seen.m_strSignalAcronym, QStringLiteral("m"));
    EXPECT_EQ(dialogs.seen.m_strFrameAcronym, QStringLiteral("M"));
    EXPECT_EQ(view->Cell(1, V::Signal), QStringLiteral("NEW<>FR"));
    EXPECT_EQ(view->Cell(1, V::Protocol), QStringLiteral("CAN - STD"));
    EXPECT_EQ(view->Cell(1, V::DF), QStringLiteral("2:3"));
    const ManualSignalRecord *r = TheApp().m_apManualSignalHead[1];
    ExpectAnswered(*r);
    EXPECT_EQ(r->nDataType, 8u); // kept
    EXPECT_EQ(r->nDataFormat, 4u);
    EXPECT_EQ(r->nRowNo, 1);
    // The interpretations move from the scratch list into the record even though its data type
    // does not change.
    ASSERT_EQ(r->aInterpretations.size(), 1u);
    EXPECT_TRUE(TheApp().m_aScratchInterpretations.empty());
    EXPECT_EQ(g_aSignalRowFrames[1].nIdentifier, 0x321u);
    EXPECT_EQ(g_aSignalRowFrames[1].nProtocol, 1u);
    EXPECT_EQ(TheApp().m_aSignalNameRows[1].strName, QStringLiteral("NEW<>FR"));
    // A row whose record cannot be found: the dialog runs, its result is dropped.
    view->SetCell(1, V::Signal, QStringLiteral("other<>X"));
    // A name of its own for the second answer, so the record would show it if the command fell
    // back to some other record.
    dialogs.answer.m_strSignalAcronym = QStringLiteral("LOST");
    view->OnEditSignal();
    EXPECT_EQ(view->Cell(1, V::Signal), QStringLiteral("other<>X"));
    EXPECT_EQ(r->strSignalAcronym, QStringLiteral("NEW"));
    // Two rows selected: disabled.
    view->List()->selectAll();
    EXPECT_FALSE(view->CanEditSignal());
}

// Two signals of one channel with the same acronyms on two protocols: Edit changes the one its row shows.
TEST_F(SignalViewDialogsTest, EditSignalTakesTheRecordOfTheRowsProtocol)
{
    // This record is appended first and matches row 1's label and channel, so a lookup that left
    // out the protocol would stop here and change the wrong signal. Its frame 0x111 differs from
    // AddManual's 0x200, which tells the two apart afterwards.
    ManualSignalRecord standard;
    standard.strSignalAcronym = QStringLiteral("m");
    standard.strFrameAcronym = QStringLiteral("M");
    standard.nFrameId = 0x111;
    standard.nProtocol = 1;
    standard.nDataType = 8;
    standard.nRowNo = 0;
    AppendManualSignal(1, standard);
    view->InsertRow(0, Cells(QStringLiteral("m<>M"), 1, QStringLiteral("4:6"), QStringLiteral("1")));
    AddManual(1, QStringLiteral("m")); // row 1, CAN - EXT
    view->RebuildRowTables();
    Pick(1);
    dialogs.answer = Answer(2, 8);
    view->OnEditSignal();
    const ManualSignalRecord *first = TheApp().m_apManualSignalHead[1];
    // The edited record must still be second in the list; the edit neither moves nor replaces it,
    // even though both records now have protocol 1.
    ASSERT_NE(first->pNext, nullptr);
    EXPECT_EQ(first->nFrameId, 0x111u);
    EXPECT_EQ(first->strSignalAcronym, QStringLiteral("m"));
    ExpectAnswered(*first->pNext);
    EXPECT_EQ(view->Cell(0, V::Signal), QStringLiteral("m<>M"));
    EXPECT_EQ(view->Cell(1, V::Signal), QStringLiteral("NEW<>FR"));
}

// The format command works through the cell: the dialog writes its choice there, and after OK the
// command carries it into the record.
TEST_F(SignalViewDialogsTest, DisplayFormatWritesTheRecordAndEmptiesValid)
{
    AddDb(0, QStringLiteral("a"), 7);
    AddDb(0, QStringLiteral("b"), 8);
    Pick(1);
    view->SetCell(1, V::Valid, QStringLiteral("1"));
    // Plays the dialog, which writes three parts into the cell. After OK the first part, 1, is the
    // record's display format and the last, 3, its fraction; the middle 2 is dropped and the cell
    // reads 1:3.
    dialogs.writeDf = [this] { view->SetCell(1, V::DF, QStringLiteral("1:2:3")); };
    ASSERT_TRUE(view->CanDisplayFormat());
    view->OnDisplayFormat();
    // Row 1 is signal b with ParamId 8, so these values show that the globals describe the picked
    // row and not the first one.
    EXPECT_EQ(dialogs.seenLabel, QStringLiteral("b<>F"));
    EXPECT_EQ(dialogs.seenParamId, 8u);
    const DbSignalRecord *b = g_apDbSignalHead[0]->pNext;
    EXPECT_EQ(b->strDispFormat, QStringLiteral("1"));
    EXPECT_EQ(b->strFractDisplay, QStringLiteral("3"));
    EXPECT_EQ(view->Cell(1, V::DF), QStringLiteral("1:3"));
    EXPECT_TRUE(view->Cell(1, V::Valid).isEmpty());
    EXPECT_EQ(TheApp().m_bSignalListChanged, 1u);
    // Cancel leaves everything.
    dialogs.result = signal_dialogs::IDCANCEL;
    // Filled again because the OK above emptied it. The callback still writes the format cell on
    // this run, so Valid is the cell to judge a cancel by.
    view->SetCell(1, V::Valid, QStringLiteral("1"));
    view->OnDisplayFormat();
    EXPECT_EQ(view->Cell(1, V::Valid), QStringLiteral("1"));
}

// A double-click on a row leads to Display Format and one on the empty area to Select Signal,
// provided the channel and its database allow it. The table runs through the conditions one at a
// time.
TEST_F(SignalViewDialogsTest, DoubleClickRoadsRunTheSelectionOrTheDisplayFormat)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ch1.db"));
    testing_support::SignalDatabaseBuilder db(path);
    // The database knows just ParamId 7. Row 0 has it; row 1, with 9, gets neither a dialog nor a
    // message.
    db.Rows("Parameters", "ParamId ParameterName ParameterAcronym DataTypeId", {{7, "a_name", "a", 3}});
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), path);
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_abChannelDbAssociated[0] = 1;
    AddDb(0, QStringLiteral("a"), 7);
    AddDb(0, QStringLiteral("z"), 9); // its ParamId is not in the database
    AddManual(1, QStringLiteral("m"));
    // `mask` is the initialized channels and `db0` whether the first channel has a database. Mask
    // 2 has bit 0 clear, so row 0 on CH#A is refused as not initialized. Row 2 is manual and opens
    // its dialog with mask 0 and no database.
    struct Case {
        int row; // -1: the empty area
        uint32_t mask;
        uint8_t db0;
        int selections, formats;
        const char *message;
    } cases[] = {
        {0, 1, 1, 0, 1, ""},
        {1, 1, 1, 0, 0, ""},
        {2, 0, 0, 0, 1, ""}, // a manual row: the dialog at once
        {0, 2, 1, 0, 0, "CH#A-channel is not initialized"},
        {0, 1, 0, 0, 0, "No database is associated"},
        {-1, 1, 1, 1, 0, ""}, // last: Select Signal refreshes the rows away (their frames are not in the database)
    };
    // Display Format is cancelled in each case, so the rows stay the same from one case to the
    // next.
    dialogs.result = signal_dialogs::IDCANCEL;
    for (const Case &c : cases) {
        TheApp().m_nChannelMask = c.mask;
        g->m_abChannelDbAssociated[0] = c.db0;
        dialogs.selections = dialogs.formats = 0;
        Messages().Clear();
        if (c.row >= 0)
            Pick(c.row);
        else
            g_bSignalRowPicked = 0;
        // The argument tells whether the click hit a row; the picked flag has to agree with it,
        // which is why both are set from the same condition.
        view->OnNotifyList(c.row >= 0);
        EXPECT_EQ(dialogs.selections, c.selections) << c.row << " " << c.mask;
        EXPECT_EQ(dialogs.formats, c.formats) << c.row << " " << c.mask;
        const QStringList want = *c.message ? QStringList{QLatin1String(c.message)} : QStringList();
        EXPECT_EQ(Messages().Texts(), want) << c.row << " " << c.mask;
    }
    // Nothing while monitoring runs.
    g_bOffline = 0;
    TheApp().m_nChannelMask = 1;
    g->m_abChannelDbAssociated[0] = 1;
    dialogs.formats = 0;
    Pick(0);
    view->OnNotifyList(true);
    EXPECT_EQ(dialogs.formats, 0);
    // The registry is shared by the whole process and the file disappears with the temporary
    // directory, so the entry is taken out here. The checks above do not end the test early, so
    // this line is reached.
    CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanOne"));
}

TEST_F(SignalViewDialogsTest, TheSignalMonitorMenuShowsEachCommandsState)
{
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    AddDb(0, QStringLiteral("a"), 7);
    AddManual(1, QStringLiteral("m"));
    // The menu's order matters: the enabled flags below and the trigger at the end go by these
    // positions.
    const QStringList texts = {"Display Format",   "Select Signal", "Delete Signal", "Add New Signal", "Edit Signal",
                               "Refresh     (F5)", "Cut",           "Copy",          "Paste"};
    // With no row picked, Select Signal, Add New Signal and Refresh remain. A database row adds
    // all but Edit Signal and Paste, and a manual row after a copy enables everything. While
    // monitoring runs, Edit Signal alone stays enabled. The cases that expect Paste off come
    // before the first copy.
    struct Case {
        uint32_t offline;
        int picked; // -1: no row picked or selected
        bool copied;
        std::vector<bool> enabled;
    } cases[] = {
        {1, -1, false, {false, true, false, true, false, true, false, false, false}},
        {1, 0, false, {true, true, true, true, false, true, true, true, false}},
        {1, 1, true, {true, true, true, true, true, true, true, true, true}},
        {0, 1, true, {false, false, false, false, true, false, false, false, false}},
    };
    for (const Case &c : cases) {
        // Copy is disabled while monitoring runs, so the copy is made offline and the case's own
        // state is set after it.
        g_bOffline = 1;
        if (c.copied) {
            Pick(0);
            view->OnCopy();
        }
        g_bOffline = c.offline;
        if (c.picked >= 0) {
            Pick(c.picked);
        } else {
            // The selection and the picked flag are separate, so both are cleared to mean that no
            // row is chosen.
            view->List()->clearSelection();
            g_bSignalRowPicked = 0;
        }
        QMenu menu;
        view->FillCommandMenu(&menu);
        const QList<QAction *> actions = menu.actions();
        ASSERT_EQ(actions.size(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(actions[i]->text(), texts[i]);
            EXPECT_EQ(actions[i]->isEnabled(), c.enabled[size_t(i)])
                << texts[i].toStdString() << " case " << c.offline << c.picked;
        }
    }
    // An action reaches its command.
    g_bOffline = 1;
    Pick(0);
    QMenu menu;
    view->FillCommandMenu(&menu);
    // Two rows were added, so one must remain. This shows that the action is connected and not
    // merely labelled.
    menu.actions()[2]->trigger(); // Delete Signal
    EXPECT_EQ(view->RowCount(), 1);
}

// The constructor fills the list from one of two sources, chosen by g_bViewOpenedByCommand: the
// configuration's cells or the rows kept from the last view. The fixture's view is closed first so
// that each case builds its own.
TEST_F(SignalViewDialogsTest, AConfigurationReopensTheViewWithItsRowsAndLabelsFromTheRecords)
{
    view.reset();
    DbSignalRecord d;
    d.strSignalAcronym = QStringLiteral("RPM");
    d.strFrameAcronym = QStringLiteral("ENG");
    // Differs from the two acronyms on purpose: the row must read RPM<>ENG, so its label is put
    // together from them and not taken from this field or from the stored cell.
    d.strFrameSignalAcronym = QStringLiteral("stale");
    d.nRowNo = 1;
    AppendDbSignal(1, d);
    ManualSignalRecord m;
    m.strSignalAcronym = QStringLiteral("hand");
    // The records are given in the opposite order to the rows, and their row numbers tie them to
    // the cells: this one belongs to row 0, the database signal to row 1.
    m.strFrameAcronym = QStringLiteral("M");
    m.nRowNo = 0;
    AppendManualSignal(0, m);
    // Five texts a row: label, channel counted from 1, protocol, format and manual mark. The
    // second row's 2 therefore becomes CH#B. The labels are outdated, so what the view shows must
    // come from the records.
    g_astrSignalMonitorCells = {"old<>M", "1", "CAN - EXT", "2:3", "1", "old<>ENG", "2", "CAN - STD", "4:6", ""};
    g_nSignalMonitorRows = 2;
    const int widths[8] = {200, 90, 80, 150, 65, 0, 0, 0};
    for (int c = 0; c < 8; ++c)
        g_anSignalColumnWidths[c] = widths[c];
    TheApp().m_astrSignalViewTexts = {"kept", "1", "", "", "", "", "", ""}; // not used by a configuration's reopen
    // Cleared just while the constructor runs, since that is where the source is chosen, and then
    // set back for whatever opens a view next.
    g_bViewOpenedByCommand = 0;
    view = std::make_unique<CSignalView>();
    g_bViewOpenedByCommand = 1;
    ASSERT_EQ(view->RowCount(), 2);
    EXPECT_EQ(view->Cell(0, V::Signal), QStringLiteral("hand<>M"));
    EXPECT_EQ(view->Cell(0, V::Channel), QStringLiteral("CH#A"));
    EXPECT_EQ(view->Cell(0, V::Protocol), QStringLiteral("CAN - EXT"));
    EXPECT_EQ(view->Cell(0, V::DF), QStringLiteral("2:3"));
    EXPECT_EQ(view->Cell(0, V::Manual), QStringLiteral("1"));
    EXPECT_EQ(view->Cell(1, V::Signal), QStringLiteral("RPM<>ENG"));
    EXPECT_EQ(view->Cell(1, V::Channel), QStringLiteral("CH#B"));
    EXPECT_EQ(view->Cell(1, V::DF), QStringLiteral("4:6"));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(view->List()->columnWidth(c), widths[c]) << c;
    // A configuration that counts more rows than its texts hold reopens the rows it holds.
    view.reset();
    // Ten texts at five a row make two rows, so the count of 3 must not lead to a read past the
    // end or to an empty third row.
    g_nSignalMonitorRows = 3;
    g_bViewOpenedByCommand = 0;
    view = std::make_unique<CSignalView>();
    g_bViewOpenedByCommand = 1;
    ASSERT_EQ(view->RowCount(), 2);
    EXPECT_EQ(view->Cell(1, V::Signal), QStringLiteral("RPM<>ENG"));
    // Opened by the command: the rows kept when the view closed.
    view.reset();
    // Eight texts, one per column, make one row. They are assigned once the old view is gone, so
    // nothing it does on closing can replace them. The configuration's cells are still present and
    // must be ignored.
    TheApp().m_astrSignalViewTexts = {"kept", "1", "", "", "", "", "", ""};
    view = std::make_unique<CSignalView>();
    ASSERT_EQ(view->RowCount(), 1);
    EXPECT_EQ(view->Cell(0, V::Signal), QStringLiteral("kept"));
}

TEST_F(SignalViewDialogsTest, DraggingAValueColumnMarksTheConfigurationAndKeysKeepThePick)
{
    view->resize(700, 300);
    // Shown at a fixed size so that the header is laid out and its section positions can be used
    // for mouse points.
    view->show();
    QHeaderView *header = view->List()->horizontalHeader();
    // Imitates a user's resize: press on the column's edge, change the width, release. Returns the
    // modified flag, which is cleared at the start so each column is judged alone.
    auto drag = [&](int column) {
        g_bConfigModified = 0;
        QWidget *port = header->viewport();
        // One pixel inside the right edge of the section, where the header takes a press as
        // grabbing the resize handle and not as a click on the column.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, port->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(port, &press);
        // Set between press and release, in place of mouse moves; the same call without a press
        // must leave the flag alone, as checked further down.
        view->List()->setColumnWidth(column, header->sectionSize(column) + 20);
        QMouseEvent release(QEvent::MouseButtonRelease, at, port->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(port, &release);
        return g_bConfigModified;
    };
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(drag(c), 1u) << c;
    // A width set by the program itself is no user's change.
    g_bConfigModified = 0;
    view->List()->setColumnWidth(1, 55);
    EXPECT_EQ(g_bConfigModified, 0u);

    // Keys in the list tell only whether the list has rows.
    g_bSignalRowPicked = 1;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(view->List(), &down);
    EXPECT_EQ(g_bSignalRowPicked, 0u);
    AddManual(0, QStringLiteral("m"));
    // The list has one row, so 7 is no real row. If the key handler stored the current row, this
    // value would be lost.
    g_nSignalViewSelRow = 7;
    QCoreApplication::sendEvent(view->List(), &down);
    EXPECT_EQ(g_bSignalRowPicked, 1u);
    EXPECT_EQ(g_nSignalViewSelRow, 7);
}

} // namespace

namespace {

// F1 must open the manual from the signal list and from both dialogs. The network state and the
// URL opener are replaced, so the result depends on neither a connection nor a browser.
TEST(SignalMonitorHelpKeys, TheViewAndBothDialogsOpenTheManual)
{
    help::SetNetworkReachSource([] { return help::NetworkReach::Online; });
    QList<QUrl> opened;
    // The opener keeps a reference to the local list and returns true to report that the address
    // was opened.
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("https://manual.example/Tavorlin.pdf");
    {
        auto f1 = [](QObject *target) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &key);
        };
        // The widgets live in an inner scope, so they are destroyed while the replaced opener and
        // network state are still in place. F1 goes to the list inside the view, not to the view
        // itself.
        CSignalView view;
        f1(view.List());
        CDisplayFormat format;
        f1(&format);
        CSignalDatabase selection;
        f1(&selection);
        FreeSelWorkLists();
    }
    // Both hooks are global and the opener refers to a local list, so they are cleared before the
    // test returns.
    platform::SetUrlOpener(nullptr);
    help::SetNetworkReachSource(nullptr);
    // One address for each of the three key presses; a key handled twice or not at all would
    // change the count.
    EXPECT_EQ(opened.size(), 3);
}

} // namespace
