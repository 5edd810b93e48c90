#pragma once
// Opening things with the user's own programs: the online manual in the browser, an error log in the text
// viewer. Never through a shell command line. Tests install an opener that records the address instead.
#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

using UrlOpener = std::function<bool(const QUrl &)>;

// Installs an opener in place of QDesktopServices::openUrl; an empty one restores the real opener.
void SetUrlOpener(UrlOpener opener);

class HelpService {
public:
    // Opens the manual at address (a web address or a local file path); false when the address is empty or
    // invalid or nothing could open it.
    static bool OpenManual(const QString &address);
};

namespace Shell {
// Opens an existing local file with the user's viewer for its type; false when it does not exist or cannot open.
bool openFile(const QString &path);
} // namespace Shell

} // namespace platform
