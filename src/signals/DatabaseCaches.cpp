// The signal database caches: the builders that copy the rows decoding needs out of every associated channel
// database into the per-slot lists of SignalDatabaseCaches.h, in the order LoadDatabaseCaches calls them.
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/TableQuery.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/EventPump.h"
#include "platform/ProgramGlobals.h"
#include "signals/SignalDatabaseCaches.h"
#include "signals/SignalStore.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>
#include <set>
#include <vector>

// Each cache is a head and cursor pair per slot, and slot s serves channel s + 1. A builder starts
// the list, writes the row into the node at the cursor and then calls Append, so a node is
// complete before the cursor is handed on. The parameter list drives most other builders, and the
// bit-mapped types lead on to their state encodings and from there to their interpretations. The
// pairs are shared globals without a lock.
ParamListNode *g_apParamListHead[kCacheSlots] = {}, *g_apParamListCursor[kCacheSlots] = {};
BitMappedTypeNode *g_apBitMappedTypeHead[kCacheSlots] = {}, *g_apBitMappedTypeCursor[kCacheSlots] = {};
ScaledTypeNode *g_apScaledTypeHead[kCacheSlots] = {}, *g_apScaledTypeCursor[kCacheSlots] = {};
InterpretationNode *g_apInterpretationHead[kCacheSlots] = {}, *g_apInterpretationCursor[kCacheSlots] = {};
ValueTextNode *g_apUnitHead[kCacheSlots] = {}, *g_apUnitCursor[kCacheSlots] = {};
SfpTypeNode *g_apSfpTypeHead[kCacheSlots] = {}, *g_apSfpTypeCursor[kCacheSlots] = {};
ValueTextNode *g_apAsciiDelimiterHead[kCacheSlots] = {}, *g_apAsciiDelimiterCursor[kCacheSlots] = {};
StateEncodedTypeNode *g_apStateEncodedTypeHead[kCacheSlots] = {}, *g_apStateEncodedTypeCursor[kCacheSlots] = {};
StateEncodedTypeNode *g_apBitMappedStateEncodingHead[kCacheSlots] = {},
                     *g_apBitMappedStateEncodingCursor[kCacheSlots] = {};
InterpretationNode *g_apBitMappedInterpretationHead[kCacheSlots] = {},
                   *g_apBitMappedInterpretationCursor[kCacheSlots] = {};
BitParamNode *g_apBitParamHead[kCacheSlots] = {}, *g_apBitParamCursor[kCacheSlots] = {};
FrameIdNode *g_apFrameIdHead[kCacheSlots] = {}, *g_apFrameIdCursor[kCacheSlots] = {};

using signal_cache::Append;
using signal_cache::Filled;
using signal_cache::FreeList;
using signal_cache::StartList;

// Goes over the full kCacheSlots rather than Slots(), so lists built while more channels were
// configured are released too. Pointers handed out earlier by FindScaledType, FindSfpType and
// FindUnit must not be used after this call.
void FreeSignalDatabaseCaches()
{
    for (int s = 0; s < kCacheSlots; ++s) {
        FreeList(g_apParamListHead[s], g_apParamListCursor[s]);
        FreeList(g_apBitMappedTypeHead[s], g_apBitMappedTypeCursor[s]);
        FreeList(g_apScaledTypeHead[s], g_apScaledTypeCursor[s]);
        FreeList(g_apInterpretationHead[s], g_apInterpretationCursor[s]);
        FreeList(g_apUnitHead[s], g_apUnitCursor[s]);
        FreeList(g_apSfpTypeHead[s], g_apSfpTypeCursor[s]);
        FreeList(g_apAsciiDelimiterHead[s], g_apAsciiDelimiterCursor[s]);
        FreeList(g_apStateEncodedTypeHead[s], g_apStateEncodedTypeCursor[s]);
        FreeList(g_apBitMappedStateEncodingHead[s], g_apBitMappedStateEncodingCursor[s]);
        FreeList(g_apBitMappedInterpretationHead[s], g_apBitMappedInterpretationCursor[s]);
        FreeList(g_apBitParamHead[s], g_apBitParamCursor[s]);
        FreeList(g_apFrameIdHead[s], g_apFrameIdCursor[s]);
    }
}

namespace {

// The bool exists so that its initializer runs during static initialization and registers the
// release function. Nothing reads the value.
const bool s_reg = platform::RegisterGlobalsReset(&FreeSignalDatabaseCaches);

// Linear search in list order, so the first of several matching nodes wins. The result points into
// the cache itself and is valid only until that list is released. A null result means no filled
// node matched.
template <typename T, typename Pred>
const T *FindIn(const T *head, Pred pred)
{
    for (const T *n = head; Filled(n); n = n->pNext) {
        if (pred(*n))
            return n;
    }
    return nullptr;
}

// Keeps the low 32 bits of the column: -1 becomes 4294967295 and 4294967301 becomes 5. A NULL
// column reads as 0. Ids are compared after this cut on both sides, so an id stored as a negative
// number still matches.
uint32_t U(const QVariant &v)
{
    return uint32_t(v.toLongLong());
}

// Interpretation values are reals in the table and whole numbers in the caches: cut toward zero, kept whole to
// 64 bits (a value of 2^32 or more names a raw value of a long field as well).
int64_t Truncated(const QVariant &v)
{
    // The cut drops the fraction on both sides of zero: 3.9 gives 3 and -3.9 gives -3.
    const double d = std::trunc(v.toDouble());
    // Converting a double outside the 64-bit range is undefined, so such values are pinned to the
    // nearest end: 1e19 gives INT64_MAX. The upper bound is 2^63 with a strict comparison because
    // INT64_MAX has no exact double. The negated form also catches NaN, which fails both
    // comparisons and ends as INT64_MIN.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        return d > 0 ? INT64_MAX : INT64_MIN;
    return int64_t(d);
}

QString Source(int s)
{
    return QString::fromLatin1(CDbMgr::kSlotDsnNames[s]);
}

// Reads the requested columns of a table into memory, so builders can loop over the rows several
// times without another query. Cells are addressed by position: r[0] is the first name in cols,
// and reordering that list means changing the indexes at the call. Values for the filter are bound
// to its question marks in order instead of being written into the text.
std::vector<QVariantList> Scan(int s, const char *table, std::initializer_list<const char *> cols,
                               const char *filter = nullptr, const QVariantList &values = {})
{
    QStringList columns;
    for (const char *c : cols)
        columns << QString::fromLatin1(c);
    CTableQuery q(Source(s), QString::fromLatin1(table), columns);
    if (filter != nullptr) {
        q.m_strFilter = QString::fromLatin1(filter);
        q.m_filterParams = values;
    }
    q.ReadAll();
    // The rows are a member of a local object, which the language would copy on return. The move
    // hands over the whole vector instead.
    return std::move(q.m_aRows);
}

// Slots without an associated database are skipped by the builders before any list is touched, so
// such a slot keeps whatever its lists held.
bool TakesPart(int s)
{
    return COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[s] != 0;
}

// The smaller of the channel count and the array size, which keeps s inside the cache arrays even
// when more channels are configured than there are slots. A count of zero makes every builder do
// nothing.
int Slots()
{
    return std::min<int>(TheApp().m_nChannelCount, kCacheSlots);
}

bool HasType(const ParamListNode &p, std::initializer_list<int32_t> types)
{
    for (int32_t t : types) {
        if (p.nDataTypeId == t)
            return true;
    }
    return false;
}

// A frame-id list that a rebuild on its own replaces; released on the user-interface thread, where every
// reader walks, so no walk is cut short.
void CacheFrameIdsOnUiThread()
{
    // The lambda captures nothing, so it can still run after this function has returned.
    QCoreApplication *app = QCoreApplication::instance();
    const auto rebuild = [] {
        try {
            // The qualified name calls this class's own version directly, without virtual
            // dispatch. An exception ends the loop over the slots: those before the failing one
            // already have their new list, while the failing one and those after it keep the old
            // one. Only CDBException is swallowed here.
            TheApp().CTavorlinAppCore::CacheFrameIds();
        } catch (const CDBException &) {
            // A database that cannot be read keeps its previous list.
        }
    };
    // Already on the user-interface thread, or with no application object to post to, the rebuild
    // runs at once and is finished on return. From another thread the caller must not count on the
    // new list being there when the function returns.
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        rebuild();
        return;
    }
    platform::PostCall(app, rebuild);
}

// The data-source binds of the database store rebuild the frame-id cache through this hook.
const bool s_hook = (CTavorlinAppDatabase::s_pfnCacheFrameIds = &CacheFrameIdsOnUiThread, true);

} // namespace

// Channels count from 1 and slots from 0, so channel 3 is looked up in slot 2. The result is null
// for a channel out of range as well as for a parameter without a scaled node, and callers cannot
// tell the two apart.
const ScaledTypeNode *FindScaledType(uint32_t channel, uint32_t paramId)
{
    // The test for 0 has to come before the subtraction: channel is unsigned, and 0 - 1 would wrap
    // to an index far outside the array.
    if (channel < 1 || channel > uint32_t(kCacheSlots))
        return nullptr;
    return FindIn(g_apScaledTypeHead[channel - 1],
                  [paramId](const ScaledTypeNode &n) { return n.nParamId == paramId; });
}

const SfpTypeNode *FindSfpType(uint32_t channel, uint32_t paramId)
{
    if (channel < 1 || channel > uint32_t(kCacheSlots))
        return nullptr;
    return FindIn(g_apSfpTypeHead[channel - 1], [paramId](const SfpTypeNode &n) { return n.nParamId == paramId; });
}

const ValueTextNode *FindUnit(uint32_t channel, uint32_t unitId)
{
    if (channel < 1 || channel > uint32_t(kCacheSlots))
        return nullptr;
    // The id is stored as a signed 32-bit number by CacheUnits and cast back here, so id
    // 4294967295, held as -1, is still found.
    return FindIn(g_apUnitHead[channel - 1], [unitId](const ValueTextNode &n) { return uint32_t(n.lValue) == unitId; });
}

void CTavorlinAppCore::FreeDatabaseCaches()
{
    FreeSignalDatabaseCaches();
}

// Must run before the builders that walk g_apParamListHead, and after the signal lists are filled,
// since the used parameters are taken from them. A slot without signals gets an empty parameter
// list, and the builders driven by it then add nothing for that slot.
void CTavorlinAppCore::BuildParameterLists()
{
    for (int s = 0; s < Slots(); ++s) {
        if (!TakesPart(s))
            continue;
        FreeList(g_apParamListHead[s], g_apParamListCursor[s]);
        StartList(g_apParamListHead[s], g_apParamListCursor[s]);
        // The parameters the channel's monitored signals use, and the bit-mapped parameter a selected bit
        // belongs to.
        std::set<uint32_t> used;
        // The record whose pNext is null is not read: it closes the list and carries no signal.
        for (const DbSignalRecord *r = g_apDbSignalHead[s]; r != nullptr && r->pNext != nullptr; r = r->pNext)
            used.insert(r->nParamId);
        // A signal may name the parameter that describes a single bit. With a row (40, 77) and a
        // signal using 77, parameter 40 is added as well, so that CacheBitMappedTypes later finds
        // it in the list.
        for (const QVariantList &b : Scan(s, "TypeBitMapped", {"ParamId", "ParamIdStateEncoded"})) {
            if (used.count(U(b[1])) != 0)
                used.insert(U(b[0]));
        }
        const auto stateEncoded = Scan(s, "TypeStateEncoded", {"ParamID", "InterpListId"});
        for (const QVariantList &p : Scan(s, "Parameters", {"ParamId", "DataTypeId"})) {
            const uint32_t id = U(p[0]);
            // Erasing the id on its first row does two jobs: unused parameters are passed over,
            // and a repeated ParamId yields one node only, filled from the first row. Ids left in
            // the set have no Parameters row and get no node.
            if (used.erase(id) == 0)
                continue; // not used, or listed already
            ParamListNode *n = g_apParamListCursor[s];
            n->nParamId = id;
            n->nDataTypeId = int32_t(p[1].toLongLong());
            // The first matching row supplies the interpretation list. CacheInterpretations relies
            // on this id being in the node, while CacheStateEncodedTypes reads the table again and
            // keeps every matching row.
            for (const QVariantList &e : stateEncoded) {
                if (U(e[0]) == id) {
                    n->nInterpListId = U(e[1]);
                    break;
                }
            }
            Append(g_apParamListCursor[s]);
        }
    }
}

// Needs the finished parameter list, and must itself run before CacheBitMappedStateEncodings,
// which walks its result. A parameter gets one node per matching row, so one with eight described
// bits yields eight nodes, grouped by parameter.
void CTavorlinAppCore::CacheBitMappedTypes()
{
    for (int s = 0; s < Slots(); ++s) {
        if (!TakesPart(s))
            continue;
        StartList(g_apBitMappedTypeHead[s], g_apBitMappedTypeCursor[s]);
        const auto rows = Scan(s, "TypeBitMapped", {"ParamId", "StartBitNumber", "ParamIdStateEncoded"});
        for (const ParamListNode *p = g_apParamListHead[s]; Filled(p); p = p->pNext) {
            if (!HasType(*p, {5}))
                continue;
            for (const QVariantList &r : rows) {
                if (U(r[0]) != p->nParamId)
                    continue;
                BitMappedTypeNode *n = g_apBitMappedTypeCursor[s];
                n->nParamId = U(r[0]);
                n->nStartBitNumber = U(r[1]);
                n->nParamIdStateEncoded = U(r[2]);
                Append(g_apBitMappedTypeCursor[s]);
            }
        }
    }
}

// Runs one filtered query per parameter of data type 3 or 8 and takes its first row, giving at
// most one node per parameter. FindScaledType searches the result.
void CTavorlinAppCore::CacheScaledTypes()
{
    for (int s = 0; s < Slots(); ++s) {
        if (!TakesPart(s))
            continue;
        StartList(g_apScaledTypeHead[s], g_apScaledTypeCursor[s]);
        for (const ParamListNode *p = g_apParamListHead[s]; Filled(p); p = p->pNext) {
            if (!HasType(*p, {3, 8}))
                continue;
            // The filtered look-up: at most the one row it makes current.
            const auto rows = Scan(s, "TypeScaled",
                                   {"ParamId", "Resolution", "Offset", "LowerLimit", "UpperLimit", "UserLowerLimit",
                                    "UserUpperLimit", "SignedFlag", "UnitId"},
                                   "[ParamId] = ?", {qlonglong(p->nParamId)});
            // The id is compared again after the query, so a row is accepted only if it belongs to
            // the parameter asked for. A parameter without a row gets no node.
            if (rows.empty() || U(rows.front()[0]) != p->nParamId)
                continue;
            const QVariantList &r = rows.front();
            ScaledTypeNode *n = g_apScaledTypeCursor[s];
            n->nParamId = U(r[0]);
            n->dResolution = r[1].toDouble();
            n->dOffset = r[2].toDouble();
            n->dLowerLimit = r[3].toDouble();
            n->dUpperLimit = r[4].toDouble();
            n->dUserLowerLimit = r[5].toDouble();
            n->dUserUpperLimit = r[6].toDouble();
            n->bSigned = r[7].toLongLong() != 0 ? 1 : 0;
            n->nUnitId = U(r[8]);
            Append(g_apScaledTypeCursor[s]);
        }
    }
}

// Selects rows through the nInterpListId that BuildParameterLists put in each node. Rows are
// appended per parameter, not per list: two parameters sharing a list of four rows produce eight
// nodes.
void CTavorlinAppCore::CacheInterpretations()
{
    for (int s = 0; s < Slots(); ++s) {
        if (!TakesPart(s))
            continue;
        StartList(g_apInterpretationHead[s], g_apInterpretationCursor[s]);
        const auto rows = Scan(s, "Interpretations", {"InterpListId", "Value", "Interpretation"});
        for (const ParamListNode *p = g_apParamListHead[s]; Filled(p); p = p->pNext) {
            if (!HasType(*p, {6, 9}))
                continue;
            for (const QVariantList &r : rows) {
                if (U(r[0]) != p->nInterpListId)
                    continue;
                InterpretationNode *n = g_apInterpretationCursor[s];
                n->nInterpListId = U(r[0]);
                n->nValue = Truncated(r[1]);
                n->strInterpretation = r[2].toString();
                Append(g_apInterpretationCursor[s]);
            }
        }
    }
}

// Takes the whole Units table, not only units in use, and so does not depend on the parameter
// list.
void CTavorlinAppCore::CacheUnits()
{
    CDbMgr *db = CDbMgr::GetInstance();
    for (int s = 0; s < Slots(); ++s) {
        if (!TakesPart(s))
            continue;
        db->DeleteRecordsets(s);
        db->CreateRecordsets(s);
        StartList(g_apUnitHead[s], g_apUnitCursor[s]);
        for (const QVariantList &r : Scan(s, "Units", {"UnitID", "UnitDescript"})) {
            ValueTextNode *n = g_apUnitCursor[s];
            n->lValue = int32_t(r[0].toLongLong());
            n->strText = r[1].toString();
            Append(g_apUnitCursor[s]);
        }
    }
}

// Works like CacheScaledTypes, with a filtered query for each parameter of data type 4. Only the
// unit id is kept, and its text is found through FindUnit.
void CTavorlinAppCore::CacheSfpTypes()
{
    for (int s = 0; s < Slots(); ++s) {
        if (!TakesPart(s))
            continue;
        StartList(g_apSfpTypeHead[s], g_apSfpTypeCursor[s]);
        for (const ParamListNode *p = g_apParamListHead[s]; Filled(p); p = p->pNext) {
            if (!HasType(*p, {4}))
                continue;
            const auto rows = Scan(s, "TypeSFP", {"ParamId", "UnitId"}, "[ParamId] = ?", {qlonglong(p->nParamId)});
            if (rows.empty() || U(rows.front()[0]) != p->nParamId)
                continue;
            SfpTypeNode *n = g_apSfpTypeCursor[s];
            n->nParamId = U(rows.front()[0]);
            n->nUnitId = U(rows.front()[1]);
            Append(g_apSfpTypeCursor[s]);
        }
    }
}

void CTavorlinAppCore::CacheAsciiDelimitedTypes()
{
    for (int s = 0; s < Slots(); ++s) {
        if (!TakesPart(s))
            continue;
        StartList(g_apAsciiDelimiterHead[s], g_apAsciiDelimiterCursor[s]);
        for (const ParamListNode *p = g_apParamListHead[s]; Filled(p); p = p->pNext) {
            if (!HasType(*p, {2, 7}))
                continue;
            const auto rows =
                Scan(s, "TypeAsciiDelimited", {"ParamID", "Delimeter"}, "[ParamID] = ?", {qlonglong(p->nParamId)});
            if (rows.empty() || U(rows.front()[0]) != p->nParamId)
                continue;
            ValueTextNode *n = g_apAsciiDelimiterCursor[s];
            // This node type is shared with the units, but here lValue holds the parameter id and
            // strText the delimiter.
            n->lValue = int32_t(rows.front()[0].toLongLong());
            n->strText = rows.front()[1].toString();
            Append(g_apAsciiDelimiterCursor[s]);
        }
    }
}

// Unlike the filtered builders, this one reads the table once and matches in memory, and a
// parameter with several rows gets a node for each.
void CTavorlinAppCore::CacheStateEncodedTypes()
{
    for (int s = 0; s < Slots(); ++s) {
        if (!TakesPart(s))
            continue;
        StartList(g_apStateEncodedTypeHead[s], g_apStateEncodedTypeCursor[s]);
        const auto rows = Scan(s, "TypeStateEncoded", {"ParamID", "InterpListId"});
        for (const ParamListNode *p = g_apParamListHead[s]; Filled(p); p = p->pNext) {
            if (!HasType(*p, {6, 9}))
                continue;
            for (const QVariantList &r : rows) {
                if (U(r[0]) != p->nParamId)
                    continue;
                StateEncodedTypeNode *n = g_apStateEncodedTypeCursor[s];
                n->nParamId = U(r[0]);
                n->nInterpListId = U(r[1]);
                Append(g_apStateEncodedTypeCursor[s]);
            }
        }
    }
}

// Follows each bit of a listed parameter of data type 5 to the state encoding of its describing
// parameter. It needs both the parameter list and the bit-mapped types. The stored nParamId is
// that of the describing parameter: for a bit row (40, 3, 77) the node carries 77, not 40. Two
// bits described by the same parameter give two nodes.
void CTavorlinAppCore::CacheBitMappedStateEncodings()
{
    for (int s = 0; s < Slots(); ++s) {
        if (!TakesPart(s))
            continue;
        StartList(g_apBitMappedStateEncodingHead[s], g_apBitMappedStateEncodingCursor[s]);
        const auto rows = Scan(s, "TypeStateEncoded", {"ParamID", "InterpListId"});
        for (const ParamListNode *p = g_apParamListHead[s]; Filled(p); p = p->pNext) {
            if (!HasType(*p, {5}))
                continue;
            for (BitMappedTypeNode *b = g_apBitMappedTypeHead[s]; Filled(b); b = b->pNext) {
                // The walk moves the shared cursor of the bit-mapped types and leaves it on the
                // last filled node visited. Nodes may therefore be added to that list only after
                // StartList has set the cursor again, as CacheBitMappedTypes does.
                g_apBitMappedTypeCursor[s] = b;
                if (b->nParamId != p->nParamId)
                    continue;
                for (const QVariantList &r : rows) {
                    if (U(r[0]) != b->nParamIdStateEncoded)
                        continue;
                    StateEncodedTypeNode *n = g_apBitMappedStateEncodingCursor[s];
                    n->nParamId = U(r[0]);
                    n->nInterpListId = U(r[1]);
                    Append(g_apBitMappedStateEncodingCursor[s]);
                }
            }
        }
    }
}

// Last step of the bit-mapped chain, driven by the state encodings and not by the parameter list,
// so it must follow CacheBitMappedStateEncodings. Bits whose encodings share an interpretation
// list repeat its rows.
void CTavorlinAppCore::CacheBitMappedInterpretations()
{
    for (int s = 0; s < Slots(); ++s) {
        if (!TakesPart(s))
            continue;
        StartList(g_apBitMappedInterpretationHead[s], g_apBitMappedInterpretationCursor[s]);
        const auto rows = Scan(s, "Interpretations", {"InterpListId", "Value", "Interpretation"});
        for (const StateEncodedTypeNode *e = g_apBitMappedStateEncodingHead[s]; Filled(e); e = e->pNext) {
            for (const QVariantList &r : rows) {
                if (U(r[0]) != e->nInterpListId)
                    continue;
                InterpretationNode *n = g_apBitMappedInterpretationCursor[s];
                n->nInterpListId = U(r[0]);
                n->nValue = Truncated(r[1]);
                n->strInterpretation = r[2].toString();
                Append(g_apBitMappedInterpretationCursor[s]);
            }
        }
    }
}

// Joins the tables in memory for all parameters of data type 5 in the database, whether a signal
// uses them or not, so it does not depend on the parameter list. The name and length come from the
// describing parameter. With bit row (40, 3, 77) and parameter 77 named "Lamp" with length 1, the
// node holds 40, 77, start bit 3, "Lamp" and 1.
void CTavorlinAppCore::CacheBitMappedParameters()
{
    for (int s = 0; s < Slots(); ++s) {
        if (!TakesPart(s))
            continue;
        StartList(g_apBitParamHead[s], g_apBitParamCursor[s]);
        const auto params = Scan(s, "Parameters", {"ParamId", "DataTypeId", "ParameterName", "LengthInBits"});
        const auto bits = Scan(s, "TypeBitMapped", {"ParamId", "StartBitNumber", "ParamIdStateEncoded"});
        for (const QVariantList &p : params) {
            if (p[1].toLongLong() != 5)
                continue;
            for (const QVariantList &r : bits) {
                if (U(r[0]) != U(p[0]))
                    continue;
                // A bit whose describing parameter is missing gets no node.
                for (const QVariantList &d : params) {
                    if (U(d[0]) != U(r[2]))
                        continue;
                    BitParamNode *n = g_apBitParamCursor[s];
                    n->nParamId = U(p[0]);
                    n->nParamIdStateEncoded = U(r[2]);
                    n->nStartBitNumber = U(r[1]);
                    n->strParameterName = d[2].toString();
                    n->nLengthInBits = U(d[3]);
                    Append(g_apBitParamCursor[s]);
                    // Stops at the first describing row, so a repeated ParamId in Parameters does
                    // not double the bit.
                    break;
                }
            }
        }
    }
}

// Depends on no other cache, which lets the data-source hook rebuild it alone. It replaces lists
// that may be in use, so it has to run on the thread that reads them.
void CTavorlinAppCore::CacheFrameIds()
{
    for (int s = 0; s < Slots(); ++s) {
        if (!TakesPart(s))
            continue;
        // Built aside, then put in place of the old list, which is released.
        FrameIdNode *head = nullptr;
        FrameIdNode *cursor = nullptr;
        StartList(head, cursor);
        try {
            for (const QVariantList &r :
                 Scan(s, "CommandId", {"MsgId", "MsgName", "ProtocolId", "Acronym", "RTR_bit"})) {
                FrameIdNode *n = cursor;
                n->nMsgId = U(r[0]);
                n->strMsgName = r[1].toString();
                n->nProtocolId = U(r[2]);
                n->strAcronym = r[3].toString();
                n->nChannel = uint32_t(s + 1);
                n->bRtrBit = r[4].toLongLong() != 0 ? 1 : 0;
                Append(cursor);
            }
        } catch (...) {
            // The partly built list is reachable only through these two locals and would leak
            // without this call. The exception then goes on to the caller, and the slot's
            // published list is untouched.
            FreeList(head, cursor);
            throw;
        }
        // Reached only when every row has been read. From here on, pointers into the old frame-id
        // list are invalid, so a reader must not keep one across a rebuild.
        FreeList(g_apFrameIdHead[s], g_apFrameIdCursor[s]);
        g_apFrameIdHead[s] = head;
        g_apFrameIdCursor[s] = cursor;
    }
}
