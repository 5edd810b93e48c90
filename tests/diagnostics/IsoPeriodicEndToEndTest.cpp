// ReadDataByPeriodicIdentifier and ResponseOnEvent against the simulator's ECUs: requests whose answers keep
// coming, stored under the one request until the next is sent.
#include "IsoDeviceSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {
using Bytes = std::vector<uint8_t>;
class IsoPeriodicEndToEnd : public diag_test::IsoDeviceTest {
protected:
    bool RunFor(uint32_t ms, const std::function<bool()> &done)
    {
        for (uint32_t t = 0; t < ms && !done(); t += 50) {
            sim->advance(50);
            Settle();
        }
        return done();
    }
    // The records of each periodic message by ECU and identifier (the identifier after 6A).
    static std::map<std::pair<uint32_t, uint8_t>, int> Messages(const DiagFrameRecord *r)
    {
        std::map<std::pair<uint32_t, uint8_t>, int> out;
        for (; r != nullptr; r = r->pNext) {
            if (r->bMessageStart == 0)
                continue;
            const bool first = (r->abData[0] & 0xF0) == 0x10;
            if (r->abData[first ? 2 : 1] == 0x6A && r->nLength > uint32_t(first ? 3 : 2))
                ++out[{r->nIdentifier, r->abData[first ? 3 : 2]}];
        }
        return out;
    }
    // The message counter of the E2 chain of an ECU: the first byte after 6A E2 in its first frame.
    static int E2Counter(const DiagFrameRecord *r, uint32_t ecu)
    {
        for (; r != nullptr; r = r->pNext)
            if (r->nIdentifier == ecu && r->abData[0] == 0x10 && r->abData[2] == 0x6A && r->abData[3] == 0xE2)
                return r->abData[4];
        return -1;
    }
};
} // namespace

TEST_F(IsoPeriodicEndToEnd, EachIdentifierAndEcuKeepsOneChainWithTheLatestCounter)
{
    ASSERT_TRUE(sim->runScript("periodic-format ECM 1\nperiodic-format TCM 1\n"
                               "periodic-data ECM E2 = count 01 02 03 04 05 06 07 08 09\n")
                    .empty());
    Address();
    CISODiagSID2A *s = d->m_pISODiagSID2A;
    s->Settings().SetValue("TransmissionMode", 0x03);
    s->Settings().Find("PeriodicRecordDataId")->text = QStringLiteral("E1 E2");
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    for (bool physical : {true, false}) {
        DiagRequestNode *n = Send(s, physical);
        ASSERT_NE(n, nullptr);
        const bool tenMessages = RunFor(3000, [&] { return E2Counter(n->pResponseFrames, 0x7E8) >= 10; });
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr && !tenMessages; r = r->pNext)
            ADD_FAILURE() << std::hex << r->nIdentifier << " " << int(r->abData[0]) << " " << int(r->abData[1]) << " "
                          << int(r->abData[2]) << " " << int(r->abData[3]) << " " << int(r->abData[4]);
        ASSERT_TRUE(tenMessages) << physical;
        // The positive answer 6A ended a physical request; its periodic messages are its follow-ups.
        EXPECT_EQ(n->bAwaitResponse, physical ? 0u : 1u);
        EXPECT_TRUE(n->TakesAnswers());
        for (const auto &[key, count] : Messages(n->pResponseFrames))
            EXPECT_EQ(count, 1) << std::hex << key.first << " " << int(key.second);
        EXPECT_EQ(Messages(n->pResponseFrames).count({0x7E8, 0xE1}), 1u);
        // The ECM's E2 chain: its first frame and its consecutive frame. The answer began with the single frame
        // 6A, so the tester's flow control is not an answer record.
        const DiagFrameRecord *ff = n->pResponseFrames;
        while (ff != nullptr && !(ff->nIdentifier == 0x7E8 && ff->abData[0] == 0x10))
            ff = ff->pNext;
        ASSERT_NE(ff, nullptr);
        ASSERT_NE(ff->pNext, nullptr);
        EXPECT_EQ(ff->pNext->abData[0], 0x21);
        EXPECT_EQ(ff->pNext->nIdentifier, 0x7E8u);
        EXPECT_EQ(ff->pNext->abData[1], 0x04);
        size_t records = 0;
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
            ++records;
        RunFor(300, [] { return false; });
        size_t after = 0;
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
            ++after;
        EXPECT_EQ(after, records); // more messages, no more records
        if (!physical) {
            EXPECT_EQ(Messages(n->pResponseFrames).count({0x7E9, 0xE1}), 1u); // the other ECU's own record
        }
        // 2A 04 stops the messages and ends the wait; the records stay as they were.
        s->Settings().SetValue("TransmissionMode", 0x04);
        s->RebuildRequest();
        DiagRequestNode *stop = Send(s, physical);
        ASSERT_TRUE(RunFor(200, [&] { return stop->pResponseFrames != nullptr; }));
        EXPECT_EQ(n->bAwaitResponse, 0u);
        const int counter = E2Counter(n->pResponseFrames, 0x7E8);
        RunFor(500, [] { return false; });
        EXPECT_EQ(E2Counter(n->pResponseFrames, 0x7E8), counter);
        s->Settings().SetValue("TransmissionMode", 0x03);
        s->RebuildRequest();
    }
}

TEST_F(IsoPeriodicEndToEnd, EventAnswersAreStoredUnderTheOneRequestUntilTheNext)
{
    Address();
    CISODiagSID86 *s = d->m_pISODiagSID86;
    s->Settings().SetValue("EventWindowTime", 0x0A);
    s->Settings().Find("ServiceToRespondToRecord")->text = QStringLiteral("22 F1 90");
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    DiagRequestNode *n = Send(s);
    auto vinAnswers = [&] {
        int k = 0;
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
            k += r->abData[0] == 0x10 && r->abData[2] == 0x62 ? 1 : 0;
        return k;
    };
    ASSERT_TRUE(RunFor(7000, [&] { return vinAnswers() >= 3; }));
    EXPECT_EQ(n->pResponseFrames->abData[1], 0xC6);
    // C6 ended the request; the event answers are its follow-ups.
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bTakesFollowUps, 1u);
    // The next request ends it: later answers are not stored under it.
    ASSERT_NE(Send(d->m_pISODiagSID22), n);
    const int before = vinAnswers();
    RunFor(2500, [] { return false; });
    EXPECT_EQ(vinAnswers(), before);
    EXPECT_EQ(n->bAwaitResponse, 0u);
}
