#pragma once
// The decoded texts of OBD answers received over J1850: trouble codes and vehicle information read back from the
// HEX lines of the chosen ECU's answers, and the oxygen-sensor test texts of mode $05 (sensor location, supported
// test id names, constant or calculated test limits).
#include "diagnostics/RespObdRows.h"

#include <cstdint>
#include <functional>

struct ObdEcuEntry;

namespace respobd {

// One HEX line of the display with the frame-list id of the answer it came from.
struct HexLineOfRow {
    QString strHex;
    QString strRowId;
};

// The trouble codes of the answers of ecu: each two bytes of a HEX line one code; a lone last byte none.
QStringList J1850TroubleCodes(const QList<HexLineOfRow> &lines, const QString &ecu);
// The trouble codes to the ASCII list (emptied first) outside the log mode; nothing in the log mode.
void ShowJ1850TroubleCodes(const QList<HexLineOfRow> &lines, const QString &ecu, RowSink &sink);
// The digit strings of INFOTYPEs 1 to 8 of ecu's answers (message numbers of the even ones dropped), converted by
// the "ITID%02d" sections: to the ASCII list, or to the log text with nothing after each line.
void ShowJ1850VehicleInfo(const QList<HexLineOfRow> &lines, const QString &ecu, RowSink &sink);
// What the response view shows of its current answers, read by the log writer's mode $09 J1850 step-2 block as
// the display reads it: the view's HEX lines with the rows they came from, and the text of the chosen ECU entry.
// The view installs itself while it is open.
class IObdShownLines {
public:
    virtual ~IObdShownLines() = default;
    virtual QList<HexLineOfRow> ShownHexLines() const = 0;
    virtual QString ChosenEcuText() const = 0;
};
// Null: no view, nothing shown.
void SetObdShownLines(const IObdShownLines *lines);
const IObdShownLines *ObdShownLines();

// One digit string converted by a section's formats.
QString ConvertInfoTypeDigits(unsigned infoType, const QString &digits);

// Mode $05: the sensor location of a sensor in the layout's section, under "BIT" and the sensor number: in
// decimal for the supported test ids, in hexadecimal for a test result (where a file that holds only the
// decimal key still gives its text).
enum class O2SensorKey { Decimal, Hex };
QString O2SensorLocation(uint8_t sensor, bool pid13Layout, O2SensorKey key);
// Step 1 entry: location, the layout's separator, the names of the supported test ids (name of position p of
// group base from names, empty names left out).
void ShowO2SupportedTestIds(const ObdEcuEntry &entry, bool pid13Layout,
                            const std::function<QString(unsigned position, unsigned base)> &names, RowSink &sink);
// Step 2 entry: the test's name, the sensor line and the test limit lines.
void AppendO2TestResult(const ObdEcuEntry &entry, bool pid13Layout, RowSink &sink);
// 3 when "Format-Data" of "Test ID%02X" holds "Calculated", else 1.
int GetO2TestFormat(uint8_t testId);

} // namespace respobd
