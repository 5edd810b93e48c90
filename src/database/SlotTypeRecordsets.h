#pragma once
// The per-slot record sets of a channel database's parameter type details, units and virtual devices.
#include "database/SlotRecordset.h"

#include <cstdint>

// details of ASCII parameters
class CTypAsciiDeLimitGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_ParamID = 0;
    QString m_Delimeter;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[TypeAsciiDelimited]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the bits of bit-mapped parameters
class CTypBitMapGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_ParamId = 0;
    int32_t m_StartBitNumber = 0;
    int32_t m_ParamIdStateEncoded = 0;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[TypeBitMapped]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// details of scaled parameters
class CTypScaledGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_ParamId = 0;
    double m_Resolution = 0.0;
    double m_Offset = 0.0;
    double m_LowerLimit = 0.0;
    double m_UpperLimit = 0.0;
    double m_UserLowerLimit = 0.0;
    double m_UserUpperLimit = 0.0;
    bool m_SignedFlag = false;
    int32_t m_UnitId = 0;
    double m_DefaultValue = 0.0;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[TypeScaled]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// details of floating-point parameters
class CTypSfpGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_ParamId = 0;
    int32_t m_UnitId = 0;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[TypeSFP]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// details of state-encoded parameters
class CTypStateEncoGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_ParamID = 0;
    int32_t m_InterpListId = 0;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[TypeStateEncoded]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// unit texts
class CUnitsGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_UnitID = 0;
    QString m_UnitDescript;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[Units]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// virtual devices
class CVirtualDevMapGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_VirtualDevId = 0;
    QString m_VirtualDevName;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[VirtualDevMap]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// signals of the virtual devices
class CVirtualDevSigGen : public CSlotRecordset {
public:
    // Completes a pending add or edit of the application's conversion set of this class; a refused row is
    // cancelled and false returned.
    bool UpdateRecord();

    int32_t m_VirtualDevId = 0;
    int32_t m_ParamId = 0;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[VirtualDevSig]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};
