#include "low/Logic.h"
#include "shell/Window.h"
