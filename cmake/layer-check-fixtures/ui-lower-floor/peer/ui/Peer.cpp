#include "high/ui/Upper.h"
#include "low/ui/Lower.h"
