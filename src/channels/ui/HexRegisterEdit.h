#pragma once
// The edit of a register byte that is always entered in hexadecimal (the output control register): it takes
// 0-9, a-f and A-F, shows letters upper-case and refuses other characters with the hexadecimal-digit message,
// whatever radix the dialog's other fields are in. A paste goes through the same rule.
#include <QLineEdit>

class CHexRegisterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CHexRegisterEdit(QWidget *parent = nullptr);

public Q_SLOTS:
    // A paste by name (the main window's paste key): the clipboard text, upper-cased, when each character is a
    // hexadecimal digit; otherwise nothing is pasted and the hexadecimal-digit message shows.
    void paste();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};
