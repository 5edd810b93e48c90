#include "diagnostics/LaunchRows.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/iso/IsoDiagSID3E.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"

#include <algorithm>
#include <iterator>

namespace {

struct Row {
    const char *hotKey;
    const char *id;
    unsigned nameId;
};

// Names shared by the lists.
enum : unsigned {
    kCurrentData = 64300,
    kFreezeFrame = 64301,
    kTroubleCodes = 64302,
    kClearDiagInfo = 64303,
    kMonitoringResults = 64304,
    kPendingCodes = 64305,
    kControl = 64306,
    kVehicleInfo = 64307,
    kPermanentCodes = 64308,
    kObdClear = 64327,
    kOxygenSensor = 64346,
};

const Row kGmlanRows[] = {
    {"1", "01", kCurrentData},      {"2", "02", kFreezeFrame}, {"3", "03", kTroubleCodes},
    {"A", "04", kClearDiagInfo},    {"6", "06", kMonitoringResults}, {"7", "07", kPendingCodes},
    {"8", "08", kControl},          {"9", "09", kVehicleInfo}, {"0", "0A", kPermanentCodes},
    {"B", "10", 64309},             {"C", "12", 64310},        {"D", "1A", 64311},
    {"E", "20", 64312},             {"S", "22", 64313},        {"F", "23", 64314},
    {"G", "27", 64315},             {"H", "28", 64316},        {"I", "2C", 64317},
    {"T", "2D", 64318},             {"J", "34", 64319},        {"K", "36", 64320},
    {"L", "3B", 64321},             {"R", "A2", 64322},        {"Q", "A5", 64323},
    {"M", "A9", 64324},             {"N", "AA", 64325},        {"O", "AE", 64326},
};

const Row kIsoRows[] = {
    {"1", "01", kCurrentData},   {"2", "02", kFreezeFrame},       {"3", "03", kTroubleCodes},
    {"4", "04", kObdClear},      {"6", "06", kMonitoringResults}, {"7", "07", kPendingCodes},
    {"8", "08", kControl},       {"9", "09", kVehicleInfo},       {"0", "0A", kPermanentCodes},
    {"A", "10", 64328},          {"B", "11", 64329},              {"C", "14", kClearDiagInfo},
    {"D", "19", 64330},          {"E", "22", 64311},              {"F", "23", 64314},
    {"G", "24", 64331},          {"H", "27", 64315},              {"I", "28", 64332},
    {"J", "2A", 64333},          {"K", "2C", 64334},              {"L", "2E", 64321},
    {"M", "2F", 64335},          {"N", "31", 64336},              {"O", "34", 64319},
    {"Q", "35", 64337},          {"R", "36", 64320},              {"S", "37", 64338},
    {"T", "3D", 64339},          {"U", "3E", 64340},              {"V", "83", 64341},
    {"W", "84", 64342},          {"X", "85", 64343},              {"Y", "86", 64344},
    {"Z", "87", 64345},
};

const Row kJ1850Rows[] = {
    {"1", "01", kCurrentData},  {"2", "02", kFreezeFrame},       {"3", "03", kTroubleCodes},
    {"4", "04", kObdClear},     {"5", "05", kOxygenSensor},      {"6", "06", kMonitoringResults},
    {"7", "07", kPendingCodes}, {"8", "08", kControl},           {"9", "09", kVehicleInfo},
    {"0", "0A", kPermanentCodes},
};

static_assert(std::size(kGmlanRows) == kGmlanServiceRows);
static_assert(std::size(kIsoRows) == kIsoServiceRows);
static_assert(std::size(kJ1850Rows) == kJ1850ServiceRows);

const Row *RowOf(DiagServiceList list, int row)
{
    if (row < 0 || row >= DiagServiceRowCount(list))
        return nullptr;
    switch (list) {
    case DiagServiceList::Gmlan: return &kGmlanRows[row];
    case DiagServiceList::Iso: return &kIsoRows[row];
    case DiagServiceList::J1850: return &kJ1850Rows[row];
    case DiagServiceList::None: break;
    }
    return nullptr;
}

template <typename T>
CCanDiagServs *Obj(T *p)
{
    return p;
}

CCanDiagServs *ObdObject(uint8_t sid)
{
    const CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    switch (sid) {
    case 0x01: return Obj(d->m_pISODiagSID1);
    case 0x02: return Obj(d->m_pISODiagSID2);
    case 0x03: return Obj(d->m_pISODiagSID3);
    case 0x04: return Obj(d->m_pISODiagSID4);
    case 0x06: return Obj(d->m_pISODiagSID6);
    case 0x07: return Obj(d->m_pISODiagSID7);
    case 0x08: return Obj(d->m_pISODiagSID8);
    case 0x09: return Obj(d->m_pISODiagSID9);
    case 0x0A: return Obj(d->m_pISODiagSID0A);
    default: return nullptr;
    }
}

CCanDiagServs *GmlanObject(uint8_t sid)
{
    const CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    switch (sid) {
    case 0x04: return Obj(d->m_pClearDiagInfo);
    case 0x10: return Obj(d->m_pInitDiagOprn);
    case 0x12: return Obj(d->m_pReadFailRecDt);
    case 0x1A: return Obj(d->m_pReadDtById);
    case 0x20: return Obj(d->m_pRetNormMode);
    case 0x22: return Obj(d->m_pReadDataByParameterIdentifier);
    case 0x23: return Obj(d->m_pReadMemByAddr);
    case 0x27: return Obj(d->m_pSecurityAccess);
    case 0x28: return Obj(d->m_pDisNormComm);
    case 0x2C: return Obj(d->m_pDynDefineMsg);
    case 0x2D: return Obj(d->m_pDefinePIDByAddress);
    case 0x34: return Obj(d->m_pRqstDownLd);
    case 0x36: return Obj(d->m_pTransDt);
    case 0x3B: return Obj(d->m_pWrtDtById);
    case 0xA2: return Obj(d->m_pRprtPgmSt);
    case 0xA5: return Obj(d->m_pPrgmingMode);
    case 0xA9: return Obj(d->m_pReadDiagInfo);
    case 0xAA: return Obj(d->m_pReadDtByPktId);
    case 0xAE: return Obj(d->m_pDeviceCtrl);
    default: return nullptr;
    }
}

CCanDiagServs *IsoObject(uint8_t sid)
{
    const CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    switch (sid) {
    case 0x10: return Obj(d->m_pISODiagSID10);
    case 0x11: return Obj(d->m_pISODiagSID11);
    case 0x14: return Obj(d->m_pISOClearDiagInfo);
    case 0x19: return Obj(d->m_pISODiagSID19);
    case 0x22: return Obj(d->m_pISODiagSID22);
    case 0x23: return Obj(d->m_pISODiagSID23);
    case 0x24: return Obj(d->m_pISODiagSID24);
    case 0x27: return Obj(d->m_pISODiagSID27);
    case 0x28: return Obj(d->m_pISODiagSID28);
    case 0x2A: return Obj(d->m_pISODiagSID2A);
    case 0x2C: return Obj(d->m_pISODiagSID2C);
    case 0x2E: return Obj(d->m_pISODiagSID2E);
    case 0x2F: return Obj(d->m_pISODiagSID2F);
    case 0x31: return Obj(d->m_pISODiagSID31);
    case 0x34: return Obj(d->m_pISODiagSID34);
    case 0x35: return Obj(d->m_pISODiagSID35);
    case 0x36: return Obj(d->m_pISODiagSID36);
    case 0x37: return Obj(d->m_pISODiagSID37);
    case 0x3D: return Obj(d->m_pISODiagSID3D);
    case 0x3E: return Obj(d->m_pISODiagSID3E);
    case 0x83: return Obj(d->m_pISODiagSID83);
    case 0x84: return Obj(d->m_pISODiagSID84);
    case 0x85: return Obj(d->m_pISODiagSID85);
    case 0x86: return Obj(d->m_pISODiagSID86);
    case 0x87: return Obj(d->m_pISODiagSID87);
    default: return nullptr;
    }
}

} // namespace

LaunchRowText LaunchRowTexts(DiagServiceList list, int row)
{
    const Row *r = RowOf(list, row);
    if (r == nullptr)
        return {};
    return {QString::fromLatin1(r->hotKey), QString::fromLatin1(r->id), platform::ResString(r->nameId)};
}

bool LaunchRowsStartPhysical(DiagServiceList list)
{
    return list == DiagServiceList::Gmlan || list == DiagServiceList::Iso;
}

CCanDiagServs *LaunchServiceObject(const framework::DiagServiceRef &ref)
{
    switch (ref.family) {
    case framework::DiagFamily::Obd: return ObdObject(ref.sid);
    case framework::DiagFamily::J1850Obd:
        return ref.sid == 0x05 ? Obj(CDiagGlobalsMgr::GetInstance()->m_pJ1850DiagSID5) : nullptr;
    case framework::DiagFamily::Gmlan: return GmlanObject(ref.sid);
    case framework::DiagFamily::Iso: return IsoObject(ref.sid);
    case framework::DiagFamily::None: break;
    }
    return nullptr;
}

QList<CCanDiagServs *> LaunchRowServiceObjects(uint32_t mode, const QString &protocol, int row)
{
    QList<CCanDiagServs *> out;
    if (DiagServiceListFor(mode, protocol) == DiagServiceList::None)
        return out;
    for (const framework::DiagServiceRef &ref : framework::LaunchRowServices(uint8_t(mode), protocol, row))
        if (CCanDiagServs *s = LaunchServiceObject(ref))
            out.append(s);
    return out;
}

CCanDiagServs *LaunchRowSentService(uint32_t mode, const QString &protocol, int row)
{
    const QList<CCanDiagServs *> services = LaunchRowServiceObjects(mode, protocol, row);
    if (services.isEmpty())
        return nullptr;
    // GMLAN row 3 names OBD mode 04 and the GMLAN clear service; "Use Ext. Add." chooses the GMLAN one.
    if (services.size() > 1 && COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag != 0)
        return services[1];
    return services[0];
}

void SetLaunchRowAddressing(uint32_t mode, const QString &protocol, int row, bool physical)
{
    for (CCanDiagServs *s : LaunchRowServiceObjects(mode, protocol, row))
        s->m_bPhysicalAddressing = physical ? 1 : 0;
}

void ResetLaunchAddressingFlags(uint32_t mode)
{
    const CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    const CCanDiagServs *kept[] = {Obj(d->m_pISODiagSID1), Obj(d->m_pISODiagSID22), Obj(d->m_pISODiagSID2C)};
    for (int row = 0; row < kIsoServiceRows; ++row) {
        for (CCanDiagServs *s : LaunchRowServiceObjects(1, QStringLiteral("CAN - STD"), row)) {
            if (mode == 0 && std::find(std::begin(kept), std::end(kept), s) != std::end(kept))
                continue;
            s->m_bPhysicalAddressing = 1;
        }
    }
}

bool LaunchMarksRestorable(const QString &launchText, const QString &protocol)
{
    if (IsCanDiagProtocol(launchText) && IsJ1850DiagProtocol(protocol))
        return false;
    return !(IsCanDiagProtocol(protocol) && IsJ1850DiagProtocol(launchText));
}

bool IsLaunchObdRow(int row)
{
    return row >= 0 && row <= 7;
}

void SendLaunchRow(uint32_t mode, const QString &protocol, int row)
{
    CCanDiagServs *service = LaunchRowSentService(mode, protocol, row);
    if (service == nullptr)
        return;
    if (DiagServiceListFor(mode, protocol) == DiagServiceList::Iso && row == 28) {
        CISODiagSID3E *tp = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID3E;
        tp->SendTesterPresent(tp->m_FunctionalRequest.nChannel, 1);
        return;
    }
    service->SendRequest();
}
