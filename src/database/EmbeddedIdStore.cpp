/*
 * Lists, adds, changes and deletes the embedded identifiers of a message in one slot's database,
 * and checks and formats their text. Each operation begins with fresh record sets from SlotSets
 * and closes them when it ends. The changing operations run inside InTransaction, so their rows in
 * several tables are committed together. Query positions a set on the rows wanted; the filter "0 =
 * 1" matches none and opens a set just for inserting. Add and edit return 0 or a message number,
 * and database errors travel on as exceptions.
 */
#include "database/EmbeddedIdStore.h"
#include "database/PagePattern.h"

#include "database/DbMgr.h"
#include "database/FrameStore.h"
#include "framework/CaptionPath.h"

namespace frameedit {

namespace {

// The set is closed first because the new filter takes effect with the next Open. Clearing the
// sort keeps an order left by an earlier use out of this query.
void Query(CRecordset &set, const QString &filter, const QVariantList &params)
{
    if (set.IsOpen())
        set.Close();
    set.m_strFilter = filter;
    set.m_filterParams = params;
    set.m_strSort.clear();
    set.Open();
}

void CloseSlotSets(int slot)
{
    for (CSlotRecordset *set : CDbMgr::GetInstance()->SlotRecordsets(slot))
        if (set != nullptr && set->IsOpen())
            set->Close();
}

// Rebuilds the slot, so pointers to its former record sets are invalid after the call. The range
// test must throw here: CreateRecordsets returns silently for a bad slot, and the callers index
// the member arrays directly.
CDbMgr &SlotSets(int slot)
{
    CDbMgr &db = *CDbMgr::GetInstance();
    if (slot < 0 || slot >= CDbMgr::kSlotCount)
        throw CDBException(QStringLiteral("No database slot %1.").arg(slot));
    db.DeleteRecordsets(slot);
    db.CreateRecordsets(slot);
    return db;
}

// The sets are closed before the commit, and on an exception before it is passed on without a
// commit. A message number returned by the work is an ordinary result and is committed, so the
// work has to refuse before its first write.
template <typename Work> auto InTransaction(int slot, Work work) -> decltype(work(*CDbMgr::GetInstance()))
{
    CDbMgr &db = SlotSets(slot);
    CDbTransaction transaction(db.m_apEmbIdGen[slot]->m_strDSN);
    try {
        auto result = work(db);
        CloseSlotSets(slot);
        transaction.Commit();
        return result;
    } catch (...) {
        CloseSlotSets(slot);
        throw;
    }
}

const QString kEntry = QString::fromLatin1(kFramePageFilter);

// Leaves the set on the row it found, and the edit and delete operations rely on that position.
bool EntryStored(CEmbIdGen &set, uint32_t msgId, int code, uint32_t value)
{
    Query(set, kEntry, {qlonglong(msgId), code, PageBound(value)});
    return !set.IsEOF();
}

struct BitSignal {
    const char *name, *comment;
    int startBit;
    const char *off, *on;
};
const BitSignal kBitSignals[2] = {{"Q bit_", "Q bit", 7, "Disable", "Enable"},
                                  {"C bit_", "C bit", 6, "Load", "Modify / Toggle"}};

} // namespace

// The DPID flag outranks the code: with it set, even codes 3 to 5 give Dpid.
EmbeddedIdMode ModeOfEditor(bool dpidEditMode, int code)
{
    if (dpidEditMode)
        return EmbeddedIdMode::Dpid;
    return code >= 3 && code <= 5 ? EmbeddedIdMode::Secondary : EmbeddedIdMode::Embedded;
}

// The values fill the structure by position, so their order must follow its members. diagFrameMode
// changes only the message for invalid characters, and Secondary ignores it.
EmbeddedIdTexts TextsOfMode(EmbeddedIdMode mode, bool diagFrameMode)
{
    const unsigned invalid = diagFrameMode ? 63909 : 116;
    switch (mode) {
    case EmbeddedIdMode::Dpid: return {42006, 42011, 42008, 123, invalid, 116, 118, 112, 0xFF};
    case EmbeddedIdMode::Secondary: return {42005, 42010, 42007, 120, 121, 63143, 115, 63143, 0x3F};
    default: return {42015, 42009, 41714, 119, invalid, 116, 117, 113, 0xFF};
    }
}

// Two digits are the minimum width: 10 with "Speed" gives "0A - Speed", and a description of
// blanks gives just "0A".
QString EntryText(uint32_t value, const QString &description)
{
    const QString hex = QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    const QString d = description.trimmed();
    return d.isEmpty() ? hex : hex + QStringLiteral(" - ") + d;
}

QString EditorDisplayName(const QString &path)
{
    return ShortenedCaptionPath(path, 20, QStringLiteral("..\\"));
}

// Returns 0 for a usable text, otherwise the number of the message to show. With trim off, a text
// of blanks is not reported as blank: it passes the character loop, converts to 0 and is out of
// range.
unsigned CheckEmbeddedIdText(EmbeddedIdMode mode, bool diagFrameMode, const QString &text, bool trim)
{
    const EmbeddedIdTexts t = TextsOfMode(mode, diagFrameMode);
    const QString s = trim ? text.trimmed() : text;
    if (s.isEmpty())
        return t.blank;
    for (const QChar c : s.trimmed())
        if (!c.isDigit() && !(c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F')))
            return t.invalid;
    // A number too large for 32 bits also converts to 0 and is caught by the lower limit. In
    // Secondary mode "3F" is accepted and "40", which is 64, is out of range.
    const uint32_t v = s.trimmed().toUInt(nullptr, 16);
    if (v < 1 || v > t.highest)
        return t.outOfRange;
    return 0;
}

// The entries come in the order the database delivers them, since Query sets no sort. Nothing is
// written, so no transaction is needed.
std::vector<EmbeddedIdEntry> ListEmbeddedIds(int slot, uint32_t msgId, int code)
{
    CDbMgr &db = SlotSets(slot);
    std::vector<EmbeddedIdEntry> out;
    try {
        CEmbIdGen &set = *db.m_apEmbIdGen[slot];
        Query(set, QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?"), {qlonglong(msgId), code});
        for (; !set.IsEOF(); set.MoveNext())
            out.push_back({uint32_t(set.m_EmbeddedId), set.m_EmbeddedDesc});
    } catch (...) {
        CloseSlotSets(slot);
        throw;
    }
    CloseSlotSets(slot);
    return out;
}

unsigned AddEmbeddedId(int slot, uint32_t msgId, int code, EmbeddedIdMode mode, uint32_t value,
                       const QString &description)
{
    return InTransaction(slot, [&](CDbMgr &db) -> unsigned {
        CEmbIdGen &embedded = *db.m_apEmbIdGen[slot];
        // Refuses a duplicate before anything has been inserted.
        if (EntryStored(embedded, msgId, code, value))
            return TextsOfMode(mode, false).duplicate;
        CParamMapGen &maps = *db.m_apParamMapGen[slot];
        Query(maps, QStringLiteral("0 = 1"), {});
        maps.m_PrmMapId = 0;
        maps.m_PrmMapDescription = QStringLiteral("GenPrmID");
        // The map row comes first because the entry stores the number this Insert returns.
        const int32_t map = int32_t(maps.Insert());
        Query(embedded, QStringLiteral("0 = 1"), {});
        embedded.m_MsgId = int32_t(msgId);
        embedded.m_ProtocolId = code;
        embedded.m_EmbeddedId = int32_t(value);
        embedded.m_PrmMapId = map;
        embedded.m_EmbeddedDesc = description;
        embedded.Insert();
        // These codes also get two one-bit signals in byte 0 of the new map. Value 0x1A gives "Q
        // bit_1A" at bit 7 and "C bit_1A" at bit 6, each with its own parameter, map detail and
        // list of two texts.
        if (code == 4 || code == 5) {
            const QString xx = QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
            for (const BitSignal &b : kBitSignals) {
                CParametersGen &params = *db.m_apParametersGen[slot];
                Query(params, QStringLiteral("0 = 1"), {});
                params.m_ParamId = 0;
                params.m_ParameterName = params.m_ParameterAcronym = QLatin1String(b.name) + xx;
                params.m_ParameterComment = QLatin1String(b.comment);
                params.m_LengthInBits = 1;
                params.m_DataTypeId = 9;
                const int32_t param = int32_t(params.Insert());
                CParamMapDetGen &details = *db.m_apParamMapDetGen[slot];
                Query(details, QStringLiteral("0 = 1"), {});
                details.m_PrmMapId = map;
                details.m_StartByte = 0;
                details.m_StartBit = b.startBit;
                details.m_ParamId = param;
                details.Insert();
                CInterpListGen &lists = *db.m_apInterpListGen[slot];
                Query(lists, QStringLiteral("0 = 1"), {});
                lists.m_InterpListId = 0;
                lists.m_Description = QLatin1String(b.comment);
                const int32_t list = int32_t(lists.Insert());
                CInterpretationsGen &texts = *db.m_apInterpretationsGen[slot];
                Query(texts, QStringLiteral("0 = 1"), {});
                texts.m_InterpListId = list;
                texts.m_Value = 0.0;
                texts.m_Interpretation = QLatin1String(b.off);
                texts.Insert();
                // The list number set for the first text is still in place, so only the value and
                // the wording change.
                texts.m_Value = 1.0;
                texts.m_Interpretation = QLatin1String(b.on);
                texts.Insert();
                CTypStateEncoGen &states = *db.m_apTypStateEncoGen[slot];
                Query(states, QStringLiteral("0 = 1"), {});
                states.m_ParamID = param;
                states.m_InterpListId = list;
                states.Insert();
            }
        }
        return 0;
    });
}

unsigned EditEmbeddedId(int slot, uint32_t msgId, int code, EmbeddedIdMode mode, uint32_t oldValue, uint32_t newValue,
                        const QString &description)
{
    return InTransaction(slot, [&](CDbMgr &db) -> unsigned {
        CEmbIdGen &embedded = *db.m_apEmbIdGen[slot];
        if (!EntryStored(embedded, msgId, code, oldValue))
            throw CFrameGone();
        // An unchanged value skips this test, otherwise a new description alone would be refused
        // as a duplicate of itself.
        if (newValue != oldValue && EntryStored(embedded, msgId, code, newValue))
            return TextsOfMode(mode, false).duplicate;
        // The duplicate test has moved the set off the old row, so it is found again before Edit.
        EntryStored(embedded, msgId, code, oldValue);
        embedded.Edit();
        embedded.m_EmbeddedId = int32_t(newValue);
        embedded.m_EmbeddedDesc = description;
        embedded.Update();
        return 0;
    });
}

// Returns false when the entry is not there. The map number is read before the details are
// queried, as it selects the detail rows to remove.
bool DeleteEmbeddedId(int slot, uint32_t msgId, int code, uint32_t value)
{
    return InTransaction(slot, [&](CDbMgr &db) {
        CEmbIdGen &embedded = *db.m_apEmbIdGen[slot];
        if (!EntryStored(embedded, msgId, code, value))
            return false;
        const int32_t map = embedded.m_PrmMapId;
        CParamMapDetGen &details = *db.m_apParamMapDetGen[slot];
        Query(details, QStringLiteral("[PrmMapId] = ?"), {map});
        for (; !details.IsEOF(); details.MoveNext())
            details.Delete();
        // Puts the set back on the entry for its Delete. If the entry has vanished, the exception
        // leaves the removal of the details uncommitted.
        if (!EntryStored(embedded, msgId, code, value))
            throw CFrameGone();
        embedded.Delete();
        return true;
    });
}

} // namespace frameedit
