// The associated-frame store: its operations over their edge cases, and the table file carrying every field of
// every slot.
#include "TransmitTestSupport.h"

#include "transmit/TftFile.h"

#include <gtest/gtest.h>

using namespace transmit_test;

namespace {

// Exercises the associated-frame lists of channels 1 to 12: lookup, storing, clearing,
// relabelling, and a round trip through the table file. The lists are global state reached through
// COzmGlobalsMgr, so the fixture sets them up before a test and releases them afterwards. A slot
// counts as filled when its own m_nChannel matches the channel asked for, and 0 marks it empty.
// Tests therefore use Find for what a caller would see, and AssocEntry or a walk from Header to
// look into slots that Find no longer reports.
class AssocFrameListTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpChannelsAndAssociations(); }
    void TearDown() override { Release(); }
};

// The lookup and clear-all tests read these exact values back, so a change here has to be made in
// their expectations as well.
void StoreJ1939OnChannel3()
{
    AssocFrameList::Store(3, QStringLiteral("J1939"), QStringLiteral("01 02"), 2, QStringLiteral("18FEF100"),
                          QStringLiteral("EEC1"), 100);
}

// Covers both states without frames: lists that exist with empty slots, and no lists at all after
// FreeAll.
TEST_F(AssocFrameListTest, NothingIsFoundRightAfterTheBuildOrWithoutLists)
{
    for (int c = 1; c <= 12; ++c) {
        ASSERT_NE(AssocFrameList::Header(c), nullptr);
        EXPECT_EQ(AssocFrameList::Header(c)->m_nChannel, uint32_t(c));
        for (const char *p : kAssocProtocolSlots)
            EXPECT_EQ(AssocFrameList::Find(c, QString::fromLatin1(p)), nullptr) << c << p;
    }
    // 0 and 13 lie just outside the channels 1 to 12; the lookup has to answer null for them
    // instead of reaching past the twelve list heads.
    EXPECT_EQ(AssocFrameList::Find(0, QStringLiteral("CAN - STD")), nullptr);
    EXPECT_EQ(AssocFrameList::Find(13, QStringLiteral("CAN - STD")), nullptr);
    AssocFrameList::FreeAll();
    // The arrays count from 0 while the calls count channels from 1, so channel 3 sits at index 2.
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TransmitState.apAssocFrameHead[c], nullptr);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TransmitState.apAssocFrameCursor[c], nullptr);
    }
    StoreJ1939OnChannel3(); // no list: nothing stored, nothing found, no crash
    EXPECT_EQ(AssocFrameList::Find(3, QStringLiteral("J1939")), nullptr);
    // Both calls walk the lists, so they must also cope with heads that are null.
    AssocFrameList::ClearAll();
    AssocFrameList::Relabel();
}

// The protocol is compared character by character: neither another letter case nor a trailing
// blank finds the slot stored as J1939.
TEST_F(AssocFrameListTest, LookupsByChannelAndExactProtocol)
{
    StoreJ1939OnChannel3();
    struct Case {
        int channel;
        const char *protocol;
        bool found;
    } const cases[] = {
        {3, "J1939", true},   {3, "CAN - EXT", false}, {4, "J1939", false}, {3, "j1939", false}, // letter case matters
        {3, "J1939 ", false},
    };
    for (const Case &c : cases) {
        const AssocFrameNode *n = AssocFrameList::Find(c.channel, QString::fromLatin1(c.protocol));
        EXPECT_EQ(n != nullptr, c.found) << c.channel << " " << c.protocol;
    }
    const AssocFrameNode *n = AssocFrameList::Find(3, QStringLiteral("J1939"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->m_nChannel, 3);
    EXPECT_EQ(n->m_strData, QStringLiteral("01 02"));
    EXPECT_EQ(n->m_nDataCount, 2);
    EXPECT_EQ(n->m_strFrameId, QStringLiteral("18FEF100"));
    EXPECT_EQ(n->m_strFrameName, QStringLiteral("EEC1"));
    EXPECT_EQ(n->m_nDelayMs, 100);
    EXPECT_EQ(n, AssocEntry(3, QStringLiteral("J1939"))); // the third slot of the list
    // After the store and the lookups, the cursor of channel 3 (index 2) stands on the list's
    // header, not on the slot that was found.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TransmitState.apAssocFrameCursor[2], AssocFrameList::Header(3));
    // A slot that a table file marked with another channel's number holds no frame of its list's channel.
    AssocEntry(4, QStringLiteral("CAN - EXT"))->m_nChannel = 9;
    // Channel 4 fails because the slot in its list now says 9. Channel 9 fails because the lookup
    // goes to that channel's own list, where the CAN - EXT slot is still empty.
    EXPECT_EQ(AssocFrameList::Find(4, QStringLiteral("CAN - EXT")), nullptr);
    EXPECT_EQ(AssocFrameList::Find(9, QStringLiteral("CAN - EXT")), nullptr);
}

TEST_F(AssocFrameListTest, TheSecondStoreWinsAndKeepsTheReservedFields)
{
    // The slot is fetched before the stores so that the pointer comparison below proves it is
    // overwritten in place, not replaced by a new node. Store has no parameter for the reserved
    // fields, so what is put here has to survive.
    AssocFrameNode *slot = AssocEntry(3, QStringLiteral("J1939"));
    slot->m_nReserved = 7;
    slot->m_strReserved = QStringLiteral("keep");
    StoreJ1939OnChannel3();
    // The empty text and the zeros must replace the earlier 01 02, 2 and 100; they are values to
    // store, not a sign to keep the old ones.
    AssocFrameList::Store(3, QStringLiteral("J1939"), QString(), 0, QStringLiteral("CFE0000"), QStringLiteral("B"), 0);
    const AssocFrameNode *n = AssocFrameList::Find(3, QStringLiteral("J1939"));
    ASSERT_EQ(n, slot);
    EXPECT_EQ(n->m_strFrameId, QStringLiteral("CFE0000"));
    EXPECT_EQ(n->m_strFrameName, QStringLiteral("B"));
    EXPECT_EQ(n->m_strData, QString());
    EXPECT_EQ(n->m_nDataCount, 0);
    EXPECT_EQ(n->m_nDelayMs, 0);
    EXPECT_EQ(n->m_nReserved, 7);
    EXPECT_EQ(n->m_strReserved, QStringLiteral("keep"));
    // The other slots of the channel stay empty; an unknown protocol stores nothing.
    AssocFrameList::Store(3, QStringLiteral("CAN - FD"), QString(), 0, QStringLiteral("1"), QStringLiteral("X"), 0);
    for (const AssocFrameNode *e = AssocFrameList::Header(3)->m_pFirst; e != nullptr; e = e->m_pNext)
        EXPECT_EQ(e->m_nChannel, e == slot ? 3 : 0) << e->m_strProtocol.toStdString();
}

// Clearing resets just the channel number of a slot. Code that wants to know whether a slot is in
// use has to test m_nChannel, since the identifier, data and delay remain readable.
TEST_F(AssocFrameListTest, ClearAllEmptiesEverySlotButKeepsTheTexts)
{
    StoreJ1939OnChannel3();
    AssocFrameList::Store(12, QStringLiteral("LIN_2x"), QStringLiteral("AA"), 1, QStringLiteral("3C"),
                          QStringLiteral("Diag"), 5);
    AssocFrameList::ClearAll();
    EXPECT_EQ(AssocFrameList::Find(3, QStringLiteral("J1939")), nullptr);
    EXPECT_EQ(AssocFrameList::Find(12, QStringLiteral("LIN_2x")), nullptr);
    // Find returns null for a cleared slot, so the leftover texts are read through AssocEntry.
    const AssocFrameNode *n = AssocEntry(3, QStringLiteral("J1939"));
    EXPECT_EQ(n->m_nChannel, 0);
    EXPECT_EQ(n->m_strFrameId, QStringLiteral("18FEF100"));
    EXPECT_EQ(n->m_strData, QStringLiteral("01 02"));
    EXPECT_EQ(n->m_nDelayMs, 100);
}

TEST_F(AssocFrameListTest, RelabelGivesTheSlotsTheirNamesBack)
{
    // A table file may have written any names: every slot of every list gets its own again, the last included.
    for (int c = 1; c <= 12; ++c) {
        // With k counting the slots of one list, the names are distinct, for example "renamed 5.0"
        // and "renamed 5.1", and none equals a real protocol name.
        int k = 0;
        for (AssocFrameNode *e = AssocFrameList::Header(c)->m_pFirst; e != nullptr; e = e->m_pNext, ++k)
            e->m_strProtocol = QStringLiteral("renamed %1.%2").arg(c).arg(k);
    }
    // No slot bears this name at the moment, so the store has no target and is dropped. That is
    // why the same store is repeated after Relabel.
    AssocFrameList::Store(5, QStringLiteral("J1850 - 1H (VPWM)"), QString(), 0, QStringLiteral("10"),
                          QStringLiteral("A"), 0);
    EXPECT_EQ(AssocFrameList::Find(5, QStringLiteral("J1850 - 1H (VPWM)")), nullptr);
    AssocFrameList::Relabel();
    // Comparing whole lists checks the order and the number of the slots along with their names.
    QStringList expected;
    for (const char *p : kAssocProtocolSlots)
        expected << QString::fromLatin1(p);
    for (int c = 1; c <= 12; ++c) {
        QStringList names;
        for (const AssocFrameNode *e = AssocFrameList::Header(c)->m_pFirst; e != nullptr; e = e->m_pNext)
            names << e->m_strProtocol;
        EXPECT_EQ(names, expected) << c;
    }
    AssocFrameList::Store(5, QStringLiteral("J1850 - 1H (VPWM)"), QString(), 0, QStringLiteral("10"),
                          QStringLiteral("A"), 0);
    EXPECT_NE(AssocFrameList::Find(5, QStringLiteral("J1850 - 1H (VPWM)")), nullptr);
}

// Every field of every slot through the file, the reserved ones included; a renamed slot comes back under the
// file's name, as the reader writes the names into the slots.
TEST_F(AssocFrameListTest, TheTableFileCarriesEveryFieldOfEverySlot)
{
    // k runs on across all channels, from 0 to 95, which gives the slots differing values; a slot
    // written to the wrong place shows up in the comparison.
    int k = 0;
    for (int c = 1; c <= 12; ++c)
        for (AssocFrameNode *e = AssocFrameList::Header(c)->m_pFirst; e != nullptr; e = e->m_pNext, ++k) {
            // One slot in three is marked as filled, the rest stay at 0, so the file has to carry
            // the fields of empty slots too.
            e->m_nChannel = (k % 3 == 0) ? c : 0;
            e->m_strData = QStringLiteral("%1 FF").arg(k % 256, 2, 16, QLatin1Char('0')).toUpper();
            // The count runs from 0 to 10 while the data text holds two bytes, so a count derived
            // from the text on reading would fail the test.
            e->m_nDataCount = k % 11;
            e->m_strReserved = QStringLiteral("r%1").arg(k);
            e->m_strFrameId = QString::number(0x100 + k, 16).toUpper();
            e->m_strFrameName = QStringLiteral("Name %1").arg(k);
            e->m_nReserved = 1000 + k;
            e->m_nDelayMs = 30000 - k;
        }
    AssocEntry(2, QStringLiteral("LIN_1x"))->m_strProtocol = QStringLiteral("LIN");
    // The header has a channel number of its own; 40 differs from the list's position, so it can
    // come back only from the file.
    AssocFrameList::Header(4)->m_nChannel = 40;
    // The nodes are copied by value because the rebuild below replaces the lists. The copied
    // m_pNext links still refer to the earlier nodes and must not be followed after that.
    std::vector<AssocFrameNode> before;
    for (int c = 1; c <= 12; ++c)
        for (const AssocFrameNode *e = AssocFrameList::Header(c)->m_pFirst; e != nullptr; e = e->m_pNext)
            before.push_back(*e);
    const QByteArray bytes = tft::WriteTableFile({}, true);

    AssocFrameList::BuildAll(); // fresh, empty lists
    const tft::FileLoad load = tft::ReadTableFile(bytes);
    ASSERT_EQ(load.status, tft::LoadStatus::Ok);
    ASSERT_TRUE(load.bAssocComplete);
    tft::ApplyAssociations(load);
    size_t i = 0;
    for (int c = 1; c <= 12; ++c)
        for (const AssocFrameNode *e = AssocFrameList::Header(c)->m_pFirst; e != nullptr; e = e->m_pNext, ++i) {
            // A longer list than before would index past the end of the vector, so this has to
            // stop the test.
            ASSERT_LT(i, before.size());
            const AssocFrameNode &b = before[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(e->m_nChannel, b.m_nChannel);
            EXPECT_EQ(e->m_strData, b.m_strData);
            EXPECT_EQ(e->m_nDataCount, b.m_nDataCount);
            EXPECT_EQ(e->m_strReserved, b.m_strReserved);
            EXPECT_EQ(e->m_strFrameId, b.m_strFrameId);
            EXPECT_EQ(e->m_strFrameName, b.m_strFrameName);
            EXPECT_EQ(e->m_nReserved, b.m_nReserved);
            EXPECT_EQ(e->m_strProtocol, b.m_strProtocol);
            EXPECT_EQ(e->m_nDelayMs, b.m_nDelayMs);
        }
    // 12 lists of 8 slots; without this count, lists that came back empty or short would pass the
    // loop unnoticed.
    EXPECT_EQ(i, 96u);
    EXPECT_EQ(AssocFrameList::Header(4)->m_nChannel, 40u);
    EXPECT_NE(AssocFrameList::Find(1, QStringLiteral("CAN - STD")), nullptr);
}

// Both files load with status Ok, but bAssocComplete is false. Applying such a load must empty the
// slots, not leave the earlier frames or a partly read block in them.
TEST_F(AssocFrameListTest, ACurrentFileWithoutTheBlockOrWithATruncatedOneClearsEverySlot)
{
    StoreJ1939OnChannel3();
    const QByteArray full = tft::WriteTableFile({}, true);
    AssocFrameList::Store(1, QStringLiteral("CAN - STD"), QString(), 0, QStringLiteral("1"), QStringLiteral("A"), 0);
    for (const QByteArray &bytes : {tft::WriteTableFile({}, false), full.left(full.size() / 2)}) {
        // Applying the first file empties the slots, so a frame is stored again in each pass to
        // give the second file something to clear.
        AssocFrameList::Store(1, QStringLiteral("CAN - STD"), QString(), 0, QStringLiteral("1"), QStringLiteral("A"),
                              0);
        const tft::FileLoad load = tft::ReadTableFile(bytes);
        ASSERT_EQ(load.status, tft::LoadStatus::Ok);
        EXPECT_FALSE(load.bAssocComplete);
        tft::ApplyAssociations(load);
        for (int c = 1; c <= 12; ++c)
            for (const char *p : kAssocProtocolSlots)
                EXPECT_EQ(AssocFrameList::Find(c, QString::fromLatin1(p)), nullptr) << c << p;
    }
}

} // namespace
