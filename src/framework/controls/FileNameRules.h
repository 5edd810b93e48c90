#pragma once
// How the program's file dialog completes and checks a typed file name: the extension of the chosen file type is
// appended, the extension is lower-cased, names with characters the program does not allow are refused.
#include <QString>
#include <QStringList>

namespace framework {

// The extension a file-type entry stands for: up to three letters or digits after the last "." of its display
// text, in lower case ("Data Files (*.CSV)" gives "csv"); an entry for all files ("*.*") stands for none.
QString FileTypeExtension(const QString &displayText);

// The extension of a typed name as the dialog reports it: the characters after the last "." of its last path
// element; empty when that element has no ".".
QString ReportedExtension(const QString &name);

// A name without extension gets "." and the file type's extension (nothing for a type without one).
QString AppendFileTypeExtension(const QString &typed, const QString &fileTypeDisplayText);

// Save dialog, a name with an extension: the extension part (from the last "." on, at most four characters) is
// lower-cased, and when it differs from the file type's extension that one is appended ("log.TXT" with the CSV
// type gives "log.txt.csv").
QString CompleteSaveName(const QString &typed, const QString &fileTypeDisplayText);

// The name with its extension part (from the last "." on, at most four characters) in lower case; a name
// without "." stays as it is.
QString LowerCaseExtensionPart(const QString &name);

// Whether the part of the name after its last folder separator holds a character the program refuses:
// / \ * : " ? < > [ ] |
bool IsRefusedFileName(const QString &name);

// A field that holds nothing but "." and the name's or the default extension (compared without case).
bool IsOnlyExtension(const QString &field, const QString &extension, const QString &defaultExtension);

// A filter in the "Text Files (*.TXT)|*.TXT|Data Files (*.CSV)|*.CSV||" form, as pairs of display text and
// pattern.
struct FileTypeEntry {
    QString display;
    QString pattern;
};
QList<FileTypeEntry> ParseFileTypeFilter(const QString &filter);

} // namespace framework
