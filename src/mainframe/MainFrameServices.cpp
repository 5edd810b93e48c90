#include "mainframe/MainFrameServices.h"

namespace {
// Set and cleared by the main frame itself, as its own pointer is: no reset between tests.
IMainFrameServices *s_services = nullptr;
} // namespace

void SetMainFrameServices(IMainFrameServices *services)
{
    s_services = services;
}

IMainFrameServices *GetMainFrameServices()
{
    return s_services;
}
