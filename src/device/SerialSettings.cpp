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

uint32_t SerialPortOfComText(const QString &text)
{
    if (text == QLatin1String("COM1"))
        return 1;
    if (text == QLatin1String("COM2"))
        return 2;
    if (text == QLatin1String("COM3"))
        return 3;
    return 4;
}
