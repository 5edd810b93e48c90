#include "framework/ui/controls/LinComboListCtrl.h"

#include "framework/controls/ListRules.h"
#include "framework/ui/controls/LinInPlaceEditors.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

CLinComboListCtrl::CLinComboListCtrl(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    // Scrolling ends an open edit first.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this] { TakeFocusBeforeScroll(); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { TakeFocusBeforeScroll(); });
}

CLinComboListCtrl::~CLinComboListCtrl()
{
    CLinInPlaceEdit::DeleteInstance();
    CLinInPlaceCombo::DeleteInstance();
}

void CLinComboListCtrl::TakeFocusBeforeScroll()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != this)
        setFocus(Qt::OtherFocusReason);
}

void CLinComboListCtrl::SetColumnReadOnly(int column, bool readOnly)
{
    if (readOnly) {
        if (!m_readOnlyColumns.contains(column))
            m_readOnlyColumns.append(column);
    } else {
        m_readOnlyColumns.removeAll(column);
    }
}

QString CLinComboListCtrl::CellText(int row, int column) const
{
    const QTableWidgetItem *it = item(row, column);
    return it ? it->text() : QString();
}

void CLinComboListCtrl::SetCellText(int row, int column, const QString &text)
{
    if (QTableWidgetItem *it = item(row, column))
        it->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

void CLinComboListCtrl::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    const int row = rowAt(pos.y());
    QList<int> widths;
    for (int c = 0; c < columnCount(); ++c)
        widths << columnWidth(c);
    // The row's left edge lies at the scrolled-away part of the columns.
    const int column = row < 0 ? -1 : framework::ColumnAtOffset(widths, pos.x() + horizontalOffset());
    if (row < 0 || column < 0)
        return; // outside the rows or right of the last column: not even the selection changes
    QTableWidget::mousePressEvent(e);
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
        return;
    const QString cellText = CellText(row, column);
    if (currentRow() != row || !m_bEditLabels || column != 2 || IsColumnReadOnly(2))
        return;
    const QString type = CellText(row, 1);
    if (type == QLatin1String("ENM")) {
        QStringList texts;
        if (ILinListParent *parent = framework::FindReceiver<ILinListParent>(this))
            parent->OnLinListGetItems(row, &texts);
        ShowDropDown(row, column, texts, cellText);
        return;
    }
    m_strValidChars = framework::LinValidChars(type);
    ShowEdit(row, column, cellText);
}

QRect CLinComboListCtrl::CellRect(int row, int column)
{
    scrollTo(model()->index(row, column));
    // A column wider than the list ends at the list's right edge: the editor stays where it can be seen.
    QRect cell = visualRect(model()->index(row, column));
    const QRect client = viewport()->rect();
    cell.setLeft(std::max(cell.left(), client.left()));
    cell.setRight(std::min(cell.right(), client.right()));
    return cell;
}

void CLinComboListCtrl::ShowDropDown(int row, int column, const QStringList &texts, const QString &cellText)
{
    if (column >= horizontalHeader()->count() || columnWidth(column) < 10)
        return;
    scrollToItem(item(row, 0) ? item(row, 0) : item(row, column), QAbstractItemView::EnsureVisible);
    const QRect cell = CellRect(row, column);
    const QRect client = viewport()->rect();
    if (cell.isEmpty() || cell.top() < client.top() || cell.bottom() > client.bottom())
        return; // the row cannot be shown whole
    const QRect rect = framework::LinDropDownRect(cell, int(texts.size()));
    CLinInPlaceCombo *combo = CLinInPlaceCombo::GetInstance();
    combo->ShowComboCtrl(kDropDownStyle, rect, this, 0, row, column, &texts, cellText, -1);
    combo->SelectStringSilently(cellText);
}

void CLinComboListCtrl::ShowEdit(int row, int column, const QString &cellText)
{
    const QRect cell = CellRect(row, column);
    CLinInPlaceEdit::GetInstance()->ShowEditCtrl(kEditStyle, cell, this, 0, row, column, m_strValidChars, cellText);
}

long CLinComboListCtrl::OnListNotify(int, const NmLvDispInfo &info)
{
    switch (info.code) {
    case LVN_BEGINLABELEDIT: return IsColumnReadOnly(info.iSubItem) ? 1 : 0;
    case LVN_ENDLABELEDIT:
        if (CellText(info.iItem, 1) == QLatin1String("ENM") && info.hasText)
            SetCellText(info.iItem, info.iSubItem, info.text);
        return 0;
    case LINLIST_TEXT_CHANGED:
        if (CellText(info.iItem, 1) != QLatin1String("UNM")) {
            SetCellText(info.iItem, info.iSubItem, info.text);
        } else {
            const QByteArray latin = info.text.toLatin1();
            SetCellText(info.iItem, info.iSubItem, QString::asprintf("%f", std::strtod(latin.constData(), nullptr)));
        }
        return 0;
    default: return 0;
    }
}
