#pragma once
// The User Configured Scheduler script: its display lines ("3 [AB] Output Frame  ACR(0x100), 5 times @1000ms
// interval [TFT #3]"), their stored form ("[AB] output frame3 r5 x1000") and the ".ucs" file that carries the
// stored lines: the version "ver2.1.1", the comments, a u32 line count and the lines, all as archive strings.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class TftFrameNode;

// The script as the program keeps it between openings of its dialog (display lines), with its comments.
extern QStringList g_UcsScriptImage;
extern QString g_strUcsComments;
extern uint32_t g_bUcsAccepted; // the script was compiled and accepted by OK since it was last loaded
extern uint32_t g_bUcsLoaded;   // a script was loaded, saved or accepted since the program started

namespace ucs {

inline constexpr const char *kNotInTable = "***Does not exist in the TFT window***";

// A line's kind is the command word right after its label ("3 [AB] Wait 100ms", stored "[AB] wait x100"), never a
// word found elsewhere in it: an acronym such as "EndSwitch" leaves an Output an Output.
enum class LineKind { Output, Wait, Jump, End, Comment, Unknown };
LineKind KindOf(const QString &displayLine);
LineKind StoredKindOf(const QString &fileLine);
// True for every line but a comment.
bool IsCommandLine(const QString &displayLine);

// The transmit frame table row numbered line (1-based position), or null.
TftFrameNode *TableRow(int line);

// The label of a display line: the two characters after its first " [".
QString LabelOf(const QString &displayLine);
// The stored text of a display line (without the label prefix); jumps need the whole script (see the compiler).
QString ToStoredForm(const QString &displayLine);
// The display line of a stored line, numbered 1; Output lines take the acronym and identifier of their table row.
QString ToDisplayForm(const QString &storedLine);
// The line as the file holds it: "[" label "] " stored text; a jump keeps its text from its first "[" on.
QString ToFileLine(const QString &displayLine);
// A file line back into a display line (numbered 1).
QString FromFileLine(const QString &fileLine);
// Every line renumbered 1, 2, ... (the text from the first " [" on kept).
QStringList Renumber(const QStringList &lines);

QByteArray EncodeScriptFile(const QString &comments, const QStringList &displayLines);

enum class ScriptFileStatus { Ok, VersionRejected, Damaged };
struct ScriptFileContent {
    QString comments;
    QStringList displayLines; // numbered 1 each
};
ScriptFileStatus DecodeScriptFile(const QByteArray &bytes, ScriptFileContent *content, QString *detail);

} // namespace ucs
