/*
 * Turns decimal text into the bits of a 32-bit or 64-bit float. ReadDecimal brings the text into
 * canonical form, checks its range by comparing text keys and spreads the magnitude over an array
 * of binary digits. PackBits then cuts sign, exponent and significand out of that array, and
 * BitsToHex prints them. TakeOver lets a converter of one size pack what a converter of another
 * size has read, so it belongs between ReadDecimal and PackBits.
 */
#include "framework/IeeeFloatConverter.h"

#include "platform/CLocaleNumbers.h"

#include <algorithm>
#include <cmath>

namespace {
// Keys of the largest double and of the smallest denormal double.
const QString kUpperKey = QStringLiteral("5030817976931348623157");
const QString kLowerKey = QStringLiteral("4967624703282292062328");
// Decimal exponents beyond these are overflow or underflow whatever the digits; keeping them inside five digits
// keeps the range keys comparable.
constexpr int kExponentLimit = 49999;
} // namespace

// Any size other than 64 becomes 32. The other initialisers read nSize, so it must stay declared
// before those members.
CIeeeFloatCore::CIeeeFloatCore(int size)
    : nSize(size == 64 ? 64 : 32), nMinExp(nSize == 32 ? -126 : -1022), nMaxExp(nSize == 32 ? 127 : 1023),
      dMinDenormExp(nSize == 32 ? -149.0 : -1074.0), nExpBias(nSize == 32 ? 127 : 1023),
      strStatus(QStringLiteral("normal"))
{
}

void CIeeeFloatCore::Clear()
{
    std::fill(std::begin(anBits), std::end(anBits), 0u);
    std::fill(std::begin(anDigits), std::end(anDigits), 0u);
}

int CIeeeFloatCore::FirstOne() const
{
    for (int p = 0; p < kDigits; ++p) {
        if (anDigits[p] != 0)
            return p;
    }
    return -1;
}

// "123.4" becomes "+1.234E+00002" and "-0.0125" becomes "-1.25E-00002". Text without a digit from
// 1 to 9 becomes zero with exponent 0 and keeps its sign.
QString CIeeeFloatConverter::MakeCanonical(const QString &input)
{
    const QString text = input.toUpper();
    const qsizetype ePos = text.indexOf(u'E');
    long long exponent = ePos >= 0 ? platform::AtoI(text.mid(ePos + 1)) : 0;
    QString mantissa = ePos >= 0 ? text.left(ePos) : text;
    QChar sign = u'+';
    if (!mantissa.isEmpty() && (mantissa[0] == u'-' || mantissa[0] == u'+')) {
        sign = mantissa[0];
        mantissa.remove(0, 1);
    }
    qsizetype msd = -1;
    for (qsizetype i = 0; i < mantissa.size(); ++i) {
        if (mantissa[i] >= u'1' && mantissa[i] <= u'9') {
            msd = i;
            break;
        }
    }
    QString digits;
    QChar first = u'0';
    if (msd < 0) {
        exponent = 0;
        digits = QStringLiteral("0");
    } else {
        qsizetype point = mantissa.indexOf(u'.');
        if (point < 0)
            point = mantissa.size();
        if (msd < point)
            exponent += (point - msd) - 1;
        else
            exponent -= msd - point;
        first = mantissa[msd];
        for (qsizetype i = msd + 1; i < mantissa.size(); ++i) {
            if (mantissa[i] != u'.')
                digits += mantissa[i];
        }
    }
    exponent = std::clamp<long long>(exponent, -kExponentLimit, kExponentLimit);
    return QString(sign) + first + u'.' + digits + u'E' + (exponent < 0 ? u'-' : u'+') +
           QString::asprintf("%05lld", exponent < 0 ? -exponent : exponent);
}

QString CIeeeFloatConverter::RangeKey(const QString &canonical)
{
    const qsizetype ePos = canonical.lastIndexOf(u'E');
    const int exponent = platform::AtoI(canonical.mid(ePos + 1));
    // Sign, most significant digit, point, the other digits.
    const QString mantissa = canonical.left(ePos);
    // The clamped exponent gives 1 to 99999, padded to five digits, so comparing characters orders
    // the exponents correctly. "-1.25E-00002" gives the key "49998125"; the sign is left out.
    QString key = QString::asprintf("%05d", exponent + 50000);
    key += mantissa.mid(1, 1);
    key += mantissa.mid(3);
    return key;
}

// A shorter key counts as padded with zeros, so trailing zeros make no difference; equal keys give
// false.
bool CIeeeFloatConverter::KeyGreater(const QString &a, const QString &b)
{
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t da = i < a.size() ? a[i].unicode() : u'0';
        const char16_t db = i < b.size() ? b[i].unicode() : u'0';
        if (da > db)
            return true;
        if (da < db)
            return false;
    }
    return false;
}

// Compares with the limit of a double whatever nSize is; the limit itself still passes.
bool CIeeeFloatConverter::CheckOverflow(const QString &key, bool negative)
{
    if (!KeyGreater(key, kUpperKey))
        return false;
    strDisplay = negative ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    strDecimalStatus = QStringLiteral("overflow");
    nBinaryPower = nMaxExp + 1;
    return true;
}

// Zero has the key "5000000", which is above the lower limit, so it counts as normal and not as
// underflow.
void CIeeeFloatConverter::CheckUnderflow(const QString &key)
{
    if (KeyGreater(kLowerKey, key)) {
        strDecimalStatus = QStringLiteral("underflow");
        nBinaryPower = nMinExp - 1;
    } else {
        strDecimalStatus = QStringLiteral("normal");
    }
}

void CIeeeFloatConverter::ReadDecimal(const QString &text)
{
    Clear();
    strDisplay.clear();
    const QString canonical = MakeCanonical(text);
    const bool negative = canonical.startsWith(u'-');
    nSign = negative ? 1 : 0;
    const QString key = RangeKey(canonical);
    if (CheckOverflow(key, negative))
        return;
    CheckUnderflow(key);
    if (strDecimalStatus != QLatin1String("normal"))
        return;

    const double magnitude = std::fabs(platform::AtoF(canonical));
    double integer = std::floor(magnitude);
    double fraction = magnitude - integer;
    // Integer bits are written from the unit position towards index 0, fraction bits away from it.
    // For 6.5 the ones land at 1022, 1023 and 1025, so the first is at 1022 and the power is 1024
    // - 1022 = 2.
    for (int p = kUnitPosition; integer > 0.0 && p >= 0; --p) {
        const double half = std::floor(integer / 2.0);
        anDigits[p] = integer - 2.0 * half != 0.0 ? 1 : 0;
        integer = half;
    }
    for (int p = kUnitPosition + 1; fraction != 0.0 && p < kDigits; ++p) {
        fraction *= 2.0;
        if (fraction >= 1.0) {
            anDigits[p] = 1;
            fraction -= 1.0;
        }
    }
    const int first = FirstOne();
    // Zero and values below the normal range share the power nMinExp - 1.
    const int power = first < 0 ? nMinExp - 1 : kUnitPosition - first;
    nBinaryPower = power < nMinExp ? nMinExp - 1 : power;
}

// The size constants, strStatus and anBits stay this object's own; PackBits sets the latter two
// for its own size.
void CIeeeFloatConverter::TakeOver(const CIeeeFloatConverter &reader)
{
    std::copy(std::begin(reader.anDigits), std::end(reader.anDigits), std::begin(anDigits));
    strDecimalStatus = reader.strDecimalStatus;
    strDisplay = reader.strDisplay;
    nSign = reader.nSign;
    nBinaryPower = reader.nBinaryPower;
}

void CIeeeFloatConverter::PackBits()
{
    std::fill(std::begin(anBits), std::end(anBits), 0u);
    int e = 0;
    int from = 0; // position of the first significand digit
    bool clearSignificand = false;
    if (strDecimalStatus == QLatin1String("normal")) {
        const int first = FirstOne();
        // The value for zero lies below nMinExp of both sizes and so leads to the branch for small
        // exponents.
        e = first < 0 ? -1078 : kUnitPosition - first;
        if (e >= nMinExp && e <= nMaxExp) {
            // Skips the leading 1, which the format implies and does not store.
            from = first + 1;
            strStatus = QStringLiteral("normal");
        } else if (e < nMinExp) {
            if (first < 0)
                strStatus = QStringLiteral("normal");
            else if (e >= dMinDenormExp)
                strStatus = QStringLiteral("denormalized");
            else
                strStatus = QStringLiteral("underflow");
            e = nMinExp - 1;
            // Without an implied 1 the significand starts at a fixed weight: for 32 bits at
            // position 1024 + 127 = 1151, which is 2^-127.
            from = kUnitPosition - (nMinExp - 1);
        } else {
            from = first;
            e = nMaxExp + 1;
            strStatus = QStringLiteral("overflow");
            strDisplay = nSign != 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
            // An all-zero significand with an all-ones exponent field is the pattern of infinity.
            clearSignificand = true;
        }
    } else {
        // The power may come from a reader of another size: 1024 from a 64-bit overflow is clamped
        // to 128 here for 32 bits, which gives the field 255.
        e = std::clamp(nBinaryPower, nMinExp - 1, nMaxExp + 1);
        from = kUnitPosition - nBinaryPower;
        strStatus = strDecimalStatus;
    }

    const int expBits = ExponentBits();
    const int sigBits = SignificandBits();
    if (!clearSignificand) {
        for (int k = 0; k < sigBits; ++k) {
            const int p = from + k;
            anBits[1 + expBits + k] = (p >= 0 && p < kDigits) ? anDigits[p] : 0;
        }
    }
    // Cannot go negative, as e is at least nMinExp - 1, which is the negated bias.
    const uint32_t field = uint32_t(e + nExpBias);
    for (int k = 0; k < expBits; ++k)
        anBits[1 + k] = (field >> (expBits - 1 - k)) & 1u;
    anBits[0] = nSign;
}

// For 6.5 in 32 bits the sign is 0, the field 2 + 127 = 129 and the significand starts with 101,
// which gives "40D00000".
QString CIeeeFloatConverter::BitsToHex() const
{
    static const char kHex[] = "0123456789ABCDEF";
    QString out;
    for (int i = 0; i < nSize; i += 4) {
        const uint32_t v = (anBits[i] << 3) | (anBits[i + 1] << 2) | (anBits[i + 2] << 1) | anBits[i + 3];
        out += QLatin1Char(kHex[v]);
    }
    return out;
}
