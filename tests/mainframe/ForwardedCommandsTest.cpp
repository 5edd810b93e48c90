// Commands of dialog context menus that name the main window as their target go on to the dialog that opened
// the menu, and only while no database merge runs.
#include "MainFrameTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "app/TavorlinApp.h"
#include "mainframe/MainFrameState.h"

#include "database/convert/ui/MergListCtrl.h"
#include "database/convert/ui/MergeDbDlg.h"

#include "SignalDatabaseBuilder.h"

#include <QTemporaryDir>

#include <QAction>

namespace {

using ForwardedCommandsTest = MainFrameTest;

TEST_F(ForwardedCommandsTest, MergeMenuReachesTheDialogOnlyWhileNoMergeRuns)
{
    // Select File(s) asks for a file (the fixture's chooser answers Cancel).
    CMergeDbDlg dlg;
    dlg.setModal(true);
    dlg.show();
    frame->Trigger(33099);
    EXPECT_EQ(m_chooser.Asked(), 1);
    // While a merge runs only Cancel is usable; Deselect needs a row besides, so it is left to its own test.
    for (const uint32_t running : {1u, 0u, 1u}) {
        g_bMergeRunning = running;
        frame->UpdateCommandStates();
        for (const uint32_t id : {33099u, 33101u, 33102u})
            EXPECT_EQ(frame->Action(id)->isEnabled(), running == 0) << id << " running " << running;
        EXPECT_FALSE(running != 0 && frame->Action(33100)->isEnabled());
        EXPECT_TRUE(frame->Action(33103)->isEnabled());
    }
    frame->Trigger(33099);
    EXPECT_EQ(m_chooser.Asked(), 1);
    // Cancel reaches the dialog while merging: it raises the request the worker asks about, and the dialog stays.
    TheApp().m_bCancelRequested = 0;
    frame->Trigger(33103);
    EXPECT_EQ(TheApp().m_bCancelRequested, 1u);
    EXPECT_TRUE(dlg.isVisible());
    // With no merge running it ends the dialog.
    g_bMergeRunning = 0;
    frame->Trigger(33103);
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    EXPECT_FALSE(dlg.isVisible());
    // Another dialog class gets nothing.
    EXPECT_FALSE(frame->ForwardToDialog("CDiagSetupDlg", "EditAddrFrame"));
}

TEST_F(ForwardedCommandsTest, DeselectIsEnabledOnASourceRowOnlyAndTheTextsCarryTheirAccelerators)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("s.mdb"));
    {
        testing_support::SignalDatabaseBuilder db(source);
        for (int id = 0; id <= 10; ++id)
            db.Rows("DataTypes", "DataTypeId Description", {{id, id == 10 ? "Intel" : "x"}});
    }
    CMergeDbDlg dlg;
    dlg.setModal(true);
    dlg.show();
    m_chooser.Answer(source);
    frame->Trigger(33099);
    ASSERT_EQ(dlg.FileList()->m_nFileRows, 1);
    const struct {
        int row;
        bool enabled;
    } cases[] = {{0, true}, {1, false}, {-1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        dlg.FileList()->m_nCurrentRow = c.row;
        frame->UpdateCommandStates();
        EXPECT_EQ(frame->Action(33100)->isEnabled(), c.enabled);
    }
    dlg.FileList()->m_nCurrentRow = 0;
    g_bMergeRunning = 1;
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Action(33100)->isEnabled());
    g_bMergeRunning = 0;
    EXPECT_EQ(frame->Action(33099)->text(), QStringLiteral("S&elect File(s)"));
    EXPECT_EQ(frame->Action(33100)->text(), QStringLiteral("&Deselect File(s)"));
    EXPECT_EQ(frame->Action(33101)->text(), QStringLiteral("Merge && &Save As"));
    EXPECT_EQ(frame->Action(33102)->text(), QStringLiteral("&Merge Database"));
    dlg.FileList()->selectRow(0);
    frame->Trigger(33100);
    EXPECT_EQ(dlg.FileList()->m_nFileRows, 0);
}

// Edit Frame follows the identifier combo that opened the menu: the functional, USDT and UUDT response combos
// need a selected entry that is not blank; the physical identifier combo leaves the command enabled.
TEST_F(ForwardedCommandsTest, EditFrameNeedsASelectedIdentifierInTheComboThatOpenedTheMenu)
{
    struct Case {
        uint32_t kind;
        const char *entry; // nullptr: no selection
        bool enabled;
    };
    const Case cases[] = {
        {1, nullptr, false}, {1, "   ", false},  {1, " 0x7DF ", true}, {2, nullptr, false}, {2, "0x7E8", true},
        {3, "", false},      {3, "0x5E8", true}, {4, nullptr, true},   {0, nullptr, true},
    };
    CDiagSetupDlg dlg;
    dlg.setModal(true);
    dlg.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.entry ? c.entry : "(none)"));
        for (uint32_t k = 1; k <= 4; ++k) {
            CDiagSetupComboBox *combo = dlg.ComboOfKind(k);
            ASSERT_NE(combo, nullptr);
            combo->clear();
            if (k == c.kind && c.entry != nullptr) {
                combo->addItem(QString::fromLatin1(c.entry));
                combo->setCurrentIndex(0);
            }
        }
        CDiagGlobalsMgr::GetInstance()->m_nContextIdCombo = c.kind;
        frame->UpdateCommandStates();
        EXPECT_EQ(frame->Action(33150)->isEnabled(), c.enabled);
        EXPECT_TRUE(frame->Action(33151)->isEnabled());
    }
}

} // namespace
