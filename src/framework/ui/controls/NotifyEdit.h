#pragma once
// Identifier and data fields that take only hexadecimal or only decimal digits. CNotifyEdit follows the
// program-wide g_bHexEntryMode that its dialog sets; CFilterEdit follows the application's filter entry mode and
// also takes the don't-care mark X in hexadecimal mode. Every paste that reaches a field by name (the main
// window's paste key and menu) goes through the field's character rule.
#include <QLineEdit>

#include <cstdint>

// 1 while the active dialog takes hexadecimal entry in its CNotifyEdit fields, 0 for decimal.
extern uint32_t g_bHexEntryMode;

class CNotifyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNotifyEdit(QWidget *parent = nullptr);

    void SetShowErrors(bool show) { m_bShowErrors = show; }

    bool m_bShowErrors = true; // a refused key shows its message
    bool m_bUpperCase = false; // typed letters become upper case

public Q_SLOTS:
    // Pastes the clipboard text when each of its characters would pass as typed (upper-cased as typed letters
    // are); otherwise pastes nothing and shows the message of the first refused character when errors are on.
    void paste();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};

class CFilterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFilterEdit(QWidget *parent = nullptr);

public Q_SLOTS:
    // Pastes the clipboard text, its letters upper-cased, when each character would pass as typed; otherwise
    // pastes nothing and shows the message of the first refused character.
    void paste();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};
