#pragma once
// A transmit row's type is kept, saved and compared as its English word ("One Shot", "Periodic"); the table's
// cell and its drop-down show it in the running language.
#include <QString>

namespace tft {

// The word as the running language shows it; any other text as it is.
QString ShownTypeWord(const QString &word);

} // namespace tft
