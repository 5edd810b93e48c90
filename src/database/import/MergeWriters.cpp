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
#include "database/import/ImportProgress.h"

#include <optional>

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

// The writers' sets, on the conversion data source inside one transaction.
struct DeviceWriter {
    CDbTransaction transaction{kConversionDsn};
    CVirtualDevMapGen devices;
    CVirtualDevSigGen deviceSignals;
    CCmdIdGen frames;
    CEmbIdGen embedded;
    CParamMapDetGen details;
    CParametersGen params;

    DeviceWriter()
    {
        for (CSlotRecordset *set :
             std::initializer_list<CSlotRecordset *>{&devices, &deviceSignals, &frames, &embedded, &details, &params})
            set->m_strDSN = kConversionDsn;
        deviceSignals.Open();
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
        if (isEmbedded) {
            OpenFiltered(embedded, QStringLiteral("[MsgId] = ? AND [ProtocolId] = ? AND [EmbeddedId] = ?"),
                         {qlonglong(msgId), qlonglong(protocol), qlonglong(embeddedId)});
            if (embedded.IsEOF())
                return std::nullopt;
            return embedded.m_PrmMapId;
        }
        OpenFiltered(frames, QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?"),
                     {qlonglong(msgId), qlonglong(protocol)});
        if (frames.IsEOF())
            return std::nullopt;
        return frames.m_PrmMapID;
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
    try {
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
    } catch (const CDBException &) {
        // The database the merge bound is gone; the merge reports its own result.
    }
}

void CDbImporter::WriteVirtualDevices(const std::vector<MergedVirtualDevice> &devices)
{
    if (devices.empty())
        return;
    try {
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
                // The parameter of that name placed in the frame's map.
                std::optional<int32_t> paramId;
                OpenFiltered(w.details, QStringLiteral("[PrmMapId] = ?"), {qlonglong(*map)});
                for (; !w.details.IsEOF() && !paramId; w.details.MoveNext()) {
                    OpenFiltered(w.params, QStringLiteral("[ParamId] = ? AND [ParameterName] = ?"),
                                 {qlonglong(w.details.m_ParamId), signal.strParameterName});
                    if (!w.params.IsEOF())
                        paramId = w.params.m_ParamId;
                }
                if (paramId)
                    w.AddSignal(*deviceId, *paramId);
            }
        }
        w.Commit();
    } catch (const CDBException &) {
        // As above: nothing bound to write into.
    }
}

void CDbImporter::WriteUefVirtualDevices(const std::vector<VirtDevsInfo> &devices)
{
    if (devices.empty())
        return;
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
                    OpenFiltered(w.details, QStringLiteral("[PrmMapId] = ? AND [StartByte] = ? AND [StartBit] = ?"),
                                 {qlonglong(*map), qlonglong(signal.ulStartByte), qlonglong(signal.ulStartBit)});
                    if (!w.details.IsEOF())
                        w.AddSignal(*deviceId, w.details.m_ParamId);
                }
            }
            if (m_pProgress != nullptr && m_pProgress->HasWindow())
                m_pProgress->StepIt();
        }
        w.Commit();
    } catch (const CDBException &) {
        // As above.
    }
}
