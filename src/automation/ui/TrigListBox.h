#pragma once
// The list of configured triggers in the multiple-trigger dialog, with its own clipboard of one record: Cut and
// Copy remember a record, Paste inserts it at the selected entry (or at the end) under a name no entry begins
// with. Delete and the keypad's decimal key delete the selected entry.
#include "framework/TriggerRecord.h"

#include <QListWidget>

class CMultiTrigConfig;
class QMenu;

class CTrigListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CTrigListBox(CMultiTrigConfig *config, QWidget *parent = nullptr);

    void OnCut();
    void OnCopy();
    void OnPaste();
    // The "Trigger" popup with Cut, Copy and Paste greyed as the list and the clipboard allow; owned by the list.
    QMenu *BuildContextMenu();

    bool m_bClipValid = false;
    int m_nClipSource = -1;
    bool m_bClipCut = false;
    TriggerRecord m_ClipRecord;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool HasSelection() const;
    void Remember(unsigned messageId, bool cut);

    CMultiTrigConfig *m_pConfig;
};
