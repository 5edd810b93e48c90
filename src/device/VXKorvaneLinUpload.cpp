// CVXKorvane: uploading the LIN emulation of a channel to its card: the frame table, the frame data of the
// emulated nodes, the schedule tables, starting and stopping a schedule, and the clean-up after the emulation
// stops. Every command is a CMD_CARD_IOCTL to the card, sent through the command sender with the configured flag
// as the flag to wait for, so once the link is configured it returns as soon as it is written.
#include "device/VXKorvane.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "lin/LdfParser.h"
#include "lin/LinNodeEmulation.h"
#include "platform/Clock.h"
#include "platform/WholeNumber.h"

#include <QByteArray>
#include <QRegularExpression>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kIoctlFrameTable = 0x11C00021;
constexpr uint32_t kIoctlAddSchedule = 0x11C00018;
constexpr uint32_t kIoctlStartSchedule = 0x11C0001C;
constexpr uint32_t kIoctlStopSchedule = 0x11C0001D;
constexpr uint32_t kIoctlScheduleCount = 0x11C0001F;
constexpr uint32_t kIoctlScheduleNames = 0x11C00020;
constexpr uint32_t kIoctlRemoveSchedule = 0x11C0001B;
constexpr uint32_t kNameField = 32;
constexpr uint32_t kFrameTableEntries = 60;

void Pause(uint32_t ms)
{
    platform::Clock::Current().sleepMs(ms);
}

void PutLe32(std::vector<uint8_t> &out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 24));
}

void PutBe32(std::vector<uint8_t> &out, uint32_t v)
{
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// A schedule table name for the 32-byte field: false when it does not fit with its terminator.
bool PutName(std::vector<uint8_t> &out, const char *name, uint32_t maxChars = kNameField - 1)
{
    const size_t n = name ? strnlen(name, kNameField + 1) : 0;
    if (n > maxChars)
        return false;
    const size_t at = out.size();
    out.resize(at + kNameField, 0);
    if (n)
        std::memcpy(out.data() + at, name, n);
    return true;
}

bool IsNodeConfigCommand(const QString &text)
{
    return text.contains(QLatin1String("AssignFrameId")) || text.contains(QLatin1String("UnassignFrameId")) ||
           text.contains(QLatin1String("AssignNAD")) || text.contains(QLatin1String("FreeFormat"));
}

// The arguments between the braces of a node-configuration command, trimmed.
QStringList CommandArguments(const QString &text)
{
    const int open = text.indexOf(u'{');
    const int close = text.indexOf(u'}', open + 1);
    if (open < 0 || close < 0)
        return {};
    QStringList args = text.mid(open + 1, close - open - 1).split(u',');
    for (QString &a : args)
        a = a.trimmed();
    return args;
}

// A number of a command, decimal or 0x hexadecimal, taken only when its whole token is that number and it fits
// its field: a value beyond the field is never cut to its low bytes, and trailing letters never drop to 0.
bool CommandNumber(const QString &text, int64_t maximum, uint32_t *value)
{
    return platform::ReadWholeField(QStringView(text), 0, maximum, true, value);
}

// The 8 MasterReq bytes of a node-configuration command. False, *why set and out left as it was, when a number
// of an AssignNAD or FreeFormat command is no number or beyond its field: the card then gets no bytes the file
// does not say.
bool MasterReqBytes(LDFParser &ldf, const QString &command, uint8_t out[8], QString *why)
{
    const QStringList a = CommandArguments(command);
    bool readable = true;
    // An argument the command does not write is 0, as before.
    auto num = [&](int i, int64_t maximum) {
        uint32_t v = 0;
        if (i < a.size() && readable && !CommandNumber(a[i], maximum, &v)) {
            readable = false;
            *why = QStringLiteral("\"%1\" is no \"Integer\" value ( 0 - %2 )").arg(a[i]).arg(maximum);
        }
        return v;
    };
    uint8_t bytes[8] = {};
    if (command.contains(QLatin1String("AssignNAD"))) {
        const uint32_t nad = num(0, 0xFF), b = num(1, 0xFF), c = num(2, 0xFFFF), d = num(3, 0xFFFF);
        bytes[0] = uint8_t(nad);
        bytes[1] = 6;
        bytes[2] = 0xB0;
        bytes[3] = uint8_t(c);
        bytes[4] = uint8_t(c >> 8);
        bytes[5] = uint8_t(d);
        bytes[6] = uint8_t(d >> 8);
        bytes[7] = uint8_t(b);
    } else if (command.contains(QLatin1String("FreeFormat"))) {
        for (int i = 0; i < 8; ++i)
            bytes[i] = uint8_t(num(i, 0xFF));
    } else {
        // AssignFrameId / UnassignFrameId { node, frame }: the node's values were range-checked when read.
        const QString node = a.value(0);
        const QString frameName = a.value(1);
        const LdfNodeRecord attrs = ldf.nodes.value(node);
        const uint32_t messageId = attrs.configurableFrames.value(frameName);
        const LdfFrame *frame = ldf.FrameByName(frameName);
        bytes[0] = uint8_t(attrs.configuredNad);
        bytes[1] = 6;
        bytes[2] = 0xB1;
        bytes[3] = uint8_t(attrs.supplierId);
        bytes[4] = uint8_t(attrs.supplierId >> 8);
        bytes[5] = uint8_t(messageId);
        bytes[6] = uint8_t(messageId >> 8);
        bytes[7] = command.contains(QLatin1String("UnassignFrameId"))
                       ? 0x40
                       : ComputeLinProtectedId(uint8_t(frame ? frame->id : 0));
    }
    if (!readable)
        return false;
    std::memcpy(out, bytes, 8);
    return true;
}

// The emulating node of a frame: the first record whose node name is the publisher and that is emulated.
const LinNodeEmulation *EmulatingNode(const QVector<LinNodeEmulation> &nodes, const LdfFrame &frame)
{
    for (const LinNodeEmulation &n : nodes)
        if (n.BareName() == frame.publisher && n.EmulateOnKorvane != 0)
            return &n;
    return nullptr;
}

bool LoadableFrameId(uint32_t id)
{
    return id <= 60 || id == 62;
}

uint32_t DeviceChannelOfLogicalNumber(uint32_t logicalChannel)
{
    if (logicalChannel < 1 || logicalChannel > kor::kMaxChannels)
        return 0;
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[logicalChannel - 1];
}

} // namespace

namespace {
// Sends one LIN IOCTL with its parameters (after the code) through the command sender.
uint32_t SendLinIoctl(CVXKorvane *device, uint8_t *area, uint8_t clientId, uint8_t deviceChannel, uint32_t code,
                      uint8_t context, const std::vector<uint8_t> &tail, uint32_t *configuredFlag)
{
    std::vector<uint8_t> params;
    params.reserve(4 + tail.size());
    PutBe32(params, code);
    params.insert(params.end(), tail.begin(), tail.end());
    const uint32_t n = kor::BuildCommand(area, clientId, kor::AddrCard, deviceChannel, kor::CMD_CARD_IOCTL, context,
                                         params.data(), uint32_t(params.size()));
    if (n == 0)
        return VX_BAD_ARGUMENT; // more than one message holds
    return device->SendCommand(area, n, configuredFlag);
}
} // namespace

uint32_t CVXKorvane::UploadLinFrameTable(uint8_t deviceChannel, uint32_t index)
{
    LDFParser &ldf = LdfParserOfChannel(index);
    uint8_t entry[kFrameTableEntries + 1] = {};
    // Event-triggered chains: each frame of the chain names the next one.
    for (const LdfEventTriggeredFrame &et : ldf.eventTriggeredFrames) {
        uint32_t current = et.id;
        for (int i = 0; i < et.frames.size(); ++i) {
            const LdfFrame *f = ldf.FrameByName(et.frames[i]);
            const uint32_t id = f ? f->id : 0;
            // Only identifiers of the 60-entry table have an entry.
            if (current < kFrameTableEntries)
                entry[current] = uint8_t(0xC0 | (id & 0x3F));
            if (i + 1 < et.frames.size())
                current = id;
        }
    }
    for (const LdfFrame &f : ldf.frames) {
        if (f.id == 0x3C || f.id == 0x3D || f.id >= kFrameTableEntries)
            continue;
        if (f.publisher == ldf.masterNode) {
            entry[f.id] = 0x80;
        } else if (ldf.nodes.contains(f.publisher)) {
            if (entry[f.id] == 0)
                entry[f.id] = ldf.nodes.value(f.publisher).linProtocol == QLatin1String("2.0") ? 0x80 : 0;
        } else {
            entry[f.id] = 0;
        }
    }
    std::vector<uint8_t> tail = {0, uint8_t(kFrameTableEntries)};
    tail.insert(tail.end(), entry, entry + kFrameTableEntries);
    const uint32_t r =
        SendLinIoctl(this, m_abTransmit, ClientId(), deviceChannel, kIoctlFrameTable, 0, tail, &m_bConfigured);
    return r == VX_OK ? 0 : 1;
}

uint32_t CVXKorvane::UploadLinScheduleTable(const char *scheduleName, uint32_t, uint32_t index)
{
    LDFParser &ldf = LdfParserOfChannel(index);
    const QVector<LinNodeEmulation> &nodes = LinNodeEmulationList(index);
    auto load = [this](uint32_t id, uint32_t length, uint32_t channel, const uint8_t *data) {
        uint8_t copy[8] = {};
        std::memcpy(copy, data, 8);
        SendLinFrameUpdate(id, length > 8 ? 8 : length, channel, copy);
    };
    const LdfScheduleTable *table = ldf.ScheduleTableByName(QString::fromLatin1(scheduleName ? scheduleName : ""));
    if (!table) {
        for (const LdfFrame &f : ldf.frames) {
            const LinNodeEmulation *node = EmulatingNode(nodes, f);
            if (node && !f.uploaded && LoadableFrameId(f.id))
                load(f.id, f.length, node->SelectedChannel.toUInt(), f.data);
        }
        return 0;
    }
    uint32_t masterChannel = 0;
    for (const LinNodeEmulation &n : nodes) {
        if (n.NodeName.contains(QLatin1String("Master"))) {
            masterChannel = n.SelectedChannel.toUInt();
            break;
        }
    }
    bool configDone = false;
    for (const LdfScheduleEntry &e : table->entries) {
        const QString name = e.command.trimmed();
        if (LdfFrame *f = ldf.FrameByName(name)) {
            if (f->uploaded)
                continue;
            f->uploaded = 1;
            const LinNodeEmulation *node = EmulatingNode(nodes, *f);
            if (node && LoadableFrameId(f->id))
                load(f->id, f->length, node->SelectedChannel.toUInt(), f->data);
        } else if (LdfDiagnosticFrame *d = ldf.DiagnosticByName(name)) {
            if (!d->sent) {
                d->sent = 1;
                load(d->id, d->length, masterChannel, d->data);
            }
        } else if (!configDone && IsNodeConfigCommand(name)) {
            LdfDiagnosticFrame *req = ldf.DiagnosticByName(QStringLiteral("MasterReq"));
            if (!req) {
                configDone = true;
                continue;
            }
            QString why;
            if (!MasterReqBytes(ldf, name, req->data, &why)) {
                // Left out as if the table did not hold it: the next node-configuration command is used.
                COzmSFPMgr::GetInstance()->AppendStatusMessage(
                    QStringLiteral("Node configuration command left out of schedule table %1, %2 - %3")
                        .arg(table->name, why, name));
                continue;
            }
            configDone = true; // later node-configuration commands of the table are not used
            if (!req->sent) {
                req->sent = 1;
                load(0x3C, 8, masterChannel, req->data);
            }
        }
    }
    return 0;
}

uint32_t CVXKorvane::AddLINScheduler(const char *scheduleName, uint8_t deviceChannel, uint32_t index)
{
    Pause(1);
    LDFParser &ldf = LdfParserOfChannel(index);
    const LdfScheduleTable *table = ldf.ScheduleTableByName(QString::fromLatin1(scheduleName ? scheduleName : ""));
    if (!table)
        return VX_GENERAL_FAILURE;
    std::vector<uint8_t> body; // from the name field to the end of the last entry
    if (!PutName(body, scheduleName))
        return VX_BAD_ARGUMENT; // the card keeps names of at most 31 characters
    auto idOf = [&ldf](const QString &frameName) -> uint8_t {
        const LdfFrame *f = ldf.FrameByName(frameName);
        return uint8_t(f ? f->id : 0);
    };
    bool configDone = false;
    for (const LdfScheduleEntry &e : table->entries) {
        const QString name = e.command.trimmed();
        std::vector<uint8_t> ids;
        uint8_t kind = 0;
        if (const LdfEventTriggeredFrame *et = ldf.EventTriggeredByName(name)) {
            kind = 0x80;
            ids.push_back(uint8_t(et->id));
            for (const QString &f : et->frames)
                ids.push_back(idOf(f));
        } else if (const LdfSporadicFrame *sp = ldf.SporadicByName(name)) {
            kind = 0x40;
            for (const QString &f : sp->frames)
                ids.push_back(idOf(f));
        } else if (IsNodeConfigCommand(name)) {
            if (configDone)
                continue;
            configDone = true;
            ids.push_back(0x3C);
        } else {
            ids.push_back(idOf(name));
        }
        if (ids.size() > 255)
            return VX_BAD_ARGUMENT;
        const double tenths = e.delayMs * 10.0;
        // No number or none below 0 sends 0; beyond 32 bits the longest delay the field holds.
        PutLe32(body, !(tenths > 0) ? 0u : tenths >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(tenths));
        body.push_back(uint8_t(ids.size()));
        body.push_back(kind);
        body.insert(body.end(), ids.begin(), ids.end());
    }
    std::vector<uint8_t> tail;
    PutLe32(tail, uint32_t(body.size()));
    tail.insert(tail.end(), body.begin(), body.end());
    tail.insert(tail.end(), 4, 0);
    return SendLinIoctl(this, m_abTransmit, ClientId(), deviceChannel, kIoctlAddSchedule, 0, tail, &m_bConfigured);
}

uint32_t CVXKorvane::SendLinScheduleCommand(const char *scheduleName, uint8_t deviceChannel, uint32_t index)
{
    // The schedule started is the selected one of the emulation entry (the callers pass that same name).
    QByteArray name = QByteArray(scheduleName ? scheduleName : "");
    if (index < kor::kMaxChannels)
        name = TheApp().m_aLinEmulation[index].SelectedSchedule.toLatin1();
    std::vector<uint8_t> tail;
    if (!PutName(tail, name.constData()))
        return VX_BAD_ARGUMENT;
    return SendLinIoctl(this, m_abTransmit, ClientId(), deviceChannel, kIoctlStartSchedule, 0, tail, &m_bConfigured);
}

uint32_t CVXKorvane::StopLinSchedule(uint8_t deviceChannel)
{
    return SendLinIoctl(this, m_abTransmit, ClientId(), deviceChannel, kIoctlStopSchedule, 0, {}, &m_bConfigured);
}

uint32_t CVXKorvane::QueryLinScheduleCount(uint8_t deviceChannel)
{
    return SendLinIoctl(this, m_abTransmit, ClientId(), deviceChannel, kIoctlScheduleCount, 0xF8, {0, 0},
                        &m_bConfigured);
}

uint32_t CVXKorvane::QueryLinScheduleNames(uint8_t deviceChannel, uint16_t count)
{
    const std::vector<uint8_t> tail(size_t(count) * kNameField, 0);
    return SendLinIoctl(this, m_abTransmit, ClientId(), deviceChannel, kIoctlScheduleNames, 0xF9, tail, &m_bConfigured);
}

uint32_t CVXKorvane::RemoveLinSchedule(const char *scheduleName, uint8_t deviceChannel)
{
    std::vector<uint8_t> tail;
    // A name the card listed may fill its whole 32-byte field.
    if (!PutName(tail, scheduleName, kNameField))
        return VX_BAD_ARGUMENT;
    return SendLinIoctl(this, m_abTransmit, ClientId(), deviceChannel, kIoctlRemoveSchedule, 0, tail, &m_bConfigured);
}

uint32_t CVXKorvane::StartLinEmulationOnDevice(uint32_t index)
{
    if (index >= kor::kMaxChannels)
        return VX_OK;
    const LinEmulationEntry &entry = TheApp().m_aLinEmulation[index];
    const uint8_t deviceChannel = uint8_t(DeviceChannelOfLogicalNumber(entry.MasterChannel));
    UploadLinFrameTable(deviceChannel, index);
    Pause(1);
    bool anyOnDevice = false;
    for (const LinNodeEmulation &n : LinNodeEmulationList(index))
        anyOnDevice = anyOnDevice || n.EmulateOnKorvane == 1;
    if (!anyOnDevice)
        return VX_OK;
    StopLinSchedule(deviceChannel);
    const QByteArray selected = entry.SelectedSchedule.toLatin1();
    UploadLinScheduleTable(selected.constData(), deviceChannel, index);
    // Copy the names: the tables must not be reached through the parser while commands pump events.
    QList<QByteArray> names;
    for (const LdfScheduleTable &t : LdfParserOfChannel(index).scheduleTables)
        names << t.name.toLatin1();
    for (const QByteArray &name : names) {
        AddLINScheduler(name.constData(), deviceChannel, index);
        Pause(1);
    }
    return VX_OK;
}

uint32_t CVXKorvane::StopLinEmulationOnDevice(uint32_t logicalChannel, uint32_t)
{
    const uint8_t deviceChannel = uint8_t(DeviceChannelOfLogicalNumber(logicalChannel));
    StopLinSchedule(deviceChannel);
    QueryLinScheduleCount(deviceChannel);
    Pause(100);
    return VX_OK;
}
