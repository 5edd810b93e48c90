// The signal, comment, value-table and signal-type lines of pass 3 of the DBC reader.
#include "database/import/DbcImporter.h"

#include "database/import/DbcText.h"
#include "framework/OzmGlobalsMgr.h"

#include <algorithm>

using namespace dbctext;

namespace {

// The keywords pass 3 dispatches these statements on; each statement begins with its keyword.
constexpr std::string_view kFrameCommentKeyword = "CM_ BO_";
constexpr std::string_view kSignalCommentKeyword = "CM_ SG_";
constexpr std::string_view kValueTableKeyword = "VAL_";

// The indicator of a name part: the text from its first blank on (empty without a blank).
QByteArrayView IndicatorOf(QByteArrayView namePart)
{
    const qsizetype blank = IndexOf(namePart, ' ');
    return blank < 0 ? QByteArrayView() : namePart.sliced(blank);
}

// text without every occurrence of what.
QByteArray Without(QByteArrayView text, QByteArrayView what)
{
    QByteArray copy = text.toByteArray();
    copy.replace(what, QByteArrayView());
    return copy;
}

// The text of a comment line after its identifier (and signal name): without its double quotes and semicolons,
// leading white space removed.
QByteArray CommentText(QByteArrayView rest)
{
    QByteArray comment = rest.toByteArray();
    comment.replace('"', QByteArrayView()).replace(';', QByteArrayView());
    return TrimLeft(comment).toByteArray();
}

// The first c in [from, end), null when there is none. The gaps between the delimiters of a signal line are a
// few bytes, where a plain loop is cheaper than a library search per delimiter.
inline const char *FindByte(const char *from, const char *end, char c)
{
    for (; from < end; ++from)
        if (*from == c)
            return from;
    return nullptr;
}

// The largest frame holds 64 bytes; a value is read into 64 bits.
constexpr uint32_t kMaxDbcStartBit = 64 * 8 - 1;
constexpr uint32_t kMaxDbcLength = 64;

inline QByteArrayView Span(const char *from, const char *to)
{
    return QByteArrayView(from, to - from);
}

// CommentText decoded. An ASCII text (nearly every comment) is decoded as it is read, without the copies; the
// double quotes, semicolons and white space taken out are ASCII in either encoding, so the text is the same.
QString DecodedCommentText(QByteArrayView rest, bool utf8)
{
    if (IsAscii(rest)) {
        const char *p = rest.data();
        const char *const end = p + rest.size();
        while (p < end && (IsSpace(*p) || *p == '"' || *p == ';'))
            ++p;
        if (p < end) {
            QString text(end - p, Qt::Uninitialized);
            char16_t *out = reinterpret_cast<char16_t *>(text.data());
            char16_t *const first = out;
            for (; p < end; ++p)
                if (*p != '"' && *p != ';')
                    *out++ = char16_t(*p);
            text.resize(out - first);
            return text;
        }
    }
    return DecodeText(CommentText(rest), utf8);
}

// A value of a value list: the word before the next blank, or before a double quote that follows it without a
// blank (in "2\"text\"" the value 2 has the text "text": blanks between a value and its text may be left out).
// A double quote always opens a text: where one stands first there is no value (empty), and the list ends.
QByteArrayView NextValueToken(QByteArrayView text, QByteArrayView *rest)
{
    const qsizetype quote = IndexOf(text, '"');
    if (quote == 0) {
        *rest = text;
        return {};
    }
    const qsizetype blank = IndexOf(text, ' ');
    if (quote > 0 && (blank < 0 || quote < blank)) {
        *rest = text.sliced(quote);
        return text.first(quote);
    }
    return NextToken(text, rest);
}

// The pairs of a value list as the value-table reader walks them: a value token, then a text from the character
// after it to the next double quote that is not escaped.
int ValuePairs(QByteArrayView pairs)
{
    if (pairs.endsWith(';'))
        pairs.chop(1);
    QByteArray copy;
    if (IndexOf(pairs, ';') >= 0) {
        copy = pairs.toByteArray();
        copy.replace(';', ' ');
        pairs = copy;
    }
    int count = 0;
    QByteArrayView remainder = Trim(pairs);
    while (!remainder.isEmpty()) {
        const QByteArrayView token = NextValueToken(remainder, &remainder);
        // A value without its text ends the list.
        if (token.isEmpty() || remainder.isEmpty() || remainder[0] != '"')
            break;
        remainder = remainder.sliced(1);
        qsizetype quote = IndexOf(remainder, '"');
        while (quote > 0 && QuoteEscaped(remainder, quote))
            quote = IndexOf(remainder, '"', quote + 1);
        ++count;
        remainder = quote < 0 ? QByteArrayView() : TrimLeft(remainder.sliced(quote + 1));
    }
    return count;
}

// Whether the signal's bits lie inside a frame of byteCount bytes. Intel ("@1") counts up from its start bit;
// Motorola ("@0") starts at its most significant bit and goes down each byte, then on to the next byte's bit 7: in
// the frame's bits as a big-endian row, that start is (byte * 8 + 7 - bit) and the signal ends length - 1 further.
bool LiesInFrame(const VectorSignalNode &signal, int byteCount)
{
    const int64_t bits = int64_t(std::max(byteCount, 0)) * 8;
    const int64_t start = signal.iStartBit, length = signal.iLength;
    if (signal.szByteOrder.Text() == QLatin1String("MOTOROLA"))
        return (start / 8) * 8 + (7 - start % 8) + length <= bits;
    return start + length <= bits;
}

} // namespace

bool CDbcImporter::IsPlainSignalPart(QByteArrayView part)
{
    const qsizetype blank = IndexOf(part, ' ');
    if (blank < 0 || part.sliced(blank + 1).isEmpty())
        return true;
    return IndexOf(part, 'M') < 0 && IndexOf(part, 'm') < 0;
}

bool CDbcImporter::IsMultiplexedSignalPart(QByteArrayView part)
{
    return IndexOf(IndicatorOf(part), 'm') >= 0;
}

bool CDbcImporter::IsMultiplexorPart(QByteArrayView part)
{
    return Trim(IndicatorOf(part)) == "M";
}

bool CDbcImporter::GetMultiplexValue(QByteArrayView part, uint32_t *value, bool *extended)
{
    const QByteArray digits = Without(IndicatorOf(part), "m");
    const QByteArrayView text = TrimLeft(digits);
    qsizetype i = 0;
    uint64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10u + uint64_t(text[i] - '0');
        if (v > 0xFFFFFFFFull)
            return false;
    }
    // Only white space or the mark of a switch that is itself switched ("m3M") may follow the digits.
    const QByteArrayView after = Trim(text.sliced(i));
    if ((!after.isEmpty() && after != "M") || i == 0)
        return false;
    *value = uint32_t(v);
    *extended = !after.isEmpty();
    return true;
}

const char *CDbcImporter::ParseSignalLine(QByteArrayView line, qsizetype colon, VectorSignalNode *signal,
                                         QByteArrayView nameBytes)
{
    QString name = Decode(nameBytes);
    signal->szAcronym = name;
    if (m_longNames.isEmpty()) {
        signal->szSignalName = std::move(name);
    } else {
        const QString longName = GetSignalLongName(pFrameTail->uiFrameId, name);
        signal->szSignalName = longName.isEmpty() ? name : longName;
    }
    const FieldsRead read = ReadSignalFields(line, colon, signal);
    if (read.numberProblem)
        return read.numberProblem;
    // A signal the database cannot hold is left out whole: it records no byte order either. A start bit or length
    // that did not read keeps its start value in the model, as every number that does not read.
    if (const char *problem =
            VectorSignalFieldProblem(read.length ? signal->iLength : 1, read.startBit ? signal->iStartBit : 0,
                                     signal->dFactor, signal->dOffset, signal->dMinimum, signal->dMaximum))
        return problem;
    // A signal must lie in its frame's bytes, or no frame ever decodes it (a frame of DLC 0 holds none).
    if (read.startBit && read.length && !LiesInFrame(*signal, pFrameTail->iByteCount))
        return "it lies outside its frame's bytes";
    if (!signal->szByteOrder.IsEmpty()) {
        static const QString intel = QStringLiteral("Intel"), motorola = QStringLiteral("Motorola");
        const QString &dbOrder = signal->szByteOrder.Text().front() == QLatin1Char('I') ? intel : motorola;
        if (g_strDbByteOrder != dbOrder)
            g_strDbByteOrder = dbOrder;
    }
    COzmGlobalsMgr *globals = COzmGlobalsMgr::GetInstance();
    if (!bByteOrderSeen) {
        globals->m_strImportByteOrder = signal->szByteOrder;
        bByteOrderSeen = 1;
    } else if (signal->szByteOrder.Text() != globals->m_strImportByteOrder) {
        globals->m_bMixedByteOrder = 1;
    }
    return nullptr;
}

CDbcImporter::FieldsRead CDbcImporter::ReadSignalFields(QByteArrayView line, qsizetype colon,
                                                        VectorSignalNode *signal)
{
    FieldsRead read;
    if (colon < 0)
        return read;
    // One walk from the ':' to the end: every delimiter is looked for after the previous one, and a missing one
    // leaves the walk where it was.
    const char *p = line.data() + colon + 1;
    const char *const end = line.data() + line.size();
    // The whole text between two delimiters is the number, white space around it aside: one that is not (or
    // lies beyond what the database stores) leaves the signal out rather than keeping its first digits.
    if (const char *bar = FindByte(p, end, '|')) {
        read.startBit = ReadUnsignedField(Span(p, bar), kMaxDbcStartBit, &signal->iStartBit);
        if (!read.startBit)
            read.numberProblem = "its start bit is not 0 to 511";
        p = bar + 1;
    }
    const char *at = FindByte(p, end, '@');
    if (!at)
        return read;
    read.length = ReadUnsignedField(Span(p, at), kMaxDbcLength, &signal->iLength) && signal->iLength >= 1;
    if (!read.length && !read.numberProblem)
        read.numberProblem = "its length is not 1 to 64 bits";
    p = at + 1;

    // The byte order and the sign are the two characters right after '@'; a '+' or '-' further on (in a limit's
    // exponent, in the unit) is no part of them.
    const char order = end - p < 1 ? '\0' : p[0];
    const char sign = end - p < 2 ? '\0' : p[1];
    if (sign == '+')
        signal->bSigned = 0;
    else if (sign == '-')
        signal->bSigned = 1;
    if (order == '1' || order == '0') {
        static const QString intelWord = QStringLiteral("INTEL"), motorolaWord = QStringLiteral("MOTOROLA");
        signal->szByteOrder = order == '1' ? intelWord : motorolaWord;
        signal->iBitInByte = signal->iStartBit % 8;
        signal->iByteIndex = signal->iStartBit / 8;
    }

    double value = 0.0;
    if (const char *open = FindByte(p, end, '(')) {
        p = open + 1;
        if (const char *comma = FindByte(p, end, ',')) {
            if (ReadDoubleField(Span(p, comma), &value))
                signal->dFactor = value;
            p = comma + 1;
            if (const char *close = FindByte(p, end, ')')) {
                if (ReadDoubleField(Span(p, close), &value))
                    signal->dOffset = value;
                p = close + 1;
            }
        }
    }
    if (const char *bracket = FindByte(p, end, '[')) {
        p = bracket + 1;
        if (const char *sep = FindByte(p, end, '|')) {
            if (ReadDoubleField(Span(p, sep), &value))
                signal->dMinimum = value;
            p = sep + 1;
            if (const char *close = FindByte(p, end, ']')) {
                if (ReadDoubleField(Span(p, close), &value))
                    signal->dMaximum = value;
                p = close + 1;
            }
        }
    }
    if (const char *q1 = FindByte(p, end, '"')) {
        if (const char *q2 = FindByte(q1 + 1, end, '"'))
            signal->szUnit = DecodeShared(Trim(Span(q1 + 1, q2)));
    }
    return read;
}

void CDbcImporter::ParseMultiplexedSignalLine(QByteArrayView line, qsizetype colon, QByteArrayView part,
                                              uint32_t value, int lineNumber)
{
    // The signal is read before anything of the frame changes: one left out leaves the frame as it was.
    auto *signal = new VectorSignalNode;
    if (const char *problem = ParseSignalLine(line, colon, signal, Before(part, ' '))) {
        LeaveOutSignal(signal, lineNumber, line, problem);
        return;
    }
    pFrameTail->bMultiplexed = 1;
    pCurModeGroup = ModeGroupOfLastFrame(value);
    LastFrameGroup &group = m_lastFrameGroups[pCurModeGroup->uiModeValue];
    (group.lastSignal ? group.lastSignal->pNext : pCurModeGroup->pSignals) = signal;
    group.lastSignal = signal;
    // The value-table look-up finds the signal of a name in the first group that holds one, as a walk of the
    // groups in their order would.
    ModeSignalEntry &known = m_modeSignalsByName[ModeSignalKey{pFrameTail, signal->szAcronym.Text()}];
    if (!known.signal || group.ordinal < known.groupOrdinal)
        known = ModeSignalEntry{signal, group.ordinal};
}

void CDbcImporter::LeaveOutSignal(VectorSignalNode *signal, int lineNumber, QByteArrayView line, const char *problem)
{
    m_fieldsLeftOut.append(pFrameTail->szFrameName.Text() + QLatin1Char('.') + signal->szAcronym.Text());
    m_namedLeftOut.append(LeftOutEntry(pFrameTail->uiFrameId,
                                       pFrameTail->szFrameName.Text() + QLatin1Char('.') + signal->szAcronym.Text(),
                                       QLatin1String(problem)));
    ++m_anParseItems[kItemSignal];
    m_leftOutSignals.insert({pFrameTail->uiFrameId, signal->szAcronym.Text()});
    RecordLineProblem(lineNumber, line, QStringLiteral("Signal not imported: ") + QLatin1String(problem));
    delete signal;
}

VectorModeGroup *CDbcImporter::ModeGroupOfLastFrame(uint32_t value)
{
    const auto known = m_lastFrameGroups.constFind(value);
    if (known != m_lastFrameGroups.cend())
        return known->group;
    auto *group = new VectorModeGroup;
    group->uiModeValue = value;
    (m_lastGroup ? m_lastGroup->pNext : pFrameTail->pModeGroups) = group;
    m_lastGroup = group;
    m_lastFrameGroups.insert(value, LastFrameGroup{group, nullptr, int(m_lastFrameGroups.size())});
    return group;
}

void CDbcImporter::ForgetLastFrameGroups()
{
    m_lastFrameGroups.clear();
    m_lastGroup = nullptr;
}

VectorFrameNode *CDbcImporter::FindFrame(uint32_t id) const
{
    return m_firstFrameById.value(id);
}

VectorSignalNode *CDbcImporter::FindPlainSignal(VectorFrameNode *frame, const QString &acronym)
{
    // The index of a frame's plain signals is made at its first look-up and extended by the signals read since;
    // it keeps the first signal of each name, as a walk from the first signal finds it.
    PlainSignalIndex &index = m_plainSignalsByName[frame];
    for (VectorSignalNode *s = index.last ? index.last->pNext : frame->pSignals; s; s = s->pNext) {
        if (!index.byName.contains(s->szAcronym))
            index.byName.insert(s->szAcronym, s);
        index.last = s;
    }
    return index.byName.value(acronym);
}

void CDbcImporter::ParseFrameComment(QByteArrayView line)
{
    // Only the keyword the statement begins with goes: the same words in the text are part of it.
    const QByteArrayView text = line.sliced(kFrameCommentKeyword.size());
    QByteArrayView rest;
    const QByteArrayView idToken = NextToken(TrimLeft(text), &rest);
    uint32_t id = 0;
    if (!ReadFrameId(idToken, &id))
        return;
    VectorFrameNode *frame = FindFrame(id);
    if (!frame)
        return;
    frame->szComment = DecodedCommentText(rest, m_utf8);
}

void CDbcImporter::ParseSignalComment(QByteArrayView line)
{
    const QByteArrayView text = line.sliced(kSignalCommentKeyword.size());
    QByteArrayView rest;
    const QByteArrayView idToken = NextToken(TrimLeft(text), &rest);
    const QByteArrayView nameToken = NextToken(rest, &rest);
    uint32_t id = 0;
    if (!ReadFrameId(idToken, &id))
        return;
    VectorFrameNode *frame = FindFrame(id);
    if (!frame)
        return;
    VectorSignalNode *signal = FindPlainSignal(frame, Decode(nameToken));
    if (!signal)
        return;
    signal->szComment = DecodedCommentText(rest, m_utf8);
}

void CDbcImporter::ParseValueDescriptions(QByteArrayView line, int lineNumber)
{
    // Only the keyword the statement begins with goes: a name or a text that holds "VAL_" keeps it.
    const QByteArrayView text = line.sliced(kValueTableKeyword.size());
    QByteArrayView rest;
    const QByteArrayView idToken = NextToken(TrimLeft(text), &rest);
    // The name ends at a blank or at a double quote, which opens a text and is never part of a name.
    const QByteArrayView nameToken = NextValueToken(rest, &rest);
    uint32_t id = 0;
    if (!ReadFrameId(idToken, &id)) {
        // Digits that are no identifier (beyond 32 bits): the value texts of no frame, named. A token of no
        // digits names an environment variable, whose values this import does not take.
        const bool digits =
            !idToken.isEmpty() && std::all_of(idToken.begin(), idToken.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int pairs = digits ? ValuePairs(TrimRight(rest)) : 0;
        if (pairs > 0) {
            m_anParseItems[kItemValue] += pairs;
            m_namedLeftOut.append(QStringLiteral("VAL_ ") + Decode(idToken) + QLatin1Char(' ') + Decode(nameToken) +
                                  QStringLiteral(" (its identifier is not a whole number from 0 to 4294967295)"));
            RecordLineProblem(lineNumber, line,
                              QStringLiteral("Value descriptions not imported: its identifier is not a whole number "
                                             "from 0 to 4294967295"));
        }
        return;
    }
    VectorFrameNode *frame = FindFrame(id);
    const QString name = Decode(nameToken);
    VectorSignalNode *signal = frame ? FindPlainSignal(frame, name) : nullptr;
    if (frame && !signal && frame->bMultiplexed)
        signal = m_modeSignalsByName.value(ModeSignalKey{frame, name}).signal;
    if (!signal) {
        // The value texts of a signal left out, or of a frame left out, go with it (it is named); those of a
        // signal or frame the file does not have go with their line, named once.
        const int pairs = ValuePairs(TrimRight(rest));
        m_anParseItems[kItemValue] += pairs;
        if (pairs == 0 || m_leftOutSignals.contains({id, name}) || (!frame && m_leftOutFrameIds.contains(id)))
            return;
        const QString why = frame ? QStringLiteral("its frame has no signal of that name")
                                  : QStringLiteral("no frame of that identifier is imported");
        m_namedLeftOut.append(QStringLiteral("VAL_ ") + Decode(idToken) + QLatin1Char(' ') + name +
                              QStringLiteral(" (") + why + QLatin1Char(')'));
        RecordLineProblem(lineNumber, line, QStringLiteral("Value descriptions not imported: ") + why);
        return;
    }
    // A ';' reads as a blank; the one that ends the statement is simply left off.
    QByteArray pairsCopy;
    QByteArrayView pairs = TrimRight(rest);
    if (pairs.endsWith(';'))
        pairs.chop(1);
    if (IndexOf(pairs, ';') >= 0) {
        pairsCopy = pairs.toByteArray();
        pairsCopy.replace(';', ' ');
        pairs = pairsCopy;
    }
    // A second value-table line for the signal appends its pairs to the first; only this function adds values.
    ValueTextNode *&tail = m_valueTails[signal];
    ValueTextNode **link = tail ? &tail->pNext : &signal->pValues;
    // A pair is a value and its text: a value with nothing after it (the statement's end) gives none.
    QByteArrayView remainder = Trim(pairs);
    while (!remainder.isEmpty()) {
        const QByteArrayView token = NextValueToken(remainder, &remainder);
        if (token.isEmpty() && !remainder.isEmpty() && remainder[0] == '"') {
            // A text where a value should stand: the list ends there.
            RecordLineProblem(lineNumber, line,
                              QStringLiteral("Value descriptions not read: a text stands where a value of signal %1 "
                                             "should")
                                  .arg(signal->szAcronym.Text()));
            break;
        }
        if (token.isEmpty() || remainder.isEmpty())
            break;
        if (remainder[0] != '"') {
            // A value without its text: the list ends there, and what follows is not read as value texts.
            RecordLineProblem(lineNumber, line,
                              QStringLiteral("Value descriptions not read: the value %1 of signal %2 has no text")
                                  .arg(Decode(token), signal->szAcronym.Text()));
            break;
        }
        // The value as written: taken only when the whole token is a decimal whole number the Value column holds.
        int64_t value = 0;
        const ValueRead read = ReadValueNumber(token, 10, &value);
        remainder = remainder.sliced(1); // the opening double quote
        // The text ends at the next double quote that is not escaped; an escaped one (\") is part of the text.
        qsizetype quote = IndexOf(remainder, '"');
        while (quote > 0 && QuoteEscaped(remainder, quote))
            quote = IndexOf(remainder, '"', quote + 1);
        QByteArrayView entryText = quote < 0 ? remainder : remainder.first(quote);
        const QByteArrayView after = quote < 0 ? QByteArrayView() : remainder.sliced(quote + 1);
        while (!entryText.isEmpty() && entryText[0] == ' ')
            entryText = entryText.sliced(1);
        if (read != ValueRead::Taken) {
            // No whole number, or beyond what the Value column holds exactly: the entry is left out, not stored
            // as another value.
            const QString written = Decode(token);
            m_valuesLeftOut.append(frame->szFrameName.Text() + QLatin1Char('.') + signal->szAcronym.Text() +
                                   QLatin1Char(' ') + written);
            m_namedLeftOut.append(LeftOutEntry(frame->uiFrameId,
                                               frame->szFrameName.Text() + QLatin1Char('.') +
                                                   signal->szAcronym.Text() + QLatin1Char(' ') + written,
                                               read == ValueRead::NotANumber
                                                   ? QStringLiteral("its value is not a whole number")
                                                   : QStringLiteral("its value cannot be stored exactly")));
            ++m_anParseItems[kItemValue];
            RecordLineProblem(lineNumber, line,
                              (read == ValueRead::NotANumber
                                   ? QStringLiteral("Value description not imported: the value %1 of signal %2 is "
                                                    "not a whole number")
                                   : QStringLiteral("Value description not imported: the value %1 of signal %2 "
                                                    "cannot be stored exactly"))
                                  .arg(written, signal->szAcronym.Text()));
            remainder = TrimLeft(after);
            continue;
        }
        auto *entry = new ValueTextNode;
        entry->lValue = value;
        if (Has(entryText, "\\\""))
            entry->strText = Decode(entryText.toByteArray().replace("\\\"", "\""));
        else
            entry->strText = Decode(entryText);
        *link = entry;
        link = &entry->pNext;
        tail = entry;
        remainder = TrimLeft(after);
    }
}

void CDbcImporter::ReadSignalTypeAttribute(QByteArrayView line)
{
    QByteArrayView rest = DropTokens(TrimLeft(line), 3);
    const QByteArrayView idToken = NextToken(rest, &rest);
    const QByteArrayView nameToken = NextToken(rest, &rest);
    const qsizetype q1 = IndexOf(rest, '"');
    const qsizetype q2 = q1 < 0 ? -1 : IndexOf(rest, '"', q1 + 1);
    if (q2 < 0)
        return;
    uint32_t id = 0;
    if (!ReadFrameId(idToken, &id))
        return;
    VectorFrameNode *frame = FindFrame(id);
    if (!frame)
        return;
    VectorSignalNode *signal = FindPlainSignal(frame, Decode(nameToken));
    if (signal)
        signal->iDataType = DataTypeFromName(Decode(rest.sliced(q1 + 1, q2 - q1 - 1)));
}
