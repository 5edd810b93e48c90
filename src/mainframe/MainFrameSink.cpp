#include "mainframe/MainFrameSink.h"

#include "platform/ProgramGlobals.h"

namespace {
IMainFrameSink *s_sink = nullptr;
void ResetMainFrameSink()
{
    s_sink = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetMainFrameSink);
} // namespace

void SetMainFrameSink(IMainFrameSink *sink)
{
    s_sink = sink;
}

IMainFrameSink *GetMainFrameSink()
{
    return s_sink;
}
