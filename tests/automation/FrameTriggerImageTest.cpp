// The frame trigger's start-up run: the channels of the Channel table that are enabled, the default trigger it
// confirms into the application's image, and its two messages.
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/FrameTriggerImage.h"
#include "database/DataSourceRegistry.h"
#include "framework/OzmGlobalsMgr.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::DatabaseSchema;
using testing_support::SignalDatabaseBuilder;

namespace {

class FrameTriggerImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("old.mdb"));
    }
    void TearDown() override { CDataSourceRegistry::Instance().Remove(QStringLiteral("Tavorlin")); }
    void UseTable(std::initializer_list<QVariantList> rows)
    {
        SignalDatabaseBuilder db(path, {}, DatabaseSchema::AllChannel);
        if (rows.size() != 0)
            db.Rows("Channel", "ChannelNo ChannelDesc", rows);
        CDataSourceRegistry::Instance().Register(QStringLiteral("Tavorlin"), path);
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(FrameTriggerImageTest, ChannelsThatAreNotEnabledAreNotListed)
{
    CTavorlinApp &app = TheApp();
    const struct Case {
        const char *what;
        uint32_t mask;
        std::initializer_list<QVariantList> rows;
        CTrigger::Outcome outcome;
        const char *channel;
    } cases[] = {
        {"all rows name disabled channels", 0x1, {{2, "CAN CH#2"}, {3, "CAN CH#3"}}, CTrigger::Outcome::NoChannel, ""},
        {"an enabled channel's own name", 0x1, {{1, "CAN CH#1"}}, CTrigger::Outcome::Confirmed, "CH#A"},
        {"numbers outside 1 to 12 add nothing",
         0xFFF,
         {{0, "x"}, {13, "y"}, {5, "body"}},
         CTrigger::Outcome::Confirmed,
         "CH#E"},
        {"another channel's excluded name", 0x2, {{2, "CAN CH#1"}, {4, "CAN CH#4"}}, CTrigger::Outcome::NoChannel, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::Messages().Clear();
        UseTable(c.rows);
        app.m_nChannelMask = c.mask;
        app.m_bFrameTriggerSet = 0;
        app.m_strTrigChannel.clear();
        CTrigger trigger;
        EXPECT_EQ(trigger.RunAtStartUp(), c.outcome);
        EXPECT_EQ(app.m_strTrigChannel, QString::fromLatin1(c.channel));
        EXPECT_EQ(app.m_bFrameTriggerSet, c.outcome == CTrigger::Outcome::Confirmed ? 1u : 0u);
        EXPECT_EQ(app.m_bFilterHexEntry, 1u);
        if (c.outcome == CTrigger::Outcome::NoChannel) {
            EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QStringLiteral("No Channel is configured.")});
            EXPECT_EQ(app.m_bSilentFrameTriggerRun, 1u);
        } else {
            EXPECT_EQ(testing_support::Messages().Count(), 0);
        }
        EXPECT_EQ(trigger.m_astrExcludedNames[0], c.mask & 1 ? QString() : QStringLiteral("CAN CH#1"));
        EXPECT_EQ(trigger.m_astrExcludedNames[11], c.mask & 0x800 ? QString() : QStringLiteral("CAN CH#12"));
    }
}

TEST_F(FrameTriggerImageTest, TheConfirmedDefaultTriggerAndWhatItLeavesAlone)
{
    CTavorlinApp &app = TheApp();
    UseTable({{3, "body"}, {1, "engine"}});
    app.m_nChannelMask = 0x5;
    g_astrChannelNames[2] = QStringLiteral("Body CAN");
    for (TrigBitRecord &r : app.m_aTrigIdBit)
        r = {2, 1};
    app.m_aTrigDataBit[5] = {2, 4};
    app.m_anTrigNibbleValue[3] = 9;
    app.m_astrTrigOperator = QStringList(16, QStringLiteral("<="));
    app.m_wChangeMask = 0x01;
    EXPECT_EQ(g_dlgFrameTrigger.RunAtStartUp(), CTrigger::Outcome::Confirmed);
    EXPECT_EQ(app.m_strTrigChannel, QStringLiteral("Body CAN")); // the first listed row
    EXPECT_EQ(app.m_strTrigFrameId, QStringLiteral("XXX"));
    EXPECT_EQ(app.m_bTrigStd, 1u);
    EXPECT_EQ(app.m_bTrigHex, 1u);
    EXPECT_EQ(app.m_bTrigBitLevel, 0u);
    EXPECT_EQ(app.m_bFrameTriggerSet, 1u);
    for (const TrigBitRecord &r : app.m_aTrigIdBit) {
        EXPECT_EQ(r.nState, 0u);
        EXPECT_EQ(r.nValue, 0u);
    }
    EXPECT_EQ(app.m_aTrigDataBit[5].nState, 2u);
    EXPECT_EQ(app.m_anTrigNibbleValue[3], 9u);
    EXPECT_EQ(app.m_astrTrigOperator, QStringList(16, QStringLiteral("<=")));
    EXPECT_EQ(app.m_wChangeMask, 0x01); // bit 3 set by the confirm and cleared by the run
    EXPECT_EQ(app.m_bSilentFrameTriggerRun, 0u);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(FrameTriggerImageTest, AnEmptyTableShowsBothMessagesInTheChosenLanguage)
{
    const struct {
        uint32_t language;
        QStringList texts;
    } cases[] = {
        {0,
         {QStringLiteral("Database is Empty. Enter the values in the database and try again."),
          QStringLiteral("No Channel is configured.")}},
        {1,
         {QStringLiteral("Datenbasis ist Leer. Treten Sie die Werte in der Datenbasis und Versuch wieder ein."),
          QStringLiteral("Kein Channel konfigert.")}},
        {2,
         {QStringLiteral("Datenbasis ist Leer. Treten Sie die Werte in der Datenbasis und Versuch wieder ein."),
          QStringLiteral("Kein Channel konfigert.")}},
    };
    UseTable({});
    TheApp().m_nChannelMask = 0xFFF;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        testing_support::Messages().Clear();
        COzmGlobalsMgr::GetInstance()->m_nLanguage = c.language;
        EXPECT_EQ(g_dlgFrameTrigger.RunAtStartUp(), CTrigger::Outcome::NoChannel);
        EXPECT_EQ(testing_support::Messages().Texts(), c.texts);
        EXPECT_EQ(TheApp().m_bFrameTriggerSet, 0u);
    }
}

TEST_F(FrameTriggerImageTest, ADataSourceWithoutItsTableIsReportedAndChangesNothing)
{
    // A file that is no database of the older kind: the record set's error, no crash, no image.
    {
        SignalDatabaseBuilder db(path); // the one-channel kind has no Channel table
    }
    CDataSourceRegistry::Instance().Register(QStringLiteral("Tavorlin"), path);
    TheApp().m_nChannelMask = 0xFFF;
    EXPECT_EQ(g_dlgFrameTrigger.RunAtStartUp(), CTrigger::Outcome::TableFailed);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_EQ(TheApp().m_bFrameTriggerSet, 0u);
    // The run can go again once the table is there.
    CDataSourceRegistry::Instance().Remove(QStringLiteral("Tavorlin"));
    EXPECT_EQ(g_dlgFrameTrigger.RunAtStartUp(), CTrigger::Outcome::NoSource);
    UseTable({{1, "a"}});
    EXPECT_EQ(g_dlgFrameTrigger.RunAtStartUp(), CTrigger::Outcome::Confirmed);
    EXPECT_EQ(TheApp().m_bFrameTriggerSet, 1u);
}

} // namespace
