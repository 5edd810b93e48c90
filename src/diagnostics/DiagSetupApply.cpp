#include "diagnostics/DiagSetupApply.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagIdEntry.h"
#include "diagnostics/DiagServiceLists.h"
#include "diagnostics/DiagSetupState.h"
#include "diagnostics/gmlan/TstrPrst.h"
#include "diagnostics/obd/ObdServices.h"
#include "platform/CLocaleNumbers.h"

#include <algorithm>
#include <iterator>

bool DiagScanHex(const QString &text, uint32_t *value)
{
    uint32_t v = 0;
    if (!platform::ScanHexX(text, &v))
        return false;
    *value = v;
    return true;
}

bool DiagScanDecimal(const QString &text, uint32_t *value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype first = i;
    uint32_t v = 0;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        v = v * 10u + uint32_t(text[i].unicode() - '0');
        ++i;
    }
    if (i == first)
        return false;
    *value = negative ? 0u - v : v;
    return true;
}

DiagIdParts DiagSplitIdParts(const QString &text)
{
    DiagIdParts parts;
    SplitIdEntry(text, &parts.id, &parts.name);
    const QString t = text.trimmed();
    parts.separated = t.contains(QLatin1String(" - ")) || t.endsWith(QLatin1String(" -"));
    return parts;
}

bool DiagTesterPresentIntervalAccepted(const QString &text, uint32_t current)
{
    uint32_t v = current;
    DiagScanDecimal(text.left(5), &v);
    return v <= kMaxTesterPresentInterval;
}

namespace {

constexpr int kGmlanReadByParameterRow = 13;
constexpr uint64_t kTopResponseId = 0x1FFFFFFF; // the highest 29-bit identifier
constexpr int kGmlanWriteByIdRow = 21;
constexpr int kObdClearRow = 3;

// The ISO 14229 rows of the services 22, 27, 2A, 2E, 31, 34, 35, 36, 37, 3D, 83, 84, 85, 86 and 23.
constexpr int kIsoCheckingRows[] = {13, 16, 18, 20, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 14};

bool IsIsoCheckingRow(int row)
{
    for (int r : kIsoCheckingRows) {
        if (r == row)
            return true;
    }
    return false;
}

void StoreAndDestroy(IDiagPageSlots &pages, int row)
{
    if (!pages.Exists(row))
        return;
    pages.Store(row);
    pages.Destroy(row);
}

} // namespace

const int *DiagIsoCheckingRows(int *count)
{
    *count = int(std::size(kIsoCheckingRows));
    return kIsoCheckingRows;
}

bool DiagStoreGmlanPagesOnOk(IDiagPageSlots &gmlan, IDiagPageSlots &iso, int selectedRow, bool useExtAddr)
{
    // The ReadDataByParameterIdentifier page counts only while its row is the selected one.
    bool ok = true;
    if (selectedRow == kGmlanReadByParameterRow && gmlan.Exists(kGmlanReadByParameterRow))
        ok = gmlan.Store(kGmlanReadByParameterRow);
    if (gmlan.Exists(kGmlanWriteByIdRow)) {
        if (!gmlan.Store(kGmlanWriteByIdRow))
            return false;
        if (ok)
            gmlan.Destroy(kGmlanWriteByIdRow);
    }
    for (int row = 0; row < kGmlanServiceRows; ++row) {
        if (row == kGmlanWriteByIdRow)
            continue;
        if (row == kGmlanReadByParameterRow) {
            if (!ok)
                return false;
            if (gmlan.Exists(row))
                gmlan.Destroy(row);
            continue;
        }
        if (gmlan.Exists(row)) {
            gmlan.Store(row);
            if (ok)
                gmlan.Destroy(row);
        }
        if (row == kObdClearRow && !useExtAddr && iso.Exists(kObdClearRow)) {
            iso.Store(kObdClearRow);
            if (ok)
                iso.Destroy(kObdClearRow);
        }
    }
    DiagSetUpGmlanTesterPresent();
    return true;
}

void DiagStoreGmlanPages(IDiagPageSlots &gmlan, IDiagPageSlots &iso, bool useExtAddr)
{
    for (int row = 0; row < kGmlanServiceRows; ++row) {
        StoreAndDestroy(gmlan, row);
        if (row == kObdClearRow && !useExtAddr)
            StoreAndDestroy(iso, kObdClearRow);
    }
    DiagSetUpGmlanTesterPresent();
}

bool DiagValidateAndStoreIsoPages(IDiagPageSlots &iso)
{
    for (int row : kIsoCheckingRows) {
        if (iso.Exists(row) && !iso.Store(row))
            return false;
    }
    for (int row : kIsoCheckingRows) {
        if (iso.Exists(row))
            iso.Destroy(row);
    }
    for (int row = 0; row < kIsoServiceRows; ++row) {
        if (!IsIsoCheckingRow(row))
            StoreAndDestroy(iso, row);
    }
    return true;
}

void DiagStoreAllPages(IDiagPageSlots &pages, int rows)
{
    for (int row = 0; row < rows; ++row)
        StoreAndDestroy(pages, row);
}

void DiagSetUpGmlanTesterPresent()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    CTstrPrst *tp = diag->m_pTstrPrst;
    if (tp == nullptr)
        return;
    tp->m_FunctionalRequest.nId = diag->m_nTstrPrstAddr;
    tp->m_PhysicalRequest.nId = diag->m_nTstrPrstAddr;
    tp->m_FunctionalRequest.nChannel = diag->m_nDiagChannel;
    tp->m_PhysicalRequest.nChannel = diag->m_nDiagChannel;
    tp->m_nExtAddr = diag->m_nExtAddr;
}

int DiagIdTextListOf(const QString &protocol, int kind)
{
    if (protocol == QLatin1String("CAN - STD")) {
        switch (kind) {
        case 4: return 0;
        case 3: return 4;
        case 2: return 3;
        default: return -1;
        }
    }
    if (protocol == QLatin1String("CAN - EXT") || protocol == QLatin1String("J1939"))
        return 1;
    if (IsJ1850DiagProtocol(protocol))
        return 2;
    return -1;
}

int DiagFunctionalTextListOf(const QString &protocol)
{
    if (protocol == QLatin1String("CAN - STD"))
        return 5;
    if (protocol == QLatin1String("CAN - EXT") || protocol == QLatin1String("J1939"))
        return 6;
    if (IsJ1850DiagProtocol(protocol))
        return 7;
    return -1;
}

bool DiagAppendIdText(QStringList &list, const QString &id, const QString &name)
{
    for (const QString &entry : list) {
        if (DiagSplitIdParts(entry).id.compare(id, Qt::CaseInsensitive) == 0)
            return false;
    }
    list.append(id + QStringLiteral(" - ") + name);
    return true;
}

void DiagStoreResponseRanges()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint64_t t = diag->m_nRespIdTolerance;
    auto first = [t](uint64_t v) { return uint32_t(v > t ? v - t : 0); };
    auto last = [t](uint64_t v) { return uint32_t(std::min(v + t, std::max<uint64_t>(kTopResponseId, v))); };
    diag->m_nRespIdRangeFirst = first(diag->m_nUsdtRespId);
    diag->m_nRespIdRangeLast = last(diag->m_nUsdtRespId);
    diag->m_nPhysRangeFirst = first(diag->m_nPhyslAddr);
    diag->m_nPhysRangeLast = last(diag->m_nPhyslAddr);
}

void DiagApplyTesterPresentAndChannel(const DiagOkChannelValues &values)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    DiagScanHex(values.testerPresentId, &diag->m_nTstrPrstAddr);
    DiagScanDecimal(values.testerPresentInterval.left(5), &diag->m_nTstrPrstTime);
    diag->m_anFunctionalIds[0] = diag->m_nFunctAddr;
    diag->m_anFunctionalIds[1] = diag->m_nTstrPrstAddr;
    diag->m_nFunctionalIdCount = 2;
    ResetHotKeyUsdtRegistration(values.monitoringRuns);
    if (values.channelNumber >= 1 && values.channelNumber <= 12) {
        diag->m_nDiagChannel = uint8_t(values.channelNumber);
        diag->m_nActiveDiagChannel = uint32_t(values.channelNumber);
    }
    uint32_t ext = 0;
    if (values.extAddrSelected && DiagScanHex(values.extAddrText, &ext))
        diag->m_nExtAddr = uint8_t(ext & 0xFF);
}

void DiagSetObdRequestIds(bool physical, uint32_t id)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    CCanDiagServs *modes[5] = {diag->m_pISODiagSID1, diag->m_pISODiagSID2, diag->m_pISODiagSID6, diag->m_pISODiagSID8,
                               diag->m_pISODiagSID9};
    for (CCanDiagServs *mode : modes) {
        if (mode != nullptr)
            (physical ? mode->m_PhysicalRequest : mode->m_FunctionalRequest).nId = id;
    }
}

DiagChannelIdNode *DiagCurrentChannelNode()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t channel = diag->m_nDiagChannel;
    return channel >= 1 && channel <= uint32_t(CDiagGlobalsMgr::kChannels) ? diag->m_apChannelIdNodes[channel]
                                                                            : nullptr;
}
