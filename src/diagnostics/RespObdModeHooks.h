#pragma once
// The hand-over of the response view's stored answers to the decoders and names of the OBD modes $02 to $0A and
// of the GMLAN parameter identifier read (0x22): installed once, where the program sets up its diagnostic
// services (mode $01 is built into the view's table).

namespace respobd {

// Installs (again) the hooks of modes $02, $03, $05 to $0A and of 0x22 into the table of SetModeHooks. Each hook
// reaches its service object through the diagnostic globals when it runs: no object, nothing decoded.
void InstallObdModeHooks();

} // namespace respobd
