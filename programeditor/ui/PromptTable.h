#pragma once

#include <QString>
#include <QStringList>

// The texts that TavoComp shows of its own, in English (language 0) and German (language 1), keyed by prompt key.
namespace PromptTable {

constexpr quint8 English = 0;
constexpr quint8 German = 1;

// Sets Text to the key's text in the language; a key that is not in the table gives "Unknown error!" in English
// and "Unbekannt Fehler!" in German. Any other language leaves Text as it was.
void GetLanguageText(const QString &Key, quint8 Language, QString &Text);

// Every key of the table, in table order.
QStringList Keys();

} // namespace PromptTable
