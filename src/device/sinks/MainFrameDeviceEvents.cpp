/*
 * Keeps one unowned sink pointer; the posted calls queue a lambda on the application object and
 * look up the sink only when it runs.
 */
#include "device/sinks/MainFrameDeviceEvents.h"

#include "platform/EventPump.h"
#include "platform/ProgramGlobals.h"

#include <QCoreApplication>

namespace {
IMainFrameDeviceEvents *s_pSink = nullptr;

void ResetSink()
{
    s_pSink = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSink);

template <typename Fn>
void Post(Fn fn)
{
    // Without an application object the call is dropped, not kept for later.
    if (QCoreApplication *app = QCoreApplication::instance())
        platform::PostCall(app, [fn] {
            // Tested on delivery, since the sink may have been cleared between posting and
            // running.
            if (s_pSink)
                fn(s_pSink);
        });
}
} // namespace

void SetMainFrameDeviceEvents(IMainFrameDeviceEvents *sink)
{
    s_pSink = sink;
}

IMainFrameDeviceEvents *GetMainFrameDeviceEvents()
{
    return s_pSink;
}

void PostProgramBlockTrigger()
{
    Post([](IMainFrameDeviceEvents *s) { s->OnProgramBlockTrigger(); });
}

void PostSchedulerSequenceStep()
{
    Post([](IMainFrameDeviceEvents *s) { s->OnSchedulerSequenceStep(); });
}
