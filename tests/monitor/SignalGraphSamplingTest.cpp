// Signal graph sampling: raw bits by byte order, frame decoding into selected signals, the 250-sample history.
#include "app/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "monitor/SignalGraphSampling.h"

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
    const uint8_t big[72] = {};
    EXPECT_FALSE(RawSignalValue(big, 72, kOrderIntel, 10, 0, 8, &raw)); // beyond the 80-bit rows
    EXPECT_FALSE(RawSignalValue(big, 72, kOrderIntel, 0, 0, 65, &raw));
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
        def->strName = "Speed";
        def->nFrameId = 0x48;
        def->nProtocol = 5;
        def->nEmbeddedId = 0x25;
        def->nDataType = 2;
        def->nStartByte = 1;
        def->nStartBit = 7;
        def->nLength = 8;
        def->pNext = spare;
        g_apSignalDefHead[2] = def;
        CTavorlinApp &app = TheApp();
        app.m_nSelectedSignals = 3;
        app.m_aSelectedSignals[0] = {"Speed", 5, 3, 0, 0.0};
        app.m_aSelectedSignals[1] = {"Speed", 5, 4, 0, 0.0}; // other channel
        app.m_aSelectedSignals[2] = {"Speed", 5, 3, 0, 0.0};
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

TEST_F(SignalGraphDecodeTest, J1850EmbeddedIdOfTheLowSixBitsAndEverySelectedEntry)
{
    const uint8_t data[3] = {0xE5, 0x42, 0};
    const uint32_t id = 0x48, len = 3, proto = 5, ch = 3;
    UpdateSignalGraphValues(&id, data, &len, &proto, &ch, 1.5);
    CTavorlinApp &app = TheApp();
    EXPECT_EQ(app.m_aSelectedSignals[0].dLastValue, 66.0);
    EXPECT_EQ(app.m_aSelectedSignals[2].dLastValue, 66.0);
    EXPECT_EQ(app.m_aSelectedSignals[1].dLastValue, 0.0);
    ASSERT_EQ(g_aSampleHistories[2].nCount, 1);
    EXPECT_EQ(g_aSampleHistories[2].pFirst->dX, 1.5);
    EXPECT_EQ(g_aSampleHistories[1].nCount, 0);

    // On CAN the whole first byte must equal the embedded id.
    def->nProtocol = 1;
    for (int i = 0; i < 3; ++i)
        app.m_aSelectedSignals[i].nProtocolCode = 1;
    TheApp().m_anDbByteOrder[2] = kOrderDuVavezar;
    const uint32_t can = 1;
    UpdateSignalGraphValues(&id, data, &len, &can, &ch, 2.0);
    EXPECT_EQ(g_aSampleHistories[0].nCount, 1);
}

} // namespace
