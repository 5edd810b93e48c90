// Values of a LIN description file checked as the file writes them (never after a cut to the 16 bits a record
// holds), time values with their units, the text encodings of real files, and sections where real files put
// them.
#include "LdfFixture.h"

#include <QFile>

using ldf_test::LdfFile;

namespace {

class LdfValuesAsRead : public LdfFile {
protected:
    // A file of the given bytes beside the fixture's.
    QString WriteBytes(const QByteArray &bytes, const QString &name = QStringLiteral("raw.ldf"))
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    // The fixture's valid file with the given sections replaced, as bytes.
    static QByteArray Text(const QMap<QString, QString> &replace)
    {
        QMap<QString, QString> sections = ldf_test::DefaultSections();
        for (auto r = replace.cbegin(); r != replace.cend(); ++r)
            sections[r.key()] = r.value();
        QString text;
        for (const QString &s : sections)
            text += s;
        return text.toUtf8();
    }
};

// Each value beyond 16 bits (or beyond 32, written in hexadecimal) gets the range problem of its field; none of
// them passes as the low bits it would be cut to.
TEST_F(LdfValuesAsRead, ValuesBeyondTheirFieldsGetTheirRangeProblems)
{
    const struct {
        const char *what;
        QMap<QString, QString> sections;
        const char *problem;
    } cases[] = {
        {"frame identifier 65536",
         {{"4frames", "Frames {\n  F1: 65536, M1, 2 {\n    S8, 0;\n  }\n  F2: 0x11, A, 2 {\n    T4, 10;\n  }\n}\n"}},
         "Frame Id out of Range [ (0-59) or 62 ] for frame - F1"},
        {"frame identifier 0x10010",
         {{"4frames", "Frames {\n  F1: 0x10010, M1, 2 {\n    S8, 0;\n  }\n}\n"}},
         "Frame Id out of Range [ (0-59) or 62 ] for frame - F1"},
        {"frame identifier beyond 32 bits",
         {{"4frames", "Frames {\n  F1: 0x100000010, M1, 2 {\n    S8, 0;\n  }\n}\n"}},
         "Frame Id out of Range [ (0-59) or 62 ] for frame - F1"},
        {"scalar length 65537",
         {{"2signals", "Signals {\n  S8: 65537, 0, M1, A, B;\n  T4: 4, 0xF, A, M1;\n}\n"}},
         "Scalar Signal Length out of Range (1 - 16) for signal - S8"},
        {"scalar length 65552",
         {{"2signals", "Signals {\n  S8: 65552, 0, M1, A, B;\n  T4: 4, 0xF, A, M1;\n}\n"}},
         "Scalar Signal Length out of Range (1 - 16) for signal - S8"},
        {"scalar initial value beyond its length",
         {{"2signals", "Signals {\n  S8: 8, 256, M1, A, B;\n  T4: 4, 0xF, A, M1;\n}\n"}},
         "init_value out of Range of the Signal Length for signal - S8"},
        {"diagnostic signal length 65536",
         {{"3diagsignals", "Diagnostic_signals {\n  MasterReqB0: 65536, 0;\n}\n"}},
         "Diagnostic Signal Length shall be an \"Integer\" value ( 0 - 65535 ) for Signal - MasterReqB0"},
        {"diagnostic signal byte 256",
         {{"3diagsignals", "Diagnostic_signals {\n  MasterReqB0: 8, 256;\n}\n"}},
         "init_value shall be an \"Integer\" value ( 0 - 255 ) for Signal - MasterReqB0"},
        {"byte array's last value with a fraction",
         {{"2signals", "Signals {\n  S8: 16, {1, 2.5}, M1, A, B;\n  T4: 4, 0xF, A, M1;\n}\n"}},
         "init_value shall be an \"Integer\" value for Signal - S8"},
        {"byte array length 65540",
         {{"2signals", "Signals {\n  S8: 65540, {1, 2}, M1, A, B;\n  T4: 4, 0xF, A, M1;\n}\n"}},
         "Byte Array Signal Length needs to be a mutiple of 8 for signal - S8"},
        // A LIN frame holds 1 to 8 bytes: a frame of size 0 is left out, named, whatever its offsets.
        {"offset in a frame of size 0",
         {{"4frames", "Frames {\n  F1: 0x10, M1, 0 {\n    S8, 5;\n  }\n  F2: 0x11, A, 2 {\n    T4, 10;\n  }\n}\n"}},
         "Left out: F1 (its size 0 is not 1 to 8 bytes)"},
        {"offset 0 in a frame of size 0",
         {{"4frames", "Frames {\n  F1: 0x10, M1, 0 {\n    S8, 0;\n  }\n  F2: 0x11, A, 2 {\n    T4, 10;\n  }\n}\n"}},
         "Left out: F1 (its size 0 is not 1 to 8 bytes)"},
        {"offset 16 in a frame of size 2",
         {{"4frames", "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 16;\n  }\n}\n"}},
         "Signal Offset out of Range [ 1 - ( 8*Frame_size -  1 ) ] for Signal - S8"},
        {"offset 65539 in a frame of size 2",
         {{"4frames", "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 65539;\n  }\n}\n"}},
         "Signal Offset out of Range [ 1 - ( 8*Frame_size -  1 ) ] for Signal - S8"},
        {"event-triggered identifier 65541",
         {{"6event", "Event_triggered_frames {\n  E1: 65541, F1;\n}\n"}},
         "Frame Id of Event Triggered Frame out of Range ( 0 - 59 ) for Frame - E1"},
        {"MasterReq identifier 65596",
         {{"7diagframes", "Diagnostic_frames {\n  MasterReq: 65596 {\n  }\n}\n"}},
         "Diagnostic Frames Definition is incorrect for - MasterReq"},
        {"SlaveResp identifier 0x1003D",
         {{"7diagframes", "Diagnostic_frames {\n  SlaveResp: 0x1003D {\n  }\n}\n"}},
         "Diagnostic Frames Definition is incorrect for - SlaveResp"},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(Parse(c.sections)) << c.what << ": " << Problems();
        EXPECT_TRUE(HasProblem(QString::fromLatin1(c.problem))) << c.what << ": " << Problems();
        EXPECT_EQ(g_bLdfWarnings, 1) << c.what;
    }
}

// The edges themselves pass, and what a record cannot hold is kept at its largest value, never at its low bits.
TEST_F(LdfValuesAsRead, EdgesPassAndLargeValuesAreNotCutToTheirLowBits)
{
    ASSERT_TRUE(Parse({{"2signals", "Signals {\n  S8: 16, 0, M1, A, B;\n  T4: 65537, 0xF, A, M1;\n}\n"},
                       {"4frames", "Frames {\n  F1: 59, M1, 2 {\n    S8, 15;\n  }\n  F2: 62, A, 65536 {\n  }\n"
                                   "  F3: 65536, A, 1 {\n  }\n}\n"},
                       {"6event", "Event_triggered_frames {\n  E1: 58, F1;\n}\n"},
                       {"7diagframes", "Diagnostic_frames {\n  MasterReq: 60 {\n  }\n  SlaveResp: 61 {\n  }\n}\n"}}))
        << Problems();
    EXPECT_EQ(g_LdfErrorDescriptions, (QStringList{"Scalar Signal Length out of Range (1 - 16) for signal - T4",
                                                   "Left out: T4 (its length 65537 is not 1 to 64 bits)",
                                                   "Left out: F1.S8 (its offset 15 and length 16 reach past the "
                                                   "frame's 2 bytes)",
                                                   "Left out: F2 (its size 65536 is not 1 to 8 bytes)",
                                                   "Frame Id out of Range [ (0-59) or 62 ] for frame - F3"}))
        << Problems();
    // A length beyond the 64 bits of a frame leaves the signal out, named, rather than holding it at 65535.
    EXPECT_EQ(p.SignalByName("T4"), nullptr);
    // A size beyond the 8 bytes of a LIN frame leaves the frame out, named, rather than holding it at 65535.
    EXPECT_EQ(p.FrameByName("F2"), nullptr);
    EXPECT_EQ(p.FrameByName("F3")->id, 65535);
}

// A diagnostic frame whose identifier is written in decimal is read as that number, and sporadic frames, signals
// and diagnostic signals may have one-letter names.
TEST_F(LdfValuesAsRead, DecimalDiagnosticIdentifiersAndOneLetterNames)
{
    ASSERT_TRUE(Parse({{"2signals", "Signals {\n  S8: 8, 0, M1, A, B;\n  T4: 4, 0xF, A, M1;\n  X: 3, 5, M1, A;\n}\n"},
                       {"3diagsignals", "Diagnostic_signals {\n  Y: 8, 0x21;\n}\n"},
                       {"5sporadic", "Sporadic_frames {\n  S: F1, F2;\n  : F2;\n}\n"},
                       {"7diagframes", "Diagnostic_frames {\n  MasterReq : 60 {\n  }\n  SlaveResp:61{\n  }\n}\n"}}))
        << Problems();
    EXPECT_TRUE(g_LdfErrorDescriptions.isEmpty()) << Problems();
    ASSERT_EQ(p.diagnosticFrames.size(), 2);
    EXPECT_EQ(p.diagnosticFrames[0].id, 60);
    EXPECT_EQ(p.diagnosticFrames[1].id, 61);
    EXPECT_EQ(p.FrameByName("MasterReq")->id, 60);
    ASSERT_NE(p.SignalByName("X"), nullptr);
    EXPECT_EQ(p.SignalByName("X")->length, 3);
    EXPECT_EQ(p.SignalByName("X")->initialValues, QVector<uint16_t>{5});
    EXPECT_EQ(p.diagnosticSignals.value("Y").initialValues, QVector<uint16_t>{0x21});
    ASSERT_EQ(p.sporadicFrames.size(), 1); // a line without a name is none
    const LdfSporadicFrame *s = p.SporadicByName("S");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->frames, (QStringList{"F1", "F2"}));
}

// Time base, jitter, P2_min and ST_min with their units: only the unit is cut, a value with "x" is hexadecimal.
TEST_F(LdfValuesAsRead, TimeValuesLoseOnlyTheirUnit)
{
    const struct {
        const char *master;
        double timeBase, jitter;
        const char *p2, *st;
        double p2Ms, stMs;
    } cases[] = {
        {"M1, 0x0A ms, 0x1E ms", 10, 30, "0x10 ms", "0x0A ms", 16, 10},
        {"M1, 0x1Ems, 0x0ams", 30, 10, "0x32ms", "0XFF ms", 50, 255},
        {"M1, 5 ms, 0.1 ms", 5, 0.1, "50 ms", "20ms", 50, 20},
        {"M1, 2.5ms, 0 ms", 2.5, 0, "12.5 ms", "0 ms", 12.5, 0},
        {"M1, 10 s, 1 s", 10, 1, "1 s", "0x1 s", 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.master);
        const QString nodes = QStringLiteral("Nodes {\n  Master: %1;\n  Slaves: A, B;\n}\n").arg(c.master);
        const QString attributes = QStringLiteral("Node_attributes {\n  A {\n    LIN_protocol = \"2.1\";\n"
                                                  "    configured_NAD = 0x02;\n    product_id = 0x1E, 0x1, 0;\n"
                                                  "    P2_min = %1;\n    ST_min = %2;\n  }\n}\n")
                                       .arg(c.p2, c.st);
        ASSERT_TRUE(Parse({{"1nodes", nodes}, {"8attributes", attributes}, {"9schedules", "Schedule_tables {\n}\n"}}))
            << Problems();
        EXPECT_DOUBLE_EQ(p.timeBaseMs, c.timeBase);
        EXPECT_DOUBLE_EQ(p.jitterMs, c.jitter);
        EXPECT_DOUBLE_EQ(p.nodes.value("A").p2MinMs, c.p2Ms);
        EXPECT_DOUBLE_EQ(p.nodes.value("A").stMinMs, c.stMs);
        EXPECT_EQ(p.masterNode, "M1");
    }
}

// A configurable_frames line without its brace ends the parse with the section's brace problem; with its brace
// the frames are read.
TEST_F(LdfValuesAsRead, ConfigurableFramesWithoutTheirBrace)
{
    const QString brace = QStringLiteral("Parsing aborted due to Brace mismatch in the section \"Node_attributes\"");
    for (const char *block : {"configurable_frames\n      F1 = 0x10;\n      F2 = 0x11;\n",
                              "configurable_frames F1 = 0x10;\n", "configurable_frames;\n"}) {
        SCOPED_TRACE(block);
        const QString attributes = QStringLiteral("Node_attributes {\n  A {\n    LIN_protocol = \"2.1\";\n"
                                                  "    configured_NAD = 0x02;\n    %1  }\n}\n")
                                       .arg(QLatin1String(block));
        EXPECT_FALSE(Parse({{"8attributes", attributes}}));
        EXPECT_EQ(g_LdfErrorDescriptions, QStringList{brace});
        EXPECT_EQ(g_LdfErrorTypes, QStringList{"Error"});
        EXPECT_EQ(g_bLdfErrors, 1);
    }
    ASSERT_TRUE(Parse({{"8attributes", "Node_attributes {\n  A {\n    LIN_protocol = \"2.1\";\n"
                                       "    configured_NAD = 0x02;\n    configurable_frames {\n      F1 = 0x10;\n"
                                       "      F2 = 11;\n    }\n  }\n}\n"}}))
        << Problems();
    EXPECT_EQ(p.nodes.value("A").configurableFrames.value("F1"), 0x10u);
    EXPECT_EQ(p.nodes.value("A").configurableFrames.value("F2"), 11u);
}

// The diagnostic signals are read wherever their section stands, also after the frames that carry them.
TEST_F(LdfValuesAsRead, DiagnosticSignalsAfterTheFrames)
{
    const QString diagSignals = QStringLiteral("Diagnostic_signals {\n  MasterReqB0: 8, 0x7F;\n  SlaveRespB0: 8, 0;\n"
                                               "}\n");
    const QString diagFrames = QStringLiteral("Diagnostic_frames {\n  MasterReq: 0x3C {\n    MasterReqB0, 8;\n  }\n"
                                              "  SlaveResp: 0x3D {\n    SlaveRespB0, 0;\n  }\n}\n");
    for (const char *slot : {"3diagsignals", "4zafterframes", "7zafterdiagframes", "bzatend"}) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(Parse({{slot, diagSignals}, {"7diagframes", diagFrames}})) << Problems();
        EXPECT_TRUE(g_LdfErrorDescriptions.isEmpty()) << Problems();
        ASSERT_NE(p.SignalByName("MasterReqB0"), nullptr);
        EXPECT_EQ(p.SignalByName("MasterReqB0")->length, 8);
        EXPECT_EQ(p.SignalByName("SlaveRespB0")->length, 8);
        EXPECT_EQ(p.diagnosticSignals.value("MasterReqB0").initialValues, QVector<uint16_t>{0x7F});
        ASSERT_EQ(p.diagnosticFrames.size(), 2);
        EXPECT_EQ(p.diagnosticFrames[0].initialData[1], 0x7F);
        // The frames are read all the same.
        EXPECT_EQ(p.FrameByName("F1")->id, 0x10);
        EXPECT_EQ(p.FrameByName("F2")->signalOffsets.value("T4"), 10);
    }
}

// A file that is valid UTF-8 is read as UTF-8, any other as the 8-bit code page; the error log gives the texts
// back in the file's encoding.
TEST_F(LdfValuesAsRead, TextsInTheFilesEncoding)
{
    const QMap<QString, QString> sections = {
        {"2signals", QStringLiteral("Signals {\n  S8: 8, 0, M1, A, B;\n  T4: 4, 0xF, A, M1;\n  T\u00fcr: 17, 0, M1;\n"
                                    "}\n")},
        {"aencodings", QStringLiteral("Signal_encoding_types {\n  Temp {\n    logical_value, 0, \"ung\u00fcltig\";\n"
                                      "    physical_value, 1, 254, 1, -40, \"\u00b0C\";\n  }\n  Cel {\n"
                                      "    physical_value, 0, 10, 1, 0, \"\u2103\";\n  }\n}\n")},
        {"brepresentations", "Signal_representation {\n  Temp: S8;\n  Cel: T4;\n}\n"},
    };
    const QByteArray utf8 = Text(sections);
    for (const QByteArray &bytes : {utf8, QByteArray("\xEF\xBB\xBF") + utf8}) {
        ASSERT_TRUE(p.Parse(WriteBytes(bytes))) << Problems();
        const LdfEncodingType *temp = p.EncodingByName("Temp");
        ASSERT_NE(temp, nullptr);
        EXPECT_EQ(temp->logicalValues[0].text, QStringLiteral("ung\u00fcltig"));
        EXPECT_EQ(temp->logicalValues[1].text, QStringLiteral("-39 \u00b0C"));
        EXPECT_EQ(p.EncodingByName("Cel")->logicalValues[0].text, QStringLiteral("0 \u2103"));
        EXPECT_EQ(p.header.protocolVersion, "2.1"); // a byte-order mark is no part of the heading
        EXPECT_EQ(g_bLdfUtf8, 1);
    }
    const QString log = m_dir.filePath(QStringLiteral("utf8.Log"));
    ASSERT_TRUE(LDFParser::WriteErrorLog(log));
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("for signal - T\xC3\xBCr\r\n"));

    // Without the ℃ (which no 8-bit code page has) the same file in Windows-1252.
    QMap<QString, QString> eightBit = sections;
    eightBit["aencodings"].replace(QStringLiteral("\u2103"), QStringLiteral("\u00b5s"));
    const QByteArray cp1252 = QString(Text(eightBit)).toLatin1();
    ASSERT_TRUE(p.Parse(WriteBytes(cp1252))) << Problems();
    EXPECT_EQ(g_bLdfUtf8, 0);
    EXPECT_EQ(p.EncodingByName("Temp")->logicalValues[0].text, QStringLiteral("ung\u00fcltig"));
    EXPECT_EQ(p.EncodingByName("Temp")->logicalValues[1].text, QStringLiteral("-39 \u00b0C"));
    EXPECT_EQ(p.EncodingByName("Cel")->logicalValues[0].text, QStringLiteral("0 \u00b5s"));
    ASSERT_TRUE(LDFParser::WriteErrorLog(log));
    QFile again(log);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_TRUE(again.readAll().contains("for signal - T\xFCr\r\n"));
    // A byte of the code page's own range (0x80 is the euro sign there) is read as its character.
    ASSERT_TRUE(p.Parse(WriteBytes(QByteArray(cp1252).replace("\xB5s", "\x80"))));
    EXPECT_EQ(p.EncodingByName("Cel")->logicalValues[0].text, QStringLiteral("0 \u20ac"));
}

} // namespace

namespace {

QString Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// A byte-array signal's initial values fill its bytes in order, as far as the signal and the frame's data reach
// (an array of one value fills its first byte); a scalar signal puts its value over the signal's bits.
TEST_F(LdfValuesAsRead, AnArraySignalsInitialValuesFillItsBytesInOrder)
{
    ASSERT_TRUE(Parse({{"2signals", "Signals {\n  Arr: 24, {1, 2, 0xC3}, M1, A;\n  Cut: 16, {0x11, 0x22}, M1, A;\n"
                                    "  One: 8, {0x7E}, M1, A;\n  Wide: 16, {0x1FF, 0x2}, M1, A;\n"
                                    "  Short: 24, {0x44, 0x55}, M1, A;\n"
                                    "  S8: 12, 0xABC, M1, A;\n  T4: 4, 0xF, A, M1;\n}\n"},
                       {"4frames", "Frames {\n  F1: 0x10, M1, 5 {\n    Arr, 8;\n    Ghost, 32;\n  }\n"
                                   "  F2: 0x11, A, 2 {\n    Cut, 8;\n    T4, 0;\n  }\n"
                                   "  F3: 0x12, M1, 4 {\n    S8, 4;\n    One, 16;\n    Wide, 24;\n  }\n"
                                   "  F4: 0x13, M1, 4 {\n    Short, 0;\n  }\n}\n"}}))
        << Problems();
    // A signal the file does not define puts nothing into the data.
    EXPECT_EQ(Hex(p.FrameByName("F1")->initialData), QStringLiteral("00 01 02 c3 00"));
    // An array of fewer values than bytes leaves the rest 0.
    EXPECT_EQ(Hex(p.FrameByName("F4")->initialData), QStringLiteral("44 55 00 00"));
    // Cut reaches past the frame's two bytes: its place is left out, named, and puts nothing into the data.
    EXPECT_EQ(Hex(p.FrameByName("F2")->initialData), QStringLiteral("0f 00"));
    EXPECT_TRUE(HasProblem(QStringLiteral("Left out: F2.Cut (its offset 8 and length 16 reach past the frame's 2 bytes)")))
        << Problems();
    // A scalar over its 12 bits from bit 4; a one-value array in its first byte; each value of an array one
    // byte, and one beyond its byte (0x1FF) left out, not cut to its low bits.
    EXPECT_EQ(Hex(p.FrameByName("F3")->initialData), QStringLiteral("c0 ab 7e 00"));
    EXPECT_TRUE(HasProblem(QStringLiteral("init_value out of Range ( 0 - 255 ) for Signal - Wide"))) << Problems();
}

// A physical range limit is read with its sign: a negative one is out of the raw range and warned about, and such
// a range gives no values; one above 65535 and a maximum below the minimum are warned about as before.
TEST_F(LdfValuesAsRead, NegativePhysicalLimitsAreWarnedAboutAndGiveNoValues)
{
    struct Case {
        const char *range;
        QStringList warnings;
        qsizetype values;
    };
    const QString min = QStringLiteral("Min Value of Physical Value out of Range ( 0 - 65535 ) for the Encoding type - E");
    const QString max = QStringLiteral("Max Value of Physical Value out of Range ( 0 - 65535 ) for the Encoding type - E");
    const QString less =
        QStringLiteral("Max Value of Physical Value is less than Min Value for the Encoding type - E");
    const Case cases[] = {
        {"0, -3000", {max, less}, 0},
        {"-5, 10", {min}, 0},
        {"-10, -5", {min, max}, 0},
        {"10, 5", {less}, 0},
        {"0, 70000", {max}, 65536},
        {"2, 5", {}, 4},
        {"0, 0", {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.range);
        ASSERT_TRUE(Parse({{"aencodings", QStringLiteral("Signal_encoding_types {\n  E {\n    logical_value, 1, \"x\";\n"
                                                         "    physical_value, %1, 1, 0, \"V\";\n  }\n}\n")
                                              .arg(QLatin1String(c.range))}}))
            << Problems();
        ASSERT_EQ(p.encodingTypes.size(), 1);
        EXPECT_EQ(g_LdfErrorDescriptions, c.warnings) << Problems();
        EXPECT_EQ(p.encodingTypes[0].logicalValues.size(), 1 + c.values);
        EXPECT_EQ(p.encodingTypes[0].physicalRangeCount, 1);
    }
}

} // namespace
