/*
 * Holds the installed list sink as a bare pointer that a registered reset nulls, so users of the
 * getter must expect null.
 */
#include "device/sinks/NetworkIdListSink.h"

#include "platform/ProgramGlobals.h"

namespace {
INetworkIdListSink *s_pSink = nullptr;
void ResetSink()
{
    s_pSink = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSink);
} // namespace

void SetNetworkIdListSink(INetworkIdListSink *sink)
{
    s_pSink = sink;
}

INetworkIdListSink *GetNetworkIdListSink()
{
    return s_pSink;
}
