// The whole numbers a merge and a conversion read from a source database: a stored number is taken only when it is
// an integer within its field (a 32-bit identifier in either form the writers store, a 32-bit key or count), never
// its low bits; a frame row holding one that is not is left out and named with the number, a row of another table
// is left out and named, and the rows beside them are read as before.
#include "database/convert/DbChannelConverter.h"
#include "database/convert/DbMergeEngine.h"
#include "database/convert/StoredNumbers.h"
#include "database/DataSourceRegistry.h"
#include "framework/OzmGlobalsMgr.h"

#include "MergeEngineFixture.h"
#include "MergeSources.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using merge_test::MergeEngineTest;
using merge_test::Source;
using testing_support::Messages;

TEST(StoredNumbers, ReadStoredIntegerTakesOnlyIntegersOfTheField)
{
    struct Case {
        QVariant stored;
        int64_t minimum, maximum;
        bool taken;
        int64_t value;
    } cases[] = {
        {QVariant(qlonglong(0)), 0, 10, true, 0},
        {QVariant(qlonglong(10)), 0, 10, true, 10},
        {QVariant(qlonglong(11)), 0, 10, false, 0},
        {QVariant(qlonglong(-1)), 0, 10, false, 0},
        {QVariant(qlonglong(-1)), -1, 10, true, -1},
        {QVariant(7), 0, 10, true, 7},
        {QVariant(), 5, 10, true, 0}, // NULL: a column left empty reads 0, whatever the range
        {QVariant(7.0), 0, 10, false, 0},
        {QVariant(QStringLiteral("7")), 0, 10, false, 0},
        {QVariant(QByteArray("7")), 0, 10, false, 0},
        {QVariant(std::numeric_limits<qlonglong>::max()), 0, std::numeric_limits<int64_t>::max(), true,
         std::numeric_limits<int64_t>::max()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString() + " " + std::to_string(c.stored.typeId()));
        int64_t v = 99;
        EXPECT_EQ(ReadStoredInteger(c.stored, c.minimum, c.maximum, &v), c.taken);
        EXPECT_EQ(v, c.taken ? c.value : 99);
    }
    // Each narrowing of a row: its range, and the first column that does not read named with its value.
    const QVariantList row{qlonglong(-1),         qlonglong(4294967295), qlonglong(4294967296), qlonglong(-2147483648),
                           qlonglong(2147483647), qlonglong(2147483648), QStringLiteral("x"),    2.5,
                           qlonglong(-2147483649)};
    const QStringList columns{"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    CStoredRow r(row, columns);
    EXPECT_EQ(r.Id32(0), 0xFFFFFFFFu);
    EXPECT_EQ(r.Id32(1), 0xFFFFFFFFu);
    EXPECT_EQ(r.Int32(3), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(r.Int32(4), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(r.Flag(2), 1);
    EXPECT_EQ(r.Flag(5), 1);
    EXPECT_TRUE(r.Whole());
    EXPECT_EQ(r.Id32(2), 0u);
    EXPECT_FALSE(r.Whole());
    EXPECT_EQ(r.Problem(), QStringLiteral("C 4294967296"));
    EXPECT_EQ(r.Int32(5), 0);
    EXPECT_EQ(r.Problem(), QStringLiteral("C 4294967296")) << "the first stays";
    const struct {
        int column;
        int kind; // 0 Int32, 1 Id32, 2 Flag
        const char *problem;
    } refused[] = {{5, 0, "F 2147483648"}, {1, 0, "B 4294967295"}, {6, 0, "G \"x\""}, {7, 1, "H 2.5"},
                   {8, 1, "I -2147483649"}, {6, 2, "G \"x\""},    {7, 2, "H 2.5"}};
    for (const auto &c : refused) {
        CStoredRow one(row, columns);
        const int64_t read = c.kind == 0 ? one.Int32(c.column) : c.kind == 1 ? int64_t(one.Id32(c.column))
                                                                              : one.Flag(c.column);
        EXPECT_EQ(read, 0) << c.problem;
        EXPECT_EQ(one.Problem(), QString::fromLatin1(c.problem));
    }
}

const char *kMergeFrameCols =
    "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag RTR_bit RepetationRate Comment PrmMapID DataCount";

// One number of a frame row at a time: taken exactly when it fits its field, else the row is left out and named
// with the number (never read as its low bits: 2^32 + 100 was frame 100, 2^32 + 7 map 7).
TEST_F(MergeEngineTest, AStoredNumberBeyondItsFieldLeavesItsFrameOutNamed)
{
    struct Case {
        int column; // of kMergeFrameCols
        QVariant value;
        bool taken;
        const char *shown; // the number as named, for a row left out
    } cases[] = {
        // A frame's identifier has 29 bits at most: one beyond names no frame of the bus.
        {0, qlonglong(0x1FFFFFFF), true, nullptr},
        {0, qlonglong(0x20000000), false, "MsgId 536870912"},
        {0, qlonglong(0xFFFFFFFF), false, "MsgId 4294967295"},
        {0, qlonglong(-1), false, "MsgId -1"}, // the same 32 bits written signed
        {0, qlonglong(4294967396), false, "MsgId 4294967396"},
        {0, qlonglong(-2147483649), false, "MsgId -2147483649"},
        {1, qlonglong(4294967297), false, "ProtocolId 4294967297"},
        {7, qlonglong(2147483647), true, nullptr},
        {7, qlonglong(2147483648), false, "RepetationRate 2147483648"},
        {7, QStringLiteral("fast"), false, "RepetationRate \"fast\""},
        {9, qlonglong(4294967303), false, "PrmMapID 4294967303"},
        {10, qlonglong(4294967304), false, "DataCount 4294967304"},
        {10, 8.5, false, "DataCount 8.5"},
        {10, QVariant(), true, nullptr},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + c.value.toString().toStdString());
        const QString path = Path(("src" + std::to_string(n++) + ".mdb").c_str());
        QVariantList probe{qlonglong(0x1ABCDE), 1, "Probe", "PB", 0, 0, 1, 125, "p", 4, 6};
        probe[c.column] = c.value;
        Source(path)
            ->Rows("CommandId", kMergeFrameCols, {{100, 1, "Real", "RL", 0, 1, 0, 250, "r", 3, 5}, probe})
            .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{3, 0, 0, 1}, {4, 1, 0, 2}, {7, 2, 0, 3}})
            .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits",
                  {{1, "SigR", 2, 8}, {2, "SigP", 2, 8}, {3, "Wrong", 2, 8}});
        CDbMergeEngine engine;
        ASSERT_EQ(engine.LoadDatabase(path, true), 1);
        const std::vector<ImportFrameNode> &list = engine.m_aFrames[0];
        ASSERT_EQ(list.size(), c.taken ? 2u : 1u);
        const ImportFrameNode &real = list[0];
        EXPECT_EQ(real.strMsgName, QStringLiteral("Real"));
        EXPECT_EQ(real.lMsgId, 100u);
        EXPECT_EQ(real.strAcronym, QStringLiteral("RL"));
        EXPECT_EQ(real.bDiagFrame, 1);
        EXPECT_EQ(real.bRtr, 0);
        EXPECT_EQ(real.lRepetitionRate, 250);
        EXPECT_EQ(real.lDataCount, 5);
        EXPECT_EQ(real.strComment, QStringLiteral("r"));
        ASSERT_EQ(real.aSignals.size(), 1u);
        EXPECT_EQ(real.aSignals[0].strName, QStringLiteral("SigR"));
        Messages().Clear();
        engine.ReportLeftOutFrames();
        if (c.taken) {
            const ImportFrameNode &p = list[1];
            EXPECT_EQ(p.strMsgName, QStringLiteral("Probe"));
            EXPECT_EQ(p.lMsgId, c.column == 0 ? 0x1FFFFFFFu : 0x1ABCDEu);
            EXPECT_EQ(p.bDiagFrame, 0);
            EXPECT_EQ(p.bRtr, 1);
            EXPECT_EQ(p.lRepetitionRate, c.column == 7 ? 2147483647 : 125);
            EXPECT_EQ(p.lDataCount, c.column == 10 ? 0 : 6);
            ASSERT_EQ(p.aSignals.size(), 1u);
            EXPECT_EQ(p.aSignals[0].strName, QStringLiteral("SigP"));
            EXPECT_TRUE(engine.m_aLeftOut.empty());
            EXPECT_EQ(engine.m_bSourceMerged, 1);
            EXPECT_EQ(Messages().Count(), 0);
            continue;
        }
        EXPECT_EQ(engine.m_bSourceMerged, 0);
        EXPECT_EQ(engine.m_nFrameRowCount, 2);
        EXPECT_EQ(engine.m_aNameUses.Nodes().size(), 1u) << "the row left out counts nowhere";
        ASSERT_EQ(engine.m_aLeftOut.size(), 1u);
        EXPECT_EQ(engine.m_aLeftOut[0].reason, CDbMergeEngine::LeftOutReason::NumberNotWhole);
        ASSERT_EQ(Messages().Count(), 1);
        const QString text = Messages().LastText();
        const QString id = c.column == 0 ? QLatin1Char('"') + c.value.toString() + QLatin1Char('"')
                                         : QStringLiteral("1ABCDE");
        EXPECT_TRUE(text.contains(QStringLiteral("Frame Id ") + id + QStringLiteral(" \"Probe\" of protocol ")))
            << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral(" in ") + path + QStringLiteral(": its stored ") +
                                  QString::fromLatin1(c.shown) + QStringLiteral(" is no whole number of its field")))
            << qPrintable(text);
    }
}

// Rows of the other tables: an embedded identifier, a map row's parameter, a header detail or a functional
// identifier beyond its field leaves that row out (named once for the source), never another group's or signal's.
TEST_F(MergeEngineTest, AStoredNumberBeyondItsFieldLeavesItsRowOutNamed)
{
    const QString path = Path("rows.mdb");
    Source(path)
        ->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID EmbeddedIDFlag",
               {{0x200, 1, "Emb", 0, 1}, {0x300, 1, "Plain", 4, 0}})
        .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc",
              {{0x200, 1, 5, 3, "five"}, {0x200, 1, qlonglong(4294967301), 4, "wraps"},
               {qlonglong(4294967808), 1, 6, 4, "other frame"}, {0x200, 1, qlonglong(-1), 4, "all bits"}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
              {{3, 0, 0, 1}, {4, 1, 0, 2}, {4, 2, 0, qlonglong(4294967297)}, {qlonglong(4294967299), 3, 0, 2}})
        .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "SigR", 2, 8}, {2, "SigP", 2, 8}})
        .Rows("HeaderDetails", "ProtocolId StartBit LengthInBits Value Description",
              {{1, 0, 8, 7, "kept"}, {1, 0, 8, qlonglong(4294967303), "beyond"}})
        .Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description",
              {{0x7DF, "FE", "kept"}, {qlonglong(4294969311), "FE", "beyond"}, {0x7DF, "fe", "again"}});
    CDbMergeEngine engine;
    Messages().Clear();
    ASSERT_EQ(engine.LoadDatabase(path, true), 1);
    const std::vector<ImportFrameNode> &list = engine.m_aFrames[0];
    ASSERT_EQ(list.size(), 2u);
    ASSERT_EQ(list[0].aEmbeddedIds.size(), 2u);
    EXPECT_EQ(list[0].aEmbeddedIds[0].lEmbeddedId, 5u);
    EXPECT_EQ(list[0].aEmbeddedIds[0].strDescription, QStringLiteral("five"));
    ASSERT_EQ(list[0].aEmbeddedIds[0].aSignals.size(), 1u);
    EXPECT_EQ(list[0].aEmbeddedIds[0].aSignals[0].strName, QStringLiteral("SigR"));
    EXPECT_EQ(list[0].aEmbeddedIds[1].lEmbeddedId, 0xFFFFFFFFu);
    ASSERT_EQ(list[1].aSignals.size(), 1u);
    EXPECT_EQ(list[1].aSignals[0].strName, QStringLiteral("SigP"));
    EXPECT_EQ(list[1].aSignals[0].nStartByte, 1);
    ASSERT_EQ(engine.m_aHeaderDetails.size(), 1u);
    EXPECT_EQ(engine.m_aHeaderDetails[0].strDescription, QStringLiteral("kept"));
    ASSERT_EQ(engine.m_aFunctionalIds.size(), 1u);
    EXPECT_EQ(engine.m_aFunctionalIds[0].lFunctionalId, 0x7DF);
    EXPECT_EQ(engine.m_aFunctionalIds[0].strDescription, QStringLiteral("kept")) << "one row a key, whatever its case";
    EXPECT_EQ(engine.m_bSourceMerged, 0);
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("These rows of ") + path +
                          QStringLiteral(" are not read: a stored number is no whole number of its field: EmbeddedId "
                                         "EmbeddedId 4294967301, EmbeddedId MsgId 4294967808, HeaderDetails Value "
                                         "4294967303, Fun_extended_data Functional_ID 4294969311, Fun_extended_data 2015 fe (an "
                                         "earlier row has the pair), ParameterMapDetails "
                                         "ParamId 4294967297, ParameterMapDetails PrmMapId 4294967299")});
}

} // namespace
