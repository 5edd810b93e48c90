// The main window's lines for the Information view reach a view that a configuration load or the start-up
// opened (not only one opened by its Display command), and only while it is open.
#include "MainFrameTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ui/StatusView.h"
#include "app/MonitoringFlags.h"
#include "transmit/TftFrameNode.h"

#include "TestMain.h"

#include <QLineEdit>

namespace {

using InformationViewLinesTest = MainFrameTest;

// Reads the rows by index from the top, so a comparison with an expected list checks the order as
// well as the texts.
QStringList Lines(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

TEST_F(InformationViewLinesTest, AViewNotOpenedByTheDisplayCommandGetsTheLinesLive)
{
    g_bInfoViewActive = 0; // what a view opened by a configuration load leaves
    CStatusView view;
    // Construction alone has set the manager's flag, without any Display command. The line sent
    // next can reach the list only if the view counts as open.
    ASSERT_EQ(CViewMgr::GetInstance()->m_bStatusViewOpen, 1u);

    InfoLine(QStringLiteral("End : Periodic Transmission"));
    EXPECT_EQ(Lines(view.StatusList()), QStringList{"End : Periodic Transmission"});

    g_bOffline = 0;
    // The trigger adds two rows to the one already there, 1 + 2 = 3. Row 0 is still the End line,
    // so the trigger's text is looked for in row 1.
    frame->OnProgramBlockTrigger(0, 0);
    ASSERT_EQ(view.StatusList()->count(), 3);
    EXPECT_EQ(view.StatusList()->item(1)->text(), "Program Blocks Trigger has occurred");
    EXPECT_EQ(view.TriggerStatusEdit()->text(), "Program Blocks Trigger has occurred");
}

TEST_F(InformationViewLinesTest, HotKeyPeriodicTransmissionReachesAViewOpenedByALoad)
{
    g_bInfoViewActive = 0;
    g_bMonitoringStarted = 1;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[0] = 0x21; // CAN
    TftFrameNode row;
    row.strFrameId = QStringLiteral("100");
    row.strProtocol = QStringLiteral("CAN - STD");
    row.strData = QStringLiteral("01");
    row.nChannel = 1;
    row.nDataCount = 1;
    row.strType = QStringLiteral("Periodic");
    row.nIntervalMs = 100;
    CStatusView view;

    // One call works as a toggle on the row: the first starts the transmission and sets
    // bSchedulerActive, the second stops it, empties the status edit and adds the End line.
    frame->SendPeriodicHotKeyFrames(&row);
    ASSERT_EQ(row.bSchedulerActive, 1);
    EXPECT_EQ(view.TransmissionStatusEdit()->text(), "Transmitting Frames");
    EXPECT_EQ(Lines(view.StatusList()), QStringList{"Start : Periodic Transmission"});
    frame->SendPeriodicHotKeyFrames(&row);
    EXPECT_EQ(view.TransmissionStatusEdit()->text(), "");
    EXPECT_EQ(Lines(view.StatusList()).last(), "End : Periodic Transmission");
}

TEST_F(InformationViewLinesTest, AClosedViewGetsNothingAndTheLinesAreKeptForTheNextOpening)
{
    {
        // The inner block destroys the view as well, so no view object exists when the line is
        // sent.
        CStatusView view;
        view.close();
    }
    g_bInfoViewActive = 1; // left set by an earlier Display command
    // Compared relative to this value, since earlier lines may already be counted.
    const uint32_t kept = TheApp().m_nInfoLineCount;
    InfoLine(QStringLiteral("End : Periodic Transmission"));
    EXPECT_EQ(TheApp().m_nInfoLineCount, kept + 1);
    CStatusView reopened;
    // Only the last row is checked, because lines kept from before may stand above it.
    EXPECT_EQ(Lines(reopened.StatusList()).last(), "End : Periodic Transmission");
}

} // namespace
