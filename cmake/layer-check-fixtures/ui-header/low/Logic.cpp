#include "low/ui/Widget.h"
