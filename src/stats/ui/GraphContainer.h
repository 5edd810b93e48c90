#pragma once
// The right part of the graph frame: the vertical ruler along its left edge, the horizontal ruler along its
// bottom edge and the plot panel in the rest. Nothing is erased: every part paints all of its area.
#include <QRect>
#include <QWidget>

class CGraphPanel;
class QPaintDevice;
class FHRuler;
class FVRuler;

class CGraphContainer : public QWidget {
    Q_OBJECT
public:
    explicit CGraphContainer(QWidget *parent = nullptr);

    FVRuler *VerticalRuler() const { return m_pVRuler; }
    FHRuler *HorizontalRuler() const { return m_pHRuler; }
    CGraphPanel *Panel() const { return m_pPanel; }

    // Where the parts go in a container of the given size, with the rulers' thicknesses V (vertical) and B
    // (horizontal). The vertical ruler is V + 40 wide, or titleWidth when its title needs more room.
    struct Places {
        QRect rcVertical;
        QRect rcHorizontal;
        QRect rcPanel;
    };
    static Places PlacesFor(const QSize &size, int V, int B, int titleWidth = 0);
    // The places for the container's own size and rulers.
    Places CurrentPlaces(const QSize &size, const QPaintDevice &device) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void LayOut();

    FHRuler *m_pHRuler;
    FVRuler *m_pVRuler;
    CGraphPanel *m_pPanel;
};
