/*
 * Holds the program block flags and the pointer to the result receiver, and hands a download
 * result over through a posted call that looks the receiver up only when it runs. The registered
 * reset clears the flags and the pointer together.
 */
#include "automation/ProgramBlocksState.h"

#include "platform/EventPump.h"
#include "platform/ProgramGlobals.h"

#include <QCoreApplication>

uint32_t g_bProgramBlockLoaded = 0;
uint32_t g_bProgramBlockDownloading = 0;
uint32_t g_bProgramBlockDownloaded = 0;

namespace {
IProgramBlocksResultSink *s_pResultSink = nullptr;

void ResetProgramBlocksState()
{
    g_bProgramBlockLoaded = 0;
    g_bProgramBlockDownloading = 0;
    g_bProgramBlockDownloaded = 0;
    s_pResultSink = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetProgramBlocksState);
} // namespace

void SetProgramBlocksResultSink(IProgramBlocksResultSink *sink)
{
    s_pResultSink = sink;
}

IProgramBlocksResultSink *GetProgramBlocksResultSink()
{
    return s_pResultSink;
}

void PostProgramBlockResult(uint32_t success)
{
    QCoreApplication *app = QCoreApplication::instance();
    // With no application object to post to, the sink is called directly, before this function
    // returns.
    if (!app) {
        if (s_pResultSink)
            s_pResultSink->OnProgramBlockResult(success);
        return;
    }
    platform::PostCall(app, [success] {
        if (s_pResultSink)
            s_pResultSink->OnProgramBlockResult(success);
    });
}
