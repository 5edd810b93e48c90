#include "diagnostics/gmlan/TstrPrst.h"

#include "app/DeviceAndChannelState.h"
#include "app/VXDevice.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"

#include <QStringList>

#include <vector>

int CTstrPrst::StartPeriodic(uint32_t logicalChannel)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (diag->m_bTpSchedulerOn != 0) {
        if (g_pVXDevice != nullptr) {
            g_pVXDevice->EndScheduler(diag->m_nTpSchedulerId);
            g_pVXDevice->DestroyScheduler(diag->m_nTpSchedulerId);
        }
        if (store->m_nSchedulersInUse > 0)
            --store->m_nSchedulersInUse;
    }

    auto *entry = new TesterPresentEntry;
    entry->nMessageId = kFunctionalRequestId;
    entry->nInterval = diag->m_nTstrPrstTime;
    entry->nDeviceChannel =
        logicalChannel >= 1 && logicalChannel <= 12 ? store->m_ChannelHwConfig.abChannelMap[logicalChannel - 1] : 0;
    TesterPresentEntry **tail = &diag->m_pTesterPresentList;
    while (*tail != nullptr)
        tail = &(*tail)->pNext;
    *tail = entry;

    QString text = QStringLiteral("FE 01 3E");
    int length = 3;
    GetFunctionalRequestText(text, &length);
    StopPeriodic(text, length);
    if (g_pVXDevice != nullptr)
        g_pVXDevice->BeginScheduler(diag->m_nTpSchedulerId);
    ++store->m_nSchedulersInUse;
    diag->m_bTpSchedulerOn = 1;
    return 1;
}

int CTstrPrst::StopPeriodic(const QString &text, int length)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    // The message bytes from the hexadecimal text, padded with zeros to the length.
    std::vector<uint8_t> bytes;
    for (const QString &part : text.split(u' ', Qt::SkipEmptyParts))
        bytes.push_back(uint8_t(part.toUInt(nullptr, 16)));
    const uint32_t len = length < 0 ? 0 : uint32_t(length);
    bytes.resize(std::max<size_t>(len, 1), 0);

    std::vector<uint32_t> delays, ids, lengths, flags, counts, periods;
    std::vector<uint8_t *> data;
    std::vector<uint8_t> channels;
    for (TesterPresentEntry *e = diag->m_pTesterPresentList; e != nullptr; e = e->pNext) {
        delays.push_back(e->nInterval);
        ids.push_back(e->nMessageId);
        lengths.push_back(len);
        data.push_back(bytes.data());
        flags.push_back(0);
        channels.push_back(uint8_t(e->nDeviceChannel));
        counts.push_back(1);
        periods.push_back(e->nInterval);
    }
    if (g_pVXDevice == nullptr)
        return 1;
    const uint32_t firstChannel = diag->m_pTesterPresentList != nullptr ? diag->m_nDiagChannel : 0;
    uint32_t id = 0;
    g_pVXDevice->NewScheduler(firstChannel, -1, 0, 0, &id);
    diag->m_nTpSchedulerId = id;
    if (!ids.empty())
        g_pVXDevice->AddSchedulerMessagesEx(id, uint32_t(ids.size()), delays.data(), ids.data(), lengths.data(),
                                            data.data(), flags.data(), channels.data(), counts.data(), periods.data());
    return 1;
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
