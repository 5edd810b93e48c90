#include "filters/ui/FilterConfigBtn.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

namespace {

CFilterConfigBtn::MenuTracker &Tracker()
{
    static CFilterConfigBtn::MenuTracker tracker;
    return tracker;
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("CFilterConfigBtn", text);
}

} // namespace

CFilterConfigBtn::CFilterConfigBtn(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    connect(this, &QPushButton::clicked, this, [this] { OnClicked(); });
}

CFilterConfigBtn::~CFilterConfigBtn() = default;

void CFilterConfigBtn::SetMenuTracker(MenuTracker tracker)
{
    Tracker() = std::move(tracker);
}

void CFilterConfigBtn::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QPushButton::mouseReleaseEvent(event);
        return;
    }
    // Every release that reaches the button opens the menu, also outside the pressed button; only then does
    // the release get its usual handling.
    ShowMenu(event->globalPosition().toPoint());
    m_bReleasing = true;
    QPushButton::mouseReleaseEvent(event);
    m_bReleasing = false;
}

void CFilterConfigBtn::OnClicked()
{
    if (m_bReleasing)
        return; // the mouse's own menu has run
    ShowMenu(mapToGlobal(QPoint(0, 0)) + QPoint(20, 15));
}

void CFilterConfigBtn::ShowMenu(const QPoint &screenPoint)
{
    // A menu of its own for every press: nothing is kept from one press to the next.
    QMenu menu(Tr("Filter Config"), this);
    QAction *frame = menu.addAction(Tr("&Frame Filter"));
    QAction *engVal = menu.addAction(Tr("Fil&ter On Engineering Value"));
    QAction *chosen = Tracker() ? Tracker()(&menu, screenPoint) : menu.exec(screenPoint);
    if (chosen == frame)
        emit commandChosen(kFrameFilterCommand);
    else if (chosen == engVal)
        emit commandChosen(kEngValFilterCommand);
}
