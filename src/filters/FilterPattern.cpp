#include "filters/FilterPattern.h"
#include "lin/LinProtectedId.h"

#include "framework/OzmSFPMgr.h"
#include "platform/CLocaleNumbers.h"
#include "platform/HexDigits.h"

namespace filters {

namespace {

const QString kCanStd = QStringLiteral("CAN - STD");
const QString kCanExt = QStringLiteral("CAN - EXT");
const QString kJ1939 = QStringLiteral("J1939");
const QString kJ1850_1H = QStringLiteral("J1850 - 1H (VPWM)");
const QString kJ1850_3HV = QStringLiteral("J1850 - 3H (VPWM)");
const QString kJ1850_3HP = QStringLiteral("J1850 - 3H (PWM)");
const QString kLin1 = QStringLiteral("LIN_1x");
const QString kLin2 = QStringLiteral("LIN_2x");

bool IsMark(QChar c, char16_t mark)
{
    return c.toUpper().unicode() == mark;
}

bool IsWholeMark(const QString &text)
{
    return text.size() == 1 && (IsMark(text[0], u'X') || IsMark(text[0], u'Y') || IsMark(text[0], u'Z'));
}

// 0 all don't care, 1 mixed, 2 all defined.
int GroupKind(const uint8_t *states, int count)
{
    int dontCare = 0;
    for (int i = 0; i < count; ++i)
        dontCare += states[i] == 0 ? 1 : 0;
    if (dontCare == count)
        return 0;
    return dontCare == 0 ? 2 : 1;
}

// The hexadecimal identifier format of the frame box and of the decimal-to-hexadecimal reading.
QString HexFrameFormat(uint32_t v, const QString &p, bool *known)
{
    *known = true;
    if (p == kCanStd)
        return QString::asprintf("%03X", v);
    if (p == kCanExt || p == kJ1939)
        return QString::asprintf("%08X", v);
    if (p == kJ1850_3HV || p == kJ1850_3HP)
        return QString::asprintf("%06X", v);
    if (p == kJ1850_1H || p == kLin1 || p == kLin2)
        return QString::asprintf("%02X", v);
    *known = false;
    return QString();
}

QString DecFrameFormat(uint32_t v, const QString &p, bool *known)
{
    *known = true;
    const int n = int(v);
    if (p == kCanStd)
        return QString::asprintf("%04d", n);
    if (p == kCanExt || p == kJ1939)
        return QString::asprintf("%09d", n);
    if (p == kJ1850_1H)
        return QString::asprintf("%03d", n);
    if (p == kLin1 || p == kLin2)
        return QString::asprintf("%02d", n);
    if (p == kJ1850_3HV || p == kJ1850_3HP)
        return QString::asprintf("%08d", n);
    *known = false;
    return QString();
}

// The decimal number at the start of text as the C library reads it, as a 32-bit pattern.
uint32_t DecimalValue(const QString &text)
{
    return uint32_t(platform::AtoI(text));
}

} // namespace

int PatternIdWidth(const QString &protocol)
{
    uint32_t bits = 0;
    COzmSFPMgr::GetInstance()->GetIdFormatByName(protocol, true, &bits, nullptr, nullptr, nullptr);
    return int(bits);
}

int PatternDataBits(const QString &protocol)
{
    return protocol == kJ1850_1H ? 80 : 64;
}

int PatternIdDigits(const QString &p, bool hex)
{
    if (p == kCanStd)
        return hex ? 3 : 4;
    if (p == kCanExt || p == kJ1939)
        return hex ? 8 : 9;
    if (p == kJ1850_3HV || p == kJ1850_3HP)
        return hex ? 6 : 8;
    if (p == kJ1850_1H)
        return hex ? 2 : 3;
    if (p == kLin1 || p == kLin2)
        return 2;
    return 0;
}

QString IdTextFromBitsHex(const IdStates &s, int width)
{
    QString text;
    for (int low = 0; low < width; low += 4) {
        const int count = qMin(4, width - low);
        QChar c;
        switch (GroupKind(&s[size_t(low)], count)) {
        case 0: c = u'X'; break;
        case 1: c = u'Y'; break;
        default: {
            int v = 0;
            for (int i = 0; i < count; ++i)
                v |= s[size_t(low + i)] == 2 ? (1 << i) : 0;
            c = QChar(u"0123456789ABCDEF"[v]);
        }
        }
        text.prepend(c);
    }
    return text;
}

QString IdTextFromBitsDec(const IdStates &s, int width, const QString &protocol, bool hex)
{
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        if (s[size_t(i)] == 0)
            return QStringLiteral("Z");
        if (s[size_t(i)] == 2)
            value |= 1u << i;
    }
    return COzmSFPMgr::GetInstance()->FormatFrameIdByName(value, protocol, hex, nullptr);
}

QString CompleteIdText(const QString &text, const QString &protocol, bool hex)
{
    if (!hex && text == QLatin1String("Z"))
        return text;
    const int digits = PatternIdDigits(protocol, hex);
    if (text.size() >= digits)
        return text;
    return QString(digits - text.size(), u'0') + text;
}

void SetIdBitsFromText(IdStates &s, const QString &textIn, int width, bool decimal, const QString &protocol)
{
    for (int i = width; i < kIdButtons; ++i)
        s[size_t(i)] = 0;
    QString text = textIn;
    if (decimal && !IsWholeMark(text)) {
        bool known = false;
        const uint32_t v = DecimalValue(text);
        text = HexFrameFormat(protocol == kCanStd ? (v & 0xFFFu) : v, protocol, &known);
    }
    for (int g = 0; g < text.size(); ++g) {
        const QChar c = text.at(text.size() - 1 - g);
        if (IsMark(c, u'Y') || IsMark(c, u'Z'))
            continue;
        const bool dontCare = IsMark(c, u'X');
        const int v = dontCare ? 0 : qMax(0, platform::HexDigitValue(c));
        for (int i = 0; i < 4; ++i) {
            const int bit = 4 * g + i;
            if (bit >= width || bit >= kIdStates)
                break;
            s[size_t(bit)] = dontCare ? 0 : ((v >> i) & 1) != 0 ? 2 : 1;
        }
    }
}

QString DataNibbleText(const DataStates &s, int element, bool decimal)
{
    if (element < 0 || element >= kDataButtons)
        return QString();
    const int first = element - element % 4;
    switch (GroupKind(&s[size_t(first)], 4)) {
    case 0: return QStringLiteral("X");
    case 1: return QStringLiteral("Y");
    default: break;
    }
    int v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 1) | (s[size_t(first + i)] == 2 ? 1 : 0);
    return decimal ? QString::number(v) : QString::asprintf("%X", v);
}

QString NibbleTextOfIndex(const DataStates &s, int nibble)
{
    return DataNibbleText(s, 4 * nibble, false);
}

QString DataByteDecText(const DataStates &s, int element)
{
    if (element < 0 || element >= kDataButtons)
        return QString();
    const int first = element - element % 8;
    int v = 0;
    for (int i = 0; i < 8; ++i) {
        if (s[size_t(first + i)] == 0)
            return QStringLiteral("Z");
        v = (v << 1) | (s[size_t(first + i)] == 2 ? 1 : 0);
    }
    return QString::number(v);
}

void SetDataNibbleFromChar(DataStates &s, int byte, QChar c, bool high)
{
    if (byte < 0 || byte >= kDataBytes)
        return;
    if (IsMark(c, u'Y') || IsMark(c, u'Z'))
        return;
    const int first = 8 * byte + (high ? 0 : 4);
    const bool dontCare = IsMark(c, u'X');
    const int v = dontCare ? 0 : qMax(0, platform::HexDigitValue(c));
    for (int i = 0; i < 4; ++i)
        s[size_t(first + i)] = dontCare ? 0 : ((v >> (3 - i)) & 1) != 0 ? 2 : 1;
}

void SetDataNibbleFromEditText(DataStates &s, int byte, bool high, const QString &textIn, bool hex)
{
    const QString text = textIn.isEmpty() ? QStringLiteral("0") : textIn;
    if (hex) {
        SetDataNibbleFromChar(s, byte, text.at(0), high);
        return;
    }
    const QChar first = text.at(0);
    if (IsMark(first, u'X') || IsMark(first, u'Y') || IsMark(first, u'Z')) {
        SetDataNibbleFromChar(s, byte, first, high);
        return;
    }
    const int v = int(DecimalValue(text) & 0xFu);
    SetDataNibbleFromChar(s, byte, QChar(u"0123456789ABCDEF"[v]), high);
}

bool SetDataByteFromDecText(DataStates &s, int byte, const QString &text)
{
    if (IsWholeMark(text) && IsMark(text[0], u'X')) {
        SetDataNibbleFromChar(s, byte, u'X', true);
        SetDataNibbleFromChar(s, byte, u'X', false);
        return true;
    }
    if (text == QLatin1String("Z") || text == QLatin1String("z"))
        return true;
    const int v = platform::AtoI(text);
    if (v < 0 || v > 255)
        return false;
    const QString hex = QString::asprintf("%02X", v);
    SetDataNibbleFromChar(s, byte, hex.at(0), true);
    SetDataNibbleFromChar(s, byte, hex.at(1), false);
    return true;
}

uint8_t BitStateFromMask(uint32_t value, uint32_t mask, uint32_t weight)
{
    if ((mask & weight) == 0)
        return 0;
    return (value & weight) != 0 ? 2 : 1;
}

void RestoreDataBitsFromMasks(DataStates &s, const QString &valueText, const QString &maskText)
{
    for (int g = 0; g < 16; ++g) {
        const int p = g + g / 2;
        int value = 0;
        int mask = 0;
        if (!valueText.isEmpty() && p < valueText.size() && p < maskText.size()) {
            value = qMax(0, platform::HexDigitValue(valueText.at(p)));
            mask = qMax(0, platform::HexDigitValue(maskText.at(p)));
        }
        for (int i = 0; i < 4; ++i)
            s[size_t(4 * g + i)] = BitStateFromMask(uint32_t(value), uint32_t(mask), 8u >> i);
    }
}

QString RewriteFrameEntry(const QString &entry, const QString &protocol, bool toHex)
{
    qsizetype blank = entry.indexOf(u' ');
    if (blank < 0)
        blank = entry.size();
    const QString id = entry.left(qMin<qsizetype>(blank, 9));
    const QString rest = entry.mid(blank);
    uint32_t v = 0;
    if (toHex)
        v = DecimalValue(id);
    else if (!platform::ScanHexX(id, &v))
        v = 0;
    bool known = false;
    const QString text = toHex ? HexFrameFormat(v, protocol, &known) : DecFrameFormat(v, protocol, &known);
    return known ? text + rest : entry;
}

QString StoredIdAsDecimal(const QString &hexText, const QString &protocol)
{
    if (hexText.contains(u'X', Qt::CaseInsensitive) || hexText.contains(u'Y', Qt::CaseInsensitive))
        return QStringLiteral("Z");
    uint32_t v = 0;
    if (!platform::ScanHexX(hexText, &v))
        v = 0;
    bool known = false;
    const QString text = DecFrameFormat(v, protocol, &known);
    return known ? text : hexText;
}

int FindPrefixEntry(const QStringList &entries, const QString &prefix, int start)
{
    const int n = int(entries.size());
    if (prefix.isEmpty() || n == 0)
        return -1;
    const int first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (entries.at(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int FindChannelEntry(const QStringList &entries, const QString &name)
{
    const int exact = int(entries.indexOf(name));
    return exact >= 0 ? exact : FindPrefixEntry(entries, name);
}

uint32_t LinProtectedId(uint32_t id)
{
    return lin::ProtectedIdentifier(id);
}

QStringList FilterConfigProtocols(const QString &cardType, uint32_t vpwmMode, uint32_t dcxMode)
{
    const auto byMode = [](uint32_t mode) {
        if (mode == 1)
            return QStringList{kJ1850_1H};
        if (mode == 3)
            return QStringList{kJ1850_3HV};
        return QStringList();
    };
    switch (COzmSFPMgr::GetCardFamily(cardType)) {
    case CardFamily::Can: return {kCanStd, kCanExt, kJ1939};
    case CardFamily::J1850Pwm: return {kJ1850_3HP};
    case CardFamily::J1850Vpwm: return byMode(vpwmMode);
    case CardFamily::J1850Dcx: return byMode(dcxMode);
    case CardFamily::Lin1x: return {kLin1};
    case CardFamily::Lin2x: return {kLin2};
    case CardFamily::None: break;
    }
    return {};
}

QString DefaultFilterName(int rowCount)
{
    return QStringLiteral("Frame Filter ") + QString::number(rowCount + 1);
}

QString FilterConfigHelpTopic(bool responder)
{
    return responder ? QStringLiteral("48") : QStringLiteral("43");
}

} // namespace filters
