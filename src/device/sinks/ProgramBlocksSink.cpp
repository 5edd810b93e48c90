/*
 * The last sink set replaces the one before; passing null uninstalls it, and the registered reset
 * does the same.
 */
#include "device/sinks/ProgramBlocksSink.h"

#include "platform/ProgramGlobals.h"

namespace {
IProgramBlocksSink *s_pSink = nullptr;
void ResetSink()
{
    s_pSink = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSink);
} // namespace

void SetProgramBlocksSink(IProgramBlocksSink *sink)
{
    s_pSink = sink;
}

IProgramBlocksSink *GetProgramBlocksSink()
{
    return s_pSink;
}
