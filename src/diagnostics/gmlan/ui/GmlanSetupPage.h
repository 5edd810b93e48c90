#pragma once
// What every GMLAN setup page shares: Enter confirms the whole setup dialog and Escape is swallowed (the page
// base), Shift+Tab on the first control hands the focus to the dialog's list of services and Tab on the last
// control to its OK button, and the page's OK and cancel go to the dialog. Also the small helpers of the pages:
// the sub-function combo box's prefix search, the byte edits and the address edits of an address size.
#include "diagnostics/ui/DiagSetupPage.h"

#include <cstdint>

class QComboBox;
class QLineEdit;
class CNotifyEdit;

class CGmlanSetupPage : public CDiagSetupPage {
    Q_OBJECT
public:
    explicit CGmlanSetupPage(QWidget *parent = nullptr);

    // The setup dialog's OK: every page stores and the dialog closes.
    void OnOK();
    // The setup dialog's close handling (a cancel that comes another way than Escape).
    void OnCancel();

    // The prefix search of a drop-down list: from the entry after entry 0 onward, wrapping to entry 0, the first
    // whose text begins with the prefix (case-insensitive); -1 when none does.
    static int FindPrefixAfterFirst(const QComboBox *box, const QString &prefix);
    // Selects the entry of a sub-function (its two hexadecimal digits), entry 0 when none begins with them.
    static void SelectSubFunction(QComboBox *box, uint8_t subFunction);
    // An edit of hexadecimal bytes: at most maxLength characters, upper case, no message on a refused key.
    static CNotifyEdit *MakeHexEdit(QWidget *parent, int maxLength, const char *name);
    // The text of an edit read as hexadecimal; 0 when it holds no hexadecimal digit.
    static uint32_t HexValue(const QLineEdit *edit);
    // All four address edits enabled, then those beyond the address size (1 to 4) disabled.
    static void EnableAddressEdits(QLineEdit *const edits[4], int addressSize);

protected:
    // Watches the first and last controls for the hand-over; call once they exist.
    void WatchHandOverControls();
    bool eventFilter(QObject *watched, QEvent *event) override;
};
