// The headless import (tools/db-import) refuses what it cannot do: a DBC without recognisable content, a UEF
// without a subnet, an LDF that gives no database, a target that is its own source or read-only. Each refusal
// fails with a message, and an existing target keeps its bytes.
#include "app/TavorlinApp.h"
#include "database/import/VectorHeadlessImport.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using testing_support::Messages;

namespace {

const QByteArray kOldTarget = "an earlier database: these bytes must stay";

class HeadlessImportRefusalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        Messages().Clear();
    }
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray Read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
};

TEST_F(HeadlessImportRefusalTest, RefusalTable)
{
    QByteArray binary(1024, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 151 + 7) & 0xFF);
    struct Case {
        const char *what;
        const char *source;
        QByteArray bytes;
        const char *error; // a part of the error text
        unsigned message;  // the message the reader showed (0: none)
    } cases[] = {
        {"1 KB of binary as DBC", "bin.dbc", binary, "could not be read", 63236},
        {"a letter as DBC", "letter.dbc", "Dear reader,\nthis is no DBC file.\n", "could not be read", 63236},
        {"comments only as DBC", "comments.dbc", "CM_ \"BO_ 1 X: 8 Y\";\n", "could not be read", 63236},
        {"a UEF without subnet", "nosubnet.uef", "GeneratedOn = 1\nSignalID = 1\nSignalLength = 8\n",
         "no database was written", 0},
        {"an LDF with event frames only", "events.ldf",
         "LIN_description_file;\nLIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\n"
         "LIN_speed = 19.2 kbps;\nNodes {\n  Master: CEM, 5 ms, 0.1 ms;\n  Slaves: LSM;\n}\n"
         "Signals {\n  A: 8, 0, LSM, CEM;\n}\nEvent_triggered_frames {\n  Ev1 : 0x06, X1, X2;\n}\n",
         "the LDF file", 0},
    };
    for (const Case &c : cases) {
        Messages().Clear();
        const QString source = Write(QString::fromLatin1(c.source), c.bytes);
        const QString target = Write(QStringLiteral("target.mdb"), kOldTarget);
        QString error;
        EXPECT_EQ(RunHeadlessImport(source, target, &error), 0) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << c.what << ": " << qPrintable(error);
        if (c.message != 0) {
            EXPECT_EQ(Messages().Ids(), QList<unsigned>({c.message})) << c.what;
        }
        EXPECT_EQ(Read(target), kOldTarget) << c.what;
        EXPECT_EQ(Read(source), c.bytes) << c.what;
        // No database of another name beside it (the UEF names its databases after the subnets).
        EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.mdb")}, QDir::Files),
                  QStringList({QStringLiteral("target.mdb")}))
            << c.what;
    }
}

TEST_F(HeadlessImportRefusalTest, TargetThatIsTheSourceOrReadOnlyIsRefused)
{
    const QByteArray dbc = "BO_ 100 F: 8 X\n SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n";
    const QString source = Write(QStringLiteral("x.dbc"), dbc);
    QString error;
    EXPECT_EQ(RunHeadlessImport(source, source, &error), 0);
    EXPECT_TRUE(error.contains(QLatin1String("is the source"))) << qPrintable(error);
    // The same file by another spelling of its path.
    EXPECT_EQ(RunHeadlessImport(source, m_dir.path() + QStringLiteral("/./x.dbc"), &error), 0);
    EXPECT_EQ(Read(source), dbc);

    const QString readOnly = Write(QStringLiteral("ro.mdb"), kOldTarget);
    // Read-only by its mode, whoever runs the import (a user with the rights to write it anyway included).
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    EXPECT_EQ(RunHeadlessImport(source, readOnly, &error), 0);
    EXPECT_TRUE(error.contains(QLatin1String("read-only"))) << qPrintable(error);
    EXPECT_EQ(Read(readOnly), kOldTarget);
}

// A target the system cannot reach is refused with the system's own reason; one that is no file to write (a FIFO)
// is named so. Nothing is written anywhere.
TEST_F(HeadlessImportRefusalTest, ATargetTheSystemCannotReachGivesItsReason)
{
    const QString source = Write(QStringLiteral("x.dbc"), "BO_ 100 F: 8 X\n SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n");
    const QString file = Write(QStringLiteral("plain"), "a file, not a folder");
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.mdb"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(m_dir.filePath(QStringLiteral("loop.mdb")), m_dir.filePath(QStringLiteral("loop.mdb"))));
    const struct {
        QString target;
        QString error;
    } cases[] = {
        {file + QStringLiteral("/db.mdb"),
         QStringLiteral("the target %1/db.mdb cannot be written: Not a directory").arg(file)},
        {m_dir.path(), QStringLiteral("the target %1 cannot be written: Is a directory").arg(m_dir.path())},
        {m_dir.filePath(QStringLiteral("loop.mdb")),
         QStringLiteral("the target %1 cannot be written: Too many levels of symbolic links")
             .arg(m_dir.filePath(QStringLiteral("loop.mdb")))},
        {fifo, QStringLiteral("the target %1 is not a regular file").arg(fifo)},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_EQ(RunHeadlessImport(source, c.target, &error), 0) << qPrintable(c.target);
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.mdb")}, QDir::Files | QDir::System),
              (QStringList{QStringLiteral("loop.mdb"), QStringLiteral("pipe.mdb")}));
}

TEST_F(HeadlessImportRefusalTest, AReadableFileStillImports)
{
    const QString source = Write(QStringLiteral("x.dbc"), "BO_ 100 F: 8 X\n SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n");
    const QString target = m_dir.filePath(QStringLiteral("target.mdb"));
    QString error;
    EXPECT_EQ(RunHeadlessImport(source, target, &error), 1) << qPrintable(error);
    EXPECT_TRUE(Read(target).startsWith("SQLite format 3"));
}

} // namespace
