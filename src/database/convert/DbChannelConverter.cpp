#include "database/convert/DbChannelConverter.h"

#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/FixedRecordsets.h"
#include "database/SlotTypeRecordsets.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

namespace {

// Every row of an older table copied into the conversion set of the same table, through its guarded update.
template <class From, class To, class Copy>
bool CopyTable(To *to, Copy copy, int *refused, const QString &filter = {}, const QVariantList &values = {})
{
    From from;
    from.m_strFilter = filter;
    from.m_filterParams = values;
    from.Open();
    if (to->IsOpen())
        to->Close();
    to->Open();
    for (; !from.IsEOF(); from.MoveNext()) {
        if (TheApp().m_bCancelRequested != 0)
            return false;
        to->AddNew();
        copy(from, *to);
        if (!to->UpdateRecord())
            ++*refused;
    }
    to->Close();
    return true;
}

int32_t ProtocolOf(bool extended)
{
    return extended ? 2 : 1; // CAN standard or extended identifier
}

} // namespace

CDbChannelConverter::~CDbChannelConverter()
{
    FreeChannelFrameLists();
    CloseLegacyRecordsets();
    FreeWorkFrameList();
}

void CDbChannelConverter::FreeChannelFrameLists()
{
    for (auto &list : m_aChannelFrames)
        std::vector<ConvFrameNode>().swap(list);
}

void CDbChannelConverter::CloseLegacyRecordsets()
{
    m_source.Clear();
}

void CDbChannelConverter::FreeWorkFrameList()
{
    std::vector<ConvFrameNode>().swap(m_aWorkFrames);
}

bool CDbChannelConverter::ConfirmCancel()
{
    if (platform::MessageService::Show(platform::ResString(63718), platform::MsgYesNo | platform::MsgIconQuestion,
                                       QStringLiteral("Tavorlin")) == platform::AnswerYes) {
        FreeChannelFrameLists();
        CloseLegacyRecordsets();
        FreeWorkFrameList();
        return true;
    }
    TheApp().m_bCancelRequested = 0;
    return false;
}

int32_t CDbChannelConverter::AddUnit(CUnitsGen &units, const QString &unit)
{
    units.m_UnitID = 0;
    units.m_UnitDescript = unit.isEmpty() ? QStringLiteral("None") : unit;
    return int32_t(units.Insert());
}

bool CDbChannelConverter::Convert(const QString &, int pass)
{
    if (pass != 1)
        return false;
    // A cancel request of an earlier run does not end this one.
    TheApp().m_bCancelRequested = 0;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    try {
        CDatType types;
        types.m_strFilter = QStringLiteral("[DataTypeID] = ?");
        types.m_filterParams = {10};
        types.Open();
        const QString order = types.IsEOF() ? QString() : types.m_Description;
        store->m_nConvertByteOrder = order == QLatin1String("DU-Vavezar") ? 1
                                     : order == QLatin1String("Intel")    ? 2
                                     : order == QLatin1String("Motorola") ? 3
                                                                          : 1;
    } catch (const CDBException &) {
        return false;
    }
    return TheApp().m_bCancelRequested == 0;
}

bool CDbChannelConverter::WriteChannelDatabases()
{
    CTavorlinApp &app = TheApp();
    if (!app.CopyEmbeddedIdTemplate())
        return false;
    const QStringList &targets = COzmGlobalsMgr::GetInstance()->m_astrConvertTargets;
    for (int channel = 0; channel < app.m_nChannelCount && channel < kChannelCount; ++channel) {
        if (targets.value(channel).isEmpty())
            continue;
        if (app.m_bCancelRequested != 0 || !app.RegisterDataSource(channel))
            return false;
        app.CreateConversionRecordsets();
        bool written = false;
        try {
            written = WriteChannel(channel);
        } catch (const CDBException &) {
            written = false;
        }
        app.CloseConversionRecordsets();
        if (!written)
            return false;
    }
    return true;
}

bool CDbChannelConverter::WriteChannel(int channel)
{
    CTavorlinApp &app = TheApp();
    CCmdIdGen &frames = *app.m_pConvCmdIdGen;
    frames.Open();
    for (const LegacyFrameNode *n = app.m_apLegacyFrames[channel]; n != nullptr; n = n->pNext) {
        if (app.m_bCancelRequested != 0)
            return false;
        frames.AddNew();
        frames.m_MsgId = n->lMsgId;
        frames.m_ProtocolId = ProtocolOf(n->bExtendedId);
        frames.m_MsgName = n->strMsgName;
        frames.m_Acronym = n->strAcronym;
        frames.m_EmbeddedIDFlag = n->bEmbeddedIds;
        frames.m_DiagFlag = n->bDiagFrame;
        frames.m_RTR_bit = n->bRtr;
        frames.m_RepetationRate = n->lRepetitionRate;
        frames.m_Comment = n->strComment;
        frames.m_PrmMapID = n->bEmbeddedIds ? 0 : n->lPrmMapId;
        frames.m_DataCount = n->lDataCount;
        if (!frames.UpdateRecord())
            ++m_nRefusedRows;
    }
    frames.Close();
    int *r = &m_nRefusedRows;
    // The parameter tables of the older database serve every channel: each channel database gets all of them,
    // with their keys, so that the frames' maps resolve as before.
    return CopyTable<CEmbedId>(app.m_pConvEmbIdGen,
                               [](CEmbedId &f, CEmbIdGen &t) {
                                   t.m_MsgId = f.m_MsgId;
                                   t.m_ProtocolId = ProtocolOf(f.m_ECANFLAG);
                                   t.m_EmbeddedId = f.m_EmbeddedID;
                                   t.m_PrmMapId = f.m_PrmMapID;
                               },
                               r, QStringLiteral("[ChannelNo] = ?"), {channel + 1}) &&
           CopyTable<CPrmMap>(
               app.m_pConvParamMapGen,
               [](CPrmMap &f, CParamMapGen &t) {
                   t.m_PrmMapId = f.m_PrmMapId;
                   t.m_PrmMapDescription = f.m_PrmMapDescript;
               },
               r) &&
           CopyTable<CPrmMapDs>(
               app.m_pConvParamMapDetGen,
               [](CPrmMapDs &f, CParamMapDetGen &t) {
                   t.m_PrmMapId = f.m_PrmMapId;
                   t.m_StartByte = f.m_StartByte;
                   t.m_StartBit = f.m_StartBit;
                   t.m_ParamId = f.m_ParamId;
               },
               r) &&
           CopyTable<CParams>(
               app.m_pConvParametersGen,
               [](CParams &f, CParametersGen &t) {
                   t.m_ParamId = f.m_ParamId;
                   t.m_ParameterName = f.m_ParameterName;
                   t.m_ParameterAcronym = f.m_ParameterAcronym;
                   t.m_LengthInBits = f.m_LengthInBits;
                   t.m_DataTypeId = f.m_DataTypeId;
                   t.m_ParameterComment = f.m_ParameterComment;
               },
               r) &&
           CopyTable<CTyScaled>(
               app.m_pConvTypScaledGen,
               [](CTyScaled &f, CTypScaledGen &t) {
                   t.m_ParamId = f.m_ParamId;
                   t.m_Resolution = f.m_Resolution;
                   t.m_Offset = f.m_Offset;
                   t.m_LowerLimit = f.m_LowerLimit;
                   t.m_UpperLimit = f.m_UpperLimit;
                   t.m_UserLowerLimit = f.m_UserLowerLimit;
                   t.m_UserUpperLimit = f.m_UserUpperLimit;
                   t.m_SignedFlag = f.m_SignedFlag;
                   t.m_UnitId = f.m_UnitId;
                   t.m_DefaultValue = f.m_DefaultValue;
               },
               r) &&
           CopyTable<CTySFP>(
               app.m_pConvTypSfpGen,
               [](CTySFP &f, CTypSfpGen &t) {
                   t.m_ParamId = f.m_ParamId;
                   t.m_UnitId = f.m_UnitId;
               },
               r) &&
           CopyTable<CTyStEcd>(
               app.m_pConvTypStateEncoGen,
               [](CTyStEcd &f, CTypStateEncoGen &t) {
                   t.m_ParamID = f.m_ParamId;
                   t.m_InterpListId = f.m_InterpListId;
               },
               r) &&
           CopyTable<CIntpLst>(
               app.m_pConvInterpListGen,
               [](CIntpLst &f, CInterpListGen &t) {
                   t.m_InterpListId = f.m_InterpListId;
                   t.m_Description = f.m_Description;
               },
               r) &&
           CopyTable<CIntps>(
               app.m_pConvInterpretationsGen,
               [](CIntps &f, CInterpretationsGen &t) {
                   t.m_InterpListId = f.m_InterpListId;
                   t.m_Value = f.m_Value;
                   t.m_Interpretation = f.m_Interpretation;
               },
               r) &&
           CopyTable<CUnits>(
               app.m_pConvUnitsGen,
               [](CUnits &f, CUnitsGen &t) {
                   t.m_UnitID = f.m_UnitID;
                   t.m_UnitDescript = f.m_UnitDescript;
               },
               r) &&
           CopyTable<CTyAsDltd>(
               app.m_pConvTypAsciiDeLimitGen,
               [](CTyAsDltd &f, CTypAsciiDeLimitGen &t) {
                   t.m_ParamID = f.m_ParamID;
                   t.m_Delimeter = f.m_Delimeter;
               },
               r) &&
           CopyTable<CTyBitMap>(
               app.m_pConvTypBitMapGen,
               [](CTyBitMap &f, CTypBitMapGen &t) {
                   t.m_ParamId = f.m_ParamId;
                   t.m_StartBitNumber = f.m_StartBitNumber;
                   t.m_ParamIdStateEncoded = f.m_ParamIdStateEncoded;
               },
               r);
}
