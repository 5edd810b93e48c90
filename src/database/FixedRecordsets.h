#pragma once
// The record sets of the older signal database that keeps the frames of all channels in one file, all on the
// data source "Tavorlin" (which the database commands point at a file). A frame is keyed by its identifier and its
// channel number. The frame, embedded-identifier, channel and functional-address sets are dynasets, the others
// read-only snapshots.
#include "database/Recordset.h"

#include <cstdint>

// The base of the sets on "Tavorlin".
class CFixedRecordset : public CRecordset {
protected:
    QString GetDefaultConnect() const override { return QStringLiteral("Tavorlin"); }
};

// the older database's CommandId table
class CCmdID : public CFixedRecordset {
public:
    QString m_Acronym;
    int32_t m_ChannelNo = 0;
    QString m_Comment;
    int32_t m_DataCount = 0;
    bool m_DiagFlag = false;
    bool m_ECANFLAG = false;
    bool m_EmbeddedIdFlag = false;
    int32_t m_MsgId = 0;
    QString m_MsgName;
    int32_t m_PrmMapId = 0;
    int32_t m_RepetitionRate = 0;
    bool m_RTR_bit = false;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[CommandId]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the older database's DataTypes table
class CDatType : public CFixedRecordset {
public:
    CDatType() { m_nOpenType = snapshot; }

    int32_t m_DataTypeID = 0;
    QString m_Description;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[DataTypes]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the older database's InterpList table
class CIntpLst : public CFixedRecordset {
public:
    CIntpLst() { m_nOpenType = snapshot; }

    int32_t m_InterpListId = 0;
    QString m_Description;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[InterpList]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the older database's Interpretations table
class CIntps : public CFixedRecordset {
public:
    CIntps() { m_nOpenType = snapshot; }

    int32_t m_InterpListId = 0;
    double m_Value = 0.0;
    QString m_Interpretation;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[Interpretations]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the older database's Parameters table
class CParams : public CFixedRecordset {
public:
    CParams() { m_nOpenType = snapshot; }

    int32_t m_ParamId = 0;
    QString m_ParameterName;
    QString m_ParameterAcronym;
    int32_t m_LengthInBits = 0;
    int32_t m_DataTypeId = 0;
    QString m_ParameterComment;
    int32_t m_SignalId = 0;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[Parameters]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the older database's ParameterMaps table
class CPrmMap : public CFixedRecordset {
public:
    CPrmMap() { m_nOpenType = snapshot; }

    int32_t m_PrmMapId = 0;
    QString m_PrmMapDescript;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[ParameterMaps]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the older database's ParameterMapDetails table
class CPrmMapDs : public CFixedRecordset {
public:
    CPrmMapDs() { m_nOpenType = snapshot; }

    int32_t m_PrmMapId = 0;
    int32_t m_StartByte = 0;
    int32_t m_StartBit = 0;
    int32_t m_ParamId = 0;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[ParameterMapDetails]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the older database's TypeBitMapped table
class CTyBitMap : public CFixedRecordset {
public:
    CTyBitMap() { m_nOpenType = snapshot; }

    int32_t m_ParamId = 0;
    int32_t m_StartBitNumber = 0;
    int32_t m_ParamIdStateEncoded = 0;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[TypeBitMapped]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the older database's TypeAsciiDelimited table
class CTyAsDltd : public CFixedRecordset {
public:
    CTyAsDltd() { m_nOpenType = snapshot; }

    int32_t m_ParamID = 0;
    QString m_Delimeter;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[TypeAsciiDelimited]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the older database's TypeScaled table
class CTyScaled : public CFixedRecordset {
public:
    CTyScaled() { m_nOpenType = snapshot; }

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

// the older database's TypeSFP table
class CTySFP : public CFixedRecordset {
public:
    CTySFP() { m_nOpenType = snapshot; }

    int32_t m_ParamId = 0;
    int32_t m_UnitId = 0;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[TypeSFP]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the older database's TypeStateEncoded table
class CTyStEcd : public CFixedRecordset {
public:
    CTyStEcd() { m_nOpenType = snapshot; }

    int32_t m_ParamId = 0;
    int32_t m_InterpListId = 0;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[TypeStateEncoded]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the older database's Units table
class CUnits : public CFixedRecordset {
public:
    CUnits() { m_nOpenType = snapshot; }

    int32_t m_UnitID = 0;
    QString m_UnitDescript;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[Units]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the older database's EmbeddedId table
class CEmbedId : public CFixedRecordset {
public:
    int32_t m_MsgId = 0;
    bool m_ECANFLAG = false;
    int32_t m_ChannelNo = 0;
    int32_t m_EmbeddedID = 0;
    int32_t m_PrmMapID = 0;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[EmbeddedId]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the older database's Channel table
class CChannel : public CFixedRecordset {
public:
    int32_t m_ChannelNo = 0;
    QString m_ChannelDesc;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[Channel]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};

// the older database's Fun_extended_data table
class CFun_Extended_data : public CFixedRecordset {
public:
    int32_t m_Functional_ID = 0;
    QString m_Extended_ID;
    QString m_EID_Description;

protected:
    QString GetDefaultSQL() const override { return QStringLiteral("[Fun_extended_data]"); }
    void DoFieldExchange(CFieldExchange &fx) override;
};
