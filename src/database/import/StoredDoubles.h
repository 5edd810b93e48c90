#pragma once
// How the database writers store the doubles of a scaled parameter: six decimals, as the parameter editors show
// them; a resolution keeps its own value where six decimals would change it by more than one part in a million.

// The value as its six-decimal text reads back.
double SixDecimals(double value);
// The resolution as it is stored: six decimals unless they would lose it (0.0000004 stays, 1.23456789 becomes
// 1.234568).
double StoredResolution(double value);
