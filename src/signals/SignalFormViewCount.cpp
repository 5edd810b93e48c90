#include "signals/SignalFormViewCount.h"

// Not reset with the program-wide values: it counts live windows, which a reset does not close.
int g_nSignalFormViews = 0;
