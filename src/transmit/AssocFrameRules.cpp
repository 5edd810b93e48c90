#include "transmit/AssocFrameRules.h"

#include "platform/HexDigits.h"

namespace assoc {

namespace {

constexpr unsigned kMsgIdBlank = 63223;
constexpr unsigned kMsgStdRange = 63224;
constexpr unsigned kMsgExtRange = 41631;
constexpr unsigned kMsgJ1939Range = 63225;
constexpr unsigned kMsgLinRange = 63226;

bool OneOf(const QString &s, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (s == QLatin1String(n))
            return true;
    return false;
}

} // namespace

QStringList ProtocolsOfCard(const QString &card)
{
    if (OneOf(card, {"VX-CAN-82527SW", "VX-CAN-82527", "VX-CAN-SJA1000", "VX-CAN-SJA1000SW", "VX-CAN-SJA1000FT",
                     "Dual Wire CAN", "Single Wire CAN", "Fault Tolerant CAN", "CAN-FD"}))
        return {QStringLiteral("CAN - STD"), QStringLiteral("CAN - EXT"), QStringLiteral("J1939")};
    if (card == QLatin1String("VX-HBCC"))
        return {QStringLiteral("J1850 - 3H (PWM)")};
    if (OneOf(card, {"VX-DLC", "VX-DCX", "VN-BDLC"}))
        return {QStringLiteral("J1850 - 3H (VPWM)"), QStringLiteral("J1850 - 1H (VPWM)")};
    if (card == QLatin1String("VX-LIN-08"))
        return {QStringLiteral("LIN_1x")};
    if (OneOf(card, {"VX-LIN-02", "LIN"}))
        return {QStringLiteral("LIN_2x")};
    return {};
}

int MaxDataCountOf(const QString &p)
{
    if (p == QLatin1String("J1850 - 1H (VPWM)"))
        return 10;
    if (OneOf(p, {"CAN - STD", "CAN - EXT", "J1939", "LIN_1x", "LIN_2x"}))
        return 8;
    return 7;
}

int ProtocolCodeOf(const QString &p)
{
    static const char *const kCodes[] = {
        "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", "J1939",
        "LIN_1x",    "LIN_2x"};
    for (int i = 0; i < 8; ++i)
        if (p == QLatin1String(kCodes[i]))
            return i + 1;
    return 0;
}

int IdentifierWidthOf(const QString &p)
{
    switch (ProtocolCodeOf(p)) {
    case 1: return 3;
    case 2:
    case 6: return 8;
    case 4:
    case 5: return 6;
    case 3:
    case 7:
    case 8: return 2;
    default: return 0;
    }
}

QString FormatIdentifier(uint32_t id, const QString &p)
{
    const int width = IdentifierWidthOf(p);
    return QStringLiteral("%1").arg(id, width > 0 ? width : 1, 16, QLatin1Char('0')).toUpper();
}

bool HasComposer(const QString &p, bool gmMode)
{
    return OneOf(p, {"J1939", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)"}) || (p == QLatin1String("CAN - EXT") && gmMode);
}

bool IsHexText(const QString &text)
{
    for (QChar c : text)
        if (platform::HexDigitValue(c) < 0)
            return false;
    return true;
}

bool IsValidFrameName(const QString &name)
{
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ' ||
                        u == '_' || u == '-' || u == ':' || u == '(' || u == ')' || u == '/';
        if (!ok)
            return false;
    }
    return true;
}

unsigned FrameIdRangeMessage(const QString &idText, const QString &p)
{
    const QString t = idText.trimmed();
    if (t.isEmpty())
        return kMsgIdBlank;
    // Read as the signed 32-bit value: eight digits from 80000000 upwards are negative; digits after the first
    // eight shift the older ones out, as a 32-bit reading does.
    uint32_t v = 0;
    for (QChar c : t) {
        const int d = platform::HexDigitValue(c);
        if (d < 0)
            break;
        v = (v << 4) | uint32_t(d);
    }
    const int64_t value = int32_t(v);
    const auto fails = [value](int64_t largest) { return value < 0 || value > largest; };
    if (p == QLatin1String("CAN - STD"))
        return fails(0x7FF) ? kMsgStdRange : 0;
    if (p == QLatin1String("CAN - EXT"))
        return fails(0x1FFFFFFF) ? kMsgExtRange : 0;
    if (p == QLatin1String("J1939"))
        return fails(0x1FFFFFFF) ? kMsgJ1939Range : 0;
    if (p == QLatin1String("LIN_1x") || p == QLatin1String("LIN_2x"))
        return fails(0x3F) ? kMsgLinRange : 0;
    return 0;
}

QString DataTextOfBoxes(const QStringList &boxes)
{
    QStringList bytes;
    for (const QString &b : boxes)
        bytes << b.rightJustified(2, QLatin1Char('0'));
    return bytes.join(QLatin1Char(' '));
}

} // namespace assoc
