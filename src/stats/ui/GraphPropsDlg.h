#pragma once
// The graph control's properties dialog "Graph Properties": one row per curve with its title as a check box
// (shown or hidden) and a colour button. OK writes the choices into the control's curves and repaints it.
#include "platform/Colour.h"

#include <QDialog>

#include <vector>

using platform::ColorRef;

class CGraphWnd;
class QCheckBox;
class QPushButton;

class CGraphPropsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CGraphPropsDlg(CGraphWnd *graph);

    int CurveCount() const { return int(m_aRows.size()); }
    QCheckBox *VisibleBox(int curve) const;
    QPushButton *ColourButton(int curve) const;
    ColorRef CurveColour(int curve) const;
    // What the colour button's chooser does when the user picks a colour.
    void SetCurveColour(int curve, ColorRef colour);

    void accept() override;

private:
    void ChooseColour(int curve);

    struct Row {
        QCheckBox *pVisible = nullptr;
        QPushButton *pColour = nullptr;
        ColorRef clr = 0;
    };
    CGraphWnd *m_pGraph;
    std::vector<Row> m_aRows;
};
