// "Yes" to "Do you wish to see the error log?" opens the log with the desktop's viewer; where the desktop has
// none for it, the user is told where the log is.
#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "database/ui/DatabaseWindowsUi.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/DesktopServices.h"
#include "platform/MessageService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using testing_support::Messages;

TEST(ErrorLogOffer, YesOpensTheLogOrSaysWhereItIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("import errors.txt"));
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("line 3: not a frame\n");
    }
    InstallDatabaseWindows(); // the program's own opener of the log
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_bErrorLogEnabled = 1;
    store->m_strErrorLogPath = log;
    struct Case {
        const char *what;
        bool opens;
        int answer;
        QStringList texts;
        int openings;
    } cases[] = {
        {"a viewer opens it", true, platform::AnswerYes, {QStringLiteral("Do you wish to see the error log?")}, 1},
        {"no viewer for it",
         false,
         platform::AnswerYes,
         {QStringLiteral("Do you wish to see the error log?"),
          QStringLiteral("The error log could not be opened. It is kept in:\n") + QDir::toNativeSeparators(log)},
         1},
        {"No", false, platform::AnswerNo, {QStringLiteral("Do you wish to see the error log?")}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<QUrl> opened;
        platform::SetUrlOpener([&](const QUrl &url) {
            opened << url;
            return c.opens;
        });
        Messages().Clear();
        Messages().QueueAnswer(c.answer);
        CTavorlinAppDatabase::OfferErrorLog();
        EXPECT_EQ(Messages().Texts(), c.texts);
        ASSERT_EQ(int(opened.size()), c.openings);
        if (c.openings > 0) {
            EXPECT_EQ(opened.first().toLocalFile(), log);
        }
    }
    platform::SetUrlOpener({});
    store->m_bErrorLogEnabled = 0;
    store->m_strErrorLogPath.clear();
}

} // namespace
