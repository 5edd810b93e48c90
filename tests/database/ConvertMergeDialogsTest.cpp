// The convert dialog (channels with frames need a target), the merge dialog's source list and format record, and
// the virtual device dialog's channel choice.
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/convert/ui/ConvertDatabaseName.h"
#include "database/convert/ui/MergListCtrl.h"
#include "database/convert/ui/MergeDbDlg.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/DesktopServices.h"
#include "signals/ui/VirtualDevice.h"

#include "ScriptedFileChooser.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using testing_support::Messages;
using testing_support::SignalDatabaseBuilder;

namespace {

// Seeds two of the channel slots with a frame each, so exactly those need a target: Convert is
// refused while only slot 1 has one and accepted once slot 4 has one too.
TEST(ConvertDialogTest, EveryChannelWithFramesNeedsATarget)
{
    CTavorlinApp &app = TheApp();
    // The frames go in before the dialog is built, because the button states are checked straight
    // after construction. FreeLegacyFrames at the end empties the application-wide lists again, so
    // the nodes don't reach later tests.
    app.m_apLegacyFrames[1] = new LegacyFrameNode;
    app.m_apLegacyFrames[4] = new LegacyFrameNode;
    testing_support::ScriptedFileChooser chooser;
    CConvertDatabaseName dlg;
    EXPECT_TRUE(dlg.BrowseButton(1)->isEnabled());
    EXPECT_FALSE(dlg.BrowseButton(0)->isEnabled());
    chooser.Answer(QStringLiteral("/t/two.mdb"));
    dlg.OnBrowse(1);
    // A target is asked for as a file to save, not one to open, so it need not exist yet.
    EXPECT_FALSE(chooser.LastRequest().bOpen);
    dlg.OnConvert();
    EXPECT_EQ(Messages().LastText(),
              QStringLiteral("Select databases to save information present on all the available channels."));
    // Rejected is also the result a QDialog starts with, so this shows that the refused Convert
    // did not accept the dialog, not that it closed it.
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    chooser.Answer(QStringLiteral("/t/five.mdb"));
    dlg.OnBrowse(4);
    dlg.OnConvert();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    const QStringList targets = COzmGlobalsMgr::GetInstance()->m_astrConvertTargets;
    // Targets are indexed by the same zero-based slot as the browse buttons, and a slot without a
    // target keeps an empty entry, so positions never shift.
    ASSERT_EQ(targets.size(), 12);
    EXPECT_EQ(targets[1], QStringLiteral("/t/two.mdb"));
    EXPECT_EQ(targets[4], QStringLiteral("/t/five.mdb"));
    EXPECT_TRUE(targets[0].isEmpty());
    app.FreeLegacyFrames();
}

TEST(ConvertDialogTest, TheHelpKeyOpensTheManualAndKeepsTheDialogOpen)
{
    QList<QUrl> opened;
    // The recording opener stands in for the desktop's and reports success. It holds a reference
    // to the local list, so it must be removed before the test returns.
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manual/Tavorlin.pdf");
    CConvertDatabaseName dlg;
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_F1);
    platform::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("file:///manual/Tavorlin.pdf"))});
    EXPECT_TRUE(dlg.isVisible());
}

TEST(MergeDialogTest, TheFormatIsForgottenOnOpeningAndWhenTheListEmpties)
{
    CTavorlinApp &app = TheApp();
    // Stale values are planted first, so the checks after construction prove that opening the
    // dialog clears them.
    app.m_strMergeFormat = QStringLiteral("Motorola");
    app.m_bMergeFormatSet = 1;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("s.mdb"));
    SignalDatabaseBuilder db(source);
    // Only id 10 is described as Intel, the other ten rows as x, so the format checked below can
    // come from that one row alone.
    for (int id = 0; id <= 10; ++id)
        db.Rows("DataTypes", "DataTypeId Description", {{id, id == 10 ? "Intel" : "x"}});
    testing_support::ScriptedFileChooser chooser;
    CMergeDbDlg dlg;
    EXPECT_TRUE(app.m_strMergeFormat.isEmpty());
    EXPECT_EQ(app.m_bMergeFormatSet, 0u);
    chooser.Answer(source);
    dlg.OnSelectFiles();
    ASSERT_EQ(dlg.FileList()->m_nFileRows, 1);
    EXPECT_EQ(app.m_strMergeFormat, QStringLiteral("Intel"));
    dlg.FileList()->selectRow(0);
    dlg.OnDeselectFiles();
    EXPECT_EQ(dlg.FileList()->m_nFileRows, 0);
    EXPECT_EQ(dlg.FileList()->rowCount(), 1); // the blank entry row stays
    EXPECT_TRUE(app.m_strMergeFormat.isEmpty());
    // Adding the file again refills the format, which gives the cancel below something to leave in
    // place.
    chooser.Answer(source);
    dlg.OnSelectFiles();
    dlg.OnCancelMerge();
    EXPECT_EQ(app.m_bMergeFormatSet, 0u) << "cancel clears the flag";
    EXPECT_EQ(app.m_strMergeFormat, QStringLiteral("Intel")) << "and only the flag";
}

TEST(VirtualDeviceTest, PickingAChannelRemembersItsSlotAndListsItsDevices)
{
    CDbMgr *db = CDbMgr::GetInstance();
    db->InitSlotNames(12);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.mdb"));
    SignalDatabaseBuilder(path).Rows("VirtualDevMap", "VirtualDevName", {{"ECU"}, {"BCM"}});
    // Slots count from zero: the data source named for channel four belongs to index 3, used
    // throughout below.
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanFour"), path);
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[3] = 1;
    // Pads the shared list only when it is short, so index 3 can be assigned.
    while (db->m_astrDbFileNames.size() < 12)
        db->m_astrDbFileNames.append(QString());
    db->m_astrDbFileNames[3] = path; // the dialog lists a slot that has a database file
    CVirtualDevice dlg;
    dlg.SetSlot(1);
    EXPECT_EQ(dlg.ChannelCombo()->currentIndex(), 1);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nVirtualDeviceSlot, 0u) << "presetting is not a pick";
    // Setting the index from code emits currentIndexChanged because it moves from 1 to 3, and so
    // acts as the user's pick.
    dlg.ChannelCombo()->setCurrentIndex(3);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nVirtualDeviceSlot, 3u);
    ASSERT_NE(db->m_apVirtualDevMapGen[3], nullptr);
    EXPECT_EQ(db->m_apVirtualDevMapGen[3]->m_strDSN, QStringLiteral("DatabaseOnChanFour"));
    // Stops the test on a wrong count, as item(0) is null for an empty list.
    ASSERT_EQ(dlg.DeviceList()->count(), 2);
    EXPECT_EQ(dlg.DeviceList()->item(0)->text(), QStringLiteral("ECU"));
}

} // namespace
