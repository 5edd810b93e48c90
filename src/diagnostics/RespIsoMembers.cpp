/*
 * Holds the constant table that tells the display and the log writer how to treat each ISO 14229
 * service, and the lookup by request service id. The display indices s and f and the log index k
 * count from the start of the stored frame, protocol control bytes included: for 0x22, s is 4
 * because one control byte, the answer's service id and two identifier bytes come first, and f is
 * 5 because a first frame has two control bytes. The log index equals s except for 0x87, so
 * neither can replace the other.
 */
#include "diagnostics/RespIsoMembers.h"

namespace respiso {

namespace {
using F = Form;
// clang-format off
constexpr Member kMembers[] = {
    {0x10, "ISODiagnosticSessionControl",        F::Common,               3, 4, 3, 111, 112, true},
    {0x11, "ISOECUReset",                        F::FixedStart,           3, 3, 3, 114, 114, true},
    {0x14, "ISOClearDiagnosticInformation",      F::FixedStart,           2, 2, 2, 114, 114, true},
    {0x19, "ISOReadDTCInformation",              F::PlainRequest,         2, 3, 2, 114, 114, false},
    {0x22, "ISOReadDataByIdentifier",            F::Common,               4, 5, 4, 114, 114, true},
    {0x23, "ISOReadMemoryByAddress",             F::Common,               2, 3, 2, 114, 114, true},
    {0x24, "ISOReadScalingDataByIdentifier",     F::PlainRequest,         4, 5, 4, 114, 114, true},
    {0x27, "ISOSecurityAccess",                  F::SecurityAccess,       3, 4, 3, 114, 114, true},
    {0x28, "ISOCommunicationControl",            F::CommunicationControl, 3, 3, 3, 114, 114, true},
    {0x2A, "ISOReadDataByPeriodicIdentifier",    F::Periodic,             3, 4, 3, 114, 114, true},
    {0x2C, "ISODynamicallyDefineDataIdentifier", F::Common,               5, 6, 5, 114, 114, true},
    {0x2E, "ISOWriteDataByIdentifier",           F::Common,               4, 5, 4, 114, 114, true},
    {0x2F, "ISOInputOutputControlByIdentifier",  F::Common,               4, 5, 4, 114, 114, false},
    {0x31, "ISORoutineControl",                  F::Common,               5, 6, 5, 114, 114, true},
    {0x34, "ISORequestDownload",                 F::Common,               2, 3, 2, 114, 114, true},
    {0x35, "ISORequestUpload",                   F::Common,               2, 3, 2, 114, 114, true},
    {0x36, "ISOTransferData",                    F::Common,               3, 4, 3, 114, 114, true},
    {0x37, "ISORequestTransferExit",             F::Common,               2, 3, 2, 114, 114, true},
    {0x3D, "ISOWriteMemoryByAddress",            F::Common,               3, 4, 3, 114, 114, true},
    {0x3E, "ISOTESTERPRESENT",                   F::FixedStart,           3, 3, 3, 114, 114, true},
    {0x83, "ISOAccessTimingParameter",           F::Common,               3, 4, 3, 114, 114, true},
    {0x84, "ISOSECUREDDATATRANSMISSION",         F::Common,               2, 3, 2, 114, 114, true},
    {0x85, "ISOControlDTCSetting",               F::Common,               3, 4, 3, 114, 114, true},
    {0x86, "ISORESPONCEONEVENT",                 F::Common,               4, 5, 4, 114, 114, true},
    {0x87, "ISOLINKCONTROL",                     F::FixedStart,           3, 3, 4, 114, 114, true},
};
// clang-format on
} // namespace

// The result points into a constant table that lives as long as the program, so callers may keep
// it and must not free it. Ids are unique there; with a duplicate, the earlier row would win.
// Callers must test for null before they read a field.
const Member *FindMember(uint8_t sid)
{
    for (const Member &m : kMembers)
        if (m.sid == sid)
            return &m;
    return nullptr;
}

} // namespace respiso
