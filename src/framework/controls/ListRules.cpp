#include "framework/controls/ListRules.h"

namespace framework {

int ColumnAtOffset(const QList<int> &columnWidths, int x)
{
    if (x < 0)
        return -1;
    int left = 0;
    for (int i = 0; i < columnWidths.size(); ++i) {
        if (x >= left && x <= left + columnWidths[i])
            return i;
        left += columnWidths[i];
    }
    return -1;
}

QRect LinDropDownRect(const QRect &cell, int textCount)
{
    const int factor = textCount < 10 ? textCount + 10 : 11;
    QRect r = cell;
    r.setBottom(cell.bottom() + cell.height() * factor);
    return r;
}

QString LinValidChars(const QString &dataType)
{
    if (dataType == QLatin1String("UNM"))
        return QStringLiteral("0123456789.");
    if (dataType == QLatin1String("SNM"))
        return QStringLiteral("-0123456789.");
    if (dataType == QLatin1String("BCD"))
        return QStringLiteral("0123456789");
    return QString();
}

QList<DiagServiceRef> LaunchRowServices(uint8_t protocolMode, const QString &diagProtocol, int row)
{
    static const uint8_t kObd9[] = {0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 0x08, 0x09, 0x0A};
    if (row < 0 || protocolMode > 1)
        return {};
    const bool j1850 =
        diagProtocol == QLatin1String("J1850 - 3H (PWM)") || diagProtocol == QLatin1String("J1850 - 3H (VPWM)");
    if (protocolMode == 0 && !j1850) {
        if (diagProtocol != QLatin1String("CAN - STD"))
            return {};
        static const uint8_t kGmlan[] = {0x10, 0x12, 0x1A, 0x20, 0x22, 0x23, 0x27, 0x28, 0x2C,
                                         0x2D, 0x34, 0x36, 0x3B, 0xA2, 0xA5, 0xA9, 0xAA, 0xAE};
        if (row < 9) {
            QList<DiagServiceRef> s{{DiagFamily::Obd, kObd9[row]}};
            if (row == 3)
                s.append({DiagFamily::Gmlan, 0x04});
            return s;
        }
        if (row - 9 < int(std::size(kGmlan)))
            return {{DiagFamily::Gmlan, kGmlan[row - 9]}};
        return {};
    }
    if (diagProtocol == QLatin1String("CAN - STD") || diagProtocol == QLatin1String("CAN - EXT")) {
        static const uint8_t kIso[] = {0x10, 0x11, 0x14, 0x19, 0x22, 0x23, 0x24, 0x27, 0x28, 0x2A, 0x2C, 0x2E, 0x2F,
                                       0x31, 0x34, 0x35, 0x36, 0x37, 0x3D, 0x3E, 0x83, 0x84, 0x85, 0x86, 0x87};
        if (row < 9)
            return {{DiagFamily::Obd, kObd9[row]}};
        if (row - 9 < int(std::size(kIso)))
            return {{DiagFamily::Iso, kIso[row - 9]}};
        return {};
    }
    if (j1850) {
        static const uint8_t kObd10[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
        if (row < 10) {
            // Service 05 of J1850 has its own service object.
            return {{kObd10[row] == 0x05 ? DiagFamily::J1850Obd : DiagFamily::Obd, kObd10[row]}};
        }
    }
    return {};
}

AddressingClick LaunchAddressingClick(int column, const QString &column3, const QString &column4)
{
    AddressingClick c;
    c.column3 = column3;
    c.column4 = column4;
    const QString x = QStringLiteral("X");
    switch (column) {
    case 0:
    case 1:
    case 2: c.value = column3 == x ? 1 : 0; break;
    case 3:
        if (column3 != x) {
            c.column3 = x;
            c.column4.clear();
        }
        c.value = 1;
        break;
    case 4:
        if (column4 != x) {
            c.column4 = x;
            c.column3.clear();
        }
        c.value = 0;
        break;
    default: break;
    }
    return c;
}

} // namespace framework
