#pragma once
// Layout and addressing rules of the list controls, apart from the widgets.
#include <QList>
#include <QRect>
#include <QString>

#include <cstdint>

namespace framework {

// The column of a point x pixels right of the row's left edge: the first column whose span [left, left + width]
// holds it (a point on a boundary belongs to the left column); -1 left of the row or right of the last column.
int ColumnAtOffset(const QList<int> &columnWidths, int x);

// The rectangle of the LIN list's drop-down: the cell extended downwards by the cell height times
// (texts + 10) for fewer than 10 texts, else times 11.
QRect LinDropDownRect(const QRect &cell, int textCount);

// Valid characters of the LIN list's edit field by the row's data type; empty = any character.
QString LinValidChars(const QString &dataType);

// The diagnostic service a row of the launch services list stands for.
enum class DiagFamily { None, Obd, Gmlan, Iso, J1850Obd };
struct DiagServiceRef {
    DiagFamily family = DiagFamily::None;
    uint8_t sid = 0;
    bool operator==(const DiagServiceRef &o) const { return family == o.family && sid == o.sid; }
};

// The services of a row (empty for a row outside the table): by the protocol mode (0 GMLAN, 1 ISO 14229/OBD)
// and the diagnostic protocol: GMLAN mode on "CAN - STD" its 27 rows, ISO mode on "CAN - STD" or "CAN - EXT" its
// 34 rows, a three-byte-header J1850 protocol in either mode the ten OBD rows; no rows otherwise. Row 3 in GMLAN
// mode names two services.
QList<DiagServiceRef> LaunchRowServices(uint8_t protocolMode, const QString &diagProtocol, int row);

// What a click in a launch services row does: for columns 0 to 4, the addressing value (1 physical, 0
// functional) and the new texts of columns 3 and 4; -1 for other columns.
struct AddressingClick {
    int value = -1;
    QString column3;
    QString column4;
};
AddressingClick LaunchAddressingClick(int column, const QString &column3, const QString &column4);

} // namespace framework
