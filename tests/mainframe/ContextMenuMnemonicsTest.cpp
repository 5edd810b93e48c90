// Every context menu the program opens has each mnemonic once within it (and within each sub-menu), in English,
// German and Japanese. A menu is opened as a right click opens it where it is made only then, and read while it
// is open; a menu a window builds on its own is read from its builder.
#include "MainFrameTestSupport.h"
#include "MenuClashes.h"

#include "automation/ui/FrResp.h"
#include "automation/ui/MultiTrigConfig.h"
#include "automation/ui/TrigListBox.h"
#include "automation/ui/UcsMain.h"
#include "database/convert/ui/MergListCtrl.h"
#include "database/convert/ui/MergeDbDlg.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "diagnostics/ui/JointListBox.h"
#include "filters/ui/FilterConfigBtn.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "monitor/ui/InPlaceView.h"
#include "monitor/ui/Scrollist.h"
#include "monitoring/ui/Playback.h"
#include "signals/ui/SignalDisplayDlg.h"
#include "stats/ui/GraphBaseClass.h"
#include "stats/ui/GraphFrame.h"
#include "stats/ui/GraphPanel.h"
#include "stats/ui/PointViewBar.h"
#include "stats/ui/StatisticsViewForm.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using menu_clashes::CollectClashes;
using ContextMenuMnemonicsTest = MainFrameTest;

// The clashes of the menu a right click on the widget opens, the menu closed again: a menu run by exec() is read
// while its own event loop runs, one shown as a popup right after the click's handling. *opened tells whether a
// menu opened.
QStringList ClashesOfTheMenuOf(const QString &where, QWidget *target, bool *opened)
{
    QStringList clashes;
    *opened = false;
    const auto read = [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr || *opened)
            return;
        *opened = true;
        EXPECT_FALSE(menu->actions().isEmpty()) << where.toStdString();
        CollectClashes(where, menu->actions(), &clashes);
        menu->close();
    };
    QTimer during;
    during.setSingleShot(true);
    QObject::connect(&during, &QTimer::timeout, read);
    during.start(0);
    // A list takes its clicks on its viewport.
    QWidget *receiver = target;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(target))
        receiver = area->viewport();
    const QPoint at(4, 4);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, receiver->mapToGlobal(at));
    QCoreApplication::sendEvent(receiver, &click);
    read();
    return clashes;
}

QStringList ClashesOf(const QString &where, QMenu *menu)
{
    QStringList clashes;
    EXPECT_FALSE(menu->actions().isEmpty()) << where.toStdString();
    CollectClashes(where, menu->actions(), &clashes);
    return clashes;
}

// A window opened by a right click: the window, then the widget within it that takes the click.
struct ClickedMenu {
    const char *where;
    std::function<QWidget *()> make;
    std::function<QWidget *(QWidget *)> target;
};

template <class T>
QWidget *Child(QWidget *w)
{
    return w->findChild<T *>();
}

const ClickedMenu kClickedMenus[] = {
    {"Merge Database file list", [] { return static_cast<QWidget *>(new CMergeDbDlg); }, Child<CMergListCtrl>},
    {"Diagnostic setup identifier list", [] { return static_cast<QWidget *>(new CDiagSetupDlg); },
     Child<CDiagSetupComboBox>},
    {"Diagnostic data list", [] { return static_cast<QWidget *>(new CJointListBox(CJointListBox::Hex)); },
     [](QWidget *w) { return w; }},
    {"Statistics", [] { return static_cast<QWidget *>(new CStatisticsViewForm); }, [](QWidget *w) { return w; }},
    {"Signal display", [] { return static_cast<QWidget *>(new CSignalDisplayDlg); }, [](QWidget *w) { return w; }},
    {"Playback", [] { return static_cast<QWidget *>(new CPlayback); }, [](QWidget *w) { return w; }},
    {"In-place monitor", [] { return static_cast<QWidget *>(new CInPlaceView); }, [](QWidget *w) { return w; }},
    {"Scrolling monitor", [] { return static_cast<QWidget *>(new CScrollist); }, [](QWidget *w) { return w; }},
    {"Trigger list", [] { return static_cast<QWidget *>(new CMultiTrigConfig); }, Child<CTrigListBox>},
    {"Service identifier edit", [] { return static_cast<QWidget *>(new CServ3BEdit); }, [](QWidget *w) { return w; }},
};

void SwitchTo(CMainFrame *frame, int language)
{
    if (language == 0)
        frame->OnLanguageEnglish();
    else if (language == 1)
        frame->OnLanguageGerman();
    else
        frame->OnLanguageJapanese();
}

} // namespace

TEST_F(ContextMenuMnemonicsTest, EveryContextMenuAClickOpensHasEachMnemonicOnce)
{
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        SwitchTo(frame, language);
        for (const ClickedMenu &m : kClickedMenus) {
            SCOPED_TRACE(m.where);
            std::unique_ptr<QWidget> window(m.make());
            window->show();
            QWidget *target = m.target(window.get());
            ASSERT_NE(target, nullptr);
            bool opened = false;
            const QStringList clashes = ClashesOfTheMenuOf(QString::fromLatin1(m.where), target, &opened);
            EXPECT_TRUE(opened) << "no menu opened";
            EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QStringLiteral("\n")).toStdString();
            window->hide();
        }
    }
    frame->OnLanguageEnglish();
}

// Menus opened otherwise (a mouse release, a press on a button, the command of a list) by the builder the opening
// runs.
TEST_F(ContextMenuMnemonicsTest, EveryBuiltContextMenuHasEachMnemonicOnce)
{
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        SwitchTo(frame, language);
        QStringList clashes;
        {
            std::unique_ptr<QMenu> menu(frame->BuildContextMenu());
            clashes << ClashesOf(QStringLiteral("Main window"), menu.get());
        }
        {
            CFrResp responder;
            clashes << ClashesOf(QStringLiteral("Frame responder"), responder.MakeContextMenu());
        }
        {
            CUcsMain ucs;
            clashes << ClashesOf(QStringLiteral("UCS"), ucs.BuildContextMenu());
        }
        {
            // The graph window's panel and its list of points: each menu collects the items of the windows around
            // the clicked one.
            CGraphFrame graph(0);
            graph.show();
            for (QWidget *from : {static_cast<QWidget *>(graph.findChild<CGraphPanel *>()),
                                  static_cast<QWidget *>(graph.findChild<C3DListCtrl *>())}) {
                ASSERT_NE(from, nullptr);
                QMenu menu;
                graph_chain::BuildContextMenu(from, &menu);
                clashes << ClashesOf(QStringLiteral("Graph ") + QString::fromLatin1(from->metaObject()->className()),
                                     &menu);
            }
        }
        {
            // The filter button's menu opens on its release; the tracker reads it instead of running it.
            CFilterConfigBtn button(QStringLiteral("Filter"));
            button.show();
            bool opened = false;
            CFilterConfigBtn::SetMenuTracker([&](QMenu *menu, const QPoint &) {
                opened = true;
                clashes << ClashesOf(QStringLiteral("Filter Config"), menu);
                return static_cast<QAction *>(nullptr);
            });
            const QPointF at(4, 4);
            QMouseEvent release(QEvent::MouseButtonRelease, at, button.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(&button, &release);
            CFilterConfigBtn::SetMenuTracker(nullptr);
            EXPECT_TRUE(opened);
        }
        EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QStringLiteral("\n")).toStdString();
    }
    frame->OnLanguageEnglish();
}
