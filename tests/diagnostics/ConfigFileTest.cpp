/*
 * Checks that diagnostic settings survive being written to a configuration file and read back, and
 * what a load does with absent, malformed or out-of-range values. The tests set members of the one
 * CDiagGlobalsMgr instance and its service objects, save, compare the text in the file, overwrite
 * the members and load again. Service INI files are a second source: they are read while the
 * service objects are constructed, so tests that use them write the file, clear the profile cache
 * and only then recreate the objects. The whole-program save is also held to its section order, to
 * its number of file replacements and to a stored reference file.
 */
#include "DiagTestSupport.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/DiagStartup.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/iso/IsoDiagSID3E.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/obd/ObdServices.h"
#include "mainframe/MainFrameState.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using diag_test::DiagTest;

// Derives from DiagTest for its file helpers; the tests here add only a shortcut to the shared
// manager and a reader for single keys.
class ConfigFileTest : public DiagTest {
protected:
    // Points at the process-wide instance, which outlives the service objects. Service pointers
    // are therefore fetched through it again after the objects are recreated.
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    // Opens the profile anew for each call and returns the raw text, so a test sees how a number
    // was formatted. The marker "<missing>" separates a key that was not written from one written
    // with an empty value.
    QString Value(const QString &path, const char *section, const char *key) const
    {
        return platform::PrivateProfile(path).GetString(QString::fromLatin1(section), QString::fromLatin1(key),
                                                        QStringLiteral("<missing>"));
    }
};

} // namespace

// Saves, checks the text, spoils some of the members and loads. Addresses and the channel are
// stored in hexadecimal without a prefix, times in decimal: channel 0xB becomes "B", while 2500
// stays "2500".
TEST_F(ConfigFileTest, GlobalSettingsRoundTrip)
{
    const QString path = FilePath(QStringLiteral("g.cfg"));
    d->m_strDiagProtocol = QStringLiteral("CAN - STD");
    d->m_nPhyslAddr = 0x7E0;
    d->m_nFunctAddr = 0x7DF;
    d->m_nExtAddr = 0xFE;
    d->m_nTstrPrstTime = 2500;
    d->m_nDiagChannel = 0xB;
    // 5 is binary 101, so both a bit that survives the load and bit 0, which does not, are set;
    // the load gives 4.
    d->m_nTransmitOptions = 5;
    // The last word of rows 3 and 5 goes to two keys that differ only in their GM or ISO prefix,
    // so the two values must differ for a mix-up to show.
    d->m_aIdBlock[3][3] = 0x5EF;
    d->m_aIdBlock[5][3] = 0x5EA;
    TheAppFrame().m_bAutoJumpHighSpeed = 1;
    d->m_pBaseService->SaveGlobalSettings(path);
    EXPECT_EQ(Value(path, "DiagProtocol", "Prot"), QStringLiteral("CAN - STD"));
    EXPECT_EQ(Value(path, "GlobalDiagSettings", "PhyslAddr"), QStringLiteral("7E0"));
    EXPECT_EQ(Value(path, "GlobalDiagSettings", "TstrPrstTime"), QStringLiteral("2500"));
    EXPECT_EQ(Value(path, "GlobalDiagSettings", "DiagChannel"), QStringLiteral("B"));
    EXPECT_EQ(Value(path, "GlobalDiagSettings", "AutoJumpToHighSpeed"), QStringLiteral("1"));
    EXPECT_EQ(Value(path, "GlobalDiagSettings", "GMUUDTResponseFID1"), QStringLiteral("5EF"));
    EXPECT_EQ(Value(path, "GlobalDiagSettings", "ISOUUDTResponseFID1"), QStringLiteral("5EA"));
    // The first key is pinned because the order of keys in the file is part of the format, not
    // only their values.
    EXPECT_EQ(platform::PrivateProfile(path).GetSectionKeys(QStringLiteral("GlobalDiagSettings")).first(),
              QStringLiteral("PhyslAddr"));

    // Without this reset the checks below would pass on values left from before the save.
    d->m_nPhyslAddr = 0;
    d->m_strDiagProtocol.clear();
    d->m_aIdBlock[3][3] = 0;
    d->m_aIdBlock[5][3] = 0;
    TheAppFrame().m_bAutoJumpHighSpeed = 0;
    d->m_pBaseService->LoadGlobalSettings(path);
    EXPECT_EQ(d->m_strDiagProtocol, QStringLiteral("CAN - STD"));
    EXPECT_EQ(d->m_nPhyslAddr, 0x7E0u);
    EXPECT_EQ(d->m_nTstrPrstTime, 2500u);
    EXPECT_EQ(d->m_nDiagChannel, 0xB);
    // The test never sets the active channel; it takes its value from the loaded DiagChannel.
    EXPECT_EQ(d->m_nActiveDiagChannel, 0xBu);
    EXPECT_EQ(d->m_nTransmitOptions, 4); // bit 0 is cleared on load
    EXPECT_EQ(d->m_aIdBlock[3][3], 0x5EFu);
    EXPECT_EQ(d->m_aIdBlock[5][3], 0x5EAu);
    EXPECT_EQ(TheAppFrame().m_bAutoJumpHighSpeed, 1u);
}

TEST_F(ConfigFileTest, EveryGlobalKeyKeepsItsOwnValue)
{
    // Each key its own value, and the two high-speed options each set alone, so that a key written from or read
    // into another member shows.
    struct Case {
        uint32_t fourX, jump;
    };
    // With both options at 1, swapped keys would go unnoticed. Setting one at a time makes a swap
    // read 0 where 1 is expected, and the reverse. The file name includes fourX, so the passes
    // write keys1.cfg and keys0.cfg and neither reads the other's file.
    for (const Case &c : {Case{1, 0}, Case{0, 1}}) {
        const QString path = FilePath(QStringLiteral("keys%1.cfg").arg(c.fourX));
        d->m_nPhyslAddr = 0x7E1;
        d->m_nFunctAddr = 0x7DF;
        d->m_nExtAddr = 0xF1;
        d->m_nTstrPrstAddr = 0x102;
        d->m_nTstrPrstTime = 2500;
        d->m_nRespTimeOut = 4321;
        d->m_nDiagChannel = 3;
        TheAppFrame().m_bJ1850HighSpeed4X = c.fourX;
        TheAppFrame().m_bAutoJumpHighSpeed = c.jump;
        d->m_pBaseService->SaveGlobalSettings(path);
        const struct {
            const char *key, *text;
        } written[] = {{"PhyslAddr", "7E1"},     {"FunctAddr", "7DF"},    {"ExtAddr", "F1"},   {"TstrPrstAddr", "102"},
                       {"TstrPrstTime", "2500"}, {"RespTimeOut", "4321"}, {"DiagChannel", "3"}};
        for (const auto &w : written)
            EXPECT_EQ(Value(path, "GlobalDiagSettings", w.key), QString::fromLatin1(w.text)) << w.key;
        EXPECT_EQ(Value(path, "GlobalDiagSettings", "J1850HighSpeed4X"), QString::number(c.fourX));
        EXPECT_EQ(Value(path, "GlobalDiagSettings", "AutoJumpToHighSpeed"), QString::number(c.jump));

        d->m_nPhyslAddr = d->m_nFunctAddr = d->m_nTstrPrstAddr = d->m_nTstrPrstTime = d->m_nRespTimeOut = 0;
        d->m_nExtAddr = 0;
        // Channel 1 is valid but differs from the saved 3, so the load has to change it.
        d->m_nDiagChannel = 1;
        // 7 is neither of the two saved values, so an option the load fails to read shows even in
        // the pass where 0 is expected.
        TheAppFrame().m_bJ1850HighSpeed4X = TheAppFrame().m_bAutoJumpHighSpeed = 7;
        d->m_pBaseService->LoadGlobalSettings(path);
        EXPECT_EQ(d->m_nPhyslAddr, 0x7E1u);
        EXPECT_EQ(d->m_nFunctAddr, 0x7DFu);
        EXPECT_EQ(d->m_nExtAddr, 0xF1);
        EXPECT_EQ(d->m_nTstrPrstAddr, 0x102u);
        EXPECT_EQ(d->m_nTstrPrstTime, 2500u);
        EXPECT_EQ(d->m_nRespTimeOut, 4321u);
        EXPECT_EQ(d->m_nDiagChannel, 3);
        EXPECT_EQ(TheAppFrame().m_bJ1850HighSpeed4X, c.fourX);
        EXPECT_EQ(TheAppFrame().m_bAutoJumpHighSpeed, c.jump);
    }
}

TEST_F(ConfigFileTest, AMissingFileGivesTheDefaults)
{
    // Set beforehand to show that a load without the protocol key empties the protocol instead of
    // keeping the old one.
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    d->m_pBaseService->LoadGlobalSettings(FilePath(QStringLiteral("none.cfg")));
    EXPECT_TRUE(d->m_strDiagProtocol.isEmpty());
    EXPECT_EQ(d->m_nPhyslAddr, 0x243u);
    EXPECT_EQ(d->m_nTstrPrstTime, 3000u);
    EXPECT_EQ(d->m_nRespTimeOut, 50000u);
    EXPECT_EQ(d->m_nExtAddr, 0xFE);
    // The first line holds the defaults of rows 2 and 4, the second those of rows 3 and 5: the GM
    // and ISO blocks start out alike. For n = 1 and w = 3 both row 3 and row 5 must hold 0x5E8.
    const uint32_t gm[2][4] = {{0x20, 0x240, 0x640, 0x540}, {8, 0x7E0, 0x7E8, 0x5E8}};
    for (int n = 0; n < 2; ++n) {
        for (int w = 0; w < 4; ++w) {
            EXPECT_EQ(d->m_aIdBlock[2 + n][w], gm[n][w]);
            EXPECT_EQ(d->m_aIdBlock[4 + n][w], gm[n][w]);
        }
    }
    // Every channel gets the default identifiers.
    EXPECT_NE(d->m_apAddrEntries[11], nullptr);
}

// An absent key and an unreadable one are treated differently: the first gives the default, the
// second keeps the member as it was. Here PhyslAddr stays 0x123 and does not become the default
// 0x243.
TEST_F(ConfigFileTest, AValueThatDoesNotParseLeavesItsTarget)
{
    WriteFile(QStringLiteral("bad.cfg"), "[GlobalDiagSettings]\nPhyslAddr=zz\nTstrPrstTime=fast\nFunctAddr=7DF\n");
    d->m_nPhyslAddr = 0x123;
    d->m_nTstrPrstTime = 1234;
    d->m_pBaseService->LoadGlobalSettings(FilePath(QStringLiteral("bad.cfg")));
    EXPECT_EQ(d->m_nPhyslAddr, 0x123u);
    EXPECT_EQ(d->m_nTstrPrstTime, 1234u);
    // The valid key after the two bad ones is still read, so one bad value does not end the load.
    EXPECT_EQ(d->m_nFunctAddr, 0x7DFu);
}

TEST_F(ConfigFileTest, TheServiceConstructorsReadTheGlobalSection)
{
    // The constructors read the INI, so the existing objects have to go before new ones can pick
    // up the file written next. The cache is cleared before the creation so that the new text is
    // what they read.
    DeleteDiagServiceObjects();
    WriteFile(QStringLiteral("VXDiagConfig.ini"), "[GlobalDiagSettings]\nFunctAddr=7DF\nTstrPrstAddr=101\n");
    platform::PrivateProfile::ClearCache();
    CreateDiagServiceObjects();
    EXPECT_EQ(d->m_nFunctAddr, 0x7DFu);
    // The functional identifiers are listed with FunctAddr first and TstrPrstAddr second, and the
    // count covers just these two.
    EXPECT_EQ(d->m_anFunctionalIds[0], 0x7DFu);
    EXPECT_EQ(d->m_anFunctionalIds[1], 0x101u);
    EXPECT_EQ(d->m_nFunctionalIdCount, 2u);
    // The INI names no TstrPrstTime and the value is 5000 after construction, whereas loading a
    // configuration file that does not exist gives 3000. The two paths have separate defaults.
    EXPECT_EQ(d->m_nTstrPrstTime, 5000u);
    EXPECT_EQ(d->m_pISODiagSID10->m_FunctionalRequest.nId, 0x7DFu);
}

TEST_F(ConfigFileTest, EveryServiceWritesItsSectionInTheFileOrder)
{
    const QString path = FilePath(QStringLiteral("all.cfg"));
    // The counter is read and not reset, so only differences from this value mean anything.
    const int before = platform::PrivateProfile::ReplacementsForTest();
    SaveAllDiagServiceSettings(path);
    // Hundreds of keys, one replacement of the file; a second save into the file it made, again one.
    EXPECT_EQ(platform::PrivateProfile::ReplacementsForTest() - before, 1);
    // Flipping bit 0 makes the second save differ from what the file holds, so it has something to
    // replace. The bit is flipped back afterwards.
    d->m_pISODiagSID10->m_bySubFunction ^= 0x01;
    SaveAllDiagServiceSettings(path);
    EXPECT_EQ(platform::PrivateProfile::ReplacementsForTest() - before, 2);
    d->m_pISODiagSID10->m_bySubFunction ^= 0x01;
    const QStringList sections = platform::PrivateProfile(path).GetSectionNames();
    const QStringList expected = {"DiagProtocol",
                                  "GlobalDiagSettings",
                                  "DEFAULT_ADDR_ID",
                                  "ClearDiagnosticInformationGM",
                                  "InitiateDiagnosticOperationGM",
                                  "ReadFailureRecordDataGM",
                                  "ReadDataByIdentifierGM",
                                  "ReturnToNormalModeGM",
                                  "ReadDataByParameterIdentifierGM",
                                  "ReadMemoryByAddressGM",
                                  "SecurityAccessGM",
                                  "DisableNormalCommunicationGM",
                                  "DynamicallyDefineMessageGM",
                                  "DefinePIDByAddressGM",
                                  "RequestDownloadGM",
                                  "TransferDataGM",
                                  "WriteDataByIdentifierGM",
                                  "ReportPrgmmingStateGM",
                                  "ProgrammingModeGM",
                                  "ReadDiagInfoGM",
                                  "ReadDataByPacketIdentifierGM",
                                  "DeviceControlGM",
                                  "ISO_DIAG_SID1",
                                  "ISO_DIAG_SID2",
                                  "ISODiagSID03",
                                  "ISODiagSID04",
                                  "ISO_DIAG_SID6",
                                  "ISODiagSID07",
                                  "ISO_DIAG_SID8",
                                  "ISO_DIAG_SID9",
                                  "ISODiagSID0A",
                                  "ISODiagnosticSessionControl",
                                  "ISOECUReset",
                                  "ISOClearDiagnosticInformation",
                                  "ISOReadDataByIdentifier",
                                  "ISOReadMemoryByAddress",
                                  "ISOReadScalingDataById",
                                  "ISOSecurityAccess",
                                  "ISOCommunicationControl",
                                  "ISOReadDataByPeriodicId",
                                  "ISOWriteDataById",
                                  "ISOSecuredDataTransmission",
                                  "ISOControlDTCSetting",
                                  "ISOResponceOnEvent",
                                  "ISOLinkControl",
                                  "ISOTesterPresent",
                                  "ISOAccessTimingParameter",
                                  "ISORequestTransferExit",
                                  "ISORoutineControl",
                                  "ISOTransferData",
                                  "ISOWriteMemoryByAddress",
                                  "ISORequestDownload",
                                  "ISORequestUpload",
                                  "ISODynamicallyDefineDataIdentifier",
                                  "ISOReadDTCInformation",
                                  "ISOInputOutputControlByIdentifier",
                                  "J1850_DIAG_SID5"};
    // Comparing whole lists fails on a section that is missing, added or moved. A new service with
    // a section of its own therefore needs an entry at its place above, and the spellings must
    // stay as they are because files already written use them.
    EXPECT_EQ(sections, expected);
}

TEST_F(ConfigFileTest, ServiceSectionsRoundTrip)
{
    const QString path = FilePath(QStringLiteral("s.cfg"));
    // Session control keeps its session type with bit 7; the request carries it.
    CISODiagSID10 *s10 = d->m_pISODiagSID10;
    // Bit 7 goes together with a response that is not required: 0x83 is session type 3 with bit 7
    // set, saved as "83" beside a ResponceRequired of "0".
    s10->m_bResponseRequired = 0;
    s10->m_bySubFunction = 0x83;
    s10->m_bTesterPresent = 1;
    // Tester present keeps its sub-function without bit 7.
    d->m_pISODiagSID3E->m_bResponseRequired = 0;
    d->m_pISODiagSID3E->m_bySubFunction = 0x80;
    d->m_pInitDiagOprn->m_bTesterPresent = 1;
    // The text is in the form of a list line, number first. After the load only the number before
    // the colon is in the request, as the byte 0x04.
    d->m_pInitDiagOprn->Settings().Find("DefaSubFunc")->text = QStringLiteral("04:EnableAllDTCs");
    // The first byte is not an identifier: the file counts the two after it, as SupID0 "0" and
    // SupID1 "20", and the load puts 0x01 in front again.
    d->m_pISODiagSID1->m_abSupReq = {0x01, 0x00, 0x20};
    SaveAllDiagServiceSettings(path);
    EXPECT_EQ(Value(path, "ISODiagnosticSessionControl", "DiagnosticSessionType"), QStringLiteral("83"));
    EXPECT_EQ(Value(path, "ISODiagnosticSessionControl", "ResponceRequired"), QStringLiteral("0"));
    EXPECT_EQ(Value(path, "ISOTesterPresent", "ZeroSubFunction"), QStringLiteral("00"));
    // Tester present has no tester-present option of its own, so no such key may be written for
    // it.
    EXPECT_EQ(Value(path, "ISOTesterPresent", "TesterPresent"), QStringLiteral("<missing>"));
    EXPECT_EQ(Value(path, "InitiateDiagnosticOperationGM", "TstrPrst"), QStringLiteral("1"));
    EXPECT_EQ(Value(path, "ISO_DIAG_SID1", "NumOfSupIds"), QStringLiteral("2"));
    EXPECT_EQ(Value(path, "ISO_DIAG_SID1", "SupID0"), QStringLiteral("0"));
    EXPECT_EQ(Value(path, "ISO_DIAG_SID1", "SupID1"), QStringLiteral("20"));

    // New objects start without the values set above, so what the checks find comes from the load.
    // The local s10 belongs to the old set and is not used from here on.
    DeleteDiagServiceObjects();
    CreateDiagServiceObjects();
    LoadAllDiagServiceSettings(path);
    EXPECT_EQ(d->m_pISODiagSID10->m_bySubFunction, 0x83);
    EXPECT_EQ(d->m_pISODiagSID10->m_bTesterPresent, 1u);
    EXPECT_EQ(d->m_pISODiagSID10->m_abPhysReqBytes, (std::vector<uint8_t>{0x10, 0x83}));
    // The functional form carries the same bytes behind a leading 0xFE, which makes it one byte
    // longer than the physical form.
    EXPECT_EQ(d->m_pISODiagSID10->m_abFuncReqBytes, (std::vector<uint8_t>{0xFE, 0x10, 0x83}));
    // The file holds "00" for this sub-function, yet bit 7 is back after the load, so it is not
    // taken from that key's text.
    EXPECT_EQ(d->m_pISODiagSID3E->m_bySubFunction, 0x80);
    EXPECT_EQ(d->m_pInitDiagOprn->m_bTesterPresent, 1u);
    EXPECT_EQ(d->m_pInitDiagOprn->m_abPhysicalBytes, (std::vector<uint8_t>{0x10, 0x04}));
    EXPECT_EQ(d->m_pISODiagSID1->m_abSupReq, (std::vector<uint8_t>{0x01, 0x00, 0x20}));
}

// Two steps: construction takes its values from the service INI, then a load from a file without
// the section replaces them with fixed defaults and does not fall back on the INI. The INI asks
// for service id 31, type 03 and no response, which gives 0x31 and 0x03 | 0x80 = 0x83; after the
// load the bytes are 0x10 and 0x01.
TEST_F(ConfigFileTest, LoadingWithoutTheServiceSectionGivesItsDefaults)
{
    WriteFile(QStringLiteral("VXISODiagConfig.ini"), "[ISODiagnosticSessionControl]\nServiceID=31\nResponceRequired=0\n"
                                                     "DiagnosticSessionType=03\n[ISO10-DiagnosticSessionType]\n"
                                                     "01=01:Default\n03=03:Extended\n7F=7F:Last\n");
    platform::PrivateProfile::ClearCache();
    DeleteDiagServiceObjects();
    CreateDiagServiceObjects();
    CISODiagSID10 *s10 = d->m_pISODiagSID10;
    // From the service INI: the bit-7 rule, the INI's service id and the list lines in key order.
    EXPECT_EQ(s10->m_abPhysReqBytes, (std::vector<uint8_t>{0x31, 0x83}));
    EXPECT_EQ(s10->m_astrSubFunctions, QStringList({"01:Default", "03:Extended", "7F:Last"}));
    s10->LoadConfig(FilePath(QStringLiteral("empty.cfg")));
    EXPECT_EQ(s10->m_bTesterPresent, 0u);
    EXPECT_EQ(s10->m_bResponseRequired, 1u);
    EXPECT_EQ(s10->m_abPhysReqBytes, (std::vector<uint8_t>{0x10, 0x01}));
    EXPECT_EQ(s10->m_FunctionalRequest.nLength, s10->m_PhysicalRequest.nLength + 1);
}

TEST_F(ConfigFileTest, TheGlobalTesterPresentOptionReachesEveryServiceWithAFlag)
{
    SetTesterPresentOnAllServices(1);
    EXPECT_EQ(d->m_pISODiagSID22->m_bTesterPresent, 1u);
    EXPECT_EQ(d->m_pInitDiagOprn->m_bTesterPresent, 1u);
    EXPECT_EQ(d->m_pISODiagSID9->m_bTesterPresent, 1u);
    // A null flag marks a service without the option, and setting the option on all services has
    // to pass over it.
    EXPECT_EQ(d->m_pISODiagSID3E->TesterPresentFlag(), nullptr);
    SetTesterPresentOnAllServices(0);
    EXPECT_EQ(d->m_pReadDtByPktId->m_bTesterPresent, 0u);
}

// The INI and the configuration file name the same setting differently: DTCSetType against
// DTCSettingType, and section ISOReadScalingDataByIdentifier against ISOReadScalingDataById. Using
// one spelling for both would lose the value on one side.
TEST_F(ConfigFileTest, ServiceIniKeysThatDifferFromTheConfigurationKeys)
{
    WriteFile(QStringLiteral("VXISODiagConfig.ini"), "[ISOControlDTCSetting]\nDTCSetType=02\n"
                                                     "[ISOReadScalingDataByIdentifier]\nRecordDataIdentifier=F190\n");
    platform::PrivateProfile::ClearCache();
    DeleteDiagServiceObjects();
    CreateDiagServiceObjects();
    EXPECT_EQ(d->m_pISODiagSID85->m_bySubFunction, 0x02);
    // The identifier text waits for a load to enter the request.
    EXPECT_EQ(d->m_pISODiagSID24->m_abPhysReqBytes, (std::vector<uint8_t>{0x24, 0x00, 0x00}));
    const QString path = FilePath(QStringLiteral("k.cfg"));
    // The save carries the identifier text from the INI into the configuration file, and the load
    // then splits F190 into the request bytes 0xF1 and 0x90.
    d->m_pISODiagSID24->SaveConfig(path);
    d->m_pISODiagSID24->LoadConfig(path);
    EXPECT_EQ(d->m_pISODiagSID24->m_abPhysReqBytes, (std::vector<uint8_t>{0x24, 0xF1, 0x90}));
    d->m_pISODiagSID85->SaveConfig(path);
    // Written without a leading zero, although the INI had "02".
    EXPECT_EQ(Value(path, "ISOControlDTCSetting", "DTCSettingType"), QStringLiteral("2"));
}

TEST_F(ConfigFileTest, AFreshProgramSavesTheGoldenFileInOnePassAsKeyByKey)
{
    // Puts the program into its starting state first, since the reference file describes exactly
    // that state.
    SetUpDiagnosticDefaults();
    const QString batched = FilePath(QStringLiteral("batched.cfg"));
    const QString keyByKey = FilePath(QStringLiteral("keys.cfg"));
    const int before = platform::PrivateProfile::ReplacementsForTest();
    SaveAllDiagServiceSettings(batched);
    EXPECT_EQ(platform::PrivateProfile::ReplacementsForTest() - before, 1);
    // The same writes one key at a time, each replacing the file.
    d->m_pBaseService->SaveGlobalSettings(keyByKey);
    ForEachDiagService([&](CCanDiagServs *s) { s->SaveConfig(keyByKey); });
    // The starting count was taken before the batched save, so its one replacement is included
    // here.
    EXPECT_GT(platform::PrivateProfile::ReplacementsForTest() - before, 100);
    QFile a(batched), b(keyByKey), golden(QStringLiteral(TAVORLIN_FIXTURE_DIR "/fresh-program.cfg"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray bytes = a.readAll();
    EXPECT_EQ(bytes, b.readAll());
    // A reference file that cannot be opened counts as empty. The test then fails in the
    // comparison and still writes the actual bytes, which an assertion on opening would prevent.
    const QByteArray expected = golden.open(QIODevice::ReadOnly) ? golden.readAll() : QByteArray();
    if (bytes != expected) {
        // Written beside the reference file so the two can be compared; the reference itself is
        // never overwritten by the test.
        QFile out(QStringLiteral(TAVORLIN_FIXTURE_DIR "/fresh-program.cfg.actual"));
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
    }
    EXPECT_EQ(bytes, expected);
    // [DEFAULT_ADDR_ID] has a line for every channel.
    EXPECT_EQ(platform::PrivateProfile(batched).GetSectionKeys(QStringLiteral("DEFAULT_ADDR_ID")).size(), 12);
}

// The value is read as hexadecimal and must lie in 1 to 12: "C" is 12 and accepted, "D" is 13 and
// refused. A refused value leaves the channel in use unchanged.
TEST_F(ConfigFileTest, TheConfigurationFileTakesOnlyALogicalChannelOneToTwelve)
{
    struct Case {
        const char *value;
        uint8_t channel;
    };
    for (const Case &c :
         {Case{"0", 7}, Case{"D", 7}, Case{"FF", 7}, Case{"107", 7}, Case{"zz", 7}, Case{"C", 12}, Case{"3", 3}}) {
        const QString path = FilePath(QStringLiteral("ch.cfg"));
        WriteFile(QStringLiteral("ch.cfg"), QByteArray("[GlobalDiagSettings]\nDiagChannel=") + c.value + "\n");
        // Both channels start at 7, so a refusal shows as 7 in each, and an accepted value has to
        // reach both.
        d->m_nDiagChannel = 7;
        d->m_nActiveDiagChannel = 7;
        d->m_pBaseService->LoadGlobalSettings(path);
        EXPECT_EQ(d->m_nDiagChannel, c.channel) << c.value;
        EXPECT_EQ(d->m_nActiveDiagChannel, c.channel) << c.value;
    }
    // Without [DiagProtocol] the protocol is empty: no identifier test accepts a frame.
    d->m_strDiagProtocol = QStringLiteral("CAN - STD");
    // Reuses the file of the last case, which holds a DiagChannel but no protocol section.
    d->m_pBaseService->LoadGlobalSettings(FilePath(QStringLiteral("ch.cfg")));
    EXPECT_TRUE(d->m_strDiagProtocol.isEmpty());
    EXPECT_FALSE(CCanDiagServs::IsDiagRequestId(0x7DF));
}

TEST_F(ConfigFileTest, TheResponseIdentifiersOfEveryBlockRoundTrip)
{
    const QString path = FilePath(QStringLiteral("blocks.cfg"));
    // Gives each of the sixteen words a value of its own that also tells its place: row 2, word 3
    // is 0x200 + 0x30 + 1 = 0x231. The defaults would not do, since rows 2 and 4 share theirs, as
    // do rows 3 and 5.
    for (int row = 2; row < 6; ++row)
        for (int w = 0; w < 4; ++w)
            d->m_aIdBlock[row][w] = uint32_t(0x100 * row + 0x10 * w + 1);
    d->m_pBaseService->SaveGlobalSettings(path);
    // The added 1 keeps every expected value above zero, so a word the load skips stays 0 and is
    // reported with its row and index.
    for (int row = 2; row < 6; ++row)
        for (int w = 0; w < 4; ++w)
            d->m_aIdBlock[row][w] = 0;
    d->m_pBaseService->LoadGlobalSettings(path);
    for (int row = 2; row < 6; ++row)
        for (int w = 0; w < 4; ++w)
            EXPECT_EQ(d->m_aIdBlock[row][w], uint32_t(0x100 * row + 0x10 * w + 1)) << row << " " << w;
}
