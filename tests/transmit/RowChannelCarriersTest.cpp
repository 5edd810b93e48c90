// Which card carries which protocol, for every card type name the program gives a channel, and where a transmit
// row goes for every carrier of the J1850 protocols (VPWM: DLC, DCX, BDLC; PWM: HBCC), directly and through the
// table's refresh.
#include "TransmitViewTestSupport.h"

#include "app/TavorlinApp.h"
#include "transmit/ChannelForProtocol.h"
#include "transmit/TftRefresh.h"
#include "transmit/TftRows.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

using namespace transmit_test;

namespace {

const char *const kProtocols[] = {"CAN - STD", "CAN - EXT",        "J1939",  "J1850 - 3H (PWM)", "J1850 - 1H (VPWM)",
                                  "J1850 - 3H (VPWM)", "LIN_1x", "LIN_2x"};

// Every card type name with the protocols it carries; the names that carry nothing last.
const std::map<std::string, std::set<std::string>> &Carriers()
{
    static const std::set<std::string> can = {"CAN - STD", "CAN - EXT", "J1939"};
    static const std::set<std::string> vpwm = {"J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)"};
    static const std::map<std::string, std::set<std::string>> table = {
        {"VX-CAN-82527", can},
        {"VX-CAN-82527SW", can},
        {"VX-CAN-SJA1000", can},
        {"VX-CAN-SJA1000SW", can},
        {"VX-CAN-SJA1000FT", can},
        {"CAN-FD", can},
        {"Dual Wire CAN", can},
        {"Single Wire CAN", can},
        {"Fault Tolerant CAN", can},
        {"VX-HBCC", {"J1850 - 3H (PWM)"}},
        {"VX-DLC", vpwm},
        {"VX-DCX", vpwm},
        {"VN-BDLC", vpwm},
        {"VX-LIN-08", {"LIN_1x"}},
        {"VX-LIN-02", {"LIN_2x"}},
        {"LIN", {"LIN_2x"}},
        // Input-output card, no card, and names that only look like a carrier (compared whole, case-sensitive).
        {"VX_IO_DIG-PIC", {}},
        {"", {}},
        {"vx-dlc", {}},
        {"VX-DLC ", {}},
        {"VX-HBCC2", {}},
        {"LIN ", {}},
    };
    return table;
}

TEST(CardCarriage, EveryCardCarriesExactlyItsProtocols)
{
    for (const auto &[card, carried] : Carriers())
        for (const char *protocol : kProtocols)
            EXPECT_EQ(tft::CardCarriesProtocol(QString::fromStdString(card), QString::fromLatin1(protocol)),
                      carried.count(protocol) == 1)
                << "card \"" << card << "\", protocol " << protocol;
}

TEST(CardCarriage, NoCardCarriesAnotherProtocolName)
{
    for (const char *protocol : {"", "Bogus", "can - std", "J1850 - 3H (VPWM) ", "LIN_2X", "J1850 - 1H (PWM)"}) {
        EXPECT_FALSE(tft::IsTableProtocol(QString::fromLatin1(protocol))) << protocol;
        for (const auto &entry : Carriers())
            EXPECT_FALSE(tft::CardCarriesProtocol(QString::fromStdString(entry.first), QString::fromLatin1(protocol)))
                << entry.first << " / " << protocol;
    }
    for (const char *protocol : kProtocols)
        EXPECT_TRUE(tft::IsTableProtocol(QString::fromLatin1(protocol))) << protocol;
}

// Channels A to H: input-output, HBCC, DCX, BDLC, DLC, LIN-08, LIN, single-wire CAN.
tft::ChannelTable J1850Channels()
{
    tft::ChannelTable t;
    t.names = {"CH#A", "CH#B", "CH#C", "CH#D", "CH#E", "CH#F", "CH#G", "CH#H"};
    t.cards = {"VX_IO_DIG-PIC", "VX-HBCC", "VX-DCX", "VN-BDLC", "VX-DLC", "VX-LIN-08", "LIN", "Single Wire CAN"};
    return t;
}

struct RowCase {
    const char *name;
    const char *channel;
    const char *protocol;
    const char *result; // nullptr: no channel
};

class CarrierRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(CarrierRows, GoWhereTheirProtocolIsCarried)
{
    const RowCase &c = GetParam();
    const std::optional<QString> r = tft::ResolveRowChannel(c.channel, c.protocol, J1850Channels());
    if (c.result == nullptr)
        EXPECT_FALSE(r.has_value()) << r.value_or("").toStdString();
    else
        EXPECT_EQ(r.value_or("<none>"), QString::fromLatin1(c.result));
}

INSTANTIATE_TEST_SUITE_P(
    Families, CarrierRows,
    ::testing::Values(RowCase{"Vpwm3hStaysOnDcx", "CH#C", "J1850 - 3H (VPWM)", "CH#C"},
                      RowCase{"Vpwm1hStaysOnDcx", "CH#C", "J1850 - 1H (VPWM)", "CH#C"},
                      RowCase{"Vpwm3hStaysOnBdlc", "CH#D", "J1850 - 3H (VPWM)", "CH#D"},
                      RowCase{"Vpwm1hStaysOnBdlc", "CH#D", "J1850 - 1H (VPWM)", "CH#D"},
                      RowCase{"Vpwm3hStaysOnDlc", "CH#E", "J1850 - 3H (VPWM)", "CH#E"},
                      RowCase{"Vpwm1hStaysOnDlc", "CH#E", "J1850 - 1H (VPWM)", "CH#E"},
                      RowCase{"PwmStaysOnHbcc", "CH#B", "J1850 - 3H (PWM)", "CH#B"},
                      RowCase{"PwmLeavesDcxForHbcc", "CH#C", "J1850 - 3H (PWM)", "CH#B"},
                      RowCase{"PwmLeavesBdlcForHbcc", "CH#D", "J1850 - 3H (PWM)", "CH#B"},
                      RowCase{"PwmLeavesDlcForHbcc", "CH#E", "J1850 - 3H (PWM)", "CH#B"},
                      RowCase{"VpwmLeavesHbccForTheFirstVpwmCard", "CH#B", "J1850 - 3H (VPWM)", "CH#C"},
                      RowCase{"Vpwm1hLeavesTheIoCard", "CH#A", "J1850 - 1H (VPWM)", "CH#C"},
                      RowCase{"VpwmLeavesLin", "CH#G", "J1850 - 1H (VPWM)", "CH#C"},
                      RowCase{"CanLeavesDlc", "CH#E", "CAN - STD", "CH#H"},
                      RowCase{"J1939LeavesDcx", "CH#C", "J1939", "CH#H"},
                      RowCase{"ExtendedCanLeavesHbcc", "CH#B", "CAN - EXT", "CH#H"},
                      RowCase{"Lin1xLeavesLinForLin08", "CH#G", "LIN_1x", "CH#F"},
                      RowCase{"Lin2xLeavesLin08ForLin", "CH#F", "LIN_2x", "CH#G"},
                      RowCase{"UnknownChannelNameMovesToTheFirstCarrier", "CH#Z", "J1850 - 3H (PWM)", "CH#B"},
                      RowCase{"UnknownProtocolGoes", "CH#C", "J1850", nullptr}),
    [](const ::testing::TestParamInfo<RowCase> &i) { return std::string(i.param.name); });

TEST(CarrierRowsOrder, TheLowestIndexedCarrierWinsWhateverItsFamily)
{
    tft::ChannelTable t;
    t.names = {"CH#A", "CH#B", "CH#C", "CH#D"};
    for (const auto &cards : {QStringList{"VX-HBCC", "VX-DLC", "VN-BDLC", "VX-DCX"},
                              QStringList{"VX-HBCC", "VN-BDLC", "VX-DCX", "VX-DLC"},
                              QStringList{"VX-HBCC", "VX-DCX", "VX-DLC", "VN-BDLC"}}) {
        t.cards = cards;
        EXPECT_EQ(tft::ResolveRowChannel("CH#A", "J1850 - 3H (VPWM)", t).value_or("<none>"), QString("CH#B"))
            << cards.join(',').toStdString();
        EXPECT_EQ(tft::GetChannelForProtocol("J1850 - 1H (VPWM)", "CH#A", "VX-HBCC", t), QString("CH#B"));
    }
    // Without an HBCC card a PWM row has no channel; without a VPWM card a VPWM row neither.
    t.cards = {"VX-DLC", "VX-DCX", "VN-BDLC", "VX-CAN-SJA1000"};
    EXPECT_FALSE(tft::ResolveRowChannel("CH#A", "J1850 - 3H (PWM)", t).has_value());
    EXPECT_EQ(tft::GetChannelForProtocol("J1850 - 3H (PWM)", "CH#A", "VX-DLC", t), QString("CH#A"));
    t.cards = {"VX-HBCC", "VX-CAN-SJA1000", "VX-LIN-02", "VX_IO_DIG-PIC"};
    EXPECT_FALSE(tft::ResolveRowChannel("CH#B", "J1850 - 1H (VPWM)", t).has_value());
    EXPECT_EQ(tft::GetChannelForProtocol("J1850 - 1H (VPWM)", "CH#B", "VX-CAN-SJA1000", t), QString("CH#B"));
}

// "All Active" rows: they stay rows of every channel in use while a channel (enabled or not) carries their
// protocol, and have no channel when none does.
TEST(AllActiveRows, WithoutACarrierTheRowHasNoChannel)
{
    tft::ChannelTable io;
    io.names = {"CH#A"};
    io.cards = {"VX_IO_DIG-PIC"};
    for (const char *protocol : kProtocols)
        EXPECT_FALSE(tft::ResolveRowChannel("All Active", protocol, io).has_value()) << protocol;
}

TEST(AllActiveRows, TheRowStaysAllActiveWhileAChannelCarriesItsProtocol)
{
    const tft::ChannelTable t = J1850Channels();
    for (const char *protocol : {"J1850 - 3H (PWM)", "J1850 - 3H (VPWM)", "J1850 - 1H (VPWM)", "LIN_2x", "CAN - EXT"})
        EXPECT_EQ(tft::ResolveRowChannel("All Active", protocol, t).value_or("<none>"), QString("All Active"))
            << protocol;
}

// The refresh applies the same to each row of the table: channels C, D, E carry VPWM (DCX, BDLC, DLC), B PWM.
class CarrierRefreshTest : public OfflineTableTest {
protected:
    void SetUp() override
    {
        OfflineTableTest::SetUp();
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 12;
        app.m_nChannelMask = 0xFFF;
        const char *cards[] = {"VX_IO_DIG-PIC", "VX-HBCC", "VX-DCX", "VN-BDLC", "VX-DLC", "VX-LIN-08"};
        for (int i = 0; i < 12; ++i)
            app.m_astrCardTypeName[i] = i < 6 ? QString::fromLatin1(cards[i]) : QStringLiteral("VX_IO_DIG-PIC");
    }
};

TEST_F(CarrierRefreshTest, EachJ1850RowStaysOnItsCarrierOrMovesToTheFirst)
{
    const auto row = [](const char *channel, const char *id, const char *protocol) {
        return Row({"1", id, "", protocol, "", "01", channel, "", "One Shot", "100", "0", "1", "0", "0"});
    };
    std::array<bool, 12> ready{};
    tft::RefreshInput in = tft::CurrentRefreshInput({row("CH#C", "A1B2C3", "J1850 - 3H (VPWM)"),
                                                     row("CH#D", "A1B2C4", "J1850 - 3H (VPWM)"),
                                                     row("CH#E", "A1", "J1850 - 1H (VPWM)"),
                                                     row("CH#D", "A2", "J1850 - 1H (VPWM)"),
                                                     row("CH#B", "A1B2C5", "J1850 - 3H (PWM)"),
                                                     row("CH#E", "A1B2C6", "J1850 - 3H (PWM)"),
                                                     row("CH#C", "A1B2C7", "J1850 - 3H (PWM)"),
                                                     row("CH#B", "A1B2C8", "J1850 - 3H (VPWM)"),
                                                     row("CH#A", "A3", "J1850 - 1H (VPWM)"),
                                                     row("CH#E", "123", "CAN - STD"),
                                                     row("CH#D", "10", "LIN_1x")},
                                                    ready);
    const tft::RefreshResult r = tft::RefreshRows(in);
    QStringList channels, ids;
    for (const tft::RowTexts &out : r.rows) {
        channels << out[tft::kColChannel];
        ids << out[tft::kColFrameId];
    }
    EXPECT_EQ(r.nRemoved, 1); // no CAN card
    EXPECT_EQ(ids, QStringList({"A1B2C3", "A1B2C4", "A1", "A2", "A1B2C5", "A1B2C6", "A1B2C7", "A1B2C8", "A3", "10"}));
    EXPECT_EQ(channels,
              QStringList({"CH#C", "CH#D", "CH#E", "CH#D", "CH#B", "CH#B", "CH#B", "CH#C", "CH#C", "CH#F"}));
}

} // namespace

namespace {

// A channel that is itself named "All Active" is a channel like any other: a row on it whose card does not carry
// the protocol moves to the first channel that does.
TEST(AllActiveRows, AChannelNamedAllActiveIsLookedUpAsAChannel)
{
    tft::ChannelTable t;
    t.names = {tft::AllActiveText(), "CH#B"};
    t.cards = {"VX-HBCC", "VX-CAN-SJA1000"};
    EXPECT_EQ(tft::ResolveRowChannel(tft::AllActiveText(), "CAN - STD", t).value_or("<none>"), QString("CH#B"));
    EXPECT_EQ(tft::ResolveRowChannel(tft::AllActiveText(), "J1850 - 3H (PWM)", t).value_or("<none>"),
              tft::AllActiveText());
}

} // namespace
