#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/GmlanWriteDataText.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "platform/PrivateProfile.h"

CWrtDtById::CWrtDtById()
    : CGmlanDiagService({0x3B, "WriteDataByIdentifierGM", "Write Data By Identifier", false},
                        {gmkeys::TstrPrst(), gmkeys::Number("DIDType", DiagKeyFormat::Dec, DiagKeyFormat::Hex, "0"),
                         gmkeys::Number("DID", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::TypedText("DIDDesc"),
                         gmkeys::Number("DataType", DiagKeyFormat::Hex, DiagKeyFormat::Hex, "0"),
                         gmkeys::Record("SecurityAccessData")})
{
    // The service INI gives the identifier and the data type; the text, its bytes and the description come from
    // the page or a configuration file only.
    m_settings.Find("DIDDesc")->text.clear();
    m_settings.Find("SecurityAccessData")->text.clear();
    m_astrDids = gmlandid::ReadDidList();
    RebuildRequest();
}

bool CWrtDtById::SetDataText(const QString &text)
{
    std::vector<uint8_t> bytes = gmlanwrite::ConvertDataText(text, DataType());
    if (bytes.size() > kMaxDataBytes)
        return false;
    m_settings.Find("SecurityAccessData")->text = text;
    m_abData = std::move(bytes);
    RebuildRequest();
    return true;
}

void CWrtDtById::SaveConfig(const QString &path)
{
    DiagSetting *data = m_settings.Find("SecurityAccessData");
    const QString typed = data->text;
    // The page's line breaks are lone LFs: each becomes the blank that separates its groups.
    data->text = gmlanwrite::OneLine(typed);
    CGmlanDiagService::SaveConfig(path);
    data->text = typed;
}

void CWrtDtById::LoadConfig(const QString &path)
{
    m_astrDids = gmlandid::ReadDidList();
    m_settings.Load(path, QString::fromLatin1(m_info.section));
    m_bTesterPresent = m_settings.Value("TstrPrst");
    m_nServiceIdByte = m_info.sid;
    const platform::PrivateProfile cfg(path);
    uint32_t physical = 1;
    if (diagtext::ReadHex(cfg, QString::fromLatin1(m_info.section), "PhysicalAddr", "1", &physical))
        m_bPhysicalAddressing = physical;
    // The request carries the saved data, as the page's store made it; a text beyond one request sends none.
    if (!SetDataText(m_settings.Find("SecurityAccessData")->text)) {
        m_abData.clear();
        RebuildRequest();
    }
}

GmlanMatchRules CWrtDtById::MatchRules() const
{
    GmlanMatchRules rules = CGmlanDiagService::MatchRules();
    rules.segmentedRequest = true;
    return rules;
}

std::vector<uint8_t> CWrtDtById::BuildParameters() const
{
    std::vector<uint8_t> out{uint8_t(V("DID"))};
    out.insert(out.end(), m_abData.begin(), m_abData.end());
    return out;
}
