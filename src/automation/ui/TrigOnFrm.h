#pragma once
// "Frame Trigger Configuration" / "Timeout Trigger Configuration": adds or edits the frame or time-out trigger at
// one index of the data store's trigger records. The pattern (112 three-state bits) lives in a TriggerPattern; the
// bit buttons, the identifier edit, the data edits of the chosen level and the Frame ID - Name list mirror it. OK
// writes the record in place, Cancel leaves it.
#include "automation/TriggerPattern.h"
#include "framework/ui/controls/OzmLedBtn.h"

#include <QDialog>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class CFilterEdit;

class CTrigOnFrm : public QDialog, public ITrigOnFrmBits {
    Q_OBJECT
public:
    explicit CTrigOnFrm(QWidget *parent = nullptr);

    int m_nTrigIndex = -1;     // the edited record; set before the dialog runs
    int m_bTimeoutTrigger = 0; // 1: a time-out trigger
    int m_bDataShown = 0;      // 1 while the data area is shown
    int m_bNameListHex = 1;    // 1 while the Frame ID - Name entries are hexadecimal
    uint8_t m_abNibbleOperator[21] = {};
    uint8_t m_abByteOperator[11] = {};
    QString m_strFrameId;
    QString m_strTimeout;
    int m_nValueLevel = 0; // 0 bit, 1 nibble, 2 byte level
    int m_nBase = 0;       // 0 hexadecimal, 1 decimal
    QString m_strName;
    trigger_pattern::TriggerPattern m_pattern;

    // Opens the dialog (nothing is shown when no channel qualifies) and runs it modally.
    int exec() override;
    // The opening; false when it ended the dialog as cancelled.
    bool OnInitDialog();

    void OnSelchangeChannel();
    void OnSelchangeProtocol();
    void OnChangeFrameId();
    void OnSelchangeFrameName();
    void OnEditupdateFrameName();
    void OnHex();
    void OnDec();
    void OnBitLevel();
    void OnNibbleLevel();
    void OnByteLevel();
    void OnShowData();
    void OnAdvanced();
    void OnClearFields();
    void OnChangeByteEdit(int byte);
    void OnChangeNibbleEdit(int nibble);
    void OnChangeBitNibbleEdit(int nibble);
    void OnChangeBitByteEdit(int byte);
    void OnSelchangeByteOperator(int byte);
    void OnSelchangeNibbleOperator(int nibble);
    void OnKillfocusName();
    bool OnHelpInfo();
    void OnOK();
    void accept() override { OnOK(); }

    // The identifier text from the states in the base: selects the Frame ID - Name entry, fills the identifier
    // edit and updates "&Advanced".
    QString ShowIdFromBitsHex();
    QString ShowIdFromBitsDec();
    void UpdateAdvancedButton(const QString &idText, const QString &protocol);
    // Fills the Frame ID - Name list from the frame table of database slot c for the protocol code.
    void FillFrameNameList(int slot, int protocolCode);

    // ITrigOnFrmBits: the bit buttons' callbacks after a click.
    bool IsDecimalMode() const override;
    void ShowIdFromBits(bool decimal) override;
    QString DataByteTextFromBits(int bitIndex) override;
    void SetDataByteField(int field, const QString &text) override;
    void ShowDataNibbleFromBitsHex(int bitIndex) override;

    // The controls, for the owner's checks.
    QLineEdit *NameEdit() const { return m_pName; }
    QLineEdit *TimeoutEdit() const { return m_pTimeout; }
    QComboBox *ChannelList() const { return m_cbChannel; }
    QComboBox *ProtocolList() const { return m_cbProtocol; }
    QComboBox *FrameNameList() const { return m_cbFrameName; }
    CFilterEdit *FrameIdEdit() const { return m_editFrameId; }
    QPushButton *AdvancedButton() const { return m_pAdvanced; }
    QPushButton *ShowDataButton() const { return m_pShowData; }
    QRadioButton *HexButton() const { return m_pHex; }
    QRadioButton *DecButton() const { return m_pDec; }
    QRadioButton *LevelButton(int level) const { return m_apLevel[level]; }
    QWidget *DataArea() const { return m_pDataArea; }
    COzmLedBtn *IdBitButton(int k) const { return m_aIdBitBtn[k]; }
    COzmLedBtn *DataBitButton(int k) const { return m_aDataBitBtn[k]; }
    CFilterEdit *NibbleEdit(int n) const { return m_aNibbleEdit[n]; }
    CFilterEdit *ByteEdit(int b) const { return m_aByteEdit[b]; }
    CFilterEdit *BitNibbleEdit(int n) const { return m_aBitNibbleEdit[n]; }
    CFilterEdit *BitByteEdit(int b) const { return m_aBitByteEdit[b]; }
    QComboBox *NibbleOperatorList(int n) const { return m_aNibbleOpList[n]; }
    QComboBox *ByteOperatorList(int b) const { return m_aByteOpList[b]; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildControls();
    void BuildDataArea();
    // Exchanges name, identifier and timeout texts, level and base with the controls (save: controls to members).
    void UpdateData(bool save);
    QString SelectedProtocol() const;
    // Identifier buttons and labels for the protocol's bits, the identifier edit's limit in the base.
    void ShowIdBits(const QString &protocol);
    void SetIdLimit(int digits);
    void SelectFrameNameFor(const QString &idText);
    void PutIdText(const QString &text);
    // Bit buttons to states and back (only buttons whose state changes are repainted).
    void PullIdStates();
    void PullDataStates();
    void PushIdStates();
    void PushDataStates();
    void SetEditText(QLineEdit *edit, const QString &text, int limit);
    // The rows of one level in the data area; the area itself follows m_bDataShown.
    void ShowLevelRows(int level);
    void LayOutDataArea();
    void HideDataArea();
    void RunLevelHandling();
    void ConvertFrameNameList(bool toHex);
    void OnBase(bool hex);

    QLineEdit *m_pName = nullptr;
    QLineEdit *m_pTimeout = nullptr;
    QComboBox *m_cbChannel = nullptr;
    QComboBox *m_cbProtocol = nullptr;
    QComboBox *m_cbFrameName = nullptr;
    CFilterEdit *m_editFrameId = nullptr;
    QPushButton *m_pAdvanced = nullptr;
    QPushButton *m_pShowData = nullptr;
    QPushButton *m_pClearFields = nullptr;
    QRadioButton *m_pHex = nullptr;
    QRadioButton *m_pDec = nullptr;
    QRadioButton *m_apLevel[3] = {};
    COzmLedBtn *m_aIdBitBtn[32] = {};
    QLabel *m_apIdBitLabel[8] = {};
    COzmLedBtn *m_aDataBitBtn[81] = {};
    COzmLedBtn *m_aColorRefBtn[3] = {};
    CFilterEdit *m_aNibbleEdit[21] = {};
    CFilterEdit *m_aByteEdit[11] = {};
    CFilterEdit *m_aBitNibbleEdit[21] = {};
    CFilterEdit *m_aBitByteEdit[11] = {};
    QComboBox *m_aNibbleOpList[20] = {};
    QComboBox *m_aByteOpList[10] = {};
    QGroupBox *m_apByteGroup[10] = {};
    QWidget *m_apBitRow[10] = {};    // per byte: nibble edits, decimal edit, bit buttons
    QWidget *m_apNibbleRow[10] = {}; // per byte: the High and Low operator lists and edits
    QWidget *m_apByteRow[10] = {};   // per byte: operator list and byte edit
    QWidget *m_pDataArea = nullptr;
    QGridLayout *m_pDataGrid = nullptr;
    bool m_bWriting = false; // the dialog writes data texts itself: their change handlers stay quiet
};

// Installs the dialog as the editor of frame triggers (kind 0) and time-out triggers (kind 2).
void RegisterTrigOnFrmEditors();
