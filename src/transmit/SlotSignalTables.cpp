#include "transmit/SlotSignalTables.h"

#include "transmit/DbEditTables.h"

namespace tft {

void SlotSignalTables::Load(const QString &dsn)
{
    DbEditTables read;
    read.LoadFrameTables(dsn);
    *this = SlotSignalTables();
    frames.reserve(read.frames.size());
    for (const DbEditTables::Frame &f : read.frames)
        frames.push_back({f.nMsgId, f.nProtocolId, f.bRemote, f.strAcronym, f.bEmbedded, f.nPrmMapId, f.nDataCount,
                          f.nRepetitionRate, f.muxPlace});
    for (const DbEditTables::Embedded &e : read.embedded)
        embedded.push_back({e.nMsgId, e.nProtocolId, e.nEmbeddedId, e.nPrmMapId});
    for (const DbEditTables::MapDetail &d : read.mapDetails)
        mapDetails.push_back({d.nPrmMapId, d.nStartByte, d.nStartBit, d.nParamId});
    // The first row of each id counts, as the editor's look-ups take it.
    for (const DbEditTables::Parameter &p : read.parameters)
        if (!parameters.contains(p.nParamId))
            parameters.insert(p.nParamId, {p.nLengthInBits, p.nDataTypeId});
    for (const DbEditTables::DataType &t : read.dataTypes)
        if (!dataTypes.contains(t.nDataTypeId))
            dataTypes.insert(t.nDataTypeId, t.strDescription);
    for (const DbEditTables::Scaled &sc : read.scaled)
        scaledParams.insert(sc.nParamId);
    for (const DbEditTables::IdPair &p : read.sfp)
        sfpParams.insert(p.nParamId);
}

const SlotSignalTables::Frame *SlotSignalTables::FindFrame(uint32_t id, int32_t protocol, bool remote) const
{
    for (const Frame &f : frames)
        if (f.nMsgId == id && f.nProtocolId == protocol && f.bRemote == remote)
            return &f;
    return nullptr;
}

} // namespace tft
