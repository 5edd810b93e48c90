#pragma once
// One interpretation list of a channel's signal database without windows: the value-to-text rows that share an
// InterpListId, in the order the table keeps them; the value texts of the interpretations dialog (the entry base is
// an argument: the dialog's base lives with its fields); the range 0 to 2^n - 1 of an n-bit signal, exact for every
// length up to 80 bits; the value the next insert proposes; and the writes, each one transaction whose record sets
// are opened inside it.
#include <QString>

#include <cstdint>
#include <vector>

struct InterpretationRow {
    double dValue = 0;
    QString strText;
};

// The value's integer part as digits of the base: hexadecimal in upper or lower case, or decimal. A value of 2^64
// or more is shown whole.
QString InterpretationValueText(double value, bool hex, bool upperCase = true);

// A typed value read whole as digits of the base (hexadecimal takes 0-9, a-f, A-F); at most 16 digits. False for
// an empty text or any other character.
bool ReadInterpretationValue(const QString &text, bool hex, double *value);

// True when the typed value lies between 0 and 2^bits - 1, compared exactly (from 64 bits on every 16-digit value
// does); false for a text that is not a value.
bool InterpretationValueInRange(const QString &text, bool hex, int bits);

// True when the typed value survives the Value column, which holds a double: every value up to 2^53, and above
// it those whose bits below the 53 leading ones are zero. False for a text that is not a value.
bool InterpretationValueStoredExactly(const QString &text, bool hex);
// The message that refuses a value the column cannot hold exactly.
QString InexactInterpretationValueText(const QString &text);

// 2^bits - 1 as a number (rounded from 54 bits on) and as upper-case hexadecimal digits (exact).
double InterpretationMaxValue(int bits);
QString InterpretationMaxValueText(int bits);

// True when a list of rows values has no room left: 2^bits rows or more.
bool InterpretationListFull(int rows, int bits);

// The proposal of the next insert when the dialog opens on the rows: with exactly 2^bits rows the largest value and
// *maxUsed true; otherwise the largest value shown, or *next when that is larger.
void InitNextValue(const std::vector<InterpretationRow> &rows, int bits, double *next, bool *maxUsed);

// After an insert proposal, a save and a delete: one more while the largest value is unused; once it is used, the
// first row i whose value is not i gives i (no such row: unchanged).
void AdvanceNextValue(const std::vector<InterpretationRow> &rows, bool maxUsed, double *next);

// The text of the missing-input message: "Please fill" and what is missing.
QString MissingInterpretationInputText(bool valueEmpty, bool textEmpty);

// The rows of list listId in the table's order. Raises CDBException.
std::vector<InterpretationRow> LoadInterpretations(int slot, int32_t listId);

enum class InterpretationWrite { Written, Duplicate, Failed };

// Writes value and text into list listId: a new row (editRow -1) or the row at position editRow of the list.
// A value another row of the list holds is refused (Duplicate) before anything is written; an edit that keeps
// its value passes. Failed: *error holds the database's text and the database is as it was.
InterpretationWrite SaveInterpretation(int slot, int32_t listId, int editRow, double value, const QString &text,
                                       QString *error);

// Deletes the row at position row of list listId; false with *error (nothing deleted).
bool DeleteInterpretation(int slot, int32_t listId, int row, QString *error);
