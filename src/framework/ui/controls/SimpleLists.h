#pragma once
// Lists with one behaviour each: CMouseWheelListCntrl scrolls one line per wheel message, CMouseWheelListBox is a
// plain list box, CMultiLineListBox shows items of several lines, each on its own background colour, and cannot
// be selected with the mouse.
#include "platform/Colour.h"

#include <QListWidget>
#include <QTableWidget>

class CMouseWheelListCntrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CMouseWheelListCntrl(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *e) override;
};

class CMouseWheelListBox : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;
};

class CMultiLineListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CMultiLineListBox(QWidget *parent = nullptr);

    // Inserts text at position (-1 = at the end) with its background colour; -1 when it cannot be inserted.
    int InsertItem(const QString &text, platform::ColorRef colour, int position);

    static constexpr int kColourRole = Qt::UserRole + 1;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
};
