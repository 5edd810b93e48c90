// The DBC reader on crafted files: what it refuses (input, message, nothing kept), keywords that count only at the
// start of a statement line, the limits on what the copies of multiplexed frames and of frames with further
// transmitters may grow to, and priorities that would compose identifiers beyond 29 bits.
#include "database/import/DbcDump.h"
#include "database/import/DbcImporter.h"

#include "TestMain.h"

#include <QJsonDocument>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using testing_support::Messages;

namespace {

const QByteArray kBase = "VERSION \"\"\n"
                         "BO_ 100 F: 8 X\n"
                         " SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                         "BO_ 2147483848 E: 8 X\n"
                         " SG_ B : 0|8@1+ (1,0) [0|255] \"\" Y\n";

class DbcHostileFileTest : public ::testing::Test {
protected:
    void SetUp() override { Messages().Clear(); }
    int Parse(const QByteArray &text) { return m_dbc.ParseBytes(text, QStringLiteral("test.dbc")); }
    QByteArray Dump() { return QJsonDocument(DbcModelToJson(m_dbc, QStringLiteral("t.dbc"))).toJson(); }
    int Frames() const
    {
        int n = 0;
        for (const VectorFrameNode *f = m_dbc.pFrameHead; f; f = f->pNext)
            ++n;
        return n;
    }
    QStringList FrameNames() const
    {
        QStringList out;
        for (const VectorFrameNode *f = m_dbc.pFrameHead; f; f = f->pNext)
            out.append(f->szFrameName.Text());
        return out;
    }
    CDbcImporter m_dbc;
};

// The refusals: a file with no frame, signal or value-table line is no DBC file. Nothing of it is kept.
TEST_F(DbcHostileFileTest, FileWithoutFrameSignalOrValueLineIsRefused)
{
    QByteArray binary(1024, '\0');
    QRandomGenerator gen(63);
    for (char &c : binary)
        c = char(gen.bounded(256));
    binary.replace("BO_ ", "BO__").replace("SG_ ", "SG__").replace("VAL_", "VAL-");
    struct Case {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"1 KB of binary", binary},
        {"blank lines", "\n\n  \r\n\t\n"},
        {"a version line only", "VERSION \"1.0\"\n"},
        {"comments and attributes only", "CM_ \"x\";\nBA_DEF_ BO_ \"GenMsgCycleTime\" INT 0 100;\nBU_: A B\n"},
        {"keywords inside a general comment", "CM_ \"BO_ 100 F: 8 X\";\n"},
        {"keywords on further comment lines", "CM_ \"text\nBO_ 100 F: 8 X\n SG_ A : 0|8@1+ (1,0) [0|255] \"\" Y\";\n"},
        {"a text file", "Dear reader,\nthis is a letter, not a signal description.\n"},
    };
    for (const Case &c : cases) {
        Messages().Clear();
        EXPECT_EQ(Parse(c.bytes), 0) << c.what;
        EXPECT_EQ(Messages().Ids(), QList<unsigned>({63236})) << c.what;
        EXPECT_EQ(m_dbc.pFrameHead, nullptr) << c.what;
        EXPECT_EQ(m_dbc.pInvalidFrameHead, nullptr) << c.what;
    }
}

// One line of a kind is enough: a refused frame, a lone signal or a value-table line make a file a DBC file.
TEST_F(DbcHostileFileTest, OneFrameSignalOrValueLineIsEnough)
{
    const char *files[] = {
        "BO_ 4000 Refused: 8 X\n",  " SG_ Lone : 0|8@1+ (1,0) [0|255] \"\" Y\n",
        "VAL_ 100 A 0 \"off\" ;\n", "VAL_TABLE_ T 0 \"x\" ;\n",
        "BO_ 100 F: 8 X\n",
    };
    for (const char *file : files) {
        Messages().Clear();
        EXPECT_EQ(Parse(file), 1) << file;
        // The refused frame is named; nothing else is told.
        EXPECT_EQ(Messages().Ids(), file == files[0] ? QList<unsigned>{64833} : QList<unsigned>{}) << file;
    }
}

// A keyword counts only at the start of a line, outside quotes: a general comment whose text begins with one, and
// the further lines of a comment that spans several, change nothing, for every keyword the reader knows.
TEST_F(DbcHostileFileTest, KeywordsCountOnlyAtTheStartOfAStatementLine)
{
    ASSERT_EQ(Parse(kBase), 1);
    const QByteArray expected = Dump();
    const char *statements[] = {
        "BO_ 300 Ghost: 8 X",
        "SG_ Ghost : 8|8@1+ (1,0) [0|255] \"\" Y",
        " SG_ Ghost m1 : 8|8@1+ (1,0) [0|255] \"\" Y",
        "VAL_ 100 A 0 \\\"ghost\\\" ;",
        "VAL_TABLE_ T 0 \\\"ghost\\\" ;",
        "CM_ BO_ 100 \\\"ghost\\\";",
        "CM_ SG_ 100 A \\\"ghost\\\";",
        "VERSION \\\"1.0B\\\"",
        "BO_TX_BU_ 2147483848 : N1,N2;",
        "BA_ \\\"GenMsgCycleTime\\\" BO_ 100 7;",
        "BA_ \\\"GenMsgSendType\\\" BO_ 100 1;",
        "BA_ \\\"Prio\\\" BO_ 2147483848 3;",
        "BA_ \\\"SourceId\\\" BU_ N1 5;",
        "BA_ \\\"SignalLongName\\\" SG_ 100 A \\\"Ghost\\\";",
        "BA_ \\\"SignalType\\\" SG_ 100 A \\\"ASC\\\";",
        "BA_DEF_DEF_  \\\"Manufacturer\\\" \\\"FORD\\\";",
        "BA_DEF_DEF_  \\\"NodeStatusMsgID\\\" 2147483648;",
        "BA_DEF_DEF_  \\\"MessageSubnet\\\" \\\"LS\\\";",
        "DEF_ x",
    };
    for (const char *statement : statements) {
        const QByteArray s(statement);
        QByteArray unescaped = s;
        unescaped.replace("\\\"", "\"");
        const QByteArray withSignalComment = kBase + "CM_ SG_ 100 A \"first line\n\";\n";
        const std::pair<QByteArray, QByteArray> files[] = {
            // A general comment whose text begins with the keyword (its quotes escaped).
            {kBase + "CM_ \"" + s + " text\";\n", kBase},
            // A comment over several lines: the keyword starts a further line (as it would be written).
            {kBase + "CM_ \"first line\n" + unescaped + "\nlast line\";\n", kBase},
            {kBase + "CM_ SG_ 100 A \"first line\n" + unescaped + "\";\n", withSignalComment},
        };
        for (const auto &[file, reference] : files) {
            ASSERT_EQ(Parse(reference), 1);
            const QByteArray want = Dump();
            ASSERT_EQ(Parse(file), 1) << file.constData();
            EXPECT_EQ(Dump(), want) << file.constData();
        }
    }
    // The same statements on lines of their own are read (the control: the dumps differ).
    ASSERT_EQ(Parse(kBase + "BO_ 300 Ghost: 8 X\n"), 1);
    EXPECT_NE(Dump(), expected);
    ASSERT_EQ(Parse(kBase + "CM_ \"a \\\"quoted\\\" word\";\nBO_ 300 Ghost: 8 X\n"), 1);
    EXPECT_EQ(FrameNames(), QStringList({"F", "E", "Ghost"})); // escaped quotes do not end the comment
}

// A multiplexed frame of groups pages and plain signals, the multiplexor (a plain signal of its frame) one of them.
QByteArray MultiplexedFrame(uint32_t id, const char *name, int groups, int plain)
{
    QByteArray file = "BO_ " + QByteArray::number(id) + " " + name + ": 8 X\n";
    file += " SG_ Mode M : 0|8@1+ (1,0) [0|255] \"\" Y\n";
    for (int g = 0; g < groups; ++g)
        file += " SG_ G" + QByteArray::number(g) + " m" + QByteArray::number(g) + " : 8|8@1+ (1,0) [0|255] \"\" Y\n";
    for (int p = 1; p < plain; ++p)
        file += " SG_ P" + QByteArray::number(p) + " : 16|8@1+ (1,0) [0|255] \"\" Y\n";
    return file;
}

// A multiplexed frame whose groups would each get copies of too many plain signals is left out before anything is
// copied, named in the message; the rest of the file imports.
TEST_F(DbcHostileFileTest, MultiplexedFrameBeyondTheFrameLimitIsLeftOutAndNamed)
{
    m_dbc.m_maxFrameRecords = 100;
    // 10 groups x (1 + 9 plain copies) + the frame = 101 records; 10 x (1 + 8) + 1 = 91 fit.
    const QByteArray file = MultiplexedFrame(100, "Big", 10, 9) + MultiplexedFrame(200, "Fits", 10, 8) +
                            "BO_ 300 Plain: 8 X\n SG_ S : 0|8@1+ (1,0) [0|255] \"\" Y\n";
    ASSERT_EQ(Parse(file), 1);
    EXPECT_EQ(FrameNames(), QStringList({"Fits", "Plain"}));
    ASSERT_EQ(Messages().Ids(), QList<unsigned>({64800}));
    EXPECT_TRUE(Messages().Texts()[0].contains(QStringLiteral("Big"))) << qPrintable(Messages().Texts()[0]);
    EXPECT_TRUE(Messages().Texts()[0].contains(QStringLiteral("100"))) << qPrintable(Messages().Texts()[0]);
    EXPECT_EQ(CDbcImporter::RecordsOf(m_dbc.pFrameHead), 91);
    EXPECT_EQ(m_dbc.pFrameTail->szFrameName.Text(), "Plain");
    EXPECT_EQ(m_dbc.pFrameHead->pPrev, nullptr);
}

// Frames that fit one by one but together pass the file's limit: the first ones import, the rest are named.
TEST_F(DbcHostileFileTest, FramesBeyondTheFileLimitAreLeftOutAndNamed)
{
    m_dbc.m_maxFileRecords = 150;
    // Each frame: 10 groups x (1 + 8 copies) + 1 = 91 records (the file counts 1 + 10 + 8 = 19 before the copies).
    const QByteArray file = MultiplexedFrame(100, "One", 10, 8) + MultiplexedFrame(200, "Two", 10, 8) +
                            MultiplexedFrame(300, "Three", 10, 8);
    ASSERT_EQ(Parse(file), 1);
    // 19 * 3 = 57 before; One adds 72 (129); Two would add 72 (201 > 150) and is left out (110 without it);
    // Three would add 72 (182 > 150).
    EXPECT_EQ(FrameNames(), QStringList({"One"}));
    ASSERT_EQ(Messages().Ids(), QList<unsigned>({64801}));
    EXPECT_TRUE(Messages().Texts()[0].contains(QStringLiteral("Two, Three"))) << qPrintable(Messages().Texts()[0]);
}

// The copies per further transmitter are counted before any is made: too many refuse the frame, with its name.
TEST_F(DbcHostileFileTest, FrameWithTooManyTransmitterCopiesIsLeftOut)
{
    m_dbc.m_maxFrameRecords = 20;
    // Identifiers 0x100 and 0x200 (extended): the low byte takes the source addresses 1 .. 10.
    QByteArray file = "BO_ 2147483904 Wide: 8 X\n SG_ S : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                      "BO_ 2147484160 Narrow: 8 X\n SG_ S : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                      "BA_ \"Prio\" BO_ 2147483904 3;\nBA_ \"Prio\" BO_ 2147484160 3;\n";
    QByteArray wide = "BO_TX_BU_ 2147483904 : ", narrow = "BO_TX_BU_ 2147484160 : ";
    for (int n = 1; n <= 10; ++n) {
        file += "BA_ \"SourceId\" BU_ N" + QByteArray::number(n) + " " + QByteArray::number(n) + ";\n";
        wide += (n > 1 ? "," : "") + QByteArray("N") + QByteArray::number(n);
        if (n <= 9)
            narrow += (n > 1 ? "," : "") + QByteArray("N") + QByteArray::number(n);
    }
    // Wide: itself and 10 copies of 2 records = 22 > 20; Narrow: 9 copies, 20 records, fits.
    file += wide + ";\n" + narrow + ";\n";
    ASSERT_EQ(Parse(file), 1);
    EXPECT_EQ(Frames(), 10);
    for (const VectorFrameNode *f = m_dbc.pFrameHead; f; f = f->pNext)
        EXPECT_EQ(f->szFrameName.Text(), "Narrow");
    ASSERT_EQ(Messages().Ids(), QList<unsigned>({64800}));
    EXPECT_TRUE(Messages().Texts()[0].contains(QStringLiteral("Wide")));
}

TEST(DbcExpansionLimits, DefaultsHoldRealFilesAndStopHostileOnes)
{
    const CDbcImporter dbc;
    EXPECT_EQ(dbc.m_maxFrameRecords, 65536);
    EXPECT_EQ(dbc.m_maxFileRecords, 1000000);
}

// The priority takes the three bits above bit 26: a larger one is not used.
TEST_F(DbcHostileFileTest, PriorityAboveSevenIsNotComposed)
{
    const struct {
        int priority;
        uint32_t id;
    } cases[] = {{0, 100u}, {7, 100u | (7u << 26)}, {8, 100u}, {255, 100u}};
    for (const auto &c : cases) {
        ASSERT_EQ(Parse("BO_ 2147483748 E: 8 X\nBA_ \"Prio\" BO_ 2147483748 " + QByteArray::number(c.priority) + ";\n"),
                  1);
        ASSERT_NE(m_dbc.pFrameHead, nullptr);
        EXPECT_EQ(m_dbc.pFrameHead->uiFrameId, c.id) << c.priority;
        EXPECT_LE(m_dbc.pFrameHead->uiFrameId, 0x1FFFFFFFu) << c.priority;
    }
}

// Appends keep their order when many frames, groups, signals and values come in one file.
TEST_F(DbcHostileFileTest, ManyGroupsSignalsAndValuesKeepTheirOrder)
{
    QByteArray file = "BO_ 4000 Refused: 8 X\n";
    for (int i = 0; i < 50; ++i)
        file += " SG_ R" + QByteArray::number(i) + " : 0|8@1+ (1,0) [0|255] \"\" Y\n";
    file += "BO_ 4000 Refused: 8 X\n SG_ Late : 0|8@1+ (1,0) [0|255] \"\" Y\n";
    file += "BO_ 100 F: 8 X\n SG_ Mode M : 0|8@1+ (1,0) [0|255] \"\" Y\n";
    for (int g = 49; g >= 0; --g)
        file += " SG_ S m" + QByteArray::number(g) + " : 8|8@1+ (1,0) [0|255] \"\" Y\n";
    file += " SG_ T m7 : 16|8@1+ (1,0) [0|255] \"\" Y\n";
    for (int v = 0; v < 3; ++v)
        file += "VAL_ 100 S " + QByteArray::number(v) + " \"v" + QByteArray::number(v) + "\" ;\n";
    ASSERT_EQ(Parse(file), 1);
    const VectorFrameNode *refused = m_dbc.pInvalidFrameHead;
    ASSERT_NE(refused, nullptr);
    QStringList refusedSignals;
    for (const VectorSignalNode *s = refused->pSignals; s; s = s->pNext)
        refusedSignals.append(s->szSignalName.Text());
    ASSERT_EQ(refusedSignals.size(), 51);
    EXPECT_EQ(refusedSignals.first(), "R0");
    EXPECT_EQ(refusedSignals.last(), "Late");
    const VectorFrameNode *f = m_dbc.pFrameHead;
    QList<uint32_t> values;
    for (const VectorModeGroup *g = f->pModeGroups; g; g = g->pNext)
        values.append(g->uiModeValue);
    ASSERT_EQ(values.size(), 50);
    EXPECT_EQ(values.first(), 49u);
    EXPECT_EQ(values.last(), 0u);
    // The value lines go to S of the first group (value 49), all three in order, and to no other S.
    const VectorSignalNode *s = f->pModeGroups->pSignals;
    QStringList texts;
    for (const ValueTextNode *v = s->pValues; v; v = v->pNext)
        texts.append(v->strText);
    EXPECT_EQ(texts, QStringList({"v0", "v1", "v2"}));
    EXPECT_EQ(f->pModeGroups->pNext->pSignals->pValues, nullptr);
    // T joined the group of value 7 after its S.
    for (const VectorModeGroup *g = f->pModeGroups; g; g = g->pNext) {
        if (g->uiModeValue == 7) {
            ASSERT_NE(g->pSignals->pNext, nullptr);
            EXPECT_EQ(g->pSignals->pNext->szSignalName.Text(), "T");
        }
    }
}

} // namespace

namespace {

// The file's limit counts exactly: a file that reaches it imports, one record more is left out.
TEST_F(DbcHostileFileTest, TheFileLimitHoldsAtItsBoundary)
{
    // 3 frames of 19 records before the copies; One's copies add 72: 129 in all.
    const QByteArray file = MultiplexedFrame(100, "One", 10, 8) + MultiplexedFrame(200, "Two", 10, 8) +
                            MultiplexedFrame(300, "Three", 10, 8);
    m_dbc.m_maxFileRecords = 129;
    ASSERT_EQ(Parse(file), 1);
    EXPECT_EQ(FrameNames(), QStringList({"One"}));
    // One record less: One is left out (38 without it), Two fits (110), Three does not (182).
    m_dbc.m_maxFileRecords = 128;
    Messages().Clear();
    ASSERT_EQ(Parse(file), 1);
    EXPECT_EQ(FrameNames(), QStringList({"Two"}));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_TRUE(Messages().Texts()[0].contains(QStringLiteral("One, Three"))) << qPrintable(Messages().Texts()[0]);
}

// A frame left out gives its identifier back: a later frame's copy may take it. The last plain signal the parse
// points at goes with a frame left out, and stays when another frame is left out.
TEST_F(DbcHostileFileTest, AFrameLeftOutFreesItsIdentifierAndItsSignals)
{
    m_dbc.m_maxFrameRecords = 3;
    // W (0x1F0, priority 3): itself, one signal and one copy for N1 = 4 records, left out. X (0x100, priority 3,
    // no signal): one copy for N240 (source 0xF0), 2 records, whose identifier 0x1F0 | 3 << 26 is W's own.
    const QByteArray file = "BO_ 2147484144 W: 8 X\n SG_ S : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                            "BO_ 2147483904 X: 8 X\n"
                            "BA_ \"Prio\" BO_ 2147484144 3;\nBA_ \"Prio\" BO_ 2147483904 3;\n"
                            "BA_ \"SourceId\" BU_ N1 1;\nBA_ \"SourceId\" BU_ N240 240;\n"
                            "BO_TX_BU_ 2147484144 : N1;\nBO_TX_BU_ 2147483904 : N240;\n";
    ASSERT_EQ(Parse(file), 1);
    QList<uint32_t> ids;
    for (const VectorFrameNode *f = m_dbc.pFrameHead; f; f = f->pNext)
        ids.append(f->uiFrameId);
    EXPECT_EQ(ids, (QList<uint32_t>{0x0C000100u, 0x0C0001F0u}));
    EXPECT_EQ(FrameNames(), QStringList({"X", "X"}));

    // The last frame, multiplexed with one plain signal, left out: the parse's last signal is gone with it.
    m_dbc.m_maxFrameRecords = 4;
    ASSERT_EQ(Parse("BO_ 100 Keep: 8 X\n SG_ K : 0|8@1+ (1,0) [0|255] \"\" Y\n" + MultiplexedFrame(200, "Big", 3, 1)),
              1);
    EXPECT_EQ(FrameNames(), QStringList({"Keep"}));
    EXPECT_EQ(m_dbc.pCurSignal, nullptr);
    // An earlier frame left out leaves the last frame's last signal where it is.
    ASSERT_EQ(Parse(MultiplexedFrame(200, "Big", 3, 1) + "BO_ 100 Keep: 8 X\n SG_ K : 0|8@1+ (1,0) [0|255] \"\" Y\n"),
              1);
    EXPECT_EQ(FrameNames(), QStringList({"Keep"}));
    ASSERT_NE(m_dbc.pFrameTail, nullptr);
    EXPECT_EQ(m_dbc.pCurSignal, m_dbc.pFrameTail->pSignals);
}

} // namespace

namespace {

// Without a node-status identifier no node-status frame is added, whatever the subnet.
TEST_F(DbcHostileFileTest, NoNodeStatusFramesWithoutTheirIdentifier)
{
    ASSERT_EQ(Parse("BA_DEF_DEF_  \"MessageSubnet\" \"LS\";\nBA_ \"SourceId\" BU_ N1 1;\nBO_ 100 F: 8 X\n"), 1);
    EXPECT_EQ(FrameNames(), QStringList({"F"}));
}

} // namespace

namespace {

// The frame's limit counts exactly too: a frame that reaches it imports.
TEST_F(DbcHostileFileTest, TheFrameLimitHoldsAtItsBoundary)
{
    m_dbc.m_maxFrameRecords = 91; // 10 groups x (1 + 8 copies) + the frame
    ASSERT_EQ(Parse(MultiplexedFrame(200, "Fits", 10, 8)), 1);
    EXPECT_EQ(FrameNames(), QStringList({"Fits"}));
    EXPECT_TRUE(Messages().Ids().isEmpty());
    m_dbc.m_maxFrameRecords = 90;
    ASSERT_EQ(Parse(MultiplexedFrame(200, "Fits", 10, 8)), 1);
    EXPECT_EQ(FrameNames(), QStringList());
}

// The message names at most ten frames; more are shown as "...".
TEST_F(DbcHostileFileTest, TheMessageNamesAtMostTenFrames)
{
    m_dbc.m_maxFrameRecords = 5;
    for (int count : {10, 11}) {
        QByteArray file;
        for (int i = 0; i < count; ++i)
            file += MultiplexedFrame(uint32_t(100 + i), QByteArray("M" + QByteArray::number(i)).constData(), 3, 2);
        Messages().Clear();
        ASSERT_EQ(Parse(file), 1);
        ASSERT_EQ(Messages().Count(), 1);
        const QString text = Messages().Texts()[0];
        EXPECT_TRUE(text.contains(QStringLiteral("M9"))) << qPrintable(text);
        EXPECT_FALSE(text.contains(QStringLiteral("M10"))) << qPrintable(text);
        EXPECT_EQ(text.endsWith(QStringLiteral(", ...")), count == 11) << qPrintable(text);
    }
}

} // namespace

namespace {

// The copies are counted as they will be made: a transmitter without a source address gives the bare identifier.
TEST_F(DbcHostileFileTest, CopiesAreCountedAsTheyWillBeMade)
{
    // Itself and one signal (2 records) and two copies (0x100 | 3 << 26 | 1 for N1, the bare 0x100 for NX): 6.
    const QByteArray file = "BO_ 2147483904 F: 8 X\n SG_ S : 0|8@1+ (1,0) [0|255] \"\" Y\n"
                            "BA_ \"Prio\" BO_ 2147483904 3;\nBA_ \"SourceId\" BU_ N1 1;\n"
                            "BO_TX_BU_ 2147483904 : N1,NX;\n";
    m_dbc.m_maxFrameRecords = 6;
    ASSERT_EQ(Parse(file), 1);
    QList<uint32_t> ids;
    for (const VectorFrameNode *f = m_dbc.pFrameHead; f; f = f->pNext)
        ids.append(f->uiFrameId);
    EXPECT_EQ(ids, (QList<uint32_t>{0x0C000100u, 0x0C000101u, 0x100u}));
    m_dbc.m_maxFrameRecords = 5;
    ASSERT_EQ(Parse(file), 1);
    EXPECT_EQ(FrameNames(), QStringList());
}

// A node-status frame is not added for an identifier that a frame of the file already holds.
TEST_F(DbcHostileFileTest, NodeStatusFramesSkipIdentifiersOfTheFile)
{
    ASSERT_EQ(Parse("BA_DEF_DEF_  \"NodeStatusMsgID\" 2147484160;\nBA_DEF_DEF_  \"MessageSubnet\" \"LS\";\n"
                    "BA_ \"SourceId\" BU_ N1 1;\nBA_ \"SourceId\" BU_ N2 2;\nBO_ 513 Own: 8 X\n"),
              1);
    EXPECT_EQ(FrameNames(), QStringList({"Own", "NCA_from_N2"}));
}

} // namespace

namespace {

// An escaped quote at the very start of a further comment line does not end the comment.
TEST_F(DbcHostileFileTest, AnEscapedQuoteStartingAFurtherLineKeepsTheCommentOpen)
{
    ASSERT_EQ(Parse(kBase + "CM_ \"first\n\\\" and more\nBO_ 301 Inside: 8 X\nend\";\nBO_ 300 Ghost: 8 X\n"), 1);
    EXPECT_EQ(FrameNames(), QStringList({"F", "E", "Ghost"}));
}

} // namespace
