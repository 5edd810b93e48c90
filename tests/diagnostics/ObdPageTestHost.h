#pragma once
// A stand-in for the setup dialog that hosts an OBD setup page in the tests: it records the OK, the close and
// the keyboard hand-over the page asks of it.
#include "diagnostics/ui/DiagSetupPage.h"

namespace diag_test {

struct ObdPageTestHost : IDiagSetupHost {
    void OnServiceDlgOK() override { ++ok; }
    void OnServiceDlgClose() override { ++close; }
    void FocusServiceList() override { ++toList; }
    void FocusOkButton() override { ++toOk; }
    int ok = 0;
    int close = 0;
    int toList = 0;
    int toOk = 0;
};

} // namespace diag_test
