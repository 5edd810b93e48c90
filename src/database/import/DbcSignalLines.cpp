// The signal, comment, value-table and signal-type lines of pass 3 of the DBC reader.
#include "database/import/DbcImporter.h"

#include "database/import/DbcText.h"
#include "framework/OzmGlobalsMgr.h"

using namespace dbctext;

namespace {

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

uint32_t CDbcImporter::GetMultiplexValue(QByteArrayView part)
{
    const QByteArray digits = Without(IndicatorOf(part), "m");
    const QByteArrayView text = TrimLeft(digits);
    qsizetype i = 0;
    uint64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10u + uint64_t(text[i] - '0');
        if (v > 0xFFFFFFFFull)
            return 0xFFFFFFFFu;
    }
    return i == 0 ? 0xFFFFFFFFu : uint32_t(v);
}

void CDbcImporter::ParseSignalLine(QByteArrayView line, qsizetype colon, VectorSignalNode *signal,
                                   QByteArrayView nameBytes)
{
    const QString name = Decode(nameBytes);
    const QString longName = GetSignalLongName(pFrameTail->uiFrameId, name);
    signal->szSignalName = longName.isEmpty() ? name : longName;
    signal->szAcronym = name;

    if (colon < 0)
        return;
    QByteArrayView rest = line.sliced(colon + 1);
    uint32_t number = 0;
    const qsizetype bar = IndexOf(rest, '|');
    if (bar >= 0) {
        if (ReadInt32(Trim(rest.first(bar)), &number))
            signal->iStartBit = int32_t(number);
        rest = rest.sliced(bar + 1);
    }
    const qsizetype at = IndexOf(rest, '@');
    if (at < 0)
        return;
    if (ReadInt32(Trim(rest.first(at)), &number))
        signal->iLength = int32_t(number);
    rest = rest.sliced(at + 1);

    // The byte order and the sign are the two characters right after '@'; a '+' or '-' further on (in a limit's
    // exponent, in the unit) is no part of them.
    const char order = rest.isEmpty() ? '\0' : rest[0];
    const char sign = rest.size() < 2 ? '\0' : rest[1];
    if (sign == '+')
        signal->bSigned = 0;
    else if (sign == '-')
        signal->bSigned = 1;
    if (order == '1' || order == '0') {
        static const QString intelWord = QStringLiteral("INTEL"), motorolaWord = QStringLiteral("MOTOROLA");
        static const QString intel = QStringLiteral("Intel"), motorola = QStringLiteral("Motorola");
        signal->szByteOrder = order == '1' ? intelWord : motorolaWord;
        const QString &dbOrder = order == '1' ? intel : motorola;
        if (g_strDbByteOrder != dbOrder)
            g_strDbByteOrder = dbOrder;
        signal->iBitInByte = signal->iStartBit % 8;
        signal->iByteIndex = signal->iStartBit / 8;
    }
    COzmGlobalsMgr *globals = COzmGlobalsMgr::GetInstance();
    if (!bByteOrderSeen) {
        globals->m_strImportByteOrder = signal->szByteOrder;
        bByteOrderSeen = 1;
    } else if (signal->szByteOrder.Text() != globals->m_strImportByteOrder) {
        globals->m_bMixedByteOrder = 1;
    }

    double value = 0.0;
    const qsizetype open = IndexOf(rest, '(');
    if (open >= 0) {
        rest = rest.sliced(open + 1);
        const qsizetype comma = IndexOf(rest, ',');
        if (comma >= 0) {
            if (ReadDouble(Trim(rest.first(comma)), &value))
                signal->dFactor = value;
            rest = rest.sliced(comma + 1);
            const qsizetype close = IndexOf(rest, ')');
            if (close >= 0) {
                if (ReadDouble(Trim(rest.first(close)), &value))
                    signal->dOffset = value;
                rest = rest.sliced(close + 1);
            }
        }
    }
    const qsizetype bracket = IndexOf(rest, '[');
    if (bracket >= 0) {
        rest = rest.sliced(bracket + 1);
        const qsizetype sep = IndexOf(rest, '|');
        if (sep >= 0) {
            if (ReadDouble(Trim(rest.first(sep)), &value))
                signal->dMinimum = value;
            rest = rest.sliced(sep + 1);
            const qsizetype close = IndexOf(rest, ']');
            if (close >= 0) {
                if (ReadDouble(Trim(rest.first(close)), &value))
                    signal->dMaximum = value;
                rest = rest.sliced(close + 1);
            }
        }
    }
    const qsizetype q1 = IndexOf(rest, '"');
    if (q1 >= 0) {
        const qsizetype q2 = IndexOf(rest, '"', q1 + 1);
        if (q2 >= 0)
            signal->szUnit = DecodeShared(Trim(rest.sliced(q1 + 1, q2 - q1 - 1)));
    }
}

void CDbcImporter::ParseMultiplexedSignalLine(QByteArrayView line, qsizetype colon, QByteArrayView part)
{
    auto *signal = new VectorSignalNode;
    LastFrameGroup &group = m_lastFrameGroups[pCurModeGroup->uiModeValue];
    (group.lastSignal ? group.lastSignal->pNext : pCurModeGroup->pSignals) = signal;
    group.lastSignal = signal;
    ParseSignalLine(line, colon, signal, Before(part, ' '));
    // The value-table look-up finds the signal of a name in the first group that holds one, as a walk of the
    // groups in their order would.
    ModeSignalEntry &known = m_modeSignalsByName[ModeSignalKey{pFrameTail, signal->szAcronym.Text()}];
    if (!known.signal || group.ordinal < known.groupOrdinal)
        known = ModeSignalEntry{signal, group.ordinal};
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
    const QByteArray text = Without(line, "CM_ BO_");
    QByteArrayView rest;
    const QByteArrayView idToken = NextToken(TrimLeft(text), &rest);
    uint32_t id = 0;
    if (!ReadInt32(idToken, &id))
        return;
    VectorFrameNode *frame = FindFrame(id);
    if (!frame)
        return;
    frame->szComment = Decode(CommentText(rest));
}

void CDbcImporter::ParseSignalComment(QByteArrayView line)
{
    const QByteArray text = Without(line, "CM_ SG_");
    QByteArrayView rest;
    const QByteArrayView idToken = NextToken(TrimLeft(text), &rest);
    const QByteArrayView nameToken = NextToken(rest, &rest);
    uint32_t id = 0;
    if (!ReadInt32(idToken, &id))
        return;
    VectorFrameNode *frame = FindFrame(id);
    if (!frame)
        return;
    VectorSignalNode *signal = FindPlainSignal(frame, Decode(nameToken));
    if (!signal)
        return;
    signal->szComment = Decode(CommentText(rest));
}

void CDbcImporter::ParseValueDescriptions(QByteArrayView line)
{
    // Every "VAL_" goes; nearly always the keyword is the only one, and the line is read in place.
    QByteArray copy;
    QByteArrayView text = line.sliced(4);
    if (Has(text, "VAL_")) {
        copy = Without(line, "VAL_");
        text = copy;
    }
    QByteArrayView rest;
    const QByteArrayView idToken = NextToken(TrimLeft(text), &rest);
    const QByteArrayView nameToken = NextToken(rest, &rest);
    uint32_t id = 0;
    if (!ReadInt32(idToken, &id))
        return;
    VectorFrameNode *frame = FindFrame(id);
    if (!frame)
        return;
    const QString name = Decode(nameToken);
    VectorSignalNode *signal = FindPlainSignal(frame, name);
    if (!signal && frame->bMultiplexed)
        signal = m_modeSignalsByName.value(ModeSignalKey{frame, name}).signal;
    if (!signal)
        return;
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
    uint32_t value = 0;
    while (!remainder.isEmpty()) {
        const QByteArrayView token = NextToken(remainder, &remainder);
        if (token.isEmpty() || remainder.isEmpty())
            break;
        ReadInt32(token, &value);
        remainder = remainder.isEmpty() ? remainder : TrimLeft(remainder.sliced(1)); // the opening double quote
        // The text ends at the next double quote that is not escaped; an escaped one (\") is part of the text.
        qsizetype quote = IndexOf(remainder, '"');
        while (quote > 0 && remainder[quote - 1] == '\\')
            quote = IndexOf(remainder, '"', quote + 1);
        QByteArrayView entryText = quote < 0 ? remainder : remainder.first(quote);
        const QByteArrayView after = quote < 0 ? QByteArrayView() : remainder.sliced(quote + 1);
        while (!entryText.isEmpty() && entryText[0] == ' ')
            entryText = entryText.sliced(1);
        auto *entry = new ValueTextNode;
        entry->lValue = int32_t(value);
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
    VectorFrameNode *frame = FindFrame(AtoL32(idToken));
    if (!frame)
        return;
    VectorSignalNode *signal = FindPlainSignal(frame, Decode(nameToken));
    if (signal)
        signal->iDataType = DataTypeFromName(Decode(rest.sliced(q1 + 1, q2 - q1 - 1)));
}
