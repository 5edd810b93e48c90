// After each operation of the frame editors the decoders still agree on the page of every frame: the signal
// monitor, Signal Info (frame details), the signal graph, the signal log's test of a frame and the transmit
// editor's page of a row's data each choose, for a payload of each page (and of a value no page has), that page,
// read at the place the frame's multiplexor has in the database as the operation left it. One multiplexor is 32
// bits wide with a page above 2^31, which the database stores as its signed 32 bits; two places for one frame give
// no page anywhere.
#include "../signals/MuxDecodeSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/TavorlinAppSignals.h"
#include "database/CloneTree.h"
#include "database/DbMgr.h"
#include "database/FrameStore.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/SignalCellWriter.h"
#include "monitor/SignalGraphSampling.h"
#include "signals/FrameDetailsDecoder.h"
#include "signals/SignalDefinitions.h"
#include "signals/SignalStore.h"
#include "transmit/DbEditFrame.h"
#include "transmit/DbEditRules.h"
#include "transmit/DbEditTables.h"

#include <QFile>
#include <QRegularExpression>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using mux_test::WriteDbcField;

const char kDbc[] = "BO_ 256 Eng: 8 X\n"
                    " SG_ Sel M : 8|32@1+ (1,0) [0|0] \"u\" X\n"
                    " SG_ P1 m1 : 40|8@1+ (1,0) [0|0] \"u\" X\n"
                    " SG_ P2147483649 m2147483649 : 48|8@1+ (1,0) [0|0] \"u\" X\n"
                    " SG_ Q : 0|8@1+ (1,0) [0|0] \"u\" X\n"
                    "\n"
                    "BO_ 512 Brk: 8 X\n"
                    " SG_ Sel2 M : 12|4@1+ (1,0) [0|0] \"u\" X\n"
                    " SG_ P3 m3 : 16|8@1+ (1,0) [0|0] \"u\" X\n"
                    " SG_ P5 m5 : 24|8@1+ (1,0) [0|0] \"u\" X\n"
                    " SG_ R : 0|8@1+ (1,0) [0|0] \"u\" X\n";

// A frame's multiplexor as the DBC file places it, and its pages.
struct Placed {
    uint32_t start, length;
    std::vector<int64_t> pages;
};
const Placed kEng{8, 32, {1, 2147483649}};
const Placed kBrk{12, 4, {3, 5}};

const QRegularExpression kPageSignal(QStringLiteral("^P(\\d+)$"));

// The page a set of decoded names shows: that of its page signal; -1 when none is shown, -2 when more than one.
int64_t PageOfNames(const QStringList &names)
{
    int64_t page = -1;
    for (const QString &n : names) {
        const auto m = kPageSignal.match(n);
        if (m.hasMatch())
            page = page == -1 ? m.captured(1).toLongLong() : -2;
    }
    return page;
}

QString HexText(const std::vector<uint8_t> &data)
{
    QStringList bytes;
    for (const uint8_t b : data)
        bytes << QString::asprintf("%02X", b);
    return bytes.join(QLatin1Char(' '));
}

constexpr int kSlot = 0; // channel 1's database

struct StoredRow {
    QString name, acronym, comment;
    int32_t rate = 0, count = 0;
};

class FrameOperationsDecodeTest : public ::testing::Test {
public:
    void SetUp() override
    {
        m_savedChannelCount = TheApp().m_nChannelCount;
        TheApp().m_nChannelCount = 1;
        m_savedMap = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[0];
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[0] = 2;
        CDbMgr::GetInstance()->InitSlotNames(12);
    }
    void TearDown() override
    {
        CDbMgr::GetInstance()->DeleteRecordsets(kSlot);
        m_db.reset();
        TheApp().m_nSignalRows = 0;
        TheApp().m_nChannelCount = m_savedChannelCount;
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[0] = m_savedMap;
    }
    void Import()
    {
        m_db.reset();
        const QString path = m_dir.filePath(QStringLiteral("ops.dbc"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kDbc);
        file.close();
        m_db = std::make_unique<mux_test::ChannelOneDatabase>();
        QString error;
        ASSERT_EQ(m_db->Import(path, &error), 1) << qPrintable(error);
        CDbMgr::GetInstance()->DeleteRecordsets(kSlot);
        CDbMgr::GetInstance()->CreateRecordsets(kSlot);
    }
    StoredRow Row(uint32_t id) const
    {
        SQLite::Database db(m_db->Path().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT MsgName, Acronym, Comment, RepetationRate, DataCount FROM CommandId "
                                "WHERE MsgId = ? AND ProtocolId = 1");
        q.bind(1, int64_t(id));
        EXPECT_TRUE(q.executeStep());
        return {QString::fromStdString(q.getColumn(0).getString()), QString::fromStdString(q.getColumn(1).getString()),
                QString::fromStdString(q.getColumn(2).getString()), q.getColumn(3).getInt(), q.getColumn(4).getInt()};
    }
    void Exec(const char *sql) const
    {
        SQLite::Database db(m_db->Path().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }
    void Select(const std::vector<mux_test::Param> &params)
    {
        FreeDbSignalLists();
        for (const mux_test::Param &p : params) {
            DbSignalRecord record;
            record.nParamId = p.nParamId;
            AppendDbSignal(0, record);
        }
        TheApp().LoadDatabaseCaches();
    }
    // The page each decoder chooses for each payload of frame id, by decoder.
    std::map<std::string, std::vector<int64_t>> Chosen(uint32_t id, const std::vector<std::vector<uint8_t>> &datas);

    QTemporaryDir m_dir;
    std::unique_ptr<mux_test::ChannelOneDatabase> m_db;
    uint32_t m_savedChannelCount = 0;
    uint8_t m_savedMap = 0;
};

std::map<std::string, std::vector<int64_t>>
FrameOperationsDecodeTest::Chosen(uint32_t id, const std::vector<std::vector<uint8_t>> &datas)
{
    std::map<std::string, std::vector<int64_t>> chosen;
    const std::vector<mux_test::Param> params = m_db->ParamsOf(id);
    EXPECT_FALSE(params.empty());
    // The signal monitor, every signal of the frame selected.
    const auto decoded = m_db->Decode(params, id, 1, datas);
    for (const auto &values : decoded) {
        QStringList names;
        for (const auto &[name, raw] : values)
            names << name;
        chosen["signal monitor"].push_back(PageOfNames(names));
    }
    // Signal Info.
    for (const auto &data : datas) {
        const FrameDetailsResult r = DecodeFrameDetails(
            {QStringLiteral("CAN - STD"), QStringLiteral("CH#A"), QString::number(id, 16), HexText(data)});
        QStringList names;
        for (const auto &[name, text] : r.aRows)
            names << name;
        chosen["signal info"].push_back(PageOfNames(names));
    }
    // The signal graph: one graph row per signal of the frame, fed each payload.
    Select(params);
    CTavorlinApp &app = TheApp();
    app.m_nSignalRows = uint32_t(params.size());
    for (size_t r = 0; r < params.size(); ++r)
        app.m_aSignalGraphRows[r] = {params[r].strKey, 1, 1, 0, 0.0};
    signal_graph::KeyGraphRows();
    for (size_t i = 0; i < datas.size(); ++i) {
        std::vector<int32_t> before(params.size());
        for (size_t r = 0; r < params.size(); ++r)
            before[r] = signal_graph::g_aSampleHistories[r].nCount;
        const uint32_t length = 8, protocol = 1, channel = 1;
        signal_graph::UpdateSignalGraphValues(&id, datas[i].data(), &length, &protocol, &channel, double(i + 1));
        QStringList names;
        for (size_t r = 0; r < params.size(); ++r)
            if (signal_graph::g_aSampleHistories[r].nCount != before[r])
                names << params[r].strName;
        chosen["signal graph"].push_back(PageOfNames(names));
    }
    app.m_nSignalRows = 0;
    signal_graph::KeyGraphRows();
    // The signal log: one page's signal logged at a time.
    std::vector<int64_t> logged(datas.size(), -1);
    for (const mux_test::Param &p : params) {
        const auto m = kPageSignal.match(p.strName);
        if (!m.hasMatch())
            continue;
        Select({p});
        for (size_t i = 0; i < datas.size(); ++i)
            if (FrameCarriesSignal(id, 1, 1, datas[i].data(), 8))
                logged[i] = logged[i] == -1 ? m.captured(1).toLongLong() : -2;
    }
    chosen["signal log"] = logged;
    // The transmit editor: the page of the row's data, listed among the frame's pages, opens that page's map.
    tft::DbEditTables tables;
    tables.Load(QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]));
    for (const auto &data : datas) {
        tft::DbEditFrame frame;
        const QString text = HexText(data).remove(QLatin1Char(' '));
        EXPECT_TRUE(frame.Open(&tables, id, 1, false, text, TheApp().m_anDbByteOrder[0]));
        int64_t page = -1;
        if (frame.Frame() != nullptr) {
            const tft::EmbeddedIdOfData e =
                tft::EmbeddedIdInData(QStringLiteral("CAN - STD"), text, frame.Frame()->muxPlace);
            if (frame.EmbeddedIds().contains(e.strText, Qt::CaseInsensitive)) {
                frame.LoadMap(frame.MapOfEmbeddedId(e.nValue));
                QStringList names;
                for (const auto &p : frame.Params())
                    names << p.strName;
                page = PageOfNames(names);
            }
        }
        chosen["transmit editor"].push_back(page);
    }
    return chosen;
}

struct OperationCase {
    const char *name;
    uint32_t id;     // the frame decoded afterwards
    Placed placed;   // where its multiplexor is and its pages
    bool placeKnown; // false: no decoder shows a page
    std::function<void(FrameOperationsDecodeTest &)> apply;
};

frameedit::FrameUpdate MoveOf(const StoredRow &row, uint32_t from, uint32_t to)
{
    frameedit::FrameUpdate u;
    u.code = 1;
    u.origId = from;
    u.newId = to;
    u.loadedName = u.name = u.keptName = row.name;
    u.acronym = u.keptAcronym = row.acronym;
    u.comment = u.keptComment = row.comment;
    u.rate = u.keptRate = row.rate;
    u.dataCount = row.count;
    u.usesEmbedded = true;
    u.idEdited = true;
    return u;
}

void CloneFrame(const StoredRow &row, uint32_t to)
{
    std::unique_ptr<frameedit::DbFrameNode> source = frameedit::LoadCloneSource(kSlot, row.name, 1);
    ASSERT_NE(source, nullptr);
    source->MsgId = int32_t(to);
    source->MsgName = row.name + QStringLiteral("Copy");
    source->Acronym = row.acronym + QStringLiteral("C");
    ASSERT_FALSE(frameedit::WriteClone(kSlot, *source));
}

TEST_F(FrameOperationsDecodeTest, EveryDecoderChoosesThePageAtThePlaceTheOperationLeft)
{
    const OperationCase cases[] = {
        {"as imported, 32 bits", 0x100, kEng, true, [](FrameOperationsDecodeTest &) {}},
        {"as imported, 4 bits", 0x200, kBrk, true, [](FrameOperationsDecodeTest &) {}},
        {"identifier change", 0x180, kEng, true,
         [](FrameOperationsDecodeTest &t) {
             EXPECT_TRUE(frameedit::UpdateFrame(kSlot, MoveOf(t.Row(0x100), 0x100, 0x180)).moved);
         }},
        {"delete, then a clone of the other frame into its identifier", 0x100, kBrk, true,
         [](FrameOperationsDecodeTest &t) {
             const StoredRow eng = t.Row(0x100);
             EXPECT_TRUE(frameedit::DeleteFrame(kSlot, eng.name, 0x100, 1));
             CloneFrame(t.Row(0x200), 0x100);
         }},
        {"clone", 0x300, kEng, true, [](FrameOperationsDecodeTest &t) { CloneFrame(t.Row(0x100), 0x300); }},
        {"two places for one frame", 0x100, kEng, false,
         [](FrameOperationsDecodeTest &t) {
             t.Exec("INSERT INTO Multiplexor (MsgId, ProtocolId, StartBit, LengthInBits, ByteOrder) VALUES "
                    "(256, 1, 12, 4, 0)");
         }},
    };
    for (const OperationCase &c : cases) {
        SCOPED_TRACE(c.name);
        Import();
        if (HasFatalFailure())
            return;
        c.apply(*this);
        // A payload of each page, then of a value no page has; the other bytes distinct.
        std::vector<int64_t> values = c.placed.pages;
        values.push_back(c.placed.pages.front() + 1);
        std::vector<std::vector<uint8_t>> datas;
        for (const int64_t value : values) {
            std::vector<uint8_t> data = {0x5A, 0xC3, 0x96, 0x3C, 0xA5, 0x69, 0x0F, 0xF0};
            WriteDbcField(data, c.placed.start, c.placed.length, false, uint64_t(value));
            datas.push_back(data);
        }
        std::vector<int64_t> want;
        for (size_t i = 0; i < values.size(); ++i)
            want.push_back(c.placeKnown && i < c.placed.pages.size() ? values[i] : -1);
        const auto chosen = Chosen(c.id, datas);
        EXPECT_EQ(chosen.size(), 5u);
        for (const auto &[decoder, pages] : chosen)
            EXPECT_EQ(pages, want) << decoder;
    }
}

} // namespace
