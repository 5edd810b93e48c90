// CVXKorvane: the receive stages (login, configuration, then the dispatcher) and the link shut-down.
// Nothing here allocates or formats text per message: messages are read in place in the packet buffer.
#include "device/VXKorvane.h"

#include "app/TavorlinApp.h"
#include "automation/ProgramBlocksState.h"
#include "device/FrameStoreNode.h"
#include "device/KorPacketBuffer.h"
#include "device/KorReceiveRing.h"
#include "device/KorSock.h"
#include "diagnostics/DiagResponseWait.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringStopHook.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"

#include <cstring>
#include <new>

namespace {
constexpr unsigned kIdsConnectionTerminated = 63278;
} // namespace

const uint8_t *CVXKorvane::ReceivedMessage() const
{
    return m_pPacket->Data();
}

uint32_t CVXKorvane::ReceivedLength() const
{
    return m_pPacket->StoredLength();
}

bool CVXKorvane::ReceiveRingIsCurrent(CKorReceiveRing *ring) const
{
    // The socket or its ring may have been replaced by code that ran inside a stage (a nested pump).
    return !m_pSocket || m_pSocket->Ring() == ring;
}

void CVXKorvane::OnReceiveData(CKorReceiveRing *ring)
{
    if (m_bReceiveGuard || !ring)
        return; // the running call takes the bytes that wait in the ring
    m_bReceiveGuard = 1;
    uint32_t taken = CKorReceiveRing::TakeIncomplete;
    for (;;) {
        // Messages that arrive while the client does not accept them stay in the ring.
        if (!m_bReady || !m_bConnected)
            break;
        taken = ring->TakeFrame(m_pPacket.get());
        if (taken != CKorReceiveRing::TakeDone)
            break; // no whole message yet: the rest waits for the next notification
        if (!m_bLoggedIn)
            m_bLoggedIn = LoginStage();
        else if (!m_bConfigured)
            m_bConfigured = ConfigurationStage();
        else
            DispatchReceived();
        m_pPacket->Reset();
        if (!ReceiveRingIsCurrent(ring))
            break;
    }
    m_bReceiveGuard = 0;
    if (taken == CKorReceiveRing::TakeTooLong && ReceiveRingIsCurrent(ring)) {
        // A length beyond the protocol's limit: the stream cannot be read further.
        ring->Clear();
        ProtocolError();
    }
}

void CVXKorvane::ProtocolError()
{
    OnSocketError();
}

QString CVXKorvane::UnreadAnswerText(uint32_t length, uint32_t expected, bool atLeast)
{
    return QStringLiteral("(%1 bytes after its header where %2%3 were expected)")
        .arg(length)
        .arg(atLeast ? QStringLiteral("at least ") : QString())
        .arg(expected);
}

uint32_t CVXKorvane::LoginStage()
{
    const kor::KorFrameHeader &h = m_pPacket->Header();
    kor::KorResponseView r;
    const bool parsed = kor::ParseResponse(m_pPacket->Data(), m_pPacket->StoredLength(), &r);
    // The server's response of another length than the login answer's is dropped (it cannot be read as one); it is
    // kept to tell the user that the device answered. One too short to name its command is taken for the login's:
    // nothing else is asked while the login waits.
    if (h.nSource == kor::AddrServer && h.nFrameType == kor::FrameResponse && h.nLength != kor::kLoginResponseLength &&
        (!parsed || r.nCommand == kor::CMD_LOGIN))
        m_strLoginUnread = UnreadAnswerText(h.nLength, kor::kLoginResponseLength, false);
    if (!parsed)
        return 0;
    // The server's refusal does not end the wait; it is kept to tell the user why the login failed.
    if (h.nSource == kor::AddrServer && r.nCommand == kor::CMD_LOGIN && r.nStatus != 0)
        m_nLoginRefusal = r.nStatus;
    if (h.nSource != kor::AddrServer || h.nLength != kor::kLoginResponseLength || r.nStatus != 0)
        return 0;
    COzmGlobalsMgr::GetInstance()->m_LoginState.nClientId = r.pResult[0];
    return 1;
}

void CVXKorvane::RenewFrameStoreIfMonitoring(bool renew)
{
    if (!renew)
        return;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    CFrameStoreNode *old = g->m_FrameStoreList.GetHead();
    g->m_FrameStoreList.Clear();
    delete old;
    g_bStoreRenewed = 1;
    // The frames of an opened buffer file are gone: the views' titles name no data file until one is saved or
    // opened again.
    TheApp().m_strDataFilePath.clear();
}

uint32_t CVXKorvane::ConfigurationStage()
{
    CTavorlinApp &app = TheApp();
    const bool renew = app.m_bConnectOutsideMonitoring == 0 && g_bPlaybackActive == 0 &&
                       (app.m_bBufferFillClear == 1 || g_nKeptRecordCount == 0);
    RenewFrameStoreIfMonitoring(renew);

    kor::KorResponseView r;
    if (!kor::ParseResponse(m_pPacket->Data(), m_pPacket->StoredLength(), &r))
        return 0;
    if (m_pPacket->Header().nSource == kor::AddrServer && r.nCommand == kor::CMD_CONFIGURATION && r.nStatus != 0)
        m_nConfigRefusal = r.nStatus;
    // Only the server's answer to the configuration request configures the client.
    if (m_pPacket->Header().nSource != kor::AddrServer || r.nCommand != kor::CMD_CONFIGURATION || r.nStatus != 0)
        return 0;
    kor::KorConfigResult c;
    if (!kor::ParseConfigResult(r.pResult, r.nResultLength, &c)) {
        // Too short for the device information block: the device answered, but not readably.
        m_strConfigUnread = UnreadAnswerText(m_pPacket->Header().nLength, kor::kResponseHeaderSize + kor::kDeviceInfoSize,
                                             true);
        return 0;
    }

    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const uint32_t imageBytes = r.nResultLength < kor::kConfigImageSize ? r.nResultLength : kor::kConfigImageSize;
    std::memcpy(g->m_abConfigResponse, r.pResult, imageBytes);
    std::memcpy(g->m_ConfigHeader, c.pDeviceInfo, kor::kDeviceInfoSize);
    g->m_ConfigHeader[kor::kChannelCountOffset] = uint8_t(c.nChannelCount);
    g->m_LoginState.bConfigured = 1;
    g->m_LoginState.bChannelTableValid = 1;
    if (c.nChannelCount == 0)
        return 1;
    for (uint32_t i = 0; i < c.nChannelCount; ++i)
        g->m_aChannelTable[i].Assign(c.pDescriptors + i * kor::kChannelDescriptorSize);

    if (renew) {
        const KorChannelDescriptor &first = g->m_aChannelTable[0];
        CFrameStoreNode *node = nullptr;
        try {
            node = new CFrameStoreNode(first.BusType(), first.SubType(), first.DeviceChannelNumber());
        } catch (const std::bad_alloc &) {
            // The node could not be made at all: the same as a store that could not take its records.
            g_bFrameStoreAllocated = 0;
        }
        if (node)
            g->m_FrameStoreList.SetHead(node);
    }
    if (g_bFrameStoreAllocated == 0) {
        CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
        g->m_FrameStoreList.Clear();
        delete node;
    }
    return 1;
}

void CVXKorvane::DispatchReceived()
{
    DispatchReceivedMessage(m_pPacket.get());
}

void CVXKorvane::OnConnectionClosed()
{
    // While the link is still being made, the login or the configuration request that waits ends at once and
    // Connect reports the failure by its status; a link that was made has ended.
    if (!m_bConfigured)
        return;
    OnSocketError();
}

void CVXKorvane::OnSocketError()
{
    if (m_pSocket)
        m_pSocket->Close();
    NotifyListeners(0, 0, 5, 1);
    m_bConfigured = 0;
    m_bLoggedIn = 0;
    m_bReady = 0;
    m_bConnected = 0;
    // A download whose answers have not all come never gets them now: it ends as failed, so that received frames
    // are stored again and the program blocks dialog gets its result, whether the request or blocks sent wait.
    // The failure is told once: a late block answer finds nothing awaited, and a send that fails with the link
    // sees it told.
    if (g_bProgramBlockDownloading != 0 || m_nProgramBlocksAwaited != 0) {
        EndProgramTransfer();
        g_bProgramBlockDownloading = 0;
        g_bProgramBlockLoaded = 0;
        m_nProgramBlocksAwaited = 0;
        m_bDownloadFailureTold = true;
        PostProgramBlockResult(0);
    }
    // No diagnostic request gets its echo or its answer now: each one still open ends, saying why.
    respwait::EndOnLinkLost();
    // A monitoring run cannot go on without its link: nothing more arrives to be stored, and the run ends with
    // the stop's steps, which keep the frames it stored. When the link ends inside Monitoring Start, the start
    // runs the stop once it returns. The program shows itself offline first, then tells the user: a status that
    // still read "Online" behind the message would contradict it.
    if (IMonitoringControl *monitoring = GetMonitoringControl())
        monitoring->OnLinkLost();
    platform::MessageService::ShowId(kIdsConnectionTerminated);
}
