// The bit-timing search dialog: the search at opening and at Search, the label naming the channel, the checks of
// the two number boxes, the selection of the advanced dialog's current pair, OK and Cancel, and what the advanced
// CAN dialog takes over from it.
#include "app/TavorlinApp.h"
#include "channels/AdvancedCanState.h"
#include "channels/ChannelConfigState.h"
#include "channels/ui/AdCanConfig.h"
#include "channels/ui/MoAdCanConfig.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"

#include "TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The tests reach the search dialog in two ways. Open() builds one directly from the three
// hand-over globals, while the tests of the advanced dialog click its button and meet the search
// dialog in the modal runner, where m_run plays the user.
class BitTimingSearchDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The runner takes the place of a blocking modal loop, so the click that opens the dialog
        // returns as soon as the callback is done. With m_run empty the dialog is cancelled at
        // once. The lambda captures this, so TearDown has to remove it before the fixture is gone.
        CMoAdCANConfig::SetModalRunner([this](CMoAdCANConfig &dlg) {
            ++m_runs;
            dlg.show();
            if (m_run)
                m_run(dlg);
            else
                dlg.OnCancel();
        });
    }
    void TearDown() override { CMoAdCANConfig::SetModalRunner(nullptr); }

    // A search dialog as the advanced dialog hands it over.
    static std::unique_ptr<CMoAdCANConfig> Open(const char *rate, const char *btr0 = "00", const char *btr1 = "1C",
                                                bool typed = false)
    {
        g_strAdvCanBitRate = QString::fromLatin1(rate);
        g_strAdvCanBtr0 = QString::fromLatin1(btr0);
        g_strAdvCanBtr1 = QString::fromLatin1(btr1);
        auto dlg = std::make_unique<CMoAdCANConfig>();
        // Has to be set before show(), because the search at the opening depends on it: device
        // kind 3 at 500 kbit/s gives 80 rows without the flag and 160 with it.
        dlg->m_bBitRateEntry = typed ? 1 : 0;
        dlg->show();
        return dlg;
    }

    static QString Row(const CMoAdCANConfig &dlg, int row)
    {
        // The columns are BTR0, BTR1, TSEG1, TSEG2, BRP, SJW and the sampling bit, in hexadecimal.
        // topLevelItem() gives null past the end, so a test has to be sure of the row count before
        // it calls this.
        const QTreeWidgetItem *item = dlg.ResultList()->topLevelItem(row);
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells << item->text(c);
        return cells.join(QLatin1Char(' '));
    }
    static int Selected(const CMoAdCANConfig &dlg)
    {
        // No selection gives -1, which cannot be confused with row 0.
        const QList<QTreeWidgetItem *> s = dlg.ResultList()->selectedItems();
        return s.isEmpty() ? -1 : dlg.ResultList()->indexOfTopLevelItem(s.first());
    }

    int m_runs = 0;
    std::function<void(CMoAdCANConfig &)> m_run;
};

} // namespace

TEST_F(BitTimingSearchDialogTest, OpeningSearchesTheHandedOverRate)
{
    struct Case {
        const char *what;
        uint32_t kind;
        bool typed;
        const char *rate;
        int rows;
        const char *first;
    };
    // The first row follows from the clock. At 16 MHz a rate of 500 kbit/s needs a divisor of 32 =
    // 2 x 1 x (12 + 1 + 3), which is 00/1C. At 24 MHz it needs 48 = 2 x 1 x (15 + 6 + 3), which is
    // 00/6F. The typed-rate card has no factor 2, so the prescaler field has to be 1 and the row
    // is 01/6F.
    const Case cases[] = {
        {"Korvane", 3, false, "500.000", 80, "00 1C C 1 0 0 0"},
        {"ZNA adapter", 1, false, "500", 104, "00 6F F 6 0 0 0"},
        {"typed-rate card", 3, true, "500", 160, "01 6F F 6 1 0 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TheApp().m_nDeviceKind = c.kind;
        testing_support::Messages().Clear();
        auto dlg = Open(c.rate, "00", "1C", c.typed);
        EXPECT_EQ(testing_support::Messages().Count(), 0);
        ASSERT_EQ(dlg->ResultList()->topLevelItemCount(), c.rows);
        EXPECT_EQ(dlg->m_nResultCount, c.rows);
        EXPECT_EQ(Row(*dlg, 0), QLatin1String(c.first));
        EXPECT_EQ(Selected(*dlg), 0);
        EXPECT_TRUE(dlg->ResultList()->isEnabled());
        EXPECT_TRUE(dlg->OkButton()->isEnabled());
        EXPECT_EQ(dlg->BusRateEdit()->text(), QStringLiteral("500")); // written back as a number
        EXPECT_EQ(dlg->ToleranceEdit()->text(), QStringLiteral("0.1"));
        // The opening arms the timer and leaves row 0 selected. The current pair is looked up when
        // the timer runs.
        EXPECT_TRUE(dlg->Timers().IsTimerActive(CMoAdCANConfig::kTimerSelectCurrent));
    }
}

TEST_F(BitTimingSearchDialogTest, TimerSelectsTheCurrentPairOnce)
{
    // 00/2B is the second row of the 500 kbit/s list, so a selection that moved can be told from
    // the row 0 that the search itself selects.
    auto dlg = Open("500", "00", "2B");
    EXPECT_EQ(Selected(*dlg), 0);
    dlg->OnTimer(CMoAdCANConfig::kTimerSelectCurrent);
    EXPECT_EQ(Selected(*dlg), 1);
    EXPECT_EQ(Row(*dlg, 1).left(5), QStringLiteral("00 2B"));
    // The handler stops its own timer. If it kept running, it would pull the selection back after
    // the user had chosen another row.
    EXPECT_FALSE(dlg->Timers().IsTimerActive(CMoAdCANConfig::kTimerSelectCurrent));
    // A pair that is not in the list leaves the search's selection.
    auto other = Open("500", "07", "7F");
    // 07/7F divides 16 MHz by 2 x 8 x 25 = 400 and gives 40 kbit/s, so it cannot be among the rows
    // for 500.
    other->OnTimer(CMoAdCANConfig::kTimerSelectCurrent);
    EXPECT_EQ(Selected(*other), 0);
}

TEST_F(BitTimingSearchDialogTest, LabelNamesTheChannelOfTheSlot)
{
    for (int i = 0; i < 12; ++i)
        g_astrAdvancedChannelNames[i] = QStringLiteral("N%1").arg(i + 1);
    // The slots do not run in channel order. Slots 0 to 2 count backwards (2 is the first name, 0
    // the third), from 3 on the slot is the index of the name, and 12 is past the twelve names and
    // leaves the label without one.
    const std::pair<uint32_t, const char *> table[] = {
        {2, "Enter N1 Bus Rate"}, {1, "Enter N2 Bus Rate"},   {0, "Enter N3 Bus Rate"},
        {3, "Enter N4 Bus Rate"}, {11, "Enter N12 Bus Rate"}, {12, "Enter Bus Rate"},
    };
    for (const auto &[slot, label] : table) {
        g_nAdvancedCanSlot = slot;
        auto dlg = Open("500");
        EXPECT_EQ(dlg->BusRateLabel()->text(), QLatin1String(label)) << slot;
    }
}

TEST_F(BitTimingSearchDialogTest, NumberBoxesRefuseBadTextAndTooHighARate)
{
    auto dlg = Open("500");
    testing_support::Messages().Clear();
    // setText() delivers the whole text in one change, so there is one message for three bad
    // letters. The box is set to 0 and not cut back to a valid beginning.
    dlg->BusRateEdit()->setText(QStringLiteral("abc"));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63209});
    EXPECT_EQ(dlg->BusRateEdit()->text(), QStringLiteral("0"));

    testing_support::Messages().Clear();
    // The messages are cleared before the box, so this also shows that an empty box raises none.
    dlg->BusRateEdit()->clear();
    // The check runs on each key: 1, 12 and 120 pass, and the last 0 makes 1200, which is replaced
    // by the maximum.
    QTest::keyClicks(dlg->BusRateEdit(), QStringLiteral("1200"));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63350});
    EXPECT_EQ(dlg->BusRateEdit()->text(), QStringLiteral("1000"));

    testing_support::Messages().Clear();
    dlg->ToleranceEdit()->clear();
    QTest::keyClicks(dlg->ToleranceEdit(), QStringLiteral("12.5"));
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    QTest::keyClick(dlg->ToleranceEdit(), Qt::Key_Period); // the second '.'
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63209});
    EXPECT_EQ(dlg->ToleranceEdit()->text(), QStringLiteral("0"));

    // A handed-over rate above the maximum is cut at the opening.
    testing_support::Messages().Clear();
    // The search at the opening has to use the rate after the cut, as the 24 rows below are those
    // of 1000 kbit/s.
    auto high = Open("1500.000");
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63350});
    EXPECT_EQ(high->BusRateEdit()->text(), QStringLiteral("1000"));
    EXPECT_EQ(high->ResultList()->topLevelItemCount(), 24); // 1000 kbit/s within 0.1
}

TEST_F(BitTimingSearchDialogTest, AnEditClosesTheListAndOkUntilTheNextSearch)
{
    auto dlg = Open("500");
    // The key turns 0.1 into 0.10. The value is the same, but any edit counts, since the rows may
    // no longer belong to what the boxes show.
    QTest::keyClick(dlg->ToleranceEdit(), Qt::Key_0);
    EXPECT_FALSE(dlg->OkButton()->isEnabled());
    EXPECT_FALSE(dlg->ResultList()->isEnabled());
    dlg->BusRateEdit()->setText(QStringLiteral("1000"));
    EXPECT_FALSE(dlg->OkButton()->isEnabled());
    dlg->SearchButton()->click();
    EXPECT_TRUE(dlg->OkButton()->isEnabled());
    EXPECT_TRUE(dlg->ResultList()->isEnabled());
    EXPECT_EQ(dlg->ResultList()->topLevelItemCount(), 24);
    // The search writes the tolerance back as a number, so the typed 0.10 is shown as 0.1 again.
    EXPECT_EQ(dlg->ToleranceEdit()->text(), QStringLiteral("0.1"));
}

TEST_F(BitTimingSearchDialogTest, NoMatchShowsTheMessageAndClosesTheList)
{
    auto dlg = Open("500");
    // The slowest rate at 16 MHz is 16000000 / (2 x 64 x 25) = 5 kbit/s, so 1 kbit/s with a
    // tolerance of 0.1 has no row.
    dlg->BusRateEdit()->setText(QStringLiteral("1"));
    testing_support::Messages().Clear();
    dlg->SearchButton()->click();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63349});
    EXPECT_EQ(dlg->ResultList()->topLevelItemCount(), 0);
    EXPECT_EQ(dlg->m_nResultCount, 0);
    EXPECT_FALSE(dlg->ResultList()->isEnabled());
    // OnOK() is called directly and so gets past the state of the button. With no row to take, the
    // result flag has to stay 0.
    dlg->OnOK();
    EXPECT_EQ(dlg->m_bResultTaken, 0u);
}

TEST_F(BitTimingSearchDialogTest, OkTakesTheSelectedRowsValues)
{
    auto dlg = Open("5");
    // With a tolerance of 0 just the divisor 3200 is left, which takes the largest prescaler and
    // both largest segments. The eight rows are the four SJW values, each with and without the
    // sampling bit.
    dlg->ToleranceEdit()->setText(QStringLiteral("0"));
    dlg->SearchButton()->click();
    ASSERT_EQ(dlg->ResultList()->topLevelItemCount(), 8);
    EXPECT_EQ(Row(*dlg, 0), QStringLiteral("3F 7F F 7 3F 0 0"));
    // The last row has every field at its maximum, so a mask that is too narrow would show. BTR0
    // FF is SJW 3 and BRP 63, BTR1 FF is sampling 1, TSEG2 7 and TSEG1 15.
    dlg->ResultList()->setCurrentItem(dlg->ResultList()->topLevelItem(7));
    EXPECT_EQ(Row(*dlg, 7), QStringLiteral("FF FF F 7 3F 3 1"));
    dlg->OnOK();
    EXPECT_EQ(dlg->m_bResultTaken, 1u);
    EXPECT_EQ(dlg->m_bCancelled, 0u);
    EXPECT_EQ(dlg->m_strBtr0, QStringLiteral("FF"));
    EXPECT_EQ(dlg->m_strBtr1, QStringLiteral("FF"));
    EXPECT_EQ(dlg->m_nTseg1, 15u);
    EXPECT_EQ(dlg->m_nTseg2, 7u);
    EXPECT_EQ(dlg->m_nBrp, 63u);
    EXPECT_EQ(dlg->m_nSjw, 3u);
    EXPECT_EQ(dlg->m_nSampling, 1u);
    EXPECT_DOUBLE_EQ(dlg->m_dResultBitRate, 5.0);

    auto cancelled = Open("5");
    // Escape has to go through the dialog's own cancel handling, because the caller tells the two
    // ways out by these flags.
    QTest::keyClick(cancelled.get(), Qt::Key_Escape);
    EXPECT_EQ(cancelled->m_bCancelled, 1u);
    EXPECT_EQ(cancelled->m_bResultTaken, 0u);
}

TEST_F(BitTimingSearchDialogTest, AdvancedDialogTakesTheResultInItsRadix)
{
    struct Case {
        const char *what;
        uint32_t hexEntry;
        const char *btr0, *btr1;
    };
    // Both cases choose the same row. 0x94 is 148, so only the text written into the boxes may
    // differ.
    const Case cases[] = {{"hexadecimal", 1, "01", "94"}, {"decimal", 0, "01", "148"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TheApp().m_nDeviceKind = 3;
        TheApp().m_bCan82527Card = 0;
        CADCANCONFIG adv;
        adv.m_bHexEntry = c.hexEntry;
        adv.m_nBtr0 = 0x80;
        adv.m_nBtr1 = 0x2B;
        adv.m_nSampling = 0;
        adv.m_nSjw = 3; // the result's 0 replaces it
        adv.m_dBitRate = adv.m_dBitRateShown = 250.0;
        adv.show();
        int row = -1;
        // Runs inside the click on the advanced button, so the locals it captures by reference are
        // still alive. The row variable proves afterwards that it ran at all.
        m_run = [&](CMoAdCANConfig &s) {
            // The pair is handed over in hexadecimal in both cases, also when the advanced dialog
            // takes decimal entry.
            EXPECT_EQ(g_strAdvCanBtr0, QStringLiteral("80"));
            EXPECT_EQ(g_strAdvCanBtr1, QStringLiteral("2B"));
            s.BusRateEdit()->setText(QStringLiteral("500"));
            s.SearchButton()->click();
            // Fourteen rows with BTR0 00 come first, then 01/14, 01/23 and 01/32 at 14 to 16,
            // which puts 01/94 at 17.
            s.ResultList()->setCurrentItem(s.ResultList()->topLevelItem(17)); // 01/94
            row = 17;
            s.OnOK();
        };
        adv.AdvancedButton()->click();
        ASSERT_EQ(row, 17);
        EXPECT_EQ(adv.Btr0Edit()->text(), QLatin1String(c.btr0));
        EXPECT_EQ(adv.Btr1Edit()->text(), QLatin1String(c.btr1));
        EXPECT_EQ(adv.m_bHexEntry, c.hexEntry);
        // 0x94 splits into sampling 1, TSEG2 1 and TSEG1 4. BTR0 0x01 gives BRP 1 and SJW 0.
        EXPECT_EQ(adv.m_nTseg1, 4u);
        EXPECT_EQ(adv.m_nTseg2, 1u);
        EXPECT_EQ(adv.m_nBrp, 1u);
        EXPECT_EQ(adv.m_nSjw, 0u);
        EXPECT_EQ(adv.m_nSampling, 1u);
        EXPECT_DOUBLE_EQ(adv.m_dBitRate, 500.0);
        EXPECT_EQ(adv.BitRateBox()->text(), QStringLiteral("500")); // the searched rate, not a recomputed one
        adv.OnOK();
        // OK reads the boxes in the same radix they were filled in, so 94 and 148 both end as
        // 0x94.
        EXPECT_EQ(adv.m_nBtr0, 0x01u);
        EXPECT_EQ(adv.m_nBtr1, 0x94u);
    }
}

TEST_F(BitTimingSearchDialogTest, OkWithoutASelectionLeavesTheAdvancedDialog)
{
    TheApp().m_nDeviceKind = 3;
    CADCANCONFIG adv;
    adv.m_nBtr0 = 0x80;
    adv.m_nBtr1 = 0x2B;
    adv.m_dBitRate = adv.m_dBitRateShown = 500.0;
    adv.show();
    m_run = [](CMoAdCANConfig &s) {
        // The search at the opening selects row 0, so the selection has to be taken away to reach
        // OK without one.
        s.ResultList()->clearSelection();
        s.OnOK();
        EXPECT_EQ(s.m_bResultTaken, 0u);
    };
    adv.AdvancedButton()->click();
    // The expectation inside the callback counts for something only if the dialog was opened,
    // which this count proves.
    EXPECT_EQ(m_runs, 1);
    EXPECT_EQ(adv.Btr0Edit()->text(), QStringLiteral("80"));
    EXPECT_EQ(adv.Btr1Edit()->text(), QStringLiteral("2b"));
    // TSEG1 of 0x2B would be 11. The 0 shows that no field of the result was carried over.
    EXPECT_EQ(adv.m_nTseg1, 0u);
    EXPECT_DOUBLE_EQ(adv.m_dBitRate, 500.0);
}

TEST_F(BitTimingSearchDialogTest, TheToleranceIsKeptForTheNextSearchOfTheSameDialog)
{
    TheApp().m_nDeviceKind = 3;
    CADCANCONFIG adv;
    adv.m_dBitRate = adv.m_dBitRateShown = 500.0;
    adv.show();
    QString seen;
    m_run = [&](CMoAdCANConfig &s) {
        // Read before the box is changed, so it holds what this opening was given.
        seen = s.ToleranceEdit()->text();
        s.ToleranceEdit()->setText(QStringLiteral("2.5"));
        // No search follows the edit, so the tolerance is carried over from the box itself and
        // does not need a new result.
        s.OnOK();
    };
    adv.AdvancedButton()->click();
    EXPECT_EQ(seen, QStringLiteral("0.1"));
    EXPECT_DOUBLE_EQ(adv.m_dSearchTolerance, 2.5);
    adv.AdvancedButton()->click();
    EXPECT_EQ(seen, QStringLiteral("2.5"));
    // The tolerance lives in the advanced dialog object. A second object starts from the default
    // of 0.1 again.
    CADCANCONFIG fresh;
    fresh.show();
    fresh.AdvancedButton()->click();
    EXPECT_EQ(seen, QStringLiteral("0.1"));
}
