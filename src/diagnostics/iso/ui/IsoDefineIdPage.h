#pragma once
// The setup page of DynamicallyDefineDataIdentifier: the definition type from the service INI's list, the
// identifier, and one group of controls per definition type (by identifier: source identifier, position and
// size; by memory address: the two field lengths, address and size) with a list of rows built with Add and
// Delete. Storing hands both lists to the service whole, whichever type is chosen.
#include "diagnostics/iso/ui/IsoSetupPage.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class CNotifyEdit;
class CServ3BEdit;

class CISODiagSID2CDLG : public CIsoSetupPage {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 1000;

    explicit CISODiagSID2CDLG(QWidget *parent = nullptr);
    void FillFromService() override;
    // Refuses nothing: the rows were checked when they were added.
    bool StoreToService() override;

    // Group 1 or 2 shown or hidden, then Add and Delete; any other number only Add and Delete.
    void ShowDefinitionGroup(int group, bool show);
    // The groups of a definition type (its low seven bits): 1 and 2 show their own group and the buttons, any
    // other type neither group nor the buttons.
    void ShowGroupsOf(int type);
    // The definition type of the chosen line (the number before its first colon); 0 with none chosen.
    int ChosenType() const;

    // The length rules: the entry box takes 3n - 1 characters for length n (an empty or unreadable length box
    // counts as 1); a longer text keeps its last 3n - 1 characters, trimmed; length 0 empties the box and lifts
    // its limit.
    void OnChangeMemoryAddressLength();
    void OnChangeMemorySizeLength();
    // A row from the boxes of the chosen type's group, at most kMaxRows rows a list.
    void OnAdd();
    // Deletes the marked row of the chosen type's list.
    void OnDelete();
    void OnSelchangeSubFunction();

    QComboBox *m_cbSubFunction = nullptr;
    CNotifyEdit *m_edDynamicDataId = nullptr;
    QGroupBox *m_grpById = nullptr;
    QLabel *m_lblSourceDataId = nullptr;
    CNotifyEdit *m_edSourceDataId = nullptr;
    QLabel *m_lblPosition = nullptr;
    CNotifyEdit *m_edPosition = nullptr;
    QLabel *m_lblIdMemorySize = nullptr;
    CNotifyEdit *m_edIdMemorySize = nullptr;
    QTreeWidget *m_lcIdRows = nullptr;
    QGroupBox *m_grpByMemory = nullptr;
    QLabel *m_lblMemorySizeLength = nullptr;
    CNotifyEdit *m_edMemorySizeLength = nullptr;
    QLabel *m_lblMemoryAddressLength = nullptr;
    CNotifyEdit *m_edMemoryAddressLength = nullptr;
    QLabel *m_lblMemorySize = nullptr;
    CServ3BEdit *m_edMemorySize = nullptr;
    QLabel *m_lblMemoryAddress = nullptr;
    CServ3BEdit *m_edMemoryAddress = nullptr;
    QTreeWidget *m_lcMemRows = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;

private:
    QList<QWidget *> GroupControls(int group) const;
};
