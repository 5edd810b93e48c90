// The LIN emulation of the twelve channels (description file, bus rate, schedule, master channel, the nodes
// chosen for emulation and the device and channels of each emulated node) and the LIN information frame.
#include "config/ConfigPlacements.h"
#include "config/ConfigWindows.h"
#include "config/XMLSaveLoad.h"
#include "config/XmlElementKeys.h"
#include "config/XmlValues.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigState.h"
#include "framework/ViewMgr.h"
#include "lin/LdfParser.h"
#include "lin/LinEmulationSetup.h"
#include "lin/LinNodeEmulation.h"
#include "mainframe/MainFrameState.h"

namespace {

QString S(const char *text)
{
    return QString::fromLatin1(text);
}

using U = CXMLUtility;

constexpr int kLinFrameRecord = 8; // the LIN information frame's kept placement

bool Flag(XmlNode e, const char *name)
{
    return ParseXmlValue(U::GetAttribute(e, S(name)), XVT_BOOL) != 0;
}

} // namespace

void CXMLSaveLoad::WriteLINEmulationView()
{
    CViewMgr *views = CViewMgr::GetInstance();
    XmlNode e = m_XmlUtility.AddChildElement(m_pDisplayNode, S("LINEmulationView"));
    U::SetAttribute(e, S("LINEmulationViewOpened"), FormatXmlBool(views->m_bLinInfoViewOpen));
    WriteEmulationInfo(e);
    platform::WindowPlacement wp;
    IConfigWindows *windows = GetConfigWindows();
    if (views->m_bLinInfoViewOpen != 0 && windows != nullptr &&
        windows->OpenFramePlacement(IConfigWindows::PlacedFrame::LinInformation, 0, &wp)) {
        StoreFramePlacement(&g_LinViewPlacement, wp);
    } else {
        // The frame keeps its placement when it closes: newer than the record when it closed since the load.
        const KeptPlacement &kept = TheAppFrame().m_KeptPlacements[kLinFrameRecord];
        if (kept.bKept != 0 && !(FramePlacementOf(g_LinViewPlacement) == kept.wp))
            StoreFramePlacement(&g_LinViewPlacement, kept.wp);
    }
    WriteWindowPlacements(e, g_LinViewPlacement);
}

void CXMLSaveLoad::WriteEmulationInfo(XmlNode linEmulationView)
{
    const CTavorlinApp &app = TheApp();
    XmlNode info = m_XmlUtility.AddChildElement(linEmulationView, S("EmulationInfo"));
    for (int c = 0; c < kLinEmulationChannels; ++c) {
        const LinEmulationEntry &l = app.m_aLinEmulation[c];
        XmlNode channel = m_XmlUtility.AddChildElement(info, S("Channel"));
        U::SetAttribute(channel, S("index"), FormatXmlInt(c));
        U::SetAttribute(channel, S("EmulationConfigured"), FormatXmlBool(l.EmulationConfigured));
        U::SetAttribute(channel, S("LDFFile"), l.LDFFile);
        U::SetAttribute(channel, S("BusRate"), l.BusRate);
        U::SetAttribute(channel, S("SelectedSchedule"), l.SelectedSchedule);
        U::SetAttribute(channel, S("MasterChannel"), FormatXmlInt(int32_t(l.MasterChannel)));
        // A comma at the end adds nothing when read: an empty last name takes one more, so that it reads back.
        const QStringList &selected = g_aLinSelectedNodes[c];
        QString nodeList = selected.join(QLatin1Char(','));
        if (!selected.isEmpty() && selected.last().isEmpty())
            nodeList += QLatin1Char(',');
        U::SetAttribute(channel, S("NodesSelectedInLDFFile"), nodeList);
        XmlNode nodes = m_XmlUtility.AddChildElement(channel, S("EmulationConfiguration"));
        const QVector<LinNodeEmulation> &list = LinNodeEmulationList(uint32_t(c));
        for (int k = 0; k < int(list.size()); ++k) {
            const LinNodeEmulation &n = list[k];
            const int count =
                k < kLinEmulatedNodes ? std::clamp(g_anLinNodeChannelCount[c][k], 0, kLinNodeChannels) : 0;
            XmlNode node = m_XmlUtility.AddChildElement(nodes, S("Node"));
            U::SetAttribute(node, S("index"), FormatXmlInt(k));
            U::SetAttribute(node, S("NodeName"), n.NodeName);
            U::SetAttribute(node, S("EmulateOnKorvane"), FormatXmlBool(n.EmulateOnKorvane));
            U::SetAttribute(node, S("IPAddress"), n.IPAddress);
            U::SetAttribute(node, S("SelectedChannel"), n.SelectedChannel);
            U::SetAttribute(node, S("NoOfChannels"), FormatXmlInt(count));
            U::SetAttribute(node, S("ChannelList"), FormatXmlIntList(n.anChannels, count));
        }
    }
}

void CXMLSaveLoad::ReadLINEmulationView()
{
    const XmlNode e = U::FindChildElement(m_pDisplayNode, S("LINEmulationView"));
    if (e.empty())
        return;
    CViewMgr::GetInstance()->m_bLinInfoViewOpen = Flag(e, "LINEmulationViewOpened") ? 1 : 0;
    ReadEmulationInfo(e);
    ReadWindowPlacements(e, &g_LinViewPlacement);
    // The frame applies it when it opens; a record without a rectangle leaves the frame its own default.
    KeptPlacement &kept = TheAppFrame().m_KeptPlacements[kLinFrameRecord];
    kept.wp = FramePlacementOf(g_LinViewPlacement);
    kept.bKept =
        g_LinViewPlacement.nRight > g_LinViewPlacement.nLeft && g_LinViewPlacement.nBottom > g_LinViewPlacement.nTop
            ? 1
            : 0;
    kept.bMinimized = g_LinViewPlacement.nShowCmd == 2 ? 1 : 0;
    kept.bMaximized = g_LinViewPlacement.nShowCmd == 3 ? 1 : 0;
}

void CXMLSaveLoad::ReadEmulationInfo(XmlNode linEmulationView)
{
    CTavorlinApp &app = TheApp();
    const XmlNode info = U::FindChildElement(linEmulationView, S("EmulationInfo"));
    g_bLinEmulationConfigured = 0;
    for (XmlNode channel = U::GetFirstChild(info); !channel.empty(); channel = U::GetNextSibling(channel)) {
        // Twelve channels: a Channel of another index is not read.
        int c = 0;
        if (ReadElementKey(channel, "index", kLinEmulationChannels, &c) != KeyRead::Slot)
            continue;
        LinEmulationEntry &l = app.m_aLinEmulation[c];
        l.EmulationConfigured = Flag(channel, "EmulationConfigured") ? 1 : 0;
        l.LDFFile = U::GetAttribute(channel, S("LDFFile"));
        l.BusRate = U::GetAttribute(channel, S("BusRate"));
        l.SelectedSchedule = U::GetAttribute(channel, S("SelectedSchedule"));
        l.MasterChannel = ParseXmlValue(U::GetAttribute(channel, S("MasterChannel")), XVT_INT);
        g_bLinEmulationConfigured |= l.EmulationConfigured;
        QStringList &names = g_aLinSelectedNodes[c];
        names.clear();
        // A comma at the end adds nothing after the last name; two in a row give an empty name.
        QString rest = U::GetAttribute(channel, S("NodesSelectedInLDFFile"));
        while (!rest.isEmpty()) {
            const int comma = int(rest.indexOf(QLatin1Char(',')));
            names << (comma < 0 ? rest : rest.left(comma));
            rest = comma < 0 ? QString() : rest.mid(comma + 1);
        }
        g_abLinLdfChanged[c] = 0;
        QVector<LinNodeEmulation> &list = LinNodeEmulationList(c);
        list.clear();
        for (int32_t &n : g_anLinNodeChannelCount[c])
            n = 0;
        const XmlNode nodes = U::FindChildElement(channel, S("EmulationConfiguration"));
        for (XmlNode node = U::GetFirstChild(nodes); !node.empty(); node = U::GetNextSibling(node)) {
            // Sixteen node positions of twelve channel entries each: a node of another position is not read,
            // a larger channel count is cut to the entries.
            int k = 0;
            if (ReadElementKey(node, "index", kLinEmulatedNodes, &k) != KeyRead::Slot ||
                list.size() >= kLinEmulatedNodes)
                continue;
            LinNodeEmulation n;
            n.NodeName = U::GetAttribute(node, S("NodeName"));
            n.EmulateOnKorvane = Flag(node, "EmulateOnKorvane") ? 1 : 0;
            n.IPAddress = U::GetAttribute(node, S("IPAddress"));
            n.SelectedChannel = U::GetAttribute(node, S("SelectedChannel"));
            const int32_t count = int32_t(ParseXmlValue(U::GetAttribute(node, S("NoOfChannels")), XVT_INT));
            g_anLinNodeChannelCount[c][k] = std::clamp(count, 0, kLinNodeChannels);
            ParseXmlIntList(n.anChannels, U::GetAttribute(node, S("ChannelList")), g_anLinNodeChannelCount[c][k]);
            list.append(n);
        }
    }
}
