#include "framework/ui/controls/InPlaceEdit.h"

#include "framework/ViewMgr.h"
#include "framework/controls/EditRules.h"
#include "framework/ui/controls/ControlId.h"
#include "platform/MessageService.h"
#include "transmit/EditListGlobals.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>

COneEditBase::COneEditBase(int item, int subItem, const QString &initialText)
    : m_nItem(item), m_nSubItem(subItem), m_strInitText(initialText)
{
    setFrame(false);
}

bool COneEditBase::Create(const QRect &cellRect, QWidget *list, int controlId)
{
    if (!list)
        return false;
    m_pList = list;
    setParent(framework::ListClientArea(list));
    framework::SetControlId(this, controlId);
    setGeometry(cellRect);
    setFont(list->font());
    setText(m_strInitText);
    show();
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return true;
}

bool COneEditBase::event(QEvent *e)
{
    // Enter, Delete, Escape and every Ctrl key belong to the editor, not to the dialog's buttons or shortcuts.
    if (e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Delete ||
            k->key() == Qt::Key_Escape || (k->modifiers() & Qt::ControlModifier)) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void COneEditBase::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape: m_bCancel = true; [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        if (m_pList)
            m_pList->setFocus(Qt::OtherFocusReason); // the focus loss ends the edit
        else
            clearFocus();
        return;
    default: break;
    }
    QLineEdit::keyPressEvent(e);
    if (!e->text().isEmpty())
        Widen();
}

void COneEditBase::Widen()
{
    QWidget *client = parentWidget();
    if (!client || !m_pList)
        return;
    const int extent = QFontMetrics(m_pList->font()).horizontalAdvance(text());
    const int right = framework::WidenedRight(x(), width(), extent, client->width());
    if (right != x() + width()) {
        resize(right - x(), height());
        update();
    }
}

void COneEditBase::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() == Qt::PopupFocusReason || m_bEnded)
        return;
    m_bEnded = true;
    EndEdit();
}

NmLvDispInfo COneEditBase::MakeRecord(int idFrom) const
{
    NmLvDispInfo info;
    info.hwndFrom = m_pList;
    info.idFrom = idFrom;
    info.code = LVN_ENDLABELEDIT;
    info.mask = LVIF_TEXT;
    info.iItem = m_nItem;
    info.iSubItem = m_nSubItem;
    info.hasText = !m_bCancel;
    info.text = m_bCancel ? QString() : text();
    info.cchTextMax = m_bCancel ? 0 : int(text().size());
    return info;
}

void COneEditBase::Destroy()
{
    hide();
    deleteLater();
}

void CInPlaceEdit::EndEdit()
{
    framework::SendToListParent(m_pList, MakeRecord(framework::ControlId(this)));
    Destroy();
}

void CListEdit::EndEdit()
{
    if (m_bCancel) {
        // Escape: the cell keeps its value; the owner hears of the cancelled edit.
        if (g_nEditListId == kTransmitListId || g_nEditListId == kResponderListId)
            framework::SendToListParent(m_pList, MakeRecord(int(g_nEditListId)));
        Destroy();
        return;
    }
    const long value = framework::LeadingNumber(text());
    if (text().isEmpty() && CViewMgr::GetInstance()->m_bTransmitViewOpen)
        setText(QStringLiteral("1"));
    if (value >= 0 && value <= 30000) {
        if (g_nEditListId == kTransmitListId || g_nEditListId == kResponderListId)
            framework::SendToListParent(m_pList, MakeRecord(int(g_nEditListId)));
        Destroy();
        return;
    }
    platform::MessageService::ShowId(framework::kMsgIntervalRange, platform::MsgOk);
    setText(m_strInitText);
    Destroy();
}
