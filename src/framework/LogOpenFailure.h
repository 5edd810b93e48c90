#pragma once
// The message for a log file that could not be opened for writing. A read-only file, or a read-only folder for a
// file still to be made, is named as read-only: that is something the user can change, where the general message
// (string 17) guesses at a file in use.
#include <QString>

// The read-only text for path, or an empty text when neither the file nor (for a file still to be made) its folder
// is read-only. Read-only means no write permission for anyone (the permission bits a chmod a-w leaves), so the
// text does not depend on who runs the program.
QString LogReadOnlyText(const QString &path);
// Shows the read-only text for path, else the general message, in a message box with the flags given.
void ShowLogOpenFailure(const QString &path, unsigned flags);
