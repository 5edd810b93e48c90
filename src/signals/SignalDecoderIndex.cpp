#include "signals/SignalDecoderIndex.h"

#include "app/DeviceAndChannelState.h"
#include "signals/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "app/SignalMonitorRows.h"

#include <algorithm>

namespace signal_decode {

namespace {

uint32_t ProtocolCodeOfName(const QString &name)
{
    static const char *const kNames[] = {
        "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", "J1939",
        "LIN_1x",    "LIN_2x"};
    for (uint32_t i = 0; i < 8; ++i) {
        if (name == QLatin1String(kNames[i]))
            return i + 1;
    }
    return 0;
}

RowFormat FormatOf(const QString &df)
{
    // A display format without ':' names no format: nothing is written for it.
    RowFormat f;
    if (!df.contains(QLatin1Char(':')))
        return f;
    f.nCode = df.section(QLatin1Char(':'), 0, 0).trimmed().toInt();
    f.nNumber = df.section(QLatin1Char(':'), 1, 1).trimmed().toInt();
    return f;
}

// The same text as the one kept: the kept copy holds the text's data, so a text at the same address is the same
// text. A text equal in content takes the place of the kept one, so that the next comparison is the quick one.
bool SameText(QString &kept, const QString &now)
{
    if (kept.constData() == now.constData() && kept.size() == now.size())
        return true;
    if (kept != now)
        return false;
    kept = now;
    return true;
}

// A hand-made signal's label: its acronym, "<>" and its frame's acronym, compared without being built.
bool IsLabel(const QString &label, const QString &signal, const QString &frame)
{
    return label.size() == signal.size() + 2 + frame.size() && label.startsWith(signal) && label.endsWith(frame) &&
           QStringView(label).mid(signal.size(), 2) == QLatin1String("<>");
}

} // namespace

void CSignalDecodeIndex::Clear()
{
    m_pRows = nullptr;
    m_nKeyVersion = 0;
    m_nRowCount = 0;
    for (Channel &c : m_aChannels)
        c = Channel();
    m_aDecoded.clear();
}

bool CSignalDecodeIndex::RowsCurrent(const ISignalMonitorRows &rows) const
{
    const uint64_t version = rows.KeyVersion();
    return m_pRows == &rows && version != 0 && version == m_nKeyVersion &&
           m_nRowCount == std::min(rows.RowCount(), kMaxRows);
}

void CSignalDecodeIndex::ReadRows(const ISignalMonitorRows &rows)
{
    m_pRows = &rows;
    m_nKeyVersion = rows.KeyVersion();
    m_nRowCount = std::clamp(rows.RowCount(), 0, kMaxRows);
    for (int r = 0; r < kMaxRows; ++r) {
        const bool present = r < m_nRowCount;
        m_astrSignal[r] = present ? rows.Cell(r, ISignalMonitorRows::Signal) : QString();
        m_astrChannel[r] = present ? rows.Cell(r, ISignalMonitorRows::Channel) : QString();
        m_anProtocol[r] = present ? ProtocolCodeOfName(rows.Cell(r, ISignalMonitorRows::Protocol)) : 0;
        m_aFormats[r] = present ? FormatOf(rows.Cell(r, ISignalMonitorRows::DF)) : RowFormat();
    }
    ++m_nRowsStamp;
}

bool CSignalDecodeIndex::ListsCurrent(int ch)
{
    Channel &part = m_aChannels[ch];
    if (part.nBuiltFor != m_nRowsStamp || !SameText(part.strName, g_astrChannelNames[ch]))
        return false;
    size_t k = 0;
    for (const SignalDefNode *d = g_apSignalDefHead[ch]; d != nullptr && d->pNext != nullptr; d = d->pNext, ++k) {
        if (k >= part.aDefs.size())
            return false;
        SignalRows &e = part.aDefs[k];
        if (e.pDef != d || e.nProtocol != d->nProtocol || !SameText(e.strKey, d->strKey))
            return false;
    }
    if (k != part.aDefs.size())
        return false;
    k = 0;
    for (const ManualSignalRecord *m = TheApp().m_apManualSignalHead[ch]; m != nullptr; m = m->pNext, ++k) {
        if (k >= part.aManual.size())
            return false;
        SignalRows &e = part.aManual[k];
        if (e.pManual != m || !SameText(e.strKey, m->strSignalAcronym) || !SameText(e.strFrame, m->strFrameAcronym))
            return false;
    }
    return k == part.aManual.size();
}

void CSignalDecodeIndex::BuildChannel(int ch)
{
    Channel &part = m_aChannels[ch];
    part.strName = g_astrChannelNames[ch];
    part.aDefs.clear();
    part.aManual.clear();
    for (const SignalDefNode *d = g_apSignalDefHead[ch]; d != nullptr && d->pNext != nullptr; d = d->pNext) {
        SignalRows e;
        e.pDef = d;
        e.strKey = d->strKey;
        e.nProtocol = d->nProtocol;
        for (int r = 0; r < m_nRowCount; ++r) {
            if (m_astrSignal[r] == d->strKey && m_astrChannel[r] == part.strName && m_anProtocol[r] == d->nProtocol)
                e.aRows.push_back(uint8_t(r));
        }
        part.aDefs.push_back(std::move(e));
    }
    for (const ManualSignalRecord *m = TheApp().m_apManualSignalHead[ch]; m != nullptr; m = m->pNext) {
        SignalRows e;
        e.pManual = m;
        e.strKey = m->strSignalAcronym;
        e.strFrame = m->strFrameAcronym;
        e.nProtocol = m->nProtocol;
        // The same name may be added on another channel: only this channel's rows take its values.
        for (int r = 0; r < m_nRowCount; ++r) {
            if (IsLabel(m_astrSignal[r], m->strSignalAcronym, m->strFrameAcronym) && m_astrChannel[r] == part.strName)
                e.aRows.push_back(uint8_t(r));
        }
        part.aManual.push_back(std::move(e));
    }
    // A frame gives at most one decoded signal per signal of its channel.
    m_aDecoded.reserve(part.aDefs.size() + part.aManual.size());
    part.nBuiltFor = m_nRowsStamp;
    ++m_nRebuilds;
}

void CSignalDecodeIndex::Update(const ISignalMonitorRows &rows, int ch)
{
    if (ch < 0 || ch >= 12)
        return;
    if (!RowsCurrent(rows))
        ReadRows(rows);
    if (!ListsCurrent(ch))
        BuildChannel(ch);
}

} // namespace signal_decode
