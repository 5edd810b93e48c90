/*
 * Reads frames, embedded identifiers and signals out of one slot's record sets. Reading goes
 * through Query, which filters a set, hands its rows to a callback and closes it again. For
 * signals the path runs from the frame or embedded identifier row to a parameter map, then to the
 * placements, the parameter, the row of its type and finally the unit or the interpretations.
 * Query lets database exceptions through; the public calls catch them and use Fail to return false
 * with a stored text. The sets come from the shared CDbMgr, so a callback must not query the set
 * it is being run for.
 */
#include "automation/EngValSignalLookup.h"
#include "database/PagePattern.h"

#include "database/DbMgr.h"

#include <cmath>

namespace {

constexpr int kAsc = 2, kSnm = 3, kSfp = 4, kEnm = 6, kBcd = 7, kUnm = 8, kBln = 9;

// A set of the slot that is missing (the slot's sets were deleted) reads as a failure.
class MissingSet : public CDBException {
public:
    MissingSet() : CDBException(QStringLiteral("The record sets of the database are not available.")) {}
};

// Reopens the set with the filter and its bound values and runs row for every row, in the database's order.
// The set is closed again afterwards, so the file is not held open while the dialog waits for the user.
template <class Set, class Row>
void Query(Set *set, const char *filter, const QVariantList &values, Row row)
{
    if (set == nullptr)
        throw MissingSet();
    // A set that is still open holds the rows of its previous filter, so it is closed before the
    // new one goes in.
    if (set->IsOpen())
        set->Close();
    set->m_strFilter = QString::fromLatin1(filter);
    // The values fill the question marks of the filter in order, so both must agree in number and
    // sequence.
    set->m_filterParams = values;
    // A sort left on the set by an earlier use would change which row comes first.
    set->m_strSort.clear();
    set->Open();
    try {
        for (; set->IsOpen() && !set->IsEOF(); set->MoveNext()) {
            // A callback that returns false ends the reading before MoveNext; the single-row
            // lookups take just the first row this way.
            if (!row())
                break;
        }
    } catch (...) {
        set->Close();
        throw;
    }
    set->Close();
}

// The parameter map of the first row, or -1 without a row.
template <class Set, class Member>
int FirstMap(Set *set, const char *filter, const QVariantList &values, Member member)
{
    int map = -1;
    Query(set, filter, values, [&] {
        // The member pointer lets one function serve both record classes, whose map fields are
        // spelt differently.
        map = set->*member;
        return false;
    });
    return map;
}

} // namespace

bool EngValSignalLookup::Fail(const QString &error)
{
    m_strError = error;
    return false;
}

bool EngValSignalLookup::Frames(int protocolCode, std::vector<EngValDbFrame> *out)
{
    out->clear();
    try {
        CCmdIdGen *set = CDbMgr::GetInstance()->m_apCmdIdGen[m_nSlot];
        Query(set, "[ProtocolId] = ?", {protocolCode}, [&] {
            out->push_back({uint32_t(set->m_MsgId), set->m_Acronym});
            return true;
        });
    } catch (const CDBException &e) {
        // Rows read before the failure are dropped, so a false return comes with an empty list.
        out->clear();
        return Fail(e.m_strError);
    }
    return true;
}

bool EngValSignalLookup::EmbeddedIds(uint32_t frameId, int protocolCode, std::vector<uint32_t> *out)
{
    out->clear();
    try {
        CEmbIdGen *set = CDbMgr::GetInstance()->m_apEmbIdGen[m_nSlot];
        // The identifier is widened before it is bound, so that one of 0x80000000 or more stays
        // positive.
        Query(set, "[MsgId] = ? AND [ProtocolId] = ?", {qlonglong(frameId), protocolCode}, [&] {
            out->push_back(uint32_t(set->m_EmbeddedId));
            return true;
        });
    } catch (const CDBException &e) {
        out->clear();
        return Fail(e.m_strError);
    }
    return true;
}

float EngValSignalLookup::ProposedValue(int dataType, int length, float resolution, float offset, double defaultValue)
{
    // With 8 bits, resolution 0.5 and offset 10 the power is 128 and the proposal 74; a signed
    // signal with default -1 gets -128 and so -54.
    float r = float(std::ldexp(1.0, length - 1));
    // The sign is taken from the printed text, so a default of -0.0000001, printed as "-0.000000",
    // counts as negative too.
    if (dataType == kSnm && QString::asprintf("%f", defaultValue).contains(QLatin1Char('-')))
        r = -r;
    return resolution * r + offset;
}

// A frame without a parameter map is an answer, not a failure: the call returns true with an empty
// list. The return value has to be checked before *frameFound, which may already be true when a
// later read fails.
bool EngValSignalLookup::FrameSignals(uint32_t frameId, int protocolCode, bool embeddedUsed, uint32_t embeddedId,
                                      bool *frameFound, std::vector<EngValSignalEntry> *out)
{
    out->clear();
    *frameFound = false;
    CDbMgr *db = CDbMgr::GetInstance();
    const int s = m_nSlot;
    try {
        const int map =
            embeddedUsed ? FirstMap(db->m_apEmbIdGen[s], kFramePageFilter,
                                    {qlonglong(frameId), protocolCode, PageBound(embeddedId)}, &CEmbIdGen::m_PrmMapId)
                         : FirstMap(db->m_apCmdIdGen[s], "[MsgId] = ? AND [ProtocolId] = ?",
                                    {qlonglong(frameId), protocolCode}, &CCmdIdGen::m_PrmMapID);
        if (map < 0)
            return true;
        *frameFound = true;
        CParamMapDetGen *details = db->m_apParamMapDetGen[s];
        CParametersGen *params = db->m_apParametersGen[s];
        // The placements first: the parameter sets are reopened per placement.
        struct Placement {
            int startByte, startBit, paramId;
        };
        std::vector<Placement> placements;
        Query(details, "[PrmMapId] = ?", {map}, [&] {
            placements.push_back({details->m_StartByte, details->m_StartBit, details->m_ParamId});
            return true;
        });
        for (const Placement &p : placements) {
            std::vector<EngValSignalInfo> found;
            Query(params, "[ParamId] = ?", {p.paramId}, [&] {
                EngValSignalInfo info;
                info.Name = params->m_ParameterName;
                info.Acronym = params->m_ParameterAcronym;
                info.StartByte = uint8_t(p.startByte);
                info.StartBit = uint8_t(p.startBit);
                info.Length = uint8_t(params->m_LengthInBits);
                info.DataType = uint8_t(params->m_DataTypeId);
                found.push_back(info);
                return true;
            });
            for (EngValSignalInfo &info : found) {
                EngValSignalEntry entry;
                // Stays false until the row of the signal's type is found, which keeps incomplete
                // signals out of the list; kAsc and kBcd need no such row.
                bool append = false;
                int unitId = -1;
                switch (info.DataType) {
                case kAsc:
                case kBcd: append = true; break;
                case kSnm:
                case kUnm: {
                    CTypScaledGen *scaled = db->m_apTypScaledGen[s];
                    Query(scaled, "[ParamId] = ?", {p.paramId}, [&] {
                        info.Resolution = float(scaled->m_Resolution);
                        info.Offset = float(scaled->m_Offset);
                        info.LowerLimit = float(scaled->m_LowerLimit);
                        info.UpperLimit = float(scaled->m_UpperLimit);
                        // Resolution and Offset have to be filled in first, since the proposal is
                        // computed from the stored floats.
                        info.ProposedValue = ProposedValue(info.DataType, info.Length, info.Resolution, info.Offset,
                                                           scaled->m_DefaultValue);
                        unitId = scaled->m_UnitId;
                        append = true;
                        return false;
                    });
                    break;
                }
                case kSfp: {
                    CTypSfpGen *sfp = db->m_apTypSfpGen[s];
                    Query(sfp, "[ParamId] = ?", {p.paramId}, [&] {
                        unitId = sfp->m_UnitId;
                        append = true;
                        return false;
                    });
                    break;
                }
                case kEnm:
                case kBln: {
                    CTypStateEncoGen *states = db->m_apTypStateEncoGen[s];
                    int list = -1;
                    Query(states, "[ParamID] = ?", {p.paramId}, [&] {
                        list = states->m_InterpListId;
                        append = true;
                        return false;
                    });
                    // The list id is known only when a state row was found. A signal whose list
                    // has no interpretations is still offered, with none attached.
                    if (append) {
                        CInterpretationsGen *interp = db->m_apInterpretationsGen[s];
                        Query(interp, "[InterpListId] = ?", {list}, [&] {
                            // Truncation comes before the range test: 2.9 becomes 2, and -1.5
                            // becomes -1, stored as 0xFFFFFFFF. Written as a negated range, the
                            // test also drops a value that is not a number.
                            const double v = std::trunc(interp->m_Value);
                            // The trigger's field holds 32 bits: a value beyond them names none of its values
                            // (taking it as 0 would offer the text for raw 0).
                            if (!(v >= -2147483648.0 && v < 4294967296.0))
                                return true;
                            entry.interpretations.push_back({uint32_t(int64_t(v)), interp->m_Interpretation});
                            return true;
                        });
                    }
                    break;
                }
                default: break; // bit-mapped and unknown types are not offered
                }
                if (!append)
                    continue;
                // kAsc, kBcd, kEnm and kBln signals still have -1 here and keep an empty unit, as
                // does a signal whose unit id has no row.
                if (unitId >= 0) {
                    CUnitsGen *units = db->m_apUnitsGen[s];
                    Query(units, "[UnitID] = ?", {unitId}, [&] {
                        info.Unit = units->m_UnitDescript;
                        return false;
                    });
                }
                entry.info = info;
                out->push_back(std::move(entry));
            }
        }
    } catch (const CDBException &e) {
        out->clear();
        return Fail(e.m_strError);
    }
    return true;
}

bool EngValSignalLookup::FrameHasSignals(uint32_t frameId, int protocolCode, bool *hasSignals)
{
    *hasSignals = false;
    CDbMgr *db = CDbMgr::GetInstance();
    const int s = m_nSlot;
    try {
        int map = -1;
        bool embedded = false;
        CCmdIdGen *frames = db->m_apCmdIdGen[s];
        Query(frames, "[MsgId] = ? AND [ProtocolId] = ?", {qlonglong(frameId), protocolCode}, [&] {
            map = frames->m_PrmMapID;
            embedded = frames->m_EmbeddedIDFlag;
            return false;
        });
        // For a flagged frame this replaces the frame's own map, even with -1 when no embedded row
        // exists, and the answer is then that there are no signals.
        if (embedded)
            map = FirstMap(db->m_apEmbIdGen[s], "[MsgId] = ? AND [ProtocolId] = ?", {qlonglong(frameId), protocolCode},
                           &CEmbIdGen::m_PrmMapId);
        if (map < 0)
            return true;
        CParamMapDetGen *details = db->m_apParamMapDetGen[s];
        Query(details, "[PrmMapId] = ?", {map}, [&] {
            *hasSignals = true;
            return false;
        });
    } catch (const CDBException &e) {
        return Fail(e.m_strError);
    }
    return true;
}
