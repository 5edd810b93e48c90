// The elements of the Display section this program holds (scrolling monitor, in-place monitor with the data view
// settings, the two empty view elements), the Diagnostics and Language attributes, window placements and the
// opened views.
#include "config/XMLSaveLoad.h"
#include "config/XmlValues.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "device/sinks/InPlaceRxRows.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitor/InPlaceRows.h"
#include "monitor/OfflineViewState.h"
#include "monitor/ScrollingMonitorState.h"
#include "signals/SignalStore.h"

#include <QStringList>

#include <algorithm>

namespace {

QString S(const char *text)
{
    return QString::fromLatin1(text);
}

using U = CXMLUtility;

// Wider than any screen: a larger number is a damaged file, not a width.
constexpr int kMaxColumnWidth = 32767;

const char *const kDocNames[8] = {"ScrollingView", "InPlaceView",    "SignalView",   "OfflineBufferView",
                                  "StatusView",    "StatisticsView", "TransmitView", "Playback"};

// A view's column widths as the file gives them. A list sets the widths it names and the places after a short
// list keep theirs; a width that is no plain decimal number reads as 0, which every view takes as "its default
// width". Without a list (attribute missing or empty) every width is 0: no width of an earlier configuration is
// used when the file states none.
template <typename T>
void ReadColumnWidths(T *widths, const QString &text, int count)
{
    if (text.isEmpty()) {
        std::fill(widths, widths + count, T(0));
        return;
    }
    const QStringList items = text.split(QLatin1Char('_'));
    for (int i = 0; i < count && i < items.size(); ++i) {
        const QString item = items[i].trimmed();
        bool ok = !item.isEmpty();
        for (QChar ch : item)
            ok = ok && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        const uint32_t value = ok ? item.toUInt(&ok) : 0;
        widths[i] = ok && value <= uint32_t(kMaxColumnWidth) ? T(value) : T(0);
    }
}

} // namespace

// ---- ScrollingMonitor, OfflineBufferView, InformationView

void CXMLSaveLoad::WriteScrollingMonitor()
{
    const CTavorlinApp &app = TheApp();
    XmlNode e = m_XmlUtility.AddChildElement(m_pDisplayNode, S("ScrollingMonitor"));
    U::SetAttribute(e, S("TimeStamp"), app.m_bAbsoluteTime != 0 ? S("Absolute") : S("Relative"));
    U::SetAttribute(e, S("GridEnabled"), FormatXmlBool(app.m_bScrollGridLines));
}

void CXMLSaveLoad::ReadScrollingMonitor()
{
    const XmlNode e = U::FindChildElement(m_pDisplayNode, S("ScrollingMonitor"));
    if (e.empty())
        return;
    CTavorlinApp &app = TheApp();
    const bool absolute = U::GetAttribute(e, S("TimeStamp")) == QLatin1String("Absolute");
    app.m_bAbsoluteTime = absolute ? 1 : 0;
    app.m_bRelativeTime = absolute ? 0 : 1;
    app.m_bScrollGridLines = ParseXmlValue(U::GetAttribute(e, S("GridEnabled")), XVT_BOOL);
}

void CXMLSaveLoad::WriteOfflineBufferView()
{
    m_XmlUtility.AddChildElement(m_pDisplayNode, S("OfflineBufferView"));
}

void CXMLSaveLoad::WriteInformationView()
{
    m_XmlUtility.AddChildElement(m_pDisplayNode, S("InformationView"));
}

// ---- InplaceMonitor

void CXMLSaveLoad::WriteInplaceMonitor()
{
    XmlNode e = m_XmlUtility.AddChildElement(m_pDisplayNode, S("InplaceMonitor"));
    const QStringList &cells = inplace::g_astrInPlaceRows;
    const int n = int(cells.size()) / inplace::kCellCount;
    U::SetAttribute(e, S("NoOfFrames"), FormatXmlInt(n));
    if (n != 0) {
        XmlNode frames = m_XmlUtility.AddChildElement(e, S("ConfiguredFrames"));
        for (int r = 0; r < n; ++r) {
            XmlNode f = m_XmlUtility.AddChildElement(frames, S("Frame"));
            const int b = r * inplace::kCellCount;
            U::SetAttribute(f, S("Channel"), cells[b + 2]);
            U::SetAttribute(f, S("FrameId"), cells[b + 3]);
            U::SetAttribute(f, S("HeaderDetails"), cells[b + 4]);
            U::SetAttribute(f, S("FrameAcronym"), cells[b + 5]);
            U::SetAttribute(f, S("Protocol"), cells[b + 6]);
        }
    }
    WriteConfigureDataViewSettings(e);
}

void CXMLSaveLoad::WriteConfigureDataViewSettings(XmlNode inplaceMonitor)
{
    const DataViewSettings &d = COzmGlobalsMgr::GetInstance()->m_DataViewSettings;
    XmlNode settings = m_XmlUtility.AddChildElement(inplaceMonitor, S("ConfigureDataViewSettings"));
    XmlNode t = m_XmlUtility.AddChildElement(settings, S("DataByeValueChangeWithRespectToTime"));
    U::SetAttribute(t, S("Fast"), FormatXmlInt(int32_t(d.nFast)));
    U::SetAttribute(t, S("Medium"), FormatXmlInt(int32_t(d.nMedium)));
    U::SetAttribute(t, S("Slow"), FormatXmlInt(int32_t(d.nSlow)));
    U::SetAttribute(t, S("FasColorCode"), FormatXmlULong(d.crFast));
    U::SetAttribute(t, S("MediumColorCode"), FormatXmlULong(d.crMedium));
    U::SetAttribute(t, S("SlowColorCode"), FormatXmlULong(d.crSlow));
    XmlNode l = m_XmlUtility.AddChildElement(settings, S("DataByeValueChangeWithRespectToControlLimits"));
    U::SetAttribute(l, S("UpperRange"), FormatXmlInt(int32_t(d.nUpperRange)));
    U::SetAttribute(l, S("MiddleUpperRange"), FormatXmlInt(int32_t(d.nMiddleUpperRange)));
    U::SetAttribute(l, S("MiddleLowerRange"), FormatXmlInt(int32_t(d.nMiddleLowerRange)));
    U::SetAttribute(l, S("LowerRange"), FormatXmlInt(int32_t(d.nLowerRange)));
    U::SetAttribute(l, S("UpperRangeColorCode"), FormatXmlULong(d.crUpperRange));
    U::SetAttribute(l, S("MiddleUpperRangeColorCode"), FormatXmlULong(d.crMiddleUpperRange));
    U::SetAttribute(l, S("MiddleLowerRangeColorCode"), FormatXmlULong(d.crMiddleLowerRange));
    U::SetAttribute(l, S("LowerRangeColorCode"), FormatXmlULong(d.crLowerRange));
}

void CXMLSaveLoad::ReadInplaceMonitor()
{
    const XmlNode e = U::FindChildElement(m_pDisplayNode, S("InplaceMonitor"));
    if (e.empty())
        return;
    const int32_t count = int32_t(ParseXmlValue(U::GetAttribute(e, S("NoOfFrames")), XVT_INT));
    QStringList &cells = inplace::g_astrInPlaceRows;
    cells.clear();
    for (inplace::InPlaceSummaryRow &row : inplace::g_aInPlaceSummary)
        row = inplace::InPlaceSummaryRow();
    for (InPlaceRxRow &row : g_aInPlaceRxRows) {
        row.nIdentifier = 0;
        row.nFlags = 0;
        row.nChannel = 0;
    }
    if (count != 0) {
        const XmlNode frames = U::FindChildElement(e, S("ConfiguredFrames"));
        int r = 0;
        // The monitor holds at most 50 rows: further Frame elements are not read.
        for (XmlNode f = U::GetFirstChild(frames); !f.empty() && r < inplace::kMaxRows; f = U::GetNextSibling(f), ++r) {
            const QString idText = U::GetAttribute(f, S("FrameId"));
            const uint32_t id = ParseXmlValue(idText, XVT_ULONG, true);
            const QString channelText = U::GetAttribute(f, S("Channel"));
            const QString protocol = U::GetAttribute(f, S("Protocol"));
            cells << FormatXmlULong(id) << QString() << channelText << idText << U::GetAttribute(f, S("HeaderDetails"))
                  << U::GetAttribute(f, S("FrameAcronym")) << protocol << QString() << QString() << QString()
                  << QString();
            const uint32_t channel = ParseXmlValue(channelText, XVT_INT);
            const uint16_t code = uint16_t(ProtocolCodeFromName(protocol));
            inplace::g_aInPlaceSummary[r].m_dwId = id;
            inplace::g_aInPlaceSummary[r].m_nChannel = channel;
            inplace::g_aInPlaceSummary[r].m_wProtocol = code;
            g_aInPlaceRxRows[r].nIdentifier = id;
            g_aInPlaceRxRows[r].nChannel = channel;
            g_aInPlaceRxRows[r].nProtocol = int16_t(code);
        }
    }
    ReadConfigureDataViewSettings(e);
}

void CXMLSaveLoad::ReadConfigureDataViewSettings(XmlNode inplaceMonitor)
{
    const XmlNode settings = U::FindChildElement(inplaceMonitor, S("ConfigureDataViewSettings"));
    if (settings.empty())
        return;
    DataViewSettings &d = COzmGlobalsMgr::GetInstance()->m_DataViewSettings;
    const XmlNode t = U::FindChildElement(settings, S("DataByeValueChangeWithRespectToTime"));
    if (!t.empty()) {
        d.nFast = ParseXmlValue(U::GetAttribute(t, S("Fast")), XVT_INT);
        d.nMedium = ParseXmlValue(U::GetAttribute(t, S("Medium")), XVT_INT);
        d.nSlow = ParseXmlValue(U::GetAttribute(t, S("Slow")), XVT_INT);
        d.crFast = ParseXmlValue(U::GetAttribute(t, S("FasColorCode")), XVT_ULONG);
        d.crMedium = ParseXmlValue(U::GetAttribute(t, S("MediumColorCode")), XVT_ULONG);
        d.crSlow = ParseXmlValue(U::GetAttribute(t, S("SlowColorCode")), XVT_ULONG);
    }
    const XmlNode l = U::FindChildElement(settings, S("DataByeValueChangeWithRespectToControlLimits"));
    if (!l.empty()) {
        d.nUpperRange = ParseXmlValue(U::GetAttribute(l, S("UpperRange")), XVT_INT);
        d.nMiddleUpperRange = ParseXmlValue(U::GetAttribute(l, S("MiddleUpperRange")), XVT_INT);
        d.nMiddleLowerRange = ParseXmlValue(U::GetAttribute(l, S("MiddleLowerRange")), XVT_INT);
        d.nLowerRange = ParseXmlValue(U::GetAttribute(l, S("LowerRange")), XVT_INT);
        d.crUpperRange = ParseXmlValue(U::GetAttribute(l, S("UpperRangeColorCode")), XVT_ULONG);
        d.crMiddleUpperRange = ParseXmlValue(U::GetAttribute(l, S("MiddleUpperRangeColorCode")), XVT_ULONG);
        d.crMiddleLowerRange = ParseXmlValue(U::GetAttribute(l, S("MiddleLowerRangeColorCode")), XVT_ULONG);
        d.crLowerRange = ParseXmlValue(U::GetAttribute(l, S("LowerRangeColorCode")), XVT_ULONG);
    }
}

// ---- Diagnostics and Language

void CXMLSaveLoad::WriteDiagnostics()
{
    CTavorlinApp &app = TheApp();
    const QString &file = app.m_strDiagConfigPath;
    if (app.m_bDiagConfigChanged == 0 && !file.isEmpty())
        app.m_bDiagConfigChanged = 1;
    else if (app.m_bDiagConfigChanged != 0 && file.isEmpty())
        app.m_bDiagConfigChanged = 0;
    U::SetAttribute(m_pDiagnosticsNode, S("DiagnosticsConfigChanged"), FormatXmlBool(app.m_bDiagConfigChanged));
    U::SetAttribute(m_pDiagnosticsNode, S("DiagnosticsConfigFilename"), file);
}

void CXMLSaveLoad::ReadDiagnostics()
{
    CTavorlinApp &app = TheApp();
    app.m_bDiagConfigChanged =
        ParseXmlValue(U::GetAttribute(m_pDiagnosticsNode, S("DiagnosticsConfigChanged")), XVT_BOOL);
    app.m_strDiagConfigPath = U::GetAttribute(m_pDiagnosticsNode, S("DiagnosticsConfigFilename"));
}

void CXMLSaveLoad::WriteLanguage()
{
    static const char *const kLanguages[3] = {"English", "German", "Japanese"};
    U::SetAttribute(m_pLanguageNode, S("SupportedLanguages"), S("English,German,Japanese"));
    const uint32_t lang = COzmGlobalsMgr::GetInstance()->m_nLanguage;
    U::SetAttribute(m_pLanguageNode, S("SelectedLanguage"), lang < 3 ? S(kLanguages[lang]) : S("English"));
}

void CXMLSaveLoad::ReadLanguage()
{
    const QString selected = U::GetAttribute(m_pLanguageNode, S("SelectedLanguage"));
    uint32_t &lang = COzmGlobalsMgr::GetInstance()->m_nLanguage;
    if (selected == QLatin1String("English"))
        lang = 0;
    else if (selected == QLatin1String("German"))
        lang = 1;
    else if (selected == QLatin1String("Japanese"))
        lang = 2;
}

// ---- Window placements

QString CXMLSaveLoad::ParseAssignedNumberText(const QString &text)
{
    const int eq = int(text.indexOf(QLatin1Char('=')));
    return eq < 0 ? text : text.mid(eq + 1);
}

int32_t CXMLSaveLoad::ParseAssignedNumber(const QString &text)
{
    return int32_t(ParseXmlValue(ParseAssignedNumberText(text), XVT_LONG));
}

QPoint CXMLSaveLoad::ParsePointText(const QString &text)
{
    const int comma = int(text.indexOf(QLatin1Char(',')));
    if (comma < 0)
        return QPoint(0, ParseAssignedNumber(text));
    return QPoint(ParseAssignedNumber(text.left(comma)), ParseAssignedNumber(text.mid(comma + 1)));
}

void CXMLSaveLoad::ParseRectText(const QString &text, int32_t *left, int32_t *top, int32_t *right, int32_t *bottom)
{
    QString parts[4];
    QString rest = text;
    for (int i = 0; i < 3; ++i) {
        const int comma = int(rest.indexOf(QLatin1Char(',')));
        if (comma < 0) {
            parts[i].clear();
            continue;
        }
        parts[i] = rest.left(comma);
        rest = rest.mid(comma + 1);
    }
    parts[3] = rest;
    *bottom = ParseAssignedNumber(parts[0]);
    *left = ParseAssignedNumber(parts[1]);
    *top = ParseAssignedNumber(parts[2]);
    *right = ParseAssignedNumber(parts[3]);
}

void CXMLSaveLoad::WriteWindowPlacements(XmlNode parent, const SavedPlacement &wp)
{
    XmlNode e = U::FindChildElement(parent, S("WindowPlacements"));
    // An element that already has its placement (a kept copy) takes the new values in place.
    if (e.empty())
        e = m_XmlUtility.AddChildElement(parent, S("WindowPlacements"));
    U::SetAttribute(e, S("Flags"), FormatXmlUInt(wp.nFlags));
    U::SetAttribute(e, S("Length"), FormatXmlUInt(wp.nLength));
    U::SetAttribute(e, S("MaxPosition"), QString::asprintf("x = %u,y = %u", uint32_t(wp.nMaxX), uint32_t(wp.nMaxY)));
    U::SetAttribute(e, S("MinPosition"), QString::asprintf("x = %u,y = %u", uint32_t(wp.nMinX), uint32_t(wp.nMinY)));
    U::SetAttribute(e, S("NormalPosition"),
                    QString::asprintf("bottom = %u,left = %u,top = %u,right = %u", uint32_t(wp.nBottom),
                                      uint32_t(wp.nLeft), uint32_t(wp.nTop), uint32_t(wp.nRight)));
    U::SetAttribute(e, S("ShowCmd"), FormatXmlUInt(wp.nShowCmd));
}

void CXMLSaveLoad::ReadWindowPlacements(XmlNode parent, SavedPlacement *wp) const
{
    const XmlNode e = U::FindChildElement(parent, S("WindowPlacements"));
    if (e.empty())
        return;
    wp->nFlags = ParseXmlValue(U::GetAttribute(e, S("Flags")), XVT_UINT);
    wp->nLength = ParseXmlValue(U::GetAttribute(e, S("Length")), XVT_UINT);
    const QPoint maxP = ParsePointText(U::GetAttribute(e, S("MaxPosition")));
    const QPoint minP = ParsePointText(U::GetAttribute(e, S("MinPosition")));
    wp->nMaxX = maxP.x();
    wp->nMaxY = maxP.y();
    wp->nMinX = minP.x();
    wp->nMinY = minP.y();
    ParseRectText(U::GetAttribute(e, S("NormalPosition")), &wp->nLeft, &wp->nTop, &wp->nRight, &wp->nBottom);
    wp->nShowCmd = ParseXmlValue(U::GetAttribute(e, S("ShowCmd")), XVT_UINT);
}

// ---- Opened views

void CXMLSaveLoad::WriteOpenedViews()
{
    if (m_pRootNode.empty())
        return;
    XmlNode list = U::FindChildElement(m_pRootNode, S("OpenedViews"));
    if (list.empty())
        list = m_XmlUtility.AddChildElement(m_pRootNode, S("OpenedViews"));
    CTavorlinAppFrame &s = TheAppFrame();
    if (s.m_bViewRecorded != 1)
        return;
    int kind = 0;
    while (kind < 8 && s.m_strFocusedViewName != QLatin1String(kDocNames[kind]))
        ++kind;
    XmlNode view = m_XmlUtility.AddChildElement(list, S("View"));
    U::SetAttribute(view, S("DocumentName"), s.m_strFocusedViewName);
    U::SetAttribute(view, S("DocumentFlag"), FormatXmlInt(kind < 8 ? kind : -1));
    int32_t widths[15] = {};
    const int count = int(std::min<uint32_t>(s.m_nColumnCount, 15));
    for (int c = 0; c < count; ++c)
        widths[c] = int32_t(s.m_anColumnWidths[c]);
    U::SetAttribute(view, S("ColumnWidths"), FormatXmlIntList(widths, count));
    uint32_t minimized = s.m_nMinimizedViews;
    if (kind < 8 && s.m_wpFocusedView.show == platform::ShowState::Minimized)
        minimized |= 1u << kind;
    s.m_nMinimizedViews = minimized;
    U::SetAttribute(view, S("WindowMinimize"), FormatXmlULong(minimized));
    const QRect &r = s.m_wpFocusedView.normal;
    SavedPlacement wp{44, 0, 1, 0, 0, -1, -1, r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    switch (s.m_wpFocusedView.show) {
    case platform::ShowState::Minimized: wp.nShowCmd = 2; break;
    case platform::ShowState::Maximized: wp.nShowCmd = 3; break;
    case platform::ShowState::Hidden: wp.nShowCmd = 0; break;
    default: wp.nShowCmd = 1; break;
    }
    WriteWindowPlacements(view, wp);
    if (kind == 2)
        WriteSignalMonitorOpened();
}

int CXMLSaveLoad::CountOpenedViews()
{
    const XmlNode list = U::FindChildElement(m_pRootNode, S("OpenedViews"));
    int n = 0;
    for (XmlNode v = U::GetFirstChild(list); !v.empty(); v = U::GetNextSibling(v))
        ++n;
    return n;
}

void CXMLSaveLoad::ReadOpenedView(int index)
{
    const XmlNode list = U::FindChildElement(m_pRootNode, S("OpenedViews"));
    XmlNode view = U::GetFirstChild(list);
    for (int i = 0; i < index && !view.empty(); ++i)
        view = U::GetNextSibling(view);
    if (view.empty())
        return;
    CTavorlinAppFrame &s = TheAppFrame();
    m_strPendingDocName = U::GetAttribute(view, S("DocumentName"));
    const int32_t kind = int32_t(ParseXmlValue(U::GetAttribute(view, S("DocumentFlag")), XVT_INT));
    m_nMinimizedViewsMask = ParseXmlValue(U::GetAttribute(view, S("WindowMinimize")), XVT_ULONG);
    SavedPlacement wp;
    ReadWindowPlacements(view, &wp);
    if (wp.nShowCmd == 1) {
        g_bPendingMinimized = 0;
        g_bPendingMaximized = 0;
    } else if (wp.nShowCmd == 3) {
        g_bPendingMinimized = 0;
        g_bPendingMaximized = 1;
    } else if (wp.nShowCmd == 2) {
        g_bPendingMinimized = 1;
        g_bPendingMaximized = 0;
    }
    g_strPendingPlacement = QString::asprintf("%04d %04d %04d %04d", wp.nLeft, wp.nTop, wp.nRight, wp.nBottom);
    const QString widths = U::GetAttribute(view, S("ColumnWidths"));
    switch (kind) {
    case 0:
        ReadColumnWidths(g_anScrollColumnWidths, widths, 10);
        g_bScrollingViewClosed = 0;
        break;
    case 1:
        ReadColumnWidths(inplace::g_anInPlaceColWidths, widths, 11);
        g_bInPlaceViewClosed = 0;
        break;
    case 2:
        ReadColumnWidths(g_anSignalColumnWidths, widths, 8);
        ReadSignalMonitorOpened();
        g_bSignalViewClosed = 0;
        break;
    case 3:
        ReadColumnWidths(g_anOfflineColumnWidths, widths, 11);
        g_bOfflineViewClosed = 0;
        break;
    case 4: g_bStatusViewClosed = 0; break;
    case 6:
        ReadColumnWidths(CViewMgr::GetInstance()->m_anTftColumnWidths, widths, 15);
        g_bTransmitViewClosed = 0;
        break;
    case 7: g_bPlaybackViewClosed = 0; break;
    default: break;
    }
    if (kind >= 0 && kind < 8)
        g_nCurrentViewKind = uint32_t(kind);
    s.m_nMinimizedViews = m_nMinimizedViewsMask;
}
