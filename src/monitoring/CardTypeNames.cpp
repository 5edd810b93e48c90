// The card type name of a channel, from the card type byte the device's channel table gave it.
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/DeviceConnection.h"

void CTavorlinAppDatabase::AssignCardTypeName(int channel)
{
    if (channel < 0 || channel >= kChannelCount)
        return;
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    if ((hw.nChannelPresentMask & (1u << channel)) == 0)
        return;
    // A code the table does not know keeps the name the channel had.
    const QString name = CardTypeName(hw.abCardType[channel]);
    if (!name.isEmpty())
        TheApp().m_astrCardTypeName[channel] = name;
}
