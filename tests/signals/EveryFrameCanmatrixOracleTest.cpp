// Every frame of every DBC file of the test data, plain and multiplexed, decoded by the program and by canmatrix
// (Debian's python3-canmatrix, a reader nobody here wrote) on the same seeded payloads: 20 per frame, 50 per
// multiplexed frame with its multiplexor set to each of its pages in turn. What the user sees is compared: each
// signal the program shows (imported into a database, decoded on the signal monitor, its value made as the
// monitor's cell makes it) against each signal canmatrix decodes, by its physical value (factor and offset
// applied; a float as a float, exactly; a scaled value to the precision of the doubles the database stores its
// factor and offset in) or its value text, and the number of value texts each signal keeps against canmatrix's
// `values`. Every difference that remains is the program's documented behaviour or a fault of canmatrix: each has
// its reason below and the exact list of files it occurs in, and any other fails. canmatrix reads all the files in
// one process, once per run. Without canmatrix (scripts/setup installs it) the test is skipped and says why.
#include "MuxDecodeSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/SignalMonitorRows.h"
#include "app/TavorlinApp.h"
#include "framework/OzmSFPMgr.h"
#include "monitor/SignalCellFormat.h"
#include "signals/SignalDatabaseCaches.h"
#include "signals/SignalDecoder.h"
#include "signals/SignalDefinitions.h"
#include "signals/SignalStore.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <random>
#include <set>

namespace {

const char *const kPython = "/usr/bin/python3";

// Reads [{"file": ..., "frames": [{"id": n, "payloads": ["hex", ...]}]}] from stdin and writes per file and frame
// {"found": bool, "values": {signal: count}, "rows": [{signal: [physical, text or null]}]}: the physical value as
// canmatrix's exact decimal text, the text the signal's value table gives its raw value (the table is keyed by raw
// values), "error" when canmatrix cannot decode the frame.
const char *const kOracle = R"py(
import contextlib, io, json, logging, sys
logging.disable(logging.CRITICAL)
import canmatrix, canmatrix.formats
out = []
for req in json.load(sys.stdin):
    try:
        with contextlib.redirect_stdout(io.StringIO()):
            db = canmatrix.formats.loadp_flat(req["file"], import_type="dbc")
    except Exception:
        db = None
    frames = []
    for fr in req["frames"]:
        raw = fr["id"]
        try:
            frame = db.frame_by_id(canmatrix.ArbitrationId(id=raw & 0x1FFFFFFF, extended=bool(raw & 0x80000000)))
        except Exception:
            frame = None
        if frame is None:
            frames.append({"found": False})
            continue
        entry = {"found": True, "values": {s.name: len(s.values) for s in frame.signals}, "rows": []}
        try:
            for p in fr["payloads"]:
                with contextlib.redirect_stdout(io.StringIO()):
                    decoded = frame.decode(bytearray.fromhex(p))
                row = {}
                for name, d in decoded.items():
                    text = None
                    if not d.signal.is_float:
                        text = d.signal.values.get(int(d.raw_value))
                    row[name] = [str(d.phys_value), text, str(d.raw_value), str(d.signal.factor),
                                 str(d.signal.offset)]
                entry["rows"].append(row)
        except Exception as e:
            entry = {"found": True, "error": repr(e), "values": entry["values"]}
        frames.append(entry)
    out.append({"frames": frames})
json.dump(out, sys.stdout)
)py";

bool CanmatrixPresent()
{
    QProcess p;
    p.start(QString::fromLatin1(kPython), {QStringLiteral("-c"), QStringLiteral("import canmatrix.formats")});
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct Field {
    uint32_t start = 0, length = 0;
    bool motorola = false, isSigned = false;
};

// A frame as the file writes it (read here from the grammar, not by the program's reader).
struct FileFrame {
    QString name;
    uint64_t rawId = 0;
    uint32_t dlc = 0;
    int signalLines = 0;
    int multiplexors = 0;
    bool extendedMux = false;
    bool ranges = false;
    Field mux;
    std::vector<uint32_t> pages;
    bool Multiplexed() const { return multiplexors > 0 && !pages.empty(); }
};

std::vector<FileFrame> FramesOf(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    static const QRegularExpression bo(QStringLiteral(R"(^BO_ (\d+) +(\w+) *: *(\d+))"));
    static const QRegularExpression sg(
        QStringLiteral(R"(^\s*SG_ +\w+ *(M|m\d+M?)? *: *(\d+)\|(\d+)@([01])([+-]))"));
    std::vector<FileFrame> frames;
    FileFrame current;
    bool open = false;
    auto flush = [&] {
        if (open && current.dlc > 0 && current.signalLines > 0)
            frames.push_back(current);
        current = FileFrame();
        open = false;
    };
    const QString text = QString::fromLatin1(f.readAll());
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (const auto m = bo.match(line); m.hasMatch()) {
            flush();
            open = true;
            current.rawId = m.captured(1).toULongLong();
            current.name = m.captured(2);
            current.dlc = m.captured(3).toUInt();
        } else if (const auto s = sg.match(line); s.hasMatch() && open) {
            ++current.signalLines;
            const QString indicator = s.captured(1);
            if (indicator == QLatin1String("M")) {
                ++current.multiplexors;
                current.mux = {s.captured(2).toUInt(), s.captured(3).toUInt(), s.captured(4) == QLatin1String("0"),
                               s.captured(5) == QLatin1String("-")};
            } else if (indicator.startsWith(QLatin1Char('m'))) {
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
    for (FileFrame &frame : frames) {
        frame.ranges = text.contains(QStringLiteral("SG_MUL_VAL_ %1 ").arg(frame.rawId));
        // The pages the ranges of a simple multiplexor add, read from the lines themselves.
        static const QRegularExpression range(QStringLiteral(R"((\d+)-(\d+))"));
        static const QRegularExpression mulVal(QStringLiteral(R"(SG_MUL_VAL_ (\d+) \w+ \w+ ([^;]*);)"));
        for (auto it = mulVal.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(1).toULongLong() != frame.rawId || frame.extendedMux || frame.multiplexors != 1)
                continue;
            for (auto r = range.globalMatch(m.captured(2)); r.hasNext();) {
                const auto v = r.next();
                for (uint64_t p = v.captured(1).toULongLong(); p <= v.captured(2).toULongLong() && p < 1000; ++p)
                    if (std::find(frame.pages.begin(), frame.pages.end(), uint32_t(p)) == frame.pages.end())
                        frame.pages.push_back(uint32_t(p));
            }
        }
    }
    return frames;
}

QString Hex(const std::vector<uint8_t> &data)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(data.data()), qsizetype(data.size())).toHex());
}

// The signals an entry of the import names as left out: "0xID Frame_ID.Signal (why)" or "0xID Frame.Signal (why)".
QSet<QString> SignalsNamedIn(const QStringList &named, const QString &frameName)
{
    QSet<QString> out;
    static const QRegularExpression entry(QStringLiteral(R"(^0x[0-9A-F]+ (\S+)\.(\S+) \()"));
    for (const QString &e : named) {
        const auto m = entry.match(e);
        if (!m.hasMatch() || (m.captured(1) != frameName && !m.captured(1).startsWith(frameName.left(50) + "_")))
            continue;
        // A signal the conversion names carries its stored name: the file's, its frame's identifier and its
        // place ("Name_130_08").
        static const QRegularExpression stored(QStringLiteral(R"(^(.*)_[0-9A-F]{3,8}_\d+$)"));
        const auto n = stored.match(m.captured(2));
        out.insert(n.hasMatch() ? n.captured(1) : m.captured(2));
    }
    return out;
}

bool FrameNamedIn(const QStringList &named, const FileFrame &f)
{
    for (const QString &e : named)
        if (e.contains(QLatin1Char(' ') + f.name + QStringLiteral(" (")) || e.contains(f.name + QLatin1Char('.')) ||
            e.contains(f.name + QLatin1Char('_')))
            return true;
    return false;
}

// The long symbols a file gives its signals, which canmatrix takes as their names: (identifier, long) -> name.
using LongNames = QHash<QPair<quint64, QString>, QString>;
LongNames LongNamesOf(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    static const QRegularExpression line(
        QStringLiteral(R"re(BA_ "SystemSignalLongSymbol" SG_ (\d+) (\S+) "([^"]*)")re"));
    LongNames names;
    const QString text = QString::fromLatin1(f.readAll());
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        names.insert({m.captured(1).toULongLong(), m.captured(3)}, m.captured(2));
    }
    return names;
}

// The name the program keeps for a signal canmatrix names: the file's own (not its long symbol), cut to 50.
QString ShortName(const LongNames &names, quint64 rawId, const QString &name)
{
    return names.value({rawId, name}, name).left(50);
}

// A database signal of a frame: its ParamId, the name the file gives it, the monitor row's key and its length.
struct Param {
    uint32_t nParamId = 0;
    QString strDbcName;
    QString strKey;
};

class Database {
public:
    explicit Database(const QString &path) : m_db(path.toStdString(), SQLite::OPEN_READONLY) {}
    // MsgId, protocol and embedded flag of the frame whose stored name is the file's (cut to 50) with its
    // identifier; protocol 0 when none.
    // Of two frames of one name, the one of the file's identifier.
    std::tuple<uint32_t, uint32_t, bool> Frame(const QString &name, quint64 rawId)
    {
        SQLite::Statement q(m_db, "SELECT MsgId, ProtocolId, MsgName, EmbeddedIDFlag FROM CommandId");
        std::tuple<uint32_t, uint32_t, bool> found{0, 0, false};
        int count = 0;
        const QString prefix = name.left(50) + QLatin1Char('_');
        while (q.executeStep()) {
            const QString stored = QString::fromStdString(q.getColumn(2).getString());
            if (!stored.startsWith(prefix) || stored.mid(prefix.size()).contains(QLatin1Char('_')))
                continue;
            const std::tuple<uint32_t, uint32_t, bool> row{uint32_t(q.getColumn(0).getInt64()),
                                                           uint32_t(q.getColumn(1).getInt64()),
                                                           q.getColumn(3).getInt() != 0};
            if (count == 0 || std::get<0>(row) == uint32_t(rawId & 0x1FFFFFFFu))
                found = row;
            ++count;
        }
        return count == 1 || std::get<0>(found) == uint32_t(rawId & 0x1FFFFFFFu) ? found
                                                                               : std::tuple<uint32_t, uint32_t, bool>{0, 0, false};
    }
    std::vector<Param> Params(uint32_t msgId, bool embedded)
    {
        SQLite::Statement acronym(m_db, "SELECT Acronym FROM CommandId WHERE MsgId = ?");
        acronym.bind(1, int64_t(int32_t(msgId)));
        const QString frame = acronym.executeStep() ? QString::fromStdString(acronym.getColumn(0).getString()) : "";
        SQLite::Statement q(m_db,
                            "SELECT p.ParamId, p.ParameterName, p.ParameterAcronym FROM Parameters p "
                            "JOIN ParameterMapDetails d ON d.ParamId = p.ParamId WHERE d.PrmMapId IN "
                            "(SELECT PrmMapId FROM EmbeddedId WHERE MsgId = ?1 UNION "
                            "SELECT PrmMapID FROM CommandId WHERE MsgId = ?1 AND EmbeddedIDFlag = 0) ORDER BY p.ParamId");
        q.bind(1, int64_t(int32_t(msgId)));
        std::vector<Param> out;
        while (q.executeStep()) {
            const QString name = QString::fromStdString(q.getColumn(1).getString());
            const QString acr = QString::fromStdString(q.getColumn(2).getString());
            // A page's signal keeps the file's name, a plain frame's signal its acronym.
            out.push_back({uint32_t(q.getColumn(0).getInt64()), (embedded ? name : acr).left(50),
                           acr + QStringLiteral("<>") + frame});
        }
        return out;
    }
    std::set<uint32_t> Pages(uint32_t msgId)
    {
        SQLite::Statement q(m_db, "SELECT EmbeddedId FROM EmbeddedId WHERE MsgId = ?");
        q.bind(1, int64_t(int32_t(msgId)));
        std::set<uint32_t> out;
        while (q.executeStep())
            out.insert(uint32_t(q.getColumn(0).getInt64()));
        return out;
    }
    // The value texts the signal keeps (0 for a type without them).
    int ValueTexts(uint32_t paramId)
    {
        SQLite::Statement q(m_db, "SELECT COUNT(*) FROM Interpretations WHERE InterpListId IN (SELECT InterpListId "
                                  "FROM TypeStateEncoded WHERE ParamID = ?)");
        q.bind(1, int64_t(paramId));
        return q.executeStep() ? q.getColumn(0).getInt() : 0;
    }

private:
    SQLite::Database m_db;
};

// What the monitor shows for a decoded signal, made by the monitor's own cell formatters from the caches.
struct Shown {
    enum Kind { Number, Float, Text, Characters, None } kind = None;
    long double number = 0;
    float single = 0;
    QString text;
};

Shown ShownValue(const SignalDefNode &def, uint64_t raw)
{
    Shown s;
    const QString bits(qsizetype(def.nLength), QLatin1Char('0')); // the formatters take the length from it
    switch (def.nDataType) {
    case 3:
    case 8:
        if (const ScaledTypeNode *t = FindScaledType(1, def.nParamId)) {
            s.kind = Shown::Number;
            s.number = signal_cell::PhysicalValue(*t, bits, raw);
        }
        break;
    case 4: {
        const QString text =
            COzmSFPMgr::GetInstance()->IeeeBitsToText(QString::asprintf("%08X", uint32_t(raw)));
        s.kind = Shown::Float;
        s.single = std::bit_cast<float>(uint32_t(raw));
        s.text = text;
        break;
    }
    case 6:
    case 9: {
        const signal_cell::Cells c = signal_cell::StateEncoded(signal_cell::kInterpretation, def.nDataType, bits, raw,
                                                               def.nInterpListId, g_apInterpretationHead[0]);
        s.kind = Shown::Text;
        s.text = c.strData;
        break;
    }
    case 2: s.kind = Shown::Characters; break;
    default: break;
    }
    return s;
}

// The monitor's rows: every signal of a batch selected, the cells only hold the keys.
using Rows = mux_test::Rows;

struct Work {
    const FileFrame *frame = nullptr;
    uint32_t msgId = 0, protocol = 0;
    std::vector<Param> params;
    std::vector<std::vector<uint8_t>> payloads;
    std::vector<std::map<QString, Shown>> shown; // per payload, by the file's name of the signal
    std::set<uint32_t> pages;                     // the pages the database holds
};

// Decodes the payloads of the frames of a batch of signals (at most the monitor's 50 rows) with exactly those
// signals selected, and keeps what each shows.
void DecodeBatch(std::vector<Work> &work, const std::vector<std::pair<size_t, size_t>> &picked)
{
    Rows rows;
    SetSignalMonitorRows(&rows);
    g_bSignalViewOpen = 1;
    FreeDbSignalLists();
    std::set<size_t> frames;
    for (const auto &[w, p] : picked) {
        DbSignalRecord record;
        record.nParamId = work[w].params[p].nParamId;
        AppendDbSignal(0, record);
        const uint32_t protocol = work[w].protocol;
        rows.AddRow(work[w].params[p].strKey, protocol == 1   ? QStringLiteral("CAN - STD")
                                              : protocol == 2 ? QStringLiteral("CAN - EXT")
                                                              : QStringLiteral("J1939"));
        frames.insert(w);
    }
    TheApp().LoadDatabaseCaches();
    for (const size_t w : frames) {
        Work &f = work[w];
        f.shown.resize(f.payloads.size());
        for (size_t i = 0; i < f.payloads.size(); ++i) {
            const auto &data = f.payloads[i];
            for (const signal_decode::DecodedSignal &v :
                 DecodeFrameValues(rows, data.data(), uint32_t(data.size()), f.msgId, f.protocol, 1)) {
                QString name;
                for (const Param &p : f.params)
                    if (p.nParamId == v.pSignal->pDef->nParamId)
                        name = p.strDbcName;
                EXPECT_FALSE(f.shown[i].count(name)) << qPrintable(name) << " decoded twice";
                f.shown[i][name] = ShownValue(*v.pSignal->pDef, v.nRaw);
            }
        }
    }
    SetSignalMonitorRows(nullptr);
}

// Every difference between the program and canmatrix that remains, each with why and the files it occurs in.
const std::map<QString, std::set<QString>> kNamedDifferences = {
    // A float whose bits are no number or an infinity: the monitor shows the converter's text, not a number.
    {"an IEEE float that is no number or infinite shows as the converter's text",
     {"dbc/shared/cantools__floating_point.dbc"}},
    // Identifiers above 0x7FF without the DBC's extended mark are no standard identifiers: every frame is left
    // out and named, and no database is written (canmatrix takes them as extended).
    {"a file whose 29-bit identifiers lack the extended mark: every frame left out, no database",
     {"dbc/opendbc/gm_global_a_lowspeed.dbc",
      "dbc/opendbc/honda_civic_hatchback_ex_2017_body_can.dbc",
      "dbc/others/issue_199.dbc",
      "dbc/shared/opendbc-history__honda_civic_hatchback_ex_2017_body_can.dbc"}},
    // The import leaves the signal out and names it with why: another byte order than the database's, a place
    // another signal of its frame starts at, a 64-bit or scaled IEEE float, the frame's embedded identifier.
    {"a signal the import leaves out, named",
     {"dbc/crafted/values_and_pages.dbc",
      "dbc/mux/can1-vw-skoda-audi-uds-v2.5.dbc",
      "dbc/mux/test_frame_decoding.dbc",
      "dbc/mux/tp_uds.dbc",
      "dbc/opendbc/BMW E-series CAN dev.dbc",
      "dbc/opendbc/bmw_e9x_e8x.dbc",
      "dbc/opendbc/honda_civic_touring_2016_can_generated.dbc",
      "dbc/opendbc/tesla_can.dbc",
      "dbc/opendbc/toyota_iQ_2009_can.dbc",
      "dbc/opendbc/vw_mqb.dbc",
      "dbc/others/aa.dbc",
      "dbc/shared/canmatrix__test_frame_decoding.dbc",
      "dbc/shared/cantools__floating_point.dbc",
      "dbc/shared/cantools__issue_184_extended_mux_cascaded.dbc",
      "dbc/shared/css__tp_uds.dbc",
      "dbc/shared/ecubus__float.dbc",
      "dbc/shared/opendbc-history__BMW E-series CAN dev.dbc",
      "dbc/shared/opendbc-history__honda_civic_touring_2016_can_generated.dbc"}},
    // The default type of an unsigned signal without unit or value texts shorter than 8 bits (or not whole
    // bytes) is ENM (BLN for one bit): the monitor shows its raw value, which the factor of these files scales.
    {"a signal typed ENM or BLN without value texts shows its raw value, unscaled",
     {"dbc/opendbc/bmw_e9x_e8x.dbc",
      "dbc/opendbc/cadillac_ct6_object.dbc",
      "dbc/opendbc/vw_mqb.dbc"}},
    // A signed multiplexor's page is its bits as an unsigned number; canmatrix compares its signed value.
    {"a signed multiplexor above its sign bit, whose page canmatrix reads as negative",
     {"dbc/mux/issue_184_extended_mux_cascaded.dbc",
      "dbc/others/aa.dbc",
      "dbc/shared/cantools__issue_184_extended_mux_cascaded.dbc"}},
    // A state-encoded signal shows its value's text, and a blank for a value its table has no text for.
    {"a value without a text of a signal with value texts shows a blank",
     {"dbc/crafted/values_and_pages.dbc",
      "dbc/opendbc/bmw_e9x_e8x.dbc",
      "dbc/opendbc/honda_civic_touring_2016_can.dbc",
      "dbc/opendbc/tesla_can.dbc",
      "dbc/opendbc/vw_mqb.dbc",
      "dbc/others/aa.dbc",
      "dbc/others/choices.dbc",
      "dbc/shared/ecubus__float.dbc"}},
    // The default type of an unsigned signal of whole bytes without unit or value texts is ASCII: characters.
    {"an unsigned signal of whole bytes without unit or value texts is typed ASCII",
     {"dbc/mux/test_frame_decoding.dbc",
      "dbc/opendbc/BMW E-series CAN dev.dbc",
      "dbc/opendbc/bmw_e9x_e8x.dbc",
      "dbc/opendbc/cadillac_ct6_object.dbc",
      "dbc/opendbc/gm_global_a_object.dbc",
      "dbc/opendbc/tesla_can.dbc",
      "dbc/opendbc/vw_mqb.dbc",
      "dbc/others/aa.dbc",
      "dbc/shared/canmatrix__test_frame_decoding.dbc",
      "dbc/shared/ecubus__float.dbc",
      "dbc/shared/opendbc-history__BMW E-series CAN dev.dbc"}},
    // canmatrix fails on a frame whose signals lie past its length (the program shows none of them).
    {"canmatrix cannot decode the frame",
     {"dbc/crafted/values_and_pages.dbc",
      "dbc/others/bad_message_length.dbc"}},
    // canmatrix takes a frame with SG_MUL_VAL_ lines for extended multiplexing and drops the page signals
    // without a line of their own; the program keeps each on the page its m-value names.
    {"canmatrix shows no page signal without SG_MUL_VAL_ line in a frame that has them",
     {"dbc/crafted/values_and_pages.dbc",
      "dbc/others/multiplex.dbc"}},
    // Extended multiplexing (a second multiplexor, mNM) is not kept: its pages are left out and named.
    {"pages of a frame whose multiplexor cannot be kept (a second one, an extended one), named",
     {"dbc/mux/can1-vw-skoda-audi-uds-v2.5.dbc",
      "dbc/mux/issue_184_extended_mux_cascaded.dbc",
      "dbc/mux/tp_uds.dbc",
      "dbc/shared/cantools__issue_184_extended_mux_cascaded.dbc",
      "dbc/shared/css__tp_uds.dbc",
      "dbc/shared/ecubus__can1-vw-skoda-audi-uds-v2.5.dbc"}},
};

TEST(EveryFrameCanmatrixOracle, EveryFrameOfEveryRealFileShowsWhatCanmatrixDecodes)
{
    if (!CanmatrixPresent())
        GTEST_SKIP() << "canmatrix for " << kPython << " is not installed (scripts/setup installs python3-canmatrix)";
    QStringList files;
    for (QDirIterator it(QStringLiteral(TAVORLIN_TESTDATA_DIR), {QStringLiteral("*.dbc")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    files.sort();
    ASSERT_FALSE(files.isEmpty());

    // The payloads, and canmatrix's readings of all of them in one run of it.
    std::vector<std::vector<FileFrame>> fileFrames;
    std::vector<std::vector<std::vector<std::vector<uint8_t>>>> payloads; // file, frame, payload
    QJsonArray requests;
    for (qsizetype k = 0; k < files.size(); ++k) {
        fileFrames.push_back(FramesOf(files[k]));
        // Seeded by the file's name, so that a file's payloads do not change when another file is added.
        uint32_t seed = 2166136261u;
        for (const char c : files[k].mid(qsizetype(sizeof(TAVORLIN_TESTDATA_DIR))).toUtf8())
            seed = (seed ^ uint8_t(c)) * 16777619u;
        std::mt19937 random(seed);
        QJsonArray frames;
        payloads.emplace_back();
        for (const FileFrame &f : fileFrames.back()) {
            const bool paged = f.Multiplexed() && f.multiplexors == 1 && !f.extendedMux && f.mux.length <= 32;
            QJsonArray hex;
            payloads.back().emplace_back();
            for (int i = 0; i < (paged ? 50 : 20); ++i) {
                std::vector<uint8_t> data(f.dlc);
                for (uint8_t &b : data)
                    b = uint8_t(random());
                if (paged)
                    mux_test::WriteDbcField(data, f.mux.start, f.mux.length, f.mux.motorola,
                                            f.pages[size_t(i) % f.pages.size()]);
                hex.append(Hex(data));
                payloads.back().back().push_back(std::move(data));
            }
            frames.append(QJsonObject{{"id", double(f.rawId)}, {"payloads", hex}});
        }
        requests.append(QJsonObject{{"file", files[k]}, {"frames", frames}});
    }
    QProcess python;
    python.start(QString::fromLatin1(kPython), {QStringLiteral("-c"), QString::fromLatin1(kOracle)});
    ASSERT_TRUE(python.waitForStarted(-1));
    python.write(QJsonDocument(requests).toJson(QJsonDocument::Compact));
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(-1));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    const QJsonArray readings = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    ASSERT_EQ(readings.size(), files.size());

    // Each kind of difference, with the files it was met in.
    std::map<QString, std::set<QString>> seen;
    const QString base = QStringLiteral(TAVORLIN_TESTDATA_DIR "/");
    int framesCompared = 0, payloadsCompared = 0, multiplexedCompared = 0;
    for (qsizetype k = 0; k < files.size(); ++k) {
        const QString file = files[k].mid(base.size());
        SCOPED_TRACE(qPrintable(file));
        auto note = [&](const char *why) { seen[QLatin1String(why)].insert(file); };
        mux_test::ChannelOneDatabase db;
        QString error;
        ImportLeftOutSignals leftOut;
        if (db.Import(files[k], &error, &leftOut) != 1) {
            EXPECT_TRUE(error.contains(QStringLiteral("every one was left out"))) << qPrintable(error);
            note("a file whose 29-bit identifiers lack the extended mark: every frame left out, no database");
            continue;
        }
        Database stored(db.Path());
        const LongNames longNames = LongNamesOf(files[k]);
        const QJsonArray frames = readings[k].toObject()["frames"].toArray();
        const std::vector<FileFrame> &ff = fileFrames[size_t(k)];
        ASSERT_EQ(frames.size(), qsizetype(ff.size()));
        // The frames to decode, with canmatrix's reading of each.
        std::vector<Work> work;
        for (size_t i = 0; i < ff.size(); ++i) {
            const FileFrame &f = ff[i];
            const QJsonObject reading = frames[qsizetype(i)].toObject();
            if (!reading["found"].toBool()) {
                note("canmatrix finds no frame of the identifier as written");
                continue;
            }
            const auto [msgId, protocol, embedded] = stored.Frame(f.name, f.rawId);
            if (protocol == 0) {
                EXPECT_TRUE(FrameNamedIn(leftOut.astrNamed, f)) << qPrintable(f.name) << " neither stored nor named";
                note("a frame the import leaves out, named");
                continue;
            }
            if (reading.contains("error")) {
                note("canmatrix cannot decode the frame");
                continue;
            }
            Work w;
            w.frame = &f;
            w.msgId = msgId;
            w.protocol = protocol;
            w.params = stored.Params(msgId, embedded);
            w.pages = stored.Pages(msgId);
            w.payloads = payloads[size_t(k)][i];
            // The value texts of each signal against canmatrix's values.
            const QJsonObject values = reading["values"].toObject();
            std::map<QString, int> ourTexts;
            for (const Param &p : w.params)
                ourTexts.emplace(p.strDbcName, stored.ValueTexts(p.nParamId));
            for (auto it = values.begin(); it != values.end(); ++it) {
                const QString name = ShortName(longNames, f.rawId, it.key());
                if (!ourTexts.count(name))
                    continue; // the signal is not stored: compared with the values below
                const int theirs = it.value().toInt(), ours = ourTexts[name];
                if (ours == theirs)
                    continue;
                bool named = false;
                for (const QString &e : leftOut.astrNamed)
                    named = named || e.contains(QLatin1Char('.') + name + QLatin1Char(' '));
                if (named)
                    note("value texts the import leaves out, named (a repeated value, one beyond 2^53)");
                else
                    ADD_FAILURE() << qPrintable(f.name) << "." << qPrintable(name) << ": " << ours
                                  << " value texts, canmatrix " << theirs;
            }
            work.push_back(std::move(w));
        }
        // The program's decode, the signals of up to 50 rows at once: whole frames while they fit, a larger
        // frame 50 of its signals at a time.
        std::vector<std::pair<size_t, size_t>> batch;
        for (size_t w = 0; w < work.size(); ++w) {
            const size_t n = work[w].params.size();
            if (batch.size() + n > 50 && !batch.empty()) {
                DecodeBatch(work, batch);
                batch.clear();
            }
            for (size_t p = 0; p < n; ++p) {
                batch.push_back({w, p});
                if (batch.size() == 50) {
                    DecodeBatch(work, batch);
                    batch.clear();
                }
            }
        }
        if (!batch.empty())
            DecodeBatch(work, batch);
        FreeDbSignalLists();
        FreeSignalDefinitions(0);
        TheApp().FreeDatabaseCaches();

        // The comparison.
        for (size_t w = 0; w < work.size(); ++w) {
            const Work &f = work[w];
            const FileFrame &frame = *f.frame;
            SCOPED_TRACE(qPrintable(frame.name));
            size_t index = 0;
            for (; index < ff.size() && &ff[index] != f.frame; ++index) {
            }
            const QJsonArray rows = frames[qsizetype(index)].toObject()["rows"].toArray();
            ASSERT_EQ(rows.size(), qsizetype(f.payloads.size()));
            const QSet<QString> namedHere = SignalsNamedIn(leftOut.astrNamed, frame.name);
            if (frame.Multiplexed() && (frame.multiplexors > 1 || frame.extendedMux || frame.mux.length > 32)) {
                // Named: a frame whose multiplexor cannot be kept has its pages left out and named.
                EXPECT_FALSE(namedHere.isEmpty());
                note("pages of a frame whose multiplexor cannot be kept (a second one, an extended one), named");
            }
            for (size_t i = 0; i < f.payloads.size(); ++i) {
                const QJsonObject theirs = rows[qsizetype(i)].toObject();
                const std::map<QString, Shown> &ours = i < f.shown.size() ? f.shown[i] : std::map<QString, Shown>();
                if (frame.Multiplexed() && frame.multiplexors == 1 && frame.mux.isSigned) {
                    const uint64_t page =
                        mux_test::ReadDbcField(f.payloads[i], frame.mux.start, frame.mux.length, frame.mux.motorola);
                    if ((page >> (frame.mux.length - 1)) != 0) {
                        // The page of a signed multiplexor is its bits as an unsigned number (m128 of an 8-bit
                        // one is 0x80); canmatrix compares its signed value, which no page above the sign bit has.
                        note("a signed multiplexor above its sign bit, whose page canmatrix reads as negative");
                        continue;
                    }
                }
                ++payloadsCompared;
                // A page value no page of the database has.
                const bool pageless = frame.Multiplexed() && frame.multiplexors == 1 && !frame.extendedMux &&
                                      !f.pages.count(uint32_t(mux_test::ReadDbcField(
                                          f.payloads[i], frame.mux.start, frame.mux.length, frame.mux.motorola)));
                for (auto it = theirs.begin(); it != theirs.end(); ++it) {
                    const QString name = ShortName(longNames, frame.rawId, it.key());
                    const QJsonArray value = it.value().toArray();
                    const auto mine = ours.find(name);
                    if (mine == ours.end()) {
                        if (namedHere.contains(name)) {
                            note("a signal the import leaves out, named");
                        } else if (pageless) {
                            note("a plain signal of a frame of one stored page is not shown for a value no page "
                                 "has (the database cannot tell it from the page's own)");
                        } else {
                            ADD_FAILURE() << qPrintable(name) << " shown by canmatrix, not by the program, payload "
                                          << qPrintable(Hex(f.payloads[i]));
                        }
                        continue;
                    }
                    const Shown &s = mine->second;
                    const QString physical = value[0].toString();
                    const QString text = value[1].isNull() ? QString() : value[1].toString();
                    bool ok = true;
                    switch (s.kind) {
                    case Shown::Number: {
                        // The database keeps a resolution to six decimals (or to a millionth of itself, where six
                        // decimals would lose more) and an offset to six decimals: the value shown may differ by
                        // what those roundings make of this raw value, and no more.
                        const long double theirsValue = physical.toDouble();
                        const long double raw = std::fabs(value[2].toString().toDouble());
                        const long double factor = std::fabs(value[3].toString().toDouble());
                        const long double bound = raw * std::max(0.5e-6L, 1e-6L * factor) + 0.5e-6L +
                                                  1e-12L * std::max(1.0L, std::fabs(theirsValue));
                        ok = std::fabs(s.number - theirsValue) <= bound;
                        break;
                    }
                    case Shown::Float: {
                        // The value the monitor shows, its exact decimal text, is the float canmatrix reads.
                        const double theirsValue = physical.toDouble();
                        bool number = false;
                        const double shownValue = s.text.toDouble(&number);
                        if (!std::isfinite(theirsValue) || physical.contains(QLatin1String("NaN")) ||
                            physical.contains(QLatin1String("Infinity"))) {
                            ok = !number || !std::isfinite(shownValue);
                            note("an IEEE float that is no number or infinite shows as the converter's text");
                        } else {
                            ok = number && std::bit_cast<uint32_t>(float(shownValue)) ==
                                               std::bit_cast<uint32_t>(float(theirsValue)) &&
                                 double(float(shownValue)) == shownValue;
                        }
                        break;
                    }
                    case Shown::Text:
                        if (!text.isEmpty()) {
                            ok = s.text == text;
                            if (!ok && s.text == QString::fromUtf8(text.toLatin1())) {
                                // The program reads a file of valid UTF-8 as UTF-8, canmatrix as Latin-1.
                                note("canmatrix reads the UTF-8 value texts of a file as Latin-1");
                                ok = true;
                            }
                        } else if (s.text == QLatin1String(" ")) {
                            note("a value without a text of a signal with value texts shows a blank");
                        } else {
                            bool number = false;
                            const double shownNumber = s.text.toDouble(&number);
                            ok = number;
                            if (number && shownNumber != physical.toDouble())
                                note("a signal typed ENM or BLN without value texts shows its raw value, unscaled");
                        }
                        break;
                    case Shown::Characters:
                        note("an unsigned signal of whole bytes without unit or value texts is typed ASCII");
                        break;
                    case Shown::None: ok = false; break;
                    }
                    EXPECT_TRUE(ok) << qPrintable(name) << ": ours " << int(s.kind) << " "
                                    << double(s.number) << " " << s.single << " '" << qPrintable(s.text)
                                    << "', canmatrix " << qPrintable(physical) << " '" << qPrintable(text)
                                    << "', payload " << qPrintable(Hex(f.payloads[i]));
                }
                QSet<QString> theirNames;
                for (auto it = theirs.begin(); it != theirs.end(); ++it)
                    theirNames.insert(ShortName(longNames, frame.rawId, it.key()));
                for (const auto &[name, s] : ours) {
                    if (theirNames.contains(name))
                        continue;
                    if (pageless)
                        note("a page signal that every stored page holds is taken for a plain signal for a value "
                             "no page has");
                    else if (frame.ranges)
                        note("canmatrix shows no page signal without SG_MUL_VAL_ line in a frame that has them");
                    else
                        ADD_FAILURE() << qPrintable(name) << " shown by the program, not by canmatrix, payload "
                                      << qPrintable(Hex(f.payloads[i]));
                }
            }
            ++framesCompared;
            if (frame.Multiplexed())
                ++multiplexedCompared;
        }
    }
    QStringList report;
    for (const auto &[why, where] : seen)
        report << why + QStringLiteral(": ") + QStringList(where.begin(), where.end()).join(QStringLiteral(", "));
    EXPECT_EQ(seen, kNamedDifferences) << qPrintable(report.join(QLatin1Char('\n')));
    // Every frame canmatrix reads and the program stores was compared, the multiplexed ones page by page.
    EXPECT_EQ(framesCompared, 761);
    EXPECT_EQ(multiplexedCompared, 24);
    std::printf("compared %d frames (%d multiplexed), %d payloads\n", framesCompared, multiplexedCompared,
                payloadsCompared);
}

} // namespace
