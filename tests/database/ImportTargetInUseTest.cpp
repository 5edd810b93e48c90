// Every Import Database command refuses, as the database in use, a target that is that file under another name:
// a link to it or a path through "..". The file in use keeps every byte.
#include "app/TavorlinApp.h"
#include "lin/LdfParser.h"
#include "platform/ResString.h"

#include "ImportCommandFixture.h"
#include "ScriptedFileChooser.h"
#include "ScriptedImportDialogs.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using testing_support::Messages;

namespace {

// Runs four import commands against two other names of one file, eight rounds in all, and expects
// the same single refusal in each.
class ImportTargetInUseTest : public testing_support::ImportCommandFixture<> {
protected:
    void TearDown() override
    {
        // The application object and the parser of channel 0 outlive the test, so the path in use
        // and any LDF data are dropped before the base fixture cleans up.
        TheApp().m_strLastDatabasePath.clear();
        LdfParserOfChannel(0).Clear();
        ImportCommandFixture::TearDown();
    }
};

// Gives an empty array when the file cannot be opened. As the expected bytes are not empty, a
// database that was removed fails the comparison just as a changed one does.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ImportTargetInUseTest, AnotherNameOfTheDatabaseInUseIsRefusedByEveryImport)
{
    const QByteArray inUse = "the database in use";
    const QString last = Write(QStringLiteral("last.mdb"), inUse);
    ASSERT_TRUE(QFile::link(last, Path(QStringLiteral("link.mdb"))));
    // The folder has to exist, or the system could not resolve "sub/../last.mdb" to the database
    // at all.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("sub")));
    TheApp().m_strLastDatabasePath = last;
    struct Command {
        const char *what;
        const char *sourceName;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"UEF", "car.uef", [] { TheApp().OnImportUefFile(); }},
        {"LDF", "car.ldf", [] { TheApp().OnImportLdfFile(); }},
        {"Vector text report", "car.txt", [] { TheApp().OnImportVectorTxt(); }},
        {"DBC", "car.dbc", [] { TheApp().OnImportDbcFile(); }},
    };
    // Neither spelling equals the stored path as text, so comparing strings, even without regard
    // to case, would let both through.
    const char *targets[] = {"link.mdb", "sub/../last.mdb"};
    for (const Command &command : commands) {
        for (const char *target : targets) {
            SCOPED_TRACE(std::string(command.what) + " into " + target);
            Messages().Clear();
            m_files.ClearRequests();
            m_files.ClearAnswers();
            m_dialogs.m_nPasses = 0;
            // Written anew each round, so damage done by one command is not carried into the check
            // of the next. The link goes by path and stays valid.
            Write(QStringLiteral("last.mdb"), inUse);
            m_files.Answer(Write(QString::fromLatin1(command.sourceName), "a source that is not read"));
            m_files.Answer(Path(QString::fromLatin1(target)));
            command.run();
            EXPECT_EQ(m_files.Asked(), 2);
            // Exactly one message is allowed: a second one would show that the command went on
            // after the refusal, for instance to the unusable source.
            EXPECT_EQ(Messages().Ids(), (QList<unsigned>{63657})) << qPrintable(Messages().Texts().join(" | "));
            EXPECT_EQ(m_dialogs.m_nPasses, 0);
            EXPECT_EQ(Contents(last), inUse);
        }
    }
}

} // namespace
