#pragma once
// The base of the per-slot record sets: each object connects through the data source name in m_strDSN, so the same
// class serves the twelve channel databases and the conversion set. Changing the name of a closed set takes effect
// at its next open; an open set keeps its connection until it is closed.
#include "database/Recordset.h"

class CSlotRecordset : public CRecordset {
public:
    QString m_strDSN; // data source name of the slot

protected:
    QString GetDefaultConnect() const override { return m_strDSN; }
    // Update of a conversion set on behalf of UpdateRecord: a refused row is cancelled and false returned; a
    // missing set is false as well.
    static bool UpdateConversionRecord(CRecordset *set);
};
