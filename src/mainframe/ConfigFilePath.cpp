#include "mainframe/ConfigFilePath.h"

#include "platform/ProgramGlobals.h"

QString g_pszConfigFilePath;

namespace {
void ResetConfigFilePath()
{
    g_pszConfigFilePath.clear();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetConfigFilePath);
} // namespace
