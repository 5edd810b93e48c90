#include "diagnostics/ui/JointListBox.h"

#include "mainframe/ui/MainFrame.h"

#include <QContextMenuEvent>
#include <QMenu>

CJointListBox::CJointListBox(Kind kind, QWidget *parent) : QListWidget(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("list%1").arg(int(kind)));
    setSelectionMode(QAbstractItemView::MultiSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &CJointListBox::OnSelectionChanged);
    connect(this, &QListWidget::currentRowChanged, this, &CJointListBox::OnCurrentRowChanged);
}

void CJointListBox::SetPartners(CJointListBox *first, CJointListBox *second)
{
    m_apPartners[0] = first;
    m_apPartners[1] = second;
}

void CJointListBox::OnCurrentRowChanged(int row)
{
    if (m_bFollowing)
        return;
    for (CJointListBox *p : m_apPartners) {
        if (p == nullptr || row >= p->count())
            continue;
        p->m_bFollowing = true;
        p->setCurrentRow(row, QItemSelectionModel::NoUpdate);
        p->m_bFollowing = false;
    }
}

void CJointListBox::OnSelectionChanged()
{
    if (m_kind == Ascii)
        return;
    if (CMainFrame *frame = GetMainFrame())
        frame->m_bCopyEnabled = selectedItems().isEmpty() ? 0 : 1;
}

void CJointListBox::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_kind != Hex)
        return;
    CMainFrame *frame = GetMainFrame();
    if (frame == nullptr)
        return;
    // Menu 241: the main window runs the update handlers and receives the command.
    frame->UpdateCommandStates();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menu241"));
    if (QAction *copy = frame->Action(32998))
        menu.addAction(copy);
    menu.addSeparator();
    if (QAction *paste = frame->Action(32999))
        menu.addAction(paste);
    menu.exec(event->globalPos());
}
