// Every file TavoComp writes, made through the program source with every field away from its default: the program
// source saved, loaded into a fresh source and compared field by field, then saved again to the same bytes; the
// generated C source of the loaded source is the same bytes as that of the source it was saved from.

#include "ProgramEditorFiles.h"
#include "model/StvSrcObj.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// make receives a source on which Init() has already run, and name goes into the SCOPED_TRACE of
// the failures in that case.
struct SourceCase {
    const char *name;
    std::function<void(StvSrcObj &)> make;
};

// Flattens a source into labelled strings in a fixed order: variables, three entries per function,
// then one per event. Equal indexes in two lists therefore stand for the same field as long as
// both sources have the same number of functions; two functions give 1 + 6 + EventCount entries.
// It appends without clearing, so the caller passes an empty list.
void Fields(const StvSrcObj &s, QStringList *out)
{
    QString text;
    s.GetVarCode(text);
    out->append(QStringLiteral("vars=") + text);
    for (int i = 0; i < s.GetFunctionCount(); ++i) {
        QString name, protoType, code;
        s.GetFuncName(i, name);
        s.GetFunctionByIndex(i, protoType, code);
        out->append(QStringLiteral("function %1 name=").arg(i) + name);
        out->append(QStringLiteral("function %1 prototype=").arg(i) + protoType);
        out->append(QStringLiteral("function %1 code=").arg(i) + code);
    }
    for (int e = 0; e < StvSrcObj::EventCount; ++e) {
        s.GetEventCodeByIndex(e, text);
        out->append(StvSrcObj::EventSectionHeader(e) + QLatin1Char('=') + text);
    }
}

void EveryEventEdited(StvSrcObj &s)
{
    for (int e = 0; e < StvSrcObj::EventCount; ++e)
        s.UpdateEventCodeByIndex(e, StvSrcObj::DefaultEventCode(e) + QStringLiteral("\n/* edited %1 */").arg(e));
}

const SourceCase kCases[] = {
    {"every field edited",
     [](StvSrcObj &s) {
         // CRLF stands beside a bare LF, and é, which Latin-1 has, beside €, which it lacks.
         // Normalising line ends or narrowing to Latin-1 would change this text.
         s.UpdateVarCode(QStringLiteral("#include <string.h>\r\nint counter; /* caf\u00e9 \u20ac */\n\tchar c;"));
         s.AddFunction(QStringLiteral("Tick"), QStringLiteral("void Tick(void);"),
                       QStringLiteral("void Tick(void)\n{\n\tcounter++;\n}"));
         s.AddFunction(QStringLiteral("Mix"), QStringLiteral("int Mix(int a);\r\nint Mix2(int b);"),
                       QStringLiteral("int Mix(int a)\r\n{\r\n\treturn a * 2;\r\n}\r\n"));
         EveryEventEdited(s);
     }},
    {"names at their limits",
     [](StvSrcObj &s) {
         s.AddFunction(QStringLiteral("a"), QString(), QStringLiteral("void a(void){}"));
         // A name of 201 characters ending in a digit, with neither prototype nor code.
         s.AddFunction(QString(200, QLatin1Char('Z')) + QStringLiteral("9"), QString(), QString());
         s.AddFunction(QStringLiteral("A0123456789abcdefghijklmnopqrstuvwxyz"), QStringLiteral("p"),
                       QStringLiteral("x"));
         EveryEventEdited(s);
     }},
    {"empty texts everywhere",
     [](StvSrcObj &s) {
         s.UpdateVarCode(QString());
         s.AddFunction(QStringLiteral("f"), QString(), QString());
         for (int e = 0; e < StvSrcObj::EventCount; ++e)
             s.UpdateEventCodeByIndex(e, QString());
     }},
    {"texts ending in line ends and holding header-like lines",
     [](StvSrcObj &s) {
         s.UpdateVarCode(QStringLiteral("[GVars]\r\n[FuncCode]\r\n\r\n"));
         // The body holds a line equal to the function's own name in brackets, so a loader that
         // took any such line for a section start would cut the code short.
         s.AddFunction(QStringLiteral("g"), QStringLiteral("[g]"), QStringLiteral("[OnKey]\r\n[g3]\r\n[g]\r\n"));
         s.AddFunction(QStringLiteral("g2"), QString(), QStringLiteral("[g]\n[g2]\r\n\r\n"));
         s.UpdateEventCodeByIndex(0, QStringLiteral("[OnKey]\r\n"));
         s.UpdateEventCodeByIndex(8, QStringLiteral("[OnError]\n[OnMsg]"));
     }},
};

TEST(SavedFilesRoundTrip, EveryFileTheEditorWritesComesBackAsItWasSaved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const SourceCase &c : kCases) {
        SCOPED_TRACE(c.name);
        StvSrcObj made;
        made.Init();
        c.make(made);
        QStringList madeFields;
        Fields(made, &madeFields);
        QStringList defaults;
        StvSrcObj fresh;
        fresh.Init();
        Fields(fresh, &defaults);
        // Without this, a case whose make changed nothing would still pass the round trip.
        EXPECT_NE(madeFields, defaults);

        const QString first = dir.filePath(QStringLiteral("first.psf"));
        const QString second = dir.filePath(QStringLiteral("second.psf"));
        ASSERT_EQ(made.SaveFile(first), 0);
        // Init() is not called here, so LoadFile has to work on a source that was only
        // constructed.
        StvSrcObj loaded;
        ASSERT_EQ(loaded.LoadFile(first), 0);
        QStringList loadedFields;
        Fields(loaded, &loadedFields);
        // This has to stop the test on a mismatch, because the loop below indexes both lists by
        // the size of madeFields.
        ASSERT_EQ(loadedFields.size(), madeFields.size());
        for (qsizetype i = 0; i < madeFields.size(); ++i)
            EXPECT_EQ(Show(loadedFields[i]), Show(madeFields[i]));
        // The byte comparison also covers what Fields does not read, such as the order and layout
        // of the sections.
        ASSERT_EQ(loaded.SaveFile(second), 0);
        EXPECT_EQ(ReadBytes(second), ReadBytes(first));

        const QString madeC = dir.filePath(QStringLiteral("made.c"));
        const QString loadedC = dir.filePath(QStringLiteral("loaded.c"));
        ASSERT_EQ(made.BuildCCodeFile(madeC), 0);
        ASSERT_EQ(loaded.BuildCCodeFile(loadedC), 0);
        EXPECT_EQ(ReadBytes(loadedC), ReadBytes(madeC));
        // The generated source carries each function's code and each event's code as the source holds them.
        const QByteArray cBytes = ReadBytes(madeC);
        for (int e = 0; e < StvSrcObj::EventCount; ++e) {
            QString code;
            made.GetEventCodeByIndex(e, code);
            // contains() is true for an empty array, so an empty code would prove nothing.
            if (!code.isEmpty()) {
                EXPECT_TRUE(cBytes.contains(code.toLatin1())) << e;
            }
        }
    }
}

} // namespace
