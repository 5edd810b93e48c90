#include "diagnostics/RespDispatch.h"

#include <algorithm>
#include <initializer_list>

namespace respdispatch {

namespace {
bool In(uint8_t sid, std::initializer_list<uint8_t> ids) { return std::find(ids.begin(), ids.end(), sid) != ids.end(); }

constexpr std::initializer_list<uint8_t> kGmDisplays = {0x04, 0x10, 0x12, 0x1A, 0x20, 0x22, 0x23, 0x27, 0x28, 0x2C,
                                                        0x2D, 0x34, 0x36, 0x3B, 0xA2, 0xA5, 0xA9, 0xAA, 0xAE};
constexpr std::initializer_list<uint8_t> kIsoDisplays = {0x10, 0x11, 0x14, 0x19, 0x22, 0x23, 0x24, 0x27, 0x28, 0x2A,
                                                         0x2C, 0x2E, 0x2F, 0x31, 0x34, 0x35, 0x36, 0x37, 0x3D, 0x3E,
                                                         0x83, 0x84, 0x85, 0x86, 0x87};
} // namespace

bool GmlanGoesToIsoObd(uint8_t sid) { return sid >= 0x01 && sid <= 0x0A && sid != 0x04; }

Target GmlanDisplay(uint8_t sid)
{
    if (In(sid, kGmDisplays))
        return {Family::Gm, sid};
    return {};
}

Target IsoObdDisplay(uint8_t sid, uint8_t step)
{
    if (sid >= 0x01 && sid <= 0x0A) {
        if ((sid == 0x06 || sid == 0x09) && step > 1)
            return {};
        return {Family::Obd, sid};
    }
    if (In(sid, kIsoDisplays))
        return {Family::Iso, sid};
    return {};
}

bool ShowsCombosFirst(uint8_t sid, uint8_t step)
{
    switch (sid) {
    case 0x01:
    case 0x02:
        return true;
    case 0x06:
        return step <= 1;
    case 0x08:
    case 0x09:
        return step == 0;
    default:
        return false;
    }
}

Target Display(uint8_t mode, uint8_t sid, uint8_t step)
{
    if (mode == 0)
        return GmlanGoesToIsoObd(sid) ? IsoObdDisplay(sid, step) : GmlanDisplay(sid);
    if (mode == 1)
        return IsoObdDisplay(sid, step);
    return {};
}

Target LogWriter(uint8_t mode, uint8_t sid)
{
    if (mode > 1)
        return {};
    // Every GMLAN and ISO 14229 service that is drawn also has a writer. The OBD modes but $04 have the same writer
    // in both modes; $0A is written like $03 and $07.
    if (sid >= 0x01 && sid <= 0x0A && sid != 0x04)
        return {Family::Obd, sid};
    if (sid == 0x04)
        return mode == 0 ? Target{Family::Gm, sid} : Target{Family::Obd, sid};
    if (mode == 0)
        return In(sid, kGmDisplays) ? Target{Family::Gm, sid} : Target{};
    return In(sid, kIsoDisplays) ? Target{Family::Iso, sid} : Target{};
}

Rules LogRules(const Target &writer)
{
    if (writer.family == Family::Gm && In(writer.nSid, {0x04, 0x10, 0x28, 0x2C, 0x2D, 0xAE}))
        return {86, 86, 111};
    if (writer.family == Family::Iso && writer.nSid == 0x10)
        return {86, 86, 114};
    if (writer.family == Family::Iso && writer.nSid == 0x87)
        return {54, 89, 114};
    if ((writer.family == Family::Gm && writer.nSid == 0xA9) || (writer.family == Family::Obd && writer.nSid == 0x09))
        return {89, 89, 79};
    return {};
}

} // namespace respdispatch
