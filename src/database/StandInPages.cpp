#include "database/StandInPages.h"

#include "database/ColumnValues.h"
#include "database/MultiplexorPlaces.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace {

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
    const auto emb = ReadColumns(dataSource, "EmbeddedId", {"MsgId", "ProtocolId", "EmbeddedId", "PrmMapId"});
    if (emb.empty())
        return {};
    const auto map = ReadColumns(dataSource, "ParameterMapDetails", {"PrmMapId", "StartByte", "StartBit", "ParamId"});
    const auto params =
        ReadColumns(dataSource, "Parameters", {"ParamId", "ParameterName", "ParameterAcronym", "LengthInBits"});
    QHash<uint32_t, const QVariantList *> paramOf;
    // A row whose identifiers are no 32-bit numbers names no frame, map or parameter of the database: it is passed
    // over, never taken for the one its low bits would give.
    for (const QVariantList &p : params) {
        const auto id = Whole32(p[0]);
        if (id && !paramOf.contains(*id))
            paramOf.insert(*id, &p);
    }
    QHash<uint32_t, std::vector<PageField>> fieldsOfMap;
    for (const QVariantList &m : map) {
        const auto mapId = Whole32(m[0]), byte = Whole32(m[1]), bit = Whole32(m[2]), paramId = Whole32(m[3]);
        if (!mapId || !byte || !bit || !paramId)
            continue;
        const auto p = paramOf.constFind(*paramId);
        if (p == paramOf.constEnd())
            continue; // no row of its own: no signal of the page
        const QVariantList &row = **p;
        const auto length = Whole32(row[3]);
        if (!length)
            continue;
        fieldsOfMap[*mapId].push_back({row[1].toString(), *byte, *bit, *length, *paramId, row[2].toString()});
    }
    // Each frame's pages by value, the first row of a value holding (as the decoders find it).
    std::map<std::pair<uint32_t, uint32_t>, std::map<uint32_t, uint32_t>> frames;
    for (const QVariantList &e : emb) {
        const auto frame = Whole32(e[0]), protocol = Whole32(e[1]), page = Whole32(e[2]), mapId = Whole32(e[3]);
        if (frame && protocol && page && mapId)
            frames[{*frame, *protocol}].insert({*page, *mapId});
    }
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
