// Save and load of a configuration with every table full: 50 signal monitor rows (40 database signals on the
// twelve channels and 10 added by hand, two interpretations each), 50 in-place monitor rows, 10 triggers, four
// signal graphs of five signals and 12 LIN channels of 16 emulated nodes. BM_ConfigSave builds and writes the
// document; BM_ConfigLoad reads it into the working configuration. Goal: below 100 ms each (about 20 ms each in
// the sanitizer build).
#include "BenchSupport.h"

#include "app/TavorlinApp.h"
#include "config/XMLSaveLoad.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LinEmulationSetup.h"
#include "lin/LinNodeEmulation.h"
#include "monitor/InPlaceRows.h"
#include "signals/SignalStore.h"
#include "stats/GraphConfigRecords.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Creates the folder with its parents when needed and does nothing when it exists. The macro must
// expand to a string literal, since QStringLiteral accepts nothing else.
QString DataDir()
{
    QDir().mkpath(QStringLiteral(TAVORLIN_BENCH_DATA_DIR));
    return QStringLiteral(TAVORLIN_BENCH_DATA_DIR);
}

// Brings all tables to the same state however often it is called. The library may call a benchmark
// function several times while it looks for an iteration count, so every list is emptied before it
// is appended to; otherwise the tables would grow with each call.
void FillEveryTable()
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ResetDbSignalListsToSpares();
    app.m_astrSignalViewTexts.clear();
    for (int r = 0; r < 50; ++r) {
        // Rows go round the twelve channels: channels 0 and 1 get five rows, the others four. Row
        // 40, the first one added by hand, lands on channel 4.
        const int c = r % 12;
        if (r < 40) {
            DbSignalRecord s;
            s.nRowNo = r;
            s.nParamId = uint32_t(r);
            s.nFrameId = 0x100u + uint32_t(r);
            s.strSignalName = QStringLiteral("Signal %1").arg(r);
            s.strSignalAcronym = QStringLiteral("SIG%1").arg(r);
            s.strFrameAcronym = QStringLiteral("FRM%1").arg(r);
            s.strFrameSignalAcronym = s.strSignalAcronym + QStringLiteral("<>") + s.strFrameAcronym;
            s.strDispFormat = QStringLiteral("4:ENG:3");
            AppendDbSignal(c, s);
        } else {
            ManualSignalRecord m;
            m.nRowNo = r;
            m.strSignalAcronym = QStringLiteral("MAN%1").arg(r);
            m.strFrameAcronym = QStringLiteral("FRM%1").arg(r);
            m.aInterpretations = {{0, QStringLiteral("Off")}, {1, QStringLiteral("On")}};
            AppendManualSignal(c, m);
        }
        // The list is flat, eight texts a row and 400 in all, so a text added or dropped here
        // shifts every later row. The channel is written from 1 although c counts from 0, and the
        // last text is 0 for a database row and 1 for a manual one.
        app.m_astrSignalViewTexts << QStringLiteral("SIG%1<>FRM%1").arg(r) << QString::number(c + 1)
                                  << QStringLiteral("CAN - STD") << QString() << QString() << QStringLiteral("4:ENG:3")
                                  << QStringLiteral("1") << (r < 40 ? QStringLiteral("0") : QStringLiteral("1"));
    }
    app.m_bSignalColumnsSaved = 1;
    inplace::g_astrInPlaceRows.clear();
    // Eleven texts a row in another flat list. The identifier appears twice, in decimal and in
    // hexadecimal: row 0 has 512 and 200.
    for (int r = 0; r < 50; ++r)
        inplace::g_astrInPlaceRows << QString::number(0x200 + r) << QString() << QStringLiteral("1")
                                   << QStringLiteral("%1").arg(0x200 + r, 0, 16) << QStringLiteral("hd")
                                   << QStringLiteral("Frame%1").arg(r) << QStringLiteral("CAN - STD") << QString()
                                   << QString() << QString() << QString();
    store->m_TriggerSettings.nConfiguredTriggerCount = 10;
    for (int t = 0; t < 10; ++t) {
        // Types cycle through 0 to 3, so all four occur among the ten triggers.
        store->m_aTriggers[t].TriggerType = uint8_t(t % 4);
        std::snprintf(store->m_aTriggers[t].TriggerName, sizeof store->m_aTriggers[t].TriggerName, "Trigger %d", t);
    }
    // Every graph gets the same signals, with slot numbers counted from 1.
    for (int g = 0; g < kSignalGraphCount; ++g) {
        app.m_abSignalGraphFrameFlag[g] = 1;
        TheApp().m_aSignalGraphConfig[g].nSignalCount = kSignalGraphSlots;
        for (int s = 0; s < kSignalGraphSlots; ++s)
            TheApp().m_aSignalGraphConfig[g].aSlots[s] =
                GraphSignalSlot{s + 1, 1, QStringLiteral("SIG%1_FRM%1").arg(s)};
    }
    for (int c = 0; c < kLinEmulationChannels; ++c) {
        app.m_aLinEmulation[c].EmulationConfigured = 0; // no description file is parsed by the load
        app.m_aLinEmulation[c].LDFFile = QStringLiteral("/data/lin%1.ldf").arg(c);
        g_aLinSelectedNodes[c].clear();
        // A reference to the channel's own list, so the appends below change the shared emulation
        // data and not a copy.
        QVector<LinNodeEmulation> &nodes = LinNodeEmulationList(uint32_t(c));
        nodes.clear();
        for (int k = 0; k < kLinEmulatedNodes; ++k) {
            // The selected name, the channel count and the emulated node of one k must stay at the
            // same index in their three containers.
            g_aLinSelectedNodes[c] << QStringLiteral("Node%1").arg(k);
            LinNodeEmulation n;
            n.NodeName = QStringLiteral("Node%1").arg(k);
            n.IPAddress = QStringLiteral("192.168.0.%1").arg(k);
            for (int i = 0; i < kLinNodeChannels; ++i)
                n.anChannels[i] = i + 1;
            g_anLinNodeChannelCount[c][k] = kLinNodeChannels;
            nodes.append(n);
        }
    }
}

// Builds a new document on every call, in a fixed order: create, write the elements, write the
// opened views, save. The result is false when the document cannot be created or saved.
bool SaveTo(const QString &path)
{
    CXMLSaveLoad xml;
    if (!xml.CreateDocument())
        return false;
    xml.WriteAllElements();
    xml.WriteOpenedViews();
    return xml.SaveDocument(path);
}

void BM_ConfigSave(benchmark::State &state)
{
    // Filling stays outside the timed loop; only building and writing the document is measured.
    FillEveryTable();
    const QString path = DataDir() + QStringLiteral("/config-full.xml");
    for (auto _ : state) {
        const bool saved = SaveTo(path);
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(BM_ConfigSave)->Unit(benchmark::kMillisecond);

void BM_ConfigLoad(benchmark::State &state)
{
    FillEveryTable();
    const QString path = DataDir() + QStringLiteral("/config-full.xml");
    // Writes its own input, so the load can run without the save benchmark before it.
    if (!SaveTo(path)) {
        state.SkipWithError("the configuration could not be written");
        return;
    }
    for (auto _ : state) {
        // A new object for each iteration, so its construction and destruction count towards the
        // time. From the second iteration on, the load starts from what the previous one left,
        // because the tables are filled only once.
        CXMLSaveLoad xml;
        const int r = xml.LoadConfiguration(path);
        if (r != kConfigLoaded) {
            state.SkipWithError("the configuration was refused");
            return;
        }
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ConfigLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before RunBenchmarks constructs the QGuiApplication, which picks its platform
    // plugin at that moment. The offscreen plugin needs no display, and a value set by the caller
    // is replaced.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench_support::RunBenchmarks<QGuiApplication>(argc, argv);
}
