// The LIN description reader against real files and an independent tool's reading of them.
#include "../harness/TestMain.h"
#include "lin/LdfDump.h"
#include "lin/LdfParser.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The directory macro has to expand to a string literal, because it is joined to the text beside
// it when compiled.
QString Data(const char *name)
{
    return QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/") + QLatin1String(name);
}

// The reference lies beside the description file under the same name with ".json" added. A file
// that can't be opened, is no valid JSON or has no "frames" gives an empty array, so callers must
// check for that or their loops would pass without comparing anything.
QJsonArray ReferenceFrames(const char *name)
{
    QFile f(Data(name) + QStringLiteral(".json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("frames")).toArray();
}

// Brings a list of names into one order, so that two lists compare equal when they hold the same
// names, repeats included.
QJsonArray Sorted(const QJsonArray &names)
{
    QStringList list;
    for (const QJsonValue &v : names)
        list << v.toString();
    list.sort();
    return QJsonArray::fromStringList(list);
}

// The parameter is the bare file name, from which both the description and its reference are
// found.
class LdfRealFiles : public ::testing::TestWithParam<const char *> {};

} // namespace

// Compares the parser's own records with the reference, going from the reference to the model.
// Frames that only the parser knows are therefore not reported.
TEST_P(LdfRealFiles, FramesAndSignalsAgreeWithTheIndependentReading)
{
    LDFParser p;
    const bool ok = p.Parse(Data(GetParam()));
    ASSERT_TRUE(ok) << g_LdfErrorDescriptions.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(g_bLdfErrors, 0);
    const QJsonArray frames = ReferenceFrames(GetParam());
    // An unreadable reference must fail here, not pass as a file with no frames.
    ASSERT_FALSE(frames.isEmpty());
    for (const QJsonValue &v : frames) {
        const QJsonObject fr = v.toObject();
        const QString name = fr.value(QStringLiteral("name")).toString();
        const LdfFrame *mine = p.FrameByName(name);
        ASSERT_NE(mine, nullptr) << name.toStdString();
        EXPECT_EQ(mine->id, fr.value(QStringLiteral("id")).toInt()) << name.toStdString();
        EXPECT_EQ(mine->length, fr.value(QStringLiteral("dlc")).toInt()) << name.toStdString();
        // A frame holds its publisher by name, unlike a signal record, which holds a node number.
        EXPECT_EQ(mine->publisher, fr.value(QStringLiteral("transmitters")).toArray().at(0).toString())
            << name.toStdString();
        for (const QJsonValue &sv : fr.value(QStringLiteral("signals")).toArray()) {
            const QJsonObject s = sv.toObject();
            const QString sig = s.value(QStringLiteral("name")).toString();
            // Checked first because value() would give 0 for an unknown signal, which looks like a
            // real offset.
            ASSERT_TRUE(mine->signalOffsets.contains(sig)) << name.toStdString() << " " << sig.toStdString();
            EXPECT_EQ(mine->signalOffsets.value(sig), s.value(QStringLiteral("start_bit")).toInt())
                << sig.toStdString();
            const LdfSignalRecord *rec = p.SignalByName(sig);
            ASSERT_NE(rec, nullptr) << sig.toStdString();
            EXPECT_EQ(rec->length, s.value(QStringLiteral("length")).toInt()) << sig.toStdString();
            // Only signals with a single initial value are compared here; byte arrays have
            // several, and the reference then gives no plain number.
            if (rec->initialValues.size() == 1 && s.value(QStringLiteral("initial_value")).isDouble()) {
                EXPECT_EQ(rec->initialValues.first(), s.value(QStringLiteral("initial_value")).toInt())
                    << sig.toStdString();
            }
        }
    }
    // Every frame's data starts from its signals' initial values.
    for (const LdfFrame &f : p.frames)
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(f.data), f.initialData.size()), f.initialData);
}

// Every frame and signal of the independent reading, field by field, in the dump db-import --dump prints. Accepted
// differences: the reference marks every signal signed, it leaves out the diagnostic, event-triggered and
// sporadic frames (only the frames it lists are compared), and it lists the receivers by name where the file's
// order is kept here (IgnitionKeyPos of lin13 lists LSM before CPM): they are compared as sorted lists.
TEST_P(LdfRealFiles, TheDumpAgreesWithTheIndependentReadingFieldByField)
{
    LDFParser p;
    ASSERT_TRUE(p.Parse(Data(GetParam()))) << g_LdfErrorDescriptions.join(QStringLiteral(" | ")).toStdString();
    // The dump is built from the parsed model, so this test covers the path from the model to its
    // JSON form as well as the parse.
    const QJsonObject dump = LdfModelToJson(p, QString::fromLatin1(GetParam()));
    // Indexed by name, so the order of the frames in the two readings does not matter.
    QMap<QString, QJsonObject> mine;
    for (const QJsonValue &v : dump.value("frames").toArray())
        mine.insert(v.toObject().value("name").toString(), v.toObject());
    const QJsonArray frames = ReferenceFrames(GetParam());
    ASSERT_FALSE(frames.isEmpty());
    const char *const signalFields[] = {"start_bit", "length", "initial_value", "receivers", "values",
                                        "factor",    "offset", "min",           "max",       "unit"};
    for (const QJsonValue &v : frames) {
        const QJsonObject ref = v.toObject();
        const QString name = ref.value("name").toString();
        // The check must come before the lookup: on a map that can be changed, the index operator
        // would add an empty object for an unknown name.
        ASSERT_TRUE(mine.contains(name)) << name.toStdString();
        const QJsonObject &f = mine[name];
        for (const char *field : {"id", "dlc"})
            EXPECT_EQ(f.value(field), ref.value(field)) << name.toStdString() << " " << field;
        EXPECT_EQ(f.value("transmitters").toArray().at(0), ref.value("transmitters").toArray().at(0))
            << name.toStdString();
        const QJsonArray refSignals = ref.value("signals").toArray();
        const QJsonArray mySignals = f.value("signals").toArray();
        // Signals are compared by position, so both the count and the order within a frame must
        // agree.
        ASSERT_EQ(mySignals.size(), refSignals.size()) << name.toStdString();
        for (qsizetype i = 0; i < refSignals.size(); ++i) {
            const QJsonObject rs = refSignals[i].toObject();
            const QJsonObject ms = mySignals[i].toObject();
            const std::string sig = rs.value("name").toString().toStdString();
            EXPECT_EQ(ms.value("name"), rs.value("name")) << name.toStdString() << " #" << i;
            // A field that neither side has compares as equal, while a field that only one side
            // has is a failure.
            for (const char *field : signalFields) {
                QJsonValue a = ms.value(field), b = rs.value(field);
                // Receivers are the one field whose order may differ, so both sides are sorted
                // before the comparison.
                if (QLatin1String(field) == QLatin1String("receivers")) {
                    a = Sorted(a.toArray());
                    b = Sorted(b.toArray());
                }
                // Factors and limits are floating-point numbers that may differ in their last
                // digits. Anything else, including a number against a text, has to match exactly.
                if (a.isDouble() && b.isDouble())
                    EXPECT_NEAR(a.toDouble(), b.toDouble(), 1e-9) << sig << " " << field;
                else
                    EXPECT_EQ(a, b) << sig << " " << field << ": "
                                    << QJsonDocument(QJsonArray{a, b}).toJson(QJsonDocument::Compact).toStdString();
            }
        }
    }
    // The problem list follows the frames, in the order the parse added them.
    EXPECT_EQ(dump.value("problems").toArray().size(), g_LdfErrorDescriptions.size());
}

// Both parameterized tests run once for each name, so a file added here also needs its reference
// beside it.
INSTANTIATE_TEST_SUITE_P(Files, LdfRealFiles,
                         ::testing::Values("ldfparser__lin13.ldf", "ldfparser__lin20.ldf", "ldfparser__lin21.ldf",
                                           "ldfparser__lin22.ldf", "ldfparser__examples__lin22.ldf",
                                           "ldfparser__lin_encoders.ldf", "ldfparser__ldf_with_sporadic_frames.ldf",
                                           "ldfparser__j2602_1.ldf", "ldfparser__lin_schedules.ldf",
                                           "ecubus__2.1.ldf"));

// Covers kinds of data that the comparison with the reference does not reach: the header, the node
// numbers, the schedule tables and the configurable frames.
TEST(LdfRealFile, Lin22DetailsOfEveryKind)
{
    LDFParser p;
    ASSERT_TRUE(p.Parse(Data("ldfparser__lin22.ldf")));
    EXPECT_EQ(p.header.protocolVersion, "2.2");
    EXPECT_DOUBLE_EQ(p.header.speed, 19.2);
    EXPECT_EQ(p.masterNode, "CEM");
    EXPECT_EQ(p.nodeIndex.value("CEM"), 1u);
    // Encodings keep their logical values; physical ranges come expanded.
    const LdfRepresentation *r = p.RepresentationOfSignal("InternalLightsRequest");
    ASSERT_NE(r, nullptr);
    // A signal reaches its encoding in two steps: the representation gives the encoding's name,
    // and the name finds the encoding.
    const LdfEncodingType *e = p.EncodingByName(r->encodingName);
    ASSERT_NE(e, nullptr);
    // Guards the index below; the text "on" must be at position 1, as values keep their file
    // order.
    ASSERT_GE(e->logicalValues.size(), 4);
    EXPECT_EQ(e->logicalValues[1].text, "on");
    EXPECT_FALSE(p.scheduleTables.isEmpty());
    EXPECT_FALSE(p.nodes.value("LSM").configurableFrames.isEmpty());
}

TEST(LdfRealFile, WhatGoesBeyondTheReaderIsPassedOverWithoutHarm)
{
    // Signal_groups (LIN 1.3), a collision table and DataDump (LIN 2.1) leave the frames as the file gives them.
    struct Case {
        const char *file;
        QStringList frames;
    } cases[] = {{"ldfparser__lin13.ldf",
                  {"VL1_CEM_Frm1", "VL1_CEM_Frm2", "VL1_CPM_Frm1", "VL1_CPM_Frm2", "VL1_CPM_Frm3", "VL1_LSM_Frm1",
                   "VL1_LSM_Frm2"}},
                 {"ldfparser__lin21.ldf", {"CEM_Frm1", "LSM_Frm1", "LSM_Frm2", "RSM_Frm1", "RSM_Frm2"}}};
    // The whole list of names is compared, so a frame that is lost, invented from a skipped
    // section or out of name order fails the test.
    for (const Case &c : cases) {
        LDFParser p;
        ASSERT_TRUE(p.Parse(Data(c.file))) << c.file;
        QStringList names;
        for (const LdfFrame &f : p.frames)
            names << f.name;
        EXPECT_EQ(names, c.frames) << c.file;
        EXPECT_EQ(g_bLdfErrors, 0) << c.file;
    }
}

// The frame's publisher is looked up among the nodes already read, and an unknown name ends the
// parse with an error that names the frame.
TEST(LdfRealFile, NegativeFilesStopAtTheFrameWhosePublisherIsNoNode)
{
    struct Case {
        const char *file;
        const char *frame;
    } cases[] = {{"ldfparser__syntax_error.ldf", "Backlight"}, {"ldfparser__valid.ldf", "Buttons_Status"}};
    for (const Case &c : cases) {
        LDFParser p;
        EXPECT_FALSE(p.Parse(Data(c.file))) << c.file;
        // The Nodes section was read (the first needs no "{" for it).
        EXPECT_EQ(p.nodeIndex.size(), c.frame == QLatin1String("Backlight") ? 2 : 4) << c.file;
        // Reading through value() gives an empty text when there are no problems, so the check
        // fails in the normal way, where last() would be invalid on an empty list. The message has
        // two spaces before the frame's name.
        EXPECT_EQ(g_LdfErrorDescriptions.value(g_LdfErrorDescriptions.size() - 1),
                  QStringLiteral("Parsing aborted since Frame definition not in a valid Format for Frame -  ") +
                      QLatin1String(c.frame))
            << c.file;
        EXPECT_EQ(g_LdfErrorTypes.count(QStringLiteral("Error")), 1) << c.file;
        // The file's first fault is the first problem said: the Nodes heading without its brace (of the first
        // file), with its line.
        if (c.frame == QLatin1String("Backlight")) {
            // The complete list is compared to fix the order as well: the missing brace is only a
            // warning and reading goes on, until the frame's publisher ends the parse.
            EXPECT_EQ(g_LdfErrorDescriptions,
                      (QStringList{"Opening brace \"{\" missing after the \"Nodes\" heading at line 6",
                                   "Parsing aborted since Frame definition not in a valid Format for Frame -  "
                                   "Backlight"}));
            // The types run in step with the descriptions, entry by entry.
            EXPECT_EQ(g_LdfErrorTypes, (QStringList{"Warning", "Error"}));
        } else {
            // The other file has no earlier fault, so its error stands alone.
            EXPECT_EQ(g_LdfErrorDescriptions.size(), 1);
        }
    }
}

// Checks only the beginning of the final message, so the rest of its wording may vary with the
// file.
TEST(LdfRealFile, NegativeFilesAbortWithOneError)
{
    struct Case {
        const char *file;
        const char *starts;
    } cases[] = {{"ldfparser__syntax_error.ldf", "Parsing aborted"},
                 {"ldfparser__logic_error.ldf", "Parsing aborted since Frame definition not in a valid Format"}};
    for (const Case &c : cases) {
        LDFParser p;
        EXPECT_FALSE(p.Parse(Data(c.file))) << c.file;
        EXPECT_EQ(g_bLdfErrors, 1) << c.file;
        // Has to hold before last() is called below, which needs a list that is not empty.
        ASSERT_EQ(g_LdfErrorTypes.count(QStringLiteral("Error")), 1) << c.file;
        EXPECT_TRUE(g_LdfErrorDescriptions.last().startsWith(QLatin1String(c.starts)))
            << c.file << ": " << g_LdfErrorDescriptions.last().toStdString();
    }
    // A missing file is told to the user through a message and not through the problem list. The
    // last parse in the loop left an error in that global list, so finding it empty shows that it
    // is cleared even when no file can be read.
    LDFParser p;
    EXPECT_FALSE(p.Parse(Data("missing.ldf")));
    EXPECT_EQ(testing_support::Messages().LastText(), "LDF File Not Found");
    EXPECT_TRUE(g_LdfErrorDescriptions.isEmpty());
}
