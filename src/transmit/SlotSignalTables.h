#pragma once
// The tables of one channel database that Refresh of the transmit frame table reads (frames, embedded
// identifiers, parameter maps, parameters, data types and the scaled and SFP type rows), read once by the reader
// the database frame editor uses too (DbEditTables::LoadFrameTables, through record sets of their own) and
// indexed by id. A refresh then asks them per row without a query, and may run on a worker thread while the user
// interface keeps the slot's own record sets.
#include "app/MultiplexorPlace.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <vector>

namespace tft {

struct SlotSignalTables {
    struct Frame {
        uint32_t nMsgId = 0;
        int32_t nProtocolId = 0;
        bool bRemote = false;
        QString strAcronym;
        bool bEmbedded = false;
        int32_t nPrmMapId = 0;
        int32_t nDataCount = 0;
        int32_t nRepetitionRate = 0;
        MuxPlace muxPlace; // where an embedded frame carries its page
    };
    struct Embedded {
        uint32_t nMsgId = 0;
        int32_t nProtocolId = 0;
        int32_t nEmbeddedId = 0;
        int32_t nPrmMapId = 0;
    };
    struct MapDetail {
        int32_t nPrmMapId = 0;
        int32_t nStartByte = 0;
        int32_t nStartBit = 0;
        int32_t nParamId = 0;
    };
    struct Parameter {
        int32_t nLengthInBits = 0;
        int32_t nDataTypeId = 0;
    };

    // Reads the tables of the database behind a data source name. Database errors (CDBException) reach the
    // caller.
    void Load(const QString &dsn);

    // The first frame equal in identifier, protocol code and remote bit, or null.
    const Frame *FindFrame(uint32_t id, int32_t protocol, bool remote) const;

    std::vector<Frame> frames; // in table order
    std::vector<Embedded> embedded;
    std::vector<MapDetail> mapDetails;
    QHash<int32_t, Parameter> parameters; // the first row of each ParamId
    QHash<int32_t, QString> dataTypes;    // the first Description of each DataTypeId
    QSet<int32_t> scaledParams;
    QSet<int32_t> sfpParams;
};

} // namespace tft
