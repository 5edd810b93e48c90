#pragma once
// A character limit that holds for typing only: a text the program sets (a stored name longer than the limit) is
// shown and kept whole, while keys that would make the text longer than the limit are swallowed. The limit
// counts the text left after the selection the key replaces.
class QLineEdit;

void InstallTypingLimit(QLineEdit *edit, int limit);
