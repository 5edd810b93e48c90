#include "device/SerialSettings.h"

#include "platform/ProgramGlobals.h"

SerialSettings g_SerialSettings;

namespace {
void ResetSerialSettings()
{
    g_SerialSettings = SerialSettings();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSerialSettings);
} // namespace
