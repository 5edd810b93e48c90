// The writers of the merge (one protocol list at a time, header details, virtual devices) and of the UEF
// virtual devices. They write into the database generation has bound to the conversion data source; every
// look-up binds its values.
#include "database/import/DbImporter.h"

#include "app/TavorlinApp.h"
#include "database/CmdIdGen.h"
#include "database/Recordset.h"
#include "database/SlotFrameRecordsets.h"
#include "database/SlotParameterRecordsets.h"
#include "database/SlotTypeRecordsets.h"
#include "app/ImportProgress.h"

#include <map>
#include <optional>
#include <tuple>

namespace {

const QString kConversionDsn = QStringLiteral("DatabaseOnConvert0");

template <class Set>
Set *EnsureSet(Set *&set)
{
    if (set == nullptr) {
        set = new Set;
        set->m_strDSN = kConversionDsn;
    }
    return set;
}

template <class Set>
void OpenFiltered(Set &set, const QString &filter, const QVariantList &values)
{
    if (set.IsOpen())
        set.Close();
    set.m_strFilter = filter;
    set.m_filterParams = values;
    set.Open();
}

// A row through the set's own insert; a refused row is dropped and the writer goes on.
void AddRow(CRecordset &set)
{
    try {
        set.Insert();
    } catch (const CDBException &) {
    }
}

// The writers' sets, on the conversion data source inside one transaction. The frames, maps and parameters the
// look-ups search are read once per call (in table order, so the first matching row is the one found).
struct DeviceWriter {
    CDbTransaction transaction{kConversionDsn};
    CVirtualDevMapGen devices;
    CVirtualDevSigGen deviceSignals;
    bool cached = false;
    std::map<std::pair<int32_t, int32_t>, int32_t> frameMaps;              // (MsgId, ProtocolId) -> map
    std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> embeddedMaps; // (+ EmbeddedId) -> map
    std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> byPosition;   // (map, byte, bit) -> ParamId
    std::map<int32_t, std::vector<int32_t>> byMap;                         // map -> ParamIds in table order
    std::map<int32_t, QString> names;                                      // ParamId -> name (first row)

    DeviceWriter()
    {
        devices.m_strDSN = kConversionDsn;
        deviceSignals.m_strDSN = kConversionDsn;
        deviceSignals.Open();
    }

    void Cache()
    {
        if (cached)
            return;
        cached = true;
        CCmdIdGen frames;
        CEmbIdGen embedded;
        CParamMapDetGen details;
        CParametersGen params;
        for (CSlotRecordset *set : std::initializer_list<CSlotRecordset *>{&frames, &embedded, &details, &params}) {
            set->m_strDSN = kConversionDsn;
            set->m_nOpenType = CRecordset::snapshot;
            set->Open();
        }
        for (; !frames.IsEOF(); frames.MoveNext())
            frameMaps.emplace(std::pair{frames.m_MsgId, frames.m_ProtocolId}, frames.m_PrmMapID);
        for (; !embedded.IsEOF(); embedded.MoveNext())
            embeddedMaps.emplace(std::tuple{embedded.m_MsgId, embedded.m_ProtocolId, embedded.m_EmbeddedId},
                                 embedded.m_PrmMapId);
        for (; !details.IsEOF(); details.MoveNext()) {
            byPosition.emplace(std::tuple{details.m_PrmMapId, details.m_StartByte, details.m_StartBit},
                               details.m_ParamId);
            byMap[details.m_PrmMapId].push_back(details.m_ParamId);
        }
        for (; !params.IsEOF(); params.MoveNext())
            names.emplace(params.m_ParamId, params.m_ParameterName);
    }

    // The key of a new device; none when a device of that name is already there (or it could not be added).
    std::optional<int32_t> NewDevice(const QString &name)
    {
        OpenFiltered(devices, QStringLiteral("[VirtualDevName] = ?"), {name});
        if (!devices.IsEOF())
            return std::nullopt;
        devices.m_VirtualDevId = 0;
        devices.m_VirtualDevName = name;
        try {
            return int32_t(devices.Insert());
        } catch (const CDBException &) {
            return std::nullopt;
        }
    }

    // The parameter map of a frame, or of its embedded identifier; none when the database has no such frame.
    std::optional<int32_t> FrameMap(int32_t msgId, int32_t protocol, bool isEmbedded, int32_t embeddedId)
    {
        Cache();
        if (isEmbedded) {
            const auto it = embeddedMaps.find(std::tuple{msgId, protocol, embeddedId});
            return it == embeddedMaps.end() ? std::nullopt : std::optional<int32_t>(it->second);
        }
        const auto it = frameMaps.find(std::pair{msgId, protocol});
        return it == frameMaps.end() ? std::nullopt : std::optional<int32_t>(it->second);
    }

    // The parameter of that name placed in the map (names compare as the database's text columns do).
    std::optional<int32_t> ByName(int32_t map, const QString &name)
    {
        const auto it = byMap.find(map);
        if (it == byMap.end())
            return std::nullopt;
        for (const int32_t id : it->second) {
            const auto n = names.find(id);
            if (n != names.end() && n->second.compare(name, Qt::CaseInsensitive) == 0)
                return id;
        }
        return std::nullopt;
    }

    std::optional<int32_t> ByPosition(int32_t map, int32_t startByte, int32_t startBit)
    {
        const auto it = byPosition.find(std::tuple{map, startByte, startBit});
        return it == byPosition.end() ? std::nullopt : std::optional<int32_t>(it->second);
    }

    void AddSignal(int32_t deviceId, int32_t paramId)
    {
        deviceSignals.m_VirtualDevId = deviceId;
        deviceSignals.m_ParamId = paramId;
        AddRow(deviceSignals);
    }

    void Commit() { transaction.Commit(); }
};

ImportSignalNode CopySignal(const ImportSignalNode &from, bool underEmbeddedId)
{
    ImportSignalNode s = from;
    s.aBitFields.clear();
    s.aValues.clear();
    if (underEmbeddedId)
        s.dDefaultValue = (s.dLowerLimit + s.dUpperLimit) / 2;
    if (from.nDataType == kTypeBmp)
        s.aBitFields = from.aBitFields; // each member with all its fields and its values
    else if (from.nDataType == kTypeEnm || from.nDataType == kTypeBln)
        s.aValues = from.aValues;
    return s;
}

} // namespace

int CDbImporter::WriteMergedProtocol(int createAlways, const QString &targetPath,
                                     const std::vector<ImportFrameNode> &frames)
{
    CTavorlinApp &app = TheApp();
    m_bFromUef = 0;
    // Only the first list makes the target: making it again would copy the template over the frames written.
    const bool create = createAlways != 0 && !m_bMergeTargetCreated;
    m_bCreateAlways = create ? 1 : 0;
    m_bWriteFunctionalIds = 0;
    app.m_bCancelRequested = 0;
    if (create && g_strDbByteOrder.isEmpty())
        g_strDbByteOrder = QStringLiteral("DU-Vavezar");
    auto cancelled = [&]() { return app.m_bCancelRequested != 0 && ConfirmCancelImport() == 1; };
    std::vector<ImportFrameNode> copies;
    copies.reserve(frames.size());
    for (const ImportFrameNode &frame : frames) {
        if (cancelled())
            return 0;
        ImportFrameNode f = frame;
        f.aSignals.clear();
        f.aEmbeddedIds.clear();
        if (frame.bEmbeddedIds != 0) {
            for (const EmbeddedIdNode &entry : frame.aEmbeddedIds) {
                if (cancelled())
                    return 0;
                EmbeddedIdNode e;
                e.lEmbeddedId = entry.lEmbeddedId;
                e.strDescription = entry.strDescription;
                for (const ImportSignalNode &signal : entry.aSignals) {
                    if (cancelled())
                        return 0;
                    e.aSignals.push_back(CopySignal(signal, true));
                }
                f.aEmbeddedIds.push_back(std::move(e));
            }
        } else {
            for (const ImportSignalNode &signal : frame.aSignals) {
                if (cancelled())
                    return 0;
                f.aSignals.push_back(CopySignal(signal, false));
            }
        }
        copies.push_back(std::move(f));
    }
    m_aFrames = std::move(copies);
    m_nCurFrame = 0;
    const int result = GenerateDatabase(targetPath);
    if (result != 0 && create)
        m_bMergeTargetCreated = true;
    return result;
}

void CDbImporter::WriteHeaderDetails(const std::vector<MergedHeaderDetail> &details)
{
    if (details.empty())
        return;
    CHeaderDetGen *set = EnsureSet(TheApp().m_pConvHeaderDetGen);
    // A row the database refuses is dropped and the writer goes on; a table it cannot write at all (not opened,
    // not committed) fails the merge, which tells it and keeps the target as it was.
    CDbTransaction transaction(kConversionDsn);
    OpenFiltered(*set, QString(), {});
    for (const MergedHeaderDetail &d : details) {
        set->m_ProtocolId = d.lProtocolId;
        set->m_StartBit = d.lStartBit;
        set->m_LengthInBits = d.lLengthInBits;
        set->m_Value = d.lValue;
        set->m_Description = d.strDescription;
        AddRow(*set);
    }
    transaction.Commit();
}

void CDbImporter::WriteMergedFunctionalIds(const std::vector<MergedFunctionalId> &rows)
{
    if (rows.empty())
        return;
    CFunExtDataGen *set = EnsureSet(TheApp().m_pConvFunExtDataGen);
    // Each row is the merged database's or the merge fails: the diagnostics find a functional address nowhere
    // else.
    CDbTransaction transaction(kConversionDsn);
    OpenFiltered(*set, QString(), {});
    for (const MergedFunctionalId &row : rows) {
        set->m_Functional_ID = row.lFunctionalId;
        set->m_Extended_ID = row.strExtendedId;
        set->m_EID_Description = row.strDescription;
        set->Insert();
    }
    transaction.Commit();
    set->Close();
}

void CDbImporter::WriteVirtualDevices(const std::vector<MergedVirtualDevice> &devices)
{
    if (devices.empty())
        return;
    // As the header rows: a refused row is dropped, a table that cannot be written fails the merge.
    DeviceWriter w;
    for (const MergedVirtualDevice &device : devices) {
        const std::optional<int32_t> deviceId = w.NewDevice(device.strName);
        if (!deviceId)
            continue;
        for (const MergedDeviceSignal &signal : device.aSignals) {
            const std::optional<int32_t> map =
                w.FrameMap(signal.lMsgId, signal.lProtocolId, signal.bEmbedded != 0, signal.lEmbeddedId);
            if (!map)
                continue;
            const std::optional<int32_t> paramId = w.ByName(*map, signal.strParameterName);
            if (paramId)
                w.AddSignal(*deviceId, *paramId);
        }
    }
    w.Commit();
}

bool CDbImporter::WriteUefVirtualDevices(const std::vector<VirtDevsInfo> &devices)
{
    if (devices.empty())
        return true;
    try {
        DeviceWriter w;
        for (const VirtDevsInfo &device : devices) {
            const std::optional<int32_t> deviceId = w.NewDevice(device.szName);
            if (deviceId) {
                for (const VirtDevSignalInfo &signal : device.aSignals) {
                    const std::optional<int32_t> map = w.FrameMap(int32_t(signal.ulCanId), int32_t(signal.ulIdType),
                                                                  signal.bEmbedded != 0, int32_t(signal.ulEmbeddedId));
                    if (!map)
                        continue;
                    const std::optional<int32_t> paramId =
                        w.ByPosition(*map, int32_t(signal.ulStartByte), int32_t(signal.ulStartBit));
                    if (paramId)
                        w.AddSignal(*deviceId, *paramId);
                }
            }
            if (m_pProgress != nullptr && m_pProgress->HasWindow())
                m_pProgress->StepIt();
        }
        w.Commit();
    } catch (const CDBException &) {
        // A refused row is dropped as above; a table that cannot be written at all is the caller's to tell.
        return false;
    }
    return true;
}
