#include "mainframe/TavorlinDoc.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "mainframe/ConfigFilePath.h"
#include "platform/ResString.h"

using platform::ResString;

QString FilePartOfPath(const QString &path)
{
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? path : path.mid(cut + 1);
}

QString CTavorlinDoc::TitleBase(uint32_t kind)
{
    static const unsigned kBase[20] = {0,     63784, 63785, 63786, 63787, 63788, 63789, 63790, 0,     63791,
                                       63792, 0,     63793, 63745, 63795, 63796, 63796, 63796, 63796, 64146};
    if (kind == 0 || kind > 19 || kBase[kind] == 0)
        return QString();
    QString base = ResString(kBase[kind]);
    if (kind >= 15 && kind <= 18)
        base += QStringLiteral(" %1").arg(kind - 14);
    return base;
}

QString CTavorlinDoc::ComposeTitle(uint32_t kind, const QString &base)
{
    const CTavorlinApp &app = TheApp();
    const QString config = g_pszConfigFilePath.isEmpty() ? ResString(64100) : FilePartOfPath(g_pszConfigFilePath);
    QString title = base + QLatin1Char(' ') + ResString(63797) + QLatin1Char(' ') + config;
    if (kind == 3) {
        const QString data = app.m_strDataFilePath.isEmpty() ? ResString(64100) : FilePartOfPath(app.m_strDataFilePath);
        return title + QStringLiteral(" - [DataFile = ") + data + QLatin1Char(']');
    }
    switch (app.m_nDbByteOrder) {
    case 1: title += ResString(63798); break;
    case 2: title += ResString(63799); break;
    case 3: title += ResString(63800); break;
    default: break;
    }
    if (kind == 7) {
        const QString tft = app.m_strTftFileName.trimmed();
        if (!tft.isEmpty())
            title += QStringLiteral(" - [TFT= ") + FilePartOfPath(tft) + QLatin1Char(']');
    }
    return title;
}

void CTavorlinDoc::SetTitle(const QString &proposed)
{
    const QString base = TitleBase(g_nCurrentViewKind);
    m_strTitle = ComposeTitle(g_nCurrentViewKind, base.isEmpty() ? proposed : base);
    if (onTitleChanged)
        onTitleChanged(m_strTitle);
}
