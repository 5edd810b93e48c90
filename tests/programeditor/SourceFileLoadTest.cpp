// Reading the program source file: the result and the model for whole, damaged and partial files.

#include "ProgramEditorFiles.h"
#include "model/StvSrcObj.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <vector>

namespace {

// Fixture files are loaded into a StvSrcObj that already holds other content, and the result code
// and the model are compared with table rows. ExpectModel walks the functions and events through
// the index lookups and asks ExpectedEvent for the event texts, so the names here must stand in
// the order of the model's event indexes. The later tests write small files into a temporary
// folder for round trips, count texts and read failures. A result of 2 does not mean an empty
// model: rows with that result also state what was kept.
const char *const kEventNames[StvSrcObj::EventCount] = {"OnError", "OnFrame",   "OnKey",    "OnStart", "OnStop",
                                                         "OnTimer", "OnTrigger", "OnSerial", "OnMsg"};

// One expected function, in list order; the texts are compared with what Show returns for the
// model's strings.
struct Function {
    const char *name;
    const char *protoType;
    const char *code;
};

// Event code texts: nullptr for the default of Init, "simple" for the one-line "void OnX(){}" of the fixtures.
constexpr const char *kSimple = "simple";

// One row of the table: the file to load, the result and the model after it. The events list needs
// nine entries, because ExpectModel indexes it up to EventCount without looking at its size.
struct LoadCase {
    const char *fixture;
    int result;
    const char *varCode;
    std::vector<Function> functions;
    std::vector<const char *> events;
};

// One entry for each event. The length is written out here and in kAllSimple, so both change
// together with EventCount.
const std::vector<const char *> kAllDefault(9, nullptr);
const std::vector<const char *> kAllSimple(9, kSimple);

QString ExpectedEvent(const char *text, int index)
{
    // A null entry asks for the model's own default, so it shows only that the load left that
    // event at its default, not what the default text says.
    if (text == nullptr) {
        return StvSrcObj::DefaultEventCode(index);
    }
    // This compares addresses, not characters: a row has to use kSimple itself, since another
    // literal spelled "simple" need not have the same address. Index 2, for example, then gives
    // "void OnKey(){}".
    if (text == kSimple) {
        return QStringLiteral("void %1(){}").arg(QLatin1String(kEventNames[index]));
    }
    return QString::fromUtf8(text);
}

void ExpectModel(const StvSrcObj &src, const LoadCase &c)
{
    QString text;
    src.GetVarCode(text);
    EXPECT_EQ(Show(text), c.varCode);
    // The counts must agree before the loop indexes c.functions. On a mismatch the assertion
    // returns from this helper, so the functions and events of that row are not compared.
    ASSERT_EQ(src.GetFunctionCount(), static_cast<int>(c.functions.size()));
    for (int i = 0; i < src.GetFunctionCount(); ++i) {
        QString name;
        QString proto;
        QString code;
        src.GetFuncName(i, name);
        src.GetFunctionByIndex(i, proto, code);
        EXPECT_EQ(Show(name), c.functions[i].name) << "function " << i;
        EXPECT_EQ(Show(proto), c.functions[i].protoType) << "function " << i;
        EXPECT_EQ(Show(code), c.functions[i].code) << "function " << i;
    }
    for (int e = 0; e < StvSrcObj::EventCount; ++e) {
        src.GetEventCodeByIndex(e, text);
        EXPECT_EQ(Show(text), Show(ExpectedEvent(c.events[e], e))) << kEventNames[e];
    }
}

class LoadFile : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(LoadFile, GivesItsResultAndModel)
{
    const LoadCase &c = GetParam();
    StvSrcObj src;
    src.Init();
    // Whatever was held before the load is gone, also when the load fails.
    src.AddFunction(QStringLiteral("before"), QString(), QString());
    // Index 8 is OnMsg, the last event. Loads that stop in an earlier section do not reach it, yet
    // the kAllDefault rows expect its default text, so this text must be gone even then.
    src.UpdateEventCodeByIndex(8, QStringLiteral("before"));
    EXPECT_EQ(src.LoadFile(FixturePath(c.fixture)), c.result);
    ExpectModel(src, c);
}

// Hands the list back unchanged; in a row it marks the braced texts as the nine event entries.
std::vector<const char *> Events(std::vector<const char *> events)
{
    return events;
}

// Shared by the two rows that end during or after OnKey, where the first two events were read in
// full and the later ones keep their defaults.
const char *const kFullOnError = "void OnError(uchar c, uchar t)\r\n{ g = 1; }";
const char *const kFullOnFrame = "void OnFrame(DataFrame *f, uchar c){}";

// The rows fix how much survives a stop. In count2-names5.psf the model has two functions and the
// lines from [c] on stay in b's code, with result 0. In count5-names3.psf three functions are
// kept, but the result is 2 and the events stay at their defaults. With missing.psf the default
// global text remains, while no-gvars.psf, which could be read, leaves that text empty. A row can
// also fail with every event read, as after-onmsg.psf does.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFile,
    ::testing::Values(
        LoadCase{"full.psf", 0, "int g;", {{"f", "", "void f(void)\r\n{\r\n}"}}, kAllSimple},
        LoadCase{"no-header-lines.psf", 0, "int g;", {{"f", "", "void f(void)\r\n{\r\n}"}}, kAllSimple},
        LoadCase{"missing.psf", 2, "/* ... include ... */\n\n/* ... variables ...*/\n", {}, kAllDefault},
        LoadCase{"no-gvars.psf", 2, "", {}, kAllDefault},
        LoadCase{"ends-in-onkey.psf",
                 2,
                 "int g;",
                 {},
                 Events({kFullOnError, kFullOnFrame, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr})},
        LoadCase{"endpsf-after-onkey.psf",
                 0,
                 "int g;",
                 {},
                 Events({kFullOnError, kFullOnFrame, "void OnKey(char k)\r\n{\r\n}", nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr})},
        LoadCase{"endpsf-in-functions.psf", 2, "int g;", {{"a", "", "void a(void){}"}}, kAllDefault},
        LoadCase{"bad-count.psf", 2, "int g;\r\nint h;", {}, kAllDefault},
        LoadCase{"header-case.psf",
                 0,
                 "int g;",
                 {{"f", "", "void f(void){}"}},
                 Events({"void OnError(uchar c, uchar t){}\r\n[onframe]", "=void OnFrame(DataFrame *f, uchar c){}",
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr})},
        LoadCase{"second-gfuncs.psf", 0, "int g;", {{"f", "", "void f(void){}"}}, kAllSimple},
        LoadCase{"code-markers.psf",
                 0,
                 "int g;",
                 {{"a", "", "void a(void)\r\n[GVars]\r\n[FuncCode]\r\n[OnError]\r\nProtoType=\r\n[a]\r\n[EndPSF2]\r\n}"},
                  {"b", "", "void b(void)\r\n[GFuncs]\r\n[b ]\r\n}"}},
                 kAllSimple},
        LoadCase{"onmsg-marker.psf",
                 2,
                 "",
                 {},
                 Events({kSimple, kSimple, kSimple, kSimple, kSimple, kSimple, kSimple, kSimple,
                         "void OnMsg(char *s)\r\n{"})},
        LoadCase{"prototype-funcbody.psf",
                 0,
                 "",
                 {{"f", "int f(void);", "dy=x */\r\nint f(void)\r\n{ return 0; }"}},
                 kAllSimple},
        LoadCase{"case-twins.psf", 0, "", {{"Foo", "", "void Foo(void){}"}}, kAllSimple},
        LoadCase{"count-zero.psf", 0, "", {}, kAllSimple},
        LoadCase{"count5-names3.psf",
                 2,
                 "",
                 {{"a", "", "void a(void){}"}, {"b", "", "void b(void){}"}, {"c", "", "void c(void){}"}},
                 kAllDefault},
        LoadCase{"count2-names5.psf",
                 0,
                 "",
                 {{"a", "", "void a(void){}"}, {"b", "", "void b(void){}\r\n[c]\r\nProtoType=\r\nFuncBody=void c(void){}"}},
                 kAllSimple},
        LoadCase{"line-ends.psf", 0, "one\r\ntwo\nstill two", {}, kAllSimple},
        LoadCase{"windows1252.psf",
                 0,
                 "/* \u00e9 \u20ac \u00ff */",
                 {{"caf\u00e9", "", "void caf\u00e9(void){ /* \u00ff\u20ac */ }"}},
                 kAllSimple},
        LoadCase{"huge-count.psf", 2, "", {{"a", "", "void a(void){}"}}, kAllDefault},
        LoadCase{"count-too-big.psf", 2, "", {}, kAllDefault},
        LoadCase{"count-negative.psf", 0, "", {}, kAllSimple},
        LoadCase{"two-counts.psf", 2, "", {{"", "", "void x(void){}"}}, kAllDefault},
        LoadCase{"init.psf", 0, "/* ... include ... */\n\n/* ... variables ...*/\n", {}, kAllDefault},
        LoadCase{"strays.psf",
                 0,
                 "",
                 {{"f", "p", "c"}},
                 Events({"e0", kSimple, kSimple, kSimple, kSimple, kSimple, kSimple, kSimple, kSimple})},
        LoadCase{"trailing-after-endpsf.psf",
                 0,
                 "",
                 {},
                 Events({"e0", "e1", "e2", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr})},
        LoadCase{"after-onmsg.psf", 2, "", {}, kAllSimple},
        LoadCase{"endpsf-then-more.psf",
                 0,
                 "int g;",
                 {{"a", "", "void a(void){}"}, {"c", "", "void b(void){}\r\nx"}},
                 kAllSimple},
        LoadCase{"recount.psf", 2, "", {}, kAllDefault},
        LoadCase{"no-count.psf", 0, "", {}, kAllSimple}),
    [](const ::testing::TestParamInfo<LoadCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name and needs
        // each name to be unique. "no-header-lines.psf" becomes "noheaderlines", so two fixtures
        // that differ only in their hyphens would clash.
        std::string name;
        // The loop ends at the first dot and has no test for the end of the string, so every
        // fixture name in the table must contain a dot.
        for (const char *p = info.param.fixture; *p != '.'; ++p) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (std::isalnum(static_cast<unsigned char>(*p))) {
                name += *p;
            }
        }
        return name;
    });

// GoogleTest builds a new object for each test, so each one has its own folder, which
// QTemporaryDir removes afterwards. A failed assertion in SetUp keeps the test body from running
// without a folder.
class LoadedFile : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

// A file the writer made is read as the texts it was given: loaded and saved again, it is the same bytes.
TEST_F(LoadedFile, AWrittenFileReadsBackToTheSameBytes)
{
    // The comparison is byte for byte, so a fixture belongs in this list only if it is already
    // laid out exactly as SaveFile writes.
    for (const char *fixture : {"init.psf", "two-functions.psf", "full.psf", "windows1252.psf"}) {
        StvSrcObj src;
        ASSERT_EQ(src.LoadFile(FixturePath(fixture)), 0) << fixture;
        ASSERT_EQ(src.SaveFile(Path("again.psf")), 0);
        EXPECT_EQ(ReadBytes(Path("again.psf")), ReadBytes(FixturePath(fixture))) << fixture;
    }
}

TEST_F(LoadedFile, ALoneCrComesBackAsCrLf)
{
    StvSrcObj src;
    src.Init();
    src.UpdateVarCode(QStringLiteral("a\rb\nc"));
    ASSERT_EQ(src.SaveFile(Path("cr.psf")), 0);
    // Loading into the same object still proves the round trip: the held text has a lone CR, so
    // the expected CR LF can only have come from the file. Five characters go in and six come
    // back, because the lone LF stays as it is.
    ASSERT_EQ(src.LoadFile(Path("cr.psf")), 0);
    QString text;
    src.GetVarCode(text);
    EXPECT_EQ(Show(text), "a\r\nb\nc");
}

TEST_F(LoadedFile, AnEmptyFileAndAFileOfOneCrFail)
{
    // No bytes at all, a single empty line, and a section header with nothing after it.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("\r"), QByteArray("[GVars]")}) {
        ASSERT_TRUE(WriteBytes(Path("e.psf"), bytes));
        StvSrcObj src;
        EXPECT_EQ(src.LoadFile(Path("e.psf")), 2);
        QString text = QStringLiteral("x");
        src.GetVarCode(text);
        // These files could be read, so the global text ends up empty, not at its default as it
        // does when reading itself fails. The "x" set before shows that GetVarCode overwrites its
        // argument.
        EXPECT_EQ(text, QString());
        EXPECT_EQ(src.GetFunctionCount(), 0);
    }
}

// The count line: blanks before the number, a sign, the 32-bit range; anything else fails the load.
TEST_F(LoadedFile, CountTexts)
{
    // The limits are exact: 2147483648 is one past the largest 32-bit value and fails, while
    // -2147483648 still fits. A negative count is no error; it gives no functions and result 0.
    // Blanks may stand before the number, but "1 " with one after it fails.
    const struct {
        const char *count;
        int result;
        int functions;
    } cases[] = {
        {" 1", 0, 1},  {"1", 0, 1},    {"   1", 0, 1},       {"+1", 0, 1},          {"-9", 0, 0},
        {" 0", 0, 0},  {"-0", 0, 0},   {"", 2, 0},          {" ", 2, 0},           {"1 ", 2, 0},
        {"1x", 2, 0},  {"x", 2, 0},    {"--1", 2, 0},       {"- 1", 2, 0},         {"2147483648", 2, 0},
        {"-2147483649", 2, 0},         {"-2147483648", 0, 0}, {"9999999999", 2, 0}, {"0x1", 2, 0},
    };
    for (const auto &c : cases) {
        // Every case gets the same whole file with one function, so only the count text decides
        // the outcome. With a count of 0 the [a] section is still there, and the load must get
        // past it to the events.
        const QByteArray text = QByteArray("[GVars]\r\n[GFuncs]\r\nNumFuncs=") + c.count +
                                "\r\nFuncNames=a\r\n[FuncCode]\r\n[a]\r\nProtoType=\r\nFuncBody=void a(void){}\r\n"
                                "[EventCode]\r\n[OnError]\r\nFuncBody=x\r\n[EndPSF]\r\n";
        ASSERT_TRUE(WriteBytes(Path("count.psf"), text));
        StvSrcObj src;
        EXPECT_EQ(src.LoadFile(Path("count.psf")), c.result) << c.count;
        EXPECT_EQ(src.GetFunctionCount(), c.functions) << c.count;
    }
}

TEST_F(LoadedFile, AFileThatFailsToReadKeepsTheDefaults)
{
    // Opens, but every read of it fails.
    QFile probe(QStringLiteral("/proc/self/mem"));
    // An open alone proves nothing, since the error is set only once a read fails; the comma
    // operator makes readAll run before error is asked. Where the file is absent or reads without
    // an error, the test is skipped.
    if (!probe.open(QIODevice::ReadOnly) || (probe.readAll(), probe.error() == QFileDevice::NoError)) {
        GTEST_SKIP() << "no file here that opens and fails to read";
    }
    probe.close();
    StvSrcObj src;
    EXPECT_EQ(src.LoadFile(QStringLiteral("/proc/self/mem")), 2);
    QString text;
    src.GetVarCode(text);
    EXPECT_EQ(text, StvSrcObj::DefaultVarCode());
}

TEST_F(LoadedFile, ALoneCrAtTheStartIsAnEmptyFirstLine)
{
    // The added CR ends an empty line ahead of the first header; the load must pass over it and
    // still find the one function of full.psf.
    ASSERT_TRUE(WriteBytes(Path("cr.psf"), QByteArray("\r") + ReadBytes(FixturePath("full.psf"))));
    StvSrcObj src;
    EXPECT_EQ(src.LoadFile(Path("cr.psf")), 0);
    EXPECT_EQ(src.GetFunctionCount(), 1);
}

TEST_F(LoadedFile, AFolderCannotBeRead)
{
    StvSrcObj src;
    // A folder gives the same result as a missing file, and the default global text remains.
    EXPECT_EQ(src.LoadFile(dir.path()), 2);
    QString text;
    src.GetVarCode(text);
    EXPECT_EQ(text, StvSrcObj::DefaultVarCode());
}

} // namespace
