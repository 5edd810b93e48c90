// Signal windows of the three byte orders and the decoding of frames into the signal monitor's rows.
#include "SignalCacheLists.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "signals/SignalDecoder.h"
#include "signals/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "app/SignalMonitorRows.h"
#include "database/DataSourceRegistry.h"
#include "framework/OzmGlobalsMgr.h"
#include "signals/SignalStore.h"

#include "ReferenceLoopRows.h"
#include "SignalDatabaseBuilder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One row of the extraction table: the raw bytes, the place asked for, and what must come back.
// The window is the extracted bits as text, most significant first, so it and the value state the
// same number twice. When decoded is false, the last two fields only fill the row and are not
// compared.
struct WindowCase {
    const char *name;
    std::vector<uint8_t> data;
    uint32_t cls, startByte, startBit, length;
    bool decoded;
    const char *window;
    uint64_t value;
};

TEST(SignalWindow, ThreeByteOrders)
{
    // As one bit string this is 00010010 00110100 01010110 01111000. No byte or nibble repeats, so
    // a window taken from the wrong place yields a visibly different value.
    const std::vector<uint8_t> d4 = {0x12, 0x34, 0x56, 0x78};
    // The limits are tested in pairs, one request that ends exactly on the last bit and one that
    // passes it. Intel byte 3 bit 7 is position 31, so length 1 fits and length 2 does not.
    // Motorola backward from byte 2 bit 4 starts at 20, so 12 bits end at 32 and give 0x678, while
    // 13 are refused.
    const WindowCase cases[] = {
        // Intel: bit 0 of each byte first, read from the window's end.
        {"intel second byte", d4, 2, 1, 0, 8, true, "00110100", 0x34},
        {"intel 16 bits from byte 0", d4, 2, 0, 0, 16, true, "0011010000010010", 0x3412},
        {"intel high nibble of byte 0", d4, 2, 0, 4, 4, true, "0001", 0x1},
        {"intel last bit of the data", d4, 2, 3, 7, 1, true, "0", 0},
        {"intel one past the data", d4, 2, 3, 7, 2, false, "", 0},
        // Motorola forward: start bit b counts down from the byte's top; window s-1 .. e-2.
        {"motorola forward whole byte 0", d4, 1, 0, 7, 8, true, "00010010", 0x12},
        {"motorola forward 16 bits", d4, 1, 0, 7, 16, true, "0001001000110100", 0x1234},
        {"motorola forward last byte", d4, 1, 3, 7, 8, true, "01111000", 0x78},
        {"motorola forward past 32 bits", d4, 1, 3, 7, 16, false, "", 0},
        // Motorola backward: the most-significant-first string from s = b + 8B.
        {"motorola backward byte 1", d4, 3, 1, 0, 8, true, "00110100", 0x34},
        {"motorola backward to the end", d4, 3, 2, 4, 12, true, "011001111000", 0x678},
        {"motorola backward one past", d4, 3, 2, 4, 13, false, "", 0},
        // Frames longer than ten bytes are covered up to their whole data.
        {"byte 40 of a 48-byte frame",
         [] {
             // Only byte 40 is set, so the eight bits must come from position 320 onwards; a read
             // from any other byte would give zeros.
             std::vector<uint8_t> v(48, 0);
             v[40] = 0xA5;
             return v;
         }(),
         2, 40, 0, 8, true, "10100101", 0xA5},
        {"empty frame", {}, 2, 0, 0, 1, false, "", 0},
        {"bad class", d4, 4, 0, 0, 8, false, "", 0},
    };
    for (const WindowCase &c : cases) {
        // These start values cannot come from a real extraction in the table, so a result that was
        // never written shows up in the comparisons below.
        QString window = QStringLiteral("unset");
        uint64_t value = 99;
        const bool ok = ExtractSignal(c.data.data(), uint32_t(c.data.size()), c.cls, c.startByte, c.startBit, c.length,
                                      &window, &value);
        EXPECT_EQ(ok, c.decoded) << c.name;
        if (ok) {
            EXPECT_EQ(window, QLatin1String(c.window)) << c.name;
            EXPECT_EQ(value, c.value) << c.name;
        } else {
            // A refused extraction must leave the caller's window as it was, not cleared or half
            // filled.
            EXPECT_EQ(window, QStringLiteral("unset")) << c.name;
        }
    }
}

TEST(SignalWindow, ClassByProtocol)
{
    // Protocols 1 and 2 follow the byte order given by the database, including 0 for none. From 3
    // to 5 the class is 1, from 6 to 8 it is 2, and 9 has none. The orders paired with 3 to 9 all
    // differ from the expected class, so simply passing the order through would fail.
    struct Case {
        uint32_t protocol, dbOrder, cls;
    } cases[] = {{1, 1, 1}, {2, 3, 3}, {1, 0, 0}, {3, 2, 1}, {4, 3, 1},
                 {5, 0, 1}, {6, 1, 2}, {7, 3, 2}, {8, 0, 2}, {9, 1, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(ByteOrderClass(c.protocol, c.dbOrder), c.cls) << c.protocol;
}

// A signal monitor of a few rows that records what the decoder writes.
class FakeRows : public ISignalMonitorRows {
public:
    // One string list per row, indexed by column. It changes only through AddRow and SetCell,
    // because the formatters below write to calls and leave the cells alone.
    QList<QStringList> cells;
    // One line of text per formatter call, in call order. A test can therefore check which
    // formatter was chosen, its arguments and the number of calls in a single comparison.
    QStringList calls;
    QList<int> fresh;

    void AddRow(const QString &signal, const QString &channel, const QString &protocol, const QString &df)
    {
        // The df text sits in the sixth column as two numbers joined by a colon. The first reaches
        // the formatters as f, the second as n for signals added by hand: "2:3" ends up as f 2 and
        // n 3.
        cells.append({signal, channel, protocol, QString(), QString(), df, QString(), QString()});
    }
    int RowCount() const override { return int(cells.size()); }
    QString Cell(int row, int column) const override { return cells[row][column]; }
    void SetCell(int row, int column, const QString &text) override { cells[row][column] = text; }
    void ResetStaleness(int row) override { fresh.append(row); }
    void FormatHex(int f, const QString &w, int row) override
    {
        calls << QStringLiteral("hex %1 %2 %3").arg(f).arg(w).arg(row);
    }
    // The window and the definition are left out of the recorded text, so tests pin only the
    // format, the value and the row.
    void FormatDecimal(int f, const QString &, int row, const SignalDefNode &, uint64_t v) override
    {
        calls << QStringLiteral("dec %1 %2 %3").arg(f).arg(v).arg(row);
    }
    void FormatEngineering(int f, int row, const SignalDefNode &, uint64_t v) override
    {
        calls << QStringLiteral("eng %1 %2 %3").arg(f).arg(v).arg(row);
    }
    void FormatBinary(int f, const QString &, int row, const SignalDefNode &, uint64_t v, uint32_t counter) override
    {
        calls << QStringLiteral("bin %1 %2 %3 %4").arg(f).arg(v).arg(row).arg(counter);
    }
    void FormatBits(int f, const QString &w, int row) override
    {
        calls << QStringLiteral("bits %1 %2 %3").arg(f).arg(w).arg(row);
    }
    // For the added-signal formatters the row comes before n in the recorded text, so "scaled 2
    // 2748 1 3" means format 2, value 2748, row 1, n 3.
    void FormatScaled(int f, uint64_t v, int row, const ManualSignalRecord &, int n) override
    {
        calls << QStringLiteral("scaled %1 %2 %3 %4").arg(f).arg(v).arg(row).arg(n);
    }
    void FormatFloat(int f, uint64_t v, int row, const ManualSignalRecord &, int n) override
    {
        calls << QStringLiteral("float %1 %2 %3 %4").arg(f).arg(v).arg(row).arg(n);
    }
    void FormatFlag(int f, uint64_t v, int row, const ManualSignalRecord &, int n) override
    {
        calls << QStringLiteral("flag %1 %2 %3 %4").arg(f).arg(v).arg(row).arg(n);
    }
    void FormatAddedHex(int f, const QString &w, int row, const ManualSignalRecord &, int n) override
    {
        calls << QStringLiteral("ahex %1 %2 %3 %4").arg(f).arg(w).arg(row).arg(n);
    }
    void FormatAddedBits(int f, const QString &w, int row, const ManualSignalRecord &, int n) override
    {
        calls << QStringLiteral("abits %1 %2 %3 %4").arg(f).arg(w).arg(row).arg(n);
    }
};

// Appends a definition to channel c's list (which keeps its trailing empty node).
SignalDefNode *AddDef(int c, const QString &key, uint32_t frameId, uint32_t protocol, int32_t type, uint32_t byte,
                      uint32_t bit, uint32_t len, uint32_t embedded = 0)
{
    // The first definition on a channel needs a starting node, which head, cursor and spare then
    // share. Later calls move only the spare pointer, so head and cursor stay at the start of the
    // list.
    if (g_apSignalDefHead[c] == nullptr)
        g_apSignalDefHead[c] = g_apSignalDefCursor[c] = g_apSignalDefSpare[c] = new SignalDefNode;
    // The spare node is the empty one at the end. It is filled in place and a new empty node is
    // hung behind it, so the list ends in an unfilled node after every call.
    SignalDefNode *n = g_apSignalDefSpare[c];
    n->strKey = key;
    n->nFrameId = frameId;
    n->nProtocol = protocol;
    n->nDataType = type;
    n->nStartByte = byte;
    n->nStartBit = bit;
    n->nLength = len;
    n->nEmbeddedId = embedded;
    // An embedded id of 0 means the definition has none, so a real embedded id of 0 cannot be set
    // up through this helper.
    n->bEmbeddedIdPresent = embedded != 0 ? 1 : 0;
    n->pNext = new SignalDefNode;
    g_apSignalDefSpare[c] = n->pNext;
    return n;
}

class DecodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GoogleTest builds a new fixture object for each test, so the address of rows has to be
        // registered again before any frame is decoded.
        SetSignalMonitorRows(&rows);
        g_bSignalViewOpen = 1;
        TheApp().m_anDbByteOrder[0] = 2; // Intel database on channel 1
    }
    // Channels count from 1 here while the global arrays count from 0, so the default channel 1
    // uses the definitions and byte order in slot 0.
    void Decode(uint32_t id, std::vector<uint8_t> data, uint32_t protocol, uint32_t counter, uint32_t channel = 1)
    {
        const uint32_t len = uint32_t(data.size());
        TheApp().DecodeFrameSignals(0, data.data(), &id, &len, &protocol, counter, channel);
    }
    FakeRows rows;
};

TEST_F(DecodeTest, RowsOfTheSignalReceiveTheValue)
{
    // The signal is the whole of byte 1, which holds 0x2A in the frame below, hence the 42 in the
    // expected calls.
    AddDef(0, QStringLiteral("SPD<>ENG"), 0x100, 1, 3, 1, 0, 8);
    // Rows 0 and 2 differ only in their format and both must be served. Row 1 names another
    // channel and row 3 another protocol, so each fails on exactly one cell.
    rows.AddRow(QStringLiteral("SPD<>ENG"), QStringLiteral("CH#A"), QStringLiteral("CAN - STD"), QStringLiteral("2:1"));
    rows.AddRow(QStringLiteral("SPD<>ENG"), QStringLiteral("CH#B"), QStringLiteral("CAN - STD"), QStringLiteral("2:1"));
    rows.AddRow(QStringLiteral("SPD<>ENG"), QStringLiteral("CH#A"), QStringLiteral("CAN - STD"), QStringLiteral("1:0"));
    rows.AddRow(QStringLiteral("SPD<>ENG"), QStringLiteral("CH#A"), QStringLiteral("CAN - EXT"), QStringLiteral("2:1"));
    Decode(0x100, {0x11, 0x2A, 0x00}, 1, 1);
    EXPECT_EQ(rows.calls, (QStringList{QStringLiteral("dec 2 42 0"), QStringLiteral("dec 1 42 2")}));
    rows.calls.clear();
    Decode(0x101, {0x11, 0x2A}, 1, 1); // another frame
    Decode(0x100, {0x11}, 1, 1);       // too short for byte 1
    EXPECT_TRUE(rows.calls.isEmpty());
}

// Both three-byte-header protocols, VPWM and PWM, compare the embedded id with the first byte's low 6 bits.
TEST_F(DecodeTest, EmbeddedIdsOfJ1850ThreeByteHeaders)
{
    // The matching bytes carry bits above the low six, so comparing the whole byte with the id
    // would reject them. The other bytes mask to 6 and 10 and miss the ids 5 and 9.
    struct Case {
        uint32_t protocol;
        const char *protocolName, *key;
        uint32_t frameId, embedded;
        uint8_t matching, other, value;
        const char *call;
    } cases[] = {
        {4, "J1850 - 3H (VPWM)", "A<>B", 0x6AF1, 5, 0x45, 0x46, 0xC3, "hex 1 11000011 0"}, // 0x45 & 0x3F = 5
        {5, "J1850 - 3H (PWM)", "C<>D", 0x7BE2, 9, 0xC9, 0xCA, 0x5A, "hex 3 01011010 1"},  // 0xC9 & 0x3F = 9
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protocolName);
        rows.calls.clear();
        // J1850 counts Motorola forward
        AddDef(0, QLatin1String(c.key), c.frameId, c.protocol, 2, 1, 7, 8, c.embedded);
        // Rows are kept across the cases while calls are cleared, so the second case's row has
        // index 1, which is the last number in its expected text.
        rows.AddRow(QLatin1String(c.key), QStringLiteral("CH#A"), QLatin1String(c.protocolName),
                    QStringLiteral("%1:0").arg(c.protocol == 4 ? 1 : 3));
        // The same frame id is sent twice with different first bytes. Exactly one recorded call
        // proves both that the match was decoded and that the other was dropped.
        Decode(c.frameId, {c.matching, c.value}, c.protocol, 0);
        Decode(c.frameId, {c.other, c.value}, c.protocol, 0);
        ASSERT_EQ(rows.calls.size(), 1);
        EXPECT_EQ(rows.calls.first(), QLatin1String(c.call));
    }
}

TEST_F(DecodeTest, NothingWhileTheSignalViewIsClosed)
{
    AddDef(0, QStringLiteral("S<>F"), 0x1, 6, 4, 0, 0, 8);
    rows.AddRow(QStringLiteral("S<>F"), QStringLiteral("CH#A"), QStringLiteral("J1939"), QStringLiteral("1:0"));
    g_bSignalViewOpen = 0;
    Decode(0x1, {7}, 6, 0);
    EXPECT_TRUE(rows.calls.isEmpty());
    // Sending the same frame again with the view open shows that the definition and the row do
    // match, so the silence before came from the flag alone.
    g_bSignalViewOpen = 1;
    Decode(0x1, {7}, 6, 0);
    EXPECT_EQ(rows.calls, QStringList{QStringLiteral("eng 1 7 0")});
}

TEST_F(DecodeTest, BitMappedRowsShowTheSelectedBits)
{
    SignalDefNode *def = AddDef(0, QStringLiteral("BM<>F"), 0x200, 1, 5, 0, 0, 8);
    def->nParamId = 77;
    // Bit 3 of parameter 77 is described by parameter 3 (state list 9); the row shows parameter 3.
    using testing_support::SetCacheList;
    // The lookup runs in steps: bit 3 of parameter 77 leads to parameter 3, that to state list 9,
    // and there the bit's value picks the text. For 0x08 the bit is 1 and gives "Open"; for 0x00
    // it gives "Closed".
    SetCacheList(g_apBitParamHead, g_apBitParamCursor, 0, {BitParamNode{QStringLiteral("Door"), 77, 3, 1, 3}});
    SetCacheList(g_apBitMappedStateEncodingHead, g_apBitMappedStateEncodingCursor, 0, {StateEncodedTypeNode{3, 9}});
    SetCacheList(
        g_apBitMappedInterpretationHead, g_apBitMappedInterpretationCursor, 0,
        {InterpretationNode{9, 1, QStringLiteral("Open")}, InterpretationNode{9, 0, QStringLiteral("Closed")}});
    TheApp().m_astrBitMappedParamIds = QStringList{QStringLiteral("3")};
    // Both rows show the same signal. Format 5 asks for the text of the bits, format 1 for the
    // plain number, so one frame yields "Door Open,  " in row 0 and "8" in row 1.
    rows.AddRow(QStringLiteral("BM<>F"), QStringLiteral("CH#A"), QStringLiteral("CAN - STD"), QStringLiteral("5:0"));
    rows.AddRow(QStringLiteral("BM<>F"), QStringLiteral("CH#A"), QStringLiteral("CAN - STD"), QStringLiteral("1:0"));
    Decode(0x200, {0x08}, 1, 3);
    // Bit-mapped results are written straight into the cells, so this test reads cells where the
    // others compare calls.
    EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Data), QStringLiteral("Door Open,  "));
    EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Valid), QStringLiteral("1"));
    EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::LivingSign), QStringLiteral("/"));
    EXPECT_EQ(rows.Cell(1, ISignalMonitorRows::Data), QStringLiteral("8"));
    EXPECT_EQ(rows.Cell(1, ISignalMonitorRows::Valid), QStringLiteral("1"));
    Decode(0x200, {0x00}, 1, 4);
    EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Data), QStringLiteral("Door Closed,  "));
    // The living sign turns from "/" to "\" as the counter goes from 3 to 4, which lets a viewer
    // see that new frames keep arriving.
    EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::LivingSign), QStringLiteral("\\"));
    EXPECT_EQ(rows.Cell(1, ISignalMonitorRows::Data), QStringLiteral("0"));
    EXPECT_EQ(rows.Cell(1, ISignalMonitorRows::Valid), QStringLiteral("1"));
}

// The caches built from a database whose bit-mapped entries lead back (one signal its own entry, two signals
// each other's) hold each bit row once, and a received frame of each decodes to its end, the sound signal beside
// the loop too.
TEST_F(DecodeTest, BitEntriesThatLeadBackAreCachedOnceAndTheirFramesDecode)
{
    // The directory and the database in it are deleted when dir is destroyed, so it must outlive
    // every use of path, including the registration removed at the end.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("loops.db"));
    {
        // The inner scope destroys the builder before the path is registered and the caches are
        // loaded from it.
        testing_support::SignalDatabaseBuilder db(path);
        testing_support::AddReferenceLoops(db);
    }
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), path);
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    g_astrChannelNames[0] = QStringLiteral("CH#A");
    TheApp().m_anDbByteOrder[0] = 1; // the maps place their signals from bit 7 of a byte, as Motorola counts
    for (uint32_t id : {40u, 41u, 42u, 50u, 51u}) {
        DbSignalRecord r;
        r.nParamId = id;
        AppendDbSignal(0, r);
    }
    TheApp().LoadDatabaseCaches();
    QStringList bits;
    // Each entry is written as parameter, start bit and the parameter it leads to, so "40.0>40" is
    // the signal that is its own entry. The walk stops at the first unfilled node.
    for (const BitMappedTypeNode *b = g_apBitMappedTypeHead[0]; signal_cache::Filled(b); b = b->pNext)
        bits << QStringLiteral("%1.%2>%3").arg(b->nParamId).arg(b->nStartBitNumber).arg(b->nParamIdStateEncoded);
    // Sorting leaves the order of the list out of the check, while a row cached twice would still
    // make the comparison fail.
    bits.sort();
    EXPECT_EQ(bits, (QStringList{"40.0>40", "41.0>42", "42.1>41"}));
    TheApp().m_astrBitMappedParamIds = QStringList{QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("42")};
    struct Case {
        uint32_t id;
        const char *bitMapped, *sound;
        uint32_t counter;
    };
    for (const Case &c : {Case{0x300, "SLF<>LP", "SPD<>LP", 1}, Case{0x301, "FST<>PR", "RTE<>PR", 2}}) {
        SCOPED_TRACE(c.bitMapped);
        rows.cells.clear();
        rows.calls.clear();
        rows.AddRow(QLatin1String(c.bitMapped), QStringLiteral("CH#A"), QStringLiteral("CAN - STD"),
                    QStringLiteral("5:0"));
        rows.AddRow(QLatin1String(c.sound), QStringLiteral("CH#A"), QStringLiteral("CAN - STD"), QStringLiteral("2:1"));
        // The last byte, 0x2A, is the 42 expected from the sound signal in row 1. The bit-mapped
        // row 0 adds no call, so a single entry is the full result.
        Decode(c.id, {0x00, 0xFF, 0x2A}, 1, c.counter);
        EXPECT_EQ(rows.calls, QStringList{QStringLiteral("dec 2 42 1")});
    }
    // All of this is global state that SetUp does not reset, so it is undone here or later tests
    // would see these lists and the association. The byte order needs no restoring, as SetUp sets
    // it each time.
    FreeDbSignalLists();
    FreeSignalDefinitions(0);
    TheApp().FreeDatabaseCaches();
    TheApp().m_astrBitMappedParamIds.clear();
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 0;
    CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanOne"));
}

TEST_F(DecodeTest, SignalsAddedWithoutTheDatabase)
{
    auto *e = new ManualSignalRecord;
    e->strSignalAcronym = QStringLiteral("RPM");
    e->strFrameAcronym = QStringLiteral("0x300");
    e->nFrameId = 0x300;
    e->nProtocol = 2;
    e->nDataType = 3;
    // The record brings its own byte order, which differs from the channel's database order 2.
    // Twelve bits of AB C0 read most significant first give 0xABC, or 2748; read the Intel way
    // they would give 0x0AB.
    e->nByteOrder = 3;
    e->nStartByte = 0;
    e->nStartBit = 0;
    e->nLength = 12;
    TheApp().m_apManualSignalHead[0] = e;
    // The row name is the signal acronym, "<>" and the frame acronym. The protocol cell is empty
    // and the row is still served, so added signals do not depend on that text.
    rows.AddRow(QStringLiteral("RPM<>0x300"), QStringLiteral("CH#B"), QString(), QStringLiteral("2:3"));
    rows.AddRow(QStringLiteral("RPM<>0x300"), QStringLiteral("CH#A"), QString(), QStringLiteral("2:3"));
    Decode(0x300, {0xAB, 0xC0}, 2, 0);
    // Only the row of the frame's channel: the same name added on channel 2 keeps its cells.
    EXPECT_EQ(rows.calls, QStringList{QStringLiteral("scaled 2 %1 1 3").arg(0xABC)});
    // Each data type of an added signal goes to its own formatter.
    const std::pair<int, const char *> kinds[] = {{8, "scaled"}, {4, "float"}, {5, "float"}, {6, "flag"}, {9, "flag"}};
    for (const auto &[type, formatter] : kinds) {
        SCOPED_TRACE(type);
        // The list holds this same record, so changing its type through e takes effect at the next
        // frame without adding the signal again.
        e->nDataType = type;
        rows.calls.clear();
        Decode(0x300, {0xAB, 0xC0}, 2, 0);
        EXPECT_EQ(rows.calls, QStringList{QStringLiteral("%1 2 %2 1 3").arg(QLatin1String(formatter)).arg(0xABC)});
    }
}

} // namespace

namespace {

TEST(DatabaseCaches, FreedInEverySlot)
{
    using testing_support::SetCacheList;
    // The lists are spread over slot 0, a middle slot and slot 11, the last index for the 12
    // channels set below, so freeing only the first few slots would be noticed. The one in slot 6
    // is given no entries.
    SetCacheList(g_apBitParamHead, g_apBitParamCursor, 0, {BitParamNode{}});
    SetCacheList(g_apInterpretationHead, g_apInterpretationCursor, 11, {InterpretationNode{}});
    SetCacheList(g_apFrameIdHead, g_apFrameIdCursor, 6, {});
    TheApp().m_apManualSignalHead[0] = new ManualSignalRecord;
    TheApp().m_nChannelCount = 12;
    TheApp().FreeDatabaseCaches();
    EXPECT_EQ(g_apBitParamHead[0], nullptr);
    // The cursor must be cleared along with the head, or it would go on pointing into freed nodes.
    EXPECT_EQ(g_apBitParamCursor[0], nullptr);
    EXPECT_EQ(g_apInterpretationHead[11], nullptr);
    EXPECT_EQ(g_apFrameIdHead[6], nullptr);
    EXPECT_NE(TheApp().m_apManualSignalHead[0], nullptr); // not a database cache
}

} // namespace
