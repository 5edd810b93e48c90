#pragma once
// Program-wide globals and singletons keep their state for the whole run. Each file that defines some registers
// one function that puts them back to their initial values; tests call ResetProgramGlobalsForTest() between cases.
namespace platform {

using GlobalsResetFn = void (*)();

// Registers fn (once per fn); returns true so it can initialise a static.
bool RegisterGlobalsReset(GlobalsResetFn fn);

} // namespace platform

// Runs every registered reset function, in registration order.
void ResetProgramGlobalsForTest();
