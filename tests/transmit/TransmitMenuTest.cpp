// The commands of the transmit frame table's menu (its context menu and the main window's "Transmit Frame Table"
// menu) as one table over the monitoring state, the selection and the channels.
#include "TransmitViewTestSupport.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/TransmitTableState.h"

#include <QAction>
#include <QMenu>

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
};

class TransmitMenuTest : public OfflineTableTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(TransmitMenuTest, FollowsMonitoringSelectionAndChannels)
{
    const MenuCase &c = GetParam();
    TheApp().m_nChannelMask = c.mask;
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
        MenuCase{"NoChannels", true, {}, 0, true, false, {kConfigure, kOpen, kSave, kClear, kRefresh}},
        MenuCase{"NoConfigurationReceived", true, {}, 0x3, false, false, {kConfigure, kOpen, kSave, kClear, kRefresh}},
        MenuCase{"RunningOneRow", false, {1}, 0x3, true, true, {kEdit, kTx, kClear}},
        MenuCase{"RunningNoSelection", false, {}, 0x3, true, false, {kClear}}),
    [](const ::testing::TestParamInfo<MenuCase> &i) { return std::string(i.param.name); });

} // namespace
