// The database dialogs that the application's commands run: Associate Database(s) offers the channels that can
// take a database and stores the check boxes on Close; the frame list and unit dialogs name the channel's
// database in their captions.
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/ui/AssociateDatabase.h"
#include "database/ui/MsgData.h"
#include "database/ui/UnitDesc.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/DesktopServices.h"

#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

COzmGlobalsMgr *Store()
{
    return COzmGlobalsMgr::GetInstance();
}

// Returned by reference so that a test can write a path straight into the manager's list; the
// index is the channel counted from 0.
QStringList &DbPaths()
{
    return CDbMgr::GetInstance()->m_astrDbFileNames;
}

TEST(AssociateDatabase, OpeningOffersOnlyChannelsThatCanTakeADatabase)
{
    CTavorlinApp &app = TheApp();
    Store()->m_LoginState.bConfigured = 1;
    // Channels 1 to 4 present; channel 3 is enabled but no device says it carries frames.
    Store()->m_ChannelHwConfig.nChannelPresentMask = 0x00F;
    // Bit n stands for row n: 0x00F above covers rows 0 to 3, and 0x004 is row 2 alone.
    app.m_nChannelMask = 0x004;
    app.m_astrCardTypeName[3] = QStringLiteral("VX_IO_DIG-PIC");
    DbPaths()[0] = QStringLiteral("C:\\db\\one.mdb");
    // All rows but row 1 start associated, so a 0 found later in rows 2, 4 and 11 was written by
    // the dialog.
    for (int r = 0; r < 12; ++r)
        Store()->m_abChannelDbAssociated[r] = r == 1 ? 0 : 1;
    g_astrChannelNames[0] = QStringLiteral("CH#A");

    // Building the dialog already writes to the store, dropping associations that can't hold, so
    // everything it reads has to be set before this line.
    CAssociateDatabase dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Associate Database(s)"));
    EXPECT_EQ(dlg.CheckBox(0)->text(), QStringLiteral("CH#A"));
    EXPECT_EQ(dlg.PathEdit(0)->text(), QStringLiteral("C:\\db\\one.mdb"));
    EXPECT_TRUE(dlg.PathEdit(0)->isReadOnly());
    // The flag is the store's value right after opening, without Close. Row 3 keeps its
    // association although the user can't change it; row 11 stands for the far end of the list.
    const struct {
        int row;
        bool checked, enabled;
        uint32_t flag;
    } rows[] = {
        {0, true, true, 1},   // present, associated
        {1, false, true, 0},  // present, not associated
        {2, false, true, 0},  // enabled but carries no frames: association dropped
        {3, true, false, 1},  // digital I/O card: shown, not changeable
        {4, false, false, 0}, // not present: association dropped
        {11, false, false, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(dlg.CheckBox(r.row)->isChecked(), r.checked);
        EXPECT_EQ(dlg.CheckBox(r.row)->isEnabled(), r.enabled);
        EXPECT_EQ(Store()->m_abChannelDbAssociated[r.row], r.flag);
    }
}

TEST(AssociateDatabase, WithoutChannelsOrDeviceConfigurationNoBoxCanBeChanged)
{
    const struct {
        uint32_t mask;
        uint8_t configured, tableValid;
        bool enabled;
    } cases[] = {{0, 1, 1, false}, {0x100, 0, 0, false}, {0x100, 0, 1, true}, {0x100, 1, 0, true}};
    // An empty mask disables the box even with both flags set. With a mask, one of the two flags
    // is enough and neither disables it. Mask 0x100 is row 8, so row 0, the one tested, is not
    // itself a masked channel.
    for (const auto &c : cases) {
        // The casts make the uint8_t values print as numbers; streamed as they are, they would
        // come out as characters.
        SCOPED_TRACE(testing::Message() << c.mask << int(c.configured) << int(c.tableValid));
        Store()->m_ChannelHwConfig.nChannelPresentMask = 0x1;
        TheApp().m_nChannelMask = c.mask;
        Store()->m_LoginState.bConfigured = c.configured;
        Store()->m_LoginState.bChannelTableValid = c.tableValid;
        CAssociateDatabase dlg;
        EXPECT_EQ(dlg.CheckBox(0)->isEnabled(), c.enabled);
    }
}

TEST(AssociateDatabase, CloseStoresTheBoxesUnlessACheckedRowHasNoDatabase)
{
    CTavorlinApp &app = TheApp();
    Store()->m_LoginState.bConfigured = 1;
    Store()->m_ChannelHwConfig.nChannelPresentMask = 0xFFF;
    // An empty mask leaves the boxes disabled for the user, but setChecked works on a disabled box
    // too, so the test can still set them.
    app.m_nChannelMask = 0;
    DbPaths()[0] = QStringLiteral("a.mdb");
    DbPaths()[2] = QStringLiteral("c.mdb");
    for (uint32_t &f : Store()->m_abChannelDbAssociated)
        f = 0;
    Store()->m_abChannelDbAssociated[5] = 1;
    app.m_bConfigSaved = 1;

    CAssociateDatabase dlg;
    // The dialog has to be shown, as otherwise isVisible would be false from the start and could
    // not tell a refused Close from a finished one.
    dlg.show();
    dlg.CheckBox(0)->setChecked(true);
    dlg.CheckBox(1)->setChecked(true); // no database
    dlg.CheckBox(5)->setChecked(false);
    // A plain QDialog hides on reject; here it stays open because row 1 is checked without a path.
    dlg.reject();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("Select a database and then check to associate to the channel.")});
    // The rows before the refused one are stored, the later ones not.
    EXPECT_EQ(Store()->m_abChannelDbAssociated[0], 1u);
    // Rows are stored in order until one is refused: row 0 is written, row 1 stops the run, and
    // row 5 keeps its 1 although its box is already cleared. The configuration still counts as
    // saved, since Close did not complete.
    EXPECT_EQ(Store()->m_abChannelDbAssociated[5], 1u);
    EXPECT_EQ(app.m_bConfigSaved, 1);

    // Clearing row 1 removes the obstacle: an unchecked row needs no path. Row 2 has one, so this
    // time the run reaches the last row and row 5 is stored as 0 as well.
    dlg.CheckBox(1)->setChecked(false);
    dlg.CheckBox(2)->setChecked(true);
    dlg.close(); // the close box stores like Close
    EXPECT_FALSE(dlg.isVisible());
    const uint32_t expected[12] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(Store()->m_abChannelDbAssociated[r], expected[r]) << r;
    // The completed Close marks the configuration as not saved, and the message count stays at 1
    // because nothing new was reported.
    EXPECT_EQ(app.m_bConfigSaved, 0);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
}

// Device kind 1 is the adapter, with two channels that can each be usable or not; kind 3 serves as
// the device that pays no heed to those flags. For the adapter, an unusable channel is disabled,
// unchecked and loses its association as the dialog opens.
TEST(AssociateDatabase, TheAdapterOffersFourRowsAndFollowsItsUsableChannels)
{
    CTavorlinApp &app = TheApp();
    const struct {
        uint32_t kind;
        uint32_t usable[2];
        bool enabled[2]; // rows 1 and 2
    } cases[] = {
        {1, {1, 0}, {true, false}},
        {1, {0, 1}, {false, true}},
        {1, {1, 1}, {true, true}},
        {3, {0, 0}, {true, true}}, // the device ignores the adapter's flags
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << c.usable[0] << c.usable[1]);
        Store()->m_LoginState.bConfigured = 1;
        Store()->m_ChannelHwConfig.nChannelPresentMask = 0xFFF;
        // A channel mask without rows 1 and 2 (an empty one would disable every box).
        app.m_nChannelMask = 0x800;
        app.m_nDeviceKind = c.kind;
        Store()->m_abZnaChannelUsable[0] = c.usable[0];
        Store()->m_abZnaChannelUsable[1] = c.usable[1];
        for (int r = 0; r < 12; ++r) {
            // Rows 5 to 12 of the adapter show no database: associated, they would keep Close from storing.
            Store()->m_abChannelDbAssociated[r] = r < 4 ? 1 : 0;
            // Names run from CH#A to CH#L and paths from db1.mdb to db12.mdb, different in each
            // row, so a row showing its neighbour's text is noticed.
            g_astrChannelNames[r] = QStringLiteral("CH#") + QChar(u'A' + r);
            DbPaths()[r] = QStringLiteral("db%1.mdb").arg(r + 1);
        }
        CAssociateDatabase dlg;
        for (int r = 0; r < 12; ++r) {
            SCOPED_TRACE(r + 1);
            // The adapter fills only rows 0 to 3. The others keep their default text and an empty
            // path: r = 4 shows "Check5".
            const bool named = c.kind != 1 || r < 4;
            EXPECT_EQ(dlg.CheckBox(r)->text(),
                      named ? g_astrChannelNames[r] : QStringLiteral("Check%1").arg(r + 1));
            EXPECT_EQ(dlg.PathEdit(r)->text(), named ? DbPaths()[r] : QString());
        }
        for (int r = 0; r < 2; ++r) {
            SCOPED_TRACE(r + 1);
            EXPECT_EQ(dlg.CheckBox(r)->isEnabled(), c.enabled[r]);
            EXPECT_EQ(dlg.CheckBox(r)->isChecked(), c.enabled[r]);
            // The unusable channel loses its association at once.
            EXPECT_EQ(Store()->m_abChannelDbAssociated[r], c.enabled[r] ? 1u : 0u);
        }
        // Close without a change keeps the unusable channel without its database.
        dlg.show();
        // Close writes the boxes back to the store, so a box left checked for an unusable channel
        // would restore the association just dropped. The dialog can close because each checked
        // row has a path.
        dlg.reject();
        EXPECT_FALSE(dlg.isVisible());
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(Store()->m_abChannelDbAssociated[r], c.enabled[r] ? 1u : 0u) << r + 1;
    }
    // The application object is shared by the tests, so the adapter kind must not stay behind: it
    // would blank the rows from the fifth on for a test that does not set the kind.
    app.m_nDeviceKind = 3;
}

// The counterpart of the dropped association above: the flag is 0 beforehand, and disabling the
// box must not turn it into 1.
TEST(AssociateDatabase, AnUnusableAdapterChannelWithoutAssociationIsOnlyDisabled)
{
    CTavorlinApp &app = TheApp();
    Store()->m_LoginState.bConfigured = 1;
    Store()->m_ChannelHwConfig.nChannelPresentMask = 0xFFF;
    app.m_nChannelMask = 0x800;
    app.m_nDeviceKind = 1;
    Store()->m_abZnaChannelUsable[0] = 0;
    Store()->m_abChannelDbAssociated[0] = 0;
    CAssociateDatabase dlg;
    EXPECT_FALSE(dlg.CheckBox(0)->isEnabled());
    EXPECT_FALSE(dlg.CheckBox(0)->isChecked());
    EXPECT_EQ(Store()->m_abChannelDbAssociated[0], 0u);
    app.m_nDeviceKind = 3;
}

// Nothing is set here on purpose. Flags that started at 0 would disable both adapter channels and
// drop their associations when the dialog opens.
TEST(AssociateDatabase, TheAdapterChannelsAreUsableAfterTheStoreIsBuilt)
{
    EXPECT_EQ(Store()->m_abZnaChannelUsable[0], 1u);
    EXPECT_EQ(Store()->m_abZnaChannelUsable[1], 1u);
}

TEST(AssociateDatabase, TheHelpKeyOpensTheManual)
{
    QList<QUrl> opened;
    // The opener takes the place of the desktop's, so the manual need not exist. It holds a
    // reference to the local list and must be removed before the list goes out of scope.
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manual/Tavorlin.pdf");
    CAssociateDatabase dlg;
    // The key is sent straight to the dialog, which does not have to be shown for it.
    QTest::keyClick(&dlg, Qt::Key_F1);
    platform::SetUrlOpener(nullptr);
    EXPECT_EQ(opened.size(), 1);
}

// Captions are compared letter by letter: the diagnostic one has a dot after "Diag" only when a
// database is named. The blanks around the stored path are trimmed, and channel 0 has no path and
// shows "None".
TEST(DatabaseDialogCaptions, TheFrameListNamesTheChannelDatabaseOfItsVariant)
{
    DbPaths()[1] = QStringLiteral("  D:\\x.mdb ");
    const struct {
        uint32_t diag;
        int channel;
        const char *caption;
    } cases[] = {
        {0, 0, "Non-Diag. Frame - [DB = None]"},
        {1, 0, "Diag Frame - [DB = None]"},
        {0, 1, "Non-Diag. Frame - [DB = D:\\x.mdb]"},
        {1, 1, "Diag. Frame - [DB = D:\\x.mdb]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        // The mode is a global that must be set before the dialog is built, since nothing passes
        // it in afterwards.
        g_bDiagFrameMode = c.diag;
        CMsgData dlg;
        // Channel 1 is reached by a change in the third case. The fourth dialog already starts
        // there, and QComboBox signals no change for the same index, so its caption has to be
        // right from the opening.
        dlg.ChannelCombo()->setCurrentIndex(c.channel);
        EXPECT_EQ(dlg.windowTitle(), QLatin1String(c.caption));
        EXPECT_EQ(dlg.IsDiagnostic(), c.diag == 1);
    }
    // The channel last shown is offered again.
    CMsgData again;
    EXPECT_EQ(again.ChannelCombo()->currentIndex(), 1);
}

TEST(DatabaseDialogCaptions, UnitDescriptionShortensALongDatabasePath)
{
    const struct {
        const char *path;
        const char *caption;
    } cases[] = {
        {"", "Unit Description Data - [DB = None]"},
        {"C:\\short\\u.mdb", "Unit Description Data - [DB = C:\\short\\u.mdb]"},
        {"C:\\a\\rather\\long\\folder\\units.mdb", "Unit Description Data - [DB = C:\\..\\units.mdb]"},
        {"C:\\exactly25characters.md", "Unit Description Data - [DB = C:\\exactly25characters.md]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        DbPaths()[0] = QLatin1String(c.path);
        CUnitDesc dlg;
        EXPECT_EQ(dlg.windowTitle(), QLatin1String(c.caption));
    }
}

} // namespace
