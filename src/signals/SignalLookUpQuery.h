#pragma once
// The signals of one frame by acronym or name: the frames, their parameter maps and the parameters joined in one
// query of a slot's database, read through the record-set layer with the frame id, protocol code and the name as
// bound values.
#include "database/TableQuery.h"

class CSignalLookUpQuery : public CTableQuery {
public:
    // Columns ParamId (0 when null), ParameterName, ParameterAcronym, DataTypeId of the parameters of frame
    // frameId with protocol code protocol whose acronym (byAcronym) or name equals key.
    CSignalLookUpQuery(const QString &source, uint32_t frameId, uint32_t protocol, bool byAcronym, const QString &key);

protected:
    QString GetDefaultSQL() const override;
};
