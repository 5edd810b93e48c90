#include "framework/OzmSFPMgr.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

COzmSFPMgr *U()
{
    return COzmSFPMgr::GetInstance();
}

class PickersTest : public ::testing::Test {
protected:
    // Channel i gets card cards[i]; every channel enabled unless said.
    void SetCards(const QStringList &cards, uint32_t mask = 0xFFF)
    {
        for (int i = 0; i < 12; ++i)
            TheApp().m_astrCardTypeName[i] = i < cards.size() ? cards[i] : QString();
        TheApp().m_dwChannelMask = mask;
    }
    static QString Name(int i) { return g_astrChannelNames[i]; }
};

TEST_F(PickersTest, ChannelNamesDefault)
{
    EXPECT_EQ(g_astrChannelNames[0], QStringLiteral("CH#A"));
    EXPECT_EQ(g_astrChannelNames[11], QStringLiteral("CH#L"));
}

TEST_F(PickersTest, ProtocolsOfEachCardFamily)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    struct Case {
        const char *card;
        uint32_t vpwm, dcx;
        QStringList combo, noJ1939, stdOnly;
    };
    const QString std = QStringLiteral("CAN - STD"), ext = QStringLiteral("CAN - EXT"), j1939 = QStringLiteral("J1939");
    const QString v1 = QStringLiteral("J1850 - 1H (VPWM)"), v3 = QStringLiteral("J1850 - 3H (VPWM)");
    const QString pwm = QStringLiteral("J1850 - 3H (PWM)");
    const Case cases[] = {
        {"VX-CAN-82527", 3, 1, {std, ext, j1939}, {std, ext}, {std}},
        {"Fault Tolerant CAN", 3, 1, {std, ext, j1939}, {std, ext}, {std}},
        {"VX-HBCC", 3, 1, {pwm}, {pwm}, {pwm}},
        {"VX-DLC", 1, 1, {v1}, {}, {}},
        {"VX-DLC", 3, 1, {v3}, {v3}, {v3}},
        {"VN-BDLC", 3, 1, {v3}, {v3}, {v3}},
        {"VX-DCX", 3, 1, {v1}, {v1}, {v1}},
        {"VX-DCX", 3, 3, {v3}, {v3}, {v3}},
        {"VX-LIN-08", 3, 1, {QStringLiteral("LIN_1x")}, {}, {}},
        {"VX-LIN-02", 3, 1, {QStringLiteral("LIN_2x")}, {}, {}},
        {"VX_IO_DIG-PIC", 3, 1, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SetCards({QStringLiteral("VX-CAN-82527"), QString::fromLatin1(c.card)});
        g->m_anVpwmHeaderMode[1] = c.vpwm;
        g->m_anDcxHeaderMode[1] = c.dcx;
        EXPECT_EQ(U()->GetProtocolsForChannel(Name(1)), c.combo) << c.card;
        QStringList out{QStringLiteral("stale")};
        U()->FillProtocolComboNoJ1939(Name(1), &out);
        EXPECT_EQ(out, c.noJ1939) << c.card;
        out = QStringList{QStringLiteral("stale")};
        U()->FillProtocolComboStdOnly(Name(1), &out);
        EXPECT_EQ(out, c.stdOnly) << c.card;
    }
    QStringList out{QStringLiteral("stale")};
    U()->FillProtocolComboNoJ1939(QStringLiteral("no such channel"), &out);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(U()->GetProtocolsForChannel(QStringLiteral("no such channel")).isEmpty());
}

TEST_F(PickersTest, ProtocolComboIsFilledAndFirstSelected)
{
    SetCards({QStringLiteral("CAN-FD")});
    QComboBox combo;
    combo.addItem(QStringLiteral("old"));
    U()->FillProtocolCombo(Name(0), &combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(2), QStringLiteral("J1939"));
    EXPECT_EQ(combo.currentIndex(), 0);
    U()->FillProtocolCombo(Name(0), nullptr); // nothing happens
}

TEST_F(PickersTest, ChannelsByProtocolClasses)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    SetCards({QStringLiteral("VX-CAN-SJA1000"), QStringLiteral("VX-DLC"), QStringLiteral("VX-DLC"),
              QStringLiteral("VX-HBCC"), QStringLiteral("VX-DCX"), QStringLiteral("VN-BDLC"),
              QStringLiteral("VX-LIN-02"), QStringLiteral("Dual Wire CAN"), QStringLiteral("VX_IO_DIG-PIC")},
             0xFFF & ~(1u << 7));
    g->m_anVpwmHeaderMode[1] = 1; // one-byte header: no diagnostics
    g->m_anVpwmHeaderMode[2] = 3;
    g->m_anDcxHeaderMode[4] = 3;
    g->m_anVpwmHeaderMode[5] = 3;
    QStringList out;
    EXPECT_EQ(U()->FillChannelComboByProtocols(0x19, &out), 5);
    EXPECT_EQ(out, QStringList({Name(0), Name(2), Name(3), Name(4), Name(5)}));
    EXPECT_EQ(U()->FillChannelComboByProtocols(0x19, &out), 5); // not emptied first
    EXPECT_EQ(out.size(), 10);
    out.clear();
    EXPECT_EQ(U()->FillChannelComboByProtocols(0x40, &out), 1);
    EXPECT_EQ(out, QStringList({Name(6)}));
    out.clear();
    EXPECT_EQ(U()->FillChannelComboByProtocols(0x08, &out), 1); // VX-DLC in three-byte mode only
    EXPECT_EQ(out, QStringList({Name(2)}));
}

TEST_F(PickersTest, EachProtocolClassBitListsItsOwnCards)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    SetCards({QStringLiteral("Fault Tolerant CAN"), QStringLiteral("VN-BDLC"), QStringLiteral("VN-BDLC"),
              QStringLiteral("VX-DCX"), QStringLiteral("VX-HBCC"), QStringLiteral("VX-LIN-08"), QStringLiteral("LIN"),
              QStringLiteral("VX-DLC")});
    g->m_anVpwmHeaderMode[1] = 1; // a one-byte VPWM header carries no diagnostics
    g->m_anVpwmHeaderMode[2] = 3;
    g->m_anDcxHeaderMode[3] = 1;
    g->m_anVpwmHeaderMode[7] = 3;
    struct Case {
        uint32_t classes;
        QList<int> channels;
    } cases[] = {{0x01, {0}},    {0x02, {0}},    {0x20, {0}}, {0x08, {7}},
                 {0x10, {2, 4}}, {0x40, {5, 6}}, {0x04, {}},  {0x80, {}}};
    for (const Case &c : cases) {
        QStringList want;
        for (int i : c.channels)
            want << Name(i);
        QStringList out;
        EXPECT_EQ(U()->FillChannelComboByProtocols(c.classes, &out), int(want.size())) << c.classes;
        EXPECT_EQ(out, want) << c.classes;
    }
}

TEST_F(PickersTest, ChannelsByProtocolCodeIgnoreTheMask)
{
    SetCards({QStringLiteral("VX-CAN-SJA1000"), QStringLiteral("VX-DLC"), QStringLiteral("VX-HBCC"),
              QStringLiteral("VX-DCX"), QStringLiteral("VN-BDLC"), QStringLiteral("VX-LIN-08"), QStringLiteral("LIN"),
              QStringLiteral("Single Wire CAN")},
             0x1);
    struct Case {
        int code;
        QStringList names;
    };
    const Case cases[] = {{1, {Name(0), Name(7)}},
                          {2, {Name(0), Name(7)}},
                          {6, {Name(0), Name(7)}},
                          {3, {Name(1), Name(3), Name(4)}},
                          {4, {Name(1), Name(3), Name(4)}},
                          {5, {Name(2)}},
                          {7, {Name(5)}},
                          {8, {Name(6)}},
                          {0, {}},
                          {9, {}}};
    for (const Case &c : cases) {
        QStringList out;
        EXPECT_EQ(U()->FillChannelListByProtocol(c.code, &out), int(c.names.size())) << c.code;
        EXPECT_EQ(out, c.names) << c.code;
    }
}

TEST_F(PickersTest, FewerChannelsBoundTheNameLookupAndTheCanScanOnly)
{
    // Four channels: a CAN card and a VPWM card beyond them; the CAN scan stops at the count, the others do not.
    SetCards({QStringLiteral("VX-CAN-SJA1000"), QString(), QString(), QString(), QStringLiteral("Dual Wire CAN"),
              QStringLiteral("VX-DLC")});
    TheApp().m_nChannelCount = 4;
    QStringList out;
    EXPECT_EQ(U()->FillChannelListByProtocol(kProtoCanStd, &out), 1);
    EXPECT_EQ(out, QStringList({Name(0)}));
    out.clear();
    EXPECT_EQ(U()->FillChannelListByProtocol(kProtoJ1850_1H_Vpwm, &out), 1);
    EXPECT_EQ(out, QStringList({Name(5)}));
    EXPECT_EQ(U()->GetChannelNumber(Name(3)), 4);
    EXPECT_EQ(U()->GetChannelNumber(Name(4)), 5); // beyond the count: the count plus one
    EXPECT_EQ(U()->GetChannelNumber(QStringLiteral("nothing")), 5);
    TheApp().m_nChannelCount = 12;
}

TEST_F(PickersTest, ChannelNumbersAndEnabledChannels)
{
    EXPECT_EQ(U()->GetChannelNumber(Name(1)), 2);
    EXPECT_EQ(U()->GetChannelNumber(QStringLiteral("ch#b")), 13);
    EXPECT_EQ(U()->GetChannelNumber(QStringLiteral("nothing")), 13);
    struct Case {
        uint32_t mask;
        int first;
        uint32_t count;
    };
    const Case cases[] = {{0, -1, 0}, {0x1000, -1, 0}, {0xFFFFF, 0, 12}, {0x804, 2, 2}, {0x800, 11, 1}};
    for (const Case &c : cases) {
        TheApp().m_dwChannelMask = c.mask;
        EXPECT_EQ(U()->GetFirstEnabledChannel(), c.first) << std::hex << c.mask;
        EXPECT_EQ(U()->CountEnabledChannels(), c.count) << std::hex << c.mask;
    }
}

} // namespace
