// The LIN emulation upload: the frame table, the schedule tables, start and stop of a schedule, and the clean-up
// after the emulation stops, checked byte by byte on what the simulator read.
#include "DeviceTestSupport.h"

#include "app/StringListNode.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LdfParser.h"
#include "lin/LinNodeEmulation.h"
#include "platform/Clock.h"

#include <cstring>
#include <ostream>

using namespace device_test;

namespace {

constexpr uint32_t kLinChannel = 10; // a LIN 2.x card in the default profile
constexpr uint32_t kIndex = kLinChannel - 1;

std::vector<ksim::ReceivedMessage> Ioctls(const std::vector<ksim::ReceivedMessage> &all, uint32_t code)
{
    std::vector<ksim::ReceivedMessage> out;
    for (const auto &m : all)
        if (m.isIoctl && m.ioctl == code)
            out.push_back(m);
    return out;
}

// The parameters after the IOCTL code.
ksim::Bytes Tail(const ksim::ReceivedMessage &m)
{
    return m.params.size() >= 4 ? ksim::Bytes(m.params.begin() + 4, m.params.end()) : ksim::Bytes();
}

uint32_t Le32(const ksim::Bytes &b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

class LinUploadTest : public LinkTest {
protected:
    void SetUp() override
    {
        StartSim();
        ASSERT_EQ(ConnectDevice(), VX_OK);
        MapIdentity();
        // The upload's pauses then take no real time (installed after the login, whose wait must see its answer).
        platform::Clock::Install(&clock);
        sim->clearReceived();
        LDFParser &ldf = LdfParserOfChannel(kIndex);
        ldf.masterNode = QStringLiteral("M");
        auto frame = [&](const char *name, uint16_t id, const char *publisher, uint8_t first) {
            LdfFrame f;
            f.name = QString::fromLatin1(name);
            f.id = id;
            f.publisher = QString::fromLatin1(publisher);
            f.length = 2;
            f.data[0] = first;
            ldf.frames.push_back(f);
        };
        frame("F1", 0x10, "M", 0xA1);
        frame("F2", 0x11, "S1", 0xA2);
        frame("F3", 0x12, "S2", 0xA3);
        frame("F5", 0x21, "S2", 0xA5);
        frame("F6", 0x22, "S2", 0xA6);
        frame("Far", 62, "M", 0xAF); // beyond the 60-entry table
        ldf.nodes[QStringLiteral("S1")].linProtocol = QStringLiteral("2.0");
        LdfNodeRecord s2;
        s2.name = QStringLiteral("S2");
        s2.linProtocol = QStringLiteral("2.1");
        s2.configuredNad = 0x05;
        s2.supplierId = 0x1E12;
        s2.configurableFrames[QStringLiteral("F3")] = 0x0102;
        ldf.nodes[QStringLiteral("S2")] = s2;
        ldf.eventTriggeredFrames.push_back({QStringLiteral("ET1"), 0x20, {QStringLiteral("F5"), QStringLiteral("F6")}});
        ldf.eventTriggeredFrames.push_back({QStringLiteral("ETfar"), 61, {QStringLiteral("F5")}});
        ldf.sporadicFrames.push_back({QStringLiteral("SP1"), {QStringLiteral("F2"), QStringLiteral("F3")}});
        LdfDiagnosticFrame req;
        req.name = QStringLiteral("MasterReq");
        req.id = 0x3C;
        ldf.diagnosticFrames.push_back(req);
        LdfScheduleTable t;
        t.name = QStringLiteral("T1");
        t.entries = {{QStringLiteral("F1"), 10.0},
                     {QStringLiteral("ET1"), 5.0},
                     {QStringLiteral("SP1"), 2.55},
                     {QStringLiteral("AssignNAD { 0x01, 0x07, 0x1E12, 0x0304 }"), 20.0},
                     {QStringLiteral("AssignNAD { 0x02, 0x08, 0x1111, 0x2222 }"), 20.0},
                     {QStringLiteral("MasterReq"), 10.0}};
        ldf.scheduleTables.push_back(t);
        LdfScheduleTable t2;
        t2.name = QStringLiteral("T2");
        t2.entries = {{QStringLiteral("F2"), 1.0}};
        ldf.scheduleTables.push_back(t2);
        TheApp().m_aLinEmulation[kIndex].MasterChannel = kLinChannel;
        TheApp().m_aLinEmulation[kIndex].EmulationConfigured = 1;
        TheApp().m_aLinEmulation[kIndex].SelectedSchedule = QStringLiteral("T1");
    }
    void TearDown() override
    {
        LinkTest::TearDown();
        platform::Clock::Install(nullptr);
    }
    std::vector<ksim::ReceivedMessage> Settled()
    {
        EXPECT_TRUE(Settle());
        return Received();
    }
    platform::FakeClock clock;
};

TEST_F(LinUploadTest, FrameTable)
{
    ASSERT_EQ(dev->UploadLinFrameTable(uint8_t(kLinChannel), kIndex), 0u);
    const auto m = Ioctls(Settled(), 0x11C00021);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].header.length, 70);
    EXPECT_EQ(m[0].header.dst, 1);
    EXPECT_EQ(m[0].header.dstCh, kLinChannel);
    const ksim::Bytes p = Tail(m[0]);
    ASSERT_EQ(p.size(), 62u);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 60);
    const uint8_t *e = p.data() + 2;
    EXPECT_EQ(e[0x10], 0x80);        // published by the master
    EXPECT_EQ(e[0x11], 0x80);        // a LIN 2.0 slave
    EXPECT_EQ(e[0x12], 0x00);        // a LIN 2.1 slave
    EXPECT_EQ(e[0x20], 0xC0 | 0x21); // event-triggered chain: ET1 -> F5 -> F6
    EXPECT_EQ(e[0x21], 0xC0 | 0x22);
    EXPECT_EQ(e[0x22], 0x00);
    EXPECT_TRUE(m[0].violations.empty());
}

TEST_F(LinUploadTest, ScheduleTableEntries)
{
    ASSERT_EQ(dev->AddLINScheduler("T1", uint8_t(kLinChannel), kIndex), VX_OK);
    const auto m = Ioctls(Settled(), 0x11C00018);
    ASSERT_EQ(m.size(), 1u);
    const ksim::Bytes p = Tail(m[0]);
    const ksim::Bytes expected = {
        // name
        'T', '1', 0, 0, 0, 0,    0,    0,    0,    0, 0, 0, 0,   0, 0, 0, 0, 0,    0,    0,
        0,   0,   0, 0, 0, 0,    0,    0,    0,    0, 0, 0, 100, 0, 0, 0, 1, 0x00, 0x10, // F1, 10 ms
        50,  0,   0, 0, 3, 0x80, 0x20, 0x21, 0x22,                                       // ET1 and its frames
        25,  0,   0, 0, 2, 0x40, 0x11, 0x12,                                             // SP1, 2.55 ms truncated
        200, 0,   0, 0, 1, 0x00, 0x3C, // the first node-configuration command only
        100, 0,   0, 0, 1, 0x00, 0x00, // MasterReq names no frame
    };
    ASSERT_EQ(p.size(), 4 + expected.size() + 4);
    EXPECT_EQ(Le32(p, 0), uint32_t(expected.size()));
    EXPECT_EQ(ksim::Bytes(p.begin() + 4, p.begin() + 4 + long(expected.size())), expected);
    EXPECT_EQ(ksim::Bytes(p.end() - 4, p.end()), ksim::Bytes(4, 0));
    EXPECT_EQ(m[0].header.length, 16 + expected.size());
    EXPECT_EQ(dev->AddLINScheduler("Unknown", uint8_t(kLinChannel), kIndex), VX_GENERAL_FAILURE);
    LdfScheduleTable longName;
    longName.name = QStringLiteral("A_schedule_table_name_of_32_chars");
    LdfParserOfChannel(kIndex).scheduleTables.push_back(longName);
    sim->clearReceived();
    EXPECT_EQ(dev->AddLINScheduler("A_schedule_table_name_of_32_chars", uint8_t(kLinChannel), kIndex), VX_BAD_ARGUMENT);
    EXPECT_TRUE(Settled().empty());
}

TEST_F(LinUploadTest, StartWithoutEmulatedNodesSendsOnlyTheFrameTable)
{
    ASSERT_EQ(dev->StartLinEmulationOnDevice(kIndex), VX_OK);
    const auto all = Settled();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].ioctl, 0x11C00021u);
    // A node that is emulated, but not on the device, changes nothing.
    LinNodeEmulation slave;
    slave.EmulateOnKorvane = 0;
    slave.NodeName = QStringLiteral("S2");
    slave.SelectedChannel = QStringLiteral("10");
    LinNodeEmulationList(kIndex) = {slave};
    sim->clearReceived();
    ASSERT_EQ(dev->StartLinEmulationOnDevice(kIndex), VX_OK);
    const auto again = Settled();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].ioctl, 0x11C00021u);
}

TEST_F(LinUploadTest, StartUploadsTablesAndStartCommand)
{
    LinNodeEmulation master;
    master.EmulateOnKorvane = 1;
    master.NodeName = QStringLiteral("M   (Master)");
    master.SelectedChannel = QStringLiteral("10");
    LinNodeEmulation slave;
    slave.EmulateOnKorvane = 1;
    slave.NodeName = QStringLiteral("S2");
    slave.SelectedChannel = QStringLiteral("10");
    LinNodeEmulationList(kIndex) = {master, slave};
    ASSERT_EQ(dev->StartLinEmulationOnDevice(kIndex), VX_OK);
    const auto all = Settled();
    EXPECT_EQ(Ioctls(all, 0x11C00021).size(), 1u);
    EXPECT_EQ(Ioctls(all, 0x11C0001D).size(), 1u);
    const auto tables = Ioctls(all, 0x11C00018);
    ASSERT_EQ(tables.size(), 2u); // every table of the file, in file order
    EXPECT_EQ(Tail(tables[0])[4], 'T');
    EXPECT_EQ(Tail(tables[0])[5], '1');
    EXPECT_EQ(Tail(tables[1])[5], '2');
    // The node-configuration command's bytes went into MasterReq.
    const LdfDiagnosticFrame *req = LdfParserOfChannel(kIndex).DiagnosticByName(QStringLiteral("MasterReq"));
    ASSERT_NE(req, nullptr);
    const uint8_t nad[8] = {0x01, 6, 0xB0, 0x12, 0x1E, 0x04, 0x03, 0x07};
    EXPECT_EQ(std::memcmp(req->data, nad, 8), 0);
    EXPECT_EQ(req->sent, 1);
    EXPECT_EQ(LdfParserOfChannel(kIndex).FrameByName(QStringLiteral("F1"))->uploaded, 1);

    sim->clearReceived();
    ASSERT_EQ(dev->SendLinScheduleCommand("T1", uint8_t(kLinChannel), kIndex), VX_OK);
    const auto start = Ioctls(Settled(), 0x11C0001C);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].header.length, 40);
    EXPECT_EQ(Tail(start[0])[0], 'T');
    EXPECT_EQ(Tail(start[0])[2], 0);
}

TEST_F(LinUploadTest, StopAsksForTheTablesToRemove)
{
    ASSERT_EQ(dev->StopLinEmulationOnDevice(kLinChannel, 0), VX_OK);
    const auto all = Settled();
    const auto stop = Ioctls(all, 0x11C0001D);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].header.length, 8);
    const auto count = Ioctls(all, 0x11C0001F);
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].ctx, 0xF8);
    EXPECT_EQ(count[0].header.length, 10);
    sim->clearReceived();
    ASSERT_EQ(dev->QueryLinScheduleNames(uint8_t(kLinChannel), 2), VX_OK);
    ASSERT_EQ(dev->RemoveLinSchedule("T1", uint8_t(kLinChannel)), VX_OK);
    const auto after = Settled();
    const auto names = Ioctls(after, 0x11C00020);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].ctx, 0xF9);
    EXPECT_EQ(names[0].header.length, 8 + 64);
    const auto remove = Ioctls(after, 0x11C0001B);
    ASSERT_EQ(remove.size(), 1u);
    EXPECT_EQ(remove[0].header.length, 40);
    ksim::Bytes name(32, 0);
    name[0] = 'T';
    name[1] = '1';
    EXPECT_EQ(Tail(remove[0]), name);
}

TEST_F(LinUploadTest, UnknownSelectedScheduleLoadsEveryEmulatedFrame)
{
    TheApp().m_aLinEmulation[kIndex].SelectedSchedule = QStringLiteral("Nope");
    LinNodeEmulation slave;
    slave.EmulateOnKorvane = 1;
    slave.NodeName = QStringLiteral("S2");
    slave.SelectedChannel = QStringLiteral("10");
    LinNodeEmulationList(kIndex) = {slave};
    ASSERT_EQ(dev->StartLinEmulationOnDevice(kIndex), VX_OK);
    const auto all = Settled();
    std::vector<uint32_t> ids;
    for (const auto &m : all)
        if (m.header.type == 3 && m.frame)
            ids.push_back(m.frame->id);
    EXPECT_EQ(ids, (std::vector<uint32_t>{0x12, 0x21, 0x22})); // the frames S2 publishes, in file order
    EXPECT_EQ(Ioctls(all, 0x11C00018).size(), 2u);             // every table is still added
    // Nothing is marked: the next start loads them again.
    EXPECT_EQ(LdfParserOfChannel(kIndex).FrameByName(QStringLiteral("F3"))->uploaded, 0);
}

// The MasterReq bytes of the first node-configuration command of the selected table, as they reach the card
// (frame 0x3C on the master's channel) and the MasterReq frame: supplier and message ids low byte first, the last
// byte the protected identifier of the frame (AssignFrameId) or 0x40 (UnassignFrameId).
struct NodeConfigCase {
    const char *command;
    uint8_t bytes[8];
};

void PrintTo(const NodeConfigCase &c, std::ostream *os)
{
    *os << c.command;
}

class LinNodeConfigTest : public LinUploadTest, public testing::WithParamInterface<NodeConfigCase> {};

TEST_P(LinNodeConfigTest, MasterReqBytesReachTheCard)
{
    LDFParser &ldf = LdfParserOfChannel(kIndex);
    ldf.scheduleTables[0].entries = {{QStringLiteral("F1"), 10.0},
                                     {QString::fromLatin1(GetParam().command), 20.0},
                                     {QStringLiteral("AssignNAD { 0x02, 0x08, 0x1111, 0x2222 }"), 20.0},
                                     {QStringLiteral("MasterReq"), 10.0}}; // already sent: not loaded again
    LinNodeEmulation master;
    master.EmulateOnKorvane = 1;
    master.NodeName = QStringLiteral("M   (Master)");
    master.SelectedChannel = QStringLiteral("10");
    LinNodeEmulationList(kIndex) = {master};
    ASSERT_EQ(dev->StartLinEmulationOnDevice(kIndex), VX_OK);
    const auto all = Settled();
    std::vector<ksim::Bytes> masterReqs;
    for (const auto &m : all)
        if (m.header.type == 3 && m.frame && m.frame->id == 0x3C)
            masterReqs.push_back(m.frame->data);
    const ksim::Bytes expected(GetParam().bytes, GetParam().bytes + 8);
    ASSERT_EQ(masterReqs.size(), 1u); // the later AssignNAD of the table is not used
    EXPECT_EQ(masterReqs[0], expected);
    const LdfDiagnosticFrame *req = ldf.DiagnosticByName(QStringLiteral("MasterReq"));
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(ksim::Bytes(req->data, req->data + 8), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LinNodeConfigTest,
    testing::Values(
        // S2: configured NAD 5, supplier 0x1E12, message id of F3 0x0102; F3 is identifier 0x12 (protected 0x92).
        NodeConfigCase{"AssignFrameId { S2, F3 }", {0x05, 6, 0xB1, 0x12, 0x1E, 0x02, 0x01, 0x92}},
        NodeConfigCase{"UnassignFrameId { S2, F3 }", {0x05, 6, 0xB1, 0x12, 0x1E, 0x02, 0x01, 0x40}},
        NodeConfigCase{"AssignNAD { 0x01, 0x07, 0x1E12, 0x0304 }", {0x01, 6, 0xB0, 0x12, 0x1E, 0x04, 0x03, 0x07}},
        NodeConfigCase{"FreeFormat { 0x3C, 1, 0xB2, 3, 4, 5, 6, 0xFF }", {0x3C, 1, 0xB2, 3, 4, 5, 6, 0xFF}}));

// The numbers of AssignNAD and FreeFormat: a token is taken only when all of it is a decimal or 0x hexadecimal
// number within its field (a byte, or 16 bits for AssignNAD's third and fourth values). A command with any other
// token is named and left out, and the next node-configuration command of the table supplies the MasterReq bytes.
struct CommandNumberCase {
    const char *command;
    const char *why; // null when the command is taken
    uint8_t bytes[8];
};

void PrintTo(const CommandNumberCase &c, std::ostream *os)
{
    *os << c.command;
}

// The command after the one under test, its every byte distinct.
constexpr uint8_t kNextCommandBytes[8] = {0x02, 6, 0xB0, 0x12, 0x34, 0x56, 0x78, 0x08};

class LinCommandNumberTest : public LinUploadTest, public testing::WithParamInterface<CommandNumberCase> {};

TEST_P(LinCommandNumberTest, TakenExactlyOrNamedAndLeftOut)
{
    const CommandNumberCase &c = GetParam();
    LDFParser &ldf = LdfParserOfChannel(kIndex);
    const QString command = QString::fromUtf8(c.command);
    ldf.scheduleTables[0].entries = {{QStringLiteral("F1"), 10.0},
                                     {command, 20.0},
                                     {QStringLiteral("AssignNAD { 0x02, 0x08, 0x3412, 0x7856 }"), 20.0},
                                     {QStringLiteral("MasterReq"), 10.0}};
    LinNodeEmulation master;
    master.EmulateOnKorvane = 1;
    master.NodeName = QStringLiteral("M   (Master)");
    master.SelectedChannel = QStringLiteral("10");
    LinNodeEmulationList(kIndex) = {master};
    ASSERT_EQ(dev->StartLinEmulationOnDevice(kIndex), VX_OK);
    const auto all = Settled();
    std::vector<ksim::Bytes> masterReqs;
    for (const auto &m : all)
        if (m.header.type == 3 && m.frame && m.frame->id == 0x3C)
            masterReqs.push_back(m.frame->data);
    const ksim::Bytes expected = c.why ? ksim::Bytes(kNextCommandBytes, kNextCommandBytes + 8)
                                       : ksim::Bytes(c.bytes, c.bytes + 8);
    ASSERT_EQ(masterReqs.size(), 1u);
    EXPECT_EQ(masterReqs[0], expected);
    // The frame before the command is loaded as ever.
    bool f1Loaded = false;
    for (const auto &m : all)
        f1Loaded = f1Loaded || (m.header.type == 3 && m.frame && m.frame->id == 0x10 && !m.frame->data.empty() &&
                                m.frame->data[0] == 0xA1);
    EXPECT_TRUE(f1Loaded);
    QStringList leftOut;
    for (const StringListNode *n = TheApp().m_pInfoLineHead->pNext; n != nullptr; n = n->pNext)
        if (n->strText.contains(QLatin1String("left out")))
            leftOut << n->strText;
    if (c.why)
        EXPECT_EQ(leftOut, QStringList{QStringLiteral("Node configuration command left out of schedule table T1, ") +
                                       QString::fromUtf8(c.why) + QStringLiteral(" - ") + command});
    else
        EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join(u'\n').toStdString();
}

#define BYTE_ROW(token, b4) "FreeFormat { 0x11, 0x22, 0x33, 0x44, " token ", 0x66, 0x77, 0x88 }", nullptr, \
    {0x11, 0x22, 0x33, 0x44, b4, 0x66, 0x77, 0x88}
#define BYTE_BAD(token) "FreeFormat { 0x11, 0x22, 0x33, 0x44, " token ", 0x66, 0x77, 0x88 }", \
    "\"" token "\" is no \"Integer\" value ( 0 - 255 )", {}
#define WORD_ROW(token, lo, hi) "AssignNAD { 0x21, 0x43, " token ", 0x8765 }", nullptr, \
    {0x21, 6, 0xB0, lo, hi, 0x65, 0x87, 0x43}
#define WORD_BAD(token) "AssignNAD { 0x21, 0x43, " token ", 0x8765 }", \
    "\"" token "\" is no \"Integer\" value ( 0 - 65535 )", {}

INSTANTIATE_TEST_SUITE_P(
    Tokens, LinCommandNumberTest,
    testing::Values(
        CommandNumberCase{BYTE_ROW("0", 0x00)}, CommandNumberCase{BYTE_ROW("255", 0xFF)},
        CommandNumberCase{BYTE_ROW("0xFF", 0xFF)}, CommandNumberCase{BYTE_ROW("0x5a", 0x5A)},
        CommandNumberCase{BYTE_ROW("85", 0x55)}, CommandNumberCase{BYTE_BAD("256")},
        CommandNumberCase{BYTE_BAD("0x100")}, CommandNumberCase{BYTE_BAD("-1")},
        CommandNumberCase{BYTE_BAD("4294967296")}, CommandNumberCase{BYTE_BAD("4294967297")},
        CommandNumberCase{BYTE_BAD("0x100000055")}, CommandNumberCase{BYTE_BAD("12abc")},
        CommandNumberCase{BYTE_BAD("")}, CommandNumberCase{BYTE_BAD("1e3")},
        CommandNumberCase{BYTE_BAD("１２")}, CommandNumberCase{BYTE_BAD("+5")},
        CommandNumberCase{WORD_ROW("0", 0x00, 0x00)}, CommandNumberCase{WORD_ROW("65535", 0xFF, 0xFF)},
        CommandNumberCase{WORD_ROW("0xFFFF", 0xFF, 0xFF)}, CommandNumberCase{WORD_ROW("4660", 0x34, 0x12)},
        CommandNumberCase{WORD_BAD("65536")}, CommandNumberCase{WORD_BAD("0x10000")},
        CommandNumberCase{WORD_BAD("-1")}, CommandNumberCase{WORD_BAD("4294967296")},
        CommandNumberCase{WORD_BAD("12abc")}, CommandNumberCase{WORD_BAD("")}, CommandNumberCase{WORD_BAD("1e3")},
        // AssignNAD's first, second and fourth values have their own fields.
        CommandNumberCase{"AssignNAD { 256, 0x43, 0x2211, 0x8765 }", "\"256\" is no \"Integer\" value ( 0 - 255 )", {}},
        CommandNumberCase{"AssignNAD { 0x21, 0x100, 0x2211, 0x8765 }", "\"0x100\" is no \"Integer\" value ( 0 - 255 )",
                          {}},
        CommandNumberCase{"AssignNAD { 0x21, 0x43, 0x2211, 65536 }",
                          "\"65536\" is no \"Integer\" value ( 0 - 65535 )", {}},
        CommandNumberCase{"AssignNAD { 255, 0xfe, 0x2211, 65535 }", nullptr,
                          {0xFF, 6, 0xB0, 0x11, 0x22, 0xFF, 0xFF, 0xFE}},
        // Values the command does not write are 0.
        CommandNumberCase{"AssignNAD { 0x21, 0x43 }", nullptr, {0x21, 6, 0xB0, 0, 0, 0, 0, 0x43}},
        CommandNumberCase{"FreeFormat { 0x11, 0x22, 0x33 }", nullptr, {0x11, 0x22, 0x33, 0, 0, 0, 0, 0}},
        // A node name stands where a number belongs: no NAD 0 is sent for it.
        CommandNumberCase{"AssignNAD { LeftLight }", "\"LeftLight\" is no \"Integer\" value ( 0 - 255 )", {}}));

#undef BYTE_ROW
#undef BYTE_BAD
#undef WORD_ROW
#undef WORD_BAD

TEST(LinProtectedId, ParityBits)
{
    EXPECT_EQ(ComputeLinProtectedId(0x3C), 0x3C);
    EXPECT_EQ(ComputeLinProtectedId(0x00), 0x80);
    EXPECT_EQ(ComputeLinProtectedId(0x01), 0xC1);
    EXPECT_EQ(HexTextToValue("1E12"), 0x1E12u);
    EXPECT_EQ(HexTextToValue("ff"), 0xFFu);
}

TEST_F(LinUploadTest, WithoutTheSelectedTableUploadedFramesAndIdentifiersSixtyOneAndSixtyThreeAreNotLoaded)
{
    LDFParser &ldf = LdfParserOfChannel(kIndex);
    for (const uint16_t id : {61, 63}) {
        LdfFrame f;
        f.name = QStringLiteral("M%1").arg(id);
        f.id = id;
        f.publisher = QStringLiteral("M");
        f.length = 1;
        ldf.frames.push_back(f);
    }
    ldf.FrameByName(QStringLiteral("F1"))->uploaded = 1; // loaded before: not again
    TheApp().m_aLinEmulation[kIndex].SelectedSchedule = QStringLiteral("Nope");
    LinNodeEmulation master;
    master.EmulateOnKorvane = 1;
    master.NodeName = QStringLiteral("M   (Master)");
    master.SelectedChannel = QStringLiteral("10");
    LinNodeEmulationList(kIndex) = {master};
    ASSERT_EQ(dev->StartLinEmulationOnDevice(kIndex), VX_OK);
    std::vector<uint32_t> ids;
    for (const auto &m : Settled())
        if (m.header.type == 3 && m.frame)
            ids.push_back(m.frame->id);
    EXPECT_EQ(ids, (std::vector<uint32_t>{62})); // of the master's frames: 62, not F1 (uploaded), 61 or 63
}

TEST_F(LinUploadTest, TheStopPausesAHundredMillisecondsAfterItsQueryAndTheFrameTableOne)
{
    uint32_t before = clock.tickMs();
    ASSERT_EQ(dev->StopLinEmulationOnDevice(kLinChannel, 0), VX_OK);
    EXPECT_EQ(clock.tickMs() - before, 100u);
    // Without a node emulated on the device only the frame table goes out, followed by its 1 ms pause.
    before = clock.tickMs();
    ASSERT_EQ(dev->StartLinEmulationOnDevice(kIndex), VX_OK);
    EXPECT_EQ(clock.tickMs() - before, 1u);
    EXPECT_EQ(Ioctls(Settled(), 0x11C00021).size(), 1u);
}

} // namespace
