#pragma once
// The data identifier controls that the read and the write by identifier pages share: the "Configured" and
// "Experimental" choice, the combo box of the configured identifiers ("ID : description"), the typed identifier
// with its description and the button that adds it to the configured list. The pages own the widgets; this
// holds their pointers and the steps both pages take on them.
#include <cstdint>

class CNotifyEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QString;
class QWidget;

struct GmlanDidControls {
    QRadioButton *rbConfigured = nullptr;
    QRadioButton *rbExperimental = nullptr;
    QComboBox *cbDid = nullptr;
    CNotifyEdit *editId = nullptr;
    QLineEdit *editDescription = nullptr;
    QPushButton *btnSave = nullptr;

    // The identifier a text begins with: its first two characters read as hexadecimal (0 without a digit).
    static uint8_t LeadingHex(const QString &text);
    // The configured entry of an identifier text (two digits: 05 is "05 : ...", never "50 : ..."); -1 for an
    // empty text or an identifier without an entry.
    int FindEntry(const QString &idText) const;
    // Tab order from the choice to the save button, after the control before them.
    void SetTabOrder(QWidget *page) const;
    // "Configured": the combo box takes over; the entry of the typed identifier is selected, else the remembered
    // one.
    void ShowConfigured(int rememberedEntry) const;
    // The typed identifier: a configured one shows its description (read-only, nothing to save), another one
    // an empty description to type and the save button.
    void ShowTypedIdentifier() const;
    // The remembered entry follows the selection (none selected: it stays).
    void RememberSelection(int *rememberedEntry) const;
    // The typed identifier and description become a configured entry, in the INI, in this combo box (selected)
    // and in the other identifier combo boxes of the page's window.
    void Save(const QWidget *page) const;
    // A saved entry also goes to the identifier combo boxes of the other pages of the same window.
    static void AddToOtherDidCombos(const QWidget *page, const QComboBox *own, const QString &entry);
};
