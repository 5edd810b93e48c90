#include "diagnostics/DiagServiceTable.h"

#include "diagnostics/DiagConfigCommands.h"
#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/TstrPrst.h"
#include "diagnostics/iso/IsoDiagSID3E.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/obd/ObdServices.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramGlobals.h"

#include <memory>
#include <vector>

namespace {

struct Table {
    std::vector<std::unique_ptr<CCanDiagServs>> owned; // creation order
    std::unique_ptr<CDiagRequestList> requestList;
    std::vector<CCanDiagServs *> fileOrder;
};

Table &TheTable()
{
    static Table t;
    return t;
}

template <class T>
T *Make(T *&slot)
{
    auto object = std::make_unique<T>();
    slot = object.get();
    TheTable().owned.push_back(std::move(object));
    return slot;
}

void ResetTable()
{
    DeleteDiagServiceObjects();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetTable);

} // namespace

void CreateDiagServiceObjects()
{
    // The globals are made first so that they outlive the table at exit (the request list's destructor uses them).
    CDiagGlobalsMgr::GetInstance();
    Table &t = TheTable();
    if (!t.owned.empty())
        return;
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    {
        auto base = std::make_unique<CCanDiagServs>();
        d->m_pBaseService = base.get();
        t.owned.push_back(std::move(base));
    }
    Make(d->m_pClearDiagInfo);
    Make(d->m_pInitDiagOprn);
    Make(d->m_pReadFailRecDt);
    Make(d->m_pReadDtById);
    Make(d->m_pRetNormMode);
    Make(d->m_pReadDataByParameterIdentifier);
    Make(d->m_pReadMemByAddr);
    Make(d->m_pSecurityAccess);
    Make(d->m_pDisNormComm);
    Make(d->m_pDynDefineMsg);
    Make(d->m_pDefinePIDByAddress);
    Make(d->m_pRqstDownLd);
    Make(d->m_pTransDt);
    Make(d->m_pWrtDtById);
    Make(d->m_pTstrPrst);
    Make(d->m_pRprtPgmSt);
    Make(d->m_pPrgmingMode);
    Make(d->m_pReadDiagInfo);
    Make(d->m_pReadDtByPktId);
    Make(d->m_pDeviceCtrl);
    t.requestList = std::make_unique<CDiagRequestList>();
    d->m_pRequestList = t.requestList.get();
    Make(d->m_pISODiagSID1);
    Make(d->m_pISODiagSID2);
    Make(d->m_pISODiagSID3);
    Make(d->m_pISODiagSID4);
    Make(d->m_pJ1850DiagSID5);
    Make(d->m_pISODiagSID6);
    Make(d->m_pISODiagSID7);
    Make(d->m_pISODiagSID8);
    Make(d->m_pISODiagSID9);
    Make(d->m_pISODiagSID0A);
    Make(d->m_pISOClearDiagInfo);
    Make(d->m_pISODiagSID10);
    Make(d->m_pISODiagSID11);
    Make(d->m_pISODiagSID22);
    Make(d->m_pISODiagSID23);
    Make(d->m_pISODiagSID24);
    Make(d->m_pISODiagSID27);
    Make(d->m_pISODiagSID28);
    Make(d->m_pISODiagSID2A);
    Make(d->m_pISODiagSID2E);
    Make(d->m_pISODiagSID84);
    Make(d->m_pISODiagSID85);
    Make(d->m_pISODiagSID86);
    Make(d->m_pISODiagSID87);
    Make(d->m_pISODiagSID3E);
    Make(d->m_pISODiagSID83);
    Make(d->m_pISODiagSID37);
    Make(d->m_pISODiagSID31);
    Make(d->m_pISODiagSID36);
    Make(d->m_pISODiagSID3D);
    Make(d->m_pISODiagSID34);
    Make(d->m_pISODiagSID35);
    Make(d->m_pISODiagSID2C);
    Make(d->m_pISODiagSID19);
    Make(d->m_pISODiagSID2F);
    d->m_pIsoTesterPresent = d->m_pISODiagSID3E;

    t.fileOrder = {d->m_pClearDiagInfo, d->m_pInitDiagOprn,       d->m_pReadFailRecDt,
                   d->m_pReadDtById,    d->m_pRetNormMode,        d->m_pReadDataByParameterIdentifier,
                   d->m_pReadMemByAddr, d->m_pSecurityAccess,     d->m_pDisNormComm,
                   d->m_pDynDefineMsg,  d->m_pDefinePIDByAddress, d->m_pRqstDownLd,
                   d->m_pTransDt,       d->m_pWrtDtById,          d->m_pTstrPrst,
                   d->m_pRprtPgmSt,     d->m_pPrgmingMode,        d->m_pReadDiagInfo,
                   d->m_pReadDtByPktId, d->m_pDeviceCtrl,         d->m_pISODiagSID1,
                   d->m_pISODiagSID2,   d->m_pISODiagSID3,        d->m_pISODiagSID4,
                   d->m_pISODiagSID6,   d->m_pISODiagSID7,        d->m_pISODiagSID8,
                   d->m_pISODiagSID9,   d->m_pISODiagSID0A,       d->m_pISODiagSID10,
                   d->m_pISODiagSID11,  d->m_pISOClearDiagInfo,   d->m_pISODiagSID22,
                   d->m_pISODiagSID23,  d->m_pISODiagSID24,       d->m_pISODiagSID27,
                   d->m_pISODiagSID28,  d->m_pISODiagSID2A,       d->m_pISODiagSID2E,
                   d->m_pISODiagSID84,  d->m_pISODiagSID85,       d->m_pISODiagSID86,
                   d->m_pISODiagSID87,  d->m_pISODiagSID3E,       d->m_pISODiagSID83,
                   d->m_pISODiagSID37,  d->m_pISODiagSID31,       d->m_pISODiagSID36,
                   d->m_pISODiagSID3D,  d->m_pISODiagSID34,       d->m_pISODiagSID35,
                   d->m_pISODiagSID2C,  d->m_pISODiagSID19,       d->m_pISODiagSID2F,
                   d->m_pJ1850DiagSID5};
}

void DeleteDiagServiceObjects()
{
    Table &t = TheTable();
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    if (t.requestList != nullptr && d->m_pRequestList == t.requestList.get())
        d->m_pRequestList = nullptr;
    t.requestList.reset();
    t.fileOrder.clear();
    for (auto &object : t.owned) {
        if (d->m_pIsoTesterPresent == dynamic_cast<IIsoTesterPresent *>(object.get()))
            d->m_pIsoTesterPresent = nullptr;
        if (d->m_pTstrPrst == object.get())
            d->m_pTstrPrst = nullptr;
    }
    t.owned.clear();
    // Every slot of the table back to null (ResetState leaves the other members alone only here).
    d->m_pBaseService = nullptr;
    d->m_pClearDiagInfo = nullptr;
    d->m_pInitDiagOprn = nullptr;
    d->m_pReadFailRecDt = nullptr;
    d->m_pReadDtById = nullptr;
    d->m_pRetNormMode = nullptr;
    d->m_pReadDataByParameterIdentifier = nullptr;
    d->m_pReadMemByAddr = nullptr;
    d->m_pDefinePIDByAddress = nullptr;
    d->m_pSecurityAccess = nullptr;
    d->m_pDisNormComm = nullptr;
    d->m_pDynDefineMsg = nullptr;
    d->m_pRqstDownLd = nullptr;
    d->m_pTransDt = nullptr;
    d->m_pWrtDtById = nullptr;
    d->m_pRprtPgmSt = nullptr;
    d->m_pPrgmingMode = nullptr;
    d->m_pReadDiagInfo = nullptr;
    d->m_pReadDtByPktId = nullptr;
    d->m_pDeviceCtrl = nullptr;
    d->m_pISODiagSID1 = nullptr;
    d->m_pISODiagSID2 = nullptr;
    d->m_pISODiagSID3 = nullptr;
    d->m_pISODiagSID4 = nullptr;
    d->m_pISODiagSID6 = nullptr;
    d->m_pISODiagSID7 = nullptr;
    d->m_pISODiagSID8 = nullptr;
    d->m_pISODiagSID9 = nullptr;
    d->m_pISODiagSID0A = nullptr;
    d->m_pJ1850DiagSID5 = nullptr;
    d->m_pISOClearDiagInfo = nullptr;
    d->m_pISODiagSID10 = nullptr;
    d->m_pISODiagSID11 = nullptr;
    d->m_pISODiagSID22 = nullptr;
    d->m_pISODiagSID23 = nullptr;
    d->m_pISODiagSID24 = nullptr;
    d->m_pISODiagSID27 = nullptr;
    d->m_pISODiagSID28 = nullptr;
    d->m_pISODiagSID2A = nullptr;
    d->m_pISODiagSID2E = nullptr;
    d->m_pISODiagSID84 = nullptr;
    d->m_pISODiagSID85 = nullptr;
    d->m_pISODiagSID86 = nullptr;
    d->m_pISODiagSID87 = nullptr;
    d->m_pISODiagSID3E = nullptr;
    d->m_pISODiagSID83 = nullptr;
    d->m_pISODiagSID37 = nullptr;
    d->m_pISODiagSID31 = nullptr;
    d->m_pISODiagSID36 = nullptr;
    d->m_pISODiagSID3D = nullptr;
    d->m_pISODiagSID34 = nullptr;
    d->m_pISODiagSID35 = nullptr;
    d->m_pISODiagSID2C = nullptr;
    d->m_pISODiagSID19 = nullptr;
    d->m_pISODiagSID2F = nullptr;
}

void ForEachDiagService(const std::function<void(CCanDiagServs *)> &fn)
{
    for (CCanDiagServs *s : TheTable().fileOrder)
        fn(s);
}

bool SaveAllDiagServiceSettings(const QString &path)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    // Every service writes its keys; the file is replaced once, at the end.
    platform::ProfileWriteBatch batch(path);
    if (d->m_pBaseService != nullptr)
        d->m_pBaseService->SaveGlobalSettings(path);
    ForEachDiagService([&](CCanDiagServs *s) { s->SaveConfig(path); });
    return batch.Commit();
}

void LoadAllDiagServiceSettings(const QString &path)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    if (d->m_pBaseService != nullptr)
        d->m_pBaseService->LoadGlobalSettings(path);
    ForEachDiagService([&](CCanDiagServs *s) { s->LoadConfig(path); });
}

void SetTesterPresentOnAllServices(uint32_t enabled)
{
    ForEachDiagService([&](CCanDiagServs *s) {
        if (uint32_t *flag = s->TesterPresentFlag())
            *flag = enabled;
    });
}

void InstallDiagConfigHooks()
{
    AddDiagConfigWriter(&SaveAllDiagServiceSettings);
    SetDiagConfigLoader(&LoadAllDiagServiceSettings);
}
