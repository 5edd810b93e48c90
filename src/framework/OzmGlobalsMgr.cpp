#include "framework/OzmGlobalsMgr.h"

#include "framework/FrameNameNode.h"
#include "platform/ProgramGlobals.h"

#include <QFileInfo>
#include <QTime>

#include <cstring>
#include <iterator>
#include <new>

namespace {

const char *const kCompareOps[6] = {"=", "<>", "<", ">", "<=", ">="};

// Bus-event names per controller family; the eighth table is empty.
const char *const kBusErrorNames[7][15] = {
    {"Bus Off", "Bus Warn", "Bus OK", "Form Error", "Wakeup Mode", "CRC Error", "Rx Overflow", "Ack Error",
     "Bit-1 Error", "Bit-0 Error", "OTHER", "ANY"},
    {"Bus Off", "Bus Warn", "Bus OK", "Stuff Error", "Arbitration Lost", "Rx Overflow", "Form Error", "ACK Error",
     "Bit Error", "Other SJA1000 Errors", "Trigger Set", "Trigger Reset", "OTHER", "ANY"},
    {"Bus Off", "Bus Warn", "Bus OK", "Stuff Error", "Arbitration Lost", "Rx Overflow", "Form Error", "ACK Error",
     "Bit Error", "OTHER", "Trigger Set", "Trigger Reset", "Transceiver State Chg", "OTHER", "ANY"},
    {"Rx error", "Rx Overflow", "UnAck Error", "Tx Error Limit", "Arbitration Lost", "Net Fault", "Wake Up", "OTHER",
     "ANY"},
    {"Rx Overflow", "CRC Error", "Incomplete Byte", "Bit Timing Error", "Break", "Net Fault", "Transmit Underrun",
     "Arbitration Lost", "OTHER", "ANY"},
    {"Break", "CRC Error", "Error", "Reset", "OTHER", "ANY"},
    {"Reset", "Invalid ID", "Sync Field", "Wake Up", "Sleep Received", "Wakeup Failed", "OTHER", "ANY"},
};

template <typename T, size_t N>
void Fill(T (&a)[N], T v)
{
    for (size_t i = 0; i < N; ++i)
        a[i] = v;
}

void CopyText(char *dst, size_t size, const char *src)
{
    std::strncpy(dst, src, size - 1);
    dst[size - 1] = '\0';
}

// The store is one static object; tests put it back to its start state by building it anew in place.
alignas(COzmGlobalsMgr) unsigned char s_storage[sizeof(COzmGlobalsMgr)];
COzmGlobalsMgr *s_instance = nullptr;

void DestroyInstance()
{
    if (s_instance != nullptr) {
        s_instance->~COzmGlobalsMgr();
        s_instance = nullptr;
    }
}

// The releases of the lists that higher folders hang on the store (constant-initialised, no destructor).
void (*s_storeReleases[8])() = {};
int s_storeReleaseCount = 0;

void ResetGlobalsMgr()
{
    if (s_instance != nullptr) {
        // The lists that the folders above hang on the store go with it (the transmit frame list, the identifiers
        // seen on the network).
        for (int i = 0; i < s_storeReleaseCount; ++i)
            s_storeReleases[i]();
        s_instance->~COzmGlobalsMgr();
        s_instance = new (s_storage) COzmGlobalsMgr();
    }
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetGlobalsMgr);

} // namespace

COzmGlobalsMgr *COzmGlobalsMgr::GetInstance()
{
    // Built once, also when the first call comes from a worker thread.
    static const bool s_built = [] {
        s_instance = new (s_storage) COzmGlobalsMgr();
        std::atexit(&DestroyInstance);
        return true;
    }();
    (void)s_built;
    return s_instance;
}

COzmGlobalsMgr::COzmGlobalsMgr()
{
    m_astrEmbIdDbNames[0] = QStringLiteral("VXembid_GM.mdb");
    m_astrEmbIdDbNames[1] = QStringLiteral("VXembid_Int.mdb");
    m_astrEmbIdDbNames[2] = QStringLiteral("VXembid_Mot.mdb");
    for (int i = 0; i < 6; ++i)
        CopyText(m_aszCompareOps[i], sizeof m_aszCompareOps[i], kCompareOps[i]);
    for (int t = 0; t < 7; ++t) {
        for (int e = 0; e < 15; ++e) {
            if (kBusErrorNames[t][e] != nullptr)
                CopyText(m_aszBusErrorNames[t][e], sizeof m_aszBusErrorNames[t][e], kBusErrorNames[t][e]);
        }
    }
    ResetChannelDefaults();
    Fill(m_anVpwmHeaderMode, 3u);
    Fill(m_anDcxHeaderMode, 1u);
    ClearInPlaceRows();
}

COzmGlobalsMgr::~COzmGlobalsMgr() = default;

bool COzmGlobalsMgr::IsEmbIdTemplateDbName(const QString &fileName) const
{
    const QString name = QFileInfo(fileName).fileName();
    for (const QString &n : m_astrEmbIdDbNames) {
        if (name == n)
            return true;
    }
    return false;
}

int COzmGlobalsMgr::BusEventTableOfCard(const QString &card, int *count)
{
    struct Family {
        const char *cards[5];
        int entries;
    };
    static const Family kFamilies[7] = {
        {{"VX-CAN-82527", "VX-CAN-82527SW"}, 12},
        {{"VX-CAN-SJA1000", "VX-CAN-SJA1000SW", "Dual Wire CAN", "CAN-FD", "Single Wire CAN"}, 14},
        {{"VX-CAN-SJA1000FT", "Fault Tolerant CAN"}, 15},
        {{"VX-HBCC"}, 9},
        {{"VX-DLC", "VN-BDLC"}, 10},
        {{"VX-DCX"}, 6},
        {{"VX-LIN-08", "VX-LIN-02", "LIN"}, 8},
    };
    for (int t = 0; t < 7; ++t) {
        for (const char *c : kFamilies[t].cards) {
            if (c != nullptr && card == QLatin1String(c)) {
                if (count != nullptr)
                    *count = kFamilies[t].entries;
                return t;
            }
        }
    }
    if (count != nullptr)
        *count = 0;
    return -1;
}

QStringList COzmGlobalsMgr::BusEventNamesOfCard(const QString &card) const
{
    int count = 0;
    const int table = BusEventTableOfCard(card, &count);
    QStringList names;
    for (int e = 0; table >= 0 && e < count; ++e)
        names << QString::fromLatin1(m_aszBusErrorNames[table][e]);
    return names;
}

void COzmGlobalsMgr::ClearInPlaceRows()
{
    for (InPlaceTxRow &row : m_aInPlaceRows)
        row = InPlaceTxRow();
}

uint32_t COzmGlobalsMgr::GetTimeOfDayMs()
{
    const QTime t = QTime::currentTime();
    return ((uint32_t(t.hour()) * 60 + uint32_t(t.minute())) * 60 + uint32_t(t.second())) * 1000 + uint32_t(t.msec());
}

uint32_t COzmGlobalsMgr::GetElapsedMs(uint32_t now, uint32_t then)
{
    uint64_t n = now;
    if (then > now)
        n += 86400000u;
    const uint64_t d = n - then;
    return d < 10001 ? uint32_t(d) : 10001u;
}

uint32_t COzmGlobalsMgr::GetJ1939Pgn(uint32_t id)
{
    const uint32_t pf = (id >> 16) & 0xFF;
    if (pf >= 240)
        return (id >> 8) & 0xFFFF;
    return ((id >> 16) & 0xFF) << 8;
}

void COzmGlobalsMgr::LookupFrameName(const CFrameNameNode *first, uint32_t id, uint32_t protocol, uint32_t match,
                                     QString &out)
{
    for (const CFrameNameNode *n = first; n != nullptr && n->pNext != nullptr; n = n->pNext) {
        if (n->nIdentifier == id && n->nProtocol == protocol && n->nMatch == match) {
            out = n->strName;
            return;
        }
    }
    const uint32_t pgn = GetJ1939Pgn(id);
    uint32_t bestSource = 256;
    for (const CFrameNameNode *n = first; n != nullptr && n->pNext != nullptr; n = n->pNext) {
        if (n->nProtocol != protocol || n->nMatch != match || GetJ1939Pgn(n->nIdentifier) != pgn)
            continue;
        const uint32_t source = n->nIdentifier & 0xFF;
        if (source <= bestSource) {
            bestSource = source;
            out = n->strName;
        }
    }
}

void COzmGlobalsMgr::ResetChannelDefaults()
{
    ChannelHwConfig &c = m_ChannelHwConfig;
    for (int i = 0; i < kChannelCount; ++i) {
        c.abBtrHexBase[i] = 1;
        c.abLoadResistance[i] = 0;
        c.abBtr0_82527[i] = 0x80;
        c.abBtr1_82527[i] = 0x2B;
        c.abBtr0_82527Sw[i] = 0x4F;
        c.abBtr1_82527Sw[i] = 0x1B;
        c.adBitRateDw[i] = 500.0;
        c.abCanOpCtrlReg[i] = 0x4A;
        c.abCanIntTrsci[i] = 0;
        c.abCanErrRepLev[i] = 1;
        c.abBtr0_Sja[i] = 0x80;
        c.abBtr1_Sja[i] = 0x2B;
        c.abBtr0_SjaSw[i] = 0x4F;
        c.abBtr1_SjaSw[i] = 0x1B;
        c.abBtr0_NewDw[i] = 0x03;
        c.abBtr1_NewDw[i] = 0x18;
        c.abBtr0_NewSw[i] = 0x11;
        c.abBtr1_NewSw[i] = 0x2F;
        c.adBitRateNewDw[i] = 500.0;
        c.adBitRateSw[i] = 33.333;
        c.abSjaOpCtrlReg[i] = 0xDA;
        c.abSjaErrRepLev[i] = 1;
        c.abSjaMode[i] = 0;
        c.abSjaIntTrsci[i] = 0;
        c.abSjaTrm[i] = 0;
        c.abBtr0_SjaFt[i] = 0x03;
        c.abBtr1_SjaFt[i] = 0x1C;
        c.abBtr0_NewFt[i] = 0x0F;
        c.abBtr1_NewFt[i] = 0x18;
        c.adBitRateFt[i] = 125.0;
        c.adHbccBusRate[i] = 41.6;
        c.abHbccBusRateIndex[i] = 2;
        c.abHbccNodeId[i] = 0;
        c.abHbccMode[i] = 0;
        for (int k = 0; k < 16; ++k) {
            c.aanHbccFunctionalId[i][k] = 0;
            c.aanHbccFunctionalReadId[i][k] = 0;
            c.aanHbccFunctionalReadData[i][k] = 0;
        }
        c.abHbccFuncIdCnt[i] = 0;
        c.abHbccFuncReadIdCnt[i] = 0;
        c.abDlcBusRateIndex[i] = 0;
        c.adDlcBusRate[i] = 10.4;
        m_anVpwmHeaderMode[i] = 3;
        c.abDcxBusRateIndex[i] = 0;
        c.adDcxBusRate[i] = 10.4;
        m_anDcxHeaderMode[i] = 1;
        c.abIfrConfigured[i] = 0;
        c.awIfrFilterDataLength[i] = 0;
        c.awIfrFilterMaskLength[i] = 0;
        c.awIfrDataLength[i] = 0;
        c.awNormalisationBit[i] = 0;
        c.awMessageLength[i] = 0;
        for (int k = 0; k < 10; ++k) {
            c.aabIfrFilterData[i][k] = 0;
            c.aabIfrFilterMask[i][k] = 0;
            c.aabIfrData[i][k] = 0;
        }
        c.abBtr0_Lin[i] = 0xB1;
        c.abBtr1_Lin[i] = 0x28;
        c.adLinBitRate[i] = 10.42;
        c.anLinBaud[i] = 10417;
        c.abLinMode[i] = 0;
    }
}

bool RegisterStoreListRelease(void (*release)())
{
    for (int i = 0; i < s_storeReleaseCount; ++i) {
        if (s_storeReleases[i] == release)
            return true;
    }
    if (release != nullptr && s_storeReleaseCount < int(std::size(s_storeReleases)))
        s_storeReleases[s_storeReleaseCount++] = release;
    return true;
}
