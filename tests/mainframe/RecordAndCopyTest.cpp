// What a child frame records for a configuration save, and Copy of the diagnostic response lines.
#include "MainFrameTestSupport.h"
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "mainframe/MainFrameState.h"
#include "shell/DocTemplate.h"
#include "shell/PersistentFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

namespace {

using RecordTest = MainFrameTest;

TEST_F(RecordTest, SignalMonitorRecordsWidthsAndRowsWithChannelNumbers)
{
    RegisterViewFactory(QStringLiteral("SignalView"), [](CTavorlinDoc *) {
        auto *t = new QTableWidget(2, 8);
        for (int c = 0; c < 8; ++c)
            t->setColumnWidth(c, 40 + c);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 8; ++c)
                t->setItem(r, c, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        t->item(0, 1)->setText(QStringLiteral("CH#A"));
        t->item(1, 1)->setText(QStringLiteral("Engine bus"));
        return t;
    });
    g_astrChannelNames[2] = QStringLiteral("Engine bus");
    TheApp().OnSignalMonitor();
    auto *f = qobject_cast<CPersistentFrame *>(g_pSignalFrame);
    ASSERT_NE(f, nullptr);
    CTavorlinAppFrame &s = TheAppFrame();
    g_bSavingViews = 1;
    f->OnSetFocus();
    EXPECT_EQ(s.m_bViewRecorded, 1u);
    EXPECT_EQ(s.m_strFocusedViewName, QStringLiteral("SignalView"));
    EXPECT_EQ(s.m_nColumnCount, 8u);
    EXPECT_EQ(s.m_anColumnWidths[7], 47u);
    ASSERT_EQ(s.m_astrSignalRows.size(), 16);
    EXPECT_EQ(s.m_astrSignalRows[1], QStringLiteral("1"));
    EXPECT_EQ(s.m_astrSignalRows[9], QStringLiteral("3"));
    EXPECT_EQ(s.m_nRecordedViews, 0x0004u);
    // A second focus in the same save records nothing.
    s.m_bViewRecorded = 0;
    f->OnSetFocus();
    EXPECT_EQ(s.m_bViewRecorded, 0u);
    g_bSavingViews = 0;
    RegisterViewFactory(QStringLiteral("SignalView"), nullptr);
}

// Each view kind's record in a save: its name, how many column widths, its bit; the graph, response and LIN
// frames only set their bit.
TEST_F(RecordTest, EachViewKindRecordsItsNameItsColumnCountAndItsBit)
{
    struct Case {
        uint32_t viewKind;
        const char *name; // nullptr: bit only
        uint32_t columns;
        uint32_t bit;
    };
    const Case cases[] = {
        {1, "ScrollingView", 10, 0x0001},  {3, "OfflineBufferView", 11, 0x0008}, {5, "StatusView", 0, 0x0010},
        {6, "StatisticsView", 0, 0x0020}, {7, "TransmitView", 15, 0x0040},       {9, "Playback", 0, 0x0080},
        {10, nullptr, 0, 0x2000},         {13, nullptr, 0, 0x1000},              {15, nullptr, 0, 0x0100},
        {18, nullptr, 0, 0x0800},         {19, nullptr, 0, 0x4000},
    };
    CTavorlinAppFrame &s = TheAppFrame();
    g_bSavingViews = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.viewKind);
        auto *list = new QTableWidget(1, 16);
        for (int col = 0; col < 16; ++col)
            list->setColumnWidth(col, 20 + col);
        CPersistentFrame frame(c.viewKind, nullptr);
        frame.setWidget(list);
        s.m_nRecordedViews = 0;
        s.m_bViewRecorded = 0;
        s.m_nColumnCount = 99;
        s.m_strFocusedViewName = QStringLiteral("none");
        for (uint32_t &w : s.m_anColumnWidths)
            w = 0;
        frame.OnSetFocus();
        EXPECT_EQ(s.m_nRecordedViews, c.bit);
        EXPECT_EQ(s.m_strFocusedViewName, QString::fromLatin1(c.name != nullptr ? c.name : "none"));
        EXPECT_EQ(s.m_bViewRecorded, c.name != nullptr ? 1u : 0u);
        EXPECT_EQ(s.m_nColumnCount, c.name != nullptr ? c.columns : 99u);
        if (c.columns > 0) {
            EXPECT_EQ(s.m_anColumnWidths[c.columns - 1], 20 + c.columns - 1);
            EXPECT_EQ(s.m_anColumnWidths[c.columns < 15 ? c.columns : 14], c.columns < 15 ? 0u : 34u);
        }
    }
    g_bSavingViews = 0;
    s.m_nRecordedViews = 0;
}

TEST_F(RecordTest, CopyPutsTheSelectedResponseLinesOnTheClipboard)
{
    RegisterViewFactory(QStringLiteral("DiagnosticView"), [](CTavorlinDoc *) {
        auto *hex = new QListWidget;
        hex->setObjectName(QStringLiteral("list1009"));
        hex->setSelectionMode(QAbstractItemView::MultiSelection);
        hex->addItems({QStringLiteral("62 F1 90   "), QStringLiteral("41 42"), QStringLiteral("7F 22 31 ")});
        hex->item(0)->setSelected(true);
        hex->item(2)->setSelected(true);
        return hex;
    });
    // Without the response view Copy changes nothing.
    frame->OnEditCopy();
    EXPECT_EQ(frame->m_bCopiedLinesHeld, 0u);
    // Copy follows the list's selection, Paste the lines held: before any Copy only Copy is usable.
    frame->m_bCopyEnabled = 1;
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->Action(32998)->isEnabled());
    EXPECT_FALSE(frame->Action(33000)->isEnabled());
    TheApp().OnDiagnosticView();
    frame->OnEditCopy();
    EXPECT_EQ(frame->m_astrCopiedLines, (QStringList{QStringLiteral("62 F1 90"), QStringLiteral("7F 22 31")}));
    EXPECT_EQ(frame->m_bCopiedLinesHeld, 1u);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("62 F1 90\n7F 22 31"));
    // A Copy with no line selected empties the lines and still holds them; Paste stays usable, Copy does not.
    frame->findChild<QListWidget *>(QStringLiteral("list1009"))->clearSelection();
    frame->m_bCopyEnabled = 0;
    frame->m_bCopiedLinesHeld = 0;
    frame->OnEditCopy();
    EXPECT_EQ(frame->m_astrCopiedLines, QStringList());
    EXPECT_EQ(frame->m_bCopiedLinesHeld, 1u);
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Action(32998)->isEnabled());
    EXPECT_TRUE(frame->Action(33000)->isEnabled());
    RegisterViewFactory(QStringLiteral("DiagnosticView"), nullptr);

    // Paste reads the clipboard into the request-data field whose context menu was opened last, by that field's
    // check; not into the edit that has the focus.
    QApplication::clipboard()->setText(QStringLiteral("10 03"));
    QLineEdit edit(frame);
    edit.show();
    edit.setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &edit);
    frame->OnEditPaste(); // no request field named: nothing happens
    EXPECT_EQ(edit.text(), QString());
    CServ3BEdit request(frame);
    request.m_nMode = 1;
    g_pContextMenuEdit = &request;
    frame->OnEditPaste();
    EXPECT_EQ(request.toPlainText(), QStringLiteral("10 03"));
    EXPECT_EQ(edit.text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("10-03"));
    frame->OnEditPaste();
    EXPECT_EQ(request.toPlainText(), QStringLiteral("10 03"));
    EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("String is not a hexadecimal value"));
}

} // namespace

namespace {

TEST_F(RecordTest, StatisticsGraphAndLinViewPlacements)
{
    if (CDocTemplate *t = FindDocTemplate(QStringLiteral("StatisticsGraph")))
        t->OpenDocumentFile();
    ASSERT_NE(g_pStatGraphFrame, nullptr);
    EXPECT_EQ(g_pStatGraphFrame->geometry(), QRect(QPoint(220, 248), QSize(580, 352)));
    g_pStatGraphFrame->setGeometry(QRect(40, 50, 300, 200));
    delete g_pStatGraphFrame;
    const SavedPlacement &sp = COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.wpStatisticsGraph;
    EXPECT_EQ(sp.nLeft, 40);
    EXPECT_EQ(sp.nBottom, 250);
    if (CDocTemplate *t = FindDocTemplate(QStringLiteral("LinFrmInfoView")))
        t->OpenDocumentFile();
    ASSERT_NE(g_pLinInfoFrame, nullptr);
    EXPECT_EQ(g_pLinInfoFrame->geometry(), QRect(QPoint(10, 10), QSize(805, 535)));
}

TEST_F(RecordTest, TheStatisticsGraphKeepsItsShowStateInTheDataStore)
{
    SavedFramePlacements &saved = COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements;
    struct Case {
        const char *name;
        bool maximise, minimise;
        uint32_t showCmd;
    };
    const Case cases[] = {
        {"normal", false, false, 1},
        {"maximised", true, false, 3},
        {"minimised", false, true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        saved.wpStatisticsGraph = SavedFramePlacements().wpStatisticsGraph;
        if (CDocTemplate *t = FindDocTemplate(QStringLiteral("StatisticsGraph")))
            t->OpenDocumentFile();
        QWidget *frame = g_pStatGraphFrame;
        ASSERT_NE(frame, nullptr);
        if (c.maximise)
            frame->showMaximized();
        if (c.minimise)
            frame->showMinimized();
        delete frame;
        EXPECT_EQ(saved.wpStatisticsGraph.nShowCmd, c.showCmd);
        // And the graph opens again in that state.
        if (CDocTemplate *t = FindDocTemplate(QStringLiteral("StatisticsGraph")))
            t->OpenDocumentFile();
        ASSERT_NE(g_pStatGraphFrame, nullptr);
        EXPECT_EQ(g_pStatGraphFrame->isMaximized(), c.maximise);
        EXPECT_EQ(g_pStatGraphFrame->isMinimized(), c.minimise);
        delete g_pStatGraphFrame;
    }
}

TEST_F(RecordTest, AStatisticsGraphPlacementBeyondWindowPositionsGivesItsDefault)
{
    SavedPlacement &sp = COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.wpStatisticsGraph;
    sp.nLeft = INT32_MIN;
    sp.nTop = 0;
    sp.nRight = INT32_MAX;
    sp.nBottom = 400;
    if (CDocTemplate *t = FindDocTemplate(QStringLiteral("StatisticsGraph")))
        t->OpenDocumentFile();
    ASSERT_NE(g_pStatGraphFrame, nullptr);
    EXPECT_EQ(g_pStatGraphFrame->geometry(), QRect(QPoint(220, 248), QSize(580, 352)));
    delete g_pStatGraphFrame;
}

} // namespace
