// The per-channel CAN bit-timing records of the application, kept in the advanced dialog's slot order. The
// configuration reader, their only writer, sets them from their hexadecimal texts (config/XMLSaveLoadHardware.cpp).
#include "app/TavorlinApp.h"

namespace {

// Channel index 0 to 2 stand reversed (CH#3, CH#2, CH#1); the others in channel order.
int SlotOf(int channel)
{
    if (channel < 0 || channel > 11)
        return -1;
    return channel < 3 ? 2 - channel : channel;
}

} // namespace

BitTimingFields *CTavorlinApp::BitTimingFieldsOfChannel(int channel)
{
    const int slot = SlotOf(channel);
    return slot < 0 ? nullptr : &m_aBitTimingFields[slot];
}

void CTavorlinApp::GetBitTimingFields(int channel, uint32_t *seg1, uint32_t *seg2, uint32_t *brp, uint32_t *sjw,
                                      uint32_t *samp) const
{
    const int slot = SlotOf(channel);
    const BitTimingFields f = slot < 0 ? BitTimingFields() : m_aBitTimingFields[slot];
    *seg1 = f.SEG1;
    *seg2 = f.SEG2;
    *brp = f.BRP;
    *sjw = f.SJW;
    *samp = f.SAMP;
}
