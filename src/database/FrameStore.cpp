/*
 * Reads and changes frame rows through the record sets that CDbMgr holds for a slot, which all
 * operations here share. Each public function hands a lambda to Reading or InTransaction; these
 * make sure the sets exist, close them, run the lambda and close them again. Inside, Query reopens
 * one set on a new filter, so a row's values must be copied out before the next Query on that set.
 * Rows tied to the frame's key are deleted or moved through the FrameKeyedTables functions in the
 * same transaction.
 */
#include "database/FrameStore.h"

#include "database/DbMgr.h"
#include "database/FrameKeyedTables.h"

#include <functional>

namespace frameedit {

namespace {

constexpr int32_t kAsciiType = 2;

CDbMgr &Db()
{
    return *CDbMgr::GetInstance();
}

// Fresh record sets for the slot; raises when the slot has no frame set.
CCmdIdGen &FrameSet(int slot)
{
    if (slot < 0 || slot >= CDbMgr::kSlotCount)
        throw CDBException(QStringLiteral("No database slot %1.").arg(slot));
    // Sets are created only when the slot has none; later calls get the same objects, perhaps
    // still open on an earlier filter, so both wrappers close them before use.
    if (Db().m_apCmdIdGen[slot] == nullptr)
        Db().CreateRecordsets(slot);
    return *Db().m_apCmdIdGen[slot];
}

void CloseSlotSets(int slot)
{
    for (CSlotRecordset *set : Db().SlotRecordsets(slot))
        if (set != nullptr && set->IsOpen())
            set->Close();
}

// Opens a set on a filter of bound values (closing it first, so it joins a transaction that lives now).
void Query(CRecordset &set, const QString &filter, const QVariantList &params)
{
    if (set.IsOpen())
        set.Close();
    set.m_strFilter = filter;
    set.m_filterParams = params;
    // The set is shared, so a sort left by an earlier user would otherwise still apply to this
    // query.
    set.m_strSort.clear();
    set.Open();
}

// Runs work on the slot's sets inside one transaction: committed when it returns, rolled back when it raises.
template <typename Work> auto InTransaction(int slot, Work work) -> decltype(work())
{
    // This comes first because it checks the slot: the lambdas index the CDbMgr arrays with it
    // unchecked.
    CCmdIdGen &frames = FrameSet(slot);
    CloseSlotSets(slot);
    // Declared outside the try block, so that on a raise the catch closes the sets while the
    // transaction still exists.
    CDbTransaction transaction(frames.m_strDSN);
    try {
        // A void result cannot be held in a variable, hence the separate branch; both close the
        // sets before committing.
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            CloseSlotSets(slot);
            transaction.Commit();
        } else {
            // Any normal return commits, even one that carries a refusal or false, so work has to
            // refuse before its first write and raise after it.
            auto result = work();
            CloseSlotSets(slot);
            transaction.Commit();
            return result;
        }
    } catch (...) {
        CloseSlotSets(slot);
        throw;
    }
}

// Reads on the slot's sets, which are closed afterwards however it ends.
template <typename Work> auto Reading(int slot, Work work) -> decltype(work())
{
    // Called for its slot check and the creation of missing sets; the returned set is not needed.
    FrameSet(slot);
    CloseSlotSets(slot);
    try {
        auto result = work();
        CloseSlotSets(slot);
        return result;
    } catch (...) {
        CloseSlotSets(slot);
        throw;
    }
}

// Values are bound by position: the parameter list must follow the order of the question marks,
// with conditions appended later adding theirs at the end.
const QString kById = QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?");
const QString kByName = QStringLiteral("[MsgName] = ? AND [ProtocolId] = ?");
const QString kByAcronym = QStringLiteral("[Acronym] = ? AND [ProtocolId] = ?");

// Builds a condition that takes one bound boolean. A stored 1 or -1 matches true, while 0 and NULL
// match false.
QString Flag(const char *column)
{
    return QStringLiteral("(IFNULL([%1], 0) <> 0) = ?").arg(QLatin1String(column));
}

// Copies the current row so that it outlives the next Query on the set. The set must stand on a
// row.
StoredFrame RowOf(const CCmdIdGen &set)
{
    StoredFrame f;
    f.msgId = uint32_t(set.m_MsgId);
    f.protocolId = set.m_ProtocolId;
    f.name = set.m_MsgName;
    f.acronym = set.m_Acronym;
    f.embedded = set.m_EmbeddedIDFlag;
    f.diag = set.m_DiagFlag;
    f.remote = set.m_RTR_bit;
    f.rate = set.m_RepetationRate;
    f.comment = set.m_Comment;
    f.prmMapId = set.m_PrmMapID;
    f.dataCount = set.m_DataCount;
    return f;
}

// Only fills the set's fields; the caller's Insert stores them. A member added to StoredFrame
// needs a line here and in RowOf, or UpdateFrame would lose its value when it moves an embedded
// frame.
void WriteRow(CCmdIdGen &set, const StoredFrame &f)
{
    set.m_MsgId = int32_t(f.msgId);
    set.m_ProtocolId = f.protocolId;
    set.m_MsgName = f.name;
    set.m_Acronym = f.acronym;
    set.m_EmbeddedIDFlag = f.embedded;
    set.m_DiagFlag = f.diag;
    set.m_RTR_bit = f.remote;
    set.m_RepetationRate = f.rate;
    set.m_Comment = f.comment;
    set.m_PrmMapID = f.prmMapId;
    set.m_DataCount = f.dataCount;
}

// Leaves the set open on this filter, so whatever row the caller had current in it is gone.
bool Found(CRecordset &set, const QString &filter, const QVariantList &params)
{
    Query(set, filter, params);
    return !set.IsEOF();
}

// The first clash decides the refusal: identifier, then name, then acronym. The frame's own row is
// not excluded, so a caller checking a stored frame must switch off the checks for values that
// have not changed.
Refusal UniqueRefusal(CCmdIdGen &frames, uint32_t msgId, int code, const QString &name, const QString &acronym,
                      bool checkId, bool checkName, bool checkAcronym)
{
    if (checkId && Found(frames, kById, {qlonglong(msgId), code}))
        return {63712, Field::Id};
    if (checkName && Found(frames, kByName, {name, code}))
        return {63333, Field::Name};
    if (checkAcronym && Found(frames, kByAcronym, {acronym, code}))
        return {63334, Field::Acronym};
    return {};
}

// Stores name, acronym, rate, comment and data count in the frame's row under the identifier, found by its flags.
void UpdateFrameRow(int slot, const FrameUpdate &u, uint32_t id)
{
    CCmdIdGen &frames = *Db().m_apCmdIdGen[slot];
    QString filter = kById + QStringLiteral(" AND ") + Flag("DiagFlag");
    QVariantList params{qlonglong(id), u.code, u.diagnostic};
    // A diagnostic frame is narrowed by DiagFlag alone. For a normal one the embedded box wins
    // over remote: with both set, only EmbeddedIDFlag is asked for, and with neither no further
    // flag is.
    if (!u.diagnostic) {
        if (u.usesEmbedded) {
            filter += QStringLiteral(" AND ") + Flag("EmbeddedIDFlag");
            params << true;
        } else if (u.remote) {
            filter += QStringLiteral(" AND ") + Flag("RTR_bit");
            params << true;
        }
    }
    Query(frames, filter, params);
    if (frames.IsEOF())
        throw CFrameGone();
    // Only these five columns change; the identifier, the flags and the map key stay as stored.
    frames.Edit();
    frames.m_DataCount = u.dataCount;
    frames.m_MsgName = u.name;
    frames.m_Acronym = u.acronym;
    frames.m_RepetationRate = u.rate;
    frames.m_Comment = u.comment;
    frames.Update();
}

} // namespace

QStringList ListFrameRows(int slot, int code, bool diagnostic, bool remote, bool byName)
{
    return Reading(slot, [&] {
        CCmdIdGen &frames = *Db().m_apCmdIdGen[slot];
        // A diagnostic list binds false for RTR_bit whatever remote says: diagnostic and remote
        // both true give {code, true, false}.
        Query(frames,
              QStringLiteral("[ProtocolId] = ? AND ") + Flag("DiagFlag") + QStringLiteral(" AND ") + Flag("RTR_bit"),
              {code, diagnostic, diagnostic ? false : remote});
        QStringList rows;
        for (; !frames.IsEOF(); frames.MoveNext())
            if (frames.m_ProtocolId == code)
                rows << FrameListRow(frames.m_MsgName, IdText(code, uint32_t(frames.m_MsgId)), byName);
        return rows;
    });
}

std::optional<StoredFrame> LoadFrame(int slot, const QString &name, uint32_t msgId, int code, bool diagnostic)
{
    return Reading(slot, [&]() -> std::optional<StoredFrame> {
        CCmdIdGen &frames = *Db().m_apCmdIdGen[slot];
        // For a diagnostic frame msgId is ignored; the name and protocol have to be enough.
        if (diagnostic)
            Query(frames, kByName + QStringLiteral(" AND ") + Flag("DiagFlag"), {name, code, true});
        else
            Query(frames, kByName + QStringLiteral(" AND ") + Flag("DiagFlag") + QStringLiteral(" AND [MsgId] = ?"),
                  {name, code, false, qlonglong(msgId)});
        if (frames.IsEOF())
            return std::nullopt;
        return RowOf(frames);
    });
}

bool DeleteFrame(int slot, const QString &name, uint32_t msgId, int code)
{
    return InTransaction(slot, [&] {
        CDbMgr &db = Db();
        CCmdIdGen &frames = *db.m_apCmdIdGen[slot];
        CEmbIdGen &embedded = *db.m_apEmbIdGen[slot];
        CParamMapDetGen &places = *db.m_apParamMapDetGen[slot];
        CParametersGen &params = *db.m_apParametersGen[slot];
        CTypAsciiDeLimitGen &delimiters = *db.m_apTypAsciiDeLimitGen[slot];
        Query(frames, QStringLiteral("[MsgName] = ? AND [MsgId] = ? AND [ProtocolId] = ?"),
              {name, qlonglong(msgId), code});
        if (frames.IsEOF())
            return false;
        const StoredFrame frame = RowOf(frames);
        QList<int32_t> maps;
        // A non-zero key is the frame's one map. Zero means that the maps hang on its pages, as
        // InsertFrame stores it for a frame without a map of its own, so they are collected here
        // before the EmbeddedId rows are deleted below.
        if (frame.prmMapId != 0) {
            maps << frame.prmMapId;
        } else {
            Query(embedded, kById, {qlonglong(frame.msgId), code});
            for (; !embedded.IsEOF(); embedded.MoveNext())
                maps << embedded.m_PrmMapId;
        }
        // Each nested loop walks a set of its own, since a Query on an outer loop's set would
        // close it in mid-walk.
        for (const int32_t map : maps) {
            Query(places, QStringLiteral("[PrmMapId] = ?"), {map});
            for (; !places.IsEOF(); places.MoveNext()) {
                Query(params, QStringLiteral("[ParamId] = ?"), {places.m_ParamId});
                // A place whose parameter row is absent, or whose parameter has another type, has
                // no delimiter rows to remove.
                if (params.IsEOF() || params.m_DataTypeId != kAsciiType)
                    continue;
                Query(delimiters, QStringLiteral("[ParamID] = ?"), {params.m_ParamId});
                for (; !delimiters.IsEOF(); delimiters.MoveNext())
                    delimiters.Delete();
            }
        }
        // Every row kept under the frame's key goes with it: left behind, it would be taken by the next frame
        // stored under that key.
        DeleteFrameKeyedRows(frames.m_strDSN, {frame.msgId, code});
        // The frame row itself, looked up again by all three keys.
        Query(frames, QStringLiteral("[MsgName] = ? AND [MsgId] = ? AND [ProtocolId] = ?"),
              {name, qlonglong(msgId), code});
        // Raising undoes the deletions made above; returning false would commit them.
        if (frames.IsEOF())
            throw CFrameGone();
        frames.Delete();
        return true;
    });
}

std::optional<uint32_t> FindMsgIdByName(int slot, const QString &name, int code)
{
    return Reading(slot, [&]() -> std::optional<uint32_t> {
        CCmdIdGen &frames = *Db().m_apCmdIdGen[slot];
        // The first row found is taken and no sort is set, so this relies on names being unique
        // within a protocol.
        Query(frames, kByName, {name, code});
        if (frames.IsEOF())
            return std::nullopt;
        return uint32_t(frames.m_MsgId);
    });
}

std::optional<int32_t> LoadStoredCount(int slot, uint32_t msgId, int code)
{
    return Reading(slot, [&]() -> std::optional<int32_t> {
        CCmdIdGen &frames = *Db().m_apCmdIdGen[slot];
        Query(frames, kById, {qlonglong(msgId), code});
        if (frames.IsEOF())
            return std::nullopt;
        return frames.m_DataCount;
    });
}

// Steps through the rows to count them; a frame without pages and an identifier with no frame both
// give 0.
int CountEmbeddedIds(int slot, uint32_t msgId, int code)
{
    return Reading(slot, [&] {
        CEmbIdGen &embedded = *Db().m_apEmbIdGen[slot];
        Query(embedded, kById, {qlonglong(msgId), code});
        int n = 0;
        for (; !embedded.IsEOF(); embedded.MoveNext())
            ++n;
        return n;
    });
}

// The answer holds only for the moment of the call, which is why InsertFrame repeats the checks
// inside its own transaction.
Refusal CheckNewFrameUnique(int slot, uint32_t msgId, int code, const QString &name, const QString &acronym)
{
    return Reading(slot, [&] {
        return UniqueRefusal(*Db().m_apCmdIdGen[slot], msgId, code, name, acronym, true, true, true);
    });
}

InsertOutcome InsertFrame(int slot, StoredFrame frame, bool usesEmbedded, bool diagnostic)
{
    return InTransaction(slot, [&] {
        InsertOutcome out;
        CDbMgr &db = Db();
        CCmdIdGen &frames = *db.m_apCmdIdGen[slot];
        out.refusal = UniqueRefusal(frames, frame.msgId, frame.protocolId, frame.name, frame.acronym, true, true,
                                    true);
        if (out.refusal)
            return out;
        // Rows under the new key that no frame owns (left by an older program) would become this frame's.
        DeleteFrameKeyedRows(frames.m_strDSN, {frame.msgId, frame.protocolId});
        CParamMapGen &maps = *db.m_apParamMapGen[slot];
        // A filter that matches no row opens the set just for inserting.
        Query(maps, QStringLiteral("0 = 1"), {});
        maps.m_PrmMapId = 0;
        maps.m_PrmMapDescription = QStringLiteral("GenPrmID");
        out.prmMapId = int32_t(maps.Insert());
        const InsertedFlags flags = FlagsOfInsertedFrame(diagnostic, usesEmbedded, frame.remote);
        frame.embedded = flags.embedded;
        frame.diag = flags.diag;
        frame.remote = flags.remote;
        // The ParameterMaps row is made in either case and its key is returned in out, but the
        // frame names it only when ownMap is set.
        frame.prmMapId = flags.ownMap ? out.prmMapId : 0;
        Query(frames, QStringLiteral("0 = 1"), {});
        WriteRow(frames, frame);
        frames.Insert();
        return out;
    });
}

UpdateOutcome UpdateFrame(int slot, const FrameUpdate &u)
{
    return InTransaction(slot, [&] {
        UpdateOutcome out;
        CDbMgr &db = Db();
        CCmdIdGen &frames = *db.m_apCmdIdGen[slot];
        // Checked even when nothing was edited, so that unchanged is reported only for a frame
        // still stored.
        if (!Found(frames, kById, {qlonglong(u.origId), u.code}))
            throw CFrameGone();
        // The identifier takes no part in this: editing it alone gives unchanged and moved both
        // true.
        out.unchanged = u.name == u.keptName && u.acronym == u.keptAcronym && u.rate == u.keptRate &&
                        u.comment == u.keptComment && u.dataCountPos == u.keptDataCountPos;
        if (!out.unchanged) {
            // A change of letter case only, such as "Speed" to "SPEED", skips the clash check but
            // is still stored, as the comparison above is case-sensitive.
            const bool nameChanged = u.name.compare(u.keptName, Qt::CaseInsensitive) != 0;
            const bool acronymChanged = u.acronym.compare(u.keptAcronym, Qt::CaseInsensitive) != 0;
            out.refusal = UniqueRefusal(frames, 0, u.code, u.name, u.acronym, false, nameChanged, acronymChanged);
            if (out.refusal) {
                out.refusal.focus = Field::None;
                return out;
            }
        }
        const bool idMoves = u.idEdited && u.newId != u.origId;
        // Has to come before the rows under the new key are cleared, or another frame's pages
        // would be deleted.
        if (idMoves && Found(frames, kById, {qlonglong(u.newId), u.code})) {
            out.refusal = {63712, Field::Id};
            return out;
        }
        if (idMoves) {
            // The check above left the set on the new identifier, so the old row is fetched again,
            // by the name it is stored under and not the one entered.
            Query(frames, kByName + QStringLiteral(" AND [MsgId] = ?"), {u.loadedName, u.code, qlonglong(u.origId)});
            if (frames.IsEOF())
                throw CFrameGone();
            // Rows under the new key that no frame owns (left by an older program) would become this frame's.
            DeleteFrameKeyedRows(frames.m_strDSN, {u.newId, u.code});
            // The stored flag decides here, not the dialog's check box.
            if (!frames.m_EmbeddedIDFlag) {
                frames.Edit();
                frames.m_MsgId = int32_t(u.newId);
                frames.Update();
                MoveFrameKeyedRows(frames.m_strDSN, {u.origId, u.code}, {u.newId, u.code});
                // Runs after the identifier is stored, because it looks the row up under newId. If
                // the flags do not match the dialog's, it raises and the move is rolled back too.
                UpdateFrameRow(slot, u, u.newId);
            } else {
                // A new row under the new identifier that keeps every column the dialog does not edit, the rows
                // kept under the frame's key moved to it, then the old row deleted.
                StoredFrame moved = RowOf(frames);
                moved.msgId = u.newId;
                moved.name = u.name;
                moved.acronym = u.acronym;
                moved.rate = u.rate;
                moved.comment = u.comment;
                moved.dataCount = u.dataCount;
                Query(frames, QStringLiteral("0 = 1"), {});
                WriteRow(frames, moved);
                frames.Insert();
                MoveFrameKeyedRows(frames.m_strDSN, {u.origId, u.code}, {u.newId, u.code});
                // The old name and identifier together pick the old row, not the one just
                // inserted.
                Query(frames, kByName + QStringLiteral(" AND [MsgId] = ?"),
                      {u.loadedName, u.code, qlonglong(u.origId)});
                if (frames.IsEOF())
                    throw CFrameGone();
                frames.Delete();
            }
            out.written = true;
            out.moved = true;
        } else if (u.idEdited || u.otherEdited) {
            // The row is looked up by newId, so the caller must fill it with the stored identifier
            // even when the user left that text alone.
            UpdateFrameRow(slot, u, u.newId);
            out.written = true;
        }
        return out;
    });
}

} // namespace frameedit
