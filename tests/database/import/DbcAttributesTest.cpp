// What the DBC reader takes from attribute lines: cycle times, signal long names and types, priorities and
// source addresses composed into extended identifiers, copies per further transmitter, node-status frames, the
// send type as the diagnostic flag, and the default data types.
#include "database/import/DbcImporter.h"

#include "TestMain.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Gives upper-case digits with no prefix and no padding, so 100 becomes "64". The expected strings
// below are written in that form.
QString Hex(uint32_t v)
{
    return QString::number(v, 16).toUpper();
}

// The frames of the model as "id:name:signals of the first group or the plain signals".
QStringList Frames(const CDbcImporter &dbc)
{
    QStringList out;
    for (const VectorFrameNode *f = dbc.pFrameHead; f; f = f->pNext) {
        QStringList names;
        // In a multiplexed frame the walk starts at the first mode group, whose chain runs on into
        // the plain signals. That is why kComposed, which declares Mode, S1, P, is listed as
        // S1,Mode,P.
        const VectorSignalNode *s = f->bMultiplexed && f->pModeGroups ? f->pModeGroups->pSignals : f->pSignals;
        for (; s; s = s->pNext)
            names.append(s->szSignalName);
        // A frame without signals still ends in a colon, as in "64:Std:".
        out.append(Hex(f->uiFrameId) + ":" + f->szFrameName.Text() + ":" + names.join(","));
    }
    return out;
}

class DbcAttributesTest : public ::testing::Test {
protected:
    // May be called several times in one test: each parse replaces the model, and the subnet loops
    // below count on seeing only the frames of the latest text.
    int Parse(const QByteArray &text) { return m_dbc.ParseBytes(text, QStringLiteral("test.dbc")); }
    CDbcImporter m_dbc;
};

TEST_F(DbcAttributesTest, LaterCycleTimeLineWinsAndIdentifierZeroIsIgnored)
{
    ASSERT_EQ(Parse("BO_ 100 A: 8 X\n"
                    "BO_ 101 B: 8 X\n"
                    "BO_ 0 Z: 8 X\n"
                    "BA_ \"GenMsgCycleTime\" BO_ 100 50;\n"
                    "BA_ \"GenMsgCycleTime\" BO_ 100 20;\n"
                    "BA_ \"GenMsgCycleTime\" BO_ 0 10;\n"
                    "BA_  \"GenMsgCycleTime\" BO_ 101 10;\n"
                    "BA_ \"GenMsgCycleTime\"  BO_ 101 10;\n"),
              1);
    const VectorFrameNode *a = m_dbc.pFrameHead;
    // Frame 100 is given 50 and then 20, and the later line stands.
    EXPECT_EQ(a->uiRepetitionRate, 20u);
    EXPECT_EQ(a->pNext->uiRepetitionRate, 10u); // two blanks part the words as one does
    // The line for identifier 0 asks for 10, yet the frame keeps 5000, so that line changed
    // nothing.
    EXPECT_EQ(a->pNext->pNext->uiRepetitionRate, 5000u);
}

TEST_F(DbcAttributesTest, SignalLongNameAndSignalType)
{
    // Mx carries the M indicator, which makes frame 100 multiplexed and puts G into a mode group,
    // while Sp and Mx stay plain signals.
    ASSERT_EQ(Parse("BO_ 100 A: 8 X\n"
                    " SG_ Sp : 0|16@1+ (1,0) [0|0] \"\" Y\n"
                    " SG_ Mx M : 16|8@1+ (1,0) [0|0] \"\" Y\n"
                    " SG_ G m1 : 24|8@1+ (1,0) [0|0] \"\" Y\n"
                    "BO_ 0 Zero: 8 X\n"
                    " SG_ Z : 0|8@1+ (1,0) [0|0] \"\" Y\n"
                    "BA_ \"SignalLongName\" SG_ 100 Sp \"Old long\";\n"
                    "BA_ \"SignalLongName\" SG_ 100 Sp \"Vehicle speed\";\n"
                    "BA_ \"SignalLongName\" SG_ 100 G \"Group signal\";\n"
                    "BA_ \"SignalLongName\" SG_ 0 Z \"Zero frame\";\n"
                    "BA_ \"SignalType\" SG_ 100 Sp \"BCD\";\n"
                    "BA_ \"SignalType\" SG_ 100 G \"SNM\";\n"
                    "BA_ \"SignalType\" SG_ 0 Z \"XYZ\";\n"),
              1);
    const VectorFrameNode *a = m_dbc.pFrameHead;
    const VectorSignalNode *g = a->pModeGroups->pSignals;
    EXPECT_EQ(g->szSignalName.Text(), "Group signal");
    // The long name replaces only the signal name. The acronym keeps the name from the SG_ line,
    // so the original stays available.
    EXPECT_EQ(g->szAcronym.Text(), "G");
    EXPECT_EQ(g->iDataType, 0); // group signals are not searched
    // The group's chain continues with the plain signals in file order, so Sp follows G directly.
    const VectorSignalNode *sp = g->pNext;
    EXPECT_EQ(sp->szSignalName.Text(), "Vehicle speed");
    EXPECT_EQ(sp->szAcronym.Text(), "Sp");
    EXPECT_EQ(sp->iDataType, 7);
    const VectorSignalNode *z = a->pNext->pSignals;
    // Unlike a cycle time, a long name is taken for a signal of frame 0 too.
    EXPECT_EQ(z->szSignalName.Text(), "Zero frame");
    EXPECT_EQ(z->iDataType, 0);
}

TEST_F(DbcAttributesTest, DataTypeNames)
{
    // The match is exact and case-sensitive: "UNM" gives 8 but "unm" gives 0. Names without a
    // type, the empty one included, give 0 as well.
    const QList<QPair<QString, int>> cases = {{"ASC", 2}, {"SNM", 3}, {"SFP", 4}, {"ENM", 6}, {"BCD", 7},
                                              {"UNM", 8}, {"BLN", 9}, {"BMP", 0}, {"unm", 0}, {"", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(CDbcImporter::DataTypeFromName(c.first), c.second) << qPrintable(c.first);
}

// Priority 6 and source address 0x21 composed into an extended identifier whose top bits and low byte are 0; two
// further transmitters give two copies right after the frame.
const char kComposed[] = "BU_: ECU A B\n"
                         "BO_ 2164178944 Status: 8 ECU\n"
                         " SG_ Mode M : 0|8@1+ (1,0) [0|0] \"\" Y\n"
                         " SG_ S1 m1 : 8|8@1+ (1,0) [0|0] \"\" Y\n"
                         " SG_ P : 16|8@1+ (1,0) [0|0] \"\" Y\n"
                         "BO_ 100 Std: 8 ECU\n"
                         "BO_TX_BU_ 2164178944 : A,B;\n"
                         "BA_ \"Prio\" BO_ 2164178944 6;\n"
                         "BA_ \"SourceId\" BU_ ECU 33;\n"
                         "BA_ \"SourceId\" BU_ A 16;\n"
                         "BA_ \"SourceId\" BU_ B 34;\n";

TEST_F(DbcAttributesTest, PriorityAndSourceAddressAreComposedWithACopyPerTransmitter)
{
    ASSERT_EQ(Parse(kComposed), 1);
    // Bit 31 marks an extended identifier in a DBC file and is not part of the identifier itself,
    // so 0x80FEC000 becomes 0x00FEC000.
    const uint32_t base = 2164178944u & 0x7FFFFFFFu; // 0x00FEC000
    ASSERT_EQ(base, 0x00FEC000u);
    // Priority 6 shifted by 26 is 0x18000000, so ECU's address 33 (0x21) gives 18FEC021. The
    // copies for A (16) and B (34) give 18FEC010 and 18FEC022, in the order of the BO_TX_BU_ list
    // and ahead of Std.
    EXPECT_EQ(Frames(m_dbc), QStringList({Hex(base | (6u << 26) | 0x21) + ":Status:S1,Mode,P",
                                          Hex(base | (6u << 26) | 0x10) + ":Status:S1,Mode,P",
                                          Hex(base | (6u << 26) | 0x22) + ":Status:S1,Mode,P", "64:Std:"}));
    // The copies are frames of their own, with their own signals and groups.
    const VectorFrameNode *f = m_dbc.pFrameHead;
    const VectorFrameNode *c1 = f->pNext;
    EXPECT_EQ(c1->pPrev, f);
    EXPECT_EQ(c1->bMultiplexed, 1);
    EXPECT_EQ(c1->uiIdType, 2u);
    // Comparing the pointers, not the contents, shows that the copy is deep: with shared groups or
    // signals, a change made through one frame would show up in the other.
    EXPECT_NE(c1->pModeGroups, f->pModeGroups);
    EXPECT_NE(c1->pModeGroups->pSignals, f->pModeGroups->pSignals);
    EXPECT_EQ(m_dbc.pFrameTail->szFrameName.Text(), "Std");
    // The copies are linked in between Status and Std, so the tail must stay Std and the links
    // around it must agree in both directions.
    EXPECT_EQ(m_dbc.pFrameTail->pPrev->pNext, m_dbc.pFrameTail);
}

TEST_F(DbcAttributesTest, CompositionNeedsBothPartsForACopyAndSkipsExistingIdentifiers)
{
    // Without bit 31 the identifiers are 0x100, 0x200, 0x300 and 0x400. In Dup, N is both the
    // sender and a listed transmitter, so its copy would get the identifier the frame already has;
    // only M, with address 7, adds a frame.
    ASSERT_EQ(Parse("BO_ 2147483904 NoParts: 8 X\n"
                    "BO_ 2147484160 PrioOnly: 8 X\n"
                    "BO_ 2147484416 TxNoSource: 8 N\n"
                    "BO_TX_BU_ 2147484416 : Q;\n"
                    "BO_ 2147484672 Dup: 8 N\n"
                    "BO_TX_BU_ 2147484672 : N,M\n"
                    "BA_ \"Prio\" BO_ 2147484160 3;\n"
                    "BA_ \"Prio\" BO_ 2147484416 3;\n"
                    "BA_ \"Prio\" BO_ 2147484672 1;\n"
                    "BA_ \"SourceId\" BU_ N 5;\n"
                    "BA_ \"SourceId\" BU_ M 7;\n"),
              1);
    // No priority, no source: only bit 31 goes. A priority alone is added (partial). A further transmitter
    // without a source address gives the identifier without bit 31, a frame of its own when none has it.
    // A transmitter list without ';' ends at the line end; a copy whose identifier exists already is not made.
    EXPECT_EQ(Frames(m_dbc),
              QStringList(
                  {"100:NoParts:", Hex(0x200 | (3u << 26)) + ":PrioOnly:", Hex(0x300 | (3u << 26) | 5) + ":TxNoSource:",
                   "300:TxNoSource:", Hex(0x400 | (1u << 26) | 5) + ":Dup:", Hex(0x400 | (1u << 26) | 7) + ":Dup:"}));
}

TEST_F(DbcAttributesTest, NodeStatusFramesForTheLowSpeedSubnetOnly)
{
    // 1536 is 0x600, the base to which each node's source address is joined: Body's 16 gives 610
    // and Seat's 32 gives 620.
    const QByteArray nodes = "BA_DEF_DEF_  \"NodeStatusMsgID\" 1536;\n"
                             "BA_ \"SourceId\" BU_ Body 16;\n"
                             "BA_ \"SourceId\" BU_ Seat 32;\n"
                             "BO_ 100 Std: 8 Body\n";
    ASSERT_EQ(Parse("BA_DEF_DEF_  \"MessageSubnet\" \"LS\";\n" + nodes), 1);
    // The status frames come after the frames of the file, and in the reverse order of the
    // SourceId lines: Seat before Body.
    EXPECT_EQ(Frames(m_dbc), QStringList({"64:Std:", "620:NCA_from_Seat:", "610:NCA_from_Body:"}));
    const VectorFrameNode *ns = m_dbc.pFrameHead->pNext;
    // The same identifier type that the composed extended frames have, although 0x620 would fit
    // into a standard identifier.
    EXPECT_EQ(ns->uiIdType, 2u);
    EXPECT_EQ(ns->bStandardId, 0);
    EXPECT_EQ(ns->iByteCount, -1);
    EXPECT_EQ(ns->pSignals, nullptr);
    EXPECT_EQ(ns->szAcronym.Text(), "NCA_from_Seat");
    for (const char *subnet : {"MS", "swCAN", "msCAN"}) {
        ASSERT_EQ(Parse("BA_DEF_DEF_  \"MessageSubnet\" \"" + QByteArray(subnet) + "\";\n" + nodes), 1);
        // Std and one status frame for each of the two nodes.
        EXPECT_EQ(Frames(m_dbc).size(), 3) << subnet;
    }
    // The subnet name is compared exactly: lower case or a trailing blank is enough to get no
    // status frames.
    for (const char *subnet : {"ls", "HS", "LS "}) {
        ASSERT_EQ(Parse("BA_DEF_DEF_  \"MessageSubnet\" \"" + QByteArray(subnet) + "\";\n" + nodes), 1);
        EXPECT_EQ(Frames(m_dbc), QStringList({"64:Std:"})) << subnet;
    }
    // One blank after the keyword, or a tab, parts the words as two blanks do: the default line all the same.
    ASSERT_EQ(Parse("BA_DEF_DEF_ \"MessageSubnet\" \"LS\";\n" + nodes), 1);
    EXPECT_EQ(Frames(m_dbc), QStringList({"64:Std:", "620:NCA_from_Seat:", "610:NCA_from_Body:"}));
    ASSERT_EQ(Parse("BA_DEF_DEF_\t\"MessageSubnet\"\t\"LS\";\n" + nodes), 1);
    EXPECT_EQ(Frames(m_dbc), QStringList({"64:Std:", "620:NCA_from_Seat:", "610:NCA_from_Body:"}));
}

TEST_F(DbcAttributesTest, SendTypeGivesTheDiagnosticFlagOfStandardFrames)
{
    // 2147483751 is 0x80000067, an extended frame, so its send type 1 does not set the flag. C has
    // only a DiagRequest line, which counts for nothing without the Ford manufacturer line.
    ASSERT_EQ(Parse("BO_ 100 A: 8 X\n"
                    "BO_ 101 B: 8 X\n"
                    "BO_ 102 C: 8 X\n"
                    "BO_ 2147483751 E: 8 X\n"
                    "BA_ \"GenMsgSendType\" BO_ 100 1;\n"
                    "BA_ \"GenMsgSendType\" BO_ 101 0;\n"
                    "BA_ \"GenMsgSendType\" BO_ 2147483751 1;\n"
                    "BA_ \"DiagRequest\" BO_ 102 1;\n"),
              1);
    QList<int> flags;
    for (const VectorFrameNode *f = m_dbc.pFrameHead; f; f = f->pNext)
        flags.append(f->bDiagFrame);
    EXPECT_EQ(flags, QList<int>({1, 0, 0, 0}));
}

TEST_F(DbcAttributesTest, ManufacturerFordTakesTheSendTypeFromTheDiagnosticAttributes)
{
    ASSERT_EQ(Parse("BA_DEF_DEF_  \"Manufacturer\" \"Ford\";\n"
                    "BO_ 100 A: 8 X\n"
                    "BO_ 101 B: 8 X\n"
                    "BO_ 102 C: 8 X\n"
                    "BA_ \"DiagRequest\" BO_ 100 0;\n"
                    "BA_ \"DiagResponse\" BO_ 100 1;\n"
                    "BA_ \"DiagRequest\" BO_ 101 1;\n"
                    "BA_ \"DiagResponse\" BO_ 101 0;\n"
                    "BA_ \"GenMsgSendType\" BO_ 102 1;\n"),
              1);
    // The name is stored in upper case, which is the spelling the data type table below passes as
    // manufacturer.
    EXPECT_EQ(m_dbc.strManufacturer, "FORD");
    QList<int> flags;
    for (const VectorFrameNode *f = m_dbc.pFrameHead; f; f = f->pNext)
        flags.append(f->bDiagFrame);
    // Either attribute set to 1 is enough, and a later 0 does not clear it: B has request 1
    // followed by response 0 and stays flagged. C shows that GenMsgSendType is not used here.
    EXPECT_EQ(flags, QList<int>({1, 1, 0}));
}

TEST_F(DbcAttributesTest, ComposeExtendedIdTable)
{
    // A source or priority of -1 means that part is missing. With partial set, the part that is
    // present is still added; without it, a missing part leaves the identifier as it was apart
    // from bit 31.
    struct Case {
        uint32_t id;
        int source, priority;
        bool partial;
        uint32_t expected;
    };
    // The last row shows that the parts are ORed in and do not replace what is there: 0x11 with
    // source 0x20 gives 0x31, and priority 1 shifted by 26 is a bit that 0x1CFEC011 already has.
    const Case cases[] = {
        {0x80FEC000u, 0x21, 6, true, 0x18FEC021u}, {0x80FEC000u, 0x21, 6, false, 0x18FEC021u},
        {0x80FEC000u, -1, 6, true, 0x18FEC000u},   {0x80FEC000u, 0x21, -1, true, 0x00FEC021u},
        {0x80FEC000u, -1, 6, false, 0x00FEC000u},  {0x80FEC000u, -1, -1, true, 0x00FEC000u},
        {0x9CFEC011u, 0x20, 1, true, 0x1CFEC031u},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CDbcImporter::ComposeExtendedId(c.id, c.source, c.priority, c.partial), c.expected) << c.id;
}

// One signal as input and the outcome wanted. values is the number of value texts to attach and
// length is in bits; the expected numbers are those of the DataTypeNames test, such as 8 for UNM
// and 9 for BLN.
struct TypeCase {
    int sign;
    int values;
    int length;
    const char *unit;
    const char *manufacturer;
    int expected;
    // Checked as well because the assignment can write the unit: an unsigned 16-bit Ford signal
    // without a unit gets "None".
    const char *unitAfter;
    // The default lets rows for ordinary signals leave this field out.
    int multiplexor = 0;
};

TEST(DbcDefaultDataTypes, Table)
{
    // Value texts decide first: an unsigned single bit with texts gives 9 even with a unit, other
    // lengths above 0 give 6. Without texts, signed gives 3 and a unit gives 8. Unsigned without
    // either goes by length: 1 bit gives 9, 5 or 12 bits give 6, and 16 bits give 2, or 8 for
    // Ford.
    const TypeCase cases[] = {
        {0, 2, 1, "", "", 9, ""},          {0, 3, 4, "", "", 6, ""},
        {0, 2, 0, "", "", 0, ""},          {0, 0, 16, "", "FORD", 8, "None"}, {0, 0, 16, "km", "FORD", 8, "km"},
        {0, 0, 1, "", "", 9, ""},          {0, 0, 1, "V", "", 8, "V"},        {0, 0, 5, "", "", 6, ""},
        {0, 0, 5, "V", "", 8, "V"},        {0, 0, 16, "km/h", "", 8, "km/h"}, {0, 0, 16, "", "", 2, ""},
        {0, 0, 12, "", "", 6, ""},         {1, 2, 8, "", "", 6, ""},          {1, 0, 8, "", "FORD", 3, ""},
        // One value text is kept as two or more are: a state-encoded type, signed or not.
        {0, 1, 16, "", "", 6, ""},         {0, 1, 1, "V", "", 9, "V"},        {0, 1, 0, "", "", 0, ""},
        {1, 1, 8, "", "", 6, ""},          {1, 1, 1, "", "", 6, ""},
        // The multiplexor is a number, or its value texts: never a character or a bare flag.
        {0, 0, 8, "", "", 8, "", 1},       {0, 0, 1, "", "", 8, "", 1},       {0, 0, 5, "", "", 8, "", 1},
        {0, 0, 16, "", "FORD", 8, "", 1},  {0, 0, 12, "rpm", "", 8, "rpm", 1}, {0, 2, 8, "", "", 6, "", 1},
        {0, 1, 1, "", "", 9, "", 1},       {1, 0, 8, "", "", 3, "", 1},       {1, 3, 4, "", "", 6, "", 1},
    };
    for (const TypeCase &c : cases) {
        VectorSignalNode s;
        s.bSigned = c.sign;
        s.iLength = c.length;
        s.bMultiplexor = c.multiplexor;
        s.szUnit = QString::fromUtf8(c.unit);
        // link points at the pointer to fill next, beginning with the head, so the first node
        // needs no special case and a count of 0 leaves the chain untouched.
        ValueTextNode **link = &s.pValues;
        for (int i = 0; i < c.values; ++i) {
            *link = new ValueTextNode;
            (*link)->lValue = i;
            link = &(*link)->pNext;
        }
        CDbcImporter::AssignDefaultDataType(&s, QString::fromUtf8(c.manufacturer));
        EXPECT_EQ(s.iDataType, c.expected)
            << c.sign << " " << c.values << " " << c.length << " " << c.unit << " " << c.multiplexor;
        EXPECT_EQ(s.szUnit.Text(), QString::fromUtf8(c.unitAfter));
        // The value nodes were allocated by this loop for a signal on the stack, so they are
        // released here. The checks above are EXPECTs, which do not leave the test, so a failing
        // row still gets here.
        FreeValueChain(s.pValues);
    }
}

TEST(DbcDefaultDataTypes, EverySignalWithoutATypeOfTheModel)
{
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseBytes("BO_ 100 A: 8 X\n"
                             " SG_ Typed : 0|16@1+ (1,0) [0|0] \"\" Y\n"
                             " SG_ Plain : 16|16@1+ (1,0) [0|0] \"km/h\" Y\n"
                             "BO_ 101 M: 8 X\n"
                             " SG_ Mx M : 0|8@1+ (1,0) [0|0] \"\" Y\n"
                             " SG_ G m0 : 8|1@1+ (1,0) [0|0] \"\" Y\n"
                             "BA_ \"SignalType\" SG_ 100 Typed \"BCD\";\n",
                             QString()),
              1);
    // A separate step after parsing: ParseBytes itself leaves signals without a SignalType line at
    // 0, as the long name test sees for G.
    dbc.AssignDefaultDataTypes();
    const VectorSignalNode *typed = dbc.pFrameHead->pSignals;
    // By the table, 16 unsigned bits without a unit would give 2, so 7 shows that a type already
    // set is kept.
    EXPECT_EQ(typed->iDataType, 7);
    EXPECT_EQ(typed->pNext->iDataType, 8);
    // Signals in mode groups are reached here, although SignalType lines do not reach them: G is a
    // single unsigned bit without a unit and gets 9.
    EXPECT_EQ(dbc.pFrameHead->pNext->pModeGroups->pSignals->iDataType, 9);
}

} // namespace
