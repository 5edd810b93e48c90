#pragma once
// Open and Save of the transmit frame table and the silent save that the main frame runs when the configuration is
// saved or the program closes. They work on the open view's rows, or on the application's image of the table while
// the view is closed (then nothing of a view is touched). Nothing here needs a window: the view is reached through
// ITransmitTableView and the file dialog through the application's FileChooser.
#include <QString>

namespace tft {

// Writes the table (the open view's rows, else the image) to path in one safe save. A file the user chose and
// agreed to overwrite (confirmed) is written where the system lets this user write it; unasked, a file that
// carries no write permission is refused as well. No file's mode is ever changed to let the save through. False
// with a message in *error when the file cannot be written; the file is then unchanged.
bool StoreTableFile(const QString &path, QString *error = nullptr, bool confirmed = true);

// Save: asks for a ".tft" name and stores the table there. Returns true when the table was written; *cancelled
// (when given) tells a cancelled dialog from a failed write, which is reported and leaves the marks unsaved.
bool SaveTableWithDialog(bool *cancelled = nullptr);

// The silent save into the file last opened by Open; nothing when none was opened. A read-only file is reported
// and left as it is. False when the write failed (reported).
bool SaveTableToCurrentFile();

// The table's part of a configuration save and of the save when the program closes: Save (with its dialog) when
// the table was edited since its last Save, else the silent save; no focus moves meanwhile. False when its
// dialog was cancelled or a write failed (reported): a close stops there, the table still unsaved.
bool SaveTableForConfiguration();

// Open: offers to save unsaved edits, asks for a ".tft" file and loads it into the open view. False only when the
// chosen file was refused for its extension (the caller then skips the in-place monitor's synchronisation).
bool OpenTableWithDialog();

// Reads a table file into the open view (or, while the view is closed, into the image) and the associated frames;
// a refused or unreadable file is reported and changes nothing. With quiet set an unreadable file is not reported
// (the file a configuration names). True when the table was replaced.
bool LoadTableFile(const QString &path, bool quiet = false);

// The notice that the frame responder and the scheduler script may no longer match the table (string 63441), shown
// while either is switched on; it switches both off, so a command shows it once.
void TableChangedNotice();

// The folder part of a path ('/' or '\\'); empty when the path has none.
QString FolderOfPath(const QString &path);

} // namespace tft
