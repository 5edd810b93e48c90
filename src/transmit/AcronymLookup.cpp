#include "transmit/AcronymLookup.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/HexDigits.h"
#include "transmit/FrameAcronymLookup.h"

namespace framework {
namespace {

// Leading hexadecimal digits, as "%X" reads them; none gives 0.
int64_t LeadingHex(const QString &text)
{
    int64_t v = 0;
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    for (; i < text.size(); ++i) {
        const int d = platform::HexDigitValue(text.at(i));
        if (d < 0)
            break;
        v = ((v << 4) | d) & 0xFFFFFFFFLL; // a 32-bit field
    }
    return v;
}

// Leading decimal number, as "%d" reads it; none gives 0.
int64_t LeadingDec(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool neg = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        neg = text.at(i++) == QLatin1Char('-');
    int64_t v = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        v = (v * 10 + (text.at(i).unicode() - '0')) & 0xFFFFFFFFLL;
    return neg ? -v : v;
}

} // namespace

AcronymQuery PrepareAcronymQuery(const QString &idHex, const QString &protocolName, const QString &channelName,
                                 const QString &flagsText, const QStringList &channelNames)
{
    AcronymQuery q;
    const qsizetype pos = channelNames.indexOf(channelName);
    q.channelIndex = pos < 0 ? 0 : int(pos);
    q.protocolCode = COzmSFPMgr::GetInstance()->GetProtocolCode(protocolName);
    q.remoteFrame = (LeadingDec(flagsText) & 0x40) != 0;
    q.msgId = LeadingHex(idHex);
    return q;
}

QString LookupFrameAcronym(const AcronymQuery &q, bool recordSetsReady, const QString &idText)
{
    if (!recordSetsReady || q.protocolCode < 0 || q.channelIndex < 0 || q.channelIndex >= CDbMgr::kSlotCount)
        return idText;
    CCmdIdGen *set = CDbMgr::GetInstance()->m_apCmdIdGen[q.channelIndex];
    if (!set)
        return idText;
    try {
        QString acronym;
        if (tft::LookupFrameInSet(set, uint32_t(q.msgId), q.protocolCode, q.remoteFrame, &acronym))
            return acronym;
    } catch (const CDBException &) {
        // A database that cannot be read shows the identifier, as a frame that is not found does.
    }
    return idText;
}

QStringList LogicalChannelNames()
{
    QStringList names;
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    for (int i = 0; i < count; ++i)
        names << g_astrChannelNames[i];
    return names;
}

} // namespace framework
