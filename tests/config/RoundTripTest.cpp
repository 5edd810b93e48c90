// Every settings element saved and loaded again, one case a family: the CAN card families and their tables, the
// J1850, LIN and IO modules, the three trigger groups, the responder lines, the buffer, the global options and the
// frame colours. Each case sets what differs from the start values, saves, resets the program, (edits the text,)
// loads and checks what came back and what the file said.
#include "ConfigTestSupport.h"

#include "ParamCases.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/FrRespLine.h"
#include "database/DbMgr.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/BufferConfiguration.h"
#include "app/MonitoringFlags.h"
#include "platform/ProgramGlobals.h"

#include <QRegularExpression>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using config_test::LoadBytes;
using config_test::Save;

// Refers straight into the singleton, so what a case's set step writes here is what the save
// reads, and the same call after the load shows what the load stored.
ChannelHwConfig &Hw()
{
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
}

// The object that holds Hw()'s block as well as the triggers, the J1939 flags, the DCX header
// modes and a few global options.
COzmGlobalsMgr &Store()
{
    return *COzmGlobalsMgr::GetInstance();
}

// The AdvancedConfiguration element of channel index c, with its children.
QString AdvancedOf(const QByteArray &saved, int c)
{
    // ChannelAvailable must follow the index directly, which passes over the LIN emulation's
    // Channel elements: they carry the same index but go on with EmulationConfigured. The first
    // alternative takes an element without children, since [^>]* cannot run past the end of its
    // tag. The second runs lazily to the first closing tag, across lines because the dot matches
    // everything.
    const QRegularExpression re(
        QStringLiteral("<Channel index=\"%1\" ChannelAvailable[^>]*>\\s*(<AdvancedConfiguration[^>]*/>|"
                       "<AdvancedConfiguration.*?</AdvancedConfiguration>)")
            .arg(c),
        QRegularExpression::DotMatchesEverythingOption);
    // Without a match the result is an empty string, on which a check that some text is absent
    // also passes. Pair such a check with one that expects a text of the same element.
    return re.match(QString::fromUtf8(saved)).captured(1);
}

// One row of kCases. The functions take no state from the row: they work on the program's globals,
// set before the save and check after the load.
struct RoundTripCase : testing_support::NamedCase {
    std::function<void()> set;
    // Gets the text as the save wrote it, even when edit changed what was loaded. Checks on the
    // text therefore test the writer, checks on the globals the reader.
    std::function<void(const QByteArray &saved)> check;
    std::function<QByteArray(QByteArray)> edit = nullptr; // the file as the case loads it (none: as saved)
};

class RoundTrip : public ConfigFileTest, public ::testing::WithParamInterface<RoundTripCase> {};

// The order carries the proof: set, save, reset, load, check. A value found in the globals
// afterwards can only be a start value or one the load put there, which is why the cases choose
// values that differ from the start values.
TEST_P(RoundTrip, ReadsBackWhatWasSaved)
{
    const RoundTripCase &c = GetParam();
    c.set();
    const QByteArray saved = Save();
    // Without the reset each check on the globals would find what set had left there and pass even
    // if the load read nothing.
    ResetProgramGlobalsForTest();
    CDbMgr::GetInstance()->InitSlotNames(12);
    // An ASSERT, so a load that fails ends the case here instead of adding a row of failures from
    // check.
    ASSERT_EQ(LoadBytes(c.edit ? c.edit(saved) : saved), kConfigLoaded);
    c.check(saved);
}

// The channel is a 0-based index, so index 4 is the channel a case name calls 5. The module name
// set here decides which tables and attributes the save uses for the channel; the card type byte
// is not touched.
void Card(int channel, const char *module)
{
    TheApp().m_astrCardTypeName[channel] = QString::fromLatin1(module);
}

// Register bytes and bit-timing fields are given values that do not belong together. On an
// SJA1000, 0x1C in BTR1 would mean segments 12 and 1, while the fields say 5 and 2, so a save that
// worked the fields out from the bytes would be caught.
void SjaChannel(uint32_t hexBase)
{
    Card(0, "VX-CAN-SJA1000");
    Hw().abBtr0_Sja[0] = 0x03;
    Hw().abBtr1_Sja[0] = 0x1C;
    Hw().abBtrHexBase[0] = hexBase;
    // Slot 2 is the SJA1000's place in the table order, the same number as its table in
    // kCanModules, not a channel. The third, fourth and fifth values come back as SEG1 5, SEG2 2
    // and BRP 1.
    TheApp().m_aBitTimingFields[2] = BitTimingFields{0, 0, 5, 2, 1, 0, 0};
}

// The number base changes nothing but the Base attribute: the registers and fields are expected in
// hexadecimal for both bases, in lower case and without leading zeros, so 0x03 is written as 0x3.
void SjaChecks(const QByteArray &saved, uint32_t hexBase)
{
    const QString adv = AdvancedOf(saved, 0);
    EXPECT_TRUE(adv.contains(QStringLiteral("BTR0=\"0x3\" BTR1=\"0x1c\" SEG1=\"0x5\" SEG2=\"0x2\" BRP=\"0x1\" "
                                            "SJW=\"0x0\" SAMP=\"0x0\"")))
        << adv.toStdString();
    EXPECT_TRUE(adv.contains(hexBase != 0 ? QStringLiteral("Base=\"Hex\"") : QStringLiteral("Base=\"Dec\"")));
    EXPECT_TRUE(adv.contains(QStringLiteral("SJA100ConfigurationMode")));
    EXPECT_EQ(Hw().abBtr0_Sja[0], 3u);
    // 28 is 0x1C: the text 0x1c has to be read as hexadecimal whichever base the channel shows.
    EXPECT_EQ(Hw().abBtr1_Sja[0], 28u);
    EXPECT_EQ(Hw().abBtrHexBase[0], hexBase);
    const BitTimingFields &f = TheApp().m_aBitTimingFields[2];
    EXPECT_EQ(f.SEG1, 5u);
    EXPECT_EQ(f.SEG2, 2u);
    EXPECT_EQ(f.BRP, 1u);
}

// Two channels of the IO card, with their own interval texts in the file: the later one is in force.
QByteArray TwoIoIntervals(QByteArray text)
{
    // Both channels write the same text because the interval is one setting of the whole program,
    // which is 100 in this case. Two different texts can therefore only come from an edit.
    const QByteArray written = "IOInterval=\"100\"";
    const int first = int(text.indexOf(written));
    const int second = int(text.indexOf(written, first + 1));
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
    // The later place is replaced first. 1250 is one character longer than 100, and a change at
    // the back leaves the offset of the earlier place valid.
    text.replace(second, written.size(), "IOInterval=\"1250\"");
    text.replace(first, written.size(), "IOInterval=\"700\"");
    return text;
}

// The CAN module names with the tables each one keeps its settings in: the bit-timing table (in the order of
// BtrTables), the controller family, the rate table the load copies the channel rate into (0 none, 1 single wire,
// 2 dual wire, 3 fault tolerant) and the attributes only some modules write.
struct CanModule {
    const char *name;
    // Index 0 to 7 into both lists of BtrTables. Two pairs share a table: 82527SW with 82527FT
    // (1), and Dual Wire CAN with CAN-FD (5).
    int table;
    // True: the operation control value belongs in abSjaOpCtrlReg; false: in abCanOpCtrlReg.
    bool sja;
    // Used directly as the index into RateTables, where slot 0 is a null pointer.
    int rate;
    // What the saved element must show. CanModulesSet switches all three settings on for every
    // channel, so a false here means that the module leaves the attribute out although the setting
    // is on.
    bool termination, loadResistance, sjaMode;
};
// A row's position is also its channel index. CanModulesSet and CanModulesCheck both count to ten,
// so a row added here needs both loops changed, and the start values must not equal the values the
// new channel gets.
const CanModule kCanModules[] = {
    {"VX-CAN-82527", 0, false, 0, false, false, false},  {"VX-CAN-82527SW", 1, false, 0, false, true, false},
    {"VX-CAN-82527FT", 1, false, 0, true, false, false}, {"VX-CAN-SJA1000", 2, true, 0, false, false, true},
    {"VX-CAN-SJA1000SW", 3, true, 0, false, true, true}, {"VX-CAN-SJA1000FT", 4, true, 0, true, false, true},
    {"Dual Wire CAN", 5, true, 2, false, false, true},   {"Single Wire CAN", 6, true, 1, false, true, true},
    {"Fault Tolerant CAN", 7, true, 3, true, false, true}, {"CAN-FD", 5, true, 2, false, false, true},
};

// Returns the BTR1 tables for second, else the BTR0 tables, both in the order that
// CanModule::table counts. A change of order in one list has to be made in the other and in
// kCanModules too. The pointers lead into the live settings, so writing through them sets the
// program.
std::vector<uint32_t *> BtrTables(bool second)
{
    ChannelHwConfig &h = Hw();
    if (second)
        return {h.abBtr1_82527, h.abBtr1_82527Sw, h.abBtr1_Sja,   h.abBtr1_SjaSw,
                h.abBtr1_SjaFt, h.abBtr1_NewDw,   h.abBtr1_NewSw, h.abBtr1_NewFt};
    return {h.abBtr0_82527, h.abBtr0_82527Sw, h.abBtr0_Sja,   h.abBtr0_SjaSw,
            h.abBtr0_SjaFt, h.abBtr0_NewDw,   h.abBtr0_NewSw, h.abBtr0_NewFt};
}

// The null in slot 0 keeps the other indexes equal to CanModule::rate. Callers start at 1 and must
// not read through slot 0.
std::vector<double *> RateTables()
{
    return {nullptr, Hw().adBitRateSw, Hw().adBitRateNewDw, Hw().adBitRateFt};
}

// Module c on channel c, each setting only in the module's own table, with values of its own.
void CanModulesSet()
{
    // Each value contains the channel number, so a value in a wrong slot shows. Channel 3 gets
    // BTR0 0x33, BTR1 0x73, control 0x53 and rate 23.25.
    for (int c = 0; c < 10; ++c) {
        const CanModule &m = kCanModules[c];
        Card(c, m.name);
        // The other seven tables keep their start values at this channel, which lets the check
        // tell the module's own table from a neighbour's.
        BtrTables(false)[size_t(m.table)][c] = uint32_t(0x30 + c);
        BtrTables(true)[size_t(m.table)][c] = uint32_t(0x70 + c);
        (m.sja ? Hw().abSjaOpCtrlReg : Hw().abCanOpCtrlReg)[c] = uint8_t(0x50 + c);
        // Set in the general channel rate only. The rate tables by wire type are left alone here,
        // so a rate found there after the load was copied by the load. Quarters are exact in
        // binary, even as float, and can be compared for equality.
        Hw().adBitRate[c] = 20.25 + c;
        // These three go on for all ten channels, whatever the module, so that the module name
        // alone decides which attributes appear.
        Hw().abSjaTrm[c] = 1;
        Hw().abLoadResistance[c] = 1;
        Hw().abSjaMode[c] = 1;
    }
}

void CanModulesCheck(const QByteArray &saved)
{
    for (int c = 0; c < 10; ++c) {
        const CanModule &m = kCanModules[c];
        const QString adv = AdvancedOf(saved, c);
        SCOPED_TRACE(m.name);
        // The numbers are formatted in base 16 without padding, for channel 3 BTR0="0x33"
        // BTR1="0x73".
        EXPECT_TRUE(adv.contains(QStringLiteral("BTR0=\"0x%1\" BTR1=\"0x%2\"").arg(0x30 + c, 0, 16).arg(0x70 + c, 0, 16)))
            << adv.toStdString();
        // Looks at this channel's slot in all eight tables. Modules that share a table do not
        // disturb each other, as they sit on different channels: Dual Wire CAN uses slot 6 of
        // table 5, CAN-FD slot 9.
        for (int k = 0; k < 8; ++k) {
            if (k == m.table) {
                EXPECT_EQ(BtrTables(false)[size_t(k)][c], uint32_t(0x30 + c));
                EXPECT_EQ(BtrTables(true)[size_t(k)][c], uint32_t(0x70 + c));
            } else {
                // Holds only while no table starts out with 0x30 to 0x39 at these channels. A new
                // start value in that range would fail here without any fault in the load.
                EXPECT_NE(BtrTables(false)[size_t(k)][c], uint32_t(0x30 + c)) << "table " << k;
            }
        }
        EXPECT_EQ((m.sja ? Hw().abSjaOpCtrlReg : Hw().abCanOpCtrlReg)[c], uint8_t(0x50 + c));
        // The register of the other controller family must not receive the value as well.
        EXPECT_NE((m.sja ? Hw().abCanOpCtrlReg : Hw().abSjaOpCtrlReg)[c], uint8_t(0x50 + c));
        // Starts at 1 because slot 0 is null. For a module with rate 0 no r matches, so all three
        // tables must be without the channel's rate.
        for (int r = 1; r < 4; ++r) {
            if (r == m.rate)
                EXPECT_EQ(RateTables()[size_t(r)][c], 20.25 + c);
            else
                EXPECT_NE(RateTables()[size_t(r)][c], 20.25 + c) << "rate table " << r;
        }
        // Comparing with the flag tests both directions: the attribute has to be there for a
        // module that writes it and missing for one that does not.
        EXPECT_EQ(adv.contains(QStringLiteral("Termination=\"1\"")), m.termination);
        EXPECT_EQ(adv.contains(QStringLiteral("TurnsOnLoadResistance=\"true\"")), m.loadResistance);
        EXPECT_EQ(adv.contains(QStringLiteral("SJA100ConfigurationMode=")), m.sjaMode);
    }
}

// Sixteen functional identifiers and sixteen functional reads on the HBCC channel 8, then a seventeenth of each
// written into the file.
void SixteenHbccRecords()
{
    // Fills the lists to the sixteen records the reader takes. The identifiers run from 0x10 to
    // 0x1F, the reads from 0x40 to 0x4F and their data from 0x80 to 0x8F, so the last record of
    // each list can be found by its text.
    Card(8, "VX-HBCC");
    Hw().abHbccFuncIdCnt[8] = 16;
    Hw().abHbccFuncReadIdCnt[8] = 16;
    for (uint32_t k = 0; k < 16; ++k) {
        Hw().aanHbccFunctionalId[8][k] = 0x10 + k;
        Hw().aanHbccFunctionalReadId[8][k] = 0x40 + k;
        Hw().aanHbccFunctionalReadData[8][k] = 0x80 + k;
    }
}

QByteArray SeventeenthHbccRecords(QByteArray text)
{
    // The records of k = 15: 0x10 + 15 is 0x1f, 0x40 + 15 is 0x4f and 0x80 + 15 is 0x8f. The
    // closing slash right after the Id keeps the first text from matching a read, which goes on
    // with Data.
    const QByteArray lastId = "<Record Id=\"0x1f\"/>";
    const QByteArray lastRead = "<Record Id=\"0x4f\" Data=\"0x8f\"/>";
    // replace() changes every occurrence, so exactly one must exist, or the edit would add more
    // than one record or none.
    EXPECT_EQ(text.count(lastId), 1);
    EXPECT_EQ(text.count(lastRead), 1);
    // Placed behind the last record, the added one is the seventeenth in file order, the one the
    // reader has to drop.
    text.replace(lastId, lastId + "<Record Id=\"0x77\"/>");
    text.replace(lastRead, lastRead + "<Record Id=\"0x78\" Data=\"0x79\"/>");
    return text;
}

// The counts must stay at 16 and the sixteenth records must survive: the surplus record may
// neither raise the count nor overwrite the last slot.
void SixteenHbccRecordsChecks(const QByteArray &)
{
    EXPECT_EQ(Hw().abHbccFuncIdCnt[8], 16u);
    EXPECT_EQ(Hw().abHbccFuncReadIdCnt[8], 16u);
    EXPECT_EQ(Hw().aanHbccFunctionalId[8][15], 0x1Fu);
    EXPECT_EQ(Hw().aanHbccFunctionalReadId[8][15], 0x4Fu);
    EXPECT_EQ(Hw().aanHbccFunctionalReadData[8][15], 0x8Fu);
    // Nothing of the seventeenth records lands in the next channel's tables.
    EXPECT_NE(Hw().aanHbccFunctionalId[9][0], 0x77u);
    EXPECT_NE(Hw().aanHbccFunctionalReadId[9][0], 0x78u);
    EXPECT_NE(Hw().aanHbccFunctionalReadData[9][0], 0x79u);
}

// The inner braces of a row fill the NamedCase base with the case's name; then come set, check
// and, where the file is to be changed before the load, edit. The rows hold functions, so nothing
// here touches the program's globals until the test body calls them.
const RoundTripCase kCases[] = {
    {{"SJA1000 in hex base"}, [] { SjaChannel(1); }, [](const QByteArray &s) { SjaChecks(s, 1); }},
    {{"SJA1000 in decimal base"}, [] { SjaChannel(0); }, [](const QByteArray &s) { SjaChecks(s, 0); }},
    {{"82527SW with load resistance, 82527FT with termination: one table"},
     [] {
         Card(2, "VX-CAN-82527SW");
         Card(3, "VX-CAN-82527FT");
         // Both modules write to the same table but in different slots, so neither value may
         // replace the other.
         Hw().abBtr0_82527Sw[2] = 0x11;
         Hw().abBtr0_82527Sw[3] = 0x22;
         // Each channel gets just the setting its module writes. The check then looks for the
         // other module's attribute as well and expects it to be missing.
         Hw().abLoadResistance[2] = 1;
         Hw().abSjaTrm[3] = 1;
         Hw().abCanErrRepLev[2] = 6;
     },
     [](const QByteArray &s) {
         const QString sw = AdvancedOf(s, 2), ft = AdvancedOf(s, 3);
         EXPECT_TRUE(sw.contains(QStringLiteral("TurnsOnLoadResistance=\"true\"")));
         EXPECT_FALSE(sw.contains(QStringLiteral("Termination")));
         EXPECT_TRUE(ft.contains(QStringLiteral("Termination=\"1\"")));
         EXPECT_FALSE(ft.contains(QStringLiteral("TurnsOnLoadResistance")));
         EXPECT_FALSE(sw.contains(QStringLiteral("SJA100ConfigurationMode")));
         EXPECT_FALSE(ft.contains(QStringLiteral("SJA100ConfigurationMode")));
         EXPECT_EQ(Hw().abBtr0_82527Sw[2], 0x11u);
         EXPECT_EQ(Hw().abBtr0_82527Sw[3], 0x22u);
         EXPECT_EQ(Hw().abLoadResistance[2], 1u);
         EXPECT_EQ(Hw().abSjaTrm[3], 1u);
         EXPECT_EQ(Hw().abCanErrRepLev[2], 6u);
     }},
    {{"CAN-FD shares the dual-wire tables, J1939 on channel 5"},
     [] {
         Card(4, "Dual Wire CAN");
         Card(6, "CAN-FD");
         // No table carries CAN-FD in its name: its registers and rate are expected in the
         // dual-wire ones, at its own channel.
         Hw().abBtr0_NewDw[4] = 0x41;
         Hw().abBtr0_NewDw[6] = 0x45;
         Hw().adBitRate[4] = 125.0;
         Hw().adBitRate[6] = 500.0;
         // Sets the flag but not the channel mask. The mask checked later, 0x10, is bit 4 for
         // channel index 4 and has to be built by the load.
         Store().m_abJ1939Channel[4] = 1;
     },
     [](const QByteArray &s) {
         EXPECT_TRUE(AdvancedOf(s, 4).contains(QStringLiteral("Protocol=\"J1939\"")));
         EXPECT_TRUE(AdvancedOf(s, 6).contains(QStringLiteral("Protocol=\"CAN-EXT\"")));
         EXPECT_EQ(Hw().abBtr0_NewDw[4], 0x41u);
         EXPECT_EQ(Hw().abBtr0_NewDw[6], 0x45u);
         EXPECT_EQ(Hw().adBitRateNewDw[4], 125.0);
         EXPECT_EQ(Hw().adBitRateNewDw[6], 500.0);
         EXPECT_EQ(Store().m_abJ1939Channel[4], 1u);
         EXPECT_EQ(Store().m_abJ1939Channel[6], 0u);
         EXPECT_EQ(Store().m_nJ1939ChannelMask, 0x10u);
     }},
    {{"Single Wire and Fault Tolerant each take their own channel rate"},
     [] {
         Card(5, "Single Wire CAN");
         Card(7, "Fault Tolerant CAN");
         Hw().adBitRate[5] = 47.5;
         Hw().adBitRate[7] = 76.5;
     },
     [](const QByteArray &) {
         EXPECT_EQ(Hw().adBitRateSw[5], 47.5);
         EXPECT_EQ(Hw().adBitRateFt[7], 76.5);
         // Crosswise: the rate of one wire type must not turn up in the table of the other.
         EXPECT_NE(Hw().adBitRateSw[7], 76.5);
         EXPECT_NE(Hw().adBitRateFt[5], 47.5);
     }},
    {{"each CAN module name keeps its settings in its own tables"}, CanModulesSet, CanModulesCheck},
    {{"HBCC with three ids and no reads"},
     [] {
         Card(8, "VX-HBCC");
         // The count decides how many identifiers are written. The count of reads is left alone,
         // which gives the empty list the check looks for.
         Hw().abHbccFuncIdCnt[8] = 3;
         for (uint32_t k = 0; k < 3; ++k)
             Hw().aanHbccFunctionalId[8][k] = 0x10 + k;
         Hw().abHbccBusRateIndex[8] = 2;
         Hw().adBitRate[8] = 41.6;
     },
     [](const QByteArray &s) {
         const QString adv = AdvancedOf(s, 8);
         // Functional reads begin with the same text, so three matches also mean that no read was
         // written.
         EXPECT_EQ(adv.count(QStringLiteral("<Record Id=")), 3);
         EXPECT_TRUE(adv.contains(QStringLiteral("<FunctionalRead/>"))) << adv.toStdString();
         EXPECT_TRUE(adv.contains(QStringLiteral("BusRate=\"41.6(Kbps)\"")));
         EXPECT_EQ(Hw().abHbccFuncIdCnt[8], 3u);
         EXPECT_EQ(Hw().aanHbccFunctionalId[8][0], 0x10u);
         EXPECT_EQ(Hw().aanHbccFunctionalId[8][2], 0x12u);
         EXPECT_EQ(Hw().abHbccFuncReadIdCnt[8], 0u);
         EXPECT_EQ(Hw().abHbccBusRateIndex[8], 2u);
         // 41.6 has no exact binary form, hence the comparison as float. The set step did not fill
         // this table: the load takes the value from the channel rate.
         EXPECT_FLOAT_EQ(float(Hw().adHbccBusRate[8]), 41.6f);
     }},
    {{"HBCC functional reads in hex, node mode"},
     [] {
         Card(8, "VX-HBCC");
         Hw().abHbccFuncReadIdCnt[8] = 2;
         Hw().aanHbccFunctionalReadId[8][0] = 0x31;
         Hw().aanHbccFunctionalReadData[8][0] = 0x1A;
         Hw().aanHbccFunctionalReadId[8][1] = 0x42;
         Hw().aanHbccFunctionalReadData[8][1] = 0x2B;
         // Mode 1 is written as the word Node and has to come back as 1.
         Hw().abHbccMode[8] = 1;
         Hw().abHbccNodeId[8] = 0x5C;
         Hw().abHbccBusRateIndex[8] = 3;
         Hw().adBitRate[8] = 83.2;
     },
     [](const QByteArray &s) {
         const QString adv = AdvancedOf(s, 8);
         EXPECT_TRUE(adv.contains(QStringLiteral("<Record Id=\"0x31\" Data=\"0x1a\"/>"))) << adv.toStdString();
         EXPECT_TRUE(adv.contains(QStringLiteral("<Record Id=\"0x42\" Data=\"0x2b\"/>")));
         EXPECT_TRUE(adv.contains(QStringLiteral("BusRate=\"83.2(Kbps)\" ChannelMode=\"Node\" NodeId=\"0x5c\"")));
         EXPECT_EQ(Hw().abHbccFuncReadIdCnt[8], 2u);
         EXPECT_EQ(Hw().aanHbccFunctionalReadId[8][0], 0x31u);
         EXPECT_EQ(Hw().aanHbccFunctionalReadData[8][0], 0x1Au);
         EXPECT_EQ(Hw().aanHbccFunctionalReadId[8][1], 0x42u);
         EXPECT_EQ(Hw().aanHbccFunctionalReadData[8][1], 0x2Bu);
         EXPECT_EQ(Hw().abHbccMode[8], 1u);
         EXPECT_EQ(Hw().abHbccNodeId[8], 0x5Cu);
         EXPECT_EQ(Hw().abHbccBusRateIndex[8], 3u);
         EXPECT_EQ(Hw().adHbccBusRate[8], double(83.2f)); // the channel rate, as the reader takes it
     }},
    {{"HBCC reads sixteen functional identifiers and reads, no seventeenth"}, SixteenHbccRecords,
     SixteenHbccRecordsChecks, SeventeenthHbccRecords},
    {{"DCX filter data 1_2_255"},
     [] {
         Card(9, "VX-DCX");
         Hw().abIfrConfigured[9] = 1;
         Hw().awIfrFilterDataLength[9] = 3;
         // 255 is the largest byte. The list is written in decimal, joined by underscores and
         // without padding, as 1_2_255.
         const uint8_t bytes[3] = {1, 2, 255};
         std::memcpy(Hw().aabIfrFilterData[9], bytes, 3);
         Hw().awMessageLength[9] = 7;
         Hw().awNormalisationBit[9] = 1;
         Store().m_anDcxHeaderMode[9] = 1;
         Hw().abDcxBusRateIndex[9] = 0;
     },
     [](const QByteArray &s) {
         const QString adv = AdvancedOf(s, 9);
         EXPECT_TRUE(adv.contains(QStringLiteral("IFRFilterDataLength=\"3\" IFRFilterData=\"1_2_255\"")))
             << adv.toStdString();
         // A list that was not set is still written, with length 0 and an empty text, rather than
         // left out.
         EXPECT_TRUE(adv.contains(QStringLiteral("IFRDataLength=\"0\" IFRData=\"\"")));
         EXPECT_EQ(Hw().abIfrConfigured[9], 1u);
         EXPECT_EQ(Hw().awIfrFilterDataLength[9], 3u);
         EXPECT_EQ(Hw().aabIfrFilterData[9][0], 1u);
         EXPECT_EQ(Hw().aabIfrFilterData[9][2], 255u);
         EXPECT_EQ(Hw().awMessageLength[9], 7u);
         EXPECT_EQ(Hw().awNormalisationBit[9], 1u);
         EXPECT_EQ(Store().m_anDcxHeaderMode[9], 1u);
         EXPECT_EQ(Hw().abDcxBusRateIndex[9], 0u);
     }},
    {{"DCX: each IFR list with its own length, every field its own value"},
     [] {
         Card(9, "VX-DCX");
         Hw().adBitRate[9] = 41.6;
         Hw().abDcxBusRateIndex[9] = 1;
         Store().m_anDcxHeaderMode[9] = 3;
         Hw().abIfrConfigured[9] = 0;
         Hw().awNormalisationBit[9] = 1;
         Hw().awMessageLength[9] = 11;
         // Three different lengths, 3, 2 and 4, and separate number ranges for the lists, so a
         // length or a list that went to the wrong field shows.
         Hw().awIfrFilterDataLength[9] = 3;
         Hw().awIfrFilterMaskLength[9] = 2;
         Hw().awIfrDataLength[9] = 4;
         const uint8_t data[3] = {21, 22, 23}, mask[2] = {31, 32}, ifr[4] = {41, 42, 43, 44};
         std::memcpy(Hw().aabIfrFilterData[9], data, 3);
         std::memcpy(Hw().aabIfrFilterMask[9], mask, 2);
         std::memcpy(Hw().aabIfrData[9], ifr, 4);
     },
     [](const QByteArray &s) {
         const QString adv = AdvancedOf(s, 9);
         // Still two numbers, because the text is the one from before the edit that lengthens the
         // mask.
         EXPECT_TRUE(adv.contains(QStringLiteral("IFRFilterMaskLength=\"2\" IFRFilterMask=\"31_32\"")))
             << adv.toStdString();
         EXPECT_EQ(Hw().adDcxBusRate[9], double(41.6f)); // the channel rate, as the reader takes it
         EXPECT_EQ(Hw().abDcxBusRateIndex[9], 1u);
         EXPECT_EQ(Store().m_anDcxHeaderMode[9], 3u);
         EXPECT_EQ(Hw().abIfrConfigured[9], 0u);
         EXPECT_EQ(Hw().awNormalisationBit[9], 1u);
         EXPECT_EQ(Hw().awMessageLength[9], 11u);
         EXPECT_EQ(Hw().awIfrFilterDataLength[9], 3u);
         EXPECT_EQ(Hw().awIfrFilterMaskLength[9], 2u);
         EXPECT_EQ(Hw().awIfrDataLength[9], 4u);
         // Each expected array is one byte longer than its list, and the extra 0 proves that the
         // slot behind the list was not written. For the mask this is the real test: the loaded
         // text goes on with 33 and 34, but the length 2 must stop the reader after 32.
         const uint8_t data[4] = {21, 22, 23, 0}, mask[3] = {31, 32, 0}, ifr[5] = {41, 42, 43, 44, 0};
         EXPECT_EQ(std::memcmp(Hw().aabIfrFilterData[9], data, 4), 0);
         EXPECT_EQ(std::memcmp(Hw().aabIfrFilterMask[9], mask, 3), 0);
         EXPECT_EQ(std::memcmp(Hw().aabIfrData[9], ifr, 5), 0);
     },
     // A list takes as many numbers as its own length says, not as the text holds.
     [](QByteArray text) { return text.replace("IFRFilterMask=\"31_32\"", "IFRFilterMask=\"31_32_33_34\""); }},
    {{"VX-LIN-08 bit timing only, LIN with monitor mode, file and schedule"},
     [] {
         Card(10, "VX-LIN-08");
         Card(11, "LIN");
         for (int c : {10, 11}) {
             Hw().abBtr0_Lin[c] = 0xB1;
             Hw().abBtr1_Lin[c] = 0x28;
         }
         Hw().abLinMode[10] = 0;
         Hw().abLinMode[11] = 1;
         Hw().adBitRate[10] = 0.0; // no rate: the LIN rate stays
         TheApp().m_aLinEmulation[11].LDFFile = QStringLiteral("/data/body.ldf");
         TheApp().m_aLinEmulation[11].SelectedSchedule = QStringLiteral("Fast");
         Hw().adBitRate[11] = 19.2;
     },
     [](const QByteArray &s) {
         // Compared as a whole and not by contains, so any attribute beyond the two registers
         // would fail.
         EXPECT_EQ(AdvancedOf(s, 10), QStringLiteral("<AdvancedConfiguration BTR0=\"0xb1\" BTR1=\"0x28\"/>"));
         EXPECT_TRUE(AdvancedOf(s, 11).contains(
             QStringLiteral("MonitorMode=\"Emulation\" LDFFile=\"/data/body.ldf\" Schedule=\"Fast\"")));
         EXPECT_EQ(Hw().abBtr0_Lin[10], 0xB1u);
         EXPECT_EQ(Hw().abBtr1_Lin[11], 0x28u);
         EXPECT_EQ(Hw().abLinMode[11], 1u);
         EXPECT_EQ(TheApp().m_aLinEmulation[11].LDFFile, QStringLiteral("/data/body.ldf"));
         EXPECT_EQ(TheApp().m_aLinEmulation[11].SelectedSchedule, QStringLiteral("Fast"));
         // The channel rate is in kbit/s and the LIN rate in bit/s: 19.2 times 1000 gives 19200.
         EXPECT_EQ(Hw().anLinBaud[11], 19200u);
         // Channel 10 was saved with rate 0.0, so the value from the reset must remain instead of
         // becoming 0.
         EXPECT_EQ(Hw().anLinBaud[10], 10417u);
     }},
    {{"two IO channels: the later one is in force"},
     [] {
         Card(1, "VX_IO_DIG-PIC");
         Card(7, "VX_IO_DIG-PIC");
         g_bDig1Checked = 1;
         // One text for both IO channels. The save writes it twice, which TwoIoIntervals relies on
         // to find its two places.
         TheApp().m_strIoCardBytes = QStringLiteral("100");
         TheApp().m_bIoCard = 1;
         TheApp().m_bIoCombination = 1;
     },
     [](const QByteArray &) {
         // The 700 of channel index 1 is read as well but replaced by the later channel's 1250.
         EXPECT_EQ(TheApp().m_strIoCardBytes, QStringLiteral("1250"));
         // Low byte first: 0xE2 is 226, and 4 times 256 plus 226 is 1250.
         EXPECT_EQ(TheApp().m_abIoCardBytes[0], 0xE2u); // 1250 is 04E2
         EXPECT_EQ(TheApp().m_abIoCardBytes[1], 0x04u);
         EXPECT_EQ(g_bDig1Checked, 1u);
         EXPECT_EQ(g_bDig2Checked, 0u);
         EXPECT_EQ(TheApp().m_bIoCard, 1u);
         EXPECT_EQ(TheApp().m_bIoCombination, 1u);
     },
     TwoIoIntervals},
    {{"a trigger of each group"},
     [] {
         TriggerSettings &t = Store().m_TriggerSettings;
         // The count must match the records filled below, and it must come back as 3.
         t.nConfiguredTriggerCount = 3;
         t.nCommandNo = 0x47;
         TriggerRecord *r = Store().m_aTriggers;
         // The types are 0, 3 and 1, one for each group and not in ascending order. The check
         // expects every trigger in its old slot, so a load that sorted them by type would fail.
         r[0].TriggerType = 0;
         std::strcpy(r[0].TriggerName, "frame");
         r[0].FrameCondition.ChannelId = 2;
         r[0].FrameCondition.FrameId = 0x1A3;
         r[0].FrameCondition.FrameBits[32] = 2;
         r[0].FrameCondition.NibbleOperator[20] = 4;
         r[1].TriggerType = 3;
         std::strcpy(r[1].TriggerName, "event");
         r[1].EventId = 9;
         r[1].ChannelId = 4;
         r[1].OtherEvent = 1;
         r[1].OtherEventId = 0x3C;
         r[2].TriggerType = 1;
         std::strcpy(r[2].TriggerName, "value");
         r[2].EngVal.ChannelId = 5;
         r[2].EngVal.ValueType = 1;
         // Both limits are exact as float, so they survive the six decimals of the text, such as
         // 12.500000, and can be compared for equality.
         r[2].EngVal.TriggerOnRangeLowerLimit = -2.5f;
         r[2].EngVal.TriggerOnRangeUpperLimit = 12.5f;
         std::strcpy(r[2].EngVal.Unit, "rpm");
         r[2].EngVal.EngValTrigger_DatabaseUsed = 1;
     },
     [](const QByteArray &s) {
         EXPECT_TRUE(s.contains("CommandNo=\"0x47\""));
         EXPECT_TRUE(s.contains("TriggerOnRangeUpperLimit=\"12.500000\""));
         const TriggerRecord *r = Store().m_aTriggers;
         EXPECT_EQ(Store().m_TriggerSettings.nConfiguredTriggerCount, 3u);
         EXPECT_STREQ(r[0].TriggerName, "frame");
         EXPECT_EQ(r[0].FrameCondition.ChannelId, 2u);
         EXPECT_EQ(r[0].FrameCondition.FrameId, 0x1A3u);
         EXPECT_EQ(r[0].FrameCondition.FrameBits[32], 2u);
         EXPECT_EQ(r[0].FrameCondition.NibbleOperator[20], 4u);
         EXPECT_EQ(r[1].TriggerType, 3u);
         EXPECT_EQ(r[1].EventId, 9u);
         EXPECT_EQ(r[1].ChannelId, 4u);
         EXPECT_EQ(r[1].OtherEvent, 1u);
         EXPECT_EQ(r[1].OtherEventId, 0x3Cu);
         EXPECT_EQ(r[2].TriggerType, 1u);
         EXPECT_EQ(r[2].EngVal.ChannelId, 5u);
         EXPECT_EQ(r[2].EngVal.ValueType, 1u);
         EXPECT_EQ(r[2].EngVal.TriggerOnRangeLowerLimit, -2.5f);
         EXPECT_STREQ(r[2].EngVal.Unit, "rpm");
         EXPECT_EQ(r[2].EngVal.EngValTrigger_DatabaseUsed, 1u);
     }},
    {{"29 responder cells: two whole lines"},
     [] {
         // A line has 14 cells, so 29 cells are two lines and one cell over. That last one, c28,
         // must not reach the file.
         QStringList cells;
         for (int k = 0; k < 29; ++k)
             cells << QStringLiteral("c%1").arg(k);
         cells[12] = QStringLiteral("1"); // first line bit level
         cells[13] = QStringLiteral("1");
         cells[26] = QStringLiteral("0"); // second line nibble level, decimal
         // The second line starts at cell 14, so cells 26 and 27 are its cells 12 and 13, the same
         // two that 12 and 13 are in the first line.
         cells[27] = QStringLiteral("0");
         g_astrFrRespImage = cells;
     },
     [](const QByteArray &s) {
         EXPECT_TRUE(s.contains("<FrameResponder NoOfFrames=\"2\">"));
         EXPECT_FALSE(s.contains("c28"));
         const QStringList &cells = g_astrFrRespImage;
         // An ASSERT, because the checks below read up to cell 27.
         ASSERT_EQ(cells.size(), 28);
         EXPECT_EQ(cells[0], QStringLiteral("c0"));
         EXPECT_EQ(cells[9], QStringLiteral("c9"));
         EXPECT_EQ(cells[10], QStringLiteral("c10"));
         // Cell 12 of a line decides which of its cells 10 and 11 is carried. The first line has 1
         // there and keeps c10 while cell 11 comes back empty; the second has 0 and keeps c25, its
         // cell 11, while cell 24 comes back empty.
         EXPECT_TRUE(cells[11].isEmpty());
         EXPECT_EQ(cells[13], QStringLiteral("1"));
         EXPECT_TRUE(cells[24].isEmpty());
         EXPECT_EQ(cells[25], QStringLiteral("c25"));
         EXPECT_EQ(cells[26], QStringLiteral("0"));
         EXPECT_EQ(cells[27], QStringLiteral("0"));
     }},
    {{"buffer of 1000 thousand frames, triggered"},
     [] {
         TheApp().m_nBufferSizeK = 1000;
         TheApp().m_bBufferFillClear = 1;
         g_bBufferConfigured = 1;
         // The storage mode is held as two texts that must be opposite. The file has a single
         // StorageMode for them, and the load has to set both again.
         g_BufferSettings.strContinuous = QStringLiteral("0");
         g_BufferSettings.strTriggered = QStringLiteral("1");
         Store().m_bPromptSaveBuffer = 1;
     },
     [](const QByteArray &s) {
         EXPECT_TRUE(s.contains("BufferSize=\"1000KFrames\""));
         EXPECT_TRUE(s.contains("StorageMode=\"Triggered\" BufferFillMode=\"Clear\" PromptStatus=\"true\""));
         EXPECT_EQ(TheApp().m_nBufferSizeK, 1000u);
         EXPECT_EQ(TheApp().m_bBufferFillClear, 1u);
         EXPECT_EQ(g_BufferSettings.strTriggered, QStringLiteral("1"));
         EXPECT_EQ(g_BufferSettings.strContinuous, QStringLiteral("0"));
         // Not set before the save: the load derives it from the storage mode.
         EXPECT_EQ(Store().m_bTriggeredCapture, 1u);
         EXPECT_EQ(Store().m_bPromptSaveBuffer, 1u);
     }},
    {{"every global option away from its start value"},
     [] {
         CTavorlinApp &app = TheApp();
         CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
         app.m_bEnableFiltering = 1;
         app.m_bProgramBlocksEnabled = 1;
         app.m_bResponderEnabled = 1;
         // Options that start switched on are set to 0 here, the others to 1 or to a number of
         // their own, so no start value can pass for a loaded one.
         Store().m_bErrorReporting = 0;
         app.m_bGmModeNextStart = 0;
         TheAppFrame().m_nStatisticsInterval = 9;
         diag->m_nProtocolMode = 1;
         diag->m_bEnableTesterPresent = 1;
         diag->m_nTstrPrstTime = 2500;
         diag->m_nGlobalPadding = 0xAA;
         Store().m_strDefaultFolder = QStringLiteral("/home/user/configs");
     },
     [](const QByteArray &s) {
         // One mode number is written as two opposite flags: mode 1 means GMLAN false and ISO
         // true.
         EXPECT_TRUE(s.contains("GMLANDiagnostics=\"false\" ISODiagnostics=\"true\""));
         // Padding is written in decimal, unlike the registers: 0xAA is 170.
         EXPECT_TRUE(s.contains("GlobalPadding=\"170\""));
         const CTavorlinApp &app = TheApp();
         const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
         EXPECT_EQ(app.m_bEnableFiltering, 1u);
         EXPECT_EQ(app.m_bProgramBlocksEnabled, 1u);
         EXPECT_EQ(app.m_bResponderEnabled, 1u);
         EXPECT_EQ(Store().m_bErrorReporting, 0u);
         EXPECT_EQ(app.m_bGmModeNextStart, 0u);
         EXPECT_EQ(TheAppFrame().m_nStatisticsInterval, 9u);
         EXPECT_EQ(diag->m_nProtocolMode, 1u);
         EXPECT_EQ(diag->m_bEnableTesterPresent, 1u);
         EXPECT_EQ(diag->m_nTstrPrstTime, 2500u);
         EXPECT_EQ(diag->m_nGlobalPadding, 0xAAu);
         EXPECT_EQ(Store().m_strDefaultFolder, QStringLiteral("/home/user/configs"));
     }},
    {{"every frame colour; the ninth is not carried"},
     [] {
         // Each slot gets its own multiple of 0x010203, which is 66051. Up to the eighth no byte
         // overflows into the next, as 3 times 8 is 24. The ninth colour is neither set nor
         // checked.
         for (int e = 0; e < 8; ++e)
             CViewMgr::GetInstance()->m_aFrameColors[e] = 0x010203u * uint32_t(e + 1);
     },
     [](const QByteArray &s) {
         // The multiples show which slot each attribute takes, and it is not simply the file
         // order: TriggerTx is 5 times 66051 and so slot 4, while WakeupTx is 3 times 66051 and so
         // slot 2.
         EXPECT_TRUE(s.contains("NormalTx=\"66051\" NormalRx=\"132102\" TriggerTx=\"330255\" TriggerRx=\"396306\" "
                                "WakeupTx=\"198153\" WakeupRx=\"264204\" RemReqtTx=\"462357\" RemReqtRx=\"528408\""));
         const CViewMgr *views = CViewMgr::GetInstance();
         for (int e = 0; e < 8; ++e)
             EXPECT_EQ(views->m_aFrameColors[e], 0x010203u * uint32_t(e + 1)) << e;
     }},
};

INSTANTIATE_TEST_SUITE_P(Elements, RoundTrip, ::testing::ValuesIn(kCases), testing_support::CaseName());

} // namespace
