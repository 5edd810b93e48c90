#pragma once
// A stored frame with everything that hangs on it, read into memory for "Clone Frame" and written back as a new
// frame under the keys the database assigns: its header row, its embedded identifiers, and per parameter map the
// parameters with their placements and data-type rows (scaled and float details with their unit texts, delimiter
// rows, interpretation lists, bit entries). Every value is kept as stored.
#include "database/FrameEditorRules.h"
#include "database/FrameKeyedTables.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace frameedit {

struct DbInterpNode {
    double Value = 0.0;
    QString Interpretation;
};

struct DbBitNode;

struct DbParamNode {
    int32_t ParamId = 0; // the stored parameter's key: entries that share a parameter share its node (0: none)
    QString ParameterName, ParameterAcronym, ParameterComment;
    int32_t DataTypeId = 0;
    int32_t StartByte = 0, StartBit = 0; // 0 for the parameter of a bit
    int32_t LengthInBits = 0;
    // TypeScaled (SNM, UNM), as stored.
    bool bScaled = false;
    double Resolution = 0, Offset = 0, LowerLimit = 0, UpperLimit = 0, UserLowerLimit = 0, UserUpperLimit = 0;
    double DefaultValue = 0;
    bool SignedFlag = false;
    bool bSfp = false;      // a TypeSFP row
    QString strUnit;        // the unit text of the scaled or float row; empty when it names no unit
    QStringList delimiters; // TypeAsciiDelimited rows (ASC, BCD)
    bool bStateList = false; // a TypeStateEncoded row (ENM, BLN)
    QString strListDescription;
    std::vector<DbInterpNode> interpretations;
    std::vector<DbBitNode> bits; // TypeBitMapped rows (BMP)
};

struct DbBitNode {
    int32_t StartBitNumber = 0;
    // The bit's own parameter, loaded like any other; bit entries that name one parameter share one node.
    std::shared_ptr<const DbParamNode> parameter;
};

struct DbEmbIdNode {
    int32_t EmbeddedId = 0;
    QString EmbeddedDesc;
    std::vector<DbParamNode> parameters;
};

struct DbFrameNode {
    int32_t MsgId = 0;
    QString MsgName, Acronym, Comment;
    bool DiagFlag = false, EmbeddedIDFlag = false, RTR_bit = false;
    int32_t ProtocolId = 0, DataCount = 0, RepetationRate = 0;
    std::vector<DbEmbIdNode> embedded; // when EmbeddedIDFlag is set
    std::vector<DbParamNode> parameters; // of the frame's own map otherwise
    FrameKeyedRows carried;              // the frame's rows of the tables that a copy takes as they are
};

// The frame of the name and protocol (only that protocol's rows); null when none is stored. A parameter that
// several bit entries share is read once. Bit entries whose parameters lead back to one being loaded (a damaged
// database) end there, and the not-in-format message names the frame.
std::unique_ptr<DbFrameNode> LoadCloneSource(int slot, const QString &name, int code);

// Writes the tree as a new frame in one transaction: the uniqueness checks of a new frame first (a refusal writes
// nothing), then the CommandId row, a ParameterMaps row "GenPrmID" per map, the EmbeddedId rows and every
// parameter with its rows; a parameter that bit entries share is written once and shared by the copies' entries. A unit is shared by its exact text ("None" for no unit). Raises CDBException (all rolled
// back) when the database refuses a row.
Refusal WriteClone(int slot, const DbFrameNode &frame);

} // namespace frameedit
