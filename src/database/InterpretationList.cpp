#include "database/InterpretationList.h"

#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "platform/ResString.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace {

constexpr int kMaxDigits = 16;

// The slot's Interpretations set on the rows of one list in the table's order; closed again when this ends, so
// that it keeps no connection of a transaction that is over.
class ListRows {
public:
    ListRows(int slot, int32_t listId)
    {
        CDbMgr *db = CDbMgr::GetInstance();
        if (slot < 0 || slot >= CDbMgr::kSlotCount || db->m_apInterpretationsGen[slot] == nullptr)
            throw CDBException(platform::ResString(63972));
        m_set = db->m_apInterpretationsGen[slot];
        if (m_set->IsOpen())
            m_set->Close();
        m_set->m_strFilter = QStringLiteral("[InterpListId] = ?");
        m_set->m_filterParams = {listId};
        m_set->m_strSort = QStringLiteral("rowid");
        m_set->Open();
    }
    ~ListRows()
    {
        if (m_set->IsOpen())
            m_set->Close();
        m_set->m_strSort.clear();
    }
    ListRows(const ListRows &) = delete;
    ListRows &operator=(const ListRows &) = delete;

    CInterpretationsGen &Set() { return *m_set; }
    // Moves to the row at position row; false when the list has no such row.
    bool MoveTo(int row)
    {
        if (row < 0)
            return false;
        m_set->MoveFirst();
        for (int i = 0; i < row && !m_set->IsEOF(); ++i)
            m_set->MoveNext();
        return !m_set->IsEOF();
    }

private:
    CInterpretationsGen *m_set = nullptr;
};

QString DataSourceOf(int slot)
{
    return CDbMgr::GetInstance()->m_astrDsnNames.value(slot);
}

// Reads up to 16 digits of the base into *out; false for anything else.
bool ReadDigits(const QString &text, bool hex, uint64_t *out)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > kMaxDigits)
        return false;
    uint64_t v = 0;
    for (const QChar c : t) {
        if (c.unicode() > 127)
            return false;
        const char a = char(c.unicode());
        int d = -1;
        if (a >= '0' && a <= '9')
            d = a - '0';
        else if (hex && a >= 'a' && a <= 'f')
            d = a - 'a' + 10;
        else if (hex && a >= 'A' && a <= 'F')
            d = a - 'A' + 10;
        if (d < 0)
            return false;
        v = v * (hex ? 16 : 10) + uint64_t(d);
    }
    *out = v;
    return true;
}

} // namespace

QString InterpretationValueText(double value, bool hex, bool upperCase)
{
    double v = std::trunc(value);
    if (!std::isfinite(v))
        return QString();
    const bool negative = v < 0;
    v = std::fabs(v);
    QString digits;
    if (!hex) {
        digits = QString::number(v, 'f', 0);
    } else if (v < 18446744073709551616.0) {
        digits = QString::number(uint64_t(v), 16);
    } else {
        // m * 2^e with a 53-bit m: its digits shifted by the hexadecimal zeros of e.
        int exp = 0;
        const double frac = std::frexp(v, &exp);
        const uint64_t mant = uint64_t(std::ldexp(frac, 53));
        const int shift = exp - 53;
        digits = QString::number(mant << (shift % 4), 16) + QString(shift / 4, QLatin1Char('0'));
    }
    if (upperCase)
        digits = digits.toUpper();
    return negative ? QLatin1Char('-') + digits : digits;
}

bool ReadInterpretationValue(const QString &text, bool hex, double *value)
{
    uint64_t v = 0;
    if (!ReadDigits(text, hex, &v))
        return false;
    *value = double(v);
    return true;
}

bool InterpretationValueInRange(const QString &text, bool hex, int bits)
{
    uint64_t v = 0;
    if (!ReadDigits(text, hex, &v))
        return false;
    if (bits >= 64)
        return true;
    if (bits <= 0)
        return v == 0;
    return v <= (uint64_t(1) << bits) - 1;
}

bool InterpretationValueStoredExactly(const QString &text, bool hex)
{
    uint64_t v = 0;
    if (!ReadDigits(text, hex, &v))
        return false;
    const double d = double(v);
    // 2^64 and above is no value of 16 digits: the rounding went past them.
    return d < 18446744073709551616.0 && uint64_t(d) == v;
}

QString InexactInterpretationValueText(const QString &text)
{
    return QCoreApplication::translate("CAddEditInt", "The value %1 cannot be stored exactly: the database keeps the "
                                                      "53 leading bits of a value and zeros below them.")
        .arg(text.trimmed());
}

double InterpretationMaxValue(int bits)
{
    return bits <= 0 ? 0.0 : std::ldexp(1.0, bits) - 1.0;
}

QString InterpretationMaxValueText(int bits)
{
    if (bits <= 0)
        return QStringLiteral("0");
    const int rest = bits % 4;
    QString text(bits / 4, QLatin1Char('F'));
    if (rest != 0)
        text.prepend(QString::number((1 << rest) - 1, 16).toUpper());
    return text;
}

bool InterpretationListFull(int rows, int bits)
{
    return double(rows) >= std::ldexp(1.0, bits < 0 ? 0 : bits);
}

void InitNextValue(const std::vector<InterpretationRow> &rows, int bits, double *next, bool *maxUsed)
{
    if (double(rows.size()) == std::ldexp(1.0, bits < 0 ? 0 : bits)) {
        *next = InterpretationMaxValue(bits);
        *maxUsed = true;
        return;
    }
    for (const InterpretationRow &row : rows)
        if (std::trunc(row.dValue) > *next)
            *next = std::trunc(row.dValue);
}

void AdvanceNextValue(const std::vector<InterpretationRow> &rows, bool maxUsed, double *next)
{
    if (!maxUsed) {
        *next += 1;
        return;
    }
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].dValue != double(i)) {
            *next = double(i);
            return;
        }
}

QString MissingInterpretationInputText(bool valueEmpty, bool textEmpty)
{
    QStringList parts{platform::ResString(63704)};
    if (valueEmpty)
        parts << platform::ResString(63843);
    if (valueEmpty && textEmpty)
        parts << platform::ResString(63705);
    if (textEmpty)
        parts << platform::ResString(63842);
    return parts.join(QLatin1Char(' '));
}

std::vector<InterpretationRow> LoadInterpretations(int slot, int32_t listId)
{
    std::vector<InterpretationRow> out;
    ListRows rows(slot, listId);
    for (CInterpretationsGen &set = rows.Set(); !set.IsEOF(); set.MoveNext())
        out.push_back({set.m_Value, set.m_Interpretation});
    return out;
}

InterpretationWrite SaveInterpretation(int slot, int32_t listId, int editRow, double value, const QString &text,
                                       QString *error)
{
    try {
        CDbTransaction transaction(DataSourceOf(slot));
        ListRows rows(slot, listId);
        CInterpretationsGen &set = rows.Set();
        // The schema keys nothing on the list's values: the list itself is looked at.
        int row = 0;
        for (; !set.IsEOF(); set.MoveNext(), ++row)
            if (row != editRow && set.m_Value == value)
                return InterpretationWrite::Duplicate;
        if (editRow >= 0) {
            if (!rows.MoveTo(editRow))
                throw CDBException(platform::ResString(63971));
            set.Edit();
        } else {
            set.AddNew();
        }
        set.m_InterpListId = listId;
        set.m_Value = value;
        set.m_Interpretation = text;
        set.Update();
        set.Close();
        transaction.Commit();
        return InterpretationWrite::Written;
    } catch (const CDBException &e) {
        *error = e.m_strError;
        return InterpretationWrite::Failed;
    }
}

bool DeleteInterpretation(int slot, int32_t listId, int row, QString *error)
{
    try {
        CDbTransaction transaction(DataSourceOf(slot));
        ListRows rows(slot, listId);
        if (!rows.MoveTo(row))
            throw CDBException(platform::ResString(63971));
        rows.Set().Delete();
        rows.Set().Close();
        transaction.Commit();
        return true;
    } catch (const CDBException &e) {
        *error = e.m_strError;
        return false;
    }
}
