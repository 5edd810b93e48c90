#pragma once
// Decimal text to an IEEE-754 bit pattern, built bit by bit on an explicit array of binary digits, without the
// processor's float formats: the significand is cut off, not rounded, and every value is classified.
#include <QString>

#include <cstdint>

// The fields both directions share: the pattern, the binary digits of the magnitude (entry p has the weight
// 2^(1024 - p); 0..1024 the integer part, 1025..2101 the fraction) and the size constants.
struct CIeeeFloatCore {
    static constexpr int kDigits = 2102;
    static constexpr int kUnitPosition = 1024;

    explicit CIeeeFloatCore(int size);
    void Clear();
    int ExponentBits() const { return nSize == 32 ? 8 : 11; }
    int SignificandBits() const { return nSize == 32 ? 23 : 52; }
    // Position of the first 1 in the digit array, or -1.
    int FirstOne() const;

    int32_t nSize;
    uint32_t anBits[64] = {};
    uint32_t anDigits[kDigits] = {};
    int32_t nMinExp;
    int32_t nMaxExp;
    double dMinDenormExp;
    int32_t nBinaryPower = 0;
    int32_t nExpBias;
    QString strStatus;  // "normal", "denormalized", "underflow", "overflow", "quiet", "signaling"
    QString strDisplay; // "", "Infinity", "NaN" (possibly with "-"), "Indeterminate"
};

class CIeeeFloatConverter : public CIeeeFloatCore {
public:
    explicit CIeeeFloatConverter(int size) : CIeeeFloatCore(size) {}

    // Upper-cased canonical text: sign, most significant digit, ".", the other digits, "E", signed 5-digit exponent.
    static QString MakeCanonical(const QString &text);
    // Exponent + 50000 (five digits), the most significant digit and the digits after the point.
    static QString RangeKey(const QString &canonical);
    static bool KeyGreater(const QString &a, const QString &b);

    // Reads decimal text into the digit array, the sign and the binary power (steps of the double-size reader).
    void ReadDecimal(const QString &text);
    // Takes the digit array, sign, power and decimal status of a reader of another size.
    void TakeOver(const CIeeeFloatConverter &reader);
    // Builds the pattern in anBits from the digit array.
    void PackBits();
    // The pattern as upper-case hexadecimal digits, four bits per digit from the sign bit on.
    QString BitsToHex() const;

    bool CheckOverflow(const QString &key, bool negative);
    void CheckUnderflow(const QString &key);

    QString strDecimalStatus = QStringLiteral("normal");
    uint32_t nSign = 0;
};
