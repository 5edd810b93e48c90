// The card commands: message layouts, the sequences with their follow-ups, the raw command log, the LIN notes and
// the bit-timing response handler.
#include "DispatchTestSupport.h"

#include "app/TavorlinApp.h"
#include "device/KorSock.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/Clock.h"

using namespace device_test;

namespace {
// Runs on the default device, where these tests reach logical channel n under device channel n.
class CardCommandsTest : public DispatchTest {
protected:
    void SetUp() override { SetUpLink("default12"); }
    // Waits for n messages and then until the simulator has read everything written. A message
    // sent beyond the expected n is therefore in the result too, and the size checks in the tests
    // can catch it.
    std::vector<ksim::ReceivedMessage> Sent(size_t n)
    {
        EXPECT_TRUE(WaitReceived(n));
        EXPECT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
        return Received();
    }
};
} // namespace

TEST_F(CardCommandsTest, SingleIoctlLayouts)
{
    // One row per command: the call, then the IOCTL code, context and counted parameter bytes
    // expected on the wire. SetSjaMode chooses by mode: 0 and 1 share IOCTL 0x11250002 and travel
    // as its parameter, while 2 and 3 have an IOCTL each and send the parameter 1.
    struct Case {
        std::function<uint32_t()> send;
        uint32_t ioctl;
        uint8_t ctx;
        ksim::Bytes params;
    } cases[] = {
        {[&] { return dev->CardIoctl11220002(6, 1); }, 0x11220002, 0, {1}},
        {[&] { return dev->CardIoctl11220001(7); }, 0x11220001, 0xF6, {0, 0}},
        {[&] { return dev->CardIoctl11200005(3); }, 0x11200005, 0xFA, {0}},
        {[&] { return dev->CardIoctl11200003(4); }, 0x11200003, 0xF1, {0}},
        {[&] { return dev->CardIoctl11200009(4); }, 0x11200009, 0xF2, {0}},
        {[&] { return dev->CardIoctl11100016(4); }, 0x11100016, 0xF3, {0}},
        {[&] { return dev->CardIoctl11250010(4); }, 0x11250010, 0xF4, {0}},
        {[&] { return dev->CardIoctl11900005Clear(12); }, 0x11900005, 0, {0}},
        {[&] { return dev->SetSjaMode(4, 0); }, 0x11250002, 0, {0}},
        {[&] { return dev->SetSjaMode(4, 1); }, 0x11250002, 0, {1}},
        {[&] { return dev->SetSjaMode(4, 2); }, 0x11250004, 0, {1}},
        {[&] { return dev->SetSjaMode(4, 3); }, 0x11250006, 0, {1}},
    };
    for (const Case &c : cases) {
        // Each row starts with an empty log, so m[0] belongs to the command just sent.
        sim->clearReceived();
        ASSERT_EQ(c.send(), VX_OK);
        const auto m = Sent(1);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].ioctl, c.ioctl);
        EXPECT_EQ(m[0].ctx, c.ctx);
        EXPECT_EQ(Params(m[0]), c.params) << std::hex << c.ioctl;
        EXPECT_EQ(m[0].header.src, 3);
        EXPECT_EQ(m[0].header.dst, 1);
        // Messages are padded to a multiple of four bytes, whatever the number of counted
        // parameters.
        EXPECT_EQ(m[0].raw.size() % 4, 0u);
    }
    sim->clearReceived();
    // Mode 4 is refused before anything is written: the single message found below is
    // CardCommand06.
    EXPECT_EQ(dev->SetSjaMode(4, 4), VX_BAD_ARGUMENT);
    ASSERT_EQ(dev->CardCommand06(5), VX_OK);
    const auto m = Sent(1);
    ASSERT_EQ(m.size(), 1u);
    // The smallest command: 8 bytes of header and the 4 bytes counted in its length, without
    // parameters.
    EXPECT_EQ(m[0].raw.size(), 12u);
    EXPECT_EQ(m[0].header.length, 4);
    sim->clearReceived();
    ASSERT_EQ(dev->CardIoctl11900005Set(12, 0x12, 0x34), VX_OK);
    const auto io = Sent(1);
    ASSERT_EQ(io[0].raw.size(), 20u);
    // The length counts 4 command bytes, 4 bytes of IOCTL code and a single parameter, 9 in all.
    // The message ends at 8 + 9 = 17 and is padded to 20, and the padding carries the bytes 0x34,
    // 0x01 and 0x82. Zeroing the padding would therefore change what is sent.
    EXPECT_EQ(io[0].header.length, 9);
    EXPECT_EQ(ksim::Bytes(io[0].raw.begin() + 16, io[0].raw.end()), (ksim::Bytes{0x12, 0x34, 0x01, 0x82}));
}

TEST_F(CardCommandsTest, SequencesWithFollowUps)
{
    ASSERT_EQ(dev->CardIoctl11100017(1, 2), VX_OK);
    ASSERT_EQ(dev->CardIoctl11100020(1, 500000, 3), VX_OK);
    ASSERT_EQ(dev->CardIoctl11400002(8), VX_OK);
    // Three, three and two messages: the first two settings are each followed by two 0x11100001
    // commands, the last by one.
    const auto m = Sent(8);
    ASSERT_EQ(m.size(), 8u);
    EXPECT_EQ(m[0].ioctl, 0x11100017u);
    EXPECT_EQ(Params(m[0]), ksim::Bytes{2});
    for (int i : {1, 2}) {
        EXPECT_EQ(m[i].ioctl, 0x11100001u);
        EXPECT_EQ(Params(m[i]), ksim::Bytes{1});
    }
    EXPECT_EQ(m[3].ioctl, 0x11100020u);
    EXPECT_EQ(m[3].ctx, 0xF1);
    // Both values are 32-bit with the low byte first: 500000 is 0x0007A120, and the argument 3 is
    // sent as 30, ten times its value.
    EXPECT_EQ(Params(m[3]), (ksim::Bytes{0x20, 0xA1, 0x07, 0x00, 30, 0, 0, 0}));
    EXPECT_EQ(m[4].ctx, 0xF1); // the follow-ups keep the context
    EXPECT_EQ(m[6].ioctl, 0x11400002u);
    EXPECT_EQ(Params(m[6]), (ksim::Bytes{0, 0}));
    EXPECT_EQ(m[7].ioctl, 0x11100001u);
    // The follow-up of this switch counts two parameter bytes, where those of the level setting
    // above count one.
    EXPECT_EQ(Params(m[7]), (ksim::Bytes{1, 0}));
    // A first send that fails returns its status and sends nothing more.
    dev->Socket()->SetWriteLimiterForTest([](const uint8_t *, int64_t) { return int64_t(-1); });
    // The limiter makes the write fail, so the sequence ends at its first command and the
    // follow-ups are not tried.
    EXPECT_EQ(dev->CardIoctl11100017(1, 2), VX_SOCKET_ERROR);
    // An empty limiter restores normal writing for whatever is sent after this.
    dev->Socket()->SetWriteLimiterForTest({});
}

TEST_F(CardCommandsTest, SendInitReportsTheCardsStatus)
{
    EXPECT_EQ(dev->SendInit(1), 0u);
    ksim::Fault f;
    f.kind = ksim::FaultKind::ResponseStatus;
    // The fault applies to the answer to command 0x01: the simulator reports status 1, and
    // SendInit hands that status to its caller.
    f.code = 0x01;
    f.value = 1;
    sim->inject(f);
    EXPECT_EQ(dev->SendInit(1), 1u);
    // Answers to commands sent just before without waiting come first: only CMD_INIT's own answer counts.
    sim->clearFaults();
    ksim::Fault ioctl;
    ioctl.kind = ksim::FaultKind::ResponseStatus;
    ioctl.code = 0x47;
    ioctl.value = 1;
    // The fault stays in force, so the answers to both SetLinMode calls below carry the failure.
    ioctl.persistent = true;
    sim->inject(ioctl);
    // Returns VX_OK although the card will answer with a failure, because this command does not
    // wait for its answer. The answer is still on its way when SendInit starts waiting.
    ASSERT_EQ(dev->SetLinMode(1, 1), VX_OK);
    ASSERT_EQ(dev->SetLinMode(1, 2), VX_OK);
    // The two failed IOCTL answers arrive first and must be passed over; taking the first one for
    // its own would make SendInit return 1.
    EXPECT_EQ(dev->SendInit(1), 0u);
    sim->clearFaults();
    sim->inject(f);
    // The opposite mix: a good IOCTL answer comes ahead of the failing CMD_INIT answer, and must
    // not hide the failure.
    ASSERT_EQ(dev->SetLinMode(1, 1), VX_OK);
    EXPECT_EQ(dev->SendInit(1), 1u);
    EXPECT_EQ(dev->m_nLastResponseCommand, 0x01);
}

TEST_F(CardCommandsTest, RawCommandLog)
{
    // The raw command takes its bytes as they are. This is 500000 (0x0007A120) with the high byte
    // first, the reverse of the order in the parameters of IOCTL 0x11100020.
    const uint8_t speed[4] = {0, 7, 0xA1, 0x20};
    ASSERT_EQ(dev->SendRawCommand(1, 0x40, 4, speed, 0), VX_OK);
    // A null pointer is accepted together with a length of 0. The command 0x4B has no name in the
    // log and is written as its hexadecimal code.
    ASSERT_EQ(dev->SendRawCommand(2, 0x4B, 0, nullptr, 0), VX_OK);
    ASSERT_EQ(dev->SendRawCommand(2, 0x01, 0, nullptr, 0), VX_OK);
    // For command 0x47 the first four bytes are the IOCTL code, high byte first, and the fifth is
    // its parameter.
    const uint8_t ioctl[5] = {0x11, 0x25, 0x00, 0x11, 0x01};
    ASSERT_EQ(dev->SendRawCommand(3, 0x47, 5, ioctl, 0xF4), VX_OK);
    EXPECT_EQ(InfoLines(), (QStringList{"Command  CMD_CARD_SET_SPEED  has been sent on CH#A channel Successfully",
                                        "Command  4B  has been sent on CH#B channel Successfully",
                                        "Command  CMD_INIT  has been sent on CH#B channel Successfully",
                                        "Command  CMD_CARD_IOCTL  has been sent on CH#C channel Successfully"}));
    const auto m = Sent(4);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(Params(m[0]), ksim::Bytes(speed, speed + 4));
    EXPECT_EQ(m[3].ioctl, 0x11250011u);
    EXPECT_EQ(m[3].ctx, 0xF4);
    EXPECT_EQ(m[3].header.dstCh, 3);
    // Four command bytes and the five bytes passed in.
    EXPECT_EQ(m[3].header.length, 9);
    ClearInfoLines();
    dev->Socket()->SetWriteLimiterForTest([](const uint8_t *, int64_t) { return int64_t(-1); });
    // The log line reports success, so a failed send must leave the log empty.
    EXPECT_EQ(dev->SendRawCommand(1, 0x40, 4, speed, 0), VX_SOCKET_ERROR);
    dev->Socket()->SetWriteLimiterForTest({});
    EXPECT_TRUE(InfoLines().isEmpty());
}

TEST_F(CardCommandsTest, LinNotesThenTheFrame)
{
    // Index 9 is logical channel 10; 0xB2 makes it a LIN card.
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[9] = 0xB2;
    uint8_t data[2] = {0x11, 0x22};
    ASSERT_EQ(dev->SendLinFrameUpdate(0x123, 2, 10, data), 0u);
    ASSERT_EQ(dev->SendLinFrameId(7, 0, 10, data), 0u);
    // Each call produces a text note and then its data frame, so the notes are messages 0 and 2
    // and the frames 1 and 3.
    const auto m = Sent(4);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].header.type, 5);
    EXPECT_EQ(m[0].header.length, 47);
    EXPECT_EQ(m[0].text.substr(0, 47), " 3 Data updated for Frame ID 29 via Edit window");
    ASSERT_TRUE(m[1].frame.has_value());
    EXPECT_EQ(m[1].frame->data, (ksim::Bytes{0x11, 0x22}));
    EXPECT_EQ(m[1].frame->id, 0x23u); // the six bits of a LIN identifier
    EXPECT_EQ(m[1].header.dstCh, 10);
    EXPECT_EQ(m[2].header.length, 35);
    EXPECT_EQ(m[2].text.substr(0, 35), " 3 Frame ID 07 sent via Edit window");
    ASSERT_TRUE(m[3].frame.has_value());
    // The length 0 decides: the frame is empty although a data pointer was passed.
    EXPECT_TRUE(m[3].frame->data.empty());
    EXPECT_EQ(m[3].frame->id, 7u);
    EXPECT_EQ(m[3].header.dstCh, 10);
    // The update goes with the wake-up mode of its flags 0x20000; the identifier alone in the normal mode.
    EXPECT_EQ(m[1].frame->mode, 0x10);
    EXPECT_EQ(m[3].frame->mode, 0x80);
    // A frame that cannot be sent after its note is reported as 9999.
    dev->Socket()->SetWriteLimiterForTest([](const uint8_t *bytes, int64_t length) {
        // Byte 6 of a message holds its type, 3 for data and 5 for text. Failing by type lets the
        // note succeed, so the 9999 comes from the frame alone.
        return bytes[6] == 3 ? int64_t(-1) : length; // data messages fail, the text note goes out
    });
    EXPECT_EQ(dev->SendLinFrameUpdate(0x12, 2, 10, data), 9999u);
    EXPECT_EQ(dev->SendLinFrameId(0x12, 0, 10, data), 9999u);
    dev->Socket()->SetWriteLimiterForTest({});
    // The flag is global and a failed send can leave it set, so it is put back to 0.
    g_bOffline = 0;
}

TEST_F(CardCommandsTest, BitTimingAnswers)
{
    // Gates the handler: answers are applied while this is nonzero, and the last step below shows
    // one being ignored once it is 0.
    g_bBtrRequestActive = 1;
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    // Channel 3 of the default device is CAN-FD capable (bus type 2, sub type 26).
    hw.abCardType[2] = 0x25;
    Dispatch(Response(3, 0x47, 0xFA, 0, {1}));
    // Context 0xFA answers the CAN-FD question. A 1 turns the card type from 0x25 (Dual Wire) into
    // 0x28 (CAN-FD), and a 0 turns it back.
    EXPECT_EQ(hw.abCardType[2], 0x28);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_LoginState.abCanFdFlag[2], 1);
    Dispatch(Response(3, 0x47, 0xFA, 0, {0}));
    EXPECT_EQ(hw.abCardType[2], 0x25);
    Dispatch(Response(3, 0x47, 0xF4, 0, {1}));
    // Context 0xF4 answers the termination question, and its byte is stored for the channel.
    EXPECT_EQ(hw.abSjaTrm[2], 1u);
    // Channel 4's table entry (SJA1000, sub type 2) is no CAN FD one: its flag is taken, its card stays.
    hw.abCardType[3] = 0x22;
    Dispatch(Response(4, 0x47, 0xFA, 0, {1}));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_LoginState.abCanFdFlag[3], 1);
    EXPECT_EQ(hw.abCardType[3], 0x22);
    // A failed answer, another card, or no bit-timing request: nothing changes.
    Dispatch(Response(3, 0x47, 0xF4, 1, {0}));
    EXPECT_EQ(hw.abSjaTrm[2], 1u);
    Dispatch(Response(3, 0x47, 0xF4, 0, {})); // an answer without its byte
    EXPECT_EQ(hw.abSjaTrm[2], 1u);
    Dispatch(Response(3, 0x47, 0xFA, 0, {}));
    EXPECT_EQ(hw.abCardType[2], 0x25);
    // The flag is still the 0 of the last complete answer; an answer without its byte is not read
    // as a value.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_LoginState.abCanFdFlag[2], 0);
    // An 82527 card is outside the accepted card types, so even a good answer leaves it alone.
    hw.abCardType[4] = 0x21;
    Dispatch(Response(5, 0x47, 0xFA, 0, {1}));
    EXPECT_EQ(hw.abCardType[4], 0x21);
    g_bBtrRequestActive = 0;
    // The answer would store 0, so the remaining 1 proves that it was ignored.
    Dispatch(Response(3, 0x47, 0xF4, 0, {0}));
    EXPECT_EQ(hw.abSjaTrm[2], 1u);
}

TEST_F(DispatchTest, RawCommandLogNamesTheLogicalChannelOfTheDeviceChannel)
{
    const uint8_t one = 1;
    SetUpLink(); // logical channel n on device channel n + 1; device channel 1 on none
    ASSERT_EQ(dev->SendRawCommand(2, 0x4B, 1, &one, 0), VX_OK);
    // Device channel 1 has no logical channel, so the name in the log is empty and two spaces meet
    // there. The command is sent all the same.
    ASSERT_EQ(dev->SendRawCommand(1, 0x4B, 1, &one, 0), VX_OK);
    EXPECT_EQ(InfoLines(), (QStringList{"Command  4B  has been sent on CH#A channel Successfully",
                                        "Command  4B  has been sent on  channel Successfully"}));
    const auto m = WaitCommands(0x4B, 2);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].header.dstCh, 2);
    EXPECT_EQ(m[1].header.dstCh, 1);
}

TEST_F(CardCommandsTest, TheLinPreparationPausesAlsoAfterAFailedSendAndASequenceStopsBeforeItsPause)
{
    // With the fake clock a pause moves the tick count forward, so the test can read the length of
    // the pauses exactly.
    platform::FakeClock clock;
    platform::Clock::Install(&clock);
    dev->Socket()->SetWriteLimiterForTest([](const uint8_t *, int64_t) { return int64_t(-1); });
    EXPECT_EQ(dev->CardIoctl11800009(7), VX_SOCKET_ERROR);
    // The pause of 200 ms is taken whether or not the command could be sent.
    EXPECT_EQ(clock.tickMs(), 200u);
    EXPECT_EQ(dev->CardIoctl11100017(1, 2), VX_SOCKET_ERROR);
    EXPECT_EQ(clock.tickMs(), 200u); // no 5 ms pause: the sequence ended at its first send
    dev->Socket()->SetWriteLimiterForTest({});
    // The fake clock is a local object and must be uninstalled before it goes out of scope.
    platform::Clock::Install(nullptr);
}

TEST_F(CardCommandsTest, TheBitTimingSequencesPauseBetweenTheirFollowUps)
{
    platform::FakeClock clock;
    platform::Clock::Install(&clock);
    // The tick count is read after each sequence and keeps adding up, so each expectation below is
    // a running total, not the length of one sequence.
    ASSERT_EQ(dev->CardIoctl11200002(2, 0x03, 0x1C), VX_OK);
    const uint32_t afterRegisters = clock.tickMs();
    ASSERT_EQ(dev->CardIoctl11100017(1, 2), VX_OK);
    const uint32_t afterLevel = clock.tickMs();
    ASSERT_EQ(dev->CardIoctl11100020(1, 500000, 3), VX_OK);
    const uint32_t afterRate = clock.tickMs();
    ASSERT_EQ(dev->CardIoctl11400002(8), VX_OK);
    ASSERT_EQ(dev->EnterJ1850HighSpeed(8), VX_OK);
    const uint32_t afterJ1850 = clock.tickMs();
    // The real clock is back before the test waits for the simulator.
    platform::Clock::Install(nullptr);
    // One 5 ms pause between the two follow-ups of each setting; the J1850 rate switches have one follow-up and
    // no pause.
    EXPECT_EQ(afterRegisters, 5u);
    EXPECT_EQ(afterLevel, 10u);
    EXPECT_EQ(afterRate, 15u);
    EXPECT_EQ(afterJ1850, 15u);

    // Three sequences of three messages and two of two: 9 + 4 = 13. The high-speed switch is the
    // last pair, messages 11 and 12.
    const auto m = Sent(13);
    ASSERT_EQ(m.size(), 13u);
    // The bit timing registers: context 0xF1 on the setting and on both follow-ups, which count two bytes.
    EXPECT_EQ(m[0].ioctl, 0x11200002u);
    EXPECT_EQ(m[0].header.dstCh, 2);
    EXPECT_EQ(m[0].ctx, 0xF1);
    EXPECT_EQ(Params(m[0]), (ksim::Bytes{0x03, 0x1C}));
    for (int i : {1, 2}) {
        EXPECT_EQ(m[i].ioctl, 0x11100001u) << i;
        EXPECT_EQ(m[i].ctx, 0xF1) << i;
        EXPECT_EQ(m[i].header.dstCh, 2) << i;
        // The second byte counts but has no defined value, so the test checks the size and the
        // first byte and leaves the second open.
        ASSERT_EQ(Params(m[i]).size(), 2u) << i;
        EXPECT_EQ(Params(m[i])[0], 1) << i;
    }
    // The high-speed switch: rate 1 with one unset byte, then one follow-up of two bytes.
    EXPECT_EQ(m[11].ioctl, 0x11400002u);
    ASSERT_EQ(Params(m[11]).size(), 2u);
    EXPECT_EQ(Params(m[11])[0], 1);
    EXPECT_EQ(m[12].ioctl, 0x11100001u);
    ASSERT_EQ(Params(m[12]).size(), 2u);
    EXPECT_EQ(Params(m[12])[0], 1);
}

TEST_F(CardCommandsTest, TheTerminationAndCanFdAnswersAreTakenForTheFiveSjaFamilyCardsOnly)
{
    g_bBtrRequestActive = 1;
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    uint8_t *canFd = COzmGlobalsMgr::GetInstance()->m_LoginState.abCanFdFlag;
    // The test stays on channel 3, whose table entry is CAN-FD capable. That leaves the card type
    // as the one thing that decides whether an answer is taken.
    struct Case {
        uint8_t card;
        bool taken;
    };
    // SJA1000, SJA1000 single wire, Dual Wire, CAN-FD, Single Wire; then 82527, 82527 single wire, SJA1000 fault
    // tolerant, Fault Tolerant CAN and a J1850 card.
    const Case cases[] = {{0x22, true},  {0x2D, true},  {0x25, true},  {0x28, true},  {0x26, true},
                          {0x21, false}, {0x23, false}, {0x2F, false}, {0x27, false}, {0x31, false}};
    for (const Case &c : cases) {
        // Set afresh for each case, because a CAN-FD answer can itself change the card type, as
        // from 0x25 to 0x28. The termination answer is dispatched first for the same reason.
        hw.abCardType[2] = c.card;
        hw.abSjaTrm[2] = 0;
        canFd[2] = 0;
        // A 7 instead of a 1 shows that the byte is stored as received and not reduced to a flag.
        Dispatch(Response(3, 0x47, 0xF4, 0, {7}));
        EXPECT_EQ(hw.abSjaTrm[2], c.taken ? 7u : 0u) << int(c.card);
        Dispatch(Response(3, 0x47, 0xFA, 0, {1}));
        EXPECT_EQ(canFd[2], c.taken ? 1 : 0) << int(c.card);
    }
    g_bBtrRequestActive = 0;
}

TEST_F(CardCommandsTest, TheLinNotesAreTextMessagesToTheClientItselfWithAZeroAfterTheText)
{
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[9] = 0xB2;
    uint8_t data[2] = {0x11, 0x22};
    ASSERT_EQ(dev->SendLinFrameUpdate(0x12, 2, 10, data), 0u);
    ASSERT_EQ(dev->SendLinFrameId(0x12, 0, 10, data), 0u);
    const auto m = Sent(4);
    ASSERT_EQ(m.size(), 4u);
    // The notes are the first message of each pair; the data frames between them are left out.
    for (int i : {0, 2}) {
        EXPECT_EQ(m[i].header.type, 5) << i;
        EXPECT_EQ(m[i].header.src, 3) << i;
        EXPECT_EQ(m[i].header.dst, 3) << i;
        EXPECT_EQ(m[i].header.dstCh, m[i].header.srcCh) << i;
        // The position just after the text, which the length does not count. A text of 47
        // characters ends at 8 + 47 = 55, so byte 55 must be the zero and the padded message has
        // at least 56 bytes.
        const size_t end = 8 + size_t(m[i].header.length);
        // Has to stop the test on failure, since the next check reads the byte at this position.
        ASSERT_GT(m[i].raw.size(), end) << i; // the padding holds at least the zero
        EXPECT_EQ(m[i].raw[end], 0) << i;
        EXPECT_EQ(m[i].raw.size() % 4, 0u) << i;
    }
}
