/*
 * Copies a converted channel's frames, signals, units and type rows into its new database. The
 * constructor begins one transaction, loads the existing units into a cache and opens a set per
 * table; all later writes reuse these sets. Control runs from frames to signals to their type
 * rows, and each parent row is inserted first because its returned key goes into the rows below
 * it. Nothing is kept until the caller calls Commit, and destroying the writer without it rolls
 * everything back.
 */
#include "database/convert/ChannelDatabaseWriter.h"

#include "database/CmdIdGen.h"
#include "database/Recordset.h"
#include "database/SlotFrameRecordsets.h"
#include "database/SlotParameterRecordsets.h"
#include "database/SlotTypeRecordsets.h"
#include "database/TableQuery.h"
#include "app/ImportProgress.h"
#include "database/import/StoredDoubles.h"

namespace {

// The source has to be set before Open, which connects through it. If Open throws, the unique_ptr
// frees the set.
template <class Set>
std::unique_ptr<Set> Opened(const QString &source)
{
    auto set = std::make_unique<Set>();
    set->m_strDSN = source;
    set->Open();
    return set;
}

int32_t Key(CRecordset &set)
{
    return int32_t(set.Insert());
}

int32_t ProtocolOf(int ecan)
{
    return ecan != 0 ? 2 : 1; // CAN extended or standard identifier
}

// UnitKey uses this text for both the lookup and the insert, so all signals without a unit share
// the one row "None".
QString UnitText(const QString &unit)
{
    return unit.isEmpty() ? QStringLiteral("None") : unit;
}

} // namespace

// The transaction comes first so that all sets open on its connection. If a later Open throws, the
// destructor body does not run, but the members already built are destroyed in reverse order, the
// transaction last.
CChannelDatabaseWriter::CChannelDatabaseWriter(const QString &source)
{
    // The target is a fresh copy of the template that a failed run removes: no journal file beside it.
    m_pTransaction = std::make_unique<CDbTransaction>(source, TransactionJournal::InMemory);
    CTableQuery units(source, QStringLiteral("Units"), {QStringLiteral("UnitID"), QStringLiteral("UnitDescript")});
    units.ReadAll();
    // The first row read wins: with (1, "V") and (4, "V") the cache holds 1 for "V". The lookup is
    // exact, so "v" is a different unit.
    for (const QVariantList &r : units.m_aRows) {
        const QString text = r[1].toString();
        if (!m_unitKeys.contains(text))
            m_unitKeys.insert(text, int32_t(r[0].toLongLong()));
    }
    m_frames = Opened<CCmdIdGen>(source);
    m_embedded = Opened<CEmbIdGen>(source);
    m_maps = Opened<CParamMapGen>(source);
    m_params = Opened<CParametersGen>(source);
    m_details = Opened<CParamMapDetGen>(source);
    m_scaled = Opened<CTypScaledGen>(source);
    m_sfp = Opened<CTypSfpGen>(source);
    m_bits = Opened<CTypBitMapGen>(source);
    m_delimiters = Opened<CTypAsciiDeLimitGen>(source);
    m_states = Opened<CTypStateEncoGen>(source);
    m_lists = Opened<CInterpListGen>(source);
    m_values = Opened<CInterpretationsGen>(source);
    m_units = Opened<CUnitsGen>(source);
}

CChannelDatabaseWriter::~CChannelDatabaseWriter()
{
    // The sets go before the transaction they share a connection with; without Commit it rolls back.
    for (CRecordset *set : std::initializer_list<CRecordset *>{
             m_frames.get(), m_embedded.get(), m_maps.get(), m_params.get(), m_details.get(), m_scaled.get(),
             m_sfp.get(), m_bits.get(), m_delimiters.get(), m_states.get(), m_lists.get(), m_values.get(),
             m_units.get()})
        if (set != nullptr && set->IsOpen())
            set->Close();
    // Ends the transaction while the closed set objects still exist. As the first member declared,
    // it would otherwise be destroyed only after them.
    m_pTransaction.reset();
}

void CChannelDatabaseWriter::Commit()
{
    m_pTransaction->Commit();
}

// Uses a set of its own, needed for this one call, on the data source that the frames set was
// opened with. The rows are kept only if Commit follows.
void CChannelDatabaseWriter::WriteFunctionalIds(const std::vector<MergedFunctionalId> &rows)
{
    if (rows.empty())
        return;
    CFunExtDataGen set;
    set.m_strDSN = m_frames->m_strDSN;
    set.Open();
    for (const MergedFunctionalId &row : rows) {
        set.m_Functional_ID = row.lFunctionalId;
        set.m_Extended_ID = row.strExtendedId;
        set.m_EID_Description = row.strDescription;
        set.Insert();
    }
    set.Close();
}

// All maps carry the same description, so the returned key is the only way to tell them apart.
int32_t CChannelDatabaseWriter::AddMap()
{
    m_maps->m_PrmMapId = 0;
    m_maps->m_PrmMapDescription = QStringLiteral("GenPrmID");
    return Key(*m_maps);
}

// A cached unit returns at once without asking beforeAdd. *stopped is written only when beforeAdd
// answers true, so the caller must start it at false; the 0 returned then is not a key.
int32_t CChannelDatabaseWriter::UnitKey(const QString &unit, const std::function<bool()> &beforeAdd, bool *stopped)
{
    const QString text = UnitText(unit);
    const auto found = m_unitKeys.constFind(text);
    if (found != m_unitKeys.cend())
        return *found;
    if (beforeAdd && beforeAdd()) {
        *stopped = true;
        return 0;
    }
    m_units->m_UnitID = 0;
    m_units->m_UnitDescript = text;
    const int32_t key = Key(*m_units);
    // Remembers the new key, so ten signals in "rpm" add one Units row and not ten.
    m_unitKeys.insert(text, key);
    return key;
}

// dataType is a parameter of its own because a bitmap's bits are stored as kTypeEnm whatever type
// their node carries. Without withDetail no position row is written and prmMapId is not used.
int32_t CChannelDatabaseWriter::WriteParameter(const ImportSignalNode &s, int32_t dataType, int32_t prmMapId,
                                               bool withDetail)
{
    m_params->m_ParamId = 0;
    m_params->m_ParameterName = s.strName;
    m_params->m_ParameterAcronym = s.strAcronym;
    m_params->m_DataTypeId = dataType;
    m_params->m_ParameterComment = s.strComment;
    m_params->m_LengthInBits = s.nLengthInBits;
    // The parameter goes in before its position row, which needs the key returned here.
    const int32_t key = Key(*m_params);
    if (withDetail) {
        m_details->m_PrmMapId = prmMapId;
        m_details->m_StartByte = s.nStartByte;
        m_details->m_StartBit = s.nStartBit;
        m_details->m_ParamId = key;
        m_details->Insert();
    }
    return key;
}

// The list row comes first, as both the link to the parameter and the values need its key. With no
// values, the list and its link are still written, just empty.
void CChannelDatabaseWriter::WriteValues(int32_t paramId, const QString &listName,
                                         const std::vector<ImportValueNode> &values)
{
    m_lists->m_InterpListId = 0;
    m_lists->m_Description = listName;
    const int32_t list = Key(*m_lists);
    m_states->m_ParamID = paramId;
    m_states->m_InterpListId = list;
    m_states->Insert();
    for (const ImportValueNode &v : values) {
        m_values->m_InterpListId = list;
        m_values->m_Value = v.dValue; // at full precision
        m_values->m_Interpretation = v.strText;
        m_values->Insert();
    }
}

// After false, rows of earlier signals remain in the open transaction, so the caller must not
// commit.
bool CChannelDatabaseWriter::WriteSignal(const ImportSignalNode &s, int32_t prmMapId, bool inGroup,
                                         const std::function<bool()> &stop)
{
    switch (s.nDataType) {
    case kTypeSnm:
    case kTypeUnm: {
        bool stopped = false;
        // A group's signed signal is asked about once more before its unit is added.
        const int32_t unit = UnitKey(s.strUnit, inGroup && s.nDataType == kTypeSnm ? stop : nullptr, &stopped);
        // The unit is settled before any row of the signal is written, so a stop here leaves no
        // Parameters row without its type row.
        if (stopped)
            return false;
        const int32_t param = WriteParameter(s, s.nDataType, prmMapId, true);
        m_scaled->m_ParamId = param;
        m_scaled->m_UnitId = unit;
        m_scaled->m_Resolution = StoredResolution(s.dResolution);
        m_scaled->m_Offset = SixDecimals(s.dOffset);
        m_scaled->m_LowerLimit = SixDecimals(s.dLowerLimit);
        m_scaled->m_UpperLimit = SixDecimals(s.dUpperLimit);
        // The user limits start as copies of the limits already converted for storage, not of the
        // source values, so both pairs are equal in the new row.
        m_scaled->m_UserLowerLimit = m_scaled->m_LowerLimit;
        m_scaled->m_UserUpperLimit = m_scaled->m_UpperLimit;
        m_scaled->m_SignedFlag = s.bSigned != 0;
        m_scaled->m_DefaultValue = SixDecimals(s.dDefaultValue);
        m_scaled->Insert();
        return true;
    }
    case kTypeSfp: {
        bool stopped = false;
        // Without a beforeAdd callback UnitKey cannot stop, so stopped needs no test here.
        const int32_t unit = UnitKey(s.strUnit, nullptr, &stopped);
        const int32_t param = WriteParameter(s, s.nDataType, prmMapId, true);
        m_sfp->m_ParamId = param;
        m_sfp->m_UnitId = unit;
        m_sfp->Insert();
        return true;
    }
    case kTypeBmp: {
        const int32_t param = WriteParameter(s, s.nDataType, prmMapId, true);
        // A bitmap with two bit fields gives three Parameters rows but one position row: its own
        // and one per bit, with only the bitmap placed in the map. Each bit also gets a value list
        // named after it.
        for (const BitFieldNode &bit : s.aBitFields) {
            // The bit is a state-encoded parameter of its own, outside the map.
            const int32_t bitKey = WriteParameter(bit.signal, kTypeEnm, prmMapId, false);
            m_bits->m_ParamId = param;
            m_bits->m_StartBitNumber = bit.nStartBitNumber;
            m_bits->m_ParamIdStateEncoded = bitKey;
            m_bits->Insert();
            WriteValues(bitKey, bit.signal.strName, bit.signal.aValues);
        }
        return true;
    }
    case kTypeEnm:
    case kTypeBln: {
        const int32_t param = WriteParameter(s, s.nDataType, prmMapId, true);
        WriteValues(param, s.strName, s.aValues);
        return true;
    }
    case kTypeAsc:
    case kTypeBcd: {
        // The older database's delimiter rows of the signal, under its new key.
        const int32_t param = WriteParameter(s, s.nDataType, prmMapId, true);
        // A signal without delimiters gets just its parameter and position rows.
        for (const QString &delimiter : s.aDelimiters) {
            m_delimiters->m_ParamID = param;
            m_delimiters->m_Delimeter = delimiter;
            m_delimiters->Insert();
        }
        return true;
    }
    default:
        // Packet and codes without a type: the parameter and its place, no type rows.
        WriteParameter(s, s.nDataType, prmMapId, true);
        return true;
    }
}

// Returns true for an empty list of frames. A stop can come before any frame, or within a group
// before a signed signal's new unit is added.
bool CChannelDatabaseWriter::WriteChannelFrames(const std::vector<ConvFrameNode> &frames,
                                                const std::function<bool()> &stop, IImportProgress *progress)
{
    for (const ConvFrameNode &f : frames) {
        if (stop())
            return false;
        if (progress != nullptr && progress->HasWindow())
            progress->StepIt();
        const int32_t protocol = ProtocolOf(f.bEcanFlag);
        // A frame with embedded identifiers has no map of its own and stores 0; its groups get
        // theirs below. With three groups that makes one frame row, three maps and three
        // EmbeddedId rows, where a plain frame makes one map and one frame row.
        const int32_t map = f.bEmbeddedIdFlag == 0 ? AddMap() : 0;
        m_frames->m_MsgId = int32_t(f.lMsgId);
        m_frames->m_ProtocolId = protocol;
        m_frames->m_MsgName = f.strMsgName;
        m_frames->m_Acronym = f.strAcronym;
        m_frames->m_EmbeddedIDFlag = f.bEmbeddedIdFlag != 0;
        m_frames->m_DiagFlag = f.bDiagFlag != 0;
        m_frames->m_RTR_bit = f.bRtrBit != 0; // the old row's value
        m_frames->m_RepetationRate = f.lRepetitionRate;
        m_frames->m_Comment = f.strComment;
        m_frames->m_PrmMapID = map;
        m_frames->m_DataCount = f.lDataCount;
        // The returned key is not needed: the EmbeddedId rows below repeat the frame's message
        // identifier and protocol.
        m_frames->Insert();
        // The flag alone decides which signals are written: aSignals for a plain frame, the
        // groups' signals otherwise. The other list is ignored even if it is filled.
        if (f.bEmbeddedIdFlag == 0) {
            for (const ImportSignalNode &s : f.aSignals)
                if (!WriteSignal(s, map, false, stop))
                    return false;
            continue;
        }
        for (const EmbeddedIdNode &g : f.aGroups) {
            // Each group gets a new map, so signals of two groups may occupy the same start byte
            // and bit without sharing a map.
            const int32_t groupMap = AddMap();
            m_embedded->m_MsgId = int32_t(f.lMsgId);
            m_embedded->m_ProtocolId = protocol;
            m_embedded->m_EmbeddedId = int32_t(g.lEmbeddedId);
            m_embedded->m_PrmMapId = groupMap;
            m_embedded->Insert();
            for (const ImportSignalNode &s : g.aSignals)
                if (!WriteSignal(s, groupMap, true, stop))
                    return false;
        }
    }
    return true;
}
