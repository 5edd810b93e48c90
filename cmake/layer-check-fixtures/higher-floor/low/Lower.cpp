#include "high/Upper.h"
