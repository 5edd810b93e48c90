#include "platform/Archive.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// A device that hands out its bytes like a pipe: it cannot tell its size.
class PipeDevice : public QIODevice {
public:
    explicit PipeDevice(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_data.size() - m_pos + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin(maxSize, qint64(m_data.size()) - m_pos);
        memcpy(data, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_pos = 0;
};

} // namespace

TEST(Archive, StringLengthPrefixFormsAtEveryBoundary)
{
    struct Case {
        int length;
        const char *prefix;
    };
    const Case cases[] = {
        {0, "00"},
        {1, "01"},
        {254, "fe"},
        {255, "ffff00"},
        {256, "ff0001"},
        {65533, "fffdff"},
        {65534, "ffffff"
                "feff0000"},
        {65535, "ffffff"
                "ffff0000"},
        {70000, "ffffff"
                "70110100"},
    };
    for (const Case &c : cases) {
        const QString text(c.length, u'x');
        ArchiveWriter writer;
        writer.WriteString(text);
        const QByteArray prefix = Hex(c.prefix);
        ASSERT_EQ(writer.Data().size(), prefix.size() + c.length) << c.length;
        EXPECT_EQ(writer.Data().left(prefix.size()).toHex(), prefix.toHex()) << c.length;
        EXPECT_EQ(writer.Data().mid(prefix.size()), QByteArray(c.length, 'x')) << c.length;

        ArchiveReader reader(writer.Data());
        EXPECT_EQ(reader.ReadString(), text) << c.length;
        EXPECT_TRUE(reader.AtEnd()) << c.length;
    }
}

TEST(Archive, NumbersAreLittleEndianWithoutPadding)
{
    ArchiveWriter w;
    w.WriteU8(0xAB);
    w.WriteI8(-1);
    w.WriteU16(0x1234);
    w.WriteI16(-2);
    w.WriteU32(0xDEADBEEF);
    w.WriteI32(-2);
    w.WriteU64(0x0102030405060708ull);
    w.WriteI64(-3);
    w.WriteFloat(1.0f);
    w.WriteDouble(-2.5);
    w.WriteBool(1);
    w.WriteBytes(QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(w.Data().toHex(), QByteArray("ab"
                                           "ff"
                                           "3412"
                                           "feff"
                                           "efbeadde"
                                           "feffffff"
                                           "0807060504030201"
                                           "fdffffffffffffff"
                                           "0000803f"
                                           "00000000000004c0"
                                           "01000000"
                                           "000102"));

    ArchiveReader r(w.Data());
    EXPECT_EQ(r.ReadU8(), 0xAB);
    EXPECT_EQ(r.ReadI8(), -1);
    EXPECT_EQ(r.ReadU16(), 0x1234);
    EXPECT_EQ(r.ReadI16(), -2);
    EXPECT_EQ(r.ReadU32(), 0xDEADBEEFu);
    EXPECT_EQ(r.ReadI32(), -2);
    EXPECT_EQ(r.ReadU64(), 0x0102030405060708ull);
    EXPECT_EQ(r.ReadI64(), -3);
    EXPECT_EQ(r.ReadFloat(), 1.0f);
    EXPECT_EQ(r.ReadDouble(), -2.5);
    EXPECT_EQ(r.ReadBool(), 1);
    EXPECT_EQ(r.ReadBytes(3), QByteArray("\x00\x01\x02", 3));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.Position(), w.Data().size());
}

TEST(Archive, Utf16MarkerStringsAreRead)
{
    QByteArray long300 = Hex("fffeff"
                             "ff2c01");
    QString expect300;
    for (int i = 0; i < 300; ++i) {
        long300.append(char('a' + i % 26)).append('\0');
        expect300.append(QChar(u'a' + i % 26));
    }
    struct Case {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {Hex("fffeff00"), QString()},
        {Hex("fffeff02"
             "4100ac20"),
         QString::fromUtf8("A€")},
        {Hex("fffeff02"
             "3dd800de"),
         QString::fromUtf8("\xF0\x9F\x98\x80")}, // a surrogate pair
        {long300, expect300},
        {Hex("fffeff"
             "ffffff"
             "02000000"
             "e4004b00"),
         QString::fromUtf8("äK")},
        {Hex("fffeff"
             "fffeff"
             "01000000"
             "5a00"),
         QStringLiteral("Z")}, // FFFE after the marker: four-byte length
    };
    for (const Case &c : cases) {
        ArchiveReader reader(c.bytes + Hex("07"));
        EXPECT_EQ(reader.ReadString(), c.text) << c.bytes.left(12).toHex().constData();
        EXPECT_EQ(reader.ReadU8(), 7) << "the string must consume exactly its bytes";
    }
}

TEST(Archive, Windows1252RoundTripAndUnmappableCharacters)
{
    struct Case {
        QString text;
        QByteArray bytes;
        bool roundTrips;
    };
    const Case cases[] = {
        {QString::fromUtf8("€"), Hex("0180"), true},
        {QString::fromUtf8("Bär"), Hex("0342e472"), true},
        {QString::fromUtf8("‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"), QByteArray(), true},
        {QString(QChar(0x81)) + QChar(0x8D) + QChar(0x9D), Hex("03818d9d"), true}, // undefined bytes survive
        {QString::fromUtf8("ÿ\xC2\xA0"), Hex("02ffa0"), true},
        {QString::fromUtf8("a中\xF0\x9F\x98\x80"
                           "b"),
         Hex("04613f3f62"), false}, // one '?' per character
    };
    for (const Case &c : cases) {
        ArchiveWriter writer;
        writer.WriteString(c.text);
        if (!c.bytes.isEmpty()) {
            EXPECT_EQ(writer.Data().toHex(), c.bytes.toHex()) << c.text.toStdString();
        } else {
            EXPECT_EQ(writer.Data().size(), 1 + c.text.size()) << "every special character is one byte";
        }
        ArchiveReader reader(writer.Data());
        const QString back = reader.ReadString();
        if (c.roundTrips) {
            EXPECT_EQ(back, c.text);
        }
    }
    // Every byte value reads as one character and writes back as the same byte.
    QByteArray all;
    for (int i = 1; i < 255; ++i)
        all.append(char(i));
    ArchiveReader reader(Hex("fe") + all);
    const QString text = reader.ReadString();
    ASSERT_EQ(text.size(), 254);
    ArchiveWriter writer;
    writer.WriteString(text);
    EXPECT_EQ(writer.Data().mid(1), all);
}

TEST(Archive, TruncatedAndBadInputThrowTypedErrors)
{
    using Read = std::function<void(ArchiveReader &)>;
    const Read u8 = [](ArchiveReader &r) { r.ReadU8(); };
    const Read u32 = [](ArchiveReader &r) { r.ReadU32(); };
    const Read dbl = [](ArchiveReader &r) { r.ReadDouble(); };
    const Read str = [](ArchiveReader &r) { r.ReadString(); };
    const Read bytes10 = [](ArchiveReader &r) { r.ReadBytes(10); };
    const Read bytesNeg = [](ArchiveReader &r) { r.ReadBytes(-1); };
    struct Case {
        const char *name;
        QByteArray bytes;
        Read read;
        ArchiveException::Kind kind;
    };
    const Case cases[] = {
        {"empty u8", QByteArray(), u8, ArchiveException::EndOfFile},
        {"three bytes of u32", Hex("010203"), u32, ArchiveException::EndOfFile},
        {"seven bytes of double", Hex("01020304050607"), dbl, ArchiveException::EndOfFile},
        {"empty string", QByteArray(), str, ArchiveException::EndOfFile},
        {"short 8-bit string", Hex("05616263"), str, ArchiveException::EndOfFile},
        {"cut two-byte length", Hex("ff01"), str, ArchiveException::EndOfFile},
        {"cut four-byte length", Hex("ffffff0100"), str, ArchiveException::EndOfFile},
        {"long form beyond the data",
         Hex("ffffff"
             "64000000"
             "616263"),
         str, ArchiveException::EndOfFile},
        {"length over the bound",
         Hex("ffffff"
             "ffffffff"
             "616263"),
         str, ArchiveException::BadLength},
        {"cut after the UTF-16 marker", Hex("fffeff"), str, ArchiveException::EndOfFile},
        {"odd UTF-16 bytes",
         Hex("fffeff02"
             "410042"),
         str, ArchiveException::EndOfFile},
        {"huge UTF-16 length",
         Hex("fffeff"
             "ffffff"
             "01000002"),
         str, ArchiveException::BadLength},
        {"lone high surrogate",
         Hex("fffeff01"
             "00d8"),
         str, ArchiveException::BadEncoding},
        {"lone low surrogate",
         Hex("fffeff02"
             "00dc4100"),
         str, ArchiveException::BadEncoding},
        {"array beyond the data", Hex("01020304"), bytes10, ArchiveException::EndOfFile},
        {"negative array size", Hex("01020304"), bytesNeg, ArchiveException::BadLength},
    };
    for (const Case &c : cases) {
        ArchiveReader reader(c.bytes);
        try {
            c.read(reader);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const ArchiveException &e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name << ": " << e.what();
            EXPECT_EQ(e.offset(), 0) << c.name;
        }
    }
}

TEST(Archive, ErrorOffsetIsWhereTheItemStarted)
{
    ArchiveReader reader(Hex("2a000000"
                             "0461"));
    EXPECT_EQ(reader.ReadU32(), 42u);
    try {
        reader.ReadString();
        FAIL() << "no exception";
    } catch (const ArchiveException &e) {
        EXPECT_EQ(e.kind(), ArchiveException::EndOfFile);
        EXPECT_EQ(e.offset(), 4);
    }
}

TEST(Archive, DeviceReadersBoundLengthsByWhatTheDeviceHolds)
{
    ArchiveWriter w;
    w.WriteString(QStringLiteral("ver3.01"));
    w.WriteU32(2);
    w.WriteString(QString(300, u'r'));
    w.WriteString(QString::fromUtf8("zwei €"));
    const QByteArray data = Hex("99") + w.Data(); // one byte before the archive: the reader starts where it stands

    for (bool sequential : {false, true}) {
        QBuffer buffer;
        PipeDevice pipe(data);
        QIODevice *device = &pipe;
        if (!sequential) {
            buffer.setData(data);
            buffer.open(QIODevice::ReadOnly);
            device = &buffer;
        }
        char skip;
        ASSERT_EQ(device->read(&skip, 1), 1);
        ArchiveReader r(device);
        EXPECT_EQ(r.ReadString(), "ver3.01");
        EXPECT_EQ(r.ReadU32(), 2u);
        EXPECT_EQ(r.ReadString(), QString(300, u'r'));
        EXPECT_EQ(r.ReadString(), QString::fromUtf8("zwei €"));
        EXPECT_TRUE(r.AtEnd());
        EXPECT_THROW(r.ReadU8(), ArchiveException) << "sequential " << sequential;
    }

    // A length the data cannot hold fails without waiting for or allocating the bytes.
    struct Case {
        QByteArray bytes;
        ArchiveException::Kind kind;
    };
    const Case cases[] = {
        {Hex("ffffff"
             "00000003"
             "6162"),
         ArchiveException::EndOfFile}, // 48 MiB claimed, 2 bytes there
        {Hex("ffffff"
             "00000008"
             "6162"),
         ArchiveException::BadLength}, // 128 MiB: over the bound
    };
    for (const Case &c : cases) {
        PipeDevice pipe(c.bytes);
        ArchiveReader r(&pipe);
        try {
            r.ReadString();
            ADD_FAILURE() << "no exception";
        } catch (const ArchiveException &e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
        }
    }
}
