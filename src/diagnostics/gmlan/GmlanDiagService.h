#pragma once
// What the GMLAN service objects share: the service id, the section of the service INI and of the configuration
// file, the request bytes of both addressings (functional: the extended address first), the send road of the
// family and the configuration section written and read through the service's key table.
#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagSetting.h"
#include "diagnostics/gmlan/GmlanResponseMatch.h"

#include <QStringList>

#include <vector>

struct GmlanServiceInfo {
    uint8_t sid;
    const char *section;     // section of "VXDiagConfig.ini" and of the configuration file
    const char *serviceName; // built-in "ServiceName"
    bool failureWithStop;    // the refusal text ends with a full stop
    const char *subFunctionCount = "0"; // built-in "NoOfSubFunc"
};

class CGmlanDiagService : public CCanDiagServs {
public:
    CGmlanDiagService(const GmlanServiceInfo &info, std::vector<DiagSetting> keys);

    // The request of the chosen addressing to the device (11-bit identifiers), registered as a "CAN - STD"
    // request; tester present started when the flag is set. 0 (after the message) when the device refused it.
    uint32_t SendRequest() override;
    // The echo of the request and the answers to it, filed as records of the node (0 for a null node, else 1).
    uint32_t OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override;
    void SaveConfig(const QString &path) override;
    void LoadConfig(const QString &path) override;
    uint32_t *TesterPresentFlag() override { return &m_bTesterPresent; }

    const GmlanServiceInfo &Info() const { return m_info; }
    DiagSettings &Settings() { return m_settings; }
    // Rebuilds both request byte arrays and record lengths from the settings.
    void RebuildRequest();
    // The sub-function number of "DefaSubFunc": the hexadecimal part before its first colon, the whole text read
    // as hexadecimal when it has none; 0 without a hexadecimal digit.
    uint8_t SubFunction() const;
    // What every setup page stores first: the identifiers, channels and extended address of the diagnostic
    // globals into both requests, and the page's tester-present choice into the service (a cleared choice also
    // clears the global "Enable Tester Present" option).
    void StorePageCommon(uint32_t testerPresent);
    // The entry text of the chosen sub-function (two hexadecimal digits, a colon and a name) and its number into
    // both requests.
    void SetSubFunctionEntry(const QString &entry);

    uint32_t m_bTesterPresent = 0;
    QStringList m_astrSubFunctions;
    uint8_t m_nServiceIdByte = 0; // the INI's ServiceNo until a configuration file is loaded
    std::vector<uint8_t> m_abPhysicalBytes;
    std::vector<uint8_t> m_abFunctionalBytes;

protected:
    // Where the service's frames differ from the family's rules.
    virtual GmlanMatchRules MatchRules() const;
    // The bytes behind the service id; the default is none.
    virtual std::vector<uint8_t> BuildParameters() const { return {}; }
    // Done after a successful send: start tester present when the flag is set.
    virtual void AfterSend();
    // 1 when the identifier is a 29-bit one (only the clear service on "CAN - EXT").
    virtual uint32_t ExtendedFlag() const { return 0; }
    uint32_t V(const char *key) const { return m_settings.Value(key); }
    QString T(const char *key) const;
    // MemAddr1 .. MemAddr<count> as bytes (count bounded to 4).
    std::vector<uint8_t> AddressBytes(uint32_t count) const;

    GmlanServiceInfo m_info;
    DiagSettings m_settings;
};

namespace gmkeys {
DiagSetting TstrPrst(DiagKeyFormat read = DiagKeyFormat::Hex);
DiagSetting Number(const char *key, DiagKeyFormat write, DiagKeyFormat read, const char *def);
DiagSetting Text(const char *key, const char *def);
// A text the user types (a description, a file name, the parameter identifiers): saved so that it reads back as
// typed (its line ends as blanks: a profile value holds none).
DiagSetting TypedText(const char *key);
DiagSetting Record(const char *key);
} // namespace gmkeys
