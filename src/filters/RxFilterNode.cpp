#include "filters/RxFilterNode.h"

#include "app/OwnedLists.h"
#include "platform/HexDigits.h"
#include "platform/ProgramGlobals.h"

#include <algorithm>

RxFilterNode *g_pRxFilterHead = nullptr;
RxFilterNode *g_pRxFilterTail = nullptr;
RxFilterNode *g_pRxFilterCur = nullptr;
RxFilterNode *g_apRxFilterChannelHead[12] = {};

namespace {

RxFilterNode *s_apChannelLast[12] = {};

void ClearChannelChains()
{
    std::fill(std::begin(g_apRxFilterChannelHead), std::end(g_apRxFilterChannelHead), nullptr);
    std::fill(std::begin(s_apChannelLast), std::end(s_apChannelLast), nullptr);
}

// Reads the hexadecimal number at the start of text[from, from + count) (count < 0: to the end), leading blanks
// skipped; false when it holds no hexadecimal digit (the value is then left as it was).
bool ReadHex(const QString &text, int from, int count, uint32_t *value)
{
    const int end = count < 0 ? int(text.size()) : std::min<int>(int(text.size()), from + count);
    int i = from;
    while (i < end && text.at(i).unicode() == ' ')
        ++i;
    uint32_t v = 0;
    bool any = false;
    for (; i < end; ++i) {
        const int d = platform::HexDigitValue(text.at(i).unicode());
        if (d < 0)
            break;
        v = (v << 4) | uint32_t(d);
        any = true;
    }
    if (any)
        *value = v;
    return any;
}

bool IsF(const QString &text, int i)
{
    return i < text.size() && (text.at(i).unicode() == 'F' || text.at(i).unicode() == 'f');
}

// Highest identifier bit tested per protocol; a protocol the table does not know tests the 29-bit width.
int HighestIdBit(const QString &protocol)
{
    if (protocol == QLatin1String("CAN - STD"))
        return 10;
    if (protocol == QLatin1String("CAN - EXT") || protocol == QLatin1String("J1939"))
        return 28;
    if (protocol == QLatin1String("J1850 - 3H (PWM)") || protocol == QLatin1String("J1850 - 3H (VPWM)"))
        return 24;
    if (protocol == QLatin1String("J1850 - 1H (VPWM)") || protocol == QLatin1String("VX_IO_DIG-PIC"))
        return 8;
    if (protocol == QLatin1String("LIN_1x") || protocol == QLatin1String("LIN_2x"))
        return 6;
    return 28;
}

} // namespace

int RxFilterProtocolCode(const QString &protocol)
{
    static const char *const kNames[8] = {
        "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", "J1939",
        "LIN_1x",    "LIN_2x"};
    for (int i = 0; i < 8; ++i)
        if (protocol == QLatin1String(kNames[i]))
            return i + 1;
    return 0;
}

void PrepareRxFilterPattern(RxFilterNode &n)
{
    RxFilterPattern &p = n.m_Pattern;
    p = RxFilterPattern();
    p.protocolCode = RxFilterProtocolCode(n.m_strProtocol);
    uint32_t id = 0, care = 0;
    ReadHex(n.m_strFrameData, 0, -1, &id);
    ReadHex(n.m_strMsgMsk, 0, -1, &care);
    const int highest = HighestIdBit(n.m_strProtocol);
    p.idPattern = id;
    p.idCare = care & (highest >= 31 ? 0xFFFFFFFFu : ((1u << (highest + 1)) - 1u));
    uint32_t byte = 0, byteCare = 0; // a group that cannot be read keeps the value of the one before it
    for (int i = 0; i < 8; ++i) {
        ReadHex(n.m_strDataStr, 3 * i, 2, &byte);
        ReadHex(n.m_strDataMsk, 3 * i, 2, &byteCare);
        p.dataPattern |= uint64_t(byte & 0xFF) << (8 * i);
        p.dataCare |= uint64_t(byteCare & 0xFF) << (8 * i);
        if (IsF(n.m_strDataMsk, 3 * i) && IsF(n.m_strDataMsk, 3 * i + 1))
            p.fullCareBytes |= uint8_t(1u << i);
    }
}
// Until the first OK every channel passes the frames that no row names.
uint32_t g_uRxFilterChannelMask = 0xFFF;

void FreeRxFilterList()
{
    RxFilterNode *n = g_pRxFilterHead;
    while (n != nullptr) {
        RxFilterNode *next = n->m_pNext;
        delete n;
        n = next;
    }
    g_pRxFilterHead = nullptr;
    g_pRxFilterTail = nullptr;
    g_pRxFilterCur = nullptr;
    ClearChannelChains();
}

void StartRxFilterList()
{
    FreeRxFilterList(); // never leak a list that a caller forgot to free
    g_pRxFilterCur = new RxFilterNode;
    g_pRxFilterHead = g_pRxFilterTail = g_pRxFilterCur;
}

void AppendRxFilterSpare()
{
    if (g_pRxFilterTail == nullptr) {
        StartRxFilterList();
        return;
    }
    RxFilterNode *kept = g_pRxFilterTail;
    PrepareRxFilterPattern(*kept);
    kept->m_pNextOnChannel = nullptr;
    const int c = kept->m_nChannel;
    if (c >= 0 && c < 12) {
        if (s_apChannelLast[c])
            s_apChannelLast[c]->m_pNextOnChannel = kept;
        else
            g_apRxFilterChannelHead[c] = kept;
        s_apChannelLast[c] = kept;
    }
    g_pRxFilterCur = new RxFilterNode;
    g_pRxFilterTail->m_pNext = g_pRxFilterCur;
    g_pRxFilterTail = g_pRxFilterCur;
}

namespace {
void ResetRxFilterGlobals()
{
    FreeRxFilterList();
    g_uRxFilterChannelMask = 0xFFF;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetRxFilterGlobals);
// The software receive filter list goes with the application object's own lists.
const bool s_ownedReg = RegisterOwnedListRelease(&FreeRxFilterList);
} // namespace
