#pragma once
// Column widths of the program's lists: the widths a view gives (pixels of the layout font) scaled by the
// running font's base unit, and never less than the column's header text or its widest fixed-format cell, so
// that no header and no cell of a fixed format is cut. Widths that a user dragged and the configuration kept are
// the user's: the views apply those as they are.
#include <QList>
#include <QStringList>

class QTableView;

namespace framework {

struct GivenColumn {
    int width = 0;       // the given width; 0 = a hidden or zero-width column, left at 0
    QStringList samples; // fixed-format cells the column shows whole (placeholders of ColumnWidthRules.h)
};

// The horizontal dialog base unit of the list's font.
int ListBaseUnitX(const QTableView *list);
// What the column needs to show its header text whole (0 for a column without header text).
int HeaderTextWidth(const QTableView *list, int column);
// What a cell of the list needs to show text whole (placeholders expanded to the font's widest digits).
int CellTextWidth(const QTableView *list, const QString &sample);
// The column's width for a given column: the scaled width, at least its header and its samples; 0 stays 0.
int FittedColumnWidth(const QTableView *list, int column, const GivenColumn &given);
// Widens (never narrows) every column of `columns` that no longer shows its header or samples whole, for
// instance after its header text changed language; zero-width and hidden columns are left alone.
void WidenUnreadableColumns(QTableView *list, const QList<GivenColumn> &columns);
// From now on, whenever the list's header texts change (the model says so, or the language changes),
// WidenUnreadableColumns runs once the new texts are in.
void KeepColumnsReadable(QTableView *list, const QList<GivenColumn> &columns);

} // namespace framework
