// The response view's decoding of the answers to a parameter-identifier read: each stored answer frame is split
// into PIDs and their data bytes in the answering ECU's record of the view's ECU list, the byte counts of the PIDs
// coming from the OBD decoding INI.
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/obd/ObdEcuRecord.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"

#include <algorithm>

namespace {

constexpr uint8_t kO2Layout13 = 0x13;
constexpr uint8_t kO2Layout1D = 0x1D;

CObdEcuRespList *EcuList()
{
    return CViewMgr::GetInstance()->m_pObdEcuList;
}

bool IsO2SensorPid(uint32_t pid)
{
    return (pid >= 0x14 && pid <= 0x1B) || (pid >= 0x24 && pid <= 0x2B) || (pid >= 0x34 && pid <= 0x3B);
}

// Starts the next PID at data[i], data[i + 1].
void BeginPid(ObdEcuRecord *ecu, const uint8_t *data, int i)
{
    const uint32_t pid = uint32_t(data[i]) << 8 | data[i + 1];
    ecu->m_nCurId = int32_t(pid);
    ecu->m_nCurIndex = 0;
    ecu->m_nCurLength = CReadDataByParameterIdentifier::GetPidDataByteCount(ecu, pid);
    ecu->m_nCurPos = 1;
    // The entry exists from its PID on, whatever bytes follow.
    CObdEcuRespList::FindEntryByValueAndIndex(ecu, pid, 0);
}

} // namespace

int CReadDataByParameterIdentifier::GetPidDataByteCount(const ObdEcuRecord *ecu, uint32_t pid)
{
    QString section;
    if (IsO2SensorPid(pid)) {
        const uint8_t layout = ecu != nullptr ? ecu->m_nO2SensorPid : 0;
        if (layout == kO2Layout13)
            section = QString::asprintf("PID%02X-PID13", pid);
        else if (layout == kO2Layout1D)
            section = QString::asprintf("PID%02X-PID1D", pid);
        else
            return 0;
    } else {
        section = pid < 0x100 ? QString::asprintf("PID%02X", pid) : QString::asprintf("PID%04X", pid);
    }
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagInputIni));
    uint32_t count = 0;
    if (!diagtext::ReadDec(ini, section, "NumOfDataBytes", "0", &count))
        count = 0;
    return int(count);
}

void CReadDataByParameterIdentifier::StorePidData(const uint8_t *bytes, ObdEcuRecord *ecu, uint32_t pid, int count)
{
    if (ecu == nullptr)
        return;
    ObdEcuEntry *entry = CObdEcuRespList::FindEntryByValueAndIndex(ecu, pid, 0);
    if (entry == nullptr)
        return; // the record holds 150 entries already
    if (count >= 1 && count <= 7) {
        for (int k = 0; k < count; ++k)
            entry->abData[k] = bytes[k];
    }
    // PID 0 names the PID that describes the oxygen sensors (0x1D wins over 0x13).
    if (pid == 0) {
        if ((entry->abData[2] & 0x20) != 0)
            ecu->m_nO2SensorPid = kO2Layout13;
        if ((entry->abData[3] & 0x08) != 0)
            ecu->m_nO2SensorPid = kO2Layout1D;
    }
    ecu->m_nCurId = -1;
}

ObdEcuRecord *CReadDataByParameterIdentifier::TakeEcuRecord(uint32_t id)
{
    CObdEcuRespList *list = EcuList();
    if (list == nullptr)
        return nullptr;
    ObdEcuRecord *ecu = list->FindEcu(id);
    if (ecu != nullptr) {
        if (CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord == 0)
            CObdEcuRespList::ResetEcuRecord(ecu);
        return ecu;
    }
    return list->AddEcu(id);
}

void CReadDataByParameterIdentifier::SetSensorLayout(ObdEcuRecord *ecu, const DiagRequestNode *request, uint32_t id)
{
    if (CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol != QLatin1String("CAN - STD"))
        return;
    // The ECU map has a bit for the OBD answer identifiers 0x7E8 to 0x7EF only; every other ECU uses 0x1D.
    bool layout13 = false;
    if (request != nullptr && id >= 0x7E8 && id <= 0x7EF) {
        const uint32_t bit = id - 0x7E8;
        layout13 = (request->abEcuMap[bit / 8] & (1u << (bit % 8))) != 0;
    }
    ecu->m_nO2SensorPid = layout13 ? kO2Layout13 : kO2Layout1D;
}

void CReadDataByParameterIdentifier::DecodeSingleFrame(DiagRequestNode *request, const uint8_t *data, uint32_t id)
{
    ObdEcuRecord *ecu = TakeEcuRecord(id);
    if (ecu == nullptr)
        return;
    SetSensorLayout(ecu, request, id);
    const uint32_t pid = uint32_t(data[2]) << 8 | data[3];
    StorePidData(data + 4, ecu, pid, GetPidDataByteCount(ecu, pid));
}

void CReadDataByParameterIdentifier::DecodeFirstFrame(DiagRequestNode *request, const uint8_t *data, uint32_t id)
{
    ObdEcuRecord *ecu = TakeEcuRecord(id);
    if (ecu == nullptr)
        return;
    SetSensorLayout(ecu, request, id);
    ecu->m_nCurId = -1;
    for (int i = 3; i <= 7; ++i) {
        if (ecu->m_nCurId == -1) {
            // A PID whose first byte ends the frame takes a zero low byte (the byte after the frame).
            BeginPid(ecu, data, i);
            ++i;
        } else {
            StoreObdByteA(ecu, data[i]);
        }
    }
}

void CReadDataByParameterIdentifier::DecodeConsecutiveFrame(const uint8_t *data, uint32_t id)
{
    CObdEcuRespList *list = EcuList();
    ObdEcuRecord *ecu = list != nullptr ? list->FindEcu(id) : nullptr;
    if (ecu == nullptr)
        return;
    ++ecu->m_nFramesSeen;
    const int bound =
        ecu->m_nFramesSeen == ecu->m_nExpectedFrames && ecu->m_nLastFrameBytes != 0 ? int(ecu->m_nLastFrameBytes) : 8;
    for (int i = 1; i < std::min(bound, 8); ++i) {
        if (ecu->m_nCurId == -1) {
            // A zero PID is the padding after the last one.
            if (data[i] == 0 && data[i + 1] == 0)
                return;
            BeginPid(ecu, data, i);
            ++i;
        } else {
            StoreObdByteA(ecu, data[i]);
        }
    }
}

void CReadDataByParameterIdentifier::DecodeCanResponse(DiagRequestNode *request, const uint8_t *data, uint32_t id,
                                                       uint32_t kind)
{
    if (data == nullptr)
        return;
    switch (kind) {
    case 0x00: DecodeSingleFrame(request, data, id); break;
    case 0x10: DecodeFirstFrame(request, data, id); break;
    case 0x20: DecodeConsecutiveFrame(data, id); break;
    default: break;
    }
}
