#include "config/XmlElementKeys.h"

#include "app/SignalGraphSignals.h"
#include "lin/LinEmulationSetup.h"
#include "platform/WholeNumber.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// One keyed list: the names of the elements from the root down to the list's elements ("*" stands for an element
// of any name, as the readers take the children of a list whatever their names), the key, the slots, and whether a
// key outside the slots refuses the document.
struct KeyedList {
    const char *path;
    const char *key;
    int count;
    bool outsideRefused;
    bool appends = false; // a second element of a slot adds to it (its rows); elsewhere it would replace the first
};

const KeyedList kKeyedLists[] = {
    // Channel settings live in tables of twelve entries, and a file that names a thirteenth is damaged.
    {"Configuration/HardwareConfiguration/ChannelConfiguration/*", "index", 12, true},
    {"Configuration/TriggerConfiguration/ConfiguredTrigger/Trigger", "index", 10, false},
    {"Database/AssociateDatabase/*", "index", 12, false},
    {"Display/StatisticsGraph/ChannelSettings/*", "index", 12, false},
    {"Display/SignalGraph/*", "index", kSignalGraphCount, false},
    {"Display/SignalGraph/*/ConfiguredSignals/*", "index", kSignalGraphSlots, false},
    {"Display/LINEmulationView/EmulationInfo/*", "index", kLinEmulationChannels, false},
    {"Display/LINEmulationView/EmulationInfo/*/EmulationConfiguration/*", "index", kLinEmulatedNodes, false},
    {"Display/SignalMonitor/DatabaseSignals/*", "index", 12, false, true},
    {"Display/SignalMonitor/NonDatabaseSignals/*", "index", 12, false, true},
};

QString Tr(const char *text)
{
    return QCoreApplication::translate("CXMLSaveLoad", text);
}

// The element's key as the file holds it; false when the element has none.
bool KeyText(XmlNode e, const char *key, QString *text)
{
    const pugi::xml_attribute a = e.attribute(key);
    if (a.empty())
        return false;
    *text = QString::fromUtf8(a.value());
    return true;
}

QString PathOf(XmlNode root, XmlNode e)
{
    QStringList names;
    for (XmlNode n = e; !n.empty() && n != root; n = n.parent())
        names.prepend(QString::fromUtf8(n.name()));
    return names.join(QLatin1Char('/'));
}

// The first refusal among the elements below from that match the names from step on; empty when none refuses.
QString CheckBelow(XmlNode root, XmlNode from, const QStringList &names, qsizetype step, const KeyedList &list)
{
    const bool any = names[step] == QLatin1String("*");
    const QByteArray name = names[step].toUtf8();
    // The slots the list's elements of each name have taken: one slot holds one element, and a second element of
    // it would replace the first unsaid (a repeated attribute is refused the same way).
    std::vector<std::pair<std::string, int>> taken;
    for (XmlNode c = from.first_child(); !c.empty(); c = c.next_sibling()) {
        if (c.type() != pugi::node_element || (!any && std::strcmp(c.name(), name.constData()) != 0))
            continue;
        if (step + 1 < names.size()) {
            if (QString why = CheckBelow(root, c, names, step + 1, list); !why.isEmpty())
                return why;
            continue;
        }
        int slot = 0;
        const KeyRead read = ReadElementKey(c, list.key, list.count, &slot);
        QString value;
        if (read == KeyRead::Slot && !list.appends && KeyText(c, list.key, &value)) {
            const std::pair<std::string, int> key{c.name(), slot};
            if (std::find(taken.begin(), taken.end(), key) != taken.end())
                return Tr("The element %1 has the %2 \"%3\" of an earlier element: each %2 names one element.")
                    .arg(PathOf(root, c), QString::fromLatin1(list.key), value);
            taken.push_back(key);
        }
        if (read == KeyRead::Slot || (read == KeyRead::Outside && !list.outsideRefused))
            continue;
        KeyText(c, list.key, &value);
        return Tr("The element %1 has the %2 \"%3\": it must be a whole number from 0 to %4.")
            .arg(PathOf(root, c), QString::fromLatin1(list.key), value)
            .arg(list.count - 1);
    }
    return QString();
}

} // namespace

KeyRead ReadElementKey(XmlNode e, const char *key, int count, int *slot)
{
    QString text;
    if (!KeyText(e, key, &text)) {
        *slot = 0;
        return KeyRead::Slot;
    }
    int64_t v = 0;
    switch (platform::ReadWholeNumber(QStringView(text), INT32_MIN, INT32_MAX, false, &v)) {
    case platform::WholeRead::NotANumber: return KeyRead::Refused;
    case platform::WholeRead::OutOfRange: return KeyRead::Outside;
    case platform::WholeRead::Taken: break;
    }
    if (v < 0 || v >= count)
        return KeyRead::Outside;
    *slot = int(v);
    return KeyRead::Slot;
}

QString CheckElementKeys(XmlNode root)
{
    for (const KeyedList &list : kKeyedLists) {
        const QStringList names = QString::fromLatin1(list.path).split(QLatin1Char('/'));
        if (QString why = CheckBelow(root, root, names, 0, list); !why.isEmpty())
            return why;
    }
    return QString();
}
