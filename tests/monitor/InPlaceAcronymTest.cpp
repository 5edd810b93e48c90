// Frame names of in-place rows from the channel's signal database.
#include "monitor/InPlaceAcronym.h"
#include "SignalDatabaseBuilder.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Tests how in-place rows get their frame names and header details. A small signal database is
// written to a temporary directory and tied to channel 3; the tests then look names up directly or
// run RefreshRowsFromDatabases over hand-made rows. Channel names, channel mask, database flags
// and GM mode sit in globals, so each test sets what it needs and clears the database flag or the
// GM settings before it ends.
QString MakeDatabase(const QTemporaryDir &dir)
{
    const QString path = dir.filePath("inplace.db");
    testing_support::SignalDatabaseBuilder db(path);
    // 2024 is 0x7E8, and 419361077 is 0x18FEF135, so the three J1939 records share 18FEF1 and
    // differ only in the last byte. The group fallback is expected to give SA10, the lowest of the
    // three identifiers, although SA90 is inserted before it.
    db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym RTR_bit DataCount",
            {{2024, 1, "Diag", "DIAG", 0, 8},
             {419361168, 6, "From 90", "SA90", 0, 8}, // 18FEF190
             {419361040, 6, "From 10", "SA10", 0, 8}, // 18FEF110
             {419361077, 6, "Other PGN", "OTH", 0, 8}});
    return path;
}

// Channel 3's database slot reads that database.
void UseDatabaseOnChannelThree(const QTemporaryDir &dir)
{
    // Slots count from 0, so index 2 belongs to channel 3. The slot names are set up first because
    // the registration below reads the data source name of that slot.
    CDbMgr *db = CDbMgr::GetInstance();
    db->InitSlotNames(12);
    CDataSourceRegistry::Instance().Register(db->m_apCmdIdGen[2]->m_strDSN, MakeDatabase(dir));
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[2] = 1;
    // Runs last, once the data source and the flag are in place, so that lookups do not go on with
    // recordsets from an earlier test's database.
    inplace::RenewChannelRecordsets();
}

TEST(InPlaceAcronym, FromTheChannelDatabaseWithJ1939ParameterGroupFallback)
{
    QTemporaryDir dir;
    UseDatabaseOnChannelThree(dir);

    EXPECT_EQ(inplace::AcronymOf(0x7E8, "7E8", 3, 1), QStringLiteral("DIAG"));
    EXPECT_EQ(inplace::AcronymOf(0x7E8, "7E8", 3, 2), QStringLiteral("7E8")); // other protocol id
    EXPECT_EQ(inplace::AcronymOf(0x7E8, "7E8", 4, 1), QStringLiteral("7E8")); // channel without a database
    // No record holds 0x18FEF100 itself, so the name comes from a record of the same parameter
    // group. 0x18FE0000 below has no such record and gets its identifier text back.
    EXPECT_EQ(inplace::AcronymOf(0x18FEF100, "18FEF100", 3, 6), QStringLiteral("SA10"));
    EXPECT_EQ(inplace::AcronymOf(0x18FEF190, "18FEF190", 3, 6), QStringLiteral("SA90")); // exact record
    EXPECT_EQ(inplace::AcronymOf(0x18FE0000, "18FE0000", 3, 6), QStringLiteral("18FE0000"));
    // The flag outlives the test while the temporary directory does not; left set, it would tie
    // channel 3 to a deleted file in later tests.
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[2] = 0;
}

} // namespace

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "monitor/InPlaceRows.h"

namespace {
TEST(InPlaceRefresh, AcronymsFromUsableDatabasesOnlyAndJ1939Headers)
{
    QTemporaryDir dir;
    UseDatabaseOnChannelThree(dir);
    for (int k = 0; k < 12; ++k)
        g_astrChannelNames[k] = QStringLiteral("C%1").arg(k + 1);
    // Bit n stands for channel n + 1, so 1u << 2 enables only channel 3, the one named C3 above.
    TheApp().m_nChannelMask = 1u << 2;

    inplace::CInPlaceRowList rows;
    auto add = [&](const char *channel, const char *hex, const char *protocol, const char *acronym) {
        inplace::ListRow r;
        r.cells[inplace::kColChannel] = channel;
        r.cells[inplace::kColFrameId] = hex;
        r.cells[inplace::kColProtocol] = protocol;
        r.cells[inplace::kColAcronym] = acronym;
        r.cells[inplace::kColHeader] = "old";
        rows.m_aRows.push_back(r);
    };
    add("C3", "7E8", "CAN - STD", "x");
    add("C3", "123", "CAN - STD", "kept"); // not in the database: keeps its text
    add("C3", "18FEF100", "J1939", "x");
    add("C4", "7E8", "CAN - STD", "x"); // channel without a database
    // True means that at least one row has no record of its own: here 123, 18FEF100 and the C4
    // row.
    EXPECT_TRUE(inplace::RefreshRowsFromDatabases(rows));
    EXPECT_EQ(rows.Cell(0, inplace::kColAcronym), QStringLiteral("DIAG"));
    EXPECT_EQ(rows.Cell(0, inplace::kColHeader), QStringLiteral("old"));
    EXPECT_EQ(rows.Cell(1, inplace::kColAcronym), QStringLiteral("kept"));
    EXPECT_EQ(rows.Cell(2, inplace::kColAcronym), QStringLiteral("SA10"));
    EXPECT_NE(rows.Cell(2, inplace::kColHeader), QStringLiteral("old"));
    EXPECT_EQ(rows.Cell(3, inplace::kColAcronym), QStringLiteral("7E8"));

    // The database is still tied to channel 3; clearing the mask alone makes DIAG give way to the
    // identifier text.
    TheApp().m_nChannelMask = 0; // not enabled: not searchable
    EXPECT_TRUE(inplace::RefreshRowsFromDatabases(rows));
    EXPECT_EQ(rows.Cell(0, inplace::kColAcronym), QStringLiteral("7E8"));
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[2] = 0;
}
} // namespace

namespace {
// A cell's text only ever becomes a bound number: text that would widen a spliced filter matches nothing.
TEST(InPlaceRefresh, CellTextIsNeverPartOfTheQuery)
{
    QTemporaryDir dir;
    UseDatabaseOnChannelThree(dir);
    for (int k = 0; k < 12; ++k)
        g_astrChannelNames[k] = QStringLiteral("C%1").arg(k + 1);
    TheApp().m_nChannelMask = 1u << 2;
    inplace::CInPlaceRowList rows;
    inplace::ListRow r;
    r.cells[inplace::kColChannel] = "C3";
    // The text begins with a valid identifier, so a parser that stopped at the first bad character
    // would find 7E8 and write DIAG.
    r.cells[inplace::kColFrameId] = "7E8 OR 1=1";
    r.cells[inplace::kColProtocol] = "CAN - STD";
    r.cells[inplace::kColAcronym] = "kept";
    rows.m_aRows.push_back(r);
    inplace::RefreshRowsFromDatabases(rows);
    EXPECT_EQ(rows.Cell(0, inplace::kColAcronym), QStringLiteral("kept"));
    EXPECT_EQ(inplace::AcronymOf(0, "7E8 OR 1=1", 3, 1), QStringLiteral("7E8 OR 1=1"));
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[2] = 0;
}
} // namespace

namespace {
// Only a row with a record of its own counts as found; any other row makes the caller key and save the rows again.
TEST(InPlaceRefresh, ARowWithoutARecordOfItsOwnIsNotFound)
{
    QTemporaryDir dir;
    UseDatabaseOnChannelThree(dir);
    for (int k = 0; k < 12; ++k)
        g_astrChannelNames[k] = QStringLiteral("C%1").arg(k + 1);
    TheApp().m_nChannelMask = 1u << 2;
    struct Case {
        const char *hex;
        const char *protocol;
        bool notFound;
        const char *acronym;
    };
    const Case cases[] = {
        {"7E8", "CAN - STD", false, "DIAG"},
        {"18FEF190", "J1939", false, "SA90"},
        {"18FEF100", "J1939", true, "SA10"}, // named by its parameter group only
        {"18FE0000", "J1939", true, "18FE0000"},
        {"123", "CAN - STD", true, "kept"},
    };
    for (const Case &c : cases) {
        // One row per list, so the returned flag speaks for that row alone.
        inplace::CInPlaceRowList rows;
        inplace::ListRow r;
        r.cells[inplace::kColChannel] = "C3";
        r.cells[inplace::kColFrameId] = c.hex;
        r.cells[inplace::kColProtocol] = c.protocol;
        // A start text that differs from the names and identifiers shows whether the cell was
        // written: J1939 without a match gets its identifier, while CAN - STD 123 stays untouched.
        r.cells[inplace::kColAcronym] = "kept";
        rows.m_aRows.push_back(r);
        EXPECT_EQ(inplace::RefreshRowsFromDatabases(rows), c.notFound) << c.hex;
        EXPECT_EQ(rows.Cell(0, inplace::kColAcronym), QString::fromLatin1(c.acronym)) << c.hex;
    }
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[2] = 0;
    TheApp().m_nChannelMask = 0;
}
} // namespace

namespace {
// Header details are written again only for the protocols whose identifier carries fields: "CAN - EXT" only in GM
// mode, J1939 and the three-byte J1850 headers; every other row keeps its text.
TEST(InPlaceRefresh, HeaderDetailsAreRewrittenPerProtocol)
{
    for (int k = 0; k < 12; ++k)
        g_astrChannelNames[k] = QStringLiteral("C%1").arg(k + 1);
    TheApp().m_nChannelMask = 0;
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    IdFieldLayout &gmlan = COzmGlobalsMgr::GetInstance()->m_GmlanIdLayout;
    // gmlan refers to the global layout, so a copy is kept and written back at the end.
    const IdFieldLayout givenLayout = gmlan;
    gmlan.nFieldCount = 1;
    gmlan.anStartBit[0] = 29;
    gmlan.anLength[0] = 11;
    gmlan.anMask[0] = 0x7FF;
    gmlan.astrName[0] = QStringLiteral("Arbitration");
    gmlan.nType = 1;
    enum Kind { Keep, Gmlan, J1939, J1850 };
    struct Case {
        const char *protocol;
        uint32_t gm;
        uint32_t id;
        Kind kind;
    };
    const Case cases[] = {
        {"CAN - STD", 1, 0x6A1, Keep},          {"CAN - EXT", 0, 0x10ABCDE, Keep},
        {"CAN - EXT", 1, 0x10DEFA5, Gmlan},     {"J1850 - 1H (VPWM)", 1, 0x3C, Keep},
        {"J1850 - 3H (VPWM)", 0, 0x6829F1, J1850}, {"J1850 - 3H (PWM)", 0, 0x61A4F0, J1850},
        {"J1939", 0, 0x18FEF117, J1939},        {"LIN_1x", 1, 0x2B, Keep},
    };
    for (const Case &c : cases) {
        COzmGlobalsMgr::GetInstance()->m_bGmMode = c.gm;
        inplace::CInPlaceRowList rows;
        inplace::ListRow r;
        r.cells[inplace::kColChannel] = "C5";
        r.cells[inplace::kColFrameId] = QString::number(c.id, 16).toUpper();
        r.cells[inplace::kColProtocol] = c.protocol;
        r.cells[inplace::kColHeader] = "given";
        rows.m_aRows.push_back(r);
        inplace::RefreshRowsFromDatabases(rows);
        // The expected text comes from the same formatters, so this test checks which protocol
        // gets which formatter, not the wording of the details.
        const QString expected = c.kind == Gmlan   ? sfp->FormatGmlanIdFields(c.id)
                                 : c.kind == J1939 ? sfp->FormatJ1939IdFields(c.id)
                                 : c.kind == J1850 ? sfp->FormatJ1850IdFields(c.id)
                                                   : QStringLiteral("given");
        // An empty expectation would also match a header that was merely wiped, so it stops the
        // test.
        ASSERT_NE(expected, QString()) << c.protocol;
        EXPECT_EQ(rows.Cell(0, inplace::kColHeader), expected) << c.protocol << " gm " << c.gm;
    }
    COzmGlobalsMgr::GetInstance()->m_bGmMode = 0;
    gmlan = givenLayout;
}
} // namespace
