/*
 * Checks how CRespView connects to the rest of the program: its registration in CViewMgr, the OBD
 * answer lists it lends to the services, and the line selection that drives Copy in the main
 * frame. The first tests keep the view on the stack, so leaving the scope shows what its
 * destructor undoes. The last one opens it through the application, with a real main frame and
 * document templates.
 */
#include "CheckedTempDir.h"

#include "diagnostics/ui/RespView.h"
#include "diagnostics/CanDiagServs.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/ui/JointListBox.h"
#include "framework/ViewMgr.h"
#include "shell/MainFrame.h"

#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "shell/DocTemplate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TEST(RespView, OpenFlagCounterAndResetForMonitoringStart)
{
    {
        CRespView view;
        EXPECT_EQ(CViewMgr::GetInstance()->m_pRespView, &view);
        EXPECT_EQ(CViewMgr::GetInstance()->m_bRespViewOpen, 1u);
        EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("label1185"))->text(), QStringLiteral("Response: 0 / 0"));
        // Filler for the combo and the hex list, so the zero counts below prove that
        // PrepareForMonitoringStart clears them.
        view.m_cbEcu->addItem(QStringLiteral("1"));
        view.m_pHexList->addItem(QStringLiteral("02 10 01"));
        view.SetResponseCounter(3, 7);
        EXPECT_EQ(view.m_pCounter->text(), QStringLiteral("Response : 3 / 7"));
        view.PrepareForMonitoringStart();
        EXPECT_EQ(view.m_cbEcu->count(), 0);
        EXPECT_FALSE(view.m_cbEcu->isEnabled());
        EXPECT_FALSE(view.m_cbId->isEnabled());
        EXPECT_EQ(view.m_pHexList->count(), 0);
        // Written by the view, hence the space before the colon that the starting text lacks.
        EXPECT_EQ(view.m_pCounter->text(), QStringLiteral("Response : 0 / 0"));
        EXPECT_NE(view.findChild<QPushButton *>(QStringLiteral("button1332")), nullptr);
    }
    EXPECT_EQ(CViewMgr::GetInstance()->m_pRespView, nullptr);
    EXPECT_EQ(CViewMgr::GetInstance()->m_bRespViewOpen, 0u);
}

TEST(RespView, TheOpenViewLendsItsObdAnswerListsToTheServices)
{
    uint8_t bitmap[4] = {9, 9, 9, 9};
    {
        CRespView view;
        ASSERT_NE(view.m_pObdEcuList, nullptr);
        ASSERT_NE(view.m_pObdDtcList, nullptr);
        EXPECT_EQ(CViewMgr::GetInstance()->m_pObdEcuList, view.m_pObdEcuList);
        EXPECT_EQ(CViewMgr::GetInstance()->m_pObdDtcList, view.m_pObdDtcList);
        EXPECT_EQ(view.m_pObdEcuList->GetHead(), nullptr);
        ObdEcuRecord *r = view.m_pObdEcuList->AddEcu(0x7E8);
        // Marks the first data byte of the entry for id 0x00; finding 0xBE in the bitmap shows
        // that the service reads the view's own list.
        CObdEcuRespList::FindEntryByIdAndIndex(r, 0x00, 0)->abData[0] = 0xBE;
        view.m_pObdDtcList->AddEcu(0x7E8);
        CCanDiagServs::GetSupportedIdBitmap(bitmap, 0x7E8, 0x00);
        EXPECT_EQ(bitmap[0], 0xBE);
    }
    EXPECT_EQ(CViewMgr::GetInstance()->m_pObdEcuList, nullptr);
    EXPECT_EQ(CViewMgr::GetInstance()->m_pObdDtcList, nullptr);
    // A fresh marker in place of 0xBE: it must survive the call, because without an open view
    // there is no list to copy from and the buffer stays untouched.
    bitmap[0] = 1;
    CCanDiagServs::GetSupportedIdBitmap(bitmap, 0x7E8, 0x00);
    EXPECT_EQ(bitmap[0], 1);
}

TEST(RespView, TheListsFollowEachOtherAndTellCopyWhetherLinesAreSelected)
{
    CMainFrame frame;
    CRespView view;
    // The lists get equal row counts, so a row chosen in one exists in the others.
    for (CJointListBox *l : {view.m_pHexList, view.m_pDecList, view.m_pAsciiList})
        for (int i = 0; i < 3; ++i)
            l->addItem(QStringLiteral("line %1").arg(i));
    EXPECT_EQ(view.findChild<QListWidget *>(QStringLiteral("list1009")), view.m_pHexList);
    view.m_pHexList->setCurrentRow(2);
    EXPECT_EQ(view.m_pDecList->currentRow(), 2);
    EXPECT_EQ(view.m_pAsciiList->currentRow(), 2);
    EXPECT_EQ(frame.m_bCopyEnabled, 1u);
    view.m_pHexList->clearSelection();
    EXPECT_EQ(frame.m_bCopyEnabled, 0u);
    view.m_pDecList->item(0)->setSelected(true);
    EXPECT_EQ(frame.m_bCopyEnabled, 1u);
    // The ASCII list tells it too.
    view.m_pDecList->clearSelection();
    EXPECT_EQ(frame.m_bCopyEnabled, 0u);
    view.m_pAsciiList->item(1)->setSelected(true);
    EXPECT_EQ(frame.m_bCopyEnabled, 1u);
}

namespace {
class RespViewFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the settings at a temporary file before the frame is built, which keeps the test
        // away from the user's own settings.
        SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini")));
        RegisterRespView();
        frame = new CMainFrame;
        TheApp().m_pMainWnd = frame;
        TheApp().m_DocTemplates = CreateDocTemplates();
    }
    void TearDown() override
    {
        // The opened view is a child of the frame and is destroyed with it. The global pointer is
        // cleared next so that no later test sees a dead frame, and the settings path is reset
        // before m_dir is destroyed with the fixture.
        delete frame;
        TheApp().m_pMainWnd = nullptr;
        TheApp().m_DocTemplates.clear();
        SetAppIniFilePath(QString());
    }
    diag_test::CheckedTempDir m_dir;
    CMainFrame *frame = nullptr;
};
} // namespace

TEST_F(RespViewFrameTest, DiagnosticViewOpensOnceAndCopyTakesTheSelectedHexLines)
{
    TheApp().OnDiagnosticView();
    CRespView *view = CViewMgr::GetInstance()->m_pRespView;
    ASSERT_NE(view, nullptr);
    // A second call must reuse the open view: the frame still has just one.
    TheApp().OnDiagnosticView();
    EXPECT_EQ(frame->findChildren<CRespView *>().size(), 1);
    for (const char *line : {"02 10 01 ", "06 50 01 00 32 01 F4", "03 7F 10 78"})
        view->m_pHexList->addItem(QString::fromLatin1(line));
    // Selected last line first, yet the clipboard text follows list order. The lines are joined by
    // a line break with none at the end, and the trailing space of "02 10 01 " is gone.
    view->m_pHexList->item(2)->setSelected(true);
    view->m_pHexList->item(0)->setSelected(true);
    EXPECT_EQ(frame->m_bCopyEnabled, 1u);
    frame->OnEditCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("02 10 01\n03 7F 10 78"));
}
