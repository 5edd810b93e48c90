#pragma once
// A setup page that picks identifiers from a supported list into a selected list: the step to send, two tabs
// (the groups of the supported-identifier query, then the identifiers of the value request, offered by a range),
// "->" and "<-", and tester present. Over CAN the first tab takes six groups and the last control is the
// tester-present box; otherwise one group, and the last control is "<-" (while enabled) or the selected list.
// The texts come from the page itself, in its own translation context.
#include "diagnostics/obd/ui/ObdSetupPage.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;

class CObdListPage : public CObdSetupPage {
public:
    struct Texts {
        QString launch; // the step buttons' box
        QString step1;
        QString step2;
        QString range;
        QString supported;
        QString selected;
        QString add;
        QString remove;
        QString testerPresent;
        bool listBuddies = false; // the list labels' mnemonics lead to their lists
    };

    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;

    void OnTabSelChange();
    void OnRangeSelChange();
    virtual void OnAdd() = 0;
    virtual void OnRemove() = 0;
    // The horizontal extent of a list in pixels, as the last adjustment set it.
    int ListExtent(const QListWidget *list) const;

    int m_nRangeSel = 0; // the range shown when the second tab opens: always "ALL"

    QRadioButton *m_rbStep1 = nullptr;
    QRadioButton *m_rbStep2 = nullptr;
    QTabBar *m_tab = nullptr;
    QLabel *m_stSupported = nullptr;
    QListWidget *m_lbSupported = nullptr;
    QLabel *m_stSelected = nullptr;
    QListWidget *m_lbSelected = nullptr;
    QLabel *m_stRange = nullptr;
    QComboBox *m_cbRange = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnRemove = nullptr;
    QCheckBox *m_chkTesterPresent = nullptr;

protected:
    CObdListPage(const Texts &texts, QWidget *parent);

    // The label of group g (0 to 7).
    virtual QString GroupText(int g) const = 0;
    // Six entries and the tester-present box last (true), or one entry.
    virtual bool WideSelection() const = 0;
    // The labels chosen for the supported-identifier query.
    virtual const QStringList &StepOneTexts() const = 0;
    virtual void ShowValueTab() = 0;
    // Offers the identifiers of the group at base in the supported list.
    virtual void FillGroup(uint8_t base) = 0;

    int StepOneLimit() const { return WideSelection() ? 6 : 1; }
    void FillRangeCombo();
    // The first tab, without its signal, with the focus; then the buttons by the selected count.
    void OpenFirstTab();
    void ShowGroupTab();
    // "<-" off for an empty list, "->" off for a full one.
    void EnableByCount();
    // After a removal: "<-" off for an empty list, "->" on again where there is room; the focus to the supported
    // list with either.
    void EnableAfterRemoval(bool room);
    void SetListExtents();

private:
    int m_nSupportedExtent = 0;
    int m_nSelectedExtent = 0;
};
