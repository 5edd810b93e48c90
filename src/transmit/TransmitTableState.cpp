/*
 * Keeps the transmit table's shared state: words that other code reads directly, and the image,
 * the open view and the change handler behind functions. Two routines registered with the
 * platform's globals reset return it all to start-up values. Monitoring notices reach a view only
 * while one is set, and a change notice without a handler does nothing.
 */
#include "transmit/TransmitTableState.h"

#include "platform/ProgramGlobals.h"

uint32_t g_bTftViewOpen = 0;
uint32_t g_bTftChanged = 0;
uint32_t g_bTftUpdatePending = 0;
QString g_strScheduledHotKey;
uint32_t g_bTftDeleteByKey = 0;

namespace {
CTavorlinAppTransmit s_state;

void ResetTransmitTableState()
{
    s_state = CTavorlinAppTransmit();
    g_bTftViewOpen = 0;
    g_bTftChanged = 0;
    g_bTftUpdatePending = 0;
    g_strScheduledHotKey.clear();
    g_bTftDeleteByKey = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetTransmitTableState);
} // namespace

CTavorlinAppTransmit &TheAppTransmit()
{
    return s_state;
}

#include "transmit/TftTransmit.h"
#include "transmit/TransmitViewHooks.h"

namespace {
ITransmitTableView *s_pOpenView = nullptr;
TransmitTableChangedHandler s_changed;
void ResetOpenView()
{
    s_pOpenView = nullptr;
    s_changed = nullptr;
}
const bool s_regView = platform::RegisterGlobalsReset(&ResetOpenView);
} // namespace

ITransmitTableView *OpenTransmitTableView()
{
    return s_pOpenView;
}

void SetOpenTransmitTableView(ITransmitTableView *view)
{
    s_pOpenView = view;
}

void NotifyTransmitTableMonitoringStarted()
{
    // The delay slots are reset even when no view is open, and before the view is told.
    tft::ResetDelayTable();
    if (s_pOpenView != nullptr)
        s_pOpenView->OnMonitoringStarted();
}

void NotifyTransmitTableMonitoringStopped()
{
    if (s_pOpenView != nullptr)
        s_pOpenView->OnMonitoringStopped();
}

void SetTransmitTableChangedHandler(TransmitTableChangedHandler handler)
{
    s_changed = std::move(handler);
}

void NotifyTransmitTableChanged()
{
    if (s_changed)
        s_changed();
}
