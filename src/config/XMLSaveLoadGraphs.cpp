// The statistics view, the four signal graphs, the statistics graph and the diagnostic response view: their
// settings and, for the frames open at save time, their current placements.
#include "config/ConfigPlacements.h"
#include "config/ConfigWindows.h"
#include "config/XMLSaveLoad.h"
#include "config/XmlElementKeys.h"
#include "config/XmlValues.h"

#include "app/TavorlinApp.h"
#include "device/sinks/SignalGraphFrames.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "stats/GraphConfigRecords.h"

#include <QStringList>

namespace {

QString S(const char *text)
{
    return QString::fromLatin1(text);
}

using U = CXMLUtility;
using Frame = IConfigWindows::PlacedFrame;

bool Flag(XmlNode e, const char *name)
{
    return ParseXmlValue(U::GetAttribute(e, S(name)), XVT_BOOL) != 0;
}

// The open frame's current placement into the record; nothing when the frame is not open.
void StoreOpenFramePlacement(Frame frame, int graph, SavedPlacement *record)
{
    platform::WindowPlacement wp;
    if (IConfigWindows *windows = GetConfigWindows())
        if (windows->OpenFramePlacement(frame, graph, &wp))
            StoreFramePlacement(record, wp);
}

// The placement a frame that keeps its own (signal graph, LIN information) stored when it last closed, laid
// into the record; the record is the newer one when the frame has not closed since the load.
void TakeKeptPlacement(const KeptPlacement &kept, SavedPlacement *record)
{
    if (kept.bKept != 0 && !(FramePlacementOf(*record) == kept.wp))
        StoreFramePlacement(record, kept.wp);
}

// The record as the placement that frame applies when it opens; a record without a rectangle gives the
// frame's own default.
void KeepForFrame(const SavedPlacement &record, KeptPlacement *kept)
{
    kept->wp = FramePlacementOf(record);
    kept->bKept = record.nRight > record.nLeft && record.nBottom > record.nTop ? 1 : 0;
    kept->bMinimized = record.nShowCmd == 2 ? 1 : 0;
    kept->bMaximized = record.nShowCmd == 3 ? 1 : 0;
}

} // namespace

// ---- StatisticsView

void CXMLSaveLoad::WriteStatisticsView()
{
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    XmlNode e = m_XmlUtility.AddChildElement(m_pDisplayNode, S("StatisticsView"));
    U::SetAttribute(e, S("LoggingStatistics"), FormatXmlBool(store->m_bLoggingStatistics));
    U::SetAttribute(e, S("StatisticsFilename"), store->m_strStatisticsFile);
}

void CXMLSaveLoad::ReadStatisticsView()
{
    const XmlNode e = U::FindChildElement(m_pDisplayNode, S("StatisticsView"));
    if (e.empty())
        return;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_bLoggingStatistics = Flag(e, "LoggingStatistics") ? 1 : 0;
    store->m_strStatisticsFile = U::GetAttribute(e, S("StatisticsFilename"));
}

// ---- StatisticsGraph

void CXMLSaveLoad::WriteStatisticsGraph()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    SavedFramePlacements &frames = store->m_SavedFramePlacements;
    XmlNode e = m_XmlUtility.AddChildElement(m_pDisplayNode, S("StatisticsGraph"));
    U::SetAttribute(e, S("StatisticsGraphOpened"), FormatXmlBool(frames.bStatisticsGraphOpened));
    if (frames.bStatisticsGraphOpened != 0) {
        StoreOpenFramePlacement(Frame::StatisticsGraph, 0, &frames.wpStatisticsGraph);
        if (IGraphSettingsStore *view = StatisticsGraphSettingsStore())
            view->StoreGraphSettings();
    }
    WriteWindowPlacements(e, frames.wpStatisticsGraph);
    const StatisticsGraphSettings &g = store->m_StatisticsGraphSettings;
    XmlNode settings = m_XmlUtility.AddChildElement(e, S("ChannelSettings"));
    for (int i = 0; i < 12; ++i) {
        XmlNode c = m_XmlUtility.AddChildElement(settings, S("Channel"));
        U::SetAttribute(c, S("index"), FormatXmlInt(i));
        U::SetAttribute(c, S("Color"), FormatXmlULong(g.acrColor[i]));
        U::SetAttribute(c, S("Visibility"), FormatXmlBool(g.abVisible[i]));
    }
}

void CXMLSaveLoad::ReadStatisticsGraph()
{
    const XmlNode e = U::FindChildElement(m_pDisplayNode, S("StatisticsGraph"));
    if (e.empty())
        return;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_SavedFramePlacements.bStatisticsGraphOpened = Flag(e, "StatisticsGraphOpened") ? 1 : 0;
    ReadWindowPlacements(e, &store->m_SavedFramePlacements.wpStatisticsGraph);
    StatisticsGraphSettings &g = store->m_StatisticsGraphSettings;
    const XmlNode settings = U::FindChildElement(e, S("ChannelSettings"));
    for (XmlNode c = U::GetFirstChild(settings); !c.empty(); c = U::GetNextSibling(c)) {
        // The curves are the twelve channels': another index is not read.
        int i = 0;
        if (ReadElementKey(c, "index", 12, &i) != KeyRead::Slot)
            continue;
        g.acrColor[i] = ParseXmlValue(U::GetAttribute(c, S("Color")), XVT_ULONG);
        g.abVisible[i] = Flag(c, "Visibility") ? 1 : 0;
    }
}

// ---- SignalGraph

void CXMLSaveLoad::WriteSignalGraph()
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &frames = TheAppFrame();
    const SignalGraphSettings &curves = COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings;
    XmlNode e = m_XmlUtility.AddChildElement(m_pDisplayNode, S("SignalGraph"));
    for (int g = 0; g < kSignalGraphCount; ++g) {
        XmlNode graph = m_XmlUtility.AddChildElement(e, S("Graph"));
        const bool open = app.m_abSignalGraphOpen[g] != 0;
        const bool configured = open || app.m_abSignalGraphFrameFlag[g] != 0;
        U::SetAttribute(graph, S("index"), FormatXmlInt(g));
        U::SetAttribute(graph, S("SignalGraphConfigured"), FormatXmlBool(configured ? 1 : 0));
        U::SetAttribute(graph, S("SignalGraphOpened"), FormatXmlBool(open ? 1 : 0));
        if (open) {
            StoreOpenFramePlacement(Frame::SignalGraph, g, &g_awpSignalGraphs[g]);
            if (ISignalGraph *view = TheApp().m_apSignalGraphView[g])
                view->StoreGraphSettings();
        } else {
            TakeKeptPlacement(frames.m_SignalGraphKept[g], &g_awpSignalGraphs[g]);
        }
        U::SetAttribute(graph, S("SignalGraphFlags"), FormatXmlInt(int32_t(curves.m_anGraphViewState[g])));
        if (!configured)
            continue;
        WriteWindowPlacements(graph, g_awpSignalGraphs[g]);
        const SignalGraphSignals &graphSignals = TheApp().m_aSignalGraphConfig[g];
        const int n = std::clamp<int32_t>(graphSignals.nSignalCount, 0, kSignalGraphSlots);
        XmlNode list = m_XmlUtility.AddChildElement(graph, S("ConfiguredSignals"));
        U::SetAttribute(list, S("NoOfSignals"), FormatXmlInt(n));
        for (int s = 0; s < n; ++s) {
            XmlNode sig = m_XmlUtility.AddChildElement(list, S("Signal"));
            U::SetAttribute(sig, S("index"), FormatXmlInt(s));
            U::SetAttribute(sig, S("SignalName"), graphSignals.aSlots[s].strSignalName);
            U::SetAttribute(sig, S("ChannelNo"), FormatXmlInt(graphSignals.aSlots[s].nChannelNo));
            U::SetAttribute(sig, S("ProtocolNo"), FormatXmlInt(graphSignals.aSlots[s].nProtocolNo));
            U::SetAttribute(sig, S("Color"), FormatXmlULong(curves.m_aclrGraphCurve[g][s]));
            U::SetAttribute(sig, S("Visibility"), FormatXmlBool(curves.m_abGraphCurveVisible[g][s]));
        }
    }
}

void CXMLSaveLoad::ReadSignalGraph()
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &frames = TheAppFrame();
    SignalGraphSettings &curves = COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings;
    const XmlNode e = U::FindChildElement(m_pDisplayNode, S("SignalGraph"));
    for (XmlNode graph = U::GetFirstChild(e); !graph.empty(); graph = U::GetNextSibling(graph)) {
        // Four graphs: a Graph of another index is not read.
        int g = 0;
        if (ReadElementKey(graph, "index", kSignalGraphCount, &g) != KeyRead::Slot)
            continue;
        app.m_abSignalGraphOpen[g] = Flag(graph, "SignalGraphOpened") ? 1 : 0;
        // An open graph is carried by its opened flag alone; reopening it sets the other flag again.
        app.m_abSignalGraphFrameFlag[g] =
            app.m_abSignalGraphOpen[g] != 0 ? 0 : (Flag(graph, "SignalGraphConfigured") ? 1 : 0);
        curves.m_anGraphViewState[g] = uint32_t(ParseXmlValue(U::GetAttribute(graph, S("SignalGraphFlags")), XVT_INT));
        if (app.m_abSignalGraphOpen[g] == 0 && app.m_abSignalGraphFrameFlag[g] == 0)
            continue;
        ReadWindowPlacements(graph, &g_awpSignalGraphs[g]);
        KeepForFrame(g_awpSignalGraphs[g], &frames.m_SignalGraphKept[g]);
        SignalGraphSignals &graphSignals = TheApp().m_aSignalGraphConfig[g];
        const XmlNode list = U::FindChildElement(graph, S("ConfiguredSignals"));
        // At most five signals a graph: a larger count is cut to the slots.
        const int32_t count = int32_t(ParseXmlValue(U::GetAttribute(list, S("NoOfSignals")), XVT_INT));
        graphSignals.nSignalCount = std::clamp<int32_t>(count, 0, kSignalGraphSlots);
        for (XmlNode sig = U::GetFirstChild(list); !sig.empty(); sig = U::GetNextSibling(sig)) {
            // The slot first, wherever its index stands among the attributes; a Signal of a slot outside the
            // five is not read.
            int s = 0;
            if (ReadElementKey(sig, "index", kSignalGraphSlots, &s) != KeyRead::Slot)
                continue;
            QStringList names, values;
            U::GetAllAttributes(sig, names, values);
            for (int a = 0; a < names.size(); ++a) {
                const QString &name = names[a];
                const QString &value = values[a];
                if (name == QLatin1String("SignalName"))
                    graphSignals.aSlots[s].strSignalName = value;
                else if (name == QLatin1String("ChannelNo"))
                    graphSignals.aSlots[s].nChannelNo = int32_t(ParseXmlValue(value, XVT_INT));
                else if (name == QLatin1String("ProtocolNo"))
                    graphSignals.aSlots[s].nProtocolNo = int32_t(ParseXmlValue(value, XVT_INT));
                else if (name == QLatin1String("Color"))
                    curves.m_aclrGraphCurve[g][s] = ParseXmlValue(value, XVT_ULONG);
                else if (name == QLatin1String("Visibility"))
                    curves.m_abGraphCurveVisible[g][s] = ParseXmlValue(value, XVT_BOOL);
            }
        }
    }
}

// ---- DiagnosticView

void CXMLSaveLoad::WriteDiagnosticView()
{
    CViewMgr *views = CViewMgr::GetInstance();
    SavedFramePlacements &frames = COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements;
    XmlNode e = m_XmlUtility.AddChildElement(m_pDisplayNode, S("DiagnosticView"));
    if (views->m_bRespViewOpen != 0)
        StoreOpenFramePlacement(Frame::DiagnosticResponse, 0, &frames.wpDiagnosticView);
    U::SetAttribute(e, S("DiagnosticViewOpened"), FormatXmlBool(views->m_bRespViewOpen));
    WriteWindowPlacements(e, frames.wpDiagnosticView);
}

void CXMLSaveLoad::ReadDiagnosticView()
{
    const XmlNode e = U::FindChildElement(m_pDisplayNode, S("DiagnosticView"));
    if (e.empty())
        return;
    CViewMgr *views = CViewMgr::GetInstance();
    views->m_bRespViewOpen = Flag(e, "DiagnosticViewOpened") ? 1 : 0;
    // The placement is kept also for a closed view: the view takes it when the user opens it.
    ReadWindowPlacements(e, &COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.wpDiagnosticView);
    if (views->m_bRespViewOpen == 0)
        return;
    // No view is open at this point of a load: the command opens a new one, whose frame sets the flag again.
    views->m_bRespViewOpen = 0;
    if (IConfigWindows *windows = GetConfigWindows())
        windows->OpenDiagnosticView();
}
