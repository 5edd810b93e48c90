// The Vector conversion: placement by import kind and byte order, limits, names and acronyms, refused byte
// orders, mode groups as embedded identifiers, functional identifiers, and whole models written to a database.
#include "app/TavorlinApp.h"
#include "database/import/DbImporter.h"
#include "database/import/VectorImportModel.h"
#include "framework/OzmGlobalsMgr.h"

#include "ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <climits>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using import_test::QueryRows;
using import_test::RowCount;

namespace {

using Rows = std::vector<QStringList>;

VectorSignalNode *Sig(const char *name, int start, int length, const char *order, int type = kTypeUnm)
{
    auto *s = new VectorSignalNode;
    s->szSignalName = QString::fromUtf8(name);
    s->szAcronym = QString::fromUtf8(name);
    s->iStartBit = start;
    s->iLength = length;
    s->szByteOrder = QString::fromUtf8(order);
    if (start >= 0) {
        s->iBitInByte = start % 8;
        s->iByteIndex = start / 8;
    }
    s->iDataType = type;
    s->dFactor = 1.0;
    s->dOffset = 0.0;
    s->dMinimum = 0.0;
    s->dMaximum = 1e9;
    return s;
}

class VectorConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImportFrameNode frame;
        frame.lMsgId = 0x123;
        frame.strMsgName = QStringLiteral("F_123");
        frame.lDataCount = 8;
        m_im.m_aFrames.push_back(frame);
        m_im.BuildBitOrderTable();
    }
    // Converts one signal as a plain signal of frame 0x123; false when it was not placed.
    bool Convert(VectorSignalNode *s, bool dbc, const char *order, int dataCount = 8)
    {
        COzmGlobalsMgr::GetInstance()->m_bDbcImport = dbc ? 1 : 0;
        g_strDbByteOrder = QString::fromUtf8(order);
        m_im.m_aFrames[0].aSignals.clear();
        m_im.m_aFrames[0].lDataCount = dataCount;
        EXPECT_EQ(m_im.ConvertVectorSignals(0, s), 1);
        FreeSignalChain(s);
        if (m_im.m_aFrames[0].aSignals.empty())
            return false;
        m_out = m_im.m_aFrames[0].aSignals[0];
        return true;
    }
    CDbImporter m_im;
    ImportSignalNode m_out;
};

struct PlaceCase {
    bool dbc;
    const char *dbOrder;
    const char *signalOrder;
    int start, length, dataCount;
    bool placed;
    int byte, bit;
};

TEST_F(VectorConversionTest, PlacementByImportKindAndByteOrder)
{
    const PlaceCase cases[] = {
        {false, "Motorola", "MOTOROLA", 0, 8, 8, true, 7, 0},    // q = 63
        {false, "DU-Vavezar", "MOTOROLA", 7, 2, 8, false, 0, 0}, // negative placement: skipped
        {false, "DU-Vavezar", "MOTOROLA", 6, 2, 8, true, 0, 7},
        {true, "Motorola", "MOTOROLA", 12, 4, 8, true, 1, 3},
        {true, "DU-Vavezar", "MOTOROLA", 12, 4, 8, true, 1, 4},
        // Bit 0 is a place like any other.
        {true, "Motorola", "MOTOROLA", 0, 4, 8, true, 0, 7},
        {true, "DU-Vavezar", "MOTOROLA", 0, 4, 8, true, 0, 0},
        {false, "Intel", "INTEL", 21, 3, 8, true, 2, 5},
        {true, "Intel", "INTEL", 21, 3, 8, true, 2, 5},
        {false, "Motorola", "MOTOROLA", 0, 8, 9, false, 0, 0}, // outside the 64-entry table: skipped
        {true, "Motorola", "MOTOROLA", -1, 8, 8, false, 0, 0}, // start bit never read
        {true, "Intel", "INTEL", -1, 8, 8, false, 0, 0},
        // Lengths the arithmetic must survive.
        {false, "DU-Vavezar", "MOTOROLA", 7, INT_MIN, 8, false, 0, 0},
        {false, "DU-Vavezar", "MOTOROLA", 7, INT_MAX, 8, false, 0, 0},
        {false, "Motorola", "MOTOROLA", 7, INT_MIN, 8, false, 0, 0},
    };
    for (const PlaceCase &c : cases) {
        const bool placed = Convert(Sig("S", c.start, c.length, c.signalOrder), c.dbc, c.dbOrder, c.dataCount);
        ASSERT_EQ(placed, c.placed) << c.dbOrder << " " << c.start << " " << c.length << " " << c.dataCount;
        if (placed) {
            EXPECT_EQ(m_out.nStartByte, c.byte) << c.dbOrder << " " << c.start;
            EXPECT_EQ(m_out.nStartBit, c.bit) << c.dbOrder << " " << c.start;
        }
    }
}

struct LimitCase {
    int type, length;
    double factor, offset, min, max;
    double lower, upper, def;
};

TEST_F(VectorConversionTest, LimitsAndDefaultValue)
{
    const LimitCase cases[] = {
        {kTypeSnm, 8, 1, 0, -200, 200, -128, 127, -0.5},
        {kTypeSnm, 8, 1, 0, -10, 10, -10, 10, 0},
        {kTypeUnm, 8, 0.5, 0, 0, 1000, 0, 127.5, 63.75},
        {kTypeUnm, 8, 1, 0, 5, 100, 5, 100, 52.5},
        // A minimum of 0 is kept, below an offset above it.
        {kTypeUnm, 8, 1, 5, 0, 300, 0, 260, 130},
        // An unsigned signal with a negative minimum: the larger of the offset and the minimum.
        {kTypeUnm, 8, 1, -40, -40, 215, -40, 215, 87.5},
        {kTypeUnm, 8, 1, -40, -100, 100, -40, 100, 30},
        {kTypeEnm, 4, 1, 0, -5, 20, 0, 15, 7.5},
        // A negative factor turns the raw ends around: lower is the smaller scaled end, upper the larger.
        {kTypeSnm, 16, -0.1, 0, -3276.7, 3276.7, -3276.7, 3276.7, 0},
        {kTypeSnm, 16, -0.1, 0, 0, 0, 0, 0, 0},
        {kTypeUnm, 8, -0.39, 99.45, 0, 99.06, 0, 99.06, 49.53},
        {kTypeUnm, 8, -1, 100, -50, 50, -50, 50, 0},
        {kTypeUnm, 8, -1, 100, -500, 500, -155, 100, -27.5},
        // The file's limits in either order.
        {kTypeSnm, 8, 1, 0, 20, -5, -5, 20, 7.5},
        // Limits wholly outside the raw range: both at its nearer end, never lower above upper.
        {kTypeUnm, 8, 1, 0, 300, 400, 255, 255, 255},
        {kTypeSnm, 8, 1, 0, -5000, -4000, -128, -128, -128},
        // A minimum of 0 equal to the maximum, below the offset: kept as the file has it.
        {kTypeUnm, 8, 1, 5, 0, 0, 0, 0, 0},
        // A length whose raw range is turned around (the powers vanish): lower still the smaller end.
        {kTypeSnm, INT_MIN, 1, 0, -5, 20, -1, 0, -0.5},
        {kTypeUnm, INT_MAX, 1, 0, 0, 20, 0, 20, 10},
    };
    for (const LimitCase &c : cases) {
        VectorSignalNode *s = Sig("S", 0, c.length, "INTEL", c.type);
        s->dFactor = c.factor;
        s->dOffset = c.offset;
        s->dMinimum = c.min;
        s->dMaximum = c.max;
        ASSERT_TRUE(Convert(s, true, "Intel"));
        EXPECT_DOUBLE_EQ(m_out.dLowerLimit, c.lower) << c.type << " " << c.min;
        EXPECT_DOUBLE_EQ(m_out.dUpperLimit, c.upper) << c.type << " " << c.max;
        EXPECT_DOUBLE_EQ(m_out.dUserLowerLimit, c.lower);
        EXPECT_DOUBLE_EQ(m_out.dUserUpperLimit, c.upper);
        EXPECT_DOUBLE_EQ(m_out.dDefaultValue, c.def);
        EXPECT_EQ(m_out.bSigned, c.type == kTypeSnm ? 1 : 0);
    }
}

// The powers of two of the limits, exactly as the library's ldexp gives them, at the ends of the normal range
// and beyond it.
TEST_F(VectorConversionTest, LimitsFollowThePowerOfTwoOfEveryLength)
{
    const int lengths[] = {-4096, -1076, -1075, -1074, -1050, -1023, -1022, -1021, -1, 0,    1,    2,
                           7,     31,    32,    53,    63,    64,    65,    1022,  1023, 1024, 1025, 4096};
    const double inf = std::numeric_limits<double>::infinity();
    for (const int length : lengths) {
        for (const int type : {int(kTypeSnm), int(kTypeUnm)}) {
            VectorSignalNode *s = Sig("S", 0, length, "INTEL", type);
            s->dFactor = 0.5;
            s->dOffset = 3;
            s->dMinimum = -inf;
            s->dMaximum = inf;
            ASSERT_TRUE(Convert(s, true, "Intel"));
            double lower, upper;
            if (type == kTypeSnm) {
                const double half = std::ldexp(1.0, length - 1);
                lower = -half * 0.5 + 3;
                upper = (half - 1.0) * 0.5 + 3;
            } else {
                lower = 3; // the offset: the minimum is negative
                upper = (std::ldexp(1.0, length) - 1.0) * 0.5 + 3;
            }
            // A length at or below 0 turns the raw range around: the limits are its smaller and larger end.
            if (lower > upper)
                std::swap(lower, upper);
            EXPECT_EQ(std::bit_cast<uint64_t>(m_out.dLowerLimit), std::bit_cast<uint64_t>(lower))
                << type << " " << length;
            EXPECT_EQ(std::bit_cast<uint64_t>(m_out.dUpperLimit), std::bit_cast<uint64_t>(upper))
                << type << " " << length;
        }
    }
}

TEST_F(VectorConversionTest, MixedByteOrderIsRefusedAndStillCounted)
{
    g_strDbByteOrder = QStringLiteral("Intel");
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 1;
    VectorSignalNode *a = Sig("A", 0, 8, "INTEL");
    a->pNext = Sig("B", 8, 8, "MOTOROLA");
    a->pNext->pNext = Sig("C", 16, 8, "INTEL");
    a->pNext->pNext->pNext = Sig("D", 24, 8, "MOTOROLA");
    a->pNext->pNext->pValues = new ValueTextNode;
    a->pNext->pNext->pValues->lValue = 3;
    a->pNext->pNext->pValues->strText = QStringLiteral("three");
    ASSERT_EQ(m_im.ConvertVectorSignals(0, a), 1);
    FreeSignalChain(a);
    const auto &out = m_im.m_aFrames[0].aSignals;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].strName, "A_123_01");
    EXPECT_EQ(out[1].strName, "C_123_03");
    ASSERT_EQ(out[1].aValues.size(), 1u);
    EXPECT_EQ(out[1].aValues[0].dValue, 3.0);
    EXPECT_EQ(out[1].aValues[0].strText, "three");
    ASSERT_EQ(m_im.m_aMixedFormatFrames.size(), 1u);
    EXPECT_EQ(m_im.m_aMixedFormatFrames[0].lMsgId, 0x123u);
    EXPECT_EQ(m_im.m_aMixedFormatFrames[0].strMsgName, "F_123");
    ASSERT_EQ(m_im.m_aMixedFormatFrames[0].aSignals.size(), 2u);
    EXPECT_EQ(m_im.m_aMixedFormatFrames[0].aSignals[1].strName, "D");
    EXPECT_EQ(m_im.m_strMixedByteOrder, "MOTOROLA");
}

TEST_F(VectorConversionTest, SignedFlagFollowsTheDataType)
{
    VectorSignalNode *s = Sig("S", 0, 8, "INTEL", kTypeUnm);
    s->bSigned = 1;
    ASSERT_TRUE(Convert(s, true, "Intel"));
    EXPECT_EQ(m_out.bSigned, 0);
    s = Sig("S", 0, 8, "INTEL", kTypeSnm);
    ASSERT_TRUE(Convert(s, true, "Intel"));
    EXPECT_EQ(m_out.bSigned, 1);
}

TEST_F(VectorConversionTest, ModeGroupsBecomeEmbeddedIdentifiers)
{
    g_strDbByteOrder = QStringLiteral("Intel");
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 1;
    auto *g0 = new VectorModeGroup;
    g0->uiModeValue = 4;
    g0->pSignals = Sig("Engine Oil Temperature", 8, 8, "INTEL", kTypeUnm);
    g0->pSignals->dOffset = -40;
    g0->pSignals->dMinimum = -40;
    g0->pSignals->dMaximum = 100;
    auto *g1 = new VectorModeGroup;
    g1->uiModeValue = 5;
    g1->pSignals = Sig("Refused", 8, 8, "MOTOROLA");
    auto *g2 = new VectorModeGroup;
    g2->uiModeValue = 6;
    // The group whose signal is refused still takes its number: the third group's acronyms end in _03.
    g2->pSignals = Sig("Coolant Level", 16, 8, "INTEL");
    g0->pNext = g1;
    g1->pNext = g2;
    ASSERT_EQ(m_im.ConvertVectorModeGroups(0, g0), 1);
    FreeModeGroupChain(g0);
    const auto &ids = m_im.m_aFrames[0].aEmbeddedIds;
    // The page whose signal is refused stays a page (its plain signals would show on it); only the signal goes.
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0].lEmbeddedId, 4u);
    ASSERT_EQ(ids[0].aSignals.size(), 1u);
    EXPECT_EQ(ids[0].aSignals[0].strName, "Engine Oil Temperature");
    EXPECT_EQ(ids[0].aSignals[0].strAcronym, "EngOilTem_123_01");
    EXPECT_DOUBLE_EQ(ids[0].aSignals[0].dLowerLimit, -40.0); // not cut off at 0
    EXPECT_EQ(ids[1].lEmbeddedId, 5u);
    EXPECT_TRUE(ids[1].aSignals.empty());
    EXPECT_EQ(ids[2].lEmbeddedId, 6u);
    ASSERT_EQ(ids[2].aSignals.size(), 1u);
    EXPECT_EQ(ids[2].aSignals[0].strName, "Coolant Level");
    EXPECT_EQ(ids[2].aSignals[0].strAcronym, "CooLev_123_03");
    ASSERT_EQ(m_im.m_aMixedFormatFrames.size(), 1u);
    EXPECT_EQ(m_im.m_aMixedFormatFrames[0].aSignals[0].strName, "Refused");
}

// Every field of a signal reaches its import signal, a plain one and one of a mode group alike; the texts are cut
// to 50 characters.
TEST_F(VectorConversionTest, TheFieldsOfASignalAreCarriedOver)
{
    g_strDbByteOrder = QStringLiteral("Intel");
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 1;
    const auto make = [] {
        VectorSignalNode *s = Sig("Volts", 19, 12, "INTEL", kTypeUnm);
        s->szAcronym = QString(60, QLatin1Char('a'));
        s->szUnit = QStringLiteral("mV");
        s->szComment = QString(55, QLatin1Char('k'));
        s->dFactor = 0.25;
        s->dOffset = 3.0;
        s->dMinimum = 4.0;
        s->dMaximum = 500.0;
        s->pValues = new ValueTextNode;
        s->pValues->lValue = 7;
        s->pValues->strText = QStringLiteral("seven");
        return s;
    };
    const auto check = [](const ImportSignalNode &out) {
        EXPECT_EQ(out.nDataType, kTypeUnm);
        EXPECT_EQ(out.nStartByte, 2);
        EXPECT_EQ(out.nStartBit, 3);
        EXPECT_EQ(out.nLengthInBits, 12);
        EXPECT_DOUBLE_EQ(out.dResolution, 0.25);
        EXPECT_DOUBLE_EQ(out.dOffset, 3.0);
        EXPECT_DOUBLE_EQ(out.dLowerLimit, 4.0);
        EXPECT_DOUBLE_EQ(out.dUpperLimit, 500.0);
        EXPECT_EQ(out.strUnit, QStringLiteral("mV"));
        EXPECT_EQ(out.strComment, QString(50, QLatin1Char('k')));
        ASSERT_EQ(out.aValues.size(), 1u);
        EXPECT_EQ(out.aValues[0].dValue, 7.0);
        EXPECT_EQ(out.aValues[0].strText, QStringLiteral("seven"));
    };
    VectorSignalNode *plain = make();
    ASSERT_EQ(m_im.ConvertVectorSignals(0, plain), 1);
    FreeSignalChain(plain);
    ASSERT_EQ(m_im.m_aFrames[0].aSignals.size(), 1u);
    const ImportSignalNode &p = m_im.m_aFrames[0].aSignals[0];
    EXPECT_EQ(p.strName, QStringLiteral("Volts_123_01"));
    EXPECT_EQ(p.strAcronym, QString(50, QLatin1Char('a')));
    check(p);

    auto *group = new VectorModeGroup;
    group->uiModeValue = 2;
    group->pSignals = make();
    ASSERT_EQ(m_im.ConvertVectorModeGroups(0, group), 1);
    FreeModeGroupChain(group);
    ASSERT_EQ(m_im.m_aFrames[0].aEmbeddedIds.size(), 1u);
    ASSERT_EQ(m_im.m_aFrames[0].aEmbeddedIds[0].aSignals.size(), 1u);
    const ImportSignalNode &m = m_im.m_aFrames[0].aEmbeddedIds[0].aSignals[0];
    EXPECT_EQ(m.strName, QStringLiteral("Volts"));
    EXPECT_EQ(m.strAcronym, QStringLiteral("Volts_123_01"));
    check(m);
}

TEST(VectorConversionNames, ShortSignalNames)
{
    struct Case {
        const char *name;
        int k;
        uint32_t id;
        const char *expected;
    };
    const Case cases[] = {
        {"Engine Oil Temperature", 3, 0x123, "EngOilTem_123_03"},
        {"  \"Quoted\"  Name  ", 1, 0x10, "QuoNam_010_01"},
        {"ABCDEFGHIJKLMNOPQRSTUVWX", 12, 0x7FF, "ABCDEFGHIJKLMNOPQR_7FF_12"},
        {"ABCDEFGHIJKLMNOPQRSTUVWX", 2, 0x800, "ABCDEFGHIJKLM_00000800_02"},
        {"One", 100, 0x1, "One_001_100"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CDbImporter::MakeShortSignalName(c.name, c.k, c.id), c.expected) << c.name;
}

// Whole models written to a database.
class VectorConversionDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        m_target = m_dir.filePath(QStringLiteral("out.mdb"));
    }
    void TearDown() override { FreeFrameChain(m_frames); }

    VectorFrameNode *AddFrame(uint32_t id, const char *name, uint32_t idType, int byteCount)
    {
        auto *f = new VectorFrameNode;
        f->uiFrameId = id;
        f->szFrameName = QString::fromUtf8(name);
        f->szAcronym = QString::fromUtf8(name);
        f->uiIdType = idType;
        f->iByteCount = byteCount;
        VectorFrameNode **link = &m_frames;
        VectorFrameNode *prev = nullptr;
        while (*link) {
            prev = *link;
            link = &(*link)->pNext;
        }
        f->pPrev = prev;
        *link = f;
        return f;
    }

    QTemporaryDir m_dir;
    QString m_target;
    VectorFrameNode *m_frames = nullptr;
};

TEST_F(VectorConversionDbTest, FramesNamesByteCountsAndFunctionalIdentifiers)
{
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 1;
    g_strDbByteOrder.clear(); // none chosen: Intel
    VectorFrameNode *door = AddFrame(0x1A5, "Door", kIdTypeStandard, 4);
    door->uiRepetitionRate = 100;
    door->szComment = QString(60, QLatin1Char('c'));
    door->pSignals = Sig("Open", 0, 1, "INTEL", kTypeBln);
    AddFrame(0x1A5, "Door", kIdTypeExtended, -1)->bDiagFrame = 1;
    AddFrame(0x7DF, "Obd", kIdTypeStandard, 8)->bDiagFrame = 1;
    AddFrame(0x101, "Fun", kIdTypeStandard, 8);
    AddFrame(0x101, "ExtFun", kIdTypeExtended, 8);
    CDbImporter im;
    ASSERT_EQ(im.ConvertVectorDatabase(m_target, m_frames, nullptr), 1);
    EXPECT_EQ(g_strDbByteOrder, "Intel");
    // The frames at functional identifiers are written as any other, each with its functional row as well; an
    // extended identifier 0x101 gives no functional row.
    EXPECT_EQ(QueryRows(m_target, "SELECT MsgId, ProtocolId, MsgName, Acronym, RepetationRate, DataCount, "
                                  "length(Comment), DiagFlag FROM CommandId ORDER BY ProtocolId, rowid"),
              (Rows{{"421", "1", "Door_1A5", "Door_1A5", "100", "4", "50", "0"},
                    {"2015", "1", "Obd_7DF", "Obd_7DF", "5000", "8", "0", "1"},
                    {"257", "1", "Fun_101", "Fun_101", "5000", "8", "0", "0"},
                    {"421", "2", "Door_000001A5", "Door_000001A5", "5000", "0", "0", "1"},
                    {"257", "2", "ExtFun_00000101", "ExtFun_00000101", "5000", "8", "0", "0"}}));
    EXPECT_EQ(QueryRows(m_target, "SELECT Functional_ID, Extended_ID, EID_Description FROM Fun_extended_data "
                                  "ORDER BY EID_Description"),
              (Rows{{"257", "FE", "Fun_101"}, {"2015", "FE", "Obd_7df"}}));
    EXPECT_EQ(QueryRows(m_target, "SELECT ParameterName, ParameterAcronym, LengthInBits, DataTypeId FROM Parameters"),
              (Rows{{"Open_1A5_01", "Open", "1", "9"}}));
}

// Each import makes a new database: one already at the target is replaced, not added to, and a model without
// frames still gives one.
TEST_F(VectorConversionDbTest, TheTargetIsMadeAnewEvenWithoutFrames)
{
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 1;
    g_strDbByteOrder = QStringLiteral("Intel");
    CDbImporter empty;
    ASSERT_EQ(empty.ConvertVectorDatabase(m_target, nullptr, nullptr), 1);
    ASSERT_TRUE(QFileInfo::exists(m_target));
    EXPECT_EQ(RowCount(m_target, "CommandId"), 0);
    AddFrame(0x10, "Old", kIdTypeStandard, 2);
    CDbImporter first;
    ASSERT_EQ(first.ConvertVectorDatabase(m_target, m_frames, nullptr), 1);
    FreeFrameChain(m_frames);
    m_frames = nullptr;
    AddFrame(0x20, "New", kIdTypeStandard, 3);
    CDbImporter second;
    ASSERT_EQ(second.ConvertVectorDatabase(m_target, m_frames, nullptr), 1);
    EXPECT_EQ(QueryRows(m_target, "SELECT MsgName, DataCount FROM CommandId"), (Rows{{"New_020", "3"}}));
    g_strDbByteOrder.clear();
}

} // namespace

// A cancel confirmed while the signals of a frame are converted ends the conversion with nothing of that frame's
// signals; a cancel that is not confirmed converts them all.
TEST_F(VectorConversionTest, ACancelDuringTheSignalsEndsTheConversion)
{
    g_strDbByteOrder = QStringLiteral("Intel");
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 1;
    for (const bool confirm : {true, false}) {
        testing_support::Messages().Clear();
        m_im.m_aFrames[0].aSignals.clear();
        VectorSignalNode *a = Sig("A", 0, 8, "INTEL");
        a->pNext = Sig("B", 8, 8, "INTEL");
        TheApp().m_bCancelRequested = 1;
        testing_support::Messages().QueueAnswer(confirm ? platform::AnswerYes : platform::AnswerNo);
        EXPECT_EQ(m_im.ConvertVectorSignals(0, a), confirm ? 0 : 1);
        FreeSignalChain(a);
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>({63778}));
        EXPECT_EQ(m_im.m_aFrames[0].aSignals.size(), confirm ? 0u : 2u);
    }
    TheApp().m_bCancelRequested = 0;
    g_strDbByteOrder.clear();
}
