// Every scaled value field of the shipped OBD decoding table, read at its lowest and highest raw value: the view
// shows the end points of the range the OBD standard states for that scaling, exactly (full scale 100 %, not
// 99.99999999 %).
#include "DiagTestSupport.h"

#include "diagnostics/DiagDataFiles.h"
#include "diagnostics/RespObdPidValues.h"
#include "diagnostics/RespObdRows.h"
#include "diagnostics/obd/ObdEcuRecord.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <map>
#include <tuple>

namespace {

// A scaling: field width in bits, the scale as written, the offset, signed.
using Scaling = std::tuple<int, QString, int, bool>;

// The ranges the standard states, as "%.8f" shows them: raw 0 and all ones (signed: the most negative and the
// most positive raw value).
const std::map<Scaling, std::pair<const char *, const char *>> &Ranges()
{
    static const std::map<Scaling, std::pair<const char *, const char *>> ranges = {
        {{8, "0.39215686274509803", 0, false}, {"0.00000000", "100.00000000"}},     // %
        {{16, "0.39215686274509803", 0, false}, {"0.00000000", "25700.00000000"}},  // absolute load %
        {{8, "1", -40, false}, {"-40.00000000", "215.00000000"}},                   // degC
        {{8, "0.78125", -100, false}, {"-100.00000000", "99.21875000"}},            // fuel trim %
        {{8, "3", 0, false}, {"0.00000000", "765.00000000"}},                       // fuel pressure kPa
        {{8, "0.5", -64, false}, {"-64.00000000", "63.50000000"}},                  // timing advance
        {{8, "0.005", 0, false}, {"0.00000000", "1.27500000"}},                     // sensor voltage V
        {{8, "10", 0, false}, {"0.00000000", "2550.00000000"}},                     // g/s, kPa
        {{8, "1", -125, false}, {"-125.00000000", "130.00000000"}},                 // torque %
        {{8, "0.25", 0, false}, {"0.00000000", "63.75000000"}},
        {{8, "0.5", 0, false}, {"0.00000000", "127.50000000"}},
        {{16, "0.25", 0, false}, {"0.00000000", "16383.75000000"}},                 // rpm
        {{16, "0.01", 0, false}, {"0.00000000", "655.35000000"}},                   // MAF g/s
        {{16, "0.079", 0, false}, {"0.00000000", "5177.26500000"}},                 // rail pressure kPa
        {{16, "10", 0, false}, {"0.00000000", "655350.00000000"}},                  // rail pressure kPa
        {{16, "0.000030517578125", 0, false}, {"0.00000000", "1.99996948"}},        // equivalence ratio
        {{16, "0.0001220703125", 0, false}, {"0.00000000", "7.99987793"}},          // sensor voltage V
        {{16, "0.00390625", -128, false}, {"-128.00000000", "127.99609375"}},       // sensor current mA
        {{16, "0.1", -40, false}, {"-40.00000000", "6513.50000000"}},               // catalyst degC
        {{16, "0.001", 0, false}, {"0.00000000", "65.53500000"}},                   // module voltage V
        {{16, "0.005", 0, false}, {"0.00000000", "327.67500000"}},
        {{16, "0.0078125", -210, false}, {"-210.00000000", "301.99218750"}},        // oil degC
        {{16, "0.05", 0, false}, {"0.00000000", "3276.75000000"}},                  // fuel rate L/h
        {{16, "0.03125", 0, false}, {"0.00000000", "2047.96875000"}},
        {{16, "0.0125", 0, false}, {"0.00000000", "819.18750000"}},
        {{16, "0.015625", 0, false}, {"0.00000000", "1023.98437500"}},
        {{16, "0.02", 0, false}, {"0.00000000", "1310.70000000"}},
        {{16, "0.2", 0, false}, {"0.00000000", "13107.00000000"}},
        {{16, "1", 0, false}, {"0.00000000", "65535.00000000"}},
        {{16, "1", 0, true}, {"-32768.00000000", "32767.00000000"}},                // evap pressure Pa
        {{16, "0.01", 0, true}, {"-327.68000000", "327.67000000"}},                 // DPF pressure kPa
        {{16, "0.25", 0, true}, {"-8192.00000000", "8191.75000000"}},               // evap pressure Pa
        {{32, "0.1", 0, false}, {"0.00000000", "429496729.50000000"}},              // odometer km
        {{16, "5", 0, false}, {"0.00000000", "327675.00000000"}},                   // DEF usage mL
        // The high byte of a value the table shows only in part: 0xFF00 at the value's own scale.
        {{8, "8", 0, false}, {"0.00000000", "2040.00000000"}},                      // 0.03125 g/s
        {{8, "25.6", 0, false}, {"0.00000000", "6528.00000000"}},                   // 0.1 degC
        {{8, "2.56", 0, false}, {"0.00000000", "652.80000000"}},                    // 0.01 kPa
    };
    return ranges;
}

struct Field {
    QString section, letters, label, scale;
    int first = 0, last = 0, offset = 0;
    bool isSigned = false;
};

// The scaled fields of the shipped table's PID sections.
std::vector<Field> ScaledFields(const QString &text)
{
    std::vector<Field> out;
    QString section;
    std::map<QString, QStringList> formats;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            section = line.mid(1, line.indexOf(QLatin1Char(']')) - 1);
            formats.clear();
            continue;
        }
        if (!section.startsWith(QLatin1String("PID")))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        const QStringList parts = line.mid(eq + 1).split(QLatin1Char(','));
        if (!key.endsWith(QLatin1String("-DATA"))) {
            formats[key] = parts;
            continue;
        }
        if (parts.value(0) != QLatin1String("COMPUTE"))
            continue;
        const QStringList f = formats[key.chopped(5)];
        Field field;
        field.section = section;
        field.letters = f.value(0);
        field.first = f.value(1).toInt();
        field.last = f.value(2).toInt();
        field.label = f.value(3);
        field.isSigned = parts.value(1) != QLatin1String("UNSIGNED");
        field.scale = parts.value(4);
        field.offset = parts.value(5).toInt();
        out.push_back(field);
    }
    return out;
}

class ObdScalingRange : public diag_test::DiagTest {};

} // namespace

TEST_F(ObdScalingRange, EveryShippedScalingShowsTheStandardsEndPoints)
{
    ASSERT_TRUE(InstallDiagnosticDataFiles().isEmpty());
    platform::PrivateProfile::ClearCache();
    QFile f(QStringLiteral(":/diagnostics/VXISODiagInput.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::vector<Field> fields = ScaledFields(QString::fromLatin1(f.readAll()));
    ASSERT_GT(fields.size(), 150u);
    for (const Field &field : fields) {
        SCOPED_TRACE((field.section + QLatin1Char(' ') + field.label).toStdString());
        const int width = field.last - field.first + 1;
        const auto range = Ranges().find({width, field.scale, field.offset, field.isSigned});
        if (range == Ranges().end()) {
            ADD_FAILURE() << "a scaling the table does not know: " << width << " bits, " << field.scale.toStdString()
                          << ", " << field.offset;
            continue;
        }
        bool ok = false;
        const unsigned pid = field.section.mid(3, 2).toUInt(&ok, 16);
        ASSERT_TRUE(ok);
        const uint8_t o2 = field.section.endsWith(QLatin1String("PID13"))   ? 0x13
                           : field.section.endsWith(QLatin1String("PID1D")) ? 0x1D
                                                                            : 0;
        // The field's letters at their lowest and highest raw value, the other bytes 0.
        for (const bool high : {false, true}) {
            ObdEcuEntry entry;
            entry.nId = uint8_t(pid);
            for (int i = 0; i < field.letters.size(); ++i) {
                const int at = field.letters[i].toLatin1() - 'A';
                const bool top = i == 0;
                entry.abData[at] = field.isSigned ? uint8_t(top ? (high ? 0x7F : 0x80) : (high ? 0xFF : 0x00))
                                                  : uint8_t(high ? 0xFF : 0x00);
            }
            QStringList lines;
            respobd::RowSink sink(&lines);
            respobd::ShowObdPidValues(entry, o2, sink);
            const QString prefix = field.label + QStringLiteral(": ");
            QString shown;
            for (const QString &l : lines)
                if (l.startsWith(prefix))
                    shown = l.mid(prefix.size()).section(QLatin1Char(' '), 0, 0);
            EXPECT_EQ(shown.toStdString(), high ? range->second.second : range->second.first);
        }
    }
}
