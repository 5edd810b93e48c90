// Signal graph sampling: raw bits by byte order, frame decoding into selected signals, the 250-sample history.
#include "monitor/SignalGraphSampling.h"
#include "signals/SignalDefinitions.h"
#include "app/TavorlinApp.h"

#include <gtest/gtest.h>

using namespace signal_graph;

namespace {

TEST(SignalGraphRawBits, ByteOrdersAndBounds)
{
    const uint8_t le[8] = {0x34, 0x12};
    const uint8_t be[8] = {0x12, 0x34};
    uint64_t raw = 0;
    ASSERT_TRUE(RawSignalValue(le, 2, kOrderIntel, 0, 0, 16, &raw));
    EXPECT_EQ(raw, 0x1234u);
    ASSERT_TRUE(RawSignalValue(be, 2, kOrderMotorola, 0, 0, 16, &raw));
    EXPECT_EQ(raw, 0x1234u);
    ASSERT_TRUE(RawSignalValue(be, 2, kOrderDuVavezar, 0, 7, 16, &raw));
    EXPECT_EQ(raw, 0x1234u);
    ASSERT_TRUE(RawSignalValue(be, 2, kOrderIntel, 0, 4, 4, &raw));
    EXPECT_EQ(raw, 0x1u);

    const uint8_t eight[8] = {0, 0, 0, 0, 0, 0, 0, 0xA5};
    for (int order : {int(kOrderIntel), int(kOrderMotorola)}) {
        ASSERT_TRUE(RawSignalValue(eight, 8, order, 7, 0, 8, &raw)) << order;
        EXPECT_EQ(raw, 0xA5u);
        EXPECT_FALSE(RawSignalValue(eight, 8, order, 8, 0, 8, &raw)) << order;
    }
    ASSERT_TRUE(RawSignalValue(eight, 8, kOrderDuVavezar, 7, 7, 8, &raw));
    EXPECT_EQ(raw, 0xA5u);
    EXPECT_FALSE(RawSignalValue(eight, 8, kOrderDuVavezar, 8, 7, 8, &raw));
    EXPECT_FALSE(RawSignalValue(eight, 8, 0, 0, 0, 8, &raw)); // unknown order
    // The whole frame counts, not its first ten bytes: a signal in the last of 72 bytes is read.
    uint8_t big[72] = {};
    big[71] = 0x5A;
    ASSERT_TRUE(RawSignalValue(big, 72, kOrderIntel, 71, 0, 8, &raw));
    EXPECT_EQ(raw, 0x5Au);
    ASSERT_TRUE(RawSignalValue(big, 72, kOrderDuVavezar, 71, 7, 8, &raw));
    EXPECT_EQ(raw, 0x5Au);
    EXPECT_FALSE(RawSignalValue(big, 72, kOrderIntel, 71, 1, 8, &raw)); // its last bit past the data
    EXPECT_FALSE(RawSignalValue(big, 72, kOrderIntel, 0, 0, 65, &raw));
}

TEST(SignalGraphRawBits, FloatingValuesOfTheLow32Bits)
{
    struct Case {
        uint64_t raw;
        double value;
    } cases[] = {{0x3FC00000u, 1.5},  {0xFFFFFFFF3FC00000ull, 1.5}, // bits above the low 32 are ignored
                 {0xBF800000u, -1.0}, {0, 0.0},
                 {0x7F800000u, 0.0},  {0xFF800000u, 0.0}, // infinities
                 {0x7FC00000u, 0.0}};                     // NaN
    for (const Case &c : cases)
        EXPECT_EQ(SfpRawToGraphValue(c.raw), c.value) << std::hex << c.raw;
}

TEST(SignalGraphHistory, KeepsTheLast250Samples)
{
    for (int k = 1; k <= 250; ++k)
        AppendSample(0, k, k * 0.05);
    SignalSample *first = g_aSampleHistories[0].pFirst;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->dValue, 1.0);
    AppendSample(0, 251, 0);
    EXPECT_EQ(g_aSampleHistories[0].pFirst, first); // no new node: the first is overwritten
    EXPECT_EQ(first->dValue, 251.0);
    EXPECT_EQ(first->pNext->dValue, 2.0);
    for (int k = 252; k <= 501; ++k)
        AppendSample(0, k, 0);
    EXPECT_EQ(first->dValue, 501.0);
    EXPECT_EQ(g_aSampleHistories[0].nCount, 501);
    int nodes = 0;
    for (SignalSample *n = first; n != nullptr; n = n->pNext)
        ++nodes;
    EXPECT_EQ(nodes, 250);
    FreeNodeListTable();
    EXPECT_EQ(g_aSampleHistories[0].nCount, 0);
    EXPECT_EQ(g_aSampleHistories[0].pFirst, nullptr);
}

class SignalGraphDecodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        spare = new SignalDefNode;
        def = new SignalDefNode;
        def->strName = "Vehicle speed";
        def->strKey = "Speed<>VSS";
        def->nFrameId = 0x48;
        def->nProtocol = 5;
        def->nEmbeddedId = 0x25;
        def->bEmbeddedIdPresent = 1;
        def->nDataType = 2;
        def->nStartByte = 1;
        def->nStartBit = 7;
        def->nLength = 8;
        def->pNext = spare;
        g_apSignalDefHead[2] = def;
        CTavorlinApp &app = TheApp();
        app.m_nSignalRows = 3;
        app.m_aSignalGraphRows[0] = {"Speed<>VSS", 5, 3, 0, 0.0};
        app.m_aSignalGraphRows[1] = {"Speed<>VSS", 5, 4, 0, 0.0}; // other channel
        app.m_aSignalGraphRows[2] = {"Speed<>VSS", 5, 3, 0, 0.0};
        KeyGraphRows();
    }
    void TearDown() override
    {
        g_apSignalDefHead[2] = nullptr;
        delete def;
        delete spare;
        FreeNodeListTable();
    }
    SignalDefNode *def = nullptr;
    SignalDefNode *spare = nullptr;
};

// The rows are keyed to their signals once: a frame finds its rows by the signal, not by name, so a row renamed
// afterwards keeps being fed until the rows are keyed again, and then is not.
TEST_F(SignalGraphDecodeTest, RowsAreKeyedOnceAndFollowANewKeying)
{
    const uint8_t data[3] = {0xE5, 0x42, 0};
    const uint32_t id = 0x48, len = 3, proto = 5, ch = 3;
    CTavorlinApp &app = TheApp();
    app.m_aSignalGraphRows[2].strName = QStringLiteral("Other<>VSS");
    UpdateSignalGraphValues(&id, data, &len, &proto, &ch, 1.0);
    EXPECT_EQ(app.m_aSignalGraphRows[2].dLastValue, 66.0);
    KeyGraphRows();
    app.m_aSignalGraphRows[2].dLastValue = 0.0;
    UpdateSignalGraphValues(&id, data, &len, &proto, &ch, 2.0);
    EXPECT_EQ(app.m_aSignalGraphRows[0].dLastValue, 66.0);
    EXPECT_EQ(app.m_aSignalGraphRows[2].dLastValue, 0.0);
    EXPECT_EQ(g_aSampleHistories[2].nCount, 1);
    // Another frame of the definition's protocol on its channel feeds nothing.
    const uint32_t otherId = 0x49;
    UpdateSignalGraphValues(&otherId, data, &len, &proto, &ch, 2.5);
    EXPECT_EQ(g_aSampleHistories[0].nCount, 2);
    // Rows past the row count are not fed, even when they were keyed before the count went down.
    app.m_aSignalGraphRows[2].strName = QStringLiteral("Speed<>VSS");
    KeyGraphRows();
    app.m_nSignalRows = 2;
    app.m_aSignalGraphRows[2].dLastValue = 0.0;
    UpdateSignalGraphValues(&id, data, &len, &proto, &ch, 2.7);
    EXPECT_EQ(app.m_aSignalGraphRows[2].dLastValue, 0.0);
    EXPECT_EQ(g_aSampleHistories[0].nCount, 3);
    app.m_nSignalRows = 3;
    // A row of another protocol or channel, or past the row count, is never keyed.
    app.m_aSignalGraphRows[2] = {"Speed<>VSS", 4, 3, 0, 0.0};
    app.m_aSignalGraphRows[1] = {"Speed<>VSS", 5, 13, 0, 0.0};
    app.m_nSignalRows = 1;
    app.m_aSignalGraphRows[0].dLastValue = 0.0;
    KeyGraphRows();
    app.m_nSignalRows = 3;
    UpdateSignalGraphValues(&id, data, &len, &proto, &ch, 3.0);
    EXPECT_EQ(app.m_aSignalGraphRows[0].dLastValue, 66.0);
    EXPECT_EQ(app.m_aSignalGraphRows[1].dLastValue, 0.0);
    EXPECT_EQ(app.m_aSignalGraphRows[2].dLastValue, 0.0);
    // Two definitions under one label both feed the row, in list order.
    auto *twin = new SignalDefNode(*def);
    twin->nStartByte = 0;
    twin->pNext = spare;
    def->pNext = twin;
    app.m_nSignalRows = 1;
    KeyGraphRows();
    UpdateSignalGraphValues(&id, data, &len, &proto, &ch, 4.0);
    EXPECT_EQ(app.m_aSignalGraphRows[0].dLastValue, double(0xE5)); // the later definition's value
    EXPECT_EQ(g_aSampleHistories[0].nCount, 6);
    def->pNext = spare;
    delete twin;
    KeyGraphRows();
}

TEST_F(SignalGraphDecodeTest, J1850EmbeddedIdOfTheLowSixBitsAndEverySelectedEntry)
{
    const uint8_t data[3] = {0xE5, 0x42, 0};
    const uint32_t id = 0x48, len = 3, proto = 5, ch = 3;
    UpdateSignalGraphValues(&id, data, &len, &proto, &ch, 1.5);
    CTavorlinApp &app = TheApp();
    EXPECT_EQ(app.m_aSignalGraphRows[0].dLastValue, 66.0);
    EXPECT_EQ(app.m_aSignalGraphRows[2].dLastValue, 66.0);
    EXPECT_EQ(app.m_aSignalGraphRows[1].dLastValue, 0.0);
    ASSERT_EQ(g_aSampleHistories[2].nCount, 1);
    EXPECT_EQ(g_aSampleHistories[2].pFirst->dX, 1.5);
    EXPECT_EQ(g_aSampleHistories[1].nCount, 0);

    // On CAN the whole first byte must equal the embedded id.
    def->nProtocol = 1;
    for (int i = 0; i < 3; ++i)
        app.m_aSignalGraphRows[i].nProtocolCode = 1;
    KeyGraphRows();
    TheApp().m_anDbByteOrder[2] = kOrderDuVavezar;
    const uint32_t can = 1;
    UpdateSignalGraphValues(&id, data, &len, &can, &ch, 2.0);
    EXPECT_EQ(g_aSampleHistories[0].nCount, 1);

    // Only the two three-byte-header protocols mask the first byte to its low six bits.
    struct Case {
        uint32_t protocol;
        bool matches;
    } cases[] = {{4, true}, {5, true}, {3, false}, {2, false}};
    for (const Case &c : cases) {
        def->nProtocol = c.protocol;
        app.m_aSignalGraphRows[0].nProtocolCode = c.protocol;
        app.m_aSignalGraphRows[0].dLastValue = 0.0;
        KeyGraphRows();
        UpdateSignalGraphValues(&id, data, &len, &c.protocol, &ch, 2.5);
        EXPECT_EQ(app.m_aSignalGraphRows[0].dLastValue, c.matches ? 66.0 : 0.0) << c.protocol;
    }
}

} // namespace

#include "SignalCacheLists.h"
#include "signals/SignalDatabaseCaches.h"
#include "app/SignalMonitorRows.h"

namespace {

TEST_F(SignalGraphDecodeTest, ScaledDatabaseSignalsTakeTheirParametersScaledType)
{
    def->nProtocol = 1;
    def->nDataType = 3;
    def->nEmbeddedId = 0;
    def->bEmbeddedIdPresent = 0;
    def->nParamId = 77;
    def->nStartByte = 0;
    def->nStartBit = 0;
    def->nLength = 8;
    TheApp().m_anDbByteOrder[2] = kOrderIntel;
    for (int i = 0; i < 3; ++i)
        TheApp().m_aSignalGraphRows[i].nProtocolCode = 1;
    KeyGraphRows();
    const uint32_t id = 0x48, len = 1, proto = 1, ch = 3;

    // Without a scaled type for the parameter the value is 0.0, and it is still sampled.
    TheApp().m_aSignalGraphRows[0].dLastValue = 5.0;
    const uint8_t ten[1] = {10};
    UpdateSignalGraphValues(&id, ten, &len, &proto, &ch, 0.0);
    EXPECT_EQ(TheApp().m_aSignalGraphRows[0].dLastValue, 0.0);
    EXPECT_EQ(g_aSampleHistories[0].nCount, 1);

    ScaledTypeNode scaled;
    scaled.nParamId = 77;
    scaled.dResolution = 0.5;
    scaled.dOffset = -1.0;
    scaled.bSigned = 1;
    testing_support::SetCacheList(g_apScaledTypeHead, g_apScaledTypeCursor, 2, {scaled});
    ScaledTypeNode *type = g_apScaledTypeHead[2];
    struct Case {
        uint8_t byte;
        double value;
    } cases[] = {{10, 4.0}, {0x7F, 62.5}, {0xFF, -1.5}, {0x80, -65.0}};
    for (const Case &c : cases) {
        const uint8_t data[1] = {c.byte};
        UpdateSignalGraphValues(&id, data, &len, &proto, &ch, 0.05);
        EXPECT_DOUBLE_EQ(TheApp().m_aSignalGraphRows[0].dLastValue, c.value) << int(c.byte);
    }
    type->bSigned = 0;
    const uint8_t high[1] = {0xFF};
    UpdateSignalGraphValues(&id, high, &len, &proto, &ch, 0.1);
    EXPECT_DOUBLE_EQ(TheApp().m_aSignalGraphRows[0].dLastValue, 126.5);
    // Type 8 is scaled the same way.
    def->nDataType = 8;
    const uint8_t below[1] = {0xFE};
    UpdateSignalGraphValues(&id, below, &len, &proto, &ch, 0.15);
    EXPECT_DOUBLE_EQ(TheApp().m_aSignalGraphRows[0].dLastValue, 126.0);
    FreeSignalDatabaseCaches();
}

TEST_F(SignalGraphDecodeTest, SignalsAddedByHandUseTheirOwnOrderScalingAndEmbeddedId)
{
    auto *e = new ManualSignalRecord;
    e->strSignalAcronym = "Rpm";
    e->strFrameAcronym = "Engine";
    e->nFrameId = 0x100;
    e->nProtocol = 1;
    e->nDataType = 8;
    e->nByteOrder = kOrderMotorola;
    e->nStartByte = 0;
    e->nStartBit = 0;
    e->nLength = 16;
    e->fResolution = 0.25f;
    e->fOffset = 10.0f;
    TheApp().m_apManualSignalHead[2] = e;
    CTavorlinApp &app = TheApp();
    app.m_nSignalRows = 1;
    app.m_aSignalGraphRows[0] = {"Rpm<>Engine", 1, 3, 0, 0.0};
    KeyGraphRows();
    const uint32_t id = 0x100, len = 2, proto = 1, ch = 3;
    const uint8_t data[2] = {0x12, 0x34};
    UpdateSignalGraphValues(&id, data, &len, &proto, &ch, 0.5);
    EXPECT_DOUBLE_EQ(app.m_aSignalGraphRows[0].dLastValue, 0x1234 * 0.25 + 10.0);
    EXPECT_EQ(g_aSampleHistories[0].nCount, 1);
    // Another frame of the same protocol on the channel carries no value of it.
    const uint32_t other = 0x101;
    UpdateSignalGraphValues(&other, data, &len, &proto, &ch, 0.52);
    EXPECT_EQ(g_aSampleHistories[0].nCount, 1);

    // Type 3 is signed; a non-zero embedded id must equal the whole first byte.
    e->nDataType = 3;
    e->nLength = 8;
    const uint32_t one = 1;
    const uint8_t negative[1] = {0xFE};
    UpdateSignalGraphValues(&id, negative, &one, &proto, &ch, 0.55);
    EXPECT_DOUBLE_EQ(app.m_aSignalGraphRows[0].dLastValue, -2 * 0.25 + 10.0);
    e->nEmbeddedId = 0x3E;
    UpdateSignalGraphValues(&id, negative, &one, &proto, &ch, 0.6);
    EXPECT_EQ(g_aSampleHistories[0].nCount, 2);

    // A byte order none of the three: raw value 0.
    e->nEmbeddedId = 0;
    e->nByteOrder = 7;
    UpdateSignalGraphValues(&id, negative, &one, &proto, &ch, 0.65);
    EXPECT_DOUBLE_EQ(app.m_aSignalGraphRows[0].dLastValue, 10.0);
    TheApp().m_apManualSignalHead[2] = nullptr;
    delete e;
}

} // namespace

namespace {

// A signal added by hand to a frame of a protocol other than CAN is cut by that protocol's fixed byte order
// (Intel for J1939 and LIN, DU-Vavezar for J1850), whatever order the signal carries.
TEST_F(SignalGraphDecodeTest, SignalsAddedByHandOutsideCanTakeTheProtocolsByteOrder)
{
    auto *e = new ManualSignalRecord;
    e->strSignalAcronym = "Load";
    e->strFrameAcronym = "EEC1";
    e->nFrameId = 0x18F00400;
    e->nDataType = 2;
    e->nByteOrder = kOrderMotorola;
    e->nStartByte = 0;
    e->nLength = 16;
    TheApp().m_apManualSignalHead[2] = e;
    CTavorlinApp &app = TheApp();
    app.m_nSignalRows = 1;
    const uint32_t id = 0x18F00400, len = 2, ch = 3;
    const uint8_t data[2] = {0x34, 0x12};
    struct Case {
        uint32_t protocol, startBit;
        double value;
    } cases[] = {
        {6, 0, 0x1234}, // J1939: Intel
        {7, 0, 0x1234}, // LIN_1x: Intel
        {8, 0, 0x1234}, // LIN_2x: Intel
        {3, 7, 0x3412}, // J1850 - 1H (VPWM): DU-Vavezar
        {4, 7, 0x3412}, // J1850 - 3H (VPWM): DU-Vavezar
        {2, 0, 0x3412}, // CAN - EXT: the signal's own Motorola order
    };
    for (const Case &c : cases) {
        e->nProtocol = c.protocol;
        e->nStartBit = c.startBit;
        app.m_aSignalGraphRows[0] = {"Load<>EEC1", c.protocol, 3, 0, 0.0};
        KeyGraphRows();
        UpdateSignalGraphValues(&id, data, &len, &c.protocol, &ch, 0.5);
        EXPECT_DOUBLE_EQ(app.m_aSignalGraphRows[0].dLastValue, c.value) << c.protocol;
    }
    TheApp().m_apManualSignalHead[2] = nullptr;
    delete e;
}

} // namespace
