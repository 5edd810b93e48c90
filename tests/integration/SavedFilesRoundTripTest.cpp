// Files the program writes, each made through the program's own model with its fields away from their defaults:
// saved, read into a fresh state and compared field by field, then saved again from what was read and compared
// byte by byte. The scheduler script (a line whose transmit row was deleted), the buffer files in text, CSV and
// binary (both time modes, a confirmed comment and a cancelled one), the receive filter table and the transmit
// frame table.
#include "TestMain.h"
#include "app/CaptureTimeBase.h"
#include "app/TavorlinApp.h"
#include "automation/UcsScript.h"
#include "device/FrameStoreNode.h"
#include "filters/FilterTableImage.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"
#include "transmit/TftFile.h"
#include "transmit/TftFrameNode.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// The scheduler: a table of two rows; the script names row 2 and row 9 (deleted), with a comment line, a wait,
// a jump and the end; labels and numbers at their limits.
TEST(SavedFilesRoundTrip, SchedulerScript)
{
    TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    FreeTftFrameList(tx.pTftHead);
    TftFrameNode *head = nullptr, *tail = nullptr;
    for (int line = 1; line <= 2; ++line) {
        auto *n = new TftFrameNode;
        n->nLineNo = line;
        n->strAcronym = line == 1 ? QStringLiteral("ONE") : QStringLiteral("TWO");
        n->strFrameId = line == 1 ? QStringLiteral("100") : QStringLiteral("18FEF100");
        n->strProtocol = QStringLiteral("CAN - STD");
        (tail ? tail->pNext : head) = n;
        tail = n;
    }
    tail->pNext = new TftFrameNode;
    tx.pTftHead = head;

    const QString comments(255, QLatin1Char('c'));
    const QStringList lines = {
        QStringLiteral("1 [ZZ] Output Frame  TWO(0x18FEF100), 32767 times @30000ms interval [TFT #2]"),
        QStringLiteral("2 [__] ; ") + QString(50, QLatin1Char('n')),
        QStringLiteral("3 [L1] Output Frame  9 4 times @10ms interval [***Does not exist in the TFT window***]"),
        QStringLiteral("4 [__] Wait 30000ms"),
        QStringLiteral("5 [__] Jump to [ZZ]"),
        QStringLiteral("6 [__] End"),
    };
    const QByteArray saved = ucs::EncodeScriptFile(comments, lines);
    ucs::ScriptFileContent read;
    ASSERT_EQ(ucs::DecodeScriptFile(saved, &read, nullptr), ucs::ScriptFileStatus::Ok);
    EXPECT_EQ(read.comments, comments);
    const QStringList shown = ucs::Renumber(read.displayLines);
    ASSERT_EQ(shown.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(shown[i], lines[i]);
        EXPECT_EQ(ucs::LabelOf(shown[i]), ucs::LabelOf(lines[i]));
        EXPECT_EQ(ucs::ToStoredForm(shown[i]), ucs::ToStoredForm(lines[i]));
    }
    EXPECT_EQ(ucs::EncodeScriptFile(read.comments, shown), saved);
    FreeTftFrameList(tx.pTftHead);
    tx.pTftHead = nullptr;
}

struct StoredFrame {
    uint32_t time, id, flags, channel;
    std::vector<uint8_t> data;
    bool operator==(const StoredFrame &) const = default;
};

// The comment a read shows in the view.
struct Reader : CTavorlinViewCore {
    using CTavorlinViewCore::CommentText;
};

class BufferFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TheApp().m_strIniPath = dir.filePath(QStringLiteral("VXTavorlin.ini"));
        g_dwFirstFrameTime = 0;
    }
    void TearDown() override { Drop(); }
    void Drop()
    {
        COzmGlobalsMgr *s = COzmGlobalsMgr::GetInstance();
        CFrameStoreNode *n = s->m_FrameStoreList.GetHead();
        s->m_FrameStoreList.Clear();
        delete n;
    }
    void Make(const std::vector<StoredFrame> &frames)
    {
        Drop();
        COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = 100;
        auto *node = new CFrameStoreNode(2, 1, 1);
        COzmGlobalsMgr::GetInstance()->m_FrameStoreList.SetHead(node);
        for (const StoredFrame &f : frames) {
            uint8_t buf[200] = {};
            if (!f.data.empty())
                std::memcpy(buf, f.data.data(), f.data.size());
            node->m_BufferA.Write(f.time, f.id, buf, uint32_t(f.data.size()), 0, f.flags, f.channel);
        }
    }
    static std::vector<StoredFrame> Held()
    {
        std::vector<StoredFrame> out;
        CFrameRingBuffer &a = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead()->m_BufferA;
        for (uint32_t i = 0; i < a.GetWriteIndex(); ++i) {
            const CFrameRecord *r = a.RecordAt(i);
            out.push_back({r->nTimeStamp, r->nIdentifier, r->nFrameFlags, r->nChannel,
                           std::vector<uint8_t>(r->abData, r->abData + r->nLength)});
        }
        return out;
    }
    QTemporaryDir dir;
};

TEST_F(BufferFiles, TextCsvAndBinaryInBothTimeModesWithConfirmedAndCancelledComments)
{
    const std::vector<StoredFrame> frames = {
        {100000, 0x7FF, 0x0, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {250000, 0x1FFFFFFF, 0x1, 12, {0xFF}},
        {250000, 0x123, 0x2, 2, {}},
        {400017, 0x18FEF100, 0x1, 3, {0x00, 0x80}},
    };
    const struct {
        const char *file;
        uint32_t absolute;
        const char *comment; // the confirmed comment; empty: the comment dialog was cancelled
    } cases[] = {
        {"a.txt", 1, "first run; warm engine"},
        {"r.txt", 0, ""},
        {"a.csv", 1, ""},
        {"r.csv", 0, "second run"},
        {"a.bin", 1, "binary"},
        {"r.BIN", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        Make(frames);
        const QString first = dir.filePath(QLatin1String(c.file));
        const QString second = dir.filePath(QStringLiteral("again-") + QLatin1String(c.file));
        CTavorlinViewCore writer;
        writer.m_bAbsoluteTime = c.absolute;
        const QString ext = QFileInfo(first).suffix();
        ASSERT_TRUE(writer.WriteBufferFile(first, ext, QLatin1String(c.comment), 1));

        Make({});
        Reader reader;
        ASSERT_TRUE(reader.ReadBufferFile(first));
        EXPECT_EQ(Held(), frames);
        EXPECT_EQ(reader.CommentText(), QLatin1String(c.comment));

        CTavorlinViewCore again;
        again.m_bAbsoluteTime = c.absolute;
        ASSERT_TRUE(again.WriteBufferFile(second, ext, reader.CommentText(), 1));
        EXPECT_EQ(ReadAll(second), ReadAll(first));
    }
}

// The receive filter table: rows on the first and last channels, a blocked channel, a passing one.
TEST(SavedFilesRoundTrip, ReceiveFilterTable)
{
    using namespace filters;
    FilterBank bank;
    uint32_t block[kFilterChannels] = {}, pass[kFilterChannels] = {};
    auto row = [](const QString &name, const QString &protocol, const QString &id) {
        QStringList r;
        r << QStringLiteral("1") << name << QStringLiteral("Block") << id << QStringLiteral("01 XX 03 XX 05 XX 07 XX")
          << QStringLiteral("Active") << QStringLiteral("1") << protocol << id << QStringLiteral("1FFFFFFF")
          << QStringLiteral("01 00 03 00 05 00 07 00") << QStringLiteral("FF 00 FF 00 FF 00 FF 00")
          << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("1");
        while (r.size() < kFilterColumns)
            r << QString();
        return r;
    };
    const QStringList rows[] = {
        row(QString(50, QLatin1Char('F')), QStringLiteral("CAN - EXT"), QStringLiteral("1FFFFFFF")),
        row(QStringLiteral("second"), QStringLiteral("CAN - STD"), QStringLiteral("7FF"))};
    for (int c = 0; c < kFilterColumns; ++c) {
        bank[0][c] << rows[0][c];
        bank[11][c] << rows[1][c];
    }
    block[0] = 1;
    pass[11] = 1;
    const QStringList image = BuildFilterTableImage(bank, block, pass, false);
    const QByteArray saved = EncodeFilterTableFile(image);
    FilterFileContent read;
    ASSERT_EQ(DecodeFilterTableFile(saved, &read, nullptr), FilterFileStatus::Ok);
    FilterBank loaded;
    uint32_t lb[kFilterChannels] = {}, lp[kFilterChannels] = {};
    FilterImageLoad load;
    LoadFilterTableImage(read.version, read.lines, 0xFFF, loaded, lb, lp, &load);
    for (int ch = 0; ch < kFilterChannels; ++ch) {
        for (int c = 0; c < kFilterColumns; ++c)
            EXPECT_EQ(loaded[ch][c], bank[ch][c]) << "channel " << ch + 1 << " column " << c;
        EXPECT_EQ(lb[ch], block[ch]) << ch + 1;
        EXPECT_EQ(lp[ch], pass[ch]) << ch + 1;
    }
    EXPECT_EQ(EncodeFilterTableFile(BuildFilterTableImage(loaded, lb, lp, false)), saved);
}

// The transmit frame table: rows of every kind of field, in stored form.
TEST(SavedFilesRoundTrip, TransmitFrameTable)
{
    auto row = [](std::initializer_list<const char *> texts) {
        tft::RowTexts r;
        int i = 1;
        for (const char *t : texts)
            r[size_t(i++)] = QLatin1String(t);
        return r;
    };
    const std::vector<tft::RowTexts> rows = {
        row({"1", "7FF", "", "CAN - STD", "ENG", "11 22 33 44 55 66 77 88", "7", "Ctrl F2", "Periodic", "30000", "0",
             "2", "0", "0"}),
        row({"12", "18FEF100", "P6 PGN FEF1 SA 00", "J1939", "", "", "0", "", "One Shot", "0", "1", "0", "1", "1"}),
    };
    const QByteArray saved = tft::WriteTableFile(rows, false);
    const tft::FileLoad load = tft::ReadTableFile(saved);
    ASSERT_EQ(load.status, tft::LoadStatus::Ok);
    ASSERT_EQ(load.rows.size(), rows.size());
    std::vector<tft::RowTexts> stored;
    for (size_t i = 0; i < rows.size(); ++i) {
        stored.push_back(tft::ToStoredForm(load.rows[i]));
        for (size_t c = 1; c < rows[i].size(); ++c)
            EXPECT_EQ(stored[i][c], rows[i][c]) << "row " << i << " column " << c;
    }
    EXPECT_EQ(tft::WriteTableFile(stored, false), saved);
}

} // namespace
