/*
 * Builds a row of widgets for each of the graph's curves and holds the user's choices until the
 * dialog closes. The visible state lives in the check boxes and the colour in the row, and row i
 * stands for curve i from construction to OK. accept() copies both into the curves and then
 * refreshes the graph; Cancel leaves the curves as they were.
 */
#include "stats/ui/GraphPropsDlg.h"

#include "stats/ui/GraphWnd.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CGraphPropsDlg::CGraphPropsDlg(CGraphWnd *graph) : QDialog(graph), m_pGraph(graph)
{
    setWindowTitle(tr("Graph Properties"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    for (int i = 0; i < graph->GraphCount(); ++i) {
        const CGraphProps *curve = graph->GetGraph(i);
        Row row;
        row.clr = curve->GetColor();
        row.pVisible = new QCheckBox(curve->GetTitle(), this);
        row.pVisible->setChecked(curve->IsVisible());
        row.pColour = new QPushButton(tr("&Colour..."), this);
        grid->addWidget(row.pVisible, i, 0);
        grid->addWidget(row.pColour, i, 1);
        // The lambda copies i, so each button still knows its own row after the loop has ended.
        connect(row.pColour, &QPushButton::clicked, this, [this, i] { ChooseColour(i); });
        m_aRows.push_back(row);
        // Comes after push_back, since SetCurveColour ignores an index that m_aRows does not hold
        // yet; it gives the button its first background.
        SetCurveColour(i, row.clr);
    }
    if (m_aRows.empty())
        grid->addWidget(new QLabel(tr("The graph has no curves."), this), 0, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGraphPropsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGraphPropsDlg::reject);
}

QCheckBox *CGraphPropsDlg::VisibleBox(int curve) const
{
    return curve >= 0 && curve < CurveCount() ? m_aRows[size_t(curve)].pVisible : nullptr;
}

QPushButton *CGraphPropsDlg::ColourButton(int curve) const
{
    return curve >= 0 && curve < CurveCount() ? m_aRows[size_t(curve)].pColour : nullptr;
}

ColorRef CGraphPropsDlg::CurveColour(int curve) const
{
    return curve >= 0 && curve < CurveCount() ? m_aRows[size_t(curve)].clr : 0;
}

void CGraphPropsDlg::SetCurveColour(int curve, ColorRef colour)
{
    if (curve < 0 || curve >= CurveCount())
        return;
    Row &row = m_aRows[size_t(curve)];
    row.clr = colour;
    row.pColour->setStyleSheet(QStringLiteral("background-color: %1").arg(platform::ToQColor(colour).name()));
}

void CGraphPropsDlg::ChooseColour(int curve)
{
    // A cancelled chooser returns an invalid colour, and the row then keeps the one it had.
    const QColor chosen = QColorDialog::getColor(platform::ToQColor(CurveColour(curve)), this);
    if (chosen.isValid())
        SetCurveColour(curve, platform::FromQColor(chosen));
}

void CGraphPropsDlg::accept()
{
    // Both counts bound the loop, so rows left over when the graph has lost curves meanwhile are
    // skipped.
    for (int i = 0; i < CurveCount() && i < m_pGraph->GraphCount(); ++i) {
        CGraphProps *curve = m_pGraph->GetGraph(i);
        curve->SetColor(m_aRows[size_t(i)].clr);
        curve->SetVisible(m_aRows[size_t(i)].pVisible->isChecked());
    }
    m_pGraph->SetFrameOption(-1);
    QDialog::accept();
}
