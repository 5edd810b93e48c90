#include "shell/MainTitle.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinAppCore.h"
#include "mainframe/TavorlinDoc.h"
#include "mainframe/ConfigFilePath.h"
#include "platform/ResString.h"
#include "shell/PersistentFrame.h"

#include <QWidget>

using platform::ResString;

QString ComposeMainTitle(const QString &current, const QString &configPath)
{
    QString t = current;
    const int bracket = t.indexOf(QLatin1Char('['));
    if (bracket >= 0)
        t = t.left(std::max(0, bracket - 3));
    // A title that names no file carries "None" in the language it was made in; the "= " that this rule always
    // writes marks it as one of ours all the same, so a language switch rebuilds it instead of extending it.
    if (t.contains(QLatin1String(".xml")) || t.contains(QLatin1String(".tvl")) || t.contains(QLatin1String("None")) ||
        t.contains(QLatin1String("= ")))
        t = ResString(63577) + QLatin1Char(' ');
    t += QStringLiteral("= ");
    t += configPath.isEmpty() ? ResString(64100) : FilePartOfPath(configPath);
    return t;
}

void CTavorlinAppCore::SetConfigurationFileName()
{
    if (m_pMainWnd == nullptr)
        return;
    m_pMainWnd->setWindowTitle(ComposeMainTitle(m_pMainWnd->windowTitle(), g_pszConfigFilePath));
    // The open views name the configuration file in their titles too: each takes the title of its own kind
    // again, so that none keeps naming a file that is no longer the current one.
    const uint32_t currentKind = g_nCurrentViewKind;
    for (CPersistentFrame *frame : m_pMainWnd->findChildren<CPersistentFrame *>()) {
        if (frame->Document() == nullptr)
            continue;
        g_nCurrentViewKind = frame->ViewKind();
        frame->Document()->SetTitle(QString());
    }
    g_nCurrentViewKind = currentKind;
}
