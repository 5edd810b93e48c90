// Small routines of the application object that other parts call.
#include "app/TavorlinApp.h"

#include <algorithm>

QString CTavorlinAppCore::GetFolderOfPath(const QString &path)
{
    // Windows paths of older files cut at their backslashes, this system's own at its slashes.
    const int cut = int(std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))));
    return cut < 0 ? QString() : path.left(cut);
}
