/*
 * Provides the tabbed property sheet, its range and curve pages, and the lists that draw curves as
 * swatches. On OK the sheet checks its pages in tab order and stays open at the first one that
 * refuses. The curve page edits copies, so the graph keeps its properties until Apply writes the
 * copies back by slot number. Both curve lists draw through the same delegate class and differ in
 * its source: the live graph or the page's copies.
 */
#include "stats/ui/GraphPages.h"

#include "platform/MessageService.h"
#include "stats/ui/GraphWnd.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A static inside the function is made at its first use, so a runner can be installed even while
// other static objects are still being set up.
GraphSheetRunner &SheetRunner()
{
    static GraphSheetRunner runner;
    return runner;
}

GraphColourChooser &ColourChooser()
{
    static GraphColourChooser chooser;
    return chooser;
}

constexpr int kRowHeight = 20;

QString NumberText(double v)
{
    // Fifteen significant digits show 0.1 as 0.1 without binary noise. A value that needs 17
    // digits can come back slightly changed when the field is read again.
    return QString::number(v, 'g', 15);
}

} // namespace

void SetGraphSheetRunner(GraphSheetRunner runner)
{
    SheetRunner() = std::move(runner);
}

int RunGraphSheet(CGraphSheet &sheet)
{
    if (SheetRunner())
        return SheetRunner()(sheet);
    return sheet.exec();
}

void SetGraphColourChooser(GraphColourChooser chooser)
{
    ColourChooser() = std::move(chooser);
}

CGraphSheet::CGraphSheet(const QString &title, QWidget *parent) : QDialog(parent), m_pTabs(new QTabWidget(this))
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGraphSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGraphSheet::reject);
}

void CGraphSheet::AddPage(QWidget *page, const QString &title)
{
    m_pTabs->addTab(page, title);
}

int CGraphSheet::PageCount() const
{
    return m_pTabs->count();
}

QWidget *CGraphSheet::Page(int index) const
{
    return m_pTabs->widget(index);
}

void CGraphSheet::accept()
{
    for (int i = 0; i < m_pTabs->count(); ++i) {
        // The cast goes sideways from the widget to the page interface; a page without that
        // interface gives null and counts as accepted.
        auto *page = dynamic_cast<IGraphSheetPage *>(m_pTabs->widget(i));
        if (page != nullptr && !page->CheckData()) {
            m_pTabs->setCurrentIndex(i);
            return; // the page stays open with its message shown
        }
    }
    QDialog::accept();
}

CGraphPropertyPage::CGraphPropertyPage(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Coordinates range"), this);
    auto *form = new QFormLayout(group);
    const QString labels[4] = {tr("X min"), tr("X max "), tr("Y min"), tr("Y max")};
    for (int i = 0; i < 4; ++i) {
        m_apFields[i] = new QLineEdit(group);
        form->addRow(labels[i], m_apFields[i]);
    }
    layout->addWidget(group);
    m_pMarks = new QCheckBox(tr("Point marks"), this);
    m_pTrace = new QCheckBox(tr("Trace Mouse coordinates"), this);
    m_pGrid = new QCheckBox(tr("Grid"), this);
    layout->addWidget(m_pMarks);
    layout->addWidget(m_pTrace);
    layout->addWidget(m_pGrid);
    layout->addStretch();
}

void CGraphPropertyPage::SetRange(double xMin, double xMax, double yMin, double yMax)
{
    const double v[4] = {xMin, xMax, yMin, yMax};
    for (int i = 0; i < 4; ++i)
        m_apFields[i]->setText(NumberText(v[i]));
}

void CGraphPropertyPage::Range(double *xMin, double *xMax, double *yMin, double *yMax) const
{
    double *out[4] = {xMin, xMax, yMin, yMax};
    for (int i = 0; i < 4; ++i)
        *out[i] = m_apFields[i]->text().trimmed().toDouble();
}

void CGraphPropertyPage::SetChecks(bool marks, bool trace, bool grid)
{
    m_pMarks->setChecked(marks);
    m_pTrace->setChecked(trace);
    m_pGrid->setChecked(grid);
}

bool CGraphPropertyPage::PointMarks() const
{
    return m_pMarks->isChecked();
}

bool CGraphPropertyPage::Trace() const
{
    return m_pTrace->isChecked();
}

bool CGraphPropertyPage::Grid() const
{
    return m_pGrid->isChecked();
}

// Stops at the first bad field and selects its text, so that typing replaces it. An empty field
// fails the conversion; "inf" and "nan" pass it, which is why isfinite() is needed as well.
bool CGraphPropertyPage::CheckData()
{
    for (QLineEdit *field : m_apFields) {
        bool ok = false;
        const double v = field->text().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v)) {
            platform::MessageService::Show(tr("Please enter a number."), platform::MsgOk | platform::MsgIconWarning);
            field->setFocus();
            field->selectAll();
            return false;
        }
    }
    return true;
}

CGraphSwatchDelegate::CGraphSwatchDelegate(Source source, QObject *parent)
    : QStyledItemDelegate(parent), m_source(std::move(source))
{
}

void CGraphSwatchDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    ColorRef colour = 0;
    QString title;
    // Leaves before save(), so there is nothing to restore; a row without a curve gets not even a
    // background.
    if (!m_source || !m_source(index, &colour, &title))
        return;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette &pal = option.palette;
    painter->save();
    const QRect item = option.rect;
    // A selected row is filled one pixel smaller on each side, which leaves its border to the
    // dotted frame.
    painter->fillRect(selected ? item.adjusted(1, 1, -1, -1) : item,
                      selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    if (selected) {
        painter->setPen(QPen(pal.color(QPalette::Text), 0, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        // With a thin pen drawRect() covers one pixel more than the rectangle's width and height,
        // so both are cut by one to stay inside the row.
        painter->drawRect(item.adjusted(0, 0, -1, -1));
    }
    const QColor c = platform::ToQColor(colour);
    painter->setPen(QPen(c, 0));
    painter->setBrush(c);
    // QRect's corners are inclusive: in a row with left 0, top 0 and bottom 19 the swatch runs
    // from (2, 2) to (21, 17), 20 by 16 pixels. The title then starts at x = 21 + 1 + 3 = 25.
    const QRect swatch(QPoint(item.left() + 2, item.top() + 2), QPoint(item.left() + 21, item.bottom() - 2));
    painter->drawRect(swatch.adjusted(0, 0, -1, -1));
    painter->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    const QRect text(QPoint(swatch.right() + 1 + 3, item.top() + 3), item.bottomRight());
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, title);
    painter->restore();
}

// The same height for every row agrees with setUniformItemSizes(true), under which the list may
// measure one item and use that size for the rest.
QSize CGraphSwatchDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), kRowHeight);
}

CGraphComboBox::CGraphComboBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // setItemDelegate() does not take ownership, so the list is also given as the delegate's
    // parent and deletes it.
    setItemDelegate(new CGraphSwatchDelegate(
        [this](const QModelIndex &index, ColorRef *colour, QString *title) {
            CGraphWnd *graph = GetGraphWnd();
            // The curve is looked up at each paint, so a new colour or title appears with the next
            // repaint and no curve pointer is kept.
            const CGraphProps *curve = graph != nullptr ? graph->GetGraph(CurveOf(item(index.row()))) : nullptr;
            if (curve == nullptr)
                return false;
            *colour = curve->GetColor();
            *title = curve->GetTitle();
            return true;
        },
        this));
}

// An item whose data was never set reads as curve 0, not -1, so whoever adds items must store the
// curve number.
int CGraphComboBox::CurveOf(const QListWidgetItem *item)
{
    return item != nullptr ? item->data(Qt::UserRole).toInt() : -1;
}

CGraphPropsComboBox::CGraphPropsComboBox(CGraphicsPropertyPage *page) : CGraphComboBox(page)
{
    // Replaces the delegate set by the base constructor, which reads the live graph. The earlier
    // one remains a child of the list and is deleted with it.
    setItemDelegate(new CGraphSwatchDelegate(
        [page](const QModelIndex &index, ColorRef *colour, QString *title) {
            const CGraphProps *copy = page->Copy(index.row());
            if (copy == nullptr)
                return false;
            *colour = copy->GetColor();
            *title = copy->GetTitle();
            return true;
        },
        this));
}

CGraphicsPropertyPage::CGraphicsPropertyPage(CGraphWnd *graph, QWidget *parent) : QWidget(parent), m_pGraph(graph)
{
    int pos = -1;
    for (const CGraphProps *c = graph->GetFirstGraph(&pos); c != nullptr; c = graph->GetNextGraph(&pos)) {
        auto copy = std::make_unique<CGraphProps>(c->GetColor(), c->GetTitle());
        copy->AssignProperties(*c);
        // Keeps the position of the walk as the copy's slot, by which Apply() finds the curve
        // again. The list works with the index in m_apCopies instead, so the two numbers must not
        // be mixed.
        copy->SetSlotIndex(pos);
        m_apCopies.push_back(std::move(copy));
    }
    auto *layout = new QHBoxLayout(this);
    m_pList = new CGraphPropsComboBox(this);
    layout->addWidget(m_pList, 1);
    auto *buttons = new QVBoxLayout;
    m_pColour = new QPushButton(tr("Color"), this);
    m_pHide = new QPushButton(tr("Hide"), this);
    m_pShowAll = new QPushButton(tr("Show all"), this);
    buttons->addWidget(m_pColour);
    buttons->addWidget(m_pHide);
    buttons->addWidget(m_pShowAll);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The items are empty placeholders: row i stands for copy i and the delegate draws it. Their
    // number and order must stay those of m_apCopies.
    for (int i = 0; i < CopyCount(); ++i)
        m_pList->addItem(QString());
    if (CopyCount() > 0)
        m_pList->setCurrentRow(0);
    // Row 0 was chosen before the signal below is connected, so the button's text has to be set
    // here once.
    UpdateHideText();
    connect(m_pList, &QListWidget::currentRowChanged, this, [this] { UpdateHideText(); });
    connect(m_pColour, &QPushButton::clicked, this, &CGraphicsPropertyPage::OnColour);
    connect(m_pHide, &QPushButton::clicked, this, &CGraphicsPropertyPage::OnHide);
    connect(m_pShowAll, &QPushButton::clicked, this, &CGraphicsPropertyPage::OnShowAll);
}

CGraphicsPropertyPage::~CGraphicsPropertyPage() = default;

// Null when no row is selected, as for a graph without curves. The handlers of all three buttons
// then return without a change.
CGraphProps *CGraphicsPropertyPage::Selected() const
{
    const QList<QListWidgetItem *> chosen = m_pList->selectedItems();
    return chosen.isEmpty() ? nullptr : Copy(m_pList->row(chosen.front()));
}

// The text names what the next click does: "Hide" for a visible copy, "Show" for a hidden one.
// With no selection the last text stays.
void CGraphicsPropertyPage::UpdateHideText()
{
    if (const CGraphProps *c = Selected())
        m_pHide->setText(c->IsVisible() ? tr("Hide") : tr("Show"));
}

void CGraphicsPropertyPage::OnColour()
{
    CGraphProps *c = Selected();
    if (c == nullptr)
        return;
    const QColor initial = platform::ToQColor(c->GetColor());
    const QColor chosen = ColourChooser() ? ColourChooser()(initial, this) : QColorDialog::getColor(initial, this);
    if (!chosen.isValid())
        return;
    c->SetColor(platform::FromQColor(chosen));
    // The item's own data has not changed, so the list would not redraw by itself. The rows are
    // painted on the viewport, not on the list widget.
    m_pList->viewport()->update();
}

void CGraphicsPropertyPage::OnHide()
{
    CGraphProps *c = Selected();
    if (c == nullptr)
        return;
    // No repaint is needed, since a row shows only colour and title; the button's text alone
    // reflects the change.
    c->SetVisible(c->IsVisible() ? 0 : 1);
    UpdateHideText();
}

void CGraphicsPropertyPage::OnShowAll()
{
    if (Selected() == nullptr)
        return;
    for (auto &c : m_apCopies)
        c->SetVisible(1);
    UpdateHideText();
}

// The only place where this page changes the graph. A slot for which the graph returns no curve is
// skipped.
void CGraphicsPropertyPage::Apply()
{
    for (const auto &copy : m_apCopies)
        if (CGraphProps *curve = m_pGraph->GetGraph(copy->GetSlotIndex()))
            curve->AssignProperties(*copy);
}
