#pragma once
// "Edit: BMP" (CSEDBit): the editor of a bit-mapped signal and the list of its bit signals. Insert and Edit open the
// ENM editor on a bit signal (which writes its rows and its row of the list); Delete takes a bit signal off the
// list, and the next Save removes its rows. The Save of the signal's own fields writes its Parameters and position
// rows.
#include "database/StateEncodedEdits.h"
#include "database/ui/TypeEditorFrame.h"

#include <vector>

class QTableWidget;

class CSEDBit : public CTypeEditorFrame {
    Q_OBJECT
public:
    explicit CSEDBit(QWidget *parent = nullptr);
    ~CSEDBit() override;

    void OnInitDialog() override;
    void OnChangeName() override;
    void OnChangeAcronym() override;
    void OnChangeStartByte() override { OnChangeField(); }
    void OnChangeStartBit() override { OnChangeField(); }
    void OnChangeField() override;
    void OnKillfocusName() override;
    void OnKillfocusAcronym() override;
    void OnKillfocusStartByte() override;
    void OnKillfocusStartBit() override;
    void OnKillfocusLength() override;
    void OnSave() override;
    void OnInsert();
    void OnEdit();
    void OnDelete();
    void OnListClick();
    void OnListDblClk();

    QTableWidget *m_lstBits = nullptr; // 1005
    QPushButton *m_btnInsert = nullptr;
    QPushButton *m_btnEdit = nullptr;
    QPushButton *m_btnDelete = nullptr;

    QString m_strNameChanged;
    QString m_strAcronymChanged;
    std::vector<int> m_anPendingDeletes; // offsets of the bit signals taken off the list

protected:
    TypeEditorClassState &ClassState() override { return m_state; }

private:
    void CheckUnique(bool name);
    void DisableAllFields();
    void EnableAllFields();
    int FocusedRow() const;

    TypeEditorClassState m_state;
};

// The open BMP editor (null while none is): the ENM editor rewrites its bit signal's row in its list.
extern CSEDBit *g_pBitMapDlg;
// The bit-mapped signal's length when its editor opened.
extern int g_nBitMapOpenLength;
