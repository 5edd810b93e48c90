// The UEF parser: lines of key = value, each key filling the record its opening key made last.
#include "database/import/UefImport.h"

#include "app/TavorlinApp.h"
#include "database/import/DbImporter.h"
#include "app/ImportProgress.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/Windows1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <limits>

using platform::MessageService;

namespace {

constexpr qsizetype kLineLimit = 499; // characters per read of a line
// Default cut for stored texts: Field shortens a longer text to this many characters and never
// refuses it.
constexpr qsizetype kFieldWidth = 259;

// Narrower than SkipSpace, which also takes vertical tab and form feed (codes 11 and 12).
bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Gives a view into the caller's text, so that text must outlive the result. For text of blanks
// alone, b reaches e, the second loop does not run and the view is empty.
QStringView Trim(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// Quotes are not looked at: the first "//" ends the value, inside a quoted text as well.
QStringView CutComment(QStringView s)
{
    const qsizetype at = s.indexOf(u"//");
    return at < 0 ? s : s.left(at);
}

// Skips the blanks the C library's scanning skips.
QStringView SkipSpace(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && (s[i] == QLatin1Char(' ') || (s[i].unicode() >= 9 && s[i].unicode() <= 13)))
        ++i;
    return s.mid(i);
}

// A decimal floating-point number at the start (after blanks); 0 when none.
double ScanDouble(QStringView s)
{
    s = SkipSpace(s);
    char buffer[128];
    qsizetype n = 0;
    bool negative = false;
    // std::from_chars accepts no leading '+', so the sign is taken off here and put back at the
    // return.
    if (!s.isEmpty() && (s[0] == QLatin1Char('+') || s[0] == QLatin1Char('-'))) {
        negative = s[0] == QLatin1Char('-');
        s = s.mid(1);
    }
    // Copies the plain ASCII start of the text, since std::from_chars reads char and not QChar.
    // The first character beyond 0x7F ends the copy, as does a full buffer.
    for (qsizetype i = 0; i < s.size() && n < qsizetype(sizeof buffer) - 1; ++i) {
        const char16_t c = s[i].unicode();
        if (c > 0x7F)
            break;
        buffer[n++] = char(c);
    }
    double value = 0.0;
    // Reads with '.' as the decimal point whatever the locale, and ignores what follows the
    // number: "0.5 km" gives 0.5. On a range error value is left as it was, which is why the
    // branch below sets it.
    const auto result = std::from_chars(buffer, buffer + n, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: as the C library, an infinite value or 0. The text holds at most
        // 127 characters, so only its exponent can take it out of range: a negative one makes it too small
        // (1e-999), any other too large (1e999).
        const char *e =
            std::find_if(static_cast<const char *>(buffer), result.ptr, [](char c) { return c == 'e' || c == 'E'; });
        // result.ptr is the end of the number even on a range error, so the search for the
        // exponent cannot stray into text behind it; the test of e + 1 keeps e[1] inside the
        // number.
        const bool tiny = e != result.ptr && e + 1 < result.ptr && e[1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

QString Field(QStringView text, qsizetype width = kFieldWidth)
{
    return text.left(width).toString();
}

// Names are matched exactly, case included. PKT and UCD give -1 while a name not in the table
// gives 0, so the two cases stay distinct in the record.
int32_t DataTypeCode(const QString &name)
{
    static const QHash<QString, int32_t> codes{
        {QStringLiteral("ASC"), 2}, {QStringLiteral("SNM"), 3},  {QStringLiteral("SFP"), 4},
        {QStringLiteral("ENM"), 6}, {QStringLiteral("BCD"), 7},  {QStringLiteral("UNM"), 8},
        {QStringLiteral("BLN"), 9}, {QStringLiteral("PKT"), -1}, {QStringLiteral("UCD"), -1}};
    return codes.value(name, 0);
}

// The order matters: Apply compares codes as numbers and sends those before
// TxSignalPeriodicInterval to ApplySignalKey, the remaining ones to ApplyMessageKey. A new signal
// key must therefore stand above TxSignalPeriodicInterval.
enum class Key {
    None,
    SignalID,
    SignalLongName,
    SignalShortName,
    SignalLength,
    SignalDataType,
    SignalEncapsulated,
    SignalComment,
    SignalNumericUnits,
    SignalNumericResolution,
    SignalNumericOffset,
    SignalState,
    SignalByteOrder,
    TxSignalPeriodicInterval,
    MessageID,
    MessageSubnet,
    MessageCANID,
    MessageName,
    MessageShortName,
    MessageEmbeddedID,
    MessageStartBitPos,
    MessagePadToEnd,
    MessageFormat,
    DeviceName,
    DeviceSourceID,
    TxSignalID,
    RxSignalID,
    TxSignalMessage,
};

Key FieldCode(QStringView key)
{
    // The map's keys are views, not copies. They point at string literals, which last as long as
    // the program, so the static map can keep them.
    static const QHash<QStringView, Key> names{
        {QStringView(u"SignalID"), Key::SignalID},
        {QStringView(u"SignalLongName"), Key::SignalLongName},
        {QStringView(u"SignalShortName"), Key::SignalShortName},
        {QStringView(u"SignalLength"), Key::SignalLength},
        {QStringView(u"SignalDataType"), Key::SignalDataType},
        {QStringView(u"SignalEncapsulated"), Key::SignalEncapsulated},
        {QStringView(u"SignalComment"), Key::SignalComment},
        {QStringView(u"SignalNumericUnits"), Key::SignalNumericUnits},
        {QStringView(u"SignalNumericResolution"), Key::SignalNumericResolution},
        {QStringView(u"SignalNumericOffset"), Key::SignalNumericOffset},
        {QStringView(u"SignalByteOrder"), Key::SignalByteOrder},
        {QStringView(u"TxSignalPeriodicInterval"), Key::TxSignalPeriodicInterval},
        {QStringView(u"MessageID"), Key::MessageID},
        {QStringView(u"MessageSubnet"), Key::MessageSubnet},
        {QStringView(u"MessageCANID"), Key::MessageCANID},
        {QStringView(u"MessageName"), Key::MessageName},
        {QStringView(u"MessageShortName"), Key::MessageShortName},
        {QStringView(u"MessageEmbeddedID"), Key::MessageEmbeddedID},
        {QStringView(u"MessagePadToEnd"), Key::MessagePadToEnd},
        {QStringView(u"MessageFormat"), Key::MessageFormat},
        {QStringView(u"DeviceName"), Key::DeviceName},
        {QStringView(u"DeviceSourceID"), Key::DeviceSourceID},
        {QStringView(u"TxSignalID"), Key::TxSignalID},
        {QStringView(u"RxSignalID"), Key::RxSignalID},
        {QStringView(u"TxSignalMessage"), Key::TxSignalMessage},
        // Recognised, without effect on the result.
        {QStringView(u"SignalLengthType"), Key::None},
        {QStringView(u"SignalASCIIDesc"), Key::None},
        {QStringView(u"SignalNumericSymbolicRes"), Key::None},
        {QStringView(u"SignalUnicodeDesc"), Key::None},
        {QStringView(u"SignalUserComment"), Key::None},
        {QStringView(u"MessageBlockMessage"), Key::None},
        {QStringView(u"MessageBlockLength"), Key::None},
        {QStringView(u"MessageStandard"), Key::None},
        {QStringView(u"MessagePriority"), Key::None},
        {QStringView(u"MessageParameterID"), Key::None},
    };
    const auto it = names.constFind(key);
    if (it != names.constEnd())
        return *it;
    // State and start bit keys carry a number in the key itself, as in "SignalState ($1F)", so
    // they cannot equal a table entry and are recognised by a part of their text.
    if (key.contains(u"SignalState"))
        return Key::SignalState;
    if (key.contains(u"MessageStartBitPos"))
        return Key::MessageStartBitPos;
    return Key::None;
}

// Everything up to, not including, the last "_" (the whole text without one).
QString BeforeLastUnderscore(const QString &name)
{
    const qsizetype at = name.lastIndexOf(QLatin1Char('_'));
    return at < 0 ? name : name.left(at);
}

// The text of a key between the last `mark` before its first ')' and that ')': "State ($1F)" gives "1F" for '$'.
bool TextBeforeCloseAfter(QStringView key, QLatin1Char mark, QStringView *text)
{
    const qsizetype close = key.indexOf(QLatin1Char(')'));
    if (close < 0)
        return false;
    const QStringView head = key.left(close);
    const qsizetype at = head.lastIndexOf(mark);
    // On false *text stays untouched, so callers must look at the result before they use it.
    if (at < 0)
        return false;
    *text = head.mid(at + 1);
    return true;
}

} // namespace

// One importer shared by its callers: ParseFile leaves the records in it and RunImport picks them
// up from there.
CUefImport &CUefImport::Instance()
{
    static CUefImport importer;
    return importer;
}

// ---- Readers

float CUefImport::ReadFloatValue(QStringView value)
{
    return float(ScanDouble(Trim(CutComment(value))));
}

// A number that does not read gives 0, the same as a written 0. A caller that must tell them apart
// passes whole, which is then false.
uint32_t CUefImport::ReadIntValue(QStringView value, bool *whole)
{
    uint32_t v = 0;
    const bool read = ReadWholeField(Trim(CutComment(value)), 0, 0xFFFFFFFF, false, &v);
    if (whole)
        *whole = read;
    return read ? v : 0;
}

QString CUefImport::ReadTextValue(QStringView value)
{
    // Quotes go first and blanks after, so blanks just inside the quotes are dropped too: "\"
    // Speed \" // km" gives "Speed".
    QString text = CutComment(value).toString();
    text.remove(QLatin1Char('"'));
    return Trim(text).toString();
}

int CUefImport::ReadYesNoValue(QStringView value)
{
    // Just a bare capital Y counts; "Yes", "y" or a quoted "Y" gives 0.
    return Trim(CutComment(value)) == u"Y" ? 1 : 0;
}

namespace {
// Hexadecimal digits of 32 bits, all of the text (blanks around it aside), with the "0x" the scan allows too;
// beyond 32 bits, with a sign or letters after the digits they are no value at all.
bool ReadWholeHex(QStringView digits, uint32_t *value)
{
    digits = digits.trimmed();
    // An "0x" in the text is removed and one is put in front below, so "1F" and "0x1F" both reach
    // ReadWholeField as "0x1F".
    if (digits.size() >= 2 && digits[0] == u'0' && (digits[1] == u'x' || digits[1] == u'X'))
        digits = digits.mid(2);
    const QString marked = QStringLiteral("0x") + digits.toString();
    return ReadWholeField(QStringView(marked), 0, 0xFFFFFFFF, true, value);
}
} // namespace

// Needs a '$' and reads what follows the last one: "$7E0" gives 0x7E0, while "7E0" is not taken
// and gives 0.
uint32_t CUefImport::ReadHexValue(QStringView value, bool *whole)
{
    const QStringView v = CutComment(value);
    const qsizetype at = v.lastIndexOf(QLatin1Char('$'));
    uint32_t read = 0;
    const bool taken = at >= 0 && ReadWholeHex(v.mid(at + 1), &read);
    if (whole)
        *whole = taken;
    return taken ? read : 0;
}

// Unlike ReadHexValue it starts at the first '$' and can do without one: "$21" and "21" both give
// 0x21.
uint32_t CUefImport::ReadHexAfterFirstDollar(QStringView value, bool *whole)
{
    const QStringView v = CutComment(value);
    const qsizetype at = v.indexOf(QLatin1Char('$'));
    uint32_t read = 0;
    const bool taken = ReadWholeHex(at < 0 ? v : v.mid(at + 1), &read);
    if (whole)
        *whole = taken;
    return taken ? read : 0;
}

// The raw value of a state stands in the key, not behind the '=': "SignalState ($1F)" gives 31.
// Without a '$' before the first ')' the result is NotANumber and *value is not written.
ValueRead CUefImport::ReadStateValue(QStringView key, int64_t *value)
{
    QStringView s;
    if (!TextBeforeCloseAfter(key, QLatin1Char('$'), &s))
        return ValueRead::NotANumber;
    // The hexadecimal digits after the '$', all of them; a negative state is no raw value of a field.
    return ReadValueNumber(s, 16, value);
}

QString CUefImport::StateValueText(QStringView key)
{
    const qsizetype close = key.indexOf(QLatin1Char(')'));
    const QStringView head = close < 0 ? key : key.left(close);
    // Without a '(' lastIndexOf gives -1, so the cut starts at 0 and the whole head is kept.
    // "SignalState ($XY)" gives "$XY", with the '$', as the file writes it.
    return head.mid(head.lastIndexOf(QLatin1Char('(')) + 1).trimmed().toString();
}

uint32_t CUefImport::ReadHexInParens(QStringView key, bool *whole)
{
    QStringView text;
    uint32_t read = 0;
    const bool taken = TextBeforeCloseAfter(key, QLatin1Char('$'), &text) && ReadWholeHex(text, &read);
    if (whole)
        *whole = taken;
    return taken ? read : 0;
}

namespace {
// A start bit position of a key, all of text a decimal number inside the largest frame.
int32_t ReadBitPosition(QStringView text, bool *whole)
{
    int32_t read = 0;
    const bool taken = ReadWholeField(text, 0, CUefImport::kLastFrameBit, false, &read);
    if (whole)
        *whole = taken;
    return taken ? read : 0;
}
} // namespace

// Reads what lies between the last '(' and the first ')' behind it in the key: "MessageStartBitPos
// (12)" gives 12. Text after the ')' plays no part here, unlike in ReadIntAfterParen.
int32_t CUefImport::ReadIntInParens(QStringView key, bool *whole)
{
    QStringView text;
    if (!TextBeforeCloseAfter(key, QLatin1Char('('), &text)) {
        if (whole)
            *whole = false;
        return 0;
    }
    return ReadBitPosition(text, whole);
}

// Takes the key from its first '(' to its end and drops the parentheses, so text behind the ')'
// counts as well: "(12)" gives 12, while "(12) x" is no whole number.
int32_t CUefImport::ReadIntAfterParen(QStringView key, bool *whole)
{
    const qsizetype open = key.indexOf(QLatin1Char('('));
    QString rest = open < 0 ? QString() : key.mid(open).toString();
    rest.remove(QLatin1Char('('));
    rest.remove(QLatin1Char(')'));
    return ReadBitPosition(QStringView(rest), whole);
}

// Builds a frame name: quotes out, runs of spaces made one, at most 35 characters, then the
// identifier. "Engine  Data" with 0x1F0 gives "Engine Data_1F0", with 0x18FEF100 "Engine
// Data_18FEF100". Below 0x800, the range of 11-bit CAN identifiers, three digits do; above it
// eight are written.
QString CUefImport::MakeFrameName(const QString &name, uint32_t canId)
{
    QString text = name.trimmed();
    text.remove(QLatin1Char('"'));
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    text = words.join(QLatin1Char(' ')).trimmed().left(35);
    return text + QLatin1Char('_') + QString::asprintf(canId < 0x800 ? "%03X" : "%08X", canId);
}

// Numbers start at 1 and follow the order of first appearance, case ignored: "HS", "MS", "hs" give
// 1, 2, 1. ParseFile empties the shared list first, so each file counts from 1 again.
uint32_t CUefImport::GetSubnetIndex(const QString &subnet)
{
    const QString name = subnet.trimmed().toUpper();
    QStringList &names = COzmGlobalsMgr::GetInstance()->m_astrSubnetNames;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return uint32_t(i + 1);
    names << name;
    return uint32_t(names.size());
}

// Both ends of each range belong to it, and each range lies below 0x800, so an extended identifier
// is never diagnostic.
bool CUefImport::IsDiagnosticId(uint32_t id)
{
    return (id >= 0x240 && id <= 0x25F) || (id >= 0x540 && id <= 0x55F) || (id >= 0x640 && id <= 0x65F) ||
           (id >= 0x7E0 && id <= 0x7EF) || (id >= 0x5E8 && id <= 0x5EF);
}

// Gives the entry of a message and source pair and makes it when new, with the mark for "not
// copied yet" set. An entry found keeps its mark. The reference holds until the next entry is
// added, since the vector may then move.
MsgSourceInfo &CUefImport::AddMsgSource(uint32_t messageId, uint32_t sourceId)
{
    for (MsgSourceInfo &pair : m_aMsgSources)
        if (pair.ulMessageId == messageId && pair.ulDeviceSourceId == sourceId)
            return pair;
    m_aMsgSources.push_back({messageId, sourceId, 1});
    return m_aMsgSources.back();
}

bool CUefImport::FindMsgSource(const std::vector<MsgSourceInfo> &list, uint32_t messageId, uint32_t sourceId)
{
    return std::any_of(list.begin(), list.end(), [&](const MsgSourceInfo &p) {
        return p.ulMessageId == messageId && p.ulDeviceSourceId == sourceId;
    });
}

std::vector<SignalPosInfo> CUefImport::CopySignalPosList(const std::vector<SignalPosInfo> &source)
{
    return source;
}

void CUefImport::CopyMessageForDevice(size_t message, uint32_t sourceId)
{
    // Must be a copy and not a reference: the push_back at the end may move the list. Example for
    // the identifier: 0x18FEF100 with source 0x21 becomes 0x18FEF121.
    MessagesInfo copy = m_aMessages[message]; // own identifiers and positions
    // A source address takes the identifier's low byte only: a larger one does not spill into the rest.
    copy.ulCanId = (copy.ulCanId & ~0xFFu) | (sourceId & 0xFFu);
    const QString suffix = QLatin1Char('_') + QString::asprintf("%X", copy.ulCanId);
    copy.szName = Field(BeforeLastUnderscore(copy.szName) + suffix);
    copy.szShortName = Field(BeforeLastUnderscore(copy.szShortName) + suffix);
    copy.bDeviceCopy = true;
    // Comes before the push_back, while size() is still the place the copy will take. The copy
    // keeps its message number and stands behind the original in the index, so lookups by number
    // meet the original first.
    m_messageIndex[copy.ulMessageId].push_back(m_aMessages.size());
    m_aMessages.push_back(std::move(copy));
}

void CUefImport::FreeRecords()
{
    // The two indexes hold places in these lists, so lists and indexes must be emptied together.
    m_aSignals.clear();
    m_aMessages.clear();
    m_aVirtDevs.clear();
    m_aMsgSources.clear();
    m_aPositionsOfNoMessage.clear();
    m_signalIndex.clear();
    m_messageIndex.clear();
}

// ---- Parse

struct CUefImport::Parse {
    // The importer whose lists this pass fills. Parse itself keeps just the current places and the
    // progress, so it can be dropped when ParseFile returns while the records stay.
    CUefImport &im;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    qint64 length = 0;
    // Current records are kept as places in the lists, not as pointers, because each new record
    // may move its list. -1 means none is open yet.
    long curSignal = -1;  // the signal the signal keys fill
    long curMessage = -1; // the message opened by the last "MessageID"
    long curDevice = -1;
    // Set by "RxSignalID" as well as "TxSignalID"; -1 when the number names no signal read so far.
    long txSignal = -1; // the current transmit signal
    // The number from the last "TxSignalID" or "RxSignalID", which the following "TxSignalMessage"
    // keys place.
    uint32_t pendingSignal = 0;
    // Turns true at the first "MessageID", so the bar is restarted for the frames just once.
    bool framePhase = false;
    int stepTarget = 1;
    int position = 0;

    explicit Parse(CUefImport &importer) : im(importer) {}

    // The question of a cancel request: true when the user chose to terminate.
    bool Cancelled()
    {
        // One request leads to one question. Any answer but yes clears the request and parsing
        // goes on; yes leaves it set, and the next ParseFile resets it.
        CTavorlinApp &app = TheApp();
        if (app.m_bCancelRequested == 0)
            return false;
        if (MessageService::ShowId(63778, platform::MsgYesNo | platform::MsgIconQuestion, QStringLiteral("Tavorlin")) ==
            platform::AnswerYes)
            return true;
        app.m_bCancelRequested = 0;
        return false;
    }

    void Step()
    {
        // Counted without a progress window too: the loop in Fill ends through this count.
        ++position;
        if (im.m_pProgress != nullptr)
            im.m_pProgress->StepIt();
    }

    void StartPhase(int divisor, const QString &status)
    {
        // The bar's range is 16 bits wide.
        stepTarget = int(std::clamp<qint64>(length / divisor, 1, 0xFFFF));
        position = 0;
        if (im.m_pProgress != nullptr) {
            im.m_pProgress->SetRange(0, stepTarget);
            im.m_pProgress->SetStep(1);
            im.m_pProgress->SetPos(0);
            im.m_pProgress->SetStatus(status);
        }
    }

    // Fills the bar to its target; false when the user terminated meanwhile.
    bool Fill()
    {
        // When the records already took the count to the target or past it, nothing is left to do.
        // The cancel request is looked at before each step.
        while (position < stepTarget) {
            if (Cancelled())
                return false;
            Step();
        }
        return true;
    }

    // These pointers hold until the next record is added to the same list, so fetch them afresh
    // for each key.
    SignalsInfo *Signal() { return curSignal < 0 ? nullptr : &im.m_aSignals[size_t(curSignal)]; }
    MessagesInfo *Message() { return curMessage < 0 ? nullptr : &im.m_aMessages[size_t(curMessage)]; }
    VirtDevsInfo *Device() { return curDevice < 0 ? nullptr : &im.m_aVirtDevs[size_t(curDevice)]; }

    long FindSignal(uint32_t id) const
    {
        const auto it = im.m_signalIndex.constFind(id);
        return it == im.m_signalIndex.constEnd() ? -1 : long(*it);
    }

    // false: the user terminated.
    bool Apply(QStringView key, QStringView value)
    {
        // "SignalID", "MessageID" and "DeviceName" each add a record and make it current; the
        // other keys fill current records or link them. The result is false solely when the user
        // ends the run at the change to the frame phase.
        const Key code = FieldCode(key);
        switch (code) {
        case Key::None: break;
        case Key::SignalID: {
            SignalsInfo s;
            bool whole = false;
            s.ulSignalId = ReadIntValue(value, &whole);
            s.bNumberUnread = !whole;
            // A later signal with the same number is still stored and filled by the keys after it,
            // but FindSignal goes on giving the first. The insert comes before the push_back so
            // that size() is the new signal's place.
            if (!im.m_signalIndex.contains(s.ulSignalId)) // the first signal of a number is the one found
                im.m_signalIndex.insert(s.ulSignalId, im.m_aSignals.size());
            im.m_aSignals.push_back(std::move(s));
            curSignal = long(im.m_aSignals.size()) - 1;
            Step();
            break;
        }
        case Key::MessageID: {
            MessagesInfo m;
            bool whole = false;
            m.ulMessageId = ReadIntValue(value, &whole);
            m.bNumberUnread = !whole;
            // Unlike signals, messages with a repeated number are all listed; PlaceDeviceSignal
            // tries them in turn.
            im.m_messageIndex[m.ulMessageId].push_back(im.m_aMessages.size());
            im.m_aMessages.push_back(std::move(m));
            curMessage = long(im.m_aMessages.size()) - 1;
            // The first message ends the signal phase: the bar is filled, then restarted with a
            // target made for the frames. A cancel here makes ParseFile drop the records, the new
            // message included.
            if (!framePhase) {
                if (!Fill())
                    return false;
                framePhase = true;
                StartPhase(1000, QCoreApplication::translate("CUefImport", "Parsing Frame Information..."));
            }
            break;
        }
        case Key::DeviceName: {
            VirtDevsInfo d;
            d.szName = Field(ReadTextValue(value));
            im.m_aVirtDevs.push_back(std::move(d));
            curDevice = long(im.m_aVirtDevs.size()) - 1;
            // Grows by one for each "DeviceName" and each "MessageName"; RunImport sizes its bar
            // by it.
            ++im.m_nStepCount;
            break;
        }
        case Key::TxSignalID:
        case Key::RxSignalID:
            pendingSignal = ReadIntValue(value);
            txSignal = FindSignal(pendingSignal);
            // Stays set for the rest of the parse. PlaceDeviceSignal puts source addresses into
            // identifiers only while it is set.
            if (code == Key::TxSignalID)
                im.m_bTxSignals = 1;
            break;
        case Key::TxSignalPeriodicInterval:
            if (txSignal >= 0)
                im.m_aSignals[size_t(txSignal)].ulTxPeriod = ReadIntValue(value);
            break;
        case Key::DeviceSourceID:
            if (VirtDevsInfo *d = Device())
                d->ulDeviceSourceId = ReadHexAfterFirstDollar(value); // no whole number: 0, as when none is given
            break;
        // Placed at once with what is known now, so the signal, the message with its positions,
        // the device and its source address must all have been read before this key.
        case Key::TxSignalMessage: PlaceDeviceSignal(ReadIntValue(value)); break;
        default:
            // Relies on the order of the Key values: "SignalByteOrder" and those before it go to
            // the signal, later ones to the message.
            if (int(code) < int(Key::TxSignalPeriodicInterval))
                ApplySignalKey(code, key, value);
            else
                ApplyMessageKey(code, key, value);
            break;
        }
        return true;
    }

    void ApplySignalKey(Key code, QStringView key, QStringView value)
    {
        SignalsInfo *s = Signal();
        if (s == nullptr)
            return;
        switch (code) {
        case Key::SignalLongName: s->szLongName = Field(ReadTextValue(value), 50); break;
        case Key::SignalShortName: s->szShortName = Field(ReadTextValue(value), 25); break;
        case Key::SignalLength: {
            bool whole = false;
            s->ulLength = ReadIntValue(value, &whole);
            // Collected with |=, so a number that reads well cannot clear the mark an earlier bad
            // one set, such as an unreadable "SignalID".
            s->bNumberUnread |= !whole;
            break;
        }
        case Key::SignalDataType: s->lDataType = DataTypeCode(ReadTextValue(value)); break;
        case Key::SignalEncapsulated:
            // Sets the flag but never clears it: an N after a Y changes nothing.
            if (ReadYesNoValue(value) != 0)
                s->bEncapsulated = 1;
            break;
        case Key::SignalComment: s->szComment = Field(ReadTextValue(value), 50); break;
        case Key::SignalNumericUnits: s->szNumericUnits = Field(ReadTextValue(value)); break;
        case Key::SignalNumericResolution: s->fResolution = ReadFloatValue(value); break;
        case Key::SignalNumericOffset: s->fOffset = ReadFloatValue(value); break;
        case Key::SignalState: {
            SignalStateInfo state;
            state.read = ReadStateValue(key, &state.lValue);
            state.szText = Field(ReadTextValue(value));
            // The text as written is kept just for a value that was not taken, so the state can
            // still be named.
            if (state.read != ValueRead::Taken)
                state.szWritten = StateValueText(key);
            s->aStates.push_back(std::move(state));
            break;
        }
        case Key::SignalByteOrder:
            s->szByteOrder = Field(ReadTextValue(value), 50);
            store->m_bByteOrderGiven = 1;
            // The first byte order read becomes that of the import. Each later one is compared
            // with it as exact text, and one difference marks the file as mixed for good.
            if (im.m_bByteOrderSeen == 0) {
                store->m_strImportByteOrder = s->szByteOrder;
                im.m_bByteOrderSeen = 1;
            } else if (s->szByteOrder != store->m_strImportByteOrder) {
                store->m_bMixedByteOrder = 1;
            }
            break;
        default: break;
        }
    }

    // A position key's numbers, and the key as written when one of them does not read.
    static SignalPosInfo ReadPosition(QStringView key, QStringView value)
    {
        // A position whose start bit or signal number is no whole number of its field is kept as written: the
        // conversion leaves it out and names it, rather than placing some signal at some bit.
        bool bitWhole = false, signalWhole = false, altWhole = false;
        SignalPosInfo pos;
        // For "MessageStartBitPos (12) = 345" the start bit is 12 and the signal 345. The bit is
        // read in two ways, and both must succeed for szUnread to stay empty.
        pos.lStartBitPos = ReadIntInParens(key, &bitWhole);
        pos.ulSignalId = ReadIntValue(value, &signalWhole);
        pos.lStartBitPosAlt = ReadIntAfterParen(key, &altWhole);
        if (!bitWhole || !signalWhole || !altWhole)
            pos.szUnread = key.toString() + QStringLiteral(" = ") + Trim(CutComment(value)).toString();
        return pos;
    }

    void ApplyMessageKey(Key code, QStringView key, QStringView value)
    {
        MessagesInfo *m = Message();
        if (m == nullptr) {
            // A signal placed before any message is in no frame: kept for the import to name.
            if (code == Key::MessageStartBitPos) {
                SignalPosInfo pos = ReadPosition(key, value);
                // Written here even when the numbers read well, because RunImport names each of
                // these positions by this text.
                pos.szUnread = key.toString() + QStringLiteral(" = ") + Trim(CutComment(value)).toString();
                im.m_aPositionsOfNoMessage.push_back(std::move(pos));
            }
            return;
        }
        switch (code) {
        case Key::MessageSubnet: m->ulSubnet = im.GetSubnetIndex(ReadTextValue(value)); break;
        case Key::MessageCANID: {
            // In the frame phase the bar moves once per CAN identifier.
            Step();
            bool whole = false;
            m->ulCanId = ReadHexValue(value, &whole);
            m->bNumberUnread |= !whole;
            // From here bEmbeddedId is 1 with an empty list, so positions go to the message's own
            // list until the next "MessageEmbeddedID". The loop must move the positions over
            // before clear() drops them.
            if (IsDiagnosticId(m->ulCanId)) {
                m->bDiagnostic = 1;
                m->bEmbeddedId = 1;
                // The identifiers read so far are not the diagnostic message's; the signals placed under them
                // stay with the message, under none, for the conversion to name.
                for (EmbeddedIdInfo &e : m->aEmbeddedIds)
                    m->aSignalPos.insert(m->aSignalPos.end(), e.aSignalPos.begin(), e.aSignalPos.end());
                m->aEmbeddedIds.clear();
            }
            break;
        }
        case Key::MessageName:
            ++im.m_nStepCount;
            // The suffix uses the identifier as it stands now, so "MessageCANID" has to come
            // before "MessageName" to appear in it.
            m->szName = MakeFrameName(ReadTextValue(value), m->ulCanId);
            // The short name starts as the full one; a "MessageShortName" replaces it only when it
            // comes later.
            m->szShortName = m->szName;
            break;
        case Key::MessageShortName: m->szShortName = Field(ReadTextValue(value)); break;
        case Key::MessageEmbeddedID:
            m->bEmbeddedId = 1;
        {
            // An embedded identifier that is no whole number leaves its message out, as its CAN identifier does.
            bool whole = false;
            m->aEmbeddedIds.push_back({ReadHexValue(value, &whole), {}});
            m->bNumberUnread |= !whole;
        }
            break;
        case Key::MessageStartBitPos: {
            SignalPosInfo pos = ReadPosition(key, value);
            // With several embedded identifiers the positions go under the first. An empty list is
            // checked because a diagnostic message carries the flag before it has any identifier,
            // and front() on an empty vector is undefined.
            if (m->bEmbeddedId != 0 && !m->aEmbeddedIds.empty())
                m->aEmbeddedIds.front().aSignalPos.push_back(pos);
            else
                m->aSignalPos.push_back(pos);
            break;
        }
        case Key::MessagePadToEnd: m->bPadToEnd = uint32_t(ReadYesNoValue(value)); break;
        case Key::MessageFormat: m->szFormat = Field(ReadTextValue(value), 50); break;
        default: break;
        }
    }

    // "TxSignalMessage": the pending signal placed in message number messageId on the current device.
    void PlaceDeviceSignal(uint32_t messageId)
    {
        const uint32_t s = pendingSignal;
        const long signal = FindSignal(s);
        // Without an open device or a known signal the key has no effect, and no message source is
        // recorded.
        if (curDevice < 0 || signal < 0)
            return;
        const auto candidates = im.m_messageIndex.constFind(messageId);
        if (candidates == im.m_messageIndex.constEnd())
            return;
        long found = -1;
        const SignalPosInfo *pos = nullptr;
        const EmbeddedIdInfo *under = nullptr;
        // Messages sharing the number are tried in file order, and the first that holds the signal
        // is used.
        for (const size_t index : *candidates) {
            const MessagesInfo &m = im.m_aMessages[index];
            auto search = [&](const std::vector<SignalPosInfo> &list) {
                for (const SignalPosInfo &p : list)
                    if (p.ulSignalId == s)
                        return &p;
                return static_cast<const SignalPosInfo *>(nullptr);
            };
            // In a message with embedded identifiers only the positions under them count; its own
            // list is not searched.
            if (m.bEmbeddedId != 0) {
                for (const EmbeddedIdInfo &e : m.aEmbeddedIds) {
                    pos = search(e.aSignalPos);
                    if (pos != nullptr) {
                        under = &e;
                        break;
                    }
                }
            } else {
                pos = search(m.aSignalPos);
            }
            if (pos != nullptr) {
                found = long(index);
                break;
            }
        }
        if (found < 0)
            return;
        // pos and under point into m_aMessages, which CopyMessageForDevice may move. What is
        // needed from them is therefore copied into bitPos and ds before that call, and neither
        // may be used after it.
        const int32_t bitPos = pos->lStartBitPos;
        VirtDevSignalInfo ds;
        ds.ulSignalId = s;
        ds.bEmbedded = under != nullptr ? 1 : 0;
        ds.ulEmbeddedId = under != nullptr ? under->ulValue : 0;
        ds.strSignalName = im.m_aSignals[size_t(signal)].szLongName;
        const uint32_t source = Device()->ulDeviceSourceId;
        // The reference stays good to the end of the method, since nothing below adds to the
        // source list.
        MsgSourceInfo &pair = im.AddMsgSource(messageId, source);
        MessagesInfo *m = &im.m_aMessages[size_t(found)];
        if (m->ulCanId >= 0x800) {
            ds.ulIdType = 2;
            const uint32_t low = m->ulCanId & 0xFF;
            const uint32_t sourceByte = source & 0xFFu; // the identifier's low byte holds the address
            // A low byte of 0 is still free, so the message itself takes the address: 0x18FEF100
            // with source 0x21 becomes 0x18FEF121, and the name's suffix follows. The device's
            // next signal finds the low byte equal to its address and changes nothing.
            if (low == 0 && im.m_bTxSignals != 0) {
                m->ulCanId |= sourceByte;
                const QString suffix = QLatin1Char('_') + QString::asprintf("%08X", m->ulCanId);
                m->szName = Field(BeforeLastUnderscore(m->szName) + suffix);
                m->szShortName = Field(BeforeLastUnderscore(m->szShortName) + suffix);
            } else if (low != 0 && im.m_bTxSignals != 0 && low != sourceByte && pair.bNotCopied != 0) {
                pair.bNotCopied = 0;
                im.CopyMessageForDevice(size_t(found), source);
                m = &im.m_aMessages[size_t(found)]; // the list has grown
            }
        } else {
            ds.ulIdType = 1;
        }
        ds.ulCanId = m->ulCanId;
        ds.ulStartByte = uint32_t(bitPos / 8);
        // Bit 12 gives start byte 1 and start bit 7 - 4 = 3: within the byte the count is turned
        // round, so position 8 is bit 7 and position 15 is bit 0.
        ds.ulStartBit = uint32_t(7 - bitPos % 8);
        ds.ulBitPos = uint32_t(bitPos);
        VirtDevsInfo *d = Device();
        // Written at each placement, so the device ends up with the subnet of its last placed
        // signal.
        d->ulSubnet = m->ulSubnet;
        d->aSignals.push_back(std::move(ds));
    }
};

int CUefImport::ParseFile(const QString &uefPath, const QString &)
{
    // Returns 1 with the records ready for RunImport, or 0 with none. They are emptied first, so a
    // failed open cannot leave those of an earlier file behind.
    FreeRecords();
    // A request left by an earlier run (a confirmed cancel leaves it set) is not this parse's.
    TheApp().m_bCancelRequested = 0;
    m_nStepCount = 1;
    m_bByteOrderSeen = 0;
    m_bTxSignals = 0;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // These settings are shared with the rest of the program and are changed before the file is
    // opened, so they stay changed when the open fails.
    store->m_strImportByteOrder.clear();
    store->m_bMixedByteOrder = 0;
    store->m_bByteOrderGiven = 0;
    store->m_bDbcImport = 1;
    store->m_nMotorolaVariant = 0;
    store->m_bFormatOnlyOptions = 1;
    store->m_astrSubnetNames.clear();
    store->m_bDbGenerated = 0;

    QFile file(uefPath);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageService::Show(QCoreApplication::translate(
            "CUefImport", "Could not open the selected file. Database will not be generated."));
        return 0;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // Stateless because the file is decoded in one go: a sequence cut off at the end is an error,
    // not something held back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Must follow the conversion to QString, which is what runs the decoder. A single invalid
    // sequence, such as a lone byte 0xB0, makes the whole file be read again as Windows-1252;
    // plain ASCII counts as UTF-8.
    m_bUtf8 = !decoder.hasError();
    if (!m_bUtf8)
        text = platform::FromWindows1252(bytes);

    Parse parse(*this);
    parse.length = bytes.size();
    parse.StartPhase(1500, QCoreApplication::translate("CUefImport", "Parsing Signal Information..."));
    if (m_pProgress != nullptr)
        m_pProgress->SetCaption(QCoreApplication::translate("CUefImport", "UEF File Conversion..."));
    bool firstContent = true;
    // A view, as are the lines, keys and values cut from it, so text must not change while the
    // loop runs.
    const QStringView all(text);
    qsizetype start = 0;
    auto refuse = [this]() {
        FreeRecords();
        return 0;
    };
    while (start < all.size()) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = all.size();
        QStringView whole = all.mid(start, end - start);
        start = end + 1;
        if (whole.endsWith(QLatin1Char('\r')))
            whole.chop(1);
        // A line longer than one read goes on as the next line.
        do {
            // A line of 1000 characters is handled as pieces of 499, 499 and 2, each like a line
            // of its own.
            const QStringView line = whole.left(kLineLimit);
            whole = whole.mid(line.size());
            // In a do loop, continue goes to the test at the end. So a skipped piece does not drop
            // the rest of its line; that rest is looked at anew.
            if (line.startsWith(u"//") || line.startsWith(u"/*"))
                continue;
            const QStringView content = Trim(line);
            if (content.isEmpty())
                continue;
            if (parse.Cancelled())
                return refuse();
            // The first line with content has to name GeneratedOn, or the file is refused. The
            // line then passes on as an ordinary key, and FieldCode knows no such key.
            if (firstContent) {
                firstContent = false;
                if (!content.contains(u"GeneratedOn")) {
                    MessageService::Show(QCoreApplication::translate(
                        "CUefImport", "Invalid Uef file. Conversion process will be terminated."));
                    return refuse();
                }
            }
            // Split at the first '=', so a value may contain more of them.
            const qsizetype eq = content.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            const QStringView key = Trim(content.left(eq));
            if (key.isEmpty())
                continue;
            if (!parse.Apply(key, Trim(content.mid(eq + 1))))
                return refuse();
        } while (!whole.isEmpty());
    }
    // The estimate may exceed the records found, so the current phase is filled up here, and the
    // user can still cancel.
    if (!parse.Fill())
        return refuse();
    if (m_pProgress != nullptr)
        m_pProgress->SetStatus(QCoreApplication::translate("CUefImport", "Building Tavorlin database..."));
    return 1;
}

// Builds the database from the records of the last ParseFile and frees them at the end, so each
// run needs a new parse before it.
int CUefImport::RunImport(const QString &targetPath)
{
    if (m_pProgress != nullptr) {
        // The count starts at 1, hence the - 1: 3 devices and 40 message names make it 44 and the
        // range 0 to 43.
        m_pProgress->SetRange(0, m_nStepCount - 1);
        m_pProgress->SetStep(1);
        m_pProgress->SetPos(0);
        m_pProgress->SetCaption(QCoreApplication::translate("CUefImport", "UEF File Conversion..."));
        m_pProgress->SetStatus(QCoreApplication::translate("CUefImport", "Building Tavorlin database..."));
    }
    const qsizetype dot = targetPath.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? targetPath : targetPath.left(dot);
    int result = 0;
    {
        CDbImporter importer;
        importer.m_pProgress = m_pProgress;
        importer.m_bLogUtf8 = m_bUtf8;
        // A signal placed before any message is in no frame of any database.
        for (const SignalPosInfo &pos : m_aPositionsOfNoMessage) {
            importer.m_leftOut.LeaveOut(kItemSignal, pos.szUnread + QStringLiteral(" (it comes before any message)"));
            // When the lost signal is known and of the ENM type, its states are lost with it and
            // are counted as values left out.
            const auto it = m_signalIndex.constFind(pos.ulSignalId);
            if (it != m_signalIndex.constEnd() && m_aSignals[*it].lDataType == kTypeEnm)
                importer.m_leftOut.LeftOutWith(kItemValue, int(m_aSignals[*it].aStates.size()));
        }
        result = importer.ConvertUefFile(base, m_aMessages, m_aSignals, m_aVirtDevs);
        // Copied out before the block ends and the importer with its list is destroyed.
        m_leftOut = importer.m_leftOut;
    }
    if (m_pProgress != nullptr && m_pProgress->HasWindow())
        m_pProgress->End(result != 0);
    FreeRecords();
    return result;
}
