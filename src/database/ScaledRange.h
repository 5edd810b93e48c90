#pragma once
// The physical values a scaled signal can carry: the raw range of its length (signed or not) through factor and
// offset. A negative factor turns the raw ends around, so the lower end is the smaller of the two scaled ends and
// the upper end the larger, whatever the factor's sign. The import, the scaled editor and Add Signal bound limits
// by it.
#include <algorithm>
#include <cmath>

struct ScaledRange {
    double dLow = 0.0;
    double dHigh = 0.0;
};

// The scaled ends of the raw range lowest..highest.
inline ScaledRange ScaleRawRange(double lowest, double highest, double factor, double offset)
{
    const double a = lowest * factor + offset;
    const double b = highest * factor + offset;
    return a <= b ? ScaledRange{a, b} : ScaledRange{b, a};
}

// The raw range of a field of length bits, computed in floating point for every length.
inline ScaledRange RawRangeOfLength(int length, bool isSigned)
{
    if (isSigned)
        return {-std::ldexp(1.0, length - 1), std::ldexp(1.0, length - 1) - 1.0};
    return {0.0, std::ldexp(1.0, length) - 1.0};
}

inline ScaledRange PhysicalRangeOf(int length, bool isSigned, double factor, double offset)
{
    const ScaledRange raw = RawRangeOfLength(length, isSigned);
    return ScaleRawRange(raw.dLow, raw.dHigh, factor, offset);
}
