// The database slots: the start-up naming, delete/create pairs, the conversion set on "DatabaseOnConvert0" and a
// per-slot set re-pointed at another data source while closed or open.
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::SignalDatabaseBuilder;

namespace {

TEST(DbSlotsTest, StartUpNamesSlotFourAndTheConversionSet)
{
    CTavorlinApp &app = TheApp();
    CDbMgr *db = CDbMgr::GetInstance();
    // This must run before InitDbSlotNames: the sets already exist by then, and only that call
    // gives them their names.
    for (CSlotRecordset *set : db->SlotRecordsets(4))
        EXPECT_TRUE(set->m_strDSN.isEmpty()) << "unnamed before start-up";
    app.InitDbSlotNames();
    ASSERT_EQ(db->m_astrDsnNames.size(), 12);
    EXPECT_EQ(db->m_astrDsnNames[0], QStringLiteral("DatabaseOnChanOne"));
    EXPECT_EQ(db->m_astrDsnNames[11], QStringLiteral("DatabaseOnChanTwelve"));
    for (int slot = 0; slot < 12; ++slot)
        for (CSlotRecordset *set : db->SlotRecordsets(slot)) {
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(set->m_strDSN, db->m_astrDsnNames[slot]);
        }
    // Slots count from 0 while the names count from one, so slot 4 is "DatabaseOnChanFive".
    for (CSlotRecordset *set : db->SlotRecordsets(4))
        EXPECT_EQ(set->m_strDSN, QStringLiteral("DatabaseOnChanFive"));
    app.CloseConversionRecordsets(); // before the set was ever made: nothing
    EXPECT_EQ(app.m_pConvUnitsGen, nullptr);
    app.ResetConversionRecordsets();
    // Copies of the nineteen pointers, taken after the reset has made the sets. The close below
    // empties the members and not these copies, which is why the last check reads the member
    // again.
    CSlotRecordset *const conversion[] = {
        app.m_pConvCmdIdGen,        app.m_pConvDataTypesGen,       app.m_pConvEmbIdGen,
        app.m_pConvFunExtDataGen,   app.m_pConvHeaderDetGen,       app.m_pConvTvlVerGen,
        app.m_pConvInterpListGen,   app.m_pConvInterpretationsGen, app.m_pConvParamMapDetGen,
        app.m_pConvParamMapGen,     app.m_pConvParametersGen,      app.m_pConvTypAsciiDeLimitGen,
        app.m_pConvTypBitMapGen,    app.m_pConvTypScaledGen,       app.m_pConvTypSfpGen,
        app.m_pConvTypStateEncoGen, app.m_pConvUnitsGen,           app.m_pConvVirtualDevMapGen,
        app.m_pConvVirtualDevSigGen};
    for (CSlotRecordset *set : conversion) {
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->m_strDSN, QStringLiteral("DatabaseOnConvert0"));
        // The sets are named but not opened, so no file has to be bound to the conversion name at
        // this point.
        EXPECT_FALSE(set->IsOpen());
    }
    app.CloseConversionRecordsets();
    EXPECT_EQ(app.m_pConvVirtualDevSigGen, nullptr);
}

TEST(DbSlotsTest, TwoDeleteCreatePairsLeaveNineteenClosedSets)
{
    CDbMgr *db = CDbMgr::GetInstance();
    // The slot names have to be in place first, because the recreated sets are expected to carry
    // the name of slot 2.
    db->InitSlotNames(12);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.mdb"));
    SignalDatabaseBuilder(path).Rows("Units", "UnitDescript", {{"V"}});
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanThree"), path);
    db->m_apUnitsGen[2]->Open(); // an open set is closed by the delete
    // The second pair shows that a slot can be emptied and filled repeatedly without ending up
    // with missing, doubled or open sets.
    for (int pair = 0; pair < 2; ++pair) {
        db->DeleteRecordsets(2);
        // The list still yields its entries after the delete, as null pointers, so code that walks
        // a slot must check each one.
        for (CSlotRecordset *set : db->SlotRecordsets(2))
            EXPECT_EQ(set, nullptr);
        db->DeleteRecordsets(2); // already empty: nothing
        db->CreateRecordsets(2);
    }
    int count = 0;
    for (CSlotRecordset *set : db->SlotRecordsets(2)) {
        ASSERT_NE(set, nullptr);
        EXPECT_FALSE(set->IsOpen());
        EXPECT_EQ(set->m_strDSN, QStringLiteral("DatabaseOnChanThree"));
        ++count;
    }
    EXPECT_EQ(count, 19);
    // The pointer is fetched from the manager again, since the set opened before the loop no
    // longer exists. Reading "V" shows that the new set finds the file through the registry.
    db->m_apUnitsGen[2]->Open();
    EXPECT_EQ(db->m_apUnitsGen[2]->m_UnitDescript, QStringLiteral("V"));
}

TEST(DbSlotsTest, AClosedSetRePointedReadsTheNewFileAnOpenOneKeepsItsOwn)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.mdb"));
    const QString second = dir.filePath(QStringLiteral("second.mdb"));
    SignalDatabaseBuilder(first).Rows("Units", "UnitDescript", {{"first"}});
    SignalDatabaseBuilder(second).Rows("Units", "UnitDescript", {{"second"}});
    CDataSourceRegistry &sources = CDataSourceRegistry::Instance();
    sources.Register(QStringLiteral("One"), first);
    sources.Register(QStringLiteral("Two"), second);

    CUnitsGen open;
    open.m_strDSN = QStringLiteral("One");
    open.Open();
    open.m_strDSN = QStringLiteral("Two"); // while open: the connection stays
    // Both ways of redirecting are now used, the set's name and the file behind its old name, and
    // MoveFirst must still read the file the set was opened on.
    sources.Register(QStringLiteral("One"), second);
    open.MoveFirst();
    EXPECT_EQ(open.m_UnitDescript, QStringLiteral("first"));
    // Only closing and opening again makes the set look up its source, and both names lead to the
    // second file by now.
    open.Close();
    open.Open();
    EXPECT_EQ(open.m_UnitDescript, QStringLiteral("second"));

    CUnitsGen closed;
    closed.m_strDSN = QStringLiteral("Two");
    // The file is changed after the name was assigned. That "first" is read shows that the path is
    // looked up in Open and not when m_strDSN is set.
    sources.Register(QStringLiteral("Two"), first);
    closed.Open();
    EXPECT_EQ(closed.m_UnitDescript, QStringLiteral("first"));
}

} // namespace
