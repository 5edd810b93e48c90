#include "monitor/InPlaceRows.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/FrameRowText.h"
#include "platform/ProgramGlobals.h"

#include <algorithm>
#include <cstring>

namespace inplace {

InPlaceSummaryRow g_aInPlaceSummary[kMaxRows];
QStringList g_astrInPlaceRows;
int g_anInPlaceColWidths[kCellCount] = {};
uint32_t g_bInPlaceColWidthsSaved = 0;
uint32_t g_bInPlaceDetailsShown = 0;
uint32_t g_bInPlaceTimerActive = 0;
uint32_t g_bInPlaceRowsChanged = 0;

namespace {
void ResetInPlaceGlobals()
{
    for (InPlaceSummaryRow &r : g_aInPlaceSummary)
        r = InPlaceSummaryRow();
    g_astrInPlaceRows.clear();
    std::fill(std::begin(g_anInPlaceColWidths), std::end(g_anInPlaceColWidths), 0);
    g_bInPlaceColWidthsSaved = 0;
    g_bInPlaceDetailsShown = 0;
    g_bInPlaceTimerActive = 0;
    g_bInPlaceRowsChanged = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetInPlaceGlobals);

const char *const kProtocolNames[9] = {
    "",      "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)",
    "J1939", "LIN_1x",    "LIN_2x"};

const QString kZeroTime = QStringLiteral("00:00:00:000:000");

uint32_t BoundedLength(uint32_t n)
{
    return std::min<uint32_t>(n, 72);
}

QString Pad(uint32_t v, int width)
{
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}
} // namespace

int ProtocolIdOf(const QString &name)
{
    for (int id = 1; id <= 8; ++id)
        if (name == QLatin1String(kProtocolNames[id]))
            return id;
    return 0;
}

QString ProtocolNameOf(int id)
{
    return id >= 1 && id <= 8 ? QString::fromLatin1(kProtocolNames[id]) : QString();
}

QString TimeText(uint32_t t)
{
    return Pad(t / 360000000u, 2) + QLatin1Char(':') + Pad(t / 6000000u % 60, 2) + QLatin1Char(':') +
           Pad(t / 100000u % 60, 2) + QLatin1Char(':') + Pad(t / 100u % 1000, 3) + QLatin1Char(':') +
           Pad(t % 100u * 10, 3);
}

uint32_t MillisecondsOf(uint32_t t)
{
    const uint32_t ms = t / 100;
    return ms > 10000 ? 10001 : ms;
}

uint32_t ChannelOfName(const QString &name)
{
    for (uint32_t k = 1; k <= 12; ++k)
        if (g_astrChannelNames[k - 1] == name)
            return k;
    return 0;
}

void ClearInPlaceSummary(InPlaceSummaryRow *summary)
{
    for (int i = 0; i < kMaxRows; ++i) {
        InPlaceSummaryRow &r = summary[i];
        r.m_dwLastTime = r.m_dwPrevTime = 0;
        r.m_nLength = r.m_nPrevLength = 0;
        r.m_bSeen = 0;
        r.m_nCount = 0;
        r.m_dwFlags = 0;
        std::memset(r.m_abData, 0, sizeof r.m_abData);
        std::memset(r.m_abPrevData, 0, sizeof r.m_abPrevData);
    }
}

QString CInPlaceRowList::Cell(int row, int col) const
{
    if (row < 0 || row >= Count() || col < 0 || col >= kCellCount)
        return QString();
    return m_aRows[size_t(row)].cells[col];
}

void CInPlaceRowList::SetCell(int row, int col, const QString &text)
{
    if (row < 0 || row >= Count() || col < 0 || col >= kCellCount)
        return;
    QString &cell = m_aRows[size_t(row)].cells[col];
    if (cell == text)
        return;
    cell = text;
    if (m_fnRowChanged)
        m_fnRowChanged(row);
}

QStringList CInPlaceRowList::SavedForm() const
{
    QStringList saved;
    for (const ListRow &row : m_aRows)
        for (int c = 0; c < kCellCount; ++c) {
            if (c == kColChannel) {
                const uint32_t k = ChannelOfName(row.cells[c]);
                saved << (k != 0 ? QString::number(k) : row.cells[c]);
            } else {
                saved << row.cells[c];
            }
        }
    return saved;
}

void CInPlaceRowList::Restore(const QStringList &saved, const AcronymFn &acronym)
{
    m_aRows.clear();
    const int n = std::min<int>(int(saved.size()) / kCellCount, kMaxRows);
    for (int r = 0; r < n; ++r) {
        ListRow row;
        const QString *cells = saved.constData() + size_t(r) * kCellCount;
        row.cells[kColKey] = cells[kColKey];
        bool ok = false;
        const int k = cells[kColChannel].toInt(&ok);
        const bool isChannel = ok && k >= 1 && k <= 12 && cells[kColChannel] == QString::number(k);
        row.cells[kColChannel] = isChannel ? g_astrChannelNames[k - 1] : cells[kColChannel];
        for (int c : {int(kColFrameId), int(kColHeader), int(kColProtocol), int(kColExtra)})
            row.cells[c] = cells[c];
        const uint32_t id = cells[kColFrameId].toUInt(nullptr, 16);
        const uint32_t channel = isChannel ? uint32_t(k) : 1;
        row.cells[kColAcronym] =
            acronym ? acronym(id, cells[kColFrameId], channel, ProtocolIdOf(cells[kColProtocol])) : cells[kColFrameId];
        m_aRows.push_back(row);
    }
}

void CInPlaceRowList::RekeyRowTables(InPlaceRxRow *rx, InPlaceSummaryRow *summary) const
{
    for (int i = 0; i < kMaxRows; ++i) {
        rx[i] = InPlaceRxRow();
        const int protocol = ProtocolIdOf(Cell(i, kColProtocol));
        const uint32_t id = Cell(i, kColKey).toUInt();
        const uint32_t channel = ChannelOfName(Cell(i, kColChannel));
        rx[i].nProtocol = int16_t(protocol);
        rx[i].nIdentifier = id;
        rx[i].nChannel = i < Count() ? channel : 0;
        summary[i].m_wProtocol = uint16_t(protocol);
        summary[i].m_dwId = id;
        summary[i].m_nChannel = rx[i].nChannel;
        summary[i].m_dwFlags = 0;
    }
}

std::vector<int> CInPlaceRowList::LiveTick(InPlaceRxRow *rx, InPlaceTxRow *tx, uint32_t nowMs)
{
    std::vector<int> changed;
    const int n = std::min(Count(), kMaxRows);
    for (int i = 0; i < n; ++i) {
        InPlaceRxRow &in = rx[i];
        if (in.bUpdated == 0)
            continue;
        g_bInPlaceDetailsShown = 1;
        // nSpare is the row's first-shown flag.
        if (Cell(i, kColLiving).isEmpty() && in.nSpare == 0) {
            SetCell(i, kColTime, kZeroTime);
            in.nSpare = 1;
        } else {
            SetCell(i, kColTime, TimeText(in.nDelta));
        }
        SetCell(i, kColDirection, (in.nFlags & 2) != 0 ? QStringLiteral("Tx") : QStringLiteral("Rx"));

        InPlaceTxRow &out = tx[i];
        TxFromBuffer(out) = 0;
        if (TxTick(out) == 0) {
            TxAge(out) = 0;
        } else {
            TxPrevLength(out) = TxLength(out);
            std::memset(TxPrevData(out), 0, 72);
            std::memcpy(TxPrevData(out), TxData(out), BoundedLength(TxLength(out)));
            TxPrevTick(out) = TxTick(out);
        }
        TxTick(out) = nowMs;
        if (TxPrevTick(out) != 0)
            TxAge(out) = MillisecondsOf(in.nDelta);
        TxLength(out) = BoundedLength(in.nLength);
        std::memset(TxData(out), 0, 72);
        std::memcpy(TxData(out), in.abData, TxLength(out));

        const QString mark = Cell(i, kColLiving);
        SetCell(i, kColLiving,
                mark.isEmpty() || mark == QLatin1String("/") || mark == QLatin1String(" ") ? QStringLiteral("\\")
                                                                                           : QStringLiteral("/"));
        in.bUpdated = 0;
        changed.push_back(i);
    }
    return changed;
}

bool CInPlaceRowList::SetInPlaceRow(uint32_t channel, uint32_t timeValue, uint32_t identifier, uint32_t flags,
                                    uint32_t count)
{
    if (channel < 1 || channel > 12)
        return false;
    for (int i = 0; i < Count(); ++i) {
        bool ok = false;
        const uint32_t id = Cell(i, kColFrameId).toUInt(&ok, 16);
        if (!ok || id != identifier || Cell(i, kColChannel) != g_astrChannelNames[channel - 1])
            continue;
        g_bInPlaceDetailsShown = 1;
        SetCell(i, kColTime, timeValue == 0 ? kZeroTime : TimeText(timeValue));
        SetCell(i, kColLiving, (count & 1) != 0 ? QStringLiteral("/") : QStringLiteral("\\"));
        SetCell(i, kColDirection, (flags & 2) != 0 ? QStringLiteral("Tx") : QStringLiteral("Rx"));
        return true;
    }
    return false;
}

int CInPlaceRowList::DeleteRows(const std::vector<bool> &selected)
{
    auto isSelected = [&](int i) { return size_t(i) < selected.size() && selected[size_t(i)]; };
    int passed = 0;
    for (int i = 0; i < Count(); ++i) {
        if (isSelected(i)) {
            ++passed;
            continue;
        }
        if (passed == 0 || i >= kMaxRows)
            continue;
        const RowButton &from = m_aButtons[i];
        RowButton &to = m_aButtons[i - passed];
        if (from.bExists && to.bExists && from.cMark != to.cMark)
            to.cMark = from.cMark;
        else if (!from.bExists && to.bExists && to.cMark != QLatin1Char('T'))
            to.cMark = QLatin1Char('T');
    }
    int lowest = -1;
    for (int i = Count() - 1; i >= 0; --i)
        if (isSelected(i)) {
            m_aRows.erase(m_aRows.begin() + i);
            lowest = i;
        }
    return lowest;
}

void CInPlaceRowList::ClearRowCells()
{
    for (int i = 0; i < std::min(Count(), kMaxRows); ++i)
        for (int c : {int(kColTime), int(kColLiving), int(kColDirection)})
            SetCell(i, c, QString());
}

void CInPlaceRowList::ResetRows(InPlaceSummaryRow *summary)
{
    for (int i = 0; i < kMaxRows; ++i) {
        summary[i].m_dwLastTime = summary[i].m_dwPrevTime = 0;
        summary[i].m_nLength = summary[i].m_nPrevLength = 0;
        if (m_aButtons[i].bExists && m_aButtons[i].bVisible) {
            m_aButtons[i].bVisible = false;
            if (m_fnRowChanged && i < Count())
                m_fnRowChanged(i);
        }
    }
}

void CInPlaceRowList::ResetToggleButtons()
{
    for (int i = 0; i < kMaxRows; ++i)
        if (m_aButtons[i].bExists && m_aButtons[i].cMark == QLatin1Char('D')) {
            m_aButtons[i].cMark = QLatin1Char('T');
            if (m_fnRowChanged && i < Count())
                m_fnRowChanged(i);
        }
}

int ReplayProtocolOf(uint32_t flags, uint32_t channel)
{
    switch ((flags >> 8) & 0x7) {
    case 0:
        if ((flags & 0x1) == 0)
            return 1;
        return frame_row::IsJ1939Channel(channel) ? 6 : 2;
    case 1:
        if ((flags & 0x80) == 0)
            return 3;
        return (flags & 0x40000) == 0 ? 4 : 5;
    case 2:
        return channel >= 1 && channel <= 12 && TheApp().m_astrCardTypeName[channel - 1] == QLatin1String("VX-LIN-08")
                   ? 7
                   : 8;
    default: return 0; // I/O and the other classes match no row
    }
}

void ReplayStore(CFrameRingBuffer *store, bool wholeRing, CInPlaceRowList &rows, InPlaceSummaryRow *summary,
                 uint32_t start)
{
    if (g_bInPlaceDetailsShown == 0) {
        ClearInPlaceSummary(summary);
        return;
    }
    if (store == nullptr)
        return;
    const uint32_t savedWrite = store->GetWriteIndex();
    const uint32_t savedRead = store->GetReadIndex();
    if (wholeRing)
        store->SetWriteIndex(store->GetCapacity());
    const uint32_t n = store->GetWriteIndex();
    store->SetReadIndex(start < store->GetCapacity() ? start : 0);
    ClearInPlaceSummary(summary);
    uint8_t data[72];
    for (uint32_t k = 0; k < n; ++k) {
        if (store->GetReadIndex() >= store->GetCapacity())
            store->SetReadIndex(0);
        if (store->GetCount() < 1)
            break;
        uint32_t time = 0, id = 0, flags = 0, length = 0, channel = 0;
        std::memset(data, 0, sizeof data);
        if (store->ReadNext(&time, &id, data, sizeof data, &flags, &length, &channel) != 1)
            continue;
        const int protocol = ReplayProtocolOf(flags, channel);
        if (protocol == 0)
            continue;
        length = BoundedLength(length);
        for (int i = 0; i < kMaxRows; ++i) {
            InPlaceSummaryRow &s = summary[i];
            if (s.m_dwId != id || s.m_wProtocol != protocol || s.m_nChannel != channel || channel == 0)
                continue;
            s.m_dwPrevTime = s.m_dwLastTime;
            s.m_nPrevLength = s.m_nLength;
            std::memset(s.m_abPrevData, 0, 72);
            std::memcpy(s.m_abPrevData, s.m_abData, BoundedLength(s.m_nPrevLength));
            s.m_dwLastTime = time;
            s.m_dwFlags = flags;
            s.m_nLength = length;
            std::memset(s.m_abData, 0, 72);
            std::memcpy(s.m_abData, data, length);
            s.m_bSeen = 1;
            ++s.m_nCount;
            break;
        }
    }
    rows.ClearRowCells();
    for (int i = 0; i < kMaxRows; ++i) {
        const InPlaceSummaryRow &s = summary[i];
        if (s.m_bSeen == 0)
            continue;
        if (s.m_dwPrevTime == 0 && s.m_dwLastTime != 0)
            rows.SetInPlaceRow(s.m_nChannel, 0, s.m_dwId, s.m_dwFlags, s.m_nCount);
        else if (s.m_dwPrevTime != 0)
            rows.SetInPlaceRow(s.m_nChannel, s.m_dwLastTime - s.m_dwPrevTime, s.m_dwId, s.m_dwFlags, s.m_nCount);
    }
    store->SetWriteIndex(savedWrite);
    store->SetReadIndex(savedRead);
}

void PrepareRowsForStart(const CInPlaceRowList &rows, const InPlaceSummaryRow *summary, InPlaceTxRow *tx)
{
    for (int i = 0; i < kMaxRows; ++i)
        tx[i] = InPlaceTxRow();
    if (g_bInPlaceDetailsShown == 0)
        return;
    for (int i = 0; i < std::min(rows.Count(), kMaxRows); ++i) {
        if (summary[i].m_dwLastTime != 0) {
            TxFromBuffer(tx[i]) = 1;
            TxLength(tx[i]) = BoundedLength(summary[i].m_nLength);
            std::memset(TxData(tx[i]), 0, 72);
            std::memcpy(TxData(tx[i]), summary[i].m_abData, TxLength(tx[i]));
            TxAge(tx[i]) = 10001;
        } else {
            TxFromBuffer(tx[i]) = 0;
        }
    }
}

uint32_t ValueColour(uint32_t v, const DataViewSettings &s)
{
    if (v <= s.nLowerRange)
        return s.crLowerRange;
    if (v < s.nMiddleUpperRange)
        return s.crMiddleLowerRange;
    if (v < s.nUpperRange)
        return s.crMiddleUpperRange;
    if (v <= 255)
        return s.crUpperRange;
    return kWhite;
}

uint32_t TimeColour(uint32_t t, bool stored, const DataViewSettings &s)
{
    // The settings name the Fast colour crSlow and the Slow colour crFast (the data view dialog maps them so).
    if ((stored || t >= 1) && t <= s.nFast)
        return s.crSlow;
    if (t > s.nFast && t <= s.nMedium)
        return s.crMedium;
    if (t > s.nMedium && uint64_t(t) <= uint64_t(s.nSlow) * 1000)
        return s.crFast;
    return kWhite;
}

namespace {
std::vector<ByteCell> Cells(const uint8_t *data, uint32_t n, const uint8_t *prev, uint32_t prevN, bool dMarking,
                            uint32_t timeColour, const DataViewSettings &s)
{
    n = BoundedLength(n);
    prevN = BoundedLength(prevN);
    std::vector<ByteCell> cells(n);
    for (uint32_t j = 0; j < n; ++j) {
        if (dMarking) {
            cells[j].bChanged = true;
            cells[j].colour = ValueColour(data[j], s);
        } else {
            cells[j].bChanged = j < prevN && data[j] != prev[j];
            cells[j].colour = cells[j].bChanged ? timeColour : kWhite;
        }
    }
    return cells;
}
} // namespace

std::vector<ByteCell> LiveByteCells(InPlaceTxRow &row, bool dMarking, const DataViewSettings &s)
{
    return Cells(TxData(row), TxLength(row), TxPrevData(row), TxPrevLength(row), dMarking,
                 TimeColour(TxAge(row), false, s), s);
}

std::vector<ByteCell> StoredByteCells(const InPlaceSummaryRow &row, bool dMarking, const DataViewSettings &s)
{
    uint32_t t = 0;
    if (row.m_dwPrevTime != 0)
        t = uint32_t(int32_t(row.m_dwLastTime - row.m_dwPrevTime) / 100);
    return Cells(row.m_abData, row.m_nLength, row.m_abPrevData, row.m_nPrevLength, dMarking, TimeColour(t, true, s), s);
}

std::vector<int> GrowAges(int rowCount, InPlaceTxRow *tx, uint32_t nowMs)
{
    std::vector<int> changed;
    for (int i = 0; i < std::min(rowCount, kMaxRows); ++i) {
        if (TxTick(tx[i]) == 0 || TxAge(tx[i]) >= 10000)
            continue;
        const uint32_t t = COzmGlobalsMgr::GetElapsedMs(nowMs, TxTick(tx[i]));
        const uint32_t age = TxAge(tx[i]) + t;
        TxAge(tx[i]) = age > 10000 ? 10001 : age;
        changed.push_back(i);
    }
    return changed;
}

} // namespace inplace
