#include "transmit/DbEditFrame.h"

#include "transmit/DbEditRules.h"

namespace tft {

namespace {

// The bits of the longest frame (64 data bytes).
constexpr int64_t kMaxFrameBits = 64 * 8;

QList<Interpretation> ListOf(const DbEditTables &t, std::optional<int32_t> listId)
{
    QList<Interpretation> out;
    if (listId)
        for (const DbEditTables::Interpretation &i : t.InterpretationsOf(*listId))
            out.append({i.dValue, i.strText});
    return out;
}

} // namespace

bool DbEditFrame::Open(const DbEditTables *tables, uint32_t msgId, int protocolCode, bool remote,
                       const QString &dataText, int byteOrder)
{
    m_pTables = tables;
    m_nProtocol = protocolCode;
    m_params.clear();
    m_pFrame = tables->FindFrame(msgId, protocolCode, remote);
    QString digits = dataText;
    digits.remove(QLatin1Char(' '));
    m_bHasData = !digits.isEmpty();
    m_bits = DataBits::FromDataText(digits, byteOrder, m_pFrame == nullptr ? 0 : m_pFrame->nDataCount);
    return m_pFrame != nullptr;
}

QStringList DbEditFrame::EmbeddedIds() const
{
    QStringList out;
    if (m_pFrame == nullptr)
        return out;
    for (const DbEditTables::Embedded &e : m_pTables->embedded)
        if (e.nMsgId == m_pFrame->nMsgId && e.nProtocolId == m_nProtocol)
            out.append(PageText(m_pFrame->muxPlace, uint32_t(e.nEmbeddedId)));
    return out;
}

int32_t DbEditFrame::MapOfEmbeddedId(uint32_t embeddedId) const
{
    if (m_pFrame == nullptr)
        return 0;
    for (const DbEditTables::Embedded &e : m_pTables->embedded)
        if (e.nMsgId == m_pFrame->nMsgId && e.nProtocolId == m_nProtocol && uint32_t(e.nEmbeddedId) == embeddedId)
            return e.nPrmMapId;
    return 0;
}

int32_t DbEditFrame::MapForOpening(std::optional<uint32_t> embeddedId) const
{
    if (m_pFrame == nullptr)
        return 0;
    if (m_pFrame->nPrmMapId != 0)
        return m_pFrame->nPrmMapId;
    return embeddedId ? MapOfEmbeddedId(*embeddedId) : 0;
}

void DbEditFrame::LoadMap(int32_t mapId)
{
    m_params.clear();
    if (m_pTables == nullptr)
        return;
    for (const DbEditTables::MapDetail &d : m_pTables->mapDetails) {
        if (d.nPrmMapId != mapId)
            continue;
        const DbEditTables::Parameter *p = m_pTables->FindParameter(d.nParamId);
        if (p == nullptr)
            continue;
        Param param;
        param.nParamId = p->nParamId;
        param.strName = p->strName;
        if (const QString *type = m_pTables->FindDataType(p->nDataTypeId)) {
            param.type = *type;
            param.kind = ValueKindOf(*type);
        }
        // A field that starts outside the largest frame is not placed.
        const int64_t start = FieldStartEntry(m_bits.ByteOrder(), d.nStartByte, d.nStartBit);
        if (start < 0 || start >= kMaxFrameBits)
            continue;
        param.nStart = int(start);
        param.nLength = p->nLengthInBits;
        m_params.push_back(param);
    }
    for (Param &p : m_params)
        Decode(p);
}

void DbEditFrame::Decode(Param &p)
{
    const DbEditTables &t = *m_pTables;
    p.strValue.clear();
    p.astrBitValues.clear();
    switch (p.kind) {
    case DbValueKind::kEnumerated:
        p.strValue = DecodeEnumerated(m_bits, p.nStart, p.nLength, ListOf(t, t.InterpListOf(p.nParamId)));
        break;
    case DbValueKind::kScaled:
        if (const DbEditTables::Scaled *s = t.FindScaled(p.nParamId)) {
            const QString *unit = t.FindUnit(s->nUnitId);
            p.strValue = DecodeScaled(m_bits, p.nStart, p.nLength, Scaling{s->dResolution, s->dOffset, s->bSigned},
                                      unit == nullptr ? QString() : *unit);
        }
        break;
    case DbValueKind::kSfp: {
        const std::optional<int32_t> unitId = t.SfpUnitOf(p.nParamId);
        const QString *unit = unitId ? t.FindUnit(*unitId) : nullptr;
        if (unit != nullptr)
            p.strValue = DecodeSfp(m_bits, p.nStart, p.nLength, *unit);
        break;
    }
    case DbValueKind::kAscii: p.strValue = DecodeAscii(m_bits, p.nStart, p.nLength, m_bHasData); break;
    case DbValueKind::kBcd: p.strValue = DecodeBcd(m_bits, p.nStart, p.nLength, m_bHasData); break;
    case DbValueKind::kBitmapped: DecodeBitmapped(p); break;
    case DbValueKind::kNone: break;
    }
}

void DbEditFrame::DecodeBitmapped(Param &p)
{
    const DbEditTables &t = *m_pTables;
    p.subs.clear();
    // Without data every sub-signal of the database is listed with all its texts; with data, the parameter's
    // own sub-signals with the text of their current bits.
    QStringList items;
    for (const DbEditTables::BitMapped &b : t.bitMapped) {
        if (m_bHasData && b.nParamId != p.nParamId)
            continue;
        const DbEditTables::Parameter *sp = t.FindParameter(b.nSubParamId);
        SubSignal sub;
        sub.nParamId = b.nSubParamId;
        sub.strName = sp == nullptr ? QString() : sp->strName;
        sub.nOffset = b.nStartBitNumber;
        sub.nLength = sp == nullptr ? 0 : sp->nLengthInBits;
        sub.listId = t.InterpListOf(b.nSubParamId);
        if (sub.listId)
            for (const DbEditTables::InterpList &l : t.interpLists)
                if (l.nInterpListId == *sub.listId) {
                    sub.strListName = l.strDescription;
                    break;
                }
        const std::vector<DbEditTables::Interpretation> texts =
            sub.listId ? t.InterpretationsOf(*sub.listId) : std::vector<DbEditTables::Interpretation>();
        QString item = sub.strName;
        if (m_bHasData) {
            const int start = p.nStart + sub.nOffset;
            const bool inside = m_bits.Covers(start, sub.nLength);
            const int32_t raw = int32_t(uint32_t(m_bits.ReadField(start, sub.nLength)));
            bool matched = false;
            for (const DbEditTables::Interpretation &i : texts) {
                if (inside && i.dValue == double(raw)) {
                    item += QLatin1Char(' ') + i.strText;
                    p.astrBitValues.append(i.strText);
                    matched = true;
                }
            }
            if (!matched)
                p.astrBitValues.append(QString());
        } else {
            for (size_t k = 0; k < texts.size(); ++k) {
                item += (k == 0 ? QStringLiteral(" ") : QStringLiteral(",")) + texts[k].strText;
                p.astrBitValues.append(texts[k].strText);
            }
        }
        if (b.nParamId == p.nParamId)
            p.subs.push_back(sub);
        items.append(item);
    }
    p.strValue = items.join(QStringLiteral(", "));
}

QStringList DbEditFrame::InterpretationTexts(int row) const
{
    QStringList out;
    const Param &p = m_params.at(size_t(row));
    for (const Interpretation &i : ListOf(*m_pTables, m_pTables->InterpListOf(p.nParamId)))
        out.append(i.strText);
    return out;
}

QStringList DbEditFrame::SubSignalListNames(int row) const
{
    QStringList out;
    for (const SubSignal &s : m_params.at(size_t(row)).subs)
        out.append(s.strListName);
    return out;
}

QStringList DbEditFrame::StatesOfSubSignal(int row, int sub) const
{
    QStringList out;
    const Param &p = m_params.at(size_t(row));
    if (sub < 0 || size_t(sub) >= p.subs.size())
        return out;
    for (const Interpretation &i : ListOf(*m_pTables, p.subs[size_t(sub)].listId))
        out.append(i.strText);
    return out;
}

const DbEditTables::Scaled *DbEditFrame::ScalingOf(int row) const
{
    return m_pTables->FindScaled(m_params.at(size_t(row)).nParamId);
}

QString DbEditFrame::UnitOf(int row) const
{
    const Param &p = m_params.at(size_t(row));
    std::optional<int32_t> unitId;
    if (p.kind == DbValueKind::kScaled) {
        if (const DbEditTables::Scaled *s = ScalingOf(row))
            unitId = s->nUnitId;
    } else if (p.kind == DbValueKind::kSfp) {
        unitId = m_pTables->SfpUnitOf(p.nParamId);
    }
    const QString *unit = unitId ? m_pTables->FindUnit(*unitId) : nullptr;
    return unit == nullptr ? QString() : *unit;
}

void DbEditFrame::CommitEnumerated(int row, const QString &interpretation)
{
    Param &p = m_params.at(size_t(row));
    double value = 0;
    for (const Interpretation &i : ListOf(*m_pTables, m_pTables->InterpListOf(p.nParamId)))
        if (i.strText == interpretation) {
            value = i.dValue;
            break;
        }
    EncodeEnumerated(m_bits, p.nStart, p.nLength, value);
    p.strValue = interpretation;
}

void DbEditFrame::CommitBitmapped(int row, int sub, const QString &state)
{
    Param &p = m_params.at(size_t(row));
    if (sub < 0 || size_t(sub) >= p.subs.size())
        return;
    const SubSignal &s = p.subs[size_t(sub)];
    double value = 0;
    for (const Interpretation &i : ListOf(*m_pTables, s.listId))
        if (i.strText == state) {
            value = i.dValue;
            break;
        }
    EncodeEnumerated(m_bits, p.nStart + s.nOffset, s.nLength, value);
    if (sub < p.astrBitValues.size())
        p.astrBitValues[sub] = state;
    QStringList items;
    if (!p.astrBitValues.isEmpty())
        for (size_t k = 0; k < p.subs.size(); ++k)
            items.append(p.subs[k].strName + QLatin1Char(' ') + p.astrBitValues.value(int(k)));
    p.strValue = items.join(QLatin1Char(','));
}

EncodeOutcome DbEditFrame::CommitText(int row, const QString &text)
{
    Param &p = m_params.at(size_t(row));
    EncodeOutcome out = p.kind == DbValueKind::kAscii ? EncodeAscii(m_bits, p.nStart, p.nLength, text)
                                                      : EncodeBcd(m_bits, p.nStart, p.nLength, text);
    if (out.message == 0)
        p.strValue = out.cellText;
    return out;
}

EncodeOutcome DbEditFrame::CommitScaled(int row, const QString &text, const std::optional<QString> &lower,
                                        const std::optional<QString> &upper)
{
    if (const unsigned m = ValidateScaledEntry(text, lower, upper))
        return {m, {}};
    Param &p = m_params.at(size_t(row));
    std::optional<Scaling> scaling;
    if (const DbEditTables::Scaled *s = ScalingOf(row))
        scaling = Scaling{s->dResolution, s->dOffset, s->bSigned};
    EncodeOutcome out = EncodeScaled(m_bits, p.nStart, p.nLength, text, scaling, UnitOf(row));
    if (out.message == 0)
        p.strValue = out.cellText;
    return out;
}

EncodeOutcome DbEditFrame::CommitSfp(int row, const QString &text)
{
    Param &p = m_params.at(size_t(row));
    EncodeOutcome out = EncodeSfp(m_bits, p.nStart, p.nLength, text, UnitOf(row));
    if (out.message == 0)
        p.strValue = out.cellText;
    return out;
}

} // namespace tft
