// The header check: the lines of the header definition file in their order, the values of the protocol version,
// language version and speed lines and their warnings, and the definition file itself.
#include "LdfFixture.h"

#include <QBuffer>
#include <QDir>

using ldf_test::LdfFile;

namespace {

QString Header(const QString &protocol, const QString &language, const QString &speed)
{
    return QStringLiteral("LIN_description_file;\nLIN_protocol_version = %1;\nLIN_language_version = %2;\n"
                          "LIN_speed = %3;\nNodes {\n")
        .arg(protocol, language, speed);
}

class LdfHeaderCheck : public LdfFile {
protected:
    int Check(const QString &text)
    {
        qsizetype end = -1;
        h = LdfHeader();
        g_bLdfJ2602 = 0;
        g_fLdfProtocolVersion = -1.0f;
        return CheckLdfFile(h, LdfTextWithoutComments(text), &end);
    }
    void Define(const QByteArray &lines)
    {
        QFile f(m_dir.filePath(QStringLiteral("ldf_definition.def")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines);
    }
    LdfHeader h;
};

} // namespace

TEST_F(LdfHeaderCheck, SpeedsAreReadWithTheirUnitDroppedAndCheckedAgainstOneToTwenty)
{
    const struct {
        const char *speed;
        int code;
        double stored;
    } cases[] = {{"19.2 kbps", 0, 19.2},  {"0x14", 0, 20.0},   {"20.5", -4, 20.5}, {"1", 0, 1.0},
                 {"0.99 kbps", -4, 0.99}, {"20kbps", 0, 20.0}, {"19.2", 0, 19.2}};
    for (const auto &c : cases) {
        EXPECT_EQ(Check(Header("\"2.1\"", "\"2.1\"", c.speed)), c.code) << c.speed;
        EXPECT_DOUBLE_EQ(h.speed, c.stored) << c.speed;
        EXPECT_TRUE(g_LdfErrorDescriptions.isEmpty()) << c.speed << Problems();
    }
}

TEST_F(LdfHeaderCheck, VersionsTheirJ2602MarkAndTheirWarnings)
{
    const QString mismatch = QStringLiteral("\"LIN_protocol_version\" and \"LIN_language_version\" are not matching");
    const QString protocolRange = QStringLiteral("\"LIN_protocol_version\" out of range");
    const QString languageRange = QStringLiteral("\"LIN_language_version\" is out of range");
    const struct {
        const char *protocol, *language;
        QStringList warnings;
        uint8_t j2602;
        float version;
    } cases[] = {
        {"\"2.1\"", "\"J2602_3_1.0\"", {mismatch}, 0, 2.1f},
        {"\"J2602_1_1.0\"", "\"J2602_3_1.0\"", {}, 1, -1.0f},
        {"\"J2602_1_1.0\"", "\"2.1\"", {mismatch}, 1, -1.0f},
        {"\"100.0\"", "\"2.1\"", {protocolRange}, 0, 100.0f},
        {"\"99.99\"", "\"99.99\"", {}, 0, 99.99f},
        {"\"0.01\"", "\"0.001\"", {languageRange}, 0, 0.01f},
        {"\"2.1\"", "\"100\"", {languageRange}, 0, 2.1f},
        {"\"J2602_1_1.0\"", "\"100\"", {mismatch, languageRange}, 1, -1.0f},
        {"2.0", "2.0", {}, 0, 2.0f}, // unquoted
    };
    for (const auto &c : cases) {
        g_LdfErrorDescriptions.clear();
        g_LdfErrorTypes.clear();
        g_bLdfWarnings = 0;
        EXPECT_EQ(Check(Header(c.protocol, c.language, "19.2 kbps")), 0) << c.protocol;
        EXPECT_EQ(g_LdfErrorDescriptions, c.warnings) << c.protocol << " " << c.language;
        EXPECT_EQ(g_bLdfWarnings, c.warnings.isEmpty() ? 0 : 1) << c.protocol;
        EXPECT_EQ(g_bLdfJ2602, c.j2602) << c.protocol;
        EXPECT_FLOAT_EQ(g_fLdfProtocolVersion, c.version) << c.protocol;
        EXPECT_EQ(h.protocolVersion, QString::fromLatin1(c.protocol).remove(QLatin1Char('"')));
        EXPECT_EQ(h.languageVersion, QString::fromLatin1(c.language).remove(QLatin1Char('"')));
    }
}

TEST_F(LdfHeaderCheck, LinesMissingOrOutOfOrderFail)
{
    const struct {
        const char *what;
        QString text;
        int code;
    } cases[] = {
        {"language before protocol",
         "LIN_description_file;\nLIN_language_version = \"2.1\";\nLIN_protocol_version = \"2.1\";\n"
         "LIN_speed = 19.2 kbps;\n",
         -1},
        {"no speed", "LIN_description_file;\nLIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\n", -1},
        {"no heading", "LIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\nLIN_speed = 19.2 kbps;\n",
         -1},
        {"a line between",
         "LIN_description_file;\nLIN_protocol_version = \"2.1\";\nChannel_name = \"x\";\n"
         "LIN_language_version = \"2.1\";\nLIN_speed = 19.2 kbps;\n",
         -1},
        {"blank and comment lines between",
         "// head\nLIN_description_file;\n\n  \nLIN_protocol_version = \"2.1\"; // p\n/* a\n b */\n"
         "LIN_language_version = \"2.1\";\n\t\nLIN_speed = 19.2 kbps;\n",
         0},
        {"the heading after other lines",
         "Something;\n\nLIN_description_file;\nLIN_protocol_version = \"2.1\";\n"
         "LIN_language_version = \"2.1\";\nLIN_speed = 19.2 kbps;\n",
         0},
        {"a speed out of range stops before a later line is compared",
         "LIN_description_file;\nLIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\n"
         "LIN_speed = 25 kbps;\n",
         -4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Check(c.text), c.code) << c.what;
}

TEST_F(LdfHeaderCheck, TheDefinitionFileDecidesTheLinesAndTheirOrder)
{
    const QString withChannel =
        Header("\"2.1\"", "\"2.1\"", "19.2 kbps").replace("Nodes {\n", "Channel_name = \"DB\";\nNodes {\n");
    Define("LIN_description_file\r\nLIN_protocol_version\r\nLIN_language_version\r\nLIN_speed\r\nChannel_name\r\n");
    EXPECT_EQ(Check(withChannel), 0);
    EXPECT_EQ(Check(Header("\"2.1\"", "\"2.1\"", "19.2 kbps")), -1); // no Channel_name line
    // An empty definition line ends the header there.
    Define("LIN_description_file\nLIN_protocol_version\n\nLIN_speed\n");
    EXPECT_EQ(Check("LIN_description_file;\nLIN_protocol_version = \"2.1\";\nanything\n"), 0);
    EXPECT_EQ(h.protocolVersion, "2.1");
    EXPECT_DOUBLE_EQ(h.speed, 0.0);
    EXPECT_TRUE(g_LdfErrorDescriptions.isEmpty()) << Problems();
    // The value is what follows the first "=", wherever the keyword stands.
    Define("H\nP\n");
    EXPECT_EQ(Check("H\n=2.0 P\n"), 0);
    EXPECT_EQ(h.protocolVersion, "2.0");
}

TEST_F(LdfHeaderCheck, TheShippedDefinitionIsPutInPlaceWhenMissing)
{
    const QString path = m_dir.filePath(QStringLiteral("ldf_definition.def"));
    ASSERT_FALSE(QFile::exists(path));
    EXPECT_EQ(LdfHeaderDefinitionPath(), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "LIN_description_file\nLIN_protocol_version\nLIN_language_version\nLIN_speed\n");
    f.close();
    // One the user changed stays as it is.
    Define("LIN_description_file\n");
    EXPECT_EQ(LdfHeaderDefinitionPath(), path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "LIN_description_file\n");
}

TEST_F(LdfHeaderCheck, AnUnreadableDefinitionIsNamedAndTheFourKeywordsAreUsed)
{
    // A folder where the file should be: it exists, so nothing is put in place, and it cannot be read.
    const QString path = m_dir.filePath(QStringLiteral("ldf_definition.def"));
    ASSERT_TRUE(QDir().mkpath(path));
    const QString warning = QStringLiteral("LDF header definition file \"%1\" could not be read, the LIN header "
                                           "keywords are used")
                                .arg(QDir::toNativeSeparators(path));
    EXPECT_EQ(Check(Header("\"2.1\"", "\"2.1\"", "19.2 kbps")), 0);
    EXPECT_EQ(g_LdfErrorDescriptions, QStringList{warning});
    EXPECT_EQ(g_LdfErrorTypes, QStringList{"Warning"});
    EXPECT_EQ(g_bLdfWarnings, 1);
    EXPECT_EQ(h.protocolVersion, "2.1");
    EXPECT_DOUBLE_EQ(h.speed, 19.2);
    // Without the keywords every first line would pass: a header without its speed line still fails.
    EXPECT_EQ(Check("LIN_description_file;\nLIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\n"), -1);
}

TEST_F(LdfHeaderCheck, TheStreamIsLeftAfterTheLastHeaderLine)
{
    const QByteArray text = "/* c */ LIN_description_file;\nLIN_protocol_version = \"2.1\";\n"
                            "LIN_language_version = \"2.1\";\nLIN_speed = 19.2 kbps; // s\nNodes {\n";
    QBuffer buffer;
    buffer.setData(text);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    LdfHeader header;
    EXPECT_EQ(CheckLdfFile(header, buffer), 0);
    EXPECT_EQ(buffer.pos(), text.indexOf("Nodes"));
    EXPECT_EQ(header.languageVersion, "2.1");
    EXPECT_DOUBLE_EQ(header.speed, 19.2);
    // A file without the heading leaves the stream where it was.
    QBuffer none;
    none.setData("Nodes {\n}\n");
    ASSERT_TRUE(none.open(QIODevice::ReadOnly));
    EXPECT_EQ(CheckLdfFile(header, none), -1);
    EXPECT_EQ(none.pos(), 0);
}

TEST_F(LdfHeaderCheck, ParseReportsTheHeaderCodes)
{
    struct {
        const char *speed;
        const char *message;
    } cases[] = {{"21 kbps", "Parsing aborted due to LIN Speed out of the Range (1.00 - 20.00)"}};
    for (const auto &c : cases) {
        EXPECT_FALSE(Parse({{"0header", Header("\"2.1\"", "\"2.1\"", c.speed).remove("Nodes {\n")}}));
        EXPECT_EQ(g_LdfErrorDescriptions, QStringList{c.message});
    }
    EXPECT_FALSE(Parse({{"0header", "LIN_description_file;\nLIN_speed = 19.2 kbps;\n"}}));
    EXPECT_EQ(g_LdfErrorDescriptions,
              QStringList{"Parsing aborted since \"LIN_Header\" details not in a valid Format"});
    EXPECT_EQ(g_LdfErrorTypes, QStringList{"Error"});
}
