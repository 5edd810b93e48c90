#pragma once
// Request-data field of the diagnostic service dialogs: formats what is typed into groups separated by single
// blanks (ASCII one character, hex and BCD two digits, bits four digits, eight bit groups a line), pastes only
// hexadecimal text, and offers Copy and Paste in its own context menu.
#include "framework/controls/EditRules.h"

#include <QPlainTextEdit>
#include <QPointer>

#include <cstdint>

class QMenu;
class CServ3BEdit;

// The request-data field whose context menu was opened last (null when none, or when that field is gone). The
// main frame's Edit > Paste pastes into it.
extern QPointer<CServ3BEdit> g_pContextMenuEdit;

class CServ3BEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CServ3BEdit(QWidget *parent = nullptr);

    void OnCopy();
    void OnPaste();

public Q_SLOTS:
    // A paste by name (the main window's paste key) is the field's own Paste.
    void paste() { OnPaste(); }

public:
    // The context menu ("Copy", a separator, "Paste"); the caller owns it.
    QMenu *CreateContextMenu();

    uint32_t m_nMode = framework::Serv3BAscii; // 0 ASCII, 1 hex, 2 BCD, 3 bits; set by the owning dialog
    bool m_bUpperCaseStyle = true;             // letters show in upper case, as the dialog templates ask

    int Column() const { return m_counters.column; }
    int CaretCount() const { return m_counters.caretCount; }
    int CopiedMode() const { return m_nCopiedMode; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void InsertTyped(const QString &text);
    int CaretIndex() const;

    framework::Serv3BCounters m_counters;
    int m_nCopiedMode = -1; // no mode until the first copy
};

// Edit > Paste of the main frame: pastes into g_pContextMenuEdit when it names a field.
void PasteIntoContextMenuEdit();
