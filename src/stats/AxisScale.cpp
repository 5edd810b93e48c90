/*
 * Converts between pixels and values along an axis and chooses the ticks and label format of a
 * ruler. ComputeAxisTicks scales the ends of the map to mantissas, picks a round step there and
 * scales the ticks back; the Ruler functions then decide from those ticks and their exponent how
 * labels are written.
 */
#include "stats/AxisScale.h"

#include <cmath>
#include <cstdlib>

namespace {

// More ticks than any ruler wants; the walk stops there whatever the range (a step lost in the rounding of a huge
// mantissa would not move it on).
constexpr int kMostTicks = 1000;

} // namespace

// The slope is value per pixel: pixels 0 to 200 over values 0 to 50 give 0.25, so pixel 100 is
// value 25. An axis without length gets slope 0 instead of a division by zero.
CAxisMap::CAxisMap(double pixel0, double pixel1, double value0, double value1)
    : m_dPixel0(pixel0), m_dPixel1(pixel1), m_dValue0(value0), m_dValue1(value1),
      m_dSlope(pixel1 == pixel0 ? 0.0 : (value1 - value0) / (pixel1 - pixel0))
{
}

double CAxisMap::PixelToValue(double pixel) const
{
    if (m_dValue0 == m_dValue1)
        return m_dValue0;
    return (pixel - m_dPixel0) * m_dSlope + m_dValue0;
}

double CAxisMap::ValueToPixel(double value) const
{
    // A zero slope cannot be inverted, so all values fall on the first pixel.
    if (m_dPixel0 == m_dPixel1 || m_dSlope == 0.0)
        return m_dPixel0;
    return (value - m_dValue0) / m_dSlope + m_dPixel0;
}

// Widens an empty range by one each way, so 5 to 5 is shown as 4 to 6.
CAxisMap ShownAxisMap(double pixel0, double pixel1, double value0, double value1)
{
    if (value0 == value1) {
        value0 -= 1.0;
        value1 += 1.0;
    }
    return CAxisMap(pixel0, pixel1, value0, value1);
}

// Gives 3 for 1234 and -2 for 0.05; zero and values that are not finite give 0.
int AxisExponent(double x)
{
    if (x == 0.0 || !std::isfinite(x))
        return 0;
    const double a = std::fabs(x);
    if (a < 1.0)
        return -int(std::trunc(std::fabs(std::log(a) / std::log(10.0)) + 1.0));
    return int(std::trunc(std::log(a) / std::log(10.0)));
}

// Returns the first step not below the span divided by n: 0 to 12 with n = 5 asks for 2.4 and gets
// 5. The result is never under 0.1.
double AxisTickStep(int n, double a, double b)
{
    if (n == 0)
        return double(0.1f);
    const double d = std::fabs(a - b) / double(n);
    const double bases[] = {double(0.1f), double(0.2f), 0.5, 1.0, 2.0, 5.0};
    double multiple = 1.0;
    // A span too wide for any finite step, or none at all, ends at the last step tried.
    double step = bases[0];
    for (int decade = 0; decade < 400; ++decade, multiple *= 10.0) {
        for (double base : bases) {
            step = base * multiple;
            if (!(step < d))
                return step;
        }
    }
    return step;
}

// For 0 to 12 with n = 5 the exponent is 1, the mantissas run from 0 to 1.2, the step is 0.5 and
// the ticks are 0, 5 and 10.
AxisTicks ComputeAxisTicks(const CAxisMap &map, int n)
{
    AxisTicks t;
    if (n < 0)
        n = 0;
    const double v0 = map.Value0();
    const double v1 = map.Value1();
    t.nExponent = AxisExponent(std::fabs(v1) > std::fabs(v0) ? v1 : v0);
    if (v0 == v1) {
        t.dStep = 0.0;
        for (int i = 0; i < n && i < kMostTicks; ++i) {
            t.adValues.push_back(v0);
            t.adPixels.push_back(map.ValueToPixel(v0));
        }
        return t;
    }
    const auto mantissa = [&](double v) { return v * std::pow(10.0, -t.nExponent); };
    double s0 = mantissa(v0);
    double s1 = mantissa(v1);
    // Ends that lie close together are magnified: 50 to 50.5 starts as 5 to 5.05 and becomes 50 to
    // 50.5 with exponent 0. The limit of 100 ends this for very narrow ranges.
    while (std::fabs(s0 - s1) < double(0.2f) && s0 < 100.0 && s1 < 100.0) {
        --t.nExponent;
        s0 = mantissa(v0);
        s1 = mantissa(v1);
    }
    t.dStep = AxisTickStep(n, s0, s1);
    // Written as negated comparisons so that NaN also returns here, without ticks.
    if (!(std::fabs(s0 - s1) >= t.dStep) || !(t.dStep > 0.0))
        return t;
    const double lo = std::fmin(s0, s1);
    const double hi = std::fmax(s0, s1);
    const auto inside = [&](double v) { return v >= lo && v <= hi; };
    const double m = std::trunc(s0 / t.dStep);
    bool found = false;
    double first = 0.0;
    // Truncation and rounding can put the multiple just outside the range, so its neighbours are
    // tried and the one nearest the start of the axis wins.
    for (int k = -2; k <= 2; ++k) {
        const double c = (m + k) * t.dStep;
        if (!inside(c))
            continue;
        if (!found || std::fabs(c - s0) < std::fabs(first - s0)) {
            first = c;
            found = true;
        }
    }
    if (!found)
        return t;
    const double scale = std::pow(10.0, t.nExponent);
    // Ticks run from Value0 towards Value1, so a falling axis walks downwards.
    const double step = v0 < v1 ? t.dStep : -t.dStep;
    for (double v = first; inside(v) && t.Count() < kMostTicks; v += step) {
        const double value = v * scale;
        t.adValues.push_back(value);
        t.adPixels.push_back(map.ValueToPixel(value));
        if (v + step == v)
            break;
    }
    return t;
}

double RulerLabelValue(double value, int exponent)
{
    if (value > kRulerPlainLimit || value < -kRulerPlainLimit)
        return value * std::pow(10.0, -exponent);
    return value;
}

// Goes by the last tick, the one nearest Value1.
bool RulerTitleCarriesExponent(const AxisTicks &ticks)
{
    if (ticks.nExponent == 0 || ticks.Count() == 0)
        return false;
    const double last = ticks.adValues.back();
    return last > kRulerPlainLimit || last < -kRulerPlainLimit;
}

// Adds digits until the step is a whole number of last digits: 0.25 needs 2. It stops at 9.
int RulerLabelDigits(const AxisTicks &ticks, int least)
{
    if (ticks.Count() < 2)
        return least;
    // The step as the labels show it: between mantissas or between plain values.
    const double a = RulerLabelValue(ticks.adValues[0], ticks.nExponent);
    const double b = RulerLabelValue(ticks.adValues[1], ticks.nExponent);
    const double step = std::fabs(b - a);
    if (!(step > 0.0) || !std::isfinite(step))
        return least;
    int digits = least;
    // The steps carry single-precision rounding (0.2f): a whole number of last digits within a millionth.
    for (double scaled = step * std::pow(10.0, digits); digits < 9; ++digits, scaled *= 10.0) {
        if (scaled >= 1.0 - 1e-6 && std::fabs(scaled - std::round(scaled)) <= 1e-6 * scaled)
            break;
    }
    return digits;
}

// Rounds up: length 300, thickness 20 and probe width 60 give 280 / 60, so 5.
int RulerTickCount(int length, int thickness, int probeWidth)
{
    if (probeWidth <= 0 || length - thickness <= 0)
        return 0;
    const int span = length - thickness;
    return span / probeWidth + (span % probeWidth == 0 ? 0 : 1);
}
