#pragma once
// "Signal Database": the user chooses the database signals the signal monitor shows. One channel at a time, its
// frames by identifier or name (or a virtual device of its database) give the "Signal List"; the chosen signals of
// all channels stand in "Displayed Signals". The lists carry no item data: five per-row arrays (the names here, the
// hand-over arrays of SignalSelection.h) and the per-channel working lists are the truth, changed together at one
// index. OK hands the choice to Select Signal; Cancel frees the working lists.
#include "database/FrameEditorGlobals.h"
#include "framework/ui/controls/EndableDialog.h"

#include <QStringList>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
struct DbSignalRecord;

// 1 while the frame lists show diagnostic frames; whether the frame text handed to the embedded-id filler is
// already decimal. (The MsgId handed to the signal editor and its preset flag are the frame editors' state.)
extern uint32_t g_bDiagFrames;
extern uint32_t g_bFrameIdIsDecimal;

class CSignalDatabase : public CEndableDialog {
    Q_OBJECT
public:
    static constexpr int kMaxSignals = 50;

    // Gives every channel a fresh working list (the last user freed the old ones).
    explicit CSignalDatabase(QWidget *parent = nullptr);

    // Initialises and runs the dialog modally: IDOK or IDCANCEL.
    int Run();
    // False when the dialog ended at once (no enabled channel, no database, no channel to offer).
    bool OnInitDialog();

    // ---- Frames, signals and moving
    void OnFrameId();
    void OnFrameName();
    void OnSelchangeFrameCombo();
    void OnSelect();
    void OnDeselect();
    void MoveFrameSignals(const QStringList &texts);
    // Whether "Displayed Signals" already holds the signal: the same ParamId on the same channel, or for a signal
    // the look-up did not find, the same text on the same channel.
    bool IsDisplayed(uint32_t channel, uint32_t paramId, const QString &text) const;
    // The ParamId of a Signal List row of the chosen frame (0 when none); the text becomes its ParameterName.
    uint32_t LookUpSignal(QString &text, QString &acronym, uint32_t &dataType);

    // ---- Channel, protocol, frame type, source and embedded ids
    void OnSelchangeCardCombo();
    void OnSelchangeProtocol();
    void OnDiagFrame();
    void OnNonDiagFrame();
    void OnSourceFrame();
    void OnSourceVirtualDevice();
    void FillEmbeddedIdCombo(uint32_t channel, uint32_t protocol, QString frame);
    void OnSelchangeEmbeddedId();
    void OnAddEditSignals();

    // ---- Virtual devices, restore, log file, OK and Cancel
    void OnSelchangeVirtualDevice();
    void MoveVirtualDeviceSignals(const QStringList &rows);
    void RestoreDisplayedSignal(const DbSignalRecord &record, uint32_t channel);
    void OnBrowseLogFile();
    void OnOK();
    void OnCancel();

    // ---- List notifications (button states)
    void OnSignalListFocus(bool gained);
    void OnSignalListSelChange();
    void OnDisplayedFocus(bool gained);
    void OnDisplayedSelChange();

    // The current channel (1..12) and protocol code.
    uint32_t CurrentChannel() const;
    uint32_t CurrentProtocol() const;

    QRadioButton *m_pSourceFrame = nullptr;
    QRadioButton *m_pSourceVd = nullptr;
    QRadioButton *m_pFrameIdRadio = nullptr;
    QRadioButton *m_pFrameNameRadio = nullptr;
    QRadioButton *m_pNonDiag = nullptr;
    QRadioButton *m_pDiag = nullptr;
    QComboBox *m_pFrameCombo = nullptr;
    QComboBox *m_pChannelCombo = nullptr;
    QComboBox *m_pProtocolCombo = nullptr;
    QComboBox *m_pVdCombo = nullptr;
    QGroupBox *m_pEmbGroup = nullptr;
    QComboBox *m_pEmbCombo = nullptr;
    QListWidget *m_pSignalList = nullptr;
    QListWidget *m_pDisplayed = nullptr;
    QPushButton *m_pSelectBtn = nullptr;
    QPushButton *m_pDeselectBtn = nullptr;
    QCheckBox *m_pLogCheck = nullptr;
    QLineEdit *m_pLogEdit = nullptr;
    QPushButton *m_pBrowseBtn = nullptr;
    QPushButton *m_pOkBtn = nullptr;
    QPushButton *m_pCancelBtn = nullptr;
    QPushButton *m_pAddEditBtn = nullptr;

    QStringList m_astrDisplayedNames;
    QStringList m_astrVdSignalNames;
    QStringList m_astrVdParamIds;
    uint32_t m_bFrameTypeChanged = 0;
    int Result() const { return m_nEnd; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override { OnCancel(); }

private:
    void End(int result);
    void ListFrames(bool byName);
    void FillProtocols(uint32_t channel);
    // The signal rows of one parameter map, appended sorted to the Signal List.
    void AddMapSignals(uint32_t channel, qlonglong map, const QString &frameName);
    int m_nEnd = 0;
};
