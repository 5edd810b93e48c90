#include "framework/ui/controls/ColorButton.h"

#include "framework/ui/controls/ControlId.h"

#include <QApplication>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
constexpr int kEdge = 2; // the system edge width and height
}

CColorButton::CColorButton(QWidget *parent)
    : QAbstractButton(parent), m_crDefault(platform::FromQColor(QApplication::palette().color(QPalette::Dark))),
      m_strDefaultText(tr("Automatic")), m_strCustomText(tr("More Colors..."))
{
    connect(this, &QAbstractButton::clicked, this, &CColorButton::OnClicked);
}

void CColorButton::SetColor(platform::ColorRef colour)
{
    m_crColour = colour;
    repaint();
}

platform::ColorRef CColorButton::ShownColour() const
{
    return m_crColour == framework::kColourAutomatic ? m_crDefault : m_crColour;
}

void CColorButton::NotifyParent(unsigned message, platform::ColorRef colour)
{
    if (parentWidget())
        emit colourNotify(message, colour, framework::ControlId(this));
}

void CColorButton::OnClicked()
{
    m_bPopupActive = true;
    m_pPopup = new CColourPopup(mapToGlobal(rect().bottomLeft()), m_crColour, this, m_strDefaultText, m_strCustomText);
    m_pPopup->show();
    NotifyParent(WM_COLOUR_OPENED, m_crColour);
}

void CColorButton::OnColourTrack(platform::ColorRef colour)
{
    NotifyParent(WM_COLOUR_TRACK, colour);
}

void CColorButton::OnColourChosen(platform::ColorRef colour)
{
    m_bPopupActive = false;
    const platform::ColorRef before = m_crColour;
    SetColor(colour);
    NotifyParent(WM_COLOUR_CLOSED, colour);
    NotifyParent(WM_COLOUR_CHOSEN, colour);
    if (colour != before)
        NotifyParent(WM_COLOUR_TRACK, colour);
}

void CColorButton::OnColourCancelled(platform::ColorRef colour)
{
    m_bPopupActive = false;
    SetColor(colour);
    NotifyParent(WM_COLOUR_CLOSED, colour);
    NotifyParent(WM_COLOUR_CANCELLED, colour);
}

void CColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool selected = isDown() || m_bPopupActive;
    const bool focused = hasFocus() || m_bPopupActive;
    QRect r = rect();

    QStyleOptionButton frame;
    frame.initFrom(this);
    frame.rect = r;
    frame.state |= selected ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &frame, &painter, this);
    r.adjust(kEdge, kEdge, -kEdge, -kEdge);
    if (selected)
        r.translate(1, 1);
    if (focused) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = r.adjusted(0, 0, -1, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    r.adjust(kEdge, kEdge, -kEdge, -kEdge);

    // The arrow: 4 pixels wide and 2 high, against the right edge, centred vertically.
    const int arrowLeft = r.right() - 4 - kEdge / 2;
    const int arrowTop = r.center().y() - 1;
    QPolygon arrow;
    arrow << QPoint(arrowLeft, arrowTop) << QPoint(arrowLeft + 4, arrowTop) << QPoint(arrowLeft + 2, arrowTop + 2);
    const QColor arrowColour = isEnabled() ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::Text);
    painter.setPen(arrowColour);
    painter.setBrush(arrowColour);
    painter.drawPolygon(arrow);

    // An etched divider left of the arrow, then the swatch.
    r.setRight(arrowLeft - kEdge / 2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.right() - 1, r.top(), r.right() - 1, r.bottom());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    r.setRight(r.right() - (2 * kEdge + 1));
    if (isEnabled() && r.isValid()) {
        painter.fillRect(r, platform::ToQColor(ShownColour()));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
}
