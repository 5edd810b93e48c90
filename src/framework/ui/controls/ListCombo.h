#pragma once
// Drop-down list that an editable list (transmit frame table, frame responder, receive filter table) places over
// a choice cell. It reports the end of the edit to the list's dialog and, for the channel column of the transmit
// frame table, looks the row's frame acronym up in the channel's database.
#include "framework/ui/controls/ListNotify.h"

#include <QComboBox>

#include <cstdint>
#include <functional>

// What the combo needs of the transmit frame table view and the main frame; they install it while they exist.
struct TransmitTableLink {
    std::function<bool()> hasActiveChildView;             // the main window has an active child and view
    std::function<QString(int row, int column)> cellText; // the transmit view's list
    std::function<void(int row, int column, const QString &)> setCellText;
    uint32_t *recordSetsReady = nullptr;          // the view's twelve per-channel flags
    std::function<void()> rebuildHotKeyFrameList; // the main frame's hot-key frame list
};

class CListCombo : public QComboBox {
    Q_OBJECT
public:
    CListCombo(int item, int subItem, const QStringList *entries, int initialSelection);

    // Creates the combo over the cell as a child of the list: it adds its entries, selects the initial one and
    // takes the focus.
    bool Create(const QRect &cellRect, QWidget *list, int controlId);

    // What the drop-down shows of each entry (before Create); the edit still ends with the entry itself.
    void SetShownTexts(std::function<QString(const QString &)> shown) { m_fnShown = std::move(shown); }

    static void SetTransmitTableLink(const TransmitTableLink &link);
    static void ClearTransmitTableLink();

    int m_nItem = 0;
    int m_nSubItem = 0;
    QStringList m_lstItems;
    int m_nSel = 0;
    bool m_bCancel = false;

    void showPopup() override;
    void hidePopup() override;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void CancelAndReturn();
    // Reports the end of the edit to the list's dialog (once) and closes the combo.
    void EndEdit();
    void LookupAcronym();

    QPointer<QWidget> m_pList;
    std::function<QString(const QString &)> m_fnShown;
    bool m_bEnded = false;
    bool m_bPopupOpen = false; // the drop-down is open: the edit goes on while it has the focus
};
