/*
 * Carries a set of per-row ticks, names and bus rates into the program-wide state.
 * ApplyChannelConfiguration writes into the shared hardware configuration and the CAN work slots,
 * lets CheckChannelNames decide, and only then publishes the names, the IO flags and the LIN view.
 * The helpers before it sort a card code into its bus family and find the rate that belongs to it.
 * Row i, bit i of a mask and index i of an array stand for the same channel, 0 to 11.
 */
#include "channels/ChannelConfigApply.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelCardRates.h"
#include "channels/ChannelConfigState.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LinFrmInfoFormView.h"
#include "monitoring/HardwareConfiguration.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"

namespace {

constexpr unsigned kMsgDuplicateName = 63215;
constexpr unsigned kMsgReservedName = 63216;
constexpr uint8_t kIoCard = 0x73;

bool IsJ1850Card(uint8_t card)
{
    const BdlcCardCodes &bdlc = COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes;
    return card == 0x31 || card == 0x32 || card == 0x34 || card == bdlc.nCardCode1 || card == bdlc.nCardCode2;
}

bool IsLinCard(uint8_t card)
{
    return card == 0xB1 || card == 0xB2 || card == 0xB3;
}

// The bus rate a J1850 or LIN channel runs at, kbit/s.
double FixedRateOf(uint8_t card, const ChannelHwConfig &hw, int i)
{
    const BdlcCardCodes &bdlc = COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes;
    // The fixed codes come first: a VN-BDLC code set equal to one of them is that card.
    if (card == 0x31)
        return hw.adHbccBusRate[i];
    if (card == 0x32)
        return hw.adDlcBusRate[i];
    if (card == 0x34)
        return hw.adDcxBusRate[i];
    if (card == bdlc.nCardCode1 || card == bdlc.nCardCode2)
        return hw.adDlcBusRate[i];
    // Whatever is left is taken as LIN, so the caller must already know that the card is of the
    // J1850 or LIN group.
    return hw.adLinBitRate[i];
}

// The rate field of a CAN card that OK writes the row's rate into.
double *CardRateField(uint8_t card, ChannelHwConfig &hw, int i)
{
    // The pointer leads into hw itself, so writing through it changes the shared configuration at
    // once.
    switch (card) {
    case 0x21:
    case 0x23: return &hw.adBitRateDw[i];
    case 0x26: return &hw.adBitRateSw[i];
    case 0x2F:
    case 0x27: return &hw.adBitRateFt[i];
    default: return &hw.adBitRateNewDw[i]; // 0x22, 0x25, 0x28, 0x2D
    }
}

void ClearLinEmulation(int i)
{
    CTavorlinApp &app = TheApp();
    LinEmulationEntry &e = app.m_aLinEmulation[i];
    e.EmulationConfigured = 0;
    e.LDFFile.clear();
    e.SelectedSchedule.clear();
}

} // namespace

QString DefaultChannelName(int i)
{
    return QStringLiteral("CH#") + QChar(u'A' + i);
}

bool IsCanCard(uint8_t card)
{
    return IsCanFamilyCard(card);
}

unsigned CheckChannelNames(QString names[12], int *badRow)
{
    *badRow = -1;
    // Trimming happens in the caller's array, so the names stored later lose their outer blanks
    // too.
    for (int i = 0; i < 12; ++i)
        names[i] = names[i].trimmed();
    for (int i = 0; i < 11; ++i) {
        // Empty names may repeat: each later becomes its own row's default.
        if (names[i].isEmpty())
            continue;
        for (int j = i + 1; j < 12; ++j)
            if (names[i].compare(names[j], Qt::CaseInsensitive) == 0)
                return kMsgDuplicateName;
    }
    for (int i = 0; i < 12; ++i) {
        const QString upper = names[i].toUpper();
        bool reserved = i == 11 && upper == QLatin1String("ALL ACTIVE");
        // A row may spell out its own default but not another row's, or it could clash with a row
        // left empty. For example "ch#c" in row 0 equals the default of row 2 and is refused with
        // *badRow 0, while in row 2 it passes.
        for (int k = 0; k < 12 && !reserved; ++k)
            reserved = k != i && upper == DefaultChannelName(k);
        if (reserved) {
            *badRow = i;
            return kMsgReservedName;
        }
    }
    return 0;
}

bool ApplyChannelConfiguration(ChannelConfigInput &in, CanConfigWork &work)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = store->m_ChannelHwConfig;

    // Both masks are only OR-ed into below, so they have to start from zero.
    g_dwCheckedChannelMask = 0;
    store->m_nJ1939ChannelMask = 0;
    int ticked[12];
    int tickedCount = 0;
    for (int i = 0; i < 12; ++i) {
        const bool present = (hw.nChannelPresentMask & (1u << i)) != 0;
        const uint8_t card = hw.abCardType[i];
        if (present && in.abTicked[i] != 0) {
            ticked[tickedCount++] = i;
            if (IsCanCard(card)) {
                // The hardware configuration command stores the working rate into the card's rate field.
                work.m_ChannelWork[i].dCurrentBitRate = in.adBusRate[i];
                hw.adBitRate[i] = in.adBusRate[i];
                if (store->m_abJ1939Channel[i] != 0)
                    store->m_nJ1939ChannelMask |= 1u << i;
                *CardRateField(card, hw, i) = in.adBusRate[i];
            } else if (IsJ1850Card(card) || IsLinCard(card)) {
                hw.adBitRate[i] = FixedRateOf(card, hw, i);
            }
            // Only a LIN card can keep its emulation setup; a ticked channel with another card
            // drops what was left there.
            if (!IsLinCard(card) && app.m_aLinEmulation[i].EmulationConfigured != 0)
                ClearLinEmulation(i);
            g_dwCheckedChannelMask |= 1u << i;
            work.m_ChannelWork[i].bEnabled = 1;
            continue;
        }
        // Reached for channels that are absent or not ticked.
        ClearLinEmulation(i);
        hw.abBtr0_Lin[i] = 0xB1; // 10417 bit/s for a channel out of use
        hw.abBtr1_Lin[i] = 0x28;
        if (present)
            work.m_ChannelWork[i].bEnabled = 0;
    }
    // An absent channel keeps its old bEnabled, so the mask tests presence as well as the flag.
    app.m_nChannelMask = 0;
    for (int i = 0; i < 12; ++i)
        if ((hw.nChannelPresentMask & (1u << i)) != 0 && work.m_ChannelWork[i].bEnabled != 0)
            app.m_nChannelMask |= 1u << i;

    int badRow = -1;
    if (const unsigned refusal = CheckChannelNames(in.astrNames, &badRow)) {
        // A duplicate leaves badRow at -1, and then no name is emptied. The global names, the IO
        // flags and the LIN view are still untouched at this point.
        if (badRow >= 0)
            in.astrNames[badRow].clear();
        platform::MessageService::ShowId(refusal, platform::MsgOk);
        return false;
    }
    for (int i = 0; i < 12; ++i)
        g_astrChannelNames[i] = in.astrNames[i].isEmpty() ? DefaultChannelName(i) : in.astrNames[i];
    for (int i = 0; i < 12; ++i)
        if (hw.abCardType[i] == 0xB2 || hw.abCardType[i] == 0xB3) {
            g_astrLinViewChannelNames[i] = g_astrChannelNames[i];
            g_bStartConnectFailed = 0;
        }

    // The IO flags: an IO card counts only while every ticked channel before it is one too.
    uint32_t ioOnly = 1;
    // With nothing ticked the IO card flag keeps its value and the combination flag becomes 1.
    // Otherwise one other card clears both for good: 0x73, 0x73 gives 1 and 1, while 0x73, 0x21
    // and 0x21, 0x73 both end at 0 and 0.
    uint32_t ioCard = tickedCount > 0 ? 0 : app.m_bIoCard;
    bool allIo = true;
    for (int k = 0; k < tickedCount; ++k) {
        if (hw.abCardType[ticked[k]] == kIoCard) {
            if (allIo)
                ioOnly = ioCard = 1;
        } else {
            ioOnly = ioCard = 0;
            allIo = false;
        }
    }
    app.m_bIoCombination = ioOnly;
    app.m_bIoCard = ioCard;

    // Channel names may have changed: what the signal selection and the frame picker remember is stale.
    for (int k = 0; k < 2; ++k) {
        g_astrSignalDlgSelection[k].clear();
        g_astrTxFramePickSelection[k].clear();
    }
    // Counted anew after the clearing above, so only setups that survived it set the flag.
    g_bLinEmulationConfigured = 0;
    for (const LinEmulationEntry &e : app.m_aLinEmulation)
        if (e.EmulationConfigured != 0)
            g_bLinEmulationConfigured = 1;
    if (ILinFrmInfoFormView *view = GetLinFrmInfoFormView()) {
        // Set before Reload runs; the view is closed only after reloading, when no emulation is
        // left.
        g_bLinViewReload = 1;
        view->Reload();
        if (g_bLinEmulationConfigured == 0)
            view->OnClose();
    }
    return true;
}
