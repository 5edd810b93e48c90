// CVXKorvane: the frame trigger checks of a triggered capture and the engineering-value test of the software
// receive filter. A check looks at the configured triggers in list order by the sequence mode, may put the
// trigger-frame mark on the frame, and reports the occurrence of the configured triggers. The time-out triggers'
// timer procedure is here too.
#include "device/VXKorvane.h"

#include "app/MultiplexorPlace.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/TriggerRecord.h"
#include "device/SignalValueDecoder.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/TimerHost.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kMaxTriggers = 10;

uint32_t ConfiguredCount(const TriggerSettings &ts)
{
    return ts.nConfiguredTriggerCount < kMaxTriggers ? ts.nConfiguredTriggerCount : kMaxTriggers;
}

// The trigger dialogs and the configuration readers store the name as UTF-8; the field need not end in a zero.
QString NameOf(const TriggerRecord &r)
{
    return QString::fromUtf8(r.TriggerName, qsizetype(strnlen(r.TriggerName, sizeof r.TriggerName)));
}

bool NameEmpty(const TriggerRecord &r)
{
    return r.TriggerName[0] == '\0';
}

// The frame is on logical channel n (1 to 12) when its device channel is the map entry of that channel.
bool OnLogicalChannel(uint8_t deviceChannel, uint32_t n)
{
    if (n < 1 || n > kor::kMaxChannels)
        return false;
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[n - 1] == deviceChannel;
}

// The protocol of a code has the frame's identifier size and the frame's protocol name.
bool ProtocolFits(uint8_t protocolId, uint8_t idBits, const QString &protocol)
{
    // Run for every armed record on every received frame: looked up by code, without a name text of its own.
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    uint32_t bits = 0;
    sfp->GetIdFormatByCode(protocolId, true, &bits, nullptr, nullptr, nullptr);
    if (bits == 0)
        return false; // a code that names no protocol matches no frame
    return bits == idBits && sfp->GetProtocolCode(protocol) == int(protocolId);
}

struct FrameView {
    uint8_t deviceChannel;
    uint8_t idBits;
    uint32_t identifier;
    const uint8_t *data;
    uint8_t length;
    const QString &protocol;
    // The pattern test always looks at ten data bytes: it gets the frame's own bytes, zero-filled beyond them.
    uint8_t work[10];
};

FrameView MakeView(uint8_t deviceChannel, uint8_t idBits, uint32_t identifier, const uint8_t *data, uint8_t length,
                   const QString &protocol)
{
    FrameView v{deviceChannel, idBits, identifier, data, length, protocol, {}};
    // LIN frames are tested with the 6-bit identifiers of the LIN protocols, whatever the data header said.
    if (protocol == QLatin1String("LIN_1x") || protocol == QLatin1String("LIN_2x"))
        v.idBits = 6;
    if (data)
        std::memcpy(v.work, data, length < sizeof v.work ? length : sizeof v.work);
    return v;
}

// Whether the frame carries the condition's embedded identifier (when it has one): at the place the database of
// the channel (index 0..11) keeps for the frame's multiplexor, else in the first data byte.
bool CarriesEmbeddedId(const EngValCondition &c, int channelIndex, const uint8_t *data, uint32_t length)
{
    if (c.EmbeddedIdUsed == 0)
        return true;
    if (length == 0 || !data)
        return false;
    const MuxPlace place = ChannelMuxPlace(channelIndex, c.FrameId, c.ProtocolId);
    uint32_t value = data[0];
    uint32_t page = c.EmbeddedId;
    if (!place.IsFirstByte()) {
        if (!MuxPlaceValue(place, data, length, &value))
            return false;
    } else {
        page &= 0xFF;
    }
    // A value no page has: the condition's signal holds when it is the stand-in page's multiplexor or plain signal.
    return PageShowsAcronym(channelIndex, c.FrameId, c.ProtocolId, page, value, c.SignalAcronym,
                            sizeof(c.SignalAcronym));
}

// Frame tests of a frame trigger or a frame trigger on time-out.
bool FrameConditionHolds(const TriggerRecord &r, const FrameView &f)
{
    const FrameTriggerCondition &c = r.FrameCondition;
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    return ProtocolFits(c.ProtocolId, f.idBits, f.protocol) && sfp->MatchIdPattern(f.identifier, c) == 1 &&
           OnLogicalChannel(f.deviceChannel, c.ChannelId) && sfp->MatchDataPattern(f.work, c) == 1;
}

// Frame tests and value test of a trigger on engineering value (its channel is 1 to 12).
bool EngValHolds(const TriggerRecord &r, const FrameView &f)
{
    const EngValCondition &c = r.EngVal;
    if (!ProtocolFits(c.ProtocolId, f.idBits, f.protocol) || f.identifier != c.FrameId ||
        !OnLogicalChannel(f.deviceChannel, c.ChannelId))
        return false;
    if (!CarriesEmbeddedId(c, int(c.ChannelId) - 1, f.data, f.length))
        return false;
    return signal_value::TestValue(c, f.data, f.length);
}

void OccurrenceLine(const TriggerRecord &r, bool quoted)
{
    const QString name = NameOf(r);
    COzmSFPMgr::GetInstance()->AppendStatusMessage(
        quoted ? QStringLiteral("Trigger \"") + name + QStringLiteral("\" occurred")
               : QStringLiteral("Trigger ") + name + QStringLiteral(" occurred"));
}

// A matching frame of a time-out trigger: the first one of the run carries the mark; each restarts the timer.
void RestartTimeOut(TriggerRecord &r, uint32_t *frameFlags)
{
    FrameTriggerCondition &c = r.FrameCondition;
    if (c.TimeOutArmed == 0) {
        c.TimeOutArmed = 1;
        *frameFlags |= TRIGGER_FRAME_MARK;
    }
    platform::TimerHost &timers = platform::TimerHost::Main();
    timers.KillTimer(c.TimeOutTimerId);
    timers.SetTimer(c.TimeOutTimerId, int(c.TimeOutTriggerVal), &CTavorlinAppCore::OnTriggerOccurredTimer);
}

} // namespace

void CVXKorvane::CheckFrameTriggersStrict(uint8_t deviceChannel, uint8_t idBits, uint32_t identifier,
                                          const uint8_t *data, uint8_t length, uint32_t *frameFlags,
                                          const QString &protocol)
{
    if (!frameFlags)
        return;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    TriggerSettings &ts = g->m_TriggerSettings;
    const uint32_t count = ConfiguredCount(ts);
    if (ts.nTriggerState >= count)
        return;
    TriggerRecord &r = g->m_aTriggers[ts.nTriggerState];
    if (NameEmpty(r))
        return;
    const FrameView f = MakeView(deviceChannel, idBits, identifier, data, length, protocol);
    bool advanced = false;
    switch (r.TriggerType) {
    case 0:
    case 1:
        if (r.TriggerType == 0 ? FrameConditionHolds(r, f) : EngValHolds(r, f)) {
            *frameFlags |= TRIGGER_FRAME_MARK;
            OccurrenceLine(r, true);
            ++ts.nTriggerState;
            advanced = true;
        }
        break;
    case 2:
        if (FrameConditionHolds(r, f))
            RestartTimeOut(r, frameFlags);
        break;
    default: break; // event triggers wait for their event; unknown kinds are passed over
    }
    if (advanced && ts.nTriggerState == count)
        ReportTriggerOccurred(NameOf(r), false, false);
}

void CVXKorvane::CheckFrameTriggersAnyOrder(uint8_t deviceChannel, uint8_t idBits, uint32_t identifier,
                                            const uint8_t *data, uint8_t length, uint32_t *frameFlags,
                                            const QString &protocol)
{
    if (!frameFlags)
        return;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    TriggerSettings &ts = g->m_TriggerSettings;
    const uint32_t count = ConfiguredCount(ts);
    const FrameView f = MakeView(deviceChannel, idBits, identifier, data, length, protocol);
    const TriggerRecord *last = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        TriggerRecord &r = g->m_aTriggers[i];
        if (NameEmpty(r))
            return; // the list ends here, and so does the check
        switch (r.TriggerType) {
        case 0:
        case 1:
            if (r.TriggerOccurred == 1)
                break;
            if (r.TriggerType == 0 ? FrameConditionHolds(r, f) : EngValHolds(r, f)) {
                *frameFlags |= TRIGGER_FRAME_MARK;
                OccurrenceLine(r, r.TriggerType == 0);
                ++ts.nTriggerState;
                r.TriggerOccurred = 1;
                last = &r;
            }
            break;
        case 2:
            // Also after it occurred: the timer procedure then ignores the expiry.
            if (FrameConditionHolds(r, f))
                RestartTimeOut(r, frameFlags);
            break;
        default: break;
        }
    }
    if (last && ts.nTriggerState == count) {
        *frameFlags |= TRIGGER_FRAME_MARK;
        ReportTriggerOccurred(NameOf(*last), false, false);
    }
}

void CVXKorvane::CheckFrameTriggersAnyTrigger(uint8_t deviceChannel, uint8_t idBits, uint32_t identifier,
                                              const uint8_t *data, uint8_t length, uint32_t *frameFlags,
                                              const QString &protocol)
{
    if (!frameFlags)
        return;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const uint32_t count = ConfiguredCount(g->m_TriggerSettings);
    const FrameView f = MakeView(deviceChannel, idBits, identifier, data, length, protocol);
    for (uint32_t i = 0; i < count; ++i) {
        TriggerRecord &r = g->m_aTriggers[i];
        if (NameEmpty(r))
            return;
        switch (r.TriggerType) {
        case 0:
        case 1:
            if (r.TriggerOccurred == 1)
                break;
            if (r.TriggerType == 0 ? FrameConditionHolds(r, f) : EngValHolds(r, f)) {
                *frameFlags |= TRIGGER_FRAME_MARK;
                OccurrenceLine(r, true);
                r.TriggerOccurred = 1;
                ReportTriggerOccurred(NameOf(r), false, false);
            }
            break;
        case 2:
            if (r.TriggerOccurred == 0 && FrameConditionHolds(r, f))
                RestartTimeOut(r, frameFlags);
            break;
        default: break;
        }
    }
}

int CVXKorvane::MatchEngValCondition(EngValCondition c, uint8_t deviceChannel, uint8_t idBits, uint32_t identifier,
                                     uint8_t length, const uint8_t *data, const QString &protocol)
{
    if (!ProtocolFits(c.ProtocolId, idBits, protocol) || identifier != c.FrameId)
        return 0;
    // A receive filter entry names its channel by the 0-based logical index.
    if (c.ChannelId >= kor::kMaxChannels ||
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[c.ChannelId] != deviceChannel)
        return 0;
    if (!CarriesEmbeddedId(c, int(c.ChannelId), data, length))
        return 0;
    return signal_value::TestValue(c, data, length) ? 1 : 0;
}

// The procedure of the time-out trigger timers (135 + trigger index) that the checks above arm: the trigger whose
// frame did not come in time occurs, by the trigger sequence mode.
void CTavorlinAppCore::OnTriggerOccurredTimer(unsigned id)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    TriggerSettings &ts = store->m_TriggerSettings;
    const uint32_t count = std::min<uint32_t>(ts.nConfiguredTriggerCount, 10);
    auto matches = [id](const TriggerRecord &r) {
        return r.TriggerType == 2 && r.FrameCondition.TimeOutTimerId == id && r.TriggerOccurred == 0;
    };
    switch (ts.nTriggerSequence) {
    case 0:
    case 1: {
        TriggerRecord *hit = nullptr;
        if (ts.nTriggerSequence == 0) {
            // A sequence that ran its course awaits no record, configured or not.
            if (ts.nTriggerState < count && matches(store->m_aTriggers[ts.nTriggerState]))
                hit = &store->m_aTriggers[ts.nTriggerState];
        } else {
            for (uint32_t i = 0; i < count && hit == nullptr; ++i) {
                if (matches(store->m_aTriggers[i]))
                    hit = &store->m_aTriggers[i];
            }
        }
        if (hit == nullptr)
            return;
        hit->TriggerOccurred = 1;
        COzmSFPMgr::GetInstance()->AppendStatusMessage(NameOf(*hit) + QStringLiteral(" occured"));
        ++ts.nTriggerState;
        platform::TimerHost::Main().KillTimer(id);
        if (ts.nTriggerState == ts.nConfiguredTriggerCount && g_pVXDevice != nullptr)
            g_pVXDevice->ReportTriggerOccurred(QString(), true, false);
        break;
    }
    case 2:
        for (uint32_t i = 0; i < count; ++i) {
            TriggerRecord &r = store->m_aTriggers[i];
            if (!matches(r))
                continue;
            r.TriggerOccurred = 1;
            platform::TimerHost::Main().KillTimer(id);
            COzmSFPMgr::GetInstance()->AppendStatusMessage(QStringLiteral("Trigger \"") + NameOf(r) +
                                                           QStringLiteral("\" occurred"));
            if (g_pVXDevice != nullptr)
                g_pVXDevice->ReportTriggerOccurred(NameOf(r), true, false);
            break;
        }
        break;
    default: break;
    }
}
