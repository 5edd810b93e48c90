// CVXKorvane: the place for operations whose behaviour is not built yet (each answering 26, not supported, and
// sending nothing, so a caller sees a refused operation rather than a false success). Every operation of the
// device interface is built now; none is left here.
#include "device/VXKorvane.h"
