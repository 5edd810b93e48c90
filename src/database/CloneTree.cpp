/*
 * Copies a frame by way of a tree in memory: LoadCloneSource reads the frame, its parameter maps
 * and the parameters below them into nodes, and WriteClone inserts such a tree under new
 * parameter, map and list keys. Both work through the record sets that the database manager holds
 * for a slot, so one set serves many queries in turn. Bit entries make both walks recursive, which
 * is why values are copied out of a set before the walk goes deeper. The write is one transaction,
 * committed after the last row.
 */
#include "database/CloneTree.h"

#include "database/DbMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace frameedit {

namespace {

constexpr unsigned kNoUnit = 64100; // "None"

// Reuses a set for a new question: it is closed if still open, because the filter and its
// parameters are put in place before Open. The sort is emptied, so no order left from an earlier
// use applies. The filter "0 = 1" matches no row and opens a set just to insert through it.
void Query(CRecordset &set, const QString &filter, const QVariantList &params)
{
    if (set.IsOpen())
        set.Close();
    set.m_strFilter = filter;
    set.m_filterParams = params;
    set.m_strSort.clear();
    set.Open();
}

// Skips null and closed sets, so it can run at any point, also when a load or a write stopped
// halfway with some sets open.
void CloseSlotSets(int slot)
{
    for (CSlotRecordset *set : CDbMgr::GetInstance()->SlotRecordsets(slot))
        if (set != nullptr && set->IsOpen())
            set->Close();
}

// Reads the parameters of one slot into nodes. One Loader serves all maps of a frame, so the kept
// nodes and the broken mark reach across its embedded ids.
class Loader {
public:
    explicit Loader(int slot) : m_db(*CDbMgr::GetInstance()), m_slot(slot) {}

    std::vector<DbParamNode> Map(int32_t map)
    {
        // The placements are read first: loading a parameter uses the other sets only.
        std::vector<std::array<int32_t, 3>> places;
        CParamMapDetGen &details = *m_db.m_apParamMapDetGen[m_slot];
        Query(details, QStringLiteral("[PrmMapId] = ?"), {map});
        for (; !details.IsEOF(); details.MoveNext())
            places.push_back({details.m_ParamId, details.m_StartByte, details.m_StartBit});
        details.Close();
        std::vector<DbParamNode> out;
        for (const auto &p : places) {
            const std::shared_ptr<const DbParamNode> node = Parameter(p[0]);
            // A placement whose parameter has no row is left out of the map.
            if (!node)
                continue;
            // The node is shared and constant, so each placement takes a copy to carry its own
            // position. A parameter placed at bytes 0 and 2 gives two nodes that differ in
            // StartByte, while their bit entries still point to the same nodes.
            out.push_back(*node);
            out.back().StartByte = p[1];
            out.back().StartBit = p[2];
        }
        return out;
    }

    // A bit's parameter is loaded like any other, so the rows of a damaged database can lead back to a
    // parameter being loaded: the walk keeps its path, and a parameter met again on it, or a path deeper than a
    // real database's bit entries go, ends that branch (Broken() tells). A parameter loaded whole is kept: every
    // further entry that names it shares that node, so entries shared across levels are read once, not once
    // per path to them.
    std::shared_ptr<const DbParamNode> Parameter(int32_t id)
    {
        // A kept null counts as found too, so a missing parameter is queried once. A parameter
        // still being loaded is not in here yet, which leaves a loop to the path check below.
        if (const auto kept = m_loaded.find(id); kept != m_loaded.end())
            return kept->second;
        // With 10 holding a bit entry for 11 and 11 one for 10, the path is {10, 11} when 10 comes
        // up again: this call gives null, and 11 keeps an entry without a parameter. The null is
        // not stored, so the outer load of 10 still keeps its own node. With 16 ids on the path, a
        // seventeenth is refused the same way.
        if (std::find(m_path.begin(), m_path.end(), id) != m_path.end() || m_path.size() >= kMaxDepth) {
            m_broken = true;
            return nullptr;
        }
        m_path.push_back(id);
        std::shared_ptr<const DbParamNode> node = LoadParameter(id);
        m_path.pop_back();
        m_loaded.emplace(id, node);
        return node;
    }
    bool Broken() const { return m_broken; }

private:
    static constexpr size_t kMaxDepth = 16;

    std::unique_ptr<DbParamNode> LoadParameter(int32_t id)
    {
        CParametersGen &params = *m_db.m_apParametersGen[m_slot];
        Query(params, QStringLiteral("[ParamId] = ?"), {id});
        if (params.IsEOF()) {
            params.Close();
            return nullptr;
        }
        auto node = std::make_unique<DbParamNode>();
        node->ParamId = id;
        node->ParameterName = params.m_ParameterName;
        node->ParameterAcronym = params.m_ParameterAcronym;
        node->DataTypeId = params.m_DataTypeId;
        node->LengthInBits = params.m_LengthInBits;
        node->ParameterComment = params.m_ParameterComment;
        // The set has to be free before the details are read: a bit entry comes back to this
        // method and queries the same set for another id.
        params.Close();
        // The type decides which detail table is read: 3 and 8 are SNM and UNM, 4 is SFP, 5 is
        // BMP, 6 and 9 are ENM and BLN, 2 and 7 are ASC and BCD. Any other type keeps the common
        // fields only.
        switch (node->DataTypeId) {
        case 3:
        case 8: Scaled(*node, id); break;
        case 4: Sfp(*node, id); break;
        case 5: Bits(*node, id); break;
        case 6:
        case 9: StateList(*node, id); break;
        case 2:
        case 7: Delimiters(*node, id); break;
        default: break;
        }
        return node;
    }

    void Scaled(DbParamNode &n, int32_t id)
    {
        CTypScaledGen &s = *m_db.m_apTypScaledGen[m_slot];
        Query(s, QStringLiteral("[ParamId] = ?"), {id});
        // Without a row bScaled keeps its initial value, and the copy gets a TypeScaled row only
        // when the flag is set.
        if (!s.IsEOF()) {
            n.bScaled = true;
            n.Resolution = s.m_Resolution;
            n.Offset = s.m_Offset;
            n.LowerLimit = s.m_LowerLimit;
            n.UpperLimit = s.m_UpperLimit;
            n.UserLowerLimit = s.m_UserLowerLimit;
            n.UserUpperLimit = s.m_UserUpperLimit;
            n.SignedFlag = s.m_SignedFlag;
            n.DefaultValue = s.m_DefaultValue;
            const int32_t unit = s.m_UnitId;
            s.Close();
            n.strUnit = Unit(unit);
        }
        s.Close();
    }
    void Sfp(DbParamNode &n, int32_t id)
    {
        CTypSfpGen &s = *m_db.m_apTypSfpGen[m_slot];
        Query(s, QStringLiteral("[ParamId] = ?"), {id});
        if (!s.IsEOF()) {
            n.bSfp = true;
            const int32_t unit = s.m_UnitId;
            s.Close();
            n.strUnit = Unit(unit);
        }
        s.Close();
    }
    // The node takes the unit's text and not its key, because the database written to has its own
    // keys for units. A key without a row gives an empty text, which UnitOf later writes as
    // "None".
    QString Unit(int32_t id)
    {
        CUnitsGen &u = *m_db.m_apUnitsGen[m_slot];
        Query(u, QStringLiteral("[UnitID] = ?"), {id});
        const QString text = u.IsEOF() ? QString() : u.m_UnitDescript;
        u.Close();
        return text;
    }
    // Follows the parameter to its list key, then reads the list's description and its
    // interpretations by that key. A list key without an InterpList row still makes a state list,
    // with an empty description.
    void StateList(DbParamNode &n, int32_t id)
    {
        CTypStateEncoGen &s = *m_db.m_apTypStateEncoGen[m_slot];
        Query(s, QStringLiteral("[ParamID] = ?"), {id});
        if (s.IsEOF()) {
            s.Close();
            return;
        }
        n.bStateList = true;
        const int32_t list = s.m_InterpListId;
        s.Close();
        CInterpListGen &l = *m_db.m_apInterpListGen[m_slot];
        Query(l, QStringLiteral("[InterpListId] = ?"), {list});
        n.strListDescription = l.IsEOF() ? QString() : l.m_Description;
        l.Close();
        CInterpretationsGen &i = *m_db.m_apInterpretationsGen[m_slot];
        Query(i, QStringLiteral("[InterpListId] = ?"), {list});
        for (; !i.IsEOF(); i.MoveNext())
            n.interpretations.push_back({i.m_Value, i.m_Interpretation});
        i.Close();
    }
    void Bits(DbParamNode &n, int32_t id)
    {
        // All entries are read before the first parameter is loaded, since a bit's parameter may
        // itself be bit-mapped and would query this same set in the middle of the loop.
        std::vector<std::pair<int32_t, int32_t>> rows;
        CTypBitMapGen &b = *m_db.m_apTypBitMapGen[m_slot];
        Query(b, QStringLiteral("[ParamId] = ?"), {id});
        for (; !b.IsEOF(); b.MoveNext())
            rows.emplace_back(b.m_StartBitNumber, b.m_ParamIdStateEncoded);
        b.Close();
        for (const auto &[bit, param] : rows) {
            DbBitNode node;
            node.StartBitNumber = bit;
            // May be null, for a missing parameter or a branch that was cut; the entry stays in
            // the node and the writer passes over it.
            node.parameter = Parameter(param);
            n.bits.push_back(std::move(node));
        }
    }
    void Delimiters(DbParamNode &n, int32_t id)
    {
        CTypAsciiDeLimitGen &d = *m_db.m_apTypAsciiDeLimitGen[m_slot];
        Query(d, QStringLiteral("[ParamID] = ?"), {id});
        for (; !d.IsEOF(); d.MoveNext())
            n.delimiters << d.m_Delimeter;
        d.Close();
    }

    CDbMgr &m_db;
    int m_slot;
    std::vector<int32_t> m_path; // the parameters being loaded, outermost first
    std::map<int32_t, std::shared_ptr<const DbParamNode>> m_loaded; // by ParamId; null: no such parameter
    // Never goes back to false, so one cut branch in any map is enough for the warning after the
    // load.
    bool m_broken = false;
};

// Inserts nodes into one slot, handing the key that each Insert returns to the rows that refer to
// it. One Writer serves the whole frame, so a bit parameter shared between maps is still written
// once.
class Writer {
public:
    explicit Writer(int slot) : m_db(*CDbMgr::GetInstance()), m_slot(slot) {}

    // Adds an empty map and returns its key. Parameter takes a map of 0 as no map.
    int32_t NewMap()
    {
        CParamMapGen &maps = *m_db.m_apParamMapGen[m_slot];
        Query(maps, QStringLiteral("0 = 1"), {});
        maps.m_PrmMapId = 0;
        maps.m_PrmMapDescription = QStringLiteral("GenPrmID");
        return int32_t(maps.Insert());
    }

    // The parameter's rows; with a map it is also placed in it (a bit's parameter is reached through its entry).
    int32_t Parameter(const DbParamNode &p, int32_t map)
    {
        // Each placement writes rows of its own: m_written is consulted for bit entries only, so a
        // parameter placed twice in a map becomes two parameters in the copy.
        const int32_t id = ParameterRows(p);
        if (map != 0) {
            CParamMapDetGen &details = *m_db.m_apParamMapDetGen[m_slot];
            Query(details, QStringLiteral("0 = 1"), {});
            details.m_PrmMapId = map;
            details.m_StartByte = p.StartByte;
            details.m_StartBit = p.StartBit;
            details.m_ParamId = id;
            details.Insert();
        }
        return id;
    }

private:
    // A bit entry's parameter: written when first met, and the copy's key of it for every further entry that
    // shares it, as the source shares it.
    int32_t BitParameter(const DbParamNode &p)
    {
        // If two entries share source parameter 12 and the first writes it as 40, the second gets
        // 40 back and adds no rows. A ParamId of 0 names no source parameter, so such a node is
        // written each time it is met.
        if (p.ParamId != 0)
            if (const auto written = m_written.find(p.ParamId); written != m_written.end())
                return written->second;
        const int32_t id = ParameterRows(p);
        if (p.ParamId != 0)
            m_written.emplace(p.ParamId, id);
        return id;
    }

    // The Parameters row goes first because its key is stored in every detail row that follows.
    // The flags and lists of the node, not its type, decide which detail rows are written.
    int32_t ParameterRows(const DbParamNode &p)
    {
        CParametersGen &params = *m_db.m_apParametersGen[m_slot];
        Query(params, QStringLiteral("0 = 1"), {});
        params.m_ParamId = 0;
        params.m_ParameterName = p.ParameterName;
        params.m_ParameterAcronym = p.ParameterAcronym;
        params.m_LengthInBits = p.LengthInBits;
        params.m_DataTypeId = p.DataTypeId;
        params.m_ParameterComment = p.ParameterComment;
        const int32_t id = int32_t(params.Insert());
        if (p.bScaled) {
            CTypScaledGen &s = *m_db.m_apTypScaledGen[m_slot];
            const int32_t unit = UnitOf(p.strUnit);
            Query(s, QStringLiteral("0 = 1"), {});
            s.m_ParamId = id;
            s.m_Resolution = p.Resolution;
            s.m_Offset = p.Offset;
            s.m_LowerLimit = p.LowerLimit;
            s.m_UpperLimit = p.UpperLimit;
            s.m_UserLowerLimit = p.UserLowerLimit;
            s.m_UserUpperLimit = p.UserUpperLimit;
            s.m_SignedFlag = p.SignedFlag;
            s.m_UnitId = unit;
            s.m_DefaultValue = p.DefaultValue;
            s.Insert();
        }
        if (p.bSfp) {
            CTypSfpGen &s = *m_db.m_apTypSfpGen[m_slot];
            const int32_t unit = UnitOf(p.strUnit);
            Query(s, QStringLiteral("0 = 1"), {});
            s.m_ParamId = id;
            s.m_UnitId = unit;
            s.Insert();
        }
        for (const QString &delimiter : p.delimiters) {
            CTypAsciiDeLimitGen &d = *m_db.m_apTypAsciiDeLimitGen[m_slot];
            Query(d, QStringLiteral("0 = 1"), {});
            d.m_ParamID = id;
            d.m_Delimeter = delimiter;
            d.Insert();
        }
        if (p.bStateList)
            StateList(p, id);
        for (const DbBitNode &bit : p.bits) {
            // Nothing was loaded for this entry, so there is no key its row could refer to.
            if (!bit.parameter)
                continue;
            // The bit's parameter is written before this set is filled: it can have bit entries of
            // its own, which go through the same set and would overwrite the fields.
            const int32_t bitId = BitParameter(*bit.parameter);
            CTypBitMapGen &b = *m_db.m_apTypBitMapGen[m_slot];
            Query(b, QStringLiteral("0 = 1"), {});
            b.m_ParamId = id;
            b.m_StartBitNumber = bit.StartBitNumber;
            b.m_ParamIdStateEncoded = bitId;
            b.Insert();
        }
        return id;
    }

    // The list is inserted first, since both the TypeStateEncoded row and the interpretations need
    // its key. Every state-encoded parameter written gets a list of its own, even where two source
    // parameters used one list.
    void StateList(const DbParamNode &p, int32_t id)
    {
        CInterpListGen &l = *m_db.m_apInterpListGen[m_slot];
        Query(l, QStringLiteral("0 = 1"), {});
        l.m_InterpListId = 0;
        l.m_Description = p.strListDescription;
        const int32_t list = int32_t(l.Insert());
        CTypStateEncoGen &s = *m_db.m_apTypStateEncoGen[m_slot];
        Query(s, QStringLiteral("0 = 1"), {});
        s.m_ParamID = id;
        s.m_InterpListId = list;
        s.Insert();
        CInterpretationsGen &i = *m_db.m_apInterpretationsGen[m_slot];
        // Opened once for all entries; all three fields are set anew before each Insert.
        Query(i, QStringLiteral("0 = 1"), {});
        for (const DbInterpNode &entry : p.interpretations) {
            i.m_InterpListId = list;
            i.m_Value = entry.Value;
            i.m_Interpretation = entry.Interpretation;
            i.Insert();
        }
    }
    // The unit of the exact text (letter case counts), added when no row holds it; "None" for no unit.
    int32_t UnitOf(const QString &stored)
    {
        const QString text = stored.isEmpty() ? platform::ResString(kNoUnit) : stored;
        CUnitsGen &u = *m_db.m_apUnitsGen[m_slot];
        Query(u, QStringLiteral("[UnitDescript] = ?"), {text});
        // The query narrows the rows and this comparison decides, so a row "KM" returned for "km"
        // is passed over. On a match the set stays open until the next Query on it or
        // CloseSlotSets.
        for (; !u.IsEOF(); u.MoveNext())
            if (u.m_UnitDescript == text)
                return u.m_UnitID;
        Query(u, QStringLiteral("0 = 1"), {});
        u.m_UnitID = 0;
        u.m_UnitDescript = text;
        return int32_t(u.Insert());
    }

    CDbMgr &m_db;
    int m_slot;
    std::map<int32_t, int32_t> m_written; // a source ParamId of a bit entry -> its copy's ParamId
};

} // namespace

// Returns null when the slot is out of range or no frame has this name under this protocol code. A
// database failure is thrown on to the caller.
std::unique_ptr<DbFrameNode> LoadCloneSource(int slot, const QString &name, int code)
{
    CDbMgr &db = *CDbMgr::GetInstance();
    if (slot < 0 || slot >= CDbMgr::kSlotCount)
        return nullptr;
    // The sets of the slot are set up afresh here, so set pointers are fetched from the manager
    // only after these two calls.
    db.DeleteRecordsets(slot);
    db.CreateRecordsets(slot);
    try {
        CCmdIdGen &frames = *db.m_apCmdIdGen[slot];
        Query(frames, QStringLiteral("[MsgName] = ? AND [ProtocolId] = ?"), {name, code});
        if (frames.IsEOF()) {
            CloseSlotSets(slot);
            return nullptr;
        }
        auto f = std::make_unique<DbFrameNode>();
        f->MsgId = frames.m_MsgId;
        f->MsgName = frames.m_MsgName;
        f->Acronym = frames.m_Acronym;
        f->DiagFlag = frames.m_DiagFlag;
        f->ProtocolId = frames.m_ProtocolId;
        f->EmbeddedIDFlag = frames.m_EmbeddedIDFlag;
        f->RTR_bit = frames.m_RTR_bit;
        f->DataCount = frames.m_DataCount;
        f->RepetationRate = frames.m_RepetationRate;
        f->Comment = frames.m_Comment;
        // Taken while the frame's row is still current; it is used only when the frame has no
        // embedded ids.
        const int32_t ownMap = frames.m_PrmMapID;
        frames.Close();
        f->carried = ReadFrameKeyedRows(db.m_apCmdIdGen[slot]->m_strDSN, {uint32_t(f->MsgId), code});
        Loader load(slot);
        if (f->EmbeddedIDFlag) {
            // Runs parallel to f->embedded: maps[k] is the map of embedded[k]. The keys are
            // collected first and the parameters loaded once the embedded set is closed.
            std::vector<int32_t> maps;
            CEmbIdGen &embedded = *db.m_apEmbIdGen[slot];
            Query(embedded, QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?"), {f->MsgId, code});
            for (; !embedded.IsEOF(); embedded.MoveNext()) {
                f->embedded.push_back({embedded.m_EmbeddedId, embedded.m_EmbeddedDesc, {}});
                maps.push_back(embedded.m_PrmMapId);
            }
            embedded.Close();
            for (size_t k = 0; k < maps.size(); ++k)
                f->embedded[k].parameters = load.Map(maps[k]);
        } else {
            f->parameters = load.Map(ownMap);
        }
        CloseSlotSets(slot);
        // The frame is still returned, without the branches that were cut; the user is told once,
        // however many there were.
        if (load.Broken())
            platform::MessageService::Show(
                platform::ResString(63823) + QStringLiteral("\n\n") +
                    QCoreApplication::translate("CloneTree", "The entries of frame %1 lead back to themselves.")
                        .arg(f->MsgName),
                platform::MsgOk | platform::MsgIconWarning);
        return f;
    } catch (...) {
        CloseSlotSets(slot);
        throw;
    }
}

// An empty Refusal means the copy was written and committed. A filled one names the message and
// the field that is already in use, with nothing inserted; a bad slot and database failures come
// as exceptions.
Refusal WriteClone(int slot, const DbFrameNode &frame)
{
    CDbMgr &db = *CDbMgr::GetInstance();
    if (slot < 0 || slot >= CDbMgr::kSlotCount)
        throw CDBException(QStringLiteral("No database slot %1.").arg(slot));
    db.DeleteRecordsets(slot);
    db.CreateRecordsets(slot);
    CDbTransaction transaction(db.m_apCmdIdGen[slot]->m_strDSN);
    try {
        CCmdIdGen &frames = *db.m_apCmdIdGen[slot];
        // The column name becomes part of the SQL text, so it has to be a fixed name from the
        // code, while the value is bound. Only frames of the same protocol count: an id used under
        // another ProtocolId is free here.
        const auto taken = [&](const char *column, const QVariant &value) {
            Query(frames, QStringLiteral("[%1] = ? AND [ProtocolId] = ?").arg(QLatin1String(column)),
                  {value, frame.ProtocolId});
            return !frames.IsEOF();
        };
        Refusal refusal;
        // The first clash wins: when both the id and the name are in use, the id is reported.
        if (taken("MsgId", frame.MsgId))
            refusal = {63712, Field::Id};
        else if (taken("MsgName", frame.MsgName))
            refusal = {63333, Field::Name};
        else if (taken("Acronym", frame.Acronym))
            refusal = {63334, Field::Acronym};
        if (refusal) {
            CloseSlotSets(slot);
            return refusal;
        }
        Writer write(slot);
        // A frame with embedded ids stores 0 as its map, since its parameters hang on the maps of
        // the embedded ids.
        const int32_t ownMap = frame.EmbeddedIDFlag ? 0 : write.NewMap();
        Query(frames, QStringLiteral("0 = 1"), {});
        frames.m_MsgId = frame.MsgId;
        frames.m_ProtocolId = frame.ProtocolId;
        frames.m_MsgName = frame.MsgName;
        frames.m_Acronym = frame.Acronym;
        frames.m_EmbeddedIDFlag = frame.EmbeddedIDFlag;
        frames.m_DiagFlag = frame.DiagFlag;
        frames.m_RTR_bit = frame.RTR_bit;
        frames.m_RepetationRate = frame.RepetationRate;
        frames.m_Comment = frame.Comment;
        frames.m_PrmMapID = ownMap;
        frames.m_DataCount = frame.DataCount;
        frames.Insert();
        // The new frame's key holds only what the copy brings: rows no frame owns (left by an older program) go.
        const FrameKey key{uint32_t(frame.MsgId), frame.ProtocolId};
        // Has to stay ahead of the write below, which uses the same key: the other way round it
        // would remove the rows just copied.
        DeleteFrameKeyedRows(db.m_apCmdIdGen[slot]->m_strDSN, key);
        WriteFrameKeyedRows(db.m_apCmdIdGen[slot]->m_strDSN, key, frame.carried);
        if (frame.EmbeddedIDFlag) {
            for (const DbEmbIdNode &e : frame.embedded) {
                // The embedded row stores the map's key, so the map comes first; the parameters
                // are then placed in that same map.
                const int32_t map = write.NewMap();
                CEmbIdGen &embedded = *db.m_apEmbIdGen[slot];
                Query(embedded, QStringLiteral("0 = 1"), {});
                embedded.m_MsgId = frame.MsgId;
                embedded.m_ProtocolId = frame.ProtocolId;
                embedded.m_EmbeddedId = e.EmbeddedId;
                embedded.m_PrmMapId = map;
                embedded.m_EmbeddedDesc = e.EmbeddedDesc;
                embedded.Insert();
                for (const DbParamNode &p : e.parameters)
                    write.Parameter(p, map);
            }
        } else {
            for (const DbParamNode &p : frame.parameters)
                write.Parameter(p, ownMap);
        }
        CloseSlotSets(slot);
        // Reached only when every row went in; an exception on the way skips it.
        transaction.Commit();
        return {};
    } catch (...) {
        CloseSlotSets(slot);
        throw;
    }
}

} // namespace frameedit
