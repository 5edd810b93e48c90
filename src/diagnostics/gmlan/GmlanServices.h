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
    void LoadConfig(const QString &path) override;

    // The number an entry text begins with: its first two characters read as hexadecimal (0 without a digit).
    static uint8_t EntryNumber(const QString &entry);
    // The sub-function byte, the text of the chosen entry and whether the key is sent (an even entry number):
    // the request and its lengths (2 and 3 without the key, 4 and 5 with it) follow.
    void SetSubFunction(uint8_t subFunction, const QString &entry, bool withKey);
    // The 16-bit key of a key-sending request.
    void SetKey(uint16_t key);
    uint16_t Key() const { return uint16_t(V("KeyValue")); }
    bool SendsKey() const { return m_bSendsKey; }

    uint32_t m_nSubFunction = 0; // the number last read from a "DefaSubFunc" text

protected:
    std::vector<uint8_t> BuildParameters() const override;

private:
    // Sub-function byte and key sending from the "DefaSubFunc" text (construction and configuration load).
    void TakeSubFunctionText();

    uint8_t m_nSubFunctionByte = 0;
    bool m_bSendsKey = false;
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
    // The largest file a request carries.
    static constexpr qint64 kMaxFileBytes = 4000;

    CTransDt();
    // The request bytes followed by the bytes of the chosen ".bin" file; refusals (no file, a missing, empty or
    // too large file) show their message and register nothing.
    uint32_t SendRequest() override;
    // Why a file cannot be sent: 0 when it can, else the message's string id. An empty file is refused only
    // with the first sub-function (0x00) of a download.
    static uint32_t CheckFile(const QString &path, bool emptyRefused);

protected:
    GmlanMatchRules MatchRules() const override;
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
    // No ECU answers sub-function 0x03: neither its positive answer nor a pending one is filed.
    GmlanMatchRules MatchRules() const override;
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
