/*
 * Draws the configured signals of one graph as curves over time. In a live run a 50 ms timer hands
 * newly arrived row frames to UpdateSignalGraphValues and adds one point per bound curve from its
 * row's last value, while a one-second timer corrects the clock and scrolls the time axis.
 * Offline, the stored histories are drawn once instead. Axis ranges, colours and visibility are
 * kept in the shared settings under the graph index and so outlast the view. Buttons, arrow keys
 * and wheel change the axes through MoveRange, which also records each new range for OnBack.
 */
#include "signals/ui/SignalGraph.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/ViewFrameTitle.h"
#include "framework/ui/ViewRegistry.h"
#include "monitor/SignalGraphSampling.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"
#include "signals/ui/ConfigureSignalGraph.h"
#include "stats/ui/GraphFrame.h"
#include "stats/ui/GraphWnd.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 24;
// In axis units for one click or key press: seconds on the time axis, signal units on the value
// axis.
constexpr double kStep = 0.2;
// Used for the value axis alone.
constexpr double kWheelStep = 2.0;

SignalGraphSettings &Settings()
{
    return COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings;
}

const SignalGraphSignals &ConfigOf(int k)
{
    return TheApp().m_aSignalGraphConfig[k];
}

int ConfiguredCount(int k)
{
    // The stored count is used as a loop bound over the slots and is therefore forced into their
    // range.
    return std::clamp<int32_t>(ConfigOf(k).nSignalCount, 0, kSignalGraphSlots);
}

// The samples of history i, oldest first: once the history has wrapped, its oldest sample follows the one written
// last, not its first node.
template <typename Visit>
void WalkHistoryInTimeOrder(int i, Visit visit)
{
    const signal_graph::SignalSampleHistory &h = signal_graph::g_aSampleHistories[i];
    if (h.pFirst == nullptr || h.nCount <= 0)
        return;
    // nCount can exceed the length of the history, which is how a wrapped one is recognised; the
    // number of samples to visit is capped here.
    const int held = std::min(h.nCount, signal_graph::kHistoryLength);
    const signal_graph::SignalSample *start = h.pFirst;
    // Take a history of 4 nodes after 6 samples: the cursor is on node 2, the walk starts at node
    // 3 and visits samples 3, 4, 5 and 6.
    if (h.nCount > signal_graph::kHistoryLength) {
        const signal_graph::SignalSample *latest = signal_graph::g_apSampleCursor[i];
        start = latest != nullptr && latest->pNext != nullptr ? latest->pNext : h.pFirst;
    }
    const signal_graph::SignalSample *s = start;
    for (int n = 0; n < held && s != nullptr; ++n) {
        visit(*s);
        // At the end of the chain the walk goes on at the first node, so it works whether or not
        // the last node is linked back.
        s = s->pNext != nullptr ? s->pNext : h.pFirst;
    }
}

} // namespace

CSignalGraph::CSignalGraph(int graphIndex, QWidget *parent)
    : QWidget(parent), m_nGraphIndex(std::clamp(graphIndex, 0, kSignalGraphCount - 1)),
      m_pTimers(new platform::TimerHost(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(300, 200);
    static const char *const kTexts[kButtonCount] = {QT_TR_NOOP("Z--&Out"), QT_TR_NOOP("Z-- &In"), QT_TR_NOOP("&Up"),
                                                     QT_TR_NOOP("==>"),     QT_TR_NOOP("&Back"),   QT_TR_NOOP("<=="),
                                                     QT_TR_NOOP("&Down"),   QT_TR_NOOP("&Select")};
    for (int b = 0; b < kButtonCount; ++b) {
        m_apButtons[b] = new QPushButton(tr(kTexts[b]), this);
        m_apButtons[b]->setFixedSize(kButtonWidth, kButtonHeight);
        // The buttons take no focus, so the arrow keys keep working after a click.
        m_apButtons[b]->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_apButtons[kZoomOut], &QPushButton::clicked, this, &CSignalGraph::OnZoomOut);
    connect(m_apButtons[kZoomIn], &QPushButton::clicked, this, &CSignalGraph::OnZoomIn);
    connect(m_apButtons[kUp], &QPushButton::clicked, this, &CSignalGraph::OnUp);
    connect(m_apButtons[kRight], &QPushButton::clicked, this, &CSignalGraph::OnRight);
    connect(m_apButtons[kBack], &QPushButton::clicked, this, &CSignalGraph::OnBack);
    connect(m_apButtons[kLeft], &QPushButton::clicked, this, &CSignalGraph::OnLeft);
    connect(m_apButtons[kDown], &QPushButton::clicked, this, &CSignalGraph::OnDown);
    connect(m_apButtons[kSelect], &QPushButton::clicked, this, &CSignalGraph::OnSelect);
    connect(m_pTimers, &platform::TimerHost::timeout, this, &CSignalGraph::OnTimer);
    // The size is set first because OnInitialUpdate builds the graph's rectangle from width() and
    // height().
    resize(640, 420);
    OnInitialUpdate();
}

CSignalGraph::~CSignalGraph()
{
    OnDestroy();
}

void CSignalGraph::OnInitialUpdate()
{
    const int k = m_nGraphIndex;
    CTavorlinApp &app = TheApp();
    app.m_apSignalGraphView[k] = this;
    setWindowTitle(tr("Signal Graph %1").arg(k + 1));
    ResetSamples();
    SignalGraphSettings &s = Settings();
    // A live run begins at second 0 with a 12-second window; offline the stored time range is used
    // again.
    if (g_bOffline == 0) {
        s.m_adGraphXMin[k] = 0.0;
        s.m_adGraphXMax[k] = 12.0;
    }
    m_pGraph = new CGraphWnd(32, this);
    m_pGraph->Create(QStringLiteral("Graph Window"), QRect(0, 0, width(), std::max(1, height() - 35)), this,
                     kGraphControlId, true, 0);
    SetAxisTitles(4, 4, false);
    m_pGraph->installEventFilter(this);
    m_pGraph->SetAxisRange(s.m_adGraphXMin[k], s.m_adGraphXMax[k], s.m_adGraphYMin[k], s.m_adGraphYMax[k], false);
    // The opening range is recorded too, so that OnBack has it to return to.
    m_pGraph->SaveZoom(s.m_adGraphXMin[k], s.m_adGraphXMax[k], s.m_adGraphYMin[k], s.m_adGraphYMax[k]);
    // The curves must exist before samples are replayed, since ReplaySamples adds points by curve
    // number and stops at GraphCount.
    AddCurves();
    if (g_bOffline != 0)
        ReplaySamples();
    if (g_bOffline == 0)
        StartSamplingTimers();
    // Cleared before the state is handed to the graph; AddPoints widens the value axis itself
    // through TakeInValues.
    s.m_anGraphViewState[k] &= ~graph_view::kWidenOnAdd;
    m_pGraph->UpdateView(s.m_anGraphViewState[k], true);
    m_pGraph->ShowFrameParts(s.m_anGraphFrameParts[k]);
    LayOut();
}

void CSignalGraph::OnDestroy()
{
    // The destructor calls this as well. A second pass would read back the 0 to 12 time range set
    // by ApplyGraphSettings and store it over the user's own.
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    const int k = m_nGraphIndex;
    StopSamplingTimers();
    m_pGraph->SetFrameOption(-1);
    SignalGraphSettings &s = Settings();
    s.m_anGraphFrameParts[k] = 1;
    // The range and the curve settings are read before ApplyGraphSettings, which removes the
    // curves and resets the time axis.
    m_pGraph->GetAxisRange(&s.m_adGraphXMin[k], &s.m_adGraphXMax[k], &s.m_adGraphYMin[k], &s.m_adGraphYMax[k]);
    StoreGraphSettings();
    ApplyGraphSettings(ConfiguredCount(k));
    m_pGraph->ClearZoomHistory();
    CTavorlinApp &app = TheApp();
    // The entry is cleared only while it still points here, so a view registered later under the
    // same index keeps its place.
    if (app.m_apSignalGraphView[k] == this)
        app.m_apSignalGraphView[k] = nullptr;
}

void CSignalGraph::OnFrameReceived(uint32_t)
{
    // The 50 ms step reads the pending rows; nothing is done per frame.
}

void CSignalGraph::ResetSamples()
{
    m_dTime = 0.0;
    m_dSeconds = 0.0;
    m_nPointCount = 0;
    // A reference to the whole array, so its length is kept for the fill. The flags belong to this
    // graph, whereas the rows below are shared with the other graphs.
    uint32_t(&pending)[50] = Settings().m_abGraphRowPending[m_nGraphIndex];
    std::fill(std::begin(pending), std::end(pending), 0u);
    for (SignalGraphRow &row : TheApp().m_aSignalGraphRows)
        row.dLastValue = 0.0;
}

void CSignalGraph::SetTimeRange(double from, double to)
{
    // The value axis is read first so that it can be passed back unchanged.
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    m_pGraph->GetAxisRange(&xMin, &xMax, &yMin, &yMax);
    m_pGraph->SetAxisRange(from, to, yMin, yMax, true);
}

void CSignalGraph::ClearCurves()
{
    m_pGraph->ClearGraph(-1, true);
}

void CSignalGraph::StartSamplingTimers()
{
    // The definitions were loaded for this run: the rows are keyed to them once, not looked up per frame.
    signal_graph::KeyGraphRows();
    // The interval has to match the 0.05 s that OnTimer adds per tick.
    m_pTimers->SetTimer(kTimerSample, 50);
    m_pTimers->SetTimer(kTimerSecond, 1000);
}

void CSignalGraph::StopSamplingTimers()
{
    m_pTimers->KillTimer(kTimerSample);
    m_pTimers->KillTimer(kTimerSecond);
}

void CSignalGraph::StoreGraphSettings()
{
    const int k = m_nGraphIndex;
    SignalGraphSettings &s = Settings();
    for (int j = 0; j < ConfiguredCount(k); ++j) {
        // A number without a curve leaves the stored colour and visibility as they were.
        if (const CGraphProps *curve = m_pGraph->GetGraph(j)) {
            s.m_aclrGraphCurve[k][j] = curve->GetColor();
            s.m_abGraphCurveVisible[k][j] = curve->IsVisible() ? 1 : 0;
        }
    }
    s.m_anGraphViewState[k] = m_pGraph->GetViewState();
}

// The caller passes the number of curves now in the graph: when a selection of 5 signals becomes
// one of 2, curves 0 to 4 must all go.
void CSignalGraph::ApplyGraphSettings(int count)
{
    // Each curve by its number: a removed curve's slot stays free, the later ones keep theirs.
    for (int j = 0; j < count; ++j)
        m_pGraph->RemoveGraph(j, false);
    SetTimeRange(0.0, 12.0);
}

void CSignalGraph::AddCurves()
{
    const int k = m_nGraphIndex;
    const SignalGraphSettings &s = Settings();
    const SignalGraphSignals &config = ConfigOf(k);
    for (int j = 0; j < ConfiguredCount(k); ++j) {
        // Slot j is expected to become curve j, because the other methods use j both as slot and
        // as curve number.
        const int index = m_pGraph->AddGraph(s.m_aclrGraphCurve[k][j], config.aSlots[j].strSignalName, 1, 1, 0);
        if (CGraphProps *curve = m_pGraph->GetGraph(index))
            curve->SetVisible(s.m_abGraphCurveVisible[k][j] != 0);
    }
    m_pGraph->SetFrameOption(-1);
}

// Name, channel and protocol must all agree, so signals of the same name on channels 1 and 2 stay
// apart. Gives the first such row, or -1 when there is none.
int CSignalGraph::FirstBoundRow(int curve) const
{
    const GraphSignalSlot &slot = ConfigOf(m_nGraphIndex).aSlots[curve];
    const CTavorlinApp &app = TheApp();
    for (uint32_t i = 0; i < std::min<uint32_t>(app.m_nSignalRows, CTavorlinApp::kMaxSignalRows); ++i) {
        const SignalGraphRow &row = app.m_aSignalGraphRows[i];
        if (row.strName == slot.strSignalName && int32_t(row.nChannel) == slot.nChannelNo &&
            int32_t(row.nProtocolCode) == slot.nProtocolNo)
            return int(i);
    }
    return -1;
}

void CSignalGraph::ReplaySamples()
{
    const SignalGraphSignals &config = ConfigOf(m_nGraphIndex);
    const CTavorlinApp &app = TheApp();
    const uint32_t rows = std::min<uint32_t>(app.m_nSignalRows, CTavorlinApp::kMaxSignalRows);
    for (int j = 0; j < ConfiguredCount(m_nGraphIndex) && j < m_pGraph->GraphCount(); ++j) {
        const GraphSignalSlot &slot = config.aSlots[j];
        // Walks on after a match: the histories of all matching rows go into the curve, whereas
        // live sampling uses the first one.
        for (uint32_t i = 0; i < rows; ++i) {
            const SignalGraphRow &row = app.m_aSignalGraphRows[i];
            if (row.strName != slot.strSignalName || int32_t(row.nChannel) != slot.nChannelNo ||
                int32_t(row.nProtocolCode) != slot.nProtocolNo)
                continue;
            WalkHistoryInTimeOrder(int(i), [&](const signal_graph::SignalSample &sample) {
                m_pGraph->AddPoint(j, sample.dX, sample.dValue, false);
            });
        }
    }
    m_pGraph->SetFrameOption(1);
}

void CSignalGraph::TakeInValues(double low, double high, bool redraw)
{
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    m_pGraph->GetAxisRange(&xMin, &xMax, &yMin, &yMax);
    // The limits are sorted first, because the comparisons below need the lower one in bottom.
    const double bottom = std::min(yMin, yMax), top = std::max(yMin, yMax);
    // NaN and infinity are ignored, as neither could serve as an axis limit.
    if (!std::isfinite(low) || !std::isfinite(high) || (low >= bottom && high <= top))
        return;
    const double newBottom = std::min(bottom, low), newTop = std::max(top, high);
    // A twentieth of the new extent is added on the side that was exceeded: on an axis of 0 to 10
    // the value 15 gives a margin of 0.75 and a range of 0 to 15.75.
    const double spare = (newTop - newBottom) / 20.0;
    m_pGraph->SetAxisRange(xMin, xMax, low < bottom ? newBottom - spare : bottom, high > top ? newTop + spare : top,
                           redraw);
}

void CSignalGraph::OnTimer(unsigned id)
{
    // A tick that comes after the switch to offline draws nothing and sets the clock and last
    // values back to 0.
    if (g_bOffline != 0) {
        ResetSamples();
        return;
    }
    if (id == kTimerSample) {
        const CTavorlinApp &app = TheApp();
        uint32_t(&pending)[50] = Settings().m_abGraphRowPending[m_nGraphIndex];
        for (uint32_t i = 0; i < std::min<uint32_t>(app.m_nSignalRows, kSignalRowFrames); ++i) {
            if (pending[i] == 0)
                continue;
            const SignalRowFrame &f = g_aSignalRowFrames[i];
            signal_graph::UpdateSignalGraphValues(&f.nIdentifier, f.abData, &f.nLength, &f.nProtocol, &f.nChannel,
                                                  m_dTime);
            // Each arrival is taken in once. A row without a new frame still gets a point in
            // AddPoints, from the last value it holds.
            pending[i] = 0;
        }
        // Advanced after the frames were read and before the point is drawn: the first tick reads
        // at 0.00 and draws at 0.05.
        m_dTime += 0.05;
        AddPoints();
    } else if (id == kTimerSecond) {
        // The second is counted first and the next point falls on it: the first second's points are not drawn
        // over again and no point lags a second.
        m_dSeconds += 1.0;
        // Late ticks therefore do not add up: if 18 came in the first second, the time stands at
        // 0.90 and is moved to 1.00, and the next tick draws at 1.05.
        m_dTime = m_dSeconds;
        double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        m_pGraph->GetAxisRange(&xMin, &xMax, &yMin, &yMax);
        // The window scrolls once time passes its right edge: at second 13 a range of 0 to 12
        // becomes 1 to 13.
        if (m_dSeconds > xMax) {
            m_pGraph->SetAxisRange(xMin + 1.0, m_dSeconds, yMin, yMax, false);
            m_pGraph->SetFrameOption(9);
        }
    }
}

void CSignalGraph::AddPoints()
{
    const int curves = std::min(ConfiguredCount(m_nGraphIndex), m_pGraph->GraphCount());
    if (curves < 1)
        return;
    const uint32_t limit = Settings().m_nSignalGraphPoints;
    // Counts steps, not points per curve. With a limit of 100 the first 99 steps only add; from
    // the 100th on, each step first removes point 0 of each curve.
    if (m_nPointCount < limit)
        ++m_nPointCount;
    if (m_nPointCount >= limit)
        for (int j = 0; j < m_pGraph->GraphCount(); ++j)
            m_pGraph->RemovePoint(j, 0, false);
    for (int j = 0; j < curves; ++j) {
        // Looked up again at each step; a curve whose signal has no row gets no point.
        const int row = FirstBoundRow(j);
        if (row < 0)
            continue;
        // A value beyond the value axis widens it first: the curve never runs out of the pane.
        const double value = TheApp().m_aSignalGraphRows[row].dLastValue;
        // A hidden curve does not stretch the axis but still receives its points, so they are
        // there when it is shown again.
        if (const CGraphProps *curve = m_pGraph->GetGraph(j); curve != nullptr && curve->IsVisible())
            TakeInValues(value, value, true);
        m_pGraph->AddPoint(j, m_dTime, value, true);
    }
}

// Passes the limits to the change as r[0] and r[1] for time, r[2] and r[3] for value. A change
// that returns false leaves both the axes and the zoom history untouched.
template <typename Change>
void CSignalGraph::MoveRange(Change change)
{
    double r[4] = {};
    m_pGraph->GetAxisRange(&r[0], &r[1], &r[2], &r[3]);
    if (!change(r))
        return;
    m_pGraph->SetAxisRange(r[0], r[1], r[2], r[3], true);
    m_pGraph->SaveZoom(r[0], r[1], r[2], r[3]);
}

void CSignalGraph::OnUp()
{
    MoveRange([](double *r) {
        // Both limits move by the same step, so the extent stays: 0 to 10 becomes 0.2 to 10.2, and
        // the curve moves down in the pane.
        r[2] += kStep;
        r[3] += kStep;
        return true;
    });
}

void CSignalGraph::OnDown()
{
    MoveRange([](double *r) {
        r[2] -= kStep;
        r[3] -= kStep;
        return true;
    });
}

void CSignalGraph::OnRight()
{
    // In a live run the one-second timer moves the time axis, so stepping along it is left to
    // offline use.
    if (g_bOffline == 0)
        return;
    MoveRange([](double *r) {
        r[0] += kStep;
        r[1] += kStep;
        return true;
    });
}

void CSignalGraph::OnLeft()
{
    if (g_bOffline == 0)
        return;
    MoveRange([](double *r) {
        // No step is taken once the window starts at 0 or below; refusing also keeps an unchanged
        // range out of the zoom history.
        if (!(r[0] > 0.0))
            return false;
        r[0] -= kStep;
        r[1] -= kStep;
        return true;
    });
}

void CSignalGraph::OnZoomIn()
{
    MoveRange([](double *r) {
        // The lower limits stay and each upper one comes down by a step. An axis whose upper limit
        // would fall below its lower one is left alone while the other may still shrink.
        if (!(r[1] - kStep < r[0]))
            r[1] -= kStep;
        if (!(r[3] - kStep < r[2]))
            r[3] -= kStep;
        return true;
    });
}

void CSignalGraph::OnZoomOut()
{
    MoveRange([](double *r) {
        const double xMax = r[1] + kStep;
        const double yMax = r[3] + kStep;
        // Both axes are tested before either is changed, so they grow together or not at all.
        if (r[0] == xMax || r[2] == yMax)
            return false; // an axis without extent is never set
        r[1] = xMax;
        r[3] = yMax;
        return true;
    });
}

void CSignalGraph::OnWheel(int delta)
{
    // Only the sign of the delta counts; a fast turn in one event moves as far as a single notch.
    const double step = delta < 0 ? -kWheelStep : kWheelStep;
    MoveRange([step](double *r) {
        r[2] += step;
        r[3] += step;
        return true;
    });
}

void CSignalGraph::OnBack()
{
    double r[4] = {};
    // 0 means there is no range to go back to, and the axes stay as they are.
    if (m_pGraph->RestoreZoom(&r[0], &r[1], &r[2], &r[3]) == 0)
        return;
    if (g_bOffline != 0) {
        m_pGraph->SetAxisRange(r[0], r[1], r[2], r[3], true);
        return;
    }
    // Live, only the value limits are restored: an older time range would take the window away
    // from the running clock.
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    m_pGraph->GetAxisRange(&xMin, &xMax, &yMin, &yMax);
    m_pGraph->SetAxisRange(xMin, xMax, r[2], r[3], true);
}

void CSignalGraph::OnSelect()
{
    if (g_bOffline == 0)
        return;
    const int k = m_nGraphIndex;
    // Taken before the dialog runs, since the old curves must be removed by their own number and
    // not by that of the new selection.
    const int before = ConfiguredCount(k);
    CConfigureSignalGraph dlg(this);
    dlg.Fill(ConfigOf(k).aSlots, before, k);
    if (RunConfigureSignalGraph(dlg) != QDialog::Accepted)
        return;
    ApplyGraphSettings(before);
    // The flags are kept per slot and described the former signals, so a slot hidden earlier would
    // otherwise hide its new signal.
    std::fill(std::begin(Settings().m_abGraphCurveVisible[k]), std::end(Settings().m_abGraphCurveVisible[k]), 1u);
    AddCurves();
}

// Serves both the view and the graph window, whichever gets the key. Left and Right count as
// handled even in a live run, where they move nothing.
bool CSignalGraph::HandleKey(int key)
{
    switch (key) {
    case Qt::Key_Up: OnUp(); return true;
    case Qt::Key_Down: OnDown(); return true;
    case Qt::Key_Right: OnRight(); return true;
    case Qt::Key_Left: OnLeft(); return true;
    default: return false;
    }
}

bool CSignalGraph::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pGraph) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (HandleKey(key->key()))
                return true;
            if (key->key() == Qt::Key_F1) {
                COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("15"));
                return true;
            }
            break;
        }
        // Handled here and withheld from the graph window, so the wheel acts the same over the
        // graph as over the view.
        case QEvent::Wheel: wheelEvent(static_cast<QWheelEvent *>(event)); return true;
        // Only noted in passing; the graph window still gets its focus event.
        case QEvent::FocusIn: TakeActiveView(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CSignalGraph::keyPressEvent(QKeyEvent *event)
{
    if (HandleKey(event->key()))
        return;
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("15"));
        return;
    }
    QWidget::keyPressEvent(event);
}

void CSignalGraph::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta != 0)
        OnWheel(delta);
    // Accepted even without vertical movement, so the wheel does not reach a parent widget.
    event->accept();
}

void CSignalGraph::SetAxisTitles(int xPrecision, int yPrecision, bool redraw)
{
    m_pGraph->SetAxisProperties(tr("Time"), tr("Sec"), xPrecision, CGraphWnd::kAxisX, redraw);
    m_pGraph->SetAxisProperties(tr("Signal Value"), tr("Eng Units"), yPrecision, CGraphWnd::kAxisY, redraw);
}

void CSignalGraph::changeEvent(QEvent *event)
{
    // The axis captions are made of a title and a unit: a language switch gives both anew, each axis keeping the
    // precision it shows.
    if (event->type() == QEvent::LanguageChange && m_pGraph != nullptr)
        SetAxisTitles(m_pGraph->AxisFormat(CGraphWnd::kAxisX), m_pGraph->AxisFormat(CGraphWnd::kAxisY), true);
    QWidget::changeEvent(event);
}

void CSignalGraph::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    TakeActiveView();
    m_pGraph->GetGraphFrame()->setFocus();
}

void CSignalGraph::TakeActiveView()
{
    // The kind follows from the index: graph 0 is 15, graph 2 is 17. Kinds from 15 on, one per
    // graph, must stay free for these views.
    g_nActiveViewKind = uint32_t(15 + m_nGraphIndex);
    RetitleViewFrame(this, g_nActiveViewKind);
}

void CSignalGraph::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept(); // no menu on the view
}

void CSignalGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void CSignalGraph::LayOut()
{
    // A resize may arrive before the graph and the buttons exist.
    if (m_pGraph == nullptr || m_apButtons[kSelect] == nullptr)
        return;
    m_pGraph->setGeometry(0, 0, width(), std::max(1, height() - 30));
    // Bottom row, rightmost first: 1 "&Back", 2 "Z--&Out", 3 "Z-- &In", 4 "&Down", 5 "&Up", 6 "==>", 7 "<==",
    // 8 "&Select".
    static const Button kOrder[] = {kBack, kZoomOut, kZoomIn, kDown, kUp, kRight, kLeft, kSelect};
    for (int n = 1; n <= 8; ++n) {
        QPushButton *b = m_apButtons[kOrder[n - 1]];
        // Each place is one button plus 2 pixels further left: in a view of 640 by 420 the first
        // button stands at x 574, the eighth at x 112, all at y 394, below the graph that ends at
        // 390.
        b->move(width() - n * b->width() - 2 * n, height() - b->height() - 2);
    }
}

void RegisterSignalGraphViews()
{
    // The index is copied into each factory, which is called long after the loop; index 0 is
    // registered as "SignalGraph1".
    for (int k = 0; k < kSignalGraphCount; ++k)
        RegisterViewFactory(QStringLiteral("SignalGraph%1").arg(k + 1),
                            [k](CTavorlinDoc *) -> QWidget * { return new CSignalGraph(k); });
}
