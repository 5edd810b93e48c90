/*
 * Works out how wide a table column must be to show its header and sample cells whole, and widens
 * columns that fall short. FittedColumnWidth gives a starting width from the scaled given width,
 * while WidenUnreadableColumns corrects a list already on screen. Both take the larger of the
 * header's and the samples' needs. KeepColumnsReadable attaches a watcher that repeats the
 * correction after header or language changes.
 */
#include "framework/ui/controls/ListColumnWidths.h"

#include "framework/controls/ColumnWidthRules.h"
#include "framework/ui/controls/OzmDialog.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace framework {
namespace {

QChar WidestOf(const QFontMetrics &fm, QLatin1StringView chars)
{
    QChar widest = QLatin1Char('0');
    // Starting below zero lets the first character win even at width 0; on a tie the earlier one
    // stays.
    int best = -1;
    for (QChar c : chars) {
        const int w = fm.horizontalAdvance(c);
        if (w > best) {
            best = w;
            widest = c;
        }
    }
    return widest;
}

// Watches one list for header text changes and widens its columns once the new texts are in.
class ColumnReadabilityKeeper : public QObject {
public:
    ColumnReadabilityKeeper(QTableView *list, QList<GivenColumn> columns)
        : QObject(list), m_pList(list), m_Columns(std::move(columns))
    {
        list->installEventFilter(this);
        // Only the model the list has at this moment is connected, so the model must be set before
        // the keeper is made.
        if (QAbstractItemModel *model = list->model())
            connect(model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int, int) {
                if (o == Qt::Horizontal)
                    Schedule();
            });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The views retranslate their headers on the same language change event: the widths follow after.
        if (watched == m_pList && event->type() == QEvent::LanguageChange)
            Schedule();
        return QObject::eventFilter(watched, event);
    }

private:
    void Schedule()
    {
        // Retranslating a header sends one signal per changed column; the flag folds such a burst
        // into a single pass.
        if (m_bScheduled)
            return;
        m_bScheduled = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the work, so that a change arriving during it can schedule
                // another pass.
                m_bScheduled = false;
                if (m_pList)
                    WidenUnreadableColumns(m_pList, m_Columns);
            },
            Qt::QueuedConnection);
    }

    QPointer<QTableView> m_pList;
    QList<GivenColumn> m_Columns;
    bool m_bScheduled = false;
};

} // namespace

int ListBaseUnitX(const QTableView *list)
{
    // The dialogs' base units stand for the lists' too, an override included.
    const QSize overridden = COzmDialog::OverriddenBaseUnits();
    // A width of 0 means no override is set, and the list's own font decides.
    if (overridden.width() > 0)
        return overridden.width();
    return DialogBaseUnitsOfFont(list->font()).width();
}

int HeaderTextWidth(const QTableView *list, int column)
{
    const QHeaderView *header = list->horizontalHeader();
    if (list->model() == nullptr || column < 0 || column >= header->count())
        return 0;
    // A blank header asks for no room, although the header's own hint would still count its
    // margins.
    if (list->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().trimmed().isEmpty())
        return 0;
    // The header's own measure of its text with its margins; a hidden section reports 0, so unhide it in thought.
    const int hint = header->sectionSizeHint(column);
    if (hint > 0)
        return hint;
    const QString text = list->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Fallback when there is no hint: a text of 40 pixels with a margin of 4 gives 40 + 4 * 4 =
    // 56.
    return header->fontMetrics().horizontalAdvance(text) + 4 * margin;
}

int CellTextWidth(const QTableView *list, const QString &sample)
{
    const QFontMetrics fm(list->font());
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = fm;
    // The style counts the text only when this feature is set; without it the sample would not
    // affect the result.
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = ExpandSample(sample, WidestOf(fm, QLatin1StringView("0123456789")),
                               WidestOf(fm, QLatin1StringView("0123456789ABCDEF")));
    const QSize size = list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), list);
    // A grid takes one pixel of every cell.
    return size.width() + (list->showGrid() ? 1 : 0);
}

int FittedColumnWidth(const QTableView *list, int column, const GivenColumn &given)
{
    // Zero or less is handed back unchanged, so a header text cannot make a hidden column appear.
    if (given.width <= 0)
        return given.width;
    int width = ScaleGivenWidth(given.width, ListBaseUnitX(list));
    width = std::max(width, HeaderTextWidth(list, column));
    // The largest need wins: scaled width 60, header 72 and samples of 55 and 80 give 80.
    for (const QString &sample : given.samples)
        width = std::max(width, CellTextWidth(list, sample));
    return width;
}

void WidenUnreadableColumns(QTableView *list, const QList<GivenColumn> &columns)
{
    for (int c = 0; c < int(columns.size()); ++c) {
        // The position in the list is the column number. A column now at width 0 is left alone
        // even if its given width was positive.
        if (columns[c].width <= 0 || list->isColumnHidden(c) || list->columnWidth(c) <= 0)
            continue;
        int need = HeaderTextWidth(list, c);
        for (const QString &sample : columns[c].samples)
            need = std::max(need, CellTextWidth(list, sample));
        // A need of 64 turns a width of 50 into 64 but leaves 100 as it is, so a wider column
        // chosen by the user survives.
        if (list->columnWidth(c) < need)
            list->setColumnWidth(c, need);
    }
}

void KeepColumnsReadable(QTableView *list, const QList<GivenColumn> &columns)
{
    new ColumnReadabilityKeeper(list, columns);
}

} // namespace framework
