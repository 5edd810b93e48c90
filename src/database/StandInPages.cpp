#include "database/StandInPages.h"

#include "database/MultiplexorPlaces.h"
#include "database/TableQuery.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace {

std::vector<QVariantList> Read(const QString &source, const char *table, std::initializer_list<const char *> cols)
{
    QStringList columns;
    for (const char *c : cols)
        columns << QString::fromLatin1(c);
    CTableQuery t(source, QString::fromLatin1(table), columns);
    t.ReadAll();
    return std::move(t.m_aRows);
}

uint32_t U(const QVariant &v)
{
    return uint32_t(v.toLongLong());
}

struct PageField {
    QString strName;
    uint32_t nStartByte = 0, nStartBit = 0, nLength = 0;
    uint32_t nParamId = 0;
    QString strAcronym;
    bool SamePlace(const PageField &o) const
    {
        return strName == o.strName && nStartByte == o.nStartByte && nStartBit == o.nStartBit && nLength == o.nLength;
    }
};

// Whether the field lies where the database keeps the frame's multiplexor: the import places a DBC signal at the
// byte and bit of its start bit as the file counts it (Intel its least significant bit, Motorola its most).
bool IsMultiplexor(const PageField &f, const MuxPlace &place)
{
    if (place.IsFirstByte() || place.nLength > 32 || f.nLength != place.nLength)
        return false;
    return f.nStartByte == place.nStartBit / 8u && f.nStartBit == place.nStartBit % 8u;
}

} // namespace

std::vector<MuxPageSet> ReadPageSets(const QString &dataSource)
{
    const auto emb = Read(dataSource, "EmbeddedId", {"MsgId", "ProtocolId", "EmbeddedId", "PrmMapId"});
    if (emb.empty())
        return {};
    const auto map = Read(dataSource, "ParameterMapDetails", {"PrmMapId", "StartByte", "StartBit", "ParamId"});
    const auto params = Read(dataSource, "Parameters", {"ParamId", "ParameterName", "ParameterAcronym", "LengthInBits"});
    QHash<uint32_t, const QVariantList *> paramOf;
    for (const QVariantList &p : params)
        if (!paramOf.contains(U(p[0])))
            paramOf.insert(U(p[0]), &p);
    QHash<uint32_t, std::vector<PageField>> fieldsOfMap;
    for (const QVariantList &m : map) {
        const auto p = paramOf.constFind(U(m[3]));
        if (p == paramOf.constEnd())
            continue; // no row of its own: no signal of the page
        const QVariantList &row = **p;
        fieldsOfMap[U(m[0])].push_back({row[1].toString(), U(m[1]), U(m[2]), U(row[3]), U(m[3]), row[2].toString()});
    }
    // Each frame's pages by value, the first row of a value holding (as the decoders find it).
    std::map<std::pair<uint32_t, uint32_t>, std::map<uint32_t, uint32_t>> frames;
    for (const QVariantList &e : emb)
        frames[{U(e[0]), U(e[1])}].insert({U(e[2]), U(e[3])});
    std::map<std::pair<uint32_t, uint32_t>, MuxPlace> places;
    for (const MuxPlaceRow &r : ReadMuxPlaceRows(dataSource))
        places[{uint32_t(r.nMsgId), uint32_t(r.nProtocolId)}] = r.place;

    std::vector<MuxPageSet> out;
    for (const auto &[key, pages] : frames) {
        MuxPageSet set;
        set.nFrameId = key.first;
        set.nProtocol = key.second;
        for (const auto &page : pages)
            set.aPages.push_back(page.first);
        set.nStandIn = pages.begin()->first;
        const auto placeIt = places.find(key);
        const MuxPlace place = placeIt == places.end() ? MuxPlace() : placeIt->second;
        const std::vector<PageField> &standIn = fieldsOfMap[pages.begin()->second];
        for (const PageField &f : standIn) {
            bool plain = IsMultiplexor(f, place);
            if (!plain && pages.size() >= 2) {
                plain = true;
                for (auto page = std::next(pages.begin()); plain && page != pages.end(); ++page) {
                    const std::vector<PageField> &other = fieldsOfMap[page->second];
                    plain = std::any_of(other.begin(), other.end(), [&f](const PageField &o) { return f.SamePlace(o); });
                }
            }
            if (!plain)
                continue;
            set.aPlainParams.push_back(f.nParamId);
            const QByteArray acronym = f.strAcronym.toLatin1();
            set.aPlainAcronyms.emplace_back(acronym.begin(), acronym.end());
        }
        std::sort(set.aPlainParams.begin(), set.aPlainParams.end());
        out.push_back(std::move(set));
    }
    return out;
}
