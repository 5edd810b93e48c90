#pragma once
// The arithmetic of the lists' column widths, apart from the widgets. The views give their columns' widths in
// pixels of the dialog font the program was laid out in (base units 6 by 13); the running font is wider, so a
// given width is scaled by the running font's horizontal base unit before any list uses it.
#include <QString>

namespace framework {

// The horizontal base unit of the font that the given widths were set in.
constexpr int kGivenBaseUnitX = 6;

// A given width in pixels of the running font: given x baseUnitX / 6, the product first, truncated toward zero.
// 0 (a hidden column) stays 0; a base unit of 0 or less (no font measured) leaves the width as given.
int ScaleGivenWidth(int given, int baseUnitX);

// Placeholders of a fixed-format sample cell: each stands for the widest character of its kind in the running
// font, so that a sample like "##:##:##:###:###" is as wide as the widest text of that format.
constexpr char kAnyDecimalDigit = '#';
constexpr char kAnyHexDigit = '$';

// The sample with every placeholder replaced by the given characters.
QString ExpandSample(const QString &pattern, QChar widestDecimalDigit, QChar widestHexDigit);

// Common fixed formats of the frame lists.
QString EightDataBytesSample(); // "$$ $$ $$ $$ $$ $$ $$ $$ " as the lists write them, with the trailing blank
QString TickTimeSample();       // "##:##:##:###:###", the HH:MM:SS:mmm:uuu time stamp
QString LongestProtocolName();  // the longest protocol name a frame list shows

} // namespace framework
