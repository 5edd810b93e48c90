// Protocol names and codes, identifier layouts and texts, the protocol of a stored frame, card families.
#include "framework/OzmSFPMgr.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"

namespace {

struct ProtocolRow {
    int code;
    const char *name;
    uint32_t idBits;
    uint32_t dataBits;
    uint32_t idDigitsHex;
    uint32_t idDigitsDec;
    uint32_t dataDigits;
    uint32_t maxId;
};

const ProtocolRow kProtocols[] = {
    {1, "CAN - STD", 11, 64, 3, 4, 16, 0x7FF},
    {2, "CAN - EXT", 29, 64, 8, 9, 16, 0x1FFFFFFF},
    {3, "J1850 - 1H (VPWM)", 8, 80, 2, 3, 20, 0xFF},
    {4, "J1850 - 3H (VPWM)", 24, 64, 6, 8, 16, 0xFFFFFF},
    {5, "J1850 - 3H (PWM)", 24, 64, 6, 8, 16, 0xFFFFFF},
    {6, "J1939", 29, 64, 8, 9, 16, 0x1FFFFFFF},
    {7, "LIN_1x", 6, 64, 2, 3, 16, 0x3F},
    {8, "LIN_2x", 6, 64, 2, 3, 16, 0x3F},
};

const ProtocolRow *RowByName(const QString &name)
{
    for (const ProtocolRow &r : kProtocols) {
        if (name == QLatin1String(r.name))
            return &r;
    }
    return nullptr;
}

const ProtocolRow *RowByCode(int code)
{
    for (const ProtocolRow &r : kProtocols) {
        if (r.code == code)
            return &r;
    }
    return nullptr;
}

// The identifier texts. byName selects the zero-padded form of the three-byte J1850 headers.
QString FormatId(uint32_t id, int code, bool hex, bool byName, uint32_t *width)
{
    QString text;
    uint32_t w = 0;
    switch (code) {
    case kProtoCanStd:
        text = hex ? QString::asprintf("%03X", id & 0xFFFu) : QString::asprintf("%04d", int32_t(id & 0xFFFFu));
        w = hex ? 3 : 4;
        break;
    case kProtoCanExt:
    case kProtoJ1939:
        text = hex ? QString::asprintf("%08X", id) : QString::asprintf("%09d", int32_t(id));
        w = hex ? 8 : 9;
        break;
    case kProtoJ1850_3H_Vpwm:
    case kProtoJ1850_3H_Pwm:
        text = hex ? QString::asprintf(byName ? "%06X" : "%6X", id) : QString::asprintf("%8d", int32_t(id));
        w = hex ? 6 : 8;
        break;
    case kProtoJ1850_1H_Vpwm:
    case kProtoLin1x:
    case kProtoLin2x:
        text = hex ? QString::asprintf("%02X", id) : QString::asprintf("%03d", int32_t(id));
        w = hex ? 2 : 3;
        break;
    default: return QString();
    }
    if (width != nullptr)
        *width = w;
    return text;
}

QString CardTypeOf(int channel)
{
    if (channel < 0 || channel >= 12)
        return QString();
    return TheApp().m_astrCardTypeName[channel];
}

} // namespace

int COzmSFPMgr::GetProtocolCode(const QString &name) const
{
    const ProtocolRow *r = RowByName(name);
    return r != nullptr ? r->code : kProtoNone;
}

QString COzmSFPMgr::GetProtocolName(int code) const
{
    const ProtocolRow *r = RowByCode(code);
    return r != nullptr ? QString::fromLatin1(r->name) : QString();
}

void COzmSFPMgr::GetIdFormatByName(const QString &protocol, bool hex, uint32_t *idBits, uint32_t *dataBits,
                                   uint32_t *idDigits, uint32_t *dataDigits) const
{
    const ProtocolRow *r = RowByName(protocol);
    if (r == nullptr)
        return;
    if (idBits != nullptr)
        *idBits = r->idBits;
    if (dataBits != nullptr)
        *dataBits = r->dataBits;
    if (idDigits != nullptr)
        *idDigits = hex ? r->idDigitsHex : r->idDigitsDec;
    if (dataDigits != nullptr)
        *dataDigits = r->dataDigits;
}

void COzmSFPMgr::GetIdFormatByCode(int code, bool hex, uint32_t *idBits, uint32_t *dataBits, uint32_t *idDigits,
                                   uint32_t *dataDigits) const
{
    const ProtocolRow *r = RowByCode(code);
    if (r == nullptr)
        return;
    // Looked up by code, the one-byte J1850 header has the data field of the other protocols.
    const bool oneByteJ1850 = code == kProtoJ1850_1H_Vpwm;
    if (idBits != nullptr)
        *idBits = r->idBits;
    if (dataBits != nullptr)
        *dataBits = oneByteJ1850 ? 64 : r->dataBits;
    if (idDigits != nullptr)
        *idDigits = hex ? r->idDigitsHex : r->idDigitsDec;
    if (dataDigits != nullptr)
        *dataDigits = oneByteJ1850 ? 16 : r->dataDigits;
}

QString COzmSFPMgr::FormatFrameIdByName(uint32_t id, const QString &protocol, bool hex, uint32_t *width) const
{
    const ProtocolRow *r = RowByName(protocol);
    if (r == nullptr)
        return QString();
    return FormatId(id, r->code, hex, true, width);
}

QString COzmSFPMgr::FormatFrameIdByCode(uint32_t id, int code, bool hex, uint32_t *width) const
{
    return FormatId(id, code, hex, false, width);
}

uint32_t COzmSFPMgr::GetMaxFrameId(const QString &protocol) const
{
    const ProtocolRow *r = RowByName(protocol);
    return r != nullptr ? r->maxId : 0;
}

int COzmSFPMgr::GetProtocolCodeFromFlags(uint32_t flags, uint32_t channel) const
{
    switch ((flags & 0x700) >> 8) {
    case 0: {
        if ((flags & 0x1) == 0)
            return kProtoCanStd;
        if (channel >= 12)
            return 0;
        const uint32_t j1939 = COzmGlobalsMgr::GetInstance()->m_abJ1939Channel[channel];
        if (j1939 == 1)
            return kProtoJ1939;
        if (j1939 == 0)
            return kProtoCanExt;
        return 0;
    }
    case 1:
        if ((flags & 0x80) == 0)
            return kProtoJ1850_1H_Vpwm;
        return (flags & 0x40000) != 0 ? kProtoJ1850_3H_Pwm : kProtoJ1850_3H_Vpwm;
    case 2: return CardTypeOf(int(channel)) == QLatin1String("VX-LIN-08") ? kProtoLin1x : kProtoLin2x;
    default: return 0;
    }
}

CardFamily COzmSFPMgr::GetCardFamily(const QString &name)
{
    static const char *const kCan[] = {"VX-CAN-82527SW",   "VX-CAN-82527",     "VX-CAN-SJA1000",
                                       "VX-CAN-SJA1000SW", "VX-CAN-SJA1000FT", "Dual Wire CAN",
                                       "CAN-FD",           "Single Wire CAN",  "Fault Tolerant CAN"};
    for (const char *c : kCan) {
        if (name == QLatin1String(c))
            return CardFamily::Can;
    }
    if (name == QLatin1String("VX-HBCC"))
        return CardFamily::J1850Pwm;
    if (name == QLatin1String("VX-DLC") || name == QLatin1String("VN-BDLC"))
        return CardFamily::J1850Vpwm;
    if (name == QLatin1String("VX-DCX"))
        return CardFamily::J1850Dcx;
    if (name == QLatin1String("VX-LIN-08"))
        return CardFamily::Lin1x;
    if (name == QLatin1String("VX-LIN-02") || name == QLatin1String("LIN"))
        return CardFamily::Lin2x;
    return CardFamily::None;
}

void COzmSFPMgr::GetDefaultProtocolName(int channel, QString &out) const
{
    out.clear();
    if (channel < 0 || channel >= 12)
        return;
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    switch (GetCardFamily(CardTypeOf(channel))) {
    case CardFamily::Can: out = QStringLiteral("CAN - STD"); break;
    case CardFamily::J1850Pwm: out = QStringLiteral("J1850 - 3H (PWM)"); break;
    case CardFamily::J1850Vpwm:
        out = store->m_anVpwmHeaderMode[channel] == 1 ? QStringLiteral("J1850 - 1H (VPWM)")
                                                      : QStringLiteral("J1850 - 3H (VPWM)");
        break;
    case CardFamily::J1850Dcx:
        out = store->m_anDcxHeaderMode[channel] == 1 ? QStringLiteral("J1850 - 1H (VPWM)")
                                                     : QStringLiteral("J1850 - 3H (VPWM)");
        break;
    case CardFamily::Lin1x: out = QStringLiteral("LIN_1x"); break;
    case CardFamily::Lin2x: out = QStringLiteral("LIN_2x"); break;
    case CardFamily::None: break;
    }
}
