// The signal editor: its openings (menu, frame dialog, packet identifier page, signal selection dialog), the
// title, the frame selection by protocol, type, identifier, name and embedded identifier, the Signal Information
// list in the order of the bit layout grid, the list's button rules, help and OK.
#include "database/ui/EdtParam.h"
#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SignalEditorFrames.h"
#include "database/ui/SignalEditorOpener.h"
#include "database/ui/TypeEditorFrame.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/SimpleLists.h"
#include "platform/DesktopServices.h"
#include "signals/ui/SignalDatabase.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Slot 1 is the only slot SetUp gives a database, and the channel combo shows it as CH#B, since
// the names run from CH#A at slot 0. Slot 0 stays without one, so a dialog opened from the menu
// starts on an empty channel and most tests must pick CH#B first.
constexpr int kSlot = 1;

QStringList Items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// A cell without an item counts as an empty string, so the result has one entry for each row. That
// lets a test tell a list of one blank row, {""}, from a list with no rows, {}.
QStringList Column(const CEdtParam &dlg, int c)
{
    QStringList out;
    const QTableWidget *list = dlg.m_lstSignals;
    for (int r = 0; r < list->rowCount(); ++r)
        out << (list->item(r, c) ? list->item(r, c)->text() : QString());
    return out;
}

// Picks an entry as a user would. QComboBox emits activated only for user interaction, so after
// setCurrentIndex the signal is sent by hand to run handlers bound to it. The match is on the
// whole text and its case, and the first of several equal entries wins: "Twin" gives the row of
// the first one. A missing text fails the assertion, which leaves this helper but not the calling
// test, so later failures in the same test may only be a consequence.
void Choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// Each test gets a fresh database file in its own temporary directory, registered under the data
// source name of slot 1. The manager, the application object and the g_ variables are shared by
// the whole process, so a test that sets up another slot or global beyond what TearDown undoes has
// to put it back itself.
class EdtParamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 12;
        // Gives the twelve slots the names CH#A to CH#L. The tests find channels by these texts,
        // and the signal selection road finds its slot from such a name too.
        for (int k = 0; k < 12; ++k)
            g_astrChannelNames[k] = QStringLiteral("CH#%1").arg(QChar('A' + k));
        m_path = m_dir.filePath("signals.db");
        Build(m_path);
        CDbMgr *mgr = CDbMgr::GetInstance();
        // The slot names must exist before the next line, which uses slot 1's name as the key for
        // registering the file.
        mgr->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[kSlot], m_path);
        mgr->m_astrDbFileNames[kSlot] = m_path;
        // Byte order 2 stands for an Intel database and 3 for a Motorola one. The value is set
        // directly here and not read from the file, so a test can change it without building
        // another database.
        app.m_anDbByteOrder[kSlot] = 2;
    }
    void TearDown() override
    {
        // The data source name is read from the manager, so the source is taken out before the
        // manager is reset. Only slot 1 is handled here. The temporary directory goes later, with
        // the fixture, when nothing is registered on the file any more.
        CDataSourceRegistry::Instance().Remove(CDbMgr::GetInstance()->m_astrDsnNames[kSlot]);
        CDbMgr::GetInstance()->Reset();
    }

    // Signals hang on a frame through its map number: CommandId.PrmMapID leads to the
    // ParameterMapDetails rows of that number, and each of those gives a position and a ParamId in
    // Parameters. Engine, for example, has map 1, whose two rows are parameter 1 (A, byte 0 bit 7)
    // and parameter 2 (C, byte 1 bit 3). A frame with embedded identifiers goes by way of
    // EmbeddedId instead, where each identifier has a map of its own.
    static void Build(const QString &path)
    {
        testing_support::SignalDatabaseBuilder db(path);
        db.Rows("DataTypes", "DataTypeId Description",
                {{2, "ASC"}, {3, "SNM"}, {6, "ENM"}, {8, "UNM"}, {9, "BLN"}, {10, "Intel"}});
        // Many rows exist for one edge case. 0x7E8 is stored twice, normal and remote, and Twin
        // names two frames. Brake has a map without details, and Alpha has signals but DataCount
        // 0. Flagged and ExtFlagged are marked for embedded identifiers, have none, and still
        // carry a map with a signal that must not show up. Adding a frame changes the lists that
        // several tests compare in full, so those have to be extended with it.
        db.Rows("CommandId", "MsgId ProtocolId MsgName EmbeddedIDFlag DiagFlag RTR_bit PrmMapID DataCount",
                {{0x7E8, 1, "Engine", 0, 0, 0, 1, 8},
                 {0x005, 1, "Brake", 0, 0, 0, 2, 8},
                 {0x100, 1, "Alpha", 0, 0, 0, 3, 0},
                 {0x7FF, 1, "RemoteOne", 0, 0, 1, 4, 8},
                 {0x7E8, 1, "EngineRemote", 0, 0, 1, 5, 8},
                 {0x300, 1, "Multi", 1, 0, 0, 0, 8},
                 {0x301, 1, "Single", 1, 0, 0, 0, 1},
                 {0x302, 1, "Flagged", 1, 0, 0, 15, 8},
                 {0x123, 2, "Ext", 0, 0, 0, 6, 8},
                 {0x3C, 3, "OneHeader", 0, 0, 0, 7, 8},
                 {0x6A, 4, "ThreeHeader", 1, 0, 0, 0, 8},
                 {0x18FEF100, 6, "Eec1", 0, 0, 0, 8, 8},
                 {0x7E0, 1, "DiagFrame", 0, 1, 0, 9, 8},
                 {0x200, 1, "O'Brien", 0, 0, 0, 10, 8},
                 {0x210, 1, "Twin", 0, 0, 0, 11, 8},
                 {0x220, 1, "Twin", 0, 0, 0, 12, 8},
                 {0x21, 7, "Lin1x", 0, 0, 0, 13, 8},
                 {0x22, 8, "Lin2x", 0, 0, 0, 14, 8},
                 {0x456, 2, "ExtRemote", 1, 0, 1, 0, 8},
                 {0x51, 5, "PwmEmpty", 1, 0, 0, 0, 0},
                 {0x457, 2, "ExtFlagged", 1, 0, 1, 16, 8},
                 {0x1234, 5, "PwmOne", 0, 0, 0, 17, 1}});
        // The four identifiers of 0x300 are deliberately neither in numeric nor in text order (10,
        // 5, 300, 26), so a combo that sorts them is noticed. The blanks around two descriptions
        // show whether they are trimmed, and 300 needs three hexadecimal digits. 0x302, 0x456 and
        // 0x457 have no row here although their frames are flagged.
        db.Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc",
                {{0x300, 1, 10, 20, "  Engine  "},
                 {0x300, 1, 5, 21, ""},
                 {0x300, 1, 300, 22, " Door "},
                 {0x300, 1, 26, 23, ""},
                 {0x301, 1, 1, 24, ""},
                 {0x6A, 4, 1, 25, ""},
                 {0x51, 5, 2, 26, ""}});
        db.Rows("Parameters", "ParamId ParameterAcronym LengthInBits DataTypeId",
                {{1, "A", 1, 3},      {2, "C", 4, 6},    {3, "AlphaSig", 8, 8}, {4, "R", 8, 3},      {5, "RR", 8, 3},
                 {6, "X", 12, 8},     {7, "OneH", 8, 3}, {8, "Eng", 16, 8},     {9, "Dp", 8, 3},     {10, "Ob", 8, 3},
                 {11, "T1", 8, 3},    {12, "T2", 8, 3},  {20, "EmbA", 8, 3},    {21, "EmbB", 8, 3},  {22, "Big", 8, 3},
                 {23, "Emb26", 8, 3}, {24, "Sgl", 8, 3}, {25, "C Bit", 1, 9},   {26, "q bit", 1, 9}, {27, "Data", 8, 3},
                 {13, "L1", 8, 3},    {14, "L2", 8, 3},  {28, "Stray", 8, 3},    {29, "RStray", 8, 3}, {30, "Pwm", 5, 8}});
        // Map 25 holds the J1850 header case: two one-bit signals in byte 0, at bits 7 and 6, and
        // a data signal in byte 2. Maps 2 and 26 have no row, which gives their frames an empty
        // list.
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 0, 7, 1},   {1, 1, 3, 2},   {3, 0, 0, 3},   {4, 0, 0, 4},   {5, 1, 0, 5},   {6, 0, 0, 6},
                 {7, 0, 0, 7},   {8, 2, 0, 8},   {9, 1, 0, 9},   {10, 0, 0, 10}, {11, 0, 0, 11}, {12, 0, 0, 12},
                 {20, 1, 0, 20}, {21, 2, 0, 21}, {22, 3, 0, 22}, {23, 4, 0, 23}, {24, 1, 0, 24}, {25, 0, 7, 25},
                 {25, 0, 6, 26}, {25, 2, 0, 27}, {13, 0, 0, 13}, {14, 0, 0, 14}, {15, 1, 0, 28}, {16, 2, 0, 29},
                 {17, 3, 0, 30}});
    }

    // The menu's opening: no preset.
    std::unique_ptr<CEdtParam> OpenFromMenu()
    {
        // OnInitDialog is called directly and the dialog is neither shown nor run modally, so the
        // test can inspect it at once. It starts on slot 0, which has no database unless the test
        // registers one.
        auto dlg = std::make_unique<CEdtParam>();
        dlg->OnInitDialog();
        return dlg;
    }
    // The frame dialog's opening on a stored frame: the frame set left filtered on the frame's name.
    std::unique_ptr<CEdtParam> OpenOnFrame(int code, uint32_t id, const QString &name, int remote, int embedded = 0)
    {
        // The frame set's filter and the requested identifier have to be in place before
        // OnInitDialog, which works from them. The name is bound as a parameter, not written into
        // the filter text. Since the filter goes by name alone, it is the name that separates
        // Engine from EngineRemote, which share identifier 0x7E8.
        CCmdIdGen *frames = CDbMgr::GetInstance()->m_apCmdIdGen[kSlot];
        frames->m_strFilter = QStringLiteral("[MsgName] = ?");
        frames->m_filterParams = {name};
        g_nEditFrameMsgId = id;
        auto dlg = std::make_unique<CEdtParam>();
        dlg->m_bPresetFrame = 1;
        dlg->m_nDbSlot = kSlot;
        dlg->m_nProtocolId = code;
        dlg->m_nMsgId = int(id);
        // One argument feeds both flags, so a frame opened here always has its preset type and its
        // listed type equal. The test of the frame dialog's opener sets them apart.
        dlg->m_bPresetRemote = dlg->m_bRemoteFrames = remote;
        dlg->m_bUsesEmbeddedId = embedded;
        dlg->OnInitDialog();
        return dlg;
    }
    // Switches the combo on first, whatever the dialog decided. A test that wants to know whether
    // the dialog left the protocol usable must therefore check that before calling this.
    static void ChooseProtocol(CEdtParam &dlg, const char *protocol)
    {
        dlg.m_cmbProtocol->setEnabled(true);
        Choose(dlg.m_cmbProtocol, QLatin1String(protocol));
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(EdtParamTest, WithoutADatabaseOnlyTheChannelCanBeChosenUntilOneWithADatabaseIs)
{
    // Both variants run through the same steps, because here m_bDiagFrames changes only the title
    // prefix. Without the packet identifier mode the diagnostic variant also lists the ordinary
    // frames, which is why 005 is expected first in either case. The dialog is destroyed at the
    // end of each round, so the next one starts with no editor registered.
    for (int diag : {0, 1}) {
        auto dlg = std::make_unique<CEdtParam>();
        dlg->m_bDiagFrames = diag;
        dlg->OnInitDialog(); // slot 0 has no database
        EXPECT_EQ(dlg->windowTitle(), diag ? QStringLiteral("Diag. Add/Edit Signal - [DB = None]")
                                           : QStringLiteral("Non-Diag. Add/Edit Signal - [DB = None]"));
        EXPECT_EQ(g_pSignalEditor, dlg.get());
        EXPECT_EQ(dlg->m_bDbPresent, 0);
        // Without a database the list keeps one blank row. This differs from a channel with a
        // database whose frame has no signals, where the list has no rows at all.
        EXPECT_EQ(Column(*dlg, 0), QStringList{""}); // the one empty row
        EXPECT_TRUE(dlg->m_cmbChannel->isEnabled());
        for (QWidget *w : std::initializer_list<QWidget *>{
                 dlg->m_cmbProtocol, dlg->m_cmbEmbeddedId, dlg->m_cmbFrameName, dlg->m_cmbFrameId, dlg->m_btnAdd,
                 dlg->m_btnEdit, dlg->m_btnDelete, dlg->m_rdoNormal, dlg->m_rdoRemote})
            EXPECT_FALSE(w->isEnabled());
        EXPECT_TRUE(dlg->m_rdoNormal->isChecked());
        EXPECT_EQ(dlg->m_lstSignals->horizontalHeaderItem(0)->text(), "Signal");
        EXPECT_EQ(dlg->m_lstSignals->horizontalHeaderItem(3)->text(), "Length in Bits.");
        EXPECT_EQ(dlg->m_lstSignals->horizontalHeaderItem(4)->text(), "Data Type");
        EXPECT_EQ(Items(dlg->m_cmbProtocol).size(), 8);

        // A channel with a database fills the dialog on its first frame.
        Choose(dlg->m_cmbChannel, "CH#B");
        EXPECT_EQ(dlg->windowTitle(), (diag ? QStringLiteral("Diag. Add/Edit Signal - [DB = ")
                                            : QStringLiteral("Non-Diag. Add/Edit Signal - [DB = ")) +
                                          SignalEditorTitlePath(m_path) + "]");
        EXPECT_TRUE(dlg->m_cmbProtocol->isEnabled());
        EXPECT_TRUE(dlg->m_rdoRemote->isEnabled());
        EXPECT_EQ(dlg->m_cmbFrameId->currentText(), "005");
        EXPECT_TRUE(dlg->m_btnAdd->isEnabled());
        // And back to one without.
        Choose(dlg->m_cmbChannel, "CH#A");
        EXPECT_EQ(dlg->m_cmbFrameId->count(), 0);
        EXPECT_FALSE(dlg->m_cmbProtocol->isEnabled());
    }
    EXPECT_EQ(g_pSignalEditor, nullptr); // the editors are gone
}

TEST_F(EdtParamTest, TheTitleShowsAPathOf45CharactersWholeAndShortensOneOf46)
{
    // The lengths are exact: 3 + 32 + 10 = 45 characters for the first path and 3 + 30 + 13 = 46
    // for the second. Whoever changes a file name here must change the run of letters to match.
    const QString p45 = QStringLiteral("C:\\") + QString(32, 'a') + QStringLiteral("\\Chan1.mdb");
    const QString p46 = QStringLiteral("C:\\") + QString(30, 'a') + QStringLiteral("\\Channel1.mdb");
    // Slot 0 is given the fixture's database so that the menu opening finds one. The title is
    // built from the file name entry set below, not from the registered path, so the invented
    // paths need not exist.
    CDataSourceRegistry::Instance().Register(CDbMgr::GetInstance()->m_astrDsnNames[0], m_path);
    for (const auto &[path, shown] : {std::pair{p45, p45}, {p46, QStringLiteral("C:\\..\\...\\Channel1.mdb")}}) {
        // The blanks make the 45-character entry 48 characters long. It is still expected whole,
        // so the name has to be trimmed before its length is measured.
        CDbMgr::GetInstance()->m_astrDbFileNames[0] = QStringLiteral("  ") + path + QStringLiteral(" ");
        auto dlg = OpenFromMenu();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Non-Diag. Add/Edit Signal - [DB = ") + shown + "]");
    }
    // A preset slot outside the channels keeps the caption.
    CEdtParam dlg;
    // With twelve channels the valid slots are 0 to 11, so 12 is the first one past the end. The
    // dialog must then not look up a database or a file name for it.
    dlg.m_bPresetFrame = 1;
    dlg.m_nDbSlot = 12;
    dlg.m_strChannel = QStringLiteral("none");
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), "Add/Edit Signal");
    EXPECT_EQ(dlg.m_bDbPresent, 0);
    // TearDown removes only slot 1's source, so the one registered here for slot 0 is taken out by
    // the test.
    CDataSourceRegistry::Instance().Remove(CDbMgr::GetInstance()->m_astrDsnNames[0]);
}

TEST_F(EdtParamTest, ThePacketIdentifierPageOpensOnTheDiagnosticFramesOfItsChannel)
{
    // This mode, and not m_bDiagFrames alone, is what makes the dialog list diagnostic frames. It
    // also cuts the protocols down to three and changes the label of the embedded identifier
    // combo.
    COzmGlobalsMgr::GetInstance()->m_bDpidEditMode = 1;
    CDbMgr::GetInstance()->m_apCmdIdGen[kSlot]->m_strFilter.clear();
    // A non-zero request marks the opening as one for a particular frame. The value 1 differs from
    // the frame's own identifier on purpose: at the end it must have moved from g_nEditFrameMsgId
    // to g_nPresetMsgId unchanged, while the frame shown, 7E0, comes from m_nMsgId.
    g_nEditFrameMsgId = 1;
    CEdtParam dlg;
    dlg.m_bPresetFrame = 1;
    dlg.m_nDbSlot = kSlot;
    dlg.m_nProtocolId = 1;
    dlg.m_nMsgId = 0x7E0;
    dlg.m_bPresetRemote = 0;
    dlg.m_bDiagFrames = 1;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(),
              QStringLiteral("Diag. Add/Edit Signal - [DB = ") + SignalEditorTitlePath(m_path) + "]");
    EXPECT_EQ(Items(dlg.m_cmbProtocol), (QStringList{"CAN - STD", "CAN - EXT", "J1939"}));
    EXPECT_EQ(dlg.m_stcEmbeddedIdLabel->text(), "DPIDs - Description List");
    EXPECT_TRUE(dlg.m_rdoNormal->isChecked());
    EXPECT_FALSE(dlg.m_rdoNormal->isEnabled());
    EXPECT_FALSE(dlg.m_rdoRemote->isEnabled());
    EXPECT_FALSE(dlg.m_cmbChannel->isEnabled());
    EXPECT_FALSE(dlg.m_cmbProtocol->isEnabled());
    EXPECT_EQ(dlg.m_cmbChannel->currentIndex(), kSlot);
    EXPECT_EQ(dlg.m_cmbProtocol->currentText(), "CAN - STD");
    EXPECT_EQ(Items(dlg.m_cmbFrameId), QStringList{"7E0"});
    EXPECT_EQ(Column(dlg, 0), QStringList{"Dp"});
    EXPECT_EQ(g_nEditFrameMsgId, 0u);
    EXPECT_EQ(g_nPresetMsgId, 1);
}

TEST_F(EdtParamTest, TheFrameDialogOpensOnAStoredRemoteFrame)
{
    auto dlg = OpenOnFrame(1, 0x7E8, "EngineRemote", 1);
    EXPECT_TRUE(dlg->m_rdoRemote->isChecked());
    EXPECT_FALSE(dlg->m_rdoNormal->isChecked());
    EXPECT_EQ(dlg->m_cmbFrameId->currentText(), "7E8");
    EXPECT_EQ(dlg->m_cmbFrameName->currentText(), "EngineRemote");
    for (QWidget *w : std::initializer_list<QWidget *>{dlg->m_cmbFrameId, dlg->m_cmbFrameName, dlg->m_cmbChannel,
                                                       dlg->m_cmbProtocol, dlg->m_rdoNormal, dlg->m_rdoRemote})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(Column(*dlg, 0), QStringList{"RR"});
    EXPECT_EQ(Column(*dlg, 1), QStringList{"1"});
    EXPECT_EQ(dlg->m_bPresetById, 1);
    // Add depends on the frame and is on at once, whereas Edit needs a selected row and there is
    // none after opening.
    EXPECT_TRUE(dlg->m_btnAdd->isEnabled());
    EXPECT_FALSE(dlg->m_btnEdit->isEnabled());
    // The normal frame of the same identifier is another frame.
    auto normal = OpenOnFrame(1, 0x7E8, "Engine", 0);
    EXPECT_EQ(normal->m_cmbFrameName->currentText(), "Engine");
    EXPECT_EQ(Column(*normal, 0), (QStringList{"A", "C"}));
}

TEST_F(EdtParamTest, APresetFrameThatIsNotStoredLeavesTheFrameCombosEmpty)
{
    // The request is non-zero here, because OpenOnFrame stores the identifier, but the filter on
    // the name finds no row. The list ends up with no rows, not with the blank row of a channel
    // without a database.
    auto dlg = OpenOnFrame(1, 0x444, "Nothing", 0);
    EXPECT_EQ(dlg->m_cmbFrameId->count(), 0);
    EXPECT_EQ(dlg->m_cmbFrameName->count(), 0);
    EXPECT_EQ(dlg->m_lstSignals->rowCount(), 0);
}

TEST_F(EdtParamTest, LinCodesSelectTheirOwnPositions)
{
    // The last two combo positions are crossed against the codes: code 7 sits at index 7 and code
    // 8 at index 6. Taking code minus one as the index would show LIN_2x for code 7 and LIN_1x for
    // code 8, so both directions, code to position and position to code, are tested.
    auto lin1 = OpenOnFrame(7, 0x21, "Lin1x", 0);
    EXPECT_EQ(lin1->m_cmbProtocol->currentIndex(), 7);
    EXPECT_EQ(lin1->m_cmbProtocol->currentText(), "LIN_1x");
    EXPECT_EQ(Column(*lin1, 0), QStringList{"L1"});
    auto lin2 = OpenOnFrame(8, 0x22, "Lin2x", 0);
    EXPECT_EQ(lin2->m_cmbProtocol->currentIndex(), 6);
    EXPECT_EQ(lin2->m_cmbProtocol->currentText(), "LIN_2x");
    EXPECT_EQ(Column(*lin2, 0), QStringList{"L2"});
    // Choosing the positions gives the codes.
    auto dlg = OpenFromMenu();
    Choose(dlg->m_cmbChannel, "CH#B");
    ChooseProtocol(*dlg, "LIN_2x");
    EXPECT_EQ(dlg->m_nProtocolId, 8);
    EXPECT_EQ(Items(dlg->m_cmbFrameId), QStringList{"22"});
    ChooseProtocol(*dlg, "LIN_1x");
    EXPECT_EQ(dlg->m_nProtocolId, 7);
    EXPECT_EQ(Items(dlg->m_cmbFrameId), QStringList{"21"});
}

TEST_F(EdtParamTest, TheJ1850HeaderRowsCanBeEditedButNotDeleted)
{
    auto dlg = OpenFromMenu();
    Choose(dlg->m_cmbChannel, "CH#B");
    ChooseProtocol(*dlg, "J1850 - 3H (VPWM)");
    EXPECT_EQ(dlg->m_stcEmbeddedIdLabel->text(), "Secondary Id - Description List");
    ASSERT_EQ(Items(dlg->m_cmbFrameId), QStringList{"00006A"});
    ASSERT_TRUE(dlg->m_cmbEmbeddedId->isEnabled());
    ASSERT_EQ(Column(*dlg, 0), (QStringList{"C Bit", "q bit", "Data"})); // J1850: bit 7 first
    // Sets the current cell, runs the click handler directly and returns the state of Edit and
    // Delete, in that order. Calling the handler avoids the need for a visible table and real
    // mouse positions.
    const auto click = [&](int row) {
        dlg->m_lstSignals->setCurrentCell(row, 0);
        dlg->OnClickSignalList();
        return std::pair{dlg->m_btnEdit->isEnabled(), dlg->m_btnDelete->isEnabled()};
    };
    EXPECT_EQ(click(0), std::pair(true, false));
    EXPECT_EQ(g_nSignalListRow, 0);
    EXPECT_EQ(click(1), std::pair(true, false)); // "q bit" in any case
    EXPECT_EQ(click(2), std::pair(true, true));  // start byte 2
    EXPECT_EQ(g_nSignalListRow, 2);
    // Keys move the focus first: Up from row 2 lands on a header row, Down from row 1 on data.
    dlg->m_lstSignals->setCurrentCell(2, 0);
    // The handler is called without the table moving its current cell, so it has to work out the
    // row the key leads to. Up from row 2 is judged as row 1, the header signal "q bit", and
    // allows Edit only. Down from row 1 is judged as row 2, the data signal, and allows both.
    dlg->OnKeydownSignalList(Qt::Key_Up);
    EXPECT_EQ(std::pair(dlg->m_btnEdit->isEnabled(), dlg->m_btnDelete->isEnabled()), std::pair(true, false));
    dlg->m_lstSignals->setCurrentCell(1, 0);
    dlg->OnKeydownSignalList(Qt::Key_Down);
    EXPECT_EQ(std::pair(dlg->m_btnEdit->isEnabled(), dlg->m_btnDelete->isEnabled()), std::pair(true, true));
    // A list of exactly two rows: Edit only.
    dlg->m_lstSignals->removeRow(2);
    dlg->OnKeydownSignalList(Qt::Key_Down);
    EXPECT_EQ(std::pair(dlg->m_btnEdit->isEnabled(), dlg->m_btnDelete->isEnabled()), std::pair(true, false));

    // On CAN the header rule does not apply: a selected row enables both.
    Choose(dlg->m_cmbProtocol, "CAN - STD");
    // Engine also has exactly two rows, so it shows that neither the row count nor the position
    // restricts Delete outside J1850.
    Choose(dlg->m_cmbFrameName, "Engine");
    ASSERT_EQ(Column(*dlg, 0), (QStringList{"A", "C"}));
    dlg->m_lstSignals->selectRow(0);
    EXPECT_EQ(click(0), std::pair(true, true));
    // clearSelection leaves the current cell where it was. Both buttons going off therefore shows
    // that the rule looks at the selection and not at the current cell.
    dlg->m_lstSignals->clearSelection();
    dlg->OnClickSignalList();
    EXPECT_EQ(std::pair(dlg->m_btnEdit->isEnabled(), dlg->m_btnDelete->isEnabled()), std::pair(false, false));
    dlg->OnColumnclickSignalList();
    EXPECT_FALSE(dlg->m_btnEdit->isEnabled());
    dlg->m_lstSignals->selectRow(1);
    dlg->OnColumnclickSignalList();
    EXPECT_TRUE(dlg->m_btnEdit->isEnabled());
    EXPECT_TRUE(dlg->m_btnDelete->isEnabled());
    // Edit is switched off by hand to show that a key other than the arrows also makes the handler
    // work out the buttons again. Row 1 is still selected, so Edit must come back.
    dlg->m_btnEdit->setEnabled(false);
    dlg->OnKeydownSignalList(Qt::Key_A);
    EXPECT_TRUE(dlg->m_btnEdit->isEnabled());
}

TEST_F(EdtParamTest, TheDeleteKeyRunsDeleteAndADoubleClickRunsEditOnAChannelWithADatabase)
{
    QStringList editors;
    // The runner stands in for showing the type editor: it notes which editor would have opened
    // and returns at once. It refers to the local list, so it must be unset before the test ends,
    // or a later call would write to a list that no longer exists.
    SetTypeEditorRunner([&](CTypeEditorBase &e) {
        editors << e.objectName();
        return 0;
    });
    auto dlg = OpenFromMenu();
    Choose(dlg->m_cmbChannel, "CH#B");
    Choose(dlg->m_cmbFrameName, "Engine");
    ASSERT_EQ(Column(*dlg, 4), (QStringList{"SNM", "ENM"}));
    dlg->m_lstSignals->setCurrentCell(1, 0);
    dlg->OnDblclkSignalList();
    EXPECT_EQ(editors, QStringList{"CSED"});
    // The channel shown has no database: the double click does nothing.
    dlg->m_cmbChannel->setCurrentIndex(0);
    dlg->OnDblclkSignalList();
    EXPECT_EQ(editors, QStringList{"CSED"});
    SetTypeEditorRunner(nullptr);

    // Delete with no row selected says so; another key runs nothing.
    dlg->m_lstSignals->clearSelection();
    testing_support::Messages().Clear();
    // The keys go through the table's own event handling this time, not through a direct call of
    // the handler. F5 comes first to show that the message is tied to Delete and not to any key
    // press.
    QTest::keyClick(dlg->m_lstSignals, Qt::Key_F5);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    QTest::keyClick(dlg->m_lstSignals, Qt::Key_Delete);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_EQ(testing_support::Messages().LastText(), "Select a Signal to delete.");

    // The two header rows of a J1850 list ignore the Delete key.
    dlg->m_cmbChannel->setCurrentIndex(kSlot);
    ChooseProtocol(*dlg, "J1850 - 3H (VPWM)");
    // Reduces the list to the two header rows. With no row selected a Delete would otherwise bring
    // the message seen above, so a count of 0 shows that the header rule is checked before the
    // selection.
    dlg->m_lstSignals->removeRow(2);
    dlg->m_lstSignals->clearSelection();
    testing_support::Messages().Clear();
    QTest::keyClick(dlg->m_lstSignals, Qt::Key_Delete);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(EdtParamTest, APresetFrameNamesItsEmbeddedIdComboForItsProtocol)
{
    const struct {
        int code;
        uint32_t id;
        const char *name, *label, *signal;
    } cases[] = {{1, 0x7E8, "Engine", "Embedded Id - Description List", "A"},
                 {3, 0x3C, "OneHeader", "Secondary Id - Description List", "OneH"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto dlg = OpenOnFrame(c.code, c.id, QLatin1String(c.name), 0);
        EXPECT_EQ(dlg->m_stcEmbeddedIdLabel->text(), QLatin1String(c.label));
        // value(0) gives an empty string for an empty list, so a frame that shows no signal fails
        // the comparison and does not index out of range.
        EXPECT_EQ(Column(*dlg, 0).value(0), QLatin1String(c.signal));
    }
}

TEST_F(EdtParamTest, AFrameOfTheFrameDialogNotYetStoredLeavesNothingToAdd)
{
    // The frame dialog found no stored frame of its name, so it asks for no identifier.
    g_nEditFrameMsgId = 0;
    CEdtParam dlg;
    dlg.m_bPresetFrame = 1;
    dlg.m_nDbSlot = kSlot;
    dlg.m_nProtocolId = 1;
    dlg.m_nMsgId = 0x444;
    // Remote is asked for, yet the dialog must end with Normal checked. Both buttons also stay
    // usable, unlike after opening on a stored frame, where they are disabled.
    dlg.m_bPresetRemote = dlg.m_bRemoteFrames = 1;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_bNoFrames, 1);
    EXPECT_TRUE(dlg.m_rdoNormal->isChecked());
    EXPECT_FALSE(dlg.m_rdoRemote->isChecked());
    EXPECT_TRUE(dlg.m_rdoNormal->isEnabled());
    EXPECT_TRUE(dlg.m_rdoRemote->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{dlg.m_cmbEmbeddedId, dlg.m_cmbFrameName, dlg.m_cmbFrameId,
                                                       dlg.m_btnAdd, dlg.m_btnEdit, dlg.m_btnDelete,
                                                       dlg.m_cmbChannel})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(dlg.m_cmbFrameId->count(), 0);
    EXPECT_EQ(dlg.m_cmbFrameName->count(), 0);
    EXPECT_EQ(dlg.m_lstSignals->rowCount(), 0);
}

TEST_F(EdtParamTest, FramesAreListedByProtocolAndTypeAndKeptInStep)
{
    auto dlg = OpenFromMenu();
    Choose(dlg->m_cmbChannel, "CH#B");
    // CAN - STD normal frames: by identifier, names sorted.
    EXPECT_EQ(Items(dlg->m_cmbFrameId), (QStringList{"005", "100", "200", "210", "220", "300", "301", "302", "7E8"}));
    // The names are sorted on their own, so the same row in the two combos does not mean the same
    // frame: 005 is row 0 of the identifiers while its name Brake is row 1 here. Keeping them in
    // step needs a look-up, not a shared index. DiagFrame (7E0) is missing from both, as the
    // packet identifier mode is off.
    EXPECT_EQ(Items(dlg->m_cmbFrameName),
              (QStringList{"Alpha", "Brake", "Engine", "Flagged", "Multi", "O'Brien", "Single", "Twin", "Twin"}));
    EXPECT_EQ(dlg->m_cmbFrameId->currentText(), "005");
    EXPECT_EQ(dlg->m_cmbFrameName->currentText(), "Brake");
    EXPECT_EQ(dlg->m_lstSignals->rowCount(), 0); // an empty map
    EXPECT_TRUE(dlg->m_btnAdd->isEnabled());
    EXPECT_FALSE(dlg->m_btnEdit->isEnabled());
    EXPECT_FALSE(dlg->m_btnDelete->isEnabled());
    EXPECT_FALSE(dlg->m_cmbEmbeddedId->isEnabled());

    // Remote frames, then J1939: Normal checked, both radios disabled, the normal J1939 frames.
    dlg->m_rdoRemote->click();
    EXPECT_EQ(Items(dlg->m_cmbFrameId), (QStringList{"7E8", "7FF"}));
    EXPECT_EQ(dlg->m_bRemoteFrames, 1);
    ChooseProtocol(*dlg, "J1939");
    EXPECT_TRUE(dlg->m_rdoNormal->isChecked());
    EXPECT_FALSE(dlg->m_rdoNormal->isEnabled());
    EXPECT_FALSE(dlg->m_rdoRemote->isEnabled());
    EXPECT_EQ(Items(dlg->m_cmbFrameId), QStringList{"18FEF100"});
    EXPECT_EQ(Column(*dlg, 0), QStringList{"Eng"});
    EXPECT_EQ(dlg->m_bRemoteFrames, 0);
    ChooseProtocol(*dlg, "J1850 - 1H (VPWM)");
    EXPECT_EQ(Items(dlg->m_cmbFrameId), QStringList{"3C"});
    ChooseProtocol(*dlg, "CAN - EXT");
    EXPECT_EQ(Items(dlg->m_cmbFrameId), QStringList{"00000123"});
    EXPECT_TRUE(dlg->m_rdoRemote->isEnabled());

    // A name with an apostrophe; the name of two frames takes the first row.
    ChooseProtocol(*dlg, "CAN - STD");
    // The apostrophe would end a quoted string early if the name were pasted into a query text, so
    // this pick fails unless the name is passed as a bound value.
    Choose(dlg->m_cmbFrameName, "O'Brien");
    EXPECT_EQ(dlg->m_cmbFrameId->currentText(), "200");
    EXPECT_EQ(Column(*dlg, 0), QStringList{"Ob"});
    Choose(dlg->m_cmbFrameName, "Twin");
    EXPECT_EQ(dlg->m_cmbFrameId->currentText(), "210");
    EXPECT_EQ(Column(*dlg, 0), QStringList{"T1"});
    // The frame set is left on the frame for the signal handlers.
    CCmdIdGen *frames = CDbMgr::GetInstance()->m_apCmdIdGen[kSlot];
    EXPECT_EQ(frames->m_MsgName, "Twin");
    EXPECT_EQ(frames->m_MsgId, 0x210);

    // DataCount 0 with signals: they are listed, Add, Edit and Delete disabled.
    Choose(dlg->m_cmbFrameName, "Alpha");
    // Picking by name and picking by identifier are separate handlers, and each has to apply the
    // data count rule. With DataCount 0 the stored signal is still listed, but none can be added.
    EXPECT_EQ(Column(*dlg, 0), QStringList{"AlphaSig"});
    EXPECT_FALSE(dlg->m_btnAdd->isEnabled());
    Choose(dlg->m_cmbFrameId, "100");
    EXPECT_EQ(Column(*dlg, 0), QStringList{"AlphaSig"});
    EXPECT_FALSE(dlg->m_btnAdd->isEnabled());
    EXPECT_FALSE(dlg->m_btnEdit->isEnabled());
}

TEST_F(EdtParamTest, AProtocolWithoutRemoteFramesTurnsTheFrameTypeToNormal)
{
    // Each case starts from the remote frames of CAN - STD and then changes the protocol. Add is
    // judged on the first frame listed: for J1850 PWM that is 0x51 with DataCount 0, so it is off
    // although the second frame, 0x1234, would allow it.
    const struct {
        const char *protocol;
        bool remote; // "&Remote" stays checked and usable
        QStringList frames; // the first is the current one
        bool add;
    } cases[] = {{"J1850 - 1H (VPWM)", false, {"3C"}, true},
                 {"J1850 - 3H (VPWM)", false, {"00006A"}, true},
                 {"J1850 - 3H (PWM)", false, {"000051", "001234"}, false},
                 {"J1939", false, {"18FEF100"}, true},
                 {"LIN_2x", false, {"22"}, true},
                 {"LIN_1x", false, {"21"}, true},
                 {"CAN - EXT", true, {"00000456", "00000457"}, true}};
    auto dlg = OpenFromMenu();
    Choose(dlg->m_cmbChannel, "CH#B");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.protocol);
        // Going back to CAN - STD first makes the remote button usable again. click() on a
        // disabled button does nothing, so without this step the next round would start from
        // normal frames.
        ChooseProtocol(*dlg, "CAN - STD");
        dlg->m_rdoRemote->click();
        ASSERT_EQ(dlg->m_cmbFrameId->currentText(), "7E8");
        ChooseProtocol(*dlg, c.protocol);
        EXPECT_EQ(dlg->m_rdoRemote->isChecked(), c.remote);
        EXPECT_EQ(dlg->m_rdoNormal->isChecked(), !c.remote);
        EXPECT_EQ(dlg->m_rdoRemote->isEnabled(), c.remote);
        EXPECT_EQ(dlg->m_bRemoteFrames, c.remote ? 1 : 0);
        EXPECT_EQ(Items(dlg->m_cmbFrameId), c.frames);
        // A frame without data bytes takes no signal.
        EXPECT_EQ(dlg->m_btnAdd->isEnabled(), c.add);
    }
    // By name: a remote frame flagged for embedded identifiers that has none takes no signal; a normal one does.
    Choose(dlg->m_cmbFrameName, "ExtRemote");
    EXPECT_FALSE(dlg->m_btnAdd->isEnabled());
    ChooseProtocol(*dlg, "CAN - STD");
    dlg->m_rdoNormal->click();
    Choose(dlg->m_cmbFrameName, "Flagged");
    EXPECT_EQ(dlg->m_cmbFrameId->currentText(), "302");
    EXPECT_TRUE(dlg->m_btnAdd->isEnabled());
    EXPECT_EQ(dlg->m_lstSignals->rowCount(), 0);
}

TEST_F(EdtParamTest, TheDiagnosticVariantWithoutThePacketIdentifierFlagLooksNamesUpAmongDiagnosticFrames)
{
    auto dlg = std::make_unique<CEdtParam>();
    dlg->m_bDiagFrames = 1;
    dlg->OnInitDialog();
    Choose(dlg->m_cmbChannel, "CH#B");
    // Engine at index 2, after Alpha and Brake, shows that ordinary frames are listed. The look-up
    // by name asks for a diagnostic frame because m_bDiagFrames is set, finds no such Engine, and
    // so the signal list stays empty.
    ASSERT_EQ(dlg->m_cmbFrameName->findText("Engine"), 2);
    Choose(dlg->m_cmbFrameName, "Engine");
    EXPECT_EQ(dlg->m_lstSignals->rowCount(), 0);
    CCmdIdGen *frames = CDbMgr::GetInstance()->m_apCmdIdGen[kSlot];
    // The last look-up, for the data count, takes the flag of the frames listed.
    EXPECT_EQ(frames->m_filterParams, (QVariantList{QStringLiteral("Engine"), 1, false, false}));
}

TEST_F(EdtParamTest, EmbeddedIdentifiersAreListedInQueryOrderAndReadBackWhole)
{
    auto dlg = OpenFromMenu();
    Choose(dlg->m_cmbChannel, "CH#B");
    Choose(dlg->m_cmbFrameId, "300");
    // Identifiers are shown in hexadecimal with at least two digits: 10 as 0A, 5 as 05, 300 as
    // 12C, 26 as 1A. The description follows after a dash, trimmed, and the dash is left out when
    // there is none.
    EXPECT_EQ(Items(dlg->m_cmbEmbeddedId), (QStringList{"0A - Engine", "05", "12C - Door", "1A"}));
    EXPECT_TRUE(dlg->m_cmbEmbeddedId->isEnabled());
    EXPECT_EQ(dlg->m_cmbEmbeddedId->currentIndex(), 0);
    EXPECT_EQ(Column(*dlg, 0), QStringList{"EmbA"});
    EXPECT_TRUE(dlg->m_btnAdd->isEnabled());
    Choose(dlg->m_cmbEmbeddedId, "05");
    EXPECT_EQ(Column(*dlg, 0), QStringList{"EmbB"});
    EXPECT_EQ(dlg->m_strEmbeddedId, "5");
    Choose(dlg->m_cmbEmbeddedId, "12C - Door");
    // The text has to be read back as hexadecimal up to the dash: 12C is 300. Taking just two
    // digits would give 0x12, which is 18 and not a stored identifier. The result is kept as
    // decimal text.
    EXPECT_EQ(dlg->m_strEmbeddedId, "300");
    EXPECT_EQ(Column(*dlg, 0), QStringList{"Big"});
    Choose(dlg->m_cmbEmbeddedId, "1A");
    EXPECT_EQ(dlg->m_strEmbeddedId, "26");
    EXPECT_EQ(Column(*dlg, 0), QStringList{"Emb26"});
    EXPECT_EQ(Column(*dlg, 1), QStringList{"4"});
    // The embedded-id set is left on the one identifier, the map set unfiltered.
    CEmbIdGen *embedded = CDbMgr::GetInstance()->m_apEmbIdGen[kSlot];
    // The code that runs after this dialog's selection reads the shared sets, so their state
    // counts as part of the result: the embedded set stands on identifier 26, and no leftover
    // filter may narrow the map set.
    EXPECT_EQ(embedded->m_EmbeddedId, 26);
    EXPECT_TRUE(CDbMgr::GetInstance()->m_apParamMapDetGen[kSlot]->m_strFilter.isEmpty());

    // Picked by name, the frame shows its first embedded identifier again.
    Choose(dlg->m_cmbFrameName, "Multi");
    EXPECT_EQ(dlg->m_cmbEmbeddedId->currentIndex(), 0);
    EXPECT_EQ(dlg->m_strEmbeddedId, "10");
    EXPECT_EQ(Column(*dlg, 0), QStringList{"EmbA"});

    // Embedded with DataCount 1: Add and Edit disabled; flagged without identifiers: nothing shown.
    Choose(dlg->m_cmbFrameId, "301");
    // The signal of a flagged frame with one data byte is still listed; only changing it is
    // blocked. The next pick, 302, must switch Add on again and not inherit the disabled state.
    EXPECT_EQ(Column(*dlg, 0), QStringList{"Sgl"});
    EXPECT_FALSE(dlg->m_btnAdd->isEnabled());
    EXPECT_FALSE(dlg->m_btnEdit->isEnabled());
    Choose(dlg->m_cmbFrameId, "302");
    EXPECT_EQ(dlg->m_lstSignals->rowCount(), 0);
    EXPECT_FALSE(dlg->m_cmbEmbeddedId->isEnabled());
    EXPECT_TRUE(dlg->m_btnAdd->isEnabled()); // the pick before had turned it off
}

// Whether Add is offered after a pick: a frame flagged for embedded identifiers that has none shows no signal of
// its own map, and Add follows the frame type; a frame of data count 1 without embedded identifiers keeps Add.
TEST_F(EdtParamTest, TheAddRuleFollowsTheFrameTypeAndTheDataCount)
{
    struct Case {
        const char *protocol;
        bool remote;
        const char *frameId;
        QStringList acronyms;
        QStringList lengths;
        bool add;
    };
    // The first two frames have a signal in their own maps 15 and 16, Stray and RStray, so an
    // empty list shows that the map of a flagged frame is ignored. They differ in type, and only
    // the normal one offers Add. 0x1234 has DataCount 1 like 0x301, but without the embedded flag,
    // and so keeps Add.
    const Case cases[] = {
        {"CAN - STD", false, "302", {}, {}, true},
        {"CAN - EXT", true, "00000457", {}, {}, false},
        {"J1850 - 3H (PWM)", false, "001234", {"Pwm"}, {"5"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.frameId);
        // A new dialog for each case keeps the button state of the previous pick from deciding the
        // next result.
        auto dlg = OpenFromMenu();
        Choose(dlg->m_cmbChannel, "CH#B");
        ChooseProtocol(*dlg, c.protocol);
        if (c.remote)
            dlg->m_rdoRemote->click();
        Choose(dlg->m_cmbFrameId, QLatin1String(c.frameId));
        EXPECT_EQ(Column(*dlg, 0), c.acronyms);
        EXPECT_EQ(Column(*dlg, 3), c.lengths);
        EXPECT_FALSE(dlg->m_cmbEmbeddedId->isEnabled());
        EXPECT_EQ(dlg->m_btnAdd->isEnabled(), c.add);
        EXPECT_FALSE(dlg->m_btnEdit->isEnabled());
        EXPECT_FALSE(dlg->m_btnDelete->isEnabled());
    }
}

TEST_F(EdtParamTest, TheFrameIdentifierLooksUpItsFrameByProtocolAndType)
{
    auto dlg = OpenFromMenu();
    Choose(dlg->m_cmbChannel, "CH#B");
    Choose(dlg->m_cmbFrameId, "7E8");
    EXPECT_EQ(dlg->m_cmbFrameName->currentText(), "Engine");
    // Intel: byte 0 bit 7 then byte 1 bit 3.
    EXPECT_EQ(Column(*dlg, 0), (QStringList{"A", "C"}));
    EXPECT_EQ(Column(*dlg, 1), (QStringList{"0", "1"}));
    EXPECT_EQ(Column(*dlg, 2), (QStringList{"7", "3"}));
    EXPECT_EQ(Column(*dlg, 3), (QStringList{"1", "4"}));
    EXPECT_EQ(Column(*dlg, 4), (QStringList{"SNM", "ENM"}));
    EXPECT_FALSE(dlg->m_btnEdit->isEnabled());
    EXPECT_TRUE(dlg->m_btnAdd->isEnabled());
    CCmdIdGen *frames = CDbMgr::GetInstance()->m_apCmdIdGen[kSlot];
    // The bound values are identifier, protocol code, remote flag and diagnostic flag, in that
    // order. The remote flag is what picks Engine here and not EngineRemote, which has the same
    // identifier and protocol.
    EXPECT_EQ(frames->m_filterParams, (QVariantList{qlonglong(0x7E8), 1, false, false}));

    ChooseProtocol(*dlg, "CAN - EXT");
    Choose(dlg->m_cmbFrameId, "00000123");
    // The shown text 00000123 is hexadecimal and is searched as 291. The pointer to the frame set
    // taken above stays good, so its parameters can be read again after each pick.
    EXPECT_EQ(frames->m_filterParams, (QVariantList{qlonglong(291), 2, false, false}));
    EXPECT_EQ(Column(*dlg, 0), QStringList{"X"});

    ChooseProtocol(*dlg, "CAN - STD");
    dlg->m_rdoRemote->click();
    Choose(dlg->m_cmbFrameId, "7FF");
    EXPECT_EQ(frames->m_filterParams, (QVariantList{qlonglong(2047), 1, true, false}));
    EXPECT_EQ(dlg->m_cmbFrameName->currentText(), "RemoteOne");
    EXPECT_EQ(Column(*dlg, 0), QStringList{"R"});
}

TEST_F(EdtParamTest, TheMotorolaDatabaseListsBitSevenFirst)
{
    TheApp().m_anDbByteOrder[kSlot] = 3;
    auto dlg = OpenFromMenu();
    Choose(dlg->m_cmbChannel, "CH#B");
    Choose(dlg->m_cmbFrameName, "Engine");
    // A starts in byte 0 and C in byte 1. The start byte is compared before the bit, so this list
    // is the same as for an Intel database.
    EXPECT_EQ(Column(*dlg, 0), (QStringList{"A", "C"}));
    // Byte order 0 lists nothing.
    TheApp().m_anDbByteOrder[kSlot] = 0;
    // The same frame is picked again in the same dialog and now gives no rows where it gave two.
    // The byte order is thus read at each pick and not kept from the time of opening.
    Choose(dlg->m_cmbFrameName, "Engine");
    EXPECT_EQ(dlg->m_lstSignals->rowCount(), 0);
}

TEST_F(EdtParamTest, DiagnosticFramesAreListedOnlyUnderThePacketIdentifierFlag)
{
    COzmGlobalsMgr::GetInstance()->m_bDpidEditMode = 1;
    auto dlg = std::make_unique<CEdtParam>();
    dlg->m_bPresetFrame = 1;
    dlg->m_nDbSlot = kSlot;
    dlg->m_nProtocolId = 1;
    dlg->OnInitDialog();
    // The handlers are called directly, so they run whether or not the preset has disabled the two
    // buttons. m_bDiagFrames is not set here, which leaves the packet identifier mode as the
    // reason why 7E0 is listed.
    dlg->OnNormal();
    EXPECT_EQ(Items(dlg->m_cmbFrameId), QStringList{"7E0"});
    dlg->OnRemote(); // a remote frame is never a diagnostic one
    EXPECT_EQ(dlg->m_cmbFrameId->count(), 0);
    EXPECT_FALSE(dlg->m_btnAdd->isEnabled());
}

TEST_F(EdtParamTest, TheSignalSelectionDialogsRoadPresetsTheFrameOfItsChannel)
{
    QString title;
    QStringList ids, signalRows;
    // Starts as true so that the later check for false fails if the timer's function never gets to
    // read the dialog.
    bool channelEnabled = true;
    // The runner's dialog, seen before it shows: the signal selection dialog's settings.
    CCmdIdGen *frames = CDbMgr::GetInstance()->m_apCmdIdGen[kSlot];
    frames->m_strFilter = QStringLiteral("[MsgName] = ?");
    frames->m_filterParams = {QStringLiteral("Ext")};
    // This road passes its request through globals: the frame by the filtered frame set and the
    // identifier, the channel by name. No slot or protocol is handed over, so the dialog's slot 1
    // must come from CH#B and its protocol 2 from the stored frame Ext.
    g_nEditFrameMsgId = 0x123;
    TheApp().m_strEditChannelName = QStringLiteral("CH#B");
    g_bEditFramePreset = 1;
    RegisterEdtParamDialog();
    // The run below blocks in its own event loop, and the timer fires inside it, when the dialog
    // is the active modal widget. What is checked later is copied out, as the dialog belongs to
    // the runner. Without the reject the run would not return.
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<CEdtParam *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        title = dlg->windowTitle();
        ids = Items(dlg->m_cmbFrameId);
        signalRows = Column(*dlg, 0);
        channelEnabled = dlg->m_cmbChannel->isEnabled();
        EXPECT_EQ(dlg->m_nDbSlot, kSlot);
        EXPECT_EQ(dlg->m_nProtocolId, 2);
        EXPECT_EQ(dlg->m_cmbProtocol->currentText(), "CAN - EXT");
        EXPECT_EQ(dlg->m_cmbChannel->currentText(), "CH#B");
        dlg->reject();
    });
    // The dialog's results are its own: 2 for leaving it by reject and 0 for OK, not Qt's usual 0
    // and 1.
    EXPECT_EQ(RunAppDialog(AppDialog::EdtParam), 2);
    // Cleared before the second half, which expects an opening without a preset. The identifier
    // request is cleared below for the same reason.
    g_bEditFramePreset = 0;
    EXPECT_EQ(title, QStringLiteral("Non-Diag. Add/Edit Signal - [DB = ") + SignalEditorTitlePath(m_path) + "]");
    EXPECT_EQ(ids, QStringList{"00000123"});
    EXPECT_EQ(signalRows, QStringList{"X"});
    EXPECT_FALSE(channelEnabled);

    // The menu's road opens without a preset, on the first channel.
    g_nEditFrameMsgId = 0;
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<CEdtParam *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->m_bPresetFrame, 0);
        EXPECT_EQ(dlg->m_nDbSlot, 0);
        EXPECT_TRUE(dlg->m_cmbChannel->isEnabled());
        dlg->reject();
    });
    TheApp().OnDatabaseEditor(32778);
}

// The frame dialog's opener hands the editor every field of its frame, each check both ways round; on a channel
// without a database the editor keeps them as handed.
TEST_F(EdtParamTest, TheFrameDialogsOpenerHandsTheEditorEveryFieldOfTheFrame)
{
    struct Case {
        bool presetRemote, remote, embedded, diag;
    };
    // The two cases are mirror images, so each flag is seen both set and unset. Neighbouring flags
    // always differ, so a preset type handed over in place of the listed type would show.
    for (const Case c : {Case{false, true, false, true}, Case{true, false, true, false}}) {
        SCOPED_TRACE(c.remote);
        SignalEditorFrameContext frame;
        // Slot 5 has no database, so the dialog has no stored frame from which it could replace
        // the values handed to it.
        frame.nDbSlot = 5;
        frame.nProtocolId = 2;
        frame.nMsgId = 0x1AB;
        frame.bPresetFrame = true;
        frame.bPresetRemote = c.presetRemote;
        frame.bRemoteFrames = c.remote;
        frame.bUsesEmbeddedId = c.embedded;
        frame.bDiagFrames = c.diag;
        // Stays empty if the timer's function does not reach the dialog, and the comparison at the
        // end then fails.
        std::vector<int> seen;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<CEdtParam *>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            seen = {dlg->m_bPresetFrame,    dlg->m_nDbSlot,       dlg->m_nProtocolId,     dlg->m_nMsgId,
                    dlg->m_bPresetRemote,   dlg->m_bRemoteFrames, dlg->m_bUsesEmbeddedId, dlg->m_bDiagFrames};
            dlg->reject();
        });
        EXPECT_EQ(OpenSignalEditorForFrame(frame), 2);
        EXPECT_EQ(seen, (std::vector<int>{1, 5, 2, 0x1AB, c.presetRemote, c.remote, c.embedded, c.diag}));
    }
}

TEST_F(EdtParamTest, OkClearsTheRequestAndEscapeKeepsIt)
{
    auto dlg = OpenOnFrame(1, 0x7E8, "Engine", 0);
    EXPECT_EQ(g_nPresetMsgId, 0x7E8);
    // Opening the dialog has already cleared the request, so a new value is planted to see which
    // way of closing touches it. The value itself has no meaning.
    g_nEditFrameMsgId = 5;
    dlg->reject();
    EXPECT_EQ(dlg->result(), 2);
    EXPECT_EQ(g_nPresetMsgId, 0x7E8);
    EXPECT_EQ(g_nEditFrameMsgId, 5u);
    // Closing alone must clear the global pointer. The dialog object still exists here, since the
    // test holds it until the end.
    EXPECT_EQ(g_pSignalEditor, nullptr);

    auto ok = OpenOnFrame(1, 0x7E8, "Engine", 0);
    g_nEditFrameMsgId = 5;
    // OK clears both the planted request and the preset identifier taken over at opening, so the
    // next opening does not act on an old frame.
    QTest::mouseClick(ok->m_btnOk, Qt::LeftButton);
    EXPECT_EQ(ok->result(), 0);
    EXPECT_EQ(g_nPresetMsgId, 0);
    EXPECT_EQ(g_nEditFrameMsgId, 0u);
    EXPECT_EQ(g_pSignalEditor, nullptr);
}

TEST_F(EdtParamTest, TheHelpKeyOpensTheManualAtItsPage)
{
    QList<QUrl> opened;
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manual/Tavorlin.pdf");
    auto dlg = OpenFromMenu();
    QTest::keyClick(dlg.get(), Qt::Key_F1);
    // Unset before the assertion below, which leaves the test when it fails. The opener refers to
    // the local list and must not outlive it.
    platform::SetUrlOpener(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(dlg->OnHelpInfo());
}

} // namespace
