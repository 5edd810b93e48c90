/*
 * Drives a CRespView over requests stored directly in the request list and checks the widgets it
 * fills. Building the view draws the first stored request, and many tests then fire kTimerRefresh
 * by hand instead of waiting for it. The link between list and view is bDone: the helpers set it
 * to 1 for new data and a draw clears it to 0, so a flag still at 1 after a refresh means nothing
 * was drawn. Protocol mode and g_bOffline are global and decide what is drawn and which buttons
 * come on.
 */
#include "DiagTestSupport.h"
#include "RespTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/HelpReachability.h"
#include "platform/DesktopServices.h"
#include "app/MonitoringFlags.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/ui/JointListBox.h"
#include "diagnostics/RespServiceText.h"
#include "diagnostics/ui/RespView.h"
#include "platform/TimerHost.h"
#include "framework/ViewMgr.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QUrl>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>

using resp_test::AddRequest;
using resp_test::AddShown;

namespace {

// Starts each test stopped and in GMLAN mode (m_nProtocolMode 0; 1 is ISO 14229 / OBD). A test
// that needs another state sets it before the draw it should affect.
class RespViewNavigation : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
        CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 0;
        g_bOffline = 1;
    }
    // Enabled states of the four buttons, compared in one go: {true, false, true, false} is the
    // first of several requests, with Save on and Display off.
    struct Buttons {
        bool next, previous, save, display;
        bool operator==(const Buttons &) const = default;
    };
    static Buttons Of(const CRespView &v)
    {
        return {v.m_pNext->isEnabled(), v.m_pPrevious->isEnabled(), v.m_pSave->isEnabled(), v.m_pDisplay->isEnabled()};
    }
    CDiagRequestList *list = nullptr;
};

} // namespace

TEST_F(RespViewNavigation, EmptyListDrawsNothingAndKeepsTheTemplateCounter)
{
    CRespView view;
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    // No space before the colon: this is the text the counter starts with. Once the view has
    // written it, it reads "Response : 1 / 1", so the spelling tells whether it was ever updated.
    EXPECT_EQ(view.m_pCounter->text(), QStringLiteral("Response: 0 / 0"));
    EXPECT_EQ(view.m_lstFrames->topLevelItemCount(), 0);
    EXPECT_EQ(Of(view), (Buttons{false, false, false, false}));
    EXPECT_TRUE(view.m_pTimers->IsTimerActive(CRespView::kTimerRefresh));
    EXPECT_EQ(view.m_pTimers->TimerInterval(CRespView::kTimerRefresh), 500);
}

TEST_F(RespViewNavigation, ButtonsFollowThePositionAmongTheShownRequests)
{
    AddShown(*list, 0x04);
    {
        CRespView view; // the initial update draws the first request
        EXPECT_EQ(view.m_pCounter->text(), QStringLiteral("Response : 1 / 1"));
        EXPECT_EQ(Of(view), (Buttons{false, false, true, false}));
    }
    AddShown(*list, 0x10);
    AddShown(*list, 0x28);
    CRespView view;
    // The request added last is the list's current one, yet a new view opens on the first.
    EXPECT_EQ(view.m_pCounter->text(), QStringLiteral("Response : 1 / 3"));
    EXPECT_EQ(Of(view), (Buttons{true, false, true, false}));
    for (DiagRequestNode *node = list->m_pHead; node != nullptr; node = node->pNext)
        node->bDone = 0; // every request drawn before: paging must draw the one it reaches again
    QTest::mouseClick(view.m_pNext, Qt::LeftButton);
    EXPECT_EQ(view.m_pCounter->text(), QStringLiteral("Response : 2 / 3"));
    EXPECT_EQ(view.m_stServiceNumber->text(), QStringLiteral("10"));
    EXPECT_EQ(Of(view), (Buttons{true, true, true, false}));
    QTest::mouseClick(view.m_pNext, Qt::LeftButton);
    EXPECT_EQ(view.m_pCounter->text(), QStringLiteral("Response : 3 / 3"));
    EXPECT_EQ(Of(view), (Buttons{false, true, true, false}));
    QTest::mouseClick(view.m_pPrevious, Qt::LeftButton);
    EXPECT_EQ(view.m_stServiceNumber->text(), QStringLiteral("10"));
}

TEST_F(RespViewNavigation, WhileMonitoringSaveAndDisplayStayDisabled)
{
    // $AA in GMLAN mode is the case that can turn Display on, so here only the running monitoring
    // holds it back.
    AddShown(*list, 0xAA);
    g_bOffline = 0;
    CRespView view;
    EXPECT_EQ(view.m_stServiceNumber->text(), QStringLiteral("AA"));
    EXPECT_FALSE(view.m_pSave->isEnabled());
    EXPECT_FALSE(view.m_pDisplay->isEnabled());
    g_bOffline = 1;
    // Construction drew the request and cleared its flag; setting it again lets the refresh draw
    // it once more, now with monitoring stopped.
    list->GetCurrent()->bDone = 1;
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    EXPECT_TRUE(view.m_pSave->isEnabled());
    EXPECT_TRUE(view.m_pDisplay->isEnabled()); // a drawn $AA in GMLAN mode while stopped
}

TEST_F(RespViewNavigation, DisplayOnlyForADrawnPacketRequestInGmlanMode)
{
    AddShown(*list, 0x22);
    CRespView view;
    EXPECT_FALSE(view.m_pDisplay->isEnabled());
    CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 1;
    AddShown(*list, 0xAA); // no ISO 14229 service: not drawn
    view.m_pDisplay->setEnabled(true);
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    // The new request is current, but the fields still show the earlier one.
    EXPECT_EQ(view.m_stServiceNumber->text(), QStringLiteral("22"));
    EXPECT_EQ(list->GetCurrent()->bDone, 1u);
}

TEST_F(RespViewNavigation, AServiceIdInNoTableIsCountedButNotDrawn)
{
    AddShown(*list, 0x04);
    CRespView view;
    DiagRequestNode *odd = AddShown(*list, 0x55);
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    // The counter follows the position in the list even when the request there cannot be drawn,
    // while the service fields keep 04 from the last draw.
    EXPECT_EQ(view.m_pCounter->text(), QStringLiteral("Response : 2 / 2"));
    EXPECT_EQ(view.m_stServiceNumber->text(), QStringLiteral("04"));
    EXPECT_EQ(odd->bDone, 1u);
    // Switched on by hand, so the check below proves that the refresh itself turns Display off.
    view.m_pDisplay->setEnabled(true);
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    EXPECT_FALSE(view.m_pDisplay->isEnabled()); // GMLAN mode: only a $AA request keeps it
}

TEST_F(RespViewNavigation, ARequestWithoutRequestFramesKeepsItsFlag)
{
    CRespView view;
    // The response 01 44 is a positive answer to $04 (0x04 + 0x40), so the missing request frame
    // is what prevents the draw.
    DiagRequestNode *bare = AddRequest(*list, 0x04, {}, {{0x7E8, {0x01, 0x44}}});
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    EXPECT_EQ(bare->bDone, 1u);
    EXPECT_EQ(view.m_lstFrames->topLevelItemCount(), 0);
    EXPECT_EQ(view.m_pCounter->text(), QStringLiteral("Response: 0 / 0"));
}

TEST_F(RespViewNavigation, ClearInIsoModeIsTheObdDisplayAndModeOneInGmlanTheIsoObdDispatch)
{
    CRespView view;
    // Mode $01 in GMLAN mode: the OBD display shows both combos first.
    AddShown(*list, 0x01);
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    // isHidden() is used because the view is never shown: isVisible() would be false for every
    // child, whatever the view had set.
    EXPECT_FALSE(view.m_cbEcu->isHidden());
    EXPECT_FALSE(view.m_cbId->isHidden());
    EXPECT_TRUE(view.m_stAsciiLabel->isHidden());
    // $04 in GMLAN mode: the GMLAN display, raw panes.
    AddShown(*list, 0x04);
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    EXPECT_TRUE(view.m_cbEcu->isHidden());
    EXPECT_EQ(list->GetCurrent()->bDone, 0u);
    // $04 in ISO 14229 / OBD mode: the OBD display (named by the OBD mode object).
    CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 1;
    // The same service id as before now takes another display, because the protocol mode has
    // changed.
    DiagRequestNode *clear = AddShown(*list, 0x04);
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    EXPECT_EQ(clear->bDone, 0u);
    EXPECT_EQ(view.m_stServiceName->text(), respdispatch::ServiceName({respdispatch::Family::Obd, 0x04}));
}

TEST_F(RespViewNavigation, OneDrawPerSetFlag)
{
    DiagRequestNode *node = AddShown(*list, 0x04);
    CRespView view;
    EXPECT_EQ(node->bDone, 0u);
    // Emptied by hand, so rows can come back only through a new draw.
    view.m_lstFrames->clear();
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    EXPECT_EQ(view.m_lstFrames->topLevelItemCount(), 0); // no new data: not drawn again
    node->bDone = 1;
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    EXPECT_EQ(view.m_lstFrames->topLevelItemCount(), 2);
}

TEST_F(RespViewNavigation, FieldsRowsAndRawLinesOfADrawnRequest)
{
    // Channel numbers start at 1 and the name array at 0: the request on channel 12 takes entry
    // 11.
    g_astrChannelNames[11] = QStringLiteral("Chassis");
    // A segmented answer, then a negative one. 10 0B announces 11 bytes, of which 5A is 0x1A +
    // 0x40 and 90 the identifier; 21 is the control byte of the next frame; 03 7F 1A 31 refuses
    // the service. The flags after the bytes are negative, messageStart and single.
    AddRequest(*list, 0x1A, {{0x241, {0x02, 0x1A, 0x90}}},
               {{0x641, {0x10, 0x0B, 0x5A, 0x90, 0x31, 0x47, 0x31, 0x59}, false, true, false},
                {0x641, {0x21, 0x5A, 0x00, 0x41}, false, false, false},
                {0x641, {0x03, 0x7F, 0x1A, 0x31}, true, true, true}},
               12);
    CRespView view;
    EXPECT_EQ(view.m_stServiceNumber->text(), QStringLiteral("1A"));
    EXPECT_EQ(view.m_stChannel->text(), QStringLiteral("Chassis"));
    ASSERT_EQ(view.m_lstFrames->topLevelItemCount(), 4);
    EXPECT_EQ(view.m_lstFrames->topLevelItem(0)->text(0), QStringLiteral("241"));
    EXPECT_EQ(view.m_lstFrames->topLevelItem(0)->text(1), QStringLiteral("02 1A 90 "));
    EXPECT_EQ(view.m_lstFrames->topLevelItem(3)->text(2), QStringLiteral("Unknown Error Has Occurred"));
    ASSERT_EQ(view.m_pHexList->count(), 2); // the negative frame has no raw line
    EXPECT_EQ(view.m_pHexList->item(0)->text(), QStringLiteral("31 47 31 59 ")); // after the identifier
    EXPECT_EQ(view.m_lstFrames->topLevelItem(1)->text(2), QStringLiteral("Read Data By Identifier Successful"));
    // Control byte 21 is dropped and each other byte becomes three digits: 5A is 90, 00 is 0, 41
    // is 65.
    EXPECT_EQ(view.m_pDecList->item(1)->text(), QStringLiteral("090 000 065 "));
    EXPECT_EQ(view.m_pAsciiList->item(1)->text(), QStringLiteral("Z ")); // the zero byte ends it
}

TEST_F(RespViewNavigation, NoResponseRow)
{
    AddRequest(*list, 0x04, {{0x7E0, {0x01, 0x04}}}, {});
    CRespView view;
    ASSERT_EQ(view.m_lstFrames->topLevelItemCount(), 2);
    // This row stands in for the missing answer, so it has no identifier to show.
    EXPECT_EQ(view.m_lstFrames->topLevelItem(1)->text(0), QString());
    EXPECT_EQ(view.m_lstFrames->topLevelItem(1)->text(2), QStringLiteral("No response received"));
}

TEST_F(RespViewNavigation, ResetLeavesCounterCombosAndSave)
{
    AddShown(*list, 0x04);
    AddShown(*list, 0x10);
    CRespView view;
    // Gives the combo something to lose, so the count of 1 below shows that the reset leaves it
    // alone.
    view.m_cbEcu->addItem(QStringLiteral("7E8"));
    EXPECT_TRUE(view.m_pNext->isEnabled());
    view.ResetDisplay();
    EXPECT_EQ(view.m_pCounter->text(), QStringLiteral("Response : 1 / 2"));
    EXPECT_FALSE(view.m_pNext->isEnabled());
    EXPECT_EQ(view.m_cbEcu->count(), 1);
    EXPECT_TRUE(view.m_pSave->isEnabled());
    EXPECT_FALSE(view.m_pPrevious->isEnabled());
    EXPECT_EQ(view.m_stServiceName->text(), QString());
    EXPECT_EQ(view.m_lstFrames->topLevelItemCount(), 0);
    EXPECT_EQ(view.m_pHexList->count(), 0);
}

TEST_F(RespViewNavigation, ThreePaneStatesAndTheMinimumSize)
{
    CRespView view;
    // Smaller than the minimum in both directions; Qt holds the size to the minimum instead.
    view.resize(300, 100);
    view.show();
    EXPECT_GE(view.width(), 500);
    EXPECT_GE(view.height(), 250);
    view.ShowResponseCombos();
    view.m_cbEcu->addItem(QStringLiteral("7E8"));
    view.m_cbId->addItem(QStringLiteral("0C"));
    EXPECT_TRUE(view.m_cbEcu->isVisible() && view.m_cbId->isVisible() && view.m_stIdLabel->isVisible());
    EXPECT_FALSE(view.m_stAsciiLabel->isVisible());
    // Going from both combos to one empties the hidden m_cbId but keeps the entries of m_cbEcu.
    view.ShowEcuComboOnly();
    EXPECT_TRUE(view.m_cbEcu->isVisible() && view.m_stEcuLabel->isVisible());
    EXPECT_FALSE(view.m_cbId->isVisible() || view.m_stIdLabel->isVisible() || view.m_stAsciiLabel->isVisible());
    EXPECT_EQ(view.m_cbId->count(), 0);
    EXPECT_EQ(view.m_cbEcu->count(), 1);
    view.HideResponseCombos();
    EXPECT_FALSE(view.m_cbEcu->isVisible() || view.m_stEcuLabel->isVisible());
    EXPECT_TRUE(view.m_stAsciiLabel->isVisible());
    EXPECT_EQ(view.m_cbEcu->count(), 0);
    view.LayoutDecodedPanes(0, 800, 600);
    EXPECT_EQ(view.m_cxView, 800u);
    EXPECT_EQ(view.m_cyView, 600u);
    EXPECT_TRUE(view.m_cbEcu->isVisible());
    view.LayoutRawPanes(0, 640, 480);
    EXPECT_EQ(view.m_cxView, 800u); // the raw arrangement keeps no size
    EXPECT_EQ(view.m_lstFrames->headerItem()->text(2), QStringLiteral("         Description / Errors"));
}

TEST_F(RespViewNavigation, CloseUnregistersTheView)
{
    CRespView view;
    // The view is still alive on the stack after the click, so the cleared registration comes from
    // closing, not from the destructor.
    QTest::mouseClick(view.m_pClose, Qt::LeftButton);
    EXPECT_EQ(CViewMgr::GetInstance()->m_pRespView, nullptr);
    EXPECT_EQ(CViewMgr::GetInstance()->m_bRespViewOpen, 0u);
}

TEST_F(RespViewNavigation, HelpOpensTheManualAndFocusNamesTheView)
{
    // Both outside contacts are replaced: the network counts as reachable, and the opener merely
    // records the address, so no browser starts.
    help::SetNetworkReachSource(+[] { return help::NetworkReach::Online; });
    QList<QUrl> opened;
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("https://manual.example/Tavorlin.pdf");
    CRespView view;
    EXPECT_FALSE(view.OnHelpInfo());
    // The opener refers to the local list opened, so it must be taken out before the test returns.
    platform::SetUrlOpener(nullptr);
    help::SetNetworkReachSource(nullptr);
    EXPECT_EQ(opened.size(), 1);
    g_nActiveViewKind = 0;
    view.show();
    view.activateWindow();
    view.setFocus(Qt::OtherFocusReason);
    // After setFocus() Qt delivers a focus-in only if the window is active, which depends on the
    // desktop. Sending the event directly removes that dependency.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&view, &in);
    EXPECT_EQ(g_nActiveViewKind, 10u);
    EXPECT_EQ(view.window()->windowTitle(), QStringLiteral("Diagnostic View"));
}

TEST_F(RespViewNavigation, WithoutACurrentRequestThePositionIsZero)
{
    AddShown(*list, 0x04);
    AddShown(*list, 0x10);
    CRespView view;
    // The view was built on 1 / 2 with Previous off. Without a current request the position
    // becomes 0, which is neither 1 nor the total 2, so both paging buttons come on.
    list->m_pCurrent = nullptr;
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    EXPECT_EQ(view.m_pCounter->text(), QStringLiteral("Response : 1 / 2")); // kept
    EXPECT_TRUE(view.m_pNext->isEnabled());
    EXPECT_TRUE(view.m_pPrevious->isEnabled()); // position 0 is not the first
}
