// The commands of the transmit frame table's menu (its context menu and the main window's "Transmit Frame Table"
// menu) as one table over the monitoring state, the selection and the channels.
#include "TransmitViewTestSupport.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/TransmitTableState.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

#include <memory>

using namespace transmit_test;

namespace {

// The enabled commands of a filled menu, by their text before the tab.
QStringList EnabledCommands(CTransmitView &view)
{
    QMenu menu;
    view.FillCommandMenu(&menu);
    QStringList out;
    for (const QAction *a : menu.actions())
        if (!a->isSeparator() && a->isEnabled())
            out << a->text().section(QLatin1Char('\t'), 0, 0);
    return out;
}

struct MenuCase {
    const char *name;
    bool offline;
    std::vector<int> selected;
    uint32_t mask;
    bool configured;
    bool clip;
    QStringList enabled;
    const char *firstCard = nullptr; // the card of channel 1 when given
};

class TransmitMenuTest : public OfflineTableTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(TransmitMenuTest, FollowsMonitoringSelectionAndChannels)
{
    const MenuCase &c = GetParam();
    TheApp().m_nChannelMask = c.mask;
    if (c.firstCard != nullptr)
        TheApp().m_astrCardTypeName[0] = QLatin1String(c.firstCard);
    COzmGlobalsMgr::GetInstance()->m_LoginState.bConfigured = c.configured ? 1 : 0;
    CTransmitView view;
    view.SetViewRows(NumberedRows(3));
    if (c.clip) {
        SelectRows(view, {0});
        view.OnCopy();
    }
    g_bOffline = c.offline ? 1 : 0;
    view.List()->selectionModel()->clearSelection();
    for (int r : c.selected)
        view.List()->selectionModel()->select(view.Model()->index(r, 1),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(EnabledCommands(view), c.enabled);
    g_bOffline = 1;
}

const QString kAdd = "Add New Frame", kDelete = "Delete Frame", kEdit = "Edit Data Manually", kTx = "Transmit",
              kConfigure = "Configure Associate Frame", kAssoc = "Associate Frame", kOpen = "Open", kSave = "Save",
              kClear = "Clear", kRefresh = "&Refresh", kCut = "Cut", kCopy = "Copy", kPaste = "Paste";

INSTANTIATE_TEST_SUITE_P(
    Cases, TransmitMenuTest,
    ::testing::Values(
        MenuCase{"StoppedNoSelection", true, {}, 0x3, true, false, {kAdd, kConfigure, kOpen, kSave, kClear, kRefresh}},
        MenuCase{"StoppedOneRow",
                 true,
                 {1},
                 0x3,
                 true,
                 false,
                 {kAdd, kDelete, kEdit, kConfigure, kAssoc, kOpen, kSave, kClear, kRefresh, kCut, kCopy}},
        MenuCase{"StoppedTwoRowsWithAClip",
                 true,
                 {0, 2},
                 0x3,
                 true,
                 true,
                 {kAdd, kDelete, kEdit, kConfigure, kOpen, kSave, kClear, kRefresh, kCut, kCopy}},
        MenuCase{"StoppedOneRowWithAClip",
                 true,
                 {0},
                 0x3,
                 true,
                 true,
                 {kAdd, kDelete, kEdit, kConfigure, kAssoc, kOpen, kSave, kClear, kRefresh, kCut, kCopy, kPaste}},
        // Open needs a channel and the device's configuration, as Add New Frame does.
        MenuCase{"NoChannels", true, {}, 0, true, false, {kConfigure, kSave, kClear, kRefresh}},
        // A digital IO card carries no frame: with only such a channel configured nothing is added or opened.
        MenuCase{"OnlyADigitalIoCardConfigured",
                 true,
                 {},
                 0x1,
                 true,
                 false,
                 {kConfigure, kSave, kClear, kRefresh},
                 "VX_IO_DIG-PIC"},
        MenuCase{"NoConfigurationReceived", true, {}, 0x3, false, false, {kConfigure, kSave, kClear, kRefresh}},
        MenuCase{"RunningOneRow", false, {1}, 0x3, true, true, {kEdit, kTx, kClear}},
        MenuCase{"RunningNoSelection", false, {}, 0x3, true, false, {kClear}}),
    [](const ::testing::TestParamInfo<MenuCase> &i) { return std::string(i.param.name); });

} // namespace

namespace {

// Every command of the view's menu in its order, each with its status-bar prompt where the command has one.
TEST_F(OfflineTableTest, TheMenuHoldsEveryCommandWithItsPrompt)
{
    CTransmitView view;
    QMenu menuHolder;
    QMenu *menu = &menuHolder;
    view.FillCommandMenu(menu);
    QStringList texts, prompts;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator()) {
            texts << a->text().section(QLatin1Char('\t'), 0, 0);
            prompts << a->statusTip();
        }
    EXPECT_EQ(texts, QStringList({"Add New Frame", "Select Frame", "Delete Frame", "Edit Data W/Database",
                                  "Edit Data Manually", "Transmit", "Configure Associate Frame", "Associate Frame",
                                  "Open", "Save", "Clear", "Update", "&Refresh", "Cut", "Copy", "Paste"}));
    EXPECT_EQ(prompts,
              QStringList({"Adds a new frame", "Select Frames from the Database.",
                           "Deselects frames from the Transmit Frame Table.", "Editing Frames using Database.",
                           "Editing Frames without using Database.", "Transmit the selected frame once in Online Mode",
                           "Configures Associate frames.", "Associates frames.", "Open a Saved .tft File.",
                           "Saves the File.", "Clears the Transmit Frame Table", "", "Refresh.", "", "", ""}));
}

// The view's window and its context menu carry the table's name.
TEST_F(OfflineTableTest, TheWindowAndItsContextMenuAreNamedAfterTheTable)
{
    CTransmitView view;
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Transmit Frame Table"));
    const std::unique_ptr<QMenu> menu(view.BuildContextMenu(nullptr));
    EXPECT_EQ(menu->title(), QStringLiteral("Transmit Frame Table"));
}

} // namespace
