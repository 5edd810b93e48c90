#include "channels/AdvancedCanRules.h"

#include "framework/OzmGlobalsMgr.h"

#include <limits>

int AdvancedDispatchRow(uint8_t card)
{
    switch (card) {
    case 0x00: return 0; // no card, even before the settings have given the VN-BDLC codes
    case 0x21:
    case 0x23: return 1;
    case 0x22:
    case 0x2D:
    case 0x2F: return 2;
    case 0x25: return 3;
    case 0x28: return 4;
    case 0x26: return 5;
    case 0x27: return 6;
    case 0x31: return 7;
    case 0x32: return 8;
    case 0x34: return 9;
    default: break;
    }
    // The VN-BDLC codes come from the settings, so they are tested after every fixed code.
    const BdlcCardCodes &bdlc = COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes;
    if (card == bdlc.nCardCode1 || card == bdlc.nCardCode2)
        return 10;
    switch (card) {
    case 0xB1: return 11;
    case 0xB2:
    case 0xB3: return 12;
    case 0x73: return 13;
    default: return 0;
    }
}

uint32_t AdvancedSlotOfChannel(uint32_t channel)
{
    return channel < 3 ? 2 - channel : channel;
}

int AdvancedChannelOfSlot(uint32_t slot)
{
    if (slot >= 12)
        return -1;
    return slot < 3 ? int(2 - slot) : int(slot);
}

QString AdvancedCanChannelName(uint32_t channel, const QString &name)
{
    return name.isEmpty() ? QStringLiteral("CAN CH#%1").arg(channel + 1) : name;
}

bool CanCardFlagsOf(uint8_t card, CanCardFlags *flags)
{
    CanCardFlags f;
    switch (card) {
    case 0x21:
    case 0x23:
        f.bSingleWire = card == 0x23 ? 1 : 0;
        f.bFixedTransceiver = f.bSingleWire;
        f.bCan82527Card = 1;
        f.bTerminationFlagKept = true;
        break;
    case 0x22: f.bTerminationSelectable = 1; break;
    case 0x2D:
        f.bSingleWire = 1;
        f.bTerminationSelectable = 1;
        break;
    case 0x2F: f.bFixedTransceiver = 1; break;
    case 0x25:
    case 0x28:
        f.bBitRateEntry = 1;
        f.bTerminationSelectable = 1;
        break;
    case 0x26:
        f.bSingleWire = 1;
        f.bBitRateEntry = 1;
        f.bTerminationSelectable = 1;
        break;
    case 0x27:
        f.bFixedTransceiver = 1;
        f.bBitRateEntry = 1;
        break;
    default: return false;
    }
    *flags = f;
    return true;
}

double AdvancedCanBitRateKbps(uint32_t deviceKind, bool bitRateEntry, uint32_t btr0, uint32_t btr1)
{
    const double cells = double(Tseg1Of(btr1) + Tseg2Of(btr1) + 3);
    const double prescale = double(BrpOf(btr0) + 1);
    if (deviceKind == 1)
        return 24000000.0 / (prescale * cells) / 1000.0;
    if (bitRateEntry)
        return 24000000.0 / (2.0 * prescale * cells) / 1000.0 * 2.0;
    return 16000000.0 / (2.0 * prescale * cells) / 1000.0;
}

QString ToHexText(uint32_t value)
{
    return value == 0 ? QString() : QString::number(value, 16);
}

QString PadRegisterText(const QString &text)
{
    return text.size() == 1 ? QLatin1Char('0') + text : text;
}

uint32_t ReadRegisterText(const QString &text, bool hex)
{
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const uint64_t base = hex ? 16 : 10;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        int d = -1;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (hex && u >= 'a' && u <= 'f')
            d = u - 'a' + 10;
        else if (hex && u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        if (d < 0)
            break;
        value = value * base + uint64_t(d);
        if (value > std::numeric_limits<uint32_t>::max())
            return std::numeric_limits<uint32_t>::max();
    }
    return uint32_t(value);
}

QString AdvancedCanHelpDestination(uint8_t card, bool can82527Card)
{
    if (can82527Card)
        return QStringLiteral("81");
    switch (card) {
    case 0x2F:
    case 0x27: return QStringLiteral("36");
    case 0x22:
    case 0x2D:
    case 0x25:
    case 0x28:
    case 0x26: return QStringLiteral("35");
    default: return QString();
    }
}
