#pragma once
// The "Extended ID (in Hex)" box of Functional Address Data: hexadecimal digits and Backspace only (any other key
// is dropped with "Not a valid hexadecimal digit."), no context menu.
#include <QLineEdit>

class CFuncExtIDEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFuncExtIDEdit(QWidget *parent = nullptr);
    QString m_strMessage;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
};
