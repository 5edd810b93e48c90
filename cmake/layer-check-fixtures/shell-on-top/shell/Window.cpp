#include "shell/Window.h"

#include "low/Logic.h"
#include "low/ui/Lower.h"
