// The program's reset functions: each registered one runs once per reset, in the order of its first registration.
#include "platform/ProgramGlobals.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

QString g_trace;

void ResetFirst()
{
    g_trace += u'f';
}

void ResetSecond()
{
    g_trace += u's';
}

} // namespace

TEST(ProgramGlobals, EachResetRunsOnceInTheOrderOfItsFirstRegistration)
{
    // Every program file has registered its own by now: these two come after them.
    platform::RegisterGlobalsReset(&ResetSecond);
    platform::RegisterGlobalsReset(&ResetFirst);
    platform::RegisterGlobalsReset(&ResetSecond);
    g_trace.clear();
    ResetProgramGlobalsForTest();
    EXPECT_EQ(g_trace, "sf");
}
