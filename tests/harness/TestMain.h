#pragma once
// Shared test harness: one QApplication (offscreen), the C numeric locale, a scripted message responder and
// fresh program globals for every test.
#include "platform/MessageService.h"

namespace testing_support {

// The responder installed for the running test; cleared before each test.
platform::ScriptedResponder &Messages();

} // namespace testing_support
