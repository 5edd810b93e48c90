// Convert Database through the program's own windows (the target dialog, the progress dialog with its Cancel
// button): a conversion cancelled part way, "Do you want to terminate?" answered Yes, and then the conversion of
// another older database, which runs and writes its targets.
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/TableQuery.h"
#include "database/convert/ui/ConvertDatabaseName.h"
#include "database/ui/DatabaseWindowsUi.h"
#include "database/ui/ProgressDbDlg.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"

#include "QueuedKeyPress.h"
#include "ScriptedFileChooser.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <functional>

using testing_support::DatabaseSchema;
using testing_support::SignalDatabaseBuilder;

namespace {

// An Enter key queued for window as a window system hands over a key held down: a repeat of an earlier press.
bool QueueHeldEnter(QWindow *window)
{
    using Handler = bool (*)(QWindow *, QEvent::Type, int, Qt::KeyboardModifiers, const QString &, bool, ushort);
    static const auto handler = reinterpret_cast<Handler>(
        dlsym(RTLD_DEFAULT, "_ZN22QWindowSystemInterface14handleKeyEventINS_20AsynchronousDeliveryEEEbP7QWindowN6"
                            "QEvent4TypeEi6QFlagsIN2Qt16KeyboardModifierEERK7QStringbt"));
    if (handler == nullptr)
        return false;
    handler(window, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true, 2);
    return true;
}

// The progress dialog active with its Cancel button focused, as the user sees it.
void FocusCancel(CProgressDbDlg &progress)
{
    progress.windowHandle()->requestActivate();
    QCoreApplication::processEvents();
    progress.CancelButton()->setFocus();
}

// The message boxes of the run: each is recorded, and a hook may act (press Cancel on the progress dialog) and
// choose the answer.
class HookedResponder : public platform::MessageResponder {
public:
    HookedResponder() : m_pPrevious(platform::MessageService::Responder())
    {
        platform::MessageService::SetResponder(this);
    }
    ~HookedResponder() override { platform::MessageService::SetResponder(m_pPrevious); }
    int Answer(const platform::MessageRequest &request) override
    {
        m_texts << request.text;
        if (m_hook)
            if (const int answer = m_hook(request.text); answer != 0)
                return answer;
        return platform::AnswersOf(request.flags).first();
    }
    QStringList m_texts;
    std::function<int(const QString &)> m_hook;

private:
    platform::MessageResponder *m_pPrevious;
};

class ConvertAfterCancelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        m_previous = CTavorlinAppDatabase::DatabaseDialogs();
        InstallDatabaseWindows();
    }
    void TearDown() override
    {
        CTavorlinAppDatabase::SetDatabaseDialogs(m_previous);
        TheApp().FreeLegacyFrames();
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    // An older all-channel database with frames on channels 1 and 3; with a frame whose identifier is a text
    // (left out and named when the read pass ends) when named is set.
    QString OlderDatabase(const QString &name, bool named)
    {
        const QString path = Path(name);
        SignalDatabaseBuilder db(path, {}, DatabaseSchema::AllChannel);
        db.Rows("CommandId", "MsgId ChannelNo ECANFLAG MsgName PrmMapId DataCount EmbeddedIdFlag",
                {{0x300, 1, 0, "Third", 1, 8, 0}, {0x100, 1, 0, "First", 1, 8, 0}, {0x18FF0001, 3, 1, "Ext", 1, 4, 0}});
        if (named)
            db.Rows("CommandId", "MsgId ChannelNo ECANFLAG MsgName PrmMapId DataCount EmbeddedIdFlag",
                    {{"x12", 1, 0, "Texted", 1, 8, 0}});
        db.Rows("DataTypes", "DataTypeID Description", {{10, "Intel"}});
        db.Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId", {{5, "Speed", 16, 8}});
        db.Rows("ParameterMaps", "PrmMapId PrmMapDescript", {{1, "map"}});
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 5}});
        db.Rows("TypeScaled", "ParamId Resolution Offset UnitId", {{5, 0.5, -10.0, 2}});
        db.Rows("Units", "UnitID UnitDescript", {{2, "km/h"}});
        return path;
    }

    // Convert Database on source, the targets of channels 1 and 3 chosen in the target dialog with its "..."
    // buttons and Convert pressed there. False when the target dialog did not come up.
    bool RunConvert(const QString &source, const QString &first, const QString &third)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<CConvertDatabaseName *>(QApplication::activeModalWidget());
            if (dlg == nullptr)
                return;
            shown = true;
            m_chooser.Answer(first);
            dlg->BrowseButton(0)->click();
            m_chooser.Answer(third);
            dlg->BrowseButton(2)->click();
            dlg->ConvertButton()->click();
        });
        m_chooser.ClearAnswers();
        m_chooser.Answer(source);
        TheApp().OnConvertDatabase();
        return shown;
    }

    static int Frames(const QString &path)
    {
        CDataSourceRegistry::Instance().Register(QStringLiteral("Check"), path);
        CTableQuery frames(QStringLiteral("Check"), QStringLiteral("CommandId"), {QStringLiteral("MsgId")});
        frames.ReadAll();
        return int(frames.m_aRows.size());
    }

    QTemporaryDir m_dir;
    testing_support::ScriptedFileChooser m_chooser;
    IDatabaseDialogs *m_previous = nullptr;
};

TEST_F(ConvertAfterCancelTest, ACancelledConversionLeavesNothingThatStopsTheNextOne)
{
    const QString terminate = QStringLiteral("Do you want to terminate?");
    HookedResponder boxes;
    // The first run: Escape is pressed on the progress dialog while the read pass names the frame it left out;
    // the next checkpoint asks, and Yes ends the run.
    bool cancelled = false;
    boxes.m_hook = [&](const QString &text) {
        if (text.startsWith(QStringLiteral("These frames are not converted"))) {
            CProgressDbDlg &progress = ProgressDbDialog();
            EXPECT_TRUE(progress.isVisible());
            // A press of Escape made on the dialog is its Cancel (Enter is none, even on the focused Cancel button).
            FocusCancel(progress);
            EXPECT_TRUE(testing_support::QueueKeyPress(progress.windowHandle(), Qt::Key_Return, QStringLiteral("\r")));
            QCoreApplication::processEvents();
            EXPECT_EQ(TheApp().m_bCancelRequested, 0u);
            EXPECT_TRUE(testing_support::QueueKeyPress(progress.windowHandle(), Qt::Key_Escape, QStringLiteral("\x1b")));
            QCoreApplication::processEvents();
            cancelled = TheApp().m_bCancelRequested != 0;
            return int(platform::AnswerOk);
        }
        if (text == terminate)
            return int(platform::AnswerYes);
        return 0;
    };
    ASSERT_TRUE(RunConvert(OlderDatabase(QStringLiteral("first.mdb"), true), Path(QStringLiteral("a1.mdb")),
                           Path(QStringLiteral("a3.mdb"))));
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(TheApp().m_bCancelRequested, 0u) << "the answered request is left behind";
    EXPECT_TRUE(boxes.m_texts.contains(terminate)) << boxes.m_texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("a1.mdb"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("a3.mdb"))));
    EXPECT_FALSE(ProgressDbDialog().isVisible());

    // The second run, of another older database to two new targets. The Enter that pressed Convert is still held
    // and repeats into the progress dialog (its Cancel button has the focus) while the run goes on: no Cancel.
    // Were it taken, the run would ask "Do you want to terminate?", and a repeat would answer Yes at once.
    boxes.m_texts.clear();
    bool held = false;
    boxes.m_hook = [&](const QString &text) {
        if (text.startsWith(QStringLiteral("These frames are not converted"))) {
            CProgressDbDlg &progress = ProgressDbDialog();
            FocusCancel(progress);
            EXPECT_EQ(QApplication::focusWidget(), progress.CancelButton());
            held = QueueHeldEnter(progress.windowHandle());
            QCoreApplication::processEvents(); // the repeat is delivered before the run goes on
            return int(platform::AnswerOk);
        }
        if (text == terminate)
            return int(platform::AnswerYes);
        return 0;
    };
    ASSERT_TRUE(RunConvert(OlderDatabase(QStringLiteral("second.mdb"), true), Path(QStringLiteral("b1.mdb")),
                           Path(QStringLiteral("b3.mdb"))));
    ASSERT_TRUE(held);
    ASSERT_EQ(boxes.m_texts.size(), 2) << boxes.m_texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(boxes.m_texts[0].startsWith(QStringLiteral("These frames are not converted")));
    EXPECT_EQ(boxes.m_texts[1], QStringLiteral("Database file conversion successful.\n\n1 frames, 1 signals and 0 value "
                                               "texts of the database were not converted; the messages before name "
                                               "each with why."));
    ASSERT_TRUE(QFile::exists(Path(QStringLiteral("b1.mdb"))));
    ASSERT_TRUE(QFile::exists(Path(QStringLiteral("b3.mdb"))));
    EXPECT_EQ(Frames(Path(QStringLiteral("b1.mdb"))), 2);
    EXPECT_EQ(Frames(Path(QStringLiteral("b3.mdb"))), 1);
    EXPECT_FALSE(ProgressDbDialog().isVisible());
    EXPECT_EQ(TheApp().m_bCancelRequested, 0u);
}

} // namespace
