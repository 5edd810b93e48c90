#pragma once
// The GMLAN service objects (the TesterPresent service is TstrPrst.h): each is its identity, its key table and
// the layout of its parameters.
#include "diagnostics/gmlan/GmlanDiagService.h"

class CClearDiagInfo : public CGmlanDiagService {
public:
    CClearDiagInfo();

protected:
    uint32_t ExtendedFlag() const override;
};

class CInitDiagOprn : public CGmlanDiagService {
public:
    CInitDiagOprn();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CReadFailRecDt : public CGmlanDiagService {
public:
    CReadFailRecDt();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CReadDtById : public CGmlanDiagService {
public:
    CReadDtById();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CRetNormMode : public CGmlanDiagService {
public:
    CRetNormMode();

protected:
    void AfterSend() override;
};

class CReadDataByParameterIdentifier : public CGmlanDiagService {
public:
    CReadDataByParameterIdentifier();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CReadMemByAddr : public CGmlanDiagService {
public:
    CReadMemByAddr();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CDefinePIDByAddress : public CGmlanDiagService {
public:
    CDefinePIDByAddress();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CSecurityAccess : public CGmlanDiagService {
public:
    CSecurityAccess();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CDisNormComm : public CGmlanDiagService {
public:
    CDisNormComm();
};

class CDynDefineMsg : public CGmlanDiagService {
public:
    CDynDefineMsg();
    // Writes the data bytes in use only (DynData1 .. DynData<ConfigNoOfBytes>).
    void SaveConfig(const QString &path) override;

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CRqstDownLd : public CGmlanDiagService {
public:
    CRqstDownLd();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CTransDt : public CGmlanDiagService {
public:
    CTransDt();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CWrtDtById : public CGmlanDiagService {
public:
    CWrtDtById();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CRprtPgmSt : public CGmlanDiagService {
public:
    CRprtPgmSt();
};

class CPrgmingMode : public CGmlanDiagService {
public:
    CPrgmingMode();
    // Also the load-resistance choice of the diagnostic globals.
    void SaveConfig(const QString &path) override;
    void LoadConfig(const QString &path) override;

protected:
    std::vector<uint8_t> BuildParameters() const override;
    // Waits 50 ms after every successful send.
    void AfterSend() override;
};

class CReadDiagInfo : public CGmlanDiagService {
public:
    CReadDiagInfo();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CReadDtByPktId : public CGmlanDiagService {
public:
    CReadDtByPktId();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CDeviceCtrl : public CGmlanDiagService {
public:
    CDeviceCtrl();
    // Reads only the first "NoOfCtrlBytes" (default 5, at most 5) control bytes; the others are 0.
    void LoadConfig(const QString &path) override;

protected:
    std::vector<uint8_t> BuildParameters() const override;
};
