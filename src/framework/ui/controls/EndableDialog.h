#pragma once
// A modal dialog whose own initialisation may already end it: run while a configuration loads, such a dialog
// applies its settings and closes before it is ever shown. Derived dialogs end themselves with EndDialog, from
// their initialisation and from their buttons alike.
#include <QDialog>

class CEndableDialog : public QDialog {
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    using QDialog::QDialog;

protected:
    // Runs `init`; when it returns true or ended the dialog, the window never appears and the result stands as it
    // is. Otherwise runs the modal loop; a dialog that ends without a result (Escape, the close box) gives IDCANCEL.
    template <typename Init>
    int RunEndable(Init &&init)
    {
        m_bClosed = false;
        m_nResult = 0;
        if (init() || m_bClosed)
            return m_nResult;
        exec();
        return m_nResult == 0 ? IDCANCEL : m_nResult;
    }
    // Records the result and closes the window when it is shown.
    void EndDialog(int result);
    bool IsEnded() const { return m_bClosed; }

private:
    int m_nResult = 0;
    bool m_bClosed = false;
};
