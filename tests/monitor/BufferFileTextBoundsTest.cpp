// A text buffer file record whose data fills the record (71 or 72 bytes) and still carries a trailing count: the
// record keeps its data and no trailing bytes, and nothing is written past it.
#include "MonitorFilesTestSupport.h"

#include "TestMain.h"
#include "app/TavorlinApp.h"

#include <QList>

using monitor_test::Frame;
using monitor_test::RecordingView;

namespace {

class TextBufferFileBoundsTest : public monitor_test::StoreTest {};

// The record line of a file holding one frame, with its count and data fields replaced.
QByteArray WithRecord(const QByteArray &file, int count, const QByteArray &data)
{
    QList<QByteArray> lines = file.split('\n');
    for (QByteArray &line : lines) {
        QList<QByteArray> f = line.split(',');
        if (f.size() < 8 || !line.contains("CAN"))
            continue;
        // The line ends with a separator: the fields are counted without the empty one behind it.
        const qsizetype n = f.last().trimmed().isEmpty() ? f.size() - 1 : f.size();
        f[n - 3] = QByteArray::number(count);
        f[n - 2] = data;
        line = f.join(',');
    }
    return lines.join('\n');
}

TEST_F(TextBufferFileBoundsTest, FullDataRecordWithATrailingCountKeepsNoTrailingBytes)
{
    TheApp().m_strIniPath = Path(QStringLiteral("VXTavorlin.ini"));
    MakeStore(100, {{10, 0x123, 0, 1, std::vector<uint8_t>(8, 0x11), {}}});
    CTavorlinViewCore writer;
    const QString path = Path(QStringLiteral("full.csv"));
    ASSERT_TRUE(writer.WriteTextBufferFile(path, QStringLiteral("csv"), QString(), 1));
    const QByteArray written = ReadAll(path);

    for (int count : {71, 72}) {
        SCOPED_TRACE(count);
        QByteArray data;
        for (int k = 0; k < count; ++k)
            data += QByteArray::number(k & 0xFF, 16).rightJustified(2, '0').toUpper() + ' ';
        data += "05 AA BB CC DD EE";
        WriteAll(path, WithRecord(written, count, data));
        MakeStore(100);
        RecordingView reader;
        EXPECT_TRUE(reader.ReadTextBufferFile(path));
        const std::vector<Frame> held = Held();
        ASSERT_EQ(held.size(), 1u);
        ASSERT_EQ(held[0].data.size(), size_t(count));
        EXPECT_EQ(held[0].data[count - 1], uint8_t(count - 1));
        EXPECT_TRUE(held[0].trailing.empty());
    }
}

} // namespace
