#include "low/ui/Same.h"
#include "high/Logic.h"
#include "high/ui/Upper.h"
