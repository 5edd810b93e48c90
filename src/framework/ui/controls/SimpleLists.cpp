/*
 * Changes how standard Qt lists scroll, paint and take the mouse. The table turns each wheel event
 * into a single scroll bar step. For the multi-line list, InsertItem stores a colour under
 * kColourRole, and the delegate reads it back when painting and measures each item from its text.
 * Both sides must keep to that role.
 */
#include "framework/ui/controls/SimpleLists.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

CMouseWheelListCntrl::CMouseWheelListCntrl(QWidget *parent) : QTableWidget(parent)
{
    // Makes one scroll bar step equal one row, which wheelEvent relies on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

void CMouseWheelListCntrl::wheelEvent(QWheelEvent *e)
{
    // One line per message, whatever the size of the turn.
    const int delta = e->angleDelta().y();
    // A delta of 120 steps up and -120 steps down; 0, as from a purely sideways turn, also takes
    // the downward branch.
    verticalScrollBar()->triggerAction(delta <= 0 ? QAbstractSlider::SliderSingleStepAdd
                                                  : QAbstractSlider::SliderSingleStepSub);
    // Accepted even at either end of the list, so the turn does not scroll a parent.
    e->accept();
}

namespace {
class MultiLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        // Line breaks only where the text has them; no word wrapping.
        const QRect r =
            option.fontMetrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
        return QSize(r.width(), r.height());
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The view uses one painter for all items, so the pen set here must not carry over to the
        // next.
        painter->save();
        const QString text = index.data(Qt::DisplayRole).toString();
        // The highlight replaces the item's own colour; selection by keyboard or by program can
        // still lead here.
        if (option.state & QStyle::State_Selected) {
            painter->fillRect(option.rect, option.palette.color(QPalette::Highlight));
            painter->setPen(option.palette.color(QPalette::HighlightedText));
        } else {
            // An item added without InsertItem has no colour stored and reads as 0.
            const platform::ColorRef c = platform::ColorRef(index.data(CMultiLineListBox::kColourRole).toUInt());
            painter->fillRect(option.rect, platform::ToQColor(c));
            painter->setPen(option.palette.color(QPalette::Text));
        }
        // Same alignment and extent as in sizeHint, so the lines fall where they were measured.
        painter->drawText(option.rect.topLeft().x(), option.rect.topLeft().y(), 100000, 100000,
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        painter->restore();
    }
};
} // namespace

CMultiLineListBox::CMultiLineListBox(QWidget *parent) : QListWidget(parent)
{
    // setItemDelegate does not take ownership; the parent passed here frees the delegate.
    setItemDelegate(new MultiLineDelegate(this));
    // Heights differ with the number of lines, so each item must be measured.
    setUniformItemSizes(false);
}

int CMultiLineListBox::InsertItem(const QString &text, platform::ColorRef colour, int position)
{
    // With 3 items, -1 and 3 both append, 0 to 2 insert before that row, and -2 or 4 is refused.
    if (position < -1 || position > count())
        return -1;
    const int row = position == -1 ? count() : position;
    auto *it = new QListWidgetItem(text);
    // Set before insertion, so the item is complete when the list takes ownership of it.
    it->setData(kColourRole, QVariant::fromValue<uint>(colour));
    insertItem(row, it);
    // Success is 0, not the new row.
    return 0;
}

// Items are never selected with the mouse: no button press, double-click or drag takes the standard handling
// (the view would select on any button, and on a drag even after a refused press).
void CMultiLineListBox::mousePressEvent(QMouseEvent *e)
{
    e->accept();
}

void CMultiLineListBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    e->accept();
}

void CMultiLineListBox::mouseMoveEvent(QMouseEvent *e)
{
    // Moves with no button held still reach the base class, so hovering works as usual.
    if (e->buttons() != Qt::NoButton) {
        e->accept();
        return;
    }
    QListWidget::mouseMoveEvent(e);
}
