#include "lin/LinViewTree.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LdfParser.h"
#include "lin/LinNodeEmulation.h"
#include "platform/CLocaleNumbers.h"

#include <algorithm>

namespace lin_view {

namespace {

bool ValidChannel(int channel)
{
    return channel >= 0 && channel < 12;
}

// A node entry's name as the emulation configuration wrote it, with the master's blanks taken out.
QString ComparableNodeName(const QString &name)
{
    if (!name.contains(QLatin1String("Master")))
        return name;
    QString out = name;
    out.remove(QLatin1Char(' '));
    return out;
}

TreeItem Item(const QString &text, LinTreeItemKind kind, int channel)
{
    TreeItem t;
    t.text = text;
    t.kind = kind;
    t.channel = channel;
    return t;
}

} // namespace

bool ChannelHasCluster(int channel)
{
    if (!ValidChannel(channel) || TheApp().m_aLinEmulation[channel].EmulationConfigured == 0)
        return false;
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (store->m_LoginState.bConfigured == 0)
        return false;
    const uint8_t sub = store->m_aChannelTable[channel].SubType();
    return sub == 2 || sub == 3;
}

QString MasterItemText(const LDFParser &ldf)
{
    return ldf.masterNode + QStringLiteral("  (Master)");
}

QVector<TreeItem> BuildTree(const QString names[12])
{
    QVector<TreeItem> roots;
    for (int c = 0; c < 12; ++c) {
        if (!ChannelHasCluster(c))
            continue;
        const LDFParser &ldf = LdfParserOfChannel(uint32_t(c));
        TreeItem root = Item(names[c], kLinItemChannel, c);
        TreeItem master = Item(MasterItemText(ldf), kLinItemMaster, c);
        for (const LdfFrame &f : ldf.frames)
            if (f.publisher == ldf.masterNode && f.id != 0x3C && f.id != 0x3D)
                master.children << Item(f.name, kLinItemFrame, c);
        for (const LdfFrame &f : ldf.frames)
            if (f.id == 0x3C || f.id == 0x3D)
                master.children << Item(f.name, kLinItemFrame, c);
        root.children << master;
        for (auto n = ldf.nodeIndex.cbegin(); n != ldf.nodeIndex.cend(); ++n) {
            if (n.value() == 1)
                continue;
            TreeItem slave = Item(n.key(), kLinItemSlave, c);
            for (const LdfFrame &f : ldf.frames)
                if (f.publisher == n.key() && f.id != 0x3C && f.id != 0x3D)
                    slave.children << Item(f.name, kLinItemFrame, c);
            root.children << slave;
        }
        roots << root;
    }
    return roots;
}

QString NumberText(uint32_t value, bool decimal)
{
    return decimal ? QString::number(int32_t(value)) : QString::asprintf("%02X", unsigned(value));
}

bool ScanNumber(const QString &text, bool decimal, uint32_t *value)
{
    *value = 0;
    if (!decimal)
        return platform::ScanHexX(text, value);
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    uint32_t v = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        v = v * 10u + uint32_t(text[i].unicode() - '0');
        any = true;
    }
    if (!any)
        return false;
    *value = negative ? 0u - v : v;
    return true;
}

bool FrameTexts(int channel, const QString &frame, bool decimal, QString *id, QString *protectedId, QString *length)
{
    if (!ValidChannel(channel))
        return false;
    const LdfFrame *f = LdfParserOfChannel(uint32_t(channel)).FrameByName(frame);
    if (f == nullptr)
        return false;
    *id = NumberText(f->id, decimal);
    *length = QString::number(f->length);
    *protectedId = NumberText(ComputeLinProtectedId(uint8_t(f->id)), decimal);
    return true;
}

QString SlaveNadText(int channel, const QString &slave, bool decimal, bool *valid)
{
    *valid = false;
    if (!ValidChannel(channel))
        return QString();
    const LDFParser &ldf = LdfParserOfChannel(uint32_t(channel));
    const auto node = ldf.nodes.constFind(slave);
    const uint32_t nad = node == ldf.nodes.cend() ? 0 : node->configuredNad;
    if (nad < 1 || nad > 127)
        return QString();
    *valid = true;
    return NumberText(nad, decimal);
}

void EmulationFlags(int channel, const QString &parentText, int *publisher, int *master)
{
    *publisher = *master = 0;
    if (!ValidChannel(channel))
        return;
    const QString wanted = ComparableNodeName(parentText);
    const QString masterName = LdfParserOfChannel(uint32_t(channel)).masterNode + QStringLiteral("(Master)");
    bool publisherFound = false, masterFound = false;
    for (const LinNodeEmulation &n : LinNodeEmulationList(uint32_t(channel))) {
        const QString name = ComparableNodeName(n.NodeName);
        if (!publisherFound && name == wanted) {
            *publisher = int(n.EmulateOnKorvane);
            publisherFound = true;
        }
        if (!masterFound && name == masterName) {
            *master = int(n.EmulateOnKorvane);
            masterFound = true;
        }
    }
}

ChannelFields ChannelFieldsOf(int channel)
{
    ChannelFields out;
    if (!ValidChannel(channel))
        return out;
    out.speed = platform::FormatF(LdfParserOfChannel(uint32_t(channel)).header.speed) + QStringLiteral(" kbps");
    const QString path = TheApp().m_aLinEmulation[channel].LDFFile;
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (cut < 0) {
        out.file = path;
    } else {
        out.file = path.mid(cut + 1);
        out.path = path.left(cut);
    }
    return out;
}

QStringList ScheduleEntries(const LDFParser &ldf)
{
    QStringList out{QStringLiteral("None")};
    for (const LdfScheduleTable &t : ldf.scheduleTables)
        if (!out.contains(t.name, Qt::CaseInsensitive))
            out << t.name;
    return out;
}

bool ScheduleChoiceEnabled(int channel, bool offline)
{
    if (offline || !ValidChannel(channel))
        return false;
    const QVector<LinNodeEmulation> &nodes = LinNodeEmulationList(uint32_t(channel));
    return !nodes.isEmpty() && nodes.first().EmulateOnKorvane != 0;
}

QString SlaveProtocolText(int channel, const QString &slave)
{
    if (!ValidChannel(channel))
        return QString();
    const LDFParser &ldf = LdfParserOfChannel(uint32_t(channel));
    const auto node = ldf.nodes.constFind(slave);
    if (node != ldf.nodes.cend() && !node->linProtocol.isEmpty())
        return node->linProtocol;
    return ldf.header.protocolVersion;
}

int ChannelNumberOfName(const QString &name)
{
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    for (int i = 0; i < count; ++i)
        if (g_astrChannelNames[i] == name)
            return i + 1;
    return 0;
}

} // namespace lin_view
