/*
 * Builds the channel hardware configuration from the device's channel table and supplies the texts
 * for failed connections. Frame-carrying table entries are packed into consecutive logical
 * channels, and the present mask, card codes, card names and channel maps are all indexed by that
 * packed number. RequestAllChannelBtr relies on the login state already being in the data store;
 * RequestChannelBtr clears that state before it checks the device.
 */
#include "monitoring/DeviceConnection.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "monitoring/DeviceCommunicationCheck.h"
#include "app/VXDevice.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <algorithm>

namespace {

constexpr unsigned kMsgConnectionFailed = 63295;

// An entry of another bus type is skipped without using up a logical channel number, so both
// passes have to apply this same test.
bool CarriesFrames(uint8_t bus)
{
    return bus == 2 || bus == 3 || bus == 7 || bus == 11;
}

// The card queries of a CAN entry by its sub type, in their order.
void SendCardQueries(uint8_t sub, uint8_t deviceChannel)
{
    CVXDevice *d = g_pVXDevice;
    switch (sub) {
    case 0x20:
    case 0x21:
    case 0x22:
    case 0x1B:
    case 0x02:
    case 0x11:
    case 0x13:
    case 0x14:
    case 0x15:
    case 0x1A:
        d->CardIoctl11200003(deviceChannel);
        d->CardIoctl11200009(deviceChannel);
        d->CardIoctl11100016(deviceChannel);
        d->CardIoctl11250010(deviceChannel);
        // Sub type 0x1A alone gets this further query; it is also the one sub type whose card code
        // depends on the FD mode in CardTypeCodeOf.
        if (sub == 0x1A)
            d->CardIoctl11200005(deviceChannel);
        break;
    case 0x23:
    case 0x1C:
    case 0x10:
    case 0x12:
        d->CardIoctl11200003(deviceChannel);
        d->CardIoctl11200009(deviceChannel);
        d->CardIoctl11100016(deviceChannel);
        break;
    case 0x01:
    case 0x03:
        d->CardIoctl11200003(deviceChannel);
        d->CardIoctl11200009(deviceChannel);
        break;
    default: break;
    }
}

// A zero-terminated text of the configuration header, at most max characters.
QString HeaderText(const uint8_t *header, int offset, int max)
{
    int n = 0;
    // Two limits apply besides the terminator: max, and the end of the 64-byte header. The text at
    // offset 49 with max 15 stops at byte 63 even when no zero follows.
    while (offset + n < 64 && n < max && header[offset + n] != 0)
        ++n;
    return QString::fromLatin1(reinterpret_cast<const char *>(header + offset), n);
}

} // namespace

QString ConnectFailureText(uint32_t status)
{
    switch (status) {
    case VX_NULL_POINTER: return QStringLiteral("A Null pointer was encountered");
    case VX_BAD_ARGUMENT: return QStringLiteral("Parameters entered for initializing the device is incorrect");
    // Both statuses give the plain text without a number; only a status that has no case of its
    // own gets its number appended.
    case VX_SOCKET_ERROR:
    case VX_LOGIN_FAILED: return platform::ResString(kMsgConnectionFailed);
    case VX_ALREADY: return QStringLiteral("Already initialized");
    default: return platform::ResString(kMsgConnectionFailed) + QStringLiteral(" (status %1)").arg(status);
    }
}

QString ConfigurationFailureText(uint32_t status)
{
    switch (status) {
    case VX_NOT_CONNECTED: return QStringLiteral("Device not initialised.");
    case VX_NULL_POINTER: return QStringLiteral("A Null pointer was encountered.");
    case VX_BUFFER_TOO_SMALL: return QStringLiteral("Buffer is full.");
    default:
        // Never an empty box: an unexpected status is at least named.
        return platform::ResString(kMsgConnectionFailed) + QStringLiteral(" (status %1)").arg(status);
    }
}

// Maps bus type and sub type to the code that CardTypeName and the hardware configuration work
// with. An unknown sub type falls back to the base code of its bus (0x20, 0x30, 0x70 or 0xB0), an
// unknown bus gives 0.
uint8_t CardTypeCodeOf(uint8_t bus, uint8_t sub, bool secondPass, uint8_t fdMode)
{
    switch (bus) {
    case 2:
        switch (sub) {
        case 0x20:
        case 0x21: return 0x25;
        // The first pass has no FD answer yet and takes 0x25; the second pass gives 0x28 when
        // fdMode is not 0, otherwise 0x25 again.
        case 0x1A: return secondPass && fdMode != 0 ? 0x28 : 0x25;
        case 0x19:
        case 0x30: return 0x28;
        case 0x22:
        case 0x1B: return 0x26;
        case 0x23:
        case 0x1C: return 0x27;
        case 1:
        case 5:
        case 7: return 0x21;
        case 3:
        case 6: return 0x23;
        case 2:
        case 0x11:
        case 0x14: return 0x22;
        case 0x13:
        case 0x15: return 0x2D;
        case 0x10:
        case 0x12: return 0x2F;
        default: return 0x20;
        }
    case 3: {
        uint8_t code = 0x30;
        // The sub type is merged into the low bits: 1 gives 0x31, 2 gives 0x32 and 4 gives 0x34.
        if (sub == 1 || sub == 2 || sub == 4)
            code |= sub;
        const BdlcCardCodes &bdlc = COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes;
        // The configured BDLC sub types are merged in the same way, so a configured sub type 8
        // gives 0x38. When both are set to the same value, the first one matches.
        if (sub == bdlc.nSubType1)
            code |= uint8_t(bdlc.nSubType1);
        else if (sub == bdlc.nSubType2)
            code |= uint8_t(bdlc.nSubType2);
        return code;
    }
    case 11: return (sub >= 1 && sub <= 3) ? uint8_t(0xB0 | sub) : 0xB0;
    case 7: return sub == 3 ? 0x73 : 0x70;
    default: return 0;
    }
}

QString CardTypeName(uint8_t card)
{
    // In table order: the first matching row wins, so a BDLC code set equal to another card's code is named by
    // the row that comes first.
    const BdlcCardCodes &bdlc = COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes;
    // The test for 0 keeps an entry without a card code from being named as a BDLC card when a
    // configured code is 0 as well.
    const bool isBdlc = card != 0 && (card == bdlc.nCardCode1 || card == bdlc.nCardCode2);
    static const struct {
        uint8_t code;
        const char *name;
    } kBefore[] = {{0x21, "VX-CAN-82527"},
                   {0x23, "VX-CAN-82527SW"},
                   {0x22, "VX-CAN-SJA1000"},
                   {0x25, "Dual Wire CAN"},
                   {0x2D, "VX-CAN-SJA1000SW"},
                   {0x26, "Single Wire CAN"},
                   {0x2F, "VX-CAN-SJA1000FT"},
                   {0x27, "Fault Tolerant CAN"},
                   {0x28, "CAN-FD"},
                   {0x31, "VX-HBCC"},
                   {0x32, "VX-DLC"},
                   {0x34, "VX-DCX"}},
      kAfter[] = {{0xB1, "VX-LIN-08"}, {0x73, "VX_IO_DIG-PIC"}, {0xB2, "VX-LIN-02"}, {0xB3, "LIN"}};
    for (const auto &row : kBefore)
        if (row.code == card)
            return QString::fromLatin1(row.name);
    if (isBdlc)
        return QStringLiteral("VN-BDLC");
    for (const auto &row : kAfter)
        if (row.code == card)
            return QString::fromLatin1(row.name);
    return QString();
}

void RequestAllChannelBtr()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    CTavorlinApp &app = TheApp();
    const bool loggedIn = store->m_LoginState.bConfigured != 0;
    const bool configured = store->m_LoginState.bChannelTableValid != 0;
    // The channel table holds at most 12 entries that the configuration response reported.
    const uint32_t count = std::min<uint32_t>(store->GetDeviceChannelCount(), 12);
    hw.nChannelPresentMask = 0;

    if (loggedIn && g_pVXDevice != nullptr) {
        uint32_t k = 0;
        // k and b number the logical channels and advance together, only for accepted entries,
        // while i follows the device's table. With bus types 2, 5 and 7, the third entry (i = 2)
        // can become logical channel 1 with bit 2.
        uint32_t b = 1;
        for (uint32_t i = 0; i < count && k < 12; ++i) {
            const KorChannelDescriptor &d = store->m_aChannelTable[i];
            if (!configured || !CarriesFrames(d.BusType()) ||
                (g_bBtrRequestActive == 0 && (app.m_nChannelMask & b) == 0))
                continue;
            hw.nChannelPresentMask |= b;
            hw.abCardType[k] = CardTypeCodeOf(d.BusType(), d.SubType(), false, 0);
            // Device channels count from 1, table entries from 0.
            if (d.BusType() == 2)
                SendCardQueries(d.SubType(), uint8_t(i + 1));
            ++k;
            b <<= 1;
        }
    }
    // The names are cleared before the login test, so a call without a login leaves them blank.
    // The clamp keeps a channel count outside 0 to 12 from running past the name array.
    const int names = std::clamp<int>(app.m_nChannelCount, 0, 12);
    for (int n = 0; n < names; ++n)
        app.m_astrCardTypeName[n].clear();
    if (!loggedIn)
        return;

    // Three fixed fields of the header: bytes 0 to 19, 20 to 27 and 49 to 63.
    hw.astrDeviceInfo[0] = HeaderText(store->m_ConfigHeader, 0, 20);
    hw.astrDeviceInfo[1] = HeaderText(store->m_ConfigHeader, 20, 8);
    hw.astrDeviceInfo[2] = HeaderText(store->m_ConfigHeader, 49, 15);
    uint32_t k = 0;
    uint32_t b = 1;
    for (uint32_t i = 0; i < count && k < 12; ++i) {
        const KorChannelDescriptor &d = store->m_aChannelTable[i];
        // This pass does not look at the enabled mask, so a channel that is not enabled still
        // counts as present and gets its card code and map entries.
        if (!configured || !CarriesFrames(d.BusType()))
            continue;
        hw.nChannelPresentMask |= b;
        // The FD flag is indexed by table entry i, the card code by logical channel k; mixing them
        // up goes wrong as soon as one entry is skipped.
        hw.abCardType[k] = CardTypeCodeOf(d.BusType(), d.SubType(), true, store->m_LoginState.abCanFdFlag[i]);
        hw.abChannelMap[k] = uint8_t(i + 1);
        app.AssignCardTypeName(int(k));
        // The two maps are inverse to each other: for i = 2 and k = 1, abChannelMap[1] is 3 and
        // abDeviceToLogical[3] is 1. The device side is indexed from 1, so its highest index is
        // 12.
        hw.abDeviceToLogical[i + 1] = uint8_t(k);
        ++k;
        b <<= 1;
    }
}

void RequestChannelBtr()
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    app.m_bConnectOutsideMonitoring = 1;
    // Both flags are dropped before the check, so RequestAllChannelBtr does not walk a table left
    // from an earlier login.
    store->m_LoginState.bConfigured = 0;
    store->m_LoginState.bChannelTableValid = 0;
    if (CheckDeviceCommunication() != 0)
        return;
    // Either quiet flag is enough to hold the message back; the masks below are cleared in both
    // cases.
    if (g_bQuietConnect == 0 && app.m_bQuietConnect == 0)
        platform::MessageService::ShowId(kMsgConnectionFailed, platform::MsgOk);
    // With an empty enabled mask, OnHotKey reports that no channel is initialized; with an empty
    // present mask, the hardware configuration finds no channel to load.
    app.m_nChannelMask = 0;
    store->m_ChannelHwConfig.nChannelPresentMask = 0;
}
