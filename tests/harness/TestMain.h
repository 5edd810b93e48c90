#pragma once
// Shared test harness: one QApplication (offscreen), the C numeric locale, a scripted message responder and
// fresh program globals for every test. Beside it: RecordingDevice.h (the device of the tests),
// SignalDatabaseBuilder.h (small signal databases in the program's schema), ScriptedFileChooser.h (file dialogs
// answered from a script), ParamCases.h (named parameterised cases) and QtPrinters.h (readable Qt values in
// failure output, put in front of every test source).
#include "platform/MessageService.h"

#include <memory>

class QCoreApplication;

namespace testing_support {

// The responder installed for the running test; cleared before each test.
platform::ScriptedResponder &Messages();

// The application object of the test executable: a QApplication with the program's windows installed
// (harness/ui, for the folders that link the user interface) or a QGuiApplication (harness/logic, for the folders
// that link the logic library alone).
std::unique_ptr<QCoreApplication> MakeTestApplication(int &argc, char **argv);

} // namespace testing_support
