// The page of a multiplexed DBC frame is read from its multiplexor's place wherever that lies: the whole first
// byte (Intel and Motorola), two bits of byte 0 beside a plain signal, byte 1, four bits of byte 1, twelve
// Motorola bits across bytes 1 and 2. For each page value, in a frame whose other bytes hold distinct values,
// exactly that page's signals, the frame's plain signals and the multiplexor (unless it is the first byte, the
// embedded identifier) are decoded, each with the value of its own bits; for a value no page has, the plain signals
// and the multiplexor alone.
#include "MuxDecodeSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

namespace {

using mux_test::ReadDbcField;
using mux_test::WriteDbcField;

struct PlaceCase {
    const char *name;
    const char *signalLines;
    std::vector<uint32_t> pages;
    bool multiplexorShown;
};

const PlaceCase kCases[] = {
    {"0|8@1", " SG_ Sel M : 0|8@1+ (1,0) [0|0] \"\" X\n SG_ P0 m0 : 8|8@1+ (1,0) [0|0] \"\" X\n"
              " SG_ P1 m1 : 16|8@1+ (1,0) [0|0] \"\" X\n SG_ Q : 24|8@1+ (1,0) [0|0] \"\" X\n",
     {0, 1}, false},
    {"7|8@0", " SG_ Sel M : 7|8@0+ (1,0) [0|0] \"\" X\n SG_ P0 m0 : 15|8@0+ (1,0) [0|0] \"\" X\n"
              " SG_ P1 m1 : 23|8@0+ (1,0) [0|0] \"\" X\n SG_ Q : 31|8@0+ (1,0) [0|0] \"\" X\n",
     {0, 1}, false},
    {"0|2@1 beside a plain signal",
     " SG_ Sel M : 0|2@1+ (1,0) [0|0] \"\" X\n SG_ Plain : 2|6@1+ (1,0) [0|0] \"\" X\n"
     " SG_ P0 m0 : 8|8@1+ (1,0) [0|0] \"\" X\n SG_ P1 m1 : 16|8@1+ (1,0) [0|0] \"\" X\n"
     " SG_ P2 m2 : 24|16@1+ (1,0) [0|0] \"\" X\n",
     {0, 1, 2}, true},
    {"8|8@1", " SG_ Sel M : 8|8@1+ (1,0) [0|0] \"\" X\n SG_ P0 m0 : 24|8@1+ (1,0) [0|0] \"\" X\n"
              " SG_ P1 m1 : 16|8@1+ (1,0) [0|0] \"\" X\n SG_ Q : 0|8@1+ (1,0) [0|0] \"\" X\n",
     {0, 1}, true},
    {"12|4@1", " SG_ Sel M : 12|4@1+ (1,0) [0|0] \"\" X\n SG_ Lo : 8|4@1+ (1,0) [0|0] \"\" X\n"
               " SG_ P0 m0 : 16|8@1+ (1,0) [0|0] \"\" X\n SG_ P5 m5 : 24|8@1+ (1,0) [0|0] \"\" X\n"
               " SG_ Q : 0|8@1+ (1,0) [0|0] \"\" X\n",
     {0, 5}, true},
    {"15|12@0", " SG_ Sel M : 15|12@0+ (1,0) [0|0] \"\" X\n SG_ P0 m0 : 39|8@0+ (1,0) [0|0] \"\" X\n"
                " SG_ P291 m291 : 47|8@0+ (1,0) [0|0] \"\" X\n SG_ Q : 7|8@0+ (1,0) [0|0] \"\" X\n"
                " SG_ R : 31|8@0+ (1,0) [0|0] \"\" X\n",
     {0, 291}, true},
};

struct Field {
    QString name;
    bool multiplexor = false;
    int page = -1; // -1: plain
    uint32_t start = 0, length = 0;
    bool motorola = false;
};

std::vector<Field> FieldsOf(const char *lines)
{
    static const QRegularExpression sg(QStringLiteral(R"(SG_ (\w+) ?(M|m\d+)? : (\d+)\|(\d+)@([01]))"));
    std::vector<Field> out;
    for (auto it = sg.globalMatch(QString::fromLatin1(lines)); it.hasNext();) {
        const auto m = it.next();
        Field f;
        f.name = m.captured(1);
        f.multiplexor = m.captured(2) == QLatin1String("M");
        if (m.captured(2).startsWith(QLatin1Char('m')))
            f.page = m.captured(2).mid(1).toInt();
        f.start = m.captured(3).toUInt();
        f.length = m.captured(4).toUInt();
        f.motorola = m.captured(5) == QLatin1String("0");
        out.push_back(f);
    }
    return out;
}

QString Text(const std::map<QString, uint64_t> &values)
{
    QStringList parts;
    for (const auto &[name, value] : values)
        parts << name + QLatin1Char('=') + QString::number(value, 16);
    return parts.join(QLatin1Char(' '));
}

class MultiplexorPlaceDecodeTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(MultiplexorPlaceDecodeTest, EachPageShowsExactlyWhenTheMultiplexorHoldsIt)
{
    const PlaceCase &c = GetParam();
    const std::vector<Field> fields = FieldsOf(c.signalLines);
    const Field &sel = fields.front();
    ASSERT_TRUE(sel.multiplexor);
    QTemporaryDir dir;
    const QString dbc = dir.filePath(QStringLiteral("place.dbc"));
    {
        QFile f(dbc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("BO_ 256 F: 8 X\n") + c.signalLines);
    }
    mux_test::ChannelOneDatabase db;
    QString error;
    ImportLeftOutSignals leftOut;
    ASSERT_EQ(db.Import(dbc, &error, &leftOut), 1) << qPrintable(error);
    // A multiplexor that is the whole first byte is the frame's embedded identifier: kept out, and said so.
    EXPECT_EQ(leftOut.astrNamed,
              c.multiplexorShown ? QStringList()
                                 : QStringList{QStringLiteral("0x100 F_100.Sel (its place is the frame's embedded "
                                                              "identifier)")});
    const std::vector<mux_test::Param> params = db.ParamsOf(256);
    ASSERT_FALSE(params.empty());

    std::vector<std::vector<uint8_t>> frames;
    std::vector<uint32_t> values = c.pages;
    values.push_back(c.pages.back() + 1); // a value no page has
    for (const uint32_t page : values) {
        std::vector<uint8_t> data = {0x5A, 0xC3, 0x96, 0x3C, 0xA5, 0x69, 0x0F, 0xF0};
        WriteDbcField(data, sel.start, sel.length, sel.motorola, page);
        frames.push_back(data);
    }
    // Twice: nothing of the first round changes the second.
    for (int round = 0; round < 2; ++round) {
        const auto decoded = db.Decode(params, 256, 1, frames);
        for (size_t i = 0; i < values.size(); ++i) {
            std::map<QString, uint64_t> want;
            const bool onPage = i < c.pages.size();
            for (const Field &f : fields) {
                if ((f.multiplexor && !c.multiplexorShown) || (f.page >= 0 && uint32_t(f.page) != values[i]))
                    continue;
                // A frame of one stored page: nothing tells its plain signals from the page's own.
                if (!onPage && c.pages.size() == 1 && !f.multiplexor)
                    continue;
                want[f.name] = ReadDbcField(frames[i], f.start, f.length, f.motorola);
            }
            EXPECT_EQ(Text(decoded[i]), Text(want)) << "page " << values[i] << " round " << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Places, MultiplexorPlaceDecodeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlaceCase> &info) {
                             std::string n;
                             for (const char *p = info.param.name; *p && *p != ' '; ++p)
                                 n += std::isalnum(uint8_t(*p)) ? *p : '_';
                             return n;
                         });

// The example of the fault: Sel in byte 1 picks page 1 (P1, byte 2) for 00 01 AA BB and page 0 (P0, byte 3) for
// 01 00 AA BB, whatever byte 0 holds.
TEST(MultiplexorPlaceDecode, TheMultiplexorInByteOneChoosesThePage)
{
    QTemporaryDir dir;
    const QString dbc = dir.filePath(QStringLiteral("byte1.dbc"));
    {
        QFile f(dbc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("BO_ 256 F: 4 X\n") + kCases[3].signalLines);
    }
    mux_test::ChannelOneDatabase db;
    QString error;
    ASSERT_EQ(db.Import(dbc, &error), 1) << qPrintable(error);
    const auto decoded = db.Decode(db.ParamsOf(256), 256, 1, {{0x00, 0x01, 0xAA, 0xBB}, {0x01, 0x00, 0xAA, 0xBB}});
    EXPECT_EQ(Text(decoded[0]), QStringLiteral("P1=aa Q=0 Sel=1"));
    EXPECT_EQ(Text(decoded[1]), QStringLiteral("P0=bb Q=1 Sel=0"));
    // The multiplexor's bits past the data: no page.
    EXPECT_TRUE(db.Decode(db.ParamsOf(256), 256, 1, {{0x01}})[0].empty());
    // A database written before the places were kept reads as it always did: the page is the first byte.
    {
        SQLite::Database file(db.Path().toStdString(), SQLite::OPEN_READWRITE);
        file.exec("DROP TABLE Multiplexor");
    }
    const auto older = db.Decode(db.ParamsOf(256), 256, 1, {{0x00, 0x01, 0xAA, 0xBB}, {0x01, 0x00, 0xAA, 0xBB}});
    EXPECT_EQ(Text(older[0]), QStringLiteral("P0=bb Q=0 Sel=1"));
    EXPECT_EQ(Text(older[1]), QStringLiteral("P1=aa Q=1 Sel=0"));
    // A frame without data bytes carries no first byte: nothing is read of it, no page is shown.
    EXPECT_TRUE(db.Decode(db.ParamsOf(256), 256, 1, {{}})[0].empty());
}

} // namespace
