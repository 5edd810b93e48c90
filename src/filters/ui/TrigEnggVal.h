#pragma once
// "Trigger On Engineering Value": one condition on the engineering value of a signal, with a name. The signal is
// typed by hand or taken from the channel's signal database (frame, embedded identifier, signal, interpretation).
// Trigger mode edits the trigger record at the trigger index in place; filter mode ("Filter On Engineering
// Value", run by the receive filter table while the data store's m_bEngValForFilter is 1) reads and writes the
// store's engineering-value filter exchange.
#include "automation/EngValSignalLookup.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class CFloatEdit;
class CNotifyEdit;

class CTrigEnggVal : public QDialog {
    Q_OBJECT
public:
    explicit CTrigEnggVal(QWidget *parent = nullptr);
    ~CTrigEnggVal() override;

    int m_nTrigIndex = 0;         // trigger mode: the record edited
    int m_nFilterNumber = 0;      // filter mode: rows of the caller, for the proposed name
    int m_nFilterChannelPos = 0;  // filter mode: position of the caller's channel in the channel list
    QString m_strFilterFrameItem; // filter mode with the database: the frame of the edited filter

    // The dialog's texts, moved to and from the controls by PushTexts / PullTexts.
    int m_bUseDatabase = 0;
    QString m_strRangeLow, m_strRangeHigh, m_strLength, m_strSigLow, m_strSigName, m_strOffset, m_strResolution,
        m_strStartBit, m_strStartByte, m_strUnit, m_strSigHigh, m_strSingleValue, m_strName;
    int m_nValueType = 0; // 0 single value, 1 range

    // Runs the set-up and then the dialog; without a channel to offer it ends at once as cancelled.
    int exec() override;
    // false when the dialog ends at once (no channel).
    bool OnInitDialog();
    void OnOK();
    void accept() override { OnOK(); }
    bool OnHelpInfo();

    void OnSingleValue();
    void OnRange();
    void OnSelchangeChannel();
    void OnSelchangeProtocol();
    void OnUseDatabase();
    void ShowDatabaseControls();
    void ShowManualControls();
    void FillFrameList(int slot, int protocolCode);
    int ValidateInput();

    // The signal lookup.
    void OnSelchangeFrame();
    void FillEmbeddedIdList(uint32_t frameId, int slot, int protocolCode);
    void OnSelchangeEmbeddedId();
    void LoadFrameSignals(uint32_t frameId, int slot, int protocolCode, bool embeddedUsed, uint32_t embeddedId);
    void FillSignalList();
    void OnSelchangeSignal();
    void OnSelchangeInterpretation();
    void ApplyProtocolDataFormat();
    void OnSelchangeDataType();
    void OnChangeSingleValue();
    void OnChangeLength();
    void CheckFrameListEmpty();

    void FreeSignalList();
    void AddSignal(const EngValSignalInfo &info);
    void AddInterpretation(uint32_t value, const QString &text);
    const std::vector<EngValSignalEntry> &Signals() const { return m_aSignals; }

    void PushTexts();
    void PullTexts();
    bool IsFilterMode() const { return m_bFilterMode; }

    // Controls by their template identifiers.
    QLineEdit *NameEdit() const { return m_pName; }
    QGroupBox *NameGroup() const { return m_pNameGroup; }
    QComboBox *ChannelList() const { return m_pChannel; }
    QComboBox *ProtocolList() const { return m_pProtocol; }
    CNotifyEdit *FrameIdEdit() const { return m_pFrameIdEdit; }
    QComboBox *FrameList() const { return m_pFrameList; }
    QComboBox *EmbeddedIdList() const { return m_pEmbIdList; }
    QRadioButton *SingleRadio() const { return m_pSingleRadio; }
    QRadioButton *RangeRadio() const { return m_pRangeRadio; }
    QComboBox *OperatorList() const { return m_pOperator; }
    CFloatEdit *SingleValueEdit() const { return m_pSingleValue; }
    CFloatEdit *RangeLowEdit() const { return m_pRangeLow; }
    CFloatEdit *RangeHighEdit() const { return m_pRangeHigh; }
    QLineEdit *AcronymEdit() const { return m_pAcronymEdit; }
    QComboBox *SignalList() const { return m_pSignalList; }
    QLineEdit *SignalNameEdit() const { return m_pSigName; }
    CFloatEdit *ResolutionEdit() const { return m_pResolution; }
    CFloatEdit *OffsetEdit() const { return m_pOffset; }
    CFloatEdit *SigLowEdit() const { return m_pSigLow; }
    CFloatEdit *SigHighEdit() const { return m_pSigHigh; }
    CFloatEdit *StartByteEdit() const { return m_pStartByte; }
    CFloatEdit *StartBitEdit() const { return m_pStartBit; }
    CFloatEdit *LengthEdit() const { return m_pLength; }
    QComboBox *DataTypeList() const { return m_pDataType; }
    QLineEdit *UnitEdit() const { return m_pUnit; }
    QLabel *UnitLabel() const { return m_pUnitLabel; }
    QComboBox *InterpretationList() const { return m_pInterpList; }
    QComboBox *DataFormatList() const { return m_pDataFormat; }
    QCheckBox *UseDatabaseBox() const { return m_pUseDatabase; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The condition being edited, from the trigger record or the filter exchange.
    struct Stored {
        uint32_t frameId = 0;
        float singleValue = 0.0f;
        int dataType = 0;
        QString acronym;
        QString asciiData;
        int startBit = 0;
        int startByte = 0;
        uint32_t embeddedId = 0;
        int protocolCode = 0;
        QString protocolText;
        uint32_t databaseUsed = 0;
        QString dataTypeText;
    };
    Stored StoredCondition() const;
    void InitTriggerMode();
    void InitFilterMode();
    int SelectedSlot() const;
    int SelectedProtocolCode() const;
    QString SelectedProtocolText() const;
    QString FrameText() const;
    bool ChannelOffersDatabase(int channelNumber) const;
    void SelectDataFormatByProtocol();
    // While an existing filter is edited its data format and position stay fixed.
    void ApplyEditingLock();
    void ClearDescription();
    void ReportDatabaseError(int slot, const EngValSignalLookup &lookup);
    // The length rules of the value text: at opening, while the value is typed, while the length is typed.
    enum LengthRule { kOpening, kValueTyped, kLengthTyped };
    void ApplySingleValueLength(LengthRule rule);
    void StoreTrigger();
    void StoreFilter();

    bool m_bFilterMode = false;
    bool m_bDbAvailable = false;
    bool m_bAdjusting = false; // a handler is writing the value edits: their change handlers wait
    QString m_strLastDbError;
    std::vector<EngValSignalEntry> m_aSignals;

    QLineEdit *m_pName = nullptr;
    QGroupBox *m_pNameGroup = nullptr;
    QComboBox *m_pChannel = nullptr;
    QComboBox *m_pProtocol = nullptr;
    CNotifyEdit *m_pFrameIdEdit = nullptr;
    QComboBox *m_pFrameList = nullptr;
    QComboBox *m_pEmbIdList = nullptr;
    QRadioButton *m_pSingleRadio = nullptr;
    QComboBox *m_pOperator = nullptr;
    CFloatEdit *m_pSingleValue = nullptr;
    QRadioButton *m_pRangeRadio = nullptr;
    CFloatEdit *m_pRangeLow = nullptr;
    CFloatEdit *m_pRangeHigh = nullptr;
    QLineEdit *m_pAcronymEdit = nullptr;
    QComboBox *m_pSignalList = nullptr;
    QLineEdit *m_pSigName = nullptr;
    CFloatEdit *m_pResolution = nullptr;
    CFloatEdit *m_pOffset = nullptr;
    CFloatEdit *m_pSigLow = nullptr;
    CFloatEdit *m_pSigHigh = nullptr;
    CFloatEdit *m_pStartByte = nullptr;
    CFloatEdit *m_pStartBit = nullptr;
    CFloatEdit *m_pLength = nullptr;
    QComboBox *m_pDataType = nullptr;
    QLineEdit *m_pUnit = nullptr;
    QLabel *m_pUnitLabel = nullptr;
    QComboBox *m_pInterpList = nullptr;
    QComboBox *m_pDataFormat = nullptr;
    QCheckBox *m_pUseDatabase = nullptr;
};
