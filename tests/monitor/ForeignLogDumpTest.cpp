// The foreign log dump: every trace log of the test data, read as the offline buffer view reads it, frame by
// frame against python-can's reading of the same file (stored beside it as JSON lines); the dump's fields and its
// refusals.
#include "MonitorFilesTestSupport.h"

#include "TestMain.h"
#include "monitor/bufferfiles/ForeignLogDump.h"
#include "platform/ResString.h"

#include <QBuffer>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

class ForeignLogDumpTest : public monitor_test::StoreTest {
protected:
    static QString Data(const QString &name) { return QStringLiteral(TAVORLIN_TESTDATA_DIR "/") + name; }

    static QList<QByteArray> Dump(const QString &path, uint32_t capacity, bool *read = nullptr)
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        const bool ok = foreign_log::DumpForeignLog(path, capacity, out);
        if (read != nullptr)
            *read = ok;
        QList<QByteArray> lines = out.data().split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
};

// One dumped frame as python-can's reading states it. The program stores every frame of a trace log on channel
// 1 (python-can counts the file's channel from 0) and keeps five decimals of the time stamp (10 us ticks).
QByteArray ExpectedLine(const QJsonObject &o)
{
    const QByteArray data = o["data"].toString().toLatin1().toUpper();
    return QByteArray("1 ") + QByteArray::number(o["id"].toInt(), 16).toUpper() + (o["ext"].toBool() ? " 1" : " 0") +
           (o["rx"].toBool() ? " Rx " : " Tx ") + QByteArray::number(o["dlc"].toInt()) + ' ' +
           (data.isEmpty() ? QByteArray("-") : data) + ' ' +
           QByteArray::number(uint32_t(std::floor(o["t"].toDouble() * 100000 + 1e-6)));
}

TEST_F(ForeignLogDumpTest, EveryTraceLogMatchesPythonCanFrameByFrame)
{
    const QStringList logs =
        QDir(QStringLiteral(TAVORLIN_TESTDATA_DIR)).entryList({QStringLiteral("*.asc")}, QDir::Files);
    ASSERT_GE(logs.size(), 2);
    for (const QString &log : logs) {
        SCOPED_TRACE(log.toStdString());
        QFile ref(Data(log + QStringLiteral(".jsonl")));
        ASSERT_TRUE(ref.open(QIODevice::ReadOnly));
        bool read = false;
        const QList<QByteArray> dumped = Dump(Data(log), 100000, &read);
        ASSERT_TRUE(read);
        qsizetype n = 0;
        while (!ref.atEnd()) {
            const QByteArray line = ref.readLine().trimmed();
            if (line.isEmpty())
                continue;
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            ASSERT_FALSE(o["err"].toBool() || o["rtr"].toBool() || o["fd"].toBool()) << "frame " << n;
            ASSERT_LT(n, dumped.size());
            EXPECT_EQ(dumped[n].toStdString(), ExpectedLine(o).toStdString()) << "frame " << n;
            ++n;
        }
        EXPECT_GT(n, 0);
        EXPECT_EQ(dumped.size(), n);
    }
}

TEST_F(ForeignLogDumpTest, MeasurementLogFieldsAndChannels)
{
    WriteAll(Path("m.csv"), "Session:,1\r\n"
                            "Physical Layer:,MS CAN\r\n"
                            "No.,Delta [ms],Abs,ID,Type,Dir,DLC,D0,D1,Rx Error\r\n"
                            "1,0.5,,1A3,STD,Tx,2,0a,22\r\n"
                            "2,1.25,,18DAF110,EXT,Rx,0\r\n"
                            "Physical Layer:,LS CAN\r\n"
                            "3,0.01,,7DF,STD,Rx,8,01,02,03,04,05,06,07,FF\r\n");
    const QList<QByteArray> expected = {
        "2 1A3 0 Tx 2 0A22 50", "2 18DAF110 1 Rx 0 - 175",
        "3 7DF 0 Rx 8 01020304050607FF 175", // 0.01 ms as a single-precision number adds 0 ticks
    };
    bool read = false;
    EXPECT_EQ(Dump(Path("m.csv"), 100, &read), expected);
    EXPECT_TRUE(read);
}

TEST_F(ForeignLogDumpTest, RefusalsAreTheReadersMessages)
{
    struct Case {
        const char *file;
        uint32_t capacity;
        unsigned message;
    } cases[] = {
        {"candump-fast.txt", 1000, 63803},       // neither layout
        {"generated-trace-600.asc", 599, 63317}, // more frames than the store takes
    };
    for (const Case &c : cases) {
        bool read = true;
        const QList<QByteArray> lines = Dump(Data(QLatin1String(c.file)), c.capacity, &read);
        EXPECT_FALSE(read) << c.file;
        EXPECT_EQ(lines, QList<QByteArray>{"refused: " + platform::ResString(c.message).toUtf8()}) << c.file;
    }
    bool read = true;
    EXPECT_EQ(Dump(Path("missing.asc"), 1000, &read).size(), 1);
    EXPECT_FALSE(read);
}

TEST_F(ForeignLogDumpTest, TheDumpLeavesTheMessageServiceAndTheCapacityAsTheyWere)
{
    const uint32_t capacity = Store()->m_FrameBufferSettings.nCapacity;
    Dump(Data(QStringLiteral("candump-fast.txt")), 1000);
    EXPECT_EQ(platform::MessageService::Responder(), &testing_support::Messages());
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(Store()->m_FrameBufferSettings.nCapacity, capacity);
}

} // namespace
