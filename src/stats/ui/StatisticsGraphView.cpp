/*
 * Plots the bus load of the enabled channels as curves in a CGraphWnd and moves the plotted range
 * by button, arrow key and wheel. Construction builds the buttons, then OnInitialUpdate creates
 * the graph control, adds the curves and starts the timer; an online tick asks for reports, adds a
 * point per curve and re-arms the timer. Curve k, m_aCurves[k] and the colour and visibility
 * stored at index k belong together, so curves are added and dropped as a set. Destruction writes
 * colours, visibility, axis range and view state back to the shared settings before it drops the
 * curves.
 */
#include "stats/ui/StatisticsGraphView.h"

#include "app/AppCoreGlobals.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "app/DeviceAndChannelState.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/ViewRegistry.h"
#include "mainframe/MainFrameState.h"
#include "platform/ResString.h"
#include "platform/TimerHost.h"
#include "stats/StatisticsRequests.h"
#include "stats/ui/GraphFrame.h"
#include "stats/ui/GraphWnd.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr unsigned kTitleString = 63745; // "Statistics Graph for Average Bus Load %"
constexpr int kButtonWidth = 54;
constexpr int kButtonHeight = 24;
// Indexed by the Button enum, so the order here must match it. The macro only marks the texts for
// translation; tr() is applied at run time, which lets changeEvent translate them again.
const char *const kButtonTexts[] = {QT_TRANSLATE_NOOP("CStatistics_Graph", "<=="),
                                    QT_TRANSLATE_NOOP("CStatistics_Graph", "==>"),
                                    QT_TRANSLATE_NOOP("CStatistics_Graph", "&Up"),
                                    QT_TRANSLATE_NOOP("CStatistics_Graph", "&Down"),
                                    QT_TRANSLATE_NOOP("CStatistics_Graph", "Z--&In"),
                                    QT_TRANSLATE_NOOP("CStatistics_Graph", "Z--&Out"),
                                    QT_TRANSLATE_NOOP("CStatistics_Graph", "&Back")};

StatisticsGraphSettings &Settings()
{
    return COzmGlobalsMgr::GetInstance()->m_StatisticsGraphSettings;
}

// The update interval in seconds (never 0).
unsigned Interval()
{
    // An interval of 0 would re-arm the timer with 0 ms and leave m_nElapsed standing, putting
    // point after point at the same time.
    return std::max<uint32_t>(TheAppFrame().m_nStatisticsInterval, 1u);
}

} // namespace

CStatistics_Graph::CStatistics_Graph(QWidget *parent) : QWidget(parent), m_pTimers(new platform::TimerHost(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(300, 200);
    for (int b = 0; b < kButtonCount; ++b) {
        m_apButtons[b] = new QPushButton(tr(kButtonTexts[b]), this);
        m_apButtons[b]->setFixedSize(kButtonWidth, kButtonHeight);
        // A click must not take the focus away from the graph, or the arrow keys would go to the
        // button instead of HandleKey.
        m_apButtons[b]->setFocusPolicy(Qt::NoFocus);
    }
    // Kept as stored state only: it changes nothing of the plotting.
    m_pAutoScale = new QCheckBox(tr("&Auto Scale"), this);
    m_pAutoScale->hide();
    connect(m_apButtons[kLeft], &QPushButton::clicked, this, &CStatistics_Graph::OnLeft);
    connect(m_apButtons[kRight], &QPushButton::clicked, this, &CStatistics_Graph::OnRight);
    connect(m_apButtons[kUp], &QPushButton::clicked, this, &CStatistics_Graph::OnUp);
    connect(m_apButtons[kDown], &QPushButton::clicked, this, &CStatistics_Graph::OnDown);
    connect(m_apButtons[kZoomIn], &QPushButton::clicked, this, &CStatistics_Graph::OnZoomIn);
    connect(m_apButtons[kZoomOut], &QPushButton::clicked, this, &CStatistics_Graph::OnZoomOut);
    connect(m_apButtons[kBack], &QPushButton::clicked, this, &CStatistics_Graph::OnBack);
    connect(m_pTimers, &platform::TimerHost::timeout, this, &CStatistics_Graph::OnTimer);
    resize(780, 380);
    // Must come last: it calls LayOut, which dereferences every button, and it starts a timer on
    // m_pTimers.
    OnInitialUpdate();
}

CStatistics_Graph::~CStatistics_Graph()
{
    OnDestroy();
}

int CStatistics_Graph::ChannelOfCurve(int k) const
{
    return k >= 0 && k < int(m_aCurves.size()) ? m_aCurves[size_t(k)].nChannel : 0;
}

// The order matters: the curves must exist before ReplayHistory can add points to them, and the
// final axis range is set after the replay so that added points cannot leave a different one
// behind.
void CStatistics_Graph::OnInitialUpdate()
{
    SetStatisticsGraph(this);
    SetStatisticsGraphSettingsStore(this);
    m_nPointCounter = 0;
    LayOut();
    m_pGraph = new CGraphWnd(32, this);
    m_pGraph->Create(QStringLiteral("Graph Window"), QRect(0, 0, width(), std::max(1, height() - 30)), this,
                     kGraphControlId, true, 1);
    m_pGraph->installEventFilter(this);
    SetAxisTitles();
    CreateChannelGraphs();
    ResetCounters();
    // The first tick comes after 1 ms, so the first point does not wait a whole interval. Offline,
    // that tick only stops the timer and resets the counters.
    m_pTimers->SetTimer(kTimerStatGraph, 1);
    StatisticsGraphSettings &s = Settings();
    if (g_bOffline != 0)
        ReplayHistory();
    else {
        // dXRange holds the right end of the axis, not a width: AddBusLoadPoints compares the same
        // slot with the elapsed time. Online the plot starts at time 0; offline the stored range
        // is kept.
        s.dXOrigin = 0.0;
        s.dXRange = stats_graph::kStartXMax;
    }
    // Cleared only after the replay, so replayed points are still added under the stored view
    // word, while live points are added without this bit.
    s.anGraphWord[0] &= ~graph_view::kWidenOnAdd;
    m_pGraph->UpdateView(s.anGraphWord[0], 1);
    m_pGraph->SetAxisRange(s.dXOrigin, s.dXRange, s.dYOrigin, s.dYRange, 1);
    // Records the opening range, so that the zoom history does not start empty.
    m_pGraph->SaveZoom(s.dXOrigin, s.dXRange, s.dYOrigin, s.dYRange);
    m_pGraph->ShowFrameParts(s.anGraphWord[2]);
    m_pAutoScale->setChecked(s.anGraphWord[1] != 0);
    setWindowTitle(platform::ResString(kTitleString));
    LayOut();
}

// Runs from the destructor body, when m_pGraph and m_pTimers, both children of this widget, still
// exist. StoreGraphSettings must precede ResetGraphs, which sets m_nCurveCount to 0 and resets the
// time axis: the other way round no colours or visibility would be saved, and the reset range
// would be stored.
void CStatistics_Graph::OnDestroy()
{
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    m_pTimers->KillTimer(kTimerStatGraph);
    // Whatever parts are shown at closing, the next view opens with this value, which
    // OnInitialUpdate hands to ShowFrameParts.
    Settings().anGraphWord[2] = graph_parts::kShowBar;
    StoreGraphSettings();
    ResetGraphs();
    m_pGraph->ClearZoomHistory();
    // Deregisters only if this view is still the registered one; a view opened later may have
    // taken the place.
    if (GetStatisticsGraph() == this)
        SetStatisticsGraph(nullptr);
    if (StatisticsGraphSettingsStore() == this)
        SetStatisticsGraphSettingsStore(nullptr);
}

// Expects m_nCurveCount to be 0, as it is after construction and after ResetGraphs; otherwise the
// new entries of m_aCurves would no longer line up with the curve numbers. Colours go by curve and
// names by channel: if CurveChannels yields channels 1 and 3, they take acrColor[0] and
// acrColor[1] but g_astrChannelNames[0] and [2].
void CStatistics_Graph::CreateChannelGraphs()
{
    const CTavorlinApp &app = TheApp();
    const StatisticsGraphSettings &s = Settings();
    m_aCurves.clear();
    for (const stats_graph::CurveChannel &c : stats_graph::CurveChannels(app.m_nChannelMask, app.m_astrCardTypeName)) {
        // The first channel beyond the device's count ends the loop, so entries after it get no
        // curve either.
        if (c.nChannel > app.m_nChannelCount || m_nCurveCount >= kChannelCount)
            break;
        const int curve = m_pGraph->AddGraph(s.acrColor[m_nCurveCount], g_astrChannelNames[c.nChannel - 1], 1, 1, 0);
        if (curve < 0)
            break;
        m_nLastCurve = curve;
        m_aCurves.push_back(c);
        ++m_nCurveCount;
    }
    for (int k = 0; k < m_nCurveCount; ++k)
        if (CGraphProps *curve = m_pGraph->GetGraph(k))
            curve->SetVisible(s.abVisible[k] != 0 ? 1 : 0);
    m_pGraph->UpdateView(s.anGraphWord[0], 1);
    m_pGraph->SetFrameOption(-1);
}

void CStatistics_Graph::ResetGraphs()
{
    for (int k = 0; k < m_nCurveCount; ++k) {
        m_pGraph->RemoveGraph(k, 1);
        m_pGraph->ClearGraph(k, 1);
    }
    // The four values are X start, X end, Y start, Y end, here and in every other axis range call.
    // Only the time axis goes back to its start; the load axis keeps its range.
    double r[4] = {};
    m_pGraph->GetAxisRange(&r[0], &r[1], &r[2], &r[3]);
    m_pGraph->SetAxisRange(0.0, stats_graph::kStartXMax, r[2], r[3], 1);
    m_nCurveCount = 0;
    m_aCurves.clear();
}

void CStatistics_Graph::ResetCounters()
{
    m_nElapsed = 0;
    m_nPointCounter = 0;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The loads are indexed by position from 1 to 12; element 0 is not used.
    for (int p = 1; p <= 12; ++p)
        store->m_afBusLoad[p] = 0.0f;
}

void CStatistics_Graph::StoreGraphSettings()
{
    StatisticsGraphSettings &s = Settings();
    m_pGraph->GetAxisRange(&s.dXOrigin, &s.dXRange, &s.dYOrigin, &s.dYRange);
    // Saved by curve index, the same way CreateChannelGraphs reads them. Entries beyond the
    // current curves keep their old values.
    for (int k = 0; k < m_nCurveCount && k < kChannelCount; ++k) {
        if (const CGraphProps *curve = m_pGraph->GetGraph(k)) {
            s.acrColor[k] = curve->GetColor();
            s.abVisible[k] = curve->IsVisible() ? 1 : 0;
        }
    }
    s.anGraphWord[0] = m_pGraph->GetViewState();
}

void CStatistics_Graph::StartUpdateTimer(int periodMs)
{
    // The period counts for the next tick only, since OnTimer re-arms with Interval(). The lower
    // bound of 1 keeps a zero or negative period out.
    m_pTimers->SetTimer(kTimerStatGraph, std::max(periodMs, 1));
}

void CStatistics_Graph::ActivateFrame()
{
    if (QWidget *frame = parentWidget()) {
        frame->show();
        frame->raise();
    }
    setFocus();
}

// The timer works as a one-shot: it is killed on entry and set again after the points are added,
// so a changed update interval takes effect from the next tick. With no enabled channel, or
// offline, it is not set again and the curves stay as they are.
void CStatistics_Graph::OnTimer(unsigned id)
{
    if (COzmSFPMgr::GetInstance()->CountEnabledChannels() == 0) {
        m_pTimers->KillTimer(id);
        return;
    }
    if (g_bOffline != 0) {
        m_pTimers->KillTimer(id);
        ResetCounters();
        m_pAutoScale->setEnabled(true);
        return;
    }
    if (id != kTimerStatGraph)
        return;
    m_pTimers->KillTimer(kTimerStatGraph);
    m_pAutoScale->setEnabled(false);
    RequestEveryEnabledReport();
    AddBusLoadPoints(Interval());
    m_pTimers->SetTimer(kTimerStatGraph, int(Interval() * 1000));
}

void CStatistics_Graph::AddBusLoadPoints(unsigned seconds)
{
    double r[4] = {};
    m_pGraph->GetAxisRange(&r[0], &r[1], &r[2], &r[3]);
    CTavorlinApp &app = TheApp();
    const int n = stats_graph::EnabledCount(app.m_nChannelMask);
    const uint32_t limit = COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_nSignalGraphPoints;
    // Keeps each curve's length bounded. Below the limit points only accumulate; from the tick
    // that reaches it, one point goes before each new one comes. With a limit of 3, the first two
    // ticks add points 1 and 2, and the third removes one and adds one, so the curve stays at 2
    // points.
    if (m_nPointCounter < limit) {
        ++m_nPointCounter;
        if (m_nPointCounter == limit)
            for (int k = 0; k < m_nCurveCount; ++k)
                m_pGraph->RemovePoint(k, 0, 0);
    } else {
        for (int k = 0; k < m_nCurveCount; ++k)
            m_pGraph->RemovePoint(k, 0, 0);
    }
    const float *loads = COzmGlobalsMgr::GetInstance()->m_afBusLoad;
    for (int k = 0; k < m_nCurveCount; ++k) {
        // nPosition selects the load and may differ from the curve number k; a position outside 1
        // to 12 is plotted as 0.
        const int p = m_aCurves[size_t(k)].nPosition;
        m_pGraph->AddPoint(k, double(m_nElapsed), p >= 1 && p <= 12 ? double(loads[p]) : 0.0, 1, -1);
    }
    // The list head and the cursor are passed by address, so that appending can update both. The
    // history gets a sample on every tick, whatever the point limit of the curves.
    stats_graph::AppendSample(&app.m_pStatisticsSamples, &app.m_pStatisticsCursor, loads, n, int(m_nElapsed));
    // Scrolls once time passes the right end. With a range of 0 to 100 and an interval of 5, the
    // sample at 105 moves it to 5 to 105; the next gives 10 to 110.
    if (double(m_nElapsed) > r[1]) {
        m_pGraph->SetAxisRange(r[0] + seconds, double(m_nElapsed), r[2], r[3], 0);
        m_pGraph->SetFrameOption(9);
    }
    // Advanced last, so the first point after a reset lies at time 0.
    m_nElapsed += seconds;
}

void CStatistics_Graph::ReplayHistory()
{
    // A walk of its own: the list's tail stays where it is.
    for (const StatisticsSampleNode *node = TheApp().m_pStatisticsSamples; node != nullptr; node = node->pNext) {
        for (int k = 0; k < m_nCurveCount; ++k) {
            // A channel enabled after the sample was taken has no value in it: its curve gets no point there.
            if (const std::optional<float> v = stats_graph::SampleValue(*node, m_aCurves[size_t(k)].nPosition))
                m_pGraph->AddPoint(k, double(node->nTime), double(*v), 1, -1);
        }
    }
}

// The one path for the buttons, arrow keys and wheel. ApplyRangeCommand computes the new range
// from the current one and the offline state; no result means nothing changes and nothing enters
// the zoom history. Otherwise the new range is both applied and saved, so OnBack can return to it.
void CStatistics_Graph::Apply(stats_graph::RangeCommand command)
{
    double r[4] = {};
    m_pGraph->GetAxisRange(&r[0], &r[1], &r[2], &r[3]);
    const std::optional<std::vector<double>> next = stats_graph::ApplyRangeCommand(command, r, g_bOffline != 0);
    if (!next)
        return;
    const std::vector<double> &n = *next;
    m_pGraph->SetAxisRange(n[0], n[1], n[2], n[3], 1);
    m_pGraph->SaveZoom(n[0], n[1], n[2], n[3]);
}

void CStatistics_Graph::OnLeft()
{
    Apply(stats_graph::RangeCommand::Left);
}

void CStatistics_Graph::OnRight()
{
    Apply(stats_graph::RangeCommand::Right);
}

void CStatistics_Graph::OnUp()
{
    Apply(stats_graph::RangeCommand::Up);
}

void CStatistics_Graph::OnDown()
{
    Apply(stats_graph::RangeCommand::Down);
}

void CStatistics_Graph::OnZoomIn()
{
    Apply(stats_graph::RangeCommand::ZoomIn);
}

void CStatistics_Graph::OnZoomOut()
{
    Apply(stats_graph::RangeCommand::ZoomOut);
}

// Only the sign counts: deltas of 120 and 15 both give one WheelAway step. A purely horizontal
// scroll arrives as 0 and is ignored.
void CStatistics_Graph::OnMouseWheel(int delta)
{
    if (delta == 0)
        return;
    Apply(delta > 0 ? stats_graph::RangeCommand::WheelAway : stats_graph::RangeCommand::WheelToward);
}

void CStatistics_Graph::OnBack()
{
    double r[4] = {};
    if (m_pGraph->RestoreZoom(&r[0], &r[1], &r[2], &r[3]) == 0)
        return;
    if (g_bOffline != 0) {
        m_pGraph->SetAxisRange(r[0], r[1], r[2], r[3], 1);
        return;
    }
    // Online, only the load axis is restored. The time axis keeps its current range, because
    // AddBusLoadPoints moves it on and an older one would take the plot away from the newest
    // points.
    double c[4] = {};
    m_pGraph->GetAxisRange(&c[0], &c[1], &c[2], &c[3]);
    m_pGraph->SetAxisRange(c[0], c[1], r[2], r[3], 1);
}

bool CStatistics_Graph::HandleKey(int key)
{
    switch (key) {
    case Qt::Key_Left: OnLeft(); return true;
    case Qt::Key_Right: OnRight(); return true;
    case Qt::Key_Up: OnUp(); return true;
    case Qt::Key_Down: OnDown(); return true;
    default: return false;
    }
}

// Sees the graph control's events before the control does. Handled keys and every wheel event stop
// here; FocusIn only notes the active view and still reaches the control.
bool CStatistics_Graph::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pGraph) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (HandleKey(key->key()))
                return true;
            if (key->key() == Qt::Key_F1) {
                COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::fromLatin1(kHelpTopic));
                return true;
            }
            break;
        }
        case QEvent::Wheel: wheelEvent(static_cast<QWheelEvent *>(event)); return true;
        case QEvent::FocusIn: g_nActiveViewKind = kViewKind; break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CStatistics_Graph::keyPressEvent(QKeyEvent *event)
{
    if (HandleKey(event->key()))
        return;
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::fromLatin1(kHelpTopic));
        return;
    }
    QWidget::keyPressEvent(event);
}

void CStatistics_Graph::wheelEvent(QWheelEvent *event)
{
    OnMouseWheel(event->angleDelta().y());
    event->accept();
}

void CStatistics_Graph::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    g_nActiveViewKind = kViewKind;
    // Passes the focus on to the graph's frame. The view kind is set beforehand, since this widget
    // loses the focus again at once.
    if (m_pGraph != nullptr && m_pGraph->GetGraphFrame() != nullptr)
        m_pGraph->GetGraphFrame()->setFocus();
}

void CStatistics_Graph::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept(); // no menu on the view
}

void CStatistics_Graph::SetAxisTitles()
{
    m_pGraph->SetAxisProperties(tr("Time"), tr("Sec"), 4, CGraphWnd::kAxisX, 1);
    m_pGraph->SetAxisProperties(tr("Average Bus Load"), tr("ABL (%)"), 4, CGraphWnd::kAxisY, 1);
}

void CStatistics_Graph::changeEvent(QEvent *event)
{
    // The axis captions are made of a title and a unit: a language switch gives both anew.
    if (event->type() == QEvent::LanguageChange && m_pGraph != nullptr)
        SetAxisTitles();
    // The buttons' texts in the new language, and the room they take.
    if (event->type() == QEvent::LanguageChange && m_apButtons[0] != nullptr) {
        for (int b = 0; b < kButtonCount; ++b)
            m_apButtons[b]->setText(tr(kButtonTexts[b]));
        LayOut();
    }
    QWidget::changeEvent(event);
}

void CStatistics_Graph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

// Also called before the graph control exists, hence the null test, but the buttons must exist. At
// 780 x 380 with 54 wide buttons, the graph gets 350 rows, "<==" goes to x = 780 - 378 - 14 = 388
// and "&Back" to 780 - 54 - 2 = 724, both at y = 354. The width is worked out from kButtonWidth
// each time, so it shrinks again after a switch to shorter texts.
void CStatistics_Graph::LayOut()
{
    if (m_pGraph != nullptr)
        m_pGraph->setGeometry(0, 0, width(), std::max(1, height() - 30));
    // The buttons are of one width: their own, or the widest text's where a language's text is longer.
    int buttonWidth = kButtonWidth;
    for (const QPushButton *button : m_apButtons)
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    // The bottom row, right-aligned, "<==" leftmost: button b at right - m * w - c (m = 7 - b, c = 2 m).
    for (int b = 0; b < kButtonCount; ++b) {
        QPushButton *button = m_apButtons[b];
        if (button->width() != buttonWidth)
            button->setFixedSize(buttonWidth, kButtonHeight);
        const int m = kButtonCount - b;
        button->move(width() - m * button->width() - 2 * m, height() - button->height() - 2);
        button->show();
    }
}

void RegisterStatisticsGraphView()
{
    // The name must be the one the opener below passes to OpenNamedView. The view is created
    // without a parent, so placing it in a frame is left to the factory's caller.
    RegisterViewFactory(QStringLiteral("StatisticsGraph"), [](CTavorlinDoc *) -> QWidget * {
        return new CStatistics_Graph;
    });
    SetStatisticsGraphOpener([] {
        OpenNamedView(QStringLiteral("StatisticsGraph"));
    });
}
