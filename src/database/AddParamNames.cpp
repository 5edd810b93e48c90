#include "database/AddParamNames.h"

#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/SignalEditorFrames.h"

#include <algorithm>

int CAddParam::IsValidName(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool alnum = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        if (!alnum && !QStringView(u"_.- :/()").contains(c))
            return 0;
    }
    return 1;
}

int CAddParam::Numbering() const
{
    const int order = m_nDbSlot >= 0 && m_nDbSlot < 12 ? int(TheApp().m_anDbByteOrder[m_nDbSlot]) : 0;
    return SignalBitNumbering(m_nProtocolId, order);
}

CAddParam::NameCheck CAddParam::CheckNameUnique(const QString &text, bool name) const
{
    if (m_bCancelling != 0)
        return NameCheck::Passed;
    const QString t = text.trimmed();
    if (IsValidName(t) == 0)
        return NameCheck::Invalid;
    CDbMgr *db = CDbMgr::GetInstance();
    if (m_nDbSlot < 0 || m_nDbSlot >= CDbMgr::kSlotCount || db->m_apParametersGen[m_nDbSlot] == nullptr ||
        db->m_apParamMapDetGen[m_nDbSlot] == nullptr)
        return NameCheck::Passed;
    CParametersGen &params = *db->m_apParametersGen[m_nDbSlot];
    CParamMapDetGen &map = *db->m_apParamMapDetGen[m_nDbSlot];
    params.m_strFilter = name ? QStringLiteral("[ParameterName] = ?") : QStringLiteral("[ParameterAcronym] = ?");
    params.m_filterParams = {t};
    RequerySet(params);
    for (; !params.IsEOF(); params.MoveNext()) {
        map.m_strFilter = QStringLiteral("[ParamId] = ?");
        map.m_filterParams = {params.m_ParamId};
        RequerySet(map);
        if (map.IsEOF())
            continue;
        if (map.m_PrmMapId == m_nPrmMapId)
            return NameCheck::Taken;
        if (m_bEmbeddedId != 0 && std::find(m_anEmbeddedPrmMapIds.begin(), m_anEmbeddedPrmMapIds.end(),
                                            map.m_PrmMapId) != m_anEmbeddedPrmMapIds.end())
            return NameCheck::Taken;
    }
    return NameCheck::Passed;
}

void CAddParam::BuildOccupancyMap()
{
    m_abBitUsed.Clear();
    if (m_bEmbeddedId != 0)
        m_abBitUsed.Mark(0, 8);
    CDbMgr *db = CDbMgr::GetInstance();
    if (m_nDbSlot < 0 || m_nDbSlot >= CDbMgr::kSlotCount || db->m_apParametersGen[m_nDbSlot] == nullptr ||
        db->m_apParamMapDetGen[m_nDbSlot] == nullptr)
        return;
    const int numbering = Numbering();
    CParametersGen &params = *db->m_apParametersGen[m_nDbSlot];
    CParamMapDetGen &map = *db->m_apParamMapDetGen[m_nDbSlot];
    map.m_strFilter = QStringLiteral("[PrmMapId] = ?");
    map.m_filterParams = {m_nPrmMapId};
    map.m_strSort = QStringLiteral("[PrmMapId], rowid");
    RequerySet(map);
    for (; !map.IsEOF(); map.MoveNext()) {
        params.m_strFilter = QStringLiteral("[ParamId] = ?");
        params.m_filterParams = {map.m_ParamId};
        RequerySet(params);
        if (!params.IsEOF())
            m_abBitUsed.Mark(OccupancyPosition(numbering, map.m_StartByte, map.m_StartBit), params.m_LengthInBits);
    }
}

int CAddParam::GetUsedBits()
{
    int used = 0;
    CDbMgr *db = CDbMgr::GetInstance();
    if (m_nDbSlot >= 0 && m_nDbSlot < CDbMgr::kSlotCount && db->m_apParametersGen[m_nDbSlot] != nullptr &&
        db->m_apParamMapDetGen[m_nDbSlot] != nullptr) {
        CParametersGen &params = *db->m_apParametersGen[m_nDbSlot];
        CParamMapDetGen &map = *db->m_apParamMapDetGen[m_nDbSlot];
        map.m_strFilter = QStringLiteral("[PrmMapId] = ?");
        map.m_filterParams = {m_nPrmMapId};
        RequerySet(map);
        for (; !map.IsEOF(); map.MoveNext()) {
            params.m_strFilter = QStringLiteral("[ParamId] = ?");
            params.m_filterParams = {map.m_ParamId};
            RequerySet(params);
            if (!params.IsEOF())
                used += params.m_LengthInBits;
        }
    }
    if (m_bEmbeddedId != 0)
        used += 8;
    return used;
}

CAddParam::Placement CAddParam::CheckPlacement(bool overlapFirst)
{
    const int numbering = Numbering();
    if (numbering == 0)
        return Placement::NoNumbering;
    BuildOccupancyMap();
    const int64_t first = OccupancyPosition(numbering, m_nStartByte, m_nStartBit);
    const bool exceeds = ExceedsDataCount(first, m_nLength, m_nDataCount);
    const bool overlaps = m_abBitUsed.Overlaps(first, m_nLength);
    if (overlapFirst && overlaps)
        return Placement::Overlaps;
    if (exceeds)
        return Placement::ExceedsDataCount;
    if (overlaps)
        return Placement::Overlaps;
    return Placement::Fits;
}

bool CAddParam::CheckNumberChars(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (i == 0 && (c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('.')))
            continue;
        if (c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('-') ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            continue;
        return false;
    }
    return true;
}

bool CAddParam::CheckScaledFieldChars(const QString &text)
{
    for (const QChar c : text)
        if (!(c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.') ||
              (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    return true;
}
