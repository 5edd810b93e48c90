// Every dialog and view open while the language is switched: German, then Japanese, then English again from the
// main window's Language menu. After each switch the open window shows what the same window opened in that
// language shows: every label, button, group box, tab, list heading, window title, item of a list box to choose
// from and tool tip.
#include "TestMain.h"

#include "WalkedWindows.h"

#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "device/SerialSettings.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/ListCombo.h"
#include "device/ui/SerialConfigDlg.h"
#include "shell/GlobalOptions.h"
#include "shell/MainFrame.h"
#include "transmit/TftRows.h"
#include "transmit/ui/ConfigAssociateFrame.h"
#include "transmit/ui/EditListCtrl.h"
#include "transmit/ui/TransmitView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

using walked_windows::kWindows;
using walked_windows::ShownTextsAndItems;

class LanguageSwitchWalk : public ::testing::TestWithParam<int> {};

TEST_P(LanguageSwitchWalk, AnOpenWindowShowsTheNewLanguageEverywhere)
{
    const walked_windows::Window &window = kWindows[GetParam()];
    CMainFrame frame;
    std::unique_ptr<QWidget> open(window.make());
    open->show();
    const struct {
        const char *name;
        void (CMainFrame::*switchTo)();
    } languages[] = {{"German", &CMainFrame::OnLanguageGerman},
                     {"Japanese", &CMainFrame::OnLanguageJapanese},
                     {"English", &CMainFrame::OnLanguageEnglish}};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.name);
        (frame.*language.switchTo)();
        const QStringList shown = ShownTextsAndItems(open.get());
        QStringList wanted;
        {
            // The same window opened in the language now running (the open one stays as it is meanwhile).
            std::unique_ptr<QWidget> fresh(window.make());
            fresh->show();
            wanted = ShownTextsAndItems(fresh.get());
            fresh->hide();
        }
        ASSERT_EQ(shown.size(), wanted.size()) << window.name;
        QStringList stale;
        for (int i = 0; i < shown.size(); ++i)
            if (shown[i] != wanted[i])
                stale << QStringLiteral("\"%1\" instead of \"%2\"").arg(shown[i], wanted[i]);
        EXPECT_TRUE(stale.isEmpty()) << window.name << ": " << stale.join(QStringLiteral(", ")).toStdString();
        testing_support::Messages().Clear();
    }
    open->hide();
}

// The serial line's parity and flow control are stored as their items' texts (the parity by its first letter): a
// switch leaves items set as they are untouched, also where another open window shows the same word translated.
TEST(LanguageSwitchOfValues, AnItemSetAsItIsKeepsItsTextAndItsValue)
{
    const SerialSettings before = g_SerialSettings;
    CMainFrame frame;
    CGlobalOptions options; // shows "None" from the translation
    options.show();
    CSerialConfigDlg serial;
    serial.show();
    serial.m_pParity->setCurrentIndex(serial.m_pParity->findText(QStringLiteral("None")));
    serial.m_pFlowControl->setCurrentIndex(serial.m_pFlowControl->findText(QStringLiteral("None")));
    ASSERT_EQ(serial.m_pParity->currentText(), QStringLiteral("None"));
    ASSERT_EQ(serial.m_pFlowControl->currentText(), QStringLiteral("None"));
    frame.OnLanguageGerman();
    ASSERT_EQ(options.findChild<QComboBox *>(QStringLiteral("ctl2024"))->itemText(2), QStringLiteral("Keine"));
    serial.OnOK();
    EXPECT_EQ(g_SerialSettings.cParity, 'N');
    EXPECT_EQ(g_SerialSettings.strFlowControl, QStringLiteral("None"));
    frame.OnLanguageEnglish();
    g_SerialSettings = before;
    testing_support::Messages().Clear();
}

// A tool tip an open window shows follows a switch like its labels; one set as it is stays.
TEST(LanguageSwitchOfToolTips, AnOpenWindowsToolTipsFollowTheLanguage)
{
    CMainFrame frame;
    QWidget window;
    auto *translated = new QLabel(&window);
    translated->setToolTip(QCoreApplication::translate("CRespView", "Raw Data"));
    auto *asItIs = new QLabel(&window);
    asItIs->setToolTip(QStringLiteral("CH#A 0x7DF"));
    window.show();
    const struct {
        void (CMainFrame::*switchTo)();
        const char *tip;
    } languages[] = {{&CMainFrame::OnLanguageGerman, "Rohdaten"},
                     {&CMainFrame::OnLanguageJapanese, "生データ"},
                     {&CMainFrame::OnLanguageEnglish, "Raw Data"}};
    for (const auto &language : languages) {
        (frame.*language.switchTo)();
        EXPECT_EQ(translated->toolTip(), QString::fromUtf8(language.tip));
        EXPECT_EQ(asItIs->toolTip(), QStringLiteral("CH#A 0x7DF"));
    }
    testing_support::Messages().Clear();
}

// The transmit table's headings and its rows' types: a title whose translation another title shares comes back as
// itself (another window showing "Frame Id" in between), and each type cell shows its word in the language
// running while the row keeps the English word it is saved and compared as.
QStringList Titles(const CTransmitView &view)
{
    QStringList out;
    const QAbstractItemModel *model = view.List()->model();
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->headerData(c, Qt::Horizontal).toString();
    return out;
}

// The Type cell's drop-down that a click on row 0's cell opens: its entries as shown, and the row's type once the
// entry at `pick` was chosen (the drop-down ended by the focus going back to the list).
struct TypeChoice {
    QStringList shown;
    QString chosen;
};

TypeChoice ChooseType(const CTransmitView &view, int pick)
{
    auto *list = qobject_cast<CEditListCtrl *>(view.List());
    if (list == nullptr)
        return {{QStringLiteral("<no edit list>")}, QString()};
    // The view's window is the active one, as the user's click makes it: the focus moves inside it.
    QApplication::setActiveWindow(list->window());
    // The user's click on the row's line number selects the row; the next, on its Type cell, opens the drop-down.
    for (const int column : {int(tft::kColLineNo), int(tft::kColType)}) {
        const QPoint cell = list->visualRect(list->model()->index(0, column)).center();
        const QPointF at(cell);
        const QPointF global(list->viewport()->mapToGlobal(cell));
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &press);
        QCoreApplication::sendEvent(list->viewport(), &release);
        QCoreApplication::processEvents();
    }
    TypeChoice out;
    QComboBox *combo = qobject_cast<QComboBox *>(list->m_pListCombo);
    if (combo == nullptr || !combo->isVisible())
        return {{QStringLiteral("<no drop-down>")}, QString()};
    for (int i = 0; i < combo->count(); ++i)
        out.shown << combo->itemText(i);
    combo->setCurrentIndex(pick);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(combo, &enter);
    QCoreApplication::processEvents();
    out.chosen = list->model()->index(0, tft::kColType).data(Qt::EditRole).toString();
    return out;
}

QStringList TypeCells(const CTransmitView &view, int role)
{
    QStringList out;
    const QTableView *list = view.List();
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        const QModelIndex cell = list->model()->index(r, tft::kColType);
        const auto *delegate = qobject_cast<const QStyledItemDelegate *>(list->itemDelegateForIndex(cell));
        const QVariant value = cell.data(Qt::DisplayRole);
        out << (role == Qt::EditRole ? value.toString()
                : delegate != nullptr ? delegate->displayText(value, list->locale())
                                      : QStringLiteral("<no delegate>"));
    }
    return out;
}

TEST(LanguageSwitchOfTheTransmitTable, TitlesAndTypeCellsFollowEverySwitch)
{
    // Offline, with a configured CAN channel 1: a click on a row's Type cell opens its drop-down.
    g_bOffline = 1;
    TheApp().m_nChannelMask = 0x1;
    TheApp().m_nChannelCount = 12;
    TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000");
    CViewMgr::GetInstance()->m_bTransmitViewOpen = 1;
    CMainFrame frame;
    CTransmitView view;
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
    view.SetViewRows(rows);
    view.RebuildRowList();
    view.show();
    const QStringList english = Titles(view);
    ASSERT_EQ(english.value(tft::kColFrameId), QStringLiteral("Frame ID"));
    ASSERT_EQ(TypeCells(view, Qt::DisplayRole), (QStringList{"One Shot", "Periodic"}));
    const struct {
        const char *name;
        void (CMainFrame::*switchTo)();
        const char *frameId;
        const char *oneShot;
        const char *periodic;
    } languages[] = {{"German", &CMainFrame::OnLanguageGerman, "Frame-ID", "Einmalig", "Periodisch"},
                     {"Japanese", &CMainFrame::OnLanguageJapanese, "フレーム ID", "ワンショット", "周期"},
                     {"English", &CMainFrame::OnLanguageEnglish, "Frame ID", "One Shot", "Periodic"}};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.name);
        (frame.*language.switchTo)();
        {
            // Another window shows its "Frame Id" in the language now running.
            CConfigAssociateFrame other;
            other.show();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(Titles(view).value(tft::kColFrameId), QString::fromUtf8(language.frameId));
        EXPECT_EQ(TypeCells(view, Qt::DisplayRole),
                  (QStringList{QString::fromUtf8(language.oneShot), QString::fromUtf8(language.periodic)}));
        EXPECT_EQ(TypeCells(view, Qt::EditRole), (QStringList{"One Shot", "Periodic"}));
        // The drop-down offers the words in the running language; the row takes the English word.
        const QStringList shown{QString::fromUtf8(language.oneShot), QString::fromUtf8(language.periodic)};
        const TypeChoice periodic = ChooseType(view, 1);
        EXPECT_EQ(periodic.shown, shown);
        EXPECT_EQ(periodic.chosen, QStringLiteral("Periodic"));
        const TypeChoice oneShot = ChooseType(view, 0);
        EXPECT_EQ(oneShot.shown, shown);
        EXPECT_EQ(oneShot.chosen, QStringLiteral("One Shot"));
        testing_support::Messages().Clear();
    }
    EXPECT_EQ(Titles(view), english);
    view.hide();
    CViewMgr::GetInstance()->m_bTransmitViewOpen = 0;
}

INSTANTIATE_TEST_SUITE_P(Windows, LanguageSwitchWalk, ::testing::Range(0, int(std::size(kWindows))),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(kWindows[info.param].name);
                         });

} // namespace
