#include "framework/ui/controls/ListCombo.h"

#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "transmit/AcronymLookup.h"
#include "framework/ui/controls/ControlId.h"
#include "app/MonitoringFlags.h"
#include "platform/EventPump.h"
#include "platform/ProgramGlobals.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace {
TransmitTableLink &Link()
{
    static TransmitTableLink link;
    return link;
}
void ResetListComboGlobals()
{
    Link() = TransmitTableLink();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetListComboGlobals);

// Columns of the transmit frame table that the look-up reads and writes.
constexpr int kColDefined = 1, kColId = 2, kColProtocol = 4, kColAcronym = 5, kColChannel = 7, kColFlags = 11;
} // namespace

CListCombo::CListCombo(int item, int subItem, const QStringList *entries, int initialSelection)
    : m_nItem(item), m_nSubItem(subItem), m_lstItems(entries ? *entries : QStringList()), m_nSel(initialSelection)
{
}

void CListCombo::SetTransmitTableLink(const TransmitTableLink &link)
{
    Link() = link;
}

void CListCombo::ClearTransmitTableLink()
{
    Link() = TransmitTableLink();
}

bool CListCombo::Create(const QRect &cellRect, QWidget *list, int controlId)
{
    if (!list)
        return false;
    m_pList = list;
    setParent(framework::ListClientArea(list));
    framework::SetControlId(this, controlId);
    setGeometry(cellRect);
    setFont(list->font());
    for (const QString &entry : m_lstItems)
        addItem(m_fnShown ? m_fnShown(entry) : entry, entry);
    setCurrentIndex(m_nSel);
    view()->installEventFilter(this);
    show();
    setFocus(Qt::OtherFocusReason);
    return true;
}

bool CListCombo::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
            e->accept();
            return true;
        }
    }
    return QComboBox::event(e);
}

void CListCombo::CancelAndReturn()
{
    m_bCancel = true;
    if (m_pList)
        m_pList->setFocus(Qt::OtherFocusReason);
}

bool CListCombo::eventFilter(QObject *watched, QEvent *e)
{
    // F5 and the right button in the drop-down cancel the edit as they do in the combo itself.
    if (watched == view()) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F5) {
            QComboBox::hidePopup();
            m_bPopupOpen = false;
            CancelAndReturn();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, e);
}

void CListCombo::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F5:
        e->accept();
        CancelAndReturn();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        if (m_pList)
            m_pList->setFocus(Qt::OtherFocusReason);
        return;
    default: break;
    }
    QComboBox::keyPressEvent(e);
}

void CListCombo::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton) {
        CancelAndReturn();
        return;
    }
    QComboBox::mousePressEvent(e);
}

void CListCombo::showPopup()
{
    m_bPopupOpen = true;
    QComboBox::showPopup();
}

void CListCombo::hidePopup()
{
    QComboBox::hidePopup();
    m_bPopupOpen = false;
    // Closing the drop-down hands the focus back to the list, which ends the edit.
    if (!m_bEnded && m_pList) {
        QPointer<QWidget> list = m_pList;
        QPointer<CListCombo> self = this;
        platform::PostCall(this, [list, self] {
            if (!list)
                return;
            // The window system may have taken the focus from the list's window while the drop-down was open
            // (without a window manager it does): the window gets it back.
            if (!list->window()->isActiveWindow())
                list->window()->activateWindow();
            if (self && !self->m_bEnded && !self->hasFocus())
                self->EndEdit(); // the focus went elsewhere while the drop-down was open
            list->setFocus(Qt::OtherFocusReason);
        });
    }
}

void CListCombo::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    // Opening the drop-down moves the focus to it (as a popup, or, without a window manager, to its window): the
    // edit goes on until the drop-down closes.
    if (e->reason() == Qt::PopupFocusReason || m_bEnded || m_bPopupOpen)
        return;
    EndEdit();
}

void CListCombo::EndEdit()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    NmLvDispInfo info;
    info.hwndFrom = m_pList;
    info.idFrom = framework::ControlId(this);
    info.code = LVN_ENDLABELEDIT;
    info.iItem = m_nItem;
    info.iSubItem = m_nSubItem;
    info.hasText = !m_bCancel;
    info.text = m_bCancel ? QString() : currentIndex() >= 0 ? currentData().toString() : currentText();
    info.cchTextMax = int(info.text.size());
    framework::SendToListParent(m_pList, info);
    hide(); // closes itself; the owner deletes it when it opens the next one
    LookupAcronym();
}

void CListCombo::LookupAcronym()
{
    const TransmitTableLink &link = Link();
    if (m_nSubItem != kColChannel || !CViewMgr::GetInstance()->m_bTransmitViewOpen || !link.hasActiveChildView ||
        !link.hasActiveChildView() || !link.cellText || !link.setCellText)
        return;
    const int row = m_nItem;
    if (link.cellText(row, kColDefined).isEmpty())
        return;
    const QString idText = link.cellText(row, kColId);
    const QString protocol = link.cellText(row, kColProtocol);
    const QString channel = link.cellText(row, kColChannel);
    const QString flags = link.cellText(row, kColFlags);

    // Fresh record sets for every channel that has a database.
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CDbMgr *db = CDbMgr::GetInstance();
    for (int ch = 0; ch < CDbMgr::kSlotCount; ++ch) {
        if (link.recordSetsReady)
            link.recordSetsReady[ch] = 0;
        if (store->m_abChannelDbAssociated[ch]) {
            db->DeleteRecordsets(ch);
            db->CreateRecordsets(ch);
            if (link.recordSetsReady)
                link.recordSetsReady[ch] = 1;
        }
    }
    const framework::AcronymQuery q =
        framework::PrepareAcronymQuery(idText, protocol, channel, flags, framework::LogicalChannelNames());
    const bool ready = link.recordSetsReady && link.recordSetsReady[q.channelIndex] != 0;
    link.setCellText(row, kColAcronym, framework::LookupFrameAcronym(q, ready, idText));
    TheApp().m_strEditChannelName = channel;
    if (g_bOffline && link.rebuildHotKeyFrameList)
        link.rebuildHotKeyFrameList();
}
