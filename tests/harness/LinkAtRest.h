#pragma once
// The device link at rest: every byte the program sent has been read by the simulator, and every byte the
// simulator sent has been read and handled by the program. A test that checks what went over the link (or that
// nothing did), or that changes the simulator's behaviour for what comes next, waits for this rather than for an
// amount of time: commands the program does not wait for may still be on their way when its call returns.
class CVXKorvane;
namespace ksim {
class Simulator;
}

namespace testing_support {

// True when the link between the device object and the simulator is at rest (and no program block transfer has
// blocks still to send). A device object without an open
// connection has nothing in flight of its own; the simulator's side still has to be read to its end. The
// simulator's held output (a coalescing fault) keeps the link busy until the simulator's clock moves.
bool LinkAtRest(CVXKorvane *dev, ksim::Simulator &sim);

// Handles events until the link is at rest; the running test fails at the safety bound.
bool WaitForLinkAtRest(CVXKorvane *dev, ksim::Simulator &sim);

// Waits, without handling events (no timer of the program runs meanwhile), until the simulator has read every
// byte the program sent: what it recorded is all the program sent. The running test fails at the safety bound.
bool WaitForDeviceToReadAllSent(CVXKorvane *dev, ksim::Simulator &sim);

} // namespace testing_support
