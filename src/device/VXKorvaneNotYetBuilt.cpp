// CVXKorvane: operations of the channel initialisation, card commands, bus load, device-side schedulers, periodic
// transmission, trigger report and LIN emulation. Their behaviour is not built yet: until it is, each answers
// 26 (not supported) and sends nothing, so a caller sees a refused operation rather than a false success.
#include "device/VXKorvane.h"

