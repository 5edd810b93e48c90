/*
 * Holds the frame editors' decisions as functions that keep no state: callers pass in texts, codes
 * and flags and get back texts, control states or a refusal. The protocol code 1 to 8 drives
 * nearly all of it, and list positions are turned into codes first because the two orders differ
 * at the end. Identifiers pass through ReadHex and IdText, which the range checks and the
 * reformatting share. CheckRequiredFields looks for missing entries, CheckFieldRanges for
 * unacceptable ones; each returns the first refusal it meets.
 */
#include "database/FrameEditorRules.h"

#include "database/AddParamNames.h"
#include "lin/LinProtectedId.h"
#include "framework/CaptionPath.h"
#include "platform/ResString.h"

namespace frameedit {

namespace {
// Indexed by code minus 1, so the order here is that of the codes, not of the list shown.
const char *const kNames[kProtocolCount] = {"CAN - STD",        "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)",
                                            "J1850 - 3H (PWM)", "J1939",     "LIN_1x",            "LIN_2x"};
// Identifier range refusals by code: the highest identifier and the message.
constexpr unsigned kIdTooHighStd = 63224;
constexpr unsigned kIdTooHighStdDiag = 41630;
} // namespace

QStringList ProtocolNames(bool diagnostic)
{
    QStringList names;
    const int count = diagnostic ? 2 : kProtocolCount;
    // The name is looked up through the code: position 6 gives code 8 and so kNames[7], "LIN_2x".
    // The diagnostic count of 2 stops after codes 1 and 2.
    for (int p = 0; p < count; ++p)
        names << QString::fromLatin1(kNames[CodeOfPosition(p) - 1]);
    return names;
}

int CodeOfPosition(int position)
{
    if (position < 0 || position >= kProtocolCount)
        return 0;
    if (position == 6)
        return 8;
    if (position == 7)
        return 7;
    return position + 1;
}

// Inverse of CodeOfPosition; a change to the exchange of 7 and 8 has to be made in both.
int PositionOfCode(int code)
{
    if (code < 1 || code > kProtocolCount)
        return -1;
    if (code == 8)
        return 6;
    if (code == 7)
        return 7;
    return code - 1;
}

int CodeOfName(const QString &name)
{
    for (int c = 1; c <= kProtocolCount; ++c)
        if (name == QLatin1String(kNames[c - 1]))
            return c;
    return 0;
}

QString NameOfCode(int code)
{
    return code >= 1 && code <= kProtocolCount ? QString::fromLatin1(kNames[code - 1]) : QString();
}

int IdDigits(int code)
{
    switch (code) {
    case 2:
    case 6: return 8;
    case 3:
    case 7:
    case 8: return 2;
    case 4:
    case 5: return 6;
    default: return 3;
    }
}

QString IdText(int code, uint32_t id)
{
    // The width is a minimum: 1A becomes "00001A" for code 4, but a longer number is not cut.
    return QStringLiteral("%1").arg(id, IdDigits(code), 16, QLatin1Char('0')).toUpper();
}

uint32_t ReadHex(const QString &text, bool *ok)
{
    bool read = false;
    const qulonglong v = text.trimmed().toULongLong(&read, 16);
    if (ok)
        *ok = read;
    return read ? uint32_t(v) : 0;
}

QString ReformatIdForProtocol(const QString &text, int code)
{
    if (text.trimmed().isEmpty())
        return text;
    const QString full = IdText(code, ReadHex(text));
    // Only the 2-digit protocols cut the text. Going to code 1, "1FFFFFFF" stays whole and is left
    // for CheckFieldRanges to refuse, while a text that does not read as hexadecimal becomes
    // "000".
    return IdDigits(code) == 2 ? full.right(2) : full;
}

QString FrameListRow(const QString &name, const QString &idText, bool byName)
{
    return byName ? name + QStringLiteral(" [") + idText + QLatin1Char(']')
                  : QLatin1Char('[') + idText + QStringLiteral("] ") + name;
}

// Both outputs are written only when the row has the expected form; on false they keep their
// former values.
bool ParseFrameRow(const QString &row, bool byName, QString *name, QString *idText)
{
    if (byName) {
        // For "Door [12A]" open is 4 and the size 10, so the identifier is the 10 - 4 - 3 = 3
        // characters from position 6. The 3 stands for the blank and the two brackets.
        const qsizetype open = row.indexOf(QStringLiteral(" ["));
        if (open < 0 || !row.endsWith(QLatin1Char(']')))
            return false;
        *name = row.left(open);
        *idText = row.mid(open + 2, row.size() - open - 3);
        return true;
    }
    const qsizetype close = row.indexOf(QStringLiteral("] "));
    if (!row.startsWith(QLatin1Char('[')) || close < 0)
        return false;
    *idText = row.mid(1, close - 1);
    *name = row.mid(close + 2);
    return true;
}

QStringList DataCountEntries(int code)
{
    if (IsLin(code))
        return {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8")};
    const int last = code == 3 ? 10 : code == 5 ? 7 : 8;
    QStringList entries;
    for (int n = 0; n <= last; ++n)
        entries << QString::number(n);
    return entries;
}

bool IsLin(int code)
{
    return code == 7 || code == 8;
}

QString DataCountEntryOfStored(int code, int32_t stored)
{
    // The list for code 5 ends at "7", so a stored 8 would have no entry to select.
    if (code == 5 && stored == 8)
        return QStringLiteral("7");
    return QString::number(stored);
}

QString LinDataCountOfId(uint32_t id)
{
    // Identifier 2A shifted right by 4 gives 2 and so "4"; 3C gives 3 and so "8".
    switch ((id >> 4) & 3u) {
    case 2: return QStringLiteral("4");
    case 3: return QStringLiteral("8");
    default: return QStringLiteral("2");
    }
}

QString LinIdFieldText(uint32_t id)
{
    const uint32_t pid = lin::ProtectedIdentifier(id);
    return pid == 0 ? QString() : QString::number(pid, 16).toUpper();
}

ProtocolControls ControlsOfProtocol(int code, bool gmMode)
{
    ProtocolControls c;
    const bool j1850 = code >= 3 && code <= 5;
    c.embeddedBoxText = j1850 ? 63711 : 62745;
    c.embeddedButtonText = j1850 ? 63707 : 62748;
    switch (code) {
    // Code 1 keeps the defaults: both boxes enabled, no advanced button state. Codes 4 to 6 lose
    // only the remote box, while code 3, LIN and unknown codes lose both.
    case 1: break;
    case 2: c.advanced = gmMode; break;
    case 3:
        c.embedded = BoxState::Cleared;
        c.remote = BoxState::Cleared;
        break;
    case 4:
    case 5:
    case 6:
        c.remote = BoxState::Cleared;
        c.advanced = true;
        break;
    default:
        c.embedded = BoxState::Cleared;
        c.remote = BoxState::Cleared;
        break;
    }
    return c;
}

int32_t SignedHex(const QString &text)
{
    return int32_t(ReadHex(text));
}

Refusal CheckRequiredFields(const FrameEntry &entry)
{
    if (entry.id.trimmed().isEmpty())
        return {63672, Field::Id};
    // Blank text is already refused above, so a 0 here means a typed zero or a text that is not
    // hexadecimal.
    if (entry.code == 5 && ReadHex(entry.id) == 0)
        return {63328, Field::Id, true};
    if (entry.name.trimmed().isEmpty())
        return {63882, Field::Name};
    if (entry.acronym.trimmed().isEmpty())
        return {63883, Field::Acronym};
    if (entry.rate.trimmed().isEmpty())
        return {63329, Field::Rate, false, true};
    return {};
}

Refusal CheckFieldRanges(const FrameEntry &entry, bool diagnostic)
{
    bool ok = false;
    // Read as a decimal number in 64 bits, so a rate far above 30000 still reaches the comparison;
    // text that is no number fails through ok.
    const long long rate = entry.rate.trimmed().toLongLong(&ok);
    if (!ok || rate < 0 || rate > 30000)
        return {63319, Field::Rate};
    if (CAddParam::IsValidName(entry.name) == 0)
        return {63884, Field::Name};
    if (CAddParam::IsValidName(entry.acronym) == 0)
        return {63885, Field::Acronym};
    const int32_t id = SignedHex(entry.id);
    // An identifier of 80000000 or more is negative after SignedHex and would pass a test of the
    // upper limit alone.
    const auto above = [id](int32_t limit) { return id < 0 || id > limit; };
    switch (entry.code) {
    case 1:
        if (above(0x7FF))
            return {diagnostic ? kIdTooHighStdDiag : kIdTooHighStd, Field::None};
        break;
    case 2:
        if (above(0x1FFFFFFF))
            return {41631, Field::None};
        break;
    case 6:
        if (above(0x1FFFFFFF))
            return {63225, Field::None};
        break;
    case 7:
    case 8:
        if (above(0x3F))
            return {63226, Field::None};
        break;
    case 3:
        if (above(0xFF))
            return {63331, Field::None};
        break;
    case 5: {
        // The padding to six digits makes the first two the header byte: "81234" becomes "081234",
        // whose 08 has bit 3 set and is refused, while "12345" gives 01 and passes.
        const uint32_t firstByte = ReadHex(IdText(5, ReadHex(entry.id)).left(2));
        if ((firstByte & 8u) != 0)
            return {63332, Field::Id};
        break;
    }
    default: break;
    }
    return {};
}

InsertedFlags FlagsOfInsertedFrame(bool diagnostic, bool usesEmbedded, bool remote)
{
    InsertedFlags f;
    // Diagnostic frames use embedded identifiers whatever the caller passes, and never get the
    // remote flag or a map of their own.
    if (diagnostic) {
        f.embedded = true;
        f.diag = true;
        return f;
    }
    f.embedded = usesEmbedded;
    f.remote = remote;
    f.ownMap = !usesEmbedded;
    return f;
}

EditorButtons ButtonsAfterInsert(bool e, bool r, bool z, bool b)
{
    // A data count of "0" wins over the other flags and turns both buttons off.
    if (z)
        return {false, false};
    if (!e)
        return {true, false};
    // With embedded identifiers checked, the signals button also needs the remote box checked or
    // the embedded button enabled beforehand.
    return {r || b, true};
}

QString DatabaseDisplayName(const QString &path)
{
    return ShortenedCaptionPath(path, 16, QStringLiteral("..\\"));
}

QString FrameDialogCaption(const QString &mode, const QString &displayName)
{
    // Any mode other than "Update" and "Clone" gets the insert heading.
    const unsigned head = mode == QLatin1String("Update") ? 42014 : mode == QLatin1String("Clone") ? 42017 : 42013;
    return platform::ResString(head) + displayName + platform::ResString(42004);
}

int HelpTopicOfCaption(const QString &caption)
{
    const QString upper = caption.toUpper();
    if (upper.contains(QLatin1String("EDIT")))
        return 88;
    if (upper.contains(QLatin1String("CLONE")))
        return 125;
    return 67;
}

} // namespace frameedit
