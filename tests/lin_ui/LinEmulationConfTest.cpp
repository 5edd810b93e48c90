// "LIN Emulation Configuration": rows for the nodes of the channel's LDF, the channel lists the emulate boxes fill,
// OK's questions and what it saves into the LIN emulation settings.
#include "lin/ui/LinEmulationConf.h"

#include "../harness/TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigState.h"
#include "lin/LdfParser.h"
#include "lin/LinEmulationSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using testing_support::Messages;

namespace {

QStringList Items(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Channel() and Ldf() prepare the global state that the dialog reads when it opens. Channel() has
// to come first, because Ldf() and Entries() go by the channel index it sets.
class LinEmulationConfTest : public ::testing::Test {
protected:
    // The channel being configured (index) with an LDF of a master and the slaves given, in the Nodes order.
    void SetUp() override { Channel(2, {"1", "3"}); }
    void Channel(uint32_t index, const QStringList &cardChannels)
    {
        g_nAdvancedChannel = index;
        g_astrLinChannelNumbers = cardChannels;
        // Cleared first, since a test may call Channel() again after SetUp() and the marks of the
        // former channels would otherwise remain.
        for (uint8_t &c : g_abLinChannelChecked)
            c = 0;
        // The texts count from 1 and the array from 0: "3" marks index 2. A text must therefore be
        // a number from 1 up.
        for (const QString &t : cardChannels)
            g_abLinChannelChecked[t.toInt() - 1] = 1;
        TheApp().m_strDeviceAddress = QStringLiteral("192.168.0.7");
    }
    LDFParser &Ldf(const QStringList &slaves)
    {
        LDFParser &p = LdfParserOfChannel(g_nAdvancedChannel);
        p.Clear();
        p.masterNode = QStringLiteral("M");
        // Node positions count from 1 with the master first: for {"S2", "S1"} this gives M 1, S2 2
        // and S1 3.
        uint32_t next = 1;
        p.nodeIndex.insert(p.masterNode, next++);
        for (const QString &s : slaves)
            p.nodeIndex.insert(s, next++);
        return p;
    }
    // A reference to the live settings, so tests can both prepare and inspect the stored entries
    // through it.
    QVector<LinNodeEmulation> &Entries() { return LinNodeEmulationList(g_nAdvancedChannel); }
};

} // namespace

TEST_F(LinEmulationConfTest, RowsForTheMasterThenTheSlavesByName)
{
    // The slaves are given in reverse, so rows sorted by name differ from the order of the nodes.
    Ldf({"S2", "S1"});
    CLinEmulationConf dlg;
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.RowCount(), 3);
    EXPECT_EQ(dlg.m_apLabel[0]->text(), "M      (Master)");
    EXPECT_EQ(dlg.m_apLabel[1]->text(), "S1");
    EXPECT_EQ(dlg.m_apLabel[2]->text(), "S2");
    for (int i = 0; i < CLinEmulationConf::kRows; ++i) {
        // isVisibleTo() is used because the dialog itself is not shown; isVisible() would be false
        // for the used rows as well.
        EXPECT_EQ(dlg.m_apLabel[i]->isVisibleTo(&dlg), i < 3) << i;
        EXPECT_EQ(dlg.m_apChannels[i]->isVisibleTo(&dlg), i < 3) << i;
        EXPECT_FALSE(dlg.m_apAddress[i]->isEnabled());
        EXPECT_FALSE(dlg.m_apScan[i]->isEnabled());
    }
    EXPECT_EQ(dlg.m_apAddress[1]->text(), "192.168.0.7");
    // The number of nodes is kept twice, for this channel and as the common count.
    EXPECT_EQ(g_anLinNodeCount[2], 3u);
    EXPECT_EQ(g_nLinNodeCount, 3u);
    // Default entries, one per row; nothing is emulated, so OK is off.
    ASSERT_EQ(Entries().size(), 3);
    EXPECT_EQ(Entries()[0].IPAddress, "192.168.0.7");
    EXPECT_EQ(g_aLinEmuDevices.size(), 3);
    EXPECT_FALSE(dlg.m_pOk->isEnabled());
    EXPECT_EQ(CLinEmulationConf::kHelpTopic, 124);
}

TEST_F(LinEmulationConfTest, YesFillsTheRowsListWithTheLinCardChannelsAndSelectsTheOwnOne)
{
    Ldf({"S1"});
    CLinEmulationConf dlg;
    dlg.OnInitDialog();
    dlg.m_apEmulate[1]->click();
    EXPECT_TRUE(dlg.m_apChannels[1]->isEnabled());
    EXPECT_EQ(Items(dlg.m_apChannels[1]), (QStringList{"1", "3"}));
    // Index 2 is being configured, so "3" is the own channel and is preselected.
    EXPECT_EQ(dlg.m_apChannels[1]->currentText(), "3");
    EXPECT_TRUE(dlg.m_pOk->isEnabled());
    // A second click turns the row off again: its list is emptied, and with no emulated row left
    // OK is disabled.
    dlg.m_apEmulate[1]->click();
    EXPECT_FALSE(dlg.m_apChannels[1]->isEnabled());
    EXPECT_EQ(dlg.m_apChannels[1]->count(), 0);
    EXPECT_FALSE(dlg.m_pOk->isEnabled());
}

TEST_F(LinEmulationConfTest, ChannelListsAreSortedAsTextAndAnLdfWithoutNodesAsksNothing)
{
    Channel(2, {"3", "12", "1"});
    Ldf({"S1"});
    CLinEmulationConf dlg;
    dlg.OnInitDialog();
    dlg.m_apEmulate[1]->click();
    // Compared as text, "12" stands before "3", because the character 1 sorts before 3.
    EXPECT_EQ(Items(dlg.m_apChannels[1]), (QStringList{"1", "12", "3"}));
    EXPECT_EQ(dlg.m_apChannels[1]->currentText(), "3");
    // No node, no row: OK stores nothing and asks nothing.
    LdfParserOfChannel(2).Clear();
    // A new dialog, because the rows are built from the parser when it opens.
    CLinEmulationConf empty;
    empty.OnInitDialog();
    EXPECT_EQ(empty.RowCount(), 0);
    EXPECT_FALSE(empty.m_pOk->isEnabled());
    // Called directly, since OK is disabled when there are no rows.
    empty.accept();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_TRUE(LinNodeEmulationList(2).isEmpty());
}

TEST_F(LinEmulationConfTest, OkSavesTheEmulatedRowsWithTheirChannelsAndTheMasterChannel)
{
    Ldf({"S1", "S2"});
    CLinEmulationConf dlg;
    dlg.OnInitDialog();
    dlg.m_apEmulate[0]->click();
    dlg.m_apChannels[0]->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), which a QComboBox sends for a choice by the
    // user, so the signal is sent by hand.
    emit dlg.m_apChannels[0]->activated(0);
    // The master channel follows the choice in row 0 at once, before OK.
    EXPECT_EQ(LinSetup().m_strLinMasterChannel, "1");
    // The list of this row is left alone, so S2 is saved with the preselected own channel "3".
    dlg.m_apEmulate[2]->click();
    dlg.show();
    dlg.accept();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(Messages().Count(), 0);
    ASSERT_EQ(Entries().size(), 3);
    const LinNodeEmulation &m = Entries()[0];
    EXPECT_EQ(m.EmulateOnKorvane, 1u);
    EXPECT_EQ(m.SelectedChannel, "1");
    // The whole label is stored as the name, with its blanks and the "(Master)" mark.
    EXPECT_EQ(m.NodeName, "M      (Master)");
    EXPECT_EQ(m.bScanned, 1u);
    // The entry keeps the numbers that were offered, not just the chosen one, and the places after
    // them stay 0.
    EXPECT_EQ(m.anChannels[0], 1);
    EXPECT_EQ(m.anChannels[1], 3);
    EXPECT_EQ(m.anChannels[2], 0);
    EXPECT_EQ(m.IPAddress, "192.168.0.7");
    // Rows that are not emulated keep an entry too, so that entry and row numbers stay the same.
    // The label lists below hold just the emulated rows.
    EXPECT_EQ(Entries()[1].EmulateOnKorvane, 0u);
    EXPECT_EQ(Entries()[2].SelectedChannel, "3");
    EXPECT_EQ(g_aLinSelectedNodes[2], (QStringList{"M      (Master)", "S2"}));
    EXPECT_EQ(g_aLinEmuAllNodeNames, (QStringList{"M      (Master)", "S2"}));
    EXPECT_EQ(g_anLinNodeChannelCount[2][0], 2);
    EXPECT_EQ(g_anLinNodeChannelCount[2][2], 2);
    EXPECT_EQ(g_anLinSavedChannelCount[2], 2u);
    ASSERT_EQ(g_aLinEmuDevices.size(), 3);
    EXPECT_EQ(g_aLinEmuDevices[2].bEmulate, 1u);
    EXPECT_EQ(g_aLinEmuDevices[2].anChannels[1], 3);
    EXPECT_EQ(g_bLinEmulationConfigured, 1u);
    EXPECT_EQ(TheApp().m_aLinEmulation[2].EmulationConfigured, 1u);
    // The number form of the channel chosen in row 0: text "1" becomes 1.
    EXPECT_EQ(TheApp().m_aLinEmulation[2].MasterChannel, 1u);
    EXPECT_EQ(LinSetup().m_strLinMasterChannel, "1");
}

TEST_F(LinEmulationConfTest, WithoutTheMasterOkAsksAndNoLeavesTheSettingsAsTheyWere)
{
    Ldf({"S1"});
    // Set beforehand, so that the empty text below shows that turning row 0 off clears it.
    LinSetup().m_strLinMasterChannel = QStringLiteral("3");
    CLinEmulationConf dlg;
    dlg.OnInitDialog();
    dlg.m_apEmulate[0]->click();
    dlg.m_apEmulate[0]->click(); // row 0 cleared
    EXPECT_TRUE(LinSetup().m_strLinMasterChannel.isEmpty());
    dlg.m_apEmulate[1]->click();
    const QVector<LinNodeEmulation> before = Entries();
    dlg.show();
    // Answers the question accept() is about to ask; No must leave the dialog open and the
    // settings as they were.
    Messages().QueueAnswer(platform::AnswerNo);
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Messages().Texts(),
              QStringList{"The Master Channel \"M\" is not selected, Do you still want to continue?"});
    ASSERT_EQ(Entries().size(), before.size());
    // The box in row 1 is checked on screen, but the settings change only once the questions have
    // been answered with Yes.
    EXPECT_EQ(Entries()[1].EmulateOnKorvane, 0u); // not saved
    EXPECT_TRUE(g_aLinSelectedNodes[2].isEmpty());
    EXPECT_EQ(g_bLinEmulationConfigured, 0u);
    // Yes saves the slave without a master channel.
    Messages().QueueAnswer(platform::AnswerYes);
    // The dialog is still open, and accept() asks again from the start, this time with Yes queued.
    dlg.accept();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(Entries()[1].EmulateOnKorvane, 1u);
    EXPECT_EQ(Entries()[0].EmulateOnKorvane, 0u);
    // 0 stands for no master channel, since channel numbers count from 1.
    EXPECT_EQ(TheApp().m_aLinEmulation[2].MasterChannel, 0u);
}

TEST_F(LinEmulationConfTest, RestoredRowsAndTheirChannelTextFoundExactly)
{
    // "10" begins with "1", so a look-up by prefix could pick the wrong entry.
    Channel(0, {"1", "10"});
    Ldf({"S1", "S2"});
    LinNodeEmulation master;
    master.EmulateOnKorvane = 1;
    master.bScanned = 1;
    master.SelectedChannel = QStringLiteral("1");
    LinNodeEmulation unscanned;
    unscanned.EmulateOnKorvane = 1; // emulated without channels: its list stays disabled
    LinNodeEmulation off;
    // The entries are matched to rows by position: master, S1, S2.
    Entries() = {master, unscanned, off};
    CLinEmulationConf dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(Items(dlg.m_apChannels[0]), (QStringList{"1", "10"}));
    EXPECT_EQ(dlg.m_apChannels[0]->currentText(), "1"); // "1" never selects "10"
    EXPECT_TRUE(dlg.m_apEmulate[1]->isChecked());
    EXPECT_FALSE(dlg.m_apChannels[1]->isEnabled());
    EXPECT_TRUE(dlg.m_pOk->isEnabled());
    // The unscanned row is asked about and, with Yes, saved as not emulated.
    dlg.show();
    // The master is emulated and has a channel, so the question about the unscanned node is the
    // one that comes up.
    Messages().QueueAnswer(platform::AnswerNo);
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Messages().Texts(),
              QStringList{"Node \"S1\"  is not scanned for channels,Do you still want to continue?"});
    EXPECT_EQ(Entries()[1].EmulateOnKorvane, 1u); // not saved yet
    Messages().QueueAnswer(platform::AnswerYes);
    dlg.accept();
    EXPECT_FALSE(dlg.isVisible());
    // Yes unchecks the box as well, so the dialog and the saved entry agree.
    EXPECT_FALSE(dlg.m_apEmulate[1]->isChecked());
    EXPECT_EQ(Entries()[1].EmulateOnKorvane, 0u);
    EXPECT_EQ(Entries()[0].SelectedChannel, "1");
    // A stored channel no longer offered selects the first entry.
    Entries()[0].SelectedChannel = QStringLiteral("7");
    CLinEmulationConf again;
    again.OnInitDialog();
    // "7" is not among "1" and "10", so the first entry is selected rather than none.
    EXPECT_EQ(again.m_apChannels[0]->currentText(), "1");
}

// Of two unscanned rows only the first is asked about: Yes unchecks it and OK closes without asking again.
TEST_F(LinEmulationConfTest, YesForTheFirstUnscannedRowAsksNoFurtherRow)
{
    Channel(0, {"1", "4"});
    Ldf({"S1", "S2"});
    LinNodeEmulation master;
    master.EmulateOnKorvane = 1;
    master.bScanned = 1;
    master.SelectedChannel = QStringLiteral("4");
    LinNodeEmulation unscanned;
    unscanned.EmulateOnKorvane = 1;
    // S1 and S2 are both emulated without having been scanned.
    Entries() = {master, unscanned, unscanned};
    CLinEmulationConf dlg;
    dlg.OnInitDialog();
    dlg.show();
    // Drops messages from the opening, so that the list compared below holds just what accept()
    // asked.
    Messages().Clear();
    Messages().QueueAnswer(platform::AnswerYes);
    dlg.accept();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(Messages().Texts(),
              QStringList{"Node \"S1\"  is not scanned for channels,Do you still want to continue?"});
    EXPECT_FALSE(dlg.m_apEmulate[1]->isChecked());
    // The second unscanned row was not asked about and stays checked, because the first Yes ends
    // the questions.
    EXPECT_TRUE(dlg.m_apEmulate[2]->isChecked());
    EXPECT_EQ(Entries()[0].SelectedChannel, "4");
    EXPECT_EQ(TheApp().m_aLinEmulation[0].MasterChannel, 4u);
}

TEST_F(LinEmulationConfTest, ARowWithoutASelectionIsSavedEmulatedWithoutChannel)
{
    Channel(4, {"1", "3"}); // the own channel 5 is not offered
    Ldf({"S1"});
    CLinEmulationConf dlg;
    dlg.OnInitDialog();
    dlg.m_apEmulate[0]->click();
    dlg.m_apEmulate[1]->click();
    // The list is filled, but "5" is not in it, and no other channel is taken in its place.
    EXPECT_EQ(dlg.m_apChannels[1]->currentIndex(), -1);
    dlg.accept();
    const LinNodeEmulation &s = Entries()[1];
    EXPECT_EQ(s.EmulateOnKorvane, 1u);
    EXPECT_TRUE(s.SelectedChannel.isEmpty());
    EXPECT_TRUE(s.NodeName.isEmpty());
    // Without a chosen channel the entry counts as not scanned and its channel numbers stay 0,
    // while the number of channels offered, 2, is still recorded below.
    EXPECT_EQ(s.bScanned, 0u);
    EXPECT_EQ(s.anChannels[0], 0);
    EXPECT_EQ(g_anLinNodeChannelCount[4][1], 2);
}

TEST_F(LinEmulationConfTest, AfterAnLdfChangeEveryRowStartsOff)
{
    Ldf({"S1"});
    LinNodeEmulation on;
    on.EmulateOnKorvane = 1;
    on.bScanned = 1;
    Entries() = {on, on};
    // One device entry for two rows, so the list also has to be brought to the right length.
    g_aLinEmuDevices = {LinEmuDeviceEntry()};
    g_abLinLdfChanged[2] = 1;
    CLinEmulationConf dlg;
    dlg.OnInitDialog();
    // Opening uses the flag up, so the next opening does not discard the choices made in this one.
    EXPECT_EQ(g_abLinLdfChanged[2], 0);
    EXPECT_FALSE(dlg.m_apEmulate[0]->isChecked());
    EXPECT_FALSE(dlg.m_apEmulate[1]->isChecked());
    ASSERT_EQ(Entries().size(), 2);
    EXPECT_EQ(Entries()[0].EmulateOnKorvane, 0u);
    EXPECT_EQ(g_aLinEmuDevices.size(), 2);
}

TEST_F(LinEmulationConfTest, LabelListsHoldEachLabelOnceAndAreKeptAfterAnOlderFileLoadedThem)
{
    Ldf({"S1"});
    // Marks the label lists as loaded from a file, so this save adds to them instead of starting
    // afresh.
    g_bLinEmuNamesLoaded = 1;
    // "X" is no node of this LDF; the first save must keep it all the same.
    g_aLinSelectedNodes[2] = QStringList{"S1", "X"};
    g_aLinEmuAllNodeNames = QStringList{"S1"};
    CLinEmulationConf dlg;
    dlg.OnInitDialog();
    dlg.m_apEmulate[0]->click();
    dlg.m_apEmulate[1]->click();
    dlg.accept();
    // "S1" is already listed and is not added again, while the master's label goes to the end.
    EXPECT_EQ(g_aLinSelectedNodes[2], (QStringList{"S1", "X", "M      (Master)"}));
    EXPECT_EQ(g_aLinEmuAllNodeNames, (QStringList{"S1", "M      (Master)"}));
    EXPECT_EQ(g_bLinEmuNamesLoaded, 0);
    // The next save starts the lists afresh.
    CLinEmulationConf next;
    // Both rows come back emulated from the entries just saved, so OK has the same two labels to
    // store.
    next.OnInitDialog();
    next.accept();
    // The flag is now 0, so the list is rebuilt in row order and "X" is gone.
    EXPECT_EQ(g_aLinSelectedNodes[2], (QStringList{"M      (Master)", "S1"}));
}

TEST_F(LinEmulationConfTest, SeventeenNodesGetSixteenRowsAndEntries)
{
    QStringList slaves;
    // Two digits in each name, S00 to S15, make the order as text equal to the order by number.
    for (int i = 0; i < 16; ++i)
        slaves << QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
    Ldf(slaves);
    CLinEmulationConf dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.RowCount(), 16);
    // The count is that of the LDF, 17 with the master, while rows, entries and devices stop at
    // 16.
    EXPECT_EQ(g_anLinNodeCount[2], 17u);
    // Row 0 is the master, so the last row, 15, shows the fifteenth slave, S14, and S15 gets no
    // row.
    EXPECT_EQ(dlg.m_apLabel[15]->text(), "S14");
    ASSERT_EQ(Entries().size(), 16);
    for (int i = 0; i < 16; ++i)
        dlg.m_apEmulate[i]->click();
    dlg.accept();
    EXPECT_EQ(Entries().size(), 16);
    EXPECT_EQ(g_aLinEmuDevices.size(), 16);
    EXPECT_EQ(g_aLinSelectedNodes[2].size(), 16);
    // The last row is stored as fully as the first, with the two channels it was offered.
    EXPECT_EQ(g_anLinNodeChannelCount[2][15], 2);
}
