#pragma once
// Three decoded OBD answers of the chosen ECU: the on-board monitoring test records over CAN (mode $06 step 2),
// scaled by the unit-and-scaling sections of "VXISODiagInput.ini"; the J1850 test result read back from the
// answer's HEX line, with a verdict beyond its limit; and the vehicle information items over CAN (mode $09 step
// 2), cut into fields by the INFOTYPE sections.
#include "diagnostics/RespObdRows.h"

struct ObdDtcRecord;

namespace respobd {

// The test records of the ECU's record (null: nothing), each 9 bytes.
void ShowObdmidTestResults(const ObdDtcRecord *record, RowSink &sink);
// The J1850 test result of the HEX line of the chosen ECU's answer; its lines go to the ASCII list always.
void ShowJ1850TestResult(const QString &hexLine, RowSink &sink);
// The vehicle information items of the ECU's record (null: nothing).
void ShowObdInfoTypeValues(const ObdDtcRecord *record, RowSink &sink);

} // namespace respobd
