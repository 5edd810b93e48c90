// The decoder's index of the signal monitor rows: after every change of what it was made from (rows added or
// removed, a row's Signal, Channel or DF text, a definition's key, protocol or list, a hand-made signal's
// acronyms, a channel's name) a frame's values reach exactly the rows that show its signals; while nothing
// changes the index stands.
#include "app/DeviceAndChannelState.h"
#include "signals/SignalDecoder.h"
#include "signals/SignalDefinitions.h"
#include "signals/SignalStore.h"
#include "app/TavorlinApp.h"
#include "device/sinks/SignalGraphFrames.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinAppSignals.h"
#include "signals/ui/SignalView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using V = CSignalView;

QStringList Row(const QString &signal, const QString &channel, const QString &df = QStringLiteral("1:6"),
                const QString &protocol = QStringLiteral("CAN - STD"))
{
    QStringList r(8);
    r[V::Signal] = signal;
    r[V::Channel] = channel;
    r[V::Protocol] = protocol;
    r[V::DF] = df;
    return r;
}

// A BCD signal of one data byte on channel index c (the list keeps its trailing empty node).
SignalDefNode *AddDef(int c, const QString &key, uint32_t byte, uint32_t frameId = 0x100)
{
    if (g_apSignalDefHead[c] == nullptr)
        g_apSignalDefHead[c] = g_apSignalDefCursor[c] = g_apSignalDefSpare[c] = new SignalDefNode;
    SignalDefNode *n = g_apSignalDefSpare[c];
    n->strKey = key;
    n->nFrameId = frameId;
    n->nProtocol = 1;
    n->nDataType = 7;
    n->nStartByte = byte;
    n->nStartBit = 0;
    n->nLength = 8;
    n->pNext = new SignalDefNode;
    g_apSignalDefSpare[c] = n->pNext;
    return n;
}

class SignalDecodeIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_astrChannelNames[0] = QStringLiteral("CH#A");
        g_astrChannelNames[1] = QStringLiteral("CH#B");
        TheApp().m_anDbByteOrder[0] = TheApp().m_anDbByteOrder[1] = 3; // start bit 0: the byte's top bit
        g_bOffline = 1;
        view = std::make_unique<CSignalView>();
    }
    void TearDown() override
    {
        view.reset();
        for (int c = 0; c < 12; ++c)
            FreeSignalDefinitions(c);
        TheApp().FreeManualSignalLists();
    }
    // Decodes a frame of two data bytes on a channel after emptying every Data cell.
    void Decode(uint8_t b0, uint8_t b1, uint32_t channel = 1, uint32_t protocol = 1, uint32_t id = 0x100)
    {
        for (int r = 0; r < view->RowCount(); ++r)
            view->SetCell(r, V::Data, QString());
        const uint8_t data[2] = {b0, b1};
        const uint32_t length = 2;
        TheApp().DecodeFrameSignals(0, data, &id, &length, &protocol, 0, channel);
    }
    QStringList Data() const
    {
        QStringList out;
        for (int r = 0; r < view->RowCount(); ++r)
            out << view->Cell(r, V::Data);
        return out;
    }
    std::unique_ptr<CSignalView> view;
};

const QString kA = QStringLiteral("A<>F");
const QString kB = QStringLiteral("B<>F");
const QString kChA = QStringLiteral("CH#A");
const QString kChB = QStringLiteral("CH#B");

TEST_F(SignalDecodeIndexTest, RowsAddedAndRemovedTakeTheirOwnSignals)
{
    AddDef(0, kA, 0);
    AddDef(0, kB, 1);
    view->InsertRow(0, Row(kA, kChA));
    Decode(0x12, 0x34);
    EXPECT_EQ(Data(), QStringList({"12 "}));

    view->InsertRow(0, Row(kB, kChA)); // above the row of A
    Decode(0x12, 0x34);
    EXPECT_EQ(Data(), QStringList({"34 ", "12 "}));

    view->InsertRow(2, Row(kA, kChA)); // a second row of A
    Decode(0x21, 0x43);
    EXPECT_EQ(Data(), QStringList({"43 ", "21 ", "21 "}));

    view->DeleteRow(0);
    Decode(0x56, 0x78);
    EXPECT_EQ(Data(), QStringList({"56 ", "56 "}));

    view->DeleteRow(1);
    view->DeleteRow(0);
    Decode(0x56, 0x78);
    EXPECT_EQ(Data(), QStringList());
}

TEST_F(SignalDecodeIndexTest, DefinitionsChangedInTheirKeyProtocolOrList)
{
    SignalDefNode *a = AddDef(0, kA, 0);
    view->InsertRow(0, Row(kA, kChA));
    view->InsertRow(1, Row(kB, kChA));
    Decode(0x12, 0x34);
    EXPECT_EQ(Data(), QStringList({"12 ", ""}));

    // The definition now carries the key of the second row.
    a->strKey = kB;
    Decode(0x12, 0x34);
    EXPECT_EQ(Data(), QStringList({"", "12 "}));

    // Fields read from the definition itself need no rebuild, and take effect at once.
    a->nStartByte = 1;
    Decode(0x12, 0x34);
    EXPECT_EQ(Data(), QStringList({"", "34 "}));

    // An extended frame id: the rows name the standard protocol, so none shows it.
    a->nProtocol = 2;
    Decode(0x12, 0x34, 1, 2);
    EXPECT_EQ(Data(), QStringList({"", ""}));
    view->SetCell(1, V::Protocol, QStringLiteral("CAN - EXT"));
    Decode(0x12, 0x34, 1, 2);
    EXPECT_EQ(Data(), QStringList({"", "34 "}));

    // A definition added to the list, then the whole list built anew with the keys swapped.
    AddDef(0, kA, 0);
    Decode(0x55, 0x66);
    EXPECT_EQ(Data(), QStringList({"55 ", ""}));
    FreeSignalDefinitions(0);
    AddDef(0, kB, 0);
    AddDef(0, kA, 1);
    Decode(0x55, 0x66);
    EXPECT_EQ(Data(), QStringList({"66 ", ""})); // row 1 shows the extended protocol now
    FreeSignalDefinitions(0);
    Decode(0x55, 0x66);
    EXPECT_EQ(Data(), QStringList({"", ""}));
}

TEST_F(SignalDecodeIndexTest, ChannelsChangedInARowOrInTheirName)
{
    AddDef(0, kA, 0);
    AddDef(1, kA, 1);
    view->InsertRow(0, Row(kA, kChA));
    Decode(0x12, 0x34, 1);
    EXPECT_EQ(Data(), QStringList({"12 "}));
    Decode(0x12, 0x34, 2);
    EXPECT_EQ(Data(), QStringList({""}));

    view->SetCell(0, V::Channel, kChB);
    Decode(0x12, 0x34, 1);
    EXPECT_EQ(Data(), QStringList({""}));
    Decode(0x12, 0x34, 2);
    EXPECT_EQ(Data(), QStringList({"34 "}));

    // The second channel renamed: its row no longer names it, until it does again.
    g_astrChannelNames[1] = QStringLiteral("CH#Z");
    Decode(0x12, 0x34, 2);
    EXPECT_EQ(Data(), QStringList({""}));
    view->SetCell(0, V::Channel, QStringLiteral("CH#Z"));
    Decode(0x12, 0x34, 2);
    EXPECT_EQ(Data(), QStringList({"34 "}));
}

TEST_F(SignalDecodeIndexTest, DisplayFormatChangedInARow)
{
    AddDef(0, kA, 0);
    view->InsertRow(0, Row(kA, kChA, QStringLiteral("1:6")));
    Decode(0x1A, 0);
    EXPECT_EQ(Data(), QStringList({"1A "}));
    view->SetCell(0, V::DF, QStringLiteral("6:6")); // as a string: digits above 9 show '#'
    Decode(0x1A, 0);
    EXPECT_EQ(Data(), QStringList({"1# "}));
    view->SetCell(0, V::DF, QStringLiteral("6")); // no format at all: nothing written
    Decode(0x1A, 0);
    EXPECT_EQ(Data(), QStringList({""}));
}

TEST_F(SignalDecodeIndexTest, SignalsAddedByHandChangedInTheirAcronymsOrList)
{
    auto *m = new ManualSignalRecord;
    m->strSignalAcronym = QStringLiteral("M");
    m->strFrameAcronym = QStringLiteral("FM");
    m->nFrameId = 0x100;
    m->nProtocol = 1;
    m->nDataType = 7;
    m->nByteOrder = 3;
    m->nLength = 8;
    TheApp().m_apManualSignalHead[0] = m;
    view->InsertRow(0, Row(QStringLiteral("M<>FM"), kChA));
    view->InsertRow(1, Row(QStringLiteral("N<>FM"), kChA));
    Decode(0x12, 0x34);
    EXPECT_EQ(Data(), QStringList({"12 ", ""}));

    m->strSignalAcronym = QStringLiteral("N");
    Decode(0x12, 0x34);
    EXPECT_EQ(Data(), QStringList({"", "12 "}));
    m->strFrameAcronym = QStringLiteral("FX");
    Decode(0x12, 0x34);
    EXPECT_EQ(Data(), QStringList({"", ""}));

    auto *second = new ManualSignalRecord(*m);
    second->strSignalAcronym = QStringLiteral("M");
    second->strFrameAcronym = QStringLiteral("FM");
    second->nStartByte = 1;
    second->pNext = nullptr;
    m->pNext = second;
    Decode(0x12, 0x34);
    EXPECT_EQ(Data(), QStringList({"34 ", ""}));
}

TEST_F(SignalDecodeIndexTest, TheIndexStandsWhileNothingChanges)
{
    AddDef(0, kA, 0);
    AddDef(0, kB, 1);
    view->InsertRow(0, Row(kA, kChA));
    view->InsertRow(1, Row(kB, kChA));
    Decode(1, 2);
    const uint64_t rebuilds = SignalDecodeIndex().Rebuilds();
    for (int i = 0; i < 20; ++i) {
        Decode(uint8_t(i), uint8_t(i + 1)); // the value cells change, the keys do not
        view->SetCell(0, V::Valid, QString::number(i % 3));
    }
    EXPECT_EQ(SignalDecodeIndex().Rebuilds(), rebuilds);
    EXPECT_EQ(Data(), QStringList({"13 ", "14 "})); // 0x13 and 0x14 in hexadecimal digits
    view->SetCell(1, V::Signal, kA);
    Decode(3, 4);
    EXPECT_EQ(SignalDecodeIndex().Rebuilds(), rebuilds + 1);
    EXPECT_EQ(Data(), QStringList({"03 ", "03 "}));
}

TEST_F(SignalDecodeIndexTest, AViewMadeWhereAClosedOneLivedIsReadAfresh)
{
    AddDef(0, kA, 0);
    AddDef(0, kB, 1);
    view->InsertRow(0, Row(kA, kChA));
    Decode(0x12, 0x34);
    EXPECT_EQ(Data(), QStringList({"12 "}));
    TheApp().m_astrSignalViewTexts.clear();
    view.reset();
    // The new view may take the old one's memory; its rows differ.
    TheApp().m_astrSignalViewTexts = Row(kB, QStringLiteral("1"));
    view = std::make_unique<CSignalView>();
    ASSERT_EQ(view->RowCount(), 1);
    FreeSignalDefinitions(0); // the definitions as the opening left them
    AddDef(0, kA, 0);
    AddDef(0, kB, 1);
    Decode(0x12, 0x34);
    EXPECT_EQ(Data(), QStringList({"34 "}));
}

// Two rows of one frame, both pending at a tick: the frame is decoded once and each living sign turns once a
// tick (decoding it for the second row's slot as well turned both signs back).
TEST_F(SignalDecodeIndexTest, OneTickTurnsTheLivingSignOfEveryRowOfAFrameOnce)
{
    AddDef(0, kA, 0);
    AddDef(0, kB, 1);
    view->InsertRow(0, Row(kA, kChA));
    view->InsertRow(1, Row(kB, kChA));
    const uint8_t data[2] = {0x12, 0x34};
    QStringList signs;
    for (int tick = 0; tick < 3; ++tick) {
        for (int r = 0; r < 2; ++r) {
            // As the signal matcher leaves the slots of both rows.
            SignalRowFrame &slot = g_aSignalRowFrames[r];
            slot.nIdentifier = 0x100;
            slot.nChannel = 1;
            slot.nProtocol = 1;
            slot.nLength = 2;
            std::copy(data, data + 2, slot.abData);
            slot.bUpdated = 1;
        }
        view->OnTimer(CSignalView::kRefreshTimer);
        signs << view->Cell(0, V::LivingSign) + view->Cell(1, V::LivingSign);
        EXPECT_EQ(g_aSignalRowFrames[0].bUpdated + g_aSignalRowFrames[1].bUpdated, 0u) << tick;
    }
    EXPECT_EQ(signs, QStringList({"\\\\", "//", "\\\\"}));
    EXPECT_EQ(Data(), QStringList({"12 ", "34 "}));
}

// A signal under an embedded identifier of a frame without a multiplexor's place: its page is the first data byte,
// on the two three-byte-header J1850 protocols its low six bits only; on every protocol, the whole byte.
TEST_F(SignalDecodeIndexTest, ThePageInTheFirstByteIsItsLowSixBitsOnTheThreeByteHeaders)
{
    SignalDefNode *a = AddDef(0, kA, 1);
    a->bEmbeddedIdPresent = 1;
    for (uint32_t code = 1; code <= 8; ++code) {
        const QString protocol = SignalProtocolName(code);
        SCOPED_TRACE(protocol.toStdString());
        a->nProtocol = code;
        // The J1850 protocols count the byte's bits from its top one: bit 7 starts the whole second byte.
        a->nStartBit = code >= 3 && code <= 5 ? 7 : 0;
        view->InsertRow(0, Row(kA, kChA, QStringLiteral("1:6"), protocol));
        const bool threeByteHeader = code == 4 || code == 5;
        // 0xC5: page 5 on the three-byte headers, page 0xC5 on the others.
        a->nEmbeddedId = 5;
        Decode(0xC5, 0x34, 1, code);
        EXPECT_EQ(!Data().value(0).isEmpty(), threeByteHeader);
        a->nEmbeddedId = 0xC5;
        Decode(0xC5, 0x34, 1, code);
        EXPECT_EQ(!Data().value(0).isEmpty(), !threeByteHeader);
        // Page 5 in the low six bits, whatever the two high bits hold, on the three-byte headers only.
        a->nEmbeddedId = 5;
        Decode(0x05, 0x34, 1, code);
        EXPECT_FALSE(Data().value(0).isEmpty());
        view->DeleteRow(0);
    }
}

// A frame of one data byte carries its page in that byte.
TEST_F(SignalDecodeIndexTest, AOneByteFrameCarriesItsPageInThatByte)
{
    SignalDefNode *b = AddDef(0, kB, 0);
    b->bEmbeddedIdPresent = 1;
    view->InsertRow(0, Row(kB, kChA));
    for (const uint32_t page : {0u, 0x21u}) {
        b->nEmbeddedId = page;
        view->SetCell(0, V::Data, QString());
        const uint8_t data[1] = {0x21};
        uint32_t id = 0x100, length = 1, protocol = 1;
        TheApp().DecodeFrameSignals(0, data, &id, &length, &protocol, 0, 1);
        EXPECT_EQ(Data(), QStringList{page == 0x21 ? QStringLiteral("21 ") : QString()}) << page;
    }
}

} // namespace
