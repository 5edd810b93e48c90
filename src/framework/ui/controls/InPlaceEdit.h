#pragma once
// Edit fields that a report list places over one cell for one edit and that delete themselves after it.
// CInPlaceEdit (the in-place monitor) reports every end of edit; CListEdit (the interval cells of the editable
// lists) takes only 0..30000 and reports only to the transmit frame table and the frame responder.
#include "framework/ui/controls/ListNotify.h"

#include <QLineEdit>

class COneEditBase : public QLineEdit {
    Q_OBJECT
public:
    COneEditBase(int item, int subItem, const QString &initialText);

    // Creates the editor over the cell rectangle (client coordinates of the list) as a child of the list: it
    // takes the list's font, shows the initial text, takes the focus and selects all.
    bool Create(const QRect &cellRect, QWidget *list, int controlId);

    bool m_bCancel = false;
    int m_nItem = 0;
    int m_nSubItem = 0;
    QString m_strInitText;

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    // Ends the edit after the focus has gone; the editor then deletes itself.
    virtual void EndEdit() = 0;
    NmLvDispInfo MakeRecord(int idFrom) const;
    void Destroy();

    QPointer<QWidget> m_pList;
    bool m_bEnded = false;

private:
    void Widen();
};

class CInPlaceEdit : public COneEditBase {
    Q_OBJECT
public:
    using COneEditBase::COneEditBase;

protected:
    void EndEdit() override;
};

class CListEdit : public COneEditBase {
    Q_OBJECT
public:
    using COneEditBase::COneEditBase;

protected:
    void EndEdit() override;
};
