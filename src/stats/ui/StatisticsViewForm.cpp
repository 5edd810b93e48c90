#include "stats/ui/StatisticsViewForm.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "app/ui/DocTemplate.h"
#include "app/VXDevice.h"
#include "app/MonitoringFlags.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <cstdlib>

namespace {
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
} // namespace

CStatisticsViewForm::CStatisticsViewForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CStatisticsView"));
    m_pTimers = new platform::TimerHost(this);
    CTavorlinApp &app = TheApp();
    // The rows of the channels enabled now (the view may be opened by a configuration load, not its command).
    app.LayoutStatisticsRows();
    const StatisticsLayout &layout = app.m_StatisticsLayout;
    m_nColumns = int(std::min<uint32_t>(layout.nRowCount, 12));

    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    auto *labels = new QWidget(this);
    auto *labelColumn = new QVBoxLayout(labels);
    labelColumn->setContentsMargins(0, 18, 0, 0);
    for (int r = 0; r < StatRowCount; ++r)
        labelColumn->addWidget(new QLabel(tr(kRowTexts[r]), labels));
    grid->addWidget(labels, 0, 0, Qt::AlignTop);
    for (int c = 0; c < m_nColumns; ++c) {
        auto *box = new QGroupBox(QStringLiteral("CH#%1").arg(c + 1), this);
        auto *column = new QVBoxLayout(box);
        for (int r = 0; r < StatRowCount; ++r) {
            auto *cell = new QLineEdit(box);
            cell->setReadOnly(true);
            cell->setAlignment(Qt::AlignRight);
            cell->setMaximumWidth(72);
            m_apCells[r][c] = cell;
            column->addWidget(cell);
        }
        grid->addWidget(box, 0, c + 1, Qt::AlignTop);
    }

    // The reports the device link is to expect per request: one per enabled channel.
    uint32_t expected = 0;
    for (int c = 0; c < 12; ++c)
        expected += (app.m_nChannelMask >> c) & 1u;
    app.m_nBlmReportsExpected = expected;
    g_pStatisticsView = this;
    // Opened while monitoring runs (also the reopening of Monitoring Start): refreshing at once.
    if (g_bOffline == 0)
        StartRefreshTimer(RefreshPeriodMs());
}

CStatisticsViewForm::~CStatisticsViewForm()
{
    m_pTimers->KillAllTimers();
    if (g_pStatisticsView == this)
        g_pStatisticsView = nullptr;
}

void CStatisticsViewForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        frame->adjustSize();
        frame->setFixedSize(frame->sizeHint());
    }
}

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

void CStatisticsViewForm::StartRefreshTimer(int ms)
{
    m_pTimers->SetTimer(kTimerStatisticsRefresh, ms, [this](unsigned) { OnRefreshTimer(); });
}

void CStatisticsViewForm::KillRefreshTimer()
{
    m_pTimers->KillTimer(kTimerStatisticsRefresh);
}

void CStatisticsViewForm::OnRefreshTimer()
{
    if (g_bOffline != 0 || g_pVXDevice == nullptr)
        return;
    CTavorlinApp &app = TheApp();
    app.m_bBlmReportPending = 1;
    app.m_nBlmReportsOutstanding = app.m_nBlmReportsExpected;
    for (int channel = 1; channel <= 12; ++channel)
        if ((app.m_nChannelMask & (1u << (channel - 1))) != 0)
            g_pVXDevice->RequestBlmReport(channel);
}

int CStatisticsViewForm::RefreshPeriodMs()
{
    const QString text = platform::GetPrivateProfileString(
        QStringLiteral("STATISTICSVIEW"), QStringLiteral("UPDATEINTERVAL"), QStringLiteral("1"), 4, AppIniFilePath());
    return std::atoi(text.toLatin1().constData()) * 1000;
}

void RegisterStatisticsView()
{
    RegisterViewFactory(QStringLiteral("StatisticsView"), [](CTavorlinDoc *) { return new CStatisticsViewForm; });
}
