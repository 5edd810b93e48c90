// The whole program switched while it shows everything it keeps open: the main window with its menus, tool bar
// and status bar, and every view the program opens in it. The user switches from the Language menu: German, then
// Japanese, then English again. After each switch no shown text may be an English text the translation file
// translates, and back in English every text is what the same window showed before the first switch.
#include "AppTestSupport.h"
#include "TestMain.h"
#include "WalkedWindows.h"

#include "diagnostics/ui/LaunchServicesView.h"
#include "diagnostics/ui/RespView.h"
#include "framework/ui/ViewRegistry.h"
#include "lin/ui/LinFrmInfoFormView.h"
#include "monitor/ui/InPlaceView.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/StatusView.h"
#include "monitor/ui/TavorlinView.h"
#include "monitoring/ui/Playback.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"
#include "signals/ui/SignalDisplayDlg.h"
#include "signals/ui/SignalGraph.h"
#include "signals/ui/SignalView.h"
#include "stats/ui/GraphWnd.h"
#include "stats/ui/StatisticsGraphView.h"
#include "stats/ui/StatisticsViewForm.h"
#include "transmit/TftRows.h"
#include "transmit/ui/TransmitView.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using walked_windows::NameOfEntry;
using walked_windows::ShownTextsAndItems;
using walked_windows::TranslatedSources;

// What the main window shows, each text with where it is: every open window's texts, then the menus' titles and
// commands and the prompts the status bar shows for them.
QStringList ShownInTheMainWindow(CMainFrame &frame)
{
    QStringList out;
    for (QMdiSubWindow *sub : frame.MdiArea()->subWindowList()) {
        const QString kind = sub->widget() != nullptr ? QString::fromLatin1(sub->widget()->metaObject()->className())
                                                      : QStringLiteral("frame");
        for (const QString &text : ShownTextsAndItems(sub))
            out << kind + QLatin1Char('\t') + text;
        // The cells of its lists as they are drawn.
        for (const QAbstractItemView *list : sub->findChildren<QAbstractItemView *>()) {
            const QAbstractItemModel *model = list->model();
            if (model == nullptr || !list->isVisibleTo(sub) || qobject_cast<const QHeaderView *>(list) != nullptr)
                continue;
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c) {
                    const QModelIndex cell = model->index(r, c);
                    const auto *delegate = qobject_cast<const QStyledItemDelegate *>(list->itemDelegateForIndex(cell));
                    const QVariant value = cell.data(Qt::DisplayRole);
                    out << kind + QLatin1Char('\t') +
                               (delegate != nullptr ? delegate->displayText(value, list->locale()) : value.toString());
                }
        }
    }
    for (const QString &text : ShownTextsAndItems(frame.statusBar()))
        out << QStringLiteral("status bar\t") + text;
    for (const QString &text : ShownTextsAndItems(frame.ToolBar()))
        out << QStringLiteral("tool bar\t") + text;
    for (QAction *a : frame.ToolBar()->actions())
        if (!a->isSeparator())
            out << QStringLiteral("tool bar\t") + a->toolTip() << QStringLiteral("tool bar\t") + a->statusTip();
    for (QAction *top : frame.menuBar()->actions()) {
        QMenu *menu = top->menu();
        if (menu == nullptr)
            continue;
        const QString where = QStringLiteral("menu ") + top->text();
        out << where + QLatin1Char('\t') + top->text();
        for (QMenu *m : QList<QMenu *>{menu} + menu->findChildren<QMenu *>())
            for (QAction *a : m->actions())
                if (!a->isSeparator())
                    out << where + QLatin1Char('\t') + a->text() << where + QLatin1Char('\t') + a->statusTip();
    }
    return out;
}

// The views' own classes installed as the program's start installs them; those installed only here are taken
// back at the end.
// A text made of several translated texts ("Time, Sec"), still as in English: one of its parts is a text the
// translation file translates.
bool HasTranslatedPart(const QString &text, const QSet<QString> &translated)
{
    static const QRegularExpression between(QStringLiteral("\\s*[,;:/()=\\[\\]-]\\s*"));
    const QStringList parts = text.split(between, Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return false;
    for (const QString &part : parts)
        if (translated.contains(part))
            return true;
    return false;
}

class MainWindowLanguageSwitch : public MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        for (CDocTemplate *t : TheApp().m_DocTemplates)
            if (!HasViewFactory(t->GetDocName()))
                m_installedHere << t->GetDocName();
        RegisterOfflineBufferView();
        RegisterStatusView();
        RegisterScrollingMonitorView();
        RegisterInPlaceView();
        RegisterSignalView();
        RegisterSignalGraphViews();
        RegisterSignalDisplayView();
        RegisterTransmitView();
        RegisterPlaybackView();
        RegisterStatisticsView();
        RegisterStatisticsGraphView();
        RegisterLinFrmInfoView();
        RegisterRespView();
        RegisterLaunchServicesView();
    }
    void TearDown() override
    {
        MainFrameFixture::TearDown();
        for (const QString &name : m_installedHere)
            RegisterViewFactory(name, nullptr);
    }
    QStringList m_installedHere;
};

TEST_F(MainWindowLanguageSwitch, EveryOpenTextFollowsEverySwitch)
{
    // Every view the program keeps open, each through its own document as its command opens it.
    for (CDocTemplate *t : TheApp().m_DocTemplates)
        t->OpenDocumentFile();
    // The transmit table holds rows of both types: their Type cells show the type's word.
    CTransmitView *transmit = frame->findChild<CTransmitView *>();
    ASSERT_NE(transmit, nullptr);
    std::vector<tft::RowTexts> rows(2);
    const char *const types[] = {"One Shot", "Periodic"};
    for (int r = 0; r < 2; ++r) {
        rows[r][tft::kColLineNo] = QString::number(r + 1);
        rows[r][tft::kColFrameId] = QString::number(0x120 + r, 16);
        rows[r][tft::kColProtocol] = QStringLiteral("CAN - STD");
        rows[r][tft::kColChannel] = QStringLiteral("CH#A");
        rows[r][tft::kColData] = QStringLiteral("0%1").arg(r + 3);
        rows[r][tft::kColType] = QString::fromLatin1(types[r]);
        rows[r][tft::kColInterval] = QString::number(100 * (r + 1));
    }
    transmit->SetViewRows(rows);
    transmit->RebuildRowList();
    frame->show();
    testing_support::Messages().Clear();
    ASSERT_GE(frame->MdiArea()->subWindowList().size(), 15);
    frame->UpdateCommandStates();
    const QStringList english = ShownInTheMainWindow(*frame);
    const struct {
        const char *name;
        uint32_t command;
        const char *ts;
    } languages[] = {{"German", 32810, "tavorlin_de.ts"},
                     {"Japanese", 33149, "tavorlin_ja.ts"},
                     {"English", 32809, nullptr}};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.name);
        QAction *command = frame->Action(language.command);
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
        QCoreApplication::processEvents();
        const QStringList shown = ShownInTheMainWindow(*frame);
        QStringList wrong;
        if (language.ts != nullptr) {
            const QSet<QString> translated = TranslatedSources(language.ts);
            ASSERT_GT(translated.size(), 500);
            ASSERT_EQ(shown.size(), english.size());
            for (int i = 0; i < shown.size(); ++i) {
                const QString text = shown[i].section(QLatin1Char('\t'), 1);
                if (!text.trimmed().isEmpty() && (translated.contains(text) || translated.contains(NameOfEntry(text)) ||
                                                  (shown[i] == english[i] && HasTranslatedPart(text, translated))))
                    wrong << shown[i];
            }
        } else {
            ASSERT_EQ(shown.size(), english.size());
            for (int i = 0; i < shown.size(); ++i)
                if (shown[i] != english[i])
                    wrong << QStringLiteral("%1 instead of \"%2\"").arg(shown[i], english[i].section(QLatin1Char('\t'), 1));
        }
        wrong.removeDuplicates();
        EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " texts:\n" << wrong.join(QLatin1Char('\n')).toStdString();
        testing_support::Messages().Clear();
    }
    frame->hide();
}

// An open signal graph's axes: each caption in the running language after every switch, each axis keeping the
// precision it was given.
TEST_F(MainWindowLanguageSwitch, ASignalGraphsAxesKeepTheirPrecision)
{
    TheApp().OnDisplaySignalGraph();
    auto *graph = frame->findChild<CSignalGraph *>();
    ASSERT_NE(graph, nullptr);
    CGraphWnd *axes = graph->Graph();
    // A new graph shows four decimals on each axis.
    EXPECT_EQ(axes->AxisFormat(CGraphWnd::kAxisX), 4);
    EXPECT_EQ(axes->AxisFormat(CGraphWnd::kAxisY), 4);
    axes->SetAxisProperties(axes->AxisTitle(CGraphWnd::kAxisX), axes->AxisUnit(CGraphWnd::kAxisX), 2,
                            CGraphWnd::kAxisX, 0);
    axes->SetAxisProperties(axes->AxisTitle(CGraphWnd::kAxisY), axes->AxisUnit(CGraphWnd::kAxisY), 5,
                            CGraphWnd::kAxisY, 0);
    frame->UpdateCommandStates();
    const struct {
        uint32_t command;
        const char *x, *xUnit, *y, *yUnit;
    } languages[] = {{32810, "Zeit", "s", "Signalwert", "Physikalische Einheiten"},
                     {32809, "Time", "Sec", "Signal Value", "Eng Units"}};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.x);
        frame->Action(language.command)->trigger();
        const QStringList shown{axes->AxisTitle(CGraphWnd::kAxisX), axes->AxisUnit(CGraphWnd::kAxisX),
                                QString::number(axes->AxisFormat(CGraphWnd::kAxisX)),
                                axes->AxisTitle(CGraphWnd::kAxisY), axes->AxisUnit(CGraphWnd::kAxisY),
                                QString::number(axes->AxisFormat(CGraphWnd::kAxisY))};
        EXPECT_EQ(shown, (QStringList{QString::fromUtf8(language.x), QString::fromUtf8(language.xUnit),
                                      QStringLiteral("2"), QString::fromUtf8(language.y),
                                      QString::fromUtf8(language.yUnit), QStringLiteral("5")}));
        testing_support::Messages().Clear();
    }
}

} // namespace
