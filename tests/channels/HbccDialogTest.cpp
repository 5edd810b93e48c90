// The advanced dialog of the J1850 PWM card: the mode switch and the id controls, the two lists and every refusal
// of their Add and Delete buttons, and what OK leaves in the members.
#include "channels/ui/J1850AdvCfgHbcc.h"
#include "framework/ui/controls/NotifyEdit.h"

#include "TestMain.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The dialog gets pointers to the fixture's arrays but copies of its counts. Add and Delete
// therefore show in ids, readIds and readData directly, while the current counts are read from the
// dialog's members; idCount and readCount keep what the test set before Open().
class HbccDialogTest : public ::testing::Test {
protected:
    // A dialog in Node mode over the fixture's lists, opened.
    void Open(uint32_t mode = 1)
    {
        // The members have to be set before OnInitDialog(), which fills the controls from them; a
        // test that wants stored entries fills the arrays and counts before it calls Open().
        dlg.m_nBusRate = 2;
        dlg.m_nChannelMode = mode;
        dlg.m_nNodeId = 0x0A;
        dlg.m_pFunctionalIds = ids;
        dlg.m_nFunctionalIdCount = idCount;
        dlg.m_pFuncReadIds = readIds;
        dlg.m_pFuncReadData = readData;
        dlg.m_nFuncReadCount = readCount;
        dlg.OnInitDialog();
    }
    // Types through key events, so the edit's own input handling takes part. The clear comes first
    // because a refused Add can leave its text in the edit, and the new digits would be appended
    // to it.
    void AddId(const char *typed)
    {
        dlg.m_pFuncIdEdit->clear();
        QTest::keyClicks(dlg.m_pFuncIdEdit, QString::fromLatin1(typed));
        dlg.m_pAddId->click();
    }
    // setText replaces the whole text without key events, so a test can place blanks or a single
    // digit exactly as written.
    void AddRead(const QString &id, const QString &data)
    {
        dlg.m_pReadIdEdit->setText(id);
        dlg.m_pReadDataEdit->setText(data);
        dlg.m_pAddRead->click();
    }
    QStringList ListedIds() const
    {
        QStringList out;
        for (int k = 0; k < dlg.m_pFuncIdList->count(); ++k)
            out << dlg.m_pFuncIdList->item(k)->text();
        return out;
    }
    // QTableWidget::item() returns null for a cell without an item, so the row has to exist before
    // this is called; the tests assert a count first.
    QStringList ReadRow(int r) const
    {
        return {dlg.m_pFuncReadList->item(r, 0)->text(), dlg.m_pFuncReadList->item(r, 1)->text()};
    }
    // The recorded message ids, in the order they were raised. They add up until Clear(), so a
    // test that expects one id after an earlier refusal clears the record first.
    static QList<unsigned> Ids() { return testing_support::Messages().Ids(); }

    CJ1850AdvCfgHbcc dlg;
    // Sixteen zeroed places although Add stops at eight: the ninth place can be read to show that
    // a refused entry wrote nothing there.
    uint32_t ids[16] = {};
    uint32_t readIds[16] = {};
    uint32_t readData[16] = {};
    uint32_t idCount = 0;
    uint32_t readCount = 0;
};

TEST_F(HbccDialogTest, MonitorDisablesTheIdControlsAndNodeShowsTheNodeId)
{
    Open(0);
    QList<QWidget *> controls = {dlg.m_pNodeIdEdit, dlg.m_pFuncIdEdit,   dlg.m_pReadIdEdit, dlg.m_pReadDataEdit,
                                 dlg.m_pFuncIdList, dlg.m_pFuncReadList, dlg.m_pAddId,      dlg.m_pDeleteId,
                                 dlg.m_pAddRead,    dlg.m_pDeleteRead};
    EXPECT_TRUE(dlg.m_pMonitor->isChecked());
    for (QWidget *w : controls)
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    // The edit stays empty in Monitor mode even though m_nNodeId is 0x0A; the member is shown only
    // once Node is clicked.
    EXPECT_TRUE(dlg.m_pNodeIdEdit->text().isEmpty());
    EXPECT_EQ(g_bHexEntryMode, 1u);

    dlg.m_pNode->click();
    EXPECT_EQ(dlg.m_nChannelMode, 1u);
    for (QWidget *w : controls)
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_EQ(dlg.m_pNodeIdEdit->text(), QStringLiteral("0A"));

    // A typed node id is read as hexadecimal; emptying the edit keeps the last value.
    dlg.m_pNodeIdEdit->clear();
    // "3f" gives 0x3F, the first Backspace leaves "3" and gives 0x3, and the second leaves no
    // digits, so 0x3 stays.
    QTest::keyClicks(dlg.m_pNodeIdEdit, QStringLiteral("3f"));
    EXPECT_EQ(dlg.m_nNodeId, 0x3Fu);
    QTest::keyClick(dlg.m_pNodeIdEdit, Qt::Key_Backspace);
    EXPECT_EQ(dlg.m_nNodeId, 0x3u);
    QTest::keyClick(dlg.m_pNodeIdEdit, Qt::Key_Backspace);
    EXPECT_EQ(dlg.m_nNodeId, 0x3u);

    dlg.m_pMonitor->click();
    EXPECT_EQ(dlg.m_nChannelMode, 0u);
    EXPECT_FALSE(dlg.m_pAddId->isEnabled());

    // Opening in Node mode (1 only: any other value is Monitor).
    CJ1850AdvCfgHbcc other;
    other.m_nChannelMode = 7;
    other.OnInitDialog();
    EXPECT_TRUE(other.m_pMonitor->isChecked());
    EXPECT_FALSE(other.m_pAddId->isEnabled());
}

TEST_F(HbccDialogTest, FunctionalIdsAreAddedOnceUpToEight)
{
    Open();
    AddId("1A");
    // The same value as "1A", so the comparison ignores case: it raises the duplicate message and
    // adds no row.
    AddId("1a");
    EXPECT_EQ(Ids(), QList<unsigned>{63336});
    EXPECT_TRUE(dlg.m_pFuncIdEdit->text().isEmpty()) << "the edit is emptied after a duplicate";
    EXPECT_EQ(ListedIds(), QStringList{QStringLiteral("1A")});
    EXPECT_EQ(dlg.m_nFunctionalIdCount, 1u);

    // One digit is shown with two.
    AddId("b");
    EXPECT_EQ(ListedIds(), (QStringList{QStringLiteral("1A"), QStringLiteral("0B")}));
    // Six more after 1A and 0B bring the count to exactly eight, the last one that Add accepts.
    for (const char *id : {"C1", "C2", "C3", "C4", "C5", "C6"})
        AddId(id);
    ASSERT_EQ(dlg.m_nFunctionalIdCount, 8u);
    // The duplicate message from the second AddId is still recorded and would be counted with the
    // next refusal.
    testing_support::Messages().Clear();
    AddId("77");
    EXPECT_EQ(Ids(), QList<unsigned>{63335});
    EXPECT_EQ(dlg.m_pFuncIdEdit->text(), QStringLiteral("77")) << "a ninth id keeps its text";
    EXPECT_EQ(dlg.m_nFunctionalIdCount, 8u);
    EXPECT_EQ(dlg.m_pFuncIdList->count(), 8);
    // The array keeps the order of entry, and the refused duplicate left no gap between 0x1A and
    // 0x0B.
    const uint32_t expected[8] = {0x1A, 0x0B, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(ids[k], expected[k]) << k;
    EXPECT_EQ(ids[8], 0u);
}

TEST_F(HbccDialogTest, BlankEntriesAreRefusedAndKeepTheEdits)
{
    Open();
    struct Case {
        const char *what;
        QString id, data;
        unsigned message;
    };
    // A text of spaces counts as blank just like an empty one. Each combination has its own
    // message, so the id tells which edit was found blank.
    const Case reads[] = {
        {"both blank", QStringLiteral(" "), QString(), 63338},
        {"id blank", QString(), QStringLiteral("7F"), 89},
        {"data blank", QStringLiteral("05"), QStringLiteral("  "), 63339},
    };
    for (const Case &c : reads) {
        SCOPED_TRACE(c.what);
        testing_support::Messages().Clear();
        AddRead(c.id, c.data);
        EXPECT_EQ(Ids(), QList<unsigned>{c.message});
        // The texts are compared with their spaces, which shows that a refusal neither trims nor
        // empties the edits, unlike a duplicate.
        EXPECT_EQ(dlg.m_pReadIdEdit->text(), c.id);
        EXPECT_EQ(dlg.m_pReadDataEdit->text(), c.data);
        EXPECT_EQ(dlg.m_pFuncReadList->rowCount(), 0);
        EXPECT_EQ(dlg.m_nFuncReadCount, 0u);
    }
    testing_support::Messages().Clear();
    dlg.m_pFuncIdEdit->setText(QStringLiteral("  "));
    dlg.m_pAddId->click();
    EXPECT_EQ(Ids(), QList<unsigned>{63337});
    EXPECT_EQ(dlg.m_pFuncIdEdit->text(), QStringLiteral("  "));
    EXPECT_EQ(dlg.m_nFunctionalIdCount, 0u);
}

TEST_F(HbccDialogTest, FunctionalReadEntriesAreAddedOnceUpToEight)
{
    Open();
    AddRead(QStringLiteral("05"), QStringLiteral("7F"));
    ASSERT_EQ(dlg.m_pFuncReadList->rowCount(), 1);
    EXPECT_EQ(ReadRow(0), (QStringList{QStringLiteral("05"), QStringLiteral("7F")}));
    EXPECT_TRUE(dlg.m_pReadIdEdit->text().isEmpty());
    EXPECT_TRUE(dlg.m_pReadDataEdit->text().isEmpty());

    // "5" and "05" are both 0x05, and the id alone decides: the different data byte 11 does not
    // make it a new entry, and readData[0] is still 0x7F at the end.
    AddRead(QStringLiteral("5"), QStringLiteral("11"));
    EXPECT_EQ(Ids(), QList<unsigned>{63340});
    EXPECT_EQ(dlg.m_pFuncReadList->rowCount(), 1);
    EXPECT_TRUE(dlg.m_pReadIdEdit->text().isEmpty()) << "both edits are emptied after a duplicate";

    // k from 1 to 7 gives the ids 11 to 17 in hexadecimal with the data a1 to a7. Together with 05
    // that fills the eight places, and the last pair is listed in upper case as 17 and A7.
    for (int k = 1; k < 8; ++k)
        AddRead(QStringLiteral("%1").arg(0x10 + k, 0, 16), QStringLiteral("a%1").arg(k));
    ASSERT_EQ(dlg.m_nFuncReadCount, 8u);
    EXPECT_EQ(ReadRow(7), (QStringList{QStringLiteral("17"), QStringLiteral("A7")}));
    testing_support::Messages().Clear();
    AddRead(QStringLiteral("20"), QStringLiteral("01"));
    EXPECT_EQ(Ids(), QList<unsigned>{63335});
    EXPECT_EQ(dlg.m_pReadIdEdit->text(), QStringLiteral("20"));
    EXPECT_EQ(dlg.m_nFuncReadCount, 8u);
    EXPECT_EQ(readIds[0], 0x05u);
    EXPECT_EQ(readData[0], 0x7Fu);
    EXPECT_EQ(readIds[7], 0x17u);
    EXPECT_EQ(readData[7], 0xA7u);
    EXPECT_EQ(readIds[8], 0u);
}

TEST_F(HbccDialogTest, DeleteTakesTheSelectedEntryAndMovesTheLaterOnesUp)
{
    ids[0] = 0x1A;
    ids[1] = 0x2B;
    ids[2] = 0x3C;
    idCount = 3;
    readIds[0] = 0x01;
    readData[0] = 0x11;
    readIds[1] = 0x02;
    readData[1] = 0x22;
    readIds[2] = 0x03;
    readData[2] = 0x33;
    readCount = 3;
    Open();
    EXPECT_EQ(ListedIds(), (QStringList{QStringLiteral("1A"), QStringLiteral("2B"), QStringLiteral("3C")}));
    ASSERT_EQ(dlg.m_pFuncReadList->rowCount(), 3);
    EXPECT_EQ(ReadRow(2), (QStringList{QStringLiteral("03"), QStringLiteral("33")}));

    // Nothing is selected after opening, so both buttons refuse, each with its own message, and
    // the counts stay at three.
    dlg.m_pDeleteId->click();
    dlg.m_pDeleteRead->click();
    EXPECT_EQ(Ids(), (QList<unsigned>{63601, 63341}));
    EXPECT_EQ(dlg.m_nFunctionalIdCount, 3u);
    EXPECT_EQ(dlg.m_nFuncReadCount, 3u);

    testing_support::Messages().Clear();
    // Text left in the edit shows that a successful Delete also empties it; the typed 99 plays no
    // part in which entry goes.
    dlg.m_pFuncIdEdit->setText(QStringLiteral("99"));
    dlg.m_pFuncIdList->setCurrentRow(1);
    dlg.m_pDeleteId->click();
    EXPECT_EQ(ListedIds(), (QStringList{QStringLiteral("1A"), QStringLiteral("3C")}));
    EXPECT_EQ(dlg.m_nFunctionalIdCount, 2u);
    // Removing row 1 closes the gap: 0x3C moves from ids[2] to ids[1], so the first
    // m_nFunctionalIdCount places stay the valid ones.
    EXPECT_EQ(ids[0], 0x1Au);
    EXPECT_EQ(ids[1], 0x3Cu);
    EXPECT_TRUE(dlg.m_pFuncIdEdit->text().isEmpty());

    // Ids and data have to move together. After 01/11 goes, 02/22 is in place 0 and 03/33 in place
    // 1, in the table as well as in both arrays.
    dlg.m_pFuncReadList->selectRow(0);
    dlg.m_pDeleteRead->click();
    EXPECT_EQ(dlg.m_nFuncReadCount, 2u);
    ASSERT_EQ(dlg.m_pFuncReadList->rowCount(), 2);
    EXPECT_EQ(ReadRow(0), (QStringList{QStringLiteral("02"), QStringLiteral("22")}));
    EXPECT_EQ(readIds[0], 0x02u);
    EXPECT_EQ(readData[1], 0x33u);
    EXPECT_EQ(Ids(), QList<unsigned>{});

    // The list emptied: Delete asks for a selection again.
    dlg.m_pFuncReadList->selectRow(0);
    dlg.m_pDeleteRead->click();
    // The remaining entry has moved up to row 0, so the same row is selected again.
    dlg.m_pFuncReadList->selectRow(0);
    dlg.m_pDeleteRead->click();
    EXPECT_EQ(dlg.m_nFuncReadCount, 0u);
    dlg.m_pDeleteRead->click();
    EXPECT_EQ(Ids(), QList<unsigned>{63341});
}

TEST_F(HbccDialogTest, OkTakesTheCheckedRateAndNoRateKeepsTheMembers)
{
    struct Case {
        uint32_t opened;
        int clicked; // -1: none
        uint32_t index;
        double rate;
    };
    // The columns are the index on opening, the radio clicked, and the index and rate after OK.
    // The indices 0 to 3 stand for 10.4, 20.8, 41.6 and 83.2; the last row clicks nothing and
    // keeps what it was opened with.
    const Case cases[] = {{2, 0, 0, 10.4}, {2, 1, 1, 20.8}, {0, 2, 2, 41.6}, {0, 3, 3, 83.2}, {3, -1, 3, 83.2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clicked);
        CJ1850AdvCfgHbcc d;
        d.m_nBusRate = c.opened;
        // Starting from 83.2 means that 10.4, 20.8 or 41.6 in the first three rows can only have
        // come from the dialog.
        d.m_dBusRate = 83.2;
        d.OnInitDialog();
        EXPECT_TRUE(d.m_apRate[c.opened]->isChecked());
        if (c.clicked >= 0)
            d.m_apRate[c.clicked]->click();
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.m_nBusRate, c.index);
        EXPECT_DOUBLE_EQ(d.m_dBusRate, c.rate);
    }
    // An index outside the table checks no radio, and OK then leaves index and rate.
    CJ1850AdvCfgHbcc d;
    // 9 has no radio. The odd rate 55.5 is in no row above, so finding it after OK shows that no
    // table value replaced it.
    d.m_nBusRate = 9;
    d.m_dBusRate = 55.5;
    d.OnInitDialog();
    for (QRadioButton *r : d.m_apRate)
        EXPECT_FALSE(r->isChecked());
    d.accept();
    EXPECT_EQ(d.m_nBusRate, 9u);
    EXPECT_DOUBLE_EQ(d.m_dBusRate, 55.5);
}

TEST_F(HbccDialogTest, EachButtonAndEditSitsBesideWhatItActsOn)
{
    Open();
    dlg.show(); // lays the controls out
    struct Case {
        const char *what;
        QWidget *right, *left;
    };
    const Case cases[] = {
        {"Add ID beside the id edit", dlg.m_pAddId, dlg.m_pFuncIdEdit},
        {"Delete beside the id list", dlg.m_pDeleteId, dlg.m_pFuncIdList},
        {"Add beside the read-id edit", dlg.m_pAddRead, dlg.m_pReadIdEdit},
        {"Delete beside the read-data edit", dlg.m_pDeleteRead, dlg.m_pReadDataEdit},
        {"node-id edit beside Node", dlg.m_pNodeIdEdit, dlg.m_pNode},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // geometry() is in the parent's coordinates, so two of them can be compared only when both
        // controls share a parent.
        const QRect r = c.right->geometry();
        const QRect l = c.left->geometry();
        EXPECT_GE(r.left(), l.right());
        // The middle of the right control has to fall within the height of the left one, which
        // allows for different heights, such as a button beside a tall list.
        EXPECT_GE(r.center().y(), l.top()) << "on the same row";
        EXPECT_LE(r.center().y(), l.bottom()) << "on the same row";
    }
    EXPECT_LT(dlg.m_pAddId->geometry().bottom(), dlg.m_pDeleteId->geometry().top());
}

TEST_F(HbccDialogTest, StoredCountsBeyondTheListsShowTheListsRoom)
{
    // Each value equals its place, so the text of item 15 has to be 0F if the entries are shown in
    // order.
    for (uint32_t k = 0; k < 16; ++k)
        ids[k] = readIds[k] = readData[k] = k;
    // Both counts exceed the sixteen array places, one by far and one by a single entry. Opening
    // has to stop at 16, since reading on would leave the arrays.
    idCount = 40;
    readCount = 17;
    Open();
    EXPECT_EQ(dlg.m_pFuncIdList->count(), 16);
    EXPECT_EQ(dlg.m_pFuncReadList->rowCount(), 16);
    EXPECT_EQ(dlg.m_nFunctionalIdCount, 16u);
    EXPECT_EQ(dlg.m_pFuncIdList->item(15)->text(), QStringLiteral("0F"));
    // Sixteen stored entries are listed, yet Add refuses with the same message as for a ninth id;
    // another entry would have no place in the array.
    AddId("55");
    EXPECT_EQ(Ids(), QList<unsigned>{63335});
}

} // namespace

namespace {

// Each of the four byte edits takes two characters, whatever the keyboard brings: the third and later keys are
// lost, so a read entry typed long stores the bytes its first two digits give.
TEST_F(HbccDialogTest, EveryByteEditTakesTwoCharactersAndTheReadEntryItsFirstTwoDigits)
{
    Open();
    for (CNotifyEdit *e : {dlg.m_pNodeIdEdit, dlg.m_pFuncIdEdit, dlg.m_pReadIdEdit, dlg.m_pReadDataEdit}) {
        e->clear();
        QTest::keyClicks(e, QStringLiteral("1a2b"));
        // Only the digits matter here, so the case the edit keeps is levelled before comparing.
        EXPECT_EQ(e->text().toUpper(), QStringLiteral("1A")) << e->objectName().toStdString();
    }
    const struct {
        const char *id, *data;
        QStringList row;
        uint32_t storedId, storedData;
    } entries[] = {{"6e7f", "3c4d", {"6E", "3C"}, 0x6E, 0x3C}, {"5d41", "c29b", {"5D", "C2"}, 0x5D, 0xC2}};
    int row = 0;
    for (const auto &e : entries) {
        SCOPED_TRACE(e.id);
        // The loop above left two characters in each edit. Without the clear the edits would be
        // full and the new keys lost.
        dlg.m_pReadIdEdit->clear();
        dlg.m_pReadDataEdit->clear();
        QTest::keyClicks(dlg.m_pReadIdEdit, QString::fromLatin1(e.id));
        QTest::keyClicks(dlg.m_pReadDataEdit, QString::fromLatin1(e.data));
        dlg.m_pAddRead->click();
        // The surplus keys are dropped silently: no message is raised, and "6e7f" is stored as
        // 0x6E.
        EXPECT_TRUE(Ids().isEmpty());
        ASSERT_EQ(dlg.m_pFuncReadList->rowCount(), row + 1);
        EXPECT_EQ(ReadRow(row), e.row);
        EXPECT_EQ(readIds[row], e.storedId);
        EXPECT_EQ(readData[row], e.storedData);
        EXPECT_EQ(dlg.m_nFuncReadCount, uint32_t(row + 1));
        ++row;
    }
}

} // namespace
