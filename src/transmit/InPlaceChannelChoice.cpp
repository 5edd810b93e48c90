#include "transmit/InPlaceChannelChoice.h"

#include "transmit/TftRows.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"
#include "transmit/ChannelForProtocol.h"

namespace tft {

namespace {

constexpr unsigned kMsgChannelNotInitialized = 90;

const QStringList kFirstCanFamily = {"VX-CAN-82527SW", "VX-CAN-82527", "VX-CAN-SJA1000SW", "VX-CAN-SJA1000",
                                     "VX-CAN-SJA1000FT"};
const QStringList kSecondCanFamily = {"Dual Wire CAN", "Single Wire CAN", "Fault Tolerant CAN", "CAN-FD"};
const QStringList kVpwmFamily = {"VX-DLC", "VX-DCX", "VN-BDLC"};

int ChannelCount()
{
    return std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
}

bool Configured(int channel)
{
    return (TheApp().m_nChannelMask & (1u << channel)) != 0;
}

uint32_t HeaderMode(const QString &card, int channel)
{
    if (channel < 0 || channel >= 12)
        return 0;
    const COzmGlobalsMgr &hw = *COzmGlobalsMgr::GetInstance();
    if (card == QLatin1String("VX-DCX"))
        return hw.m_anDcxHeaderMode[channel];
    if (card == QLatin1String("VX-DLC") || card == QLatin1String("VN-BDLC"))
        return hw.m_anVpwmHeaderMode[channel];
    return 0;
}

} // namespace

int IsProtocolOnChannel(const QString &protocol, const QString &cardName, int channel)
{
    if (!CardCarriesProtocol(cardName, protocol))
        return 0;
    if (kVpwmFamily.contains(cardName)) {
        if (protocol == QLatin1String("J1850 - 1H (VPWM)"))
            return HeaderMode(cardName, channel) == 1 ? 1 : 0;
        if (protocol == QLatin1String("J1850 - 3H (VPWM)"))
            return HeaderMode(cardName, channel) == 3 ? 1 : 0;
    }
    return 1;
}

QString FindChannelForProtocol(const QString &protocol)
{
    const CTavorlinApp &app = TheApp();
    for (int i = 0; i < ChannelCount(); ++i)
        if (Configured(i) && IsProtocolOnChannel(protocol, app.m_astrCardTypeName[i], i) != 0)
            return g_astrChannelNames[i];
    return QString();
}

ChannelAtClick ResolveChannelAtClick(const QString &cellText, const QString &protocol)
{
    const CTavorlinApp &app = TheApp();
    ChannelAtClick out;
    out.strCellText = cellText;
    int k = -1;
    for (int i = 0; i < ChannelCount() && k < 0; ++i)
        if (g_astrChannelNames[i] == cellText)
            k = i;
    if (k < 0 && cellText == AllActiveText()) {
        // A row of every channel in use: the list is that of the first configured channel that carries the row's
        // protocol, "All Active" preselected.
        const QString carrier = FindChannelForProtocol(protocol);
        for (int i = 0; i < ChannelCount() && !carrier.isEmpty(); ++i)
            if (g_astrChannelNames[i] == carrier) {
                out.strCard = app.m_astrCardTypeName[i];
                break;
            }
        return out;
    }
    if (k < 0)
        return out; // not a channel name: no current card, the list comes out empty
    if (Configured(k) && IsProtocolOnChannel(protocol, app.m_astrCardTypeName[k], k) != 0) {
        out.strCard = app.m_astrCardTypeName[k];
        return out;
    }
    const QString substitute = FindChannelForProtocol(protocol);
    if (substitute.isEmpty()) {
        out.bRefused = true;
        out.strMessage = g_astrChannelNames[k] + platform::ResString(kMsgChannelNotInitialized);
        return out;
    }
    out.strCellText = substitute;
    for (int i = 0; i < ChannelCount(); ++i)
        if (g_astrChannelNames[i] == substitute) {
            out.strCard = app.m_astrCardTypeName[i];
            break;
        }
    return out;
}

QStringList ChannelListFor(const QString &card, const QString &protocol)
{
    const CTavorlinApp &app = TheApp();
    QStringList out;
    for (int j = 0; j < ChannelCount(); ++j) {
        if (!Configured(j))
            continue;
        const QString &k = app.m_astrCardTypeName[j];
        bool fits = false;
        if (kFirstCanFamily.contains(card))
            fits = kFirstCanFamily.contains(k);
        else if (kSecondCanFamily.contains(card))
            fits = kSecondCanFamily.contains(k);
        else if (kVpwmFamily.contains(card))
            fits =
                kVpwmFamily.contains(k) && ((protocol == QLatin1String("J1850 - 1H (VPWM)") && HeaderMode(k, j) == 1) ||
                                            (protocol == QLatin1String("J1850 - 3H (VPWM)") && HeaderMode(k, j) == 3));
        else if (card == QLatin1String("VX-HBCC") || card == QLatin1String("VX-LIN-08") ||
                 card == QLatin1String("VX-LIN-02") || card == QLatin1String("LIN"))
            fits = k == card;
        if (fits)
            out << g_astrChannelNames[j];
    }
    return out;
}

QStringList TransmitChannelListFor(const QString &card, const QString &protocol)
{
    QStringList out = ChannelListFor(card, protocol);
    // A row sent on every channel in use is made by choosing "All Active"; it is offered wherever a channel is.
    if (!out.isEmpty())
        out.append(AllActiveText());
    return out;
}

} // namespace tft
