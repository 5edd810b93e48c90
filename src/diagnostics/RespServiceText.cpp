#include "diagnostics/RespServiceText.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/RespIsoMembers.h"
#include "diagnostics/RespIsoText.h"
#include "diagnostics/RespLogRecord.h"
#include "diagnostics/gmlan/GmlanDiagService.h"
#include "diagnostics/iso/IsoDiagService.h"
#include "diagnostics/obd/ObdDiagService.h"

namespace respdispatch {

namespace {
// The family's service object of the target's id: its name text and its section of the errors file.
struct ServiceTexts {
    QString name, errorsSection;
};

ServiceTexts Find(const Target &target)
{
    ServiceTexts texts;
    bool found = false;
    ForEachDiagService([&](CCanDiagServs *service) {
        if (found)
            return;
        if (target.family == Family::Gm)
            if (auto *gm = dynamic_cast<CGmlanDiagService *>(service); gm && gm->Info().sid == target.nSid) {
                texts.errorsSection = QString::fromLatin1(gm->Info().section);
                found = true;
            }
        if (target.family == Family::Iso)
            if (auto *iso = dynamic_cast<CIsoDiagService *>(service); iso && iso->Info().sid == target.nSid) {
                // An ISO 14229 service is named by its description text.
                texts.name = iso->m_strServiceDescription;
                texts.errorsSection = QString::fromLatin1(iso->Info().iniSection);
                found = true;
                return;
            }
        if (target.family == Family::Obd)
            if (auto *obd = dynamic_cast<CObdDiagService *>(service); obd && obd->Info().mode == target.nSid)
                found = true;
        if (found)
            texts.name = service->m_strServiceName;
    });
    if (target.family == Family::Obd)
        texts.errorsSection = QStringLiteral("Response code parameter defination");
    return texts;
}
} // namespace

QString ServiceName(const Target &target) { return Find(target).name; }

QString NegativeText(const Target &target, uint8_t code)
{
    if (target.family == Family::Iso)
        if (const respiso::Member *member = respiso::FindMember(target.nSid))
            return respiso::NegativeText(*member, code);
    const CDiagGlobalsMgr *globals = CDiagGlobalsMgr::GetInstance();
    const QString file = target.family == Family::Gm ? globals->m_strDiagErrorsIni : globals->m_strIsoDiagErrorsIni;
    return resplog::NegativeText(DiagIniPath(file), Find(target).errorsSection, code);
}

} // namespace respdispatch
