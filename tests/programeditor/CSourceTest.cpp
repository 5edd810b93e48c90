// The generated C source: the fixed frame byte for byte, the prototype lines cut from the functions, failures.

#include "ProgramEditorFiles.h"
#include "model/StvSrcObj.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a source model in memory, lets BuildCCodeFile write it into a temporary folder and
// compares the bytes. The comparison is by byte because the frame's lines end in "\r\n" while the
// function and event texts keep their own "\n". A result of 0 means the file was written; 6 means
// failure, with an existing file left as it was. The table-driven Prototype tests use a model of
// their own and look only at how a function's header becomes its prototype line.
class CSource : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(src.Init(), 0);
    }
    QString Path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    // The bytes between two markers of the generated file.
    QByteArray Between(const QByteArray &bytes, const QByteArray &from, const QByteArray &to) const
    {
        const qsizetype start = bytes.indexOf(from);
        if (start < 0) {
            // A visible text instead of an empty result keeps a missing marker from passing for
            // two markers with nothing between them.
            return "<no start>";
        }
        // The search begins behind the first marker, so an earlier occurrence of the second is
        // passed over. In "aXbcY" with the markers X and Y, start is 1, end is 4, and the two
        // bytes "bc" are returned.
        const qsizetype end = bytes.indexOf(to, start + from.size());
        if (end < 0) {
            return "<no end>";
        }
        return bytes.mid(start + from.size(), end - start - from.size());
    }

    QTemporaryDir dir;
    StvSrcObj src;
};

TEST_F(CSource, InitsModelIsTheGoldenFile)
{
    ASSERT_EQ(src.BuildCCodeFile(Path("init.c")), 0);
    const QByteArray bytes = ReadBytes(Path("init.c"));
    EXPECT_EQ(bytes, ReadBytes(FixturePath("init.c")));
    // Row 6 has no line end of its own, and no functions put row 14 straight after row 12.
    EXPECT_TRUE(bytes.contains("client */\n\r\n/* Global Variables */\r\n\n\r\n/* ... include"));
    EXPECT_TRUE(bytes.contains("variables ...*/\n\r\n\n\r\n/* Global Function Prototypes */\r\n/* Global Functions */\r\n\n\r\n"
                               "/* Event Code */\r\n"));
}

TEST_F(CSource, AFunctionAndTwoEditedEventsAreTheGoldenFile)
{
    // The stored prototype is deliberately useless: the golden file shows that the line is cut
    // from the code instead.
    ASSERT_EQ(src.AddFunction(QStringLiteral("Tick"), QStringLiteral("ignored();"),
                              QStringLiteral("void Tick(void)\n{\n\n}")),
              0);
    src.UpdateEventCodeByIndex(1, QStringLiteral("void OnFrame(DataFrame *frame, uchar channel)\n{\n\tTick();\n}"));
    src.UpdateEventCodeByIndex(5, QStringLiteral("void OnTimer(uint timerid)\n{\n\tif (timerid == 1) Tick();\n}"));
    ASSERT_EQ(src.BuildCCodeFile(Path("tick.c")), 0);
    EXPECT_EQ(ReadBytes(Path("tick.c")), ReadBytes(FixturePath("tick.c")));
}

struct PrototypeCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char *what;
    const char *code;
    const char *prototypes;
};

class Prototype : public ::testing::TestWithParam<PrototypeCase>
{
};

TEST_P(Prototype, IsCutAtTheFirstBrace)
{
    const PrototypeCase &c = GetParam();
    QTemporaryDir dir;
    StvSrcObj src;
    src.Init();
    ASSERT_EQ(src.AddFunction(QStringLiteral("f"), QString(), QString::fromUtf8(c.code)), 0);
    const QString path = dir.filePath(QStringLiteral("p.c"));
    ASSERT_EQ(src.BuildCCodeFile(path), 0);
    const QByteArray bytes = ReadBytes(path);
    const QByteArray from("/* Global Function Prototypes */\r\n");
    const QByteArray to("/* Global Functions */\r\n");
    const qsizetype start = bytes.indexOf(from) + from.size();
    EXPECT_EQ(bytes.mid(start, bytes.indexOf(to) - start), QByteArray(c.prototypes));
    // The function itself goes in whole, as one line.
    const qsizetype body = bytes.indexOf(to) + to.size();
    // The expected bytes are Latin-1, so an accented letter that takes two bytes in the table's
    // UTF-8 is a single byte in the file.
    EXPECT_EQ(bytes.mid(body, bytes.indexOf("\n\r\n/* Event Code */") - body), QString::fromUtf8(c.code).toLatin1() + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Prototype,
    ::testing::Values(PrototypeCase{"editorLayout", "void Tick(void)\n{\n\n}", "void Tick(void);\r\n"},
                      PrototypeCase{"blankBrace", "int f() {\n}", "int f();\r\n"},
                      PrototypeCase{"directBrace", "int f(){\n}", "int f(;\r\n"},
                      PrototypeCase{"noBrace", "int f(void)", "int f(void);\r\n"},
                      PrototypeCase{"empty", "", ";\r\n"},
                      PrototypeCase{"secondCharacter", "x{", ";\r\n"},
                      PrototypeCase{"braceInComment", "/* { */ int f()\n{}", "/*;\r\n"},
                      PrototypeCase{"crLfHeader", "int f()\r\n{\r\n}", "int f()\r;\r\n"},
                      PrototypeCase{"codePage", "int caf\u00e9(void)\n{}", "int caf\xe9(void);\r\n"}),
    [](const ::testing::TestParamInfo<PrototypeCase> &info) { return std::string(info.param.what); });

TEST_F(CSource, FunctionsInIndexOrderWithoutSeparators)
{
    // Added as b and then a, so that sorting by name would show up as a different order.
    src.AddFunction(QStringLiteral("b"), QString(), QStringLiteral("void b(void)\n{}"));
    src.AddFunction(QStringLiteral("a"), QString(), QStringLiteral("void a(void)\n{}"));
    ASSERT_EQ(src.BuildCCodeFile(Path("o.c")), 0);
    const QByteArray bytes = ReadBytes(Path("o.c"));
    EXPECT_EQ(Between(bytes, "/* Global Function Prototypes */\r\n", "/* Global Functions */"),
              QByteArray("void b(void);\r\nvoid a(void);\r\n"));
    // The last "\n\r\n" belongs to the frame; between the two functions there is nothing but the
    // line end that follows each text.
    EXPECT_EQ(Between(bytes, "/* Global Functions */\r\n", "/* Event Code */"),
              QByteArray("void b(void)\n{}\r\nvoid a(void)\n{}\r\n\n\r\n"));
}

TEST_F(CSource, EventTextsGoInVerbatimAnEmptyOneAsAnEmptyLine)
{
    src.UpdateEventCodeByIndex(0, QString());
    // This text brings its own line feed, which is kept and followed by the usual line end, giving
    // "}\n\r\n".
    src.UpdateEventCodeByIndex(2, QStringLiteral("void OnKey(char character){}\n"));
    src.UpdateEventCodeByIndex(8, QString());
    src.UpdateVarCode(QString());
    ASSERT_EQ(src.BuildCCodeFile(Path("e.c")), 0);
    const QByteArray bytes = ReadBytes(Path("e.c"));
    EXPECT_TRUE(bytes.contains("/* Event Code */\r\n\r\nvoid OnFrame(DataFrame *frame, uchar channel)\n{\n\n}\r\n"
                               "void OnKey(char character){}\n\r\nvoid OnStart"));
    EXPECT_TRUE(bytes.contains("void OnSerial(const void * data, unsigned short datacount)\n{\n\n}\r\n\r\n"
                               "int main(int argc, char *argv[]) \r\n{\r\ninitialize(argc,argv);\r\nEventLoop();\r\n"
                               "return 0;\r\n}\r\n"));
    EXPECT_TRUE(bytes.endsWith("return 0;\r\n}\r\n"));
    EXPECT_TRUE(bytes.contains("/* Global Variables */\r\n\n\r\n\r\n\n\r\n/* Global Function Prototypes */"));
}

TEST_F(CSource, AFunctionThatBeginsWithABraceFailsAndKeepsTheOldFile)
{
    const QByteArray old("int old;\r\n");
    ASSERT_TRUE(WriteBytes(Path("old.c"), old));
    // The good function comes first, so the failure happens only after part of the output could
    // already have been produced; the old file must survive that as well.
    src.AddFunction(QStringLiteral("ok"), QString(), QStringLiteral("void ok(void)\n{}"));
    src.AddFunction(QStringLiteral("bad"), QString(), QStringLiteral("{ body(); }"));
    EXPECT_EQ(src.BuildCCodeFile(Path("old.c")), 6);
    EXPECT_EQ(ReadBytes(Path("old.c")), old);
    // The same failure must not leave an empty or partial file where there was none.
    EXPECT_EQ(src.BuildCCodeFile(Path("new.c")), 6);
    EXPECT_FALSE(QFile::exists(Path("new.c")));
}

TEST_F(CSource, ALongerExistingFileIsReplacedWhole)
{
    // Much longer than the generated source, so bytes left over behind the new end would be
    // noticed.
    ASSERT_TRUE(WriteBytes(Path("long.c"), QByteArray(50000, '#')));
    ASSERT_EQ(src.BuildCCodeFile(Path("long.c")), 0);
    EXPECT_EQ(ReadBytes(Path("long.c")), ReadBytes(FixturePath("init.c")));
}

TEST_F(CSource, AFileThatCannotBeWrittenFailsAndKeepsItsBytes)
{
    EXPECT_EQ(src.BuildCCodeFile(Path("missing/x.c")), 6);
    const QByteArray old("int old;\r\n");
    ASSERT_TRUE(WriteBytes(Path("ro.c"), old));
    // Relies on permission bits being enforced for the user who runs the tests; root is not held
    // back by them.
    ASSERT_TRUE(QFile::setPermissions(Path("ro.c"), QFileDevice::ReadOwner));
    EXPECT_EQ(src.BuildCCodeFile(Path("ro.c")), 6);
    EXPECT_EQ(ReadBytes(Path("ro.c")), old);
    // Gives the write permission back before the temporary folder is cleared away.
    QFile::setPermissions(Path("ro.c"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(CSource, GenerationChangesNothingInTheModel)
{
    // The stored prototype "p" differs from the code's header, so a generator that wrote its cut
    // prototype back into the model would be caught.
    src.AddFunction(QStringLiteral("f"), QStringLiteral("p"), QStringLiteral("void f(void)\n{}"));
    ASSERT_EQ(src.BuildCCodeFile(Path("m.c")), 0);
    QString proto;
    QString code;
    src.GetFunctionByIndex(0, proto, code);
    EXPECT_EQ(proto, QStringLiteral("p"));
    EXPECT_EQ(code, QStringLiteral("void f(void)\n{}"));
}

} // namespace
