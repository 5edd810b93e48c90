#pragma once
// Identifier combo box of the identifier-layout and associated-frame dialogs: its edit field takes only
// hexadecimal or only decimal digits (by the data store's identifier entry mode), silently; the right button
// and the context menu do nothing. A paste by name into its edit field (the main window's paste key) takes the
// clipboard text only when each of its characters passes.
#include <QComboBox>
#include <QLineEdit>

// The edit field of CComboNotifyEdit.
class CComboNotifyLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CComboNotifyLineEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}

public Q_SLOTS:
    // Pastes the clipboard text when each of its characters passes the field's rule; otherwise nothing, silently.
    void paste();
};

class CComboNotifyEdit : public QComboBox {
    Q_OBJECT
public:
    explicit CComboNotifyEdit(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    void AttachEditFilter();
};
