#include "transmit/RawEditRules.h"
#include "lin/LinProtectedId.h"

#include "database/DbMgr.h"
#include "platform/HexDigits.h"
#include "transmit/FrameAcronymLookup.h"

namespace rawedit {

namespace {

constexpr IdForm kIdForms[] = {
    {"CAN - STD", 11, 3, 4, 0x7FF},    {"CAN - EXT", 29, 8, 9, 0x1FFFFFFF}, {"J1939", 29, 8, 9, 0x1FFFFFFF},
    {"J1850 - 3H (PWM)", 24, 6, 9, 0}, {"J1850 - 3H (VPWM)", 24, 6, 9, 0},  {"J1850 - 1H (VPWM)", 8, 2, 3, 0},
    {"LIN_1x", 6, 2, 2, 0x3F},         {"LIN_2x", 6, 2, 2, 0x3F},
};

const QStringList kCanCards = {"VX-CAN-82527SW",   "VX-CAN-82527",      "VX-CAN-82527FT", "VX-CAN-SJA1000",
                               "VX-CAN-SJA1000SW", "VX-CAN-SJA1000FT",  "Dual Wire CAN",  "CAN-FD",
                               "Single Wire CAN",  "Fault Tolerant CAN"};

} // namespace

bool IsLinProtocol(const QString &p)
{
    return p == QLatin1String("LIN_1x") || p == QLatin1String("LIN_2x");
}

bool IsCanProtocol(const QString &p)
{
    return p == QLatin1String("CAN - STD") || p == QLatin1String("CAN - EXT") || p == QLatin1String("J1939");
}

const IdForm *FormOf(const QString &p)
{
    for (const IdForm &f : kIdForms)
        if (p == QLatin1String(f.protocol))
            return &f;
    return nullptr;
}

uint32_t ReadNumber(const QString &text, bool hex, bool *ok)
{
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && (hex ? platform::HexDigitValue(t[end]) >= 0 : t[end].isDigit()))
        ++end;
    if (ok != nullptr)
        *ok = end > 0;
    // Like a 32-bit scan, the value keeps its low 32 bits; more than 16 digits cannot fit any field.
    return end > 0 ? uint32_t(t.left(std::min(end, 16)).toULongLong(nullptr, hex ? 16 : 10) & 0xFFFFFFFFu) : 0;
}

bool IsLabelledCount(int n)
{
    return (n >= 1 && n <= 10) || n == 12 || n == 16 || n == 20 || n == 24 || n == 32 || n == 48 || n == 64;
}

const QStringList &RemoteCapableCards()
{
    static const QStringList cards = {"VX-CAN-SJA1000SW",  "VX-CAN-SJA1000",  "CAN-FD",
                                      "VX-CAN-SJA1000FT",  "Single Wire CAN", "Dual Wire CAN",
                                      "Fault Tolerant CAN"};
    return cards;
}

bool IsWakeUpSubType(uint8_t s)
{
    return s == 3 || s == 6 || s == 19 || s == 21 || s == 27 || s == 34;
}

QStringList ProtocolsOfCard(const QString &card, bool addMode, uint32_t vpwmMode, uint32_t dcxMode)
{
    if (kCanCards.contains(card))
        return {"CAN - STD", "CAN - EXT", "J1939"};
    if (card == QLatin1String("VX-HBCC"))
        return {"J1850 - 3H (PWM)"};
    if (card == QLatin1String("VX-DLC") || card == QLatin1String("VN-BDLC") || card == QLatin1String("VX-DCX")) {
        if (!addMode)
            return {"J1850 - 3H (VPWM)", "J1850 - 1H (VPWM)"};
        const uint32_t mode = card == QLatin1String("VX-DCX") ? dcxMode : vpwmMode;
        return mode == 1   ? QStringList{"J1850 - 1H (VPWM)"}
               : mode == 3 ? QStringList{"J1850 - 3H (VPWM)"}
                           : QStringList{};
    }
    if (card == QLatin1String("VX-LIN-08"))
        return {"LIN_1x"};
    if (card == QLatin1String("VX-LIN-02") || card == QLatin1String("LIN"))
        return {"LIN_2x"};
    return {};
}

int Lin1xLength(uint32_t id)
{
    switch ((id >> 4) & 3u) {
    case 2: return 4;
    case 3: return 8;
    default: return 2;
    }
}

uint32_t ComputeProtectedId(uint32_t id)
{
    return lin::ProtectedIdentifier(id);
}

bool LookupFrameNames(int slot, uint32_t id, int protocolCode, bool remote, QString *name, QString *acronym)
{
    if (slot < 0 || slot >= CDbMgr::kSlotCount)
        return false;
    CCmdIdGen *set = CDbMgr::GetInstance()->m_apCmdIdGen[slot];
    if (!tft::LookupFrameInSet(set, id, protocolCode, remote, acronym))
        return false;
    if (name != nullptr)
        *name = set->m_MsgName;
    return true;
}

} // namespace rawedit
