#include "framework/ui/controls/LedButton.h"

#include "framework/ui/controls/OzmLedBtn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

CLEDButton::CLEDButton(QWidget *parent) : QAbstractButton(parent) {}

void CLEDButton::SetColors(platform::ColorRef first, platform::ColorRef second)
{
    m_crFirst = first;
    m_crSecond = second;
    m_crShown = second;
    m_nState = 0;
}

int CLEDButton::CycleState()
{
    if (m_bThreeState) {
        switch (m_nState) {
        case 0:
            m_nState = 1;
            m_crShown = framework::kLedRed;
            break;
        case 1:
            m_nState = 2;
            m_crShown = framework::kLedGreen;
            break;
        case 2:
            m_nState = 0;
            m_crShown = framework::kLedYellow;
            break;
        default: break;
        }
    } else {
        // A two-state lamp in state 0 (just set up) does not move until the owner gives it a bit value.
        if (m_nState == 1) {
            m_nState = 2;
            m_crShown = framework::kLedGreen;
        } else if (m_nState == 2) {
            m_nState = 1;
            m_crShown = framework::kLedRed;
        }
    }
    return m_nState;
}

void CLEDButton::DrawItem(QPainter &painter, const QRect &rect, unsigned action) const
{
    if (action & kDrawEntire)
        painter.fillRect(rect, platform::ToQColor(m_crShown));
}

void CLEDButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawItem(painter, rect(), kDrawEntire);
}

CToggleButton::CToggleButton(QWidget *parent) : QAbstractButton(parent) {}

void CToggleButton::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        if (text() == QLatin1String("T")) {
            setText(QStringLiteral("D"));
            m_nState = 1;
        } else {
            setText(QStringLiteral("T"));
            m_nState = 0;
        }
        update();
        if (parentWidget())
            parentWidget()->update();
    }
    QAbstractButton::mousePressEvent(e);
}

void CToggleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.save();
    const int state = StateFromText(text());
    // Raised soft edge with a filled middle for "T", sunken for anything else.
    qDrawShadePanel(&painter, rect(), palette(), state != 0, 2, &palette().brush(QPalette::Button));
    const int flags = Qt::AlignCenter | (m_bMultiLine ? Qt::TextWordWrap : Qt::TextSingleLine);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect(), flags, text());
    painter.restore();
}
