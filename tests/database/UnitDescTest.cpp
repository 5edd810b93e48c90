// "Unit Description Data": the caption of each path form, the channel it opens on, the sorted list, Add with the
// exact duplicate test, the rename that keeps its UnitID, the in-use refusal whatever filters other code left, Delete
// by button and key, the question of OK, and a description with a quote or of 30 characters.
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "database/UnitDescriptions.h"
#include "database/ui/UnitDesc.h"
#include "framework/OzmGlobalsMgr.h"

#include "DatabaseDump.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::Messages;

// With a "d" appended: a description of 30 characters.
const char *const kLong30 = "Newton metres per second, abc";
// Each test works on its own SQLite file in a temporary directory, put on one channel slot through
// the global manager, the data source registry and the remembered channel. CUnitDesc takes no
// arguments, so this global state is what tells it which database to show.
class UnitDescTest : public ::testing::Test {
protected:
    // Not 0, so a dialog that simply opened on its first channel would not pass for one that
    // opened on the remembered one.
    static constexpr int kSlot = 1;
    // Besides the framework, several tests call this themselves inside a loop to put the five
    // units back before each case; the pairs with TearDown must stay balanced there.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("units.db");
        testing_support::SignalDatabaseBuilder db(m_path);
        // Five units with IDs 1 to 5, so the next one added is expected as 6. The last text is the
        // 29 characters of kLong30 plus the d, which makes exactly 30.
        db.Rows("Units", "UnitID UnitDescript",
                {{1, "volt"}, {2, "km"}, {3, "free"}, {4, "O'Neil"}, {5, QStringLiteral("%1d").arg(kLong30)}});
        // One signal uses volt through TypeSFP and another uses km through TypeScaled, so the
        // in-use test has to look in both tables. The other three units are free to be renamed or
        // deleted.
        db.Rows("TypeSFP", "ParamId UnitId", {{10, 1}});
        db.Rows("TypeScaled", "ParamId UnitId", {{11, 2}});
        CDbMgr *mgr = CDbMgr::GetInstance();
        // Comes before the slot's data source name is read as the key of the registration. With
        // twelve slots, 11 is the last valid index.
        mgr->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[kSlot], m_path);
        mgr->m_astrDbFileNames[kSlot] = m_path;
        COzmGlobalsMgr::GetInstance()->m_anMsgDataState[0] = kSlot;
    }
    // The manager and the registry are singletons and outlive the fixture, so the slot must not go
    // on pointing at a file that is deleted with the temporary directory.
    void TearDown() override
    {
        CDataSourceRegistry::Instance().Remove(CDbMgr::GetInstance()->m_astrDsnNames[kSlot]);
        CDbMgr::GetInstance()->m_astrDbFileNames[kSlot].clear();
    }
    // Shown without a modal loop, so the test keeps control, calls the handlers directly and reads
    // the widgets in between. The caller owns the dialog.
    std::unique_ptr<CUnitDesc> Open()
    {
        auto dlg = std::make_unique<CUnitDesc>();
        dlg->show();
        return dlg;
    }
    // Keeps the order of the rows on screen, so comparing the result also checks the sorting.
    static QStringList Listed(const CUnitDesc &d)
    {
        QStringList out;
        for (int i = 0; i < d.m_lstUnits->count(); ++i)
            out << d.m_lstUnits->item(i)->text();
        return out;
    }
    // Selects the row with exactly this text, letter case included. On a mismatch the assertion
    // leaves this helper before first() is taken from an empty result, but the calling test goes
    // on.
    static void Pick(CUnitDesc &d, const QString &text)
    {
        const auto items = d.m_lstUnits->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        d.m_lstUnits->setCurrentItem(items.first());
    }
    // Reads the table over a connection of its own, so it sees what was really written to the file
    // and not what the dialog believes. A row comes out as ID, bar and text, such as 1|volt, in
    // the order of the IDs.
    QStringList Units() const
    {
        SQLite::Database db(m_path.toStdString());
        SQLite::Statement q(db, "SELECT UnitID, UnitDescript FROM Units ORDER BY UnitID");
        QStringList out;
        while (q.executeStep())
            out << QString::number(q.getColumn(0).getInt()) + "|" + QString::fromStdString(q.getColumn(1).getString());
        return out;
    }

    // Deletes the directory when the fixture object is destroyed, which is after TearDown has
    // unregistered the file.
    QTemporaryDir m_dir;
    QString m_path;
};

TEST(UnitDescCaption, LongPathsOfBothSeparatorsAreShortened)
{
    const struct {
        const char *path, *caption;
    } cases[] = {
        {"C:\\exactly25characters.md", "Unit Description Data - [DB = C:\\exactly25characters.md]"},
        {"C:\\exactly26characters.mdb", "Unit Description Data - [DB = C:\\..\\exactly26characters.mdb]"},
        {"/home/exactly25charact.md", "Unit Description Data - [DB = /home/exactly25charact.md]"},
        {"/home/user/exactly26ch.mdb", "Unit Description Data - [DB = /ho../exactly26ch.mdb]"},
        {"/a/rather/long/folder/of/units.mdb", "Unit Description Data - [DB = /a/../units.mdb]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // Name and remembered slot are set before the dialog is built, because the caption is read
        // straight after construction.
        CDbMgr::GetInstance()->m_astrDbFileNames[0] = QLatin1String(c.path);
        COzmGlobalsMgr::GetInstance()->m_anMsgDataState[0] = 0;
        CUnitDesc dlg;
        EXPECT_EQ(dlg.windowTitle(), QLatin1String(c.caption));
    }
    // Slot 0 is global state too and would otherwise keep the last path for the tests that follow.
    CDbMgr::GetInstance()->m_astrDbFileNames[0].clear();
}

TEST_F(UnitDescTest, OpensOnTheRememberedChannelWithTheSortedUnits)
{
    auto dlg = Open();
    EXPECT_EQ(dlg->m_cmbChannel->currentIndex(), kSlot);
    // The order ignores letter case. By character code, Newton and O'Neil would come before free.
    EXPECT_EQ(Listed(*dlg), (QStringList{"free", "km", QStringLiteral("%1d").arg(kLong30), "O'Neil", "volt"}));
    // Nothing is selected and no edit is open, so Add is the one action on offer.
    EXPECT_FALSE(dlg->m_btnSave->isEnabled());
    EXPECT_TRUE(dlg->m_btnAdd->isEnabled());
    EXPECT_FALSE(dlg->m_btnEdit->isEnabled());
    EXPECT_FALSE(dlg->m_btnDelete->isEnabled());
    EXPECT_FALSE(dlg->m_edtUnitDesc->isEnabled());
    // A channel without a database: every button but OK disabled; the choice is not written back.
    dlg->m_cmbChannel->setCurrentIndex(4);
    EXPECT_TRUE(dlg->windowTitle().endsWith("[DB = None]"));
    for (const QPushButton *b : {dlg->m_btnAdd, dlg->m_btnEdit, dlg->m_btnDelete, dlg->m_btnSave})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(dlg->m_btnOk->isEnabled());
    EXPECT_EQ(dlg->m_lstUnits->count(), 0);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_anMsgDataState[0], uint32_t(kSlot));
    // Nothing is read from a channel without a database, so nothing fails to be read.
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(UnitDescTest, AddRefusesAnExactDuplicateOnly)
{
    const struct {
        const char *name, *typed;
        bool added;
        const char *stored;
    } cases[] = {
        {"a description another unit has", "km", false, ""},
        {"another letter case", "KM", true, "KM"},
        {"blanks trimmed", "  bar  ", true, "bar"},
        {"blanks trimmed to a duplicate", " km ", false, ""},
        {"a quote", "it's", true, "it's"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every case from the same five rows; without it the second accepted text would get
        // ID 7 instead of 6.
        SetUp();
        Messages().Clear();
        const QStringList before = Units();
        auto dlg = Open();
        dlg->OnAdd();
        // While a text is being entered the channel is locked, so Save cannot end up in another
        // database than the one Add was pressed for.
        EXPECT_FALSE(dlg->m_cmbChannel->isEnabled());
        EXPECT_TRUE(dlg->m_btnSave->isEnabled());
        dlg->m_edtUnitDesc->setText(QLatin1String(c.typed));
        dlg->OnSave();
        if (c.added) {
            EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
            // Units() sorts by ID, so the new row with 6, one above the highest, must be the last
            // and the others must be untouched.
            EXPECT_EQ(Units(), before + QStringList{"6|" + QLatin1String(c.stored)});
            EXPECT_TRUE(Listed(*dlg).contains(QLatin1String(c.stored)));
        } else {
            // Unlike a refused rename, an Add refused as a duplicate ends the entry; the idle
            // checks below hold for both outcomes.
            EXPECT_EQ(Messages().Ids(), QList<unsigned>{63491});
            EXPECT_EQ(Units(), before);
        }
        // Idle again.
        EXPECT_FALSE(dlg->m_btnSave->isEnabled());
        EXPECT_TRUE(dlg->m_cmbChannel->isEnabled());
        EXPECT_TRUE(dlg->m_btnAdd->isEnabled());
        // The dialog is closed while its channel is still registered; the object itself lives
        // until the end of this pass.
        dlg->reject();
        TearDown();
    }
    // Empty: 63489 and the field keeps the focus.
    SetUp();
    Messages().Clear();
    auto dlg = Open();
    dlg->OnAdd();
    // Three blanks are trimmed to nothing and count as no text. Here the entry stays open, so Save
    // is still enabled afterwards.
    dlg->m_edtUnitDesc->setText("   ");
    dlg->OnSave();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63489});
    EXPECT_TRUE(dlg->m_btnSave->isEnabled());
}

// The case that saves free as free again shows that the duplicate test leaves out the unit's own
// row; without that exception an unchanged text would be refused with 63491.
TEST_F(UnitDescTest, EditRenamesAndKeepsTheUnitId)
{
    const struct {
        const char *name, *unit, *typed;
        QList<unsigned> messages;
        const char *row; // the row of the unit's UnitID afterwards
    } cases[] = {
        {"rename", "free", "gratis", {}, "3|gratis"},
        {"unchanged", "free", "free", {}, "3|free"},
        {"onto another's description", "free", "km", {63491}, "3|free"},
        {"a quote", "O'Neil", "O'Brien", {}, "4|O'Brien"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Messages().Clear();
        auto dlg = Open();
        Pick(*dlg, QLatin1String(c.unit));
        EXPECT_TRUE(dlg->m_btnEdit->isEnabled());
        dlg->OnEdit();
        // The same button opens and cancels the edit, so a second OnEdit would drop the text
        // instead of saving it.
        EXPECT_EQ(dlg->m_btnEdit->text(), "Cancel");
        EXPECT_EQ(dlg->m_edtUnitDesc->text(), QLatin1String(c.unit));
        // The list is locked during the edit, so the selection cannot move away from the row being
        // renamed.
        EXPECT_FALSE(dlg->m_lstUnits->isEnabled());
        dlg->m_edtUnitDesc->setText(QLatin1String(c.typed));
        dlg->OnSave();
        EXPECT_EQ(Messages().Ids(), c.messages);
        EXPECT_TRUE(Units().contains(QLatin1String(c.row)));
        // A rename updates the row in place: a delete followed by an insert would keep the count
        // but lose the ID checked above.
        EXPECT_EQ(Units().size(), 5);
        // The list shows the description the row now holds, once; a refused one leaves the edit open.
        const bool renamed = c.messages.isEmpty();
        const QStringList listed = Listed(*dlg);
        EXPECT_EQ(listed.size(), 5);
        EXPECT_EQ(listed.count(QLatin1String(renamed ? c.typed : c.unit)), 1);
        // In the unchanged case the old and the new text are the same and must stay listed, so
        // absence is checked just for a real change.
        if (renamed && QLatin1String(c.typed) != QLatin1String(c.unit)) {
            EXPECT_FALSE(listed.contains(QLatin1String(c.unit)));
        }
        EXPECT_EQ(dlg->m_btnEdit->text(), renamed ? "&Edit" : "Cancel");
        EXPECT_EQ(dlg->m_edtUnitDesc->isEnabled(), !renamed);
        dlg->reject();
        TearDown();
    }
}

TEST_F(UnitDescTest, AUnitASignalUsesCanNeitherBeRenamedNorDeleted)
{
    // Other code leaves filters on the slot's sets that would hide the rows.
    CDbMgr *mgr = CDbMgr::GetInstance();
    // The two signals have the IDs 10 and 11, so a filter on 999 matches neither. An in-use test
    // that read through these filters would find no row and let the unit go.
    mgr->m_apTypSfpGen[kSlot]->m_strFilter = QStringLiteral("[ParamId] = ?");
    mgr->m_apTypSfpGen[kSlot]->m_filterParams = {999};
    mgr->m_apTypScaledGen[kSlot]->m_strFilter = QStringLiteral("[ParamId] = ?");
    mgr->m_apTypScaledGen[kSlot]->m_filterParams = {999};
    const QStringList before = Units();
    for (const char *unit : {"volt", "km"}) {
        SCOPED_TRACE(unit);
        Messages().Clear();
        auto dlg = Open();
        Pick(*dlg, QLatin1String(unit));
        dlg->OnEdit();
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{63488});
        EXPECT_FALSE(dlg->m_edtUnitDesc->isEnabled());
        EXPECT_EQ(dlg->m_btnEdit->text(), "&Edit");
        // The channel list stays disabled after an Edit refused as in use.
        EXPECT_FALSE(dlg->m_cmbChannel->isEnabled());
        dlg->OnDelete();
        // The messages are not cleared between the two attempts, so the list holds the refusal of
        // Edit and then that of Delete.
        EXPECT_EQ(Messages().Ids(), (QList<unsigned>{63488, 63488}));
        EXPECT_EQ(Units(), before);
        EXPECT_TRUE(Listed(*dlg).contains(QLatin1String(unit)));
        dlg->reject();
    }
    EXPECT_FALSE(UnitDescriptionInUse(kSlot, "free"));
    EXPECT_TRUE(UnitDescriptionInUse(kSlot, "volt"));
    // The comparison is by exact letter case, as in the duplicate test: Volt is another
    // description than volt and no signal uses it.
    EXPECT_FALSE(UnitDescriptionInUse(kSlot, "Volt"));
}

TEST_F(UnitDescTest, AWriteTheDatabaseRefusesIsReportedAndChangesNothing)
{
    {
        // The inner scope closes this connection before the code under test opens the file. The
        // trigger aborts any insert into Units, and its text becomes the error of the database.
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TRIGGER t BEFORE INSERT ON Units BEGIN SELECT RAISE(ABORT, 'no unit'); END");
    }
    QString error;
    // Checked first at the function and then through the dialog, which must pass the database's
    // own text on to the user.
    EXPECT_FALSE(AddUnitDescription(kSlot, QStringLiteral("bar"), &error));
    EXPECT_EQ(error, "no unit");
    auto dlg = Open();
    dlg->OnAdd();
    dlg->m_edtUnitDesc->setText("bar");
    dlg->OnSave();
    EXPECT_EQ(Messages().LastText(), "no unit");
    EXPECT_FALSE(Listed(*dlg).contains("bar"));
    EXPECT_EQ(Units().size(), 5);
    // The in-use test leaves the slot's sets closed; a slot outside the twelve has no units.
    EXPECT_TRUE(UnitDescriptionInUse(kSlot, QStringLiteral("km")));
    EXPECT_FALSE(CDbMgr::GetInstance()->m_apTypSfpGen[kSlot]->IsOpen());
    EXPECT_FALSE(CDbMgr::GetInstance()->m_apTypScaledGen[kSlot]->IsOpen());
    // Valid slots run from 0 to 11, so 12 is the first one outside and raises an exception instead
    // of giving an empty list.
    EXPECT_THROW(UnitDescriptions(12), CDBException);
}

TEST_F(UnitDescTest, DeleteByButtonOrKey)
{
    auto dlg = Open();
    Pick(*dlg, QStringLiteral("O'Neil"));
    // A unit no signal uses is deleted without a question, so no message is expected. The quote in
    // the name must not break the statement that deletes it.
    dlg->OnDelete();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_FALSE(Units().contains("4|O'Neil"));
    EXPECT_FALSE(Listed(*dlg).contains("O'Neil"));
    Pick(*dlg, QStringLiteral("free"));
    // The key is sent to the list, which has to turn it into the same delete as the button.
    QTest::keyClick(dlg->m_lstUnits, Qt::Key_Delete);
    EXPECT_FALSE(Units().contains("3|free"));
    EXPECT_EQ(Units().size(), 3);
    // Not while an edit is open.
    Pick(*dlg, QLatin1String(kLong30) + QLatin1Char('d'));
    dlg->OnEdit();
    QTest::keyClick(dlg->m_lstUnits, Qt::Key_Delete);
    // Five units less the two deleted above; the key changed nothing during the edit.
    EXPECT_EQ(Units().size(), 3);
    // Cancel ends the edit; the 30-character description stays whole.
    dlg->OnEdit();
    EXPECT_EQ(dlg->m_btnEdit->text(), "&Edit");
    EXPECT_TRUE(dlg->m_cmbChannel->isEnabled());
    EXPECT_TRUE(Units().contains(QStringLiteral("5|%1d").arg(kLong30)));
}

TEST_F(UnitDescTest, OkAsksOnlyWithTextInTheField)
{
    auto dlg = Open();
    dlg->OnAdd();
    dlg->m_edtUnitDesc->setText("pending");
    // The answer has to be queued before OnOk, which asks at once. Cancel keeps the dialog open
    // with the entry still pending.
    Messages().QueueAnswer(platform::AnswerCancel);
    dlg->OnOk();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63887});
    EXPECT_TRUE(dlg->isVisible());
    dlg->OnOk();
    EXPECT_FALSE(dlg->isVisible());
    Messages().Clear();
    auto empty = Open();
    empty->OnOk();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_FALSE(empty->isVisible());
    // Closing with OK discards the pending text: it was not saved, so the table still has its five
    // rows.
    EXPECT_EQ(Units().size(), 5);
}

} // namespace
