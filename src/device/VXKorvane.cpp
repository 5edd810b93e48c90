// CVXKorvane: construction, socket, connection, configuration request, link flags, channel queries and listeners.
#include "device/VXKorvane.h"

#include "device/KorPacketBuffer.h"
#include "device/KorReceiveRing.h"
#include "device/KorSock.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/EventPump.h"
#include "platform/ProgramGlobals.h"

#include <cstring>

uint8_t g_bLinEditTransmit = 0;

namespace {
void ResetDeviceGlobals()
{
    g_bLinEditTransmit = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetDeviceGlobals);
} // namespace

CVXKorvane::CVXKorvane() : m_pPacket(std::make_unique<CKorPacketBuffer>())
{
    m_bConnected = 0;
    m_bLoggedIn = 0;
    m_bConfigured = 0;
    m_bReady = 1;
}

CVXKorvane::~CVXKorvane()
{
    EndProgramTransfer();
    if (m_pSocket) {
        m_pSocket->m_pClient = nullptr;
        if (m_pSocket->m_bConnected)
            m_pSocket->Close();
        if (m_pSocket->InReceive())
            m_pSocket->deleteLater();
        else
            delete m_pSocket;
        m_pSocket = nullptr;
    }
    while (m_pListeners) {
        KorListener *next = m_pListeners->pNext;
        delete m_pListeners;
        m_pListeners = next;
    }
}

uint8_t CVXKorvane::ClientId() const
{
    return COzmGlobalsMgr::GetInstance()->m_LoginState.nClientId;
}

void CVXKorvane::SetResponseTimeouts(uint32_t commandMs, uint32_t configMs)
{
    m_nCommandTimeoutMs = commandMs;
    m_nConfigTimeoutMs = configMs;
}

uint32_t CVXKorvane::CreateSocket(uint32_t a, uint32_t b)
{
    if (a != 0 || b != 0)
        return VX_BAD_ARGUMENT;
    if (m_pSocket) {
        CKorSock *old = m_pSocket;
        m_pSocket = nullptr;
        old->m_pClient = nullptr;
        if (old->m_bConnected)
            old->Close();
        // A socket whose receive handler is on the stack is freed once control is back in the event loop.
        if (old->InReceive())
            old->deleteLater();
        else
            delete old;
    }
    auto *sock = new CKorSock;
    if (!sock->Create()) {
        delete sock;
        return VX_SOCKET_ERROR;
    }
    sock->m_pClient = this;
    sock->m_closeHandler = [this] { OnConnectionClosed(); };
    m_pSocket = sock;
    return VX_OK;
}

uint32_t CVXKorvane::ResolveAddress(const uint32_t *address, uint32_t kind, QString *host, uint32_t *port)
{
    if (!address || !host || !port)
        return VX_NULL_POINTER;
    *port = kor::DeviceServicePort();
    switch (kind) {
    case 1:
    case 2: {
        // address[0] carries a pointer to the host text: on LP64 it takes address[0] and address[1].
        const char *text = nullptr;
        std::memcpy(&text, address, sizeof text);
        if (!text)
            return VX_NULL_POINTER;
        *host = QString::fromLatin1(text);
        if (kind == 2)
            *port = address[sizeof(const char *) / sizeof(uint32_t)];
        break;
    }
    case 4:
    case 5:
        // A part above 255 is no address: formatted, it would be taken for a host name to look up.
        for (int i = 0; i < 4; ++i)
            if (address[i] > 255)
                return VX_BAD_ARGUMENT;
        *host = QString::asprintf("%ld.%ld.%ld.%ld", long(address[0]), long(address[1]), long(address[2]),
                                  long(address[3]));
        if (kind == 5)
            *port = address[4];
        break;
    default: return VX_BAD_ARGUMENT;
    }
    if (*port == 0 || *port > 0xFFFF)
        return VX_BAD_ARGUMENT;
    return VX_OK;
}

uint32_t CVXKorvane::Connect(uint32_t *address, uint32_t kind)
{
    m_strLinkFailure.clear();
    m_nLoginRefusal = 0;
    m_nConfigRefusal = 0;
    m_strLoginUnread.clear();
    m_strConfigUnread.clear();
    QString host;
    uint32_t port = 0;
    const uint32_t resolved = ResolveAddress(address, kind, &host, &port);
    if (resolved != VX_OK) {
        m_strLinkFailure = QStringLiteral("the device address is not valid");
        return resolved;
    }

    m_bReady = 1;
    if (!m_bConnected) {
        if (!m_pSocket || !m_pSocket->ConnectTo(host, uint16_t(port), int(m_nConnectTimeoutMs))) {
            m_strLinkFailure = m_pSocket ? m_pSocket->LastConnectError() : QStringLiteral("no socket was made");
            return VX_SOCKET_ERROR;
        }
        // A new connection is a new stream: nothing of an earlier one may be read as part of it.
        m_pSocket->EnsureRing();
        m_pSocket->Ring()->Clear();
        m_pSocket->m_nPending = 0;
        m_pSocket->m_bRingFull = 0;
        m_pPacket->Reset();
        m_bConnected = 1;
    }
    if (!m_bLoggedIn) {
        const uint32_t n = kor::BuildLogin(m_abTransmit);
        if (!m_pSocket || !m_pSocket->EnableReadNotifications()) {
            m_strLinkFailure = QStringLiteral("no socket was made");
            return VX_SOCKET_ERROR;
        }
        const uint32_t sent = SendCommand(m_abTransmit, n, &m_bLoggedIn);
        if (sent != VX_OK || !m_bLoggedIn) {
            m_strLinkFailure = WaitFailureText(sent, QStringLiteral("the login"), m_nLoginRefusal, m_strLoginUnread,
                                               m_nCommandTimeoutMs);
            if (m_pSocket)
                m_pSocket->Close();
            m_bConnected = 0;
            m_bLoggedIn = 0;
            m_bConfigured = 0;
            return VX_LOGIN_FAILED;
        }
    }
    if (m_bConfigured)
        return VX_ALREADY;
    const uint32_t n = kor::BuildConfigRequest(m_abTransmit, ClientId());
    const uint32_t sent = SendCommand(m_abTransmit, n, &m_bConfigured);
    if (sent != VX_OK)
        m_strLinkFailure =
            WaitFailureText(sent, QStringLiteral("the configuration request"), m_nConfigRefusal, m_strConfigUnread,
                            m_nConfigTimeoutMs);
    return sent;
}

QString CVXKorvane::WaitFailureText(uint32_t status, const QString &what, uint32_t refusal, const QString &unread,
                                    uint32_t waitMs) const
{
    switch (status) {
    case VX_COMMAND_WAITING: return QStringLiteral("another command was still waiting for its answer");
    case VX_TIMEOUT:
        // The wait ends early when the connection is gone; a refusal or an answer that could not be read is kept by
        // the receive stage: the device did answer.
        if (refusal != 0)
            return QStringLiteral("the device refused %1 (status %2)").arg(what).arg(refusal);
        if (!unread.isEmpty())
            return QStringLiteral("the device's answer to %1 could not be read %2").arg(what, unread);
        if (m_pSocket && m_pSocket->IsClosed())
            return QStringLiteral("the device closed the connection during %1").arg(what);
        // A wait the user ended by closing a window says so: the device was not given its full time.
        if (platform::UserCloseInForce())
            return QStringLiteral("the wait for the answer to %1 was ended when a window was closed").arg(what);
        return QStringLiteral("the device accepted the connection but did not answer %1 within %2 s")
            .arg(what, CKorSock::SecondsText(waitMs));
    default: return QStringLiteral("%1 could not be sent").arg(what);
    }
}

uint32_t CVXKorvane::Disconnect()
{
    if (!m_pSocket)
        return VX_SOCKET_ERROR;
    m_pSocket->ReleaseRing();
    if (m_pSocket->m_bConnected) {
        m_pSocket->Close();
        m_pSocket->m_bConnected = 0;
    }
    m_bConnected = 0;
    m_bLoggedIn = 0;
    m_bConfigured = 0;
    return VX_OK;
}

uint32_t CVXKorvane::GetConfiguration(uint8_t *image, uint32_t size)
{
    const uint32_t n = kor::BuildConfigRequest(m_abTransmit, ClientId());
    const uint32_t sent = SendCommand(m_abTransmit, n, &m_bConfigured);
    if (sent != VX_OK)
        return sent;
    if (g_bFrameStoreAllocated == 0) {
        g_bFrameStoreAllocated = 1;
        return VX_NOT_CONNECTED;
    }
    if (!m_bConfigured)
        return VX_NOT_CONNECTED;
    if (!image)
        return VX_NULL_POINTER;
    if (size < kor::kConfigImageSize)
        return VX_BUFFER_TOO_SMALL;
    std::memcpy(image, COzmGlobalsMgr::GetInstance()->m_abConfigResponse, kor::kConfigImageSize);
    return VX_OK;
}

void CVXKorvane::ClearLinkFlags()
{
    m_bConnected = 0;
    m_bLoggedIn = 0;
    m_bConfigured = 0;
}

void CVXKorvane::SetLinkFlags()
{
    m_bConnected = 1;
    m_bLoggedIn = 1;
    m_bConfigured = 1;
}

uint32_t CVXKorvane::GetChannelList(uint32_t *table, uint32_t size)
{
    if (!table)
        return VX_NULL_POINTER;
    if (!m_bConfigured)
        return VX_NOT_CONNECTED;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const uint32_t count = g->GetDeviceChannelCount();
    if (count == 0)
        return VX_NO_CHANNELS;
    if (size < 12 * count)
        return VX_NULL_POINTER;
    for (uint32_t i = 0; i < count && i < kor::kChannelTableSlots; ++i) {
        const KorChannelDescriptor &d = g->m_aChannelTable[i];
        table[3 * i] = d.DeviceChannelNumber();
        table[3 * i + 1] = d.BusType();
        table[3 * i + 2] = d.SubType();
    }
    return VX_OK;
}

bool CVXKorvane::IsMessageChannel(uint32_t position)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    if (position == 0 || !g->m_LoginState.bConfigured || !g->m_LoginState.bChannelTableValid)
        return false;
    if (position > g->GetDeviceChannelCount() || position > kor::kChannelTableSlots)
        return false;
    return g->m_aChannelTable[position - 1].IsMessageChannel();
}

uint8_t CVXKorvane::GetChannelSubType(uint32_t position)
{
    if (!IsMessageChannel(position))
        return 0;
    const KorChannelDescriptor &d = COzmGlobalsMgr::GetInstance()->m_aChannelTable[position - 1];
    return d.BusType() == kor::BusCan ? d.SubType() : 0;
}

uint32_t CVXKorvane::SetLoginStrings(const char *first, const char *second, uint32_t)
{
    m_bReady = 0;
    if (!first || !second)
        return VX_NULL_POINTER;
    // Each field holds 15 characters and the NUL; longer strings are cut.
    kor::PutFixedText(reinterpret_cast<uint8_t *>(m_szLogin1), sizeof m_szLogin1, first);
    kor::PutFixedText(reinterpret_cast<uint8_t *>(m_szLogin2), sizeof m_szLogin2, second);
    m_bReady = 1;
    return VX_OK;
}

namespace {
// True when a descriptor of the channel table carries deviceChannel.
bool InChannelTable(uint32_t deviceChannel, const KorChannelDescriptor **found = nullptr)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    uint32_t count = g->GetDeviceChannelCount();
    if (count > kor::kChannelTableSlots)
        count = kor::kChannelTableSlots;
    for (uint32_t i = 0; i < count; ++i) {
        if (g->m_aChannelTable[i].DeviceChannelNumber() == deviceChannel) {
            if (found)
                *found = &g->m_aChannelTable[i];
            return true;
        }
    }
    return false;
}
} // namespace

uint32_t CVXKorvane::RegisterListener(KorListenerCallback callback, uint32_t *context, int32_t kind,
                                      uint32_t deviceChannel, uint32_t destination)
{
    if (!callback || !context)
        return VX_NULL_POINTER;
    if (kind != 0 && kind != 1 && kind != 2)
        return VX_BAD_ARGUMENT;
    if (destination == 5)
        deviceChannel = 0;
    else if (!InChannelTable(deviceChannel))
        return VX_NO_SUCH_CHANNEL;
    KorListener *entry = m_pListeners;
    KorListener *last = nullptr;
    for (; entry; last = entry, entry = entry->pNext) {
        if (entry->nDeviceChannel == deviceChannel && entry->nDestination == destination)
            break;
    }
    if (!entry) {
        entry = new KorListener;
        if (last)
            last->pNext = entry;
        else
            m_pListeners = entry;
    }
    entry->pCallback = callback;
    entry->nDeviceChannel = deviceChannel;
    entry->nDestination = destination;
    entry->nContext = kind != 0 ? *context : 0;
    return VX_OK;
}

uint32_t CVXKorvane::UnregisterListener(uint32_t deviceChannel, uint32_t destination)
{
    if (destination == 5)
        deviceChannel = 0;
    else if (!InChannelTable(deviceChannel))
        return VX_NO_SUCH_CHANNEL;
    KorListener **link = &m_pListeners;
    while (*link) {
        KorListener *e = *link;
        if (e->nDeviceChannel == deviceChannel && e->nDestination == destination) {
            *link = e->pNext;
            delete e;
            break;
        }
        link = &e->pNext;
    }
    return VX_OK;
}

void CVXKorvane::NotifyListeners(uint32_t deviceChannel, uint32_t value, uint32_t destination, uint32_t code)
{
    KorListener *e = m_pListeners;
    for (; e; e = e->pNext) {
        if (e->nDeviceChannel == deviceChannel && e->nDestination == destination)
            break;
    }
    if (!e || !e->pCallback)
        return;
    uint32_t busType = 0;
    uint32_t subType = 0;
    if (destination != 5) {
        const KorChannelDescriptor *d = nullptr;
        if (!InChannelTable(deviceChannel, &d))
            return;
        busType = d->BusType();
        subType = d->SubType();
    }
    uint32_t values[7] = {e->nDeviceChannel, busType, subType, destination, code, value, e->nContext};
    e->pCallback(values, 7);
}

uint32_t CVXKorvane::Reserved07(uint32_t, uint32_t, uint32_t)
{
    return VX_NOT_SUPPORTED;
}

uint32_t CVXKorvane::Reserved09(uint32_t)
{
    return VX_NO_COUNT;
}
