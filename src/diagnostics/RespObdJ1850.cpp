#include "diagnostics/RespObdJ1850.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdEcuRecord.h"
#include "diagnostics/obd/ObdInfoTypeSection.h"

#include <map>

namespace respobd {

namespace {

QString ReadIni(const QString &file, const QString &section, const QString &key, const char *def)
{
    const platform::PrivateProfile ini(DiagIniPath(file));
    return diagtext::ReadText(ini, section, key, def);
}

QString Iso1850Config(const QString &section, const QString &key, const char *def)
{
    return ReadIni(CDiagGlobalsMgr::GetInstance()->m_strIso1850DiagConfigIni, section, key, def);
}

QString Iso1850Input(const QString &section, const QString &key, const char *def)
{
    return ReadIni(CDiagGlobalsMgr::GetInstance()->m_strIso1850DiagInputIni, section, key, def);
}

QString Digits(QString hex) { return hex.remove(QLatin1Char(' ')); }

// The limit lines: the byte times the single-precision factor of the test's "Format", and its unit.
struct O2Format {
    double factor = 1; // a "Format" with fewer than three fields shows the raw byte
    QString unit;
};

O2Format ReadO2Format(uint8_t testId)
{
    const QStringList f = Iso1850Input(QString::asprintf("Test ID%02X", testId), QStringLiteral("Format"), " ")
                              .split(QLatin1Char(','));
    O2Format format;
    if (f.size() > 2) {
        double v = 0;
        format.factor = ReadNumber(f[2], &v) ? double(float(v)) : 0.0;
    }
    if (f.size() > 3)
        format.unit = f[3];
    return format;
}

QString LimitLine(const char *head, uint8_t byte, const O2Format &f)
{
    return QLatin1String(head) + QString::asprintf("%f", double(byte) * f.factor) + f.unit;
}

} // namespace

QStringList J1850TroubleCodes(const QList<HexLineOfRow> &lines, const QString &ecu)
{
    QStringList codes;
    for (const HexLineOfRow &line : lines) {
        if (line.strRowId != ecu)
            continue;
        const QString d = Digits(line.strHex);
        for (int i = 0; i + 4 <= d.size(); i += 4) {
            bool ok1 = false, ok2 = false;
            const unsigned b1 = d.mid(i, 2).toUInt(&ok1, 16), b2 = d.mid(i + 2, 2).toUInt(&ok2, 16);
            if (ok1 && ok2)
                codes << DtcText(uint8_t(b1), uint8_t(b2));
        }
    }
    return codes;
}

void ShowJ1850TroubleCodes(const QList<HexLineOfRow> &lines, const QString &ecu, RowSink &sink)
{
    if (sink.LogMode())
        return;
    sink.ClearList();
    for (const QString &code : J1850TroubleCodes(lines, ecu))
        sink.ListRow(code);
}

QString ConvertInfoTypeDigits(unsigned infoType, const QString &digits)
{
    const QString section = obdinfo::InfoTypeSection(
        platform::PrivateProfile(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagInputIni)), infoType);
    const auto key = [&](const QString &k, const char *def) {
        return ReadIni(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagInputIni, section, k, def);
    };
    int count = 0;
    ReadInt(key(QStringLiteral("NumOfBytes"), "0"), &count);
    QString caption, text;
    for (int j = 0; j < count; ++j) {
        const QStringList format = key(QStringLiteral("Format%1").arg(j), "0").split(QLatin1Char(','));
        const QStringList data = key(QStringLiteral("Format%1-Data").arg(j), "0").split(QLatin1Char(','));
        int start = 0;
        ReadInt(format.value(0), &start);
        caption = format.value(2);
        const QString kind = data.value(0).trimmed();
        QString taken;
        for (int c = start; c <= digits.size(); ++c) {
            const int index = start == 1 ? c - 1 : c;
            if (index >= 0 && index < digits.size())
                taken += digits[index];
            if (c % 2 != 0)
                continue;
            bool ok = false;
            const unsigned v = taken.toUInt(&ok, 16);
            if (ok && kind == QLatin1String("Decimal"))
                text += QString::asprintf("%d", int(v));
            else if (ok && kind == QLatin1String("ASCII") && v != 0)
                text += QChar(QLatin1Char(char(v)));
            else if (ok && kind == QLatin1String("Hex"))
                text += QString::asprintf("%X", v);
            taken.clear();
        }
    }
    return caption + text;
}

namespace {
const IObdShownLines *s_pShownLines = nullptr;
} // namespace

void SetObdShownLines(const IObdShownLines *lines) { s_pShownLines = lines; }

const IObdShownLines *ObdShownLines() { return s_pShownLines; }

void ShowJ1850VehicleInfo(const QList<HexLineOfRow> &lines, const QString &ecu, RowSink &sink)
{
    if (lines.isEmpty() || ecu.isEmpty())
        return;
    std::map<unsigned, QString> strings;
    for (const HexLineOfRow &line : lines) {
        if (line.strRowId != ecu)
            continue;
        const QString d = Digits(line.strHex);
        bool ok = false;
        const unsigned n = d.left(2).toUInt(&ok, 16);
        if (!ok || n < 1 || n > 8)
            continue;
        strings[n] += d.mid(n % 2 == 0 ? 4 : 2).trimmed();
    }
    for (const auto &[n, digits] : strings)
        sink.RowRunOn(ConvertInfoTypeDigits(n, digits));
}

QString O2SensorLocation(uint8_t sensor, bool pid13Layout, O2SensorKey key)
{
    const QString section =
        pid13Layout ? QStringLiteral("O2Sensor - If PID$13Supported") : QStringLiteral("O2Sensor - If PID$1DSupported");
    const QString decimal = QStringLiteral("BIT%1").arg(sensor);
    QString name = decimal;
    if (key == O2SensorKey::Hex) {
        name = QStringLiteral("BIT") + QString::number(sensor, 16).toUpper();
        // Files written with the decimal key for a test result are still read: the hexadecimal key first.
        if (name != decimal) {
            const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIso1850DiagConfigIni));
            const QStringList keys = ini.GetSectionKeys(section);
            const auto has = [&keys](const QString &k) { return keys.contains(k, Qt::CaseInsensitive); };
            if (!has(name) && has(decimal))
                name = decimal;
        }
    }
    return Iso1850Config(section, name, " ").left(259);
}

void ShowO2SupportedTestIds(const ObdEcuEntry &entry, bool pid13Layout,
                            const std::function<QString(unsigned, unsigned)> &names, RowSink &sink)
{
    sink.Row(O2SensorLocation(entry.nIndex, pid13Layout, O2SensorKey::Decimal));
    if (pid13Layout) {
        if (sink.LogMode())
            CDiagGlobalsMgr::GetInstance()->m_strRespViewText += QString(21, QLatin1Char('-')) + QStringLiteral("\r\n\r\n");
        else
            sink.ListRow(QString(27, QLatin1Char('-')));
    }
    uint8_t positions[32] = {};
    CCanDiagServs::DecodeSupportedIdsFromRecord(positions, &entry);
    for (uint8_t p : positions) {
        if (p == 0)
            break;
        const QString name = names ? names(p, entry.nId) : QString();
        if (!name.isEmpty())
            sink.Row(name);
    }
}

int GetO2TestFormat(uint8_t testId)
{
    return Iso1850Input(QString::asprintf("Test ID%02X", testId), QStringLiteral("Format-Data"), "0")
                   .contains(QLatin1String("Calculated"))
               ? 3
               : 1;
}

void AppendO2TestResult(const ObdEcuEntry &entry, bool pid13Layout, RowSink &sink)
{
    const uint8_t t = entry.nId;
    const QString name =
        Iso1850Config(QString::asprintf("TestID %02X", t / 32), QString::asprintf("BIT%02X", t), " ").mid(5);
    sink.Row(name);
    if (!sink.LogMode())
        sink.ListRow(QString(48, QLatin1Char('-')));
    sink.Row(QStringLiteral("O2 Sensor Number = ") + O2SensorLocation(entry.nIndex, pid13Layout, O2SensorKey::Hex));
    const O2Format f = ReadO2Format(t);
    sink.Row(LimitLine("Test Limit = ", entry.abData[0], f));
    if (GetO2TestFormat(t) != 1) {
        sink.Row(LimitLine("Minimum Limit = ", entry.abData[1], f));
        sink.Row(LimitLine("Maximum Limit = ", entry.abData[2], f));
    }
}

} // namespace respobd
