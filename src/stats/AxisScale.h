#pragma once
// The scale of a graph axis: the linear map between pixels and values, and the ticks that the rulers and the
// plot's grid share, so that grid lines and tick marks meet.
//
// Ticks are spaced by a 1-2-5 series of mantissa steps (the values divided by a power of ten, the exponent). The
// first two steps are the single-precision 0.1 and 0.2, so steps and tick values carry their rounding
// (0.20000000298023224 for 0.2).
#include <vector>

// Linear map from two pixels to two values.
class CAxisMap {
public:
    CAxisMap() = default;
    CAxisMap(double pixel0, double pixel1, double value0, double value1);

    double PixelToValue(double pixel) const;
    double ValueToPixel(double value) const;

    double Pixel0() const { return m_dPixel0; }
    double Pixel1() const { return m_dPixel1; }
    double Value0() const { return m_dValue0; }
    double Value1() const { return m_dValue1; }
    double Slope() const { return m_dSlope; }

private:
    double m_dPixel0 = 0.0;
    double m_dPixel1 = 0.0;
    double m_dValue0 = 0.0;
    double m_dValue1 = 0.0;
    double m_dSlope = 0.0;
};

// The map the rulers and the grid draw by: an axis whose two ends are equal is shown as that value minus and
// plus 1 (the range itself stays as it is), so no tick lands where a division by a zero slope would put it.
CAxisMap ShownAxisMap(double pixel0, double pixel1, double value0, double value1);

// The power of ten of a value: 0 for 0; -(trunc(|log10 |x|| + 1)) below 1 in magnitude; trunc(log10 |x|) else.
int AxisExponent(double x);

// The first step of the 1-2-5 series (0.1f, 0.2f, 0.5, 1, 2, 5, 10, ...) not below |a - b| / n; 0.1f for n = 0.
double AxisTickStep(int n, double a, double b);

struct AxisTicks {
    int nExponent = 0;
    double dStep = 0.0;
    std::vector<double> adPixels; // the map's pixel of each tick (not truncated)
    std::vector<double> adValues; // the tick values (mantissa times ten to the exponent)
    int Count() const { return int(adValues.size()); }
};

// The ticks of a map for n wanted ticks.
AxisTicks ComputeAxisTicks(const CAxisMap &map, int n);

// What both rulers' labels show: the tick value itself, in the axis unit, up to ten million either way; beyond,
// the mantissa (the value times ten to the minus exponent), and the ruler's title then carries the exponent.
constexpr double kRulerPlainLimit = 10000000.0;
double RulerLabelValue(double value, int exponent);
// True when the title carries the exponent: the exponent is not 0 and the last tick shows a mantissa.
bool RulerTitleCarriesExponent(const AxisTicks &ticks);
// The fractional digits a label takes so that ticks one step apart read differently: at least `least`, more for
// a step finer than that shows (a step of 0.05 takes two), at most nine.
int RulerLabelDigits(const AxisTicks &ticks, int least);

// The number of ticks a ruler wants: its length less its thickness over the width of one label probe, rounded up
// (0 when there is no room).
int RulerTickCount(int length, int thickness, int probeWidth);
