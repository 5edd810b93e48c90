// Channel and protocol pickers: the protocols a channel's card carries and the channels that carry protocols.
#include "framework/OzmSFPMgr.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"

namespace {

int ChannelCount()
{
    const int n = TheApp().m_nChannelCount;
    // Limits the count to 0 to 12, so loops bounded by it never go past index 11, whatever the
    // application has stored.
    return n < 0 ? 0 : (n > 12 ? 12 : n);
}

// 0-based index of a channel name, or -1 when no channel has it.
int ChannelIndex(const QString &name)
{
    for (int i = 0; i < ChannelCount(); ++i) {
        if (g_astrChannelNames[i] == name)
            return i;
    }
    return -1;
}

// The index is not checked here; callers pass one from ChannelIndex or from a loop bounded by
// ChannelCount.
uint32_t VpwmMode(int i)
{
    return COzmGlobalsMgr::GetInstance()->m_anVpwmHeaderMode[i];
}

uint32_t DcxMode(int i)
{
    return COzmGlobalsMgr::GetInstance()->m_anDcxHeaderMode[i];
}

const QString kCanStd = QStringLiteral("CAN - STD");
const QString kCanExt = QStringLiteral("CAN - EXT");
const QString kJ1939 = QStringLiteral("J1939");
const QString kVpwm1H = QStringLiteral("J1850 - 1H (VPWM)");
const QString kVpwm3H = QStringLiteral("J1850 - 3H (VPWM)");
const QString kPwm3H = QStringLiteral("J1850 - 3H (PWM)");

// The two diagnostic lists: both CAN identifier sizes, or "CAN - STD" alone.
void FillDiagnosticProtocols(const QString &channelName, QStringList *out, bool bothCanSizes)
{
    if (out == nullptr)
        return;
    // Cleared before the channel is looked up, so an unknown name leaves an empty list and not the
    // entries of the channel chosen before.
    out->clear();
    const int i = ChannelIndex(channelName);
    if (i < 0)
        return;
    switch (COzmSFPMgr::GetCardFamily(TheApp().m_astrCardTypeName[i])) {
    case CardFamily::Can:
        out->append(kCanStd);
        if (bothCanSizes)
            out->append(kCanExt);
        break;
    case CardFamily::J1850Pwm: out->append(kPwm3H); break;
    case CardFamily::J1850Vpwm:
        // Mode 3 alone adds an entry for this family; with any other mode the list stays empty.
        if (VpwmMode(i) == 3)
            out->append(kVpwm3H);
        break;
    // This family gets one entry in every case: the 3H name for mode 3 and the 1H name otherwise.
    case CardFamily::J1850Dcx: out->append(DcxMode(i) == 3 ? kVpwm3H : kVpwm1H); break;
    default: break;
    }
}

} // namespace

QStringList COzmSFPMgr::GetProtocolsForChannel(const QString &channelName) const
{
    QStringList list;
    const int i = ChannelIndex(channelName);
    if (i < 0)
        return list;
    switch (GetCardFamily(TheApp().m_astrCardTypeName[i])) {
    case CardFamily::Can: list << kCanStd << kCanExt << kJ1939; break;
    case CardFamily::J1850Pwm: list << kPwm3H; break;
    // Here mode 1 selects the 1H name and every other mode the 3H name, so a card of this family
    // always offers one protocol.
    case CardFamily::J1850Vpwm: list << (VpwmMode(i) == 1 ? kVpwm1H : kVpwm3H); break;
    case CardFamily::J1850Dcx: list << (DcxMode(i) == 1 ? kVpwm1H : kVpwm3H); break;
    case CardFamily::Lin1x: list << QStringLiteral("LIN_1x"); break;
    case CardFamily::Lin2x: list << QStringLiteral("LIN_2x"); break;
    case CardFamily::None: break;
    }
    return list;
}

void COzmSFPMgr::FillProtocolComboNoJ1939(const QString &channelName, QStringList *out) const
{
    FillDiagnosticProtocols(channelName, out, true);
}

void COzmSFPMgr::FillProtocolComboStdOnly(const QString &channelName, QStringList *out) const
{
    FillDiagnosticProtocols(channelName, out, false);
}

// Appends to the caller's list without clearing it; the result counts only the channels added by
// this call. Only channels whose bit is set in the channel mask are considered.
int COzmSFPMgr::FillChannelComboByProtocols(uint32_t classes, QStringList *out) const
{
    if (out == nullptr)
        return 0;
    const CTavorlinApp &app = TheApp();
    int added = 0;
    for (int i = 0; i < ChannelCount(); ++i) {
        // Bit i belongs to the 0-based channel i: a mask of 0x5 lets channels 0 and 2 through.
        if ((app.m_dwChannelMask & (1u << i)) == 0)
            continue;
        const QString &card = app.m_astrCardTypeName[i];
        const CardFamily family = GetCardFamily(card);
        // The classes are bits that can be combined: 0x41 accepts both CAN and LIN channels. The
        // terms are joined by OR, so a channel is added once even if several fit. Bits 0x08 and
        // 0x10 compare card names instead of families, and all but the VX-HBCC term also require
        // header mode 3.
        const bool carries = ((classes & 0x23) != 0 && family == CardFamily::Can) ||
                             ((classes & 0x08) != 0 && card == QLatin1String("VX-DLC") && VpwmMode(i) == 3) ||
                             ((classes & 0x10) != 0 && card == QLatin1String("VX-DCX") && DcxMode(i) == 3) ||
                             ((classes & 0x10) != 0 && card == QLatin1String("VN-BDLC") && VpwmMode(i) == 3) ||
                             ((classes & 0x10) != 0 && card == QLatin1String("VX-HBCC")) ||
                             ((classes & 0x40) != 0 && (family == CardFamily::Lin1x || family == CardFamily::Lin2x));
        if (carries) {
            out->append(g_astrChannelNames[i]);
            ++added;
        }
    }
    return added;
}

int COzmSFPMgr::FillChannelListByProtocol(int code, QStringList *out) const
{
    if (out == nullptr)
        return 0;
    const CTavorlinApp &app = TheApp();
    // The CAN codes stop at the channel count, while the J1850 and LIN codes go through all twelve
    // table entries and select by card type alone. The enabled mask is not consulted in either
    // case.
    int last = 12;
    switch (code) {
    case kProtoCanStd:
    case kProtoCanExt:
    case kProtoJ1939: last = ChannelCount(); break;
    case kProtoJ1850_1H_Vpwm:
    case kProtoJ1850_3H_Vpwm:
    case kProtoJ1850_3H_Pwm:
    case kProtoLin1x:
    case kProtoLin2x: break;
    // An unknown code returns before the list is touched.
    default: return 0;
    }
    int added = 0;
    for (int i = 0; i < last; ++i) {
        const QString &card = app.m_astrCardTypeName[i];
        const CardFamily family = GetCardFamily(card);
        bool carries = false;
        switch (code) {
        case kProtoCanStd:
        case kProtoCanExt:
        case kProtoJ1939: carries = family == CardFamily::Can; break;
        case kProtoJ1850_1H_Vpwm:
        // Both VPWM codes accept the same two families; the header mode of the channel plays no
        // part here.
        case kProtoJ1850_3H_Vpwm: carries = family == CardFamily::J1850Vpwm || family == CardFamily::J1850Dcx; break;
        case kProtoJ1850_3H_Pwm: carries = family == CardFamily::J1850Pwm; break;
        case kProtoLin1x: carries = family == CardFamily::Lin1x; break;
        case kProtoLin2x: carries = family == CardFamily::Lin2x; break;
        default: break;
        }
        if (carries) {
            out->append(g_astrChannelNames[i]);
            ++added;
        }
    }
    return added;
}

int COzmSFPMgr::GetChannelNumber(const QString &channelName) const
{
    const int i = ChannelIndex(channelName);
    // The third channel gives 3. With four channels an unknown name gives 5, so callers can detect
    // it by comparing with the count.
    return i >= 0 ? i + 1 : TheApp().m_nChannelCount + 1;
}

int COzmSFPMgr::GetFirstEnabledChannel() const
{
    const uint32_t mask = TheApp().m_dwChannelMask;
    // Checks twelve mask bits from the lowest up and returns a 0-based index, unlike the 1-based
    // GetChannelNumber: a mask of 0x6 gives 1, and -1 means that none of them is set.
    for (int i = 0; i < 12; ++i) {
        if ((mask & (1u << i)) != 0)
            return i;
    }
    return -1;
}

uint32_t COzmSFPMgr::CountEnabledChannels() const
{
    uint32_t n = 0;
    const uint32_t mask = TheApp().m_dwChannelMask;
    // Bits from 12 up are ignored: a mask of 0x1005 counts as 2.
    for (int i = 0; i < 12; ++i) {
        if ((mask & (1u << i)) != 0)
            ++n;
    }
    return n;
}
