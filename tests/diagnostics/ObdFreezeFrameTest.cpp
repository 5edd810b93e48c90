// Mode 02, freeze frames: its stored requests, its configuration section, and what its decoders make of stored
// answer records for the response view.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;

// An expected or decoded item in comparable form. The vectors' lengths take part in the
// comparison, so an expected `data` must list four bytes, zeros included, to match what Entries()
// builds.
struct Entry {
    uint8_t pid, frame;
    Bytes data;
    bool operator==(const Entry &o) const { return pid == o.pid && frame == o.frame && data == o.data; }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Entry.
// The int casts make the bytes print as numbers; a uint8_t would go out as a character.
void PrintTo(const Entry &e, std::ostream *os)
{
    *os << "{" << int(e.pid) << "/" << int(e.frame) << ":";
    for (uint8_t b : e.data)
        *os << " " << int(b);
    *os << "}";
}

// A null record gives an empty list, so a caller that must tell "no record" from "no entries" has
// to check the pointer itself. Four data bytes are copied whatever the PID's length, so unused
// ones appear as the zeros in the expected lists.
std::vector<Entry> Entries(const ObdEcuRecord *r)
{
    std::vector<Entry> out;
    for (uint32_t i = 0; r != nullptr && i < r->m_nEntryCount; ++i)
        out.push_back({r->m_aEntries[i].nId, r->m_aEntries[i].nIndex,
                       Bytes(r->m_aEntries[i].abData, r->m_aEntries[i].abData + 4)});
    return out;
}

// Lengths by PID, the section names being hexadecimal. 0C and 0D are ordinary values, 06 is longer
// than the four bytes an entry holds, and 05 and 07 reach past the message. PID 15 has two
// candidate sections with different lengths, so a case can tell which one was used. PID 98 is
// absent on purpose.
const char kInput[] = "[PID0C]\nNumOfDataBytes=2\n[PID0D]\nNumOfDataBytes=1\n[PID05]\nNumOfDataBytes=100\n"
                      "[PID06]\nNumOfDataBytes=6\n[PID07]\nNumOfDataBytes=9\n[PID15-PID1D]\nNumOfDataBytes=2\n"
                      "[PID15-PID13]\nNumOfDataBytes=1\n";

class ObdFreezeFrameTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        WriteFile(QStringLiteral("VXISODiagInput.ini"), kInput);
        // Drops cached INI contents, so that the decoders read the file just written and not one
        // from an earlier test.
        platform::PrivateProfile::ClearCache();
        s = d->m_pISODiagSID2;
        d->m_nProtocolMode = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        // The decoders store their records through this view manager pointer, so pointing it at
        // `ecus` lets the tests inspect the results directly.
        CViewMgr::GetInstance()->m_pObdEcuList = &ecus;
    }
    // The managers are singletons that outlive the fixture. The list pointer has to be cleared
    // before `ecus` is destroyed, and the selected request must not be left pointing at a node of
    // this test's request list.
    void TearDown() override
    {
        CViewMgr::GetInstance()->m_pObdEcuList = nullptr;
        d->m_bShowSelectedRecord = 0;
        d->m_pSelectedRequest = nullptr;
        d->m_nProtocolMode = 0;
        platform::TimerHost::Main().KillAllTimers();
        DiagTest::TearDown();
    }
    // Leaves one mode 02 request as the list's content. Its step decides which items the decoders
    // accept: 0 takes group PIDs with their bitmaps, 1 takes the other PIDs with their values.
    // Nodes obtained before the call are gone afterwards.
    void Step(uint8_t step)
    {
        d->m_pRequestList->RemoveAll();
        d->m_pRequestList->AddRequest(0x02, 1)->nObdStep = step;
    }
    // Pads a frame with zeros to the 11 bytes of a stored answer record, so a short initializer
    // can be handed to a decoder that expects a full record.
    static Bytes Stored(Bytes frame)
    {
        frame.resize(11, 0);
        return frame;
    }
    // `kind` is the upper half of the frame's first byte: 0x00 single, 0x10 first, 0x20
    // consecutive. The temporary from Stored() lives until the call returns, so its data pointer
    // is valid throughout.
    void Decode(Bytes frame, uint8_t kind, uint32_t id = 0x7E8) { s->DecodeCanResponse(Stored(frame).data(), id, kind); }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CISODiagSID2 *s = nullptr;
    CObdEcuRespList ecus;
};

} // namespace

TEST_F(ObdFreezeFrameTest, TheStepOneRequestOfAFreshStart)
{
    EXPECT_EQ(s->m_abSupReq, (Bytes{0x02, 0x00, 0x00}));
    EXPECT_EQ(s->m_abPidReq, (Bytes{0x02}));
    EXPECT_EQ(s->m_nRequestKind, 0u);
    WriteFile(QStringLiteral("VXISODiagConfig.ini"), "[SID02]\nDefRange=20\nDefFrameID=01\n");
    platform::PrivateProfile::ClearCache();
    // A new object is needed because the defaults are read at construction. The configured text is
    // hexadecimal: "20" becomes 0x20.
    const CISODiagSID2 other;
    EXPECT_EQ(other.m_abSupReq, (Bytes{0x02, 0x20, 0x01}));
    EXPECT_EQ(other.m_strServiceIdText, QStringLiteral("02 - "));
    EXPECT_EQ(other.m_strServiceName, QStringLiteral("Request powertrain freeze frame data"));
}

TEST_F(ObdFreezeFrameTest, TheConfigurationSectionKeepsTheStepOneRequestAndTesterPresent)
{
    const QString path = FilePath(QStringLiteral("ff.cfg"));
    // The service byte is followed by pairs of PID and frame number, here 00/01 and 20/02.
    s->m_abSupReq = {0x02, 0x00, 0x01, 0x20, 0x02};
    s->m_abPidReq = {0x02, 0x0C, 0x00};
    s->m_bTesterPresent = 1;
    s->SaveConfig(path);
    // Every saved member gets a different value before loading, so a match afterwards can only
    // come from the file. The PID request is changed too, to show that loading leaves it alone.
    s->m_abSupReq = {0x02};
    s->m_abPidReq = {0x02, 0x0D, 0x01};
    s->m_bTesterPresent = 0;
    platform::PrivateProfile::ClearCache();
    s->LoadConfig(path);
    EXPECT_EQ(s->m_abSupReq, (Bytes{0x02, 0x00, 0x01, 0x20, 0x02}));
    EXPECT_EQ(s->m_abPidReq, (Bytes{0x02, 0x0D, 0x01})); // not in the file
    EXPECT_EQ(s->m_bTesterPresent, 1u);
    // More identifiers than three pairs: the first three pairs.
    WriteFile(QStringLiteral("many.cfg"), "[ISO_DIAG_SID2]\nNumOfSupIds=12\nSupID0=0\nSupID1=1\nSupID2=20\nSupID3=2\n"
                                          "SupID4=40\nSupID5=3\nSupID6=60\nSupID7=4\n");
    platform::PrivateProfile::ClearCache();
    s->LoadConfig(FilePath(QStringLiteral("many.cfg")));
    // One service byte and three pairs make seven bytes; the fourth pair, 60/4, is dropped
    // although the count announces 12 identifiers.
    EXPECT_EQ(s->m_abSupReq, (Bytes{0x02, 0x00, 0x01, 0x20, 0x02, 0x40, 0x03}));
    // This file has no tester present entry, so loading resets the 1 left by the previous load
    // instead of keeping it.
    EXPECT_EQ(s->m_bTesterPresent, 0u);
}

TEST_F(ObdFreezeFrameTest, TheDecoders)
{
    struct Case {
        const char *name;
        uint8_t step;
        std::vector<std::pair<Bytes, uint8_t>> frames; // kind 0xFF: a J1850 answer
        std::vector<Entry> entries;
        // Expected m_bInvalid: 1 where an item does not fit the request's step, in which case no
        // entry is stored.
        uint32_t bad;
    } cases[] = {
        {"a single-frame value with fill bytes", 1, {{{0x05, 0x42, 0x0C, 0x00, 0x1A, 0xF8, 0xAA, 0xAA}, 0x00}},
         {{0x0C, 0x00, {0x1A, 0xF8, 0, 0}}}, 0},
        {"two items of one single frame", 1, {{{0x07, 0x42, 0x0D, 0x01, 0x32, 0x0C, 0x02, 0x1A}, 0x00}},
         {{0x0D, 0x01, {0x32, 0, 0, 0}}, {0x0C, 0x02, {0x1A, 0, 0, 0}}}, 0},
        {"a step 1 bitmap", 0, {{{0x07, 0x42, 0x00, 0x00, 0xBE, 0x1F, 0xA8, 0x13}, 0x00}},
         {{0x00, 0x00, {0xBE, 0x1F, 0xA8, 0x13}}}, 0},
        // Two bitmaps in one answer: each group PID's item ends after its four bytes.
        {"two step 1 bitmaps of a first and a consecutive frame",
         0,
         {{{0x10, 0x0D, 0x42, 0x00, 0x00, 0xBE, 0x1F, 0xA8}, 0x10}, {{0x21, 0x13, 0x20, 0x00, 0x80, 0x00, 0x00, 0x01}, 0x20}},
         {{0x00, 0x00, {0xBE, 0x1F, 0xA8, 0x13}}, {0x20, 0x00, {0x80, 0x00, 0x00, 0x01}}},
         0},
        {"a step 1 item that is no group PID", 0, {{{0x07, 0x42, 0x05, 0x00, 0xBE, 0x1F, 0xA8, 0x13}, 0x00}}, {}, 1},
        {"a step 2 item that is a group PID", 1, {{{0x05, 0x42, 0x20, 0x00, 0x1A, 0xF8}, 0x00}}, {}, 1},
        {"a first frame and two consecutive frames of two items",
         1,
         {{{0x10, 0x08, 0x42, 0x0C, 0x00, 0x1A, 0xF8, 0x0D}, 0x10}, {{0x21, 0x00, 0x32, 0xAA, 0xAA, 0xAA, 0xAA}, 0x20}},
         {{0x0C, 0x00, {0x1A, 0xF8, 0, 0}}, {0x0D, 0x00, {0x32, 0, 0, 0}}},
         0},
        {"a PID of six bytes keeps four and the next item follows",
         1,
         {{{0x10, 0x0C, 0x42, 0x06, 0x00, 1, 2, 3}, 0x10}, {{0x21, 4, 5, 6, 0x0D, 0x00, 0x32}, 0x20}},
         {{0x06, 0x00, {1, 2, 3, 4}}, {0x0D, 0x00, {0x32, 0, 0, 0}}},
         0},
        {"an oxygen-sensor PID takes the $1D length", 1, {{{0x05, 0x42, 0x15, 0x00, 0x11, 0x22}, 0x00}},
         {{0x15, 0x00, {0x11, 0x22, 0, 0}}}, 0},
        {"a J1850 value", 1, {{{0x42, 0x0C, 0x01, 0x1A, 0xF8}, 0xFF}}, {{0x0C, 0x01, {0x1A, 0xF8, 0, 0}}}, 0},
        {"a J1850 bitmap", 0, {{{0x42, 0x20, 0x00, 0x80, 0, 0, 1}, 0xFF}}, {{0x20, 0x00, {0x80, 0, 0, 1}}}, 0},
        {"a J1850 group PID in step 2", 1, {{{0x42, 0x40, 0x00, 0x80}, 0xFF}}, {}, 1},
        {"another frame kind", 1, {{{0x05, 0x42, 0x0C, 0x00, 0x1A, 0xF8}, 0x30}}, {}, 0},
        // A PID the INI file gives no length: its item is its PID and frame alone, the next byte the next PID.
        {"a PID without a length in a single frame", 1, {{{0x06, 0x42, 0x98, 0x00, 0x0D, 0x00, 0x32}, 0x00}},
         {{0x98, 0x00, {0, 0, 0, 0}}, {0x0D, 0x00, {0x32, 0, 0, 0}}}, 0},
        {"a PID without a length in a first frame",
         1,
         {{{0x10, 0x0A, 0x42, 0x98, 0x01, 0x0D, 0x02, 0x32}, 0x10}, {{0x21, 0x0C, 0x03, 0x1A, 0xF8, 0xAA, 0xAA}, 0x20}},
         {{0x98, 0x01, {0, 0, 0, 0}}, {0x0D, 0x02, {0x32, 0, 0, 0}}, {0x0C, 0x03, {0x1A, 0xF8, 0, 0}}},
         0},
        {"a J1850 PID without a length", 1, {{{0x42, 0x98, 0x04, 0x55}, 0xFF}}, {{0x98, 0x04, {0, 0, 0, 0}}}, 0},
        // (13 + 1) mod 7 = 0: the last consecutive frame is a full one of seven bytes.
        {"an answer whose last consecutive frame is full",
         1,
         {{{0x10, 0x0D, 0x42, 0x0C, 0x00, 0x1A, 0xF8, 0x06}, 0x10}, {{0x21, 0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}, 0x20}},
         {{0x0C, 0x00, {0x1A, 0xF8, 0, 0}}, {0x06, 0x01, {0x11, 0x22, 0x33, 0x44}}},
         0},
    };
    // Trace of the split item: length 0x08 covers 42, 0C 00 1A F8 and 0D in the first frame, then
    // 00 32 in the next. PID 0D is thus completed across the frame border, and the AA fill bytes
    // lie beyond the eight and are ignored.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Consecutive frames add to an existing record, so a record left by the previous case
        // would mix into this one.
        ecus.RemoveAll();
        Step(c.step);
        for (const auto &[frame, kind] : c.frames) {
            // 0xFF is this table's own marker and never reaches a decoder. A J1850 answer has no
            // length byte in front; it starts at the 0x42, and one item is taken from it.
            if (kind == 0xFF)
                s->DecodeJ1850Response(Stored(frame).data(), 0x7E8);
            else
                Decode(frame, kind);
        }
        const ObdEcuRecord *r = ecus.FindEcu(0x7E8);
        // An unhandled frame kind creates no record at all, unlike a refused item, which leaves a
        // record marked invalid.
        if (c.frames.front().second == 0x30) {
            EXPECT_EQ(r, nullptr);
            continue;
        }
        // Must be an ASSERT: Entries() accepts null, but the m_bInvalid check below dereferences
        // the record.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(Entries(r), c.entries);
        EXPECT_EQ(r->m_bInvalid, c.bad);
    }
}

TEST_F(ObdFreezeFrameTest, TheDecodersReadOnlyTheMessage)
{
    // These frames are written out to all 11 bytes and passed without padding, so the bytes after
    // the message are nonzero and would show up in an entry if they were read.
    struct Case {
        const char *name;
        Bytes frame;
        bool j1850;
        std::vector<Entry> entries;
    } cases[] = {
        // PCI 0F claims 15 bytes: only 7 are read, the record's later bytes never.
        {"single frame PCI 0F", {0x0F, 0x42, 0x0D, 0x00, 0x32, 0x0C, 0x00, 0x1A, 0x0D, 0x01, 0x77}, false,
         {{0x0D, 0x00, {0x32, 0, 0, 0}}, {0x0C, 0x00, {0x1A, 0, 0, 0}}}},
        // An INI length of 100: the item's bytes stop at the message end.
        {"an INI length of 100", {0x06, 0x42, 0x05, 0x00, 1, 2, 3, 0x44, 0x55, 0x66, 0x77}, false,
         {{0x05, 0x00, {1, 2, 3, 0}}}},
        {"an INI length of 100 over J1850", {0x42, 0x05, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}, true,
         {{0x05, 0x00, {1, 2, 3, 4}}}},
        // A J1850 answer with a length of 9: the item would end past the 11 stored bytes.
        {"a J1850 length of 9", {0x42, 0x07, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}, true, {{0x07, 0x00, {1, 2, 3, 4}}}},
    };
    Step(1);
    // With PCI 0F the seven bytes are 42, 0D 00 32 and 0C 00 1A. PID 0C wants two bytes but gets
    // the one left, and 0D 01 77 must not become a third entry. With PCI 06 and length 100, three
    // data bytes remain, so the fourth stays 0 rather than 0x44.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ecus.RemoveAll();
        if (c.j1850)
            s->DecodeJ1850Response(c.frame.data(), 0x486B10);
        else
            s->DecodeCanResponse(c.frame.data(), 0x7E8, 0x00);
        const ObdEcuRecord *r = ecus.FindEcu(c.j1850 ? 0x486B10 : 0x7E8);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(Entries(r), c.entries);
    }
    // Consecutive frames without a record, and without an open view, decode nothing.
    ecus.RemoveAll();
    // There is no first frame before it, hence no record to continue, and the decoder must not
    // create one.
    Decode({0x21, 0x0C, 0x00, 1, 2}, 0x20);
    EXPECT_EQ(ecus.GetHead(), nullptr);
    CViewMgr::GetInstance()->m_pObdEcuList = nullptr;
    Decode({0x05, 0x42, 0x0C, 0x00, 0x1A, 0xF8}, 0x00);
    s->DecodeJ1850Response(Stored({0x42, 0x0C, 0x01, 0x1A, 0xF8}).data(), 0x7E8);
    CViewMgr::GetInstance()->m_pObdEcuList = &ecus;
    // Looks at `ecus` itself, which was detached during the two calls, so both must have returned
    // without storing anything.
    EXPECT_EQ(ecus.GetHead(), nullptr);
}

TEST_F(ObdFreezeFrameTest, ASelectedRequestAddsToItsRecords)
{
    Step(1);
    Decode({0x05, 0x42, 0x0C, 0x00, 0x1A, 0xF8}, 0x00);
    d->m_bShowSelectedRecord = 1;
    // The flag and the pointer to the current request are both set before the next answer; the
    // single frame then appends to the record instead of replacing it.
    d->m_pSelectedRequest = d->m_pRequestList->GetCurrent();
    Decode({0x04, 0x42, 0x0D, 0x00, 0x32}, 0x00);
    EXPECT_EQ(Entries(ecus.FindEcu(0x7E8)),
              (std::vector<Entry>{{0x0C, 0x00, {0x1A, 0xF8, 0, 0}}, {0x0D, 0x00, {0x32, 0, 0, 0}}}));
    // A J1850 answer starts its record afresh even while the view shows a selected request.
    s->DecodeJ1850Response(Stored({0x42, 0x0C, 0x01, 0x1A, 0xF8}).data(), 0x486B10);
    s->DecodeJ1850Response(Stored({0x42, 0x0D, 0x02, 0x34}).data(), 0x486B10);
    // Only the second J1850 answer remains; 0C/01 was discarded when 0D/02 arrived.
    EXPECT_EQ(Entries(ecus.FindEcu(0x486B10)), (std::vector<Entry>{{0x0D, 0x02, {0x34, 0, 0, 0}}}));
    // Clearing the flag is enough to end the appending, even with the selected request still set:
    // the two CAN entries give way to the single new one.
    d->m_bShowSelectedRecord = 0;
    Decode({0x04, 0x42, 0x0D, 0x00, 0x33}, 0x00);
    EXPECT_EQ(Entries(ecus.FindEcu(0x7E8)), (std::vector<Entry>{{0x0D, 0x00, {0x33, 0, 0, 0}}}));
}

TEST_F(ObdFreezeFrameTest, TheItemParserTakesNoNullRecordOrBytes)
{
    // PID 0D is no group PID, so step 1 is needed for the last call to be accepted.
    Step(1);
    const uint8_t bytes[3] = {0x0D, 0x00, 0x32};
    s->StoreItemBytes(bytes, nullptr, 3);
    ObdEcuRecord *r = ecus.AddEcu(0x7E8);
    s->StoreItemBytes(nullptr, r, 3);
    EXPECT_EQ(r->m_nEntryCount, 0u);
    // The same bytes and length with both pointers valid do store an entry, which shows that the
    // count of 0 before came from the null pointer and not from the data.
    s->StoreItemBytes(bytes, r, 3);
    EXPECT_EQ(r->m_nEntryCount, 1u);
}
