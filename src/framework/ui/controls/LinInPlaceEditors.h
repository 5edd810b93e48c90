#pragma once
// The two editors of the LIN signal lists, one of each for the whole program: made on first request, their
// window shown for each edit and hidden after it. They report every change at once to the list (as an end-edit
// record the list receives from itself) and then tell the list's dialog that the row changed.
#include "framework/ui/controls/ListNotify.h"

#include <QComboBox>
#include <QLineEdit>

class CLinInPlaceEdit : public QLineEdit {
    Q_OBJECT
public:
    static CLinInPlaceEdit *GetInstance();
    static void DeleteInstance();

    // Shows the field over the cell with the text; validChars empty = any character. True once shown (also when
    // the window already existed).
    bool ShowEditCtrl(unsigned style, const QRect &cellRect, QWidget *list, int controlId, int row, int column,
                      const QString &validChars, const QString &text);

    // Pastes the clipboard text when every character of it is a valid one (never with an empty set).
    void PasteChecked();

public Q_SLOTS:
    // A paste by name (the main window's paste key) goes through the same check.
    void paste() { PasteChecked(); }

public:
    int m_nRow = -1;
    int m_nColumn = -1;
    bool m_bCancel = false;
    QString m_strValidChars;
    QString m_strWindowText;

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    CLinInPlaceEdit();
    void OnTextEdited(const QString &text);

    QPointer<QWidget> m_pList;
};

class CLinInPlaceCombo : public QComboBox {
    Q_OBJECT
public:
    static CLinInPlaceCombo *GetInstance();
    static void DeleteInstance();

    bool ShowComboCtrl(unsigned style, const QRect &cellRect, QWidget *list, int controlId, int row, int column,
                       const QStringList *entries, const QString &currentText, int currentIndex);

    // Selects the first entry that begins with prefix, as a selection by the program (not reported).
    void SelectStringSilently(const QString &prefix);

    int m_nRow = -1;
    int m_nColumn = -1;
    bool m_bCancel = false;
    QString m_strWindowText;
    QStringList m_lstDropDown;
    QRect m_rcRequested; // the rectangle asked for, drop-down included

    void showPopup() override;
    void hidePopup() override;

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    CLinInPlaceCombo();
    void OnSelectionChanged(int index);

    QPointer<QWidget> m_pList;
    bool m_bFilling = false;
    bool m_bPopupOpen = false; // the drop-down has the focus; the edit goes on until it closes
};
