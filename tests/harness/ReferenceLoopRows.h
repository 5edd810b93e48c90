#pragma once
// A damaged signal database whose bit-mapped entries lead back: frame "Loop" (0x300, map 7) holds a bit-mapped
// signal whose one entry is itself, frame "Pair" (0x301, map 8) one of two bit-mapped signals that name each
// other; each map holds a sound scaled signal beside it. Frame "Diag" (0x7E0) reaches both maps through its
// embedded identifiers 0x61 and 0x62 (an embedded row names a map, never a frame, so it cannot lead back itself).
#include "SignalDatabaseBuilder.h"

namespace testing_support {

inline void AddReferenceLoops(SignalDatabaseBuilder &db)
{
    db.Rows("DataTypes", "DataTypeId Description",
            {{2, "ASC"}, {3, "SNM"}, {4, "SFP"}, {5, "BMP"}, {6, "ENM"}, {7, "BCD"}, {8, "UNM"}, {10, "PKT"}})
        .Rows("CommandId",
              "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag RTR_bit RepetationRate Comment PrmMapID "
              "DataCount",
              {{0x300, 1, "Loop", "LP", 0, 0, 0, 0, "", 7, 8},
               {0x301, 1, "Pair", "PR", 0, 0, 0, 0, "", 8, 8},
               {0x7E0, 1, "Diag", "DG", 1, 0, 0, 0, "", 0, 8}})
        .Rows("ParameterMaps", "PrmMapId PrmMapDescription", {{7, "GenPrmID"}, {8, "GenPrmID"}})
        .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc",
              {{0x7E0, 1, 0x61, 7, "loop"}, {0x7E0, 1, 0x62, 8, "pair"}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
              {{7, 1, 7, 40}, {7, 2, 7, 50}, {8, 1, 7, 41}, {8, 2, 7, 51}})
        .Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId ParameterComment",
              {{40, "Self", "SLF", 8, 5, ""},
               {41, "First", "FST", 8, 5, ""},
               {42, "Second", "SND", 8, 5, ""},
               {50, "Speed", "SPD", 8, 8, ""},
               {51, "Rate", "RTE", 8, 8, ""}})
        .Rows("Units", "UnitID UnitDescript", {{1, "km/h"}})
        .Rows("TypeScaled",
              "ParamId Resolution Offset LowerLimit UpperLimit UserLowerLimit UserUpperLimit SignedFlag UnitId "
              "DefaultValue",
              {{50, 1.0, 0, 0, 255, 0, 0, 0, 1, 0}, {51, 2.0, 0, 0, 510, 0, 0, 0, 1, 0}})
        .Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{40, 0, 40}, {41, 0, 42}, {42, 1, 41}});
}

} // namespace testing_support
