// The event trigger dialog: channels offered, the event list of the channel's card family, the codes stored.
#include "automation/ui/TrigOnEvent.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/BusEventCodes.h"
#include "framework/TriggerRecord.h"
#include "framework/OzmGlobalsMgr.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Drives a real CTrigOnEvent through its widgets and compares what it shows and what it stores in
// the trigger records. A test enables channels, sets m_nTrigIndex, and only then calls
// OnInitDialog, which fills the widgets from the record at that index; OnOK writes back and Escape
// discards. The records sit in a global manager, so a second dialog on the same index opens with
// what the first one stored. Rec hands out a reference into that array, and the tests use it both
// to seed and to inspect. The fixture resets the shared channel state and records before each
// test.
TriggerRecord &Rec(int i)
{
    return COzmGlobalsMgr::GetInstance()->m_aTriggers[i];
}

class TrigOnEventTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 12;
        // With an empty mask no channel is enabled. The card names set below do not enable one, so
        // each test has to call Channels().
        app.m_nChannelMask = 0;
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
            app.m_astrCardTypeName[c] = QStringLiteral("VX-CAN-82527");
        }
        // The records outlive a test. Only indices 0 to 9 are reset, so a test using a higher
        // index would see leftovers.
        for (int i = 0; i < 10; ++i)
            Rec(i) = TriggerRecord();
    }
    // Channels 1-based with their card types; all enabled.
    void Channels(std::initializer_list<std::pair<int, const char *>> list)
    {
        for (const auto &[channel, card] : list) {
            // Channel 4 sets bit 3, 0x8. Bits are only added, so channels of an earlier call stay
            // enabled until SetUp runs again.
            TheApp().m_nChannelMask |= 1u << (channel - 1);
            TheApp().m_astrCardTypeName[channel - 1] = QString::fromLatin1(card);
        }
    }
    static QStringList Items(QComboBox *box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    static void Choose(CTrigOnEvent &dlg, QComboBox *box, const QString &text)
    {
        const int i = box->findText(text);
        // A failed ASSERT leaves only this helper; the calling test goes on with the old
        // selection.
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt reserves for a pick by the user, so
        // the pick is imitated here.
        emit box->activated(i);
        (void)dlg;
    }
};

TEST_F(TrigOnEventTest, ANewTriggerOpensOnOtherWithItsNumberedName)
{
    Channels({{2, "VX-CAN-82527"}, {4, "VX-CAN-SJA1000"}});
    CTrigOnEvent dlg;
    dlg.m_nTrigIndex = 2;
    dlg.OnInitDialog();
    // The index counts from 0 and the name from 1, so index 2 gives 3.
    EXPECT_EQ(dlg.NameEdit()->text(), QStringLiteral("Event Trigger 3"));
    EXPECT_EQ(dlg.ChannelList()->currentText(), QStringLiteral("CH2"));
    EXPECT_EQ(dlg.EventList()->currentText(), QStringLiteral("OTHER"));
    EXPECT_TRUE(dlg.EventNoEdit()->isEnabled());
    EXPECT_EQ(dlg.EventNoEdit()->text(), QStringLiteral("00"));
    EXPECT_EQ(dlg.NameEdit()->maxLength(), 32);
}

// One pick from a card's list with the EventId and AnyEvent it must leave in the record.
struct ChoiceCase {
    const char *card;
    const char *event;
    uint8_t code;
    uint32_t any;
};

TEST_F(TrigOnEventTest, TheChosenEventStoresItsCodeAndReopensOnIt)
{
    const ChoiceCase cases[] = {
        {"VX-CAN-82527", "Bus Off", 0x41, 0},
        {"VX-DCX", "Error", 0x71, 0},
        {"VX-DCX", "Reset", 0x72, 0},
        {"VX-HBCC", "Rx error", 'B', 0},
        {"VX-HBCC", "Rx Overflow", 'A', 0},
        {"Fault Tolerant CAN", "OTHER", 'P', 0},
        {"Fault Tolerant CAN", "Transceiver State Chg", 'T', 0},
        {"VX-LIN-08", "Sleep Received", 'E', 0},
        {"VX-LIN-08", "Wakeup Failed", 'F', 0},
        {"VX-DLC", "Arbitration Lost", 'H', 0},
        {"CAN-FD", "Bit Error", 'Q', 0},
        {"VX-CAN-82527", "ANY", 0xFF, 1},
    };
    for (const ChoiceCase &c : cases) {
        SCOPED_TRACE(std::string(c.card) + " / " + c.event);
        // Without a fresh start, record 4 would still hold the previous case's event and the
        // dialog would open on it.
        SetUp();
        Channels({{1, c.card}});
        {
            CTrigOnEvent dlg;
            dlg.m_nTrigIndex = 4;
            dlg.OnInitDialog();
            Choose(dlg, dlg.EventList(), QString::fromLatin1(c.event));
            // The number field belongs to the OTHER row of typed numbers; a listed event locks it.
            EXPECT_FALSE(dlg.EventNoEdit()->isEnabled());
            dlg.OnOK();
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
        }
        EXPECT_EQ(Rec(4).EventId, c.code);
        EXPECT_EQ(Rec(4).AnyEvent, c.any);
        EXPECT_EQ(Rec(4).OtherEvent, 0u);
        EXPECT_EQ(Rec(4).TriggerType, 3u);
        EXPECT_EQ(Rec(4).ChannelId, 1u);
        EXPECT_STREQ(Rec(4).TriggerName, "Event Trigger 5");
        // A second dialog has only the record to go by, so this checks the way back from code to
        // row.
        CTrigOnEvent again;
        again.m_nTrigIndex = 4;
        again.OnInitDialog();
        EXPECT_EQ(again.EventList()->currentText(), QString::fromLatin1(c.event));
    }
    // The fault-tolerant list names its row of other SJA1000 errors "OTHER" as well; that row keeps its code P and
    // reopens on itself, not on the OTHER row of typed numbers.
    SetUp();
    Channels({{1, "Fault Tolerant CAN"}});
    Rec(4).EventId = 'P';
    CTrigOnEvent ft;
    ft.m_nTrigIndex = 4;
    ft.OnInitDialog();
    // The text cannot tell the two rows apart, so the index is checked: 9 is the listed event, 13
    // the row for typed numbers.
    EXPECT_EQ(ft.EventList()->currentIndex(), 9);
}

TEST_F(TrigOnEventTest, EventListsOfTheFamilies)
{
    const struct {
        const char *card;
        int rows;
        const char *first;
        int otherRow;
    } cases[] = {{"VX-CAN-82527SW", 12, "Bus Off", 10},
                 {"Single Wire CAN", 14, "Bus Off", 12},
                 {"Fault Tolerant CAN", 15, "Bus Off", 13},
                 {"VX-HBCC", 9, "Rx error", 7},
                 {"VN-BDLC", 10, "Rx Overflow", 8},
                 {"VX-DCX", 6, "Break", 4},
                 {"LIN", 8, "Reset", 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.card);
        SetUp();
        Channels({{1, c.card}});
        CTrigOnEvent dlg;
        dlg.OnInitDialog();
        const QStringList items = Items(dlg.EventList());
        // This must end the test on a mismatch, because the rows are indexed below.
        ASSERT_EQ(items.size(), c.rows);
        EXPECT_EQ(items.first(), QLatin1String(c.first));
        EXPECT_EQ(items[c.otherRow], QStringLiteral("OTHER"));
        EXPECT_EQ(items[c.otherRow + 1], QStringLiteral("ANY"));
        const int table = COzmGlobalsMgr::BusEventTableOfCard(QLatin1String(c.card), nullptr);
        // The list shown and the shared event table must agree on length and on the OTHER row, or
        // a row would stand for another event's code.
        EXPECT_EQ(bus_events::RowCount(table), c.rows);
        EXPECT_EQ(bus_events::OtherRow(table), c.otherRow);
    }
    SetUp();
    Channels({{1, "VX-DCX"}});
    CTrigOnEvent dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(Items(dlg.EventList()), (QStringList{"Break", "CRC Error", "Error", "Reset", "OTHER", "ANY"}));
}

TEST_F(TrigOnEventTest, OtherTakesTheTypedNumberAndAnEmptyOneKeepsTheDialogOpen)
{
    Channels({{1, "VX-CAN-82527"}});
    CTrigOnEvent dlg;
    dlg.m_nTrigIndex = 0;
    dlg.OnInitDialog();
    // isVisible is true only for a window that was shown, and the checks below use it to see that
    // OK did not close the dialog.
    dlg.show();
    ASSERT_EQ(dlg.EventList()->currentText(), QStringLiteral("OTHER"));
    dlg.EventNoEdit()->clear();
    // The focus starts elsewhere, so finding it on the number field proves that OnOK moved it.
    dlg.NameEdit()->setFocus();
    dlg.OnOK();
    // 0 is also the value of QDialog::Rejected, so the visibility check is needed to tell "still
    // open" from "cancelled".
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.focusWidget(), dlg.EventNoEdit());
    // An accepted event trigger stores type 3; the 0 from the reset shows that nothing was
    // written.
    EXPECT_EQ(Rec(0).TriggerType, 0u);
    // An empty name: the focus goes to the name, nothing is stored.
    dlg.EventNoEdit()->setText(QStringLiteral("3C"));
    dlg.NameEdit()->clear();
    dlg.OnOK();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.focusWidget(), dlg.NameEdit());
    EXPECT_EQ(Rec(0).TriggerType, 0u);
    dlg.NameEdit()->setText(QStringLiteral("Mine"));
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The text is read as hexadecimal: "3C" becomes 0x3C, which is 60.
    EXPECT_EQ(Rec(0).OtherEventId, 0x3C);
    EXPECT_EQ(Rec(0).OtherEvent, 1u);
    EXPECT_EQ(Rec(0).AnyEvent, 0u);
    // ANY stores 0xFF here too, so only the OtherEvent and AnyEvent flags tell the two apart.
    EXPECT_EQ(Rec(0).EventId, 0xFF);
    EXPECT_STREQ(Rec(0).TriggerName, "Mine");
}

TEST_F(TrigOnEventTest, ChannelsOfferedAndTheChosenChannelsFamily)
{
    // Channel 5 is enabled like the others; its card type alone keeps it out of the list.
    Channels({{1, "VX-CAN-82527"}, {3, "VX-DCX"}, {5, "VX_IO_DIG-PIC"}});
    CTrigOnEvent dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(Items(dlg.ChannelList()), (QStringList{"CH1", "CH3"}));
    Choose(dlg, dlg.ChannelList(), QStringLiteral("CH3"));
    EXPECT_EQ(dlg.m_strCardType, QStringLiteral("VX-DCX"));
    EXPECT_EQ(dlg.EventList()->itemText(0), QStringLiteral("Break"));
    Choose(dlg, dlg.EventList(), QStringLiteral("CRC Error"));
    dlg.OnOK();
    EXPECT_EQ(Rec(0).ChannelId, 3u);
    // The same 'B' means "Rx error" on a VX-HBCC channel, so a code can be read only together with
    // the channel's card.
    EXPECT_EQ(Rec(0).EventId, 'B');
    // Reopening selects the record's channel again.
    CTrigOnEvent again;
    again.OnInitDialog();
    EXPECT_EQ(again.ChannelList()->currentText(), QStringLiteral("CH3"));
    EXPECT_EQ(again.EventList()->currentText(), QStringLiteral("CRC Error"));
}

TEST_F(TrigOnEventTest, CancelLeavesTheRecord)
{
    Channels({{1, "VX-CAN-82527"}});
    std::strcpy(Rec(1).TriggerName, "Old");
    Rec(1).TriggerType = 3;
    Rec(1).EventId = 'A';
    Rec(1).ChannelId = 1;
    // This has to be a copy; a reference would follow the record and make the comparisons below
    // pass whatever happened.
    const TriggerRecord before = Rec(1);
    CTrigOnEvent dlg;
    dlg.m_nTrigIndex = 1;
    dlg.OnInitDialog();
    dlg.show();
    EXPECT_EQ(dlg.EventList()->currentText(), QStringLiteral("Bus Off"));
    EXPECT_EQ(dlg.NameEdit()->text(), QStringLiteral("Old"));
    // ANY would change both EventId and AnyEvent, so a write before OK would show up below.
    Choose(dlg, dlg.EventList(), QStringLiteral("ANY"));
    // QDialog answers Escape with reject(), the same way out as for a user.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_STREQ(Rec(1).TriggerName, before.TriggerName);
    EXPECT_EQ(Rec(1).EventId, before.EventId);
    EXPECT_EQ(Rec(1).AnyEvent, before.AnyEvent);
    EXPECT_EQ(Rec(1).OtherEvent, before.OtherEvent);
    EXPECT_EQ(Rec(1).ChannelId, before.ChannelId);
    EXPECT_EQ(Rec(1).TriggerType, before.TriggerType);
}

} // namespace
