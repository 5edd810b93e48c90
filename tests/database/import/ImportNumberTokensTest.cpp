// The whole numbers of the DBC and text report readers, token by token and field by field: a number is taken only
// when all of its token is a decimal whole number within its field; any other leaves its frame or signal out,
// named, and the frames beside it read as before.
#include "app/TavorlinApp.h"
#include "database/import/DbcImporter.h"
#include "database/import/ImportModel.h"
#include "database/import/VectorHeadlessImport.h"
#include "database/import/VectorTxtImporter.h"
#include "platform/ResString.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using testing_support::Messages;

namespace {

// A run of digits far longer than any built-in integer type can hold. The case tables below copy
// this and kFullWidth12 while static objects are initialised, which within one source file goes in
// order of definition, so both must stay above kDbcCases and kTxtCases.
const QByteArray k400Digits(400, '7');
// Digits outside ASCII: a reader that asks whether a character is a digit in the Unicode sense
// could take them for a number. The cases expect them refused like letters.
const QByteArray kFullWidth12("\xEF\xBC\x91\xEF\xBC\x92");

// ---- DBC

enum class DbcField { Identifier, Dlc, StartBit, Length };

// One row puts its token into one field of the probe frame; the test fills the other fields with
// values that read. A row without a value in taken needs a reason in why, since the expected
// message or line problem is built from it.
struct DbcCase {
    const char *name;
    DbcField field;
    QByteArray token;
    std::optional<uint32_t> taken; // the field's value, or nullopt: left out
    const char *why;               // the reason named for a frame or signal left out
};

// These reasons are compared as part of whole texts, so a change of wording in the importer has to
// be repeated here. This one covers reading the number alone. A number that reads can still fail
// the identifier check: 2048 fits 32 bits but is above 0x7FF, and 4294967295 has bit 31 set, which
// marks an extended identifier, and what is left is above 0x1FFFFFFF.
constexpr const char *kIdWhy = "its identifier is not a whole number from 0 to 4294967295";
constexpr const char *kDlcWhy = "its DLC is not a whole number from 0 to 64";
constexpr const char *kStartWhy = "its start bit is not 0 to 511";
constexpr const char *kLengthWhy = "its length is not 1 to 64 bits";

// Most rows stand at an edge or are tokens that a careless conversion would turn into a plausible
// number. Cut to 32 bits, 4294967396 becomes 100, 4294967298 becomes 2 and 4294967304 becomes 8,
// each inside its field's range. Stopping at the first character that is no digit would make 12abc
// into 12, 1e3 into 1 and 0x10 into 0. The bit limits follow from a frame of 64 bytes: 64 * 8 =
// 512 bits, so 511 is the last start bit.
const DbcCase kDbcCases[] = {
    {"IdZero", DbcField::Identifier, "0", 0u, nullptr},
    {"IdStandardMaximum", DbcField::Identifier, "2047", 2047u, nullptr},
    {"IdStandardMaximumPlusOne", DbcField::Identifier, "2048", std::nullopt, "a standard identifier above 0x7FF"},
    {"IdFieldMaximum", DbcField::Identifier, "4294967295", std::nullopt, "an extended identifier above 0x1FFFFFFF"},
    {"IdFieldMaximumPlusOne", DbcField::Identifier, "4294967296", std::nullopt, kIdWhy},
    {"IdWrapsOntoAnother", DbcField::Identifier, "4294967396", std::nullopt, kIdWhy},
    {"IdMinusOne", DbcField::Identifier, "-1", std::nullopt, kIdWhy},
    {"IdHexadecimal", DbcField::Identifier, "0x10", std::nullopt, kIdWhy},
    {"IdExponent", DbcField::Identifier, "1e3", std::nullopt, kIdWhy},
    {"IdLetters", DbcField::Identifier, "200abc", std::nullopt, kIdWhy},
    {"IdFullWidth", DbcField::Identifier, kFullWidth12, std::nullopt, kIdWhy},
    {"Id400Digits", DbcField::Identifier, k400Digits, std::nullopt, kIdWhy},
    {"DlcZero", DbcField::Dlc, "0", 0u, nullptr},
    {"DlcMaximum", DbcField::Dlc, "64", 64u, nullptr},
    {"DlcMaximumPlusOne", DbcField::Dlc, "65", std::nullopt, kDlcWhy},
    {"DlcMinusOne", DbcField::Dlc, "-1", std::nullopt, kDlcWhy},
    {"DlcWraps", DbcField::Dlc, "4294967298", std::nullopt, kDlcWhy},
    {"DlcHexadecimal", DbcField::Dlc, "0x10", std::nullopt, kDlcWhy},
    {"DlcExponent", DbcField::Dlc, "1e3", std::nullopt, kDlcWhy},
    {"DlcLetters", DbcField::Dlc, "12abc", std::nullopt, kDlcWhy},
    {"DlcFullWidth", DbcField::Dlc, kFullWidth12, std::nullopt, kDlcWhy},
    {"DlcEmpty", DbcField::Dlc, "", std::nullopt, kDlcWhy},
    {"Dlc400Digits", DbcField::Dlc, k400Digits, std::nullopt, kDlcWhy},
    {"StartZero", DbcField::StartBit, "0", 0u, nullptr},
    {"StartMaximum", DbcField::StartBit, "504", 504u, nullptr},
    {"StartFieldMaximum", DbcField::StartBit, "511", 511u, nullptr},
    {"StartMaximumPlusOne", DbcField::StartBit, "512", std::nullopt, kStartWhy},
    {"StartMinusOne", DbcField::StartBit, "-1", std::nullopt, kStartWhy},
    {"StartWraps", DbcField::StartBit, "4294967304", std::nullopt, kStartWhy},
    {"StartHexadecimal", DbcField::StartBit, "0x10", std::nullopt, kStartWhy},
    {"StartExponent", DbcField::StartBit, "1e3", std::nullopt, kStartWhy},
    {"StartLetters", DbcField::StartBit, "12abc", std::nullopt, kStartWhy},
    {"StartFullWidth", DbcField::StartBit, kFullWidth12, std::nullopt, kStartWhy},
    {"StartEmpty", DbcField::StartBit, "", std::nullopt, kStartWhy},
    {"Start400Digits", DbcField::StartBit, k400Digits, std::nullopt, kStartWhy},
    {"LengthZero", DbcField::Length, "0", std::nullopt, kLengthWhy},
    {"LengthMaximum", DbcField::Length, "64", 64u, nullptr},
    {"LengthMaximumPlusOne", DbcField::Length, "65", std::nullopt, kLengthWhy},
    {"LengthMinusOne", DbcField::Length, "-1", std::nullopt, kLengthWhy},
    {"LengthWraps", DbcField::Length, "4294967304", std::nullopt, kLengthWhy},
    {"LengthHexadecimal", DbcField::Length, "0x10", std::nullopt, kLengthWhy},
    {"LengthExponent", DbcField::Length, "1e3", std::nullopt, kLengthWhy},
    {"LengthLetters", DbcField::Length, "12abc", std::nullopt, kLengthWhy},
    {"LengthFullWidth", DbcField::Length, kFullWidth12, std::nullopt, kLengthWhy},
    {"LengthEmpty", DbcField::Length, "", std::nullopt, kLengthWhy},
    {"Length400Digits", DbcField::Length, k400Digits, std::nullopt, kLengthWhy},
};

class DbcNumberTokens : public ::testing::TestWithParam<DbcCase> {};

// Follows the pNext links from the given head, so the result also fixes the order of the list. A
// null head gives an empty list, which is what the tests expect of a frame without signals.
QStringList SignalNames(const VectorSignalNode *s)
{
    QStringList out;
    for (; s; s = s->pNext)
        out << s->szSignalName.Text();
    return out;
}

TEST_P(DbcNumberTokens, EachFieldTakesItsTokenWholeOrNamesWhatIsLeftOut)
{
    const DbcCase &c = GetParam();
    // Splits the two outcomes of a bad token: in a frame field it costs the whole frame, in a
    // signal field just that signal.
    const bool frameField = c.field == DbcField::Identifier || c.field == DbcField::Dlc;
    // The fields not under test get values that read. The DLC of 64 gives the probe signal room
    // for the largest values: start bit 3 with length 64 ends at bit 66, and start bit 511 with
    // length 1 ends at bit 511.
    const QByteArray id = c.field == DbcField::Identifier ? c.token : QByteArray("300");
    const QByteArray dlc = c.field == DbcField::Dlc ? c.token : QByteArray("64");
    const QByteArray start = c.field == DbcField::StartBit ? c.token : QByteArray("3");
    // A start bit as far as 511 needs a 1-bit signal to stay inside the 64-byte frame.
    const QByteArray length =
        c.field == DbcField::Length ? c.token : c.field == DbcField::StartBit ? QByteArray("1") : QByteArray("5");
    // The probe sits between two frames; the first has the identifier a wrapped one would take (100).
    const QByteArray text = "BO_ 100 Before: 8 X\n SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                            "BO_ " + id + " Probe: " + dlc + " X\n"
                            " SG_ P : " + start + "|" + length + "@1+ (1,0) [0|0] \"\" Y\n"
                            " SG_ Q : 16|4@1+ (1,0) [0|0] \"\" Y\n"
                            "BO_ 200 After: 6 X\n SG_ B : 8|8@1+ (1,0) [0|255] \"\" Y\n";
    // The message list is shared between test cases, and the checks below compare its whole
    // content or its count, so what an earlier case left there must go first.
    Messages().Clear();
    CDbcImporter dbc;
    // The result is 1 for the bad tokens too: a number that does not read costs its frame or
    // signal, not the import.
    ASSERT_EQ(dbc.ParseBytes(text, QStringLiteral("tokens.dbc")), 1);

    QStringList frames;
    const VectorFrameNode *probe = nullptr;
    // One walk gives the order of the frames and finds the probe by name. probe stays null when
    // the frame was left out, so it may be used only after the assertion further down.
    for (const VectorFrameNode *f = dbc.pFrameHead; f; f = f->pNext) {
        frames << f->szFrameName.Text();
        if (f->szFrameName.Text() == QLatin1String("Probe"))
            probe = f;
    }
    // The frames beside it, as before.
    const VectorFrameNode *before = dbc.pFrameHead;
    ASSERT_NE(before, nullptr);
    // In the row IdWrapsOntoAnother the probe's identifier cut to 32 bits would be 100, this
    // frame's own. A changed byte count here, or P and Q among its signals, would show that the
    // two were mixed up.
    EXPECT_EQ(before->uiFrameId, 100u);
    EXPECT_EQ(before->iByteCount, 8);
    EXPECT_EQ(SignalNames(before->pSignals), QStringList{"A"});
    // Taken from the tail pointer and not from the walk, which also checks that the tail still
    // points at the last frame when the one in the middle was not linked in.
    const VectorFrameNode *after = dbc.pFrameTail;
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->uiFrameId, 200u);
    EXPECT_EQ(after->iByteCount, 6);
    EXPECT_EQ(SignalNames(after->pSignals), QStringList{"B"});
    ASSERT_NE(after->pSignals, nullptr);
    // From "8|8@1+" on the line of B: start bit 8, length 8. The values show that reading goes on
    // normally after a bad token in the frame before.
    EXPECT_EQ(after->pSignals->iStartBit, 8);
    EXPECT_EQ(after->pSignals->iLength, 8);

    // The frame is missing from the list and from the count, although three frame lines were in
    // the text.
    if (frameField && !c.taken) {
        EXPECT_EQ(frames, (QStringList{"Before", "After"}));
        EXPECT_EQ(dbc.iFrameCount, 2);
        // The entry shows the identifier as it was written and not as a number, because it may be
        // the very token that did not read. The row IdHexadecimal gives "0x10 Probe (its
        // identifier is not a whole number from 0 to 4294967295)", and a bad DLC gives "300 Probe
        // (" with the DLC reason.
        const QString entry = QString::fromUtf8(id) + QStringLiteral(" Probe (") + QLatin1String(c.why) +
                              QLatin1Char(')');
        EXPECT_TRUE(Messages().Texts().contains(platform::ResString(64833).arg(entry))) << Messages().Texts().join("|").toStdString();
        return;
    }
    // From here on the probe must be there: either its frame field read, or the token under test
    // belongs to signal P and cannot cost the frame.
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(frames, (QStringList{"Before", "Probe", "After"}));
    // Reading *c.taken is valid here and in the next check, because a frame field without a value
    // has already returned above.
    EXPECT_EQ(probe->uiFrameId, c.field == DbcField::Identifier ? *c.taken : 300u);
    EXPECT_EQ(probe->iByteCount, c.field == DbcField::Dlc ? int32_t(*c.taken) : 64);
    if (frameField && c.field == DbcField::Dlc && *c.taken == 0) {
        // A frame of no bytes holds no signal: both are left out, named.
        EXPECT_EQ(SignalNames(probe->pSignals), QStringList());
        // Compares the whole list, so one message names both signals and nothing else is reported.
        // Signals are written as frame name, dot, signal name.
        EXPECT_EQ(Messages().Texts(), QStringList{platform::ResString(64830).arg(QStringLiteral("Probe.P, Probe.Q"))});
        return;
    }
    if (frameField) {
        // A frame number that reads leaves both signals in place and gives no message at all.
        EXPECT_EQ(SignalNames(probe->pSignals), (QStringList{"P", "Q"}));
        EXPECT_EQ(Messages().Count(), 0) << Messages().Texts().join("|").toStdString();
        return;
    }
    if (c.taken) {
        // Both signals stay even where they overlap. In the row LengthMaximum P covers bits 3 to
        // 66 and Q bits 16 to 19, and neither is left out for it.
        EXPECT_EQ(SignalNames(probe->pSignals), (QStringList{"P", "Q"}));
        EXPECT_EQ(probe->pSignals->iStartBit, c.field == DbcField::StartBit ? int32_t(*c.taken) : 3);
        // The last two values mirror the text built above: 1 when the start bit is under test,
        // otherwise 5.
        EXPECT_EQ(probe->pSignals->iLength,
                  c.field == DbcField::Length ? int32_t(*c.taken) : c.field == DbcField::StartBit ? 1 : 5);
        EXPECT_TRUE(dbc.LineProblems().empty());
    } else {
        // P is dropped alone; Q, on the next line of the same frame, is still read into it.
        EXPECT_EQ(SignalNames(probe->pSignals), QStringList{"Q"});
        EXPECT_EQ(Messages().Texts(), QStringList{platform::ResString(64830).arg(QStringLiteral("Probe.P"))});
        // A signal left out is reported in two places: the message gives its name, the line
        // problem the reason and the line. The size is asserted because the next checks index the
        // first entry.
        ASSERT_EQ(dbc.LineProblems().size(), 1u);
        EXPECT_EQ(dbc.LineProblems()[0].strError, QStringLiteral("Signal not imported: ") + QLatin1String(c.why));
        EXPECT_EQ(dbc.LineProblems()[0].nLine, 4);
    }
}

// The row's name becomes the test's name. GoogleTest wants these unique within the suite and made
// of letters, digits and underscores, so a new row has to keep to that.
INSTANTIATE_TEST_SUITE_P(Tokens, DbcNumberTokens, ::testing::ValuesIn(kDbcCases),
                         [](const ::testing::TestParamInfo<DbcCase> &i) { return std::string(i.param.name); });

// A frame line whose identifier does not read is named and left out with its signals; the line is a problem of
// the error log too, and its signal lines belong to no frame.
TEST(DbcNumberTokensLog, AFrameLeftOutForItsIdentifierIsALineProblem)
{
    Messages().Clear();
    CDbcImporter dbc;
    // 4294967396 is 2^32 + 100, so cut to 32 bits it would name the frame Real. Its comment and
    // its value differ from the true ones ("wrapped" against "real", 1 against 2), so the checks
    // can tell which lines were applied.
    ASSERT_EQ(dbc.ParseBytes("BO_ 200abc Letters: 8 X\n SG_ L : 0|8@1+ (1,0) [0|0] \"\" Y\n"
                             "BO_ 100 Real: 8 X\n SG_ R : 0|8@1+ (1,0) [0|0] \"\" Y\n"
                             "CM_ BO_ 4294967396 \"wrapped\";\nCM_ BO_ 100 \"real\";\n"
                             "VAL_ 4294967396 R 1 \"wrapped\" ;\nVAL_ 100 R 2 \"two\" ;\n",
                             QStringLiteral("log.dbc")),
              1);
    ASSERT_NE(dbc.pFrameHead, nullptr);
    EXPECT_EQ(dbc.pFrameHead->szFrameName.Text(), QStringLiteral("Real"));
    EXPECT_EQ(dbc.pFrameHead->pNext, nullptr);
    // L stood below the frame line that did not read. It must not turn up here, in the next frame
    // that did.
    EXPECT_EQ(SignalNames(dbc.pFrameHead->pSignals), QStringList{"R"});
    // Comments and value tables of an identifier beyond 32 bits go to no frame (never to 100's).
    EXPECT_EQ(dbc.pFrameHead->szComment.Text(), QStringLiteral("real"));
    ASSERT_NE(dbc.pFrameHead->pSignals->pValues, nullptr);
    // The single entry is the one from "VAL_ 100 R 2". An entry with 1 would have come from the
    // identifier beyond 32 bits.
    EXPECT_EQ(dbc.pFrameHead->pSignals->pValues->lValue, 2);
    EXPECT_EQ(dbc.pFrameHead->pSignals->pValues->pNext, nullptr);
    // The frame left out is not kept in this second list either; it is known from the message and
    // the line problem alone.
    EXPECT_EQ(dbc.pInvalidFrameHead, nullptr);
    // The value line of that identifier is named too: its texts go to no frame.
    ASSERT_EQ(dbc.LineProblems().size(), 2u);
    // The two problems are the frame line and the value line. The comment line with the same
    // unreadable identifier adds no entry, so the size above would change if it did.
    EXPECT_EQ(dbc.LineProblems()[0].nLine, 1);
    EXPECT_EQ(dbc.LineProblems()[0].strError, QStringLiteral("Frame not imported: ") + QLatin1String(kIdWhy));
    EXPECT_EQ(dbc.LineProblems()[1].strError,
              QStringLiteral("Value descriptions not imported: its identifier is not a whole number from 0 to "
                             "4294967295"));
    // One message in all: the value line is reported as a line problem but not here.
    EXPECT_EQ(Messages().Texts(),
              QStringList{platform::ResString(64833).arg(QStringLiteral("200abc Letters (") + kIdWhy + ")")});
}

// Attribute values beyond their fields are not taken (never their low bits): a cycle time beyond the signed
// 32-bit rate, a priority above 7, a send type or source address above a byte, an identifier beyond 32 bits.
TEST(DbcNumberTokensLog, AttributeValuesBeyondTheirFieldsAreNotTaken)
{
    CDbcImporter dbc;
    // The attribute lines stand before the frames they name, so a value has to reach its frame
    // whatever the order. Frame 100 is tried twice: cut to 32 bits, the first line would give it a
    // cycle time of 100, and the second, whose identifier would wrap to 100, a cycle time of 20.
    // For frame 200, 12abc must not become 12. Frame 300 gets 2147483647, the largest signed
    // 32-bit value.
    ASSERT_EQ(dbc.ParseBytes("BA_ \"GenMsgCycleTime\" BO_ 100 4294967396;\n"
                             "BA_ \"GenMsgCycleTime\" BO_ 4294967396 20;\n"
                             "BA_ \"GenMsgCycleTime\" BO_ 200 12abc;\n"
                             "BA_ \"GenMsgCycleTime\" BO_ 300 2147483647;\n"
                             "BO_ 100 A: 8 X\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" Y\n"
                             "BO_ 200 B: 8 X\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" Y\n"
                             "BO_ 300 C: 8 X\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" Y\n",
                             QStringLiteral("attr.dbc")),
              1);
    const VectorFrameNode *a = dbc.pFrameHead;
    // The three assertions guard the chain of pNext reads below; the frames come in the order of
    // the text: 100, 200, 300.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->pNext, nullptr);
    ASSERT_NE(a->pNext->pNext, nullptr);
    // No cycle time read: the default 5000.
    EXPECT_EQ(a->uiRepetitionRate, 5000u);
    EXPECT_EQ(a->pNext->uiRepetitionRate, 5000u);
    EXPECT_EQ(a->pNext->pNext->uiRepetitionRate, 2147483647u);

    // The frame-line check alone, without a place for the reason, says the same.
    EXPECT_FALSE(CDbcImporter::FrameLineReads("BO_ 200abc L: 8 X"));
    // 65 and 64 are the two sides of the DLC limit, so the check covers the DLC as well as the
    // identifier.
    EXPECT_FALSE(CDbcImporter::FrameLineReads("BO_ 200 L: 65 X"));
    EXPECT_TRUE(CDbcImporter::FrameLineReads("BO_ 200 L: 64 X"));
}

// The import as db-import runs it: a frame left out for its number counts among the frames left out (the
// command's exit status 3), also when it is the only one.
TEST(DbcNumberTokensImport, AFrameLeftOutForANumberCountsAsLeftOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    struct Source {
        const char *name;
        QByteArray text;
    };
    // Three formats with the same content: a frame Real that reads and a frame Letters whose
    // identifier does not (200abc, 12abc, and $12XYZ where $100 is the form that reads). The
    // expected count of one frame left out is therefore the same for each file.
    const Source sources[] = {
        {"letters.dbc", "VERSION \"\"\n\nBU_: X Y\n\nBO_ 100 Real: 8 X\n SG_ R : 0|8@1+ (1,0) [0|255] \"\" Y\n\n"
                        "BO_ 200abc Letters: 8 X\n SG_ L : 0|8@1+ (1,0) [0|255] \"\" Y\n"},
        {"report.txt", "Report\n\n   2 Messages\n\nReal\nStandard Id: 100\nByte count: 8\n0 Signals\n"
                       "Letters\nStandard Id: 12abc\nByte count: 8\n0 Signals\n"},
        {"car.uef", "GeneratedOn = 12/01/2004\nSignalID = 1\nSignalLongName = A\nSignalShortName = A\n"
                    "SignalDataType = UNM\nSignalLength = 8\nMessageID = 1\nMessageSubnet = HS\n"
                    "MessageCANID = $100\nMessageName = Real\nMessageStartBitPos(0) = 1\nMessageID = 2\n"
                    "MessageSubnet = HS\nMessageCANID = $12XYZ\nMessageName = Letters\nMessageStartBitPos(0) = 1\n"},
    };
    for (const Source &s : sources) {
        SCOPED_TRACE(s.name);
        const QString source = dir.filePath(QLatin1String(s.name));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(s.text);
        // Closing writes out what is still buffered; the import opens the file again by its path
        // and must find the whole text.
        file.close();
        ImportLeftOutSignals leftOut;
        QString error;
        // Leaving a frame out is still a successful import with result 1; what was lost is learnt
        // from leftOut alone. The output is named after the source, so the three runs do not share
        // one database file.
        ASSERT_EQ(RunHeadlessImport(source, dir.filePath(QLatin1String(s.name) + QStringLiteral(".mdb")), &error,
                                    &leftOut),
                  1)
            << qPrintable(error);
        EXPECT_EQ(leftOut.nFrames, 1);
        EXPECT_TRUE(leftOut.Any());
    }
}

// ---- Text report

enum class TxtField { Identifier, ByteCount, StartBit, BitCount };

// Unlike a DBC row this one has three outcomes: read and kept, not read, or read but with the
// signal outside its frame. The reason for a number that does not read depends on the field alone,
// so the test chooses it and the row does not carry it.
struct TxtCase {
    const char *name;
    TxtField field;
    QByteArray token;
    std::optional<int32_t> taken; // nullopt: left out (a frame named, a signal field unread)
    const char *outside = nullptr; // read, but the signal lies outside its frame: left out, named with this
};

// The identifier limit 536870911 is 2^29 - 1, or 0x1FFFFFFF, and it is taken here even on a
// "Standard Id:" line. A start bit is bounded by the signed 32-bit range when read and by the
// frame afterwards. 2147483647 reads, but the probe has 7 * 8 = 56 bits, and adding the bit count
// of 5 no longer fits a signed 32-bit number.
const TxtCase kTxtCases[] = {
    {"IdZero", TxtField::Identifier, "0", 0},
    {"IdMaximum", TxtField::Identifier, "536870911", 536870911},
    {"IdMaximumPlusOne", TxtField::Identifier, "536870912", std::nullopt},
    {"IdMinusOne", TxtField::Identifier, "-1", std::nullopt},
    {"IdWraps", TxtField::Identifier, "4294967396", std::nullopt},
    {"IdHexadecimal", TxtField::Identifier, "0x10", std::nullopt},
    {"IdExponent", TxtField::Identifier, "1e3", std::nullopt},
    {"IdLetters", TxtField::Identifier, "12abc", std::nullopt},
    {"IdFullWidth", TxtField::Identifier, kFullWidth12, std::nullopt},
    {"IdEmpty", TxtField::Identifier, "", std::nullopt},
    {"Id400Digits", TxtField::Identifier, k400Digits, std::nullopt},
    {"CountZero", TxtField::ByteCount, "0", 0, "its start bit and bit count lie past the frame's 0 bytes"},
    {"CountMaximum", TxtField::ByteCount, "64", 64},
    {"CountMaximumPlusOne", TxtField::ByteCount, "65", std::nullopt},
    {"CountMinusOne", TxtField::ByteCount, "-1", std::nullopt},
    {"CountWraps", TxtField::ByteCount, "4294967304", std::nullopt},
    {"CountHexadecimal", TxtField::ByteCount, "0x10", std::nullopt},
    {"CountExponent", TxtField::ByteCount, "1e3", std::nullopt},
    {"CountLetters", TxtField::ByteCount, "12abc", std::nullopt},
    {"CountFullWidth", TxtField::ByteCount, kFullWidth12, std::nullopt},
    {"CountEmpty", TxtField::ByteCount, "", std::nullopt},
    {"Count400Digits", TxtField::ByteCount, k400Digits, std::nullopt},
    {"StartZero", TxtField::StartBit, "0", 0},
    {"StartMaximum", TxtField::StartBit, "2147483647", 2147483647,
     "its start bit and bit count lie past the frame's 7 bytes"},
    {"StartMaximumPlusOne", TxtField::StartBit, "2147483648", std::nullopt},
    {"StartMinusOne", TxtField::StartBit, "-1", std::nullopt},
    {"StartWraps", TxtField::StartBit, "4294967304", std::nullopt},
    {"StartHexadecimal", TxtField::StartBit, "0x10", std::nullopt},
    {"StartExponent", TxtField::StartBit, "1e3", std::nullopt},
    {"StartLetters", TxtField::StartBit, "12abc", std::nullopt},
    {"StartFullWidth", TxtField::StartBit, kFullWidth12, std::nullopt},
    {"Start400Digits", TxtField::StartBit, k400Digits, std::nullopt},
    {"BitsLetters", TxtField::BitCount, "12abc", std::nullopt},
    {"BitsWraps", TxtField::BitCount, "4294967304", std::nullopt},
    {"BitsPlain", TxtField::BitCount, "12", 12},
};

class TxtNumberTokens : public ::testing::TestWithParam<TxtCase> {};

TEST_P(TxtNumberTokens, EachFieldTakesItsTokenWholeOrLeavesItOut)
{
    const TxtCase &c = GetParam();
    const QByteArray id = c.field == TxtField::Identifier ? c.token : QByteArray("300");
    // The 7 bytes come back in the expected reason of the row StartMaximum ("the frame's 7
    // bytes"), so the two have to change together.
    const QByteArray count = c.field == TxtField::ByteCount ? c.token : QByteArray("7");
    const QByteArray start = c.field == TxtField::StartBit ? c.token : QByteArray("3");
    const QByteArray bits = c.field == TxtField::BitCount ? c.token : QByteArray("5");
    // The head says 3 messages even when the probe will be left out. The reader has to pass over
    // the probe's signal lines and still count it as one of the three, or it would not arrive at
    // After properly.
    const QByteArray report = "Report\n\n   3 Messages\n\n"
                              "Before\nStandard Id: 100\nByte count: 8\n1 Signals\n"
                              "   A (Standard signal)\n   c\n   Start bit: 0 Bit count: 8 Format: INTEL unsigned\n"
                              "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 255\n   Values::\n"
                              "Probe\nStandard Id: " + id + "\nByte count: " + count + "\n1 Signals\n"
                              "   P (Standard signal)\n   c\n   Start bit: " + start + " Bit count: " + bits +
                              " Format: INTEL unsigned\n"
                              "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 1\n   Values::\n"
                              "After\nStandard Id: 200\nByte count: 6\n1 Signals\n"
                              "   B (Standard signal)\n   c\n   Start bit: 8 Bit count: 4 Format: INTEL unsigned\n"
                              "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 15\n   Values::\n"
                              "Environment variables\n";
    Messages().Clear();
    CVectorTxtImporter txt;
    ASSERT_EQ(txt.ParseBytes(report, QStringLiteral("tokens.txt")), 1);
    QStringList frames;
    const VectorFrameNode *probe = nullptr;
    for (const VectorFrameNode *f = txt.pFrameHead; f; f = f->pNext) {
        frames << f->szFrameName.Text();
        if (f->szFrameName.Text() == QLatin1String("Probe"))
            probe = f;
    }
    // The frame behind the probe is where lost track of the lines would show: a probe line taken
    // for a frame, or reading that ends early, changes its name, numbers or signal.
    const VectorFrameNode *after = txt.pFrameTail;
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->szFrameName.Text(), QStringLiteral("After"));
    EXPECT_EQ(after->uiFrameId, 200u);
    EXPECT_EQ(after->iByteCount, 6);
    ASSERT_NE(after->pSignals, nullptr);
    EXPECT_EQ(after->pSignals->iStartBit, 8);
    EXPECT_EQ(after->pSignals->iLength, 4);
    EXPECT_EQ(txt.pFrameHead->uiFrameId, 100u);
    EXPECT_EQ(txt.pFrameHead->iByteCount, 8);

    const bool frameField = c.field == TxtField::Identifier || c.field == TxtField::ByteCount;
    if (frameField && !c.taken) {
        EXPECT_EQ(frames, (QStringList{"Before", "After"}));
        // The token is shown as written, also when it is empty: the row IdEmpty expects an entry
        // that starts with the space before "Probe".
        const QString shownId = c.field == TxtField::Identifier ? QString::fromUtf8(c.token) : QStringLiteral("300");
        const QString why = c.field == TxtField::Identifier
                                ? QStringLiteral("its identifier is not a whole number from 0 to 0x1FFFFFFF")
                                : QStringLiteral("its byte count is not a whole number from 0 to 64");
        EXPECT_EQ(txt.m_framesLeftOut, QStringList{shownId + QStringLiteral(" Probe (") + why + QLatin1Char(')')});
        // The message repeats the importer's own entry. value(0) gives an empty string when the
        // list is empty, so a failed check above does not turn into a read past the end.
        EXPECT_EQ(Messages().Texts(), QStringList{platform::ResString(64833).arg(txt.m_framesLeftOut.value(0))});
        return;
    }
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(frames, (QStringList{"Before", "Probe", "After"}));
    EXPECT_TRUE(txt.m_framesLeftOut.isEmpty());
    EXPECT_EQ(probe->uiFrameId, c.field == TxtField::Identifier ? uint32_t(*c.taken) : 300u);
    EXPECT_EQ(probe->iByteCount, c.field == TxtField::ByteCount ? *c.taken : 7);
    // The numbers did read, so the frame stays with its byte count and just the signal goes. With
    // a byte count of 0 even bits 3 to 7 lie past the end. The end of the entry is compared, which
    // leaves open how the signal is named before the reason.
    if (c.outside != nullptr) {
        EXPECT_EQ(probe->pSignals, nullptr);
        const QStringList named = txt.ParseLeftOut().astrNamed;
        ASSERT_EQ(named.size(), 1);
        EXPECT_TRUE(named.first().endsWith(QStringLiteral(" (") + QString::fromUtf8(c.outside) + QLatin1Char(')')))
            << qPrintable(named.first());
        return;
    }
    ASSERT_NE(probe->pSignals, nullptr);
    // A start bit or bit count that does not read is -1, which the conversion leaves out and counts.
    const int32_t expectedStart = c.field == TxtField::StartBit ? c.taken.value_or(-1) : 3;
    const int32_t expectedBits = c.field == TxtField::BitCount ? c.taken.value_or(-1) : 5;
    EXPECT_EQ(probe->pSignals->iStartBit, expectedStart);
    EXPECT_EQ(probe->pSignals->iLength, expectedBits);
}

INSTANTIATE_TEST_SUITE_P(Tokens, TxtNumberTokens, ::testing::ValuesIn(kTxtCases),
                         [](const ::testing::TestParamInfo<TxtCase> &i) { return std::string(i.param.name); });

// The counts of the report, token by token: a frame count that is no whole number bounds nothing (every frame is
// read, the count named, and the frames read make it); a signal count that is none leaves its frame out, named, and
// the frame after it reads as before. Never the first digits, a wrapped count or a negative one.
TEST(TxtCountTokens, CountsAreTakenOnlyWhole)
{
    // The two flags are independent: a bad frame count costs no frame, and a bad signal count
    // costs the probe whether or not the frame count reads.
    struct Case {
        QByteArray messages; // before " Messages"
        QByteArray blocks;   // before " Signals" of the probe frame
        QByteArray probeId;
        bool messagesTaken;
        bool probeKept;
    };
    // The wrapping rows would give the correct counts if cut to 32 bits: 4294967299 becomes 3 and
    // 4294967298 becomes 2. The frames alone would then look right, which is why the checks below
    // also look at what was named. A count of 2147483647 is taken although three frames follow, so
    // the count is an upper bound and not a promise.
    const Case cases[] = {
        {"3", "2", "300", true, true},
        {"2147483647", "2", "300", true, true},
        {"3abc", "2", "300", false, true}, // was 3, unnamed
        {"4294967299", "2", "300", false, true},
        {"-1", "2", "300", false, true}, // was no frame at all
        {"", "2", "300", false, true},   // was the first frame only
        {"0x3", "2", "300", false, true},
        {"1e3", "2", "300", false, true},
        {kFullWidth12, "2", "300", false, true},
        {k400Digits, "2", "300", false, true},
        {"3", "2abc", "300", true, false}, // was 2
        {"3", "4294967298", "300", true, false},
        {"3", "2147483648", "300", true, false},
        {"3", "-1", "300", true, false}, // was its blocks read as frames
        {"3", "x", "300", true, false}, // was 0: its blocks read as frames (a line of " Signals" alone is no count line)
        {"3", "0x2", "300", true, false},
        {"3", "1e3", "300", true, false},
        {"3", kFullWidth12, "300", true, false},
        {"3", k400Digits, "300", true, false},
        {"3", "2abc", "12abc", true, false}, // left out once, for its identifier
        {"3abc", "2abc", "300", false, false},
    };
    for (const Case &c : cases) {
        // Cut to 20 characters, so that the rows with 400 digits keep the trace readable.
        SCOPED_TRACE((c.messages.left(20) + " / " + c.blocks.left(20) + " / " + c.probeId).toStdString());
        // Ends with the "Values::" line, so a value line added after it belongs to the signal
        // before it.
        const QByteArray block = "   Start bit: 0 Bit count: 8 Format: INTEL unsigned\n"
                                 "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 255\n   Values::\n";
        // Each value text (one, two, three) belongs to one signal and shows where its line ended
        // up. Probe holds two blocks, P and the mode signal Q, which makes 2 the signal count that
        // fits.
        const QByteArray report = "Report\n\n   " + c.messages + " Messages\n\n"
                                  "Before\nStandard Id: 100\nByte count: 8\n1 Signals\n"
                                  "   A (Standard signal)\n   c\n" + block +
                                  "   1 = one\n"
                                  "Probe\nStandard Id: " + c.probeId + "\nByte count: 7\n" + c.blocks + " Signals\n"
                                  "   P (Standard signal)\n   c\n" + block + "   2 = two\n"
                                  "   Q (Mode signal)\n   c\n" + block +
                                  "After\nStandard Id: 200\nByte count: 6\n1 Signals\n"
                                  "   B (Standard signal)\n   c\n"
                                  "   Start bit: 8 Bit count: 4 Format: INTEL unsigned\n"
                                  "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 15\n   Values::\n   3 = three\n"
                                  "Environment variables\n";
        Messages().Clear();
        CVectorTxtImporter txt;
        ASSERT_EQ(txt.ParseBytes(report, QStringLiteral("counts.txt")), 1);
        QStringList frames;
        for (const VectorFrameNode *f = txt.pFrameHead; f; f = f->pNext) {
            QString signalsOf;
            // Turns a frame into one line, for example "300 Probe 7 P:0/8=two": identifier, name,
            // byte count, then name, start bit, length and first value text of its signals. One
            // comparison of the lists then catches anything read into the wrong frame.
            for (const VectorSignalNode *n = f->pSignals; n; n = n->pNext)
                signalsOf += QLatin1Char(' ') + n->szSignalName.Text() + QLatin1Char(':') +
                             QString::number(n->iStartBit) + QLatin1Char('/') + QString::number(n->iLength) +
                             (n->pValues ? QLatin1Char('=') + n->pValues->strText : QString());
            frames << QString::number(f->uiFrameId) + QLatin1Char(' ') + f->szFrameName.Text() + QLatin1Char(' ') +
                          QString::number(f->iByteCount) + signalsOf;
        }
        QStringList expected{QStringLiteral("100 Before 8 A:0/8=one")};
        // Q is absent from the probe's line because a mode signal does not go into the ordinary
        // signal list.
        if (c.probeKept)
            expected << QStringLiteral("300 Probe 7 P:0/8=two");
        expected << QStringLiteral("200 After 6 B:8/4=three");
        EXPECT_EQ(frames, expected);
        // The frames read make the count of a frame count that did not read.
        EXPECT_EQ(txt.iFrameCount, c.messagesTaken ? (c.messages == "3" ? 3 : 2147483647) - (c.probeKept ? 0 : 1)
                                                   : int(expected.size()));
        const QString countEntry = QLatin1Char('"') + QString::fromUtf8(c.messages) +
                                   QStringLiteral(" Messages\" (the frame count is not a whole number: every frame is "
                                                  "read)");
        // Works in both directions: the entry must be there for a count that does not read and
        // must be absent for one that does. With an empty token the quoted line starts with the
        // space before "Messages".
        EXPECT_EQ(txt.m_namedLeftOut.contains(countEntry), !c.messagesTaken)
            << qPrintable(txt.m_namedLeftOut.join(" | "));
        QStringList framesLeftOut;
        // In the row with both a bad identifier and a bad signal count the identifier's reason is
        // the one given, and the frame is listed once.
        if (!c.probeKept)
            framesLeftOut << (c.probeId == "300" ? QStringLiteral("300 Probe (its signal count is not a whole number)")
                                                 : QStringLiteral("12abc Probe (its identifier is not a whole number "
                                                                  "from 0 to 0x1FFFFFFF)"));
        EXPECT_EQ(txt.m_framesLeftOut, framesLeftOut);
        // The mode signal of a frame left out is no skipped signal of any frame.
        EXPECT_EQ(txt.pModeFrameHead != nullptr, c.probeKept);
    }
}

} // namespace
