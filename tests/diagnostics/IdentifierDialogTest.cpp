// The diagnostic identifier dialog: its checks, titles and box limits, and its writes into the channel database.
#include "DiagDbFixture.h"

#include "TestMain.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagIdEntry.h"
#include "diagnostics/ui/AddEditFrmAcrnDiagSetup.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace {

using Rows = std::vector<QVariantList>;

// Runs the identifier dialog from its input to its effects: Run fills and confirms a dialog, Texts
// returns the messages it raised, and Query reads the rows it left in the channel database.
// Without a database the dialog checks new entries against the list it was given; with one on a
// "CAN - STD" setup it checks and writes the tables instead. Messages add up over several Run
// calls, so tests either clear them first or compare the whole sequence. The kind (1 functional, 2
// USDT, 3 UUDT, 4 physical) reaches the dialog through the shared CDiagGlobalsMgr.
class IdentifierDialog : public diag_test::DiagDbTest {
protected:
    void SetUp() override
    {
        DiagDbTest::SetUp();
        // The limit of the identifier box follows this global protocol and not the one Run hands
        // to the dialog, so identifiers typed through Run have at most three digits.
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        testing_support::Messages().Clear();
    }
    // Opens a dialog of the kind and mode with the entries, types the texts and presses OK; true when it ended
    // with OK.
    bool Run(uint32_t kind, int mode, const QString &id, const QString &description, const QStringList &entries = {},
             const QString &oldId = QString(), const QString &oldDescription = QString(),
             const QString &protocol = QStringLiteral("CAN - STD"))
    {
        // The kind is no member of the dialog; it must be in the globals before OnInitDialog,
        // which chooses the title by it.
        d->m_nIdComboKind = kind;
        CAddEditFrmAcrnDiagSetup dlg;
        dlg.m_nMode = mode;
        dlg.m_strProtocol = protocol;
        dlg.m_nChannel = 0;
        dlg.m_astrEntries = entries;
        // The old identifier and description matter for mode 1, the edit: they tell the dialog
        // which entry is its own and what has changed.
        dlg.m_strFrameId = oldId;
        dlg.m_strDescription = oldDescription;
        dlg.OnInitDialog();
        // The texts are typed after OnInitDialog, so that they replace what it put into the boxes
        // and obey the length limits it set.
        dlg.m_editFrameId->setText(id);
        dlg.m_editDescription->setText(description);
        // OnOK is called directly, with no event loop running. A refused entry leaves the result
        // unaccepted, and the reason is in Texts.
        dlg.OnOK();
        return dlg.result() == QDialog::Accepted;
    }
    static QStringList Texts() { return testing_support::Messages().Texts(); }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace

TEST(DiagIdEntry, AnEntrySplitsAtItsFirstSeparator)
{
    struct Case {
        const char *entry, *id, *description;
    };
    // The separator is a hyphen with a blank on both sides, so "Engine-Main" stays whole, and a
    // second " - " belongs to the description. In "18DA10F1 - " the last blank is part of the
    // separator: trimming the entry before the search would leave "18DA10F1 -" as the identifier.
    // An entry without a separator is all identifier.
    for (const Case &c :
         {Case{"7E0 - Engine-Main", "7E0", "Engine-Main"}, Case{" 7E0 - Engine - Main ", "7E0", "Engine - Main"},
          Case{"243", "243", ""}, Case{"18DA10F1 - ", "18DA10F1", ""}, Case{"", "", ""}}) {
        QString id, description;
        SplitIdEntry(QString::fromLatin1(c.entry), &id, &description);
        EXPECT_EQ(id, QString::fromLatin1(c.id)) << c.entry;
        EXPECT_EQ(description, QString::fromLatin1(c.description)) << c.entry;
    }
}

TEST(DiagIdEntry, IdentifierTextsReadAsHexadecimal)
{
    struct Case {
        const char *text;
        uint32_t id;
    };
    // Reading stops at the first character that is no hexadecimal digit, so "1G" gives 1. Text
    // without any leading digit gives 0, which a caller cannot tell from a real identifier 0.
    for (const Case &c : {Case{"7E0", 0x7E0}, Case{" 7e0 ", 0x7E0}, Case{"18DA10F1 ", 0x18DA10F1}, Case{"", 0},
                          Case{"zz", 0}, Case{" ", 0}, Case{"1G", 1}}) {
        EXPECT_EQ(HexIdOf(QString::fromLatin1(c.text)), c.id) << c.text;
    }
}

TEST_F(IdentifierDialog, ChecksOfTheBoxesAndTheList)
{
    struct Case {
        int mode;
        const char *id, *description;
        const char *message; // null: accepted
    };
    // No database is made in this test, so this list is what the entries are compared with.
    const QStringList entries = {QStringLiteral("7E0 - Engine"), QStringLiteral("7E1 - Gear-Box")};
    // Each refused case passes the checks before its own, which fixes the order: blank identifier,
    // blank description, characters, identifier in the list, description in the list. In the edit
    // cases 7E0 and "Engine" are the entry's own values and no clash, while those of the second
    // entry are.
    const Case cases[] = {
        {0, "", "Door", "Frame ID cannot be blank. Enter the Frame ID"},
        {0, " 7E5 ", "  ", "Frame Description cannot be blank"},
        {0, "7E5", "a*b",
         "Invalid Frame Description. \nOnly the following valid characters are allowed such as A-Z, a-z, ' ', 0-9, "
         "'_'."},
        {0, "7E0", "Door", "Frame Id already exists"},
        {0, "7e0", "Door", nullptr}, // a text comparison
        {0, "7E5", "Engine", "Frame Description already exists"},
        {0, "7E5", "Gear-Box", "Frame Description already exists"}, // the whole text after the first " - "
        {0, "7E5", "Box", nullptr},
        {1, "7E0", "Engine", nullptr}, // unchanged
        {1, "7E1", "Engine", "Frame Id already exists"},
        {1, "7E0", "Gear-Box", "Frame Description already exists"},
    };
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        // The old values are passed for an edit only; they name the first list entry as the one
        // being edited.
        const bool ok =
            Run(4, c.mode, QString::fromLatin1(c.id), QString::fromLatin1(c.description), entries,
                c.mode == 1 ? QStringLiteral("7E0") : QString(), c.mode == 1 ? QStringLiteral("Engine") : QString());
        if (c.message == nullptr) {
            EXPECT_TRUE(ok) << c.id << " " << c.description;
            EXPECT_TRUE(Texts().isEmpty()) << c.id << " " << c.description;
        } else {
            EXPECT_FALSE(ok) << c.id << " " << c.description;
            // The comparison with a one-element list also proves that the checks stop at the first
            // failure.
            EXPECT_EQ(Texts(), QStringList{QString::fromLatin1(c.message)}) << c.id << " " << c.description;
        }
    }
}

TEST_F(IdentifierDialog, TitlesAndBoxLimits)
{
    struct Title {
        uint32_t kind;
        int mode;
        const char *title;
    };
    // The mode changes the title for the USDT and UUDT kinds alone. A kind outside 1 to 4, here 0,
    // gets the title of the physical one.
    for (const Title &t : {Title{1, 0, "Add / Edit Functional Frame"}, Title{1, 1, "Add / Edit Functional Frame"},
                           Title{2, 0, "Add USDT Frame"}, Title{2, 1, "Edit USDT Frame"}, Title{3, 0, "Add UUDT Frame"},
                           Title{3, 1, "Edit UUDT Frame"}, Title{4, 0, "Add / Edit Physical Id"},
                           Title{4, 1, "Add / Edit Physical Id"}, Title{0, 0, "Add / Edit Physical Id"}}) {
        d->m_nIdComboKind = t.kind;
        CAddEditFrmAcrnDiagSetup dlg;
        dlg.m_nMode = t.mode;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.windowTitle(), QString::fromLatin1(t.title)) << t.kind << " " << t.mode;
        EXPECT_EQ(dlg.m_editDescription->maxLength(), 12);
    }
    struct Limit {
        const char *protocol;
        int limit;
    };
    // The limits are the hexadecimal digits an identifier needs: 3 for 11 bits (7FF), 8 for 29
    // bits (1FFFFFFF) and 6 for a three-byte J1850 header. Other protocols keep 32767, the default
    // of QLineEdit.
    for (const Limit &l : {Limit{"CAN - STD", 3}, Limit{"CAN - EXT", 8}, Limit{"J1850 - 3H (PWM)", 6},
                           Limit{"J1850 - 3H (VPWM)", 6}, Limit{"LIN_2x", 32767}, Limit{"", 32767}}) {
        d->m_strDiagProtocol = QString::fromLatin1(l.protocol);
        CAddEditFrmAcrnDiagSetup dlg;
        dlg.m_strFrameId = QStringLiteral(" 7E0 ");
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_editFrameId->maxLength(), l.limit) << l.protocol;
        // The old identifier is stored without its blanks, so that a later comparison with the
        // typed text does not see a change where there is none.
        EXPECT_EQ(dlg.m_strOldFrameId, QStringLiteral("7E0"));
    }
}

TEST_F(IdentifierDialog, FunctionalIdentifiersInTheDatabase)
{
    // The seeded row has the same identifier but extended identifier "A0". It shows that the pair
    // must be unique, not the identifier alone.
    MakeDatabase(0, [](testing_support::SignalDatabaseBuilder &db) {
        db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description", {{0x101, "A0", "Other"}});
    });
    EXPECT_TRUE(Run(1, 0, QStringLiteral("101"), QStringLiteral("Body")));
    // The dialog adds its own rows with the extended identifier "FE"; the description typed
    // becomes EID_Description.
    EXPECT_EQ(Query(0, "SELECT Functional_ID, Extended_ID, EID_Description FROM Fun_extended_data ORDER BY rowid"),
              (Rows{{0x101, "A0", "Other"}, {0x101, "FE", "Body"}}));
    // A second "FE" row of the same identifier is refused.
    EXPECT_FALSE(Run(1, 0, QStringLiteral("101"), QStringLiteral("Again")));
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Functional ID and Extended ID combination exists")});
    EXPECT_EQ(testing_support::Messages().Requests().last().flags & 0xF0u, 0x30u);
    // A new identifier changes the "FE" row of the old one; the row with another extended identifier stays.
    EXPECT_TRUE(Run(1, 1, QStringLiteral("102"), QStringLiteral("Body"), {QStringLiteral("101 - Body")},
                    QStringLiteral("101"), QStringLiteral("Body")));
    EXPECT_EQ(Query(0, "SELECT Functional_ID, Extended_ID, EID_Description FROM Fun_extended_data ORDER BY rowid"),
              (Rows{{0x101, "A0", "Other"}, {0x102, "FE", "Body"}}));
    // Only the description changed: nothing is written.
    EXPECT_TRUE(Run(1, 1, QStringLiteral("102"), QStringLiteral("Chassis"), {QStringLiteral("102 - Body")},
                    QStringLiteral("102"), QStringLiteral("Body")));
    // 258 is 0x102. The dialog ended with OK, yet the row still says "Body", so a changed
    // description alone does not reach this table.
    EXPECT_EQ(Query(0, "SELECT EID_Description FROM Fun_extended_data WHERE Functional_ID = 258"), (Rows{{"Body"}}));
    // An old identifier without an "FE" row gets a new one.
    EXPECT_TRUE(
        Run(1, 1, QStringLiteral("105"), QStringLiteral("Fresh"), {}, QStringLiteral("104"), QStringLiteral("Fresh")));
    // 261 is 0x105. The old identifier 104 was never stored, so the edit has nothing to change and
    // inserts a row instead.
    EXPECT_EQ(Query(0, "SELECT COUNT(*) FROM Fun_extended_data WHERE Functional_ID = 261 AND Extended_ID = 'FE'"),
              (Rows{{1}}));
}

TEST_F(IdentifierDialog, PhysicalFramesInTheDatabase)
{
    // 0x7E0 is stored under protocols 1 and 2. The dialog works on protocol 1, and the second row
    // is there to show that it is left alone.
    MakeDatabase(0, [](testing_support::SignalDatabaseBuilder &db) {
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym DataCount",
                {{0x7E0, 1, "EngineName", "ENG", 3}, {0x7E0, 2, "Other", "OTH", 8}, {0x300, 1, "Plain", "PLN", 8}});
    });
    // The database compares numbers: 7e0 is the stored 0x7E0; then names and acronyms, in this order.
    EXPECT_FALSE(Run(4, 0, QStringLiteral("7e0"), QStringLiteral("New")));
    // The single description typed is checked against both MsgName and Acronym, since a new frame
    // gets it in both columns.
    EXPECT_FALSE(Run(4, 0, QStringLiteral("7E5"), QStringLiteral("EngineName")));
    EXPECT_FALSE(Run(4, 0, QStringLiteral("7E5"), QStringLiteral("ENG")));
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("FrameId-Protocol Combination already exists."),
                                    QStringLiteral("Frame Name-Protocol Combination already exists."),
                                    QStringLiteral("Frame Acronym-Protocol Combination already exists.")}));
    // An edit that changes the identifier checks it, then the acronym and the name when the description changed.
    testing_support::Messages().Clear();
    // 300 belongs to another frame, so the identifier check ends this edit although the
    // description is unchanged.
    EXPECT_FALSE(
        Run(4, 1, QStringLiteral("300"), QStringLiteral("ENG"), {}, QStringLiteral("7E0"), QStringLiteral("ENG")));
    EXPECT_FALSE(
        Run(4, 1, QStringLiteral("7E9"), QStringLiteral("PLN"), {}, QStringLiteral("7E0"), QStringLiteral("ENG")));
    EXPECT_FALSE(
        Run(4, 1, QStringLiteral("7E9"), QStringLiteral("Plain"), {}, QStringLiteral("7E0"), QStringLiteral("ENG")));
    // An edit looks at the acronym before the name, the reverse of the order when adding. With one
    // clash per call, each Run contributes one message.
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("FrameId-Protocol Combination already exists."),
                                    QStringLiteral("Frame Acronym-Protocol Combination already exists."),
                                    QStringLiteral("Frame Name-Protocol Combination already exists.")}));
    // 2016 is 0x7E0: after three refused edits the row still has its old identifier and acronym.
    EXPECT_EQ(Query(0, "SELECT COUNT(*) FROM CommandId WHERE MsgId = 2016 AND Acronym = 'ENG'"), (Rows{{1}}));
    // The list is not consulted when the channel has a database.
    testing_support::Messages().Clear();
    // The list already contains exactly this entry, which would be refused in a channel without a
    // database.
    EXPECT_TRUE(Run(2, 0, QStringLiteral("7E8"), QStringLiteral("Answer"), {QStringLiteral("7E8 - Answer")}));
    // 2024 is 0x7E8. The description fills both the name and the acronym, and the other columns
    // get the fixed values of a new diagnostic frame.
    EXPECT_EQ(Query(0, "SELECT MsgId, ProtocolId, MsgName, Acronym, EmbeddedIDFlag, DiagFlag, RepetationRate, "
                       "PrmMapID, DataCount FROM CommandId WHERE MsgId = 2024"),
              (Rows{{0x7E8, 1, "Answer", "Answer", 1, 1, 5000, 0, 8}}));
    // The table was empty before; the first successful frame write also creates this parameter map
    // row.
    EXPECT_EQ(Query(0, "SELECT PrmMapDescription FROM ParameterMaps"), (Rows{{"GenPrmID"}}));
    // An edit without embedded rows keeps the name and the data count.
    EXPECT_TRUE(
        Run(4, 1, QStringLiteral("7E3"), QStringLiteral("Motor"), {}, QStringLiteral("7E0"), QStringLiteral("ENG")));
    // 2016 and 2019 are 0x7E0 and 0x7E3. Asking for both shows that the row was changed and not
    // copied: "Motor" goes to the acronym, while "EngineName" and the 3 data bytes remain.
    EXPECT_EQ(Query(0, "SELECT MsgId, MsgName, Acronym, DataCount, DiagFlag FROM CommandId WHERE ProtocolId = 1 "
                       "AND MsgId IN (2016, 2019)"),
              (Rows{{0x7E3, "EngineName", "Motor", 3, 1}}));
    EXPECT_EQ(Query(0, "SELECT COUNT(*) FROM CommandId WHERE MsgId = 2016"), (Rows{{1}})); // protocol 2 stays
    // An unchanged identifier is rewritten without the checks.
    EXPECT_TRUE(
        Run(4, 1, QStringLiteral("300"), QStringLiteral("Plain2"), {}, QStringLiteral("300"), QStringLiteral("PLN")));
    // 768 is 0x300. Its own identifier is already stored, so running the identifier check here
    // would refuse every edit that keeps it.
    EXPECT_EQ(Query(0, "SELECT Acronym, MsgName FROM CommandId WHERE MsgId = 768"), (Rows{{"Plain2", "Plain"}}));
    // A missing old row: a new complete row.
    EXPECT_TRUE(
        Run(4, 1, QStringLiteral("7C0"), QStringLiteral("Lost"), {}, QStringLiteral("7C1"), QStringLiteral("Lost")));
    // 1984 is 0x7C0. No row 7C1 exists to take a name or data count from, so the row gets the
    // values of a new frame: the description as its name and 8 data bytes.
    EXPECT_EQ(Query(0, "SELECT MsgName, DataCount FROM CommandId WHERE MsgId = 1984"), (Rows{{"Lost", 8}}));
    // An edit of the identifier alone: the row's own name and acronym are no clash.
    EXPECT_TRUE(
        Run(4, 1, QStringLiteral("7C4"), QStringLiteral("Lost"), {}, QStringLiteral("7C0"), QStringLiteral("Lost")));
    // The description did not change, so the name and acronym checks are skipped; they would find
    // "Lost" in the very row being edited.
    EXPECT_EQ(Query(0, "SELECT MsgId, Acronym FROM CommandId WHERE MsgName = 'Lost'"), (Rows{{0x7C4, "Lost"}}));
    // Covers each Run since the last Clear: none of the accepted entries raised a message.
    EXPECT_TRUE(Texts().isEmpty());
}

TEST_F(IdentifierDialog, EmbeddedRowsMoveWithTheirFrameOrNothingMoves)
{
    // The same rows are built three times, so each part starts from an untouched frame with two
    // embedded rows. The third embedded row has the same MsgId under protocol 2 and must never
    // follow the frame.
    auto rows = [](testing_support::SignalDatabaseBuilder &db) {
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym DataCount", {{0x7E0, 1, "EngineName", "ENG", 3}});
        db.Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc",
                {{0x7E0, 1, 1, 10, "one"}, {0x7E0, 1, 2, 11, "two"}, {0x7E0, 2, 3, 12, "other protocol"}});
    };
    MakeDatabase(0, rows);
    EXPECT_TRUE(
        Run(4, 1, QStringLiteral("7E2"), QStringLiteral("Motor"), {}, QStringLiteral("7E0"), QStringLiteral("ENG")));
    // With embedded rows the frame row is written as a new one, so the name becomes "Motor" and
    // the data count 8, unlike an edit of a frame without them, which keeps both.
    EXPECT_EQ(Query(0, "SELECT MsgId, MsgName, Acronym, DataCount FROM CommandId"),
              (Rows{{0x7E2, "Motor", "Motor", 8}}));
    EXPECT_EQ(Query(0, "SELECT MsgId, EmbeddedId FROM EmbeddedId ORDER BY EmbeddedId"),
              (Rows{{0x7E2, 1}, {0x7E2, 2}, {0x7E0, 3}}));

    // A database error in the move: the database is as it was and the dialog stays open with the error's text.
    MakeDatabase(0, [&](testing_support::SignalDatabaseBuilder &db) {
        rows(db);
        // The trigger refuses the second embedded row, so the edit fails partway. In SQLite, ABORT
        // undoes just the failing statement and leaves the transaction open; whatever earlier
        // statements wrote disappears only if the whole edit is rolled back.
        db.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON EmbeddedId WHEN OLD.EmbeddedId = 2 "
                "BEGIN SELECT RAISE(ABORT, 'the second row is locked'); END");
    });
    testing_support::Messages().Clear();
    EXPECT_FALSE(
        Run(4, 1, QStringLiteral("7E2"), QStringLiteral("Motor"), {}, QStringLiteral("7E0"), QStringLiteral("ENG")));
    // This must be an ASSERT, because the next line reads element 0 and the list could be empty.
    ASSERT_EQ(Texts().size(), 1);
    EXPECT_TRUE(Texts()[0].contains(QStringLiteral("the second row is locked"))) << Texts()[0].toStdString();
    EXPECT_EQ(Query(0, "SELECT MsgId, MsgName FROM CommandId"), (Rows{{0x7E0, "EngineName"}}));
    // Embedded row 1, which the trigger does not refuse, is back at 0x7E0 too.
    EXPECT_EQ(Query(0, "SELECT MsgId FROM EmbeddedId ORDER BY EmbeddedId"), (Rows{{0x7E0}, {0x7E0}, {0x7E0}}));
    // The parameter map row that goes with a successful write must be undone with the rest.
    EXPECT_EQ(Query(0, "SELECT COUNT(*) FROM ParameterMaps"), (Rows{{0}}));

    // The identifier kept: its row is rewritten in place, keeping its name and data count, and nothing moves.
    MakeDatabase(0, rows);
    // The error text of the failed move is still recorded and would break the check for no
    // messages at the end.
    testing_support::Messages().Clear();
    EXPECT_TRUE(
        Run(4, 1, QStringLiteral("7E0"), QStringLiteral("Drive"), {}, QStringLiteral("7E0"), QStringLiteral("ENG")));
    // Embedded rows alone do not cause the frame to be written anew; the identifier has to change
    // as well. Here just the acronym becomes "Drive".
    EXPECT_EQ(Query(0, "SELECT MsgId, MsgName, Acronym, DataCount FROM CommandId"),
              (Rows{{0x7E0, "EngineName", "Drive", 3}}));
    EXPECT_EQ(Query(0, "SELECT MsgId, ProtocolId, EmbeddedId FROM EmbeddedId ORDER BY EmbeddedId"),
              (Rows{{0x7E0, 1, 1}, {0x7E0, 1, 2}, {0x7E0, 2, 3}}));
    EXPECT_TRUE(Texts().isEmpty());
}

TEST_F(IdentifierDialog, OnlyACanStdSetupWritesTheDatabase)
{
    // The row clashes with the entry typed below in both identifier and acronym, so either check
    // would refuse it if it ran.
    MakeDatabase(0, [](testing_support::SignalDatabaseBuilder &db) {
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym", {{0x7E0, 1, "EngineName", "ENG"}});
    });
    // Neither the list check (a database is there) nor the database check runs; nothing is written.
    EXPECT_TRUE(Run(4, 0, QStringLiteral("7E0"), QStringLiteral("ENG"), {QStringLiteral("7E0 - ENG")}, QString(),
                    QString(), QStringLiteral("CAN - EXT")));
    // The same rule for the functional kind, which writes to a different table.
    EXPECT_TRUE(Run(1, 0, QStringLiteral("101"), QStringLiteral("Body"), {}, QString(), QString(),
                    QStringLiteral("J1850 - 3H (PWM)")));
    // Still the one seeded row: OK was accepted, but the physical frame was not added.
    EXPECT_EQ(Query(0, "SELECT COUNT(*) FROM CommandId"), (Rows{{1}}));
    EXPECT_EQ(Query(0, "SELECT COUNT(*) FROM Fun_extended_data"), (Rows{{0}}));
    EXPECT_TRUE(Texts().isEmpty());
}

TEST_F(IdentifierDialog, AReadOnlyDatabaseIsReportedWithItsText)
{
    const QString path = MakeDatabase(0);
    // The database can still be opened and read, so the duplicate check finds nothing and the
    // failure comes from the write itself.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_FALSE(Run(1, 0, QStringLiteral("101"), QStringLiteral("Body")));
    ASSERT_EQ(Texts().size(), 1);
    // A failed write must not be reported as a duplicate, which would send the user looking for a
    // row that does not exist.
    EXPECT_NE(Texts()[0], QStringLiteral("Functional ID and Extended ID combination exists"));
    EXPECT_FALSE(Texts()[0].isEmpty());
    // Some platforms, Windows among them, refuse to delete a read-only file, so the owner gets
    // write permission back before the test ends.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
