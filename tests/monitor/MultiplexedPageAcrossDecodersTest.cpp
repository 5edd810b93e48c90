// Every decoder that chooses a multiplexed frame's page chooses the same one: the page whose value the frame's
// multiplexor holds at its place (the whole first byte, Intel and Motorola, two bits of byte 0 beside a plain
// signal, byte 1, four bits of byte 1, twelve Motorola bits across bytes 1 and 2, three Intel and four Motorola
// bits of a frame that stores one page), and for a value no page has no page's own signal, but the multiplexor and the frame's plain signals.
// The frames come from one imported DBC file; each page value is set into data whose other bytes are distinct. The
// decoders: the signal monitor's values, the receive road's signal-row frames (graphs), the signal log's test of a
// frame, the re-decode of stored frames, the frame details and the engineering-value condition of triggers and filter
// rows. The values the monitor and the frame details show are each signal's own bits.
#include "../signals/MuxDecodeSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/TavorlinAppSignals.h"
#include "device/VXKorvane.h"
#include "device/sinks/SignalGraphFrames.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/SignalCellWriter.h"
#include "monitor/SignalGraphSampling.h"
#include "monitor/SignalDetails.h"
#include "signals/FrameDetailsDecoder.h"
#include "signals/SignalDefinitions.h"
#include "signals/SignalStore.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using mux_test::ReadDbcField;
using mux_test::WriteDbcField;

struct PlaceFrame {
    uint32_t id;
    const char *place;
    const char *lines;
    std::vector<uint32_t> pages;
    bool multiplexorShown; // false: the whole first byte, the embedded identifier, is no signal of its own
};

const PlaceFrame kFrames[] = {
    {0x101,
     "0|8@1",
     " SG_ Sel M : 0|8@1+ (1,0) [0|0] \"u\" X\n SG_ P0 m0 : 8|8@1+ (1,0) [0|0] \"u\" X\n"
     " SG_ P65 m65 : 16|8@1+ (1,0) [0|0] \"u\" X\n SG_ Q : 24|8@1+ (1,0) [0|0] \"u\" X\n",
     {0, 65}, // a first byte above six bits: CAN keeps all eight
     false},
    {0x106,
     "7|8@0",
     " SG_ Sel M : 7|8@0+ (1,0) [0|0] \"u\" X\n SG_ P0 m0 : 15|8@0+ (1,0) [0|0] \"u\" X\n"
     " SG_ P1 m1 : 23|8@0+ (1,0) [0|0] \"u\" X\n SG_ Q : 31|8@0+ (1,0) [0|0] \"u\" X\n",
     {0, 1},
     false},
    {0x102,
     "0|2@1 beside a plain signal",
     " SG_ Sel M : 0|2@1+ (1,0) [0|0] \"u\" X\n SG_ Plain : 2|6@1+ (1,0) [0|0] \"u\" X\n"
     " SG_ P0 m0 : 8|8@1+ (1,0) [0|0] \"u\" X\n SG_ P1 m1 : 16|8@1+ (1,0) [0|0] \"u\" X\n"
     " SG_ P2 m2 : 24|16@1+ (1,0) [0|0] \"u\" X\n",
     {0, 1, 2},
     true},
    {0x103,
     "8|8@1",
     " SG_ Sel M : 8|8@1+ (1,0) [0|0] \"u\" X\n SG_ P0 m0 : 24|8@1+ (1,0) [0|0] \"u\" X\n"
     " SG_ P1 m1 : 16|8@1+ (1,0) [0|0] \"u\" X\n SG_ Q : 0|8@1+ (1,0) [0|0] \"u\" X\n",
     {0, 1},
     true},
    {0x104,
     "12|4@1",
     " SG_ Sel M : 12|4@1+ (1,0) [0|0] \"u\" X\n SG_ Lo : 8|4@1+ (1,0) [0|0] \"u\" X\n"
     " SG_ P0 m0 : 16|8@1+ (1,0) [0|0] \"u\" X\n SG_ P5 m5 : 24|8@1+ (1,0) [0|0] \"u\" X\n"
     " SG_ Q : 0|8@1+ (1,0) [0|0] \"u\" X\n",
     {0, 5},
     true},
    {0x107,
     "16|3@1, one page stored",
     " SG_ Sel M : 16|3@1+ (1,0) [0|0] \"u\" X\n SG_ P0 m0 : 8|8@1+ (1,0) [0|0] \"u\" X\n"
     " SG_ Q : 24|8@1+ (1,0) [0|0] \"u\" X\n",
     {0},
     true},
    {0x108,
     "35|4@0, one page stored",
     " SG_ Sel M : 35|4@0+ (1,0) [0|0] \"u\" X\n SG_ P0 m0 : 23|8@0+ (1,0) [0|0] \"u\" X\n"
     " SG_ Q : 31|8@0+ (1,0) [0|0] \"u\" X\n",
     {0},
     true},
    {0x105,
     "15|12@0",
     " SG_ Sel M : 15|12@0+ (1,0) [0|0] \"u\" X\n SG_ P0 m0 : 39|8@0+ (1,0) [0|0] \"u\" X\n"
     " SG_ P291 m291 : 47|8@0+ (1,0) [0|0] \"u\" X\n SG_ Q : 7|8@0+ (1,0) [0|0] \"u\" X\n"
     " SG_ R : 31|8@0+ (1,0) [0|0] \"u\" X\n",
     {0, 291},
     true},
};

struct Field {
    QString name;
    uint32_t start = 0, length = 0;
    bool motorola = false;
    bool multiplexor = false;
    int64_t page = -1; // -1: a plain signal, on every page
};

std::vector<Field> FieldsOf(const char *lines)
{
    static const QRegularExpression sg(QStringLiteral(R"(SG_ (\w+) ?(M|m\d+)? : (\d+)\|(\d+)@([01]))"));
    std::vector<Field> out;
    for (auto it = sg.globalMatch(QString::fromLatin1(lines)); it.hasNext();) {
        const auto m = it.next();
        const QString mux = m.captured(2);
        out.push_back({m.captured(1), m.captured(3).toUInt(), m.captured(4).toUInt(), m.captured(5) == "0",
                       mux == QLatin1String("M"), mux.startsWith(QLatin1Char('m')) ? mux.mid(1).toLongLong() : -1});
    }
    return out;
}

const QRegularExpression kPageSignal(QStringLiteral("^P(\\d+)$"));

// The page a set of decoded names shows: that of its page signal; -1 when none is shown, -2 when more than one.
int PageOfNames(const QStringList &names)
{
    int page = -1;
    for (const QString &n : names) {
        const auto m = kPageSignal.match(n);
        if (m.hasMatch())
            page = page == -1 ? m.captured(1).toInt() : -2;
    }
    return page;
}

// The signals a frame must show, each with the value of its own bits: on a page, that page's signals, the plain
// ones and the multiplexor (unless it is the embedded identifier); for a value no page has, the plain ones and the
// multiplexor only. A frame of one stored page keeps its plain signals only as that page's copies, which nothing
// tells from the page's own signals: for a value no page has it shows its multiplexor alone.
std::map<QString, uint64_t> WantedSignals(const PlaceFrame &frame, const std::vector<Field> &fields,
                                          const std::vector<uint8_t> &data, uint32_t value)
{
    std::map<QString, uint64_t> want;
    const bool pageless = std::find(frame.pages.begin(), frame.pages.end(), value) == frame.pages.end();
    for (const Field &f : fields) {
        if ((f.multiplexor && !frame.multiplexorShown) || (f.page >= 0 && uint64_t(f.page) != value))
            continue;
        if (pageless && frame.pages.size() == 1 && !f.multiplexor)
            continue;
        want[f.name] = ReadDbcField(data, f.start, f.length, f.motorola);
    }
    return want;
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

QStringList Names(const std::map<QString, uint64_t> &values)
{
    QStringList out;
    for (const auto &entry : values)
        out << entry.first;
    return out;
}

QString Text(const std::map<QString, uint64_t> &values)
{
    QStringList out;
    for (const auto &[name, value] : values)
        out << name + QLatin1Char('=') + QString::number(value, 16);
    return out.join(QLatin1Char(' '));
}

QString HexText(const std::vector<uint8_t> &data)
{
    QStringList bytes;
    for (const uint8_t b : data)
        bytes << QString::asprintf("%02X", b);
    return bytes.join(QLatin1Char(' '));
}

class MultiplexedPageAcrossDecodersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedChannelCount = TheApp().m_nChannelCount;
        TheApp().m_nChannelCount = 1;
        m_savedMap = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[0];
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[0] = 2;
    }
    void TearDown() override
    {
        TheApp().m_nSignalRows = 0;
        for (SignalRowFrame &f : g_aSignalRowFrames)
            f = SignalRowFrame();
        for (SignalRowMatch &m : TheApp().m_aSignalRowMatch)
            m = SignalRowMatch();
        TheApp().m_nChannelCount = m_savedChannelCount;
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[0] = m_savedMap;
    }
    // The channel's database: the frames of one byte order imported from one DBC file (a database holds signals
    // of one byte order).
    void ImportFrames(bool motorola)
    {
        m_db.reset(); // the earlier database's caches and registration go first
        QByteArray dbc;
        for (const PlaceFrame &f : kFrames)
            if (IsMotorola(f) == motorola)
                dbc += QByteArray("BO_ ") + QByteArray::number(f.id) + " F" + QByteArray::number(f.id - 0x100) +
                       ": 8 X\n" + f.lines + "\n";
        const QString path = m_dir.filePath(motorola ? QStringLiteral("motorola.dbc") : QStringLiteral("intel.dbc"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(dbc);
        file.close();
        m_db = std::make_unique<mux_test::ChannelOneDatabase>();
        QString error;
        ImportLeftOutSignals leftOut;
        ASSERT_EQ(m_db->Import(path, &error, &leftOut), 1) << qPrintable(error);
        // Only a multiplexor that is the whole first byte, the embedded identifier, is kept out as a signal.
        EXPECT_EQ(leftOut.astrNamed,
                  QStringList{motorola
                                  ? QStringLiteral("0x106 F6_106.Sel (its place is the frame's embedded identifier)")
                                  : QStringLiteral("0x101 F1_101.Sel (its place is the frame's embedded identifier)")});
    }
    static bool IsMotorola(const PlaceFrame &f) { return QByteArray(f.place).contains("@0"); }
    // The caches loaded with params selected, as the signal monitor selects them.
    void Select(const std::vector<mux_test::Param> &params)
    {
        FreeDbSignalLists();
        for (const mux_test::Param &p : params) {
            DbSignalRecord record;
            record.nParamId = p.nParamId;
            AppendDbSignal(0, record);
        }
        TheApp().LoadDatabaseCaches();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<mux_test::ChannelOneDatabase> m_db;
    uint32_t m_savedChannelCount = 0;
    uint8_t m_savedMap = 0;
};

TEST_F(MultiplexedPageAcrossDecodersTest, EveryDecoderChoosesThePageTheMultiplexorHolds)
{
    const QString decoders[] = {QStringLiteral("signal monitor"), QStringLiteral("receive road"),
                                QStringLiteral("signal log"),     QStringLiteral("stored frames"),
                                QStringLiteral("frame details"),  QStringLiteral("value condition"),
                                QStringLiteral("signal graph")};
    CVXKorvane dev;
    for (const bool motorola : {false, true}) {
        ImportFrames(motorola);
        if (HasFatalFailure())
            return;
        for (const PlaceFrame &frame : kFrames) {
            if (IsMotorola(frame) != motorola)
                continue;
            SCOPED_TRACE(frame.place);
            const std::vector<Field> fields = FieldsOf(frame.lines);
            const Field &sel = fields.front();
            const std::vector<mux_test::Param> params = m_db->ParamsOf(frame.id);
            ASSERT_FALSE(params.empty());
            std::vector<uint32_t> values = frame.pages;
            values.push_back(frame.pages.back() + 1); // a value no page has
            std::vector<std::vector<uint8_t>> datas;
            for (const uint32_t value : values) {
                std::vector<uint8_t> data = {0x5A, 0xC3, 0x96, 0x3C, 0xA5, 0x69, 0x0F, 0xF0};
                WriteDbcField(data, sel.start, sel.length, sel.motorola, value);
                datas.push_back(data);
            }
            // Twice: nothing a decoder keeps of the first round changes the second.
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(round);
                // What each decoder makes of each frame: the page it chose, by decoder and value.
                std::map<QString, std::vector<int>> chosen;
                // The signal monitor, every signal of the frame selected.
                const auto decoded = m_db->Decode(params, frame.id, 1, datas);
                for (size_t i = 0; i < datas.size(); ++i) {
                    QStringList names;
                    for (const auto &[name, raw] : decoded[i])
                        names << name;
                    EXPECT_EQ(Text(decoded[i]), Text(WantedSignals(frame, fields, datas[i], values[i])))
                        << "signal monitor, value " << values[i];
                    chosen[decoders[0]].push_back(PageOfNames(names));
                }
                Select(params);
                // The receive road: one graph row per signal, each testing for its signal's page.
                ASSERT_LE(params.size(), size_t(kSignalRowFrames));
                TheApp().m_nSignalRows = uint32_t(params.size());
                for (size_t i = 0; i < datas.size(); ++i) {
                    for (size_t r = 0; r < params.size(); ++r) {
                        SignalRowFrame &row = g_aSignalRowFrames[r];
                        row = SignalRowFrame();
                        row.nIdentifier = frame.id;
                        row.nChannel = 1;
                        row.nProtocol = 1;
                        row.bFirstByteTest = 1;
                        row.nFirstByteValue = uint32_t(params[r].nPage);
                        row.nParamId = params[r].nParamId;
                    }
                    uint8_t data[72] = {};
                    std::copy(datas[i].begin(), datas[i].end(), data);
                    dev.UpdateSignalGraphFrames(1, data, frame.id, 8, 0);
                    QStringList names;
                    for (size_t r = 0; r < params.size(); ++r) {
                        const SignalRowFrame &row = g_aSignalRowFrames[r];
                        if (row.bUpdated == 0)
                            continue;
                        names << params[r].strName;
                        // The row's graph decodes the frame it was given: all of it.
                        EXPECT_EQ(row.nLength, 8u);
                        EXPECT_TRUE(std::equal(datas[i].begin(), datas[i].end(), row.abData));
                    }
                    EXPECT_EQ(Sorted(names), Names(WantedSignals(frame, fields, datas[i], values[i])))
                        << "receive road, value " << values[i];
                    chosen[decoders[1]].push_back(PageOfNames(names));
                }
                // The stored frames: one row key for one signal at a time, with its embedded identifier; the frame
                // stored once.
                for (size_t i = 0; i < datas.size(); ++i) {
                    QStringList names;
                    for (const mux_test::Param &p : params) {
                        SignalRowMatch &m = TheApp().m_aSignalRowMatch[0];
                        m = SignalRowMatch();
                        m.nIdentifier = frame.id;
                        m.nProtocol = 1;
                        m.nChannel = 1;
                        m.bEmbeddedIdPresent = 1;
                        m.nEmbeddedId = uint32_t(p.nPage);
                        m.nParamId = p.nParamId;
                        CFrameRingBuffer store;
                        ASSERT_TRUE(store.Grow(4));
                        ASSERT_NE(store.Write(0, frame.id, datas[i].data(), 8, 0, 0, 1), 0u);
                        signal_details::DecodeNewestStoredFrames(store, 0, 1, 1, true);
                        if (TheApp().m_aSignalRowMatch[0].nCounter != 0)
                            names << p.strName;
                    }
                    EXPECT_EQ(Sorted(names), Names(WantedSignals(frame, fields, datas[i], values[i])))
                        << "stored frames, value " << values[i];
                    chosen[decoders[3]].push_back(PageOfNames(names));
                }
                // The frame details: the page's parameters, each its own bits.
                for (size_t i = 0; i < datas.size(); ++i) {
                    const FrameDetailsResult r =
                        DecodeFrameDetails({QStringLiteral("CAN - STD"), QStringLiteral("CH#A"),
                                            QString::number(frame.id, 16), HexText(datas[i])});
                    QStringList names;
                    std::map<QString, uint64_t> shown;
                    for (const auto &[name, text] : r.aRows) {
                        names << name;
                        bool ok = false;
                        const double number = text.section(QLatin1Char(' '), 0, 0).toDouble(&ok);
                        EXPECT_TRUE(ok && number >= 0 && number == double(uint64_t(number)))
                            << qPrintable(name) << " " << qPrintable(text);
                        EXPECT_FALSE(shown.count(name)) << qPrintable(name) << " shown twice";
                        shown[name] = ok ? uint64_t(number) : ~uint64_t(0);
                    }
                    EXPECT_EQ(Text(shown), Text(WantedSignals(frame, fields, datas[i], values[i])))
                        << "frame details, value " << values[i];
                    EXPECT_EQ(r.strMessage.isEmpty(), !names.isEmpty()) << qPrintable(r.strMessage);
                    chosen[decoders[4]].push_back(PageOfNames(names));
                }
                // The value condition: for each signal, on its page, the frame's last byte as the value tested.
                for (size_t i = 0; i < datas.size(); ++i) {
                    QStringList names;
                    for (const mux_test::Param &p : params) {
                        EngValCondition c;
                        c.ChannelId = 0;
                        c.ProtocolId = 1;
                        c.FrameId = frame.id;
                        c.DataType = 6;
                        c.DataFormat = 1;
                        c.StartByte = 7;
                        c.StartBit = 7;
                        c.Length = 8;
                        c.TriggerSingleValue = float(datas[i][7]);
                        c.EmbeddedIdUsed = 1;
                        c.EmbeddedId = uint32_t(p.nPage);
                        const QByteArray acronym = p.strAcronym.toLatin1();
                        std::copy(acronym.begin(), acronym.end(), c.SignalAcronym);
                        if (dev.MatchEngValCondition(c, 2, 11, frame.id, 8, datas[i].data(),
                                                     QStringLiteral("CAN - STD")))
                            names << p.strName;
                    }
                    EXPECT_EQ(Sorted(names), Names(WantedSignals(frame, fields, datas[i], values[i])))
                        << "value condition, value " << values[i];
                    chosen[decoders[5]].push_back(PageOfNames(names));
                }
                // The signal graph's values: one graph row per signal of the frame, fed the frame.
            {
                CTavorlinApp &app = TheApp();
                ASSERT_LE(params.size(), size_t(signal_graph::kHistories));
                app.m_nSignalRows = uint32_t(params.size());
                for (size_t r = 0; r < params.size(); ++r)
                    app.m_aSignalGraphRows[r] = {params[r].strKey, 1, 1, 0, 0.0};
                signal_graph::KeyGraphRows();
                for (size_t i = 0; i < datas.size(); ++i) {
                    std::vector<int32_t> before(params.size());
                    for (size_t r = 0; r < params.size(); ++r)
                        before[r] = signal_graph::g_aSampleHistories[r].nCount;
                    const uint32_t id = frame.id, length = 8, protocol = 1, channel = 1;
                    signal_graph::UpdateSignalGraphValues(&id, datas[i].data(), &length, &protocol, &channel,
                                                          double(i + 1));
                    QStringList names;
                    std::map<QString, uint64_t> shown;
                    for (size_t r = 0; r < params.size(); ++r) {
                        if (signal_graph::g_aSampleHistories[r].nCount == before[r])
                            continue;
                        names << params[r].strName;
                        EXPECT_FALSE(shown.count(params[r].strName)) << qPrintable(params[r].strName);
                        shown[params[r].strName] = uint64_t(app.m_aSignalGraphRows[r].dLastValue);
                    }
                    EXPECT_EQ(Text(shown), Text(WantedSignals(frame, fields, datas[i], values[i])))
                        << "signal graph, value " << values[i];
                    chosen[decoders[6]].push_back(PageOfNames(names));
                }
                app.m_nSignalRows = 0;
                signal_graph::KeyGraphRows();
            }
            // The signal log: one signal logged at a time.
                std::vector<QStringList> logged(datas.size());
                for (const mux_test::Param &p : params) {
                    Select({p});
                    for (size_t i = 0; i < datas.size(); ++i) {
                        if (FrameCarriesSignal(frame.id, 1, 1, datas[i].data(), 8))
                            logged[i] << p.strName;
                        // A frame of one byte holds no multiplexor beyond its first byte: no page, no signal.
                        if (frame.multiplexorShown && sel.start >= 8) {
                            EXPECT_FALSE(FrameCarriesSignal(frame.id, 1, 1, datas[i].data(), 1))
                                << qPrintable(p.strName);
                        }
                    }
                }
                for (size_t i = 0; i < datas.size(); ++i) {
                    EXPECT_EQ(Sorted(logged[i]), Names(WantedSignals(frame, fields, datas[i], values[i])))
                        << "signal log, value " << values[i];
                    chosen[decoders[2]].push_back(PageOfNames(logged[i]));
                }

                std::vector<int> want;
                for (size_t i = 0; i < values.size(); ++i)
                    want.push_back(i < frame.pages.size() ? int(values[i]) : -1);
                for (const QString &d : decoders)
                    EXPECT_EQ(chosen[d], want) << qPrintable(d);
            }
        }
    }
}

} // namespace
