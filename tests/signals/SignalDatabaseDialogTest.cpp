// "Signal Database": opening, the frame and signal lists, moving and removing, the channel, protocol, frame-type
// and source choices, embedded ids, virtual devices, the restore of the shown signals, OK and Cancel, and Select
// Signal run through it. The dialog is driven through its handlers; it is never shown.
#include "ScriptedFileChooser.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigState.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/import/VectorHeadlessImport.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "signals/SignalSelection.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalDatabase.h"
#include "signals/ui/SignalMonitorDialogs.h"
#include "signals/ui/SignalView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QFocusEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testing_support::Messages;
using D = CSignalDatabase;

// The directory macro is a string literal, so the compiler joins it to "/dbc/" inside
// QStringLiteral. The name is a path below that folder, such as "others/motohawk.dbc".
QString Data(const char *name)
{
    return QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/") + QString::fromUtf8(name);
}

// Collects the entries in display order, so a comparison with an expected list checks the sorting
// and the number of entries as well as the texts.
QStringList Items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

QStringList Items(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// Clears first, so the rows given become the whole selection and an empty list leaves nothing
// selected. Rows count from 0 and must exist, because item() returns null outside the list and the
// result is used at once.
void SelectRows(QListWidget *l, std::initializer_list<int> rows)
{
    l->clearSelection();
    for (int r : rows)
        l->item(r)->setSelected(true);
}

// Builds a complete program state for each test: twelve named channels, a database behind each
// slot, cards for channels 1 to 4 and a signal view. The app object, the globals and the
// singletons outlive a test, so SetUp writes them again instead of relying on their defaults.
class SignalDatabaseDialogTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp and keeps the test body from running, but TearDown is still
    // called. TearDown therefore has to cope with a view or dialog that was never created.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        // The letter is counted up from A, so index 0 gives CH#A, index 2 gives CH#C and index 11
        // gives CH#L. The tests choose channels by these texts.
        for (int c = 0; c < 12; ++c)
            g_astrChannelNames[c] = QStringLiteral("CH#%1").arg(QChar(u'A' + c));
        g_bOffline = 1;
        // The name list belongs to a singleton. Without the clear, each test would append another
        // twelve names to those of the test before.
        CDbMgr::GetInstance()->m_astrDbFileNames.clear();
        for (int c = 0; c < 12; ++c)
            CDbMgr::GetInstance()->m_astrDbFileNames << QStringLiteral("/db/slot%1.mdb").arg(c + 1);
        // Channel 1: motohawk.dbc, channel 2: multiplex.dbc, both imported by the program; every other slot the
        // test's own database.
        const QString moto = dir.filePath(QStringLiteral("moto.mdb"));
        const QString mux = dir.filePath(QStringLiteral("mux.mdb"));
        QString error;
        // The import reports success as 1 and puts its reason in the error string, which is
        // printed when the assertion fails. Both .mdb files lie in the temporary folder and vanish
        // with it.
        ASSERT_EQ(RunHeadlessImport(Data("others/motohawk.dbc"), moto, &error), 1) << qPrintable(error);
        ASSERT_EQ(RunHeadlessImport(Data("others/multiplex.dbc"), mux, &error), 1) << qPrintable(error);
        const QString own = dir.filePath(QStringLiteral("own.db"));
        testing_support::SignalDatabaseBuilder db(own);
        // The values of a row follow the column names in the string. The last one, PrmMapID, leads
        // to a frame's signals: 0x12 has map 1, which holds parameters 10 and 11, shown as Speed
        // and RPM. Frames 0x10F1 and 0x200 carry map 0 because their signals are reached through
        // the EmbeddedId rows.
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag PrmMapID",
                {{0x12, 1, "Std", "STD", 0, 0, 1},
                 {0x7E0, 1, "DiagReq", "DRQ", 0, 1, 2},
                 {0x7E8, 1, "DiagResp", "DRS", 0, 1, 3},
                 {0xCF00400, 6, "EEC1", "EEC", 0, 0, 4},
                 {0x10F1, 5, "PwmFrame", "PWM", 1, 0, 0},
                 {0x10F2, 5, "PwmDiag", "PWD", 0, 1, 5},
                 {0x3C, 7, "LinFrame", "LIN", 1, 0, 6}, // LIN has no embedded ids: the flag is not read
                 {0x200, 1, "Mux", "MUX", 1, 0, 0}});
        // Frame 0x200 gets its ids in the order 1F, 0A, 01, while the tests expect 01, 0A, 1F in
        // the dialog, so the insertion order cannot pass for a sorted list. Each id has its own
        // map: 0x0A leads to map 8, parameter 18 and the signal Ten.
        db.Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId",
                {{0x10F1, 5, 0x21, 7}, {0x200, 1, 0x1F, 9}, {0x200, 1, 0x0A, 8}, {0x200, 1, 1, 7}});
        // Map 7 is shared by id 0x21 of the PWM frame and id 1 of frame 0x200, so parameter 17,
        // One, appears under both frames.
        db.Rows("ParameterMapDetails", "PrmMapId ParamId",
                {{1, 10}, {1, 11}, {2, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 16}, {7, 17}, {8, 18}, {9, 19}});
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym DataTypeId",
                {{10, "Speed_n", "Speed", 3},
                 {11, "Rpm_n", "RPM", 8},
                 {12, "Req_n", "Req", 8},
                 {13, "Resp_n", "Resp", 8},
                 {14, "Torque_n", "Torque", 3},
                 {15, "PwmSig_n", "PwmSig", 8},
                 {16, "LinSig_n", "LinSig", 8},
                 {17, "One_n", "One", 8},
                 {18, "Ten_n", "Ten", 8},
                 {19, "Last_n", "Last", 8}});
        db.Rows("VirtualDevMap", "VirtualDevId VirtualDevName", {{1, "Dash"}, {2, "Empty"}});
        // Device 1 gets parameters 14, 10 and 18, which are Torque, Speed and Ten. The dialog is
        // expected to list them by text as Speed, Ten, Torque, with the name and id arrays in that
        // same order. Device 2 stays without signals.
        db.Rows("VirtualDevSig", "VirtualDevId ParamId", {{1, 14}, {1, 10}, {1, 18}});
        const QString bare = dir.filePath(QStringLiteral("bare.db"));
        testing_support::SignalDatabaseBuilder empty(bare);
        // Slot 1 reads motohawk, slot 2 multiplex, slot 5 the database without rows, and the
        // remaining nine share one file. Channels 3 and 6 therefore offer identical signals, which
        // the tests of equal signals on two channels depend on.
        for (int c = 0; c < 12; ++c)
            CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[c]), c == 0   ? moto
                                                                                                    : c == 1 ? mux
                                                                                                    : c == 4 ? bare
                                                                                                             : own);
        // Bits 0 to 3 are set in both masks, so channels 1 to 4 are enabled and have a database.
        // Tests that need other channels call this again before they open the dialog.
        Channels(0x0F, 0x0F);
        Card(1, "VX-CAN-SJA1000");
        Card(2, "VX-CAN-SJA1000");
        Card(3, "VX-CAN-82527");
        Card(4, "VX-HBCC");
        view = std::make_unique<CSignalView>();
    }
    // Cleanup sits here and not at the end of the tests, because a failed ASSERT leaves a test
    // body early. Resetting the dialog runner matters most: a test may have installed a pointer to
    // one of its local objects, which is gone by now.
    void TearDown() override
    {
        dlg.reset();
        FreeSelWorkLists();
        view.reset();
        SetSignalMonitorDialogs(nullptr);
        // The registered paths point into the temporary folder. Left in the registry, they would
        // name deleted files for whatever runs next.
        for (int c = 0; c < 12; ++c)
            CDataSourceRegistry::Instance().Remove(QString::fromLatin1(CDbMgr::kSlotDsnNames[c]));
    }
    // Bit 0 stands for channel 1 in both masks. The first is stored as it is, the second is spread
    // over an array: 0x05 marks indexes 0 and 2, that is channels 1 and 3. The two can differ,
    // which gives enabled channels without a database and the reverse.
    static void Channels(uint32_t mask, uint32_t dbMask)
    {
        TheApp().m_nChannelMask = mask;
        for (int c = 0; c < 12; ++c)
            COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[c] = (dbMask >> c) & 1u;
    }
    // Takes the channel number as the user counts it, from 1, and stores the card under the index
    // one lower.
    static void Card(int channel, const char *card) { TheApp().m_astrCardTypeName[channel - 1] = QLatin1String(card); }
    // Replaces the dialog and runs its initialisation directly. The new dialog is constructed
    // before the old one is destroyed, and OnInitDialog runs after both. The working lists are
    // global, so tests that open more than once free them first when entries of the previous run
    // must not be seen.
    D &Open(bool expectOpen = true)
    {
        dlg = std::make_unique<D>();
        EXPECT_EQ(dlg->OnInitDialog(), expectOpen);
        return *dlg;
    }
    // Sets the text and then calls the handler itself, as a user's choice would lead to it. A text
    // that is not among the entries of a plain drop-down list leaves the old entry current, and
    // the handler then works on that one.
    void ChooseChannel(const char *name)
    {
        dlg->m_pChannelCombo->setCurrentText(QLatin1String(name));
        dlg->OnSelchangeCardCombo();
    }
    void ChooseProtocol(const char *name)
    {
        dlg->m_pProtocolCombo->setCurrentText(QLatin1String(name));
        dlg->OnSelchangeProtocol();
    }
    void ChooseFrame(const char *text)
    {
        dlg->m_pFrameCombo->setCurrentText(QLatin1String(text));
        dlg->OnSelchangeFrameCombo();
    }
    // Moves the Signal List rows given.
    void Move(std::initializer_list<int> rows)
    {
        SelectRows(dlg->m_pSignalList, rows);
        dlg->OnSelect();
    }
    // The dialog keeps one entry per displayed row in each of these lists, and the row number is
    // the index into them. This compares the lengths, so tests that care about which entries
    // stayed also compare the contents.
    static bool InStep(const D &d)
    {
        const int n = d.m_pDisplayed->count();
        return d.m_astrDisplayedNames.size() == n && g_astrSelParamIds.size() == n && g_astrSelChannels.size() == n &&
               g_astrSelChannelsCopy.size() == n && g_astrSelProtocols.size() == n;
    }
    // Working records are kept in one list per channel, so the total over the twelve lists is what
    // has to match the number of displayed rows.
    static int WorkCount()
    {
        int n = 0;
        for (int c = 0; c < 12; ++c)
            n += SelWorkCount(c);
        return n;
    }
    // Adds a signal to the stored list that the dialog reads when it opens. The frame name and the
    // frame acronym differ on purpose of the two displays: the dialog shows "Speed<>Std" from the
    // name, while the view's text is "Speed<>STD" from the acronym. The row argument is the
    // signal's row in the view and decides its place after the restore.
    DbSignalRecord StoredRecord(int channel, const QString &name, const QString &acronym, const QString &frame,
                                uint32_t paramId, int row)
    {
        DbSignalRecord r;
        r.nParamId = paramId;
        r.nFrameId = 0x12;
        r.nProtocol = 1;
        r.strSignalName = name;
        r.strSignalAcronym = acronym;
        r.strFrameName = frame;
        r.strFrameAcronym = QStringLiteral("STD");
        r.strFrameSignalAcronym = acronym + QStringLiteral("<>STD");
        r.strDispFormat = QStringLiteral("2");
        r.strFractDisplay = QStringLiteral("3");
        r.nDataTypeId = 3;
        r.nRowNo = row;
        // Callers pass the channel from 1, the store is indexed from 0. The record is also
        // returned, but the tests here use just the stored one.
        AppendDbSignal(channel - 1, r);
        return r;
    }

    // Members are destroyed in reverse order, so the folder with the databases is removed after
    // the view and the dialog are gone.
    QTemporaryDir dir;
    std::unique_ptr<CSignalView> view;
    std::unique_ptr<D> dlg;
};

// A channel qualifies when it is enabled and has a database. The cases cover both messages, a
// single channel beyond the first four, a mixture, and two masks that do not overlap.
TEST_F(SignalDatabaseDialogTest, OpeningOffersTheQualifyingChannelsOrEndsWithItsReason)
{
    // One row per opening. An empty channel list means that the dialog must end with Cancel. An
    // empty message means that it must do so, or open, without telling the user anything.
    struct Case {
        uint32_t mask, dbMask;
        const char *ioCard; // channel 2's card
        const char *message;
        QStringList channels;
    } cases[] = {
        {0, 0x0F, "VX-CAN-SJA1000", "No channels are configured.", {}},
        {0x0F, 0, "VX-CAN-SJA1000", "No database is associated", {}},
        {0x100, 0x100, "VX-CAN-SJA1000", "", {"CH#I"}},
        {0x0B, 0x0D, "VX_IO_DIG-PIC", "", {"CH#A", "CH#D"}}, // 2: I/O card without database, 3: disabled
        {0x02, 0x01, "VX-CAN-SJA1000", "", {}},              // the only database is on a disabled channel
    };
    Card(9, "VX-CAN-SJA1000");
    for (const Case &c : cases) {
        Channels(c.mask, c.dbMask);
        Card(2, c.ioCard);
        Messages().Clear();
        // The lists filled by the previous case are global and would otherwise be carried into the
        // next opening.
        FreeSelWorkLists();
        const bool opens = !c.channels.isEmpty();
        Open(opens);
        // Looks at the first character of the message: an empty string turns into an empty list,
        // not into a list with one empty text, which would never equal "no messages".
        const QStringList want = *c.message ? QStringList{QLatin1String(c.message)} : QStringList();
        EXPECT_EQ(Messages().Texts(), want) << c.mask;
        EXPECT_EQ(Items(dlg->m_pChannelCombo), c.channels) << c.mask;
        // A dialog that has opened and was not closed has the result 0, so IDCANCEL here shows
        // that the initialisation itself ended it.
        EXPECT_EQ(dlg->Result(), opens ? 0 : int(D::IDCANCEL)) << c.mask;
    }
    // One database on channel 9: the dialog works on it.
    Channels(0x100, 0x100);
    Open();
    EXPECT_EQ(dlg->CurrentChannel(), 9u);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Signal Database -/db/slot9.mdb"));
}

// Opens the dialog several times with different remembered choices. Each reopening frees the
// working lists first, so that the remembered channel and protocol are the one thing that differs.
TEST_F(SignalDatabaseDialogTest, StartStateAndThePreselectedChannelAndProtocol)
{
    Open();
    EXPECT_TRUE(dlg->m_pSourceFrame->isChecked());
    EXPECT_FALSE(dlg->m_pSourceVd->isChecked());
    EXPECT_TRUE(dlg->m_pFrameIdRadio->isChecked());
    EXPECT_TRUE(dlg->m_pNonDiag->isChecked());
    EXPECT_FALSE(dlg->m_pVdCombo->isEnabled());
    // The hidden signal-editor button follows the frame list, which has a frame.
    EXPECT_TRUE(dlg->m_pAddEditBtn->isHidden());
    EXPECT_TRUE(dlg->m_pAddEditBtn->isEnabled());
    EXPECT_EQ(Items(dlg->m_pChannelCombo), (QStringList{"CH#A", "CH#B", "CH#C", "CH#D"}));
    EXPECT_EQ(dlg->m_pChannelCombo->currentText(), QStringLiteral("CH#A"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Signal Database -/db/slot1.mdb"));
    EXPECT_EQ(Items(dlg->m_pProtocolCombo), (QStringList{"CAN - STD", "CAN - EXT", "J1939"}));
    // motohawk.dbc: its one frame by identifier, its signals sorted.
    EXPECT_EQ(Items(dlg->m_pFrameCombo), QStringList{QStringLiteral("1F0")});
    EXPECT_EQ(Items(dlg->m_pSignalList), (QStringList{"AverageRadius<>ExampleMessage_1F0", "Enable<>ExampleMessage_1F0",
                                                      "Temperature<>ExampleMessage_1F0"}));
    EXPECT_TRUE(dlg->m_pSelectBtn->isEnabled());
    EXPECT_FALSE(dlg->m_pDeselectBtn->isEnabled());
    EXPECT_TRUE(dlg->m_pOkBtn->isEnabled());

    // The last confirmed channel and protocol, by prefix.
    g_astrSignalDlgSelection[0] = QStringLiteral("ch#c");
    g_astrSignalDlgSelection[1] = QStringLiteral("J19");
    FreeSelWorkLists();
    Open();
    EXPECT_EQ(dlg->m_pChannelCombo->currentText(), QStringLiteral("CH#C"));
    EXPECT_EQ(dlg->m_pProtocolCombo->currentText(), QStringLiteral("J1939"));
    EXPECT_EQ(Items(dlg->m_pFrameCombo), QStringList{QStringLiteral("0CF00400")});
    // A channel no longer offered: the first entries stay.
    g_astrSignalDlgSelection[0] = QStringLiteral("gone");
    FreeSelWorkLists();
    Open();
    EXPECT_EQ(dlg->m_pChannelCombo->currentText(), QStringLiteral("CH#A"));
    EXPECT_EQ(dlg->m_pProtocolCombo->currentText(), QStringLiteral("CAN - STD"));
    // The one store that Hardware Configuration OK empties: the dialog comes back on the first channel.
    g_astrSignalDlgSelection[0] = QStringLiteral("CH#C");
    g_astrSignalDlgSelection[1] = QStringLiteral("J1939");
    for (QString &s : g_astrSignalDlgSelection)
        s.clear();
    FreeSelWorkLists();
    Open();
    EXPECT_EQ(dlg->m_pChannelCombo->currentText(), QStringLiteral("CH#A"));
    EXPECT_EQ(dlg->m_pProtocolCombo->currentText(), QStringLiteral("CAN - STD"));
    // A configuration reset forgets it too.
    g_astrSignalDlgSelection[0] = QStringLiteral("CH#C");
    TheApp().ResetSignalStoreState();
    EXPECT_TRUE(g_astrSignalDlgSelection[0].isEmpty());
}

// Stored signals of several channels must merge into one displayed list by their row numbers.
// Manual signals are not displayed in the dialog but count towards the same limit of 50.
TEST_F(SignalDatabaseDialogTest, StoredSignalsComeBackInTheViewsRowOrderAndManualSignalsLowerTheLimit)
{
    // The rows are stored as 2, 1, 0 over channels 3, 1 and 3. Reading the lists channel by
    // channel would give Enable, RPM, Speed, so the expected Speed, Enable, RPM can come from the
    // row numbers alone.
    StoredRecord(3, QStringLiteral("Rpm_n"), QStringLiteral("RPM"), QStringLiteral("Std"), 11, 2);
    StoredRecord(1, QStringLiteral("Enable_n"), QStringLiteral("Enable"), QStringLiteral("ExampleMessage_1F0"), 5, 1);
    StoredRecord(3, QStringLiteral("Speed_n"), QStringLiteral("Speed"), QStringLiteral("Std"), 10, 0);
    QStringList fillers;
    // These take rows 3 to 37, which together with the three signals above makes 38 displayed
    // rows.
    for (int i = 0; i < 35; ++i) {
        StoredRecord(4, QStringLiteral("F%1_n").arg(i), QStringLiteral("F%1").arg(i), QStringLiteral("Std"),
                     uint32_t(2000 + i), 3 + i);
        fillers << QStringLiteral("F%1<>Std").arg(i);
    }
    // Ten manual records, alternating between the first two channels. They leave 50 - 10 = 40
    // places for database signals.
    for (int i = 0; i < 10; ++i) {
        ManualSignalRecord m;
        m.nRowNo = 3 + i;
        AppendManualSignal(i % 2, m);
    }
    Open();
    EXPECT_EQ(Items(dlg->m_pDisplayed),
              (QStringList{"Speed<>Std", "Enable<>ExampleMessage_1F0", "RPM<>Std"} + fillers));
    // The display text and the signal's full name are kept apart: row 0 shows "Speed<>Std", while
    // the parallel list holds "Speed_n" at index 0.
    EXPECT_EQ(dlg->m_astrDisplayedNames.mid(0, 3), (QStringList{"Speed_n", "Enable_n", "Rpm_n"}));
    EXPECT_EQ(g_astrSelParamIds.mid(0, 4), (QStringList{"10", "5", "11", "2000"}));
    EXPECT_EQ(g_astrSelChannelsCopy.mid(0, 4), (QStringList{"3", "1", "3", "4"}));
    EXPECT_EQ(g_astrSelProtocols.mid(0, 3), (QStringList{"1", "1", "1"}));
    ASSERT_EQ(g_astrSelParamIds.size(), 38);
    EXPECT_EQ(g_astrSelSignalNames[1], QStringLiteral("Enable_n"));
    ASSERT_EQ(SelWorkCount(2), 2);
    // The format stored with a signal has to pass into its working record, otherwise OK would hand
    // it back without the user's setting.
    EXPECT_EQ(g_apSelWorkHead[2]->strDispFormat, QStringLiteral("2"));
    EXPECT_EQ(g_apSelWorkHead[2]->strFractDisplay, QStringLiteral("3"));
    EXPECT_EQ(TheApp().m_nManualSignalCount, 10);
    // The limit is 40: two more fit, a third does not.
    Move({0, 2});
    EXPECT_EQ(dlg->m_pDisplayed->count(), 40);
    Messages().Clear();
    // Row 0 is displayed already, yet the message comes: the limit is applied to the number of
    // rows selected, before repeated signals are dropped. The text says 50 although the limit for
    // this list is 40 here.
    Move({0});
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("More than 50 signals cannot be selected for Signal Monitor.")});
    EXPECT_EQ(dlg->m_pDisplayed->count(), 40);
}

// The same database is read under different cards, so the differences in the lists come from the
// protocol. LIN identifiers get two digits, standard CAN three, J1850 six and J1939 eight.
TEST_F(SignalDatabaseDialogTest, FrameIdentifiersArePaddedToTheirProtocolsWidth)
{
    Card(1, "VX-LIN-08");
    Card(2, "VX-HBCC");
    Channels(0x0F, 0x0D | 0x02);
    // Registering a slot's name again replaces its file, so channels 1 and 2 now read the test's
    // own database instead of the imported ones.
    CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[0]),
                                             dir.filePath(QStringLiteral("own.db")));
    CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[1]),
                                             dir.filePath(QStringLiteral("own.db")));
    Open();
    EXPECT_EQ(Items(dlg->m_pFrameCombo), QStringList{QStringLiteral("3C")}); // LIN_1x
    EXPECT_EQ(Items(dlg->m_pSignalList), QStringList{QStringLiteral("LinSig<>LinFrame")});
    EXPECT_FALSE(dlg->m_pNonDiag->isEnabled());
    ChooseChannel("CH#B");
    EXPECT_EQ(Items(dlg->m_pProtocolCombo), QStringList{QStringLiteral("J1850 - 3H (PWM)")});
    // J1850 frames are listed whatever the frame type says.
    EXPECT_EQ(Items(dlg->m_pFrameCombo), (QStringList{"0010F1", "0010F2"}));
    ChooseChannel("CH#C");
    EXPECT_EQ(Items(dlg->m_pFrameCombo), (QStringList{"012", "200"}));
    ChooseProtocol("J1939");
    EXPECT_EQ(Items(dlg->m_pFrameCombo), QStringList{QStringLiteral("0CF00400")});
    // Diagnostic frames on CAN.
    ChooseProtocol("CAN - STD");
    // The frame type filters by DiagFlag: 0x7E0 and 0x7E8 are marked diagnostic, 0x12 and 0x200
    // are not. The global flag has to follow each click.
    dlg->OnDiagFrame();
    EXPECT_EQ(g_bDiagFrames, 1u);
    EXPECT_EQ(Items(dlg->m_pFrameCombo), (QStringList{"7E0", "7E8"}));
    dlg->OnNonDiagFrame();
    EXPECT_EQ(g_bDiagFrames, 0u);
    EXPECT_EQ(Items(dlg->m_pFrameCombo), (QStringList{"012", "200"}));
}

// Switching between identifier and name changes only the captions of the same frames, so the
// position can be kept. A click on a frame type builds the list anew and starts at its first
// entry, even when the type was chosen already.
TEST_F(SignalDatabaseDialogTest, TheFramePositionSurvivesIdToNameButNotAFrameTypeClick)
{
    Channels(0x04, 0x04);
    Card(3, "VX-CAN-82527");
    Open();
    dlg->OnDiagFrame();
    ASSERT_EQ(dlg->m_pFrameCombo->count(), 2);
    // The index is set without calling the selection handler. The following switch to names must
    // therefore take the position from the list itself.
    dlg->m_pFrameCombo->setCurrentIndex(1);
    dlg->OnFrameName();
    EXPECT_EQ(Items(dlg->m_pFrameCombo), (QStringList{"DiagReq", "DiagResp"}));
    EXPECT_EQ(dlg->m_pFrameCombo->currentIndex(), 1);
    dlg->OnFrameId();
    EXPECT_EQ(dlg->m_pFrameCombo->currentIndex(), 1);
    EXPECT_EQ(Items(dlg->m_pSignalList), QStringList{QStringLiteral("Resp<>DiagResp")});
    dlg->OnDiagFrame();
    EXPECT_EQ(dlg->m_pFrameCombo->currentIndex(), 0);
    EXPECT_EQ(Items(dlg->m_pSignalList), QStringList{QStringLiteral("Req<>DiagReq")});
    // The second frame of two chosen, then a protocol with one frame: its first entry and its signals.
    dlg->OnNonDiagFrame();
    ChooseFrame("200");
    ASSERT_EQ(dlg->m_pFrameCombo->currentIndex(), 1);
    // Index 1 does not exist in the J1939 list with its single frame. The choice has to fall back
    // to index 0, and the signals must belong to that frame and not to the one chosen before.
    ChooseProtocol("J1939");
    EXPECT_EQ(dlg->m_pFrameCombo->currentText(), QStringLiteral("0CF00400"));
    EXPECT_EQ(Items(dlg->m_pSignalList), QStringList{QStringLiteral("Torque<>EEC1")});
    EXPECT_TRUE(dlg->m_pSelectBtn->isEnabled());
    // A protocol without frames: both lists empty, nothing to move.
    ChooseProtocol("CAN - EXT");
    EXPECT_EQ(dlg->m_pFrameCombo->count(), 0);
    EXPECT_FALSE(dlg->m_pFrameCombo->isEnabled());
    EXPECT_EQ(dlg->m_pSignalList->count(), 0);
    EXPECT_FALSE(dlg->m_pSelectBtn->isEnabled());
    EXPECT_FALSE(dlg->m_pAddEditBtn->isEnabled());
}

// Walks along the limit of 50: 45 stored, 48 after three more, 50 after another two. Then a
// refused move, a removal and a renewed move show that the count follows the displayed list.
TEST_F(SignalDatabaseDialogTest, MovingRespectsTheLimitAndRemovingKeepsTheArraysInStep)
{
    // 45 shown signals of channel 4, each its own.
    for (int i = 0; i < 45; ++i)
        StoredRecord(4, QStringLiteral("F%1_n").arg(i), QStringLiteral("F%1").arg(i), QStringLiteral("Std"),
                     uint32_t(2000 + i), i);
    Open();
    ASSERT_EQ(dlg->m_pDisplayed->count(), 45);
    ASSERT_EQ(dlg->m_pSignalList->count(), 3);
    Move({0, 1, 2});
    ASSERT_EQ(dlg->m_pDisplayed->count(), 48);
    Messages().Clear();
    ChooseChannel("CH#C");
    ASSERT_EQ(Items(dlg->m_pSignalList), (QStringList{"RPM<>Std", "Speed<>Std"}));
    Move({0, 1});
    EXPECT_EQ(dlg->m_pDisplayed->count(), 50);
    EXPECT_EQ(Messages().Count(), 0);
    ChooseChannel("CH#A");
    // 50 displayed and three selected exceed the limit, so the whole move is refused with one
    // message, not one per signal.
    Move({0, 1, 2});
    EXPECT_EQ(Messages().Count(), 1);
    Messages().Clear();
    ChooseChannel("CH#C");
    dlg->m_pDisplayed->clearSelection();
    // Row 49 is the last of the fifty, Speed of channel 3. It can be removed while another channel
    // is chosen than the one shown at the last move.
    dlg->m_pDisplayed->item(49)->setSelected(true);
    dlg->OnDeselect();
    ChooseChannel("CH#A");
    // With 49 rows there is one place left, but three rows are selected. Nothing is moved in part:
    // the count stays at 49.
    Move({0, 1, 2});
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(dlg->m_pDisplayed->count(), 49);
    ChooseChannel("CH#C");
    // Row 1 is Speed again, which had been removed. It fits as the fiftieth row, so its removal
    // must also have taken away the entry by which repeated signals are recognised.
    Move({1});
    EXPECT_EQ(dlg->m_pDisplayed->count(), 50);
    Messages().Clear();
    // Moving with no selection gives one message and changes neither the list nor the records.
    Move({});
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_TRUE(InStep(*dlg));
    EXPECT_EQ(WorkCount(), 50);
}

// Follows single signals through the displayed list, the parallel id lists and the working records
// of their channel, through repeated moves, a removal from the middle and a move by frame name.
TEST_F(SignalDatabaseDialogTest, MovedSignalsAreLookedUpAndRemovedRowsTakeTheirEntriesAlong)
{
    Channels(0x05, 0x05);
    Open();
    // motohawk: a signal moved again is shown once, with one working record and one entry each.
    Move({1});
    Move({1});
    EXPECT_EQ(Items(dlg->m_pDisplayed), (QStringList{"Enable<>ExampleMessage_1F0"}));
    EXPECT_EQ(SelWorkCount(0), 1);
    EXPECT_TRUE(InStep(*dlg));
    // Row 1, Enable, is displayed already and is skipped, while row 0 is added behind it. The
    // first record therefore still belongs to Enable, although row 0 comes first in the Signal
    // List.
    Move({0, 1});
    ASSERT_EQ(dlg->m_pDisplayed->count(), 2);
    EXPECT_EQ(SelWorkCount(0), 2);
    const SelWorkRecord *w = g_apSelWorkHead[0];
    EXPECT_EQ(w->nFrameId, 496u);
    EXPECT_EQ(w->strFrameName, QStringLiteral("ExampleMessage_1F0"));
    EXPECT_EQ(w->strAcronym, QStringLiteral("Enable"));
    EXPECT_NE(w->nParamId, 0u);
    EXPECT_EQ(w->nProtocol, 1u);
    // A signal moved afresh has no display format yet, in contrast to one restored from the stored
    // list.
    EXPECT_TRUE(w->strDispFormat.isEmpty());
    EXPECT_EQ(g_astrSelParamIds[0], QString::number(w->nParamId));
    EXPECT_EQ(dlg->m_astrDisplayedNames[0], w->strSignalName);
    EXPECT_NE(g_astrSelParamIds[1], g_astrSelParamIds[0]);
    // Three more from channel 3, then rows 1 and 3 of the five go.
    ChooseChannel("CH#C");
    Move({0, 1});
    ChooseFrame("200");
    // The frame has three embedded ids. If the list were not emptied before it is filled, the
    // second choice would leave six entries.
    ChooseFrame("200"); // chosen again: the ids are listed afresh, not once more
    ASSERT_EQ(Items(dlg->m_pEmbCombo), (QStringList{"01", "0A", "1F"}));
    // The first id, 01, is current after the choice. It leads to map 7 with parameter 17, so the
    // row moved is One and its record carries the embedded id 1.
    Move({0});
    ASSERT_EQ(dlg->m_pDisplayed->count(), 5);
    EXPECT_EQ(g_astrSelParamIds.mid(2), (QStringList{"11", "10", "17"}));
    EXPECT_EQ(g_apSelWorkHead[2]->pNext->pNext->nEmbeddedId, 1u);
    // The rows are Enable, AverageRadius, RPM, Speed, One, and rows 1 and 3 have to go. Once row 1
    // is gone, Speed stands at 2 and One at 3, so removing by the old numbers from the top would
    // take One instead. The expected list keeps rows 0, 2 and 4.
    SelectRows(dlg->m_pDisplayed, {1, 3});
    dlg->OnDeselect();
    EXPECT_EQ(Items(dlg->m_pDisplayed), (QStringList{"Enable<>ExampleMessage_1F0", "RPM<>Std", "One<>Mux"}));
    EXPECT_EQ(g_astrSelParamIds.mid(1), (QStringList{"11", "17"}));
    EXPECT_EQ(g_astrSelChannelsCopy, (QStringList{"1", "3", "3"}));
    EXPECT_TRUE(InStep(*dlg));
    EXPECT_EQ(SelWorkCount(0), 1);
    EXPECT_EQ(SelWorkCount(2), 2);
    EXPECT_FALSE(dlg->m_pDeselectBtn->isEnabled());
    // By name: the identifier comes from the frame's row, the signal from the named frame.
    dlg->OnFrameName();
    ChooseFrame("Std");
    ASSERT_EQ(Items(dlg->m_pSignalList), (QStringList{"RPM<>Std", "Speed<>Std"}));
    Move({1});
    // Channel 3 holds RPM and One after the removal, so the signal moved now is the third record
    // of its list.
    const SelWorkRecord *byName = g_apSelWorkHead[2]->pNext->pNext;
    EXPECT_EQ(byName->nFrameId, 0x12u);
    EXPECT_EQ(byName->strFrameName, QStringLiteral("Std"));
    EXPECT_EQ(byName->nParamId, 10u);
    EXPECT_EQ(byName->strSignalName, QStringLiteral("Speed_n"));
    EXPECT_EQ(byName->strAcronym, QStringLiteral("Speed"));
    EXPECT_EQ(byName->nDataTypeId, 3u);
    EXPECT_EQ(g_astrSelParamIds.last(), QStringLiteral("10"));
}

// 0x24 sets bits 2 and 5, channels 3 and 6. A displayed signal is recognised by its channel
// together with its identity, so equal parameter ids and equal texts are not enough to reject it.
TEST_F(SignalDatabaseDialogTest, TheSameSignalOfAnotherChannelIsAddedAsItsOwn)
{
    // Channels 3 and 6 hold the same database: one signal on both is two signals.
    Channels(0x24, 0x24);
    Card(6, "VX-CAN-82527");
    Open();
    ChooseChannel("CH#C");
    ASSERT_EQ(Items(dlg->m_pSignalList), (QStringList{"RPM<>Std", "Speed<>Std"}));
    Move({1});
    ChooseChannel("CH#F");
    ASSERT_EQ(Items(dlg->m_pSignalList), (QStringList{"RPM<>Std", "Speed<>Std"}));
    Move({1});
    // Repeated on the same channel, the move is dropped, which leaves one row per channel.
    Move({1});
    EXPECT_EQ(Items(dlg->m_pDisplayed), (QStringList{"Speed<>Std", "Speed<>Std"}));
    EXPECT_EQ(g_astrSelChannelsCopy, (QStringList{"3", "6"}));
    EXPECT_EQ(g_astrSelParamIds, (QStringList{"10", "10"}));
    EXPECT_TRUE(InStep(*dlg));
}

// Goes through channels whose protocols treat embedded ids differently and checks that the
// protocol, the id list, the caption and the frame-type radios are all brought up to date by a
// change of channel.
TEST_F(SignalDatabaseDialogTest, ChannelProtocolAndEmbeddedIdChoices)
{
    Open();
    // Chosen on channel 1 so that the change to channel 2 has something to keep: channel 2 offers
    // the same protocol, and the choice must survive the refill.
    ChooseProtocol("CAN - EXT");
    // multiplex.dbc: its frame with the embedded ids the import made of its multiplexer (the values of the
    // signals' own mode marks, and 16, which only the value ranges of four signals name).
    ChooseChannel("CH#B");
    EXPECT_EQ(dlg->m_pProtocolCombo->currentText(), QStringLiteral("CAN - EXT"));
    ASSERT_EQ(dlg->m_pFrameCombo->count(), 1);
    EXPECT_TRUE(dlg->m_pEmbCombo->isEnabled());
    EXPECT_EQ(Items(dlg->m_pEmbCombo), (QStringList{"08", "10", "18"}));
    EXPECT_EQ(dlg->m_pEmbCombo->currentText(), QStringLiteral("08"));
    const QStringList at8 = Items(dlg->m_pSignalList);
    // BIT_L, BIT_G, BIT_C, BIT_J and the multiplexor, a signal of every page
    EXPECT_EQ(at8.size(), 5) << at8.join(' ').toStdString();
    EXPECT_EQ(at8.filter(QStringLiteral("Multiplexor")).size(), 1);
    dlg->m_pEmbCombo->setCurrentText(QStringLiteral("18"));
    // The handler refills the Signal List for the id set just before. The entries are hexadecimal,
    // so "18" is page 24, and the working record later holds 0x18.
    dlg->OnSelchangeEmbeddedId();
    // The seven signals of page 24, the four its ranges put there too and the multiplexor.
    EXPECT_EQ(Items(dlg->m_pSignalList).size(), 12) << Items(dlg->m_pSignalList).join(' ').toStdString();
    EXPECT_EQ(Items(dlg->m_pSignalList).filter(QStringLiteral("BIT_L")).size(), 1);
    // Moving one under id 18 keeps that id.
    Move({0});
    EXPECT_EQ(g_apSelWorkHead[1]->nEmbeddedId, 0x18u);
    EXPECT_NE(g_apSelWorkHead[1]->nParamId, 0u);
    // An HBCC channel: Secondary Id, the frame types fixed; back on CAN they are free again.
    ChooseChannel("CH#D");
    EXPECT_EQ(dlg->m_pEmbGroup->title(), QStringLiteral("Secondary Id"));
    EXPECT_TRUE(dlg->m_pNonDiag->isChecked());
    EXPECT_FALSE(dlg->m_pNonDiag->isEnabled());
    EXPECT_FALSE(dlg->m_pDiag->isEnabled());
    // Id 0x21 of frame 0x10F1 has map 7, which holds parameter 17, so One is listed here under
    // PwmFrame and not under Mux.
    EXPECT_EQ(Items(dlg->m_pEmbCombo), QStringList{QStringLiteral("21")});
    EXPECT_EQ(Items(dlg->m_pSignalList), QStringList{QStringLiteral("One<>PwmFrame")});
    ChooseChannel("CH#C");
    EXPECT_EQ(dlg->m_pEmbGroup->title(), QStringLiteral("Embedded Id"));
    EXPECT_TRUE(dlg->m_pNonDiag->isEnabled());
    EXPECT_TRUE(dlg->m_pDiag->isEnabled());
    EXPECT_TRUE(dlg->m_pNonDiag->isChecked());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Signal Database -/db/slot3.mdb"));
    // A frame without embedded ids leaves the list disabled.
    ChooseFrame("012");
    EXPECT_FALSE(dlg->m_pEmbCombo->isEnabled());
    EXPECT_EQ(Items(dlg->m_pSignalList), (QStringList{"RPM<>Std", "Speed<>Std"}));
}

// With a virtual device as the source, signals come from different frames and protocols at once.
// Each moved signal needs its frame, protocol and embedded id found from its parameter, since no
// frame is chosen.
TEST_F(SignalDatabaseDialogTest, VirtualDevicesListTheirSignalsWithTheirOwnFrames)
{
    Channels(0x14, 0x14);
    Card(3, "VX-CAN-82527");
    Card(5, "VX-CAN-82527");
    Open();
    dlg->OnSourceVirtualDevice();
    EXPECT_FALSE(dlg->m_pSourceFrame->isChecked());
    EXPECT_EQ(Items(dlg->m_pVdCombo), (QStringList{"Dash", "Empty"}));
    EXPECT_FALSE(dlg->m_pProtocolCombo->isEnabled());
    EXPECT_FALSE(dlg->m_pDiag->isEnabled());
    EXPECT_EQ(Items(dlg->m_pSignalList), (QStringList{"Speed<>Std", "Ten<>Mux", "Torque<>EEC1"}));
    EXPECT_EQ(dlg->m_astrVdSignalNames, (QStringList{"Speed_n", "Ten_n", "Torque_n"}));
    EXPECT_EQ(dlg->m_astrVdParamIds, (QStringList{"10", "18", "14"}));
    // Row 1 is Ten and row 2 is Torque. The third move repeats both and must add nothing, so
    // signals of a device are recognised as displayed just like those of a frame.
    Move({1});
    Move({2});
    Move({1, 2}); // both shown already
    EXPECT_EQ(Items(dlg->m_pDisplayed), (QStringList{"Ten<>Mux", "Torque<>EEC1"}));
    EXPECT_EQ(g_astrSelProtocols, (QStringList{"1", "6"}));
    // Found backwards from the parameter: 18 is in map 8, map 8 belongs to embedded id 0x0A, and
    // that id to frame 0x200 with protocol 1.
    const SelWorkRecord *ten = g_apSelWorkHead[2];
    EXPECT_EQ(ten->nFrameId, 0x200u);
    EXPECT_EQ(ten->nEmbeddedId, 0x0Au);
    EXPECT_EQ(ten->strFrameName, QStringLiteral("Mux"));
    // Torque is parameter 14 in map 4, which belongs directly to the J1939 frame EEC1. With no
    // embedded id on the way, the record holds 0.
    EXPECT_EQ(ten->pNext->nFrameId, 0xCF00400u);
    EXPECT_EQ(ten->pNext->nEmbeddedId, 0u);
    EXPECT_TRUE(InStep(*dlg));
    // A database without virtual devices.
    ChooseChannel("CH#E");
    EXPECT_TRUE(Items(dlg->m_pVdCombo).isEmpty());
    EXPECT_FALSE(dlg->m_pVdCombo->isEnabled());
    EXPECT_TRUE(Items(dlg->m_pSignalList).isEmpty());
    // Back to a database with frames: the frame list stays empty while a device is the source.
    ChooseChannel("CH#C");
    EXPECT_TRUE(Items(dlg->m_pFrameCombo).isEmpty());
    EXPECT_EQ(Items(dlg->m_pVdCombo), (QStringList{"Dash", "Empty"}));
    EXPECT_EQ(Items(dlg->m_pSignalList), (QStringList{"Speed<>Std", "Ten<>Mux", "Torque<>EEC1"}));
    EXPECT_EQ(Items(dlg->m_pDisplayed), (QStringList{"Ten<>Mux", "Torque<>EEC1"}));
    // Back to frames.
    dlg->OnSourceFrame();
    EXPECT_TRUE(dlg->m_pProtocolCombo->isEnabled());
    EXPECT_FALSE(dlg->m_pVdCombo->isEnabled());
}

// The stored log settings live in the globals, so each opening here starts from what the previous
// OK or Cancel left behind.
TEST_F(SignalDatabaseDialogTest, OkAndCancelWithTheLogFile)
{
    SignalLogSettings &log = COzmGlobalsMgr::GetInstance()->m_SignalLog;
    log.bEnable = 0;
    // A name of blanks counts as no name: it is emptied on opening, and OK with the box checked
    // then refuses it.
    log.strFileName = QStringLiteral("  ");
    Open();
    EXPECT_FALSE(dlg->m_pLogCheck->isChecked());
    EXPECT_TRUE(log.strFileName.isEmpty());
    dlg->m_pLogCheck->setChecked(true);
    Messages().Clear();
    // OK stops at the missing file name and leaves the dialog open with result 0, but the flag has
    // been stored by then. The Cancel that follows has to set it back to 0, because logging has no
    // file.
    dlg->OnOK();
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Select Log File.")});
    EXPECT_EQ(dlg->Result(), 0);
    EXPECT_EQ(log.bEnable, 1u);
    dlg->OnCancel();
    EXPECT_EQ(dlg->Result(), int(D::IDCANCEL));
    EXPECT_EQ(log.bEnable, 0u);
    // Cancel also frees the working list of the first channel.
    EXPECT_EQ(g_apSelWorkHead[0], nullptr);

    // The file chooser names the file; OK stores it with the flag.
    testing_support::ScriptedFileChooser chooser;
    chooser.Answer(QStringLiteral("/tmp/logs/sig.txt"));
    Open();
    dlg->OnBrowseLogFile();
    EXPECT_EQ(chooser.LastRequest().strTitle, QStringLiteral("Log File"));
    EXPECT_FALSE(chooser.LastRequest().bOpen);
    EXPECT_EQ(dlg->m_pLogEdit->text(), QStringLiteral("/tmp/logs/sig.txt"));
    EXPECT_TRUE(log.strFileName.isEmpty()); // nothing stored before OK
    dlg->m_pLogCheck->setChecked(true);
    dlg->OnOK();
    EXPECT_EQ(dlg->Result(), int(D::IDOK));
    EXPECT_EQ(log.strFileName, QStringLiteral("/tmp/logs/sig.txt"));
    EXPECT_EQ(log.bEnable, 1u);
    // Cancel with a stored name keeps the stored flag and name, whatever the field holds.
    Open();
    ASSERT_TRUE(dlg->m_pLogCheck->isChecked());
    dlg->m_pLogEdit->setText(QStringLiteral("/tmp/logs/other.txt"));
    dlg->OnCancel();
    EXPECT_EQ(log.bEnable, 1u);
    EXPECT_EQ(log.strFileName, QStringLiteral("/tmp/logs/sig.txt"));
    // OK with the box unchecked stores the flag 0 and the field's name, trimmed.
    Open();
    dlg->m_pLogCheck->setChecked(false);
    dlg->m_pLogEdit->setText(QStringLiteral("  /tmp/logs/sig.csv \t"));
    dlg->OnOK();
    EXPECT_EQ(dlg->Result(), int(D::IDOK));
    EXPECT_EQ(log.bEnable, 0u);
    EXPECT_EQ(log.strFileName, QStringLiteral("/tmp/logs/sig.csv"));
}

// OK with nothing displayed is a valid end. It empties the view and the stored lists, but must not
// mark the configuration as modified.
TEST_F(SignalDatabaseDialogTest, OkWithAnEmptyListHandsOverNothingAndLeavesTheModifiedFlag)
{
    StoredRecord(3, QStringLiteral("Speed_n"), QStringLiteral("Speed"), QStringLiteral("Std"), 10, 0);
    QStringList cells(8);
    // The view's row is set up by hand to match the stored record, with the frame's acronym in the
    // text. OK must remove this row along with the record.
    cells[CSignalView::Signal] = QStringLiteral("Speed<>STD");
    view->InsertRow(0, cells);
    Open();
    ASSERT_EQ(dlg->m_pDisplayed->count(), 1);
    SelectRows(dlg->m_pDisplayed, {0});
    dlg->OnDeselect();
    g_bConfigModified = 0;
    // Any value other than 0 would do: it makes sure that OK writes the count and does not just
    // leave a zero from before.
    g_nSelSignalCount = 7;
    dlg->OnOK();
    EXPECT_EQ(dlg->Result(), int(D::IDOK));
    EXPECT_EQ(g_nSelSignalCount, 0);
    EXPECT_EQ(g_bConfigModified, 0u);
    EXPECT_EQ(view->RowCount(), 0);
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(g_apDbSignalHead[c], nullptr);
    // OK remembers the channel and protocol for the next opening even when no signal was chosen.
    EXPECT_EQ(g_astrSignalDlgSelection[0], QStringLiteral("CH#A"));
    EXPECT_EQ(g_astrSignalDlgSelection[1], QStringLiteral("CAN - STD"));
}

// The selection dialog run by Select Signal, its user's moves scripted.
class DrivenSelection : public ISignalMonitorDialogs {
public:
    // Returns what a modal run would return. When the opening fails, the script is not called and
    // the dialog's own result goes back. A script that neither confirms nor cancels leaves the
    // result at 0, which is passed on as Cancel.
    int RunSignalSelection(QWidget *) override
    {
        CSignalDatabase dlg;
        if (!dlg.OnInitDialog())
            return dlg.Result();
        user(dlg);
        return dlg.Result() == 0 ? int(CSignalDatabase::IDCANCEL) : dlg.Result();
    }
    int RunAddNewSignal(QWidget *, AddNewSignalMembers &) override { return signal_dialogs::IDCANCEL; }
    int RunDisplayFormat(QWidget *) override { return signal_dialogs::IDCANCEL; }
    // Must be set before the view runs the dialog, since calling an empty std::function throws. A
    // test may exchange it between runs to play different users.
    std::function<void(CSignalDatabase &)> user;
};

// Three runs of Select Signal on one view: a selection confirmed, the same list confirmed
// unchanged, and everything removed but cancelled. The view and the stored lists are compared
// after each.
TEST_F(SignalDatabaseDialogTest, SelectSignalThroughTheDialogOnARealDatabase)
{
    DrivenSelection driven;
    SetSignalMonitorDialogs(&driven);
    driven.user = [](CSignalDatabase &d) {
        // Rows 0 and 2 are AverageRadius and Temperature, so the view gets two rows, the first
        // starting with AverageRadius.
        SelectRows(d.m_pSignalList, {0, 2});
        d.OnSelect();
        d.OnOK();
    };
    view->OnSelectSignal();
    ASSERT_EQ(view->RowCount(), 2);
    EXPECT_EQ(view->Cell(0, CSignalView::Channel), QStringLiteral("CH#A"));
    EXPECT_EQ(view->Cell(0, CSignalView::Protocol), QStringLiteral("CAN - STD"));
    const DbSignalRecord *first = g_apDbSignalHead[0];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nFrameId, 496u);
    EXPECT_EQ(view->Cell(0, CSignalView::Signal), first->strFrameSignalAcronym);
    EXPECT_TRUE(first->strFrameSignalAcronym.startsWith(QStringLiteral("AverageRadius<>")));
    EXPECT_EQ(view->Cell(0, CSignalView::DF), QStringLiteral("4:6")); // an unsigned scaled signal
    EXPECT_EQ(DbSignalCount(0), 2);
    // The format set on a row is carried through the next run; a cancelled run changes nothing.
    first = g_apDbSignalHead[0];
    // The format is set in the stored record and in the view's cell alike. After the next run the
    // cell must still read "1:2" and not the "4:6" that a newly selected signal gets.
    g_apDbSignalHead[0]->strDispFormat = QStringLiteral("1");
    g_apDbSignalHead[0]->strFractDisplay = QStringLiteral("2");
    view->SetCell(0, CSignalView::DF, QStringLiteral("1:2"));
    driven.user = [](CSignalDatabase &d) { d.OnOK(); };
    view->OnSelectSignal();
    ASSERT_EQ(view->RowCount(), 2);
    EXPECT_EQ(view->Cell(0, CSignalView::DF), QStringLiteral("1:2"));
    // The removal works on the dialog's own lists. Cancel discards those, so the view and the
    // stored records keep both signals and the working list ends empty.
    driven.user = [](CSignalDatabase &d) {
        SelectRows(d.m_pDisplayed, {0, 1});
        d.OnDeselect();
        d.OnCancel();
    };
    view->OnSelectSignal();
    EXPECT_EQ(view->RowCount(), 2);
    EXPECT_EQ(DbSignalCount(0), 2);
    EXPECT_EQ(g_apSelWorkHead[0], nullptr);
}

// The user of the program's own dialog: a click on a Signal List row, ">>" clicked three times, the row
// double-clicked, the row with its neighbour moved once more, then OK.
TEST_F(SignalDatabaseDialogTest, ASignalMovedAgainAndAgainIsShownOnceAndGivesOneRow)
{
    // With no replacement installed, the view runs the program's own modal dialog, which needs
    // real mouse events and an event loop.
    SetSignalMonitorDialogs(nullptr);
    QStringList shownBeforeOk;
    bool seen = false;
    // OnSelectSignal does not return until the dialog closes, so the user's part is queued
    // beforehand and runs in the dialog's event loop. The view as context keeps the timer from
    // firing after the view is gone.
    QTimer::singleShot(0, view.get(), [&] {
        // The cast gives null when no window is modal or it is another kind of dialog. The flag
        // then stays false, and the assertion after the run reports that the script never acted.
        auto *d = qobject_cast<CSignalDatabase *>(QApplication::activeModalWidget());
        if (d == nullptr)
            return;
        seen = true;
        QListWidget *list = d->m_pSignalList;
        // The click position is relative to the list's viewport, which is also the widget that
        // receives the mouse events. Row 1 is Enable.
        const QPoint enable = list->visualItemRect(list->item(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, enable);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(d->m_pSelectBtn, Qt::LeftButton);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, enable);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(2)).center());
        // Shift extends the selection from row 2, clicked just before, to row 1. The next move
        // therefore brings Enable once more together with Temperature, and only the latter is new.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, enable);
        QTest::mouseClick(d->m_pSelectBtn, Qt::LeftButton);
        shownBeforeOk = Items(d->m_pDisplayed);
        QTest::mouseClick(d->m_pOkBtn, Qt::LeftButton);
    });
    view->OnSelectSignal();
    ASSERT_TRUE(seen);
    const QString enable = QStringLiteral("Enable<>ExampleMessage_1F0");
    ASSERT_EQ(shownBeforeOk.size(), 2);
    EXPECT_EQ(shownBeforeOk[0], enable);
    EXPECT_NE(shownBeforeOk[1], enable);
    ASSERT_EQ(view->RowCount(), 2);
    QStringList signalCells;
    for (int r = 0; r < view->RowCount(); ++r)
        signalCells << view->Cell(r, CSignalView::Signal);
    ASSERT_NE(g_apDbSignalHead[0], nullptr);
    ASSERT_NE(g_apDbSignalHead[0]->pNext, nullptr);
    // The view's rows must follow the order of the stored list, which is the order of moving:
    // Enable first, its neighbour second.
    EXPECT_EQ(signalCells, (QStringList{g_apDbSignalHead[0]->strFrameSignalAcronym,
                                        g_apDbSignalHead[0]->pNext->strFrameSignalAcronym}));
    EXPECT_EQ(g_apDbSignalHead[0]->strSignalAcronym, QStringLiteral("Enable"));
    EXPECT_EQ(DbSignalCount(0), 2);
}

} // namespace

namespace {

// One channel is opened with different cards. For the J1850 cards the header mode decides as well,
// and a mode or card without a match leaves the protocol list empty.
TEST_F(SignalDatabaseDialogTest, EachCardOffersItsProtocols)
{
    struct Case {
        const char *card;
        // Two separate modes, because the card decides which one is read: VX-DCX with 3 and 1
        // gives the 1H protocol from its own mode, while VN-BDLC with 3 gives 3H from the other.
        uint32_t vpwmMode, dcxMode;
        QStringList protocols;
    } cases[] = {
        {"Dual Wire CAN", 0, 0, {"CAN - STD", "CAN - EXT", "J1939"}},
        {"CAN-FD", 0, 0, {"CAN - STD", "CAN - EXT", "J1939"}},
        {"VX-HBCC", 0, 0, {"J1850 - 3H (PWM)"}},
        {"VX-DLC", 1, 0, {"J1850 - 1H (VPWM)"}},
        {"VN-BDLC", 3, 0, {"J1850 - 3H (VPWM)"}},
        {"VX-DLC", 5, 0, {}},
        {"VX-DCX", 3, 1, {"J1850 - 1H (VPWM)"}},
        {"VX-LIN-08", 0, 0, {"LIN_1x"}},
        {"VX-LIN-02", 0, 0, {"LIN_2x"}},
        {"LIN", 0, 0, {"LIN_2x"}},
        {"VX-ODD", 0, 0, {}},
    };
    Channels(0x10, 0x10);
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    for (const Case &c : cases) {
        Card(5, c.card);
        // Both arrays are indexed from 0, so index 4 belongs to channel 5. They are written for
        // every case, which keeps a mode of the previous card from being read.
        g->m_anVpwmHeaderMode[4] = c.vpwmMode;
        g->m_anDcxHeaderMode[4] = c.dcxMode;
        Open();
        EXPECT_EQ(Items(dlg->m_pProtocolCombo), c.protocols) << c.card << " " << c.vpwmMode;
        if (c.protocols.isEmpty()) {
            // No protocol: code 0 matches no frame, the lists stay empty.
            EXPECT_EQ(dlg->m_pFrameCombo->count(), 0);
            EXPECT_EQ(dlg->m_pSignalList->count(), 0);
            EXPECT_FALSE(dlg->m_pSelectBtn->isEnabled());
        }
    }
}

// Opens on channel 3, a CAN channel, and then changes to channel 6, whose card varies. Diagnostic
// is checked before the change, so a protocol with a fixed type must visibly switch back to
// non-diagnostic.
TEST_F(SignalDatabaseDialogTest, TheFrameTypeAndTheIdCaptionFollowTheChosenChannelsProtocol)
{
    struct Case {
        const char *card;
        uint32_t vpwmMode;
        const char *protocol, *idCaption;
        bool typeFixed;       // J1850 and LIN: non-diagnostic, both radios disabled
        bool typeAfterSource; // the radios after a return to the frame source: only LIN keeps them disabled
    } cases[] = {
        {"VN-BDLC", 3, "J1850 - 3H (VPWM)", "Secondary Id", true, true},
        {"VX-HBCC", 0, "J1850 - 3H (PWM)", "Secondary Id", true, true},
        {"VX-DLC", 1, "J1850 - 1H (VPWM)", "Embedded Id", true, true},
        {"VX-LIN-08", 0, "LIN_1x", "Embedded Id", true, false},
        {"VX-LIN-02", 0, "LIN_2x", "Embedded Id", true, false},
        {"VX-CAN-SJA1000", 0, "CAN - STD", "Embedded Id", false, true},
    };
    Channels(0x24, 0x24);
    for (const Case &c : cases) {
        Card(6, c.card);
        COzmGlobalsMgr::GetInstance()->m_anVpwmHeaderMode[5] = c.vpwmMode;
        // Channel 6 is opened once per case, and the working lists of the case before are global.
        FreeSelWorkLists();
        Open();
        dlg->OnDiagFrame(); // on the CAN channel: a CAN target keeps the check
        ChooseChannel("CH#F");
        ASSERT_EQ(dlg->m_pProtocolCombo->currentText(), QLatin1String(c.protocol)) << c.card;
        EXPECT_EQ(dlg->m_pEmbGroup->title(), QLatin1String(c.idCaption)) << c.card;
        EXPECT_EQ(dlg->m_pNonDiag->isEnabled(), !c.typeFixed) << c.card;
        EXPECT_EQ(dlg->m_pDiag->isEnabled(), !c.typeFixed) << c.card;
        EXPECT_EQ(dlg->m_pDiag->isChecked(), !c.typeFixed) << c.card;
        EXPECT_EQ(dlg->m_pNonDiag->isChecked(), c.typeFixed) << c.card;
        // A virtual device disables the frame-type radios for all these cards. Returning to frames
        // enables them again except on LIN, so for J1850 the state afterwards differs from the one
        // right after the channel was chosen.
        dlg->OnSourceVirtualDevice();
        EXPECT_FALSE(dlg->m_pNonDiag->isEnabled()) << c.card;
        dlg->OnSourceFrame();
        EXPECT_EQ(dlg->m_pNonDiag->isEnabled(), c.typeAfterSource) << c.card;
        EXPECT_EQ(dlg->m_pDiag->isEnabled(), c.typeAfterSource) << c.card;
    }
}

// Calls the handlers and sends focus events in one long sequence. Each step starts from the
// selection and button states left by the one before, so the order of the table matters and a step
// cannot be removed on its own.
TEST_F(SignalDatabaseDialogTest, TheListNotificationsSetTheButtons)
{
    Open();
    ASSERT_EQ(dlg->m_pSignalList->count(), 3);
    // The three flags are the expected states of the move, remove and OK buttons after the action.
    struct Step {
        const char *what;
        std::function<void(D &)> act;
        bool select, deselect, ok;
    } steps[] = {
        {"signal list focus", [](D &d) { d.OnSignalListFocus(true); }, true, false, true},
        {"nothing selected",
         [](D &d) {
             d.m_pSignalList->clearSelection();
             d.OnSignalListSelChange();
         },
         false, false, true},
        {"a row selected",
         [](D &d) {
             d.m_pSignalList->item(1)->setSelected(true);
             d.OnSignalListSelChange();
         },
         true, false, true},
        {"moved", [](D &d) { d.OnSelect(); }, true, false, true},
        {"a displayed row selected, none current",
         [](D &d) {
             d.m_pDisplayed->setCurrentRow(-1);
             // Selecting through the selection model marks row 0 without making it the current
             // row. The remove button stays disabled at this point, and the later loss of focus is
             // what enables it.
             d.m_pDisplayed->selectionModel()->select(d.m_pDisplayed->model()->index(0, 0),
                                                      QItemSelectionModel::Select);
         },
         true, false, true},
        // The signal list's focus events as the list receives them: only losing the focus looks at the displayed
        // list's selection.
        {"signal list gains focus",
         [](D &d) {
             QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
             // sendEvent delivers at once and does not take ownership, so the event can live on
             // the stack and its effect is complete when the buttons are checked.
             QCoreApplication::sendEvent(d.m_pSignalList, &in);
         },
         true, false, true},
        {"signal list loses focus with a displayed selection",
         [](D &d) {
             QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
             QCoreApplication::sendEvent(d.m_pSignalList, &out);
         },
         true, true, true},
        {"displayed row current",
         [](D &d) {
             d.m_pDisplayed->setCurrentRow(0);
             d.OnDisplayedSelChange();
         },
         true, true, true},
        {"displayed loses focus with a selection", [](D &d) { d.OnDisplayedFocus(false); }, true, true, true},
        {"removed", [](D &d) { d.OnDeselect(); }, true, false, true},
        {"displayed gains focus, current row not selected",
         [](D &d) {
             d.m_pDisplayed->setCurrentRow(-1);
             d.OnDisplayedFocus(true);
         },
         true, false, true},
    };
    for (const Step &s : steps) {
        s.act(*dlg);
        EXPECT_EQ(dlg->m_pSelectBtn->isEnabled(), s.select) << s.what;
        EXPECT_EQ(dlg->m_pDeselectBtn->isEnabled(), s.deselect) << s.what;
        EXPECT_EQ(dlg->m_pOkBtn->isEnabled(), s.ok) << s.what;
    }
    // One signal was moved and later removed in the sequence, so the displayed list must be empty
    // again.
    EXPECT_EQ(dlg->m_pDisplayed->count(), 0);
}

} // namespace

namespace {

// Loading the lists fails on opening and would fail again with each refill. The user is to be told
// once, and OK must still close the dialog.
TEST_F(SignalDatabaseDialogTest, ADatabaseWithoutItsTablesIsToldOnceAndTheDialogStaysUsable)
{
    const QString broken = dir.filePath(QStringLiteral("broken.db"));
    testing_support::SignalDatabaseBuilder db(broken, {QStringLiteral("CommandId"), QStringLiteral("EmbeddedId")});
    CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[2]), broken);
    Channels(0x04, 0x04);
    // Cleared before the opening, so that the count covers just what this dialog reports.
    Messages().Clear();
    Open();
    EXPECT_EQ(Messages().Count(), 1) << Messages().Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(dlg->m_pFrameCombo->count(), 0);
    EXPECT_EQ(dlg->m_pSignalList->count(), 0);
    // Both handlers load the frames again, by name and by the other type, without adding a second
    // message.
    dlg->OnFrameName();
    dlg->OnDiagFrame();
    EXPECT_EQ(Messages().Count(), 1);
    dlg->OnOK();
    EXPECT_EQ(dlg->Result(), int(D::IDOK));
}

} // namespace

namespace {

// Replaces the signal editor with a function that records what it was given and then leaves
// filters on the shared record sets. The dialog must remove these before it reads the sets again.
TEST_F(SignalDatabaseDialogTest, AddEditSignalsRunsTheSignalEditorOnTheChosenFrame)
{
    Channels(0x04, 0x04);
    Open();
    ChooseFrame("012");
    uint32_t seenId = 0;
    uint32_t seenPreset = 0;
    QString seenChannel;
    QVariantList seenFilter;
    int runs = 0;
    // The function captures local variables by reference, so it has to be taken out again before
    // the test returns. Index 2 in the record set arrays is channel 3.
    SetDialogRunner(AppDialog::EdtParam, [&] {
        ++runs;
        seenId = g_nEditFrameMsgId;
        seenPreset = g_bEditFramePreset;
        seenChannel = TheApp().m_strEditChannelName;
        seenFilter = CDbMgr::GetInstance()->m_apCmdIdGen[2]->m_filterParams;
        // The editor leaves filters of its own behind.
        CDbMgr *db = CDbMgr::GetInstance();
        db->m_apEmbIdGen[2]->m_strFilter = QStringLiteral("[MsgId] = ?");
        db->m_apParamMapDetGen[2]->m_strFilter = QStringLiteral("[PrmMapId] = ?");
        db->m_apParametersGen[2]->m_strFilter = QStringLiteral("[ParamId] = ?");
        // Left in place, this would limit the parameters to number 11, and the refilled Signal
        // List would lose Speed, which is number 10.
        db->m_apParametersGen[2]->m_filterParams = {11};
        return 1;
    });
    dlg->OnAddEditSignals();
    SetDialogRunner(AppDialog::EdtParam, nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seenId, 0x12u);
    EXPECT_EQ(seenChannel, QStringLiteral("CH#C"));
    // The editor opens preset on the frame, the channel's frame set left on the frame's name.
    EXPECT_EQ(seenPreset, 1u);
    // The preset flag is up only while the editor runs. Read inside the function it is 1, after
    // the return it is 0.
    EXPECT_EQ(g_bEditFramePreset, 0u);
    EXPECT_EQ(seenFilter, QVariantList{QStringLiteral("Std")});
    // Afterwards the slot's frame, embedded-id, map and signal sets read all their rows again.
    CDbMgr *db = CDbMgr::GetInstance();
    // The four sets are passed as pointers to their common base, so one loop can check them all.
    // Text and parameters are checked separately, as both must be empty for an unfiltered read.
    for (const CRecordset *set : std::initializer_list<const CRecordset *>{
             db->m_apCmdIdGen[2], db->m_apEmbIdGen[2], db->m_apParamMapDetGen[2], db->m_apParametersGen[2]}) {
        EXPECT_TRUE(set->m_strFilter.isEmpty()) << set->m_strFilter.toStdString();
        EXPECT_TRUE(set->m_filterParams.isEmpty());
    }
    // The Signal List is filled again afterwards.
    EXPECT_EQ(Items(dlg->m_pSignalList), (QStringList{"RPM<>Std", "Speed<>Std"}));
}

} // namespace

namespace {

// Moves the last signal of a long parameter map. A look-up that stopped early would miss it, and
// its record would lack the id, name and data type.
TEST_F(SignalDatabaseDialogTest, TheEmbeddedLookUpExaminesEveryParameterOfTheMap)
{
    // Embedded id 2 of frame 0x300: a map of 81 parameters; the one moved is the last.
    const QString big = dir.filePath(QStringLiteral("big.db"));
    {
        testing_support::SignalDatabaseBuilder db(big);
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag PrmMapID",
                {{0x300, 1, "Wide", "WID", 1, 0, 0}});
        db.Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{0x300, 1, 2, 5}});
        for (int i = 1; i <= 81; ++i) {
            db.Rows("ParameterMapDetails", "PrmMapId ParamId", {{5, 1000 + i}});
            // The number is padded to two digits, so that sorting by text gives p01 to p81 in
            // numerical order. Without padding p9 would be the last entry and row 80 would not be
            // p81. Parameter 1081 alone has data type 6, the others have 8, so a type taken from a
            // neighbour shows up.
            db.Rows("Parameters", "ParamId ParameterName ParameterAcronym DataTypeId",
                    {{1000 + i, QStringLiteral("p%1_n").arg(i, 2, 10, QLatin1Char('0')),
                      QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')), i == 81 ? 6 : 8}});
        }
    }
    CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[2]), big);
    Channels(0x04, 0x04);
    Open();
    ASSERT_EQ(Items(dlg->m_pEmbCombo), QStringList{QStringLiteral("02")});
    ASSERT_EQ(dlg->m_pSignalList->count(), 81);
    Move({80});
    ASSERT_EQ(Items(dlg->m_pDisplayed), QStringList{QStringLiteral("p81<>Wide")});
    EXPECT_EQ(g_astrSelParamIds, QStringList{QStringLiteral("1081")});
    EXPECT_EQ(dlg->m_astrDisplayedNames, QStringList{QStringLiteral("p81_n")});
    // The whole record of the moved signal: its data type is its own parameter's, not its number.
    const SelWorkRecord *r = g_apSelWorkHead[2];
    EXPECT_EQ(r->nEmbeddedId, 2u);
    EXPECT_EQ(r->nParamId, 1081u);
    EXPECT_EQ(r->strSignalName, QStringLiteral("p81_n"));
    EXPECT_EQ(r->strAcronym, QStringLiteral("p81"));
    EXPECT_EQ(r->nDataTypeId, 6u);
    EXPECT_EQ(r->nProtocol, 1u);
    EXPECT_EQ(r->nChannel, 3u);
    EXPECT_EQ(r->nFrameId, 0x300u);
}

} // namespace

namespace {

// Turns each row into one string with its cells divided by bars, from the Signal column to the
// Manual column. Empty cells stay visible as adjacent bars, so a value in the wrong column is
// noticed.
QStringList AllCells(const CSignalView &v)
{
    QStringList out;
    for (int r = 0; r < v.RowCount(); ++r) {
        QStringList row;
        for (int c = CSignalView::Signal; c <= CSignalView::Manual; ++c)
            row << v.Cell(r, c);
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// Two frames of one name: the name finds the first, so the second frame's signals are not found in it and are
// told apart by their text and channel alone. The user clicks "Frame Name", moves Gear three times, Load once,
// Speed, and Gear with Speed once more, then OK.
TEST_F(SignalDatabaseDialogTest, SignalsNotFoundInTheNamedFrameAreShownOnceEachByTheirText)
{
    const QString twin = dir.filePath(QStringLiteral("twin.db"));
    {
        testing_support::SignalDatabaseBuilder db(twin);
        // Both frames are called Std. Map 1 with Speed belongs to 0x12, map 2 with Gear and Load
        // to 0x13. The Signal List by name shows all three, but the look-up stops at 0x12 and
        // knows only Speed.
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag PrmMapID",
                {{0x12, 1, "Std", "STD", 0, 0, 1}, {0x13, 1, "Std", "ST2", 0, 0, 2}});
        db.Rows("ParameterMapDetails", "PrmMapId ParamId", {{1, 10}, {2, 20}, {2, 21}});
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym DataTypeId",
                {{10, "Speed_n", "Speed", 3}, {20, "Gear_n", "Gear", 5}, {21, "Load_n", "Load", 6}});
    }
    CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[2]), twin);
    Channels(0x04, 0x04);
    SetSignalMonitorDialogs(nullptr);
    QStringList listed, shownBeforeOk, idsBeforeOk, channelsBeforeOk, namesBeforeOk;
    bool seen = false;
    QTimer::singleShot(0, view.get(), [&] {
        auto *d = qobject_cast<CSignalDatabase *>(QApplication::activeModalWidget());
        if (d == nullptr)
            return;
        seen = true;
        QTest::mouseClick(d->m_pFrameNameRadio, Qt::LeftButton);
        QListWidget *list = d->m_pSignalList;
        listed = Items(list);
        // If the list is not the expected one, clicking its rows would make no sense. Cancel ends
        // the modal loop so that the test can go on to fail on the recorded list.
        if (listed.size() != 3)
            return QTest::mouseClick(d->m_pCancelBtn, Qt::LeftButton);
        // Clicks the middle of a row. A plain click replaces the selection, while the modifier
        // keys extend it.
        const auto click = [list](int row, Qt::KeyboardModifiers keys = Qt::NoModifier) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(list->item(row)).center());
        };
        click(0); // Gear
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(d->m_pSelectBtn, Qt::LeftButton);
        click(1); // Load
        QTest::mouseClick(d->m_pSelectBtn, Qt::LeftButton);
        click(2); // Speed
        QTest::mouseClick(d->m_pSelectBtn, Qt::LeftButton);
        click(0);
        // Control adds Speed to the selected Gear. Both are displayed by now, one recognised by
        // its text and one by its parameter id, so the move adds nothing.
        click(2, Qt::ControlModifier);
        QTest::mouseClick(d->m_pSelectBtn, Qt::LeftButton);
        shownBeforeOk = Items(d->m_pDisplayed);
        // Copied while the dialog is still open, because these global lists belong to its run and
        // the dialog itself is gone when the view returns.
        idsBeforeOk = g_astrSelParamIds;
        channelsBeforeOk = g_astrSelChannelsCopy;
        namesBeforeOk = d->m_astrDisplayedNames;
        QTest::mouseClick(d->m_pOkBtn, Qt::LeftButton);
    });
    view->OnSelectSignal();
    ASSERT_TRUE(seen);
    ASSERT_EQ(listed, (QStringList{"Gear<>Std", "Load<>Std", "Speed<>Std"}));
    EXPECT_EQ(shownBeforeOk, (QStringList{"Gear<>Std", "Load<>Std", "Speed<>Std"}));
    // A signal not found in the frame gets the id 0. Gear and Load share it, so the id cannot tell
    // them apart, and comparing ids alone would have dropped Load as a repetition of Gear.
    EXPECT_EQ(idsBeforeOk, (QStringList{"0", "0", "10"}));
    EXPECT_EQ(channelsBeforeOk, (QStringList{"3", "3", "3"}));
    // Where no parameter was found, the display text takes the place of the signal's full name,
    // which keeps this list in step with the displayed rows.
    EXPECT_EQ(namesBeforeOk, (QStringList{"Gear<>Std", "Load<>Std", "Speed_n"}));
    // Only the signal found in its frame becomes a row.
    EXPECT_EQ(AllCells(*view), QStringList{QStringLiteral("Speed<>STD|CH#C|CAN - STD|||4:6||")});
    EXPECT_EQ(DbSignalCount(2), 1);
}

} // namespace
