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
        EXPECT_TRUE(Messages().Ids().isEmpty()) << file;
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

QByteArray MultiplexedFrame(uint32_t id, const char *name, int groups, int plain)
{
    QByteArray file = "BO_ " + QByteArray::number(id) + " " + name + ": 8 X\n";
    file += " SG_ Mode M : 0|8@1+ (1,0) [0|255] \"\" Y\n";
    for (int g = 0; g < groups; ++g)
        file += " SG_ G" + QByteArray::number(g) + " m" + QByteArray::number(g) + " : 8|8@1+ (1,0) [0|255] \"\" Y\n";
    for (int p = 0; p < plain; ++p)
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
