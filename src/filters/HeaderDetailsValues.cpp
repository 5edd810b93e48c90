#include "filters/HeaderDetailsValues.h"

#include "database/SlotFrameRecordsets.h"

namespace filters {

namespace {

void OpenOn(CHeaderDetGen &set, const HeaderField &field, const int32_t *value)
{
    if (set.IsOpen())
        set.Close();
    set.m_strFilter = QStringLiteral("[ProtocolId] = ? AND [StartBit] = ? AND [LengthInBits] = ?");
    set.m_filterParams = {field.protocolId, field.startBit, field.lengthInBits};
    if (value != nullptr) {
        set.m_strFilter += QStringLiteral(" AND [Value] = ?");
        set.m_filterParams.append(*value);
    }
    set.Open();
}

} // namespace

QVector<HeaderValue> ReadHeaderValues(CHeaderDetGen &set, const HeaderField &field)
{
    OpenOn(set, field, nullptr);
    QVector<HeaderValue> values;
    for (; !set.IsEOF(); set.MoveNext())
        values.append({set.m_Value, set.m_Description});
    return values;
}

std::optional<QString> StoredDescription(CHeaderDetGen &set, const HeaderField &field, int32_t value)
{
    OpenOn(set, field, &value);
    if (set.IsEOF())
        return std::nullopt;
    return set.m_Description;
}

DescriptionWrite StoreDescription(CHeaderDetGen &set, const HeaderField &field, int32_t value,
                                  const QString &description)
{
    if (description.isEmpty())
        return DescriptionWrite::None;
    OpenOn(set, field, &value);
    DescriptionWrite done = DescriptionWrite::None;
    if (!set.IsEOF()) {
        if (set.m_Description == description)
            return DescriptionWrite::None;
        set.Edit();
        set.m_Description = description;
        done = DescriptionWrite::Changed;
    } else {
        set.AddNew();
        set.m_ProtocolId = field.protocolId;
        set.m_StartBit = field.startBit;
        set.m_LengthInBits = field.lengthInBits;
        set.m_Value = value;
        set.m_Description = description;
        done = DescriptionWrite::Added;
    }
    try {
        set.Update();
    } catch (...) {
        set.CancelUpdate(); // the record stays as it was; the next use starts clean
        throw;
    }
    set.Close();
    set.Open();
    return done;
}

} // namespace filters
