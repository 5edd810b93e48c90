#pragma once
// Where the decoded rows of an OBD answer go: one line of the ASCII list, or, while the OBD log mode of the
// diagnostic globals is on, the same text and "\r\n\r\n" appended to the log text (the log writers read it).
#include <QString>
#include <QStringList>

namespace respobd {

class RowSink {
public:
    // ascii: the ASCII list's lines (null: rows outside the log mode are dropped).
    explicit RowSink(QStringList *ascii) : m_pAscii(ascii) {}
    bool LogMode() const;
    // The output rule.
    void Row(const QString &text);
    // Outside the log mode a line; in the log mode the text with nothing after it.
    void RowRunOn(const QString &text);
    // Always a line of the ASCII list, also in the log mode.
    void ListRow(const QString &text);
    // Empties the ASCII list outside the log mode.
    void ClearOutsideLog();
    void ClearList();

private:
    QStringList *m_pAscii;
};

// The OBD sections and keys are read from "VXISODiagInput.ini" into 260-character buffers.
QString InputText(const QString &section, const QString &key, const char *defaultValue = "");
// The fields of a value as strtok finds them: separated by ",", an empty field does not count.
QStringList Fields(const QString &value);
// "%d" and "%lE" as the formatters read them: leading blanks, then the number; false without one.
bool ReadInt(const QString &text, int *out);
bool ReadNumber(const QString &text, double *out);
// A number of the scaling fields: blanks trimmed, leading "-" removed and the number negated.
bool ReadScaled(const QString &text, double *out);
// A BOOL text: its first word; dropped when 86 characters or more.
QString BoolWord(const QString &text);
// The DTC text of two bytes: P, C, B or U for bits 7-6 of b0, then "%02X" of bits 5-0 of b0 and "%02X" of b1.
QString DtcText(uint8_t b0, uint8_t b1);

} // namespace respobd
