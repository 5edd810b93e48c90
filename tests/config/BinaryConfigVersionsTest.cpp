// The older binary configuration file by version: the record sizes the format fixes, a file of a version
// alone, and one file of each version that carries the edge its version brings.
#include "BinaryConfigTestSupport.h"
#include "ParamCases.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/FrRespLine.h"
#include "automation/ProgramBlocksState.h"
#include "channels/ChannelConfigState.h"
#include "database/DbMgr.h"
#include "device/sinks/InPlaceRxRows.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LinEmulationSetup.h"
#include "lin/LinNodeEmulation.h"
#include "mainframe/MainFrameState.h"
#include "monitor/InPlaceRows.h"
#include "platform/PrivateProfile.h"
#include "signals/SignalStore.h"
#include "stats/GraphConfigRecords.h"

#include <functional>

namespace {

using namespace binary_config_test;

// Pins the byte counts of the builder's records, because the version tests feed the loader with
// what this builder writes. A field added, dropped or widened in the builder shows up here first,
// apart from any error in reading.
TEST(BinaryConfigRecords, TheRecordsTakeTheBytesTheFormatFixes)
{
    const Image im = FullImage("ver3.6.9");
    EXPECT_EQ(Builder::TriggerRecordBytes(im.triggers.aTriggers[0]).size(), 1415);
    // The 51 words of the trigger configuration, then the ten records.
    EXPECT_EQ(Builder::TriggerBlockBytes(im.triggers).size(), 51 * 4 + 14150);
    // The flag decides whether five more bytes are written: 282 with it, 277 without.
    EXPECT_EQ(Builder::ControllerBytes(im.hardware.aController[0], true).size(), 282);
    EXPECT_EQ(Builder::ControllerBytes(im.hardware.aController[0], false).size(), 277);
    // A graph left as its constructor makes it still takes 52 bytes.
    SignalGraph closed;
    EXPECT_EQ(Builder::GraphBytes(closed).size(), 52);
}

class BinaryConfigFile : public BinaryConfigTest {};

// A file whose version is accepted but whose body is cut off is refused with a message, and the
// loader's state shows how far it came: the version is known, the read has failed, and neither the
// settings nor the open views were touched.
TEST_F(BinaryConfigFile, AVersionAloneIsADamagedFile)
{
    // The version string "ver2.8" and nothing after it: the first value of the body is missing.
    const QByteArray bytes = QByteArray::fromHex("06766572322e38");
    // The settings file names the file being loaded (as at start-up): it names it no longer.
    AppIni().WriteString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), Path("cfg.tvl"));
    // A marker that the load must leave alone; the check after the load looks for the same 123.
    TheApp().m_nBufferSizeK = 123;
    // Set beforehand so that the 0 expected after the load can only come from the loader, which
    // has to clear the flag on the failing path too.
    TheApp().m_bLoadingConfiguration = 1;
    EXPECT_EQ(Load(bytes), BinaryLoadResult::Refused);
    EXPECT_EQ(TheApp().m_bLoadingConfiguration, 0u);
    EXPECT_EQ(MessageIds(), QList<unsigned>{63296});
    // The default passed here is "x", so an empty result is not the default coming back.
    EXPECT_EQ(
        AppIni().GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QStringLiteral("x"), 255),
        QString());
    // The two flags together tell this case from an unlisted version, where m_bConfigVersionKnown
    // is 0.
    EXPECT_EQ(TheApp().m_bConfigReadFailed, 1u);
    EXPECT_EQ(TheApp().m_bConfigVersionKnown, 1u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_strConfigVersion, QStringLiteral("ver2.8"));
    EXPECT_EQ(TheApp().m_nBufferSizeK, 123u);
    EXPECT_EQ(windows.closes, 0);
}

// The version text has to match a listed one exactly: a number not in the list, capitals instead
// of small letters and a trailing blank are each refused. The settings stay as they were, but the
// text that was read is still stored in m_strConfigVersion.
TEST_F(BinaryConfigFile, AVersionNotInTheListIsRefusedAndChangesNothing)
{
    for (const char *version : {"ver3.7", "VER3.0", "ver3.0 "}) {
        SCOPED_TRACE(version);
        // SetUp clears the messages once per test, not once per pass, so without this the second
        // pass would find two identifiers instead of one.
        testing_support::Messages().Clear();
        Image im = FullImage("ver3.0");
        // Only the version text is replaced; the rest of the image stays as FullImage made it for
        // ver3.0.
        im.strVersion = QString::fromLatin1(version);
        TheApp().m_nBufferSizeK = 123;
        EXPECT_EQ(LoadImage(im), BinaryLoadResult::Refused);
        EXPECT_EQ(MessageIds(), QList<unsigned>{63299});
        EXPECT_EQ(TheApp().m_bConfigVersionKnown, 0u);
        EXPECT_EQ(TheApp().m_nBufferSizeK, 123u);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_strConfigVersion, QString::fromLatin1(version));
    }
}

// Input without a version text gives NotBinary, not Refused: no message appears and the read does
// not count as failed. The second sample is a well-formed text, a length byte of 5 followed by
// five letters, so being readable as a text is not enough. The third ends after two bytes.
TEST_F(BinaryConfigFile, AFileThatStartsWithNoVersionTextIsNoBinaryConfiguration)
{
    for (const QByteArray &bytes :
         {QByteArray("<?xml version=\"1.0\"?><Tavorlin"), QByteArray("\x05hello"), QByteArray("\xFF\xFF")}) {
        testing_support::Messages().Clear();
        EXPECT_EQ(Load(bytes), BinaryLoadResult::NotBinary);
        EXPECT_TRUE(MessageIds().isEmpty());
        EXPECT_EQ(TheApp().m_bConfigReadFailed, 0u);
    }
}

// ---- One file of each version, with the edge its version brings.

struct VersionCase : testing_support::NamedCase {
    // The image is built for this version, and the same text is expected in m_strConfigVersion
    // after the load.
    const char *version;
    // Changes the full image before it is written; may be null when the image serves as it is.
    std::function<void(Image &)> prepare;
    std::function<void()> before; // program state the file must leave (or replace)
    // Must be set in each case, as the test calls it without looking; calling an empty
    // std::function throws.
    std::function<void()> check;
};

class Versions : public BinaryConfigTest, public ::testing::WithParamInterface<VersionCase> {};

// Runs one row of the table: build the image, let the row adjust it, put the program into a known
// state, load, then check. The state has to be prepared before the load, because many checks ask
// whether an old value survived or was replaced.
TEST_P(Versions, EachVersionReadsWhatItCarries)
{
    const VersionCase &c = GetParam();
    Image im = FullImage(c.version);
    if (c.prepare)
        c.prepare(im);
    if (c.before)
        c.before();
    // An assertion, not an expectation: after a load that did not succeed, the row's checks would
    // only report follow-on errors.
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
    // Holds for the rows that name a script or LIN file under a "gone" folder as well: those loads
    // must succeed without a message.
    EXPECT_TRUE(MessageIds().isEmpty()) << testing_support::Messages().Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(TheApp().m_bConfigReadFailed, 0u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_strConfigVersion, QString::fromLatin1(c.version));
    c.check();
}

// Returns a reference into the shared globals object, so writing through it changes the state that
// the loader works on.
ChannelHwConfig &Hw()
{
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
}

// Fills program state with values that differ from those the files carry. After the load a marker
// still in place means the version did not bring that field, and any other value means it was
// read.
void MarkTables()
{
    ChannelHwConfig &hw = Hw();
    for (int c = 0; c < 12; ++c) {
        hw.abBtr0_82527[c] = hw.abBtr0_SjaSw[c] = hw.abBtr0_NewSw[c] = hw.abBtr0_SjaFt[c] = hw.abBtr1_NewFt[c] = 0xEE;
        hw.abCanErrRepLev[c] = 0xEE;
        // The files carry 1 here, so 7 is enough to tell an untouched entry from a loaded one.
        hw.abLoadResistance[c] = 7;
    }
    g_astrChannelNames[0] = QStringLiteral("Before");
    COzmGlobalsMgr::GetInstance()->m_astrChannelDbFiles[3] = QStringLiteral("kept.mdb");
    g_aInPlaceRxRows[0].nIdentifier = 0x999;
}

// The eight BTR groups of channel 4 as they stand: 0xEE where the file carried none.
void ExpectBtrGroups(bool sw, bool ft)
{
    // Each expected value is the group's base plus the channel index, so 0x10 + 4 = 0x14 shows
    // both the right group and the right channel. The first two checks are unconditional, so this
    // helper suits only versions that have the channel timing block. The last base gives 0x104,
    // which would not survive being cut to one byte.
    const ChannelHwConfig &hw = Hw();
    EXPECT_EQ(hw.abBtr0_82527[4], 0x10u + 4);
    EXPECT_EQ(hw.abBtr1_NewDw[4], 0x80u + 4);
    EXPECT_EQ(hw.abBtr0_SjaSw[4], sw ? 0x90u + 4 : 0xEEu);
    EXPECT_EQ(hw.abBtr0_NewSw[4], sw ? 0xB0u + 4 : 0xEEu);
    EXPECT_EQ(hw.abBtr0_SjaFt[4], ft ? 0xD0u + 4 : 0xEEu);
    EXPECT_EQ(hw.abBtr1_NewFt[4], ft ? 0x100u + 4 : 0xEEu);
}

void ExpectErrorLevel(bool carried)
{
    // When carried, channel 5 gets 0x35; otherwise the 0xEE from MarkTables must still stand, so
    // MarkTables has to run before the load.
    EXPECT_EQ(Hw().abCanErrRepLev[5], carried ? 0x35 : 0xEE);
    EXPECT_EQ(Hw().abLoadResistance[5], carried ? 1u : 7u);
    // The fields after them are in step either way.
    EXPECT_EQ(Hw().abSjaErrRepLev[5], 0x65);
    EXPECT_EQ(Hw().aabIfrData[5][1], 0xCD);
}

// Each text is its own index, "0" to n - 1, so a text that was moved or inserted by the load can
// be recognised by its value.
QStringList Texts(int n)
{
    QStringList t;
    for (int i = 0; i < n; ++i)
        t << QString::number(i);
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Versions,
    ::testing::Values(
        VersionCase{"ver2.8 fields 6 to 11 absent, older responder lines", "ver2.8",
                    [](Image &im) { im.features.astrResponderTexts = Texts(11); }, MarkTables,
                    [] {
                        // Eleven texts: "0" after the first.
                        EXPECT_EQ(g_astrFrRespImage.size(), 12);
                        // Text "1" of the file has moved up to index 2. QStringList::value gives
                        // an empty string for an index out of range, so a list that is too short
                        // fails the check instead of stopping the run.
                        EXPECT_EQ(g_astrFrRespImage.value(1), QStringLiteral("0"));
                        EXPECT_EQ(g_astrChannelNames[0], QStringLiteral("Bus1"));
                        EXPECT_EQ(Hw().abBtr0_82527[4], 0xEEu); // no channel timing block
                        EXPECT_EQ(TheApp().m_strProgramBlockFileName, QStringLiteral("C:\\blocks\\block.out"));
                    }},
        VersionCase{"ver2.1.1 no channel names, old in-place form", "ver2.1.1",
                    [](Image &im) { im.features.frameTrigger.strChannel = QStringLiteral("CH#C"); },
                    [] {
                        MarkTables();
                        // A leftover row that the load has to clear, although this version leaves
                        // the entries of g_aInPlaceRxRows untouched.
                        inplace::g_astrInPlaceRows = QStringList{QStringLiteral("old")};
                    },
                    [] {
                        EXPECT_EQ(g_astrChannelNames[0], QStringLiteral("Before"));
                        EXPECT_TRUE(inplace::g_astrInPlaceRows.isEmpty());
                        EXPECT_EQ(g_aInPlaceRxRows[0].nIdentifier, 0x999u);
                        // The next value after the selection was the program block flag.
                        EXPECT_EQ(g_bProgramBlockDownloaded, 1u);
                        EXPECT_EQ(TheApp().m_anChannelConfig[0], 1u);
                        EXPECT_EQ(TheApp().m_anChannelConfig[2], 1u);
                        EXPECT_EQ(TheApp().m_anChannelConfig[1], 0u);
                        // The file's "CH#C" is not kept as it stands. The text expected is the
                        // marker that MarkTables gave the first channel name, which this version
                        // does not overwrite.
                        EXPECT_EQ(TheApp().m_strTrigChannel, QStringLiteral("Before"));
                    }},
        VersionCase{"ver2.9 trigger dialog block, 24 responder texts from 22", "ver2.9",
                    [](Image &im) { im.features.astrResponderTexts = Texts(22); }, MarkTables,
                    [] {
                        EXPECT_EQ(g_astrFrRespImage.size(), 24);
                        // The 22 texts behave as two halves of eleven, each gaining a "0" after
                        // its first text. Texts 0 to 10 fill places 0 to 11, and texts 11 to 21
                        // fill places 12 to 23, which makes 24.
                        EXPECT_EQ(g_astrFrRespImage.value(1), QStringLiteral("0"));
                        // "0" after the file's texts 0 and 11.
                        EXPECT_EQ(g_astrFrRespImage.value(12), QStringLiteral("11"));
                        EXPECT_EQ(g_astrFrRespImage.value(13), QStringLiteral("0"));
                        EXPECT_EQ(g_astrFrRespImage.value(14), QStringLiteral("12"));
                        // Read in step after the trigger dialog block.
                        EXPECT_EQ(TheApp().m_nBufferSizeK, 10u);
                        // The marker survives because this version brings no database names; the
                        // ver3.0 row expects it to be replaced.
                        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_astrChannelDbFiles[3], QStringLiteral("kept.mdb"));
                        EXPECT_EQ(TheApp().m_strTrigChannel, QStringLiteral("Bus3"));
                    }},
        VersionCase{"ver3.0 databases, four BTR groups, ten in-place rows", "ver3.0", nullptr, MarkTables,
                    [] {
                        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
                        // The blanks from the file replace the marker and are stored as read,
                        // while the database manager holds an empty name for the same channel.
                        EXPECT_EQ(store->m_astrChannelDbFiles[3], QStringLiteral("   "));
                        EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames.value(3), QString());
                        // Needed beside the check above, since value(3) would also be empty if the
                        // list had fewer than four entries.
                        EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames.size(), 12);
                        ExpectBtrGroups(false, false);
                        ExpectErrorLevel(false);
                        EXPECT_EQ(g_aInPlaceRxRows[1].nIdentifier, 0x456u);
                        EXPECT_EQ(inplace::g_aInPlaceSummary[1].m_wProtocol, 7);
                        EXPECT_EQ(g_aInPlaceRxRows[1].nProtocol, 7);
                        // One more than the ten rows of the file.
                        EXPECT_EQ(inplace::g_astrInPlaceRows.size(), 11);
                        EXPECT_EQ(store->m_TriggerSettings.nPostTriggerVal, 30u);
                        EXPECT_STREQ(store->m_aTriggers[0].TriggerName, "First");
                        EXPECT_STREQ(store->m_aTriggers[0].EngVal.AsciiData, "0123456789");
                        EXPECT_EQ(store->m_aTriggers[1].FrameCondition.FrameId, 0x18FEF100u);
                        EXPECT_EQ(store->m_aTriggers[1].FrameCondition.FrameBits[3], 2);
                    }},
        VersionCase{"ver3.04 scheduler fields", "ver3.04",
                    [](Image &im) {
                        // Switched on in the file, so the 0 expected after the load is the
                        // loader's decision and not simply what was read.
                        im.features.bScheduler = 1;
                        im.features.strSchedulerFile = QStringLiteral("  C:\\gone\\script.ucs  ");
                    },
                    MarkTables,
                    [] {
                        // A script that exists nowhere: no file, the scheduler off.
                        EXPECT_EQ(TheApp().m_strUcsFilePath, QString());
                        EXPECT_EQ(TheApp().m_bUcsEnabled, 0u);
                        EXPECT_EQ(TheApp().m_strIoCardBytes, QString());
                        ExpectBtrGroups(false, false);
                    }},
        VersionCase{"ver3.04.2 BTR groups 13 to 16 only", "ver3.04.2", nullptr, MarkTables,
                    [] { ExpectBtrGroups(false, true); }},
        VersionCase{"ver3.4.4 all eight BTR groups", "ver3.4.4", nullptr, MarkTables,
                    [] {
                        // Both halves are expected here, whereas ver3.04.2 brings only the second;
                        // which groups are present depends on the exact version.
                        ExpectBtrGroups(true, true);
                        ExpectErrorLevel(false);
                    }},
        VersionCase{"ver3.4.5 no error level", "ver3.4.5", nullptr, MarkTables, [] { ExpectErrorLevel(false); }},
        VersionCase{"ver3.4.6 error level and load resistance", "ver3.4.6", nullptr, MarkTables,
                    [] {
                        ExpectErrorLevel(true);
                        // Checks a value outside the hardware tables, to show that the two added
                        // fields did not put the rest of the reading out of step.
                        EXPECT_EQ(g_aInPlaceRxRows[1].nIdentifier, 0x456u);
                    }},
        VersionCase{"ver3.5 without fields 4 and 5, fifty in-place rows", "ver3.5",
                    [](Image &im) {
                        // Both lists are made equally long. Only the last frame row, index 49,
                        // gets an identifier of its own, so finding 0x777 there shows that the
                        // reading went through to the fiftieth row.
                        im.features.aInPlaceFrames.resize(50);
                        im.features.aInPlaceFrames[49] = InPlaceFrameRow{0, 0x777, 3};
                        im.features.aInPlaceMain.resize(50);
                    },
                    MarkTables,
                    [] {
                        // The fields that ver3.4.6 brought are absent again here and return with
                        // ver3.5.1, so a test for "this version or later" would read the wrong
                        // bytes.
                        ExpectErrorLevel(false);
                        EXPECT_EQ(g_aInPlaceRxRows[49].nIdentifier, 0x777u);
                    }},
        VersionCase{"ver3.5.1 fields 4 and 5 again", "ver3.5.1", nullptr, MarkTables, [] { ExpectErrorLevel(true); }},
        VersionCase{"ver3.6 IO card", "ver3.6", nullptr, MarkTables,
                    [] {
                        EXPECT_EQ(TheApp().m_strIoCardBytes, QStringLiteral("500"));
                        // The interval's number follows its text.
                        EXPECT_EQ(TheApp().m_abIoCardBytes[0], 500 & 0xFF);
                        EXPECT_EQ(TheApp().m_abIoCardBytes[1], 500 >> 8);
                        EXPECT_EQ(TheApp().m_bIoCard, 1u);
                        EXPECT_EQ(g_bDig1Checked, 1u);
                    }},
        VersionCase{"ver3.6.2 signal lists", "ver3.6.2", nullptr, MarkTables,
                    [] {
                        const DbSignalRecord *r = g_apDbSignalHead[0];
                        // Stops this row's checks before the null pointer would be used.
                        ASSERT_NE(r, nullptr);
                        EXPECT_EQ(r->strFrameSignalAcronym, QStringLiteral("RPM<>ENG"));
                        EXPECT_EQ(DbSignalCount(0), 1);
                        // A channel with no records has no list.
                        EXPECT_EQ(g_apDbSignalHead[1], nullptr);
                        const ManualSignalRecord *m = TheApp().m_apManualSignalHead[4];
                        ASSERT_NE(m, nullptr);
                        EXPECT_EQ(m->aInterpretations.size(), 2u);
                        // The graph slot holds the name with an underscore, while the signal
                        // record above joins its parts with "<>".
                        EXPECT_EQ(TheApp().m_aSignalGraphConfig[0].aSlots[0].strSignalName, QStringLiteral("RPM_ENG"));
                        EXPECT_EQ(TheApp().m_astrSignalViewTexts.size(), 8);
                    }},
        VersionCase{"ver3.6.3 LIN bit timing B1 28, no parse", "ver3.6.3",
                    [](Image &im) {
                        // The file asks for emulation on channel 2 with a LIN file that does not
                        // exist; the checks expect the load to leave emulation off.
                        im.lin.bConfigured = 1;
                        im.lin.strLdfFile = QStringLiteral("C:\\gone\\bus.ldf");
                        im.lin.nEmulationChannel = 2;
                    },
                    MarkTables,
                    [] {
                        EXPECT_EQ(g_bLinEmulationConfigured, 0u);
                        for (int c = 0; c < 12; ++c) {
                            EXPECT_EQ(Hw().abBtr0_Lin[c], 0xB1u);
                            EXPECT_EQ(Hw().abBtr1_Lin[c], 0x28u);
                        }
                        for (const LinEmulationEntry &e : TheApp().m_aLinEmulation) {
                            // The unsigned form of -1, all bits set, stands for no master channel;
                            // index 0 is a valid channel and could not serve.
                            EXPECT_EQ(e.MasterChannel, uint32_t(-1));
                            EXPECT_EQ(e.EmulationConfigured, 0u);
                        }
                    }},
        VersionCase{"ver3.6.7 IO combination, the single form's emulation is not kept", "ver3.6.7",
                    [](Image &im) {
                        // Without lists, and with the emulation switched off by the load, the block ends here.
                        im.lin.bConfigured = 1;
                        im.lin.bSignalsWithMonitorClosed = 0;
                    },
                    [] {
                        TheApp().m_bIoCombination = 0;
                        // An entry left from before the load, which must be reset even though the
                        // file holds only the single form.
                        TheApp().m_aLinEmulation[4].MasterChannel = 2;
                        TheApp().m_aLinEmulation[4].EmulationConfigured = 1;
                    },
                    [] {
                        EXPECT_EQ(TheApp().m_bIoCombination, 1u);
                        EXPECT_EQ(Hw().abBtr0_Lin[0], 0xB1u);
                        EXPECT_EQ(g_bLinEmulationConfigured, 0u);
                        EXPECT_EQ(TheApp().m_aLinEmulation[4].MasterChannel, uint32_t(-1));
                        EXPECT_EQ(TheApp().m_aLinEmulation[4].EmulationConfigured, 0u);
                    }},
        VersionCase{
            "ver3.6.8 twelve LIN entries, seventeen nodes read none", "ver3.6.8",
            [](Image &im) {
                // One more than the sixteen counts the table can hold. No node record is read for
                // this channel, yet its counts are: the 3 set on the next line is expected back.
                im.lin.aChannels[5].nNodeRecordCount = 17;
                im.lin.aChannels[5].anNodeChannelCounts[0] = 3;
                // Placed in the channel after the overfull one, so it arrives intact only if the
                // loader went on at the right byte.
                im.lin.aChannels[6].strSchedule = QStringLiteral("After");
                // Sixteen records, as many as the table of counts holds, are all read.
                LinChannel &full = im.lin.aChannels[8];
                full.nNodeRecordCount = 16;
                // Drops the records the image may already have, so that their number matches the
                // count of 16.
                full.aNodes.clear();
                for (int k = 0; k < 16; ++k) {
                    full.anNodeChannelCounts[k] = 1;
                    // Each record carries its own number, so the last one, k = 15, must come back
                    // as node "N15" with channel value 16.
                    full.aNodes.push_back(EmulNode{1, QStringLiteral("10.0.0.%1").arg(k), 0, QStringLiteral("N%1").arg(k),
                                                   {k + 1}, QString::number(k + 1)});
                }
            },
            [] {
                MarkTables();
                // A leftover node on the channel whose records are not read; the list must be
                // empty after the load, not merely unchanged.
                LinNodeEmulationList(5).append(LinNodeEmulation());
                g_abLinLdfChanged[7] = 1;
            },
            [] {
                const LinEmulationEntry &e = TheApp().m_aLinEmulation[3];
                EXPECT_EQ(e.BusRate, QStringLiteral("19200"));
                EXPECT_EQ(e.MasterChannel, 3u);
                EXPECT_EQ(g_aLinSelectedNodes[3], (QStringList{QStringLiteral("Master"), QStringLiteral("Slave1")}));
                // The size is asserted first because the next lines index the list directly.
                ASSERT_EQ(LinNodeEmulationList(3).size(), 1);
                EXPECT_EQ(LinNodeEmulationList(3)[0].anChannels[1], 3);
                EXPECT_EQ(LinNodeEmulationList(3)[0].SelectedChannel, QStringLiteral("4"));
                EXPECT_TRUE(LinNodeEmulationList(5).isEmpty());
                EXPECT_EQ(g_anLinNodeChannelCount[5][0], 3);
                EXPECT_EQ(TheApp().m_aLinEmulation[6].SelectedSchedule, QStringLiteral("After"));
                ASSERT_EQ(LinNodeEmulationList(8).size(), 16);
                EXPECT_EQ(LinNodeEmulationList(8)[15].anChannels[0], 16);
                EXPECT_EQ(LinNodeEmulationList(8)[15].NodeName, QStringLiteral("N15"));
                EXPECT_EQ(g_abLinLdfChanged[7], 0u); // the loaded file is the channel's own again
                // The right edge as left plus width, 90 + 400 = 490, which agrees with the QRect
                // expected below; QRect::right() would give 489.
                EXPECT_EQ(g_LinViewPlacement.nRight, 490);
                // The LIN view's frame opens where the file placed it.
                EXPECT_EQ(TheAppFrame().m_KeptPlacements[8].bKept, 1u);
                EXPECT_EQ(TheAppFrame().m_KeptPlacements[8].wp.normal, QRect(90, 100, 400, 300));
                // This version gives 0x40, not the 0xB1 that the ver3.6.3 and ver3.6.7 rows
                // expect.
                EXPECT_EQ(Hw().abBtr0_Lin[0], 0x40u);
            }},
        VersionCase{"ver3.6.9 data view order 25 26 127 236", "ver3.6.9", nullptr,
                    [] {
                        DataViewSettings &d = COzmGlobalsMgr::GetInstance()->m_DataViewSettings;
                        // The four limits start out equal and unlike any in the file, so each must
                        // be replaced by its own value.
                        d.nLowerRange = d.nMiddleLowerRange = d.nMiddleUpperRange = d.nUpperRange = 1;
                    },
                    [] {
                        const DataViewSettings &d = COzmGlobalsMgr::GetInstance()->m_DataViewSettings;
                        EXPECT_EQ(d.nLowerRange, 25u);
                        // The middle pair is where a wrong reading order would show: 26 belongs to
                        // the lower limit and 127 to the upper, while of the colours below the
                        // upper has 0x22 and the lower 0x33.
                        EXPECT_EQ(d.nMiddleLowerRange, 26u);
                        EXPECT_EQ(d.nMiddleUpperRange, 127u);
                        EXPECT_EQ(d.nUpperRange, 236u);
                        EXPECT_EQ(d.crMiddleUpperRange, 0x22u);
                        EXPECT_EQ(d.crMiddleLowerRange, 0x33u);
                        EXPECT_EQ(d.nSlow, 11u);
                        EXPECT_EQ(d.crFast, 0x77u);
                    }}),
    testing_support::CaseName());

} // namespace
