#include "diagnostics/DiagServiceLists.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/obd/ObdServices.h"

#include <array>

namespace {

// One OBD mode: its identifier text, its default name and its service object.
struct ObdMode {
    const char *idText;
    const char *defaultName;
    CCanDiagServs *(*service)();
};

template <typename T>
CCanDiagServs *AsService(T *p)
{
    return p;
}

const ObdMode kObd01 = {"01 - ", "Request current powertrain diagnostic data",
                        [] { return AsService(CDiagGlobalsMgr::GetInstance()->m_pISODiagSID1); }};
const ObdMode kObd02 = {"02 - ", "Request powertrain freeze frame data",
                        [] { return AsService(CDiagGlobalsMgr::GetInstance()->m_pISODiagSID2); }};
const ObdMode kObd03 = {"03 - ", "Request emission-related diagnostic trouble codes",
                        [] { return AsService(CDiagGlobalsMgr::GetInstance()->m_pISODiagSID3); }};
const ObdMode kObd04 = {"04 - ", "Clear/reset emission-related diagnostic information",
                        [] { return AsService(CDiagGlobalsMgr::GetInstance()->m_pISODiagSID4); }};
const ObdMode kObd05 = {"05 - ", "Request oxygen sensor monitoring test results",
                        [] { return AsService(CDiagGlobalsMgr::GetInstance()->m_pJ1850DiagSID5); }};
const ObdMode kObd06 = {"06 - ", "Request on-board monitoring test results for specific monitored systems",
                        [] { return AsService(CDiagGlobalsMgr::GetInstance()->m_pISODiagSID6); }};
const ObdMode kObd07 = {"07 - ",
                        "Request emission-related diagnostic trouble codes detected during current or last "
                        "completed driving cycle",
                        [] { return AsService(CDiagGlobalsMgr::GetInstance()->m_pISODiagSID7); }};
const ObdMode kObd08 = {"08 - ", "Request control of on-board system, test or component",
                        [] { return AsService(CDiagGlobalsMgr::GetInstance()->m_pISODiagSID8); }};
const ObdMode kObd09 = {"09 - ", "Request vehicle information",
                        [] { return AsService(CDiagGlobalsMgr::GetInstance()->m_pISODiagSID9); }};
const ObdMode kObd0A = {"0A - ",
                        "Request emission-related diagnostic trouble codes with permanent status after a "
                        "Clear/reset emission-related diagnostic information service",
                        [] { return AsService(CDiagGlobalsMgr::GetInstance()->m_pISODiagSID0A); }};

// A row: an OBD mode (its text from the service object) or a literal text; the service index of a page without
// parameters (-1: the row has a page of its own); whether its OBD service takes the diagnostic channel.
struct Row {
    const ObdMode *obd;
    const char *text;
    int noSetupIndex;
    bool takesChannel;
};

// The nine OBD modes at the head of the GMLAN and ISO 14229 lists; row 3's text differs between them.
#define OBD_HEAD(row3)                                                                                                 \
    {&kObd01, nullptr, -1, true}, {&kObd02, nullptr, -1, true}, {&kObd03, nullptr, 2, false}, row3,                    \
        {&kObd06, nullptr, -1, true}, {&kObd07, nullptr, 5, false}, {&kObd08, nullptr, -1, true},                      \
        {&kObd09, nullptr, -1, true},                                                                                  \
    {                                                                                                                  \
        &kObd0A, nullptr, 8, false                                                                                     \
    }

const Row kGmlanRows[kGmlanServiceRows] = {
    OBD_HEAD((Row{nullptr, "04 - Clear Diagnostic Information", 3, false})),
    {nullptr, "10 - InitiateDiagnosticOperation", -1, false},
    {nullptr, "12 - ReadFailureRecordData", -1, false},
    {nullptr, "1A - ReadDataByIdentifier", -1, false},
    {nullptr, "20 - ReturnToNormalMode", 12, false},
    {nullptr, "22 - ReadDataByParameterIdentifier", -1, false},
    {nullptr, "23 - ReadMemoryByAddress", -1, false},
    {nullptr, "27 - SecurityAccess", -1, false},
    {nullptr, "28 - DisableNormalCommunication", 16, false},
    {nullptr, "2C - DynamicallyDefineMessage", -1, false},
    {nullptr, "2D - DefinePIDByAddress", -1, false},
    {nullptr, "34 - RequestDownload", -1, false},
    {nullptr, "36 - TransferData", -1, false},
    {nullptr, "3B - WriteDataByIdentifier", -1, false},
    {nullptr, "A2 - ReportProgrammingState", 22, false},
    {nullptr, "A5 - ProgrammingMode", -1, false},
    {nullptr, "A9 - ReadDiagnosticInformation", -1, false},
    {nullptr, "AA - ReadDataByPacketIdentifier", -1, false},
    {nullptr, "AE - DeviceControl", -1, false},
};

const Row kIsoRows[kIsoServiceRows] = {
    OBD_HEAD((Row{&kObd04, nullptr, 3, false})),
    {nullptr, "10 - DiagnosticSessionControl", -1, false},
    {nullptr, "11 - ECUReset", -1, false},
    {nullptr, "14 - ClearDiagnosticInformation", -1, false},
    {nullptr, "19 - ReadDTCInformation", -1, false},
    {nullptr, "22 - ReadDataByIdentifier", -1, false},
    {nullptr, "23 - ReadMemoryByAddress", -1, false},
    {nullptr, "24 - ReadScalingDataByIdentifier", -1, false},
    {nullptr, "27 - SecurityAccess", -1, false},
    {nullptr, "28 - CommunicationControl", -1, false},
    {nullptr, "2A - ReadDataByPeriodicIdentifier", -1, false},
    {nullptr, "2C - DynamicallyDefineDataIdentifier", -1, false},
    {nullptr, "2E - WriteDataByIdentifier", -1, false},
    {nullptr, "2F - InputOutputControlByIdentifier", -1, false},
    {nullptr, "31 - RoutineControl", -1, false},
    {nullptr, "34 - RequestDownload", -1, false},
    {nullptr, "35 - RequestUpload", -1, false},
    {nullptr, "36 - TransferData", -1, false},
    {nullptr, "37 - RequestTransferExit", -1, false},
    {nullptr, "3D - WriteMemoryByAddress", -1, false},
    {nullptr, "3E - TesterPresent", -1, false},
    {nullptr, "83 - AccessTimingParameter", -1, false},
    {nullptr, "84 - SecuredDataTransmission", -1, false},
    {nullptr, "85 - ControlDTCSetting", -1, false},
    {nullptr, "86 - ResponseOnEvent", -1, false},
    {nullptr, "87 - LinkControl", -1, false},
};

#undef OBD_HEAD

// In the J1850 list the index of a page without parameters names the mode's place in the nine-mode sequence of
// the other lists, not its row: rows 6 and 9 carry 5 and 8.
const Row kJ1850Rows[kJ1850ServiceRows] = {
    {&kObd01, nullptr, -1, true},
    {&kObd02, nullptr, -1, true},
    {&kObd03, nullptr, 2, false},
    {&kObd04, nullptr, 3, false},
    {nullptr, "05 - Request oxygen sensor monitoring test results", -1, true},
    {&kObd06, nullptr, -1, true},
    {&kObd07, nullptr, 5, false},
    {&kObd08, nullptr, -1, true},
    {&kObd09, nullptr, -1, true},
    {&kObd0A, nullptr, 8, false},
};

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

} // namespace

bool IsJ1850DiagProtocol(const QString &protocol)
{
    return protocol == QLatin1String("J1850 - 3H (PWM)") || protocol == QLatin1String("J1850 - 3H (VPWM)");
}

bool IsCanDiagProtocol(const QString &protocol)
{
    return protocol == QLatin1String("CAN - STD") || protocol == QLatin1String("CAN - EXT");
}

DiagServiceList DiagServiceListFor(uint32_t mode, const QString &protocol)
{
    if (IsJ1850DiagProtocol(protocol))
        return mode <= 1 ? DiagServiceList::J1850 : DiagServiceList::None;
    if (mode == 0 && protocol == QLatin1String("CAN - STD"))
        return DiagServiceList::Gmlan;
    if (mode == 1 && IsCanDiagProtocol(protocol))
        return DiagServiceList::Iso;
    return DiagServiceList::None;
}

int DiagServiceRowCount(DiagServiceList list)
{
    switch (list) {
    case DiagServiceList::Gmlan: return kGmlanServiceRows;
    case DiagServiceList::Iso: return kIsoServiceRows;
    case DiagServiceList::J1850: return kJ1850ServiceRows;
    case DiagServiceList::None: break;
    }
    return 0;
}

QStringList DiagServiceRowTexts(DiagServiceList list)
{
    QStringList texts;
    const int n = DiagServiceRowCount(list);
    for (int r = 0; r < n; ++r) {
        const Row *row = RowOf(list, r);
        if (row->obd == nullptr) {
            texts << QString::fromLatin1(row->text);
            continue;
        }
        const CCanDiagServs *service = row->obd->service();
        texts << (service != nullptr
                      ? service->m_strServiceIdText + service->m_strServiceName
                      : QString::fromLatin1(row->obd->idText) + QString::fromLatin1(row->obd->defaultName));
    }
    return texts;
}

int DiagNoSetupIndex(DiagServiceList list, int row)
{
    const Row *r = RowOf(list, row);
    return r != nullptr ? r->noSetupIndex : -1;
}

CCanDiagServs *DiagObdRowService(DiagServiceList list, int row)
{
    const Row *r = RowOf(list, row);
    if (r == nullptr || !r->takesChannel)
        return nullptr;
    return r->obd != nullptr ? r->obd->service() : kObd05.service();
}

bool DiagObdRowRefills(DiagServiceList list)
{
    return list == DiagServiceList::Iso || list == DiagServiceList::J1850;
}

int DiagServiceListExtent(const QStringList &texts)
{
    qsizetype longest = 0;
    for (const QString &t : texts) {
        if (t.size() > 65 && t.size() > longest)
            longest = t.size();
    }
    return static_cast<int>(longest) * 10;
}

uint32_t DiagLeadingHex(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && n < 8 && QStringLiteral("0123456789abcdefABCDEF").contains(t[n]))
        ++n;
    return t.left(n).toUInt(nullptr, 16);
}
