// The import options dialog: the proposed format and the formats left open per source, format-only mode, the
// answers Yes, No and the close box, and the error log box and its file.
#include "app/FileChooser.h"
#include "database/import/ImportModel.h"
#include "database/ui/OpenDbDlg.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"

#include "ScriptedFileChooser.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test fills the shared COzmGlobalsMgr first and constructs COpenDbDlg afterwards: the
// proposed format, the enabled radios and the cleared log settings are in place as soon as the
// constructor returns. What the user chose is read back from the same store and from
// g_strDbByteOrder.
class ImportOptionsDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        COzmGlobalsMgr *s = COzmGlobalsMgr::GetInstance();
        s->m_bFormatOnlyOptions = 0;
        s->m_bDbcImport = 0;
        s->m_nMotorolaVariant = 0;
        s->m_strImportByteOrder.clear();
        s->m_bMixedByteOrder = 0;
        // The log switch, the old path and the accepted flag start with the opposite of what a new
        // dialog leaves, so a test can tell that construction really reset them.
        s->m_bErrorLogEnabled = 1;
        s->m_strErrorLogPath = QStringLiteral("/old/log.txt");
        s->m_bImportOptionsAccepted = 1;
        // The chosen order is a global that outlives the dialog, so it is emptied before and after
        // each test to keep one test's format out of the next.
        g_strDbByteOrder.clear();
    }
    void TearDown() override { g_strDbByteOrder.clear(); }
    COzmGlobalsMgr *Store() const { return COzmGlobalsMgr::GetInstance(); }
};

TEST_F(ImportOptionsDlgTest, InitialisationPresetsTheFormatAndClearsTheLog)
{
    Store()->m_bDbcImport = 1;
    // A DBC source of Motorola signals with variant 0 gets forward proposed and Intel closed,
    // while both Motorola radios stay open. With m_bDbcImport at 0, as in the Yes and No test, the
    // same order proposes backward instead.
    Store()->m_strImportByteOrder = QStringLiteral("motorola");
    Store()->m_nMotorolaVariant = 0;
    COpenDbDlg dlg;
    EXPECT_EQ(dlg.Prompt()->text(), platform::ResString(64101));
    EXPECT_FALSE(dlg.YesButton()->isHidden());
    EXPECT_TRUE(dlg.ForwardRadio()->isChecked());
    EXPECT_FALSE(dlg.IntelRadio()->isChecked() || dlg.BackwardRadio()->isChecked());
    EXPECT_FALSE(dlg.IntelRadio()->isEnabled());
    EXPECT_TRUE(dlg.ForwardRadio()->isEnabled() && dlg.BackwardRadio()->isEnabled());
    // The proposal is already stored under the forward format's name before anything is clicked,
    // so accepting the dialog unchanged needs no further step.
    EXPECT_EQ(g_strDbByteOrder, "DU-Vavezar");
    EXPECT_FALSE(dlg.ErrorLogBox()->isChecked());
    EXPECT_FALSE(dlg.BrowseButton()->isEnabled());
    EXPECT_EQ(Store()->m_bImportOptionsAccepted, 0u);
    EXPECT_EQ(Store()->m_bErrorLogEnabled, 0u);
    EXPECT_TRUE(Store()->m_strErrorLogPath.isEmpty());
}

TEST_F(ImportOptionsDlgTest, FormatOnlyAllIntelSourceLeavesNothingToChoose)
{
    // Format-only mode hides Yes and relabels No as OK, so No becomes the ordinary way to finish.
    Store()->m_bFormatOnlyOptions = 1;
    Store()->m_bDbcImport = 1;
    Store()->m_strImportByteOrder = QStringLiteral("INTEL");
    COpenDbDlg dlg;
    EXPECT_EQ(dlg.Prompt()->text(), "Select format for conversion.");
    EXPECT_TRUE(dlg.YesButton()->isHidden());
    EXPECT_EQ(dlg.NoButton()->text(), "&OK");
    EXPECT_TRUE(dlg.IntelRadio()->isChecked());
    EXPECT_FALSE(dlg.IntelRadio()->isEnabled() || dlg.ForwardRadio()->isEnabled() || dlg.BackwardRadio()->isEnabled());
    dlg.OnNo();
    // Even the OK of this form ends as Rejected. A caller therefore has to look at
    // m_bImportOptionsAccepted, not at the dialog result, to learn whether the import goes on.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(Store()->m_bImportOptionsAccepted, 1u);
    EXPECT_EQ(g_strDbByteOrder, "Intel");
}

TEST_F(ImportOptionsDlgTest, YesNoAndTheCloseBoxSetTheAcceptedFlag)
{
    Store()->m_strImportByteOrder = QStringLiteral("MOTOROLA"); // text report: backward proposed
    {
        COpenDbDlg dlg;
        EXPECT_TRUE(dlg.BackwardRadio()->isChecked());
        QTest::mouseClick(dlg.ForwardRadio(), Qt::LeftButton);
        EXPECT_FALSE(dlg.BackwardRadio()->isChecked());
        QTest::mouseClick(dlg.ForwardRadio(), Qt::LeftButton); // a second click keeps it
        EXPECT_TRUE(dlg.ForwardRadio()->isChecked());
        QTest::mouseClick(dlg.YesButton(), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(Store()->m_bImportOptionsAccepted, 1u);
        EXPECT_EQ(g_strDbByteOrder, "DU-Vavezar");
    }
    {
        COpenDbDlg dlg;
        QTest::mouseClick(dlg.NoButton(), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        // The 1 left by Yes above does not explain this value, because constructing the second
        // dialog set the flag back to 0; No itself sets it again. The order likewise went from the
        // clicked forward format back to the proposed Motorola.
        EXPECT_EQ(Store()->m_bImportOptionsAccepted, 1u);
        EXPECT_EQ(g_strDbByteOrder, "Motorola");
    }
    // Closing and Esc give the same Rejected as No, and only the accepted flag, still 0, sets them
    // apart.
    for (const bool byEsc : {false, true}) {
        COpenDbDlg dlg;
        // Without being shown first, the dialog would be invisible anyway and the visibility check
        // would prove nothing.
        dlg.show();
        if (byEsc)
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            dlg.close();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(Store()->m_bImportOptionsAccepted, 0u);
    }
}

TEST_F(ImportOptionsDlgTest, ClearingTheLogBoxEmptiesTheEditButKeepsTheStoredPath)
{
    testing_support::ScriptedFileChooser chooser;
    COpenDbDlg dlg;
    // The box starts unchecked, so this first click turns the log on and the second one further
    // down turns it off.
    QTest::mouseClick(dlg.ErrorLogBox(), Qt::LeftButton);
    EXPECT_TRUE(dlg.BrowseButton()->isEnabled());
    EXPECT_EQ(Store()->m_bErrorLogEnabled, 1u);
    chooser.Answer(QStringLiteral("/tmp/x/import.txt"));
    QTest::mouseClick(dlg.BrowseButton(), Qt::LeftButton);
    const FileRequest r = chooser.LastRequest();
    EXPECT_FALSE(r.bOpen);
    EXPECT_EQ(r.strDefaultExtension, "txt");
    EXPECT_EQ(r.strFileName, "*.txt");
    EXPECT_EQ(r.strFilter, platform::ResString(64078));
    EXPECT_EQ(r.strTitle, platform::ResString(177));
    EXPECT_EQ(r.nFlags, unsigned(OFN_HIDEREADONLY | OFN_NOVALIDATE | OFN_FILEMUSTEXIST));
    EXPECT_EQ(dlg.LogPathEdit()->text(), "/tmp/x/import.txt");
    EXPECT_EQ(Store()->m_strErrorLogPath, "/tmp/x/import.txt");
    chooser.Cancel();
    QTest::mouseClick(dlg.BrowseButton(), Qt::LeftButton); // cancelled: nothing changes
    EXPECT_EQ(Store()->m_strErrorLogPath, "/tmp/x/import.txt");
    QTest::mouseClick(dlg.ErrorLogBox(), Qt::LeftButton);
    EXPECT_FALSE(dlg.BrowseButton()->isEnabled());
    EXPECT_TRUE(dlg.LogPathEdit()->text().isEmpty());
    EXPECT_EQ(Store()->m_bErrorLogEnabled, 0u);
    // Only the edit is emptied. The store keeps the path while the switch is 0, so a stored path
    // alone does not mean that a log is wanted.
    EXPECT_EQ(Store()->m_strErrorLogPath, "/tmp/x/import.txt");
    // Ending the dialog must not turn the log on again because of the path that is still stored.
    dlg.OnNo();
    EXPECT_EQ(Store()->m_bErrorLogEnabled, 0u);
}

} // namespace
