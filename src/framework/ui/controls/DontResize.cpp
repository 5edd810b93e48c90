/*
 * Shows a table that shields some header columns from the mouse and turns clicks in its first five
 * columns into an addressing choice. A click first updates the marks in columns 3 and 4, then
 * passes the value on through callbacks shared by all instances. Until those callbacks are
 * installed, or after a reset of the program's globals, a click changes only the table's texts.
 */
#include "framework/ui/controls/DontResize.h"

#include "platform/ProgramGlobals.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {
// Being local to a function, the link is built on first use, so it does not depend on the order in
// which static objects are initialised.
DiagAddressingLink &Link()
{
    static DiagAddressingLink link;
    return link;
}
void ResetDontResizeGlobals()
{
    Link() = DiagAddressingLink();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetDontResizeGlobals);
} // namespace

CDontResize::CDontResize(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->viewport()->installEventFilter(this);
    // A new table has no columns yet, and a resize mode can be set only for a section that exists,
    // so the protection is applied again whenever the count changes.
    connect(horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this] { ProtectColumns(); });
}

void CDontResize::SetDiagAddressingLink(const DiagAddressingLink &link)
{
    Link() = link;
}

void CDontResize::ProtectColumns()
{
    QHeaderView *h = horizontalHeader();
    // With seven columns only 5 and 6 are fixed; the count check stops the loop there.
    for (int c = 5; c <= 8 && c < h->count(); ++c)
        h->setSectionResizeMode(c, QHeaderView::Fixed);
}

bool CDontResize::HeaderTakesPress(const QPoint &pos) const
{
    const QHeaderView *h = horizontalHeader();
    const int section = h->logicalIndexAt(pos);
    if (section >= 6 && section <= 8)
        return false;
    // The divider at the right edge of column 5 cannot be dragged.
    if (section == 5 || section == 6) {
        // If column 5 starts at 400 and is 80 wide, its edge is 480; with a grip margin of 4,
        // presses from 475 on are refused, while the rest of column 5 still reacts.
        const int edge = h->sectionViewportPosition(5) + h->sectionSize(5);
        if (std::abs(pos.x() - edge) <= h->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, h) + 1)
            return false;
    }
    return true;
}

bool CDontResize::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == horizontalHeader()->viewport()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        // Moves are filtered as well, so the header shows no resize cursor where a press would be
        // refused.
        case QEvent::MouseMove: {
            auto *me = static_cast<QMouseEvent *>(e);
            if (!HeaderTakesPress(me->position().toPoint()))
                return true;
            break;
        }
        default: break;
        }
    }
    return QTableWidget::eventFilter(watched, e);
}

void CDontResize::mousePressEvent(QMouseEvent *e)
{
    // The addressing is applied before the base class handles the press, so code reacting to the
    // selection change already finds the new marks.
    if (m_bEnableClick) {
        const QModelIndex index = indexAt(e->position().toPoint());
        if (index.isValid())
            ApplyAddressing(index.row(), index.column());
    }
    QTableWidget::mousePressEvent(e);
}

void CDontResize::ApplyAddressing(int row, int column)
{
    if (column < 0 || column > 4)
        return;
    auto text = [this, row](int c) {
        const QTableWidgetItem *it = item(row, c);
        return it ? it->text() : QString();
    };
    const framework::AddressingClick click = framework::LaunchAddressingClick(column, text(3), text(4));
    // A negative value means the click changes nothing. Returning here also keeps the casts to
    // unsigned below from turning it into a huge number.
    if (click.value < 0)
        return;
    auto set = [this, row](int c, const QString &t) {
        if (QTableWidgetItem *it = item(row, c))
            it->setText(t);
        else
            setItem(row, c, new QTableWidgetItem(t));
    };
    // Writing only changed texts avoids change signals for cells that stay as they are.
    if (click.column3 != text(3))
        set(3, click.column3);
    if (click.column4 != text(4))
        set(4, click.column4);
    const DiagAddressingLink &link = Link();
    if (link.setCurrentAddressing)
        link.setCurrentAddressing(uint32_t(click.value));
    // Calling an empty std::function throws, so all three are tested before the loop uses them.
    if (!link.protocolMode || !link.diagProtocol || !link.setServicePhysical)
        return;
    // The row number itself selects the services, so the table's rows must keep the order
    // LaunchRowServices expects.
    for (const framework::DiagServiceRef &s :
         framework::LaunchRowServices(link.protocolMode(), link.diagProtocol(), row))
        link.setServicePhysical(s, uint32_t(click.value));
}
