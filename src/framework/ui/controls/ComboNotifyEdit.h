#pragma once
// Identifier combo box of the identifier-layout and associated-frame dialogs: its edit field takes only
// hexadecimal or only decimal digits (by the data store's identifier entry mode), silently; the right button
// and the context menu do nothing.
#include <QComboBox>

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
