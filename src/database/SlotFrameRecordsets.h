#pragma once
// The per-slot record sets of a channel database's data types, embedded identifiers, functional
// addresses, header fields and version record.
#include "database/SlotRecordset.h"

#include <cstdint>

// data types; record 10 names the byte order
class CDataTypesGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_DataTypeId = 0;
    QString m_Description;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[DataTypes]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the parameter map an embedded identifier selects
class CEmbIdGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_MsgId = 0;
    int32_t m_ProtocolId = 0;
    int32_t m_EmbeddedId = 0;
    int32_t m_PrmMapId = 0;
    QString m_EmbeddedDesc;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[EmbeddedId]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// extended identifiers of functional addresses
class CFunExtDataGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_Functional_ID = 0;
    QString m_Extended_ID;
    QString m_EID_Description;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[Fun_extended_data]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// named values of identifier header fields
class CHeaderDetGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_ProtocolId = 0;
    int32_t m_StartBit = 0;
    int32_t m_LengthInBits = 0;
    int32_t m_Value = 0;
    QString m_Description;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[HeaderDetails]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the format marker ("1.0")
class CTvlVerGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    QString m_TvlVersion;
    QString m_Description;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[TvlVersion]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};
