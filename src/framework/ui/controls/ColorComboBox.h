#pragma once
// Combo box of the 140 named colours, each entry shown as a framed bar of its colour.
#include "platform/Colour.h"

#include <QComboBox>

class CColorComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CColorComboBox(QWidget *parent = nullptr);

    // Empties the box and adds the table's entries in order (name as text, colour as data).
    void FillColors();
    // The colour of the selected entry; 0 when nothing is selected.
    platform::ColorRef GetSelectedColor() const;
    // Selects the first entry with that colour; the selection stays when none has it.
    void SelectColor(platform::ColorRef colour);

    // Draws one entry into rect: index -1 is the empty selection field.
    void DrawItem(QPainter &painter, const QRect &rect, int index, bool selected, bool focused) const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
};
