// Edit Data Manually on a row that runs on a device scheduler: the dialog runs for the Update command, which
// restarts the schedulers of the hot key of the row last clicked in the list.
#include "TransmitViewTestSupport.h"

#include "transmit/EditListGlobals.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/RawEdit.h"

using namespace transmit_test;

namespace {

class EditManuallyForUpdateTest : public OfflineTableTest {
protected:
    void SetUp() override
    {
        OfflineTableTest::SetUp();
        TheApp().m_nChannelMask = 0xFFF;
        TheApp().m_nChannelCount = 12;
    }
    void TearDown() override
    {
        SetRawEditRunner({});
        OfflineTableTest::TearDown();
    }
};

// Rows 1..4 with the hot keys F2..F5; the nodes of the running rows are marked.
std::unique_ptr<CTransmitView> ViewWithRunningRows(std::initializer_list<int> running)
{
    auto view = std::make_unique<CTransmitView>();
    std::vector<tft::RowTexts> rows = NumberedRows(4, "Periodic");
    for (int r = 0; r < 4; ++r)
        rows[size_t(r)][tft::kColHotKey] = QStringLiteral("Ctrl F%1").arg(r + 2);
    view->SetViewRows(rows);
    view->RebuildRowList();
    for (int r : running)
        tft::FindRowByLineNo(r + 1)->bSchedulerActive = 1;
    return view;
}

TEST_F(EditManuallyForUpdateTest, ARunningRowsEditTakesTheHotKeyOfTheRowLastClicked)
{
    auto view = ViewWithRunningRows({1});
    SelectRows(*view, {1});
    g_nEditListHitItem = 2; // the list's last left click (a further row of a multiple selection)
    g_strScheduledHotKey.clear();
    int runs = 0;
    uint32_t forUpdate = 0;
    SetRawEditRunner([&](CRawEdit &) {
        ++runs;
        forUpdate = g_bRawEditForUpdate;
        return int(QDialog::Rejected);
    });
    view->OnEditDataManually();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(forUpdate, 1u);
    EXPECT_EQ(g_bRawEditForUpdate, 0u);
    EXPECT_EQ(g_strScheduledHotKey, "Ctrl F4");
}

TEST_F(EditManuallyForUpdateTest, AnIdleRowsEditLeavesTheScheduledHotKey)
{
    auto view = ViewWithRunningRows({});
    SelectRows(*view, {1});
    g_nEditListHitItem = 1;
    g_strScheduledHotKey = QStringLiteral("Ctrl F9");
    uint32_t forUpdate = 1;
    SetRawEditRunner([&](CRawEdit &) {
        forUpdate = g_bRawEditForUpdate;
        return int(QDialog::Rejected);
    });
    view->OnEditDataManually();
    EXPECT_EQ(forUpdate, 0u);
    EXPECT_EQ(g_strScheduledHotKey, "Ctrl F9");
}

} // namespace
