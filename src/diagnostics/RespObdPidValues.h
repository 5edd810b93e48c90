#pragma once
// The values of OBD PIDs (modes $01 and $02, step 2) and of GMLAN data identifiers, decoded field by field from
// the PID sections of "VXISODiagInput.ini": which data bytes and bits make each field and how it is shown
// (hexadecimal, boolean texts, decimal, a computed engineering value or an enumeration). PIDs 0x02 and 0x32 have
// fixed rules.
#include "diagnostics/RespObdRows.h"

#include <cstdint>

struct ObdEcuEntry;

namespace respobd {

// The section of a PID: "PID%02X", with "-PID13" or "-PID1D" for the oxygen-sensor PIDs of the ECU's variant.
QString PidSection(unsigned pid, uint8_t o2Variant);
// The section of a data identifier: "PID%04X" from 0x100 on, else the PID rule.
QString DidSection(uint32_t did, uint8_t o2Variant);

// The lines of one PID entry (the id byte is the PID) and of one data identifier entry (its 32-bit key).
void ShowObdPidValues(const ObdEcuEntry &entry, uint8_t o2Variant, RowSink &sink);
void ShowDidValues(const ObdEcuEntry &entry, uint8_t o2Variant, RowSink &sink);

} // namespace respobd
