/*
 * Shows the bus statistics as a grid of read-only cells, one column per channel, whose values come
 * in from outside through SetCellText. The constructor fixes the number of columns and builds them
 * hidden; a short layout timer then names and shows them, fits the frame, asks for the first
 * reports and starts the refresh timer. Each refresh asks for reports again and writes a log row.
 * While it exists, the view is published in g_pStatisticsView.
 */
#include "stats/ui/StatisticsViewForm.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/ViewRegistry.h"
#include "framework/ui/controls/FloatEdit.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/MonitoringTimers.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"
#include "device/sinks/StatisticsColumns.h"
#include "stats/StatisticsRequests.h"
#include "stats/ui/ConfigureStatistics.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {
// Indexed by row number, so the order must follow the StatisticsRow values.
const char *const kRowTexts[StatRowCount] = {
    QT_TRANSLATE_NOOP("CStatisticsViewForm", "Average Bus Load %"),
    QT_TRANSLATE_NOOP("CStatisticsViewForm", "Peak Load %"),
    QT_TRANSLATE_NOOP("CStatisticsViewForm", "Transmitted Frames"),
    QT_TRANSLATE_NOOP("CStatisticsViewForm", "Received Frames"),
    QT_TRANSLATE_NOOP("CStatisticsViewForm", "Transmitted Frames Lost"),
    QT_TRANSLATE_NOOP("CStatisticsViewForm", "Received Frames Lost"),
    QT_TRANSLATE_NOOP("CStatisticsViewForm", "Transmitted Frames Error Count"),
    QT_TRANSLATE_NOOP("CStatisticsViewForm", "Received Frames Error Count"),
};
// Attached to the menu actions as data; the actions themselves run through the lambdas connected
// in the constructor.
constexpr int kMenuLogFile = 33127;
constexpr int kMenuReset = 33129;

// A button of a given size that grows where its text (a longer translation) needs more: the width it asks its
// layout for is the given one or, when larger, the text's width and the style's room around it.
class CAtLeastButton : public QPushButton {
public:
    CAtLeastButton(const QString &text, QSize least, QWidget *parent) : QPushButton(text, parent), m_least(least)
    {
        // The fixed policy makes the layout use sizeHint exactly, neither stretching nor squeezing
        // the button.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        option.rect = QRect(QPoint(0, 0), m_least);
        // The style's frame and margins around the text, as a button of the given size leaves them.
        const int around =
            m_least.width() - style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
        QString shown = text();
        // Measures the text as it is drawn: "&Reset" counts as "Reset" and "A && B" as "A & B".
        // The doubled ampersands are parked as \x01 first, since removing the single ones would
        // delete them too.
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        shown.remove(QLatin1Char('&'));
        shown.replace(QStringLiteral("\x01"), QStringLiteral("&"));
        return QSize(std::max(m_least.width(), fontMetrics().horizontalAdvance(shown) + around), m_least.height());
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QSize m_least;
};
} // namespace

CStatisticsViewForm::CStatisticsViewForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CStatisticsView"));
    m_pTimers = new platform::TimerHost(this);
    CTavorlinApp &app = TheApp();
    // This timer belongs to the main host, not to m_pTimers, so the destructor's KillAllTimers
    // does not cover it.
    platform::TimerHost::Main().SetTimer(TIMER_START_GUARD, 500, &CTavorlinAppCore::OnStartupGuardTimer);
    // The columns of the channels enabled now (the view may be opened by a configuration load, not its command).
    app.LayoutStatisticsRows();
    m_nColumns = int(std::min<uint32_t>(app.m_StatisticsLayout.nRowCount, 12));

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_pReset = new CAtLeastButton(tr("&Reset"), QSize(60, 20), this);
    // Alt+R is the main frame's key for this button (it acts while the view is active); a mnemonic of the
    // button's own would make the key ambiguous.
    m_pReset->setShortcut(QKeySequence());
    top->addWidget(m_pReset);
    top->addWidget(new QLabel(tr("Log File"), this));
    m_pLogFile = new QLineEdit(this);
    m_pLogFile->setReadOnly(true);
    top->addWidget(m_pLogFile, 1);
    outer->addLayout(top);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    // Each label is as high as a cell and the label column is moved down to the first cell when the columns are
    // shown (FitFrame), so that every label stands level with its row of cells.
    auto *labels = new QWidget(this);
    m_pLabelColumn = new QVBoxLayout(labels);
    m_pLabelColumn->setContentsMargins(0, 18, 0, 0);
    // A temporary edit made only to measure its height; it is gone again at the end of the
    // statement. Labels and cells share this height.
    const int cellHeight = CFloatEdit(this).sizeHint().height();
    for (int r = 0; r < StatRowCount; ++r) {
        auto *label = new QLabel(tr(kRowTexts[r]), labels);
        label->setFixedHeight(cellHeight);
        m_apLabels[r] = label;
        m_pLabelColumn->addWidget(label);
    }
    grid->addWidget(labels, 0, 0, Qt::AlignTop);
    for (int c = 0; c < m_nColumns; ++c) {
        // A provisional title; OnLayoutTimer replaces it with the channel's name.
        auto *box = new QGroupBox(QStringLiteral("CH#%1").arg(c + 1), this);
        auto *column = new QVBoxLayout(box);
        // With equal spacing and equal heights, aligning the first row in FitFrame aligns all the
        // others.
        column->setSpacing(m_pLabelColumn->spacing());
        for (int r = 0; r < StatRowCount; ++r) {
            auto *cell = new CFloatEdit(box);
            cell->setReadOnly(true);
            cell->setAlignment(Qt::AlignRight);
            cell->setMaximumWidth(72);
            cell->setFixedHeight(cellHeight);
            m_apCells[r][c] = cell;
            column->addWidget(cell);
        }
        box->hide(); // until the layout tick shows it
        m_apColumns[c] = box;
        grid->addWidget(box, 0, c + 1, Qt::AlignTop);
    }
    outer->addLayout(grid);

    m_pMenu = new QMenu(tr("Statistics Menu"), this);
    QAction *logFile = m_pMenu->addAction(tr("Log File"));
    logFile->setData(kMenuLogFile);
    QAction *reset = m_pMenu->addAction(tr("Reset"));
    reset->setData(kMenuReset);
    connect(logFile, &QAction::triggered, this, [this] { OnLogFile(); });
    connect(reset, &QAction::triggered, this, [this] { OnReset(); });
    connect(m_pReset, &QPushButton::clicked, this, [this] { OnReset(); });

    g_pStatisticsView = this;
    g_bStatisticsViewClosed = 0;
    // A new view counts from the reports it asks for itself.
    app.m_bResetBusStatistics = 0;
    COzmSFPMgr::GetInstance()->AppendStatusMessage(QString());
    // Put off to the event loop because the factory creates the view without a parent: FitFrame
    // can size the frame only once the view has been placed in one.
    m_pTimers->SetTimer(kTimerLayout, 1, [this](unsigned) { OnLayoutTimer(); });

    // Set before Start, so that the path field is already connected when logging begins.
    m_Log.showPath = [this](const QString &text) { m_pLogFile->setText(text); };
    m_pLogFile->setText(StatisticsLogName().trimmed());
    m_Log.Start();
}

CStatisticsViewForm::~CStatisticsViewForm()
{
    m_pTimers->KillAllTimers();
    // Clears the global only if it still points here; a view opened later may have replaced it.
    if (g_pStatisticsView == this) {
        g_pStatisticsView = nullptr;
        g_bStatisticsViewClosed = 1;
    }
}

void CStatisticsViewForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FitFrame();
}

// Lines the row labels up with the first shown column, then fixes the frame at the size its
// contents need. Runs on every show and after the layout tick. Without an MDI frame as parent,
// only the labels are adjusted.
void CStatisticsViewForm::FitFrame()
{
    // The frame takes the size the shown columns need and keeps it: fixed at the opening, before the layout tick
    // shows the channels' columns, it would squeeze them and cut the row labels.
    for (int c = 0; c < m_nColumns; ++c) {
        if (m_apColumns[c]->isHidden())
            continue;
        // Positions are valid only after the pending layouts have been carried out, the column's
        // own first and then the form's.
        m_apColumns[c]->layout()->activate();
        layout()->activate();
        // With a top margin of 18, a first cell at y = 61 and a first label at y = 55, the offset
        // is 6 and the margin becomes 24. Once that is laid out the offset is 0, so repeated calls
        // do not add up.
        const int offset = m_apCells[0][c]->mapTo(this, QPoint(0, 0)).y() - m_apLabels[0]->mapTo(this, QPoint(0, 0)).y();
        QMargins margins = m_pLabelColumn->contentsMargins();
        margins.setTop(std::max(0, margins.top() + offset));
        m_pLabelColumn->setContentsMargins(margins);
        break;
    }
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // The limits of an earlier setFixedSize have to be lifted first, or the frame could not
        // take a new size.
        frame->setMinimumSize(0, 0);
        frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        frame->adjustSize();
        frame->setFixedSize(frame->sizeHint());
    }
}

void CStatisticsViewForm::contextMenuEvent(QContextMenuEvent *event)
{
    m_pMenu->popup(event->globalPos());
}

void CStatisticsViewForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("14"));
        return;
    }
    QWidget::keyPressEvent(event);
}

// Rows count from 0, columns from 1. Anything outside the columns built is ignored, so a value for
// a channel without a column does no harm to the others.
void CStatisticsViewForm::SetCellText(StatisticsRow row, int column, const QString &text)
{
    if (row < 0 || row >= StatRowCount || column < 1 || column > m_nColumns)
        return;
    m_apCells[row][column - 1]->setText(text);
}

QString CStatisticsViewForm::CellText(StatisticsRow row, int column) const
{
    if (row < 0 || row >= StatRowCount || column < 1 || column > m_nColumns)
        return QString();
    return m_apCells[row][column - 1]->text();
}

QString CStatisticsViewForm::ColumnHead(int column) const
{
    return column >= 1 && column <= m_nColumns ? m_apColumns[column - 1]->title() : QString();
}

bool CStatisticsViewForm::ColumnShown(int column) const
{
    // isHidden tells whether the column itself was hidden, so a shown column counts even while the
    // whole form is not on screen.
    return column >= 1 && column <= m_nColumns && !m_apColumns[column - 1]->isHidden();
}

QString CStatisticsViewForm::LogFileText() const
{
    return m_pLogFile->text();
}

void CStatisticsViewForm::StartRefreshTimer(int ms)
{
    m_pTimers->SetTimer(kTimerStatisticsRefresh, ms, [this](unsigned) { OnRefreshTimer(); });
}

void CStatisticsViewForm::KillRefreshTimer()
{
    m_pTimers->KillTimer(kTimerStatisticsRefresh);
}

// Runs once. c is the channel number and k the next free column, so the shown channels close up to
// the left: with channels 1, 2 and 4 enabled and no column for the card type of channel 2, columns
// 1 and 2 show channels 1 and 4. Columns left over stay hidden.
void CStatisticsViewForm::OnLayoutTimer()
{
    m_pTimers->KillTimer(kTimerLayout);
    CTavorlinApp &app = TheApp();
    m_nChannelFlags = app.m_nChannelMask & 0xFFFu;
    int k = 0;
    for (int c = 1; c <= 12 && k < m_nColumns; ++c) {
        if (((m_nChannelFlags >> (c - 1)) & 1u) == 0 || StatisticsCardHasNoColumn(app.m_astrCardTypeName[c - 1]))
            continue;
        m_apColumns[k]->setTitle(g_astrChannelNames[c - 1]);
        m_apColumns[k]->show();
        ++k;
    }
    FitFrame();
    // Gets the full 12-bit mask, including enabled channels that were given no column.
    RequestColumnReports(m_nChannelFlags);
    StartRefreshTimer(int(TheAppFrame().m_nStatisticsInterval * 1000));
}

void CStatisticsViewForm::OnRefreshTimer()
{
    // Stops further ticks only; the current one still asks for reports and writes its log row.
    if (g_bOffline != 0)
        KillRefreshTimer();
    TheApp().m_bResetBusStatistics = 0;
    RequestColumnReports(m_nChannelFlags);
    m_Log.WriteRow(TheAppFrame().m_nStatisticsInterval);
}

void CStatisticsViewForm::OnReset()
{
    ResetStatistics();
}

void CStatisticsViewForm::OnLogFile()
{
    CConfigureStatistics dialog(this);
    // The log takes up the settings only when the dialog is accepted; cancelling leaves it running
    // as before.
    if (dialog.exec() == QDialog::Accepted)
        m_Log.AfterConfigureOk();
}

int CStatisticsViewForm::RefreshPeriodMs()
{
    const QString text = platform::GetPrivateProfileString(
        QStringLiteral("STATISTICSVIEW"), QStringLiteral("UPDATEINTERVAL"), QStringLiteral("1"), 4, AppIniFilePath());
    // The setting is in seconds: "5" gives 5000, and a missing entry falls back to "1" and gives
    // 1000. A text that does not begin with a number gives 0.
    return std::atoi(text.toLatin1().constData()) * 1000;
}

void RegisterStatisticsView()
{
    RegisterViewFactory(QStringLiteral("StatisticsView"), [](CTavorlinDoc *) { return new CStatisticsViewForm; });
}
