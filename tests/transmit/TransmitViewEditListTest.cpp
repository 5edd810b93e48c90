// The transmit frame table view's list as an editable list: its cells open the editors, a chosen channel renames
// the row's frame from that channel's database, and nothing opens while monitoring runs.
#include "SignalDatabaseBuilder.h"
#include "TransmitViewTestSupport.h"

#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/ui/controls/ListCombo.h"
#include "transmit/ui/EditListCtrl.h"
#include "transmit/ui/TransmitView.h"

#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace transmit_test;

namespace {

// Sets up a view whose second channel has a signal database of its own, with one frame named "B'S
// FRAME", and works the list with real mouse clicks. SetUp writes the database, registers it under
// the name of slot 1 and marks that channel as associated. Show then puts two rows on CH#A into an
// active window, and Click hits a cell. The tests look at the editor that opens and at the row in
// both the view and the program-wide list.
class TransmitViewEditListTest : public OfflineTableTest {
protected:
    void SetUp() override
    {
        OfflineTableTest::SetUp();
        TheApp().m_nChannelMask = 0x3;
        TheApp().m_nChannelCount = 12;
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath("ch2.db");
        {
            testing_support::SignalDatabaseBuilder db(path);
            db.Rows("CommandId", "MsgId ProtocolId Acronym RTR_bit", {{0x101, 1, "B'S FRAME", 0}});
        }
        CDbMgr *db = CDbMgr::GetInstance();
        db->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(db->m_apCmdIdGen[1]->m_strDSN, path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[1] = 1;
    }
    void TearDown() override
    {
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[1] = 0;
        OfflineTableTest::TearDown();
    }
    void Show(CTransmitView &view)
    {
        std::vector<tft::RowTexts> rows = NumberedRows(2);
        for (auto &r : rows)
            r[tft::kColChannel] = QStringLiteral("CH#A");
        view.SetViewRows(rows);
        view.RebuildRowList();
        view.resize(1000, 300);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        view.List()->setFocus();
    }
    static void Click(CTransmitView &view, int row, int column)
    {
        QTest::mouseClick(view.List()->viewport(), Qt::LeftButton, {},
                          view.List()->visualRect(view.Model()->index(row, column)).center());
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(TransmitViewEditListTest, AChosenChannelRenamesTheRowsFrameFromItsDatabase)
{
    CTransmitView view;
    Show(view);
    auto *list = qobject_cast<CEditListCtrl *>(view.List());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ListId(), 1001);
    Click(view, 0, tft::kColChannel);
    ASSERT_NE(list->m_pListCombo, nullptr);
    ASSERT_TRUE(list->m_pListCombo->isVisible());
    // The channels of the row's card family, then "All Active".
    EXPECT_EQ(list->m_pListCombo->count(), 3);
    EXPECT_EQ(list->m_pListCombo->itemText(2), QStringLiteral("All Active"));
    list->m_pListCombo->setCurrentIndex(list->m_pListCombo->findText("CH#B"));
    // Moving the focus back to the list ends the editing and takes over the chosen channel; the
    // pending events are then processed before the row is read.
    view.List()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.ViewRows()[0][tft::kColChannel], "CH#B");
    EXPECT_EQ(view.ViewRows()[0][tft::kColAcronym], "B'S FRAME");
    // Channels are counted from 1 in the list, so CH#B is 2, while its database slot and its
    // association flag have index 1.
    EXPECT_EQ(tft::FindRowByLineNo(1)->nChannel, 2);
    EXPECT_EQ(tft::FindRowByLineNo(1)->strAcronym, "B'S FRAME");
    EXPECT_EQ(TheApp().m_strEditChannelName, "CH#B");
}

TEST_F(TransmitViewEditListTest, NoEditorOpensWhileMonitoringRuns)
{
    CTransmitView view;
    Show(view);
    // Monitoring starts after the view is shown, so the list has to turn from editable to locked
    // while open.
    g_bOffline = 0;
    view.OnMonitoringStarted();
    auto *list = qobject_cast<CEditListCtrl *>(view.List());
    for (int column : {tft::kColChannel, tft::kColHotKey, tft::kColType}) {
        Click(view, 1, column);
        // A second click on the same cell must not open the editor either, now that the first has
        // selected it.
        Click(view, 1, column);
        // The combo box may not have been created at all, so a null pointer passes as well as a
        // hidden one.
        EXPECT_TRUE(list->m_pListCombo == nullptr || !list->m_pListCombo->isVisible()) << column;
    }
}

TEST_F(TransmitViewEditListTest, TheHiddenColumnsStayHidden)
{
    CTransmitView view;
    Show(view);
    // Forces the column into sight and gives it a width; the view has to hide it again by itself.
    view.List()->setColumnHidden(tft::kColFlag, false);
    view.List()->setColumnWidth(tft::kColFlag, 60);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.List()->isColumnHidden(tft::kColFlag));
}
