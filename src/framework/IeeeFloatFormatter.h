#pragma once
// An IEEE-754 single-precision bit pattern (hexadecimal text) to the exact decimal value, or to the name of its
// class (infinity, NaN, indeterminate).
#include "framework/IeeeFloatConverter.h"

class CIeeeFloatFormatter : public CIeeeFloatCore {
public:
    explicit CIeeeFloatFormatter(int size) : CIeeeFloatCore(size) {}

    static QString TrimBlanks(const QString &text);
    // Reads eight hexadecimal digits into the pattern, rebuilds the digit array and classifies the value.
    void ReadHex(const QString &eightDigits);
    // The exact value of the pattern.
    void ComputeValue();

    double dValue = 0.0;
};
