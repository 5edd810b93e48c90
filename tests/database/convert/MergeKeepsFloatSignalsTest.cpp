// A signal a DBC file marks as an IEEE float of 32 bits (SIG_VALTYPE_ ... : 1) is stored as the database's
// single-precision float type, and a merge keeps it so: every column of its row, its place in the frame and its
// unit, as the file gives them, in the merged database.
#include "database/convert/MergeWorker.h"

#include "../import/ImportDbReader.h"
#include "MergeSources.h"

#include <QFile>

namespace {

// Two sources: the floats (a signed and an unsigned one, each with its own unit and place) beside an integer
// signal, and a second file of another frame, so that the merge takes a later source too.
const char kFloats[] = "VERSION \"\"\n\nNS_ :\n\nBS_:\n\nBU_: ECU\n\n"
                       "BO_ 290 Floats: 8 ECU\n"
                       " SG_ Accel : 0|32@1- (1,0) [-100|100] \"m/s2\" ECU\n"
                       " SG_ Ratio : 32|32@1+ (1,0) [0|0] \"pct\" ECU\n\n"
                       "BO_ 291 Counts: 4 ECU\n"
                       " SG_ Count : 8|16@1+ (1,0) [0|0] \"n\" ECU\n\n"
                       "SIG_VALTYPE_ 290 Accel : 1;\nSIG_VALTYPE_ 290 Ratio : 1;\n";
const char kOther[] = "VERSION \"\"\n\nNS_ :\n\nBS_:\n\nBU_: ECU\n\n"
                      "BO_ 300 Other: 2 ECU\n"
                      " SG_ Level : 0|12@1+ (0.5,0) [0|0] \"V\" ECU\n";

QString Written(const QTemporaryDir &dir, const char *name, const char *text)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
}

// Each float signal of the database: frame, name, length, data type, place and unit.
std::vector<QStringList> FloatRows(const QString &db)
{
    return import_test::QueryRows(
        db, QStringLiteral("SELECT c.MsgId, c.MsgName, p.ParameterName, p.LengthInBits, p.DataTypeId, d.StartByte, "
                           "d.StartBit, IFNULL(u.UnitDescript, 'None') FROM TypeSFP s JOIN Parameters p ON "
                           "p.ParamId = s.ParamId JOIN ParameterMapDetails d ON d.ParamId = p.ParamId JOIN CommandId "
                           "c ON c.PrmMapID = d.PrmMapId LEFT JOIN Units u ON u.UnitID = s.UnitId ORDER BY "
                           "p.ParameterName"));
}

// Every column of the Parameters rows but the row's number, which a merge gives anew.
std::vector<QStringList> ParameterRows(const QString &db)
{
    std::vector<QStringList> rows = import_test::QueryRows(
        db, QStringLiteral("SELECT * FROM Parameters WHERE ParamId IN (SELECT ParamId FROM TypeSFP) ORDER BY "
                           "ParameterName"));
    const std::vector<QStringList> names =
        import_test::QueryRows(db, QStringLiteral("SELECT name FROM pragma_table_info('Parameters')"));
    for (QStringList &r : rows)
        for (qsizetype i = 0; i < qsizetype(names.size()); ++i)
            if (names[size_t(i)][0] == QLatin1String("ParamId"))
                r[i] = QStringLiteral("-");
    return rows;
}

TEST(MergeKeepsFloatSignals, TheMergedDatabaseHoldsEachFloatAsTheFileGivesIt)
{
    QTemporaryDir dir;
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    const QString floats = dir.filePath(QStringLiteral("floats.mdb")), other = dir.filePath(QStringLiteral("o.mdb"));
    QString error;
    ASSERT_EQ(RunHeadlessImport(Written(dir, "floats.dbc", kFloats), floats, &error), 1) << qPrintable(error);
    ASSERT_EQ(RunHeadlessImport(Written(dir, "other.dbc", kOther), other, &error), 1) << qPrintable(error);
    // As the file gives them (with the names the import makes): 32 bits of type 4 (SFP), Intel from bits 0 and 32,
    // each with its unit.
    const std::vector<QStringList> want = {{"290", "Floats_122", "Accel_122_01", "32", "4", "0", "0", "m/s2"},
                                           {"290", "Floats_122", "Ratio_122_02", "32", "4", "4", "0", "pct"}};
    ASSERT_EQ(FloatRows(floats), want);
    for (const QStringList &order : {QStringList{floats, other}, QStringList{other, floats}}) {
        SCOPED_TRACE(order.join(QLatin1Char(' ')).toStdString());
        const QString merged = dir.filePath(QStringLiteral("merged.mdb"));
        QFile::remove(merged);
        ASSERT_EQ(MergeDatabaseThreadProc(order, merged, nullptr), MergeOutcome::Merged);
        EXPECT_EQ(FloatRows(merged), want);
        EXPECT_EQ(ParameterRows(merged), ParameterRows(floats));
        // The integer signals stay integers: only the two floats have the float type.
        EXPECT_EQ(import_test::QueryRows(merged, QStringLiteral("SELECT COUNT(*) FROM TypeSFP")),
                  (std::vector<QStringList>{{"2"}}));
        EXPECT_EQ(import_test::QueryRows(merged, QStringLiteral("SELECT COUNT(*) FROM Parameters WHERE DataTypeId = 4")),
                  (std::vector<QStringList>{{"2"}}));
    }
}

} // namespace
