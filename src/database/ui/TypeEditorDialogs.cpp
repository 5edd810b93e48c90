#include "database/ui/TypeEditorDialogs.h"

// The editors are defined beside their own headers; this header gathers them for the openers.
