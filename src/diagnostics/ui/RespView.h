#pragma once
// The diagnostic response view as far as the rest of the program uses it: the two request pickers (2710, 1970),
// the response counter "Response : n / m" (1185), the "&Display" button (1332) and the raw-data area of three
// joint lists, HEX (1009), DEC (1012) and ASCII (1011). Opening it sets the view manager's pointer and open flag.
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class CJointListBox;
class CObdEcuRespList;
class CObdDtcRespList;

class CRespView : public QWidget {
    Q_OBJECT
public:
    explicit CRespView(QWidget *parent = nullptr);
    ~CRespView() override;

    // Clears every field of the view: the three lists and the counter.
    void ResetDisplay();
    // Monitoring start: both pickers disabled and emptied, the fields cleared, the counter "Response : 0 / 0".
    void PrepareForMonitoringStart();
    void SetResponseCounter(unsigned shown, unsigned total);
    // "&Display": the signal form view of the current request, when its channel has an associated database and
    // no signal form view is open; "No database associated" otherwise.
    void OnDisplay();

    QComboBox *m_pRequestCombo = nullptr;  // 2710
    QComboBox *m_pEcuCombo = nullptr;      // 1970
    QLabel *m_pCounter = nullptr;          // 1185
    QPushButton *m_pDisplay = nullptr;     // 1332
    CJointListBox *m_pHexList = nullptr;   // 1009
    CJointListBox *m_pDecList = nullptr;   // 1012
    CJointListBox *m_pAsciiList = nullptr; // 1011
    // The OBD answers of the ECUs, owned by the view; the view manager points at them while the view is open.
    CObdEcuRespList *m_pObdEcuList = nullptr;
    CObdDtcRespList *m_pObdDtcList = nullptr;
};

// Registers the view with the application's view registry under the document name "DiagnosticView".
void RegisterRespView();
