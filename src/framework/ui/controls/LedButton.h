#pragma once
// Owner-drawn lamps: CLEDButton shows a coloured lamp with two or three states (one per bit of the pattern
// editors, or a status lamp); CToggleButton reads "T" raised or "D" sunken (the rows of the in-place monitor).
#include "platform/Colour.h"

#include <QAbstractButton>

#include <cstdint>

namespace framework {
constexpr platform::ColorRef kLedRed = 0x0000FF;
constexpr platform::ColorRef kLedGreen = 0x00FF00;
constexpr platform::ColorRef kLedYellow = 0x00FFFF;
} // namespace framework

class CLEDButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CLEDButton(QWidget *parent = nullptr);

    // Stores both colours, shows the second, state 0.
    void SetColors(platform::ColorRef first, platform::ColorRef second);
    void SetColor(platform::ColorRef shown) { m_crShown = shown; }
    // Advances the state and the shown colour; returns the new state. The owner redraws afterwards.
    int CycleState();
    // A command sent to the lamp itself: advances the state as CycleState does.
    void OnCommand() { CycleState(); }

    void DrawItem(QPainter &painter, const QRect &rect, unsigned action) const;

    int16_t m_nState = 0;
    uint32_t m_bThreeState = 0; // the bit may also be "don't care"
    platform::ColorRef m_crFirst = 0;
    platform::ColorRef m_crSecond = 0;
    platform::ColorRef m_crShown = 0;
    uint32_t m_nValue = 0; // kept by the owner: the weight of the bit the lamp stands for

protected:
    void paintEvent(QPaintEvent *e) override;
};

class CToggleButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CToggleButton(QWidget *parent = nullptr);

    // "T" reads as state 0, any other text as 1.
    static int StateFromText(const QString &text) { return text == QLatin1String("T") ? 0 : 1; }

    int m_nState = 0; // 0 "T", 1 "D"
    bool m_bMultiLine = false;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};
