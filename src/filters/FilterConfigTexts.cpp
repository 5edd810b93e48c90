#include "filters/FilterConfigTexts.h"

#include "framework/OzmSFPMgr.h"
#include "platform/CLocaleNumbers.h"
#include "platform/HexDigits.h"

namespace filters {

int IsIdLeadDigitInRange(const QString &text, int code)
{
    if (text.isEmpty())
        return 1;
    const QChar first = text.at(0).toUpper();
    if (first == u'X' || first == u'Y')
        return 1;
    const int d = qMax(0, platform::HexDigitValue(first));
    switch (code) {
    case kProtoCanStd: return text.size() == 3 && d > 7 ? 0 : 1;
    case kProtoCanExt: return text.size() == 8 && d >= 2 ? 0 : 1;
    case kProtoLin1x:
    case kProtoLin2x: return text.size() == 2 && d >= 4 ? 0 : 1;
    default: return 1;
    }
}

unsigned IdRangeMessage(const QString &protocol, bool hex, const QString &text)
{
    const int code = COzmSFPMgr::GetInstance()->GetProtocolCode(protocol);
    if (hex) {
        switch (code) {
        case kProtoCanStd:
        case kProtoCanExt:
        case kProtoLin1x:
        case kProtoLin2x: return IsIdLeadDigitInRange(text, code) ? 0 : 63449;
        case kProtoJ1939: return IsIdLeadDigitInRange(text, kProtoCanExt) ? 0 : 63449;
        default: return 0;
        }
    }
    const int64_t n = platform::AtoI(text);
    const auto above = [n](int64_t top) { return n < 0 || n > top; };
    switch (code) {
    case kProtoCanStd: return above(2047) ? 63251 : 0;
    case kProtoCanExt: return above(536870911) ? 41631 : 0;
    case kProtoJ1939: return above(536870911) ? 63252 : 0;
    case kProtoLin1x:
    case kProtoLin2x: return above(63) ? 63253 : 0;
    // A J1850 identifier wider than the protocol would lose its upper bits.
    case kProtoJ1850_3H_Vpwm:
    case kProtoJ1850_3H_Pwm: return above(16777215) ? 63449 : 0;
    case kProtoJ1850_1H_Vpwm: return above(255) ? 63449 : 0;
    default: return 0;
    }
}

void IdValueAndMask(const IdStates &s, uint32_t *value, uint32_t *mask)
{
    uint32_t v = 0, m = 0;
    for (int i = 0; i < kIdStates; ++i) {
        v |= s[size_t(i)] == 2 ? 1u << i : 0u;
        m |= s[size_t(i)] != 0 ? 1u << i : 0u;
    }
    *value = v;
    *mask = m;
}

QString EvenLengthHex(uint32_t v)
{
    QString t = QString::asprintf("%x", v);
    return t.size() % 2 != 0 ? QLatin1Char('0') + t : t;
}

DataTexts ComposeDataTexts(const DataStates &s, int count)
{
    DataTexts out;
    int group = 0;
    for (int first = 0; first + 4 <= count && first + 4 <= kDataStates; first += 4, ++group) {
        int v = 0, m = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t st = s[size_t(first + i)];
            v = (v << 1) | (st == 2 ? 1 : 0);
            m = (m << 1) | (st != 0 ? 1 : 0);
        }
        const QString value = QString::asprintf("%x", v);
        out.pattern += m == 0xF ? value : m == 0 ? QStringLiteral("x") : QStringLiteral("y");
        out.value += value;
        out.mask += QString::asprintf("%x", m);
        if (group % 2 == 1) {
            out.pattern += u' ';
            out.value += u' ';
            out.mask += u' ';
        }
    }
    return out;
}

QChar ResponderDigit(uint8_t state)
{
    switch (state) {
    case 1: return u'0';
    case 2: return u'1';
    default: return u'2';
    }
}

QString ResponderIdDigits(const IdStates &s)
{
    QString out;
    for (int i = kIdButtons - 1; i >= 0; --i)
        out += ResponderDigit(s[size_t(i)]);
    return out;
}

QString ResponderDataDigits(const DataStates &s)
{
    QString out;
    for (uint8_t v : s)
        out += ResponderDigit(v);
    return out;
}

QString ResponderHexId(uint32_t v, const QString &p)
{
    switch (COzmSFPMgr::GetInstance()->GetProtocolCode(p)) {
    case kProtoCanStd: return QString::asprintf("%03X", v);
    case kProtoCanExt:
    case kProtoJ1939: return QString::asprintf("%08X", v);
    case kProtoJ1850_1H_Vpwm:
    case kProtoLin1x:
    case kProtoLin2x: return QString::asprintf("%02X", v);
    case kProtoJ1850_3H_Vpwm:
    case kProtoJ1850_3H_Pwm: return QString::asprintf("%06X", v);
    default: return QString();
    }
}

QString FrameListEntry(uint32_t id, const QString &acronym, const QString &p, bool hex)
{
    QString text;
    const int n = int(id);
    switch (COzmSFPMgr::GetInstance()->GetProtocolCode(p)) {
    case kProtoCanStd: text = hex ? QString::asprintf("%03X", id) : QString::asprintf("%04d", n); break;
    case kProtoCanExt:
    case kProtoJ1939: text = hex ? QString::asprintf("%08X", id) : QString::asprintf("%09d", n); break;
    case kProtoJ1850_3H_Vpwm:
    case kProtoJ1850_3H_Pwm: text = hex ? QString::asprintf("%06X", id) : QString::asprintf("%08d", n); break;
    case kProtoJ1850_1H_Vpwm: text = hex ? QString::asprintf("%02X", id) : QString::asprintf("%03d", n); break;
    case kProtoLin1x:
    case kProtoLin2x: text = hex ? QString::asprintf("%02X", id) : QString::asprintf("%02d", n); break;
    default: return QString();
    }
    return text + QLatin1Char(' ') + acronym;
}

} // namespace filters
