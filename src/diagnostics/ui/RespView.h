#pragma once
// The diagnostic response view: one stored request of the request list at a time, with its five fields (service
// name and number, request and response time stamps, channel), the frame list (one row per frame), the raw-data
// area of three joint lists, HEX (1009), DEC (1012) and ASCII (1011), the ECU (2710) and ID (1970) combos of the
// decoded answers, Previous, Next, Display, Save and Close, and the counter "Response : n / m" (1185). Its own
// refresh timer redraws the current request while that request has new data. Opening it sets the view
// manager's pointer and open flag.
#include "diagnostics/RespObdJ1850.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class CJointListBox;
class CObdEcuRespList;
class CObdDtcRespList;
struct DiagRequestNode;
struct DiagFrameRecord;
struct RespDisplay;
namespace platform {
class TimerHost;
}
namespace respdispatch {
struct Target;
}
class CRespView : public QWidget, public respobd::IObdShownLines {
    Q_OBJECT
public:
    static constexpr unsigned kTimerRefresh = 2121;
    static constexpr int kRefreshMs = 500;
    static constexpr int kMinimumWidth = 500;
    static constexpr int kMinimumHeight = 250;

    explicit CRespView(QWidget *parent = nullptr);
    ~CRespView() override;

    // Shows the first stored request (its new-data flag set) and starts the refresh timer.
    void OnInitialUpdate();
    // Redraws the current request when it has new data; then the counter and the buttons.
    void RefreshDisplay();
    // The ISO 14229 / OBD dispatch.
    void DisplayIsoObdResponse(DiagRequestNode *node);
    void OnNext();
    void OnPrevious();
    // "&Display": the signal form view of the current request, when its channel has an associated database and
    // no signal form view is open; "No database associated" otherwise.
    void OnDisplay();
    // "&Save": every stored request to a diagnostic log file.
    void OnSave();
    void OnCloseButton();
    void OnTimer(unsigned id);
    // Help topic 20.
    bool OnHelpInfo();

    // Clears the fields, the frame list and the three raw lists; Display, Next and Previous disabled. The combos,
    // the counter and Save stay as they are.
    void ResetDisplay();
    // Monitoring start: both combos disabled and emptied, the display reset, the counter "Response : 0 / 0".
    void PrepareForMonitoringStart();
    void SetResponseCounter(unsigned shown, unsigned total);

    // The three pane states: raw (combos and their labels hidden, combos emptied, "ASCII" shown), decoded (both
    // combos above the third list, "ASCII" hidden) and ECU only (the ID combo hidden and emptied).
    void HideResponseCombos();
    void ShowResponseCombos();
    void ShowEcuComboOnly();
    // The decoded and raw arrangements of the panes for a size; the decoded one keeps the size for later
    // re-layouts.
    void LayoutDecodedPanes(unsigned type, int cx, int cy);
    void LayoutRawPanes(unsigned type, int cx, int cy);

    // The OBD display of a request (modes $01 to $0A): fields, request rows and, over CAN, the answer rows with
    // their raw lines, every answer record decoded again into the per-ECU stores, then the combos by mode and step.
    void DisplayObdResponse(DiagRequestNode *node);
    void DisplayObdCanResponse(DiagRequestNode *node, const QString &name);
    // The ECU combo: "%03X" of every ECU of the ECU store or of the trouble-code store, else a disabled
    // "No Response".
    void FillEcuComboFromPids();
    void FillEcuComboFromDtcs();
    // The ID combo: the chosen ECU's entries ("%04X" of the key for 0x22, else "%02X" of the id).
    void FillIdCombo(uint8_t sid);
    // A chosen ECU or id: the decoded rows of the current request's mode and step.
    void OnSelChangeEcuCombo();
    void OnSelChangeIdCombo();
    void ShowObdIdRows(uint8_t id);
    // An OBD answer that its decoding data should turn into rows but that left the ASCII list empty: one line
    // names the data file that is missing, or (mode 01 and 02 values) the PID the file has no decoding data
    // for, so that an empty list is never left unexplained.
    void NoteMissingDecodingData();
    // GMLAN $22: rows, payload lines, the answers decoded into the ECU store, the ECU and ID ("%04X") combos and
    // the chosen identifier's values.
    void DisplayGmReadDataByParameterIdentifier(DiagRequestNode *node);
    void ShowGmDidRows(uint32_t id);
    // The OBD answers over J1850 (protocol codes other than 1 and 2): "%06X" rows, raw lines from the byte after
    // the service byte, each answer decoded, then the combos by mode and step.
    void ShowJ1850ObdResponse(DiagRequestNode *node, const QString &name);
    // The ECU combo from the ECU store ("%06X", or "%03X"), or from the answer rows' ids (no entry twice).
    void FillEcuComboFromAnswers(bool threeDigits = false);
    void FillEcuComboFromRows();

    // The GMLAN trouble-code names of the $12 and $A9 displays and writers.
    static QString GetGmDtcName(const QString &code);
    static QString GetGmDtcNameFromRecord(const DiagFrameRecord *record);
    // The ASCII line of the ISO 14229 displays: data bytes first to end - 1 of the record as "%c ", up to a zero
    // byte.
    static QString FormatAsciiBytes(int first, int end, DiagFrameRecord *record);

    // Fields (1134, 1136, 1137, 1139, Channels) and the frame list (1010).
    QLabel *m_stServiceName = nullptr;
    QLabel *m_stServiceNumber = nullptr;
    QLabel *m_stRequestTime = nullptr;
    QLabel *m_stResponseTime = nullptr;
    QLabel *m_stChannel = nullptr;
    QTreeWidget *m_lstFrames = nullptr;
    QLabel *m_stEcuLabel = nullptr;   // 2708 "&RESP"
    QComboBox *m_cbEcu = nullptr;     // 2710
    QLabel *m_stIdLabel = nullptr;    // 2709 "&ID"
    QComboBox *m_cbId = nullptr;      // 1970
    QLabel *m_stAsciiLabel = nullptr; // 1184 "ASCII"
    QLabel *m_pCounter = nullptr;     // 1185
    QPushButton *m_pPrevious = nullptr; // 1007
    QPushButton *m_pNext = nullptr;     // 1515
    QPushButton *m_pDisplay = nullptr;  // 1332
    QPushButton *m_pSave = nullptr;     // 1333
    QPushButton *m_pClose = nullptr;    // 2081
    CJointListBox *m_pHexList = nullptr;   // 1009
    CJointListBox *m_pDecList = nullptr;   // 1012
    CJointListBox *m_pAsciiList = nullptr; // 1011
    // One word per raw-data list, set while that list handles a key or click passed on from the one before it.
    uint32_t m_anListMirrorFlags[3] = {};
    platform::TimerHost *m_pTimers = nullptr;
    // The OBD answers of the ECUs, owned by the view; the view manager points at them while the view is open.
    CObdEcuRespList *m_pObdEcuList = nullptr;
    CObdDtcRespList *m_pObdDtcList = nullptr;
    uint32_t m_nSelectedEcuId = 0;
    // The frame-list id of the answer each HEX line came from.
    QStringList m_astrHexRowIds;
    uint32_t m_nSizeType = 0, m_cxView = 0, m_cyView = 0;

protected:
    void focusInEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Draws a request through the frame skeleton of its display function and clears its new-data flag.
    void Draw(DiagRequestNode *node, const respdispatch::Target &target);
    void Show(const RespDisplay &display);
    // Runs a row filler on the ASCII list's lines (the output rule decides where its rows go).
    void WithAsciiRows(const std::function<void(respobd::RowSink &)> &fill);
    // The HEX lines with the ids of their rows; the J1850 test result of the chosen ECU's answer.
    QList<respobd::HexLineOfRow> HexLinesOfRows() const;
    void ShowJ1850MonitorResult();
    // What the log writers read of the shown answers.
    QList<respobd::HexLineOfRow> ShownHexLines() const override { return HexLinesOfRows(); }
    QString ChosenEcuText() const override;
};

// Registers the view with the application's view registry under the document name "DiagnosticView".
void RegisterRespView();
