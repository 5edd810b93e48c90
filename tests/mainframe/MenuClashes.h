#pragma once
// The mnemonic check of the menu tests: the letter of an item, and the letters two items of one menu share.
#include <QAction>
#include <QChar>
#include <QList>
#include <QMenu>
#include <QString>
#include <QStringList>

#include <map>

namespace menu_clashes {

// The letter after a single "&" of an item's text (lower case), or none.
inline QChar Mnemonic(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

// "menu: letter shared by a | b" for each letter two items of one menu share, sub-menus walked as well.
inline void CollectClashes(const QString &where, const QList<QAction *> &actions, QStringList *clashes)
{
    std::map<QChar, QStringList> byLetter;
    for (QAction *a : actions) {
        if (a->isSeparator())
            continue;
        const QChar m = Mnemonic(a->text());
        if (!m.isNull())
            byLetter[m] << a->text();
        if (QMenu *sub = a->menu())
            CollectClashes(where + QStringLiteral(" > ") + a->text(), sub->actions(), clashes);
    }
    for (const auto &[letter, texts] : byLetter)
        if (texts.size() > 1)
            *clashes << QStringLiteral("%1: %2 shared by %3").arg(where, letter, texts.join(QStringLiteral(" | ")));
}

} // namespace menu_clashes
