/*
 * Turns the menu picks and keys of the trigger list into changes of the ten shared trigger
 * records, where list row i stands for record i. Cut and Copy both go through Remember, which
 * copies the record into the clipboard members and changes nothing else. Paste does the real work:
 * it removes a cut source through the dialog, opens a gap in the records and adds the matching
 * list row. The menu and the key handler call the same three methods.
 */
#include "automation/ui/TrigListBox.h"

#include "automation/ui/MultiTrigConfig.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ui/PopupMenu.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <cstring>

namespace {
constexpr int kMaxTriggers = 10;
constexpr size_t kNameField = sizeof(TriggerRecord{}.TriggerName);

TriggerRecord *Records()
{
    return COzmGlobalsMgr::GetInstance()->m_aTriggers;
}
} // namespace

CTrigListBox::CTrigListBox(CMultiTrigConfig *config, QWidget *parent) : QListWidget(parent), m_pConfig(config) {}

bool CTrigListBox::HasSelection() const
{
    // A list can have a current row with nothing selected, so both are tested.
    return currentRow() >= 0 && !selectedItems().isEmpty();
}

// An empty list is passed over silently; a filled list without a selection shows the caller's
// message. The record is copied by value, so the clipboard keeps its contents when the array
// shifts later.
void CTrigListBox::Remember(unsigned messageId, bool cut)
{
    if (count() == 0)
        return;
    if (!HasSelection()) {
        platform::MessageService::ShowId(messageId, platform::MsgOk);
        return;
    }
    const int i = currentRow();
    if (i >= kMaxTriggers)
        return;
    m_nClipSource = i;
    m_ClipRecord = Records()[i];
    m_bClipValid = true;
    m_bClipCut = cut;
}

void CTrigListBox::OnCut()
{
    Remember(63446, true);
}

void CTrigListBox::OnCopy()
{
    Remember(63447, false);
}

void CTrigListBox::OnPaste()
{
    if (!m_bClipValid || count() >= kMaxTriggers)
        return;
    const int source = m_nClipSource >= 0 && m_nClipSource < kMaxTriggers ? m_nClipSource : 0;
    // The name is read before DeleteTrigger runs below, while the source is still at its own
    // index.
    QByteArray name(Records()[source].TriggerName, int(strnlen(Records()[source].TriggerName, kNameField - 1)));
    if (m_bClipCut) {
        m_bClipCut = false;
        m_bClipValid = false;
        m_pConfig->DeleteTrigger(m_nClipSource);
        m_nClipSource = -1;
    }
    // Taken after the deletion of a cut source, because that changes the row count and may change
    // the selection.
    const int p = HasSelection() ? currentRow() : count();
    if (p >= kMaxTriggers)
        return;
    // Runs from the end so that each record is read before it is overwritten: with p = 2, record 8
    // goes to 9 first and record 2 to 3 last.
    for (int i = kMaxTriggers - 1; i > p; --i)
        Records()[i] = Records()[i - 1];
    TriggerRecord &r = Records()[p];
    r = m_ClipRecord;
    // An entry clashes when it begins with the candidate, ignoring case. Pasting "Trig" beside
    // "Trig" and "Trig10" tries "Trig1", which "Trig10" also begins with, and settles on "Trig11".
    const auto clashes = [this](const QByteArray &n) {
        const QString text = QString::fromUtf8(n);
        for (int i = 0; i < count(); ++i)
            if (item(i)->text().startsWith(text, Qt::CaseInsensitive))
                return true;
        return false;
    };
    bool renamed = false;
    // The suffix never grows the name past the record's field.
    while (clashes(name) && size_t(name.size()) < kNameField - 1) {
        name += '1';
        renamed = true;
    }
    if (renamed) {
        std::memset(r.TriggerName, 0, kNameField);
        std::memcpy(r.TriggerName, name.constData(), size_t(name.size()));
    }
    r.TriggerName[kNameField - 1] = '\0';
    insertItem(p, QString::fromUtf8(r.TriggerName));
    // A full list empties the clipboard, so after a later deletion Paste needs a new Cut or Copy.
    if (count() >= kMaxTriggers)
        m_bClipValid = false;
    m_pConfig->UpdateListButtons();
}

QMenu *CTrigListBox::BuildContextMenu()
{
    auto *menu = new QMenu(tr("Trigger"), this);
    QAction *cut = menu->addAction(tr("Cut"), this, &CTrigListBox::OnCut);
    QAction *copy = menu->addAction(tr("Copy"), this, &CTrigListBox::OnCopy);
    QAction *paste = menu->addAction(tr("Paste"), this, &CTrigListBox::OnPaste);
    const bool selected = count() > 0 && HasSelection();
    cut->setEnabled(selected);
    copy->setEnabled(selected);
    paste->setEnabled(count() < kMaxTriggers && m_bClipValid);
    return menu;
}

void CTrigListBox::contextMenuEvent(QContextMenuEvent *event)
{
    platform::PopupMenu(BuildContextMenu(), event->globalPos());
    event->accept();
}

void CTrigListBox::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        switch (event->key()) {
        case Qt::Key_X: OnCut(); return;
        case Qt::Key_C: OnCopy(); return;
        case Qt::Key_V: OnPaste(); return;
        default: break;
        }
    }
    // With the keypad modifier the decimal key arrives as a period or a comma, depending on the
    // keyboard layout.
    const bool keypadDecimal = event->modifiers().testFlag(Qt::KeypadModifier) &&
                               (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
    if (event->key() == Qt::Key_Delete || keypadDecimal) {
        m_pConfig->OnDelete();
        return;
    }
    QListWidget::keyPressEvent(event);
}
