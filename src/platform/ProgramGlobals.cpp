/*
 * Collects reset functions in one list and runs them in order.
 */
#include "platform/ProgramGlobals.h"

#include <vector>

namespace platform {
namespace {
std::vector<GlobalsResetFn> &Resets()
{
    // Built on the first call, so static initialisers in other files can register before main.
    static std::vector<GlobalsResetFn> fns;
    return fns;
}
} // namespace

bool RegisterGlobalsReset(GlobalsResetFn fn)
{
    for (GlobalsResetFn f : Resets()) {
        if (f == fn)
            return true;
    }
    Resets().push_back(fn);
    return true;
}

} // namespace platform

void ResetProgramGlobalsForTest()
{
    for (platform::GlobalsResetFn fn : platform::Resets())
        fn();
}
