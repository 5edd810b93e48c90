#pragma once
#include "low/Same.h"
