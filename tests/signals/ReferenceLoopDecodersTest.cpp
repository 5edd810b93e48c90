// A received frame of a database whose bit-mapped entries lead back to themselves (one signal its own entry,
// two signals each other's), decoded by Signal Info's frame details and the diagnostic signal form through the
// embedded identifiers that reach the same maps: each reads an entry's own rows once, ends, and decodes the
// frame's sound signal beside it.
#include "ReferenceLoopRows.h"
#include "SignalDatabaseBuilder.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "framework/OzmGlobalsMgr.h"
#include "signals/FrameDetailsDecoder.h"
#include "signals/SignalFormDecoder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ReferenceLoopDecodersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("ch1.db"));
        {
            testing_support::SignalDatabaseBuilder db(path);
            testing_support::AddReferenceLoops(db);
        }
        CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
        g_astrChannelNames[0] = QStringLiteral("CH#A");
        TheApp().m_anDbByteOrder[0] = 1;
    }
    void TearDown() override { CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanOne")); }
    QTemporaryDir dir;
};

struct LoopCase {
    const char *frame, *id;
    uint8_t embeddedId;
    const char *bitMapped, *acronym, *sound, *soundAcronym;
};
const LoopCase kCases[] = {{"Loop", "300", 0x61, "Self", "SLF", "Speed", "SPD"},
                           {"Pair", "301", 0x62, "First", "FST", "Rate", "RTE"}};

TEST_F(ReferenceLoopDecodersTest, FrameDetailsEndAndShowTheOtherSignal)
{
    for (const LoopCase &c : kCases) {
        SCOPED_TRACE(c.frame);
        const FrameDetailsResult r = DecodeFrameDetails(
            {QStringLiteral("CAN - STD"), QStringLiteral("CH#A"), QLatin1String(c.id), QStringLiteral("00 FF 2A")});
        ASSERT_TRUE(r.strMessage.isEmpty()) << r.strMessage.toStdString();
        EXPECT_EQ(r.strFrameName, QLatin1String(c.frame));
        ASSERT_EQ(r.aRows.size(), 2u);
        EXPECT_EQ(r.aRows[0].first, QLatin1String(c.bitMapped));
        EXPECT_EQ(r.aRows[0].second, QString()); // its entry has no state list: no state to show
        EXPECT_EQ(r.aRows[1].first, QLatin1String(c.sound));
        EXPECT_FALSE(r.aRows[1].second.isEmpty());
    }
}

TEST_F(ReferenceLoopDecodersTest, TheSignalFormEndsAndDecodesTheOtherSignal)
{
    for (const LoopCase &c : kCases) {
        SCOPED_TRACE(c.frame);
        const uint8_t data[] = {c.embeddedId, 0xFF, 0x2A};
        std::vector<SignalFormRow> rows;
        signal_form::DecodeResponseFrame(0, 0x7E0, c.embeddedId, data, sizeof data, 1, rows);
        QStringList acronyms;
        for (const SignalFormRow &r : rows)
            acronyms << r.astrColumns[0];
        EXPECT_EQ(acronyms, (QStringList{QLatin1String(c.acronym), QLatin1String(c.soundAcronym)}));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].astrColumns[3], QStringLiteral("2A"));
    }
}

} // namespace
