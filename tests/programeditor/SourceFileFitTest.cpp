// What the program source file can carry: a source whose names and texts read back as they are saves and opens
// again the same, each text in its own section; one that would read back otherwise is not written, and the
// earlier file stays. Line ends: lone CR, CR LF (and a lone LF inside a text) read the same way every time.

#include "ProgramEditorFiles.h"
#include "model/StvSrcObj.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class SourceFit : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

void ExpectSameSource(const StvSrcObj &a, const StvSrcObj &b)
{
    QString x;
    QString y;
    a.GetVarCode(x);
    b.GetVarCode(y);
    EXPECT_EQ(Show(x), Show(y));
    ASSERT_EQ(a.GetFunctionCount(), b.GetFunctionCount());
    for (int i = 0; i < a.GetFunctionCount(); ++i) {
        QString na, nb, pa, pb;
        a.GetFuncName(i, na);
        b.GetFuncName(i, nb);
        EXPECT_EQ(Show(na), Show(nb));
        a.GetFunctionByIndex(i, pa, x);
        b.GetFunctionByIndex(i, pb, y);
        EXPECT_EQ(Show(pa), Show(pb)) << Show(na);
        EXPECT_EQ(Show(x), Show(y)) << Show(na);
    }
    for (int e = 0; e < StvSrcObj::EventCount; ++e) {
        a.GetEventCodeByIndex(e, x);
        b.GetEventCodeByIndex(e, y);
        EXPECT_EQ(Show(x), Show(y)) << e;
    }
}

struct Refused {
    const char *what;
    std::function<void(StvSrcObj &)> make;
};

// Each source holds one name or text that the file would end early, split or read into another section.
TEST_F(SourceFit, ASourceTheFileCannotCarryIsNotWrittenAndTheEarlierFileStays)
{
    const Refused cases[] = {
        {"a name with a comma", [](StvSrcObj &s) { s.AddFunction(QStringLiteral("a,b"), QString(), QString()); }},
        {"a name with a CR", [](StvSrcObj &s) { s.AddFunction(QStringLiteral("a\rb"), QString(), QString()); }},
        {"global references ending at their line", [](StvSrcObj &s) { s.UpdateVarCode(QStringLiteral("[GFuncs]")); }},
        {"global references with the line after a CR LF",
         [](StvSrcObj &s) { s.UpdateVarCode(QStringLiteral("int a;\r\n[GFuncs]\r\nint b;")); }},
        {"a prototype's second line holding the body key",
         [](StvSrcObj &s) { s.AddFunction(QStringLiteral("f"), QStringLiteral("p\r\nx funcbody=y"), QString()); }},
        {"a function's code holding the next function's header",
         [](StvSrcObj &s) {
             s.AddFunction(QStringLiteral("f"), QString(), QStringLiteral("a\r\n[g]\r\nb"));
             s.AddFunction(QStringLiteral("g"), QString(), QStringLiteral("c"));
         }},
        {"the last function's code holding its own header",
         [](StvSrcObj &s) { s.AddFunction(QStringLiteral("f"), QString(), QStringLiteral("a\r\n[f]")); }},
        {"a function's code holding the event section",
         [](StvSrcObj &s) { s.AddFunction(QStringLiteral("f"), QString(), QStringLiteral("a\r\n[EventCode]")); }},
        {"a function's code holding the end marker",
         [](StvSrcObj &s) { s.AddFunction(QStringLiteral("f"), QString(), QStringLiteral("a\r\n[EndPSF]")); }},
        {"an event's code holding the next event's header",
         [](StvSrcObj &s) { s.UpdateEventCodeByIndex(1, QStringLiteral("x\r\n[OnKey]\r\ny")); }},
        {"an event's code after a lone CR holding the next event's header",
         [](StvSrcObj &s) { s.UpdateEventCodeByIndex(1, QStringLiteral("x\r[OnKey]")); }},
        {"OnMsg's code holding its own header",
         [](StvSrcObj &s) { s.UpdateEventCodeByIndex(8, QStringLiteral("x\r\n[OnMsg]")); }},
        {"an event's code holding the end marker",
         [](StvSrcObj &s) { s.UpdateEventCodeByIndex(0, QStringLiteral("x\r\n[EndPSF]\r\ny")); }},
    };
    const QString path = Path("kept.psf");
    for (const Refused &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(path, "earlier"));
        StvSrcObj src;
        src.Init();
        c.make(src);
        EXPECT_FALSE(src.FitsTheFile());
        EXPECT_EQ(src.SaveFile(path), 65535);
        EXPECT_EQ(ReadBytes(path), QByteArray("earlier"));
    }
}

// Lines that look like headers but end nothing where they stand stay where they are.
TEST_F(SourceFit, LinesThatEndNothingWhereTheyStandSaveAndComeBack)
{
    StvSrcObj src;
    src.Init();
    src.UpdateVarCode(QStringLiteral("[GVars]\r\n[FuncCode]\r\n[OnKey]\r\n"));
    src.AddFunction(QStringLiteral("f"), QStringLiteral("FuncBody= on the key's own line"),
                    QStringLiteral("[OnKey]\r\n[h]\r\n[GFuncs]"));
    src.AddFunction(QStringLiteral("g"), QStringLiteral("int g(void);\r\n"), QStringLiteral("[f]\r\nx\n[EndPSF]"));
    src.UpdateEventCodeByIndex(0, QStringLiteral("[OnKey]\r\n[OnError]\r\n[EventCode]"));
    src.UpdateEventCodeByIndex(8, QStringLiteral("[OnSerial]\r\n"));
    ASSERT_TRUE(src.FitsTheFile());
    ASSERT_EQ(src.SaveFile(Path("a.psf")), 0);
    StvSrcObj again;
    ASSERT_EQ(again.LoadFile(Path("a.psf")), 0);
    ExpectSameSource(src, again);
    ASSERT_EQ(again.SaveFile(Path("b.psf")), 0);
    EXPECT_EQ(ReadBytes(Path("b.psf")), ReadBytes(Path("a.psf")));
}

// A lone CR in a text is written as the CR LF the reader makes of it: the file that comes back saves to the same
// bytes.
TEST_F(SourceFit, ALoneCrIsWrittenAsCrLf)
{
    StvSrcObj src;
    src.Init();
    src.UpdateEventCodeByIndex(2, QStringLiteral("a\rb\r"));
    ASSERT_EQ(src.SaveFile(Path("a.psf")), 0);
    EXPECT_TRUE(ReadBytes(Path("a.psf")).contains("[OnKey]\r\nFuncBody=a\r\nb\r\n\r\n[OnStart]\r\n"));
    StvSrcObj again;
    ASSERT_EQ(again.LoadFile(Path("a.psf")), 0);
    QString code;
    again.GetEventCodeByIndex(2, code);
    EXPECT_EQ(Show(code), "a\r\nb\r\n");
    ASSERT_EQ(again.SaveFile(Path("b.psf")), 0);
    EXPECT_EQ(ReadBytes(Path("b.psf")), ReadBytes(Path("a.psf")));
}

// The same source with its lines ended by lone CRs or by CR LF reads as the same source; the lone LFs inside the
// code texts stay in their lines either way.
TEST_F(SourceFit, LoneCrAndCrLfFilesReadTheSame)
{
    for (const char *fixture : {"two-functions.psf", "full.psf", "code-markers.psf"}) {
        SCOPED_TRACE(fixture);
        const QByteArray crlf = ReadBytes(FixturePath(fixture));
        QByteArray loneCr = crlf;
        loneCr.replace("\r\n", "\r");
        ASSERT_TRUE(WriteBytes(Path("crlf.psf"), crlf));
        ASSERT_TRUE(WriteBytes(Path("cr.psf"), loneCr));
        StvSrcObj a;
        StvSrcObj b;
        ASSERT_EQ(a.LoadFile(Path("crlf.psf")), 0);
        ASSERT_EQ(b.LoadFile(Path("cr.psf")), 0);
        ExpectSameSource(a, b);
        ASSERT_EQ(b.SaveFile(Path("saved.psf")), 0);
        ASSERT_EQ(a.SaveFile(Path("saved-crlf.psf")), 0);
        EXPECT_EQ(ReadBytes(Path("saved.psf")), ReadBytes(Path("saved-crlf.psf")));
    }
}

// Lines after the end marker belong to no event: the events after the one it ended keep their defaults, and no
// event takes the ended event's lines (with the next header among them), which the next save and load would have
// moved into yet another event.
TEST_F(SourceFit, TheEndMarkerEndsTheEventsAndNothingMoves)
{
    const QByteArray file = "[GVars]\r[GFuncs]\rNumFuncs= 0\rFuncNames=\r[FuncCode]\r[EventCode]\r"
                            "[OnError]\rFuncBody=e0\r[OnKey]\rk\r[EndPSF]\r[OnFrame]\rFuncBody=late\r[EndPSF]\r";
    ASSERT_TRUE(WriteBytes(Path("end.psf"), file));
    StvSrcObj src;
    ASSERT_EQ(src.LoadFile(Path("end.psf")), 0);
    QString code;
    src.GetEventCodeByIndex(0, code);
    EXPECT_EQ(Show(code), "e0\r\n[OnKey]\r\nk");
    for (int e = 1; e < StvSrcObj::EventCount; ++e) {
        src.GetEventCodeByIndex(e, code);
        EXPECT_EQ(Show(code), Show(StvSrcObj::DefaultEventCode(e))) << e;
    }
    ASSERT_EQ(src.SaveFile(Path("a.psf")), 0);
    StvSrcObj again;
    ASSERT_EQ(again.LoadFile(Path("a.psf")), 0);
    ExpectSameSource(src, again);
    ASSERT_EQ(again.SaveFile(Path("b.psf")), 0);
    EXPECT_EQ(ReadBytes(Path("b.psf")), ReadBytes(Path("a.psf")));
}

// A function dropped as a second of its name (or not added before an end marker) makes the function before it
// the last: its code, read up to the dropped function's header, may hold its own header, which would end it the
// next time. Such a file is refused, as the load's result says; the same file without that line opens.
TEST_F(SourceFit, AFileWhoseNextSaveWouldMoveLinesIsRefused)
{
    const QByteArray head = "[GVars]\r\n[GFuncs]\r\nNumFuncs= 3\r\nFuncNames=a,b,A\r\n[FuncCode]\r\n[a]\r\n"
                            "ProtoType=\r\nFuncBody=x\r\n[b]\r\nProtoType=\r\nFuncBody=y\r\n";
    const QByteArray tail = "[A]\r\nProtoType=\r\nFuncBody=z\r\n[EventCode]\r\n[OnError]\r\nFuncBody=e\r\n[EndPSF]\r\n";
    ASSERT_TRUE(WriteBytes(Path("twin.psf"), head + "[b]\r\n" + tail));
    StvSrcObj src;
    EXPECT_EQ(src.LoadFile(Path("twin.psf")), 2);
    ASSERT_TRUE(WriteBytes(Path("twin.psf"), head + "[c]\r\n" + tail));
    ASSERT_EQ(src.LoadFile(Path("twin.psf")), 0);
    ASSERT_EQ(src.GetFunctionCount(), 2);
    QString protoType;
    QString code;
    src.GetFunctionByIndex(1, protoType, code);
    EXPECT_EQ(Show(code), "y\r\n[c]");
}

// The count is read from its place after the key, 9 characters into the line: a hand-edited line with the key
// further in, or a second "=", reads no count.
TEST_F(SourceFit, AHandEditedCountLineIsReadFromTheKeysPlace)
{
    const struct {
        const char *line;
        int result;
        int functions;
    } cases[] = {
        {"NumFuncs= 1", 0, 1}, {"numfuncs=1", 0, 1},  {" NumFuncs= 1", 2, 0},
        {"NumFuncs==1", 2, 0}, {"xNumFuncs=1", 2, 0}, {"NumFuncs= 1=", 2, 0},
    };
    for (const auto &c : cases) {
        const QByteArray text = QByteArray("[GVars]\r\n[GFuncs]\r\n") + c.line +
                                "\r\nFuncNames=a\r\n[FuncCode]\r\n[a]\r\nProtoType=\r\nFuncBody=void a(void){}\r\n"
                                "[EventCode]\r\n[OnError]\r\nFuncBody=x\r\n[EndPSF]\r\n";
        ASSERT_TRUE(WriteBytes(Path("count.psf"), text));
        StvSrcObj src;
        EXPECT_EQ(src.LoadFile(Path("count.psf")), c.result) << c.line;
        EXPECT_EQ(src.GetFunctionCount(), c.functions) << c.line;
    }
}

} // namespace
