#include "diagnostics/DiagIdDatabase.h"

#include "database/DbMgr.h"
#include "diagnostics/DiagIdEntry.h"

#include <functional>

namespace diagiddb {
namespace {

constexpr int32_t kCanStd = 1;
const char kExtendedId[] = "FE";

Result Refused(const QString &message)
{
    return {Result::Refused, message};
}

// Runs a database step; a database error becomes a failed result with its text.
Result Guarded(const std::function<Result()> &step)
{
    try {
        return step();
    } catch (const CDBException &e) {
        return {Result::Failed, e.m_strError};
    }
}

void Reopen(CRecordset *set, const QString &filter, const QVariantList &params)
{
    if (set->IsOpen())
        set->Close();
    set->m_strFilter = filter;
    set->m_filterParams = params;
    set->Open();
}

bool HasRow(CRecordset *set, const QString &filter, const QVariantList &params)
{
    Reopen(set, filter, params);
    const bool found = !set->IsEOF();
    set->Close();
    return found;
}

void Recreate(int slot)
{
    CDbMgr *db = CDbMgr::GetInstance();
    db->DeleteRecordsets(slot);
    db->CreateRecordsets(slot);
}

CRecordset *Required(CRecordset *set)
{
    if (set == nullptr)
        throw CDBException(QStringLiteral("The channel has no signal database."));
    return set;
}

void FillFrameRow(CCmdIdGen *f, int32_t id, const QString &description, bool newRow)
{
    f->m_MsgId = id;
    f->m_ProtocolId = kCanStd;
    if (newRow) {
        f->m_MsgName = description;
        f->m_DataCount = 8;
    }
    f->m_Acronym = description;
    f->m_EmbeddedIDFlag = true;
    f->m_DiagFlag = true;
    f->m_RepetationRate = 5000;
    f->m_PrmMapID = 0;
}

// The parameter map row every new frame row comes with (the frame row does not refer to it).
void AddParameterMap(CParamMapGen *maps)
{
    Reopen(maps, QString(), {});
    maps->AddNew();
    maps->m_PrmMapDescription = QStringLiteral("GenPrmID");
    maps->Update();
    maps->Close();
}

void AddFrameRow(CCmdIdGen *frames, int32_t id, const QString &description)
{
    Reopen(frames, QString(), {});
    frames->AddNew();
    FillFrameRow(frames, id, description, true);
    frames->Update();
    frames->Close();
}

const QString kFrameFilter = QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?");

} // namespace

Result SaveFunctionalId(int slot, bool edit, const QString &id, const QString &oldId, const QString &description)
{
    return Guarded([&]() -> Result {
        auto *set = static_cast<CFunExtDataGen *>(Required(CDbMgr::GetInstance()->m_apFunExtDataGen[slot]));
        const QString filter = QStringLiteral("[Functional_ID] = ? AND [Extended_ID] = ?");
        const int32_t newId = int32_t(HexIdOf(id));
        if (HasRow(set, filter, {newId, QString::fromLatin1(kExtendedId)}))
            return Refused(QStringLiteral("Functional ID and Extended ID combination exists"));
        // The row of the old identifier with the extended identifier this dialog writes; another extended
        // identifier of the same functional identifier is not touched.
        Reopen(set, filter, {edit ? int32_t(HexIdOf(oldId)) : newId, QString::fromLatin1(kExtendedId)});
        if (!edit || set->IsEOF())
            set->AddNew();
        else
            set->Edit();
        set->m_Functional_ID = newId;
        set->m_Extended_ID = QString::fromLatin1(kExtendedId);
        set->m_EID_Description = description;
        set->Update();
        set->Close();
        return {};
    });
}

Result CheckPhysicalFrame(int slot, bool edit, const QString &id, const QString &oldId, const QString &description,
                          const QString &oldDescription)
{
    return Guarded([&]() -> Result {
        CRecordset *frames = Required(CDbMgr::GetInstance()->m_apCmdIdGen[slot]);
        const Result idClash = Refused(QStringLiteral("FrameId-Protocol Combination already exists."));
        const Result nameClash = Refused(QStringLiteral("Frame Name-Protocol Combination already exists."));
        const Result acronymClash = Refused(QStringLiteral("Frame Acronym-Protocol Combination already exists."));
        const int32_t d = int32_t(HexIdOf(id));
        auto byId = [&] { return HasRow(frames, kFrameFilter, {d, kCanStd}); };
        auto byName = [&] {
            return HasRow(frames, QStringLiteral("[MsgName] = ? AND [ProtocolId] = ?"), {description, kCanStd});
        };
        auto byAcronym = [&] {
            return HasRow(frames, QStringLiteral("[Acronym] = ? AND [ProtocolId] = ?"), {description, kCanStd});
        };
        if (!edit) {
            if (byId())
                return idClash;
            if (byName())
                return nameClash;
            if (byAcronym())
                return acronymClash;
            return {};
        }
        if (id != oldId && byId())
            return idClash;
        if (description != oldDescription) {
            if (byAcronym())
                return acronymClash;
            if (byName())
                return nameClash;
        }
        return {};
    });
}

Result AddPhysicalFrame(int slot, const QString &id, const QString &description)
{
    return Guarded([&]() -> Result {
        Recreate(slot);
        CDbMgr *db = CDbMgr::GetInstance();
        auto *maps = static_cast<CParamMapGen *>(Required(db->m_apParamMapGen[slot]));
        auto *frames = static_cast<CCmdIdGen *>(Required(db->m_apCmdIdGen[slot]));
        AddParameterMap(maps);
        AddFrameRow(frames, int32_t(HexIdOf(id)), description);
        return {};
    });
}

Result UpdatePhysicalFrame(int slot, const QString &id, const QString &oldId, const QString &description)
{
    return Guarded([&]() -> Result {
        Recreate(slot);
        CDbMgr *db = CDbMgr::GetInstance();
        auto *maps = static_cast<CParamMapGen *>(Required(db->m_apParamMapGen[slot]));
        auto *frames = static_cast<CCmdIdGen *>(Required(db->m_apCmdIdGen[slot]));
        auto *embedded = static_cast<CEmbIdGen *>(Required(db->m_apEmbIdGen[slot]));
        const int32_t newId = int32_t(HexIdOf(id));
        const QVariantList oldFrame = {int32_t(HexIdOf(oldId)), kCanStd};
        if (!HasRow(frames, kFrameFilter, oldFrame)) {
            AddParameterMap(maps);
            AddFrameRow(frames, newId, description);
            return {};
        }
        if (!HasRow(embedded, kFrameFilter, oldFrame) || newId == oldFrame[0].toInt()) {
            Reopen(frames, kFrameFilter, oldFrame);
            frames->Edit();
            FillFrameRow(frames, newId, description, false);
            frames->Update();
            frames->Close();
            return {};
        }
        // A new frame row takes the embedded rows over and the old row goes: all or nothing.
        CDbTransaction transaction(frames->m_strDSN);
        AddFrameRow(frames, newId, description);
        Reopen(embedded, kFrameFilter, oldFrame);
        while (!embedded->IsEOF()) {
            embedded->Edit();
            embedded->m_MsgId = newId;
            embedded->Update();
            embedded->MoveNext();
        }
        embedded->Close();
        Reopen(frames, kFrameFilter, oldFrame);
        if (!frames->IsEOF())
            frames->Delete();
        frames->Close();
        transaction.Commit();
        return {};
    });
}

} // namespace diagiddb
