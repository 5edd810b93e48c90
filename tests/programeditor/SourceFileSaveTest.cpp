// Writing the program source file: the exact bytes, and a failed write that leaves the old file whole.

#include "ProgramEditorFiles.h"
#include "model/StvSrcObj.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Each test starts from a freshly initialised source, saves it into its own temporary folder and
// compares the bytes on disk with a golden fixture or a spelled-out part. The failure tests first
// put something in the way, such as a read-only file or a folder, then expect 65535 and what was
// there before unchanged. SetUp must call Init first, because functions cannot be added to a
// source without it.
class SourceFileSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(src.Init(), 0);
    }
    QString Path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    StvSrcObj src;
};

TEST_F(SourceFileSave, InitsFileIsTheGoldenBytes)
{
    ASSERT_EQ(src.SaveFile(Path("init.psf")), 0);
    EXPECT_EQ(ReadBytes(Path("init.psf")), ReadBytes(FixturePath("init.psf")));
}

TEST_F(SourceFileSave, AnEmptyListWritesCountZeroAndTheNamesKeyAlone)
{
    ASSERT_EQ(src.SaveFile(Path("empty.psf")), 0);
    const QByteArray bytes = ReadBytes(Path("empty.psf"));
    // With no functions both keys are still written, the count with a blank after "=", and
    // [EventCode] follows [FuncCode] directly.
    EXPECT_TRUE(bytes.contains("\r\n[GFuncs]\r\nNumFuncs= 0\r\nFuncNames=\r\n[FuncCode]\r\n[EventCode]\r\n"));
    EXPECT_TRUE(bytes.startsWith("[BeginPSF]\r\nComment= Do not modify this file! Doing so will produce unpredictable "
                                 "results!!!\r\nFileName=\r\n[GVars]\r\n"));
    EXPECT_TRUE(bytes.endsWith("FuncBody=void OnMsg(char * string){}\r\n[EndPSF]\r\n"));
}

TEST_F(SourceFileSave, TwoFunctionsAndEditedTextsAreTheGoldenBytes)
{
    src.UpdateVarCode(QStringLiteral("#include <string.h>\nint counter;"));
    ASSERT_EQ(src.AddFunction(QStringLiteral("Tick"), QString(), QStringLiteral("void Tick(void)\n{\n\n}")), 0);
    // The accented letter and the euro sign each take one byte in Windows-1252, and the lone LFs
    // inside the texts have to reach the file unchanged.
    ASSERT_EQ(src.AddFunction(QStringLiteral("Mix"), QStringLiteral("int Mix(int a);"),
                              QStringLiteral("int Mix(int a) {\n\treturn a * 2; /* caf\u00e9 \u20ac */\n}")),
              0);
    src.UpdateEventCodeByIndex(1, QStringLiteral("void OnFrame(DataFrame *frame, uchar channel)\n{\n\tTick();\n}"));
    ASSERT_EQ(src.SaveFile(Path("two.psf")), 0);
    EXPECT_EQ(ReadBytes(Path("two.psf")), ReadBytes(FixturePath("two-functions.psf")));
}

TEST_F(SourceFileSave, CharactersOutsideTheCodePageAreQuestionMarks)
{
    // U+0416 has no place in the code page. U+1F600 takes two UTF-16 units in a QString but must
    // give one question mark, not two. U+0081 goes through as the byte 0x81.
    src.UpdateVarCode(QStringLiteral("a\u0416b\U0001F600c\u00ffd\u0081"));
    ASSERT_EQ(src.SaveFile(Path("q.psf")), 0);
    // The literal is split after \xff because the "d" that follows is a hex digit and would be
    // read as part of the escape.
    EXPECT_TRUE(ReadBytes(Path("q.psf")).contains("[GVars]\r\na?b?c\xff" "d\x81\r\n[GFuncs]"));
}

TEST_F(SourceFileSave, AnExistingLongerFileIsReplacedWhole)
{
    // The old file is longer than the new one, so writing over its start without cutting it off
    // would leave a tail of x and fail the comparison.
    ASSERT_TRUE(WriteBytes(Path("old.psf"), QByteArray(20000, 'x')));
    ASSERT_EQ(src.SaveFile(Path("old.psf")), 0);
    EXPECT_EQ(ReadBytes(Path("old.psf")), ReadBytes(FixturePath("init.psf")));
}

TEST_F(SourceFileSave, AReadOnlyTargetKeepsItsOldBytes)
{
    const QByteArray old("the user's source\r\n");
    ASSERT_TRUE(WriteBytes(Path("ro.psf"), old));
    ASSERT_TRUE(QFile::setPermissions(Path("ro.psf"), QFileDevice::ReadOwner | QFileDevice::ReadUser));
    EXPECT_EQ(src.SaveFile(Path("ro.psf")), 65535);
    EXPECT_EQ(ReadBytes(Path("ro.psf")), old);
    // The target must be the only file left in the folder: a failed save leaves no partly written
    // file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ro.psf"});
    QFile::setPermissions(Path("ro.psf"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(SourceFileSave, AMissingFolderOrAFolderInPlaceOfTheFileFails)
{
    // SaveFile does not create missing folders.
    EXPECT_EQ(src.SaveFile(Path("missing/x.psf")), 65535);
    EXPECT_FALSE(QFile::exists(Path("missing")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.psf")));
    EXPECT_EQ(src.SaveFile(Path("folder.psf")), 65535);
    EXPECT_TRUE(QFileInfo(Path("folder.psf")).isDir());
}

TEST_F(SourceFileSave, AFolderWithoutWriteRightKeepsTheOldFile)
{
    // Permission bits on a folder do not stop the root user, so the save would not be refused
    // there.
    if (geteuid() == 0) {
        GTEST_SKIP() << "an administrator writes into any folder";
    }
    const QByteArray old("old\r\n");
    ASSERT_TRUE(WriteBytes(Path("f.psf"), old));
    // The file keeps its own write permission; only the folder loses its own. Nothing new can be
    // created in it, and the save has to fail rather than write into the old file directly.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(src.SaveFile(Path("f.psf")), 65535);
    // The rights go back before the bytes are compared, because the temporary folder cannot be
    // emptied without them. The save above is checked with EXPECT, so this line runs even when
    // that check fails.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(ReadBytes(Path("f.psf")), old);
}

TEST_F(SourceFileSave, SavingChangesNothingInTheModel)
{
    src.AddFunction(QStringLiteral("a"), QStringLiteral("p"), QStringLiteral("c"));
    ASSERT_EQ(src.SaveFile(Path("a.psf")), 0);
    QString proto;
    QString code;
    ASSERT_EQ(src.GetFunctionByIndex(0, proto, code), 0);
    EXPECT_EQ(proto, QStringLiteral("p"));
    EXPECT_EQ(code, QStringLiteral("c"));
    EXPECT_EQ(src.GetFunctionCount(), 1);
}

} // namespace
