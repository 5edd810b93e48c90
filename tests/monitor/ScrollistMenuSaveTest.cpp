// The scrolling monitor's context menu runs Save of a large capture (over the 1 MiB the text writer flushes at,
// so its progress lets the windows paint in between): the menu chosen with the mouse outlives the whole save,
// goes once the save has returned, and the program goes on (the file is whole, the menu opens again).
#include "TestMain.h"
#include "ViewsTestSupport.h"

#include "ScriptedFileChooser.h"
#include "app/AppCoreGlobals.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "framework/FrameRingBuffer.h"
#include "monitor/ui/BuffComment.h"
#include "monitor/ui/Scrollist.h"
#include "transmit/ui/Wait.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace mviews_test;

namespace {

constexpr uint32_t kRecords = 40000; // about 2.5 MB of text

QMenu *OpenContextMenu(CScrollist &view)
{
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), view.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&view, &e);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QAction *ActionNamed(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

class ScrollistMenuSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_bOffline = 1;
        g_bMonitoringStopped = 1;
        g_dwFirstFrameTime = 0;
    }
    void TearDown() override { SetBufferCommentAsker(nullptr); }
};

TEST_F(ScrollistMenuSaveTest, SaveOfALargeBufferFromTheMenuKeepsTheMenuUntilTheSaveHasReturned)
{
    StoreNode s(kRecords + 10);
    for (uint32_t i = 0; i < kRecords; ++i)
        PutRecord(s.A(), i, 100 * (i + 1), 0x100 + (i % 0x700), 0, {uint8_t(i), uint8_t(i >> 8), 0x55});
    s.A().SetWriteIndex(kRecords);
    g_nStoreStopIndex = kRecords;
    QTemporaryDir dir;
    const QString fromMenu = dir.filePath("menu.txt");
    const QString direct = dir.filePath("direct.txt");
    testing_support::ScriptedFileChooser chooser;
    CScrollist view;
    view.resize(400, 300);
    view.show();

    // The same save called directly: what the file must hold.
    chooser.AnswerAlways(direct);
    SetBufferCommentAsker([](QString *c) {
        *c = QStringLiteral("kept");
        return true;
    });
    view.SaveBuffer();
    ASSERT_GT(QFileInfo(direct).size(), 1 << 20);

    QMenu *menu = OpenContextMenu(view);
    ASSERT_NE(menu, nullptr);
    QPointer<QMenu> guard(menu);
    QAction *save = ActionNamed(menu, QStringLiteral("Save"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());

    chooser.AnswerAlways(fromMenu);
    bool probed = false;
    bool menuAliveWhileWriting = false;
    bool waitShownWhileWriting = false;
    bool menuAliveAtTheEnd = false;
    SetBufferCommentAsker([&](QString *c) {
        *c = QStringLiteral("kept");
        // Runs at the first pump of the write, inside the menu's own handling of the click.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                probed = true;
                menuAliveWhileWriting = !guard.isNull();
                waitShownWhileWriting = WaitDialog().isVisible();
            },
            Qt::QueuedConnection);
        return true;
    });
    QObject::connect(save, &QAction::triggered, [&] { menuAliveAtTheEnd = !guard.isNull(); });
    g_bBufferUnsaved = 1;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(save).center());

    EXPECT_TRUE(probed) << "the save let no events through";
    EXPECT_TRUE(waitShownWhileWriting);
    EXPECT_TRUE(menuAliveWhileWriting) << "the menu was destroyed under its own Save";
    EXPECT_TRUE(menuAliveAtTheEnd);
    EXPECT_FALSE(WaitDialog().isVisible());
    EXPECT_EQ(g_bBufferUnsaved, 0u);
    QFile a(direct), b(fromMenu);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray expected = a.readAll();
    const QByteArray written = b.readAll();
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected) << "the save from the menu wrote another file";

    // Closed and chosen: it goes from the event loop, once the click's handling is over.
    EXPECT_FALSE(menu->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());

    // The program goes on: the menu opens again and a dismissed one goes as well.
    QMenu *again = OpenContextMenu(view);
    ASSERT_NE(again, nullptr);
    QPointer<QMenu> againGuard(again);
    QTest::keyClick(again, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(againGuard.isNull());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
