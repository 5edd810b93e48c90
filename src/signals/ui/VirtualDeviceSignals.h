#pragma once
// "Add / Edit Signal(s)": attaches signals of one channel database to one virtual device and detaches them. The
// user picks the protocol (CAN with 11-bit or 29-bit identifiers), diagnostic or other frames, a frame and, for a
// frame whose layout follows an embedded identifier, that identifier; "&Select >>" attaches the chosen signals of
// the left list, "<< &Deselect" detaches the chosen rows of the right list, which shows every signal of the device.
// Each change is written to VirtualDevSig at once; closing writes nothing.
#include <QDialog>

#include <cstdint>

class CVirtualSignalListCtrl;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CVirtualDeviceSignals : public QDialog {
    Q_OBJECT
public:
    explicit CVirtualDeviceSignals(QWidget *parent = nullptr);
    ~CVirtualDeviceSignals() override;

    // Set by the caller before the dialog runs.
    int32_t m_nVirtualDevId = 0;
    int32_t m_nDbSlot = 0;
    QString m_strDeviceName;
    QString m_strChannelName;
    // The Acronym of the frame chosen in the Frame ID list (the prefix of the rows Select adds) and the attached
    // row Select added last.
    QString m_strFrameAcronym;
    int m_nNewAttachedRow = -1;

    // Initialises and runs the dialog; the result is not used.
    int Run();
    void OnInitDialog();
    void OnSelChangeProtocol();
    void OnDiagFrame();
    void OnNonDiagFrame();
    void OnSelChangeFrameId();
    void OnSelChangeEmbeddedId();
    void OnSelect();
    void OnDeselect();
    void FillAttachedSignals();
    void UpdateSelectButtons();

    QLineEdit *DeviceEdit() const { return m_pDevice; }
    QLineEdit *ChannelEdit() const { return m_pChannel; }
    QComboBox *ProtocolCombo() const { return m_pProtocol; }
    QRadioButton *DiagRadio() const { return m_pDiag; }
    QRadioButton *NonDiagRadio() const { return m_pNonDiag; }
    QComboBox *FrameIdCombo() const { return m_pFrameId; }
    QComboBox *EmbeddedIdCombo() const { return m_pEmbeddedId; }
    CVirtualSignalListCtrl *AvailableList() const { return m_pAvailable; }
    CVirtualSignalListCtrl *AttachedList() const { return m_pAttached; }
    QPushButton *SelectButton() const { return m_pSelect; }
    QPushButton *DeselectButton() const { return m_pDeselect; }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void FillFrames(bool diagnostic);
    // The ProtocolId of the protocol list's entry (1 "CAN - STD", 2 "CAN - EXT").
    int32_t ProtocolId() const;
    // The chosen frame: false when no Frame ID entry is chosen or no such frame is stored.
    bool QueryFrame(int32_t *msgId, QString *acronym, int32_t *prmMapId);
    // The parameter map of the chosen frame and embedded identifier; false when there is none.
    bool ChosenMap(int32_t *map);
    void FillAvailable(int32_t map);
    void AddAttachedRow(const QString &text, const QString &paramId);

    QLineEdit *m_pDevice = nullptr;                 // 1994
    QLineEdit *m_pChannel = nullptr;                // 1995
    QComboBox *m_pProtocol = nullptr;               // 1996
    QRadioButton *m_pDiag = nullptr;                // 1997
    QRadioButton *m_pNonDiag = nullptr;             // 1998
    QComboBox *m_pFrameId = nullptr;                // 1008
    QComboBox *m_pEmbeddedId = nullptr;             // 1009
    CVirtualSignalListCtrl *m_pAvailable = nullptr; // 2020
    QPushButton *m_pSelect = nullptr;               // 2001
    QPushButton *m_pDeselect = nullptr;             // 2002
    CVirtualSignalListCtrl *m_pAttached = nullptr;  // 2021
};
