/* Stub runtime of the device-side library: a host build of a program block starts, stops and shuts down once. */
#include "vorlem.h"

static int program_argc;
static char **program_argv;

void initialize(int argc, char *argv[])
{
    program_argc = argc;
    program_argv = argv;
}

void EventLoop(void)
{
    (void)program_argc;
    (void)program_argv;
    OnStart(0);
    OnStop(0);
    OnShutdown();
}
