#include "platform/DesktopServices.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace platform {
namespace {
UrlOpener &Opener()
{
    static UrlOpener opener;
    return opener;
}

bool Open(const QUrl &url)
{
    if (Opener())
        return Opener()(url);
    return QDesktopServices::openUrl(url);
}
} // namespace

void SetUrlOpener(UrlOpener opener)
{
    Opener() = std::move(opener);
}

bool HelpService::OpenManual(const QString &address)
{
    const QString a = address.trimmed();
    if (a.isEmpty())
        return false;
    QUrl url;
    if (QFileInfo::exists(a))
        url = QUrl::fromLocalFile(QFileInfo(a).absoluteFilePath());
    else
        url = QUrl(a, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    return Open(url);
}

namespace Shell {
bool openFile(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return false;
    return Open(QUrl::fromLocalFile(info.absoluteFilePath()));
}
} // namespace Shell

} // namespace platform
