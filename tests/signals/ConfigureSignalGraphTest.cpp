// The Configure Signal Graphs dialog: the channels it offers, the five-signal limit, duplicates, removal and what
// OK writes into the graph's configuration.
#include "signals/ui/ConfigureSignalGraph.h"

#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::Messages;

// The fixture seeds the application-wide channel names, card types and signal rows that the dialog
// reads, and the tests then drive the dialog without showing it: Fill hands over the stored slots,
// their count and the graph's index, InitDialog builds the lists, and the handlers are called
// directly. Results are read back from the widgets, from SelectedNodes and, after OnOK, from the
// application's configuration.
class ConfigureSignalGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTavorlinApp &app = TheApp();
        for (int c = 0; c < 12; ++c)
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
        // Card types are indexed from 0 while signal rows and slots number their channels from 1,
        // so index 1 is the card of channel 2.
        app.m_astrCardTypeName[0] = QStringLiteral("VX-CAN-82527");
        app.m_astrCardTypeName[1] = QStringLiteral("VX_IO_DIG-PIC");
        app.m_astrCardTypeName[2] = QStringLiteral("VX-CAN-82527");
        app.m_nChannelCount = 12;
        app.m_nChannelMask = 0x7; // channels 1 to 3; channel 2 is the digital card
        // Seven rows on channel 1 (CAN - STD), one with a name that channel 3 shows as well.
        const char *names[] = {"A<>F1", "B<>F1", "C<>F1", "D<>F1", "E<>F1", "F<>F1", "G<>F1"};
        uint32_t r = 0;
        for (const char *n : names)
            app.m_aSignalGraphRows[r++] = {QLatin1String(n), 1, 1, 0, 0.0};
        // In a row the protocol comes before the channel: 1, 3 is protocol 1 on channel 3.
        // GraphSignalSlot has them the other way round, so the same signal is written there as {3,
        // 1, name}.
        app.m_aSignalGraphRows[r++] = {QStringLiteral("A<>F1"), 1, 3, 0, 0.0};
        app.m_aSignalGraphRows[r++] = {QStringLiteral("X<>F9"), 2, 1, 0, 0.0}; // CAN - EXT
        // Nine rows count from here on. A test that needs another one appends it at this index and
        // raises the count; the next SetUp cuts it off again.
        app.m_nSignalRows = r;
        Messages().Clear();
    }

    // Replaces the selection in the source list. The numbers are positions in the list as
    // currently filled, so they hold only for the chosen channel and protocol, and each must exist
    // because item() returns null beyond the end.
    static void SelectSource(CConfigureSignalGraph &dlg, const std::vector<int> &rows)
    {
        dlg.SourceList()->clearSelection();
        for (int r : rows)
            dlg.SourceList()->item(r)->setSelected(true);
    }
    static QStringList Selected(const CConfigureSignalGraph &dlg)
    {
        QStringList out;
        for (int i = 0; i < dlg.SelectedList()->count(); ++i)
            out << dlg.SelectedList()->item(i)->text();
        return out;
    }
    // A text the combo lacks gives index -1, which leaves nothing chosen. The tests call the
    // matching handler themselves after this.
    static void Choose(QComboBox *combo, const QString &text) { combo->setCurrentIndex(combo->findText(text)); }

    // gtest builds a new fixture object for each test, so slots filled in one test do not reach
    // the next.
    GraphSignalSlot entries[kSignalGraphSlots];
};

TEST_F(ConfigureSignalGraphTest, OffersTheUsableChannelsAndTheRowsOfChannelAndProtocol)
{
    CConfigureSignalGraph dlg;
    dlg.Fill(entries, 0, 1);
    ASSERT_TRUE(dlg.InitDialog());
    ASSERT_EQ(dlg.ChannelCombo()->count(), 2); // the digital card's channel is left out
    // With channel 2 left out, combo index 1 stands for channel 3: an index in this combo is not a
    // channel number.
    EXPECT_EQ(dlg.ChannelCombo()->itemText(1), QStringLiteral("CH3"));
    EXPECT_EQ(dlg.ProtocolCombo()->currentText(), QStringLiteral("CAN - STD"));
    // Of the nine rows, the one on channel 3 and the one under CAN - EXT are filtered out.
    EXPECT_EQ(dlg.SourceList()->count(), 7);
    EXPECT_FALSE(dlg.RemoveButton()->isEnabled());
    Choose(dlg.ProtocolCombo(), QStringLiteral("CAN - EXT"));
    dlg.RefillSourceList();
    ASSERT_EQ(dlg.SourceList()->count(), 1);
    EXPECT_EQ(dlg.SourceList()->item(0)->text(), QStringLiteral("X<>F9"));
    Choose(dlg.ChannelCombo(), QStringLiteral("CH3"));
    // The channel is changed while CAN - EXT is chosen, so the check below proves that the handler
    // resets the protocol as well as refilling the list.
    dlg.OnSelchangeChannel();
    EXPECT_EQ(dlg.ProtocolCombo()->currentText(), QStringLiteral("CAN - STD")); // first protocol again
    ASSERT_EQ(dlg.SourceList()->count(), 1);
    EXPECT_EQ(dlg.SourceList()->item(0)->text(), QStringLiteral("A<>F1"));
}

TEST_F(ConfigureSignalGraphTest, MoreThanFiveAreRefusedWithTheMessageAndNothingIsAdded)
{
    struct Case {
        int already;
        std::vector<int> picked;
        bool refused;
        int after;
    };
    // The limit applies to the whole pick: 4 present plus 2 picked makes 6, so none is added and 4
    // remain, rather than the list being filled up to 5. Exactly 5 (3 plus 2) passes, and a full
    // list with nothing picked gives no message. The picked rows never repeat those already
    // present, so duplicates play no part.
    const Case cases[] = {{4, {4, 5}, true, 4},
                          {4, {4}, false, 5},
                          {0, {0, 1, 2, 3, 4, 5}, true, 0},
                          {3, {3, 4}, false, 5},
                          {5, {}, false, 5}};
    for (const Case &c : cases) {
        Messages().Clear();
        CConfigureSignalGraph dlg;
        // Slots beyond this count may still hold signals from an earlier case; the count given to
        // Fill is what bounds the stored choice.
        for (int j = 0; j < c.already; ++j)
            entries[j] = GraphSignalSlot{1, 1, TheApp().m_aSignalGraphRows[j].strName};
        dlg.Fill(entries, c.already, 0);
        ASSERT_TRUE(dlg.InitDialog());
        ASSERT_EQ(dlg.SelectedList()->count(), c.already);
        SelectSource(dlg, c.picked);
        dlg.OnAdd();
        EXPECT_EQ(dlg.SelectedList()->count(), c.after) << c.already;
        // The visible list and the nodes behind it have to stay in step, so both are counted.
        EXPECT_EQ(int(dlg.SelectedNodes().size()), c.after) << c.already;
        EXPECT_EQ(Messages().Texts(),
                  c.refused ? QStringList{QStringLiteral("More than 5 signals cannot be selected.")} : QStringList())
            << c.already;
    }
}

TEST_F(ConfigureSignalGraphTest, ADuplicateIsSkippedSilentlyTheSameNameOnAnotherChannelIsAdded)
{
    // The same name once more on channel 1, under CAN - EXT.
    TheApp().m_aSignalGraphRows[TheApp().m_nSignalRows++] = {QStringLiteral("A<>F1"), 2, 1, 0, 0.0};
    CConfigureSignalGraph dlg;
    dlg.Fill(entries, 0, 0);
    ASSERT_TRUE(dlg.InitDialog());
    SelectSource(dlg, {0, 1});
    dlg.OnAdd();
    SelectSource(dlg, {0, 2}); // A again, and C
    dlg.OnAdd();
    // The duplicate costs only itself: C, picked together with it, is still added.
    EXPECT_EQ(Selected(dlg), (QStringList{"A<>F1", "B<>F1", "C<>F1"}));
    EXPECT_TRUE(Messages().Texts().isEmpty());
    Choose(dlg.ChannelCombo(), QStringLiteral("CH3"));
    dlg.OnSelchangeChannel();
    SelectSource(dlg, {0});
    dlg.OnAdd();
    EXPECT_EQ(Selected(dlg), (QStringList{"A<>F1", "B<>F1", "C<>F1", "A<>F1"}));
    const GraphSelNode &last = dlg.SelectedNodes().back();
    EXPECT_EQ(last.nChannel, 3u);
    EXPECT_EQ(last.nProtocol, 1u);
    // Positions count from 0, so the fourth signal has position 3.
    EXPECT_EQ(last.nPosition, 3);
    // Removing the second "A<>F1" takes its own node, not the first one of that name.
    dlg.SelectedList()->clearSelection();
    dlg.SelectedList()->item(3)->setSelected(true);
    dlg.OnRemove();
    ASSERT_EQ(dlg.SelectedNodes().size(), 3u);
    EXPECT_EQ(dlg.SelectedNodes().front().strName, QStringLiteral("A<>F1"));
    EXPECT_EQ(dlg.SelectedNodes().front().nChannel, 1u);
    EXPECT_EQ(dlg.SelectedNodes().back().strName, QStringLiteral("C<>F1"));
    // The same name on the same channel under another protocol is another signal.
    Choose(dlg.ChannelCombo(), QStringLiteral("CH1"));
    dlg.OnSelchangeChannel();
    Choose(dlg.ProtocolCombo(), QStringLiteral("CAN - EXT"));
    dlg.RefillSourceList();
    // Channel 1 under CAN - EXT now has X<>F9 from SetUp and the row appended above, in row order,
    // which puts A<>F1 at index 1.
    ASSERT_EQ(dlg.SourceList()->count(), 2);
    ASSERT_EQ(dlg.SourceList()->item(1)->text(), QStringLiteral("A<>F1"));
    SelectSource(dlg, {1});
    dlg.OnAdd();
    EXPECT_EQ(Selected(dlg), (QStringList{"A<>F1", "B<>F1", "C<>F1", "A<>F1"}));
    EXPECT_EQ(dlg.SelectedNodes().back().nChannel, 1u);
    EXPECT_EQ(dlg.SelectedNodes().back().nProtocol, 2u);
    EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(ConfigureSignalGraphTest, RemovingTheMiddleOfThreeRenumbersAndOkWritesTheNewOrder)
{
    entries[0] = GraphSignalSlot{1, 1, QStringLiteral("A<>F1")};
    entries[1] = GraphSignalSlot{1, 1, QStringLiteral("B<>F1")};
    entries[2] = GraphSignalSlot{3, 1, QStringLiteral("A<>F1")};
    // 0x5 sets bits 0 and 2. Bit 2 is there to show that OK rewrites bit 0 alone: with the box
    // cleared, 0x5 becomes 0x4.
    COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_anGraphViewState[2] = 0x5;
    CConfigureSignalGraph dlg;
    dlg.Fill(entries, 3, 2);
    ASSERT_TRUE(dlg.InitDialog());
    EXPECT_TRUE(dlg.AutoScaleBox()->isChecked()); // bit 0 of the graph's view state
    // isHidden is asked because the dialog is never shown: isVisible would be false for every
    // widget in it, hidden on purpose or not. The hidden box still decides the stored bit.
    EXPECT_TRUE(dlg.AutoScaleBox()->isHidden());
    dlg.SelectedList()->item(1)->setSelected(true);
    // Selecting an item is enough to enable the button; no handler is called here.
    EXPECT_TRUE(dlg.RemoveButton()->isEnabled());
    dlg.OnRemove();
    EXPECT_FALSE(dlg.RemoveButton()->isEnabled());
    ASSERT_EQ(dlg.SelectedNodes().size(), 2u);
    // The signal from channel 3 moves from position 2 to 1, closing the gap.
    EXPECT_EQ(dlg.SelectedNodes()[1].nPosition, 1);
    EXPECT_EQ(dlg.SelectedNodes()[1].nChannel, 3u);
    dlg.AutoScaleBox()->setChecked(false);
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const SignalGraphSignals &config = TheApp().m_aSignalGraphConfig[2];
    ASSERT_EQ(config.nSignalCount, 2);
    EXPECT_EQ(config.aSlots[0].strSignalName, QStringLiteral("A<>F1"));
    EXPECT_EQ(config.aSlots[0].nChannelNo, 1);
    EXPECT_EQ(config.aSlots[1].strSignalName, QStringLiteral("A<>F1"));
    EXPECT_EQ(config.aSlots[1].nChannelNo, 3);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_anGraphViewState[2], 0x4u);
    EXPECT_EQ(TheApp().m_aSignalGraphConfig[0].nSignalCount, 0); // another graph is untouched
}

TEST_F(ConfigureSignalGraphTest, RemovingSeveralAtOnce)
{
    for (int j = 0; j < 5; ++j)
        entries[j] = GraphSignalSlot{1, 1, TheApp().m_aSignalGraphRows[j].strName};
    CConfigureSignalGraph dlg;
    dlg.Fill(entries, 5, 0);
    ASSERT_TRUE(dlg.InitDialog());
    // Spaced rows expose removal by stale indices: taking 0, 2 and 4 one after another from the
    // shrinking list A to E would drop A and D, then miss, and leave B, C and E.
    for (int r : {0, 2, 4})
        dlg.SelectedList()->item(r)->setSelected(true);
    dlg.OnRemove();
    EXPECT_EQ(Selected(dlg), (QStringList{"B<>F1", "D<>F1"}));
    ASSERT_EQ(dlg.SelectedNodes().size(), 2u);
    EXPECT_EQ(dlg.SelectedNodes()[0].strName, QStringLiteral("B<>F1"));
    EXPECT_EQ(dlg.SelectedNodes()[1].nPosition, 1);
}

TEST_F(ConfigureSignalGraphTest, NoUsableChannelClosesAtOnceWithTheMessage)
{
    struct Case {
        uint32_t mask;
        bool opens;
    };
    // No channel at all, only channel 2 with its digital card, and only channel 3, which is enough
    // to open.
    for (const Case &c : {Case{0x0, false}, Case{0x2, false}, Case{0x4, true}}) {
        Messages().Clear();
        TheApp().m_nChannelMask = c.mask;
        CConfigureSignalGraph dlg;
        dlg.Fill(entries, 0, 0);
        EXPECT_EQ(dlg.InitDialog(), c.opens) << c.mask;
        // Compared before Run is called, so that only the message from InitDialog counts.
        EXPECT_EQ(Messages().Texts(),
                  c.opens ? QStringList() : QStringList{QStringLiteral("None of the channels are configured.")});
        if (!c.opens) {
            EXPECT_EQ(dlg.Run(), 0);
        }
    }
}

// Opened on a stored choice (signals of several channels and protocols, another graph than the first, view
// state bits set), the dialog shows it, and OK without a change stores it as it was.
TEST_F(ConfigureSignalGraphTest, OkUnchangedStoresTheChoiceAsItWas)
{
    struct Case {
        int graph;
        uint32_t state;
    };
    // 0x6 has bit 0 clear and 0x9 has it set, each with other bits that must survive, so both
    // states of the auto-scale box are covered.
    for (const Case &c : {Case{3, 0x6u}, Case{1, 0x9u}}) {
        SCOPED_TRACE(c.graph);
        // A separate copy is needed for the comparison, because the dialog is filled from the same
        // configuration that OK writes to.
        GraphSignalSlot stored[kSignalGraphSlots];
        stored[0] = GraphSignalSlot{3, 1, QStringLiteral("A<>F1")};
        stored[1] = GraphSignalSlot{1, 2, QStringLiteral("X<>F9")};
        stored[2] = GraphSignalSlot{1, 1, QStringLiteral("G<>F1")};
        stored[3] = GraphSignalSlot{1, 1, QStringLiteral("C<>F1")};
        SignalGraphSignals &config = TheApp().m_aSignalGraphConfig[c.graph];
        config.nSignalCount = 4;
        for (int j = 0; j < kSignalGraphSlots; ++j)
            config.aSlots[j] = stored[j];
        uint32_t &state = COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_anGraphViewState[c.graph];
        state = c.state;
        CConfigureSignalGraph dlg;
        dlg.Fill(config.aSlots, config.nSignalCount, c.graph);
        ASSERT_TRUE(dlg.InitDialog());
        // G stands before C and the channels are mixed, so sorting or regrouping the stored choice
        // would show here.
        EXPECT_EQ(Selected(dlg), (QStringList{"A<>F1", "X<>F9", "G<>F1", "C<>F1"}));
        EXPECT_EQ(dlg.AutoScaleBox()->isChecked(), (c.state & 1u) != 0);
        dlg.OnOK();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        ASSERT_EQ(config.nSignalCount, 4);
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(config.aSlots[j].nChannelNo, stored[j].nChannelNo) << j;
            EXPECT_EQ(config.aSlots[j].nProtocolNo, stored[j].nProtocolNo) << j;
            EXPECT_EQ(config.aSlots[j].strSignalName, stored[j].strSignalName) << j;
        }
        EXPECT_EQ(state, c.state);
        // SetUp resets neither the configuration nor the view state, so both are cleared through
        // their references for the tests that follow.
        config = SignalGraphSignals{};
        state = 0;
    }
}

TEST_F(ConfigureSignalGraphTest, CancelWritesNothing)
{
    entries[0] = GraphSignalSlot{1, 1, QStringLiteral("A<>F1")};
    TheApp().m_aSignalGraphConfig[0].nSignalCount = 1;
    TheApp().m_aSignalGraphConfig[0].aSlots[0] = entries[0];
    CConfigureSignalGraph dlg;
    dlg.Fill(entries, 1, 0);
    ASSERT_TRUE(dlg.InitDialog());
    SelectSource(dlg, {3});
    // The dialog now holds two signals, A and D, so a write on Cancel would show as a count of 2.
    dlg.OnAdd();
    dlg.reject();
    EXPECT_EQ(TheApp().m_aSignalGraphConfig[0].nSignalCount, 1);
}

} // namespace
