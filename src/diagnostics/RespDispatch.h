#pragma once
// Which display function draws a stored request and which log writer records it, by the protocol mode (0 GMLAN,
// 1 ISO 14229 / OBD) and the request's service id; and what the ISO 14229 / OBD display does first with the
// combos.
#include <cstdint>

namespace respdispatch {

enum class Family { None, Gm, Iso, Obd };

// A display function or log writer: its family and the service id (OBD: the mode) it is named after.
struct Target {
    Family family = Family::None;
    uint8_t nSid = 0;
    bool operator==(const Target &) const = default;
};

// GMLAN display table; OBD modes $01 to $03 and $05 to $0A go to the ISO 14229 / OBD dispatch.
bool GmlanGoesToIsoObd(uint8_t sid);
Target GmlanDisplay(uint8_t sid);
// ISO 14229 / OBD display table; step is the request's OBD step (modes $06 and $09 draw only steps 0 and 1).
Target IsoObdDisplay(uint8_t sid, uint8_t step);
// The OBD display shows both combos first: $01 and $02 always, $06 for steps 0 and 1, $08 and $09 for step 0.
bool ShowsCombosFirst(uint8_t sid, uint8_t step);
// The display of a request in the given mode (nothing for any other mode), after the GMLAN hand-over.
Target Display(uint8_t mode, uint8_t sid, uint8_t step);

// The log writer of a request in the given mode; Family::None writes nothing.
Target LogWriter(uint8_t mode, uint8_t sid);
// The rules of a writer's record: head dashes and closing equals.
struct Rules {
    int nRequestDashes = 89;
    int nResponseDashes = 89;
    int nClosingEquals = 114;
};
Rules LogRules(const Target &writer);

} // namespace respdispatch
