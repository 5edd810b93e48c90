#pragma once
// One curve of a graph: its points, colour, title and visibility, and the pen and brush it is drawn with.
#include "platform/Colour.h"
#include "stats/PointsCollection.h"

#include <QBrush>
#include <QPen>
#include <QString>

using platform::ColorRef;

class CGraphProps : public CPointsCollection {
public:
    CGraphProps(ColorRef colour, const QString &title, bool sorted = true, bool equalX = false,
                bool ownsDrawing = true);

    ColorRef GetColor() const { return m_clr; }
    // Sets the colour; a curve that owns its pen and brush makes them anew in it.
    void SetColor(ColorRef colour);
    bool IsVisible() const { return m_bVisible != 0; }
    void SetVisible(int visible) { m_bVisible = visible; }
    const QString &GetTitle() const { return m_strTitle; }
    void SetTitle(const QString &title) { m_strTitle = title; }
    int GetSlotIndex() const { return m_nSlotIndex; }
    void SetSlotIndex(int slot) { m_nSlotIndex = slot; }
    bool OwnsDrawingObjects() const { return m_bOwnsDrawing; }

    // The pen (solid, width 1) and brush in the curve colour: the curve's own, or fresh ones for a curve that owns
    // none.
    QPen Pen() const;
    QBrush Brush() const;

    // Copies the drawing flag, the colour, the title, the visibility and the slot index, never the points.
    void AssignProperties(const CGraphProps &other);

private:
    bool m_bOwnsDrawing;
    QPen m_pen;
    QBrush m_brush;
    ColorRef m_clr;
    QString m_strTitle;
    int m_bVisible = 1;
    int m_nSlotIndex = -1;
};
