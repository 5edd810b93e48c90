#pragma once
// The ISO 14229 members of the diagnostic response view as data: for each of the 25 services its section of
// negative response texts, the form its display takes with the first shown bytes of a positive single frame (S)
// and first frame (F), and its log writer's table start index, table rules and request-line texts.
#include <cstdint>

namespace respiso {

enum class Form : uint8_t {
    Common,               // the service description on the first request row, USDT texts, S / F / 1
    PlainRequest,         // as common, the first request row without USDT texts
    FixedStart,           // one first byte for every record, flow-control frames included; no USDT texts
    SecurityAccess,       // the access type text on the first response row; the seed or key from S / F / 1
    CommunicationControl, // fixed start 3, the control type text in place of the description
    Periodic,             // S and F by the service's response type
};

struct Member {
    uint8_t sid;
    const char *errorsSection; // section of "VXISODiagErrors.ini"
    Form form;
    uint8_t s, f;           // display: first shown byte of a positive single and first frame
    uint8_t k;              // log: table start index of a single frame (k + 1 for a first frame)
    int upperRule, lowerRule; // log: the dashes around the table head
    bool usdtOnRequestLine;   // log: USDT texts after the description on the first request line
};

// The member of a service id; null for an id that is no ISO 14229 service.
const Member *FindMember(uint8_t sid);

} // namespace respiso
