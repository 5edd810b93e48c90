#pragma once
// The launch services view (kind 12): the list of the services of the current protocol mode and protocol, each
// row marked physical ("X" in "Physical") or functional, from which "La&unch Service" (or a double click) sends
// the selected row's service after the diagnostic identifiers are registered with the device. The marks of a
// closed view come back at the next opening on the same protocol family; the column widths hold for the run.
#include <QSize>
#include <QWidget>

#include <cstdint>

class QGroupBox;
class QPushButton;
class CDontResize;
namespace platform {
class TimerHost;
}

class CLaunchServicesView : public QWidget {
    Q_OBJECT
public:
    // The one-shot timer that lets the device settle a GMLAN registration of the OBD form before its request.
    static constexpr unsigned kTimerObdFormWait = 1;

    explicit CLaunchServicesView(QWidget *parent = nullptr);
    ~CLaunchServicesView() override;

    void OnInitialUpdate();
    void OnLaunchService();
    void OnDblclkServiceList();
    bool OnHelpInfo();

    // The view's own timers (tests fire them).
    platform::TimerHost &Timers() const { return *m_pTimers; }
    // The size of the form (278 x 223 dialog units).
    QSize sizeHint() const override;

    QGroupBox *m_grpServices = nullptr;
    CDontResize *m_lcServices = nullptr;
    QPushButton *m_btnLaunch = nullptr;
    int m_nSelectedRow = -1;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;

private:
    void ChooseDefaultProtocol();
    void FillRows();
    void RestoreAddressingMarks();
    void ApplyMarksToServices();
    void SaveAddressingMarks();
    bool RowIsPhysical(int row) const;
    // The channel and addressing of the launch, then the send of the row.
    void SendSelectedRow(int row);

    platform::TimerHost *m_pTimers = nullptr;
    int m_nWaitingRow = -1; // the row whose request follows the wait
    QSize m_formSize;
    bool m_bFrameFitted = false;
};

// Registers the view under the document name "LaunchServicesView" and installs the list control's addressing
// link to the diagnostic globals and service objects.
void RegisterLaunchServicesView();
