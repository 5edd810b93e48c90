// The numbers of a LIN description file, token by token and field by field: a value is taken only when all of its
// token is an integer (decimal or "0x" hexadecimal) that fits its field; any other is warned about, naming its
// signal or encoding, and left out, and the values beside it read as before.
#include "LdfFixture.h"

#include <optional>

using ldf_test::LdfFile;

namespace {

struct TokenCase {
    const char *name;
    QString token;
    // What each field takes of it; nullopt: warned about and left out.
    std::optional<uint16_t> scalar16; // the initial value of a 16-bit scalar signal
    std::optional<uint16_t> byte;     // a byte of a byte array
    std::optional<uint16_t> logical;  // a logical value (0 to 65535)
};

const QString k400Digits = QString(400, QLatin1Char('9'));

const TokenCase kTokens[] = {
    {"Zero", "0", 0, 0, 0},
    {"ByteMaximum", "255", 255, 255, 255},
    {"ByteMaximumPlusOne", "256", 256, std::nullopt, 256},
    {"WordMaximum", "65535", 65535, std::nullopt, 65535},
    {"WordMaximumPlusOne", "65536", std::nullopt, std::nullopt, std::nullopt},
    {"MinusOne", "-1", std::nullopt, std::nullopt, std::nullopt},
    {"Beyond32BitsByOne", "4294967297", std::nullopt, std::nullopt, std::nullopt},
    {"Beyond32BitsBy200", "4294967496", std::nullopt, std::nullopt, std::nullopt},
    {"Hexadecimal", "0x10", 16, 16, 16},
    {"Exponent", "1e3", std::nullopt, std::nullopt, std::nullopt},
    {"LettersAfterDigits", "12abc", std::nullopt, std::nullopt, std::nullopt},
    {"FullWidthDigits", QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92"), std::nullopt, std::nullopt, std::nullopt},
    {"Fraction", "2.5", std::nullopt, std::nullopt, std::nullopt},
    {"Empty", "", std::nullopt, std::nullopt, std::nullopt},
    {"FourHundredDigits", k400Digits, std::nullopt, std::nullopt, std::nullopt},
};

class LdfNumberTokens : public LdfFile, public ::testing::WithParamInterface<TokenCase> {
protected:
    // Writes the file as UTF-8 (the fixture writes Latin-1, which has no full-width digits).
    bool ParseUtf8(const QMap<QString, QString> &replace)
    {
        QMap<QString, QString> sections = ldf_test::DefaultSections();
        for (auto r = replace.cbegin(); r != replace.cend(); ++r)
            sections[r.key()] = r.value();
        QString text;
        for (const QString &s : sections)
            text += s;
        const QString path = m_dir.filePath(QStringLiteral("tokens.ldf"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        f.close();
        return p.Parse(path);
    }
    static bool NamesIn(const QString &name)
    {
        for (const QString &d : g_LdfErrorDescriptions)
            if (d.endsWith(QStringLiteral(" - ") + name))
                return true;
        return false;
    }
};

TEST_P(LdfNumberTokens, EachFieldTakesTheTokenWholeOrWarnsAndLeavesItOut)
{
    const TokenCase &c = GetParam();
    const QString signalsSection = QStringLiteral("Signals {\n  Big: 16, %1, M1, A;\n  Arr: 24, {0x21, %1, 0x43}, M1, A;\n"
                                                  "  S8: 8, 0x5A, M1, A, B;\n  T4: 4, 0xF, A, M1;\n}\n")
                                       .arg(c.token);
    const QString frames = QStringLiteral("Frames {\n  F1: 0x10, M1, 8 {\n    Big, 0;\n    Arr, 16;\n    S8, 40;\n"
                                          "  }\n  F2: 0x11, A, 2 {\n    T4, 0;\n  }\n}\n");
    const QString encodings = QStringLiteral("Signal_encoding_types {\n  Enc {\n    logical_value, 7, \"seven\";\n"
                                             "    logical_value, %1, \"probe\";\n    logical_value, 9, \"nine\";\n"
                                             "  }\n}\n")
                                  .arg(c.token);
    ASSERT_TRUE(ParseUtf8({{"2signals", signalsSection},
                           {"4frames", frames},
                           {"aencodings", encodings},
                           {"brepresentations", "Signal_representation {\n  Enc: S8;\n}\n"}}))
        << Problems();

    // The scalar: its value, or 0 and a warning naming it.
    const LdfSignalRecord *big = p.SignalByName("Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->initialValues, QVector<uint16_t>{c.scalar16.value_or(0)});
    EXPECT_EQ(NamesIn(QStringLiteral("Big")), !c.scalar16.has_value()) << Problems();

    // The byte of the array: in its place, or 0 there and a warning; the bytes beside it as written.
    const LdfSignalRecord *arr = p.SignalByName("Arr");
    ASSERT_NE(arr, nullptr);
    EXPECT_EQ(arr->initialValues, (QVector<uint16_t>{0x21, c.byte.value_or(0), 0x43}));
    EXPECT_EQ(NamesIn(QStringLiteral("Arr")), !c.byte.has_value()) << Problems();

    // The frame's initial data: Big over bits 0 to 15 (its low byte first), Arr from byte 2, S8 in byte 5.
    const uint16_t scalar = c.scalar16.value_or(0);
    QByteArray data(8, '\0');
    data[0] = char(scalar & 0xFF);
    data[1] = char(scalar >> 8);
    data[2] = char(0x21);
    data[3] = char(c.byte.value_or(0));
    data[4] = char(0x43);
    data[5] = char(0x5A);
    EXPECT_EQ(p.FrameByName("F1")->initialData.toHex(' '), data.toHex(' '));
    EXPECT_EQ(p.FrameByName("F2")->initialData.toHex(' '), QByteArray("0f 00"));
    EXPECT_EQ(p.SignalByName("T4")->initialValues, QVector<uint16_t>{0xF});

    // The logical value: stored under its value, or left out with a warning; the ones beside it kept.
    const LdfEncodingType *enc = p.EncodingByName("Enc");
    ASSERT_NE(enc, nullptr);
    QStringList values;
    for (qsizetype i = 0; i < enc->logicalValues.size(); ++i)
        values << QString::number(enc->logicalValues[i].value) + QLatin1Char('=') + enc->logicalValues[i].text;
    QStringList expected{"7=seven"};
    if (c.logical)
        expected << QString::number(*c.logical) + QStringLiteral("=probe");
    expected << "9=nine";
    EXPECT_EQ(values, expected);
    EXPECT_EQ(NamesIn(QStringLiteral("Enc")), !c.logical.has_value()) << Problems();
}

INSTANTIATE_TEST_SUITE_P(Tokens, LdfNumberTokens, ::testing::ValuesIn(kTokens),
                         [](const ::testing::TestParamInfo<TokenCase> &i) { return std::string(i.param.name); });

// An array of one value fills its first byte only (never the value again 32 bits on); an array of more values
// than the signal has bytes is warned about; a value beyond its byte is warned about and left out.
TEST_F(LdfFile, ByteArraysFillTheirBytesAndNoMore)
{
    ASSERT_TRUE(Parse({{"2signals", "Signals {\n  One: 64, {5}, M1, A;\n  Many: 16, {1, 2, 3}, M1, A;\n"
                                    "  Wide: 24, {300, 2, 3}, M1, A;\n  S8: 8, 0, M1, A, B;\n  T4: 4, 0xF, A, M1;\n}\n"},
                       {"4frames", "Frames {\n  F1: 0x10, M1, 8 {\n    One, 0;\n  }\n  F2: 0x11, A, 8 {\n"
                                   "    Many, 0;\n    Wide, 16;\n    T4, 60;\n  }\n}\n"}}))
        << Problems();
    EXPECT_EQ(p.FrameByName("F1")->initialData.toHex(' '), QByteArray("05 00 00 00 00 00 00 00"));
    EXPECT_EQ(p.SignalByName("One")->initialValues, QVector<uint16_t>{5});
    // Many's third value has no byte of its own: only its two bytes are filled.
    EXPECT_EQ(p.FrameByName("F2")->initialData.toHex(' '), QByteArray("01 02 00 02 03 00 00 f0"));
    EXPECT_EQ(p.SignalByName("Wide")->initialValues, (QVector<uint16_t>{0, 2, 3}));
    EXPECT_EQ(g_LdfErrorDescriptions,
              (QStringList{"More init_values than the Byte Array Signal has bytes for Signal - Many",
                           "init_value out of Range ( 0 - 255 ) for Signal - Wide"}))
        << Problems();
    EXPECT_EQ(g_bLdfWarnings, 1);
}

// A scalar longer than 32 bits (warned about) keeps its value in its low 32 bits: the bits past them are 0.
TEST_F(LdfFile, AScalarBeyond32BitsDoesNotRepeatItsValue)
{
    ASSERT_TRUE(Parse({{"2signals", "Signals {\n  Long: 64, 5, M1, A;\n  S8: 8, 0, M1, A, B;\n"
                                    "  T4: 4, 0xF, A, M1;\n}\n"},
                       {"4frames", "Frames {\n  F1: 0x10, M1, 8 {\n    Long, 0;\n  }\n}\n"}}))
        << Problems();
    EXPECT_EQ(p.FrameByName("F1")->initialData.toHex(' '), QByteArray("05 00 00 00 00 00 00 00"));
    EXPECT_TRUE(HasProblem(QStringLiteral("Scalar Signal Length out of Range (1 - 16) for signal - Long")));
}

// A physical range whose limit is no integer is warned about and none of it kept (its first digits are no
// limit); an integer limit, hexadecimal too, is read whole.
TEST_F(LdfFile, APhysicalLimitIsTakenOnlyWhole)
{
    const struct {
        const char *minimum;
        bool kept;
    } cases[] = {{"0x10", true}, {"16", true}, {"10abc", false}, {"1e1", false}, {"2.5", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minimum);
        const QString encodings = QStringLiteral("Signal_encoding_types {\n  Enc {\n    physical_value, %1, 17, 2, "
                                                 "0, \"u\";\n    logical_value, 3, \"three\";\n  }\n}\n")
                                      .arg(QLatin1String(c.minimum));
        ASSERT_TRUE(Parse({{"aencodings", encodings}, {"brepresentations", "Signal_representation {\n  Enc: S8;\n}\n"}}))
            << Problems();
        const LdfEncodingType *enc = p.EncodingByName("Enc");
        ASSERT_NE(enc, nullptr);
        QStringList values;
        for (qsizetype i = 0; i < enc->logicalValues.size(); ++i)
            values << QString::number(enc->logicalValues[i].value) + QLatin1Char('=') + enc->logicalValues[i].text;
        EXPECT_EQ(values, c.kept ? QStringList({"3=three", "16=32 u", "17=34 u"}) : QStringList({"3=three"}));
        EXPECT_EQ(HasProblem(QStringLiteral("Min Value of Physical Value shall be an \"Integer\" value - Enc")), !c.kept)
            << Problems();
    }
}

} // namespace
