#include "diagnostics/gmlan/TstrPrst.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/VXDevice.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameSink.h"
#include "platform/CLocaleNumbers.h"
#include "platform/HexDigits.h"
#include "platform/PrivateProfile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

void LowerSchedulersInUse()
{
    uint32_t &n = COzmGlobalsMgr::GetInstance()->m_nSchedulersInUse;
    if (n > 0)
        --n;
}

int HexNibble(QChar c)
{
    return platform::HexDigitValue(c.unicode());
}

} // namespace

CTstrPrst::CTstrPrst()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const platform::PrivateProfile ini(DiagIniPath(diag->m_strDiagConfigIni));
    const QString section = QStringLiteral("TesterPresentGM");
    m_strServiceName = diagtext::ReadText(ini, section, QStringLiteral("ServiceName"), "Tester Present");
    uint32_t sid = 0x3E;
    if (!platform::ScanHexX(diagtext::ReadText(ini, section, QStringLiteral("ServiceNo"), "3E"), &sid))
        sid = 0;
    m_abPhysicalBytes[0] = uint8_t(sid);
    m_abFunctionalBytes[1] = uint8_t(sid);
    ResetRequests();
}

void CTstrPrst::ResetRequests()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    m_PhysicalRequest.Reset(diag->m_nDiagChannel, diag->m_nTstrPrstAddr, 1);
    m_FunctionalRequest.Reset(diag->m_nDiagChannel, diag->m_nTstrPrstAddr, 2);
    m_abFunctionalBytes[0] = diag->m_nExtAddr;
    m_bPhysicalAddressing = 0;
}

uint32_t CTstrPrst::OnResponseFrame(DiagRequestNode *, uint8_t, uint32_t, uint32_t, uint8_t, uint8_t *, uint32_t)
{
    return 1;
}

void CTstrPrst::LoadConfig(const QString &)
{
    m_abPhysicalBytes[0] = 0x3E;
    m_abFunctionalBytes[1] = 0x3E;
    ResetRequests();
}

uint8_t *CTstrPrst::ParseHexText(const QString &text)
{
    auto *out = new uint8_t[kMessageBufferSize]();
    const QString t = text.trimmed();
    QString digits;
    for (QChar c : t) {
        if (!c.isSpace())
            digits += c;
    }
    const qsizetype bytes = std::min<qsizetype>(t.size() / 3 + 1, kMessageBufferSize);
    for (qsizetype i = 0; i < bytes && 2 * i < digits.size(); ++i) {
        // A pair is read as far as it holds hexadecimal digits.
        const int hi = HexNibble(digits[2 * i]);
        const int lo = 2 * i + 1 < digits.size() ? HexNibble(digits[2 * i + 1]) : -1;
        if (hi < 0)
            continue;
        out[i] = uint8_t(lo < 0 ? hi : hi * 16 + lo);
    }
    return out;
}

int CTstrPrst::GetFunctionalRequestText(QString &text, int *length)
{
    switch (CDiagGlobalsMgr::GetInstance()->m_nTstrPrstPadding) {
    case 4:
        text = QStringLiteral("FE 01 3E");
        if (length != nullptr)
            *length = 3;
        break;
    case 2:
        text = QStringLiteral("FE 01 3E FF FF FF FF FF");
        if (length != nullptr)
            *length = 8;
        break;
    case 0:
        text = QStringLiteral("FE 01 3E 00 00 00 00 00");
        if (length != nullptr)
            *length = 8;
        break;
    default: break;
    }
    return 1;
}

int CTstrPrst::StopPeriodic(const QString &text, int length)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t len = uint32_t(std::clamp<int>(length, 0, int(kMessageBufferSize)));
    std::vector<uint32_t> intervals, ids, lengths, zeros, ones;
    std::vector<uint8_t *> data;
    std::vector<uint8_t> channels;
    for (TesterPresentEntry *e = diag->m_pTesterPresentList; e != nullptr; e = e->pNext) {
        intervals.push_back(e->nInterval);
        ids.push_back(e->nMessageId);
        lengths.push_back(len);
        data.push_back(ParseHexText(text));
        zeros.push_back(0);
        ones.push_back(1);
        channels.push_back(uint8_t(e->nDeviceChannel));
    }
    if (ids.empty())
        return 1;
    // The device copies each message's bytes when they are added: the buffers go right after.
    auto freeData = [&data] {
        for (uint8_t *p : data)
            delete[] p;
        data.clear();
    };
    if (g_pVXDevice == nullptr) {
        freeData();
        return 0;
    }
    uint32_t id = 0;
    if (g_pVXDevice->NewScheduler(1, -1, 0, g_bSchedulerCriticalUcs != 0 ? 2 : 0, &id) != 0) {
        freeData();
        return 0;
    }
    diag->m_nTpSchedulerId = id;
    const uint32_t added =
        g_pVXDevice->AddSchedulerMessagesEx(id, uint32_t(ids.size()), intervals.data(), ids.data(), lengths.data(),
                                            data.data(), zeros.data(), channels.data(), ones.data(), zeros.data());
    freeData();
    if (added != 0) {
        g_pVXDevice->DestroyScheduler(id);
        return 0;
    }
    return 1;
}

int CTstrPrst::RebuildScheduler(uint32_t logicalChannel, uint32_t id, uint32_t length, const QString &text)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (diag->m_bTpSchedulerOn != 0) {
        if (g_pVXDevice != nullptr) {
            g_pVXDevice->EndScheduler(diag->m_nTpSchedulerId);
            g_pVXDevice->DestroyScheduler(diag->m_nTpSchedulerId);
        }
        LowerSchedulersInUse();
    }
    auto *entry = new TesterPresentEntry;
    entry->nMessageId = id;
    entry->nInterval = diag->m_nTstrPrstTime;
    entry->nDeviceChannel =
        logicalChannel >= 1 && logicalChannel <= 12 ? store->m_ChannelHwConfig.abChannelMap[logicalChannel - 1] : 0;
    TesterPresentEntry **tail = &diag->m_pTesterPresentList;
    while (*tail != nullptr)
        tail = &(*tail)->pNext;
    *tail = entry;
    diag->m_pTesterPresentCursor = entry;
    return StopPeriodic(text, int(length));
}

int CTstrPrst::BeginLoadedScheduler(int loaded)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (loaded != 0 && g_pVXDevice != nullptr) {
        if (g_pVXDevice->BeginScheduler(diag->m_nTpSchedulerId) == 0) {
            ++COzmGlobalsMgr::GetInstance()->m_nSchedulersInUse;
            diag->m_bTpSchedulerOn = 1;
            return 1;
        }
        // Made but never begun: it is no longer wanted.
        g_pVXDevice->DestroyScheduler(diag->m_nTpSchedulerId);
    }
    // The scheduler before it is gone already: nothing sends tester present any more.
    AllChannelsOff();
    return 0;
}

int CTstrPrst::StartPeriodic(uint32_t logicalChannel)
{
    m_PhysicalRequest.nChannel = uint8_t(logicalChannel);
    m_FunctionalRequest.nChannel = uint8_t(logicalChannel);
    std::memcpy(m_FunctionalRequest.abData, m_abFunctionalBytes, sizeof m_abFunctionalBytes);
    QString text = QStringLiteral("FE 01 3E");
    int length = 3;
    GetFunctionalRequestText(text, &length);
    const int loaded = RebuildScheduler(logicalChannel, m_FunctionalRequest.nId, uint32_t(length), text);
    return BeginLoadedScheduler(loaded);
}

void CTstrPrst::AllChannelsOff()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    diag->FreeAllTesterPresentEntries();
    for (uint32_t &on : diag->m_abTesterPresentOn)
        on = 0;
    diag->m_bTpSchedulerOn = 0;
    if (IMainFrameSink *sink = GetMainFrameSink())
        sink->SetTesterPresentPane(false, QStringLiteral("    "));
}

void CTstrPrst::OnSchedulerRefused(uint32_t schedulerId)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (diag->m_bTpSchedulerOn == 0 || schedulerId != diag->m_nTpSchedulerId)
        return;
    LowerSchedulersInUse();
    if (g_pVXDevice != nullptr)
        g_pVXDevice->DestroyScheduler(schedulerId);
    AllChannelsOff();
}
