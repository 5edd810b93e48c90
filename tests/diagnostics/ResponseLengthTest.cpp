// The response-length correction of padded response frames: one answering ECU, several ECUs, real answers.
#include "DiagTestSupport.h"
#include "RecordingServices.h"

#include "app/AppSettings.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/iso/IsoServices.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace {

using Bytes = std::vector<uint8_t>;

class ResponseLength : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        list = d->m_pRequestList;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        t.Install(d->m_pISODiagSID22);
        accept = [](const DiagRequestNode *n, uint32_t id) { return CCanDiagServs::IsGmUsdtResponseId(n, id); };
        diag_test::StoreEveryAnswer(t.log, [this](const DiagRequestNode *n, uint32_t id) { return accept(n, id); });
    }
    void TearDown() override
    {
        d->m_nProtocolMode = 0;
        d->m_bPhysicalRequest = 0;
        DiagTest::TearDown();
    }
    DiagRequestNode *Request(uint32_t id, bool physical)
    {
        d->m_bPhysicalRequest = physical ? 1 : 0;
        DiagRequestNode *n = list->AddRequest(0x22, 1);
        n->nChannel = 1;
        n->nRequestId = id;
        n->bPhysical = physical ? 1 : 0;
        return n;
    }
    void Frame(uint32_t id, const Bytes &data, uint8_t channel = 1)
    {
        Bytes copy = data;
        list->OnDiagFrame(channel, 0, id, uint8_t(copy.size()), copy.data(), 0);
    }
    static Bytes Padded(Bytes data)
    {
        data.resize(8, 0xAA);
        return data;
    }
    static std::vector<uint32_t> Lengths(const DiagRequestNode *n)
    {
        std::vector<uint32_t> out;
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
            out.push_back(r->nLength);
        return out;
    }
    // A first frame of `total` bytes and the consecutive frames that carry the rest, each padded to 8.
    static std::vector<Bytes> Segmented(uint32_t total)
    {
        std::vector<Bytes> frames = {{uint8_t(0x10 | (total >> 8)), uint8_t(total), 0x62, 0xF1, 0x90, 1, 2, 3}};
        int remaining = int(total) - 6;
        for (uint8_t sn = 1; remaining > 0; ++sn, remaining -= 7) {
            Bytes cf = {uint8_t(0x20 | (sn & 0x0F))};
            for (int i = 0; i < 7; ++i)
                cf.push_back(i < remaining ? uint8_t(0x40 + i) : 0xAA);
            frames.push_back(cf);
        }
        return frames;
    }
    void WritePadding(const char *value)
    {
        QFile f{AppIniFilePath()};
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[PAD_RESP]\nResponsePadding=") + value + "\n");
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CDiagRequestList *list = nullptr;
    diag_test::RecordingTable t;
    // Which frames the handler stores for a request (default: the answers of its ECU).
    std::function<bool(const DiagRequestNode *, uint32_t)> accept;
};

} // namespace

TEST_F(ResponseLength, OneEcuShortensTheLastFrameOfEachMessage)
{
    struct Case {
        const char *what;
        uint32_t total; // 0: the single frame 03 62 F1 90
        uint32_t lastLength;
        size_t frames;
    };
    const Case cases[] = {
        {"single frame", 0, 4, 1},
        {"first frame 20", 20, 8, 3},
        {"first frame 16", 16, 4, 3},
        {"first frame 13", 13, 1 + 7, 2},
        {"first frame 14", 14, 2, 3},
        {"first frame 120 (the sequence wraps)", 120, 3, 18},
        {"first frame 0x123", 0x123, 1 + 0x123 - 6 - 7 * 40, 42},
    };
    for (const Case &c : cases) {
        list->RemoveAll();
        DiagRequestNode *n = Request(0x7E0, true);
        const std::vector<Bytes> frames =
            c.total == 0 ? std::vector<Bytes>{Padded({0x03, 0x62, 0xF1, 0x90})} : Segmented(c.total);
        ASSERT_EQ(frames.size(), c.frames) << c.what;
        for (const Bytes &f : frames)
            Frame(0x7E8, f);
        std::vector<uint32_t> expected(c.frames, 8);
        expected.back() = c.lastLength;
        EXPECT_EQ(Lengths(n), expected) << c.what;
        if (c.total == 120) {
            EXPECT_EQ(n->pResponseFramesTail->abData[0], 0x21);
        }
        EXPECT_EQ(n->bFramesCounted, 0u) << c.what;
        EXPECT_EQ(n->nFramesToCome, 0u) << c.what;
        // One answering ECU keeps no list of answering ECUs.
        EXPECT_TRUE(d->m_astrRequestTexts.isEmpty()) << c.what;
        EXPECT_EQ(d->m_nRequestListWord, 0u) << c.what;
    }
}

TEST_F(ResponseLength, OneEcuCountsEveryMessageAfresh)
{
    DiagRequestNode *n = Request(0x7E0, true);
    // A single frame of seven bytes is one frame: the next message is still corrected.
    Frame(0x7E8, {0x07, 0x62, 0xF1, 0x90, 1, 2, 3, 4});
    Frame(0x7E8, Padded({0x03, 0x62, 0xF1, 0x90}));
    // A pending answer and its final answer; a flow-control frame from the ECU's identifier counts nothing.
    Frame(0x7E8, Padded({0x03, 0x7F, 0x22, 0x78}));
    Frame(0x7E8, Padded({0x30, 0x00, 0x00}));
    Frame(0x7E8, Padded({0x04, 0x62, 0xF1, 0x90, 0x11}));
    // A short frame whose control byte announces seven bytes keeps its length: the correction only shortens.
    Frame(0x7E8, {0x07, 0x62, 0xF1, 0x90, 1});
    EXPECT_EQ(Lengths(n), (std::vector<uint32_t>{8, 4, 4, 8, 5, 5}));
    // A consecutive frame past the announced ones: the frames to come stay at 0.
    Frame(0x7E8, {0x21, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(n->nFramesToCome, 0u);
    Frame(0x7E8, Padded({0x03, 0x62, 0xF1, 0x90}));
    EXPECT_EQ(n->pResponseFramesTail->nLength, 4u);
    // A first frame too short to be one announces no consecutive frame to shorten.
    Frame(0x7E8, {0x10, 0x05, 0x62, 0xF1, 0x90, 1, 2, 3});
    Frame(0x7E8, {0x20, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(n->pResponseFramesTail->nLength, 8u);
}

TEST_F(ResponseLength, OnlyTheRecordOfThisFrameIsCorrected)
{
    const DiagRequestNode *taker = nullptr;
    accept = [&](const DiagRequestNode *n, uint32_t id) {
        return n == taker && CCanDiagServs::IsGmUsdtResponseId(n, id);
    };
    DiagRequestNode *older = Request(0x7E0, true);
    taker = older;
    for (const Bytes &f : Segmented(16))
        Frame(0x7E8, f);
    ASSERT_EQ(Lengths(older), (std::vector<uint32_t>{8, 8, 4}));
    // The older request still waits and counts a message whose last frame would be its last record.
    DiagRequestNode *newer = Request(0x7E0, true);
    older->bAwaitResponse = 1;
    older->pResponseFramesTail->nLength = 8;
    older->bFramesCounted = 1;
    older->nFramesToCome = 1;
    older->nLastFramePci = 0x22;
    older->nLastFrameBytes = 3;
    taker = newer;
    Frame(0x7E8, Padded({0x03, 0x62, 0xF1, 0x90}));
    EXPECT_EQ(Lengths(older), (std::vector<uint32_t>{8, 8, 8}));
    EXPECT_EQ(older->nFramesToCome, 1u);
    EXPECT_EQ(older->bFramesCounted, 1u);
    EXPECT_EQ(Lengths(newer), (std::vector<uint32_t>{4}));
    // Another channel, or an identifier that is no answer to the request: as received.
    list->RemoveAll();
    accept = [](const DiagRequestNode *, uint32_t) { return true; };
    DiagRequestNode *n = Request(0x7E0, true);
    Frame(0x7E8, Padded({0x03, 0x62, 0xF1, 0x90}), 2);
    Frame(0x7E9, Padded({0x03, 0x62, 0xF1, 0x90}));
    EXPECT_EQ(Lengths(n), (std::vector<uint32_t>{8, 8}));
}

TEST_F(ResponseLength, ThePaddingSettingIsReadForEveryFrame)
{
    DiagRequestNode *n = Request(0x7E0, true);
    WritePadding("0");
    Frame(0x7E8, Padded({0x03, 0x62, 0xF1, 0x90}));
    for (const Bytes &f : Segmented(16))
        Frame(0x7E8, f);
    EXPECT_EQ(Lengths(n), (std::vector<uint32_t>{8, 8, 8, 8}));
    WritePadding("1");
    Frame(0x7E8, Padded({0x03, 0x62, 0xF1, 0x90}));
    EXPECT_EQ(n->pResponseFramesTail->nLength, 4u);
    WritePadding("0");
    Frame(0x7E8, Padded({0x03, 0x62, 0xF1, 0x90}));
    EXPECT_EQ(n->pResponseFramesTail->nLength, 8u);
}

TEST_F(ResponseLength, SeveralEcusAreCorrectedEachOnItsOwnMessages)
{
    DiagRequestNode *n = Request(0x7DF, false);
    Frame(0x7E8, Padded({0x03, 0x62, 0xF1, 0x90}));
    Frame(0x7E9, Padded({0x04, 0x62, 0xF1, 0x90, 0x01}));
    EXPECT_EQ(Lengths(n), (std::vector<uint32_t>{4, 5}));
    EXPECT_EQ(d->m_astrRequestTexts, QStringList({"7e8", "7e9"}));
    EXPECT_EQ(n->bFramesCounted, 0u); // the message is complete: the next one is counted afresh
    EXPECT_EQ(d->m_nRequestListWord, 0u);

    // A segmented answer of 7E8 with single frames of 7E9 between its frames.
    list->RemoveAll();
    n = Request(0x7DF, false);
    const std::vector<Bytes> seg = Segmented(16);
    Frame(0x7E9, Padded({0x03, 0x62, 0xF1, 0x90}));
    Frame(0x7E8, seg[0]);
    Frame(0x7E9, Padded({0x05, 0x62, 0xF1, 0x90, 1, 2}));
    Frame(0x7E8, seg[1]);
    Frame(0x7E9, Padded({0x03, 0x7F, 0x22, 0x31}));
    Frame(0x7E8, seg[2]);
    Frame(0x7EA, Padded({0x02, 0x62, 0xF1}));
    EXPECT_EQ(Lengths(n), (std::vector<uint32_t>{4, 8, 6, 8, 4, 4, 3}));
    EXPECT_EQ(d->m_astrRequestTexts, QStringList({"7e9", "7e8", "7ea"}));
    EXPECT_EQ(d->m_nRequestListWord, 0u);
    // A new request starts the answering ECUs afresh.
    Request(0x7DF, false);
    EXPECT_TRUE(d->m_astrRequestTexts.isEmpty());
}

TEST_F(ResponseLength, LongAnswersOfTwoEcusInterleavedFrameByFrame)
{
    // 7E8 answers 0x123 bytes (42 frames, the sequence wrapping twice), 7E9 16 bytes (3 frames), their frames
    // alternating; then 7E8 answers again with a single frame. Each ECU's last frame is shortened, nothing else.
    DiagRequestNode *n = Request(0x7DF, false);
    const std::vector<Bytes> a = Segmented(0x123), b = Segmented(16);
    std::vector<uint32_t> expected;
    for (size_t i = 0; i < a.size(); ++i) {
        Frame(0x7E8, a[i]);
        expected.push_back(i + 1 == a.size() ? 1 + 0x123 - 6 - 7 * 40 : 8);
        if (i < b.size()) {
            Frame(0x7E9, b[i]);
            expected.push_back(i + 1 == b.size() ? 4 : 8); // 6 + 7 + 3
        }
    }
    Frame(0x7E8, Padded({0x02, 0x62, 0xF1}));
    expected.push_back(3);
    Frame(0x7E9, Padded({0x04, 0x62, 0xF1, 0x90, 0x05}));
    expected.push_back(5);
    // 7E9's next answer loses its last frame; the one after it is counted afresh, not on top of what was missing.
    Frame(0x7E9, b[0]);
    Frame(0x7E9, b[1]);
    expected.insert(expected.end(), {8, 8});
    for (const Bytes &f : b)
        Frame(0x7E9, f);
    expected.insert(expected.end(), {8, 8, 4});
    EXPECT_EQ(Lengths(n), expected);
    EXPECT_EQ(d->m_astrRequestTexts, QStringList({"7e8", "7e9"}));
    EXPECT_EQ(d->m_nRequestListWord, 0u);
    EXPECT_EQ(n->bFramesCounted, 0u);
}

TEST_F(ResponseLength, RealAnswersOfTwoEcus)
{
    QFile log(QStringLiteral(TAVORLIN_TESTDATA_DIR "/css_kona_ev_uds_7EC_7BB.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QRegularExpression line(QStringLiteral("^\\(\\S+\\) \\S+ ([0-9A-F]{3})#([0-9A-F]*)$"));
    int messages7BB = 0, messages7EC = 0;
    DiagRequestNode *n = nullptr;
    while (!log.atEnd()) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(log.readLine()).trimmed());
        ASSERT_TRUE(m.hasMatch());
        const uint32_t id = m.captured(1).toUInt(nullptr, 16);
        const QByteArray bytes = QByteArray::fromHex(m.captured(2).toLatin1());
        const Bytes data(bytes.begin(), bytes.end());
        if ((data[0] & 0xF0) == 0x10) {
            // Each answer follows its own physical request (the log holds none of the requests).
            if (n != nullptr) {
                EXPECT_EQ(n->pResponseFramesTail->nLength, n->pResponseFramesTail->nIdentifier == 0x7BB ? 5u : 8u);
            }
            n = Request(id == 0x7BB ? 0x3BB : 0x7E4, true);
            d->m_nUsdtRespId = id;
            ++(id == 0x7BB ? messages7BB : messages7EC);
        }
        ASSERT_NE(n, nullptr);
        Frame(id, data);
    }
    ASSERT_NE(n, nullptr);
    EXPECT_GT(messages7BB, 50);
    EXPECT_GT(messages7EC, 50);
    // Every 38-byte answer of 0x7BB ends in a consecutive frame of 5 bytes, every 62-byte answer of 0x7EC in 8.
    // An answer cut short in the log (the log ends with a first frame, and a few answers lost frames) keeps its
    // lengths as received.
    int complete = 0;
    for (DiagRequestNode *r = list->m_pHead; r != nullptr; r = r->pNext) {
        const size_t frames = r->nRequestId == 0x3BB ? 6 : 9;
        std::vector<uint32_t> expected(std::min(frames, Lengths(r).size()), 8);
        if (expected.size() == frames) {
            ++complete;
            if (r->nRequestId == 0x3BB)
                expected.back() = 5;
        }
        ASSERT_EQ(Lengths(r), expected) << std::hex << r->nRequestId << " " << std::dec << r->nSequence;
    }
    EXPECT_GT(complete, 250);
}

TEST(ResponseLengthCounting, TheTwoFormsOfTheFrameCountAndTheLastControlByte)
{
    struct Case {
        std::vector<uint8_t> first; // the record's first bytes
        bool oneEcu;
        uint32_t before; // frames to come before
        uint32_t toCome, lastBytes, lastPci;
    };
    const Case cases[] = {
        {{0x03}, true, 9, 1, 3, 0x03},        {{0x07}, true, 0, 1, 7, 0x07},
        {{0x07}, false, 4, 1, 7, 0x07},       {{0x10, 0x08}, false, 4, 6, 2, 0x25},
        {{0x10, 0x14}, true, 5, 3, 7, 0x22},  {{0x10, 0x14}, false, 1, 4, 7, 0x23},
        {{0x10, 0x78}, true, 0, 18, 2, 0x21}, {{0x11, 0x00}, true, 0, 37, 5, 0x24},
        {{0x10, 0x07}, false, 2, 1, 1, 0x20}, {{0x10, 0x05}, true, 0, 1, 7, 0x20},
    };
    for (const Case &c : cases) {
        DiagRequestNode node;
        DiagFrameRecord record;
        record.Fill(0x7E8, uint32_t(c.first.size()), c.first.data());
        node.pResponseFrames = node.pResponseFramesTail = &record;
        node.nFramesToCome = c.before;
        CDiagRequestList::ComputeExpectedFrames(&node, &record, c.oneEcu);
        CDiagRequestList::ComputeLastFramePci(&node, &record);
        EXPECT_EQ(node.nFramesToCome, c.toCome) << int(c.first[0]) << " " << c.oneEcu;
        EXPECT_EQ(node.nLastFrameBytes, c.lastBytes) << int(c.first[0]);
        EXPECT_EQ(node.nLastFramePci, c.lastPci) << int(c.first[0]);
        EXPECT_EQ(node.bFramesCounted, 1u);
        // Counted frames are not counted again; a request without response records counts nothing.
        CDiagRequestList::ComputeExpectedFrames(&node, &record, true);
        EXPECT_EQ(node.nFramesToCome, c.toCome);
        DiagRequestNode empty;
        CDiagRequestList::ComputeExpectedFrames(&empty, &record, true);
        EXPECT_EQ(empty.bFramesCounted, 0u);
        node.pResponseFrames = node.pResponseFramesTail = nullptr;
    }
}

TEST(ResponseLengthCounting, TheEscapeFormOfFirstFramesCountsItsThirtyTwoBitLength)
{
    struct Case {
        std::vector<uint8_t> first;
        bool oneEcu;
        uint32_t before;
        uint32_t toCome, lastBytes, lastPci;
    };
    const Case cases[] = {
        // 5,000 bytes: 2 in the first frame, 714 consecutive frames of 7.
        {{0x10, 0x00, 0x00, 0x00, 0x13, 0x88, 0x62, 0xF1}, true, 0, 715, 7, 0x2A},
        // The length field alone is enough to read it.
        {{0x10, 0x00, 0x00, 0x00, 0x13, 0x88}, true, 0, 715, 7, 0x2A},
        // 4,100 bytes: the last of 586 consecutive frames carries 3.
        {{0x10, 0x00, 0x00, 0x00, 0x10, 0x04, 0x62, 0xF1}, false, 2, 589, 3, 0x2C},
        // 10 00 without room for a 32-bit length: the 12-bit form's length 0.
        {{0x10, 0x00, 0x62, 0xF1}, true, 0, 1, 7, 0x20},
    };
    for (const Case &c : cases) {
        DiagRequestNode node;
        DiagFrameRecord record;
        record.Fill(0x7E8, uint32_t(c.first.size()), c.first.data());
        node.pResponseFrames = node.pResponseFramesTail = &record;
        node.nFramesToCome = c.before;
        CDiagRequestList::ComputeExpectedFrames(&node, &record, c.oneEcu);
        CDiagRequestList::ComputeLastFramePci(&node, &record);
        EXPECT_EQ(node.nFramesToCome, c.toCome) << c.first.size();
        EXPECT_EQ(node.nLastFrameBytes, c.lastBytes) << c.first.size();
        EXPECT_EQ(node.nLastFramePci, c.lastPci) << c.first.size();
        node.pResponseFrames = node.pResponseFramesTail = nullptr;
    }
}

// The ECU's or the tester's wait frames among the answer's records are flow control: no frame of the message.
TEST_F(ResponseLength, WaitFramesAreNoFramesOfTheMessage)
{
    WritePadding("1");
    platform::PrivateProfile::ClearCache();
    for (const uint8_t fs : {0x30, 0x31, 0x32}) {
        list->RemoveAll();
        DiagRequestNode *n = Request(0x7E0, true);
        std::vector<Bytes> frames = Segmented(16);
        frames.insert(frames.begin() + 1, Padded({fs, 0x00, 0x00}));
        for (const Bytes &f : frames)
            Frame(0x7E8, f);
        // The last frame carries 3 bytes of the message.
        EXPECT_EQ(Lengths(n), (std::vector<uint32_t>{8, 8, 8, 4})) << int(fs);
        // Answers of a functional request: the frames of the message are counted, not the flow control.
        list->RemoveAll();
        DiagRequestNode *f = Request(0x7DF, false);
        Frame(0x7E8, frames[0]);
        Frame(0x7E8, frames[1]);
        EXPECT_EQ(d->m_nRequestListWord, 1u) << int(fs);
        Frame(0x7E8, frames[2]);
        EXPECT_EQ(d->m_nRequestListWord, 2u) << int(fs);
        Frame(0x7E8, frames[3]);
        EXPECT_EQ(Lengths(f), (std::vector<uint32_t>{8, 8, 8, 4})) << int(fs);
        EXPECT_EQ(d->m_nRequestListWord, 0u) << int(fs); // complete
    }
}
