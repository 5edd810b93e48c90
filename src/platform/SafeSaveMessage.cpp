// The words of a failed save, apart from SafeSave.cpp: the program editor shares the save but not the string table.
#include "platform/ResString.h"
#include "platform/SafeSave.h"

namespace platform {

QString SaveFailureMessage(const QString &path)
{
    return ResString(64961).arg(path);
}

} // namespace platform
