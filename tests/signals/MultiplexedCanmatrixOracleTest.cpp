// Every multiplexed frame of every DBC file of the test data, 50 seeded payloads each with the multiplexor set to
// each page value in turn, decoded by the program (imported into a database, decoded on the signal monitor) and by
// canmatrix (Debian's python3-canmatrix, Frame.decode), a reader nobody here wrote: every signal's raw value equal.
// The differences that are this program's documented behaviour are named below, each with the files it occurs in;
// no other is tolerated. Without canmatrix (scripts/setup installs it) the test is skipped and says why.
#include "MuxDecodeSupport.h"

#include "database/import/DbcImporter.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

namespace {

const char *const kPython = "/usr/bin/python3";

// Reads {"file": ..., "frames": [{"id": n, "payloads": ["hex", ...]}]} from stdin and writes, per frame and
// payload, the raw value of every signal canmatrix decodes, as an unsigned number of the signal's bits (a float
// signal as its IEEE bits).
const char *const kOracle = R"py(
import contextlib, io, json, logging, struct, sys
logging.disable(logging.CRITICAL)
import canmatrix, canmatrix.formats
req = json.load(sys.stdin)
with contextlib.redirect_stdout(io.StringIO()):
    db = canmatrix.formats.loadp_flat(req["file"], import_type="dbc")
out = []
for fr in req["frames"]:
    raw = fr["id"]
    frame = db.frame_by_id(canmatrix.ArbitrationId(id=raw & 0x1FFFFFFF, extended=bool(raw & 0x80000000)))
    rows = []
    for p in fr["payloads"]:
        with contextlib.redirect_stdout(io.StringIO()):
            decoded = frame.decode(bytearray.fromhex(p))
        row = {}
        for name, d in decoded.items():
            v = d.raw_value
            size = d.signal.size
            if isinstance(v, float):
                v = struct.unpack("<I", struct.pack("<f", v))[0] if size == 32 else struct.unpack("<Q", struct.pack("<d", v))[0]
            row[name] = int(v) & ((1 << size) - 1)
        rows.append(row)
    out.append(rows)
json.dump(out, sys.stdout)
)py";

bool CanmatrixPresent()
{
    QProcess p;
    p.start(QString::fromLatin1(kPython), {QStringLiteral("-c"), QStringLiteral("import canmatrix.formats")});
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct MuxField {
    uint32_t start = 0, length = 0;
    bool motorola = false;
    bool isSigned = false;
};

struct MuxFrame {
    QString name;
    uint64_t rawId = 0; // as the file writes it
    uint32_t dlc = 0;
    MuxField mux;
    int multiplexors = 0;
    bool extendedMux = false;
    bool ranges = false;
    std::vector<uint32_t> pages;
};

// The multiplexed frames as the file writes them (read here, not by the program's reader).
std::vector<MuxFrame> MultiplexedFramesOf(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    static const QRegularExpression bo(QStringLiteral(R"(^BO_ (\d+) (\w+) *: *(\d+))"));
    static const QRegularExpression sg(QStringLiteral(R"(^\s*SG_ \w+ +(M|m\d+M?) *: *(\d+)\|(\d+)@([01])([+-]))"));
    std::vector<MuxFrame> frames;
    MuxFrame current;
    auto flush = [&] {
        if (current.multiplexors > 0 && !current.pages.empty())
            frames.push_back(current);
        current = MuxFrame();
    };
    const QString text = QString::fromLatin1(f.readAll());
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (const auto m = bo.match(line); m.hasMatch()) {
            flush();
            current.rawId = m.captured(1).toULongLong();
            current.name = m.captured(2);
            current.dlc = m.captured(3).toUInt();
        } else if (const auto s = sg.match(line); s.hasMatch()) {
            const QString indicator = s.captured(1);
            if (indicator == QLatin1String("M")) {
                ++current.multiplexors;
                current.mux = {s.captured(2).toUInt(), s.captured(3).toUInt(), s.captured(4) == QLatin1String("0"),
                               s.captured(5) == QLatin1String("-")};
            } else {
                current.extendedMux = current.extendedMux || indicator.endsWith(QLatin1Char('M'));
                const uint32_t page = indicator.mid(1).remove(QLatin1Char('M')).toUInt();
                if (std::find(current.pages.begin(), current.pages.end(), page) == current.pages.end())
                    current.pages.push_back(page);
            }
        } else if (!line.trimmed().startsWith(QLatin1String("SG_")) && !line.trimmed().isEmpty()) {
            flush();
        }
    }
    flush();
    // The pages of a signal as ranges of a multiplexor's values (SG_MUL_VAL_), which the reader does not take.
    for (MuxFrame &frame : frames)
        frame.ranges = text.contains(QStringLiteral("SG_MUL_VAL_ %1 ").arg(frame.rawId));
    return frames;
}

QString Hex(const std::vector<uint8_t> &data)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(data.data()), qsizetype(data.size())).toHex());
}

// The signals a named entry of the import leaves out: "0xID Frame_ID.Signal (why)" gives Signal.
QSet<QString> SignalsNamedIn(const QStringList &named, const QString &frameName)
{
    QSet<QString> out;
    static const QRegularExpression entry(QStringLiteral(R"(^0x[0-9A-F]+ (\S+)\.(\S+) \()"));
    for (const QString &e : named) {
        const auto m = entry.match(e);
        if (m.hasMatch() && m.captured(1).startsWith(frameName))
            out.insert(m.captured(2));
    }
    return out;
}

TEST(MultiplexedCanmatrixOracle, EveryPageOfEveryRealFileDecodesAsCanmatrixDecodesIt)
{
    if (!CanmatrixPresent())
        GTEST_SKIP() << "canmatrix for " << kPython << " is not installed (scripts/setup installs python3-canmatrix)";
    QStringList files;
    for (QDirIterator it(QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc"), {QStringLiteral("*.dbc")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    files.sort();
    int framesCompared = 0, filesCompared = 0;
    QStringList exceptionsSeen;
    for (const QString &file : files) {
        const std::vector<MuxFrame> frames = MultiplexedFramesOf(file);
        if (frames.empty())
            continue;
        SCOPED_TRACE(qPrintable(file));
        mux_test::ChannelOneDatabase db;
        QString error;
        ImportLeftOutSignals leftOut;
        ASSERT_EQ(db.Import(file, &error, &leftOut), 1) << qPrintable(error);
        QJsonArray requests;
        struct Work {
            const MuxFrame *frame;
            std::vector<std::vector<uint8_t>> payloads;
        };
        std::vector<Work> work;
        std::mt19937 random(188);
        for (const MuxFrame &f : frames) {
            // Named exceptions: a frame whose multiplexor cannot be kept (a second one, an extended one, one
            // longer than 32 bits) has its pages left out and named by the import; it is not compared.
            if (f.multiplexors > 1 || f.extendedMux || f.mux.length > 32) {
                EXPECT_FALSE(SignalsNamedIn(leftOut.astrNamed, f.name).isEmpty()) << qPrintable(f.name);
                exceptionsSeen << f.name + QStringLiteral(" (pages left out, named)");
                continue;
            }
            // Named exception: canmatrix reads a frame with SG_MUL_VAL_ lines as extended multiplexing (it drops
            // the page signals without a line); such frames are compared by what the user sees in
            // EveryFrameCanmatrixOracleTest, which names that difference.
            if (f.ranges) {
                exceptionsSeen << f.name + QStringLiteral(" (SG_MUL_VAL_ ranges, compared elsewhere)");
                continue;
            }
            Work w{&f, {}};
            QJsonArray payloads;
            for (int i = 0; i < 50; ++i) {
                std::vector<uint8_t> data(f.dlc);
                for (uint8_t &b : data)
                    b = uint8_t(random());
                mux_test::WriteDbcField(data, f.mux.start, f.mux.length, f.mux.motorola, f.pages[size_t(i) % f.pages.size()]);
                payloads.append(Hex(data));
                w.payloads.push_back(std::move(data));
            }
            requests.append(QJsonObject{{"id", double(f.rawId)}, {"payloads", payloads}});
            work.push_back(std::move(w));
        }
        if (work.empty())
            continue;
        QProcess python;
        python.start(QString::fromLatin1(kPython), {QStringLiteral("-c"), QString::fromLatin1(kOracle)});
        ASSERT_TRUE(python.waitForStarted(-1));
        python.write(QJsonDocument(QJsonObject{{"file", file}, {"frames", requests}}).toJson(QJsonDocument::Compact));
        python.closeWriteChannel();
        ASSERT_TRUE(python.waitForFinished(-1));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
        const QJsonArray answers = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
        ASSERT_EQ(answers.size(), qsizetype(work.size()));
        ++filesCompared;
        for (size_t k = 0; k < work.size(); ++k) {
            const MuxFrame &f = *work[k].frame;
            SCOPED_TRACE(qPrintable(f.name));
            const QString stored = f.name.left(50) + QLatin1Char('_');
            const auto [msgId, protocol] = db.FrameByName(stored);
            ASSERT_NE(protocol, 0u) << "frame not in the database";
            const std::vector<mux_test::Param> params = db.ParamsOf(msgId);
            const auto ours = db.Decode(params, msgId, protocol, work[k].payloads);
            // Named exception: what the import names as left out (a signal of another byte order than the
            // database's, a multiplexor that is the whole first byte, the frame's embedded identifier).
            const QSet<QString> leftOutHere = SignalsNamedIn(leftOut.astrNamed, f.name);
            for (const QString &s : leftOutHere)
                if (!exceptionsSeen.contains(f.name + QLatin1Char('.') + s))
                    exceptionsSeen << f.name + QLatin1Char('.') + s;
            const QJsonArray rows = answers[qsizetype(k)].toArray();
            for (size_t i = 0; i < work[k].payloads.size(); ++i) {
                // Named exception: the page of a signed multiplexor is its bits as an unsigned number (m128 of an
                // 8-bit one is 0x80); canmatrix compares its signed value, which no page above the sign bit has.
                const uint64_t page =
                    mux_test::ReadDbcField(work[k].payloads[i], f.mux.start, f.mux.length, f.mux.motorola);
                if (f.mux.isSigned && (page >> (f.mux.length - 1)) != 0) {
                    const QString tag = f.name + QStringLiteral(" (signed multiplexor above its sign bit)");
                    if (!exceptionsSeen.contains(tag))
                        exceptionsSeen << tag;
                    continue;
                }
                std::map<QString, uint64_t> theirs;
                const QJsonObject row = rows[qsizetype(i)].toObject();
                for (auto it = row.begin(); it != row.end(); ++it)
                    if (!leftOutHere.contains(it.key()))
                        theirs[it.key()] = uint64_t(it.value().toDouble());
                std::map<QString, uint64_t> mine;
                for (const auto &[name, value] : ours[i])
                    mine[name] = value;
                EXPECT_EQ(mine, theirs) << "payload " << qPrintable(Hex(work[k].payloads[i]));
            }
            ++framesCompared;
        }
    }
    // Every file and frame that multiplexes with one multiplexor was compared (vw_mqb, tesla_can, aa,
    // test_frame_decoding, tp_uds; the last two twice, as tests/data holds a copy of each under dbc/mux and under
    // dbc/shared).
    EXPECT_EQ(filesCompared, 7);
    EXPECT_EQ(framesCompared, 9);
    std::printf("compared %d multiplexed frames of %d files; named exceptions: %s\n", framesCompared, filesCompared,
                qPrintable(exceptionsSeen.join(QStringLiteral(", "))));
}

} // namespace
