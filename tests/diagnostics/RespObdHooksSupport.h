#pragma once
// The response view's decoders of the OBD modes and of 0x22 as the program's set-up installs them, for one test:
// the hooks are taken away first (so a mode the set-up leaves out stays without one), and the earlier ones are
// put back afterwards, so that tests which install their own recording decoders are not disturbed.
#include "diagnostics/DiagStartup.h"
#include "diagnostics/RespObdIdRows.h"

#include <map>

namespace obd_test {

class InstalledHooks {
public:
    InstalledHooks()
    {
        for (uint8_t m : {0x02, 0x03, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x22}) {
            m_saved[uint8_t(m)] = respobd::Hooks(uint8_t(m));
            respobd::SetModeHooks(uint8_t(m), {});
        }
        SetUpDiagnosticServices();
    }
    ~InstalledHooks()
    {
        for (const auto &[m, h] : m_saved)
            respobd::SetModeHooks(m, h);
    }
    InstalledHooks(const InstalledHooks &) = delete;
    InstalledHooks &operator=(const InstalledHooks &) = delete;

private:
    std::map<uint8_t, respobd::ModeHooks> m_saved;
};

} // namespace obd_test
