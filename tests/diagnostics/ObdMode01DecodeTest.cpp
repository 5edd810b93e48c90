// What mode 01 makes of stored answer records for the response view, and its PID names, data lengths and
// supported-PID lists, against the J1979 INI fixtures.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;

QByteArray Fixture(const char *name)
{
    QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/obd/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Entry {
    uint8_t pid, index;
    Bytes data;
    bool operator==(const Entry &o) const { return pid == o.pid && index == o.index && data == o.data; }
};

void PrintTo(const Entry &e, std::ostream *os)
{
    *os << "{" << int(e.pid) << "/" << int(e.index) << ":";
    for (uint8_t b : e.data)
        *os << " " << int(b);
    *os << "}";
}

// The entries of a record with their first four data bytes.
std::vector<Entry> Entries(const ObdEcuRecord *r)
{
    std::vector<Entry> out;
    for (uint32_t i = 0; r != nullptr && i < r->m_nEntryCount; ++i)
        out.push_back({r->m_aEntries[i].nId, r->m_aEntries[i].nIndex,
                       Bytes(r->m_aEntries[i].abData, r->m_aEntries[i].abData + 4)});
    return out;
}

class ObdMode01DecodeTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        WriteFile(QStringLiteral("VXISODiagConfig.ini"), Fixture("VXISODiagConfig.ini"));
        WriteFile(QStringLiteral("VXISODiagInput.ini"), Fixture("VXISODiagInput.ini"));
        platform::PrivateProfile::ClearCache();
        s = d->m_pISODiagSID1;
        d->m_nProtocolMode = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        CViewMgr::GetInstance()->m_pObdEcuList = &ecus;
    }
    void TearDown() override
    {
        CViewMgr::GetInstance()->m_pObdEcuList = nullptr;
        d->m_bShowSelectedRecord = 0;
        d->m_pSelectedRequest = nullptr;
        d->m_nProtocolMode = 0;
        platform::TimerHost::Main().KillAllTimers();
        DiagTest::TearDown();
    }
    DiagRequestNode *Request(uint8_t step)
    {
        DiagRequestNode *n = d->m_pRequestList->AddRequest(0x01, 1);
        n->nObdStep = step;
        return n;
    }
    // A stored record's 11 bytes: the frame, then zeros.
    static Bytes Stored(Bytes frame)
    {
        frame.resize(11, 0);
        return frame;
    }
    void Decode(DiagRequestNode *req, Bytes frame, uint32_t kind, uint32_t id = 0x7E8)
    {
        const Bytes b = Stored(std::move(frame));
        s->DecodeCanResponse(req, b.data(), id, kind);
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CISODiagSID1 *s = nullptr;
    CObdEcuRespList ecus;
};

} // namespace

TEST_F(ObdMode01DecodeTest, CanAndJ1850Answers)
{
    struct Case {
        const char *name;
        uint8_t step;
        bool j1850;
        std::vector<std::pair<Bytes, uint32_t>> frames; // frame, kind
        std::vector<Entry> entries;
        uint32_t invalid;
    } cases[] = {
        {"single value, fill unread", 1, false, {{{0x03, 0x41, 0x0D, 0x32, 0x11, 0x80, 0x55}, 0x00}},
         {{0x0D, 0, {0x32, 0, 0, 0}}}, 0},
        {"two frames of 0C 0D 11",
         1,
         false,
         {{{0x10, 0x08, 0x41, 0x0C, 0x1A, 0xF8, 0x0D, 0x32}, 0x10}, {{0x21, 0x11, 0x80, 0x55, 0x55}, 0x20}},
         {{0x0C, 0xFF, {0x1A, 0xF8, 0, 0}}, {0x0D, 0xFF, {0x32, 0, 0, 0}}, {0x11, 0xFF, {0x80, 0, 0, 0}}},
         0},
        {"group 00", 0, false, {{{0x06, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13}, 0x00}},
         {{0x00, 0, {0xBE, 0x1F, 0xA8, 0x13}}}, 0},
        {"group pid in a value answer", 1, false, {{{0x05, 0x41, 0x0D, 0x32, 0x20, 0x00}, 0x00}},
         {{0x0D, 0, {0x32, 0, 0, 0}}}, 1},
        {"value pid in a group answer", 0, false, {{{0x06, 0x41, 0x0D, 1, 2, 3, 4}, 0x00}}, {}, 1},
        {"j1850 41 0D 32", 1, true, {{{0x41, 0x0D, 0x32}, 0}}, {{0x0D, 0, {0x32, 0, 0, 0}}}, 1},
        {"j1850 group", 0, true, {{{0x41, 0x00, 0x80, 0, 0, 0x09}, 0}}, {{0x00, 0, {0x80, 0, 0, 0x09}}}, 0},
        {"a seventh pid dropped",
         1,
         false,
         {{{0x10, 0x0F, 0x41, 0x04, 0x10, 0x05, 0x20, 0x0D}, 0x10},
          {{0x21, 0x30, 0x11, 0x40, 0x1C, 0x01, 0x13, 0x03}, 0x20},
          {{0x22, 0x1F, 0x00, 0x10}, 0x20}},
         {{0x04, 0xFF, {0x10, 0, 0, 0}},
          {0x05, 0xFF, {0x20, 0, 0, 0}},
          {0x0D, 0xFF, {0x30, 0, 0, 0}},
          {0x11, 0xFF, {0x40, 0, 0, 0}},
          {0x1C, 0xFF, {0x01, 0, 0, 0}},
          {0x13, 0xFF, {0x03, 0, 0, 0}}},
         0},
        {"a pid whose data run past the single frame", 1, false, {{{0x07, 0x41, 0x0D, 0x32, 0x11, 0x80, 0x0C, 0x1A}, 0}},
         {{0x0D, 0, {0x32, 0, 0, 0}}, {0x11, 0, {0x80, 0, 0, 0}}}, 1},
        {"single frame PCI 0F reads seven bytes", 1, false,
         {{{0x0F, 0x41, 0x0D, 0x32, 0x11, 0x80, 0x04, 0x10, 0x05, 0x20}, 0}},
         {{0x0D, 0, {0x32, 0, 0, 0}}, {0x11, 0, {0x80, 0, 0, 0}}, {0x04, 0, {0x10, 0, 0, 0}}}, 0},
        {"a 4-byte pid at data[7]", 1, false, {{{0x07, 0x41, 0x0D, 0x32, 0x0C, 0x1A, 0xF8, 0x01, 1, 2, 3}, 0}},
         {{0x0D, 0, {0x32, 0, 0, 0}}, {0x0C, 0, {0x1A, 0xF8, 0, 0}}}, 0},
        {"first frame 10 05", 0, false, {{{0x10, 0x05, 0x41, 0x00, 1, 2, 3, 4}, 0x10}, {{0x21, 0x20, 1, 2, 3, 4}, 0x20}},
         {}, 1},
        {"a group pid among the values of a segmented answer",
         1,
         false,
         {{{0x10, 0x09, 0x41, 0x0D, 0x32, 0x20, 0x0C, 0x1A}, 0x10}, {{0x21, 0xF8, 0x11, 0x80}, 0x20}},
         {{0x0D, 0xFF, {0x32, 0, 0, 0}}, {0x0C, 0xFF, {0x1A, 0xF8, 0, 0}}, {0x11, 0xFF, {0x80, 0, 0, 0}}},
         0},
        {"group 00 after group 20 in a segmented answer",
         0,
         false,
         {{{0x10, 0x0B, 0x41, 0x20, 0x80, 0, 0, 0x01}, 0x10}, {{0x21, 0x00, 0xBE, 0x1F, 0xA8, 0x13, 0x55}, 0x20}},
         {{0x20, 0, {0x80, 0, 0, 0x01}}, {0x00, 0xFF, {0xBE, 0x1F, 0xA8, 0x13}}},
         0},
        {"a consecutive frame without a first frame", 1, false, {{{0x21, 0x0D, 0x32}, 0x20}}, {}, 0},
        {"a last frame of one byte",
         1,
         false,
         {{{0x10, 0x0E, 0x41, 0x0C, 0x1A, 0xF8, 0x0D, 0x32}, 0x10},
          {{0x21, 0x11, 0x80, 0x04, 0x10, 0x05, 0x20, 0x0F}, 0x20},
          {{0x22, 0x40, 0x33}, 0x20}},
         {{0x0C, 0xFF, {0x1A, 0xF8, 0, 0}},
          {0x0D, 0xFF, {0x32, 0, 0, 0}},
          {0x11, 0xFF, {0x80, 0, 0, 0}},
          {0x04, 0xFF, {0x10, 0, 0, 0}},
          {0x05, 0xFF, {0x20, 0, 0, 0}},
          {0x0F, 0xFF, {0x40, 0, 0, 0}}},
         0},
        {"j1850 value pid in a group answer", 0, true, {{{0x41, 0x0D, 0x32}, 0}}, {}, 1},
        {"j1850 a group pid among the values ends the answer", 1, true, {{{0x41, 0x0D, 0x32, 0x20, 0x11, 0x80}, 0}},
         {{0x0D, 0, {0x32, 0, 0, 0}}}, 1},
        {"j1850 a pid at the sixth byte", 1, true, {{{0x41, 0x0C, 0x1A, 0xF8, 0x0D, 0x32, 0x11, 0x80}, 0}},
         {{0x0C, 0, {0x1A, 0xF8, 0, 0}}, {0x0D, 0, {0x32, 0, 0, 0}}, {0x11, 0, {0x80, 0, 0, 0}}}, 0},
    };
    for (const Case &c : cases) {
        ecus.RemoveAll();
        d->m_pRequestList->RemoveAll();
        d->m_strDiagProtocol = QLatin1String(c.j1850 ? "J1850 - 3H (VPWM)" : "CAN - STD");
        DiagRequestNode *req = Request(c.step);
        for (const auto &f : c.frames) {
            if (c.j1850) {
                const Bytes b = Stored(f.first);
                s->DecodeJ1850Response(b.data(), 0x486B10);
            } else {
                Decode(req, f.first, f.second);
            }
        }
        const ObdEcuRecord *r = ecus.FindEcu(c.j1850 ? 0x486B10 : 0x7E8);
        if (c.entries.empty() && c.invalid == 0 && r == nullptr)
            continue; // nothing to continue: no record made
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(Entries(r), c.entries) << c.name;
        EXPECT_EQ(r->m_bInvalid, c.invalid) << c.name;
    }
    // A J1850 value answer reads its oxygen-sensor PIDs in the PID 0x1D layout, whatever layout the record had.
    for (const uint8_t before : {uint8_t(0x13), uint8_t(0x00), uint8_t(0x1D)}) {
        ecus.RemoveAll();
        d->m_pRequestList->RemoveAll();
        d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
        Request(1);
        const Bytes first = Stored({0x41, 0x0D, 0x32});
        s->DecodeJ1850Response(first.data(), 0x486B10);
        ObdEcuRecord *r = ecus.FindEcu(0x486B10);
        ASSERT_NE(r, nullptr);
        r->m_nO2SensorPid = before;
        s->DecodeJ1850Response(first.data(), 0x486B10);
        EXPECT_EQ(r->m_nO2SensorPid, 0x1D) << int(before);
    }
}

TEST_F(ObdMode01DecodeTest, NoViewListDecodesNothingAndTheLayoutComesFromTheEcuMap)
{
    CViewMgr::GetInstance()->m_pObdEcuList = nullptr;
    DiagRequestNode *req = Request(1);
    Decode(req, {0x03, 0x41, 0x0D, 0x32}, 0);
    CViewMgr::GetInstance()->m_pObdEcuList = &ecus;
    EXPECT_EQ(ecus.GetHead(), nullptr);
    // Bit 1 set: the answer of 0x7E9 has the PID 0x13 layout and the length of section PID15-PID13.
    req->abEcuMap[0] = 0x02;
    Decode(req, {0x04, 0x41, 0x15, 0x80, 0x7F}, 0, 0x7E9);
    Decode(req, {0x04, 0x41, 0x15, 0x80, 0x7F}, 0, 0x7E8);
    Decode(req, {0x04, 0x41, 0x15, 0x80, 0x7F}, 0, 0x7F0); // outside the map: clear
    EXPECT_EQ(ecus.FindEcu(0x7E9)->m_nO2SensorPid, 0x13);
    EXPECT_EQ(ecus.FindEcu(0x7E8)->m_nO2SensorPid, 0x1D);
    EXPECT_EQ(ecus.FindEcu(0x7F0)->m_nO2SensorPid, 0x1D);
    EXPECT_EQ(Entries(ecus.FindEcu(0x7E9)), (std::vector<Entry>{{0x15, 0, {0x80, 0x7F, 0, 0}}}));
    // A later group 0x00 entry corrects the layout.
    ObdEcuEntry *e = CObdEcuRespList::FindEntryByIdAndIndex(ecus.FindEcu(0x7E8), 0x00, 0);
    e->abData[2] = 0x20;
    s->ResolveO2SensorPid();
    EXPECT_EQ(ecus.FindEcu(0x7E8)->m_nO2SensorPid, 0x13);
    EXPECT_EQ(ecus.FindEcu(0x7E9)->m_nO2SensorPid, 0x13);
}

TEST_F(ObdMode01DecodeTest, ASelectedRequestAddsToItsRecordsTheCurrentOneRebuildsThem)
{
    DiagRequestNode *req = Request(1);
    Decode(req, {0x03, 0x41, 0x0D, 0x32}, 0);
    Decode(req, {0x03, 0x41, 0x11, 0x80}, 0);
    EXPECT_EQ(Entries(ecus.FindEcu(0x7E8)), (std::vector<Entry>{{0x11, 0, {0x80, 0, 0, 0}}}));
    d->m_bShowSelectedRecord = 1;
    d->m_pSelectedRequest = req;
    Decode(req, {0x03, 0x41, 0x0D, 0x32}, 0);
    EXPECT_EQ(Entries(ecus.FindEcu(0x7E8)),
              (std::vector<Entry>{{0x11, 0, {0x80, 0, 0, 0}}, {0x0D, 0, {0x32, 0, 0, 0}}}));
    // The step is the selected request's, whatever the current one says.
    req->nObdStep = 0;
    Request(1);
    Decode(req, {0x06, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13}, 0, 0x7E9);
    EXPECT_EQ(Entries(ecus.FindEcu(0x7E9)), (std::vector<Entry>{{0x00, 0, {0xBE, 0x1F, 0xA8, 0x13}}}));
}

TEST_F(ObdMode01DecodeTest, SupportedIdLists)
{
    ObdEcuRecord r;
    r.m_nEcuId = 0x7E0;
    const uint8_t bitmap[4] = {0xBE, 0x1F, 0xA8, 0x13};
    std::memcpy(r.m_aEntries[0].abData, bitmap, 4);
    uint8_t list[32];
    std::memset(list, 0xEE, sizeof list);
    CISODiagSID1::GetSupportedIdList(list, &r, 0x00);
    const Bytes expected{1, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 19, 21, 28, 31, 32};
    Bytes want = expected;
    want.resize(32, 0);
    EXPECT_EQ(Bytes(list, list + 32), want);
    // Another group, a non-group PID, a J1850 record and the 29-bit range.
    struct Case {
        const char *protocol;
        uint32_t id;
        uint8_t group;
        bool listed;
    } cases[] = {{"CAN - STD", 0x7E0, 0x20, false}, {"CAN - STD", 0x7E0, 0x10, false},
                 {"CAN - STD", 0x7E8, 0x00, false}, {"CAN - STD", 0x7E7, 0x00, true},
                 {"J1850 - 3H (VPWM)", 0x486B08, 0x00, false}, {"CAN - EXT", 0x18DA10F1, 0x00, true},
                 {"CAN - EXT", 0x18DB33F1, 0x00, false}, {"CAN - EXT", 0x7E0, 0x00, false}};
    for (const Case &c : cases) {
        d->m_strDiagProtocol = QLatin1String(c.protocol);
        r.m_nEcuId = c.id;
        CISODiagSID1::GetSupportedIdList(list, &r, c.group);
        EXPECT_EQ(list[0], c.listed ? 1 : 0) << c.protocol << " " << c.id << " " << int(c.group);
    }
}

TEST_F(ObdMode01DecodeTest, PidDescriptionsAndLengths)
{
    char text[CISODiagSID1::kDescriptionSize];
    struct Case {
        uint16_t offset, base;
        uint8_t layout;
        const char *name;
    } cases[] = {
        {12, 0x00, 0, "0C - Engine speed"},
        {20, 0x00, 0x1D, "14 - Bank 1 Sensor 1 oxygen sensor voltage, short term fuel trim"},
        {21, 0x00, 0x1D, "15 - Bank 1 Sensor 2 oxygen sensor voltage, short term fuel trim (4 banks)"},
        {21, 0x00, 0x13, "15 - Bank 1 Sensor 2 oxygen sensor voltage, short term fuel trim"},
        {21, 0x00, 0, "15"},  // no layout: no section names it
        {2, 0x00, 0x13, " 2"}, // missing key: the PID, width 2
        {1, 0x20, 0, "21 - Distance traveled with malfunction indicator lamp on"},
        {4, 0x20, 0, "24"},   // an oxygen-sensor PID of group 20 without layout: section "PID 20"
        {4, 0x20, 0x13, "24"}, // the layout section lacks it
        {32, 0xE0, 0, ""},
        {31, 0xE0, 0, "FF"},
        {27, 0x00, 0x13, "1B - Bank 2 Sensor 4 oxygen sensor voltage, short term fuel trim"},
        {28, 0x00, 0x13, "1C - OBD standards this vehicle conforms to"},
        {4, 0x00, 0x13, "04 - Calculated engine load"}, // the layout names only the oxygen-sensor PIDs
        {20, 0x20, 0x13, "34"}, // group 20's oxygen sensors are not group 00's
    };
    for (const Case &c : cases) {
        std::memset(text, 'x', sizeof text);
        CISODiagSID1::GetPidDescription(text, c.offset, c.base, c.layout);
        EXPECT_STREQ(text, c.name) << c.offset << " " << c.base << " " << int(c.layout);
    }
    ObdEcuRecord r;
    struct Len {
        uint8_t pid, layout;
        int length;
    } lengths[] = {{0x0C, 0, 2}, {0x0D, 0, 1}, {0x15, 0x13, 2}, {0x15, 0x1D, 2}, {0x15, 0, 0},
                   {0x1B, 0x13, 0}, {0x03, 0, 0}, {0x01, 0, 4}};
    for (const Len &l : lengths) {
        r.m_nO2SensorPid = l.layout;
        EXPECT_EQ(CISODiagSID1::GetPidDataLength(&r, l.pid), l.length) << int(l.pid) << " " << int(l.layout);
    }
}

TEST_F(ObdMode01DecodeTest, StorePidBytesKeepsSixEntries)
{
    ObdEcuRecord r;
    r.Clear(-1);
    const uint8_t bytes[5] = {1, 2, 3, 4, 5};
    s->m_nEntryIndex = 0;
    for (uint8_t pid = 1; pid <= 7; ++pid)
        s->StorePidBytes(bytes, &r, pid, pid == 3 ? 5 : 2);
    EXPECT_EQ(s->m_nEntryIndex, 7u);
    EXPECT_EQ(r.m_nEntryCount, 6u);
    EXPECT_EQ(Entries(&r)[2], (Entry{3, 0, {0, 0, 0, 0}})); // a count beyond four copies nothing
    EXPECT_EQ(Entries(&r)[0], (Entry{1, 0, {1, 2, 0, 0}}));
    EXPECT_EQ(r.m_nCurId, -1);
    // The layout rule runs on PID 0x00's bitmap only.
    ObdEcuRecord q;
    q.Clear(-1);
    const uint8_t bitmap[4] = {0xBE, 0x1F, 0xA8, 0x13};
    s->StorePidBytes(bitmap, &q, 0x01, 4);
    EXPECT_EQ(q.m_nO2SensorPid, 0);
    s->StorePidBytes(bitmap, &q, 0x00, 4);
    EXPECT_EQ(q.m_nO2SensorPid, 0x13);
}

TEST_F(ObdMode01DecodeTest, ALongNameIsCutWholeCharacters)
{
    QByteArray name = "0C - ";
    for (int i = 0; i < 200; ++i)
        name += "\xc3\xa9"; // two bytes each
    WriteFile(QStringLiteral("VXISODiagConfig.ini"), QByteArray("[PID 00]\nBIT12=") + name + "\n");
    platform::PrivateProfile::ClearCache();
    char text[CISODiagSID1::kDescriptionSize];
    CISODiagSID1::GetPidDescription(text, 12, 0x00, 0);
    const QByteArray got(text);
    EXPECT_EQ(got.size(), 5 + 2 * 127); // 259 bytes would split a character
    EXPECT_EQ(QString::fromUtf8(got).toUtf8(), got);
    EXPECT_TRUE(got.startsWith("0C - "));
    // A plain text keeps room for its terminating zero.
    WriteFile(QStringLiteral("VXISODiagConfig.ini"), QByteArray("[PID 00]\nBIT12=") + QByteArray(300, 'x') + "\n");
    platform::PrivateProfile::ClearCache();
    CISODiagSID1::GetPidDescription(text, 12, 0x00, 0);
    EXPECT_EQ(text[CISODiagSID1::kDescriptionSize - 1], '\0');
    EXPECT_EQ(QByteArray(text), QByteArray(CISODiagSID1::kDescriptionSize - 1, 'x'));
}

TEST_F(ObdMode01DecodeTest, AFirstFrameOfASelectedRequestAddsToItsRecord)
{
    DiagRequestNode *req = Request(1);
    Decode(req, {0x03, 0x41, 0x11, 0x80}, 0);
    d->m_bShowSelectedRecord = 1;
    d->m_pSelectedRequest = req;
    Decode(req, {0x10, 0x08, 0x41, 0x0C, 0x1A, 0xF8, 0x0D, 0x32}, 0x10);
    EXPECT_EQ(Entries(ecus.FindEcu(0x7E8)),
              (std::vector<Entry>{{0x11, 0, {0x80, 0, 0, 0}}, {0x0C, 0xFF, {0x1A, 0xF8, 0, 0}},
                                  {0x0D, 0xFF, {0x32, 0, 0, 0}}}));
}

TEST_F(ObdMode01DecodeTest, AJ1850PidWhoseDataRunPastTheRecordMarksTheAnswer)
{
    // Data lengths come from the input file: one that reaches the record's end, one that ends on its last byte.
    WriteFile(QStringLiteral("VXISODiagInput.ini"), QByteArray("[PID0C]\nNumOfDataBytes=10\n[PID0D]\nNumOfDataBytes=9\n"));
    platform::PrivateProfile::ClearCache();
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    Request(1);
    struct Case {
        uint8_t pid;
        std::vector<Entry> entries;
        uint32_t invalid;
    } cases[] = {{0x0C, {}, 1}, {0x0D, {{0x0D, 0, {0, 0, 0, 0}}}, 0}};
    for (const Case &c : cases) {
        ecus.RemoveAll();
        const Bytes frame = Stored({0x41, c.pid, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        s->DecodeJ1850Response(frame.data(), 0x486B10);
        const ObdEcuRecord *r = ecus.FindEcu(0x486B10);
        ASSERT_NE(r, nullptr) << int(c.pid);
        EXPECT_EQ(Entries(r), c.entries) << int(c.pid);
        EXPECT_EQ(r->m_bInvalid, c.invalid) << int(c.pid);
    }
}
