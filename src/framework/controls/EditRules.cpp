#include "framework/controls/EditRules.h"

#include "platform/HexDigits.h"

namespace framework {
namespace {

bool IsDigit(int ch)
{
    return ch >= '0' && ch <= '9';
}
bool IsHexDigit(int ch)
{
    return ch >= 0 && ch <= 0xFFFF && platform::HexDigitValue(char16_t(ch)) >= 0;
}

} // namespace

KeyVerdict NotifyEditCharVerdict(int ch, bool hexMode)
{
    if (ch == kCharBackspace)
        return {true, 0};
    if (hexMode) {
        // The character is taken as a signed byte: codes from 128 up are negative and never pass.
        if (ch >= 0 && ch < 128 && IsHexDigit(ch))
            return {true, 0};
        return {false, kMsgNotHexDigit};
    }
    if (IsDigit(ch))
        return {true, 0};
    return {false, kMsgNotDecimalDigit};
}

KeyVerdict FilterEditCharVerdict(int ch, bool hexMode)
{
    if (ch == kCharBackspace)
        return {true, 0};
    if (hexMode) {
        if (IsDigit(ch) || (ch >= 'A' && ch <= 'F') || ch == 'X')
            return {true, 0};
        if (ch == 'Y')
            return {false, kMsgNoY};
        return {false, kMsgNotHexDigit};
    }
    if (IsDigit(ch))
        return {true, 0};
    return {false, kMsgNotDecimalDigit};
}

bool ComboNotifyEditCharPasses(int ch, bool hexMode)
{
    if (ch == kCharBackspace)
        return true;
    return hexMode ? IsHexDigit(ch) : IsDigit(ch);
}

KeyVerdict PastedTextVerdict(const QString &text, KeyVerdict (*rule)(int ch, bool hexMode), bool hexMode)
{
    for (QChar c : text) {
        const int ch = c.unicode();
        // A control character is no typed key: it is refused as any character outside the rule, with its message.
        const KeyVerdict v = rule(ch < 0x20 || ch == 0x7F ? 0 : ch, hexMode);
        if (!v.pass)
            return v;
    }
    return {true, 0};
}

KeyVerdict ComboNotifyEditCharVerdict(int ch, bool hexMode)
{
    return {ComboNotifyEditCharPasses(ch, hexMode), 0};
}

KeyVerdict FloatEditPasteVerdict(const QString &text, const FloatEditOptions &o, const QString &currentText)
{
    if (o.unfiltered)
        return {true, 0};
    QString grown = currentText;
    for (QChar c : text) {
        const int ch = c.unicode();
        const FloatKey key = IsDigit(ch)    ? FloatKey::Digit
                             : ch == '-'    ? FloatKey::MainMinus
                             : ch == '.'    ? FloatKey::Period
                                            : FloatKey::Other;
        const KeyVerdict v = FloatEditKeyVerdict(key, o, grown);
        if (!v.pass)
            return v;
        grown.append(c);
    }
    return {true, 0};
}

KeyVerdict FloatEditKeyVerdict(FloatKey key, const FloatEditOptions &o, const QString &text)
{
    if (o.unfiltered)
        return {true, 0};
    bool passes = false;
    switch (key) {
    case FloatKey::Navigation:
    case FloatKey::Digit: return {true, 0};
    case FloatKey::MainMinus: passes = o.allowNegative; break;
    case FloatKey::PadMinus: passes = o.allowNegative && !o.integerOnly; break;
    case FloatKey::Period: passes = !o.integerOnly; break;
    case FloatKey::Other: passes = false; break;
    }
    if (!passes)
        return {false, 0};
    const bool isMinus = key == FloatKey::MainMinus || key == FloatKey::PadMinus;
    if (isMinus && o.allowNegative && text.contains(QLatin1Char('-')))
        return {false, kMsgMinusPresent};
    if (key == FloatKey::Period && !o.integerOnly && text.contains(QLatin1Char('.')))
        return {false, kMsgPointPresent};
    return {true, 0};
}

bool Serv3BAccepts(uint32_t mode, int ch)
{
    switch (mode) {
    case Serv3BAscii: return IsDigit(ch) || (ch >= 65 && ch <= 125);
    case Serv3BHex: return IsHexDigit(ch);
    case Serv3BBcd: return IsDigit(ch);
    case Serv3BBits: return ch == '0' || ch == '1';
    default: return false;
    }
}

int Serv3BGroupWidth(uint32_t mode)
{
    switch (mode) {
    case Serv3BAscii: return 1;
    case Serv3BBits: return 4;
    default: return 2;
    }
}

int Serv3BStride(uint32_t mode)
{
    return mode == Serv3BBits ? 5 : 3;
}

Serv3BCharAction Serv3BOnChar(Serv3BCounters &c, uint32_t mode, int ch, int selectionStart)
{
    Serv3BCharAction action;
    if (selectionStart >= 0)
        c.column = selectionStart % Serv3BStride(mode);
    if (int(mode) != c.lastMode) {
        c.lastMode = int(mode);
        c.column = 0;
        c.caretCount = 0;
    }
    if (Serv3BAccepts(mode, ch)) {
        ++c.column;
        ++c.caretCount;
        if (c.column > Serv3BGroupWidth(mode)) {
            // The separating blank passes through the same handling as a typed blank: it counts as a character
            // and leaves the column alone (the column is past the group width here).
            action.blankFirst = true;
            ++c.caretCount;
            c.column = 1;
        }
        action.insert = true;
        if (mode == Serv3BBits && c.caretCount >= kServ3BBitsLineLength) {
            // The digit completes the eighth group; the next digit starts the new line.
            action.lineBreakAfter = true;
            c.caretCount = 0;
            c.column = 0;
        }
        return action;
    }
    if (ch == ' ') {
        ++c.caretCount;
        if ((mode == Serv3BHex || mode == Serv3BBcd) && c.column == 2)
            c.column = 0;
        else if (mode == Serv3BBits && c.column == 4)
            c.column = 0;
        action.insert = true;
        return action;
    }
    return action;
}

bool Serv3BPasteTextIsHex(const QString &text)
{
    for (QChar qc : text) {
        const int ch = qc.unicode();
        if (!(IsHexDigit(ch) || ch == ' '))
            return false;
    }
    return true;
}

bool Serv3BPasteAllowedByMode(uint32_t mode, int copiedMode)
{
    return mode == Serv3BHex || copiedMode == int(Serv3BHex) || (copiedMode >= 0 && int(mode) == copiedMode);
}

int ValidateEditValidPrefix(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const int ch = text.at(i).unicode();
        if (!(IsDigit(ch) || (ch >= 'A' && ch <= 'F')))
            return i;
    }
    return int(text.size());
}

long LeadingNumber(const QString &text)
{
    // Reads like atol: leading blanks, an optional sign, then digits.
    int i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    long value = 0;
    for (; i < text.size() && IsDigit(text.at(i).unicode()); ++i) {
        if (value > 100000000L) // far beyond every range checked against; keeps the arithmetic bounded
            continue;
        value = value * 10 + (text.at(i).unicode() - '0');
    }
    return negative ? -value : value;
}

} // namespace framework
