/*
 * Checks what is entered in the data type editors; nothing here writes to the database. The three
 * leave checks judge a field's text and collect their answer through Refuse. The occupancy, name
 * and start checks query the slot's shared sets through Select, which changes their filter and
 * position, so a caller must not rely on where they stood before. For a Save,
 * BuildTypeEditorOccupancy marks the bits of the other signals and CheckTypeEditorPosition tests
 * the new place against that map.
 */
#include "database/TypeEditorRules.h"

#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/SignalEditorFrames.h"
#include "platform/CLocaleNumbers.h"

#include <algorithm>

namespace {

constexpr unsigned kNoStartByte = 63128;
constexpr unsigned kEmbeddedStartByte = 63126;
constexpr unsigned kDpidStartByte = 63127;
constexpr unsigned kIntegersOnly = 64069;
constexpr unsigned kOneInteger = 63132;
constexpr unsigned kBitRange = 63135;
constexpr unsigned kNoStartBit = 63137;
constexpr unsigned kNoLength = 63974;

// The highest start byte a frame's data allows: 9 for J1850 1H frames of 10 bytes, 8 of 9, else 7; with its
// message.
int HighestStartByte(int protocol, int dataCount, unsigned *message)
{
    // Bytes count from 0, so 10 data bytes give 9 and 9 give 8; every other combination gives 7.
    const int highest = protocol == 3 && dataCount == 10 ? 9 : protocol == 3 && dataCount == 9 ? 8 : 7;
    *message = highest == 9 ? 63129 : highest == 8 ? 63130 : 63131;
    return highest;
}

// Adds one refusal to the verdict: messages pile up, a later reset replaces the text of an earlier
// one, and a focus request once made stays. Message 0 means a reset without a message.
void Refuse(LeaveVerdict *v, unsigned message, bool reset, const QString &text, bool focus)
{
    if (message != 0)
        v->anMessages.push_back(message);
    if (reset) {
        v->bReset = true;
        v->strReset = text;
    }
    v->bFocus = v->bFocus || focus;
}

bool IsDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool Valid(int slot)
{
    CDbMgr *db = CDbMgr::GetInstance();
    return slot >= 0 && slot < CDbMgr::kSlotCount && db->m_apParametersGen[slot] != nullptr &&
           db->m_apParamMapDetGen[slot] != nullptr;
}

void Select(CRecordset &set, const QString &filter, const QVariantList &values)
{
    set.m_strFilter = filter;
    set.m_filterParams = values;
    RequerySet(set);
}

} // namespace

int TypeEditorSignal::Numbering() const
{
    // The range test guards the array access; a slot outside 0 to 11 counts as byte order 0.
    const int order = nSlot >= 0 && nSlot < 12 ? int(TheApp().m_anDbByteOrder[nSlot]) : 0;
    return SignalBitNumbering(nProtocolId, order);
}

LeaveVerdict StartByteLeave(const QString &t, const StartByteLeaveInput &in)
{
    LeaveVerdict verdict;
    const bool snm = in.rules == LeaveRules::Snm;
    // Under the SNM rules a text is put back only where a numbering applies.
    const bool resets = !snm || in.bNumbering;
    // Only the leading digits count, so "3x" reads as 3 and passes the range test; the character
    // pass below then refuses the x with 64069.
    const int v = platform::AtoI(t);
    unsigned rangeMessage = 0;
    const int highest = HighestStartByte(in.nProtocolId, in.nDataCount, &rangeMessage);
    if (t.isEmpty()) {
        Refuse(&verdict, kNoStartByte, resets, QStringLiteral("0"), false);
        return verdict;
    }
    // Byte 0 belongs to the embedded identifier, so the range here is 1 to 7 whatever the data
    // count allows.
    if (in.bEmbeddedId) {
        if (v < 1 || v > 7) {
            const unsigned message = in.bDiagFrameMode ? kDpidStartByte : kEmbeddedStartByte;
            // With a last saved byte below 1, the frame rules show the message and leave the text
            // alone, while the SNM rules go on to the reset. With a last saved byte of 2, a text
            // of "0" is replaced by "1" without a message, and the character pass adds nothing.
            if (in.nStartByte < 1 && !snm) {
                Refuse(&verdict, message, false, QString(), false);
                return verdict;
            }
            // A signal already behind the identifier moves back to byte 1 without a word.
            Refuse(&verdict, in.nStartByte < 1 ? message : 0, resets, QStringLiteral("1"), false);
        }
    } else if (v < 0 || v > highest) {
        Refuse(&verdict, rangeMessage, resets, QStringLiteral("0"), false);
        return verdict;
    }
    // The character pass, on the text as it was left.
    const unsigned passRange = snm && highest == 7 ? kBitRange : rangeMessage;
    // Length is judged, not value: "07" is refused although it reads as 7.
    if (snm && t.size() > 1) {
        Refuse(&verdict, kOneInteger, resets, QStringLiteral("0"), true);
        return verdict;
    }
    for (const QChar c : t) {
        if (c == QLatin1Char(' '))
            continue;
        if (!IsDigit(c)) {
            Refuse(&verdict, kIntegersOnly, resets, QStringLiteral("0"), true);
            return verdict;
        }
        if (v < 0 || v > highest) {
            Refuse(&verdict, passRange, resets, QStringLiteral("0"), true);
            return verdict;
        }
    }
    return verdict;
}

LeaveVerdict StartBitLeave(const QString &t, int numbering, LeaveRules rules)
{
    LeaveVerdict verdict;
    const bool reset = numbering != 0;
    // Numbering 1 counts down from the most significant bit, so a byte begins at bit 7 under it
    // and at bit 0 otherwise.
    const QString text = numbering == 1 ? QStringLiteral("7") : QStringLiteral("0");
    if (t.isEmpty()) {
        Refuse(&verdict, kNoStartBit, reset, text, false);
        return verdict;
    }
    if (rules == LeaveRules::Snm && t.size() > 1) {
        Refuse(&verdict, kOneInteger, reset, text, true);
        return verdict;
    }
    for (const QChar c : t) {
        if (c == QLatin1Char(' '))
            continue;
        if (!IsDigit(c)) {
            Refuse(&verdict, kIntegersOnly, reset, text, true);
            return verdict;
        }
        if (c.digitValue() > 7) {
            Refuse(&verdict, kBitRange, reset, text, true);
            return verdict;
        }
    }
    return verdict;
}

LeaveVerdict LengthLeave(const QString &t, int protocolId, int dataCount, LeaveRules rules)
{
    LeaveVerdict verdict;
    const QString eight = QStringLiteral("8");
    if (t.isEmpty()) {
        Refuse(&verdict, kNoLength, true, eight, false);
        return verdict;
    }
    // Unlike the other two checks, this one refuses a space as well. The SNM rules skip the test,
    // so "12a" goes on as 12.
    if (rules != LeaveRules::Snm && std::any_of(t.begin(), t.end(), [](QChar c) { return !IsDigit(c); })) {
        Refuse(&verdict, kIntegersOnly, true, eight, true);
        return verdict;
    }
    // Ten, nine or eight bytes of 8 bits each. The conditions mirror those of HighestStartByte and
    // must change together with them.
    const int highest = protocolId == 3 && dataCount == 10 ? 80 : protocolId == 3 && dataCount == 9 ? 72 : 64;
    const int v = platform::AtoI(t);
    if (v < 1 || v > highest)
        Refuse(&verdict, highest == 80 ? 63138 : highest == 72 ? 63139 : 63140, true, eight, false);
    return verdict;
}

OccupancyMap BuildTypeEditorOccupancy(const TypeEditorSignal &signal)
{
    OccupancyMap map;
    map.Clear();
    // The identifier takes the whole of byte 0, in either numbering.
    if (signal.bEmbeddedId)
        map.Mark(0, 8);
    const int numbering = signal.Numbering();
    // Without a numbering no bit position can be computed, so only the identifier's byte, if there
    // is one, stays marked.
    if (numbering == 0 || !Valid(signal.nSlot))
        return map;
    CDbMgr *db = CDbMgr::GetInstance();
    CParamMapDetGen &rows = *db->m_apParamMapDetGen[signal.nSlot];
    CParametersGen &params = *db->m_apParametersGen[signal.nSlot];
    Select(rows, QStringLiteral("[PrmMapId] = ?"), {signal.nPrmMapId});
    struct Row {
        int32_t paramId, startByte, startBit;
    };
    std::vector<Row> others;
    // The signal's own row is left out, or a Save at its present place would overlap itself.
    for (; !rows.IsEOF(); rows.MoveNext())
        if (rows.m_ParamId != signal.nParamId)
            others.push_back({rows.m_ParamId, rows.m_StartByte, rows.m_StartBit});
    for (const Row &r : others) {
        Select(params, QStringLiteral("[ParamId] = ?"), {r.paramId});
        // A map row without a Parameters row has no length and takes no bits.
        if (params.IsEOF())
            continue;
        map.Mark(OccupancyPosition(numbering, r.startByte, r.startBit), params.m_LengthInBits);
    }
    return map;
}

PositionCheck CheckTypeEditorPosition(const TypeEditorSignal &signal, const OccupancyMap &map, int startByte,
                                      int startBit, int length)
{
    const int numbering = signal.Numbering();
    if (numbering == 0)
        return PositionCheck::NoNumbering;
    const int64_t first = OccupancyPosition(numbering, startByte, startBit);
    // The order decides the answer when both tests would fail: an overlap is reported before a
    // signal that runs past the data.
    if (map.Overlaps(first, length))
        return PositionCheck::Overlaps;
    if (ExceedsDataCount(first, length, signal.nDataCount))
        return PositionCheck::ExceedsDataCount;
    return PositionCheck::Fits;
}

bool TypeEditorNameTaken(const TypeEditorSignal &signal, const QString &text, bool name)
{
    if (!Valid(signal.nSlot))
        return false;
    CDbMgr *db = CDbMgr::GetInstance();
    CParametersGen &params = *db->m_apParametersGen[signal.nSlot];
    CParamMapDetGen &rows = *db->m_apParamMapDetGen[signal.nSlot];
    Select(params, name ? QStringLiteral("[ParameterName] = ?") : QStringLiteral("[ParameterAcronym] = ?"), {text});
    std::vector<int32_t> same;
    // The filter can also return texts that differ only in case, so each row is compared again
    // before its id is kept.
    for (; !params.IsEOF(); params.MoveNext())
        if ((name ? params.m_ParameterName : params.m_ParameterAcronym) == text)
            same.push_back(params.m_ParamId);
    for (int32_t paramId : same) {
        Select(rows, QStringLiteral("[ParamId] = ?"), {paramId});
        // A parameter in no map cannot clash, nor can the signal with itself.
        if (rows.IsEOF() || rows.m_ParamId == signal.nParamId)
            continue;
        if (rows.m_PrmMapId == signal.nPrmMapId)
            return true;
        if (signal.bEmbeddedId && std::find(signal.anEmbPrmMapIds.begin(), signal.anEmbPrmMapIds.end(),
                                            rows.m_PrmMapId) != signal.anEmbPrmMapIds.end())
            return true;
    }
    return false;
}

bool TypeEditorStartTaken(const TypeEditorSignal &signal, int startByte, int startBit)
{
    if (!Valid(signal.nSlot))
        return false;
    CParamMapDetGen &rows = *CDbMgr::GetInstance()->m_apParamMapDetGen[signal.nSlot];
    // The signal's own row counts too, since the filter does not exclude its ParamId: asked about
    // its present place, the signal finds itself.
    Select(rows, QStringLiteral("[PrmMapId] = ? AND [StartByte] = ? AND [StartBit] = ?"),
           {signal.nPrmMapId, startByte, startBit});
    return !rows.IsEOF();
}

bool TypeEditorStartByteTaken(const TypeEditorSignal &signal, int startByte)
{
    // Answered before the slot is looked at, so it holds even for a slot without sets.
    if (signal.bEmbeddedId && startByte == 0)
        return true;
    if (!Valid(signal.nSlot))
        return false;
    CParamMapDetGen &rows = *CDbMgr::GetInstance()->m_apParamMapDetGen[signal.nSlot];
    Select(rows, QStringLiteral("[PrmMapId] = ? AND [StartByte] = ? AND [ParamId] <> ?"),
           {signal.nPrmMapId, startByte, signal.nParamId});
    return !rows.IsEOF();
}
