// The UEF parser on small hand-written files: the first line, comments, key matching, value and key readers,
// frame names, subnets, diagnostic identifiers, device signals and their copies, long lines and numbers.
#include "app/TavorlinApp.h"
#include "app/ImportProgress.h"
#include "database/import/UefImport.h"
#include "framework/OzmGlobalsMgr.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using testing_support::Messages;

namespace {

// gtest builds a new fixture object for each test, so the folder and the importer start fresh
// there. Several Parse calls inside one test share m_uef, and many tests use this to see what an
// earlier parse leaves behind. The objects behind COzmGlobalsMgr::GetInstance(), TheApp() and
// Messages() do not belong to the fixture.
class UefParserTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on without
    // a folder to write into.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Parses the text as a file; the result of the parse.
    int Parse(const QByteArray &text)
    {
        // Every call writes the same file name. Truncate drops the text of the call before, so a
        // shorter second file does not end in the tail of a longer first one.
        const QString path = m_dir.filePath(QStringLiteral("in.uef"));
        QFile file(path);
        // The ASSERT_ macros return without a value and so cannot stand in a function that returns
        // int; hence EXPECT_ here.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        // QFile buffers its writes. Closing it puts all bytes on disk before ParseFile opens the
        // same path through a handle of its own.
        file.close();
        return m_uef.ParseFile(path);
    }

    QTemporaryDir m_dir;
    // Its record lists are read directly by the tests after a parse. They are replaced by the next
    // Parse, so references taken into them must not be used past that call.
    CUefImport m_uef;
};

// The first content line a parse insists on. The texts below start with it unless the first line
// itself is under test. Constants built from it must stay below it in this file, since
// namespace-scope objects are initialised in the order of their definitions.
const QByteArray kHead = "GeneratedOn = 12/01/2004\n";

TEST_F(UefParserTest, TheFirstContentLineMustNameGeneratedOn)
{
    EXPECT_EQ(Parse("\n   \n// a comment\n/* another\nGeneratedOn = 12/01/2004\nSignalID = 3\n"), 1);
    EXPECT_EQ(m_uef.m_aSignals.size(), 1u);
    EXPECT_TRUE(Messages().Requests().isEmpty());

    // GeneratedOn is present here but comes second, which is not enough. The result is 0, and the
    // signal read by the parse above is gone too, so a refused file leaves no records of an
    // earlier one.
    EXPECT_EQ(Parse("Version = 2.6\nGeneratedOn = 12/01/2004\nSignalID = 3\n"), 0);
    EXPECT_EQ(Messages().Texts(), QStringList{"Invalid Uef file. Conversion process will be terminated."});
    EXPECT_TRUE(m_uef.m_aSignals.empty());

    // Empties the recorder, so that the count of 1 below is the message of the next parse alone.
    Messages().Clear();
    // Blanks before the marker: not a comment, so the first content line.
    EXPECT_EQ(Parse("  // indented\n" + kHead), 0);
    EXPECT_EQ(Messages().Count(), 1);
    // "generatedon" is another word.
    EXPECT_EQ(Parse("generatedon = 1\n"), 0);
}

TEST_F(UefParserTest, AMissingFileIsReported)
{
    // The result is 0 as for an invalid file; the two cases differ in the text shown to the user.
    EXPECT_EQ(m_uef.ParseFile(m_dir.filePath(QStringLiteral("none.uef"))), 0);
    EXPECT_EQ(Messages().Texts(), QStringList{"Could not open the selected file. Database will not be generated."});
}

TEST_F(UefParserTest, AnIndentedCommentIsReadAsAKeyLine)
{
    ASSERT_EQ(Parse(kHead + "MessageID = 1\n   // MessageStartBitPos(3) = 7\n/* MessageStartBitPos(4) = 8\n"), 1);
    ASSERT_EQ(m_uef.m_aMessages.size(), 1u);
    ASSERT_EQ(m_uef.m_aMessages[0].aSignalPos.size(), 1u);
    EXPECT_EQ(m_uef.m_aMessages[0].aSignalPos[0].lStartBitPos, 3);
    EXPECT_EQ(m_uef.m_aMessages[0].aSignalPos[0].ulSignalId, 7u);
}

TEST_F(UefParserTest, SignalKeysFillTheSignalOpenedLast)
{
    // Keys apply to the signal of the latest SignalID line. The long name before the first one has
    // no signal to go to and is dropped. Of the seven identifier-like lines, "signalid = 99" opens
    // nothing because keys are matched with case, and the stray long name opens nothing either,
    // which leaves five signals.
    ASSERT_EQ(Parse(kHead + "SignalLongName = before any signal\n"
                            "SignalID = 12.9\n"
                            "SignalLongName = \"Engine speed with a rather long name beyond fifty chars\" // note\n"
                            "SignalShortName = ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\n"
                            "SignalLength = 16\n"
                            "SignalDataType = UNM\n"
                            "SignalEncapsulated = Y\n"
                            "SignalEncapsulated = N\n"
                            "SignalComment = a // b\n"
                            "SignalNumericUnits = \"rpm\"\n"
                            "SignalNumericResolution = 0.125\n"
                            "SignalNumericOffset = -40 // degrees\n"
                            "SignalState($1F) = On\n"
                            "SignalState(1F) = Zero\n"
                            "SignalStateX($a) = Ten\n"
                            "signalid = 99\n"
                            "SignalUserComment = ignored\n"
                            "SignalID = 16777217\n"
                            "SignalDataType = asc\n"
                            "SignalID = 5\nSignalDataType = PKT\n"
                            "SignalID = 6\nSignalDataType = UCD\n"
                            "SignalID = 7\nSignalDataType = SNM\n"),
              1);
    ASSERT_EQ(m_uef.m_aSignals.size(), 5u);
    const SignalsInfo &s = m_uef.m_aSignals[0];
    // "12.9" is no whole number: no identifier is taken from it, and the signal is marked to be left out.
    EXPECT_EQ(s.ulSignalId, 0u);
    EXPECT_TRUE(s.bNumberUnread);
    // Names are cut to the length of their field: 50 characters for the long name and 25 for the
    // short one, which ends at Y. The blank at the end of the long name stays, so trimming comes
    // before the cut. The quotes and the note behind the name are gone.
    EXPECT_EQ(s.szLongName, QStringLiteral("Engine speed with a rather long name beyond fifty "));
    EXPECT_EQ(s.szShortName, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    EXPECT_EQ(s.ulLength, 16u);
    // The data type is a number: UNM gives 8 and SNM gives 3. PKT and UCD give -1, which is
    // distinct from the 0 of a type whose text was not recognised, such as the lower-case "asc"
    // below.
    EXPECT_EQ(s.lDataType, 8);
    EXPECT_EQ(s.bEncapsulated, 1u) << "N leaves the flag as it was";
    // The text "a // b" loses everything from the "//" on, even in a comment field, and then the
    // blank before it.
    EXPECT_EQ(s.szComment, QStringLiteral("a"));
    EXPECT_EQ(s.szNumericUnits, QStringLiteral("rpm"));
    EXPECT_FLOAT_EQ(s.fResolution, 0.125F);
    EXPECT_FLOAT_EQ(s.fOffset, -40.0F);
    // A state whose value cannot be read still gets its entry, with the text as written and the
    // reason in its read member. Code that goes through the states has to look at read before it
    // uses lValue.
    ASSERT_EQ(s.aStates.size(), 3u);
    EXPECT_EQ(s.aStates[0].read, ValueRead::Taken);
    EXPECT_EQ(s.aStates[0].lValue, 0x1F);
    EXPECT_EQ(s.aStates[0].szText, QStringLiteral("On"));
    EXPECT_EQ(s.aStates[1].read, ValueRead::NotANumber) << "no $: no value";
    EXPECT_EQ(s.aStates[1].szWritten, QStringLiteral("1F"));
    EXPECT_EQ(s.aStates[2].read, ValueRead::Taken);
    EXPECT_EQ(s.aStates[2].lValue, 0xA);
    // Whole numbers are read exactly: 2^24 + 1 stays itself.
    EXPECT_EQ(m_uef.m_aSignals[1].ulSignalId, 16777217u);
    EXPECT_EQ(m_uef.m_aSignals[1].lDataType, 0) << "case counts";
    EXPECT_EQ(m_uef.m_aSignals[1].fResolution, 1.0F) << "the default";
    EXPECT_EQ(m_uef.m_aSignals[2].lDataType, -1);
    EXPECT_EQ(m_uef.m_aSignals[3].lDataType, -1);
    EXPECT_EQ(m_uef.m_aSignals[4].lDataType, 3);
}

TEST_F(UefParserTest, ByteOrdersAreComparedWithCase)
{
    // The byte order results live in this shared object and not in the importer, so each check
    // below sees what the latest parse put there.
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The same name given twice is no mixture. The next two parses differ from it first in the
    // word and then only in its case, and both count as mixed.
    ASSERT_EQ(Parse(kHead + "SignalID = 1\nSignalByteOrder = Motorola\nSignalID = 2\nSignalByteOrder = Motorola\n"), 1);
    EXPECT_EQ(store->m_bByteOrderGiven, 1u);
    EXPECT_EQ(store->m_strImportByteOrder, QStringLiteral("Motorola"));
    EXPECT_EQ(store->m_bMixedByteOrder, 0u);
    ASSERT_EQ(Parse(kHead + "SignalID = 1\nSignalByteOrder = Motorola\nSignalID = 2\nSignalByteOrder = Intel\n"), 1);
    EXPECT_EQ(store->m_bMixedByteOrder, 1u);
    ASSERT_EQ(Parse(kHead + "SignalID = 1\nSignalByteOrder = Motorola\nSignalID = 2\nSignalByteOrder = MOTOROLA\n"), 1);
    EXPECT_EQ(store->m_bMixedByteOrder, 1u);
    // A file without any SignalByteOrder line has to clear both flags the parse before it had set.
    // Otherwise its signals would be taken for mixed.
    ASSERT_EQ(Parse(kHead + "SignalID = 1\n"), 1);
    EXPECT_EQ(store->m_bByteOrderGiven, 0u) << "each parse starts afresh";
    EXPECT_EQ(store->m_bMixedByteOrder, 0u);
    // These two are set by every parse, even by this one with a single bare signal.
    EXPECT_EQ(store->m_bFormatOnlyOptions, 1u);
    EXPECT_EQ(store->m_bDbcImport, 1u);
}

TEST_F(UefParserTest, MessagesTakeNamesIdentifiersSubnetsAndPositions)
{
    // Four frames, each for its own set of rules. The first has an embedded identifier and an
    // ordinary CAN identifier. The second gives its embedded identifier before a diagnostic CAN
    // identifier. The third has the largest 11-bit identifier, 7FF, and the fourth the first value
    // beyond it.
    ASSERT_EQ(Parse(kHead + "MessageID = 1\n"
                            "MessageSubnet = HS\n"
                            "MessageCANID = $1C5 // engine\n"
                            "MessageName = \"Engine  Speed Data\"\n"
                            "MessageEmbeddedID = $12\n"
                            "MessageStartBitPos(12) = 3\n"
                            "MessageStartBitPos(4)(5) = 4\n"
                            "MessagePadToEnd = Y\n"
                            "MessageFormat = CAN Standard\n"
                            "MessageID = 2\n"
                            "MessageSubnet = ls\n"
                            "MessageEmbeddedID = $5\n"
                            "MessageCANID = $7E8\n"
                            "MessageName = ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn\n"
                            "MessageShortName = Short\n"
                            "MessageStartBitPos(8) = 1\n"
                            "MessageID = 3\n"
                            "MessageSubnet = hs\n"
                            "MessageCANID = $7FF\n"
                            "MessageName = Last\n"
                            "MessageID = 4\n"
                            "MessageCANID = 800\n" // no "$": 0
                            "MessageCANID = $800\n"
                            "MessageName = Ext\n"),
              1);
    ASSERT_EQ(m_uef.m_aMessages.size(), 4u);
    const MessagesInfo &a = m_uef.m_aMessages[0];
    EXPECT_EQ(a.ulCanId, 0x1C5u);
    // The run of two blanks becomes one, and the CAN identifier is added in hexadecimal, so that
    // equal names on different identifiers stay apart.
    EXPECT_EQ(a.szName, QStringLiteral("Engine Speed Data_1C5"));
    // Without a MessageShortName line the short name is the finished long name, suffix included.
    // The second frame gives its own, which is taken without a suffix.
    EXPECT_EQ(a.szShortName, a.szName);
    // Subnet numbers count from 1 and fit the places in m_astrSubnetNames below: HS is 1 and LS is
    // 2. Case does not matter here, since "ls" is stored as LS and "hs" joins HS. A frame without
    // a subnet line has 0.
    EXPECT_EQ(a.ulSubnet, 1u);
    EXPECT_EQ(a.bEmbeddedId, 1u);
    EXPECT_EQ(a.bDiagnostic, 0u);
    ASSERT_EQ(a.aEmbeddedIds.size(), 1u);
    EXPECT_EQ(a.aEmbeddedIds[0].ulValue, 0x12u);
    // Once a frame has an embedded identifier, its positions are stored under that identifier and
    // the frame's own list stays empty. Code that looks for a signal has to search both places.
    ASSERT_EQ(a.aEmbeddedIds[0].aSignalPos.size(), 2u);
    EXPECT_TRUE(a.aSignalPos.empty());
    EXPECT_EQ(a.aEmbeddedIds[0].aSignalPos[0].lStartBitPos, 12);
    EXPECT_EQ(a.aEmbeddedIds[0].aSignalPos[0].lStartBitPosAlt, 12);
    // Two pairs of parentheses give two readings of one key: the first pair alone is 4, and the
    // digits of both pairs joined are 45. With a single pair, as in (12), the two readings agree.
    EXPECT_EQ(a.aEmbeddedIds[0].aSignalPos[1].lStartBitPos, 4);
    EXPECT_EQ(a.aEmbeddedIds[0].aSignalPos[1].lStartBitPosAlt, 45);
    EXPECT_EQ(a.bPadToEnd, 1u);
    EXPECT_EQ(a.szFormat, QStringLiteral("CAN Standard"));

    const MessagesInfo &diag = m_uef.m_aMessages[1];
    EXPECT_EQ(diag.ulCanId, 0x7E8u);
    EXPECT_EQ(diag.bDiagnostic, 1u);
    // The flag stays set although the list is emptied, so it does not tell whether aEmbeddedIds
    // has an entry. Test the list before taking its first element.
    EXPECT_EQ(diag.bEmbeddedId, 1u);
    EXPECT_TRUE(diag.aEmbeddedIds.empty()) << "a diagnostic identifier drops the embedded identifiers";
    ASSERT_EQ(diag.aSignalPos.size(), 1u) << "its positions go to its own list";
    // The name is shortened before the suffix is added, so the identifier is never what gets cut:
    // 35 characters of the name and 4 of "_7E8" make 39.
    EXPECT_EQ(diag.szName, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghi_7E8"));
    EXPECT_EQ(diag.szShortName, QStringLiteral("Short"));
    EXPECT_EQ(diag.ulSubnet, 2u);

    EXPECT_EQ(m_uef.m_aMessages[2].szName, QStringLiteral("Last_7FF"));
    EXPECT_EQ(m_uef.m_aMessages[2].ulSubnet, 1u);
    // Identifiers up to 7FF are written with three digits and larger ones with eight, padded with
    // zeros. The line "800" without a "$" did no lasting harm, as the later "$800" replaced its 0.
    EXPECT_EQ(m_uef.m_aMessages[3].szName, QStringLiteral("Ext_00000800"));
    EXPECT_EQ(m_uef.m_aMessages[3].ulSubnet, 0u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_astrSubnetNames, (QStringList{"HS", "LS"}));
    // One more than the number of names: four MessageName lines plus 1. The MessageShortName line
    // adds nothing.
    EXPECT_EQ(m_uef.m_nStepCount, 5);
}

TEST_F(UefParserTest, EveryPositionOfAMessageGoesUnderItsFirstEmbeddedIdentifier)
{
    // Position 17 is written after the second embedded identifier, but it is stored under the
    // first. The list of the second stays empty, so order in the file does not tell where a
    // position ends up.
    ASSERT_EQ(Parse(kHead + "SignalID = 4\nSignalLongName = Four\n"
                            "MessageID = 6\nMessageCANID = $2A0\n"
                            "MessageEmbeddedID = $21\nMessageStartBitPos(9) = 3\n"
                            "MessageEmbeddedID = $43\nMessageStartBitPos(17) = 4\n"
                            "DeviceName = Ecu\nTxSignalID = 4\nTxSignalMessage = 6\n"),
              1);
    ASSERT_EQ(m_uef.m_aMessages.size(), 1u);
    const MessagesInfo &m = m_uef.m_aMessages[0];
    ASSERT_EQ(m.aEmbeddedIds.size(), 2u);
    EXPECT_EQ(m.aEmbeddedIds[1].ulValue, 0x43u);
    EXPECT_TRUE(m.aEmbeddedIds[1].aSignalPos.empty());
    const std::vector<SignalPosInfo> &under = m.aEmbeddedIds[0].aSignalPos;
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(under[0].lStartBitPos, 9);
    EXPECT_EQ(under[1].lStartBitPos, 17);
    EXPECT_EQ(under[1].ulSignalId, 4u);
    EXPECT_TRUE(m.aSignalPos.empty());
    // The device finds the signal under that identifier.
    ASSERT_EQ(m_uef.m_aVirtDevs.size(), 1u);
    ASSERT_EQ(m_uef.m_aVirtDevs[0].aSignals.size(), 1u);
    const VirtDevSignalInfo &d = m_uef.m_aVirtDevs[0].aSignals[0];
    EXPECT_EQ(d.bEmbedded, 1u);
    EXPECT_EQ(d.ulEmbeddedId, 0x21u);
    // Bit 17 lies in byte 17 / 8 = 2. The start bit counts from the other end of the byte: 17 % 8
    // = 1, and 7 - 1 = 6.
    EXPECT_EQ(d.ulBitPos, 17u);
    EXPECT_EQ(d.ulStartByte, 2u);
    EXPECT_EQ(d.ulStartBit, 6u);
}

// Records what the parse shows of its progress, in order.
class RecordingProgress : public IImportProgress {
public:
    // Each call becomes one entry in a single list, so a comparison checks the order between
    // different kinds of call as well as their arguments. Captions and statuses are stored as bare
    // text and cannot be told apart in it.
    void SetRange(int lower, int upper) override { m_events << QStringLiteral("range %1 %2").arg(lower).arg(upper); }
    void SetStep(int step) override { m_events << QStringLiteral("step size %1").arg(step); }
    void SetPos(int position) override { m_events << QStringLiteral("pos %1").arg(position); }
    int Pos() const override { return 0; }
    void StepIt() override { m_events << QStringLiteral("step"); }
    void SetCaption(const QString &caption) override { m_events << caption; }
    void SetStatus(const QString &status) override { m_events << status; }
    bool HasWindow() const override { return true; }
    void End(bool) override {}
    QStringList m_events;
};

TEST_F(UefParserTest, TheSignalAndFramePhasesFillBarsOfTheirOwnLength)
{
    // 6000 bytes: a signal phase of 6000 / 1500 = 4 steps and a frame phase of 6000 / 1000 = 6.
    QByteArray text = kHead + "SignalID = 1\nMessageID = 2\nMessageCANID = $100\n";
    // Pads the file with comment lines, which hold no keys and so cause no steps. The head is 72
    // bytes long; 19 lines of 303 bytes bring it to 5829, and the last line takes the remaining
    // 171. The 3 stands for the two slashes and the line end.
    while (text.size() < 6000)
        text += "//" + QByteArray(std::min<qsizetype>(300, 6000 - text.size() - 3), 'x') + "\n";
    // The bar lengths follow from the file size, so the padding must hit it exactly. A remainder
    // of 1 or 2 bytes could not be filled by a line of at least 3, and a longer head text could
    // bring that about.
    ASSERT_EQ(text.size(), 6000);
    RecordingProgress progress;
    // The importer holds a plain pointer to this local object. It is set back to null after the
    // parse, because the importer belongs to the fixture and outlives the test body.
    m_uef.m_pProgress = &progress;
    ASSERT_EQ(Parse(text), 1);
    m_uef.m_pProgress = nullptr;
    const QString step = QStringLiteral("step");
    QStringList expected{"range 0 4", "step size 1", "pos 0", "Parsing Signal Information...",
                         "UEF File Conversion..."};
    // Each phase steps once for its one record and is then filled up: 1 + 3 = 4 for the signals
    // and 1 + 5 = 6 for the frames. However few records a file has, each bar reaches its end
    // before the next phase begins.
    expected << step;                                     // the signal
    expected << step << step << step;                     // filled at the first message
    expected << "range 0 6" << "step size 1" << "pos 0" << "Parsing Frame Information...";
    expected << step;                                     // the CAN identifier
    expected << step << step << step << step << step;     // filled at the end
    expected << "Building Tavorlin database...";
    EXPECT_EQ(progress.m_events, expected);
}

TEST_F(UefParserTest, TheConversionBarHasOneStepPerFrameAndDeviceName)
{
    ASSERT_EQ(Parse(kHead + "SignalID = 1\nSignalLongName = One\nSignalLength = 8\nSignalDataType = UNM\n"
                            "MessageID = 2\nMessageSubnet = HS\nMessageCANID = $100\nMessageName = A\n"
                            "MessageStartBitPos(0) = 1\n"
                            "MessageID = 3\nMessageSubnet = HS\nMessageCANID = $200\nMessageName = B\n"
                            "DeviceName = Ecu\n"),
              1);
    // Two frame names and one device name make 3, and the count starts at 1.
    ASSERT_EQ(m_uef.m_nStepCount, 4);
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    RecordingProgress progress;
    // Attached only after the parse, so the list begins with the calls of RunImport and holds none
    // of the parse's own.
    m_uef.m_pProgress = &progress;
    // The result is left unread: the test is about how the bar is set up, which comes before the
    // frames and devices are written.
    m_uef.RunImport(m_dir.filePath(QStringLiteral("car.mdb")));
    m_uef.m_pProgress = nullptr;
    // The bar runs from 0 to the step count less one.
    ASSERT_GE(progress.m_events.size(), 5);
    EXPECT_EQ(progress.m_events.mid(0, 5), (QStringList{"range 0 3", "step size 1", "pos 0", "UEF File Conversion...",
                                                        "Building Tavorlin database..."}));
}

TEST_F(UefParserTest, DiagnosticIdentifiersAreTheirRanges)
{
    // The values sit on the edges of the ranges, where a wrong comparison shows: 240 to 25F, 5E8
    // to 5EF and 7E0 to 7EF are tested from both sides. For 540 to 55F and 640 to 65F only the
    // first and last values inside are tested.
    const std::pair<uint32_t, bool> cases[] = {{0x23F, false}, {0x240, true}, {0x25F, true}, {0x260, false},
                                               {0x540, true},  {0x55F, true}, {0x640, true}, {0x65F, true},
                                               {0x7DF, false}, {0x7E0, true}, {0x7EF, true}, {0x7F0, false},
                                               {0x5E7, false}, {0x5E8, true}, {0x5EF, true}, {0x5F0, false}};
    for (const auto &[id, diagnostic] : cases)
        EXPECT_EQ(CUefImport::IsDiagnosticId(id), diagnostic) << std::hex << id;
}

TEST_F(UefParserTest, ReadersOfValuesAndKeys)
{
    // A whole number is all of the value's text: no first digits of "42abc", no exponent, no wrap past 32 bits.
    struct IntCase {
        const char16_t *text;
        uint32_t value;
        bool whole;
    };
    // 4294967295 is the largest value of 32 bits. 4294967304 is 2^32 + 8 and would come out as 8
    // if it wrapped. The last entry has two full-width digits, which Unicode counts as digits but
    // this format does not. Everything that is not whole gives 0, so only the flag tells it from a
    // real 0.
    const IntCase ints[] = {{u"  42 // c", 42u, true},  {u"0", 0u, true},          {u"4294967295", 4294967295u, true},
                            {u"  42abc", 0u, false},     {u"x", 0u, false},        {u"1e3", 0u, false},
                            {u"4294967296", 0u, false},  {u"4294967304", 0u, false}, {u"-1", 0u, false},
                            {u"0x10", 0u, false},        {u"", 0u, false},         {u"\uFF11\uFF12", 0u, false}};
    for (const IntCase &c : ints) {
        // Starts as the opposite of the expected answer, so a reader that leaves the flag alone
        // fails the check.
        bool whole = !c.whole;
        EXPECT_EQ(CUefImport::ReadIntValue(c.text, &whole), c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(whole, c.whole) << QString::fromUtf16(c.text).toStdString();
    }
    // A CAN identifier: all of the text after the last '$' hexadecimal digits of 32 bits.
    struct HexCase {
        const char16_t *text;
        bool whole;
    };
    // The comment is cut off before the last "$" is looked for, otherwise "$12$7e8 // $99" would
    // give 99. A "0x" may follow the "$", but digits must follow it in turn. $100000064 needs 33
    // bits and is refused instead of becoming 64.
    const HexCase hexes[] = {{u"$7E8", true},        {u"$12$7e8 // $99", true}, {u"$0x1A", true},
                             {u"$0X1A", true},       {u"$01F", true},           {u"$0x", false},
                             {u"$FFFFFFFF", true},   {u"$100000064", false},    {u"$7E8G", false},
                             {u"$", false},          {u"7E8", false},           {u"$-1", false}};
    for (const HexCase &c : hexes) {
        bool whole = !c.whole;
        CUefImport::ReadHexValue(c.text, &whole);
        EXPECT_EQ(whole, c.whole) << QString::fromUtf16(c.text).toStdString();
    }
    EXPECT_FLOAT_EQ(CUefImport::ReadFloatValue(u"2.5 // x"), 2.5F);
    // Beyond a double's range: 0 for a negative exponent, infinite for any other.
    EXPECT_EQ(CUefImport::ReadFloatValue(u"1e-999"), 0.0F);
    EXPECT_EQ(CUefImport::ReadFloatValue(u"1e999"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(CUefImport::ReadFloatValue(u"-1e999"), -std::numeric_limits<float>::infinity());
    // Quotes are removed wherever they stand, inside the text too, and not just as a pair around
    // it.
    EXPECT_EQ(CUefImport::ReadTextValue(u" \"a\"b\" // c"), QStringLiteral("ab"));
    EXPECT_EQ(CUefImport::ReadHexValue(u"$12$7e8 // $99"), 0x7E8u);
    // The first '$' starts the number: a second one is no digit of it (was its first digits, 0x3A).
    EXPECT_EQ(CUefImport::ReadHexAfterFirstDollar(u"$3A$4B"), 0u);
    EXPECT_EQ(CUefImport::ReadHexAfterFirstDollar(u"$3A // c"), 0x3Au);
    // This reader also takes a number with no "$" at all, where ReadHexValue refuses "7E8" above.
    // The two cannot be exchanged for each other.
    EXPECT_EQ(CUefImport::ReadHexAfterFirstDollar(u"4B"), 0x4Bu);
    // A leading 0 is a digit of its own unless an "x" follows it.
    EXPECT_EQ(CUefImport::ReadHexValue(u"$0123"), 0x123u);
    EXPECT_EQ(CUefImport::ReadHexAfterFirstDollar(u"$0X1a"), 0x1Au);
    // Without the closing parenthesis there is no value, even though the digits are complete.
    EXPECT_EQ(CUefImport::ReadHexInParens(u"SignalState($1F"), 0u);
    // A state's value as written, taken only when all of it is hexadecimal digits the Value column holds.
    struct StateCase {
        const char16_t *key;
        ValueRead read;
        int64_t value;
    };
    // The limit is 2^53, written 20000000000000 in hexadecimal: up to there a double holds every
    // whole number, and 2^53 + 1 is the first it cannot. NotStorable is for proper numbers outside
    // the range, including -1, while NotANumber is for text that is no number. "-0" is simply 0.
    const StateCase states[] = {
        {u"SignalState($07)", ValueRead::Taken, 7},
        {u"SignalState($FFFFFFFF)", ValueRead::Taken, 0xFFFFFFFF},
        {u"SignalState($100000000)", ValueRead::Taken, 0x100000000},
        {u"SignalState($0x1f)", ValueRead::Taken, 0x1F},
        {u"SignalState($ aB)", ValueRead::Taken, 0xAB},
        {u"SignalState($20000000000000)", ValueRead::Taken, 0x20000000000000},
        {u"SignalState($-0)", ValueRead::Taken, 0},
        {u"SignalState($7$2F)", ValueRead::Taken, 0x2F},
        {u"SignalState($20000000000001)", ValueRead::NotStorable, 0},
        {u"SignalState($FFFFFFFFFFFFFFFF)", ValueRead::NotStorable, 0},
        {u"SignalState($10000000000000000)", ValueRead::NotStorable, 0},
        {u"SignalState($-1)", ValueRead::NotStorable, 0},
        {u"SignalState($12G4)", ValueRead::NotANumber, 0},
        {u"SignalState(1F)", ValueRead::NotANumber, 0},
        {u"SignalState($1F", ValueRead::NotANumber, 0},
        {u"SignalState($)", ValueRead::NotANumber, 0},
    };
    for (const StateCase &c : states) {
        SCOPED_TRACE(QString::fromUtf16(c.key).toStdString());
        // A marker no case expects. It must still be there after a refusal, as the reader writes
        // its output only when the value was taken.
        int64_t value = -99;
        EXPECT_EQ(CUefImport::ReadStateValue(c.key, &value), c.read);
        EXPECT_EQ(value, c.read == ValueRead::Taken ? c.value : -99);
    }
    // Gives the text as it was written, "$" included and blanks trimmed, whether or not it is a
    // number. It also accepts a missing closing parenthesis, so an unreadable state can still be
    // shown to the user.
    EXPECT_EQ(CUefImport::StateValueText(u"SignalState ( $ZZ )"), QStringLiteral("$ZZ"));
    EXPECT_EQ(CUefImport::StateValueText(u"SignalState(7"), QStringLiteral("7"));
    // The opening parenthesis nearest before the closing one counts, so the result is 7 and not 1.
    EXPECT_EQ(CUefImport::ReadIntInParens(u"MessageStartBitPos(1(7)"), 7);
    EXPECT_EQ(CUefImport::ReadIntAfterParen(u"MessageStartBitPos"), 0);
    EXPECT_EQ(CUefImport::ReadIntAfterParen(u"MessageStartBitPos(2)(3)"), 23);
}

// The numbers of a key, token by token: taken only when all of their text is a whole number of the field (a start
// bit inside the largest frame, a hexadecimal number of 32 bits), never their first digits or a wrapped value.
TEST_F(UefParserTest, KeyNumbersAreTakenOnlyWhole)
{
    struct Case {
        const char16_t *key;
        int64_t inParens;  // ReadIntInParens, or -1: not whole
        int64_t afterOpen; // ReadIntAfterParen, or -1
        int64_t hex;       // ReadHexInParens, or -1
    };
    // The largest position is 511 = 64 * 8 - 1, the last bit of 64 bytes. For (40)(50) the first
    // pair alone is a valid 40, but the joined 4050 is past the limit. An unclosed "(7" is refused
    // by ReadIntInParens and taken by ReadIntAfterParen, so the two readers can disagree about one
    // key in either direction.
    const Case cases[] = {
        {u"MessageStartBitPos(0)", 0, 0, -1},
        {u"MessageStartBitPos( 37 )", 37, 37, -1},
        {u"MessageStartBitPos(511)", 511, 511, -1},
        {u"MessageStartBitPos(512)", -1, -1, -1},
        {u"MessageStartBitPos(-1)", -1, -1, -1},
        {u"MessageStartBitPos(4294967304)", -1, -1, -1}, // 2^32 + 8: was 8
        {u"MessageStartBitPos(0x10)", -1, -1, -1},
        {u"MessageStartBitPos(1e3)", -1, -1, -1},
        {u"MessageStartBitPos(12abc)", -1, -1, -1}, // was 12
        {u"MessageStartBitPos(\uFF11\uFF12)", -1, -1, -1},
        {u"MessageStartBitPos()", -1, -1, -1},
        {u"MessageStartBitPos", -1, -1, -1},
        {u"MessageStartBitPos(2)(3)", 2, 23, -1},
        {u"MessageStartBitPos(2)x(3)", 2, -1, -1}, // was 2 read a second way
        {u"MessageStartBitPos(40)(50)", 40, -1, -1},
        {u"MessageStartBitPos(7", -1, 7, -1},
        {u"SignalState($1F)", -1, -1, 0x1F},
        {u"SignalState($0x2b)", -1, -1, 0x2B},
        {u"SignalState($FFFFFFFF)", -1, -1, 0xFFFFFFFF},
        {u"SignalState($100000007)", -1, -1, -1}, // 2^32 + 7: was 7
        {u"SignalState($12XY)", -1, -1, -1},      // was 0x12
        {u"SignalState($-1)", -1, -1, -1},
        {u"SignalState($)", -1, -1, -1},
        {u"SignalState(1F)", -1, -1, -1},
        {u"SignalState($1F", -1, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.key).toStdString());
        // As above, the flag is set to the wrong answer before each of the three readers, so that
        // none passes on the result of the one before it.
        bool whole = c.inParens < 0;
        EXPECT_EQ(CUefImport::ReadIntInParens(c.key, &whole), c.inParens < 0 ? 0 : c.inParens);
        EXPECT_EQ(whole, c.inParens >= 0);
        whole = c.afterOpen < 0;
        EXPECT_EQ(CUefImport::ReadIntAfterParen(c.key, &whole), c.afterOpen < 0 ? 0 : c.afterOpen);
        EXPECT_EQ(whole, c.afterOpen >= 0);
        whole = c.hex < 0;
        EXPECT_EQ(CUefImport::ReadHexInParens(c.key, &whole), c.hex < 0 ? 0u : uint32_t(c.hex));
        EXPECT_EQ(whole, c.hex >= 0);
    }
    // 400 digits are more than any integer type holds, so the readers have to refuse by length or
    // range and not through an accumulated value that has already overflowed.
    const QString digits(400, QLatin1Char('7'));
    bool whole = true;
    EXPECT_EQ(CUefImport::ReadIntInParens(QString(QStringLiteral("MessageStartBitPos(") + digits + u')'), &whole), 0);
    EXPECT_FALSE(whole);
    whole = true;
    EXPECT_EQ(CUefImport::ReadHexInParens(QString(QStringLiteral("SignalState($") + digits + u')'), &whole), 0u);
    EXPECT_FALSE(whole);
}

TEST_F(UefParserTest, ALongLineIsReadInTwoParts)
{
    // 600 characters: the first 499 are one line, the rest (holding a key) the next.
    QByteArray line = "SignalComment = " + QByteArray(483, 'c');
    ASSERT_EQ(line.size(), 499);
    line += "SignalID = 77" + QByteArray(600 - 499 - 13, ' ');
    ASSERT_EQ(line.size(), 600);
    ASSERT_EQ(Parse(kHead + "SignalID = 1\n" + line + "\n"), 1);
    ASSERT_EQ(m_uef.m_aSignals.size(), 2u);
    EXPECT_EQ(m_uef.m_aSignals[0].szComment, QString(50, QLatin1Char('c'))) << "the first part, cut to its field";
    EXPECT_EQ(m_uef.m_aSignals[1].ulSignalId, 77u);
}

TEST_F(UefParserTest, LinesEndWithCrLfOrLf)
{
    // Both line ends occur in one file, so the choice is made line by line. A carriage return left
    // in place would show up at the end of "Speed".
    ASSERT_EQ(Parse("GeneratedOn = 1\r\nSignalID = 1\r\nSignalLongName = Speed\r\nSignalID = 2\n"), 1);
    ASSERT_EQ(m_uef.m_aSignals.size(), 2u);
    EXPECT_EQ(m_uef.m_aSignals[0].szLongName, QStringLiteral("Speed"));
}

TEST_F(UefParserTest, TextIsUtf8WhenTheWholeFileIsElseWindows1252)
{
    ASSERT_EQ(Parse(kHead + "SignalID = 1\nSignalLongName = Drehzahl \xC3\xBC\n"), 1);
    EXPECT_TRUE(m_uef.m_bUtf8);
    EXPECT_EQ(m_uef.m_aSignals[0].szLongName, QString::fromUtf8("Drehzahl \xC3\xBC"));
    // A byte-order mark is not part of the first line.
    ASSERT_EQ(Parse("\xEF\xBB\xBF// exported\n" + kHead + "SignalID = 1\n"), 1);
    EXPECT_TRUE(m_uef.m_bUtf8);
    // A single byte that is not valid UTF-8 changes the reading of the whole file. FC followed by
    // a blank is such a byte, and Windows-1252 reads it as ü. 80 tells that code page from
    // Latin-1: it is the euro sign here and a control character there.
    ASSERT_EQ(Parse(kHead + "SignalID = 1\nSignalLongName = Drehzahl \xFC \x80\n"), 1);
    EXPECT_FALSE(m_uef.m_bUtf8);
    EXPECT_EQ(m_uef.m_aSignals[0].szLongName, QString::fromUtf8("Drehzahl \xC3\xBC \xE2\x82\xAC"));
}

// Signals 1..3 and an extended message 0x18FF0000 (low byte 0) carrying all three; a standard message 0x100.
const QByteArray kDeviceHead = kHead + "SignalID = 1\nSignalLongName = One\nSignalID = 2\nSignalLongName = Two\n"
                                       "SignalID = 3\nSignalLongName = Three\n"
                                       "MessageID = 10\nMessageSubnet = HS\nMessageCANID = $18FF0000\n"
                                       "MessageName = Ext\n"
                                       "MessageStartBitPos(12) = 1\nMessageStartBitPos(20) = 2\n"
                                       "MessageStartBitPos(30) = 3\n"
                                       "MessageID = 11\nMessageSubnet = LS\nMessageCANID = $100\n"
                                       "MessageName = Std\nMessageStartBitPos(5) = 1\n";

TEST_F(UefParserTest, TransmittingDevicesPutTheirSourceIntoTheIdentifier)
{
    // The first transmitter writes its source into the zero low byte of the frame itself: 18FF0000
    // becomes 18FF003A. Second finds that byte taken by another source, so the frame is copied for
    // 4B. Its second signal and Third, which has the same source, use the copy that is already
    // there.
    ASSERT_EQ(Parse(kDeviceHead + "DeviceName = First\nDeviceSourceID = $3A\n"
                                  "TxSignalID = 1\nTxSignalMessage = 10\n"
                                  "DeviceName = Second\nDeviceSourceID = $4B\n"
                                  "TxSignalID = 2\nTxSignalMessage = 10\n"
                                  "TxSignalID = 3\nTxSignalMessage = 10\n"
                                  "DeviceName = Third\nDeviceSourceID = $4B\n"
                                  "TxSignalID = 3\nTxSignalMessage = 10\n"
                                  "TxSignalID = 1\nTxSignalMessage = 11\n"
                                  "TxSignalID = 9\nTxSignalMessage = 11\n"   // no such signal
                                  "TxSignalID = 2\nTxSignalMessage = 11\n"), // not in that message
              1);
    ASSERT_EQ(m_uef.m_aMessages.size(), 3u) << "one copy for source 4B";
    const MessagesInfo &ext = m_uef.m_aMessages[0];
    EXPECT_EQ(ext.ulCanId, 0x18FF003Au);
    // The suffix of both names is made again from the new identifier; the old one would still end
    // in 0000.
    EXPECT_EQ(ext.szName, QStringLiteral("Ext_18FF003A"));
    EXPECT_EQ(ext.szShortName, QStringLiteral("Ext_18FF003A"));
    const MessagesInfo &copy = m_uef.m_aMessages[2];
    EXPECT_EQ(copy.ulCanId, 0x18FF004Bu);
    EXPECT_EQ(copy.szName, QStringLiteral("Ext_18FF004B"));
    // The copy keeps the message number of its original. A search by ulMessageId alone can
    // therefore meet two frames, and the CAN identifier is needed to tell them apart.
    EXPECT_EQ(copy.ulMessageId, 10u);
    EXPECT_EQ(copy.aSignalPos.size(), 3u) << "its own positions";

    ASSERT_EQ(m_uef.m_aVirtDevs.size(), 3u);
    const VirtDevsInfo &first = m_uef.m_aVirtDevs[0];
    EXPECT_EQ(first.ulDeviceSourceId, 0x3Au);
    ASSERT_EQ(first.aSignals.size(), 1u);
    EXPECT_EQ(first.aSignals[0].ulCanId, 0x18FF003Au);
    // The identifier type is 2 for the extended frame and 1 for the standard one further down.
    EXPECT_EQ(first.aSignals[0].ulIdType, 2u);
    // Bit 12 is in byte 12 / 8 = 1, and 7 - 12 % 8 = 3 is the bit within it.
    EXPECT_EQ(first.aSignals[0].ulStartByte, 1u);
    EXPECT_EQ(first.aSignals[0].ulStartBit, 3u);
    EXPECT_EQ(first.aSignals[0].ulBitPos, 12u);
    EXPECT_EQ(first.aSignals[0].strSignalName, QStringLiteral("One"));
    EXPECT_EQ(first.ulSubnet, 1u);
    const VirtDevsInfo &second = m_uef.m_aVirtDevs[1];
    ASSERT_EQ(second.aSignals.size(), 2u);
    // The device signal keeps the identifier of the message it was found in, never the copy's.
    EXPECT_EQ(second.aSignals[0].ulCanId, 0x18FF003Au);
    EXPECT_EQ(second.aSignals[1].ulCanId, 0x18FF003Au);
    const VirtDevsInfo &third = m_uef.m_aVirtDevs[2];
    // Of its four transmit entries two are left out without failing the parse: signal 9 does not
    // exist, and signal 2 has no position in message 11.
    ASSERT_EQ(third.aSignals.size(), 2u);
    // Third has source 4B, but a standard identifier has no room for a source and stays as it is.
    EXPECT_EQ(third.aSignals[1].ulCanId, 0x100u);
    EXPECT_EQ(third.aSignals[1].ulIdType, 1u);
    EXPECT_EQ(third.ulSubnet, 2u) << "the subnet of its last signal's frame";
    // The seven transmit entries contain three different pairs of message and source: 10 with 3A,
    // 10 with 4B, and 11 with 4B.
    EXPECT_EQ(m_uef.m_aMsgSources.size(), 3u);
}

// A parse starts from nothing: the records, the step count and the flags an earlier parse left (here one with
// Motorola signals, transmitting devices and a copied frame) do not carry over into the next file's records.
TEST_F(UefParserTest, ASecondParseHoldsOnlyItsOwnFile)
{
    // Fills everything that could be carried over: four signals, two frames and a copy, two
    // devices and a byte order. The step count of 5 is two frame names, two device names and 1.
    ASSERT_EQ(Parse(kDeviceHead + "SignalID = 4\nSignalByteOrder = Motorola\n"
                                  "DeviceName = First\nDeviceSourceID = $3A\nTxSignalID = 1\nTxSignalMessage = 10\n"
                                  "DeviceName = Second\nDeviceSourceID = $4B\nTxSignalID = 2\nTxSignalMessage = 10\n"),
              1);
    ASSERT_EQ(m_uef.m_aMessages.size(), 3u);
    ASSERT_EQ(m_uef.m_nStepCount, 5);
    // The second file: one Intel signal, one extended frame with a zero low byte, one receiving device.
    ASSERT_EQ(Parse(kHead + "SignalID = 7\nSignalLongName = Seven\nSignalByteOrder = Intel\n"
                            "MessageID = 20\nMessageSubnet = HS\nMessageCANID = $18FE0000\nMessageName = Body\n"
                            "MessageStartBitPos(9) = 7\n"
                            "DeviceName = Listener\nDeviceSourceID = $5C\nRxSignalID = 7\nTxSignalMessage = 20\n"),
              1);
    ASSERT_EQ(m_uef.m_aSignals.size(), 1u);
    EXPECT_EQ(m_uef.m_aSignals[0].ulSignalId, 7u);
    ASSERT_EQ(m_uef.m_aMessages.size(), 1u);
    EXPECT_EQ(m_uef.m_aMessages[0].ulMessageId, 20u);
    // The frame has the zero low byte that a transmitter would fill with 5C. Since this device
    // only receives, a changed value here would come from transmit entries of the first file.
    EXPECT_EQ(m_uef.m_aMessages[0].ulCanId, 0x18FE0000u) << "no transmit signal in this file";
    ASSERT_EQ(m_uef.m_aVirtDevs.size(), 1u);
    EXPECT_EQ(m_uef.m_aVirtDevs[0].szName, QStringLiteral("Listener"));
    ASSERT_EQ(m_uef.m_aVirtDevs[0].aSignals.size(), 1u);
    EXPECT_EQ(m_uef.m_aVirtDevs[0].aSignals[0].ulCanId, 0x18FE0000u);
    ASSERT_EQ(m_uef.m_aMsgSources.size(), 1u);
    EXPECT_EQ(m_uef.m_aMsgSources[0].ulMessageId, 20u);
    // A receiving device is listed with its source as well, although the frame's identifier does
    // not take that source up.
    EXPECT_EQ(m_uef.m_aMsgSources[0].ulDeviceSourceId, 0x5Cu);
    EXPECT_EQ(m_uef.m_nStepCount, 3) << "one message name and one device name";
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // Had the Motorola of the first file remained, the Intel here would count as a mixture.
    EXPECT_EQ(store->m_strImportByteOrder, QStringLiteral("Intel"));
    EXPECT_EQ(store->m_bMixedByteOrder, 0u);
}

TEST_F(UefParserTest, ReceivingDevicesChangeNoIdentifier)
{
    // The kind of entry is decided by the RxSignalID line; the TxSignalMessage after it only names
    // the frame. With TxSignalID in its place this frame would become 18FF003A.
    ASSERT_EQ(Parse(kDeviceHead + "DeviceName = Rx\nDeviceSourceID = $3A\nRxSignalID = 1\nTxSignalMessage = 10\n"), 1);
    EXPECT_EQ(m_uef.m_aMessages[0].ulCanId, 0x18FF0000u);
    ASSERT_EQ(m_uef.m_aVirtDevs[0].aSignals.size(), 1u);
    EXPECT_EQ(m_uef.m_aVirtDevs[0].aSignals[0].ulCanId, 0x18FF0000u);
}

// A device's keys before the first device name belong to no device: they are passed over and change no frame.
TEST_F(UefParserTest, DeviceKeysBeforeTheFirstDeviceNameAreIgnored)
{
    // These lines would change the frame to 18FF003A if they stood under a device. The source must
    // not be kept for the next device either, so Later ends with source 0 and no signals.
    ASSERT_EQ(Parse(kDeviceHead + "DeviceSourceID = $3A\nTxSignalID = 1\nTxSignalMessage = 10\n"
                                  "DeviceName = Later\n"),
              1);
    EXPECT_EQ(m_uef.m_aMessages[0].ulCanId, 0x18FF0000u);
    ASSERT_EQ(m_uef.m_aVirtDevs.size(), 1u);
    EXPECT_EQ(m_uef.m_aVirtDevs[0].ulDeviceSourceId, 0u);
    EXPECT_TRUE(m_uef.m_aVirtDevs[0].aSignals.empty());
}

TEST_F(UefParserTest, ADiagnosticMessageWithoutEmbeddedIdentifiersPlacesNoDeviceSignal)
{
    ASSERT_EQ(Parse(kHead + "SignalID = 1\nMessageID = 5\nMessageCANID = $7E8\nMessageStartBitPos(0) = 1\n"
                            "DeviceName = D\nTxSignalID = 1\nTxSignalMessage = 5\n"),
              1);
    // The position is stored in the frame's own list, so the missing device signal is not due to a
    // missing position: for a diagnostic frame that list is not used to place device signals.
    ASSERT_EQ(m_uef.m_aMessages[0].aSignalPos.size(), 1u);
    EXPECT_TRUE(m_uef.m_aVirtDevs[0].aSignals.empty());
}

TEST_F(UefParserTest, ASignalsOnlyFileHasNoMessagesAndNoDevices)
{
    ASSERT_EQ(Parse(kHead + "SignalID = 1\nSignalID = 2\n"), 1);
    EXPECT_EQ(m_uef.m_aSignals.size(), 2u);
    EXPECT_TRUE(m_uef.m_aMessages.empty());
    EXPECT_TRUE(m_uef.m_aVirtDevs.empty());
}

// The request is raised while the file is read (the parse clears a request of an earlier run at its start).
int s_nStepsBeforeCancel = 0;

// Stands in for a user who presses cancel in the middle of a parse. StepIt is called from inside
// the parse, so the request comes at a fixed record and needs no second thread.
class CancellingProgress : public IImportProgress {
public:
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetPos(int) override {}
    int Pos() const override { return 0; }
    void StepIt() override
    {
        // Counts down before it compares, so a start value of 1 acts at the first step. After that
        // the counter goes below zero and does not match again, which gives one request for each
        // time it is set.
        if (--s_nStepsBeforeCancel == 0)
            TheApp().m_bCancelRequested = 1;
    }
    void SetCaption(const QString &) override {}
    void SetStatus(const QString &) override {}
    bool HasWindow() const override { return true; }
    void End(bool) override {}
};

TEST_F(UefParserTest, ACancelYesDropsTheRecordsAndNoGoesOn)
{
    CancellingProgress progress;
    m_uef.m_pProgress = &progress;
    TheApp().m_bCancelRequested = 1; // of an earlier run: not asked
    s_nStepsBeforeCancel = 1;        // raised by the first signal
    // The question is asked inside ParseFile, so its answer has to be queued before the call.
    Messages().QueueAnswer(platform::AnswerNo);
    ASSERT_EQ(Parse(kHead + "SignalID = 1\nSignalID = 2\n"), 1);
    EXPECT_EQ(m_uef.m_aSignals.size(), 2u);
    // Answering no has to clear the request, or the same question would come up again at the next
    // check.
    EXPECT_EQ(TheApp().m_bCancelRequested.load(), 0u);
    // A single question in all, for the request raised during the parse and not for the one left
    // over from before it.
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63778});

    // The parse above has used the counter up, so it is set again for the second request.
    s_nStepsBeforeCancel = 1;
    Messages().QueueAnswer(platform::AnswerYes);
    // A cancelled parse returns 0 like a refused file, and the signals read before the answer are
    // dropped, so that no caller goes on with part of a file.
    EXPECT_EQ(Parse(kHead + "SignalID = 1\nSignalID = 2\n"), 0);
    EXPECT_TRUE(m_uef.m_aSignals.empty());
    EXPECT_EQ(Messages().Count(), 2);
    // A later parse reads only its own file.
    m_uef.m_pProgress = nullptr;
    ASSERT_EQ(Parse(kHead + "SignalID = 3\n"), 1);
    ASSERT_EQ(m_uef.m_aSignals.size(), 1u);
    EXPECT_EQ(m_uef.m_aSignals[0].ulSignalId, 3u);
}

} // namespace
