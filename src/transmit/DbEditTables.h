#pragma once
// The tables of one channel database as the transmit frame table reads them: frames, embedded identifiers, the
// parameter maps, parameters and data types, the type rows of every kind, units and interpretation lists. The
// database frame editor reads them once when it opens, so every later look-up (by id or by name) compares values
// in memory and no name or text ever becomes part of a query; Refresh reads the part a frame's data is rebuilt
// from (SlotSignalTables indexes it).
#include "app/MultiplexorPlace.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tft {

struct DbEditTables {
    struct Frame {
        uint32_t nMsgId = 0;
        int32_t nProtocolId = 0;
        bool bRemote = false;
        QString strName;
        QString strAcronym;
        QString strComment;
        bool bEmbedded = false;
        bool bDiag = false;
        int32_t nRepetitionRate = 0;
        int32_t nPrmMapId = 0;
        int32_t nDataCount = 0;
        // Where an embedded frame carries its page: the first data byte, or the bits of its multiplexor.
        MuxPlace muxPlace;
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
        int32_t nParamId = 0;
        QString strName;
        int32_t nLengthInBits = 0;
        int32_t nDataTypeId = 0;
    };
    struct DataType {
        int32_t nDataTypeId = 0;
        QString strDescription;
    };
    struct Scaled {
        int32_t nParamId = 0;
        double dResolution = 0, dOffset = 0, dLowerLimit = 0, dUpperLimit = 0;
        bool bSigned = false;
        int32_t nUnitId = 0;
        double dDefaultValue = 0;
    };
    struct IdPair { // TypeSFP (parameter, unit) and TypeStateEncoded (parameter, interpretation list)
        int32_t nParamId = 0;
        int32_t nOther = 0;
    };
    struct Unit {
        int32_t nUnitId = 0;
        QString strDescription;
    };
    struct InterpList {
        int32_t nInterpListId = 0;
        QString strDescription;
    };
    struct Interpretation {
        int32_t nInterpListId = 0;
        double dValue = 0;
        QString strText;
    };
    struct BitMapped {
        int32_t nParamId = 0;
        int32_t nStartBitNumber = 0;
        int32_t nSubParamId = 0;
    };

    // Reads the tables behind a data source name. Database errors (CDBException) reach the caller.
    void Load(const QString &dsn);
    // Reads only what a frame's data is rebuilt from (frames, embedded ids, parameter maps, parameters, data types,
    // the scaled and single-precision type rows); the other tables stay empty.
    void LoadFrameTables(const QString &dsn);

    // The first frame equal in identifier, protocol code and remote bit, or null.
    const Frame *FindFrame(uint32_t id, int32_t protocol, bool remote) const;
    // The first row of these ids, or null.
    const Parameter *FindParameter(int32_t paramId) const;
    const Parameter *FindParameterNamed(const QString &name) const;
    const MapDetail *FindMapDetail(int32_t paramId, std::optional<int32_t> map = std::nullopt) const;
    const QString *FindDataType(int32_t dataTypeId) const;
    const Scaled *FindScaled(int32_t paramId) const;
    const QString *FindUnit(int32_t unitId) const;
    std::optional<int32_t> SfpUnitOf(int32_t paramId) const;
    std::optional<int32_t> InterpListOf(int32_t paramId) const;
    // The texts of an interpretation list with their values, in table order.
    std::vector<Interpretation> InterpretationsOf(int32_t listId) const;

    std::vector<Frame> frames; // each in table order
    std::vector<Embedded> embedded;
    std::vector<MapDetail> mapDetails;
    std::vector<Parameter> parameters;
    std::vector<DataType> dataTypes;
    std::vector<Scaled> scaled;
    std::vector<IdPair> sfp;
    std::vector<IdPair> stateEncoded;
    std::vector<Unit> units;
    std::vector<InterpList> interpLists;
    std::vector<Interpretation> interpretations;
    std::vector<BitMapped> bitMapped;
};

} // namespace tft
