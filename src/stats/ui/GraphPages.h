#pragma once
// The sheets of the graph control and their pages: "Configure Graph" (the plot panel's "General" page and the
// graph window's "Graphs" page) and the point list bar's "Properties" (the "Graphs" page alone); and the curve
// lists that show each curve as a colour swatch and its title.
#include "platform/Colour.h"
#include "stats/GraphCurve.h"
#include "stats/ui/GraphBaseClass.h"

#include <QDialog>
#include <QListWidget>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <vector>

class CGraphWnd;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// A page that checks its fields before the sheet closes with OK (false keeps the sheet open).
class IGraphSheetPage {
public:
    virtual ~IGraphSheetPage() = default;
    virtual bool CheckData() = 0;
};

// A sheet of tabbed pages with OK and Cancel (no help, no Apply).
class CGraphSheet : public QDialog {
    Q_OBJECT
public:
    CGraphSheet(const QString &title, QWidget *parent);
    // The sheet takes the page (a widget, checked on OK when it is an IGraphSheetPage).
    void AddPage(QWidget *page, const QString &title);
    int PageCount() const;
    QWidget *Page(int index) const;
    QTabWidget *Tabs() const { return m_pTabs; }
    void accept() override;

private:
    QTabWidget *m_pTabs;
};

// Runs a sheet modally and returns its result (QDialog::Accepted for OK); tests install a runner of their own
// (null restores the modal run).
using GraphSheetRunner = std::function<int(CGraphSheet &)>;
void SetGraphSheetRunner(GraphSheetRunner runner);
int RunGraphSheet(CGraphSheet &sheet);

// Chooses a colour starting from the given one; an invalid colour when cancelled. Tests install their own.
using GraphColourChooser = std::function<QColor(const QColor &initial, QWidget *parent)>;
void SetGraphColourChooser(GraphColourChooser chooser);

// "General": the range in four fields ("Coordinates range") and the point marks, trace and grid checks.
class CGraphPropertyPage : public QWidget, public IGraphSheetPage {
    Q_OBJECT
public:
    explicit CGraphPropertyPage(QWidget *parent = nullptr);
    void SetRange(double xMin, double xMax, double yMin, double yMax);
    void Range(double *xMin, double *xMax, double *yMin, double *yMax) const;
    void SetChecks(bool marks, bool trace, bool grid);
    bool PointMarks() const;
    bool Trace() const;
    bool Grid() const;
    QLineEdit *Field(int i) const { return m_apFields[i]; } // 0 X min, 1 X max, 2 Y min, 3 Y max
    QCheckBox *MarksBox() const { return m_pMarks; }
    QCheckBox *TraceBox() const { return m_pTrace; }
    QCheckBox *GridBox() const { return m_pGrid; }
    bool CheckData() override;

private:
    QLineEdit *m_apFields[4] = {};
    QCheckBox *m_pMarks = nullptr;
    QCheckBox *m_pTrace = nullptr;
    QCheckBox *m_pGrid = nullptr;
};

// Draws a curve item: a swatch in its colour from (2, 2) to (22, bottom - 2) and its title beside it; rows are 20
// pixels high.
class CGraphSwatchDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The colour and title of the curve shown in a row (false: nothing to draw).
    using Source = std::function<bool(const QModelIndex &, ColorRef *, QString *)>;
    CGraphSwatchDelegate(Source source, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Source m_source;
};

// The curve list of the point list bar: each item's data is a curve number of the graph.
class CGraphComboBox : public QListWidget, public CGraphBaseClass {
    Q_OBJECT
public:
    explicit CGraphComboBox(QWidget *parent = nullptr);
    // The curve number of an item, -1 for none.
    static int CurveOf(const QListWidgetItem *item);
};

class CGraphicsPropertyPage;

// The curve list of the Graphs page: item i shows the page's copy i.
class CGraphPropsComboBox : public CGraphComboBox {
    Q_OBJECT
public:
    explicit CGraphPropsComboBox(CGraphicsPropertyPage *page);
};

// "Graphs": copies of the curves (no points) with "Color", "Hide"/"Show" and "Show all"; applied to the graph's
// curves on OK.
class CGraphicsPropertyPage : public QWidget, public CGraphBaseClass {
    Q_OBJECT
public:
    CGraphicsPropertyPage(CGraphWnd *graph, QWidget *parent);
    ~CGraphicsPropertyPage() override;

    int CopyCount() const { return int(m_apCopies.size()); }
    CGraphProps *Copy(int i) const { return i >= 0 && i < CopyCount() ? m_apCopies[size_t(i)].get() : nullptr; }
    CGraphPropsComboBox *List() const { return m_pList; }
    QPushButton *ColourButton() const { return m_pColour; }
    QPushButton *HideButton() const { return m_pHide; }
    QPushButton *ShowAllButton() const { return m_pShowAll; }
    // Writes every copy's properties to the graph's curve of its slot.
    void Apply();

    void OnColour();
    void OnHide();
    void OnShowAll();

private:
    void UpdateHideText();
    CGraphProps *Selected() const;

    CGraphWnd *m_pGraph;
    std::vector<std::unique_ptr<CGraphProps>> m_apCopies;
    CGraphPropsComboBox *m_pList = nullptr;
    QPushButton *m_pColour = nullptr;
    QPushButton *m_pHide = nullptr;
    QPushButton *m_pShowAll = nullptr;
};
