#pragma once
// The edit of a register byte that is always entered in hexadecimal (the output control register): it takes
// 0-9, a-f and A-F, shows letters upper-case and refuses other characters with the hexadecimal-digit message,
// whatever radix the dialog's other fields are in.
#include <QLineEdit>

class CHexRegisterEdit : public QLineEdit {
public:
    explicit CHexRegisterEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};
