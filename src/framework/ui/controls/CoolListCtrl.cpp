#include "framework/ui/controls/CoolListCtrl.h"

#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

CCoolCombo::CCoolCombo(CCoolListCtrl *owner) : QComboBox(owner->viewport()), m_pOwner(owner) {}

void CCoolCombo::StartReporting()
{
    m_bReporting = true;
    const auto pick = [this] {
        WriteBack();
        hide();
    };
    connect(this, &QComboBox::currentIndexChanged, this, pick);
    // A pick of the entry that was preselected changes no index, yet it is the user's choice.
    connect(this, &QComboBox::activated, this, pick);
}

void CCoolCombo::WriteBack()
{
    if (m_bReporting && m_pOwner)
        m_pOwner->SetCellText(m_pOwner->m_nItem, m_pOwner->m_nSubItem, currentText());
}

void CCoolCombo::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    if (e->reason() == Qt::PopupFocusReason || !isVisible())
        return;
    // The window system gives the focus to the drop-down's own list once that is up: no loss of the focus.
    const QWidget *now = QApplication::focusWidget();
    if (now != nullptr && view() != nullptr && now->window() == view()->window() && view()->window()->isVisible())
        return;
    WriteBack();
    hide(); // closed; the list frees the object at its next click
}

CCoolListCtrl::CCoolListCtrl(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
}

CCoolListCtrl::~CCoolListCtrl()
{
    delete m_pCombo.data();
}

QString CCoolListCtrl::CellText(int row, int column) const
{
    const QTableWidgetItem *it = item(row, column);
    return it ? it->text() : QString();
}

void CCoolListCtrl::SetCellText(int row, int column, const QString &text)
{
    if (QTableWidgetItem *it = item(row, column))
        it->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

void CCoolListCtrl::mousePressEvent(QMouseEvent *e)
{
    QTableWidget::mousePressEvent(e);
    delete m_pCombo.data();
    m_pressed = e->button() == Qt::LeftButton ? indexAt(e->position().toPoint()) : QModelIndex();
}

// The drop-down opens when the click ends: opened on the press, the list would take that click's release as the
// pick of the entry under the pointer.
void CCoolListCtrl::mouseReleaseEvent(QMouseEvent *e)
{
    QTableWidget::mouseReleaseEvent(e);
    const QModelIndex index = indexAt(e->position().toPoint());
    const bool sameCell = e->button() == Qt::LeftButton && index.isValid() && index == QModelIndex(m_pressed);
    m_pressed = QModelIndex();
    if (!sameCell)
        return;
    m_nItem = index.row();
    m_nSubItem = index.column();
    if (m_nSubItem == 2)
        OpenDropDown(m_nItem);
}

void CCoolListCtrl::keyPressEvent(QKeyEvent *e)
{
    const bool open = (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) ||
                      (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier) != 0);
    if (open && currentIndex().isValid() && columnCount() > 2) {
        OpenDropDown(currentIndex().row());
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void CCoolListCtrl::OpenDropDown(int row)
{
    delete m_pCombo.data();
    const QModelIndex index = model()->index(row, 2);
    if (!index.isValid())
        return;
    m_nItem = row;
    m_nSubItem = 2;
    scrollTo(index);
    QRect cell = visualRect(index);
    auto *combo = new CCoolCombo(this);
    framework::SetControlId(combo, 6767);
    // The cell's rectangle; the drop-down opens below it (room of 100 pixels asked for).
    combo->setGeometry(cell);
    m_pCombo = combo;

    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    const QString protocols = CellText(m_nItem, 1);
    // The channels that carry the row's protocol, each once; a row of the filter table's grouped form names
    // several protocols, and its first one decides.
    QStringList names;
    int code = sfp->GetProtocolCode(protocols);
    if (COzmGlobalsMgr::GetInstance()->m_bInFilterTable)
        code = sfp->GetProtocolCode(protocols.section(QLatin1Char(','), 0, 0).trimmed());
    sfp->FillChannelListByProtocol(code, &names);
    combo->addItems(names);
    combo->setFont(font());
    // The cell's text is preselected; an empty cell preselects nothing (every name starts with the empty text).
    const QString current = CellText(m_nItem, m_nSubItem).left(255);
    int select = -1;
    for (int i = 0; i < names.size() && !current.isEmpty(); ++i) {
        if (names[i].startsWith(current)) {
            select = i;
            break;
        }
    }
    combo->setCurrentIndex(select);
    combo->StartReporting();
    combo->show();
    combo->setFocus(Qt::MouseFocusReason);
    combo->showPopup();
}
