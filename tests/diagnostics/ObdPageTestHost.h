#pragma once
// A stand-in for the setup dialog that hosts an OBD setup page in the tests: it records the OK and the close, and
// offers a list and an OK control (children of a window of their own) for the keyboard hand-over; the window's
// focus child tells which one the page handed the focus to.
#include "diagnostics/ui/DiagSetupPage.h"

#include <QLineEdit>

namespace diag_test {

class ObdPageTestHost : public IDiagSetupHost {
public:
    ObdPageTestHost() : m_pList(new QLineEdit(&m_window)), m_pOk(new QLineEdit(&m_window)), m_pOther(new QLineEdit(&m_window))
    {
        Reset();
    }
    void OnServiceDlgOK() override { ++ok; }
    void OnServiceDlgClose() override { ++close; }
    QWidget *ServiceListControl() const override { return m_pList; }
    QWidget *OkControl() const override { return m_pOk; }

    // Counts cleared, the focus on neither hand-over control.
    void Reset()
    {
        ok = close = 0;
        m_pOther->setFocus();
    }
    int ToList() const { return m_window.focusWidget() == m_pList ? 1 : 0; }
    int ToOk() const { return m_window.focusWidget() == m_pOk ? 1 : 0; }

    int ok = 0;
    int close = 0;

private:
    QWidget m_window;
    QLineEdit *m_pList;
    QLineEdit *m_pOk;
    QLineEdit *m_pOther;
};

} // namespace diag_test
