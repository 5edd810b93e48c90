// The reader of Vector database text reports on a hand-written report: frames, acronyms, signal fields read by
// key, value tables, data types, mode signals left out, refused identifiers, the ends of a report, cancel.
#include "database/import/VectorTxtImporter.h"
#include "platform/ResString.h"
#include "app/TavorlinApp.h"
#include "app/ImportProgress.h"
#include "framework/OzmGlobalsMgr.h"

#include "TestMain.h"

#include <QStringList>

#include <gtest/gtest.h>

using testing_support::Messages;

namespace {

// Three frames: Door (two standard signals around a mode signal), Empty (no signals) and Engine (its last
// signal has no value lines: the next frame's name follows its "Values::" line).
const char kReport[] = R"(Database report of test.dbc

   3 Messages

Door
  "Door module"
  status
Standard Id: 421
Byte count: 8
3 Signals
   DoorOpen (Standard signal)
   "open flag"
   Start bit: 0 Bit count: 1 Format: INTEL unsigned
   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 1
   Values::
   0 = closed
   1 = open = really
   odd line
   Gear (Mode signal)
   comment
   Start bit: 2 Bit count: 2 Format: INTEL unsigned
   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 3
   Values::
   0 = P
   Speed (Standard signal)
   speed comment
   Start bit: 12 Bit count: 4 Format: MOTOROLA unsigned
   Factor: 0.1 Offset: -5 Units: km/h Minimum: 0 Maximum: 25
   Values::
Empty
Standard Id: 1000
Byte count: 2
0 Signals
Engine
Standard Id: 536870911
Byte count: 4
2 Signals
   Raw (Standard signal)
   c
   Start bit: Bit count: 16 Format: INTEL unsigned
   Factor: Offset: 0 Units: Minimum: Maximum: 0
   Values::
   Temp (Standard signal)
   c
   Start bit: 16 Bit count: 8 Format: INTEL signed
   Factor: 1 Offset: -40 Units: degC Minimum: -40 Maximum: 215
   Values::
Environment variables
Never read
)";

// Walks the chain through pNext and keeps its order, so a comparison also checks how the nodes are
// linked. A null head gives an empty list.
QStringList Names(const VectorSignalNode *s)
{
    QStringList out;
    for (; s; s = s->pNext)
        out.append(s->szSignalName);
    return out;
}

// Writes an entry as value, '=', text: the value 0 with the text "closed" becomes "0=closed". A
// null chain gives an empty list.
QStringList Values(const ValueTextNode *v)
{
    QStringList out;
    for (; v; v = v->pNext)
        out.append(QString::number(v->lValue) + "=" + v->strText);
    return out;
}

// GoogleTest makes a new fixture for every test, so m_txt starts without frames. The object behind
// COzmGlobalsMgr::GetInstance() is not part of the fixture, and what a parse writes there can
// still be set when the next one starts.
class VectorTxtImporterTest : public ::testing::Test {
protected:
    int Parse(const QByteArray &text) { return m_txt.ParseBytes(text, QStringLiteral("report.txt")); }
    CVectorTxtImporter m_txt;
};

TEST_F(VectorTxtImporterTest, FramesOfTheReport)
{
    ASSERT_EQ(Parse(kReport), 1);
    const VectorFrameNode *door = m_txt.pFrameHead;
    ASSERT_NE(door, nullptr);
    // Both 421 and 536870911 stand on a "Standard Id:" line, yet the first gives type 1 and the
    // last type 2: the type follows from the number, not from the wording of the line.
    EXPECT_EQ(door->uiFrameId, 421u);
    EXPECT_EQ(door->uiIdType, 1u);
    EXPECT_EQ(door->szFrameName.Text(), "Door");
    // The first frame of the model gets the acronym "00001"; the ones after it get their own name,
    // as "Empty" does below.
    EXPECT_EQ(door->szAcronym.Text(), "00001");
    // The quotes are dropped and the comment lines joined with nothing between them: "Door module"
    // and "status" become "Door modulestatus".
    EXPECT_EQ(door->szComment.Text(), "Door modulestatus");
    EXPECT_EQ(door->iByteCount, 8);
    // No line of the report gives a rate; 5000 is what a frame gets without one.
    EXPECT_EQ(door->uiRepetitionRate, 5000u);
    const VectorFrameNode *empty = door->pNext;
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->szAcronym.Text(), "Empty");
    EXPECT_EQ(empty->pSignals, nullptr);
    // Frames are linked both ways, so pPrev has to be kept right wherever a frame is added or
    // taken out.
    EXPECT_EQ(empty->pPrev, door);
    const VectorFrameNode *engine = empty->pNext;
    ASSERT_NE(engine, nullptr);
    // 0x1FFFFFFF is 536870911, the largest number that fits 29 bits and so the largest identifier
    // a frame can have.
    EXPECT_EQ(engine->uiFrameId, 0x1FFFFFFFu);
    EXPECT_EQ(engine->uiIdType, 2u);
    EXPECT_EQ(engine->pNext, nullptr);
    EXPECT_EQ(m_txt.pFrameTail, engine);
    EXPECT_EQ(m_txt.iFrameCount, 3);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bDbcImport, 0);
}

TEST_F(VectorTxtImporterTest, SignalsOfTheReport)
{
    ASSERT_EQ(Parse(kReport), 1);
    const VectorSignalNode *open = m_txt.pFrameHead->pSignals;
    // Gear stands between these two in the report. Leaving it out must neither break the chain nor
    // hand its value line "0 = P" to DoorOpen.
    EXPECT_EQ(Names(open), QStringList({"DoorOpen", "Speed"}));
    // The first signal gets "00001" just as the first frame does. This starts again in every
    // frame: Raw, the first signal of Engine, has it too.
    EXPECT_EQ(open->szAcronym.Text(), "00001");
    EXPECT_EQ(open->szComment.Text(), "open flag");
    EXPECT_EQ(open->iDataType, 9); // unsigned 1-bit with a value table
    // In "1 = open = really" the first '=' ends the value and the second is dropped from the text,
    // which leaves the blanks from both of its sides. "odd line" has no '=' and becomes the value
    // -1 with an empty text.
    EXPECT_EQ(Values(open->pValues), QStringList({"0=closed", "1=open  really", "-1="}));
    const VectorSignalNode *speed = open->pNext;
    EXPECT_EQ(speed->szAcronym.Text(), "Speed");
    EXPECT_EQ(speed->iStartBit, 12);
    EXPECT_EQ(speed->iLength, 4);
    EXPECT_EQ(speed->bSigned, 0);
    EXPECT_EQ(speed->szByteOrder.Text(), "MOTOROLA");
    // Both places come from the start bit 12: 12 % 8 = 4 is the bit within its byte and 12 / 8 = 1
    // is the byte.
    EXPECT_EQ(speed->iBitInByte, 4);
    EXPECT_EQ(speed->iByteIndex, 1);
    // The number is read as a float and then widened, so the field holds the double nearest to
    // 0.1f, not 0.1. A reader changed to double precision would alter the stored factors and fail
    // on these two lines.
    EXPECT_EQ(speed->dFactor, double(0.1f));
    EXPECT_NE(speed->dFactor, 0.1);
    EXPECT_EQ(speed->dOffset, -5.0);
    EXPECT_EQ(speed->szUnit.Text(), "km/h");
    EXPECT_EQ(speed->dMaximum, 25.0);
    // The line after Speed's "Values::" is the name of the next frame. It must end the signal and
    // not be taken as a value line without '=', which would give an entry of -1.
    EXPECT_EQ(speed->pValues, nullptr);
    EXPECT_EQ(speed->iDataType, 8); // with a unit
    // The mode signal is listed under its frame, not made.
    ASSERT_NE(m_txt.pModeFrameHead, nullptr);
    EXPECT_EQ(m_txt.pModeFrameHead->uiFrameId, 421u);
    EXPECT_EQ(m_txt.pModeFrameHead->szFrameName.Text(), "Door");
    EXPECT_EQ(Names(m_txt.pModeFrameHead->pSignals), QStringList({"Gear"}));

    const VectorSignalNode *raw = m_txt.pFrameTail->pSignals;
    EXPECT_EQ(raw->szAcronym.Text(), "00001");
    // "Start bit:" is followed directly by "Bit count:", so there is no number and the field is
    // -1. The two places derived from it are -1 as well; plain division would not give that, since
    // -1 / 8 is 0 in C++.
    EXPECT_EQ(raw->iStartBit, -1);
    EXPECT_EQ(raw->iBitInByte, -1);
    EXPECT_EQ(raw->iByteIndex, -1);
    EXPECT_EQ(raw->iLength, 16);
    // An empty "Factor:" or "Minimum:" also gives -1, so in these fields a missing number looks
    // the same as a written -1.
    EXPECT_EQ(raw->dFactor, -1.0);
    EXPECT_EQ(raw->dMinimum, -1.0);
    EXPECT_EQ(raw->szUnit.Text(), "");
    EXPECT_EQ(raw->iDataType, 2); // unsigned 16 bits, no unit, no values
    const VectorSignalNode *temp = raw->pNext;
    EXPECT_EQ(temp->bSigned, 1);
    EXPECT_EQ(temp->iDataType, 3);
    EXPECT_EQ(temp->dMinimum, -40.0);
    EXPECT_EQ(g_strDbByteOrder, "Intel");
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_strImportByteOrder, "INTEL");
    // Speed is MOTOROLA while the other signals are INTEL, and one such difference is enough to
    // set the flag.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bMixedByteOrder, 1u);
}

// A value line keeps its value as written up to 2^53 either way (the database's Value column holds no larger
// whole number exactly); one beyond is left out and named with its frame and signal, the lines after it read.
TEST_F(VectorTxtImporterTest, ValueLinesKeepTheirValueAsWrittenUpTo2To53)
{
    // The list of messages is compared as a whole further down, so it has to be empty before the
    // parse.
    testing_support::Messages().Clear();
    ASSERT_EQ(Parse("   1 Messages\n"
                    "Odo\n"
                    "Standard Id: 950\n"
                    "Byte count: 8\n"
                    "1 Signals\n"
                    "   Total (Standard signal)\n"
                    "   c\n"
                    "   Start bit: 0 Bit count: 32 Format: INTEL unsigned\n"
                    "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 0\n"
                    "   Values::\n"
                    "   4294967295 = SNA\n"
                    "   18446744073709551616 = Huge\n"
                    "   2147483648 = Half\n"
                    "   -9007199254740993 = Under\n"
                    "   -9007199254740992 = Min\n"
                    "   9007199254740992 = Max\n"),
              1);
    const VectorSignalNode *total = m_txt.pFrameHead->pSignals;
    ASSERT_NE(total, nullptr);
    // 4294967295 and 2147483648 do not fit a signed 32-bit number and would come out wrong if the
    // value passed through an int anywhere. The kept entries stay in the order of the report,
    // closed up over the two left out.
    EXPECT_EQ(Values(total->pValues), QStringList({"4294967295=SNA", "2147483648=Half", "-9007199254740992=Min",
                                                   "9007199254740992=Max"}));
    // An entry is frame, '.', signal, a blank and the number as written. The digits have to come
    // from the text: 18446744073709551616 is 2^64 and has no int64_t to be printed from.
    EXPECT_EQ(m_txt.m_valuesLeftOut,
              QStringList({"Odo.Total 18446744073709551616", "Odo.Total -9007199254740993"}));
    // One message names both values, joined by a comma and a blank, instead of one message for
    // each line.
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{64840});
    EXPECT_EQ(testing_support::Messages().LastText(),
              platform::ResString(64840).arg(QStringLiteral("Odo.Total 18446744073709551616, Odo.Total -9007199254740993")));
    QString text, written;
    int64_t value = 0;
    EXPECT_EQ(CVectorTxtImporter::ParseValueLine(" 99999999999999999999 = x", &text, &value, &written),
              ValueRead::NotStorable);
    EXPECT_EQ(written, QStringLiteral("99999999999999999999"));
    EXPECT_EQ(CVectorTxtImporter::ParseValueLine(" -99999999999999999999 = x", &text, &value, &written),
              ValueRead::NotStorable);
    // This is -2^63, which an int64_t can hold. It is refused for lying beyond 2^53, so a check
    // for overflow alone would let it through.
    EXPECT_EQ(CVectorTxtImporter::ParseValueLine(" -9223372036854775808 = x", &text, &value, &written),
              ValueRead::NotStorable);
    // Text that is no number has a result of its own, apart from a number too large to store,
    // though a parse leaves out and names both kinds of line.
    EXPECT_EQ(CVectorTxtImporter::ParseValueLine(" word = x", &text, &value, &written), ValueRead::NotANumber);
}

// Each value alone before a line that reads: a value is taken only when all of the text before its '=' is a
// decimal whole number; any other line is left out and named, and the next line is kept.
TEST_F(VectorTxtImporterTest, AValueIsTakenOnlyWhenAllOfItIsADecimalNumber)
{
    struct Case {
        const char *value;
        const char *kept; // the entry as stored, or null when left out
    };
    // The refused rows hold text that a lenient reader would accept: "0x10" as 16, "2e1" as 20,
    // "12abc" as 12. The empty value gives a line that starts with '='; it is left out, unlike a
    // line with no '=' at all, which is kept as -1.
    const Case cases[] = {{"0", "0=A"},     {"-1", "-1=A"},  {"4294967295", "4294967295=A"}, {"0x10", nullptr},
                          {"1e3", nullptr}, {"2e1", nullptr}, {"12abc", nullptr},             {"abc", nullptr},
                          {"", nullptr},    {"$10", nullptr}, {"$ZZ", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        testing_support::Messages().Clear();
        // A new importer for each row keeps the model and the list of values left out by one row
        // away from the next.
        CVectorTxtImporter txt;
        const QByteArray report =
            QByteArray("1 Messages\nOdo\nStandard Id: 950\nByte count: 8\n1 Signals\n"
                       "   Total (Standard signal)\n   c\n   Start bit: 0 Bit count: 32 Format: INTEL unsigned\n"
                       "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 0\n   Values::\n   ") +
            c.value + " = A\n   5 = Next\nEnvironment variables\n";
        ASSERT_EQ(txt.ParseBytes(report, QStringLiteral("report.txt")), 1);
        const QStringList values = Values(txt.pFrameHead->pSignals->pValues);
        if (c.kept != nullptr) {
            EXPECT_EQ(values, QStringList({c.kept, "5=Next"}));
            EXPECT_EQ(testing_support::Messages().Count(), 0);
        } else {
            EXPECT_EQ(values, QStringList({"5=Next"}));
            EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{64840});
            // For the empty value the text ends in the blank after "Odo.Total", with nothing
            // behind it.
            EXPECT_EQ(testing_support::Messages().LastText(),
                      platform::ResString(64840).arg(QStringLiteral("Odo.Total ") + c.value));
        }
    }
}

// The readers take what stands between a key and the key that follows it. The following key is
// passed in so that an empty field is noticed and the next field's name or number is not read in
// its place.
TEST(VectorTxtReaders, ValuesByKey)
{
    const QString line = "Start bit: 12 Bit count: 4 Format: MOTOROLA unsigned";
    EXPECT_EQ(CVectorTxtImporter::ReadIntAfterKey("Start bit:", line, "Bit count:"), 12);
    EXPECT_EQ(CVectorTxtImporter::ReadIntAfterKey("Bit count:", line, "Format:"), 4);
    // The end word "signed" is also the tail of "unsigned", so one call serves both kinds of line.
    // Where the byte order is missing, as in the next check, the result must be empty and not "un"
    // or "unsigned".
    EXPECT_EQ(CVectorTxtImporter::ReadTokenAfterKey("Format:", line, "signed"), "MOTOROLA");
    EXPECT_EQ(CVectorTxtImporter::ReadTokenAfterKey("Format:", "Format: unsigned", "signed"), "");
    EXPECT_EQ(CVectorTxtImporter::ReadIntAfterKey("Start bit:", "Start bit: Bit count: 4", "Bit count:"), -1);
    // For a whole number, text that does not read gives -1, the same as a missing number.
    EXPECT_EQ(CVectorTxtImporter::ReadIntAfterKey("Start bit:", "Start bit: x", "Bit count:"), -1);
    EXPECT_EQ(CVectorTxtImporter::ReadIntAfterKey("Start bit:", "Start bit:", "Bit count:"), -1);
    EXPECT_EQ(CVectorTxtImporter::ReadFloatAfterKey("Factor:", "Factor: Offset: 0", "Offset:"), -1.0f);
    // The float reader tells the two cases apart: text that does not read gives 0, while an empty
    // field or an absent key gives -1.
    EXPECT_EQ(CVectorTxtImporter::ReadFloatAfterKey("Factor:", "Factor: abc Offset: 0", "Offset:"), 0.0f);
    // An empty end key means the value runs to the end of the line, which is needed for
    // "Maximum:", the last field.
    EXPECT_EQ(CVectorTxtImporter::ReadFloatAfterKey("Maximum:", "Minimum: 0 Maximum: 2.5", QString()), 2.5f);
    EXPECT_EQ(CVectorTxtImporter::ReadFloatAfterKey("Maximum:", "Minimum: 0", QString()), -1.0f);
    EXPECT_EQ(CVectorTxtImporter::ReadTokenAfterKey("Units:", "Units: Minimum: 0", "Minimum:"), "");
    EXPECT_EQ(CVectorTxtImporter::ReadTokenAfterKey("Units:", "Units: rpm Minimum: 0", "Minimum:"), "rpm");
    // "unsigned" contains "signed", so a plain search for the shorter word would call this line
    // signed.
    EXPECT_EQ(CVectorTxtImporter::IsSignedText("Format: INTEL unsigned"), 0);
    EXPECT_EQ(CVectorTxtImporter::IsSignedText("Format: INTEL signed"), 1);
    EXPECT_EQ(CVectorTxtImporter::IsSignedText("Format: INTEL"), 0);
    QString text;
    int64_t value = 0;
    EXPECT_EQ(CVectorTxtImporter::ParseValueLine(" 3 = a = b ", &text, &value), ValueRead::Taken);
    EXPECT_EQ(value, 3);
    // The blanks at both ends are trimmed, but the two around the dropped '=' stay.
    EXPECT_EQ(text, "a  b");
    // A line without '=' still counts as taken and overwrites both outputs, here the 3 and the "a
    // b" left by the call before. That is where the "-1=" entry of DoorOpen comes from.
    EXPECT_EQ(CVectorTxtImporter::ParseValueLine("no sign", &text, &value), ValueRead::Taken);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(text, "");
}

// The rows fix an order of precedence. A value table decides first: 1 bit gives 9, wider gives 6,
// length 0 gives 0. Without one, signed gives 3 whatever the unit or length. Then a unit gives 8,
// even for 1 bit. What is left goes by length: 1 gives 9, 8 and 16 give 2, and 5 and 12 give 6.
TEST(VectorTxtReaders, DataTypeTable)
{
    struct Case {
        int sign, values, length;
        const char *unit;
        int expected;
    };
    // A value table types the signal for its texts, signed or not (signed 1 bit BLN, wider ENM).
    const Case cases[] = {{1, 1, 8, "", 6}, {1, 1, 1, "", 9}, {1, 0, 8, "V", 3}, {0, 1, 1, "", 9},  {0, 1, 4, "V", 6},
                          {0, 1, 0, "", 0}, {0, 0, 1, "", 9}, {0, 0, 1, "V", 8}, {0, 0, 16, "km/h", 8},
                          {0, 0, 5, "", 6}, {0, 0, 16, "", 2}, {0, 0, 12, "", 6}, {0, 0, 8, "", 2}, {1, 0, 1, "", 3}};
    for (const Case &c : cases) {
        VectorSignalNode s;
        s.szUnit = QString::fromUtf8(c.unit);
        if (c.values)
            s.pValues = new ValueTextNode;
        // The unit and the value chain must be set on the signal before this call, since the type
        // depends on them; sign and length are passed in. One blank entry is enough to count as a
        // value table.
        CVectorTxtImporter::AssignDataType(&s, c.sign, c.length);
        EXPECT_EQ(s.iDataType, c.expected) << c.sign << " " << c.values << " " << c.length << " " << c.unit;
        FreeValueChain(s.pValues);
    }
}

// Comments run over several lines and are cut to 50 characters; both kinds of mode signal of one frame are
// listed under it in order, the standard signals around them kept.
TEST_F(VectorTxtImporterTest, LongCommentsAndTheModeSignalsOfAFrame)
{
    ASSERT_EQ(Parse("1 Messages\n"
                    "Body\n"
                    "  \"Frame comment one, twenty-six\"\n"
                    "  frame comment two is longer than that\n"
                    "Standard Id: 300\n"
                    "Byte count: 8\n"
                    "4 Signals\n"
                    "   Lamp (Standard signal)\n"
                    "   \"first line\"\n"
                    "   second \"line\"\n"
                    "   third line makes it longer than fifty characters\n"
                    "   Start bit: 0 Bit count: 2 Format: INTEL unsigned\n"
                    "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 3\n"
                    "   Values::\n"
                    "   1 = on\n"
                    "   Mux (Mode signal)\n"
                    "   c\n"
                    "   Start bit: 8 Bit count: 4 Format: INTEL unsigned\n"
                    "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 15\n"
                    "   Values::\n"
                    "   2 = two\n"
                    "   Wiper (Mode-dependent signal)\n"
                    "   c\n"
                    "   Start bit: 12 Bit count: 4 Format: INTEL unsigned\n"
                    "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 15\n"
                    "   Values::\n"
                    "   3 = three\n"
                    "   Horn (Standard signal)\n"
                    "   h\n"
                    "   Start bit: 16 Bit count: 1 Format: INTEL unsigned\n"
                    "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 1\n"
                    "   Values::\n"
                    "   0 = quiet\n"
                    "Environment variables\n"),
              1);
    const VectorFrameNode *body = m_txt.pFrameHead;
    ASSERT_NE(body, nullptr);
    // The cut is made on the joined text: the first line gives 29 characters and the second the
    // remaining 21, the last of them a blank that is not trimmed.
    EXPECT_EQ(body->szComment.Text(), "Frame comment one, twenty-sixframe comment two is ");
    const VectorSignalNode *lamp = body->pSignals;
    EXPECT_EQ(Names(lamp), QStringList({"Lamp", "Horn"}));
    // 10 + 11 + 29 characters make the 50. The quotes inside the second line are dropped too, not
    // just those around a whole line.
    EXPECT_EQ(lamp->szComment.Text(), "first linesecond linethird line makes it longer th");
    EXPECT_EQ(lamp->iDataType, 6); // unsigned 2-bit with a value table
    // "2 = two" and "3 = three" belong to the mode signals and must not end up in the chain of the
    // standard signal before or after them.
    EXPECT_EQ(Values(lamp->pValues), QStringList({"1=on"}));
    // Horn starts at bit 16: 16 % 8 = 0 and 16 / 8 = 2.
    EXPECT_EQ(lamp->pNext->iBitInByte, 0);
    EXPECT_EQ(lamp->pNext->iByteIndex, 2);
    EXPECT_EQ(Values(lamp->pNext->pValues), QStringList({"0=quiet"}));
    ASSERT_NE(m_txt.pModeFrameHead, nullptr);
    EXPECT_EQ(m_txt.pModeFrameHead->uiFrameId, 300u);
    EXPECT_EQ(Names(m_txt.pModeFrameHead->pSignals), QStringList({"Mux", "Wiper"}));
    // Both mode signals hang under one entry for Body; a second entry for the same frame would
    // show here.
    EXPECT_EQ(m_txt.pModeFrameHead->pNext, nullptr);
}

// A first frame left out for a count that does not read leaves the acronym of the first frame to the frame that
// comes first in the model.
TEST_F(VectorTxtImporterTest, TheFirstFrameTakenGetsTheFirstAcronym)
{
    // The second text has a whole signal block after the count "1x", so leaving out the frame also
    // means passing over its signal lines until the name "Good" comes.
    const char *const leftOut[] = {"Byte count: 65\n0 Signals\n", "Byte count: 2\n1x Signals\n   S (Standard signal)\n   c\n"
                                   "   Start bit: 0 Bit count: 8 Format: INTEL unsigned\n"
                                   "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 1\n   Values::\n"};
    for (const char *lines : leftOut) {
        SCOPED_TRACE(lines);
        // Both rounds parse into the same m_txt, so the second also shows that frames from the
        // first do not stay ahead of "Good".
        ASSERT_EQ(Parse(QByteArray("3 Messages\nBad\nStandard Id: 17\n") + lines +
                        "Good\nStandard Id: 18\nByte count: 3\n0 Signals\n"
                        "Later\nStandard Id: 19\nByte count: 4\n0 Signals\nEnvironment variables\n"),
                  1);
        const VectorFrameNode *good = m_txt.pFrameHead;
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(good->szFrameName.Text(), "Good");
        EXPECT_EQ(good->szAcronym.Text(), "00001");
        ASSERT_NE(good->pNext, nullptr);
        EXPECT_EQ(good->pNext->szAcronym.Text(), "Later");
    }
}

TEST_F(VectorTxtImporterTest, RefusedIdentifierSkipsItsFrame)
{
    // 536870912 is 2^29, one more than the identifier Engine has in the long report, and the first
    // that needs a 30th bit.
    ASSERT_EQ(Parse("2 Messages\n"
                    "Huge\n"
                    "Standard Id: 536870912\n"
                    "Byte count: 8\n"
                    "1 Signals\n"
                    "  S (Standard signal)\n  c\n  Start bit: 0 Bit count: 8 Format: INTEL unsigned\n"
                    "  Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 1\n  Values::\n  0 = a\n"
                    "Next\n"
                    "Standard Id: 5\n"
                    "Byte count: 1\n"
                    "0 Signals\n"
                    "Environment variables\n"),
              1);
    ASSERT_NE(m_txt.pFrameHead, nullptr);
    EXPECT_EQ(m_txt.pFrameHead->szFrameName.Text(), "Next");
    // A frame's comment is gathered from the lines between its name and its identifier. An empty
    // one shows that nothing from the skipped frame ran over into this one.
    EXPECT_EQ(m_txt.pFrameHead->szComment.Text(), "");
    EXPECT_EQ(m_txt.pFrameHead->uiFrameId, 5u);
    EXPECT_EQ(m_txt.pFrameHead->iByteCount, 1);
    EXPECT_EQ(m_txt.pFrameHead->pNext, nullptr);
    // The report announces two messages; the count is of the frames made, not of those announced.
    EXPECT_EQ(m_txt.iFrameCount, 1);
}

TEST_F(VectorTxtImporterTest, EndsOfAReport)
{
    EXPECT_EQ(Parse("just text\nno frames\n"), 0);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({63236}));
    Messages().Clear();
    // No "Environment variables": the report ends at the end of the file with every frame read.
    ASSERT_EQ(Parse("1 Messages\nA\nStandard Id: 1\nByte count: 2\n"), 1);
    // The missing end line is accepted silently; a message here would mean it is treated as an
    // error.
    EXPECT_TRUE(Messages().Ids().isEmpty());
    ASSERT_NE(m_txt.pFrameHead, nullptr);
    EXPECT_EQ(m_txt.pFrameHead->iByteCount, 2);
    // A frame without "Byte count:" keeps -1.
    ASSERT_EQ(Parse("1 Messages\nA\nStandard Id: 1\n"), 1);
    EXPECT_EQ(m_txt.pFrameHead->iByteCount, -1);
    // A second parse starts from an empty model.
    EXPECT_EQ(m_txt.pFrameHead->pNext, nullptr);
    EXPECT_EQ(m_txt.pModeFrameHead, nullptr);
}

// A progress that records what the frame pass shows on it.
class RecordingProgress : public IImportProgress {
public:
    void SetRange(int lower, int upper) override { range = {lower, upper}; }
    void SetStep(int s) override { step = s; }
    void SetPos(int p) override { pos = p; }
    int Pos() const override { return pos; }
    // Moves by the last step set, which is 0 until SetStep is called. From the 77 left in pos, a
    // final position of 2 is reached by a pass that sets both the position and the step before it
    // counts.
    void StepIt() override { pos += step; }
    void SetCaption(const QString &c) override { caption = c; }
    void SetStatus(const QString &s) override { status = s; }
    bool HasWindow() const override { return true; }
    void End(bool) override {}
    std::pair<int, int> range{-1, -1};
    int step = 0;
    int pos = 77; // left by an earlier pass
    QString caption, status;
};

TEST_F(VectorTxtImporterTest, TheProgressCountsTheFramesOfTheReport)
{
    RecordingProgress progress;
    m_txt.m_pProgress = &progress;
    ASSERT_EQ(Parse(kReport), 1);
    // The progress is local to this test while m_txt lives on in the fixture until after the body
    // ends, so the pointer is taken back before the progress is gone.
    m_txt.m_pProgress = nullptr;
    // The upper end comes from the line "3 Messages" at the head of the report.
    EXPECT_EQ(progress.range, std::make_pair(0, 3));
    EXPECT_EQ(progress.caption, platform::ResString(63846));
    EXPECT_EQ(progress.status, platform::ResString(25));
    // The bar steps where a frame's signals end: Door and Engine (Empty has none).
    EXPECT_EQ(progress.pos, 2);
}

TEST_F(VectorTxtImporterTest, AReportOfOneByteOrderIsNotMixedWhateverCameBefore)
{
    COzmGlobalsMgr *globals = COzmGlobalsMgr::GetInstance();
    ASSERT_EQ(Parse(kReport), 1);
    ASSERT_EQ(globals->m_bMixedByteOrder, 1u);
    // Set by hand to the opposite of what a text report leaves, so the 0 below can come from
    // nothing but the second parse.
    globals->m_bDbcImport = 1;
    ASSERT_EQ(Parse("1 Messages\nA\nStandard Id: 7\nByte count: 1\n1 Signals\n"
                    "  S (Standard signal)\n  c\n  Start bit: 0 Bit count: 8 Format: MOTOROLA unsigned\n"
                    "  Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 1\n  Values::\n"
                    "Environment variables\n"),
              1);
    // The flag describes the last report read. If it were only ever set and never cleared, the
    // mixed report before would still show here.
    EXPECT_EQ(globals->m_bMixedByteOrder, 0u);
    EXPECT_EQ(globals->m_bDbcImport, 0);
    EXPECT_EQ(globals->m_strImportByteOrder, QStringLiteral("MOTOROLA"));
}

TEST_F(VectorTxtImporterTest, ValuesLeftOutBeforeTheEnvironmentVariablesAreNamed)
{
    testing_support::Messages().Clear();
    ASSERT_EQ(Parse("1 Messages\nOdo\nStandard Id: 950\nByte count: 8\n1 Signals\n"
                    "   Total (Standard signal)\n   c\n   Start bit: 0 Bit count: 32 Format: INTEL unsigned\n"
                    "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 0\n   Values::\n"
                    "   18446744073709551616 = Huge\n   1 = One\n"
                    "Environment variables\n"),
              1);
    // The refused line is the first one of the table, so the entry after it has to become the head
    // of the chain.
    EXPECT_EQ(Values(m_txt.pFrameHead->pSignals->pValues), QStringList({"1=One"}));
    // The report of the values left out must come at this end too; in the test of the 2^53 bound
    // the text simply stops after the last value.
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{64840});
    EXPECT_EQ(testing_support::Messages().LastText(),
              platform::ResString(64840).arg(QStringLiteral("Odo.Total 18446744073709551616")));
}

TEST_F(VectorTxtImporterTest, AnIdentifierRightAfterTheColonIsReadWhole)
{
    ASSERT_EQ(Parse("1 Messages\nA\nStandard Id:421\nByte count: 1\n0 Signals\nEnvironment variables\n"), 1);
    ASSERT_NE(m_txt.pFrameHead, nullptr);
    // A reader that steps over a blank without looking would lose the first digit and give 21.
    EXPECT_EQ(m_txt.pFrameHead->uiFrameId, 421u);
}

TEST(VectorTxtParseFile, MissingFileAndCancel)
{
    CVectorTxtImporter txt;
    // A file that cannot be opened gives 0 and one message, and the same importer can be used for
    // the parse that follows.
    EXPECT_EQ(txt.ParseFile("/nonexistent/r.txt", QString()), 0);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({63847}));
    Messages().Clear();
    // The request is already there when the parse starts. The queued No lets it run to the end
    // with result 1, and it also withdraws the request: the flag is 0 afterwards and the question
    // has come once.
    TheApp().m_bCancelRequested = 1;
    Messages().QueueAnswer(platform::AnswerNo);
    EXPECT_EQ(txt.ParseBytes(kReport, QString()), 1);
    EXPECT_EQ(TheApp().m_bCancelRequested, 0u);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({63778}));
}

// Answers No (and presses Cancel again) until the question has come count times, then Yes.
class CancelAfter : public platform::MessageResponder {
public:
    explicit CancelAfter(int count) : m_count(count) {}
    int Answer(const platform::MessageRequest &request) override
    {
        // The responder stands in for the usual one during the parse, so any other message would
        // come here as well and fail on this line.
        EXPECT_EQ(request.stringId, 63778u);
        // The count goes up before the comparison: with 7, the questions 1 to 6 get No and the 7th
        // gets Yes.
        if (++m_asked >= m_count)
            return platform::AnswerYes;
        // Raised again while the question is still open, so the next look at the flag asks once
        // more. This relies on the parse clearing the flag before it asks; clearing it after the
        // answer would wipe this request and end the questions at one.
        TheApp().m_bCancelRequested = 1;
        return platform::AnswerNo;
    }
    int Asked() const { return m_asked; }

private:
    int m_count;
    int m_asked = 0;
};

TEST(VectorTxtParseFile, CancelYesInsideAFrameKeepsWhatWasRead)
{
    // Lines: 1 "1 Messages", 2 "A", 3 Standard Id, 4 Byte count, 5 Signals, 6 the signal block, 7 its comment.
    const QByteArray report = "1 Messages\nA\nStandard Id: 1\nByte count: 2\n1 Signals\n"
                              "  S (Standard signal)\n  c\n  Start bit: 0 Bit count: 8 Format: INTEL unsigned\n";
    CVectorTxtImporter txt;
    // One question comes for each line read, so the 7th falls on the comment line: the signal has
    // been made by then, but none of its fields has been read.
    CancelAfter responder(7);
    platform::MessageService::SetResponder(&responder);
    TheApp().m_bCancelRequested = 1;
    const int result = txt.ParseBytes(report, QString());
    // The responder is a local object, so the usual one is put back at once, ahead of the ASSERT
    // lines that leave the test when they fail.
    platform::MessageService::SetResponder(&Messages());
    // Yes gives 0, the same as a report without frames, but the frames read so far stay in the
    // model until they are freed.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(responder.Asked(), 7);
    ASSERT_NE(txt.pFrameHead, nullptr);
    ASSERT_NE(txt.pFrameHead->pSignals, nullptr);
    EXPECT_EQ(txt.pFrameHead->pSignals->iStartBit, -1); // its "Start bit:" line was never read
    txt.FreeLists();
    EXPECT_EQ(txt.pFrameHead, nullptr);
    // Freeing an empty model must do no harm, which depends on the first call having reset the
    // heads to null.
    txt.FreeLists();
}

} // namespace
