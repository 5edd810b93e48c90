#pragma once
// The character and key rules of the program's filtered edit fields, kept apart from the widgets so that every
// rule can be checked without a window. A rule answers whether an input passes and, when it is refused with a
// message, the number of that message (0: refused silently).
#include <QString>

#include <cstdint>

namespace framework {

struct KeyVerdict {
    bool pass = false;
    unsigned messageId = 0; // string table id shown when the input is refused; 0 = no message
    friend bool operator==(const KeyVerdict &a, const KeyVerdict &b)
    {
        return a.pass == b.pass && a.messageId == b.messageId;
    }
};

constexpr unsigned kMsgNotHexDigit = 63222;
constexpr unsigned kMsgNotDecimalDigit = 63247;
constexpr unsigned kMsgNoY = 63248;
constexpr unsigned kMsgMinusPresent = 63254;
constexpr unsigned kMsgPointPresent = 63255;
constexpr unsigned kMsgIntervalRange = 63652;

constexpr int kCharBackspace = 8;
constexpr int kCharEnter = 13;
constexpr int kCharEscape = 27;

// Identifier and data fields: Backspace passes; hexadecimal mode takes 0-9, a-f, A-F (codes from 128 up never
// pass); decimal mode takes 0-9. A refusal names 63222 (hex) or 63247 (decimal); the caller shows it only when
// its errors are on.
KeyVerdict NotifyEditCharVerdict(int ch, bool hexMode);

// Filter pattern fields (the letter already upper-cased): hex mode takes 0-9, A-F and the don't-care mark X,
// refuses Y with 63248 and anything else with 63222; decimal mode takes 0-9, else 63247.
KeyVerdict FilterEditCharVerdict(int ch, bool hexMode);

// Identifier fields inside combo boxes: as NotifyEditCharVerdict, always silent.
bool ComboNotifyEditCharPasses(int ch, bool hexMode);

// A paste into a field with a character rule: the text passes when each of its characters would pass as typed
// (Backspace and the other control characters never do, a pasted text holds no key); otherwise the verdict of the
// first character refused, with the message the rule names for it.
KeyVerdict PastedTextVerdict(const QString &text, KeyVerdict (*rule)(int ch, bool hexMode), bool hexMode);
// As ComboNotifyEditCharPasses, in the form PastedTextVerdict takes (its refusals are silent).
KeyVerdict ComboNotifyEditCharVerdict(int ch, bool hexMode);

// Keys as the numeric field sees them before they become characters.
enum class FloatKey {
    Navigation, // Tab, End, Home, the arrows, Delete, Backspace
    Digit,      // a digit character, main keyboard or keypad
    MainMinus,  // the minus key of the main keyboard
    PadMinus,   // the minus key of the keypad
    Period,     // the period key of the main keyboard or the keypad
    Other,      // anything else (letters, symbols, Ctrl+V ...)
};

struct FloatEditOptions {
    bool integerOnly = false;
    bool allowNegative = false;
    bool unfiltered = false;
};

// Numeric fields: whether key passes given the options and the field's current text; a second minus names
// 63254, a second decimal point 63255; other refusals are silent.
KeyVerdict FloatEditKeyVerdict(FloatKey key, const FloatEditOptions &options, const QString &currentText);

// A paste into a numeric field: each character of the text goes through FloatEditKeyVerdict as its key would
// (digits, "-" as the main-keyboard minus, "." as the period key, anything else refused silently), the text
// growing by each character taken, so a second minus or point names its message. currentText is the field's text
// without the part the paste replaces.
KeyVerdict FloatEditPasteVerdict(const QString &text, const FloatEditOptions &options, const QString &currentText);

// Request-data fields of the diagnostic services: entry modes and their grouping.
enum Serv3BMode : uint32_t { Serv3BAscii = 0, Serv3BHex = 1, Serv3BBcd = 2, Serv3BBits = 3 };

bool Serv3BAccepts(uint32_t mode, int ch);
int Serv3BGroupWidth(uint32_t mode);
int Serv3BStride(uint32_t mode);          // group width plus the separating blank
constexpr int kServ3BBitsLineLength = 39; // eight groups of four bits with their blanks

// The grouping counters of one request-data field.
struct Serv3BCounters {
    int column = 0;     // position within the current group
    int caretCount = 0; // characters since the line start (or the caret index after a click or Backspace)
    int lastMode = 0;   // the mode seen at the previous typed character
};

// What the field does for one typed character (not Backspace or Enter).
struct Serv3BCharAction {
    bool blankFirst = false;     // a separating blank goes in before the character
    bool insert = false;         // the character (or typed blank) is inserted
    bool lineBreakAfter = false; // bits mode: the line is full, a line break follows
};

// Applies one typed character to the counters. selectionStart is the start of a non-empty selection, or -1.
Serv3BCharAction Serv3BOnChar(Serv3BCounters &c, uint32_t mode, int ch, int selectionStart);

// Paste into a request-data field: only hexadecimal digits and blanks may be pasted.
bool Serv3BPasteTextIsHex(const QString &text);
// Whether a paste happens in mode, given the mode of this field's last copy (-1: never copied).
bool Serv3BPasteAllowedByMode(uint32_t mode, int copiedMode);

// Two-digit byte fields: the length of the valid prefix (0-9, A-F upper case only); text.size() when valid.
int ValidateEditValidPrefix(const QString &text);

// Leading decimal digits of text as a number, the way the interval cells read their text (no digits: 0).
long LeadingNumber(const QString &text);

} // namespace framework
