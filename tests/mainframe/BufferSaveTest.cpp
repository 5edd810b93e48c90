// The main window's buffer save: the writer the chosen name picks, the configuration name it leaves, a comment
// dialog closed without OK, and a cancelled dialog.
#include "MainFrameTestSupport.h"

#include "app/TavorlinApp.h"
#include "monitor/ui/BuffComment.h"

#include <QFile>

namespace {

using BufferSaveTest = MainFrameTest;

// True for a file of the text writer (its lines end in CR LF and name the trigger frame), false for the binary one.
bool IsTextFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.readAll().contains(" Trigger Frame\r\n");
}

TEST_F(BufferSaveTest, TheChosenNamePicksTheWriterAndNamesTheConfiguration)
{
    struct Case {
        const char *file;
        bool text;
        const char *configName;
    };
    const Case cases[] = {
        {"run1.txt", true, "RUN1"},     {"run1.bin", false, "RUN1.BIN"}, {"run1.BIN", false, "RUN1.BIN"},
        {"run1.Bin", true, "RUN1.BIN"}, {"run1", true, "RUN1"},          {"run1.csv", true, "RUN1.CSV"},
    };
    SetBufferCommentAsker([](QString *c) {
        *c = QStringLiteral("bench");
        return true;
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        TheApp().m_strConfigName.clear();
        const QString path = TempPath(QString::fromLatin1(c.file));
        QFile::remove(path);
        QueueFile(path);
        frame->SaveBuffer();
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_EQ(IsTextFile(path), c.text);
        EXPECT_EQ(TheApp().m_strConfigName, QString::fromLatin1(c.configName));
        EXPECT_EQ(TheApp().m_strLastFolder, m_dir.path());
        EXPECT_EQ(frame->m_bBufferSaveCancelled, 0u);
    }
    SetBufferCommentAsker(nullptr);
}

TEST_F(BufferSaveTest, ACommentDialogClosedWithoutOkStillWritesAndACancelledDialogChangesNothing)
{
    int asked = 0;
    SetBufferCommentAsker([&asked](QString *c) {
        ++asked;
        *c = QStringLiteral("typed but not confirmed");
        return false;
    });
    TheApp().m_strConfigName = QStringLiteral("BENCH");
    const QString path = TempPath(QStringLiteral("closed.txt"));
    QueueFile(path);
    frame->m_bBufferSaveCancelled = 1;
    frame->SaveBuffer();
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(IsTextFile(path));
    EXPECT_FALSE(TheApp().m_strBufferComment.contains(QStringLiteral("typed")));
    EXPECT_EQ(frame->m_bBufferSaveCancelled, 0u);
    EXPECT_EQ(TheApp().m_strConfigName, QStringLiteral("BENCH")); // a name already given stays

    TheApp().m_strLastFolder = QStringLiteral("/elsewhere");
    QueueFile(QString());
    frame->SaveBuffer();
    EXPECT_EQ(asked, 1); // no comment asked for
    EXPECT_EQ(frame->m_bBufferSaveCancelled, 1u);
    EXPECT_EQ(TheApp().m_strLastFolder, QStringLiteral("/elsewhere"));
    EXPECT_EQ(TheApp().m_strConfigName, QStringLiteral("BENCH"));
    SetBufferCommentAsker(nullptr);
}

} // namespace
