// Modes 08 and 09: how their answers are filed and feed their tables, what their decoders make of stored answers
// for the response view, their labels and .cfg sections.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;

// The tests share the service objects and request list of the globals singleton, so SetUp puts the
// channel, protocol and identifiers they depend on into a known state. Two routes are driven: Rx
// files frames through the request list and fills a service's m_aEcuState, while the Decode calls
// write to the lists the view manager points at.
class ObdControlTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        // Item sizes for the value tests. The section number is decimal, so INFOTYPE 0A looks up
        // ITID10. ITID07 is left out and ITID08 is negative on purpose: both must lead to no value
        // bytes.
        WriteFile(QStringLiteral("VXISODiagInput.ini"),
                  "[ITID02]\nNumOfBytes=17\n[ITID04]\nNumOfBytes=16\n[ITID10]\nNumOfBytes=20\n[ITID06]\nNumOfBytes=4\n"
                  "[ITID08]\nNumOfBytes=-2\n");
        // Profile contents are cached, so the cache has to be emptied after the file is written,
        // or values read earlier could still be served.
        platform::PrivateProfile::ClearCache();
        list = d->m_pRequestList;
        m8 = d->m_pISODiagSID8;
        m9 = d->m_pISODiagSID9;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = d->m_nActiveDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nUsdtRespId = 0x7E8;
        d->m_nFunctAddr = 0x686AF1;
        // The flags live in the singleton and are expected to turn to 1 during a test, so a flag
        // left over from an earlier one would hide a failure.
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        // The lists are members of the fixture and are lent to the view manager by address.
        // TearDown has to take them back before the fixture is destroyed, or the manager would
        // keep dangling pointers.
        CViewMgr::GetInstance()->m_pObdEcuList = &ecus;
        CViewMgr::GetInstance()->m_pObdDtcList = &dtcs;
    }
    void TearDown() override
    {
        CViewMgr::GetInstance()->m_pObdEcuList = nullptr;
        CViewMgr::GetInstance()->m_pObdDtcList = nullptr;
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        DiagTest::TearDown();
    }
    // Puts a request on the list without sending anything, so a test decides what the answer is
    // matched against. nObdStep counts from 0: value 0 is what the comments call step 1, the query
    // for supported identifiers, and value 1 is step 2, the request for values. The J1850 tests
    // pass 4 as code.
    DiagRequestNode *Request(uint8_t mode, uint32_t id, bool physical, uint8_t step, uint32_t code = 1)
    {
        DiagRequestNode *n = list->AddRequest(mode, code);
        n->nChannel = d->m_nDiagChannel;
        n->nRequestId = id;
        n->bPhysical = physical ? 1 : 0;
        n->nObdStep = step;
        return n;
    }
    // Delivers a frame to the list as if it came from the device, with the vector's size as its
    // length. Flags of 2 mark the device's own transmissions coming back, such as the echoed
    // request or flow control.
    void Rx(uint32_t id, Bytes data, uint32_t flags = 0)
    {
        list->OnDiagFrame(d->m_nDiagChannel, 200, id, uint8_t(data.size()), data.data(), flags);
    }
    // Pads a frame to 11 bytes with zeros. The decoders get a bare pointer and a separate length,
    // so a look beyond the frame's own bytes finds zeros instead of running off the vector.
    static Bytes Stored(Bytes frame)
    {
        frame.resize(11, 0);
        return frame;
    }
    // Returns the four bitmap bytes of one group; g counts groups of 32 identifiers, so g = 1 is
    // the group that begins at identifier 20.
    static Bytes Bitmap(const ObdEcuSupportState &st, int g)
    {
        return Bytes(st.aEntries[g].abData, st.aEntries[g].abData + 4);
    }
    static size_t Count(const DiagFrameRecord *r)
    {
        size_t n = 0;
        for (; r != nullptr; r = r->pNext)
            ++n;
        return n;
    }
    static Bytes Value(const ObdDtcRecord *t) { return Bytes(t->m_abData, t->m_abData + t->m_nBytesStored); }
    // Runs the mode 09 view decoder with the length of the frame before padding. kind is 0x00 for
    // a single frame, 0x10 for a first frame and 0x20 for a consecutive one.
    void View9(Bytes frame, uint32_t kind, uint32_t id = 0x7E8)
    {
        const Bytes b = Stored(frame);
        m9->DecodeCanResponse(b.data(), id, kind, uint32_t(frame.size()), 0);
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    // These three point into the singleton and are set in SetUp; the fixture does not own them.
    CDiagRequestList *list = nullptr;
    CISODiagSID8 *m8 = nullptr;
    CISODiagSID9 *m9 = nullptr;
    CObdEcuRespList ecus;
    CObdDtcRespList dtcs;
};

} // namespace

// Follows bitmap answers from the received frame to the service's table and out again through
// GetSupportedList, with identical expectations for modes 08 and 09.
TEST_F(ObdControlTest, TwoGroupsFeedTheTablesOfBothModes)
{
    // Both pointers are cast to the common base because a braced list in a range-for needs a
    // single element type.
    for (CObdControlService *s : {static_cast<CObdControlService *>(m8), static_cast<CObdControlService *>(m9)}) {
        SCOPED_TRACE(int(s->Info().mode));
        list->RemoveAll();
        const uint8_t positive = uint8_t(s->Info().mode + 0x40);
        DiagRequestNode *n = Request(s->Info().mode, 0x7DF, false, 0);
        // The length 0B is 11 bytes: the service byte and two groups of five. This frame carries
        // six, the service byte and all of group 00; the next carries the five of group 20. Its
        // last two bytes, 05 AA, lie beyond the message.
        Rx(0x7E8, {0x10, 0x0B, positive, 0x00, 0xC0, 0x00, 0x00, 0x01});
        Rx(0x7E8, {0x21, 0x20, 0x80, 0x00, 0x00, 0x00, 0x05, 0xAA});
        EXPECT_EQ(Bitmap(s->m_aEcuState[0], 0), (Bytes{0xC0, 0x00, 0x00, 0x01}));
        EXPECT_EQ(Bitmap(s->m_aEcuState[0], 1), (Bytes{0x80, 0x00, 0x00, 0x00}));
        // -1 means that no group is left half filled once the message is complete.
        EXPECT_EQ(s->m_aEcuState[0].nCurrentGroup, -1);
        // Had the trailing 05 been read as an identifier, it would have marked the ECU, since 05
        // is no query.
        EXPECT_EQ(s->m_aEcuState[0].bNotSupportedAnswer, 0u);
        EXPECT_EQ(Count(n->pResponseFrames), 2u);
        // The second index is the channel less one and the third the mode less one. The first is 0
        // for this CAN protocol; the J1850 test finds its flag under 2.
        EXPECT_EQ(d->m_abObdModeAnswered[0][0][s->Info().mode - 1], 1u);
        // 7E9's bitmap goes to record 1, listed for the physical request identifier 7E1.
        Rx(0x7E9, {0x06, positive, 0x00, 0x40, 0x00, 0x00, 0x00});
        uint8_t out[32];
        s->GetSupportedList(out, 0x7E1, 0x00, s->Info().mode);
        // Bitmaps count from the highest bit of the first byte: 40 is the second bit, so
        // identifier 2 is listed, and a 0 ends the list.
        EXPECT_EQ(Bytes(out, out + 2), (Bytes{2, 0}));
        // Asking with a mode other than the service's own gives an empty list, although the record
        // holds a bitmap.
        s->GetSupportedList(out, 0x7E1, 0x00, 0);
        EXPECT_EQ(out[0], 0);
        // The last 11-bit ECU: 7EF's bitmap is listed for 7E7; 7E8 is no physical request identifier.
        Rx(0x7EF, {0x06, positive, 0x00, 0x00, 0x00, 0x00, 0x01});
        s->GetSupportedList(out, 0x7E7, 0x00, s->Info().mode);
        // 01 in the fourth byte is the last bit of the group: position 32.
        EXPECT_EQ(Bytes(out, out + 2), (Bytes{32, 0}));
        s->GetSupportedList(out, 0x7E8, 0x00, s->Info().mode);
        EXPECT_EQ(out[0], 0);
        // An answer the table has no record for is filed all the same.
        Rx(0x6F0, {0x06, positive, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
        // Two frames from 7E8 and one each from 7E9, 7EF and 6F0 make five.
        EXPECT_EQ(Count(n->pResponseFrames), 5u);
        // 7EF's bitmap begins with 0, so its record passes too; an FF here could come from nothing
        // but the answer of 6F0.
        for (int i = 2; i < obdsupport::kEcuStates; ++i)
            EXPECT_EQ(s->m_aEcuState[i].aEntries[0].abData[0], 0) << i;
    }
}

// A physical request stops waiting exactly when the message length of the first frame has been
// covered. Both messages fill their last frame completely, where a frame count that is off by one
// would show: 6 + 7 = 13 and 6 + 7 + 7 = 20 bytes.
TEST_F(ObdControlTest, APhysicalAnswerEndsWithItsLastFrame)
{
    struct Case {
        uint8_t mode;
        std::vector<Bytes> frames;
    } cases[] = {
        // L = 13: the last consecutive frame carries exactly seven message bytes.
        {0x08, {{0x10, 0x0D, 0x48, 0x00, 1, 2, 3, 4}, {0x21, 0x20, 5, 6, 7, 8, 0x40, 9}}},
        // A step-2 value of mode 09 in three frames.
        {0x09, {{0x10, 0x14, 0x49, 0x02, 0x01, 'A', 'B', 'C'}, {0x21, 'D', 'E', 'F', 'G', 'H', 'I', 'J'},
                {0x22, 'K', 'L', 'M', 'N', 'O', 'P', 'Q'}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        list->RemoveAll();
        DiagRequestNode *n = Request(c.mode, 0x7E0, true, c.mode == 0x09 ? 1 : 0);
        // The echo of the request goes in first. It is not filed as a response, as the frame count
        // at the end of the loop shows.
        Rx(0x7E0, {0x02, c.mode, 0x00}, 2);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // Checked before each frame, so a request that stopped waiting after the first frame
            // of a longer message would fail here.
            EXPECT_EQ(n->bAwaitResponse, 1u) << i;
            Rx(0x7E8, c.frames[i]);
        }
        EXPECT_EQ(n->bAwaitResponse, 0u);
        EXPECT_EQ(Count(n->pResponseFrames), c.frames.size());
    }
}

// Sets CAN against J1850: a negative answer is filed and flagged on CAN but leaves no record on
// J1850, where the two modes also differ in how they file a second ECU's answer.
TEST_F(ObdControlTest, NegativeAnswersAndJ1850)
{
    for (CObdControlService *s : {static_cast<CObdControlService *>(m8), static_cast<CObdControlService *>(m9)}) {
        const uint8_t mode = s->Info().mode;
        SCOPED_TRACE(int(mode));
        // The previous pass of the loop ended on J1850, so protocol and channel are put back to
        // CAN first.
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nDiagChannel = d->m_nActiveDiagChannel = 1;
        list->RemoveAll();
        DiagRequestNode *n = Request(mode, 0x7E0, true, 1);
        Rx(0x7E8, {0x03, 0x7F, mode, 0x12});
        EXPECT_EQ(Count(n->pResponseFrames), 1u);
        EXPECT_EQ(n->pResponseFrames->bNegative, 1u);
        d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
        d->m_nDiagChannel = d->m_nActiveDiagChannel = 8;
        list->RemoveAll();
        n = Request(mode, 0x686AF1, false, 0, 4);
        Rx(0x486B10, {0x7F, mode, 0x12});
        EXPECT_EQ(Count(n->pResponseFrames), 0u);
        // On J1850 there is no length byte in front: the mode byte comes first, then the
        // identifier, one further byte and the four bitmap bytes. Two ECUs, 10 and 18, answer the
        // same functional request.
        Rx(0x486B10, {uint8_t(mode + 0x40), 0x00, 0x01, 0x80, 0x00, 0x00, 0x00});
        Rx(0x486B18, {uint8_t(mode + 0x40), 0x00, 0x01, 0x40, 0x00, 0x00, 0x00});
        EXPECT_EQ(Count(n->pResponseFrames), 2u);
        EXPECT_EQ(d->m_abObdModeAnswered[2][7][mode - 1], 1u);
        // Mode 08 files each J1850 answer as a message of its own, mode 09 the later ones as further records.
        EXPECT_EQ(n->pResponseFrames->pNext->bMessageStart, mode == 0x08 ? 1u : 0u);
        EXPECT_EQ(n->pResponseFrames->pNext->bSingleFrame, mode == 0x08 ? 1u : 0u);
        // The first answer of a mode 09 request feeds record 0; every mode 08 answer does.
        EXPECT_EQ(Bitmap(s->m_aEcuState[0], 0), (Bytes{uint8_t(mode == 0x08 ? 0x40 : 0x80), 0, 0, 0}));
    }
}

// Calls the decoders directly, as the response view does with stored frames, and checks the ECU
// list they build. The order of the calls matters, because each check builds on what the earlier
// frames left in the record.
TEST_F(ObdControlTest, TheViewDecodersOfModeEight)
{
    list->RemoveAll();
    // Nothing is received for this request; the decoders take the step from the list's current
    // request, which is why later lines change its nObdStep in place.
    Request(0x08, 0x7DF, false, 0);
    auto view = [&](Bytes frame, uint32_t kind) {
        m8->DecodeCanResponse(Stored(frame).data(), 0x7E8, kind, uint32_t(frame.size()), 0);
    };
    view({0x10, 0x0B, 0x48, 0x00, 0xC0, 0x00, 0x00, 0x01}, 0x10);
    view({0x21, 0x20, 0x80, 0x00, 0x00, 0x00, 0x05, 0xAA}, 0x20);
    // The pointer is used through all the CAN frames below: a new first frame empties the record
    // but keeps the record itself.
    const ObdEcuRecord *r = ecus.FindEcu(0x7E8);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->m_nEntryCount, 2u);
    EXPECT_EQ(r->m_aEntries[0].nId, 0x00);
    EXPECT_EQ(r->m_aEntries[1].nId, 0x20);
    EXPECT_EQ(r->m_aEntries[1].abData[0], 0x80);
    // A new first frame of the same ECU starts its record afresh: the group 20 of the last answer is gone.
    view({0x10, 0x0B, 0x48, 0x00, 0x11, 0x22, 0x33, 0x44}, 0x10);
    ASSERT_EQ(r->m_nEntryCount, 1u);
    EXPECT_EQ(Bytes(r->m_aEntries[0].abData, r->m_aEntries[0].abData + 4), (Bytes{0x11, 0x22, 0x33, 0x44}));
    // A TID that is no query marks the record; a step-2 answer leaves the record as the reset left it.
    view({0x06, 0x48, 0x05, 1, 2, 3, 4}, 0x00);
    EXPECT_EQ(r->m_bInvalid, 1u);
    EXPECT_EQ(r->m_nEntryCount, 0u);
    list->GetCurrent()->nObdStep = 1;
    view({0x07, 0x48, 0x01, 0, 0, 0, 0, 0}, 0x00);
    EXPECT_EQ(r->m_nEntryCount, 0u);
    // J1850: the bitmap after the TID and one more byte; never cleared.
    list->GetCurrent()->nObdStep = 0;
    // A TID that is no query marks the record, and the next whole group clears the mark.
    m8->DecodeJ1850Response(Stored({0x48, 0x05, 0x00, 0xC0, 0, 0, 1}).data(), 0x486B10, 0, 7, 0);
    EXPECT_EQ(ecus.FindEcu(0x486B10)->m_bInvalid, 1u);
    m8->DecodeJ1850Response(Stored({0x48, 0x00, 0x00, 0xC0, 0, 0, 1}).data(), 0x486B10, 0, 7, 0);
    EXPECT_EQ(ecus.FindEcu(0x486B10)->m_bInvalid, 0u);
    m8->DecodeJ1850Response(Stored({0x48, 0x20, 0x00, 0x80, 0, 0, 0}).data(), 0x486B10, 0, 7, 0);
    // Two entries, 00 and 20: the second answer was added to the first, and the 05 answer left no
    // entry behind.
    EXPECT_EQ(ecus.FindEcu(0x486B10)->m_nEntryCount, 2u);
}

TEST_F(ObdControlTest, VehicleInformationValues)
{
    // One vehicle information message: its frames, each with the kind handed to the decoder, and
    // the type, item count and value bytes its record must hold afterwards.
    struct Case {
        const char *name;
        std::vector<std::pair<Bytes, uint32_t>> frames;
        uint32_t infoType, count;
        Bytes value;
    } cases[] = {
        {"the worked example: 17 characters in three frames",
         {{{0x10, 0x14, 0x49, 0x02, 0x01, '1', 'G', '1'}, 0x10},
          {{0x21, 'T', 'E', 'S', 'T', 'V', 'I', 'N'}, 0x20},
          {{0x22, '0', '0', '0', '0', '0', '0', '1'}, 0x20}},
         0x02, 1, {'1', 'G', '1', 'T', 'E', 'S', 'T', 'V', 'I', 'N', '0', '0', '0', '0', '0', '0', '1'}},
        {"L = 19: the last frame adds six",
         {{{0x10, 0x13, 0x49, 0x06, 0x04, 1, 2, 3}, 0x10},
          {{0x21, 4, 5, 6, 7, 8, 9, 10}, 0x20},
          {{0x22, 11, 12, 13, 14, 15, 16, 0xAA}, 0x20}},
         0x06, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"a frame beyond the message stores nothing",
         {{{0x10, 0x09, 0x49, 0x06, 0x01, 1, 2, 3}, 0x10},
          {{0x21, 4, 5, 6, 0xAA, 0xAA, 0xAA, 0xAA}, 0x20},
          {{0x22, 9, 9, 9, 9, 9, 9, 9}, 0x20}},
         0x06, 1, {1, 2, 3, 4, 5, 6}},
        {"a single frame: count x size above 4 stores 4", {{{0x07, 0x49, 0x06, 0x02, 1, 2, 3, 4}, 0x00}}, 0x06, 2,
         {1, 2, 3, 4}},
        {"INFOTYPE 0A reads section ITID10", {{{0x10, 0x17, 0x49, 0x0A, 0x01, 'E', 'C', 'M'}, 0x10}}, 0x0A, 1,
         {'E', 'C', 'M'}},
        {"no item size: nothing of the frame", {{{0x07, 0x49, 0x07, 0x01, 1, 2, 3, 4}, 0x00}}, 0x07, 1, {}},
    };
    // The value length is the message length less three bytes for service, type and count. L = 20
    // gives 17, taken as 3 + 7 + 7. L = 19 gives 16, taken as 3 + 7 + 6, and the AA is dropped. L
    // = 9 gives 6, taken as 3 + 3, which leaves nothing for a third frame.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        list->RemoveAll();
        // Without this a record of the previous case would still be found for 7E8 and could
        // satisfy the checks.
        dtcs.RemoveAll();
        Request(0x09, 0x7E0, true, 1);
        for (const auto &[frame, kind] : c.frames)
            View9(frame, kind);
        // The record must exist even where no value bytes are stored: with no item size, type and
        // count are still kept.
        const ObdDtcRecord *t = dtcs.FindEcu(0x7E8);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->m_nInfoType, c.infoType);
        EXPECT_EQ(t->m_nItemCount, c.count);
        EXPECT_EQ(Value(t), c.value);
    }
    // Step 1 answers go to the ECU list as bitmaps, never cleared by mode 09.
    list->RemoveAll();
    Request(0x09, 0x7DF, false, 0);
    View9({0x06, 0x49, 0x00, 0x50, 0x40, 0x00, 0x01}, 0x00);
    View9({0x06, 0x49, 0x20, 0x80, 0x00, 0x00, 0x00}, 0x00);
    // Both single frames remain as entries 00 and 20; in mode 08 a new message would have emptied
    // the record first.
    EXPECT_EQ(ecus.FindEcu(0x7E8)->m_nEntryCount, 2u);
    View9({0x06, 0x49, 0x05, 0x80, 0x00, 0x00, 0x00}, 0x00);
    EXPECT_EQ(ecus.FindEcu(0x7E8)->m_bInvalid, 1u);
    // J1850: the INFOTYPE of the first answer only.
    list->GetCurrent()->nObdStep = 1;
    m9->DecodeJ1850Response(Stored({0x49, 0x02, 0x01, 0, 0, 0, 'V'}).data(), 0x486B10, 0, 7, 0);
    EXPECT_EQ(dtcs.FindEcu(0x486B10)->m_nInfoType, 0x02u);
    EXPECT_EQ(dtcs.FindEcu(0x486B10)->m_nBytesStored, 0u);
    // A value answer is no bitmap: the ECU list gets no record of it.
    EXPECT_EQ(ecus.FindEcu(0x486B10), nullptr);
}

// The record's buffer has a fixed size, so the copy has to be cut to the room left, whatever the
// frames offer.
TEST_F(ObdControlTest, ValueBytesStopAtTheRecordsBuffer)
{
    Request(0x09, 0x7E0, true, 1);
    View9({0x10, 0x14, 0x49, 0x02, 0x01, 1, 2, 3}, 0x10);
    ObdDtcRecord *t = dtcs.FindEcu(0x7E8);
    ASSERT_NE(t, nullptr);
    // Consecutive frames without their first frame, of a message the record still expects frames of.
    t->m_nBytesStored = ObdDtcRecord::kDataSize - 3;
    // With the true frame count the extra frames would be turned away as lying beyond the message,
    // and the buffer limit would never be reached.
    t->m_nExpectedFrames = 100;
    // Three bytes are free. The first frame offers seven and three fit; the remaining four frames
    // find the buffer full and must add nothing.
    for (int i = 0; i < 5; ++i)
        View9({uint8_t(0x21 + i), 7, 7, 7, 7, 7, 7, 7}, 0x20);
    EXPECT_EQ(t->m_nBytesStored, ObdDtcRecord::kDataSize);
}

// The step exists twice: m_nRequestKind on the service object and nObdStep on the request node. An
// answer belongs to the node, so the node's step has to decide whether its bytes are a bitmap.
TEST_F(ObdControlTest, ModeNineFeedsItsTableByTheFiledRequestsStep)
{
    // The request filed is a step-2 request while the object's step says step 1: its answer feeds no table.
    m9->m_nRequestKind = 0;
    DiagRequestNode *n = Request(0x09, 0x7E0, true, 1);
    Rx(0x7E8, {0x06, 0x49, 0x00, 0x50, 0x40, 0x00, 0x01});
    EXPECT_EQ(m9->m_aEcuState[0].aEntries[0].abData[0], 0);
    // And the reverse.
    m9->m_nRequestKind = 1;
    list->RemoveAll();
    n = Request(0x09, 0x7E0, true, 0);
    Rx(0x7E8, {0x06, 0x49, 0x00, 0x50, 0x40, 0x00, 0x01});
    // The same frame as before now fills group 00, because the node says step 1 although the
    // object says step 2.
    EXPECT_EQ(m9->m_aEcuState[0].aEntries[0].abData[0], 0x50);
    EXPECT_EQ(Count(n->pResponseFrames), 1u);
}

// Checks the label functions with and without an entry in the .ini file, and the request bytes
// built from a .cfg section.
TEST_F(ObdControlTest, LabelsAndConfiguration)
{
    WriteFile(QStringLiteral("VXISODiagConfig.ini"),
              "[TID 00]\nBIT01=01 - Evap leak test\n[INFO TYPE 00]\nBIT02=02 - VIN\n");
    platform::PrivateProfile::ClearCache();
    char out[CISODiagSID1::kDescriptionSize];
    struct Case {
        bool tid;
        uint8_t position, base;
        const char *text;
    } cases[] = {{true, 5, 0x00, " 5"},       {true, 5, 0x10, ""},        {true, 1, 0x00, "01 - Evap leak test"},
                 {true, 32, 0xE0, "100"},     {false, 2, 0x00, "02 - VIN"}, {false, 4, 0x00, " 4"},
                 {false, 4, 0x08, ""}};
    // With no entry the label is the identifier in hexadecimal, two characters wide: position 5
    // gives " 5", and position 32 above base E0 gives E0 + 20 = "100". Bases 10 and 08 begin no
    // group of 32 and give an empty label.
    for (const Case &c : cases) {
        // Filled with 'x' so that an empty label proves the function wrote its own terminator.
        std::memset(out, 'x', sizeof out);
        if (c.tid)
            CISODiagSID8::GetTidDescription(out, c.position, c.base);
        else
            CISODiagSID9::GetInfoTypeDescription(out, c.position, c.base);
        EXPECT_STREQ(out, c.text) << c.tid << " " << int(c.position) << " " << int(c.base);
    }
    WriteFile(QStringLiteral("m.cfg"), "[ISO_DIAG_SID8]\nNumOfSupIds=2\nSupID0=00\nSupID1=20\nTesterPresent=1\n");
    platform::PrivateProfile::ClearCache();
    m8->LoadConfig(FilePath(QStringLiteral("m.cfg")));
    // The file lists the identifiers alone, in hexadecimal; the mode byte in front of them comes
    // from the service.
    EXPECT_EQ(m8->m_abSupReq, (Bytes{0x08, 0x00, 0x20}));
    EXPECT_EQ(m8->m_bTesterPresent, 1u);
}

TEST_F(ObdControlTest, ModeNineReadsEveryConsecutiveFrameAndBothFileTheEchoedFlowControl)
{
    for (CObdControlService *x : {static_cast<CObdControlService *>(m8), static_cast<CObdControlService *>(m9)}) {
        const uint8_t mode = x->Info().mode;
        SCOPED_TRACE(int(mode));
        list->RemoveAll();
        // The table belongs to a service object that outlives the test, so old marks or groups
        // could otherwise satisfy the checks below.
        std::memset(static_cast<void *>(x->m_aEcuState), 0, sizeof x->m_aEcuState);
        DiagRequestNode *n = Request(mode, 0x7DF, false, 0);
        Rx(0x7E8, {0x06, uint8_t(mode + 0x40), 0x05, 1, 2, 3, 4}); // no query: the ECU is marked
        EXPECT_EQ(x->m_aEcuState[0].bNotSupportedAnswer, 1u);
        Rx(0x7E8, {0x10, 0x0B, uint8_t(mode + 0x40), 0x00, 1, 2, 3, 4});
        Rx(0x7E0, {0x30, 0x00, 0x00}, 2); // the device's flow control, echoed
        Rx(0x7E8, {0x21, 0x20, 5, 6, 7, 8, 0xAA, 0xAA});
        // The third record: the marked single frame and the first frame lie before it.
        const DiagFrameRecord *fc = n->pResponseFrames->pNext->pNext;
        ASSERT_NE(fc, nullptr);
        EXPECT_EQ(fc->bFlowControl, 1u);
        // The first frame's query cleared the mark, so both modes take the consecutive frame.
        EXPECT_EQ(Count(n->pResponseFrames), 4u);
        // The flow control between the two frames must not disturb the open message: group 20
        // still gets 5, 6, 7, 8, and the padding AA is left out.
        EXPECT_EQ(Bitmap(x->m_aEcuState[0], 1), (Bytes{5, 6, 7, 8}));
    }
    // Mode 08 drops the rest of a message whose first frame named no query; mode 09 files it.
    for (CObdControlService *x : {static_cast<CObdControlService *>(m8), static_cast<CObdControlService *>(m9)}) {
        const uint8_t mode = x->Info().mode;
        SCOPED_TRACE(int(mode));
        list->RemoveAll();
        DiagRequestNode *n = Request(mode, 0x7E0, true, 0);
        // 05 is no query, so this first frame marks the ECU, and the two modes part ways on the
        // frame that follows.
        Rx(0x7E8, {0x10, 0x0B, uint8_t(mode + 0x40), 0x05, 1, 2, 3, 4});
        Rx(0x7E8, {0x21, 0x20, 5, 6, 7, 8, 0xAA, 0xAA});
        EXPECT_EQ(Count(n->pResponseFrames), mode == 0x08 ? 1u : 2u);
    }
}

TEST_F(ObdControlTest, AConsecutiveFrameOfValuesTakesIdentifierAfterIdentifier)
{
    // The view's byte machine of mode 08 outside step 1: each identifier keeps one byte, then the next follows.
    Request(0x08, 0x7E0, true, 1);
    // A consecutive frame has no identifier of its own to begin with, so the record and its index
    // are prepared by hand in place of a first frame.
    ObdEcuRecord *r = ecus.AddEcu(0x7E8);
    r->m_nCurIndex = 0;
    m8->DecodeCanResponse(Stored({0x21, 0x01, 0xAA, 0x02, 0xBB}).data(), 0x7E8, 0x20, 5, 0);
    // Looks up without adding, so an identifier the decoder skipped comes back as null instead of
    // being created by the check.
    const ObdEcuEntry *a = CObdEcuRespList::FindEntryByIdAndIndexNoAdd(r, 0x01, 0);
    const ObdEcuEntry *b = CObdEcuRespList::FindEntryByIdAndIndexNoAdd(r, 0x02, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->abData[0], 0xAA);
    EXPECT_EQ(b->abData[0], 0xBB);
}

// Guards the bounds of both routes, the filing of a received frame and the view's decoders. The
// bytes after each frame are FF, so reading too far would show up as a full bitmap instead of
// passing unnoticed.
TEST_F(ObdControlTest, AnAnswerShorterThanItsBitmapSupportsNothing)
{
    // Each answer lies at the start of a buffer whose later bytes would make a whole bitmap; only the frame's
    // own bytes may be read.
    struct Case {
        const char *what;
        const char *protocol;
        uint32_t request, answer;
        std::vector<Bytes> frames; // the frame's bytes then the bytes after it
        // The length reported for each frame, smaller than its buffer where the frame is cut
        // short. With 6, a CAN single frame holds its control byte, service, identifier and three
        // of four bitmap bytes.
        std::vector<uint8_t> lengths;
    } cases[] = {
        {"a single frame 02 48", "CAN - STD", 0x7DF, 0x7E8, {{0x02, 0x40, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, {2}},
        {"a single frame without its last bitmap byte", "CAN - STD", 0x7DF, 0x7E8,
         {{0x05, 0x40, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, {6}},
        {"a first frame 10 0B 48 and its consecutive frame", "CAN - STD", 0x7DF, 0x7E8,
         {{0x10, 0x0B, 0x40, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, {0x21, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x20, 0xFF}},
         {3, 8}},
        {"J1850: the mode alone", "J1850 - 3H (VPWM)", 0x686AF1, 0x486B10,
         {{0x40, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, {1}},
        {"J1850: one bitmap byte short", "J1850 - 3H (VPWM)", 0x686AF1, 0x486B10,
         {{0x40, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, {6}},
    };
    for (CObdControlService *s : {static_cast<CObdControlService *>(m8), static_cast<CObdControlService *>(m9)}) {
        const uint8_t positive = uint8_t(s->Info().mode + 0x40);
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << int(s->Info().mode) << ": " << c.what);
            const bool j1850 = c.protocol[0] == 'J';
            d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
            d->m_nDiagChannel = d->m_nActiveDiagChannel = j1850 ? 8 : 1;
            list->RemoveAll();
            ecus.RemoveAll();
            s->m_aEcuState[0] = ObdEcuSupportState{};
            DiagRequestNode *n = Request(s->Info().mode, c.request, false, 0, j1850 ? 4 : 1);
            for (size_t i = 0; i < c.frames.size(); ++i) {
                // Works on a copy, because the 40 in the table is replaced by the answer byte of
                // the mode under test: 48 or 49.
                Bytes buffer = c.frames[i];
                // The mode's positive answer byte after the frame's control bytes.
                if (i == 0)
                    buffer[j1850 ? 0 : (buffer[0] & 0xF0) == 0x10 ? 2 : 1] = positive;
                list->OnDiagFrame(d->m_nDiagChannel, 200, c.answer, c.lengths[i], buffer.data(), 0);
            }
            // Filed all the same, but no group is taken from bytes the frame does not hold.
            EXPECT_GE(Count(n->pResponseFrames), 1u);
            // Eight groups of 32 identifiers cover 00 to FF, so a bitmap put into a wrong group is
            // caught as well.
            for (int g = 0; g < 8; ++g)
                EXPECT_EQ(Bitmap(s->m_aEcuState[0], g), (Bytes{0, 0, 0, 0})) << g;
            uint8_t out[32];
            s->GetSupportedList(out, 0x7E0, 0x00, s->Info().mode);
            EXPECT_EQ(out[0], 0);
            // The view's decoders, over the stored record, take nothing beyond its length either.
            Bytes stored = Stored(c.frames[0]);
            stored[j1850 ? 0 : (stored[0] & 0xF0) == 0x10 ? 2 : 1] = positive;
            if (j1850)
                s->DecodeJ1850Response(stored.data(), c.answer, 0, c.lengths[0], 0);
            else
                s->DecodeCanResponse(stored.data(), c.answer, (stored[0] & 0xF0) == 0x10 ? 0x10 : 0x00, c.lengths[0], 0);
            // Two outcomes are accepted: no record for the ECU, or entries whose first bitmap byte
            // is 0.
            if (const ObdEcuRecord *r = ecus.FindEcu(c.answer)) {
                for (uint32_t e = 0; e < r->m_nEntryCount; ++e) {
                    EXPECT_EQ(r->m_aEntries[e].abData[0], 0) << e;
                }
            }
        }
    }
    d->m_strDiagProtocol = QStringLiteral("CAN - STD");
}

// The bytes stored are limited by the item size times the count, by the message length and by the
// frame's own length; these cases make the frame's length or an unusable size the deciding limit.
TEST_F(ObdControlTest, AVehicleInformationFrameCutShortGivesOnlyItsOwnBytes)
{
    const struct {
        const char *what;
        Bytes buffer;
        uint32_t kind, length;
        Bytes value;
    } cases[] = {
        {"a single frame with two of four value bytes", {0x07, 0x49, 0x06, 0x01, 1, 2, 3, 4}, 0x00, 6, {1, 2}},
        {"a single frame without its count", {0x07, 0x49, 0x06, 0x01, 1, 2, 3, 4}, 0x00, 3, {}},
        {"a first frame with one value byte", {0x10, 0x13, 0x49, 0x06, 0x04, 1, 2, 3}, 0x10, 6, {1}},
        {"a first frame of a message shorter than 8", {0x10, 0x07, 0x49, 0x06, 0x01, 1, 2, 3}, 0x10, 8, {}},
        {"a negative item size: a single frame", {0x07, 0x49, 0x08, 0x01, 1, 2, 3, 4}, 0x00, 8, {}},
        {"a negative item size: a first frame", {0x10, 0x13, 0x49, 0x08, 0x04, 1, 2, 3}, 0x10, 8, {}},
    };
    // In the first case one item of four bytes is due, but a length of 6 leaves two after the four
    // leading bytes. A first frame announcing 7 bytes gives nothing, since such a message would
    // fit in a single frame. ITID08's size of -2 must store nothing rather than act as a huge
    // unsigned length.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        list->RemoveAll();
        dtcs.RemoveAll();
        Request(0x09, 0x7E0, true, 1);
        // Called directly instead of through View9, which would pass the size of the whole buffer
        // as the length.
        m9->DecodeCanResponse(Stored(c.buffer).data(), 0x7E8, c.kind, c.length, 0);
        const ObdDtcRecord *t = dtcs.FindEcu(0x7E8);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Value(t), c.value);
    }
    // A consecutive frame of three bytes adds two.
    list->RemoveAll();
    dtcs.RemoveAll();
    Request(0x09, 0x7E0, true, 1);
    View9({0x10, 0x13, 0x49, 0x06, 0x04, 1, 2, 3}, 0x10);
    // L = 19 means 16 value bytes, of which 13 are still due, so it is the frame length of 3 that
    // ends the copy after 4 and 5.
    m9->DecodeCanResponse(Stored({0x21, 4, 5, 6, 7, 8, 9, 10}).data(), 0x7E8, 0x20, 3, 0);
    EXPECT_EQ(Value(dtcs.FindEcu(0x7E8)), (Bytes{1, 2, 3, 4, 5}));
}
