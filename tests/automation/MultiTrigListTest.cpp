// The trigger list of the multiple-trigger dialog: Add and Edit through the editor of the trigger's kind, the
// "&Add" button at ten entries, Delete's selection.
#include "TestMain.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/TriggerRecord.h"
#include "automation/ui/MultiTrigConfig.h"
#include "automation/ui/TrigListBox.h"
#include "automation/ui/TrigOnEvent.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TriggerRecord *Records()
{
    return COzmGlobalsMgr::GetInstance()->m_aTriggers;
}

QPushButton *Button(QDialog &d, const QString &text)
{
    for (QPushButton *b : d.findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

class MultiTrigListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterMultiTrigConfigDialog();
        CTavorlinApp &app = TheApp();
        app.m_nChannelMask = 1;
        app.m_bIoCombination = 0;
        app.m_nChannelCount = 12;
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
            app.m_astrCardTypeName[c] = QStringLiteral("VX-CAN-82527");
        }
        for (int i = 0; i < 10; ++i)
            Records()[i] = TriggerRecord();
    }
    void TearDown() override
    {
        for (int kind = 0; kind < 3; ++kind)
            SetTriggerEditor(kind, {});
    }
    static void Fill(int n)
    {
        for (int i = 0; i < n; ++i) {
            std::snprintf(Records()[i].TriggerName, sizeof Records()[i].TriggerName, "T%d", i);
            Records()[i].TriggerType = 0;
        }
        COzmGlobalsMgr::GetInstance()->m_TriggerSettings.nConfiguredTriggerCount = uint32_t(n);
    }
};

TEST_F(MultiTrigListTest, AddIsOffAtTenAndBackAfterADelete)
{
    Fill(10);
    CMultiTrigConfig dlg;
    QPushButton *add = Button(dlg, QStringLiteral("&Add"));
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->isEnabled());
    dlg.TriggerList()->setCurrentRow(4);
    dlg.OnDelete();
    EXPECT_TRUE(add->isEnabled());
    EXPECT_EQ(dlg.TriggerList()->currentRow(), 4);
}

TEST_F(MultiTrigListTest, DeletingTheLastOrTheOnlyEntry)
{
    Fill(3);
    CMultiTrigConfig dlg;
    QPushButton *edit = Button(dlg, QStringLiteral("&Edit"));
    QPushButton *del = Button(dlg, QStringLiteral("&Delete"));
    dlg.TriggerList()->setCurrentRow(2);
    EXPECT_TRUE(edit->isEnabled());
    dlg.OnDelete();
    EXPECT_EQ(dlg.TriggerList()->currentRow(), 1);
    EXPECT_EQ(dlg.TriggerList()->currentItem()->text(), QStringLiteral("T1"));
    dlg.OnDelete();
    dlg.OnDelete();
    EXPECT_EQ(dlg.TriggerList()->count(), 0);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(del->isEnabled());
}

TEST_F(MultiTrigListTest, AddOpensTheEditorOfTheChosenKindForTheNextRecord)
{
    Fill(2);
    int openedIndex = -1;
    int result = QDialog::Accepted;
    SetTriggerEditor(1, [&](int index, QWidget *) {
        openedIndex = index;
        std::strcpy(Records()[index].TriggerName, "Speed");
        Records()[index].TriggerType = 1;
        return result;
    });
    CMultiTrigConfig dlg;
    dlg.findChildren<QRadioButton *>().at(1)->click(); // "Trigger On Engineering Value"
    dlg.OnAdd();
    EXPECT_EQ(openedIndex, 2);
    ASSERT_EQ(dlg.TriggerList()->count(), 3);
    EXPECT_EQ(dlg.TriggerList()->item(2)->text(), QStringLiteral("Speed"));
    // Cancel in the editor adds nothing to the list.
    result = QDialog::Rejected;
    dlg.OnAdd();
    EXPECT_EQ(openedIndex, 3);
    EXPECT_EQ(dlg.TriggerList()->count(), 3);
    // A kind without an editor opens nothing.
    SetTriggerEditor(0, {});
    dlg.findChildren<QRadioButton *>().at(0)->click();
    openedIndex = -1;
    dlg.OnAdd();
    EXPECT_EQ(openedIndex, -1);
    EXPECT_EQ(dlg.TriggerList()->count(), 3);
    dlg.accept();
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TriggerSettings.nConfiguredTriggerCount, 3u);
}

TEST_F(MultiTrigListTest, EditOpensTheRecordsKindAndRenamesItsEntry)
{
    Fill(3);
    Records()[1].TriggerType = 2;
    int opened = -1;
    SetTriggerEditor(2, [&](int index, QWidget *) {
        opened = index;
        std::strcpy(Records()[index].TriggerName, "Renamed");
        return int(QDialog::Accepted);
    });
    CMultiTrigConfig dlg;
    dlg.TriggerList()->setCurrentRow(1);
    dlg.EditSelectedTrigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dlg.TriggerList()->item(1)->text(), QStringLiteral("Renamed"));
    EXPECT_TRUE(dlg.TriggerList()->selectedItems().isEmpty());
    EXPECT_FALSE(Button(dlg, QStringLiteral("&Edit"))->isEnabled());
    // Without a selection nothing opens.
    opened = -1;
    dlg.EditSelectedTrigger();
    EXPECT_EQ(opened, -1);
}

TEST_F(MultiTrigListTest, AddingAnEventTriggerRunsTheEventDialog)
{
    Fill(1);
    CMultiTrigConfig dlg;
    dlg.findChildren<QRadioButton *>().at(3)->click(); // "Event Trigger"
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *ev = qobject_cast<CTrigOnEvent *>(QApplication::activeModalWidget());
        if (ev == nullptr)
            return;
        seen = true;
        ev->EventList()->setCurrentIndex(ev->EventList()->findText(QStringLiteral("Bus Off")));
        ev->OnSelchangeEvent();
        ev->OnOK();
    });
    dlg.OnAdd();
    EXPECT_TRUE(seen);
    ASSERT_EQ(dlg.TriggerList()->count(), 2);
    EXPECT_EQ(dlg.TriggerList()->item(1)->text(), QStringLiteral("Event Trigger 2"));
    EXPECT_EQ(Records()[1].TriggerType, 3u);
    EXPECT_EQ(Records()[1].EventId, 0x41);
}

TEST_F(MultiTrigListTest, AddWithoutChannelsSaysSoAndAddsNothing)
{
    Fill(1);
    bool opened = false;
    SetTriggerEditor(0, [&](int, QWidget *) {
        opened = true;
        return int(QDialog::Accepted);
    });
    CMultiTrigConfig dlg;
    TheApp().m_nChannelMask = 0;
    dlg.OnAdd();
    EXPECT_FALSE(opened);
    EXPECT_EQ(dlg.TriggerList()->count(), 1);
}

} // namespace

namespace {

QStringList Names(CMultiTrigConfig &dlg)
{
    QStringList names;
    for (int i = 0; i < dlg.TriggerList()->count(); ++i)
        names << dlg.TriggerList()->item(i)->text();
    return names;
}

void Name(int i, const char *name)
{
    std::strcpy(Records()[i].TriggerName, name);
}

TEST_F(MultiTrigListTest, PasteAppendsOnesUntilNoEntryBeginsWithTheName)
{
    Fill(1);
    Name(0, "Trig");
    Records()[0].EventId = 0x41;
    CMultiTrigConfig dlg;
    CTrigListBox *list = dlg.TriggerList();
    list->setCurrentRow(0);
    list->OnCopy();
    list->clearSelection();
    list->setCurrentRow(-1);
    list->OnPaste();
    list->OnPaste();
    EXPECT_EQ(Names(dlg), (QStringList{"Trig", "Trig1", "Trig11"}));
    EXPECT_STREQ(Records()[1].TriggerName, "Trig1");
    EXPECT_STREQ(Records()[2].TriggerName, "Trig11");
    EXPECT_EQ(Records()[2].EventId, 0x41); // the whole record is pasted

    // Entries are compared by their beginning with case ignored: "trigger2" clashes with "TRIG".
    SetUp();
    Fill(2);
    Name(0, "trigger2");
    Name(1, "TRIG");
    CMultiTrigConfig other;
    other.TriggerList()->setCurrentRow(1);
    other.TriggerList()->OnCopy();
    other.TriggerList()->setCurrentRow(0); // paste before the selected entry
    other.TriggerList()->OnPaste();
    EXPECT_EQ(Names(other), (QStringList{"TRIG1", "trigger2", "TRIG"}));
    EXPECT_STREQ(Records()[0].TriggerName, "TRIG1");
    EXPECT_STREQ(Records()[1].TriggerName, "trigger2");

    // After a Cut the source has left the list: only the case-blind clash with "trigger2" renames it.
    SetUp();
    Fill(2);
    Name(0, "trigger2");
    Name(1, "TRIG");
    CMultiTrigConfig moved;
    moved.TriggerList()->setCurrentRow(1);
    moved.TriggerList()->OnCut();
    moved.TriggerList()->clearSelection();
    moved.TriggerList()->setCurrentRow(-1);
    moved.TriggerList()->OnPaste();
    EXPECT_EQ(Names(moved), (QStringList{"trigger2", "TRIG1"}));
    EXPECT_STREQ(Records()[1].TriggerName, "TRIG1");
}

TEST_F(MultiTrigListTest, CutThenPasteMovesTheRecordOnce)
{
    Fill(3);
    Records()[0].EventId = 7;
    CMultiTrigConfig dlg;
    CTrigListBox *list = dlg.TriggerList();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Names(dlg), (QStringList{"T0", "T1", "T2"})); // nothing moves before the paste
    list->clearSelection();
    list->setCurrentRow(-1);
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Names(dlg), (QStringList{"T1", "T2", "T0"}));
    EXPECT_STREQ(Records()[2].TriggerName, "T0");
    EXPECT_EQ(Records()[2].EventId, 7u);
    EXPECT_STREQ(Records()[3].TriggerName, "");
    // A cut is pasted once.
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(list->count(), 3);
}

TEST_F(MultiTrigListTest, TenEntriesGreyPasteAndTheMenuFollowsTheSelection)
{
    Fill(10);
    CMultiTrigConfig dlg;
    CTrigListBox *list = dlg.TriggerList();
    auto states = [list] {
        QMenu *menu = list->BuildContextMenu();
        QList<bool> on;
        for (QAction *a : menu->actions())
            on << a->isEnabled();
        delete menu;
        return on;
    };
    EXPECT_EQ(states(), (QList<bool>{false, false, false}));
    {
        QMenu *menu = list->BuildContextMenu();
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << a->text();
        delete menu;
        EXPECT_EQ(texts, (QStringList{"Cut", "Copy", "Paste"}));
    }
    list->setCurrentRow(3);
    list->OnCopy();
    EXPECT_EQ(states(), (QList<bool>{true, true, false}));
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(list->count(), 10);
    // One deleted with the keypad's decimal key: Paste works again.
    QTest::keyClick(list, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(list->count(), 9);
    EXPECT_EQ(states().at(2), true);
    list->OnPaste();
    EXPECT_EQ(list->count(), 10);
    EXPECT_FALSE(list->m_bClipValid);
    EXPECT_FALSE(Button(dlg, QStringLiteral("&Add"))->isEnabled());
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(list->count(), 9);
    EXPECT_TRUE(Button(dlg, QStringLiteral("&Add"))->isEnabled());
}

TEST_F(MultiTrigListTest, ThePasteSuffixStaysInsideTheNameField)
{
    Fill(2);
    std::memset(Records()[0].TriggerName, 'A', sizeof Records()[0].TriggerName - 1);
    Records()[0].TriggerName[sizeof Records()[0].TriggerName - 1] = '\0';
    CMultiTrigConfig dlg;
    dlg.TriggerList()->setCurrentRow(0);
    dlg.TriggerList()->OnCopy();
    dlg.TriggerList()->clearSelection();
    dlg.TriggerList()->setCurrentRow(-1);
    dlg.TriggerList()->OnPaste();
    ASSERT_EQ(dlg.TriggerList()->count(), 3);
    EXPECT_EQ(std::strlen(Records()[2].TriggerName), sizeof Records()[2].TriggerName - 1);
    EXPECT_EQ(Records()[1].TriggerName[0], 'T'); // the neighbour is untouched
}

TEST_F(MultiTrigListTest, EscapeAfterAddDeleteAndPasteLeavesRecordsAndCountAsOpened)
{
    Fill(3);
    SetTriggerEditor(0, [](int index, QWidget *) {
        std::strcpy(Records()[index].TriggerName, "Added");
        return int(QDialog::Accepted);
    });
    g_bHexEntryMode = 0;
    CMultiTrigConfig dlg;
    EXPECT_EQ(g_bHexEntryMode, 1u);
    dlg.show();
    dlg.findChildren<QRadioButton *>().at(0)->click();
    dlg.OnAdd();
    dlg.TriggerList()->setCurrentRow(0);
    dlg.OnDelete();
    dlg.TriggerList()->setCurrentRow(0);
    dlg.TriggerList()->OnCopy();
    dlg.TriggerList()->OnPaste();
    ASSERT_EQ(Names(dlg), (QStringList{"T11", "T1", "T2", "Added"}));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TriggerSettings.nConfiguredTriggerCount, 3u);
    EXPECT_STREQ(Records()[0].TriggerName, "T0");
    EXPECT_STREQ(Records()[1].TriggerName, "T1");
    EXPECT_STREQ(Records()[2].TriggerName, "T2");
    EXPECT_STREQ(Records()[3].TriggerName, "");
    EXPECT_STREQ(Records()[4].TriggerName, "");
}

TEST_F(MultiTrigListTest, CutOrCopyWithoutASelectionSaysSo)
{
    Fill(2);
    CMultiTrigConfig dlg;
    testing_support::Messages().Clear();
    dlg.TriggerList()->OnCut();
    dlg.TriggerList()->OnCopy();
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63446, 63447}));
    EXPECT_FALSE(dlg.TriggerList()->m_bClipValid);
}

} // namespace
