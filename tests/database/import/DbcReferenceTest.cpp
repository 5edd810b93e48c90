// Real DBC files read by the DBC import and compared with an outside tool's reading of the same file: for every
// frame both hold, the frame's name, length and comment and, per signal, name, start bit, length, byte order,
// sign, factor, offset, limits, unit, comment, value texts and group value. Each file's table entry names the
// differences that are this program's own behaviour; any other difference fails, and so does a listed kind of
// difference that no longer occurs.
#include "database/import/DbcDump.h"
#include "database/import/DbcImporter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Kinds of difference that are the program's behaviour.
enum Allowed : unsigned {
    kNone = 0,
    // Frames and signals carry their DBC names; the reference takes the long-symbol attributes.
    kLongSymbolNames = 1u << 1,
    // A comment keeps its first line without double quotes and ';'.
    kCommentForm = 1u << 2,
    // The unit is trimmed.
    kUnitTrimmed = 1u << 3,
    // The frame of the signals without a frame (its identifier carries bits above the 29-bit range) is refused.
    kPseudoFrame = 1u << 4,
};

struct RefCase {
    const char *file;
    unsigned allowed;
    int refused; // entries of the invalid-frame list: identifiers above 0x7FF without the extended mark
    int frames;  // frames of our model
};

const RefCase kCases[] = {
    {"opendbc/bmw_e9x_e8x.dbc", kCommentForm, 0, 326},
    {"opendbc/cadillac_ct6_object.dbc", kUnitTrimmed, 0, 294},
    {"opendbc/gm_global_a_lowspeed.dbc", kNone, 13, 0},
    {"opendbc/gm_global_a_object.dbc", kPseudoFrame, 1, 59},
    {"opendbc/honda_civic_touring_2016_can.dbc", kNone, 0, 2},
    {"opendbc/tesla_can.dbc", kNone, 0, 44},
    {"opendbc/toyota_iQ_2009_can.dbc", kNone, 0, 26},
    {"opendbc/vw_mqb.dbc", kCommentForm, 0, 113},
    {"opendbc/BMW E-series CAN dev.dbc", kNone, 0, 29},
    {"opendbc/honda_civic_hatchback_ex_2017_body_can.dbc", kNone, 2, 0},
    {"opendbc/honda_civic_touring_2016_can_generated.dbc", kNone, 0, 35},
    {"others/motohawk.dbc", kNone, 0, 1},
    {"others/multiplex.dbc", kNone, 0, 1},
    {"others/choices.dbc", kNone, 0, 1},
    {"others/message-dlc-zero.dbc", kNone, 0, 1},
    {"others/bad_message_length.dbc", kNone, 0, 1},
    {"others/big_numbers.dbc", kNone, 0, 2},
    {"others/issue_199.dbc", kNone, 11, 0},
    {"others/fd_test.dbc", kNone, 0, 4},
    {"others/long_names.dbc", kLongSymbolNames, 0, 10},
    {"others/aa.dbc", kNone, 0, 12},
};

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Same(const QJsonValue &a, const QJsonValue &b)
{
    if (a.isDouble() && b.isDouble()) {
        const double x = a.toDouble(), y = b.toDouble();
        return x == y || std::fabs(x - y) <= 1e-9 * std::max(std::fabs(x), std::fabs(y));
    }
    return a == b;
}

// The form a comment takes in the model: its first line, without double quotes and ';', leading blanks removed.
QString CommentForm(QString text)
{
    const qsizetype nl = text.indexOf(QLatin1Char('\n'));
    if (nl >= 0)
        text.truncate(nl);
    text.remove(QLatin1Char('"')).remove(QLatin1Char(';'));
    while (!text.isEmpty() && text[0].isSpace())
        text.remove(0, 1);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The long symbols a DBC file gives its frames and signals, which the reference takes as their names.
struct LongSymbols {
    QHash<qint64, QString> frames;                    // identifier without the extended mark
    QHash<QPair<qint64, QString>, QString> signalsOf; // (identifier, DBC name)

    explicit LongSymbols(const QByteArray &dbc)
    {
        const QString text = QString::fromUtf8(dbc);
        static const QRegularExpression frameLine(
            QStringLiteral(R"re(BA_ "SystemMessageLongSymbol" BO_ (\d+) "([^"]*)")re"));
        static const QRegularExpression signalLine(
            QStringLiteral(R"re(BA_ "SystemSignalLongSymbol" SG_ (\d+) (\S+) "([^"]*)")re"));
        for (auto it = frameLine.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            frames.insert(m.captured(1).toLongLong() & 0x7FFFFFFF, m.captured(2));
        }
        for (auto it = signalLine.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            signalsOf.insert({m.captured(1).toLongLong() & 0x7FFFFFFF, m.captured(2)}, m.captured(3));
        }
    }
};

class Comparison {
public:
    Comparison(unsigned allowed, const LongSymbols &symbols) : m_allowed(allowed), m_symbols(symbols) {}

    void Frames(const QJsonArray &ours, const QJsonArray &ref)
    {
        QHash<QPair<bool, qint64>, QJsonObject> byKey;
        for (const QJsonValue &v : ours) {
            const QJsonObject f = v.toObject();
            byKey.insert({f["extended"].toBool(), qint64(f["id"].toDouble())}, f);
        }
        for (const QJsonValue &v : ref) {
            const QJsonObject r = v.toObject();
            const QPair<bool, qint64> key{r["extended"].toBool(), qint64(r["id"].toDouble())};
            const QString tag = QStringLiteral("frame %1%2").arg(key.first ? "x" : "").arg(key.second, 0, 16);
            if (!byKey.contains(key)) {
                if (r["name"].toString() == QLatin1String("VECTOR__INDEPENDENT_SIG_MSG"))
                    Allow(kPseudoFrame, tag + " (the frame of independent signals) missing");
                else
                    Fail(tag + " missing in ours");
                continue;
            }
            Frame(tag, key.second, byKey.take(key), r);
        }
        for (const QJsonObject &f : byKey)
            Fail(
                QStringLiteral("frame %1 (%2) not in the reference").arg(f["id"].toDouble()).arg(f["name"].toString()));
    }

    void Check(unsigned listed) const
    {
        for (const QString &d : m_failures)
            ADD_FAILURE() << qPrintable(d);
        for (unsigned kind = 1; kind <= kPseudoFrame; kind <<= 1) {
            if ((listed & kind) && !(m_seen & kind))
                ADD_FAILURE() << "the table lists a kind of difference that no longer occurs: " << kind;
        }
    }

private:
    void Allow(unsigned kind, const QString &what)
    {
        if (m_allowed & kind)
            m_seen |= kind;
        else
            Fail(what);
    }
    void Fail(const QString &what) { m_failures.append(what); }

    void Text(const QString &where, const QString &ours, const QString &ref, unsigned kind, const QString &expected)
    {
        if (ours == ref)
            return;
        if (ours == expected)
            Allow(kind, where + QStringLiteral(": ours=%1 ref=%2").arg(ours, ref));
        else
            Fail(where + QStringLiteral(": ours=%1 ref=%2").arg(ours, ref));
    }

    void Frame(const QString &tag, qint64 id, const QJsonObject &ours, const QJsonObject &ref)
    {
        const QString refName = ref["name"].toString();
        if (ours["name"].toString() != refName) {
            if (m_symbols.frames.value(id) == refName)
                Allow(kLongSymbolNames, tag + " name " + ours["name"].toString() + " / " + refName);
            else
                Fail(tag + " name " + ours["name"].toString() + " / " + refName);
        }
        if (!Same(ours["dlc"], ref["dlc"]))
            Fail(tag + QStringLiteral(" dlc %1 / %2").arg(ours["dlc"].toInt()).arg(ref["dlc"].toInt()));
        Text(tag + " comment", ours["comment"].toString(), ref["comment"].toString(), kCommentForm,
             CommentForm(ref["comment"].toString()));

        QHash<QString, QJsonObject> byName;
        for (const QJsonValue &v : ours["signals"].toArray())
            byName.insert(v.toObject()["name"].toString(), v.toObject());
        QList<QJsonObject> unmatched;
        for (const QJsonValue &v : ref["signals"].toArray()) {
            const QJsonObject r = v.toObject();
            const QString name = r["name"].toString();
            if (byName.contains(name)) {
                Signal(tag + " signal " + name, byName.take(name), r);
            } else {
                unmatched.append(r);
            }
        }
        // A signal named by its long symbol in the reference is ours at the same place under its DBC name.
        for (const QJsonObject &r : unmatched) {
            const QString name = r["name"].toString();
            QString found;
            for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
                if (m_symbols.signalsOf.value({id, it.key()}) == name) {
                    found = it.key();
                    break;
                }
            }
            if (!found.isEmpty()) {
                Allow(kLongSymbolNames, tag + " signal " + found + " / " + name);
                Signal(tag + " signal " + name, byName.take(found), r);
            } else {
                Fail(tag + " signal " + name + " missing in ours");
            }
        }
        for (auto it = byName.cbegin(); it != byName.cend(); ++it)
            Fail(tag + " signal " + it.key() + " not in the reference");
    }

    void Signal(const QString &where, const QJsonObject &ours, const QJsonObject &ref)
    {
        for (const char *field : {"start_bit", "lsb_bit", "msb_bit", "length", "byte_order", "signed", "factor",
                                  "offset", "min", "max", "values"}) {
            if (!Same(ours[field], ref[field])) {
                Fail(where + "." + field +
                     ": ours=" + QJsonDocument(QJsonArray{ours[field]}).toJson(QJsonDocument::Compact) +
                     " ref=" + QJsonDocument(QJsonArray{ref[field]}).toJson(QJsonDocument::Compact));
            }
        }
        const QString refUnit = ref["unit"].toString();
        Text(where + ".unit", ours["unit"].toString(), refUnit, kUnitTrimmed, refUnit.trimmed());
        Text(where + ".comment", ours["comment"].toString(), ref["comment"].toString(), kCommentForm,
             CommentForm(ref["comment"].toString()));
        const QJsonValue refMux = ref["multiplexer"].toObject()["mux_value"];
        if (!Same(ours["mux_value"], refMux))
            Fail(where + ".mux_value differs");
        if (ours["is_multiplexer"] != ref["multiplexer"].toObject()["is_multiplexer"])
            Fail(where + ".is_multiplexer differs");
    }

    unsigned m_allowed;
    const LongSymbols &m_symbols;
    unsigned m_seen = 0;
    QStringList m_failures;
};

class DbcReferenceTest : public ::testing::TestWithParam<RefCase> {};

TEST_P(DbcReferenceTest, DumpMatchesTheOutsideReading)
{
    const RefCase &c = GetParam();
    const QString path = QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/") + QString::fromUtf8(c.file);
    const QByteArray bytes = ReadAll(path);
    ASSERT_FALSE(bytes.isEmpty()) << qPrintable(path);
    const QJsonDocument ref = QJsonDocument::fromJson(ReadAll(path + ".json"));
    ASSERT_TRUE(ref.isObject());

    CDbcImporter importer;
    ASSERT_EQ(importer.ParseBytes(bytes, path), 1);
    int refused = 0;
    for (const VectorFrameNode *f = importer.pInvalidFrameHead; f; f = f->pNext)
        ++refused;
    EXPECT_EQ(refused, c.refused);
    int frames = 0;
    for (const VectorFrameNode *f = importer.pFrameHead; f; f = f->pNext)
        ++frames;
    EXPECT_EQ(frames, c.frames);

    const QJsonObject ours = DbcModelToJson(importer, QString());
    const LongSymbols symbols(bytes);
    Comparison cmp(c.allowed, symbols);
    cmp.Frames(ours["frames"].toArray(), ref.object()["frames"].toArray());
    cmp.Check(c.allowed);
}

std::string CaseName(const testing::TestParamInfo<RefCase> &info)
{
    std::string name;
    for (const char *p = info.param.file; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(RealFiles, DbcReferenceTest, ::testing::ValuesIn(kCases), CaseName);

// The refused frames of a file whose 29-bit identifiers lack the extended mark keep their own signals.
TEST(DbcReferenceFiles, RefusedFramesKeepTheirSignals)
{
    const QString path =
        QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/opendbc/honda_civic_hatchback_ex_2017_body_can.dbc");
    CDbcImporter importer;
    ASSERT_EQ(importer.ParseBytes(ReadAll(path), path), 1);
    EXPECT_EQ(importer.pFrameHead, nullptr);
    EXPECT_EQ(importer.iFrameCount, 0);
    QStringList got;
    for (const VectorFrameNode *f = importer.pInvalidFrameHead; f; f = f->pNext) {
        QStringList names;
        for (const VectorSignalNode *s = f->pSignals; s; s = s->pNext)
            names.append(s->szSignalName);
        got.append(f->szAcronym.Text() + "=" + names.join(","));
    }
    EXPECT_EQ(got, QStringList({"318255408=COUNTER,CHECKSUM", "318284336=COUNTER,CHECKSUM"}));
}

} // namespace
