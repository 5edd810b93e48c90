// Functional Address Data: browsing, adding, editing and deleting the rows of Fun_extended_data.
#include "DiagDbFixture.h"

#include "TestMain.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "diagnostics/FuncAddrDataRules.h"
#include "diagnostics/ui/FuncAddrData.h"
#include "diagnostics/ui/FuncExtIDEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/SimpleLists.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

using Rows = std::vector<QVariantList>;

class FuncAddrDataTest : public diag_test::DiagDbTest {
protected:
    void SetUp() override
    {
        DiagDbTest::SetUp();
        testing_support::Messages().Clear();
        for (int c = 0; c < 12; ++c)
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
        TheApp().m_nChannelCount = 12;
    }
    void ThreeRows()
    {
        MakeDatabase(0, [](testing_support::SignalDatabaseBuilder &db) {
            db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description",
                    {{0x7DF, "FE", "Legislated"}, {0x101, "FE", "Body"}, {0x102, "A0", "Chassis"}});
        });
    }
    std::unique_ptr<CFuncAddrData> Open()
    {
        auto dlg = std::make_unique<CFuncAddrData>();
        dlg->OnInitDialog();
        return dlg;
    }
    // First, Previous, Next, Last enabled.
    static std::vector<bool> Nav(const CFuncAddrData &d)
    {
        return {d.m_btnFirst->isEnabled(), d.m_btnPrevious->isEnabled(), d.m_btnNext->isEnabled(),
                d.m_btnLast->isEnabled()};
    }
    static QStringList Boxes(const CFuncAddrData &d)
    {
        return {d.m_editFunctionalId->text(), d.m_editExtId->text(), d.m_editExtIdDesc->text()};
    }
    static void Fill(CFuncAddrData &d, const char *id, const char *ext, const char *desc)
    {
        d.m_editFunctionalId->setText(QString::fromLatin1(id));
        d.m_editExtId->setText(QString::fromLatin1(ext));
        d.m_editExtIdDesc->setText(QString::fromLatin1(desc));
    }
    static void Key(QWidget *w, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    Rows Table() const
    {
        return Query(0, "SELECT Functional_ID, Extended_ID, EID_Description FROM Fun_extended_data ORDER BY rowid");
    }
    static QStringList Texts() { return testing_support::Messages().Texts(); }
};

} // namespace

TEST(FuncAddrDataRules, SaveRefusesIdentifiersOutsideTheirRanges)
{
    const QString wide = QStringLiteral("Invalid Functional ID, Valid IDs are 1 to 7FF, excluding 241 to 25F.");
    const QString programming =
        QStringLiteral("Invalid functional ID. Valid IDs are 1 to 7FF excluding 241 to 25F and 7E0 to 7E8");
    const QString physical =
        QStringLiteral("Invalid Functional ID, Valid IDs are 1 to 7FF, excluding 7E0 to 7E7 and 240 to 24F");
    struct Case {
        int64_t id;
        const QString *refusal;
    };
    for (const Case &c :
         {Case{0, &wide}, Case{-1, &wide}, Case{1, nullptr}, Case{0x240, nullptr}, Case{0x241, &programming},
          Case{0x25F, &programming}, Case{0x260, nullptr}, Case{0x7DF, nullptr}, Case{0x7E0, &physical},
          Case{0x7E7, &physical}, Case{0x7E8, nullptr}, Case{0x7FF, nullptr}, Case{0x800, &wide}}) {
        EXPECT_EQ(FunctionalIdRefusal(c.id), c.refusal ? *c.refusal : QString()) << std::hex << c.id;
    }
    EXPECT_EQ(FuncAddrDatabaseTitle(QString()), QStringLiteral("Functional Address Data - [DB = None]"));
    EXPECT_EQ(FuncAddrDatabaseTitle(QStringLiteral("/abcdefgh/ijk/l.db")),
              QStringLiteral("Functional Address Data - [DB = /abcdefgh/ijk/l.db]"));
    const QString twenty = QStringLiteral("/tmp/abcdefghij/x.db");
    ASSERT_EQ(twenty.size(), 20);
    EXPECT_EQ(FuncAddrDatabaseTitle(twenty), QStringLiteral("Functional Address Data - [DB = /tmp/abcdefghij/x.db]"));
    const QString twentyOne = QStringLiteral("/tmp/abcdefghijk/x.db");
    EXPECT_EQ(FuncAddrDatabaseTitle(twentyOne), QStringLiteral("Functional Address Data - [DB = /tm..\\x.db]"));
    EXPECT_EQ(FuncAddrDatabaseTitle(QStringLiteral("C:\\data\\channels\\one.db")),
              QStringLiteral("Functional Address Data - [DB = C:\\..\\one.db]"));
}

TEST_F(FuncAddrDataTest, WithoutADatabaseEverythingIsDisabled)
{
    auto d = Open();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Functional Address Data - [DB = None]"));
    for (QPushButton *b : {d->m_btnSave, d->m_btnPrevious, d->m_btnNext, d->m_btnFirst, d->m_btnLast, d->m_btnEdit,
                           d->m_btnDelete, d->m_btnAdd})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(d->m_editFunctionalId->isEnabled());
    EXPECT_EQ(d->m_lstIds->rowCount(), 0);
    EXPECT_EQ(d->m_cmbChannel->count(), 12);
    EXPECT_EQ(g_bHexEntryMode, 1u);
}

TEST_F(FuncAddrDataTest, BrowsingTheRows)
{
    ThreeRows();
    auto d = Open();
    EXPECT_TRUE(d->windowTitle().startsWith(QStringLiteral("Functional Address Data - [DB = ")));
    ASSERT_EQ(d->m_lstIds->rowCount(), 3);
    EXPECT_EQ(d->m_lstIds->item(0, 0)->text(), QStringLiteral("7df"));
    EXPECT_EQ(d->m_lstIds->item(2, 1)->text(), QStringLiteral("A0"));
    EXPECT_EQ(Boxes(*d), (QStringList{"7df", "FE", "Legislated"}));
    EXPECT_EQ(Nav(*d), (std::vector<bool>{false, false, true, true}));
    EXPECT_FALSE(d->m_editFunctionalId->isEnabled());
    EXPECT_FALSE(d->m_btnSave->isEnabled());
    d->OnNext();
    EXPECT_EQ(Boxes(*d), (QStringList{"101", "FE", "Body"}));
    EXPECT_EQ(Nav(*d), (std::vector<bool>{true, true, true, true}));
    d->OnLast();
    EXPECT_EQ(Boxes(*d), (QStringList{"102", "A0", "Chassis"}));
    EXPECT_EQ(Nav(*d), (std::vector<bool>{true, true, false, false}));
    d->OnNext();
    EXPECT_EQ(Boxes(*d), (QStringList{"102", "A0", "Chassis"}));
    EXPECT_EQ(Nav(*d), (std::vector<bool>{true, true, false, false}));
    d->OnPrevious();
    d->OnPrevious();
    d->OnPrevious();
    EXPECT_EQ(Boxes(*d), (QStringList{"7df", "FE", "Legislated"}));
    EXPECT_EQ(Nav(*d), (std::vector<bool>{false, false, true, true}));
    // Each navigation button takes its own step.
    d->m_btnLast->click();
    d->m_btnPrevious->click();
    EXPECT_EQ(Boxes(*d), (QStringList{"101", "FE", "Body"}));
    d->m_btnNext->click();
    EXPECT_EQ(Boxes(*d), (QStringList{"102", "A0", "Chassis"}));
    d->m_btnFirst->click();
    EXPECT_EQ(Boxes(*d), (QStringList{"7df", "FE", "Legislated"}));
    EXPECT_EQ(Nav(*d), (std::vector<bool>{false, false, true, true}));
    // The arrow keys move the selection; Edit and Delete then act on the selected row.
    Key(d->m_lstIds, Qt::Key_Down);
    Key(d->m_lstIds, Qt::Key_Down);
    Key(d->m_lstIds, Qt::Key_Down);
    EXPECT_EQ(Boxes(*d), (QStringList{"102", "A0", "Chassis"}));
    Key(d->m_lstIds, Qt::Key_Up);
    EXPECT_EQ(Boxes(*d), (QStringList{"101", "FE", "Body"}));
    EXPECT_EQ(Nav(*d), (std::vector<bool>{true, true, true, true}));
    d->OnEdit();
    Fill(*d, "103", "FE", "Body2");
    d->OnSave();
    EXPECT_TRUE(Texts().isEmpty()) << Texts().join('|').toStdString();
    EXPECT_EQ(Table(), (Rows{{0x7DF, "FE", "Legislated"}, {0x103, "FE", "Body2"}, {0x102, "A0", "Chassis"}}));
    d->OnLast();
    Key(d->m_lstIds, Qt::Key_Up);
    d->OnDelete();
    EXPECT_EQ(Table(), (Rows{{0x7DF, "FE", "Legislated"}, {0x102, "A0", "Chassis"}}));
    // A click while a change is pending changes nothing.
    d->OnAdd();
    d->m_lstIds->selectRow(1);
    d->OnListClick();
    EXPECT_EQ(Boxes(*d), (QStringList{"1", "", ""}));
    EXPECT_TRUE(d->m_bChanging);
}

TEST_F(FuncAddrDataTest, SaveRefusesAndAsksForTheMissingTexts)
{
    ThreeRows();
    auto d = Open();
    d->OnAdd();
    EXPECT_EQ(Nav(*d), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(d->m_cmbChannel->isEnabled());
    EXPECT_TRUE(d->m_editFunctionalId->isEnabled());
    for (const char *id : {"0", "241", "25F", "7E0", "7E7", "800"}) {
        testing_support::Messages().Clear();
        Fill(*d, id, "FE", "x");
        d->OnSave();
        EXPECT_EQ(Texts().size(), 1) << id;
        EXPECT_EQ(d->m_editFunctionalId->text(), QStringLiteral("1")) << id;
        EXPECT_TRUE(d->m_bChanging);
    }
    struct Case {
        const char *ext, *desc, *message;
    };
    for (const Case &c : {Case{"", "x", "Please fill Extended ID "}, Case{"FE", "", "Please fill Extended ID Desc"},
                          Case{"", "", "Please fill Extended ID and  Extended ID Desc"}}) {
        testing_support::Messages().Clear();
        Fill(*d, "240", c.ext, c.desc);
        d->OnSave();
        ASSERT_EQ(Texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(testing_support::Messages().Requests()[0].caption, QStringLiteral("Incomplete Data"));
        EXPECT_TRUE(d->m_bChanging);
    }
    testing_support::Messages().Clear();
    Fill(*d, "7E8", "fe", "Answer");
    d->OnSave();
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_FALSE(d->m_bChanging);
    EXPECT_EQ(d->m_lstIds->rowCount(), 4);
    EXPECT_EQ(Table().back(), (QVariantList{0x7E8, "fe", "Answer"}));
}

TEST_F(FuncAddrDataTest, AClashKeepsTheAddAndRestartsTheEdit)
{
    ThreeRows();
    auto d = Open();
    d->OnAdd();
    Fill(*d, "101", "fe", "Twice");
    d->OnSave();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Functional ID and Extended ID combination exists")});
    EXPECT_TRUE(d->m_bChanging);
    EXPECT_EQ(Table().size(), 3u);
    // The pending add goes on with other texts.
    testing_support::Messages().Clear();
    Fill(*d, "104", "FE", "Fourth");
    d->OnSave();
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_EQ(Table().size(), 4u);

    d->OnFirst();
    d->OnEdit();
    Fill(*d, "102", "A0", "Clash");
    d->OnSave();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Functional ID and Extended ID combination exists")});
    EXPECT_TRUE(d->m_bChanging);
    EXPECT_TRUE(d->m_bEditing);
    EXPECT_EQ(Boxes(*d), (QStringList{"7df", "FE", "Legislated"})); // the texts it had when Edit was pressed
    EXPECT_EQ(d->m_lSavedFunctionalId, 0x7DF);
    // The row itself is no clash: only its description changes.
    testing_support::Messages().Clear();
    Fill(*d, "7DF", "FE", "Renamed");
    d->OnSave();
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_EQ(Table().front(), (QVariantList{0x7DF, "FE", "Renamed"}));
}

TEST_F(FuncAddrDataTest, OtherDatabaseErrorsShowTheirOwnText)
{
    MakeDatabase(0, [](testing_support::SignalDatabaseBuilder &db) {
        db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description", {{0x101, "FE", "Body"}});
        db.Exec("CREATE TRIGGER full BEFORE INSERT ON Fun_extended_data BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    });
    auto d = Open();
    d->OnAdd();
    Fill(*d, "105", "FE", "New");
    d->OnSave();
    ASSERT_EQ(Texts().size(), 1);
    EXPECT_TRUE(Texts()[0].contains(QStringLiteral("disk full"))) << Texts()[0].toStdString();
    EXPECT_TRUE(d->m_bChanging);
    // A read-only database: Add is refused with the database's text and nothing is pending.
    auto e = std::make_unique<CFuncAddrData>();
    QFile::setPermissions(m_aPaths[0], QFileDevice::ReadOwner | QFileDevice::ReadUser);
    d.reset();
    testing_support::Messages().Clear();
    e->OnInitDialog();
    e->OnAdd();
    ASSERT_EQ(Texts().size(), 1);
    EXPECT_NE(Texts()[0], QStringLiteral("Functional ID and Extended ID combination exists"));
    EXPECT_FALSE(e->m_bChanging);
    QFile::setPermissions(m_aPaths[0], QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(FuncAddrDataTest, DeletingTheLastRowAndClosing)
{
    MakeDatabase(0, [](testing_support::SignalDatabaseBuilder &db) {
        db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description", {{0x101, "FE", "Body"}});
    });
    auto d = Open();
    // A click on the one row counts as a click on the last row.
    d->m_lstIds->selectRow(0);
    d->OnListClick();
    EXPECT_EQ(Nav(*d), (std::vector<bool>{true, true, false, false}));
    d->OnDelete();
    EXPECT_TRUE(Table().empty());
    EXPECT_EQ(d->m_lstIds->rowCount(), 0);
    EXPECT_EQ(Boxes(*d), (QStringList{"1", "", ""}));
    EXPECT_TRUE(d->m_btnAdd->isEnabled());
    EXPECT_FALSE(d->m_btnEdit->isEnabled());
    EXPECT_FALSE(d->m_editFunctionalId->isEnabled());
    EXPECT_TRUE(d->m_cmbChannel->isEnabled());
    EXPECT_TRUE(d->m_btnOk->isEnabled()); // an empty table can still be left with OK
    d->OnDelete();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Select a Functional Id to delete")});
    // Closing with a pending change asks; Cancel stays, OK leaves without saving.
    d->OnAdd();
    testing_support::Messages().Clear();
    testing_support::Messages().QueueAnswer(platform::AnswerCancel);
    d->OnClose();
    EXPECT_TRUE(d->m_bChanging);
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_EQ(testing_support::Messages().Requests()[0].caption, QStringLiteral("Warning message!"));
    testing_support::Messages().QueueAnswer(platform::AnswerOk);
    d->OnClose();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(Table().empty());
    // Esc leaves at once without asking.
    auto e = Open();
    e->OnAdd();
    testing_support::Messages().Clear();
    Key(e.get(), Qt::Key_Escape);
    EXPECT_EQ(e->result(), QDialog::Rejected);
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_TRUE(Table().empty());
}

TEST_F(FuncAddrDataTest, TheExtendedIdBoxTakesHexadecimalDigitsOnly)
{
    CFuncExtIDEdit box;
    for (int key : {Qt::Key_A, Qt::Key_1, Qt::Key_G}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        QString(QChar(key == Qt::Key_A   ? 'a'
                                      : key == Qt::Key_1 ? '1'
                                                         : 'g')));
        QApplication::sendEvent(&box, &press);
    }
    EXPECT_EQ(box.text(), QStringLiteral("a1"));
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Not a valid hexadecimal digit.")});
    // The ends of each range of digits are digits; their neighbours are not.
    box.clear();
    testing_support::Messages().Clear();
    for (char typed : {'0', '9', 'a', 'f', 'A', 'F', '/', ':', '`', 'g', '@', 'G'}) {
        QKeyEvent press(QEvent::KeyPress, QChar(typed).toUpper().unicode(), Qt::NoModifier, QString(QChar(typed)));
        QApplication::sendEvent(&box, &press);
    }
    EXPECT_EQ(box.text(), QStringLiteral("09afAF"));
    EXPECT_EQ(Texts(), QStringList(6, QStringLiteral("Not a valid hexadecimal digit.")));
}

TEST_F(FuncAddrDataTest, LeavingTheIdentifierBoxChecksItsDigitsWhileAChangeIsPending)
{
    ThreeRows();
    auto d = Open();
    struct Case {
        bool pending;
        const char *text;
        bool refused;
    };
    // Browsing first, then one Add that stays pending for the later rows.
    for (const Case &c : {Case{false, "7g1", false}, Case{true, "7dF", false}, Case{true, "7g1", true}}) {
        if (c.pending)
            d->OnAdd();
        d->m_editFunctionalId->setText(QString::fromLatin1(c.text));
        testing_support::Messages().Clear();
        d->OnKillFocusFunctionalId();
        EXPECT_EQ(Texts(), c.refused ? QStringList{QStringLiteral("Invalid HEX")} : QStringList()) << c.text;
    }
}
