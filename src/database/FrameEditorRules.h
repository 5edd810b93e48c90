#pragma once
// The rules of the frame list and the frame definition dialog that need no window: the protocol lists and their
// position/code exchange, identifier texts and limits, the rows of the frame list, the data counts, the states the
// protocol gives the dialog's controls, the checks of an entered frame and the flags of an inserted frame.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace frameedit {

constexpr int kProtocolCount = 8;

// The protocol names of the editors' lists, in list order: "LIN_2x" before "LIN_1x". The diagnostic variant offers
// the two CAN protocols only.
QStringList ProtocolNames(bool diagnostic);
// A list position as a protocol code (positions 6 and 7 exchanged, plus 1); 0 for a position outside the list.
int CodeOfPosition(int position);
// The list position of a protocol code 1..8; -1 for any other code.
int PositionOfCode(int code);
// The protocol code of a list text ("CAN - STD" 1 ... "LIN_2x" 8); 0 for another text.
int CodeOfName(const QString &name);
QString NameOfCode(int code);

// Hexadecimal digits of a protocol's identifier: 3 (code 1), 8 (2, 6), 2 (3, 7, 8), 6 (4, 5); 3 for another code.
int IdDigits(int code);
// The identifier as the editors show it: upper-case hexadecimal, zero-padded to the protocol's digits.
QString IdText(int code, uint32_t id);
// A hexadecimal text (blanks at both ends ignored) as a number; 0 when it does not read as one. ok tells which.
uint32_t ReadHex(const QString &text, bool *ok = nullptr);
// The identifier text rewritten for another protocol: the text read as hexadecimal and written with the
// protocol's width, the 2-digit protocols keeping the last two digits ("12345678" -> "78"). Empty stays empty.
QString ReformatIdForProtocol(const QString &text, int code);

// ---- Frame list rows
// "Name [id]" sorted by name, "[id] Name" sorted by identifier.
QString FrameListRow(const QString &name, const QString &idText, bool byName);
// The name and identifier text of a row of the given form; false when the row is not of that form.
bool ParseFrameRow(const QString &row, bool byName, QString *name, QString *idText);

// ---- Data counts
// The data count entries of a protocol: "0".."10" (code 3), "0".."7" (code 5), "0","2","4","8" (LIN), else "0".."8".
QStringList DataCountEntries(int code);
bool IsLin(int code);
// The entry that shows a stored data count: its own text, except that a PWM frame stored with 8 shows "7".
QString DataCountEntryOfStored(int code, int32_t stored);
// The data count entry that a LIN identifier's bits 5 and 4 select: "2" (00, 01), "4" (10), "8" (11).
QString LinDataCountOfId(uint32_t id);
// The "ID - Field" text of a LIN identifier: the protected identifier as upper-case hexadecimal, empty above 3F.
QString LinIdFieldText(uint32_t id);

// ---- Controls by protocol
enum class BoxState { Enabled, Cleared }; // Cleared: unchecked and disabled
struct ProtocolControls {
    unsigned embeddedBoxText = 0;    // string id of the "&Uses Embedded Id" box
    unsigned embeddedButtonText = 0; // string id of the embedded identifier button
    BoxState embedded = BoxState::Enabled;
    BoxState remote = BoxState::Enabled;
    bool advanced = false;
};
ProtocolControls ControlsOfProtocol(int code, bool gmMode);

// ---- Checks of an entered frame
enum class Field { None, Id, Name, Acronym, Rate };
struct Refusal {
    unsigned messageId = 0; // 0: passed
    Field focus = Field::None;
    bool selectAll = false;     // the whole text of the field is selected
    bool rateShowsZero = false; // the rate box then shows "0"
    explicit operator bool() const { return messageId != 0; }
};
struct FrameEntry {
    int code = 1;
    QString id, name, acronym, rate, comment;
};
// Blank identifier, PWM header 0, blank name, acronym and rate, in this order.
Refusal CheckRequiredFields(const FrameEntry &entry);
// Rate 0..30000, name and acronym characters, the identifier range of the protocol.
Refusal CheckFieldRanges(const FrameEntry &entry, bool diagnostic);
// The identifier read as a signed 32-bit hexadecimal number (a text of 80000000 or more is negative).
int32_t SignedHex(const QString &text);

// ---- Insert
struct InsertedFlags {
    bool embedded = false;
    bool diag = false;
    bool remote = false;
    bool ownMap = false; // PrmMapID names the new parameter map (else 0)
};
InsertedFlags FlagsOfInsertedFrame(bool diagnostic, bool usesEmbedded, bool remote);
// "Add/&Edit Signals" and "&Add/Edit Embedded Id" after a successful Insert or Clone, non-diagnostic mode:
// E embedded checked, R remote checked, Z data count "0", B the embedded identifier button was enabled.
struct EditorButtons {
    bool signalsButton = false;
    bool embeddedButton = false;
};
EditorButtons ButtonsAfterInsert(bool e, bool r, bool z, bool b);

// ---- Caption and help
// The database's name in the frame dialog's caption: beyond 16 characters its first three, "..\" and the part
// after the last separator.
QString DatabaseDisplayName(const QString &path);
// "Insert Frame - [DB = name]", "Edit Frame - ..." (Update) or "Clone Frame - ..." (Clone).
QString FrameDialogCaption(const QString &mode, const QString &displayName);
// The help topic of a caption: 88 with "EDIT", 125 with "CLONE", else 67 (upper-cased).
int HelpTopicOfCaption(const QString &caption);

} // namespace frameedit
