/*
 * Shows a combo box whose entries, in the list and in the closed field alike, are painted as bars
 * of colour instead of text. Each entry keeps its colour as an unsigned number in the item data,
 * and selection, lookup and painting all read it back from there. Both the list's delegate and the
 * box's own paintEvent hand over to DrawItem, so a change there alters both views.
 */
#include "framework/ui/controls/ColorComboBox.h"

#include "framework/controls/NamedColours.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

namespace {

class ColourBarDelegate : public QStyledItemDelegate {
public:
    // The combo is also the delegate's parent, so the delegate is deleted with it and the raw
    // pointer stays valid for the delegate's life.
    explicit ColourBarDelegate(CColorComboBox *combo) : QStyledItemDelegate(combo), m_combo(combo) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_combo->DrawItem(*painter, option.rect, index.row(), option.state & QStyle::State_Selected,
                          option.state & QStyle::State_HasFocus);
    }

private:
    CColorComboBox *m_combo;
};

} // namespace

CColorComboBox::CColorComboBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new ColourBarDelegate(this));
}

void CColorComboBox::FillColors()
{
    // Clearing first lets a second call rebuild the list instead of doubling it.
    clear();
    for (const framework::NamedColour &c : framework::NamedColours())
        addItem(QString::fromLatin1(c.name), QVariant::fromValue<uint>(c.colour));
}

platform::ColorRef CColorComboBox::GetSelectedColor() const
{
    const int i = currentIndex();
    // A stored colour of value 0 gives the same answer, so a caller that must tell the two apart
    // has to look at currentIndex().
    if (i < 0)
        return 0;
    return platform::ColorRef(itemData(i).toUInt());
}

void CColorComboBox::SelectColor(platform::ColorRef colour)
{
    // With one colour at entries 3 and 7 the loop stops at 3, so this call never selects entry 7.
    for (int i = 0; i < count(); ++i) {
        if (platform::ColorRef(itemData(i).toUInt()) == colour) {
            setCurrentIndex(i);
            return;
        }
    }
}

void CColorComboBox::DrawItem(QPainter &painter, const QRect &rect, int index, bool selected, bool focused) const
{
    const QPalette &pal = palette();
    QColor text = pal.color(QPalette::Text);
    if (selected) {
        painter.fillRect(rect, pal.color(QPalette::Highlight));
        const QRgb t = text.rgb();
        text = QColor(~t & 0xFFFFFF); // the complement of the window-text colour
    } else {
        painter.fillRect(rect, pal.color(QPalette::Base));
    }
    if (focused) {
        QStyleOptionFocusRect focus;
        focus.rect = rect;
        focus.palette = pal;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    if (index < 0 || index >= count())
        return;
    QColor bar = platform::ToQColor(platform::ColorRef(itemData(index).toUInt()));
    if (!isEnabled())
        bar = pal.color(QPalette::Disabled, QPalette::Text);
    painter.fillRect(rect, bar);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // drawRect's outline reaches one pixel past the given width and height: a 100 by 20 rect is
    // passed as 99 by 19 to keep the frame inside.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void CColorComboBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &painter, this);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // Painted after the style has drawn the control, whose background would otherwise cover the
    // bar.
    DrawItem(painter, field, currentIndex(), false, hasFocus());
}

void CColorComboBox::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    QComboBox::mousePressEvent(e);
}
