// Mode 06 (monitoring test results) and mode 05 (oxygen sensor tests over J1850): how their answers are filed and
// feed mode 06's table of bitmaps, what their decoders make of stored answers, their labels and .cfg sections.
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
// Flag given to OnDiagFrame for the tool's own transmitted frame, which is filed with the
// request's frames and not with its answers.
constexpr uint32_t kEcho = 2;

// Fixture without a device: requests are put into the list by hand and frames are handed straight
// to OnDiagFrame or to a decoder. The globals manager is a singleton, so state such as the
// answered flags has to be reset around each test.
class ObdMonitorTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        list = d->m_pRequestList;
        s = d->m_pISODiagSID6;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = d->m_nActiveDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nUsdtRespId = 0x7E8;
        d->m_nFunctAddr = 0x686AF1;
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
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
    // Adds a request node without sending anything. The channel is taken from the globals, so a
    // test must set it before the call. The tests pass code 1 for 11-bit CAN, 2 for 29-bit CAN and
    // 4 for J1850.
    DiagRequestNode *Request(uint8_t mode, uint32_t id, bool physical, uint8_t step, uint32_t code = 1)
    {
        DiagRequestNode *n = list->AddRequest(mode, code);
        n->nChannel = d->m_nDiagChannel;
        n->nRequestId = id;
        n->bPhysical = physical ? 1 : 0;
        n->nObdStep = step;
        return n;
    }
    void Rx(uint32_t id, Bytes data, uint8_t channel = 1)
    {
        list->OnDiagFrame(channel, 200, id, uint8_t(data.size()), data.data(), 0);
    }
    // Pads a frame with zeros to 11 bytes, so that a decoder reading past the end of a short frame
    // finds zeros.
    static Bytes Stored(Bytes frame)
    {
        frame.resize(11, 0);
        return frame;
    }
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
    // The view's decode of every answer record of the request, the kind from the flags.
    void DecodeAll(const DiagRequestNode *n)
    {
        // Negative answers and flow control hold nothing to decode. bSingleFrame has to be asked
        // first, because a single frame is also flagged as a message start.
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
            if (r->bNegative == 0 && r->bFlowControl == 0)
                s->DecodeCanResponse(r->abData, r->nIdentifier,
                                     r->bSingleFrame ? 0x00 : r->bMessageStart ? 0x10 : 0x20);
    }
    // Looks an entry up without creating it, so a check does not alter the record. A missing entry
    // gives an empty vector, which can never equal four expected bytes.
    static Bytes EntryBytes(const ObdEcuRecord *r, uint8_t id, uint8_t index = 0)
    {
        const ObdEcuEntry *e = CObdEcuRespList::FindEntryByIdAndIndexNoAdd(const_cast<ObdEcuRecord *>(r), id, index);
        return e != nullptr ? Bytes(e->abData, e->abData + 4) : Bytes{};
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CDiagRequestList *list = nullptr;
    CISODiagSID6 *s = nullptr;
    CObdEcuRespList ecus;
    CObdDtcRespList dtcs;
};

} // namespace

TEST_F(ObdMonitorTest, TwoGroupsInTwoFramesReadOnlyThePayload)
{
    DiagRequestNode *n = Request(0x06, 0x7DF, false, 0);
    Rx(0x7E8, {0x10, 0x0B, 0x46, 0x00, 0xC0, 0x00, 0x00, 0x01});
    // 0x10 0x0B announces 11 bytes: the 0x46 and two groups of an identifier and four bitmap
    // bytes. The first frame carries six of them, so a second frame with five is still due.
    EXPECT_EQ(s->m_aEcuState[0].nFramesExpected, 2u);
    EXPECT_EQ(s->m_aEcuState[0].nLastFrameBytes, 5u);
    // Identifier 0x20 and its bitmap use up the five bytes. Read as an identifier, the 0x05 would
    // set bNotSupportedAnswer, which is checked below.
    Rx(0x7E8, {0x21, 0x20, 0x80, 0x00, 0x00, 0x00, 0x05, 0xAA}); // 0x05 is a fill byte
    EXPECT_EQ(Bitmap(s->m_aEcuState[0], 0), (Bytes{0xC0, 0x00, 0x00, 0x01}));
    EXPECT_EQ(Bitmap(s->m_aEcuState[0], 1), (Bytes{0x80, 0x00, 0x00, 0x00}));
    EXPECT_EQ(s->m_aEcuState[0].bNotSupportedAnswer, 0u);
    EXPECT_EQ(s->m_aEcuState[0].nCurrentGroup, -1);
    EXPECT_EQ(Count(n->pResponseFrames), 2u);
    EXPECT_EQ(d->m_abObdModeAnswered[0][0][5], 1u);
    // The response view reads the same five bytes.
    DecodeAll(n);
    const ObdEcuRecord *r = ecus.FindEcu(0x7E8);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(EntryBytes(r, 0x00), (Bytes{0xC0, 0x00, 0x00, 0x01}));
    // Group 0 is found under index 0, while the later group is filed under index 0xFF.
    EXPECT_EQ(EntryBytes(r, 0x20, 0xFF), (Bytes{0x80, 0x00, 0x00, 0x00}));
    EXPECT_EQ(r->m_bInvalid, 0u);
}

TEST_F(ObdMonitorTest, FiveGroupsInFourFrames)
{
    DiagRequestNode *n = Request(0x06, 0x7E0, true, 0);
    list->OnDiagFrame(1, 100, 0x7E0, 3, Bytes{0x02, 0x06, 0x00}.data(), kEcho);
    // 0x1A is 26 bytes, 1 + 5 * 5. The four frames carry 6 + 7 + 7 + 6 of them, so the last one
    // has a single fill byte.
    Rx(0x7E8, {0x10, 0x1A, 0x46, 0x00, 1, 2, 3, 4});
    EXPECT_EQ(n->nExpectedFrames, 4u);
    // Group 0x40 starts here with its first bitmap byte 9 and goes on in the next frame, so the
    // place inside a group must be kept from one frame to the next.
    Rx(0x7E8, {0x21, 0x20, 5, 6, 7, 8, 0x40, 9});
    Rx(0x7E8, {0x22, 10, 11, 12, 0x60, 13, 14, 15});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Rx(0x7E8, {0x23, 16, 0x80, 17, 18, 19, 20, 0x03});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    const ObdEcuSupportState &st = s->m_aEcuState[0];
    EXPECT_EQ(st.nLastFrameBytes, 6u);
    EXPECT_EQ(Bitmap(st, 2), (Bytes{9, 10, 11, 12}));
    EXPECT_EQ(Bitmap(st, 4), (Bytes{17, 18, 19, 20}));
    EXPECT_EQ(st.bNotSupportedAnswer, 0u); // the seventh byte 0x03 is not read
    DecodeAll(n);
    EXPECT_EQ(EntryBytes(ecus.FindEcu(0x7E8), 0x80, 0xFF), (Bytes{17, 18, 19, 20}));
    EXPECT_EQ(ecus.FindEcu(0x7E8)->m_bInvalid, 0u);
}

// Each case sends one answer to a cleared table and names the record that may change. On 11-bit
// CAN the record is the identifier minus 0x7E8, on 29-bit CAN the source byte itself; 0x6F0 and
// source 0xFF have no record.
TEST_F(ObdMonitorTest, WhatTheTableTakes)
{
    struct Case {
        const char *name;
        const char *protocol;
        uint32_t id;
        Bytes frame;
        int index;          // the table record that changes, -1 none
        uint32_t notSupported;
        Bytes bitmap;       // of group 0
    } cases[] = {
        {"an identifier 05 in step 1", "CAN - STD", 0x7E8, {0x06, 0x46, 0x05, 1, 2, 3, 4}, 0, 1, {0, 0, 0, 0}},
        {"the second ECU", "CAN - STD", 0x7E9, {0x06, 0x46, 0x00, 1, 2, 3, 4}, 1, 0, {1, 2, 3, 4}},
        {"a functional answer below 0x7E8", "CAN - STD", 0x6F0, {0x06, 0x46, 0x00, 1, 2, 3, 4}, -1, 0, {}},
        {"a 29-bit answer of source 0x10", "CAN - EXT", 0x18DAF110, {0x06, 0x46, 0x00, 1, 2, 3, 4}, 0x10, 0,
         {1, 2, 3, 4}},
        {"a 29-bit answer of source 0xFF", "CAN - EXT", 0x18DAF1FF, {0x06, 0x46, 0x00, 1, 2, 3, 4}, -1, 0, {}},
        {"another answer byte", "CAN - STD", 0x7E8, {0x06, 0x47, 0x00, 1, 2, 3, 4}, -1, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        list->RemoveAll();
        std::memset(static_cast<void *>(s->m_aEcuState), 0, sizeof s->m_aEcuState);
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        DiagRequestNode *n = Request(0x06, c.id < 0x10000 ? 0x7DF : 0x18DB33F1, false, 0, c.id < 0x10000 ? 1 : 2);
        Rx(c.id, c.frame);
        const bool positive = c.frame[1] == 0x46;
        EXPECT_EQ(Count(n->pResponseFrames), positive ? 1u : 0u); // filed whatever the table holds
        for (int i = 0; i < obdsupport::kEcuStates; ++i) {
            const ObdEcuSupportState &st = s->m_aEcuState[i];
            if (i == c.index) {
                // Identifier 0x05 is not the start of a group, so that case sets the flag and
                // leaves the bitmap at zero.
                EXPECT_EQ(st.bNotSupportedAnswer, c.notSupported);
                EXPECT_EQ(Bitmap(st, 0), c.bitmap);
            } else {
                EXPECT_EQ(st.bNotSupportedAnswer + st.aEntries[0].abData[0], 0u) << i;
            }
        }
    }
}

// The first frame holds the unknown identifier 0x05, with 11 bytes announced. On 11-bit CAN the
// consecutive frame is then left out of the request's answers; on 29-bit CAN it is filed as usual.
TEST_F(ObdMonitorTest, ConsecutiveFramesAfterAnUnknownIdentifier)
{
    struct Case {
        const char *protocol;
        uint32_t id;
        bool filed;
    } cases[] = {{"CAN - STD", 0x7E8, false}, {"CAN - EXT", 0x18DAF110, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protocol);
        list->RemoveAll();
        std::memset(static_cast<void *>(s->m_aEcuState), 0, sizeof s->m_aEcuState);
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        DiagRequestNode *n = Request(0x06, c.id < 0x10000 ? 0x7DF : 0x18DB33F1, false, 0, c.id < 0x10000 ? 1 : 2);
        Rx(c.id, {0x10, 0x0B, 0x46, 0x05, 1, 2, 3, 4});
        Rx(c.id, {0x21, 0x20, 1, 2, 3, 4, 0xAA, 0xAA});
        EXPECT_EQ(Count(n->pResponseFrames), c.filed ? 2u : 1u);
    }
}

TEST_F(ObdMonitorTest, NegativeAnswersAndJ1850)
{
    DiagRequestNode *n = Request(0x06, 0x7E0, true, 1);
    Rx(0x7E8, {0x03, 0x7F, 0x06, 0x12});
    EXPECT_EQ(Count(n->pResponseFrames), 1u);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    // J1850: every ECU shares record 0, the later answer overwriting; a negative answer is not filed.
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    d->m_nDiagChannel = d->m_nActiveDiagChannel = 8;
    list->RemoveAll();
    n = Request(0x06, 0x686AF1, false, 0, 4);
    auto j1850 = [&](uint32_t header, Bytes data) {
        list->OnDiagFrame(8, 200, header, uint8_t(data.size()), data.data(), 0);
    };
    j1850(0x486B10, {0x46, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00});
    j1850(0x486B18, {0x46, 0x00, 0x00, 0x80, 0x00, 0x00, 0x01});
    j1850(0x486B10, {0x7F, 0x06, 0x12});
    EXPECT_EQ(Count(n->pResponseFrames), 2u);
    EXPECT_EQ(Bitmap(s->m_aEcuState[0], 0), (Bytes{0x80, 0x00, 0x00, 0x01}));
    EXPECT_EQ(d->m_abObdModeAnswered[2][7][5], 1u);
    // The view's J1850 decoder: the four bytes after the identifier and one more.
    ecus.RemoveAll();
    s->DecodeJ1850Response(Stored({0x46, 0x00, 0x00, 0xC0, 0, 0, 0}).data(), 0x486B10);
    EXPECT_EQ(EntryBytes(ecus.FindEcu(0x486B10), 0x00), (Bytes{0xC0, 0, 0, 0}));
    // 0x05 starts no group, so in step 0 the answer marks the record invalid and leaves it without
    // entries.
    s->DecodeJ1850Response(Stored({0x46, 0x05, 0x00, 0xC0, 0, 0, 0}).data(), 0x486B10);
    EXPECT_EQ(ecus.FindEcu(0x486B10)->m_bInvalid, 1u);
    EXPECT_EQ(ecus.FindEcu(0x486B10)->m_nEntryCount, 0u);
    // The decoder takes the step from the current request. With nObdStep 1, identifier 0x01 is
    // valid although it starts no group, and the four bytes after 0x11 become its entry.
    list->GetCurrent()->nObdStep = 1;
    s->DecodeJ1850Response(Stored({0x46, 0x01, 0x11, 0x00, 0x64, 0x03, 0xE8}).data(), 0x486B10);
    EXPECT_EQ(EntryBytes(ecus.FindEcu(0x486B10), 0x01), (Bytes{0x00, 0x64, 0x03, 0xE8}));
}

// A length is accepted when it is 1 + 9 * n, the 0x46 and n records of nine bytes: 10 and 19 fit,
// while 12 leaves 11 bytes and 1 leaves none. The bytes stored are the length minus 1.
TEST_F(ObdMonitorTest, TestValueStreams)
{
    struct Case {
        const char *name;
        std::vector<std::pair<Bytes, uint8_t>> frames;
        bool stored;
        uint32_t bytes, bad;
    } cases[] = {
        {"L = 10: one record", {{{0x10, 0x0A, 0x46, 1, 2, 3, 4, 5}, 0x10}, {{0x21, 6, 7, 8, 9, 0xAA, 0xAA, 0xAA}, 0x20}},
         true, 9, 0},
        {"L = 19: two records",
         {{{0x10, 0x13, 0x46, 1, 2, 3, 4, 5}, 0x10},
          {{0x21, 6, 7, 8, 9, 10, 11, 12}, 0x20},
          {{0x22, 13, 14, 15, 16, 17, 18, 0xAA}, 0x20}},
         true, 18, 0},
        {"L = 12 is refused", {{{0x10, 0x0C, 0x46, 1, 2, 3, 4, 5}, 0x10}}, false, 0, 0},
        {"L = 1 is too short for a first frame", {{{0x10, 0x01, 0x46, 1, 2, 3, 4, 5}, 0x10}}, false, 0, 0},
        {"a single frame never holds test values", {{{0x07, 0x46, 1, 2, 3, 4, 5, 6}, 0x00}}, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        list->RemoveAll();
        ecus.RemoveAll();
        dtcs.RemoveAll();
        // Decoding depends on the step of the current request, so each case needs one with
        // nObdStep 1 in the list.
        Request(0x06, 0x7E0, true, 1);
        for (const auto &[frame, kind] : c.frames)
            s->DecodeCanResponse(Stored(frame).data(), 0x7E8, kind);
        const ObdDtcRecord *t = dtcs.FindEcu(0x7E8);
        ASSERT_EQ(t != nullptr, c.stored);
        if (t != nullptr) {
            EXPECT_EQ(t->m_nBytesStored, c.bytes);
            EXPECT_EQ(t->m_abData[0], 1);
            // The payload counts up from 1, so the last stored byte equals the number stored. A
            // fill byte 0xAA or a lost byte would break the match.
            EXPECT_EQ(t->m_abData[c.bytes - 1], uint8_t(c.bytes));
            EXPECT_EQ(t->m_bInvalid, c.bad);
        }
    }
    // A refused length marks an existing record.
    s->DecodeCanResponse(Stored({0x10, 0x0A, 0x46, 1, 2, 3, 4, 5}).data(), 0x7E8, 0x10);
    s->DecodeCanResponse(Stored({0x10, 0x0C, 0x46, 1, 2, 3, 4, 5}).data(), 0x7E8, 0x10);
    EXPECT_EQ(dtcs.FindEcu(0x7E8)->m_bInvalid, 1u);
    // The refused first frame also leaves the count at 0, so bytes of the message before are not
    // taken for part of a new one.
    EXPECT_EQ(dtcs.FindEcu(0x7E8)->m_nBytesStored, 0u);
    // A single frame marks the ECU record.
    ecus.RemoveAll();
    s->DecodeCanResponse(Stored({0x07, 0x46, 1, 2, 3, 4, 5, 6}).data(), 0x7E8, 0x00);
    EXPECT_EQ(ecus.FindEcu(0x7E8)->m_bInvalid, 1u);
}

TEST_F(ObdMonitorTest, ATestValueStreamStopsAtItsBuffer)
{
    Request(0x06, 0x7E0, true, 1);
    s->DecodeCanResponse(Stored({0x1F, 0xF7, 0x46, 1, 2, 3, 4, 5}).data(), 0x7E8, 0x10); // L = 4087 = 1 + 9 * 454
    // 700 frames of seven bytes bring 4900, more than the announced 4086 after the 0x46. The
    // sequence byte runs from 0x21 to 0x2F and round again, and the count must stop at the buffer
    // size.
    for (int i = 0; i < 700; ++i)
        s->DecodeCanResponse(Stored({uint8_t(0x21 + i % 15), 1, 2, 3, 4, 5, 6, 7}).data(), 0x7E8, 0x20);
    EXPECT_EQ(dtcs.FindEcu(0x7E8)->m_nBytesStored, ObdDtcRecord::kDataSize);
}

// The label is looked up as entry BITnn in the section of the base, in a file chosen by the
// protocol. Without an entry the text is position plus base in hex, padded to two characters: 32 +
// 0xE0 gives 100, and 1 + 0 gives a space and 1. Base 0x10, not a multiple of 0x20, gives an empty
// text.
TEST_F(ObdMonitorTest, IdentifierLabels)
{
    WriteFile(QStringLiteral("VXISODiagConfig.ini"), "[OBDMID 00]\nBIT02=02 - Oxygen sensor monitor bank 1\n");
    WriteFile(QStringLiteral("VXISO1850DiagConfig.ini"), "[TestID 00]\nBIT02=02 - Rich to lean threshold\n");
    platform::PrivateProfile::ClearCache();
    struct Case {
        const char *protocol;
        uint8_t position, base;
        const char *text;
    } cases[] = {
        {"CAN - STD", 1, 0x00, " 1"},
        {"CAN - STD", 32, 0xE0, "100"},
        {"CAN - STD", 2, 0x00, "02 - Oxygen sensor monitor bank 1"},
        {"CAN - EXT", 2, 0x00, "02 - Oxygen sensor monitor bank 1"},
        {"CAN - STD", 4, 0x10, ""},
        {"J1850 - 3H (VPWM)", 2, 0x00, "02 - Rich to lean threshold"},
        {"J1850 - 3H (PWM)", 5, 0x20, "25"},
    };
    char out[CISODiagSID1::kDescriptionSize];
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + " " + std::to_string(c.position));
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        // Filled with x so that the empty label has to be written and is not just left over from a
        // cleared buffer.
        std::memset(out, 'x', sizeof out);
        CISODiagSID6::GetObdmidDescription(out, c.position, c.base);
        EXPECT_STREQ(out, c.text);
    }
    // Mode 05 names its test ids from the J1850 file whatever the protocol.
    d->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CJ1850DiagSID5::GetTestIdDescription(out, 2, 0x00);
    EXPECT_STREQ(out, "02 - Rich to lean threshold");
    CJ1850DiagSID5::GetTestIdDescription(out, 2, 0x11);
    EXPECT_STREQ(out, "");
}

TEST_F(ObdMonitorTest, SupportedListsOfAPhysicalRequest)
{
    d->m_strDiagProtocol = QStringLiteral("CAN - STD");
    DiagRequestNode *n = Request(0x06, 0x7DF, false, 0);
    (void)n;
    // The answer of 0x7E9 belongs to request address 0x7E1, eight lower, and lands in record 1.
    Rx(0x7E9, {0x06, 0x46, 0x00, 0xC0, 0x00, 0x00, 0x01});
    uint8_t out[32];
    s->GetSupportedObdmids(out, 0x7E1, 0x00, 6);
    // The bitmap becomes a list of identifiers ended by 0: 0xC0 gives 1 and 2, the last bit of the
    // fourth byte gives 32.
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{1, 2, 32, 0}));
    s->GetSupportedObdmids(out, 0x7E1, 0x00, 8);
    EXPECT_EQ(out[0], 0);
    // An empty list is a 0 in the first place. 0x7E8 is an answer identifier and not a request
    // address, and base 0x10 below starts no group.
    s->GetSupportedObdmids(out, 0x7E8, 0x00, 6);
    EXPECT_EQ(out[0], 0);
    s->GetSupportedObdmids(out, 0x7E1, 0x10, 6);
    EXPECT_EQ(out[0], 0);
}

// NumOfSupIds counts the bytes after the mode byte, so 0 leaves the mode byte alone and 2 gives
// mode 05 a test id and a sensor number. A count of 30 is cut so that the request has 24 bytes.
// Values are read as hex, 20 becoming 0x20, and keys that are absent read as 0.
TEST_F(ObdMonitorTest, ConfigurationSections)
{
    struct Case {
        const char *name;
        const char *text;
        CObdDiagService *service;
        Bytes request;
    } cases[] = {
        {"mode 06, none", "[ISO_DIAG_SID6]\nNumOfSupIds=0\n", d->m_pISODiagSID6, {0x06}},
        {"mode 06, 30 ids", "[ISO_DIAG_SID6]\nNumOfSupIds=30\nSupID0=20\n", d->m_pISODiagSID6,
         [] {
             Bytes b(24, 0);
             b[0] = 0x06;
             b[1] = 0x20;
             return b;
         }()},
        {"mode 05", "[J1850_DIAG_SID5]\nNumOfSupIds=2\nSupID0=1\nO2SensorNum1=11\n", d->m_pJ1850DiagSID5,
         {0x05, 0x01, 0x11}},
        {"mode 05, 30 ids", "[J1850_DIAG_SID5]\nNumOfSupIds=30\n", d->m_pJ1850DiagSID5, Bytes(24, 0)},
    };
    cases[3].request[0] = 0x05;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(QStringLiteral("c.cfg"), c.text);
        // The cases rewrite the same c.cfg, so a cached copy could give a case the settings of the
        // one before.
        platform::PrivateProfile::ClearCache();
        c.service->LoadConfig(FilePath(QStringLiteral("c.cfg")));
        EXPECT_EQ(c.service->m_abSupReq, c.request);
    }
    // Mode 05 writes its request back under the same keys.
    const QString path = FilePath(QStringLiteral("w.cfg"));
    d->m_pJ1850DiagSID5->m_abSupReq = {0x05, 0x01, 0x11};
    d->m_pJ1850DiagSID5->SaveConfig(path);
    platform::PrivateProfile::ClearCache();
    const platform::PrivateProfile ini(path);
    EXPECT_EQ(ini.GetString(QStringLiteral("J1850_DIAG_SID5"), QStringLiteral("NumOfSupIds")), QStringLiteral("2"));
    EXPECT_EQ(ini.GetString(QStringLiteral("J1850_DIAG_SID5"), QStringLiteral("SupID0")), QStringLiteral("1"));
    EXPECT_EQ(ini.GetString(QStringLiteral("J1850_DIAG_SID5"), QStringLiteral("O2SensorNum1")), QStringLiteral("11"));
}

TEST_F(ObdMonitorTest, OxygenSensorAnswers)
{
    // This section makes test id 0x01 a calculated value, which takes three data bytes; test id
    // 0x02 has no section and takes one.
    WriteFile(QStringLiteral("VXISO1850DiagInput.ini"), "[Test ID01]\nFormat-Data=Calculated value\n");
    platform::PrivateProfile::ClearCache();
    CJ1850DiagSID5 *o2 = d->m_pJ1850DiagSID5;
    EXPECT_EQ(o2->m_abSupReq, (Bytes{0x05, 0x00, 0x00})); // a fresh start
    EXPECT_EQ(o2->m_bPid13Supported, 1u);
    // count is the number of data bytes this kind of answer has, or -1 when it is refused; then
    // bad is 1 and the entry stays at zero. For the layout, bit 0x20 of the third bitmap byte is
    // identifier 16 + 3 = 0x13 and bit 0x08 of the fourth is 24 + 5 = 0x1D; with both set, 0x1D
    // wins.
    struct Case {
        const char *name;
        uint8_t step;
        Bytes data;
        uint8_t id, sensor;
        Bytes bytes;
        int32_t count;
        uint32_t bad;
        uint8_t layout; // the sensor layout a complete step 1 bitmap sets
    } cases[] = {
        {"step 2, a calculated test", 1, {0x45, 0x01, 0x11, 0x80}, 0x01, 0x11, {0x80, 0, 0, 0}, 3, 0, 0},
        {"step 2, a plain test", 1, {0x45, 0x02, 0x11, 0x80}, 0x02, 0x11, {0x80, 0, 0, 0}, 1, 0, 0},
        {"step 1 bitmap", 0, {0x45, 0x00, 0x11, 0xE0, 0x00, 0x20, 0x08}, 0x00, 0x11, {0xE0, 0x00, 0x20, 0x08}, 4, 0,
         0x1D},
        {"step 1 bitmap, PID 13 only", 0, {0x45, 0x00, 0x11, 0xE0, 0x00, 0x20, 0x00}, 0x00, 0x11,
         {0xE0, 0x00, 0x20, 0x00}, 4, 0, 0x13},
        {"step 1, test id 05", 0, {0x45, 0x05, 0x11, 0xE0}, 0x00, 0x00, {0, 0, 0, 0}, -1, 1, 0},
        {"step 2, a group", 1, {0x45, 0x20, 0x11, 0xE0}, 0x00, 0x00, {0, 0, 0, 0}, -1, 1, 0},
    };
    // Each answer alone, then all of them one after another to the one ECU record, which every decode starts
    // afresh.
    for (const bool emptied : {true, false}) {
        ecus.RemoveAll();
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(emptied ? "an empty ECU list" : "the ECU's record of the answer before");
            list->RemoveAll();
            if (emptied)
                ecus.RemoveAll();
            Request(0x05, 0x686AF1, false, c.step, 4);
            const Bytes b = Stored(c.data);
            // The last argument is the frame's real length, while the buffer behind it is padded.
            // For test id 0x01 one data byte came, yet m_nCurLength is still expected to be 3.
            o2->DecodeJ1850Response(b.data(), 0x486B10, 0, uint32_t(c.data.size()));
            const ObdEcuRecord *r = ecus.FindEcu(0x486B10);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->m_nEntryCount, 1u);
            EXPECT_EQ(r->m_aEntries[0].nId, c.id);
            EXPECT_EQ(r->m_aEntries[0].nIndex, c.sensor);
            EXPECT_EQ(Bytes(r->m_aEntries[0].abData, r->m_aEntries[0].abData + 4), c.bytes);
            EXPECT_EQ(r->m_nCurLength, c.count);
            EXPECT_EQ(r->m_bInvalid, c.bad);
            EXPECT_EQ(r->m_nO2SensorPid, c.layout);
            EXPECT_EQ(r->m_pNext, nullptr);
        }
    }
    // The step 1 bitmap's layout bits.
    EXPECT_EQ(CJ1850DiagSID5::GetTestIdFormat(nullptr, 0x01), 3u);
    EXPECT_EQ(CJ1850DiagSID5::GetTestIdFormat(nullptr, 0x02), 1u);
}

TEST_F(ObdMonitorTest, OxygenSensorFramesAreFiledOverJ1850)
{
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    d->m_nDiagChannel = d->m_nActiveDiagChannel = 8;
    DiagRequestNode *n = Request(0x05, 0x686AF1, false, 0, 4);
    auto j1850 = [&](uint32_t header, Bytes data, uint32_t flags = 0) {
        list->OnDiagFrame(8, 200, header, uint8_t(data.size()), data.data(), flags);
    };
    j1850(0x686AF1, {0x05, 0x00, 0x11}, kEcho);
    j1850(0x486B10, {0x45, 0x00, 0x11, 0xE0, 0x00, 0x00, 0x00});
    j1850(0x486B10, {0x7F, 0x05, 0x12});
    j1850(0x486A10, {0x45, 0x00, 0x11, 0xE0, 0x00, 0x00, 0x00});
    // Of the four frames one gets filed as an answer: the echo goes to the request's frames, the
    // negative answer is dropped, and header 0x486A10 has 0x6A where the filed answer has 0x6B.
    EXPECT_EQ(Count(n->pRequestFrames), 1u);
    EXPECT_EQ(Count(n->pResponseFrames), 1u);
    EXPECT_EQ(d->m_abObdModeAnswered[2][7][4], 1u);
    // A functional request keeps waiting after its first answer, as more than one ECU may reply.
    EXPECT_EQ(n->bAwaitResponse, 1u);
}

TEST_F(ObdMonitorTest, AnsweredFlagsAndFilingOfEveryChannel)
{
    struct Case {
        const char *protocol;
        uint8_t channel;
        uint32_t id;
        Bytes frame;
        int row;
    } cases[] = {{"CAN - STD", 12, 0x7E8, {0x06, 0x46, 0x00, 1, 2, 3, 4}, 0},
                 {"CAN - STD", 1, 0x7E8, {0x06, 0x46, 0x00, 1, 2, 3, 4}, 0},
                 {"J1850 - 3H (VPWM)", 1, 0x486B10, {0x46, 0x00, 0x00, 1, 2, 3, 4}, 2},
                 {"J1850 - 3H (PWM)", 12, 0x416B10, {0x46, 0x00, 0x00, 1, 2, 3, 4}, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + " " + std::to_string(c.channel));
        list->RemoveAll();
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        d->m_nFunctAddr = c.id == 0x416B10 ? 0x616AF1 : 0x686AF1;
        d->m_nDiagChannel = d->m_nActiveDiagChannel = c.channel;
        DiagRequestNode *n = Request(0x06, c.row == 2 ? (c.id == 0x416B10 ? 0x616AF1 : 0x686AF1) : 0x7DF, false, 0,
                                     c.row == 2 ? 4 : 1);
        // Set by hand, as no send took place, so that the check below sees the answer clear it.
        n->bActive = 1;
        Rx(c.id, c.frame, c.channel);
        EXPECT_EQ(d->m_abObdModeAnswered[c.row][c.channel - 1][5], 1u);
        ASSERT_EQ(Count(n->pResponseFrames), 1u);
        EXPECT_EQ(n->pResponseFrames->bMessageStart, 1u);
        EXPECT_EQ(n->pResponseFrames->bSingleFrame, 1u);
        EXPECT_EQ(n->bActive, 0u);
        EXPECT_EQ(n->bDone, 1u);
    }
}

TEST_F(ObdMonitorTest, AFirstFrameOfAnotherModeIsNotFiled)
{
    DiagRequestNode *n = Request(0x06, 0x7DF, false, 0);
    // Apart from 0x47 in place of 0x46 this is the first frame of a valid two-group answer, so the
    // mode byte alone keeps it out of both the request and the table.
    Rx(0x7E8, {0x10, 0x0B, 0x47, 0x00, 0xC0, 0x00, 0x00, 0x01});
    EXPECT_EQ(Count(n->pResponseFrames), 0u);
    EXPECT_EQ(s->m_aEcuState[0].nFramesExpected, 0u);
}

TEST_F(ObdMonitorTest, OxygenSensorAnswersWithoutARequestAndOnChannelOne)
{
    // No request to take the step from: the record is made, nothing parsed.
    list->RemoveAll();
    const Bytes b = Stored({0x45, 0x00, 0x11, 0xE0, 0x00, 0x00, 0x00});
    d->m_pJ1850DiagSID5->DecodeJ1850Response(b.data(), 0x486B10, 0, 7);
    const ObdEcuRecord *r = ecus.FindEcu(0x486B10);
    ASSERT_NE(r, nullptr);
    // The 0xE0 stays uncopied, yet the record is not marked invalid: an unknown step is not
    // treated as a refused answer.
    EXPECT_EQ(r->m_aEntries[0].abData[0], 0);
    EXPECT_EQ(r->m_bInvalid, 0u);
    // An answer on channel 1 notes channel 1 as answered.
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    // The request takes channel 1 from SetUp, so the flag checked below is index 0 of the J1850
    // row.
    DiagRequestNode *n = Request(0x05, 0x686AF1, false, 0, 4);
    Rx(0x486B10, {0x45, 0x00, 0x11, 0xE0, 0x00, 0x00, 0x00}, 1);
    EXPECT_EQ(Count(n->pResponseFrames), 1u);
    EXPECT_EQ(d->m_abObdModeAnswered[2][0][4], 1u);
    EXPECT_EQ(n->bDone, 1u);
    EXPECT_EQ(n->bActive, 0u);
}
