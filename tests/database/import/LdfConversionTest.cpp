// A parsed LIN description file into the import model and one database: protocols, diagnostic frames, bit
// positions, repetition rates, name order, encodings and their scaling, signals the file never defines, cancel.
#include "app/TavorlinApp.h"
#include "database/import/DbImporter.h"
#include "app/ImportProgress.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LdfParser.h"

#include "ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using import_test::QueryRows;

namespace {

using Rows = std::vector<QStringList>;

// The macro and the folder text are joined at compile time, so TAVORLIN_TESTDATA_DIR has to expand
// to a string literal.
QString Data(const char *name)
{
    return QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/") + QLatin1String(name);
}

// A hand-made parse result: frames are kept in name order as the reader keeps them.
struct LdfBuilder {
    // Filled directly, without Parse, and handed by the tests to FillLdfFrames or ConvertLdfFile.
    LDFParser p;

    // A frame holds just the name and bit offset of its signals; the length comes from Signal(). A
    // name that gets no Signal() call stays undefined, which the encoding test uses for "Missing".
    LdfBuilder &Frame(const char *name, uint16_t id, uint16_t length,
                      std::initializer_list<std::pair<const char *, int>> sigs)
    {
        LdfFrame f;
        f.name = QString::fromLatin1(name);
        f.id = id;
        f.length = length;
        for (const auto &[s, offset] : sigs)
            f.signalOffsets.insert(QString::fromLatin1(s), uint16_t(offset));
        // Finds the first frame whose name is not smaller, so the list stays sorted whatever the
        // call order: Zeta, Alpha, MasterReq ends up as Alpha, MasterReq, Zeta.
        auto at = std::lower_bound(p.frames.begin(), p.frames.end(), f.name,
                                   [](const LdfFrame &a, const QString &n) { return a.name < n; });
        p.frames.insert(at, f);
        return *this;
    }
    // One initial value of 0 is the default. Giving two, as for NoInit below, makes a signal whose
    // default value is not taken from them.
    LdfBuilder &Signal(const char *name, uint16_t length, QVector<uint16_t> init = {0})
    {
        LdfSignalRecord s;
        s.name = QString::fromLatin1(name);
        s.length = length;
        s.initialValues = init;
        p.signalTable.insert(s.name, s);
        return *this;
    }
    // A range goes into the same list as the logical values, and its counter is kept by hand.
    // Entry and counter have to change together, or the hand-made type would not agree with
    // itself.
    LdfBuilder &Range(const char *enc, uint32_t lo, uint32_t hi, double scale, double offset, const char *unit)
    {
        LdfEncodingType &e = Encoding(enc);
        LdfPhysicalRange r;
        r.rawMin = lo;
        r.rawMax = hi;
        r.scale = scale;
        r.offset = offset;
        r.unit = QString::fromLatin1(unit);
        e.logicalValues.Append(r);
        ++e.physicalRangeCount;
        return *this;
    }
    LdfBuilder &Logical(const char *enc, uint16_t value, const char *text)
    {
        LdfEncodingType &e = Encoding(enc);
        e.logicalValues.Append(LdfLogicalValue{value, QString::fromLatin1(text)});
        ++e.logicalValueCount;
        return *this;
    }
    // Puts one filler text in the ASCII or the BCD list. The tests look at the data type that
    // follows from it, not at the text.
    LdfBuilder &Marker(const char *enc, bool ascii)
    {
        (ascii ? Encoding(enc).asciiTexts : Encoding(enc).bcdTexts) << QStringLiteral("x");
        return *this;
    }
    // Stores names without checking them, so a representation may point to an encoding type that
    // was not added, as "Gone" does below.
    LdfBuilder &Represent(const char *enc, QStringList signalNames)
    {
        p.representations.push_back({QString::fromLatin1(enc), signalNames});
        return *this;
    }
    // Tables and their entries keep the call order. The repetition rate test depends on that,
    // since the first entry of a frame decides its rate.
    LdfBuilder &Schedule(const char *table, std::initializer_list<std::pair<const char *, double>> entries)
    {
        LdfScheduleTable t;
        t.name = QString::fromLatin1(table);
        for (const auto &[frame, delay] : entries)
            t.entries.push_back({QString::fromLatin1(frame), delay});
        p.scheduleTables.push_back(t);
        return *this;
    }

private:
    // Finds the type by its exact name or appends an empty one, so repeated Range and Logical
    // calls with one name build up one type. The reference is meant for use within the calling
    // method, because a later call may append and move the elements.
    LdfEncodingType &Encoding(const char *name)
    {
        for (LdfEncodingType &e : p.encodingTypes)
            if (e.name == QLatin1String(name))
                return e;
        p.encodingTypes.push_back({});
        p.encodingTypes.back().name = QString::fromLatin1(name);
        return p.encodingTypes.back();
    }
};

// The pointer leads into im.m_aFrames, so it is good while the importer lives and its lists stay
// unchanged. Null means that no frame of that name holds such a signal.
const ImportSignalNode *SignalOf(const CDbImporter &im, const char *frame, const char *signal)
{
    for (const ImportFrameNode &f : im.m_aFrames)
        if (f.strMsgName == QLatin1String(frame))
            for (const ImportSignalNode &s : f.aSignals)
                if (s.strName == QLatin1String(signal))
                    return &s;
    return nullptr;
}

// Keeps the order of m_aFrames, so comparing the list also checks how the conversion sorted the
// frames.
QStringList FrameNames(const CDbImporter &im)
{
    QStringList names;
    for (const ImportFrameNode &f : im.m_aFrames)
        names << f.strMsgName;
    return names;
}

class LdfConversionTest : public ::testing::Test {
protected:
    // The application object, the byte order text and the globals manager outlive a test, so each
    // one is put in a known state here. A failed assertion in SetUp makes gtest skip the test
    // body.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        TheApp().m_bCancelRequested = 0;
        // Cleared before and after each test, so that a byte order chosen by one conversion does
        // not carry over to the next.
        g_strDbByteOrder.clear();
        COzmGlobalsMgr::GetInstance()->m_bErrorLogEnabled = 0;
    }
    void TearDown() override
    {
        g_strDbByteOrder.clear();
        TheApp().m_bCancelRequested = 0;
    }
    // Gives a path and creates nothing, which lets a test check that a conversion made no file.
    QString Target() const { return m_dir.filePath(QStringLiteral("lin.mdb")); }

    // Deletes the folder with its databases when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// Versions from 2 up give protocol 8, lower ones and texts without a number give 7. "1.99" is not
// rounded up, "10" shows that the first digit alone does not decide, and the J2602 text gives 8
// although it ends in 1.0.
TEST_F(LdfConversionTest, ProtocolFollowsTheVersionText)
{
    const std::pair<const char *, int> cases[] = {{"2.1", 8}, {"1.3", 7}, {"J2602_1_1.0", 8}, {"2.0", 8}, {"1.99", 7},
                                                  {"lin", 7}, {"", 7},    {"10", 8}};
    for (const auto &[version, protocol] : cases) {
        SCOPED_TRACE(version);
        LdfBuilder b;
        b.p.header.protocolVersion = QString::fromLatin1(version);
        b.Frame("F", 1, 1, {{"S", 0}}).Signal("S", 8);
        CDbImporter im;
        ASSERT_TRUE(im.FillLdfFrames(b.p));
        // Stops the test before m_aFrames[0] is read from an empty list.
        ASSERT_EQ(im.m_aFrames.size(), 1u);
        EXPECT_EQ(im.m_aFrames[0].lProtocolId, protocol);
    }
}

TEST_F(LdfConversionTest, RealFilesGiveTheirProtocolAndDiagnosticFrames)
{
    const std::pair<const char *, int> files[] = {{"ecubus__2.1.ldf", 8},
                                                  {"ldfparser__lin21.ldf", 8},
                                                  {"ldfparser__lin13.ldf", 7},
                                                  {"ldfparser__j2602_1.ldf", 8}};
    for (const auto &[file, protocol] : files) {
        SCOPED_TRACE(file);
        LDFParser p;
        ASSERT_TRUE(p.Parse(Data(file)));
        CDbImporter im;
        ASSERT_TRUE(im.FillLdfFrames(p));
        ASSERT_FALSE(im.m_aFrames.empty());
        QStringList names = FrameNames(im);
        QStringList sorted = names;
        // QString compares by character code, so the expected order is case-sensitive, with
        // capitals before small letters.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(names, sorted);
        for (const ImportFrameNode &f : im.m_aFrames) {
            EXPECT_EQ(f.lProtocolId, protocol);
            // Checked in both directions: the two names must be marked as diagnostic and every
            // other frame must not be.
            const bool diag = f.strMsgName == QLatin1String("MasterReq") || f.strMsgName == QLatin1String("SlaveResp");
            EXPECT_EQ(f.bDiagFrame, diag ? 1 : 0) << f.strMsgName.toStdString();
        }
    }
    // The loop above would also pass for a file without diagnostic frames. Here both have to be
    // present before their fixed values are checked.
    LDFParser p;
    ASSERT_TRUE(p.Parse(Data("ecubus__2.1.ldf")));
    CDbImporter im;
    ASSERT_TRUE(im.FillLdfFrames(p));
    const QStringList names = FrameNames(im);
    ASSERT_TRUE(names.contains("MasterReq"));
    ASSERT_TRUE(names.contains("SlaveResp"));
    for (const ImportFrameNode &f : im.m_aFrames) {
        if (f.bDiagFrame == 0)
            continue;
        // A frame in no schedule gets 3000 as well. That the value holds against a schedule is
        // shown by MasterReq in the next test.
        EXPECT_EQ(f.lRepetitionRate, 3000);
        // LIN reserves 0x3C for the master request and 0x3D for the slave response.
        EXPECT_EQ(f.lMsgId, f.strMsgName == QLatin1String("MasterReq") ? 0x3Cu : 0x3Du);
        EXPECT_EQ(f.lDataCount, 8);
        EXPECT_FALSE(f.aSignals.empty());
    }
}

TEST_F(LdfConversionTest, FramesPlaceTheirSignalsInIntelNumbering)
{
    LdfBuilder b;
    b.p.header.protocolVersion = QStringLiteral("2.1");
    // A covers bits 0 to 12 and B bits 13 to 15, which fills the two bytes. B is listed before A,
    // and Zeta before Alpha, so that the sorting of both levels shows.
    b.Frame("Zeta", 0x12, 2, {{"B", 13}, {"A", 0}})
        .Frame("Alpha", 0x10, 1, {{"C", 7}})
        .Frame("MasterReq", 0x3C, 8, {{"D0", 0}})
        .Signal("A", 13)
        .Signal("B", 3)
        .Signal("C", 1)
        .Signal("D0", 4)
        .Schedule("First", {{"Zeta", 10.5}, {"Zeta", 99}, {"MasterReq", 15}})
        .Schedule("Second", {{"Zeta", 20}, {"Alpha", 7.9}});
    CDbImporter im;
    ASSERT_TRUE(im.FillLdfFrames(b.p));
    EXPECT_EQ(FrameNames(im), (QStringList{"Alpha", "MasterReq", "Zeta"}));
    // The delay 7.9 is cut to 7, not rounded to 8. Alpha stands in the second table alone, so
    // later tables are searched too.
    EXPECT_EQ(im.m_aFrames[0].lRepetitionRate, 7);
    // The schedule gives MasterReq 15, yet a diagnostic frame keeps 3000.
    EXPECT_EQ(im.m_aFrames[1].lRepetitionRate, 3000);
    EXPECT_EQ(im.m_aFrames[1].bDiagFrame, 1);
    // The first entry found wins: 10.5 is cut to 10, while 99 later in the same table and 20 in
    // the second table are ignored.
    EXPECT_EQ(im.m_aFrames[2].lRepetitionRate, 10);
    EXPECT_EQ(im.m_aFrames[2].lDataCount, 2);
    EXPECT_EQ(im.m_aFrames[2].lMsgId, 0x12u);
    EXPECT_EQ(im.m_aFrames[2].strMsgName, "Zeta");
    EXPECT_EQ(im.m_aFrames[2].strAcronym, "Zeta");
    EXPECT_EQ(im.m_aFrames[0].strAcronym, "Alpha");
    ASSERT_EQ(im.m_aFrames[2].aSignals.size(), 2u);
    EXPECT_EQ(im.m_aFrames[2].aSignals[0].strName, "A"); // signal names in order too
    const ImportSignalNode *bSig = SignalOf(im, "Zeta", "B");
    ASSERT_NE(bSig, nullptr);
    // Offset 13 is split into byte 13 / 8 = 1 and bit 13 % 8 = 5.
    EXPECT_EQ(bSig->nStartByte, 1);
    EXPECT_EQ(bSig->nStartBit, 5);
    EXPECT_EQ(bSig->nLengthInBits, 3);
    const ImportSignalNode *d0 = SignalOf(im, "MasterReq", "D0");
    ASSERT_NE(d0, nullptr);
    // The builder gave D0 4 bits, so the length of 8 is set by the conversion.
    EXPECT_EQ(d0->nLengthInBits, 8); // diagnostic data bytes without encoding
    EXPECT_EQ(d0->nDataType, kTypeAsc);

    // Without any schedule table a plain frame falls back to a rate of 3000.
    LdfBuilder none;
    none.Frame("Lone", 1, 1, {{"A", 0}}).Signal("A", 8);
    CDbImporter im2;
    ASSERT_TRUE(im2.FillLdfFrames(none.p));
    EXPECT_EQ(im2.m_aFrames[0].lRepetitionRate, 3000);
}

// One expected signal of frame F. The limits and the default are scaled values, not raw ones;
// lower and upper are compared with both the plain and the user limits, and values is the number
// of value texts.
struct EncodedCase {
    const char *what;
    const char *signal;
    int type;
    double resolution, offset, lower, upper, defaultValue;
    int bSigned;
    const char *unit;
    int values;
};

TEST_F(LdfConversionTest, EncodingsGiveDataTypesAndScaling)
{
    LdfBuilder b;
    // Offsets overlap here, and Wide with 16 bits from bit 56 runs past the 8 bytes. The
    // conversion still returns all twelve defined signals, so this list tests encodings and not
    // placement.
    b.Frame("F", 1, 8,
            {{"Temp", 0},
             {"Plain", 8},
             {"Neg", 16},
             {"Gear", 24},
             {"Text", 32},
             {"Digits", 40},
             {"Multi", 48},
             {"Wide", 56},
             {"Odd", 60},
             {"NoInit", 62},
             {"Zero", 63},
             {"Missing", 1},
             {"Shadow", 2}})
        .Signal("Temp", 8, {80})
        .Signal("Plain", 8, {80})
        .Signal("Neg", 8, {100})
        .Signal("Gear", 2, {2})
        .Signal("Text", 8, {65})
        .Signal("Digits", 8, {9})
        .Signal("Multi", 8, {3})
        .Signal("Wide", 16, {5})
        .Signal("Odd", 12)
        .Signal("NoInit", 8, {1, 2})
        .Signal("Zero", 8, {4})
        .Signal("Shadow", 8)
        .Range("TempEnc", 0, 250, 0.5, -40, "degC")
        .Range("PlainEnc", 0, 250, 0.5, 0, "degC")
        .Range("Neg", 0, 255, 1, -100, "")
        .Logical("GearEnc", 0, "Park")
        .Logical("GearEnc", 2, "Drive")
        .Range("GearEnc", 3, 3, 1, 0, "x")
        .Marker("TextEnc", true)
        .Marker("DigitsEnc", false)
        .Range("MultiEnc", 0, 1, 1, 0, "")
        .Range("MultiEnc", 2, 3, 1, 0, "")
        .Range("NoInitEnc", 0, 10, 2, 3, "V")
        .Range("ZeroEnc", 0, 10, 0, 1, "")
        .Range("Shadow", 0, 10, 1, 0, "")
        .Represent("TempEnc", {"Temp"})
        .Represent("PlainEnc", {"Plain"})
        .Represent("GearEnc", {"Gear"})
        .Represent("TextEnc", {"Text"})
        .Represent("DigitsEnc", {"Digits"})
        .Represent("MultiEnc", {"Multi"})
        .Represent("NoInitEnc", {"NoInit"})
        .Represent("ZeroEnc", {"Zero"})
        .Represent("Gone", {"Shadow"}); // names a missing type: the like-named one is not used
    CDbImporter im;
    ASSERT_TRUE(im.FillLdfFrames(b.p));
    // Limits are raw value * scale + offset. Temp: 0 * 0.5 - 40 = -40 and 250 * 0.5 - 40 = 85. Neg
    // has no representation and finds the type of its own name: 255 * 1 - 100 = 155. A scale of 0
    // counts as 1, so the upper limit of Zero is 10 * 1 + 1 = 11.
    const EncodedCase cases[] = {
        {"negative offset stays unsigned", "Temp", kTypeUnm, 0.5, -40, -40, 85, 0, 0, "degC", 0},
        {"offset 0", "Plain", kTypeUnm, 0.5, 0, 0, 125, 40, 0, "degC", 0},
        {"type named like the signal", "Neg", kTypeUnm, 1, -100, -100, 155, 0, 0, "", 0},
        {"logical values, the initial value as default", "Gear", kTypeEnm, 1, 0, 0, 0, 2, 0, "", 2},
        {"ascii", "Text", kTypeAsc, 1, 0, 0, 0, 65, 0, "", 0},
        {"bcd", "Digits", kTypeBcd, 1, 0, 0, 0, 9, 0, "", 0},
        {"two ranges", "Multi", kTypeEnm, 1, 0, 0, 0, 3, 0, "", 0},
        {"16 bits, no encoding", "Wide", kTypeAsc, 1, 0, 0, 0, 0, 0, "", 0},
        {"12 bits, no encoding", "Odd", kTypeUnm, 1, 0, 0, 0, 0, 0, "", 0},
        {"two initial values", "NoInit", kTypeUnm, 2, 3, 3, 23, 3, 0, "V", 0},
        {"scale 0", "Zero", kTypeUnm, 1, 1, 1, 11, 5, 0, "", 0},
        {"missing type named", "Shadow", kTypeAsc, 1, 0, 0, 0, 0, 0, "", 0},
    };
    // Logical values or more than one range make a state signal with resolution 1 and limits of 0.
    // Without an encoding the length decides: 8 and 16 bits become kTypeAsc, 12 bits kTypeUnm.
    for (const EncodedCase &c : cases) {
        SCOPED_TRACE(c.what);
        const ImportSignalNode *s = SignalOf(im, "F", c.signal);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->nDataType, c.type);
        EXPECT_DOUBLE_EQ(s->dResolution, c.resolution);
        EXPECT_DOUBLE_EQ(s->dOffset, c.offset);
        EXPECT_DOUBLE_EQ(s->dLowerLimit, c.lower);
        EXPECT_DOUBLE_EQ(s->dUpperLimit, c.upper);
        EXPECT_DOUBLE_EQ(s->dUserLowerLimit, c.lower);
        EXPECT_DOUBLE_EQ(s->dUserUpperLimit, c.upper);
        // The initial value is scaled like the limits: 80 gives 0 for Temp and 40 for Plain.
        // NoInit has two initial values, so raw 0 is used: 0 * 2 + 3 = 3. State signals keep the
        // raw number, such as 2 for Gear.
        EXPECT_DOUBLE_EQ(s->dDefaultValue, c.defaultValue);
        // The sign flag describes the raw value, so an offset of -40 or -100 does not set it.
        EXPECT_EQ(s->bSigned, c.bSigned);
        EXPECT_EQ(s->strUnit, c.unit);
        EXPECT_EQ(int(s->aValues.size()), c.values);
    }
    // The loop has already asserted that Gear exists. Its range 3 to 3 with the unit "x" adds no
    // third value text.
    const ImportSignalNode *gear = SignalOf(im, "F", "Gear");
    ASSERT_EQ(gear->aValues.size(), 2u);
    EXPECT_EQ(gear->aValues[0].strText, "Park");
    EXPECT_DOUBLE_EQ(gear->aValues[1].dValue, 2);
    EXPECT_EQ(gear->aValues[1].strText, "Drive");
    EXPECT_EQ(SignalOf(im, "F", "Missing"), nullptr); // never defined: skipped
    // Thirteen names are placed in the frame, and Missing is the one without a definition.
    EXPECT_EQ(im.m_aFrames[0].aSignals.size(), 12u);
}

// The cut is made at 25 characters and touches the acronym alone: SignalOf still finds the signal
// by its full name. The second name has 30 characters and no encoding, so it stays whole.
TEST_F(LdfConversionTest, AcronymsAreCutOnlyWithAnEncoding)
{
    const char *longName = "AVeryLongSignalNameOfThirtyTwoChs";
    LdfBuilder b;
    b.Frame("F", 1, 8, {{longName, 0}, {"Plain_but_also_quite_long_name", 8}})
        .Signal(longName, 8)
        .Signal("Plain_but_also_quite_long_name", 8)
        .Range("E", 0, 1, 1, 0, "")
        .Represent("E", {QString::fromLatin1(longName)});
    CDbImporter im;
    ASSERT_TRUE(im.FillLdfFrames(b.p));
    EXPECT_EQ(SignalOf(im, "F", longName)->strAcronym, QString::fromLatin1(longName).left(25));
    EXPECT_EQ(SignalOf(im, "F", "Plain_but_also_quite_long_name")->strAcronym, "Plain_but_also_quite_long_name");
}

// Follows the values of the earlier tests into the file: protocol, rate, scaling and value texts
// as the tables hold them.
TEST_F(LdfConversionTest, OneDatabaseIsWrittenInIntelOrder)
{
    LdfBuilder b;
    b.p.header.protocolVersion = QStringLiteral("2.1");
    b.Frame("Body", 0x21, 2, {{"Temp", 3}, {"Gear", 11}})
        .Frame("Alpha", 0x05, 1, {{"Flag", 0}})
        .Signal("Temp", 8, {80})
        .Signal("Gear", 2)
        .Signal("Flag", 1)
        .Range("TempEnc", 0, 250, 0.5, -40, "degC")
        .Logical("GearEnc", 0, "Park")
        .Logical("GearEnc", 1, "Drive")
        .Represent("TempEnc", {"Temp"})
        .Represent("GearEnc", {"Gear"})
        .Schedule("Normal", {{"Body", 10.5}});
    CDbImporter im;
    ASSERT_EQ(im.ConvertLdfFile(Target(), b.p), 1);
    // Rows come in frame name order, so Alpha (0x05 = 5) precedes Body (0x21 = 33). Alpha is in no
    // schedule and gets 3000, and 10.5 becomes 10 for Body.
    EXPECT_EQ(QueryRows(Target(), "SELECT MsgId, DataCount, RepetationRate, ProtocolId FROM CommandId ORDER BY rowid"),
              (Rows{{"5", "1", "3000", "8"}, {"33", "2", "10", "8"}}));
    // Two rows for three signals: Flag without an encoding, then Temp. Gear is a state signal, and
    // its texts are in Interpretations instead.
    EXPECT_EQ(QueryRows(Target(), "SELECT Resolution, Offset, LowerLimit, UpperLimit, DefaultValue, SignedFlag "
                                  "FROM TypeScaled"),
              (Rows{{"1", "0", "0", "0", "0", "0"}, {"0.5", "-40", "-40", "85", "0", "0"}}));
    EXPECT_EQ(QueryRows(Target(), "SELECT i.Value, i.Interpretation FROM Interpretations i ORDER BY i.rowid"),
              (Rows{{"0", "Park"}, {"1", "Drive"}}));
    // Either value is accepted; what must not remain is another byte order.
    EXPECT_TRUE(g_strDbByteOrder.isEmpty() || g_strDbByteOrder == QLatin1String("Intel"));
}

// Having nothing to convert counts as success: the result is 1, but no file is created.
TEST_F(LdfConversionTest, NoFrameMakesNoDatabase)
{
    LDFParser empty;
    CDbImporter im;
    EXPECT_EQ(im.ConvertLdfFile(Target(), empty), 1);
    EXPECT_FALSE(QFile::exists(Target()));
}

// What the database step reports to its progress sink.
struct RecordingProgress : IImportProgress {
    // Keeps each range as text in call order, so that a test can tell the first phase from the
    // last.
    void SetRange(int lower, int upper) override { ranges << QString::asprintf("%d..%d", lower, upper); }
    void SetStep(int) override {}
    void SetPos(int position) override { pos = position; }
    int Pos() const override { return pos; }
    void StepIt() override { ++pos; }
    void SetCaption(const QString &c) override { caption = c; }
    void SetStatus(const QString &s) override { status = s; }
    // Claims a window so that callers treat it as a progress that is shown.
    bool HasWindow() const override { return true; }
    // A list rather than a flag, so that a second End call would be noticed.
    void End(bool succeeded) override { ends << succeeded; }
    QStringList ranges;
    QString caption, status;
    QList<bool> ends;
    int pos = 0;
};

// Runs the whole step through the parser itself, with a progress sink, first for a real file and
// then for a parser without frames.
TEST_F(LdfConversionTest, TheParsersDatabaseStepReportsAndEndsItsProgress)
{
    LDFParser p;
    ASSERT_TRUE(p.Parse(Data("ldfparser__lin21.ldf")));
    RecordingProgress progress;
    EXPECT_EQ(p.GenerateDatabase(Target(), &progress), 1);
    EXPECT_EQ(progress.caption, "LDF File Conversion...");
    EXPECT_EQ(progress.status, "Building Tavorlin database...");
    ASSERT_GE(progress.ranges.size(), 2);
    // The first range counts frames by index: ten frames would give "0..9".
    EXPECT_EQ(progress.ranges.front(), QString::asprintf("0..%d", int(p.frames.size()) - 1));
    EXPECT_EQ(progress.ranges.back(), "0..16");
    EXPECT_EQ(progress.ends, (QList<bool>{true}));
    // One CommandId row is expected for each parsed frame.
    EXPECT_EQ(import_test::RowCount(Target(), "CommandId"), int(p.frames.size()));
    EXPECT_EQ(testing_support::Messages().Count(), 0);

    // With no frames the step still returns 1 and ends its progress as succeeded, but it shows a
    // message and makes no file.
    LDFParser empty;
    RecordingProgress none;
    EXPECT_EQ(empty.GenerateDatabase(m_dir.filePath(QStringLiteral("none.mdb")), &none), 1);
    EXPECT_EQ(none.ends, (QList<bool>{true}));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("none.mdb"))));
    EXPECT_EQ(testing_support::Messages().LastText(),
              "No Frames Listed in the LDF File, so database will not be generated");
}

TEST_F(LdfConversionTest, Lin22BecomesADatabaseAndAnUnwritableTargetEndsAsFailed)
{
    LDFParser p;
    ASSERT_TRUE(p.Parse(Data("ldfparser__lin22.ldf")));
    RecordingProgress progress;
    EXPECT_EQ(p.GenerateDatabase(Target(), &progress), 1);
    EXPECT_EQ(progress.ends, (QList<bool>{true}));
    EXPECT_EQ(progress.ranges.front(), QString::asprintf("0..%d", int(p.frames.size()) - 1));
    EXPECT_EQ(import_test::RowCount(Target(), "CommandId"), int(p.frames.size()));
    EXPECT_EQ(testing_support::Messages().Count(), 0);

    // The parent folders do not exist, so the file cannot be created there.
    const QString nowhere = m_dir.filePath(QStringLiteral("no/such/folder/lin.mdb"));
    RecordingProgress failed;
    // The same parser is used a second time, so GenerateDatabase must leave the frames usable. A
    // failure returns 0 and still ends the progress once, with false.
    EXPECT_EQ(p.GenerateDatabase(nowhere, &failed), 0);
    EXPECT_EQ(failed.ends, (QList<bool>{false}));
    EXPECT_FALSE(QFile::exists(nowhere));
    // Comparing the full list shows that the failure gives one message and the successful run
    // before it gave none.
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"Error in Creating file."});
}

} // namespace
