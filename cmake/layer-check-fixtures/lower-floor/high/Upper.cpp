#include "low/Lower.h"
#include "other/Outside.h"
