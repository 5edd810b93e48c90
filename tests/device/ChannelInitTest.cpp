// Channel initialisation: the byte sequence each protocol kind sends, read back from the simulator's decoded log,
// on a device whose channel numbers are shifted against the logical channels.
#include "DispatchTestSupport.h"

#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "device/KorSock.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"

#include <algorithm>
#include <functional>

using namespace device_test;

namespace {

// The device's own channel table. The numbers are device channels, and the fixture maps logical
// channels 1 to 8 to device channels 2 to 9. Channel 1 stays in the table without a logical
// channel, which the refusal tests use. Bus and sub type matter here: several initialisation steps
// depend on them.
const char *kProfile = "ch=1 bus=5 sub=0 rate=0 name=Analog\n"
                       "ch=2 bus=2 sub=1 rate=500 name=VX-CAN-82527\n"
                       "ch=3 bus=2 sub=2 rate=500 name=VX-CAN-SJA1000\n"
                       "ch=4 bus=3 sub=1 rate=41.6 name=VX-HBCC\n"
                       "ch=5 bus=3 sub=2 rate=10.4 name=VX-DLC\n"
                       "ch=6 bus=3 sub=4 rate=10.4 name=VX-DCX\n"
                       "ch=7 bus=11 sub=2 rate=19.2 name=VX-LIN-02\n"
                       "ch=8 bus=7 sub=3 rate=0 name=VX_IO_DIG-PIC\n"
                       "ch=9 bus=2 sub=0x20 rate=500 name=\"Dual Wire CAN\"\n";

// One command as the simulator decoded it: the command code, or the IOCTL code, and its parameters.
struct Sent {
    // Holds the IOCTL code when the message is an IOCTL and the plain command code otherwise, so
    // one list can describe a mixed sequence.
    uint32_t code;
    uint8_t context;
    ksim::Bytes params;
    // Lets whole sequences be compared as vectors, which checks their order and length as well as
    // the content.
    bool operator==(const Sent &o) const { return code == o.code && context == o.context && params == o.params; }
};

// GoogleTest uses this operator to print a mismatch, giving codes, contexts and bytes in
// hexadecimal instead of a raw memory dump. It has to stay in the namespace of Sent to be found.
std::ostream &operator<<(std::ostream &os, const Sent &s)
{
    os << std::hex << s.code << "/" << int(s.context) << "{";
    for (uint8_t b : s.params)
        os << int(b) << " ";
    return os << "}";
}

// Tests of one initialisation sequence at a time. Two numberings meet here: the hardware settings
// are indexed by logical channel from 0, the channel table by device channel from 0. Device
// channel 3 is therefore index 1 in the settings and index 2 in the table.
class ChannelInitTest : public DispatchTest {
protected:
    void SetUp() override
    {
        SetUpLink(kProfile);
        ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
        // Card types of logical channels 1 to 8. They have to agree in bus type with the table
        // entries of device channels 2 to 9, because InitChannel refuses a card whose bus type
        // differs.
        const uint8_t cards[8] = {0x21, 0x22, 0x31, 0x32, 0x34, 0xB2, 0x73, 0x25};
        // Both directions are cleared first, so no entry of an earlier mapping survives. In this
        // array 0 is also the index of the first logical channel, so a cleared entry does not by
        // itself say "not mapped".
        for (uint8_t &d : hw.abDeviceToLogical)
            d = 0;
        for (uint32_t l = 0; l < 12; ++l)
            hw.abChannelMap[l] = 0;
        for (uint32_t l = 0; l < 8; ++l) {
            // The two arrays count differently: the map holds the device channel number from 2 to
            // 9, the reverse array the logical index from 0 to 7. They must be changed together.
            hw.abChannelMap[l] = uint8_t(l + 2);
            hw.abDeviceToLogical[l + 2] = uint8_t(l);
            hw.abCardType[l] = cards[l];
        }
        // Drops the messages of the link setup, so tests that read the whole log count their own
        // messages alone.
        sim->clearReceived();
    }
    // Initialises device channel d with kind and parameters; the commands sent, in order.
    std::vector<Sent> Init(uint32_t kind, uint32_t d, uint32_t p0, uint32_t p1 = 0, uint32_t p2 = 0,
                           uint32_t *status = nullptr)
    {
        sim->clearReceived();
        ChannelInitParams params;
        params.dwParam0 = p0;
        params.dwParam1 = p1;
        params.dwParam2 = p2;
        params.dwDeviceChannel = d;
        uint32_t channel = 0;
        const uint32_t s = dev->InitChannel(kind, 0, &params, 4, &channel);
        if (status)
            *status = s;
        // The caller gets the device channel back even when the sequence itself fails; the helper
        // is used for failing sequences too.
        EXPECT_EQ(channel, d);
        // Messages arrive in the order they were sent, so once the simulator has logged this one
        // the whole sequence before it is logged too. That makes a missing command a certain
        // result instead of a matter of timing.
        dev->SendCommand04(uint8_t(d)); // a marker after the sequence
        WaitCommands(0x04, 1);
        std::vector<Sent> out;
        for (const ksim::ReceivedMessage &m : sim->received()) {
            // Keeps the command messages and leaves out the marker.
            if (m.header.type != 1 || m.code == 0x04)
                continue;
            EXPECT_EQ(m.header.dstCh, d);
            EXPECT_TRUE(m.violations.empty()) << m.summary;
            // The context is kept as well, since some steps differ from their neighbours in
            // nothing else that is checked here.
            out.push_back({m.isIoctl ? m.ioctl : m.code, m.ctx, Params(m)});
        }
        return out;
    }
};

// Ends the successful sequences with one exception: J1850 DCX with an empty in-frame response
// stops without it.
const Sent kDefaultFilter{0x4B, 0, {1}};
const Sent kInit{0x01, 0, {}};

} // namespace

TEST_F(ChannelInitTest, Kind0Can82527WithOutputControlOnSubTypeOne)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    // Index 0 is logical channel 1, which is device channel 2, the channel initialised below.
    hw.abCanOpCtrlReg[0] = 0xDA;
    hw.abCanIntTrsci[0] = 0x102; // the low byte is sent
    // A value the call does not return here, so the VX_OK found afterwards was really written.
    uint32_t status = 99;
    EXPECT_EQ(
        Init(0, 2, 0x01, 0x1C, 0, &status),
        (std::vector<Sent>{
            {0x11200002, 0, {0x01, 0x1C}}, {0x11200004, 0xF1, {0xDA, 0}}, {0x1120000A, 0, {0x02}}, kDefaultFilter}));
    EXPECT_EQ(status, VX_OK);
}

TEST_F(ChannelInitTest, Kind1Sja1000WithTerminationAndMode)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abSjaOpCtrlReg[1] = 0x1A;
    hw.abSjaIntTrsci[1] = 3;
    hw.abSjaTrm[1] = 1;
    hw.abSjaMode[1] = 1;
    // With this option on, the termination command 0x11250011 joins the sequence, between the
    // 0x1120000A step and the mode.
    hw.bCanAdvancedOption = 1;
    EXPECT_EQ(Init(1, 3, 0x00, 0x1C), (std::vector<Sent>{{0x11200002, 0, {0x00, 0x1C}},
                                                         {0x11200004, 0xF1, {0x1A, 0}},
                                                         {0x1120000A, 0, {3}},
                                                         {0x11250011, 0, {1}},
                                                         {0x11250002, 0, {1}},
                                                         kDefaultFilter}));
    hw.bCanAdvancedOption = 0;
    // Mode 3 changes the command, not just the parameter: 0x11250006 with 1 takes the place of
    // 0x11250002 with the mode. Switching the option off has removed the termination step at the
    // same time.
    hw.abSjaMode[1] = 3;
    EXPECT_EQ(Init(1, 3, 0x00, 0x1C), (std::vector<Sent>{{0x11200002, 0, {0x00, 0x1C}},
                                                         {0x11200004, 0xF1, {0x1A, 0}},
                                                         {0x1120000A, 0, {3}},
                                                         {0x11250006, 0, {1}},
                                                         kDefaultFilter}));
}

TEST_F(ChannelInitTest, Kind2PwmMonitorAndNodeMode)
{
    // With the second parameter 0 this is the monitor mode: the rate and the default filter
    // suffice, and 255 is accepted as the third parameter. Node mode refuses 255.
    EXPECT_EQ(Init(2, 4, 2, 0, 255), (std::vector<Sent>{{0x11300002, 0, {2}}, kDefaultFilter}));
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abHbccFuncIdCnt[2] = 2;
    hw.aanHbccFunctionalId[2][0] = 0x6A;
    // The identifier is wider than a byte; its low byte 0x6B is what goes out.
    hw.aanHbccFunctionalId[2][1] = 0x16B;
    hw.abHbccFuncReadIdCnt[2] = 1;
    hw.aanHbccFunctionalReadId[2][0] = 0x20;
    hw.aanHbccFunctionalReadData[2][0] = 0x55;
    // Node mode sends CMD_INIT directly after the rate and then the third parameter 0x10. Two
    // lists follow, each opened by a command with parameter 0: the functional identifiers, one
    // command each, and then the read identifiers with their data. The counts set above decide how
    // many commands each list has.
    EXPECT_EQ(Init(2, 4, 1, 1, 0x10), (std::vector<Sent>{{0x11300002, 0, {1}},
                                                         kInit,
                                                         {0x11300004, 0, {0x10}},
                                                         {0x11300006, 0, {0}},
                                                         {0x11300005, 0, {0x6A}},
                                                         {0x11300005, 0, {0x6B}},
                                                         {0x11300008, 0, {0}},
                                                         {0x11300007, 0, {0x20}},
                                                         {0x1130000A, 0, {1, 0x55}},
                                                         kDefaultFilter}));
}

TEST_F(ChannelInitTest, Kind3VpwmAndKind4Dcx)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // Index 3 is device channel 5. The header mode goes out as its own command between the rate
    // and CMD_INIT.
    g->m_anVpwmHeaderMode[3] = 3;
    EXPECT_EQ(Init(3, 5, 1), (std::vector<Sent>{{0x11400002, 0, {1}}, {0x11400008, 0, {3}}, kInit, kDefaultFilter}));
    // DCX in header mode 3 with an empty in-frame response: no CMD_INIT, no default filter, status 0.
    g->m_anDcxHeaderMode[4] = 3;
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    // Header mode 3 with this flag set adds the in-frame response step 0x11410002. The lengths and
    // data are still empty, so the sequence ends there and still counts as successful.
    hw.abIfrConfigured[4] = 1;
    uint32_t status = 99;
    EXPECT_EQ(Init(4, 6, 0, 0, 0, &status),
              (std::vector<Sent>{{0x11400002, 0, {0}}, {0x11400008, 0, {3}}, {0x11410002, 0, {0}}}));
    EXPECT_EQ(status, VX_OK);
    // With a filter of one byte and two response bytes the block follows, 4 + 4 + 8 + 2 + 2 bytes long.
    hw.awIfrFilterDataLength[4] = 1;
    // Together with the filter length 1 this fixes the size of the block: four 16-bit values, one
    // filter byte, one mask byte and two response bytes make 12 parameter bytes.
    hw.awIfrDataLength[4] = 2;
    hw.awNormalisationBit[4] = 1;
    hw.awMessageLength[4] = 7;
    hw.aabIfrFilterData[4][0] = 0xA1;
    hw.aabIfrFilterMask[4][0] = 0xFF;
    hw.aabIfrData[4][0] = 0x11;
    hw.aabIfrData[4][1] = 0x22;
    // The four 16-bit values go low byte first: lengths 1 and 2, normalisation bit 1, message
    // length 7. Filter, mask and response follow without gaps. As the response is no longer empty,
    // CMD_INIT and the default filter are sent again.
    EXPECT_EQ(Init(4, 6, 1), (std::vector<Sent>{{0x11400002, 0, {1}},
                                                {0x11400008, 0, {3}},
                                                {0x11410002, 0, {0}},
                                                {0x11410001, 0, {1, 0, 2, 0, 1, 0, 7, 0, 0xA1, 0xFF, 0x11, 0x22}},
                                                kInit,
                                                kDefaultFilter}));
}

TEST_F(ChannelInitTest, Kind5LinTwoOrFourBytes)
{
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abLinMode[5] = 1;
    // Decides the width of the rate command: with the flag set two zero bytes follow the two
    // parameters, without it the parameters go alone.
    TheApp().m_bLin2xCard = 1;
    EXPECT_EQ(Init(5, 7, 0x12, 0x34),
              (std::vector<Sent>{{0x11C00002, 0, {0x12, 0x34, 0, 0}}, {0x11C00015, 0, {1}}, kDefaultFilter}));
    TheApp().m_bLin2xCard = 0;
    EXPECT_EQ(Init(5, 7, 0x12, 0x34),
              (std::vector<Sent>{{0x11C00002, 0, {0x12, 0x34}}, {0x11C00015, 0, {1}}, kDefaultFilter}));
}

TEST_F(ChannelInitTest, Kind6DigitalIoAndKind7BitRate)
{
    const auto io = Init(6, 8, 0x01, 0x02);
    // The configuration is sent twice. The first command counts both bytes, the second counts just
    // the first byte and has the context 0x82.
    EXPECT_EQ(io, (std::vector<Sent>{{0x11900005, 0, {0x01, 0x02}}, {0x11900005, 0x82, {0x01}}, kDefaultFilter}));
    // The bytes after the counted ones carry 1 and 0x82 on the first command, b, 1 and 0x82 on the second.
    const auto raw = Commands(0x47);
    // The raw bytes are still in the simulator's log, because the helper empties it at its start
    // and not at its end.
    ASSERT_EQ(raw.size(), 2u);
    ASSERT_EQ(raw[0].raw.size(), 20u);
    EXPECT_EQ(raw[0].raw[18], 1);
    EXPECT_EQ(raw[0].raw[19], 0x82);
    ASSERT_EQ(raw[1].raw.size(), 20u);
    // Parameters start at byte 16. The second command counts one of these four bytes, and the
    // other three travel as padding, so the decoded parameters above cannot show them.
    EXPECT_EQ(ksim::Bytes(raw[1].raw.begin() + 16, raw[1].raw.end()), (ksim::Bytes{0x01, 0x02, 0x01, 0x82}));

    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.bCanAdvancedOption = 1;
    hw.abSjaTrm[7] = 1;
    // The rate 500000 is 0x0007A120, sent low byte first and followed by a 32-bit zero. The
    // termination comes from the option and the setting at index 7, which is device channel 9.
    EXPECT_EQ(
        Init(7, 9, 500000),
        (std::vector<Sent>{{0x11100020, 0, {0x20, 0xA1, 0x07, 0, 0, 0, 0, 0}}, {0x11250011, 0, {1}}, kDefaultFilter}));
}

TEST_F(ChannelInitTest, RefusedParametersSendNothing)
{
    ChannelInitParams params;
    params.dwDeviceChannel = 4;
    uint32_t channel = 0;
    EXPECT_EQ(dev->InitChannel(0, 0, nullptr, 4, &channel), VX_NULL_POINTER);
    EXPECT_EQ(dev->InitChannel(0, 0, &params, 4, nullptr), VX_NULL_POINTER);
    // The parameter count is checked: 4 is accepted and 5 is refused.
    EXPECT_EQ(dev->InitChannel(2, 0, &params, 5, &channel), VX_BAD_ARGUMENT);
    EXPECT_EQ(channel, 0u); // not written on a parameter failure
    params.dwParam1 = 1;
    // The second parameter 1 selects node mode, and there 255 is refused.
    params.dwParam2 = 255;
    EXPECT_EQ(dev->InitChannel(2, 0, &params, 4, &channel), VX_BAD_ARGUMENT);
    params = ChannelInitParams();
    // The first parameter has an upper limit that depends on the kind: 4 is too large for kind 2,
    // and below 2 is too large for kind 3.
    params.dwParam0 = 4;
    params.dwDeviceChannel = 4;
    EXPECT_EQ(dev->InitChannel(2, 0, &params, 4, &channel), VX_BAD_ARGUMENT);
    params.dwParam0 = 2;
    params.dwDeviceChannel = 5;
    EXPECT_EQ(dev->InitChannel(3, 0, &params, 4, &channel), VX_BAD_ARGUMENT);
    // A device channel no logical channel reaches, and a card whose bus type differs from the table's.
    params = ChannelInitParams();
    params.dwDeviceChannel = 12;
    EXPECT_EQ(dev->InitChannel(0, 0, &params, 4, &channel), VX_BAD_ARGUMENT);
    // The channel is written here although the call fails: the parameters passed, and the refusal
    // comes from the missing logical channel. A caller cannot take a written channel as a sign of
    // success.
    EXPECT_EQ(channel, 12u);
    EXPECT_EQ(dev->SetChannelFilterMode(12, 1), VX_CHANNEL_NOT_MAPPED);
    EXPECT_EQ(dev->SetChannelFilterMode(1, 1), VX_CHANNEL_NOT_MAPPED); // in the table, on no logical channel
    // 0x31 is the card of a J1850 channel, while the table lists device channel 2 with bus type 2.
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[0] = 0x31;
    params.dwDeviceChannel = 2;
    EXPECT_EQ(dev->InitChannel(0, 0, &params, 4, &channel), VX_BAD_ARGUMENT);
    // The marker flushes the log, so the single message counted below shows that none of the
    // refused calls sent anything.
    dev->SendCommand04(2);
    WaitCommands(0x04, 1);
    EXPECT_EQ(Received().size(), 1u);
    CVXKorvane fresh;
    // The connection is checked before the mapping: an object that was never connected gives this
    // status for a channel that is mapped elsewhere.
    EXPECT_EQ(fresh.SetChannelFilterMode(2, 1), VX_NOT_CONNECTED);
}

TEST_F(ChannelInitTest, FirstIoctlWithoutAnswerStopsTheSequence)
{
    ksim::Fault f;
    f.kind = ksim::FaultKind::NoResponse;
    f.code = 0x47;
    f.persistent = true;
    sim->inject(f);
    // Shortens the first timeout to 100 ms, since the test has to run into it; the second keeps
    // its value.
    dev->SetResponseTimeouts(100, dev->ConfigTimeoutMs());
    uint32_t status = 0;
    const auto sent = Init(0, 2, 1, 2, 0, &status);
    EXPECT_EQ(status, VX_TIMEOUT);
    // The bit timing alone was sent: without an answer the output control and the later steps are
    // not tried.
    EXPECT_EQ(sent.size(), 1u);
    // A missing answer counts as a lost link and sets the flag. A refusal by the card, tested
    // further down, does not.
    EXPECT_EQ(g_bOffline, 1u);
}

TEST_F(ChannelInitTest, FilterModeOpensAndBlocks)
{
    ASSERT_EQ(dev->SetChannelFilterMode(3, 1), VX_OK);
    ASSERT_EQ(dev->SetChannelFilterMode(3, 0), VX_OK);
    // Each call sends two commands and 0x45 is the second, so two of them mean that all four
    // messages have arrived.
    WaitCommands(0x45, 2);
    std::vector<Sent> sent;
    for (const auto &m : Received())
        sent.push_back({m.code, m.ctx, Params(m)});
    // The parameter 5 opens the channel and 4 blocks it. Either way 0x45 follows.
    EXPECT_EQ(sent, (std::vector<Sent>{{0x4D, 0, {5}}, {0x45, 0, {}}, {0x4D, 0, {4}}, {0x45, 0, {}}}));
    ASSERT_TRUE(sim->channel(3).has_value());
    // The last call was the blocking one.
    EXPECT_FALSE(sim->channel(3)->pass);
}

TEST_F(ChannelInitTest, Kind0WithoutSubTypeOneSendsOnlyTheBitTiming)
{
    // The table is indexed by device channel, so device channel 2 is entry 1 although its settings
    // are at index 0. With sub type 3 the output control and 0x1120000A steps disappear.
    COzmGlobalsMgr::GetInstance()->m_aChannelTable[1].abRaw[KorChannelDescriptor::kSubTypeOffset] = 3;
    EXPECT_EQ(Init(0, 2, 0x01, 0x1C), (std::vector<Sent>{{0x11200002, 0, {0x01, 0x1C}}, kDefaultFilter}));
}

TEST_F(ChannelInitTest, TerminationOnlyWithTheOptionAndOutsideTheExcludedSubTypes)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    hw.abSjaOpCtrlReg[1] = 0x1A;
    hw.abSjaIntTrsci[1] = 3;
    hw.abSjaTrm[1] = 1;
    // Mode 0 is still sent as a command, so the expected sequence keeps the 0x11250002 step.
    hw.abSjaMode[1] = 0;
    hw.abSjaTrm[7] = 1;
    // The option is on and both channels have a termination set, so in the loops below nothing but
    // the sub type can suppress the command.
    hw.bCanAdvancedOption = 1;
    const std::vector<Sent> sjaWithout = {{0x11200002, 0, {0x00, 0x1C}},
                                          {0x11200004, 0xF1, {0x1A, 0}},
                                          {0x1120000A, 0, {3}},
                                          {0x11250002, 0, {0}},
                                          kDefaultFilter};
    for (uint8_t sub : {uint8_t(0x10), uint8_t(0x12)}) {
        g->m_aChannelTable[2].abRaw[KorChannelDescriptor::kSubTypeOffset] = sub; // device channel 3
        EXPECT_EQ(Init(1, 3, 0x00, 0x1C), sjaWithout) << int(sub);
    }
    // The rate sequence without the termination step. It serves for the excluded sub types and for
    // the option switched off.
    const std::vector<Sent> rateWithout = {{0x11100020, 0, {0x20, 0xA1, 0x07, 0, 0, 0, 0, 0}}, kDefaultFilter};
    for (uint8_t sub : {uint8_t(0x1C), uint8_t(0x23)}) {
        g->m_aChannelTable[8].abRaw[KorChannelDescriptor::kSubTypeOffset] = sub; // device channel 9
        EXPECT_EQ(Init(7, 9, 500000), rateWithout) << int(sub);
    }
    // Without the option no channel gets the termination.
    g->m_aChannelTable[8].abRaw[KorChannelDescriptor::kSubTypeOffset] = 0x20;
    // The sub type is back to one that gets the termination, which leaves the option as the sole
    // reason for its absence.
    hw.bCanAdvancedOption = 0;
    EXPECT_EQ(Init(7, 9, 500000), rateWithout);
}

TEST_F(ChannelInitTest, AFailingOptionCommandEndsTheSequenceWithItsStatus)
{
    // The card reports a failure to CMD_INIT: the sequence stops there, without the default filter.
    ksim::Fault f;
    f.kind = ksim::FaultKind::ResponseStatus;
    f.code = 0x01;
    f.value = 1;
    // The fault has to last for both sequences of this test.
    f.persistent = true;
    sim->inject(f);
    COzmGlobalsMgr::GetInstance()->m_anVpwmHeaderMode[3] = 1;
    uint32_t status = 0;
    // The header mode is sent and CMD_INIT is the last message: its failing status ends the
    // sequence and becomes the result.
    EXPECT_EQ(Init(3, 5, 0, 0, 0, &status), (std::vector<Sent>{{0x11400002, 0, {0}}, {0x11400008, 0, {1}}, kInit}));
    EXPECT_EQ(status, 1u);
    // In J1850 PWM node mode CMD_INIT comes first: nothing after it is sent.
    EXPECT_EQ(Init(2, 4, 0, 1, 0x10, &status), (std::vector<Sent>{{0x11300002, 0, {0}}, kInit}));
    EXPECT_EQ(status, 1u);
}

TEST_F(ChannelInitTest, ACardThatRefusesItsFirstIoctlFailsTheChannelWithTheCardsStatus)
{
    // The card answers the bit timing or rate with a failure status: the channel is not set up, nothing more goes
    // out, and the status is the card's. The bus-load start sent just before without a wait answers first.
    struct Case {
        uint32_t kind, deviceChannel, p0, p1;
        uint32_t ioctl;
        uint32_t cardStatus;
    };
    const Case cases[] = {
        {0, 2, 0x01, 0x1C, 0x11200002, 4}, {1, 3, 0x00, 0x1C, 0x11200002, 4}, {3, 5, 0, 0, 0x11400002, 26},
        {5, 7, 0x12, 0x34, 0x11C00002, 1}, {7, 9, 500000, 0, 0x11100020, 4},
    };
    for (const Case &c : cases) {
        sim->clearFaults();
        ksim::Fault f;
        f.kind = ksim::FaultKind::ResponseStatus;
        f.code = 0x47;
        // Ties the failure to this one IOCTL, so other 0x47 commands are answered normally.
        f.ioctl = c.ioctl;
        f.value = c.cardStatus;
        sim->inject(f);
        // Sent without waiting, so its answer arrives ahead of the one InitChannel waits for.
        // Taking it for the IOCTL's answer would turn the refusal into a success.
        dev->StartBlm(uint8_t(c.deviceChannel));
        uint32_t status = 0;
        std::vector<Sent> sent = Init(c.kind, c.deviceChannel, c.p0, c.p1, 0, &status);
        // The bus-load start may reach the simulator before or after the helper empties the log,
        // so it is removed wherever it appears.
        sent.erase(std::remove_if(sent.begin(), sent.end(), [](const Sent &s) { return s.code == 0xA0; }), sent.end());
        EXPECT_EQ(status, c.cardStatus) << std::hex << c.ioctl;
        // Must stop on failure because the next line reads the first element.
        ASSERT_EQ(sent.size(), 1u) << std::hex << c.ioctl; // the refused IOCTL alone
        EXPECT_EQ(sent[0].code, c.ioctl);
        EXPECT_EQ(g_bOffline, 0u) << "a refusal is no failure of the link";
    }
    // The same card accepting its setting goes on as before.
    sim->clearFaults();
    uint32_t status = 99;
    // Reaching the default filter as the last message shows that the sequence ran to its end.
    EXPECT_EQ(Init(1, 3, 0x00, 0x1C, 0, &status).back(), kDefaultFilter);
    EXPECT_EQ(status, VX_OK);
}

TEST_F(ChannelInitTest, DcxResponseCountsAsEmptyOnlyWhenEveryFieldSaysSo)
{
    // One field at a time off the empty in-frame response: the block, CMD_INIT and the default filter follow.
    struct Case {
        const char *what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*set)(ChannelHwConfig &);
    };
    const Case cases[] = {
        {"normalisation bit 2", [](ChannelHwConfig &h) { h.awNormalisationBit[4] = 2; }},
        {"message length 1", [](ChannelHwConfig &h) { h.awMessageLength[4] = 1; }},
        {"first filter mask byte", [](ChannelHwConfig &h) { h.aabIfrFilterMask[4][0] = 0x80; }},
        {"first response byte", [](ChannelHwConfig &h) { h.aabIfrData[4][0] = 0x01; }},
    };
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // Header mode 1 includes the in-frame response, as mode 3 does; mode 2, tested at the end,
    // leaves it out.
    g->m_anDcxHeaderMode[4] = 1;
    for (const Case &c : cases) {
        ChannelHwConfig &hw = g->m_ChannelHwConfig;
        hw.abIfrConfigured[4] = 1;
        // Each round starts from a response with these fields empty and then changes a single one,
        // so a field missing from the emptiness test would show up under its own name.
        hw.awIfrFilterDataLength[4] = 0;
        hw.awIfrDataLength[4] = 0;
        hw.awNormalisationBit[4] = 0;
        hw.awMessageLength[4] = 0;
        hw.aabIfrFilterMask[4][0] = 0;
        hw.aabIfrData[4][0] = 0;
        c.set(hw);
        const std::vector<Sent> sent = Init(4, 6, 0);
        // Rate, header mode and 0x11410002 come first, then the block at index 3, CMD_INIT and the
        // default filter. An empty response would have ended after three.
        ASSERT_EQ(sent.size(), 6u) << c.what;
        EXPECT_EQ(sent[3].code, 0x11410001u) << c.what;
        EXPECT_EQ(sent[4], kInit) << c.what;
        EXPECT_EQ(sent[5], kDefaultFilter) << c.what;
    }
    // Header mode 2 has no in-frame response at all.
    g->m_anDcxHeaderMode[4] = 2;
    // The response is still marked as configured from the last round; the header mode alone keeps
    // it out.
    EXPECT_EQ(Init(4, 6, 0), (std::vector<Sent>{{0x11400002, 0, {0}}, {0x11400008, 0, {2}}, kInit, kDefaultFilter}));
}

TEST_F(ChannelInitTest, OpeningAChannelEmptiesTheReceiveStoreOnlyInClearMode)
{
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    // The node is used directly below, so a missing store has to end the test here.
    ASSERT_NE(node, nullptr);
    struct Case {
        uint32_t fillClear;
        uint32_t pass;
        uint32_t countAfter;
    };
    // The store is emptied when clear mode is on and the channel is being opened. Either condition
    // alone leaves both stored frames in place.
    for (const Case c : {Case{1, 1, 0}, Case{0, 1, 2}, Case{1, 0, 2}}) {
        // Starts each case from an empty store, so the count of 2 does not depend on the case
        // before.
        node->m_BufferA.Reset();
        const uint8_t data[2] = {1, 2};
        node->m_BufferA.Write(1, 0x100, data, 2, 0, 0, 1);
        node->m_BufferA.Write(2, 0x101, data, 2, 0, 0, 1);
        ASSERT_EQ(node->m_BufferA.GetCount(), 2u);
        TheApp().m_bBufferFillClear = c.fillClear;
        ASSERT_EQ(dev->SetChannelFilterMode(3, c.pass), VX_OK);
        EXPECT_EQ(node->m_BufferA.GetCount(), c.countAfter) << "clear " << c.fillClear << " pass " << c.pass;
    }
    node->m_BufferA.Reset();
}

TEST_F(ChannelInitTest, SendFailuresAfterTheFirstIoctl)
{
    // Only the message that the limiter picks fails to go out; the others are written.
    auto failWhen = [this](std::function<bool(const uint8_t *)> pick) {
        // A result of -1 stands for a failed write; returning the full length lets the message
        // through.
        dev->Socket()->SetWriteLimiterForTest(
            [pick](const uint8_t *bytes, int64_t length) { return pick(bytes) ? int64_t(-1) : length; });
    };
    // The repeated digital configuration command (context 0x82) fails: status 1, no default filter.
    failWhen([](const uint8_t *m) { return m[8] == 0x47 && m[9] == 0x82; });
    uint32_t status = 0;
    const std::vector<Sent> sent = Init(6, 8, 0x12, 0x34, 0, &status);
    // This step reports its failed send as 1, unlike the filter mode below, which passes on the
    // socket error.
    EXPECT_EQ(status, 1u);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 0x11900005u);
    // The failed write is intended, so the global offline flag is cleared before the link is used
    // again.
    g_bOffline = 0;
    // The second command of the filter mode fails: 29.
    failWhen([](const uint8_t *m) { return m[8] == 0x45; });
    // The command 0x4D has already gone out when 0x45 fails, so an error here does not mean that
    // the card received nothing.
    EXPECT_EQ(dev->SetChannelFilterMode(3, 1), VX_SOCKET_ERROR);
    dev->Socket()->SetWriteLimiterForTest({});
    g_bOffline = 0;
}

TEST_F(ChannelInitTest, AFilterModeWithoutAValidChannelTableIsRefusedAndSendsNothing)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // The channel maps themselves stay filled, so the refusal comes from this flag and not from a
    // missing mapping.
    g->m_LoginState.bChannelTableValid = 0;
    EXPECT_EQ(dev->SetChannelFilterMode(3, 1), VX_CHANNEL_NOT_MAPPED);
    EXPECT_EQ(dev->SetChannelFilterMode(3, 0), VX_CHANNEL_NOT_MAPPED);
    g->m_LoginState.bChannelTableValid = 1;
    dev->SendCommand04(2);
    WaitCommands(0x04, 1);
    // The marker is the single message, so neither refused call sent its first command.
    EXPECT_EQ(Received().size(), 1u);
    // The same call succeeds once the table is valid again, which rules out other reasons for the
    // refusals.
    EXPECT_EQ(dev->SetChannelFilterMode(3, 1), VX_OK);
}
