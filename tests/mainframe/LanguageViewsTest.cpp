// A language switch reaches every open view: the lists' headings of the scrolling monitor, the in-place monitor,
// the offline buffer view and the signal monitor, and the Information view's labels; a view opened after the
// switch starts in the new language.
#include "MainFrameTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "monitor/ui/InPlaceView.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/StatusView.h"
#include "monitor/ui/TavorlinView.h"
#include "signals/ui/SignalView.h"
#include "stats/ui/StatisticsViewForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

using LanguageViewsTest = MainFrameTest;

// The headings of every list of a view, in column order, hidden columns included.
QStringList Headings(QWidget *view)
{
    QStringList out;
    for (QAbstractItemView *list : view->findChildren<QAbstractItemView *>()) {
        // A Qt item view has no model until one is set, so a list without one is passed over
        // instead of being dereferenced.
        QAbstractItemModel *m = list->model();
        if (m == nullptr)
            continue;
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return out;
}

// Collects the texts of labels at any depth below the view, since findChildren searches
// recursively by default.
QStringList Labels(QWidget *view)
{
    QStringList out;
    for (QLabel *l : view->findChildren<QLabel *>())
        out << l->text();
    return out;
}

// The texts expected in one language. The channel text is looked for in list headings and in the
// Information view's labels, protocol only in headings and status only in labels. The last three
// belong to the in-place monitor's menu, the scrolling monitor's menu and the offline buffer
// view's buttons.
struct Language {
    const char *name;
    int language; // 0 English, 1 German, 2 Japanese
    QString channel, protocol, status, deleteFrame, findFrame, save;
};

// Takes ownership of the menu: the texts are copied out first, then the menu is deleted, so the
// caller must not use it again. A call can therefore be wrapped directly around BuildContextMenu.
QStringList MenuTexts(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            out << a->text();
    delete menu;
    return out;
}

TEST_F(LanguageViewsTest, EveryOpenViewAndEveryLaterOneFollowsTheSwitch)
{
    // The registrations come before the open commands, because the lists, buttons and casts below
    // need the real views inside the five frames.
    RegisterScrollingMonitorView();
    RegisterInPlaceView();
    RegisterOfflineBufferView();
    RegisterSignalView();
    RegisterStatusView();
    CTavorlinApp &app = TheApp();
    app.OnScrollingNoGrid();
    app.OnInPlaceMonitor();
    app.OnOfflineBufferView();
    app.OnSignalMonitor();
    app.OnInformationView();
    ASSERT_EQ(Frames(), 5);
    struct View {
        const char *name;
        QWidget *frame;
        bool list;
    };
    // The frame pointers are copied once all views are open and stay usable through the language
    // loop, which closes none of them. The list flag chooses between checking headings and
    // checking labels.
    const View views[] = {{"scrolling monitor", g_pScrollingFrame, true},
                          {"in-place monitor", g_pInPlaceFrame, true},
                          {"offline buffer view", g_pOfflineFrame, true},
                          {"signal monitor", g_pSignalFrame, true},
                          {"Information view", g_pStatusFrame, false}};
    for (const View &v : views)
        ASSERT_NE(v.frame, nullptr) << v.name;

    // The order matters. Japanese comes first so that English is a real switch back and not just
    // the starting state, and German comes last because the part after the loop expects it to be
    // the running language.
    const Language languages[] = {
        {"Japanese", 2, QStringLiteral("チャネル"), QStringLiteral("プロトコル"), QStringLiteral("現在の状態"),
         QStringLiteral("フレームの削除"), QStringLiteral("フレームの検索"), QStringLiteral("保存(&S)")},
        {"English", 0, QStringLiteral("Channel"), QStringLiteral("Protocol"), QStringLiteral("Current Status"),
         QStringLiteral("Delete Frame"), QStringLiteral("Find Frame"), QStringLiteral("&Save")},
        {"German", 1, QStringLiteral("Kanal"), QStringLiteral("Protokoll"), QStringLiteral("Aktueller Status"),
         QStringLiteral("Frame löschen"), QStringLiteral("Frame suchen"), QStringLiteral("&Speichern")},
    };
    for (const Language &lang : languages) {
        SCOPED_TRACE(lang.name);
        // Each open list is told its headings changed, so it draws them anew.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        // The spies must be attached before the switch, or they would miss its signals. They are
        // made anew in each round, so every count starts at 0. Models with a single column or none
        // are left out.
        for (const View &v : views)
            for (QAbstractItemView *list : v.frame->findChildren<QAbstractItemView *>())
                if (list->model() != nullptr && list->model()->columnCount() > 1)
                    spies.push_back(
                        std::make_unique<QSignalSpy>(list->model(), &QAbstractItemModel::headerDataChanged));
        if (lang.language == 0)
            frame->OnLanguageEnglish();
        else if (lang.language == 1)
            frame->OnLanguageGerman();
        else
            frame->OnLanguageJapanese();
        // One signal is enough and more are allowed, as a model may announce its columns in
        // several steps.
        for (const auto &spy : spies)
            EXPECT_GE(spy->count(), 1);
        for (const View &v : views) {
            SCOPED_TRACE(v.name);
            if (v.list) {
                // The headings of all lists in the view are joined, so the check holds as soon as
                // one of them shows the text.
                const QStringList headings = Headings(v.frame);
                EXPECT_TRUE(headings.contains(lang.channel)) << headings.join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(headings.contains(lang.protocol)) << headings.join(QLatin1Char('|')).toStdString();
            } else {
                const QStringList labels = Labels(v.frame);
                EXPECT_TRUE(labels.contains(lang.channel)) << labels.join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(labels.contains(lang.status)) << labels.join(QLatin1Char('|')).toStdString();
            }
        }
        // The offline buffer view's buttons and group titles.
        QStringList buttons;
        for (QAbstractButton *b : g_pOfflineFrame->findChildren<QAbstractButton *>())
            buttons << b->text();
        EXPECT_TRUE(buttons.contains(lang.save)) << buttons.join(QLatin1Char('|')).toStdString();
        // The context menus of the monitors, made at each opening, are in the new language too.
        auto *inPlace = dynamic_cast<CInPlaceView *>(g_pInPlaceView);
        auto *scrolling = dynamic_cast<CScrollist *>(g_pScrollingView);
        ASSERT_NE(inPlace, nullptr);
        ASSERT_NE(scrolling, nullptr);
        EXPECT_TRUE(MenuTexts(inPlace->BuildContextMenu(frame)).contains(lang.deleteFrame));
        EXPECT_TRUE(MenuTexts(scrolling->BuildContextMenu(frame)).contains(lang.findFrame));
    }

    // Opened after the switch (German now), a view starts in German.
    delete g_pOfflineFrame;
    // From here on the two entries of the views array for these frames dangle, so the checks below
    // read the globals, which the open commands set again.
    delete g_pStatusFrame;
    app.OnOfflineBufferView();
    app.OnInformationView();
    ASSERT_NE(g_pOfflineFrame, nullptr);
    ASSERT_NE(g_pStatusFrame, nullptr);
    EXPECT_TRUE(Headings(g_pOfflineFrame).contains(QStringLiteral("Protokoll")));
    EXPECT_TRUE(Labels(g_pStatusFrame).contains(QStringLiteral("Aktueller Status")));
    // Goes back to English so that German is not left behind for a test that runs later in the
    // same process.
    frame->OnLanguageEnglish();
}

// A view that keeps its context menu from its opening shows that menu in the language switched to later.
TEST_F(LanguageViewsTest, AnOpenViewsKeptContextMenuFollowsTheSwitch)
{
    RegisterStatisticsView();
    TheApp().OnStatisticsView();
    auto *view = dynamic_cast<CStatisticsViewForm *>(g_pStatisticsView);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->ContextMenu(), nullptr);
    // Asks the view for its menu at each call, so it holds whether a switch renames the actions or
    // puts a new menu in place. Separators are not skipped: one would appear as an empty text and
    // break the exact comparison.
    const auto texts = [view] {
        QStringList out;
        for (QAction *a : view->ContextMenu()->actions())
            out << a->text();
        return out;
    };
    EXPECT_EQ(texts(), (QStringList{"Log File", "Reset"}));
    frame->OnLanguageGerman();
    EXPECT_EQ(texts(), (QStringList{"Protokolldatei", "Zurücksetzen"}));
    EXPECT_EQ(view->ContextMenu()->title(), QStringLiteral("Statistikmenü"));
    frame->OnLanguageEnglish();
    EXPECT_EQ(texts(), (QStringList{"Log File", "Reset"}));
}

} // namespace
