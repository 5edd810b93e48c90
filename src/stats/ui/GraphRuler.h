#pragma once
// The two rulers that frame the plot panel: the vertical one on the left shows the y range, the horizontal one at
// the bottom the x range. Each draws an axis line, tick marks at the 1-2-5 ticks of its range (the ticks the grid
// uses too), the tick labels in the axis unit (mantissas only beyond ten million, the title then carrying the
// exponent) and the axis unit as its title, and shows the axis caption as its tooltip.
//
// Lengths follow the device's logical resolution: the thickness is 1/6 inch, the label font 1/6 inch / 1.13 high,
// a tick mark 1/24 inch long and the gap after the title 1/60 inch, each at least one pixel.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QPaintDevice;
class QPainter;

class FRuler : public QWidget {
    Q_OBJECT
public:
    explicit FRuler(QWidget *parent = nullptr);

    // Stores the range; with repaint the ruler is painted at once.
    void SetRange(double minimum, double maximum, bool repaintNow);
    double Minimum() const { return m_dMin; }
    double Maximum() const { return m_dMax; }
    // The title (the axis unit) and the tooltip (the axis caption).
    void SetTexts(const QString &label, const QString &tooltip);
    const QString &Label() const { return m_strLabel; }
    const QString &TooltipText() const { return m_strTooltip; }
    // The width the ruler needs to show its title whole (0 when the title runs along the ruler).
    virtual int TitleWidth(const QPaintDevice &) const { return 0; }

    virtual int GetThickness(const QPaintDevice &device) const = 0;
    virtual int GetTickCount(const QPaintDevice &device, const QRect &rect) const = 0;
    virtual void Draw(QPainter &painter, const QRect &rect) = 0;

    // What the last Draw put on the ruler (for looking at it without reading pixels).
    struct Drawn {
        bool bRoom = false;
        std::vector<int> anTicks;       // tick mark positions
        QStringList astrLabels;        // the labels drawn
        std::vector<QRect> arcLabels;    // and where
        QString strTitle;
    };
    const Drawn &LastDrawn() const { return m_drawn; }

    static const QColor kTickColour;
    // The lengths of the header for a resolution in pixels per inch.
    static int Thickness(int dpi);
    static int FontHeight(int dpi);
    static int TickLength(int dpi);
    static int TitleGap(int dpi);

signals:
    // SetTexts gave the ruler another title or tooltip.
    void textsChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    // The width of the label probe "9.99 " in the label font on the device.
    int ProbeWidth(const QPaintDevice &device) const;

    double m_dMin = 1.0;
    double m_dMax = 100.0;
    QString m_strLabel;
    QString m_strTooltip;
    Drawn m_drawn;
};

class FHRuler : public FRuler {
    Q_OBJECT
public:
    using FRuler::FRuler;
    int GetThickness(const QPaintDevice &device) const override;
    int GetTickCount(const QPaintDevice &device, const QRect &rect) const override;
    void Draw(QPainter &painter, const QRect &rect) override;
};

class FVRuler : public FRuler {
    Q_OBJECT
public:
    using FRuler::FRuler;
    // The title stands across the ruler, 5 pixels in from its left edge: that, the title and the gap after it.
    int TitleWidth(const QPaintDevice &device) const override;
    int GetThickness(const QPaintDevice &device) const override;
    int GetTickCount(const QPaintDevice &device, const QRect &rect) const override;
    void Draw(QPainter &painter, const QRect &rect) override;
};
