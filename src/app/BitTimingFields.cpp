// The per-channel CAN bit-timing records of the application, kept in the advanced dialog's slot order.
#include "app/TavorlinApp.h"
#include "config/XmlValues.h"

namespace {

// Channel index 0 to 2 stand reversed (CH#3, CH#2, CH#1); the others in channel order.
int SlotOf(int channel)
{
    if (channel < 0 || channel > 11)
        return -1;
    return channel < 3 ? 2 - channel : channel;
}

uint32_t Hex(const QString &text)
{
    return ParseXmlValue(text, XVT_INT, true);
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

void CTavorlinApp::SetBitTimingSeg1(int channel, const QString &text)
{
    if (const int slot = SlotOf(channel); slot >= 0)
        m_aBitTimingFields[slot].SEG1 = Hex(text);
}

void CTavorlinApp::SetBitTimingSeg2(int channel, const QString &text)
{
    if (const int slot = SlotOf(channel); slot >= 0)
        m_aBitTimingFields[slot].SEG2 = Hex(text);
}

void CTavorlinApp::SetBitTimingBrp(int channel, const QString &text)
{
    if (const int slot = SlotOf(channel); slot >= 0)
        m_aBitTimingFields[slot].BRP = Hex(text);
}

void CTavorlinApp::SetBitTimingSjw(int channel, const QString &text)
{
    if (const int slot = SlotOf(channel); slot >= 0)
        m_aBitTimingFields[slot].SJW = Hex(text);
}

void CTavorlinApp::SetBitTimingSamp(int channel, const QString &text)
{
    if (const int slot = SlotOf(channel); slot >= 0)
        m_aBitTimingFields[slot].SAMP = Hex(text);
}
