#pragma once
#include "high/Logic.h"
