#pragma once
// The per-slot record sets of a channel database's interpretation lists, parameter maps and parameters.
#include "database/SlotRecordset.h"

#include <cstdint>

// interpretation lists
class CInterpListGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_InterpListId = 0;
    QString m_Description;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[InterpList]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// entries of the interpretation lists
class CInterpretationsGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_InterpListId = 0;
    double m_Value = 0.0;
    QString m_Interpretation;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[Interpretations]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// placements of parameters in parameter maps
class CParamMapDetGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_PrmMapId = 0;
    int32_t m_StartByte = 0;
    int32_t m_StartBit = 0;
    int32_t m_ParamId = 0;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[ParameterMapDetails]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// parameter maps
class CParamMapGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_PrmMapId = 0;
    QString m_PrmMapDescription;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[ParameterMaps]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// parameters (signals)
class CParametersGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_ParamId = 0;
    QString m_ParameterName;
    QString m_ParameterAcronym;
    int32_t m_LengthInBits = 0;
    int32_t m_DataTypeId = 0;
    QString m_ParameterComment;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[Parameters]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};
