// The frame list: the remembered channel, protocol and frame type, both row forms, the diagnostic variant, a
// channel without a database, the frame dialog's hand-over, Delete Frame by button and key, a frame changed or
// gone behind the list, and the global pointer cleared when the list ends.
#include "DatabaseDump.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/ui/FrameDefinitionDialog.h"
#include "database/ui/MsgData.h"
#include "framework/OzmGlobalsMgr.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testing_support::DumpTables;
using testing_support::Messages;
using testing_support::SignalDatabaseBuilder;

// Fixture with one temporary database of seven frames behind channels 1 and 7. The dialog reads
// its opening state from process-wide singletons, so a test writes State() or the diagnostic flag
// first and constructs CMsgData after that.
class FrameListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDbMgr *db = CDbMgr::GetInstance();
        db->InitSlotNames(12);
        // The list is only ever grown here, because the singleton keeps its entries from one test
        // to the next. Entries 0, 3 and 6 are written below and must exist by then.
        while (db->m_astrDbFileNames.size() < 12)
            db->m_astrDbFileNames.append(QString());
        for (int c = 0; c < 12; ++c)
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
        path = dir.filePath(QStringLiteral("list.db"));
        builder = std::make_unique<SignalDatabaseBuilder>(path);
        // Each filter has a row that only it can show: Tester alone has DiagFlag 1, ExtRemote
        // alone has RTR_bit 1, and each LIN code has one frame. Identifiers are stored as numbers,
        // so 200 appears in the list as 0C8.
        builder->Rows("CommandId", "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag RTR_bit PrmMapID DataCount",
                      {{200, 1, "EngineData", "ENG", 0, 0, 0, 1, 8},
                       {0x10, 1, "Alpha", "ALP", 0, 0, 0, 2, 8},
                       {0x300, 1, "O'Brien", "OBR", 0, 0, 0, 3, 8},
                       {0x7E0, 1, "Tester", "TST", 1, 1, 0, 0, 8},
                       {0x123, 2, "ExtRemote", "EXR", 0, 0, 1, 4, 8},
                       {0x3C, 8, "LinTwo", "LN2", 0, 0, 0, 5, 8},
                       {0x3D, 7, "LinOne", "LN1", 0, 0, 0, 6, 8}});
        for (const int slot : {0, 6}) {
            CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[slot]), path);
            db->m_astrDbFileNames[slot] = path;
        }
        // Blanks instead of an empty string: the entry is not empty, yet it has to count as no
        // database.
        db->m_astrDbFileNames[3] = QStringLiteral("   ");
        // The sort choice and the three remembered values outlive a dialog, so they are put back
        // before each test. Otherwise the By Id click of one test would change the row form in the
        // next.
        TheApp().m_bSortFramesByName = 1;
        for (int i = 0; i < 3; ++i)
            State()[i] = 0;
    }
    // Element 0 is the zero-based channel, element 1 the protocol code less one, element 2 the
    // frame type with 1 for remote.
    static uint32_t *State() { return COzmGlobalsMgr::GetInstance()->m_anMsgDataState; }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<SignalDatabaseBuilder> builder;
};

TEST_F(FrameListTest, FirstOpeningListsByNameAndSwitchesToIdentifiers)
{
    CMsgData dlg;
    EXPECT_EQ(dlg.ChannelCombo()->currentIndex(), 0);
    EXPECT_EQ(dlg.ProtocolCombo()->currentText(), QStringLiteral("CAN - STD"));
    EXPECT_TRUE(dlg.m_rdoNormal->isChecked());
    EXPECT_TRUE(dlg.m_rdoByName->isChecked());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Non-Diag. Frame - [DB = ") + path + QLatin1Char(']'));
    // Tester is under the same protocol but is left out because of its diagnostic flag.
    EXPECT_EQ(dlg.Rows(), QStringList({"Alpha [010]", "EngineData [0C8]", "O'Brien [300]"}));
    EXPECT_FALSE(dlg.m_btnEdit->isEnabled());
    EXPECT_TRUE(dlg.m_btnCreate->isEnabled());
    // The click has to refill the list and also store the choice in the application object, where
    // the next opening finds it. Name order and identifier order are the same for these three
    // rows, so the visible difference is the row form.
    dlg.m_rdoById->click();
    EXPECT_EQ(dlg.Rows(), QStringList({"[010] Alpha", "[0C8] EngineData", "[300] O'Brien"}));
    EXPECT_EQ(TheApp().m_bSortFramesByName, 0u);
    ASSERT_TRUE(dlg.SelectRow(QStringLiteral("[0C8] EngineData")));
    EXPECT_TRUE(dlg.m_btnEdit->isEnabled() && dlg.m_btnDelete->isEnabled() && dlg.m_btnClone->isEnabled());
    EXPECT_EQ(g_strFrameListSelection, QStringLiteral("[0C8] EngineData"));
}

TEST_F(FrameListTest, TheLinProtocolsAreStoredByTheirCodeAndOfferedAgain)
{
    {
        CMsgData dlg;
        dlg.ProtocolCombo()->setCurrentIndex(6);
        dlg.OnSelchangeProtocolCombo();
        // For the two LIN entries, list position and stored value cross over. Position 6 lists
        // code 8 and is remembered as 8 - 1 = 7; position 7 lists code 7 and is remembered as 6.
        EXPECT_EQ(State()[1], 7u);
        EXPECT_EQ(dlg.Rows(), QStringList({"LinTwo [3C]"}));
        EXPECT_FALSE(dlg.m_rdoNormal->isEnabled());
        dlg.ProtocolCombo()->setCurrentIndex(7);
        dlg.OnSelchangeProtocolCombo();
        EXPECT_EQ(State()[1], 6u);
        EXPECT_EQ(dlg.Rows(), QStringList({"LinOne [3D]"}));
    }
    CMsgData again;
    // The remembered 6 has to be turned back into position 7. Used directly as a position, it
    // would select the other LIN entry.
    EXPECT_EQ(again.ProtocolCombo()->currentText(), QStringLiteral("LIN_1x"));
    EXPECT_FALSE(again.m_rdoRemote->isEnabled());
}

TEST_F(FrameListTest, RemoteUnderExtendedThenJ1939TurnsNormalOnAndDisablesTheType)
{
    // Both values are set before construction: 1 selects the extended protocol (code 2) and 1 the
    // remote type. ExtRemote is the one row that fits both.
    State()[1] = 1;
    State()[2] = 1;
    CMsgData dlg;
    EXPECT_TRUE(dlg.m_rdoRemote->isChecked());
    EXPECT_EQ(dlg.Rows(), QStringList({"ExtRemote [00000123]"}));
    dlg.ProtocolCombo()->setCurrentIndex(5);
    dlg.OnSelchangeProtocolCombo();
    EXPECT_TRUE(dlg.m_rdoNormal->isChecked());
    EXPECT_FALSE(dlg.m_rdoNormal->isEnabled());
    // The forced change to Normal is also remembered, so the remote choice does not come back with
    // the next dialog.
    EXPECT_EQ(State()[2], 0u);
    // A J1939 protocol remembered keeps the radios enabled at the next opening.
    CMsgData again;
    EXPECT_TRUE(again.m_rdoNormal->isEnabled());
}

TEST_F(FrameListTest, RemoteStaysOnBetweenTheTwoCanProtocols)
{
    State()[2] = 1;
    CMsgData dlg;
    // No remote frame is stored under the standard protocol, so the empty list shows that the
    // remembered type was applied at opening.
    EXPECT_TRUE(dlg.Rows().isEmpty());
    dlg.ProtocolCombo()->setCurrentIndex(1);
    dlg.OnSelchangeProtocolCombo();
    EXPECT_EQ(State()[2], 1u);
    EXPECT_TRUE(dlg.m_rdoRemote->isChecked() && dlg.m_rdoRemote->isEnabled() && dlg.m_rdoNormal->isEnabled());
    EXPECT_EQ(dlg.Rows(), QStringList({"ExtRemote [00000123]"}));
}

TEST_F(FrameListTest, TheDiagnosticVariantAfterJ1939OpensWithoutAProtocol)
{
    // 5 stands for J1939, which the diagnostic variant does not offer. With two entries in the
    // combo box there is nothing to select, so the index is -1 and the list stays empty until a
    // protocol is picked.
    State()[1] = 5;
    State()[2] = 1;
    g_bDiagFrameMode = 1;
    CMsgData dlg;
    EXPECT_TRUE(dlg.m_rdoNormal->isChecked());
    // Opening the diagnostic variant is enough to reset a remembered remote type, before any
    // control is touched.
    EXPECT_EQ(State()[2], 0u);
    EXPECT_EQ(dlg.ProtocolCombo()->count(), 2);
    EXPECT_EQ(dlg.ProtocolCombo()->currentIndex(), -1);
    EXPECT_TRUE(dlg.Rows().isEmpty());
    EXPECT_FALSE(dlg.m_rdoNormal->isEnabled());
    EXPECT_EQ(dlg.HelpDestination(), QStringLiteral("75"));
    dlg.ProtocolCombo()->setCurrentIndex(0);
    dlg.OnSelchangeProtocolCombo();
    EXPECT_EQ(dlg.Rows(), QStringList({"Tester [7E0]"}));
    // SetUp does not reset this flag, so the test does it. The dialog constructed next is the
    // ordinary one, with its own help number.
    g_bDiagFrameMode = 0;
    CMsgData plain;
    EXPECT_EQ(plain.HelpDestination(), QStringLiteral("66"));
}

TEST_F(FrameListTest, TheSeventhChannelIsOfferedAndHandedToTheFrameDialog)
{
    State()[0] = 6;
    CMsgData dlg;
    EXPECT_EQ(dlg.ChannelCombo()->currentText(), QStringLiteral("CH7"));
    QString channel, name, id, mode;
    int slot = -1, protocol = -1;
    // The runner stands in for showing the frame dialog: it receives the filled-in CinsMsg, copies
    // its fields and returns. It captures locals by reference, so it has to be removed before they
    // go out of scope.
    SetFrameDialogRunner([&](CinsMsg &d) {
        channel = d.m_strChannelName, name = d.m_strSourceName, id = d.m_strSourceId, mode = d.m_strMode;
        slot = d.m_nDbSlot, protocol = d.m_nProtocol;
        return 0;
    });
    // No row is selected yet, so Edit ends with a message and the runner is not called; the mode
    // is still empty.
    dlg.OnEditFrame();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({63351}));
    EXPECT_TRUE(mode.isEmpty());
    ASSERT_TRUE(dlg.SelectRow(QStringLiteral("O'Brien [300]")));
    dlg.OnCloneFrame();
    SetFrameDialogRunner(nullptr);
    EXPECT_EQ(mode, QStringLiteral("Clone"));
    EXPECT_EQ(channel, QStringLiteral("CH7"));
    // The row text "O'Brien [300]" arrives split into name and identifier, without the brackets.
    EXPECT_EQ(name, QStringLiteral("O'Brien"));
    EXPECT_EQ(id, QStringLiteral("300"));
    EXPECT_EQ(slot, 6);
    // Zero-based here, while the ProtocolId column holds 1 for the same protocol.
    EXPECT_EQ(protocol, 0);
    EXPECT_FALSE(dlg.m_btnEdit->isEnabled() || dlg.m_btnDelete->isEnabled() || dlg.m_btnClone->isEnabled());
}

TEST_F(FrameListTest, TheFrameDialogGetsTheFrameTypeAndLeavesTheRowButtonsDisabled)
{
    // Leaving the frame dialog with unsaved changes enables the list's Edit and Create while it is still open.
    State()[0] = 6;
    State()[2] = 1;
    CMsgData dlg;
    for (const char *wanted : {"Insert", "Update"}) {
        SCOPED_TRACE(wanted);
        QString mode;
        int slot = -1, protocol = -1, frameType = -1;
        SetFrameDialogRunner([&](CinsMsg &d) {
            mode = d.m_strMode, slot = d.m_nDbSlot, protocol = d.m_nProtocol, frameType = d.m_nFrameType;
            d.m_edtName->setText(QStringLiteral("typed"));
            // The answer is queued first because the question about the typed name comes up inside
            // OnOk.
            Messages().QueueAnswer(platform::AnswerOk);
            d.OnOk();
            return 0;
        });
        if (QLatin1String(wanted) == QLatin1String("Insert")) {
            dlg.OnCreateNewFrame();
        } else {
            // The dialog still lists remote frames from the first round. The type is switched to
            // normal so that Alpha is there to select.
            State()[2] = 0;
            dlg.OnNormalRadio();
            ASSERT_TRUE(dlg.SelectRow(QStringLiteral("Alpha [010]")));
            dlg.OnEditFrame();
        }
        SetFrameDialogRunner(nullptr);
        EXPECT_EQ(mode, QLatin1String(wanted));
        EXPECT_EQ(slot, 6);
        EXPECT_EQ(protocol, 0);
        // The first letter tells the rounds apart: "Insert" runs with the remote type, 1, and
        // "Update" with the normal type, 0.
        EXPECT_EQ(frameType, *wanted == 'I' ? 1 : 0);
        EXPECT_FALSE(dlg.m_btnEdit->isEnabled() || dlg.m_btnDelete->isEnabled() || dlg.m_btnClone->isEnabled());
        EXPECT_TRUE(dlg.m_btnCreate->isEnabled());
    }
}

TEST_F(FrameListTest, AChannelWithABlankPathHasNoDatabase)
{
    State()[0] = 3;
    CMsgData dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Non-Diag. Frame - [DB = None]"));
    EXPECT_FALSE(dlg.m_btnCreate->isEnabled());
    EXPECT_TRUE(dlg.Rows().isEmpty());
}

TEST_F(FrameListTest, DeleteFrameByButtonAndKey)
{
    CMsgData dlg;
    // The list has rows but none is selected, so the key produces a message. An empty list behaves
    // differently and ignores the key.
    QTest::keyClick(dlg.FrameList(), Qt::Key_Delete);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({63779}));
    EXPECT_FALSE(dlg.m_btnDelete->isEnabled());
    ASSERT_TRUE(dlg.SelectRow(QStringLiteral("O'Brien [300]")));
    // The key goes to the channel combo box, not to the list, and still deletes the selected row.
    // The apostrophe in the name has to survive the database lookup as well.
    QTest::keyClick(dlg.ChannelCombo(), Qt::Key_Delete);
    EXPECT_EQ(dlg.Rows(), QStringList({"Alpha [010]", "EngineData [0C8]"}));
    EXPECT_TRUE(dlg.m_btnCreate->isEnabled());
    EXPECT_FALSE(dlg.m_btnDelete->isEnabled());
    ASSERT_TRUE(dlg.SelectRow(QStringLiteral("Alpha [010]")));
    // A disabled button ignores click(), so it is enabled explicitly to make sure the click
    // reaches the handler.
    dlg.m_btnDelete->setEnabled(true);
    dlg.m_btnDelete->click();
    EXPECT_EQ(dlg.Rows(), QStringList({"EngineData [0C8]"}));
    // Still the one message from the first key press; neither deletion added another.
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(DumpTables(path).filter(QStringLiteral("CommandId: ")).size(), 5);
}

TEST_F(FrameListTest, DeletingALinFrameTakesTheCodeOfItsListEntry)
{
    // Deletion must use the protocol code, not the position plus one. Position 6 means code 8, so
    // 0x3C is deleted as 60 under 8; 6 + 1 = 7 would look for 60 under the other LIN protocol and
    // find nothing.
    const struct {
        int position;
        const char *row, *gone;
    } cases[] = {{6, "LinTwo [3C]", "CommandId: 60 | 8 | 'LinTwo'"}, {7, "LinOne [3D]", "CommandId: 61 | 7 | 'LinOne'"}};
    CMsgData dlg;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        dlg.ProtocolCombo()->setCurrentIndex(c.position);
        dlg.OnSelchangeProtocolCombo();
        ASSERT_TRUE(dlg.SelectRow(QLatin1String(c.row)));
        dlg.OnDeleteFrame();
        EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        EXPECT_TRUE(dlg.Rows().isEmpty());
        EXPECT_TRUE(DumpTables(path).filter(QLatin1String(c.gone)).isEmpty());
    }
    EXPECT_EQ(DumpTables(path).filter(QStringLiteral("CommandId: ")).size(), 5);
}

TEST_F(FrameListTest, AnEmptyListIgnoresTheDeleteKey)
{
    // A remembered 2 selects a protocol for which the fixture stores no frames.
    State()[1] = 2;
    CMsgData dlg;
    ASSERT_TRUE(dlg.Rows().isEmpty());
    QTest::keyClick(dlg.FrameList(), Qt::Key_Delete);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(FrameListTest, AFrameChangedBehindTheListIsReportedAndTheListRefilled)
{
    CMsgData dlg;
    ASSERT_TRUE(dlg.SelectRow(QStringLiteral("EngineData [0C8]")));
    // The open list still shows the old name for identifier 200. Deletion checks the name too, so
    // it refuses, reports it and reads the rows again.
    builder->Exec("UPDATE CommandId SET MsgName = 'Renamed' WHERE MsgId = 200");
    const QStringList before = DumpTables(path);
    dlg.OnDeleteFrame();
    EXPECT_EQ(DumpTables(path), before);
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(dlg.Rows(), QStringList({"Alpha [010]", "O'Brien [300]", "Renamed [0C8]"}));
    // Edit of a frame no longer stored refuses to open.
    ASSERT_TRUE(dlg.SelectRow(QStringLiteral("Alpha [010]")));
    // 16 is 0x10, the identifier of the Alpha row just selected.
    builder->Exec("DELETE FROM CommandId WHERE MsgId = 16");
    bool ran = false;
    SetFrameDialogRunner([&](CinsMsg &) { return ran = true, 0; });
    dlg.OnEditFrame();
    SetFrameDialogRunner(nullptr);
    EXPECT_FALSE(ran);
    // A count over the whole test: one message for the refused deletion and one for the refused
    // edit.
    EXPECT_EQ(Messages().Count(), 2);
    EXPECT_EQ(dlg.Rows(), QStringList({"O'Brien [300]", "Renamed [0C8]"}));
}

TEST_F(FrameListTest, TheGlobalPointerLivesWithTheList)
{
    {
        CMsgData dlg;
        EXPECT_EQ(g_pFrameListDlg, &dlg);
    }
    EXPECT_EQ(g_pFrameListDlg, nullptr);
}

} // namespace
