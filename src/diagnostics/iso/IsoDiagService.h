#pragma once
// What the ISO 14229 service objects share: identity (service id, INI and configuration sections), the request
// byte arrays of both addressings, construction from the service INI file, the common send road and the
// configuration section written and read through the service's key table.
#include "app/VXDevice.h"
#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagSetting.h"
#include "diagnostics/iso/IsoResponseHandler.h"

#include <QStringList>

#include <vector>

struct IsoServiceInfo {
    uint8_t sid;
    const char *cfgSection;   // section of the diagnostic configuration file
    const char *iniSection;   // section of the service INI file
    bool secondIni;           // "VXISODiagConfig_1.ini" instead of "VXISODiagConfig.ini"
    const char *description;  // built-in "ServiceDescription"
    const char *subKey;       // key of the sub-function byte, null when the service has none
    bool subSavedWithBit7;    // the configuration file keeps the sub-function with its bit 7
    const char *listSection;  // INI section of the sub-function lines, null when none
    uint32_t physFailureText; // string resource of a refused physical send; 0 the fixed text
    uint32_t funcFailureText; // the same for a functional send
};

class CIsoDiagService : public CCanDiagServs {
public:
    CIsoDiagService(const IsoServiceInfo &info, std::vector<DiagSetting> keys);

    // The common road: the record of the chosen addressing to the device's USDT transmit, the request registered,
    // tester present started when asked for. 0 (after the message) when the device refused the request.
    uint32_t SendRequest() override;
    // The frames of the request and its answers, by the service's row of the common rules; a service whose
    // answers have a shape of its own overrides it (none yet: nothing is stored).
    uint32_t OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override;
    // The most the device sends as one USDT message: what its message holds behind the identifier, 2 bytes long
    // on 11 bits ("CAN - STD") and 4 on 29 bits ("CAN - EXT").
    static constexpr uint32_t MaxUsdtLength(bool extended) { return UsdtMaxData(extended); }
    void SaveConfig(const QString &path) override;
    void LoadConfig(const QString &path) override;
    uint32_t *TesterPresentFlag() override { return HasKey("TesterPresent") ? &m_bTesterPresent : nullptr; }

    const IsoServiceInfo &Info() const { return m_info; }

    // ---- The memory services (ReadMemoryByAddress, RequestDownload, RequestUpload, WriteMemoryByAddress)
    // A width of an address or size field: 1 to 15; any other value counts as 1.
    static int MemoryWidth(uint32_t value);
    // The addressAndLengthFormatIdentifier of a width pair: size width x 16 + address width.
    static uint8_t FormatIdentifierByte(int sizeWidth, int addressWidth);
    // The service's address and size widths (the setting pair; ReadMemoryByAddress reads its identifier text).
    virtual void MemoryWidths(int *addressWidth, int *sizeWidth) const;
    // What a refused page store leaves in the request as it stands: the new identifier byte, the new data format
    // identifier, the new block sequence counter, a field of zeros.
    enum class MemoryField { Address, Size, Data };
    void SetRequestFormatIdentifier(uint8_t id);
    void SetRequestDataFormatIdentifier(uint8_t dfi);
    void SetRequestCounter(uint8_t counter);
    // One byte of the physical request (and its place in the functional one).
    void SetRequestByte(size_t at, uint8_t value);
    void ClearRequestMemoryField(MemoryField field);
    DiagSettings &Settings() { return m_settings; }
    // Rebuilds both request byte arrays and the record lengths from the settings.
    void RebuildRequest();

    uint32_t m_bTesterPresent = 0;
    uint32_t m_bResponseRequired = 1;
    uint8_t m_bySubFunction = 0; // as sent, bit 7 included
    QString m_strServiceDescription;
    QStringList m_astrSubFunctions;
    uint8_t m_nIniServiceId = 0;           // "ServiceID" of the INI file, in the byte arrays until a load
    std::vector<uint8_t> m_abPhysReqBytes; // service id, parameters
    std::vector<uint8_t> m_abFuncReqBytes; // extended address, service id, parameters
    // The record texts of the settings are in the request: not after construction (the INI file's records stay
    // text), from the first configuration load or page store on.
    bool m_bRecordsInRequest = false;

protected:
    // The parameter bytes behind the service id, from the settings; the default is the sub-function byte (when
    // the service has one) followed by the bytes of every record setting in key order.
    virtual std::vector<uint8_t> BuildParameters() const;
    // The service's row of the common answer rules; null while its answers have a shape of their own.
    virtual const IsoResponseRules *ResponseRules() const;
    // The protocol code the request is registered with (the common code of the diagnostic protocol).
    virtual uint32_t RequestProtocolCode() const;
    // What a positive answer repeats after its response service byte: request bytes 1 and 2 (0 where absent).
    virtual void CompareBytes(uint8_t out[2]) const;
    // The construction-time form of the memory requests: the identifier byte(s) and the first byte of the
    // address and size fields from the low bytes of their texts, the request held to its fixed length.
    std::vector<uint8_t> ProvisionalMemoryRequest(uint8_t formatId, const uint8_t *dataFormatId, size_t count) const;
    bool HasKey(const char *key) const { return m_settings.Find(key) != nullptr; }
    uint32_t V(const char *key) const { return m_settings.Value(key); }
    QString T(const char *key) const;
    static void Append(std::vector<uint8_t> &out, const std::vector<uint8_t> &bytes);
    // The bytes of a hexadecimal text fitted to width bytes: missing leading bytes are zero, extra leading
    // bytes are dropped.
    static std::vector<uint8_t> FitBytes(const QString &text, int width);
    // Hexadecimal digits in pairs without separators ("F190" gives F1 90).
    static std::vector<uint8_t> PairedHexBytes(const QString &text);
    // dataFormatIdentifier (withFormatId), the length byte (size length << 4 | address length), the address and
    // size fields and, withData, the data record.
    std::vector<uint8_t> MemoryRequest(bool withFormatId, bool withData) const;
    // Sends one prepared record; the device status, or kRefusedTooLong (not sent) for a message longer than the
    // transport takes, which has been reported unless silent.
    static constexpr uint32_t kRefusedTooLong = 0xFFFFFFFF;
    uint32_t Transmit(bool physical, uint32_t id, uint8_t channel, uint32_t *sentLength, bool silent = false);
    // 0 when the refusal was shown; the common failure message of the addressing.
    void ShowFailure(bool physical) const;

    IsoServiceInfo m_info;
    DiagSettings m_settings;
    // Where the memory fields stand in the request bytes last built (offsets in the physical bytes).
    struct MemoryLayout {
        size_t addressAt = 0, addressBytes = 0, sizeAt = 0, sizeBytes = 0, dataAt = 0, dataBytes = 0;
    };
    mutable MemoryLayout m_builtLayout;
    // The header bytes of a memory request in front of its address field (service id first).
    size_t MemoryHeaderLength() const;
    // The first field bytes of the provisional request: the low bytes of the address text, then a zero byte.
    std::vector<uint8_t> ProvisionalFields() const;

private:
    void ReadServiceIni();
    void SyncFromSettings();
    void SyncToSettings();
};

// Key-table helpers.
namespace isokeys {
DiagSetting TesterPresent();
DiagSetting ResponseRequired(DiagKeyFormat write, DiagKeyFormat read, const char *def = "01");
DiagSetting Number(const char *key, DiagKeyFormat write, DiagKeyFormat read, const char *def);
DiagSetting Record(const char *key, const char *def = "");
DiagSetting Text(const char *key, const char *def);
} // namespace isokeys
