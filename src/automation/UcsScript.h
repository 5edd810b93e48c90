#pragma once
// The User Configured Scheduler script: each line's fields (ScriptLine), the display line made from them ("3 [AB]
// Output Frame  ACR(0x100), 5 times @1000ms interval [TFT #3]"), their stored form ("[AB] output frame3 r5 x1000")
// and the ".ucs" file that carries the stored lines: the version "ver2.1.1", the comments, a u32 line count and the
// lines, all as archive strings. What is saved comes from the fields, never from the display text: an acronym may
// hold any character the display uses as a separator.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class TftFrameNode;

namespace ucs {

inline constexpr const char *kNotInTable = "***Does not exist in the TFT window***";

enum class LineKind { Output, Wait, Jump, End, Comment, Unknown };

// One line of the script as the user made it (or as a file held it).
struct ScriptLine {
    LineKind kind = LineKind::Unknown;
    // A hand-made file may start a line with its command word: such a line has no label and keeps none.
    bool labelled = true;
    QString label; // between the brackets: two characters from the editor, any text from a file
    int tableLine = 0; // Output: the line number of its transmit frame table row
    int count = 0;     // Output: transmissions
    int interval = 0;  // Output: ms between the transmissions; Wait: ms to wait
    QString target;    // Jump: the label jumped to
    QString comment;   // Comment: the text after ";" (a blank and the text, from the editor)
    QString text;      // Unknown: the line as the file held it, kept whole
    // Output: the row's "acronym(0xidentifier)" when the line was last resolved against the table, and whether the
    // row was missing then. Only the display uses them.
    QString frame;
    bool rowMissing = false;

    bool operator==(const ScriptLine &) const = default;
};
using Script = QList<ScriptLine>;

// The lines the editor makes from its dialogs' fields. An Output is resolved against the current table.
ScriptLine OutputCommand(const QString &label, int tableLine, int count, int interval);
ScriptLine WaitCommand(const QString &label, int ms);
ScriptLine JumpCommand(const QString &label, const QString &target);
ScriptLine EndCommand(const QString &label);
ScriptLine CommentCommand(const QString &text);

// Looks the Output line's row up by its line number: frame text, or the row is missing.
void Resolve(ScriptLine &line);

// The transmit frame table row numbered line (1-based position), or null.
TftFrameNode *TableRow(int line);

// The display line, numbered n.
QString DisplayText(const ScriptLine &line, int n);
QStringList DisplayTexts(const Script &lines);
// The label the editor's dialogs show ("" for a line without one).
QString LabelOf(const ScriptLine &line);
// True for every line but a comment.
bool IsCommandLine(const ScriptLine &line);
// The stored text without the label, as the compiler reads it; jumps need the whole script (see the compiler),
// and a line the reader could not take gives its own text after its label.
QString ToStoredForm(const ScriptLine &line);
// The line as the file holds it.
QString ToFileLine(const ScriptLine &line);
// A file line into its fields, resolved against the table. A label that holds "]" (the editor once took one) is
// ended at the first "] " that leaves a valid command behind it. A line that is not exactly of one of the stored
// forms (a number with letters, a sign or a leading zero, a value beyond its field, a stray blank...) is kept whole
// as an Unknown line: it shows and saves as it was read.
ScriptLine FromFileLine(const QString &fileLine);

// Why a label or a jump's target, as typed, could not be read back from the line form "[label] command": it holds
// the "]" that ends a label, a line end, or a character the file's Western code page cannot hold; the message
// names the character. Empty when it can be.
QString LabelRefusal(const QString &label);
// The same for a comment line's text, which may hold any character of the code page.
QString CommentRefusal(const QString &comment);

// A decimal number as the script's numbers are written ("%d" of a value): digits only, no sign, no leading zero,
// within low..high. False, leaving *value alone, for anything else.
bool ReadScriptNumber(QStringView token, int low, int high, int *value);

QByteArray EncodeScriptFile(const QString &comments, const Script &lines);

enum class ScriptFileStatus { Ok, VersionRejected, Damaged };
struct ScriptFileContent {
    QString comments;
    Script lines;
};
ScriptFileStatus DecodeScriptFile(const QByteArray &bytes, ScriptFileContent *content, QString *detail);

} // namespace ucs

// The script as the program keeps it between openings of its dialog, with its comments.
extern ucs::Script g_UcsScriptImage;
extern QString g_strUcsComments;
extern uint32_t g_bUcsAccepted; // the script was compiled and accepted by OK since it was last loaded
extern uint32_t g_bUcsLoaded;   // a script was loaded, saved or accepted since the program started
