// The software receive filter switch (Filter ON / Filter OFF) and the application's check of stored frames
// against the software receive filter list before playback sends them.
#include "app/AppCoreGlobals.h"
#include "app/TavorlinAppCore.h"
#include "filters/RxFilterNode.h"
#include "platform/CLocaleNumbers.h"

void CTavorlinAppCore::OnFilterOn()
{
    g_bSoftwareFilterOn = 1;
    g_bFilterOff = 0;
    g_bCapturedModeFiltered = 1;
    g_bStoreFilteredOnly = 1;
    m_bEnableFiltering = 1;
    m_wChangeMask |= 2;
    m_bConfigSaved = 0;
}

void CTavorlinAppCore::OnFilterOff()
{
    g_bSoftwareFilterOn = 0;
    g_bFilterOff = 1;
    g_bCapturedModeFiltered = 0;
    m_bEnableFiltering = 0;
    m_wChangeMask |= 2;
    m_bConfigSaved = 0;
}

void CTavorlinAppCore::OnUpdateFilterOn(CCmdUI *cmd) const
{
    cmd->Enable(g_bFilterOff != 0);
}

void CTavorlinAppCore::OnUpdateFilterOff(CCmdUI *cmd) const
{
    cmd->Enable(g_bSoftwareFilterOn != 0);
}

namespace {

// The byte group i (characters 3i and 3i+1) of a filter text; a group that the text does not hold is absent.
bool ByteGroup(const QString &text, int i, unsigned *value)
{
    const QString group = text.mid(3 * i, 2);
    if (group.size() < 1)
        return false;
    uint32_t v = 0;
    if (!platform::ScanHexX(group, &v))
        return false;
    *value = v;
    return true;
}

unsigned ScanHex(const QString &text)
{
    uint32_t value = 0;
    platform::ScanHexX(text, &value); // no number: 0
    return value;
}

// Every cared-for bit of the pattern equals the frame's bit.
bool BitsMatch(uint32_t frameValue, uint32_t pattern, uint32_t care, int bits)
{
    const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u);
    return ((frameValue ^ pattern) & care & mask) == 0;
}

} // namespace

uint32_t CTavorlinAppCore::PassesSoftwareFilter(const uint32_t *identifier, const uint32_t *length, const uint8_t *data,
                                                const uint32_t *channel) const
{
    if (g_bSoftwareFilterOn == 0 || g_bStoreFilteredOnly == 0)
        return 1;
    // Bytes beyond the frame's length read as 0x00.
    uint8_t bytes[8] = {};
    for (uint32_t i = 0; i < 8 && i < *length; ++i)
        bytes[i] = data[i];

    bool hasEntry = false;
    bool anyPassedData = false;
    for (const RxFilterNode *n = g_pRxFilterHead; n != nullptr && n->m_pNext != nullptr; n = n->m_pNext) {
        if (uint32_t(n->m_nChannel) != *channel - 1)
            continue;
        hasEntry = true;
        bool dataOk = true;
        for (int i = 0; i < 8 && dataOk; ++i) {
            unsigned value = 0;
            unsigned care = 0;
            // A short data or mask text: its missing groups do not care.
            if (!ByteGroup(n->m_strDataStr, i, &value) || !ByteGroup(n->m_strDataMsk, i, &care))
                continue;
            dataOk = BitsMatch(bytes[i], value, care, 8);
        }
        if (!dataOk)
            continue;
        anyPassedData = true;
        const int bits = n->m_strProtocol == QLatin1String("0") ? 11 : 29;
        if (BitsMatch(*identifier, ScanHex(n->m_strFrameData), ScanHex(n->m_strMsgMsk), bits))
            return n->m_strType == QLatin1String("Pass") ? 1 : 0;
    }
    if (!hasEntry)
        return 1;
    if (anyPassedData) {
        const uint32_t c = *channel - 1;
        if (c < 12)
            return m_bFilterBlock[c] != 0 ? 0 : (m_bFilterPass[c] != 0 ? 1 : 0);
    }
    return 0;
}
