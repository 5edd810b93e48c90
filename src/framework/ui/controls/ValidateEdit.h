#pragma once
// Small edit fields with one rule each: CValidateEdit keeps a two-digit upper-case hexadecimal byte,
// CSignalDataEdit has no context menu, CRclickHandleEdit ignores the right button.
#include <QLineEdit>

class CValidateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CValidateEdit(QWidget *parent = nullptr);

    // The upper-case style of the field (typed and pasted letters show in upper case).
    void SetUpperCaseStyle(bool on);

protected:
    void changeEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    void Validate();
};

class CSignalDataEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CSignalDataEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}

protected:
    void contextMenuEvent(QContextMenuEvent *e) override;
};

class CRclickHandleEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CRclickHandleEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}

protected:
    void mousePressEvent(QMouseEvent *e) override;
};
