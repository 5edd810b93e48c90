/*
 * Lists decoded signals in a table and lets the user switch the display format of a row. The
 * constructor fills the table from the current diagnostic request; columns 0 and 1 are visible,
 * and the hidden ones hold the signal type and the ready-made text of each format. A right click
 * runs PreparePopup, which picks the row and sets up the menu, and the chosen item runs
 * OnAdvancedFormat, which copies the hidden text into column 1. m_anRowFormat runs parallel to the
 * table rows, so both must grow and be cleared together.
 */
#include "signals/ui/SignalDisplayDlg.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/ViewRegistry.h"
#include "signals/SignalFormViewCount.h"

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace {

struct Item {
    const char *text;
    // Doubles as the number of the table column that holds a row's text in this format.
    int format;
};
// Entry i belongs to m_apFormatItems[i]; PreparePopup relies on both having the same order.
const Item kItems[6] = {
    {QT_TR_NOOP("Hex"), signal_form::kHex},
    {QT_TR_NOOP("Binary"), signal_form::kBinary},
    {QT_TR_NOOP("Decimal"), signal_form::kDecimal},
    {QT_TR_NOOP("Engineering Units"), signal_form::kEngineering},
    {QT_TR_NOOP("Interpretation"), signal_form::kInterpretation},
    {QT_TR_NOOP("Strings"), signal_form::kStrings},
};

// The MDI frame that holds the view, or the view itself when it stands alone.
QWidget *OwnFrame(QWidget *view)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(view->parentWidget());
    return frame != nullptr ? static_cast<QWidget *>(frame) : view;
}

} // namespace

CSignalDisplayDlg::CSignalDisplayDlg(QWidget *parent) : QWidget(parent)
{
    // Paired with the decrement in the destructor; IsOpen reads this count.
    ++g_nSignalFormViews;
    setObjectName(QStringLiteral("CSignalDisplayDlg"));
    setWindowTitle(tr("Advanced Display"));
    m_btnGroup = new QGroupBox(this);
    // Nine columns match the nine texts InsertRows copies from each decoded row.
    m_lstSignals = new QTableWidget(0, 9, this);
    m_lstSignals->setObjectName(QStringLiteral("list1952"));
    m_lstSignals->setHorizontalHeaderLabels({tr("  Signal Name     "), tr("                   Data                ")});
    m_lstSignals->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_lstSignals->setColumnWidth(0, 180);
    m_lstSignals->setColumnWidth(1, 390);
    for (int c = 2; c < 9; ++c)
        m_lstSignals->setColumnHidden(c, true);
    m_lstSignals->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstSignals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstSignals->setShowGrid(true);
    m_lstSignals->verticalHeader()->hide();
    m_btnOk = new QPushButton(tr("OK"), this);
    // Only the view's own frame goes: window() of an MDI child is the main window.
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OwnFrame(this)->close(); });

    m_pAdvancedPopup = new QMenu(tr("Advanced Display"), this);
    for (int i = 0; i < 6; ++i) {
        m_apFormatItems[i] = m_pAdvancedPopup->addAction(tr(kItems[i].text));
        m_apFormatItems[i]->setCheckable(true);
        const int format = kItems[i].format;
        // The format is captured by value, since the loop is long over when the item is triggered.
        connect(m_apFormatItems[i], &QAction::triggered, this, [this, format] { OnAdvancedFormat(format); });
    }
    // Comes last because it writes into the table made above.
    FillSignalList();
}

CSignalDisplayDlg::~CSignalDisplayDlg()
{
    --g_nSignalFormViews;
}

bool CSignalDisplayDlg::IsOpen()
{
    return g_nSignalFormViews > 0;
}

void CSignalDisplayDlg::FillSignalList()
{
    // Rows and formats are emptied together, or the formats of the old rows would be taken for the
    // new ones. Without a current request the table stays empty.
    m_lstSignals->setRowCount(0);
    m_anRowFormat.clear();
    const CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    const DiagRequestNode *request = list != nullptr ? list->GetCurrent() : nullptr;
    if (request != nullptr)
        InsertRows(signal_form::DecodeRequest(*request));
}

void CSignalDisplayDlg::InsertRows(const std::vector<SignalFormRow> &rows)
{
    for (const SignalFormRow &r : rows) {
        const int at = m_lstSignals->rowCount();
        m_lstSignals->insertRow(at);
        for (int c = 0; c < 9; ++c)
            m_lstSignals->setItem(at, c, new QTableWidgetItem(r.astrColumns[size_t(c)]));
        // 0 stands for "not set yet"; PreparePopup replaces it with the default for the row's type
        // when the popup first opens on it.
        m_anRowFormat.push_back(0);
    }
}

QMenu *CSignalDisplayDlg::PreparePopup()
{
    // The last selected row in list order; the selection's own order is the order of the user's clicks.
    const QList<QTableWidgetItem *> picked = m_lstSignals->selectedItems();
    // With rows 5 and 2 selected the popup acts on row 5, whichever was clicked first. With no
    // selection m_nSelRow keeps its former value.
    if (!picked.isEmpty()) {
        m_nSelRow = picked.first()->row();
        for (const QTableWidgetItem *item : picked)
            m_nSelRow = std::max(m_nSelRow, item->row());
    }
    if (m_nSelRow < 0 || m_nSelRow >= m_lstSignals->rowCount())
        return m_pAdvancedPopup; // no such row: the items stay as they were
    const QTableWidgetItem *type = m_lstSignals->item(m_nSelRow, 2);
    const QString typeText = type != nullptr ? type->text() : QString();
    // Text that is no number gives type 0, which the range check below leaves out.
    m_nSelType = typeText.toInt();
    // A reference, so that the default chosen here is stored for the row as well.
    int &format = m_anRowFormat[size_t(m_nSelRow)];
    if (format == 0)
        format = signal_form::DefaultFormat(typeText);
    m_nSelFormat = format;
    if (m_nSelType >= 1 && m_nSelType <= 9) {
        for (int i = 0; i < 6; ++i) {
            m_apFormatItems[i]->setEnabled(signal_form::FormatAllowed(kItems[i].format, m_nSelType));
            m_apFormatItems[i]->setChecked(m_nSelFormat == kItems[i].format);
        }
    }
    return m_pAdvancedPopup;
}

void CSignalDisplayDlg::OnAdvancedFormat(int format)
{
    if (m_nSelRow < 0 || m_nSelRow >= m_lstSignals->rowCount())
        return;
    // The format code is used as the column number, so nothing is decoded again on a change of
    // format.
    const QTableWidgetItem *source = m_lstSignals->item(m_nSelRow, format);
    m_lstSignals->item(m_nSelRow, 1)->setText(source != nullptr ? source->text() : QString());
    // Qt has already toggled the clicked item. The checks are cleared here, and PreparePopup sets
    // the right one from the stored format when the popup next opens.
    for (QAction *a : m_apFormatItems)
        a->setChecked(false);
    m_anRowFormat[size_t(m_nSelRow)] = format;
}

void CSignalDisplayDlg::contextMenuEvent(QContextMenuEvent *event)
{
    // exec returns after the popup has closed, so OnAdvancedFormat works on the row that
    // PreparePopup has just picked.
    PreparePopup()->exec(event->globalPos());
}

void CSignalDisplayDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("21"));
        return;
    }
    QWidget::keyPressEvent(event);
}

void CSignalDisplayDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int cx = width();
    const int cy = height();
    const QPoint listAt(10, 20);
    // At 400 by 300 the list is 370 by 235 and ends at y 254, which puts the button at y 272. A
    // very small view gives a size of 0, not a negative one.
    m_lstSignals->setGeometry(listAt.x(), listAt.y(), std::max(0, cx - 30), std::max(0, cy - 65));
    const QSize ok = m_btnOk->sizeHint();
    // Placed from the list's geometry, so the list must be laid out first.
    m_btnOk->setGeometry(m_lstSignals->geometry().right() - ok.width(), m_lstSignals->geometry().bottom() + 18,
                         ok.width(), ok.height());
    m_btnGroup->setGeometry(5, 5, std::max(0, cx - 15), std::max(0, cy - 40));
}

void CSignalDisplayDlg::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The factory makes the view without a parent, so the constructor cannot reach the MDI frame;
    // its title is set once the view is shown.
    OwnFrame(this)->setWindowTitle(tr("Advanced Display"));
}

void RegisterSignalDisplayView()
{
    RegisterViewFactory(QStringLiteral("SignalDisplay"),
                        [](CTavorlinDoc *) -> QWidget * { return new CSignalDisplayDlg; });
}
