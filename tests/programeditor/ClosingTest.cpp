// Closing the window: the save prompt of a changed source and the saves it leads to.

#include "EditorWindowFixture.h"
#include "ProgramEditorFiles.h"

#include <QLabel>

namespace {

// Closes a window that holds an unsaved edit and takes the result of close as the verdict: true
// when the window gave way, false when it stayed. SetUp leaves the source without a file name and
// with its changed flag set, so closing starts with the save question. Box answers and dialog
// names are queued before the call, because the whole exchange happens inside it. An empty queue
// of names makes the file dialog behave as if cancelled.
class Closing : public EditorWindow
{
protected:
    void SetUp() override
    {
        EditorWindow::SetUp();
        ASSERT_TRUE(dir.isValid());
        Load();
        window->Source().UpdateVarCode(QStringLiteral("int saved;"));
        window->FuncBodyChangedFlag = true;
    }
    QString Path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

TEST_F(Closing, WithoutChangesNothingIsAsked)
{
    window->FuncBodyChangedFlag = false;
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Closing, NoClosesWithoutSaving)
{
    boxes.answers = {StvMessageBoxes::Answer::No};
    EXPECT_TRUE(window->close());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, StvMessageBoxes::Icon::Question);
    EXPECT_TRUE(files.asked.empty());
    // No gives up the edit, so it no longer counts as unsaved.
    EXPECT_FALSE(window->FuncBodyChangedFlag);
}

TEST_F(Closing, YesWithoutAFileNameSavesUnderTheChosenName)
{
    boxes.answers = {StvMessageBoxes::Answer::Yes};
    files.names = {Path("chosen.psf")};
    EXPECT_TRUE(window->close());
    // One dialog, with no name proposed because the source had none.
    EXPECT_EQ(files.asked, std::vector<QString>{QString()});
    EXPECT_EQ(window->mLastOpenedFile, Path("chosen.psf"));
    EXPECT_EQ(window->StatusPanel2, QStringLiteral("stvMainFrmPrmpt34"));
    EXPECT_EQ(window->StatusPanel(2)->text(), QStringLiteral("Your file has been saved!"));
    EXPECT_EQ(window->StatusPanel(1)->text(), QStringLiteral("File=") + Path("chosen.psf"));
    StvSrcObj saved;
    ASSERT_EQ(saved.LoadFile(Path("chosen.psf")), 0);
    QString text;
    saved.GetVarCode(text);
    EXPECT_EQ(text, QStringLiteral("int saved;"));
}

TEST_F(Closing, YesWithAFileNameSavesThereWithoutADialog)
{
    // With a name set, Yes can save straight away; the file does not exist yet, so finding it
    // later proves the write.
    window->mLastOpenedFile = Path("current.psf");
    boxes.answers = {StvMessageBoxes::Answer::Yes};
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(files.asked.empty());
    EXPECT_TRUE(QFile::exists(Path("current.psf")));
}

TEST_F(Closing, ACancelledDialogKeepsTheWindowOpen)
{
    boxes.answers = {StvMessageBoxes::Answer::Yes};
    // Yes was answered but no name is queued, so the save is cancelled, and the close with it.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(window->StatusPanel(2)->text(), QStringLiteral("Command canceled!"));
    EXPECT_TRUE(window->FuncBodyChangedFlag);
}

TEST_F(Closing, AnExistingFileIsReplacedOnlyWhenConfirmed)
{
    ASSERT_TRUE(WriteBytes(Path("old.psf"), "old"));
    // In the order they are used: save the changes, do not replace the file, and after the second
    // dialog replace it.
    boxes.answers = {StvMessageBoxes::Answer::Yes, StvMessageBoxes::Answer::No, StvMessageBoxes::Answer::Yes};
    files.names = {Path("old.psf"), Path("old.psf")};
    EXPECT_TRUE(window->close());
    // The refused name is proposed again in the second dialog.
    EXPECT_EQ(files.asked, (std::vector<QString>{QString(), Path("old.psf")}));
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[1].text, Path("old.psf") + QStringLiteral("\nThis file already exists\n\nReplace existing file?"));
    EXPECT_EQ(boxes.shown[1].title, QStringLiteral("Save As"));
    EXPECT_EQ(boxes.shown[1].buttons, StvMessageBoxes::Buttons::YesNo);
    EXPECT_EQ(boxes.shown[1].icon, StvMessageBoxes::Icon::None);
    EXPECT_NE(ReadBytes(Path("old.psf")), QByteArray("old"));
}

TEST_F(Closing, AFailedSaveShowsTheWriteErrorAndKeepsTheWindow)
{
    // The folder does not exist, so the write has to fail.
    window->mLastOpenedFile = Path("missing/x.psf");
    boxes.answers = {StvMessageBoxes::Answer::Yes};
    EXPECT_FALSE(window->close());
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Please restart the application!"));
    EXPECT_EQ(boxes.shown[1].title, QStringLiteral("File write error!"));
    EXPECT_EQ(boxes.shown[1].icon, StvMessageBoxes::Icon::Critical);
    EXPECT_TRUE(window->FuncBodyChangedFlag);
    EXPECT_EQ(window->mLastOpenedFile, Path("missing/x.psf"));
}

} // namespace
