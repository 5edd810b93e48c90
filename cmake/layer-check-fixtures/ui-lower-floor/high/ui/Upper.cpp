#include "low/ui/Lower.h"
#include "low/sub/ui/Nested.h"
#include "high/Logic.h"
#include "other/ui/Outside.h"
