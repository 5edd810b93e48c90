#pragma once
// The device check of the configuration files' connection entry: a socket request of the device link with the
// check's arguments. The Korvane's link takes socket requests only without arguments, so with this device the
// check always reports the device as not reachable (and writes no line).
#include <cstdint>

// 1 when the device link accepted the request, else 0. "Communication Successful" / "Communication Failed" go to
// the Information lines for the statuses that name them (never while the connection is quiet at start-up).
uint32_t CheckDeviceCommunication();
