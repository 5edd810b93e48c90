#pragma once
// The OBD records of the diagnostic response log: the request and response sections, the payload table and, but for
// mode $04, the decoded section: every answer record decoded once more into the per-ECU stores in the OBD log mode
// and one "For ECU" block per positive answer, written by the display's row fillers.
#include <QString>

struct DiagRequestNode;

namespace respobd {

// The record of an OBD request of modes $01 to $04 and $06 to $0A; empty for any other service id.
QString SaveObdRecord(DiagRequestNode &node);
// The record of a mode $05 (J1850) request.
QString SaveJ1850O2TestRecord(DiagRequestNode &node);

} // namespace respobd
