#pragma once
// The wizard "Parameters Information For Vector Database": it walks through every frame of a parsed Vector model
// before the model is converted, shows the frame's and the chosen signal's fields, takes the repetition rate,
// comments, identifier type, data types and units, writes every choice back into the model (the rules of the
// choices and acronyms are WizardRules'), removes duplicate frames when it finishes and frees the model when the
// user terminates it.
#include "framework/ui/controls/OzmDialog.h"

#include <QHash>
#include <QString>

#include <cstdint>

class CDbcImporter;
class CVectorTxtImporter;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
struct VectorFrameNode;
struct VectorSignalNode;
struct WizardParameterFields;

class CVectorDbDlg : public COzmDialog {
    Q_OBJECT
public:
    // The model is the text importer's (for a DBC import its head and count are the DBC parser's, given as
    // dbcOwner so that a termination does not leave that parser holding freed frames).
    explicit CVectorDbDlg(CVectorTxtImporter &model, CDbcImporter *dbcOwner = nullptr, QWidget *parent = nullptr);
    ~CVectorDbDlg() override;

    // Accepted when the user finished (or at once for a model without frames), Rejected after a confirmed
    // termination.
    int DoModal();
    bool OnInitDialog() override;

    void OnBack();
    void OnNext();
    void OnCancelButton();
    void OnSelchangeSignalList(int index);
    void OnSelchangeDataType();
    void OnRadioCanStd();
    void OnRadioCanExt();

    int FrameNumber() const { return m_nFrameNumber; }
    bool ClosedAtOnce() const { return m_bClosedAtOnce; }

    QLineEdit *FrameIdEdit() const { return m_pFrameId; }
    QLineEdit *FrameNameEdit() const { return m_pFrameName; }
    QLineEdit *FrameAcronymEdit() const { return m_pFrameAcronym; }
    QLineEdit *RepetitionRateEdit() const { return m_pRepetitionRate; }
    QLineEdit *ByteCountEdit() const { return m_pByteCount; }
    QLineEdit *FrameCommentEdit() const { return m_pFrameComment; }
    QLineEdit *StatusLine() const { return m_pStatus; }
    QRadioButton *StdRadio() const { return m_pStd; }
    QRadioButton *ExtRadio() const { return m_pExt; }
    QRadioButton *J1939Radio() const { return m_pJ1939; }
    QRadioButton *BackwardRadio() const { return m_pBackward; }
    QRadioButton *ForwardRadio() const { return m_pForward; }
    QListWidget *SignalList() const { return m_pSignalList; }
    QLineEdit *SignalNameEdit() const { return m_pSignalName; }
    QLineEdit *SignalAcronymEdit() const { return m_pSignalAcronym; }
    QLineEdit *StartBitEdit() const { return m_pStartBit; }
    QLineEdit *LengthEdit() const { return m_pLength; }
    QComboBox *DataTypeList() const { return m_pDataType; }
    QLineEdit *UnitEdit() const { return m_pUnit; }
    QLineEdit *OffsetEdit() const { return m_pOffset; }
    QLineEdit *ResolutionEdit() const { return m_pResolution; }
    QLineEdit *UpperLimitEdit() const { return m_pUpper; }
    QLineEdit *LowerLimitEdit() const { return m_pLower; }
    QLineEdit *DefaultValueEdit() const { return m_pDefault; }
    QLineEdit *SignedEdit() const { return m_pSigned; }
    QLineEdit *SignalCommentEdit() const { return m_pSignalComment; }
    QPushButton *BackButton() const { return m_pBack; }
    QPushButton *NextButton() const { return m_pNext; }
    QPushButton *CancelButton() const { return m_pCancel; }

    void reject() override; // Esc: the termination question

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Moment { Opening, Next, Back };

    void BuildControls();
    VectorFrameNode *CurrentFrame() const;
    VectorSignalNode *SignalAt(int index) const;
    void ShowFrameFields(const VectorFrameNode *frame, bool storedAcronym);
    void ShowFrame();
    void ShowFrameSignals();
    void ShowSignalFields(const VectorSignalNode *signal);
    void ClearSignalFields();
    void FillDataTypeChoices(int32_t bSigned, int32_t iLength);
    void ShowStoredCode(const VectorSignalNode *signal);
    void ApplyFields(const WizardParameterFields &fields);
    void ApplyIdTypeDisplay(VectorFrameNode *frame, Moment moment);
    void ReadIdTypeFromRadios(VectorFrameNode *frame) const;
    void SetRadios(bool std, bool ext);
    void UpdateStatusLine();
    void UpdateNextLabel();
    bool IsDbcImport() const;
    // The acronym the wizard gives a signal: its name part is the acronym the signal had before the wizard first
    // gave it one, so that rebuilding it (a list selection, Next, Finish, the radios) never adds a second
    // identifier and number.
    QString SignalAcronym(const VectorSignalNode *signal, int idType, int number, uint32_t frameId);

    int StoreCurrentSignal();
    int ValidateRepetitionRate();
    int StoreFrameFields();
    int CheckUnitEntered(VectorSignalNode *signal);
    static int IsAllDigits(const QString &text);
    void FinishWizard();
    void ConfirmCancel();
    void FreeParsedDatabase();

    CVectorTxtImporter &m_model;
    CDbcImporter *m_pDbcOwner = nullptr;
    QHash<const VectorSignalNode *, QString> m_baseAcronyms; // by signal: its acronym before the wizard built one

    int32_t m_nFrameNumber = 1;
    double m_dDefaultValue = 0;
    double m_dLowerLimit = 0;
    double m_dOffset = 0;
    double m_dResolution = 0;
    double m_dUpperLimit = 0;
    int32_t m_nReturnSelection = 0;
    int32_t m_nListSelection = 0;
    int32_t m_bForward = 0;
    int32_t m_nOpeningNumber = 0;
    QString m_strByteOrder;
    bool m_bClosedAtOnce = false;
    bool m_bEnding = false;

    QLineEdit *m_pFrameId = nullptr;
    QLineEdit *m_pFrameName = nullptr;
    QLineEdit *m_pFrameAcronym = nullptr;
    QLineEdit *m_pRepetitionRate = nullptr;
    QLineEdit *m_pByteCount = nullptr;
    QLineEdit *m_pFrameComment = nullptr;
    QLineEdit *m_pStatus = nullptr;
    QRadioButton *m_pStd = nullptr;
    QRadioButton *m_pExt = nullptr;
    QRadioButton *m_pJ1939 = nullptr;
    QRadioButton *m_pBackward = nullptr;
    QRadioButton *m_pForward = nullptr;
    QListWidget *m_pSignalList = nullptr;
    QLineEdit *m_pSignalName = nullptr;
    QLineEdit *m_pSignalAcronym = nullptr;
    QLineEdit *m_pStartBit = nullptr;
    QLineEdit *m_pLength = nullptr;
    QComboBox *m_pDataType = nullptr;
    QLineEdit *m_pUnit = nullptr;
    QLineEdit *m_pOffset = nullptr;
    QLineEdit *m_pResolution = nullptr;
    QLineEdit *m_pUpper = nullptr;
    QLineEdit *m_pLower = nullptr;
    QLineEdit *m_pDefault = nullptr;
    QLineEdit *m_pSigned = nullptr;
    QLineEdit *m_pSignalComment = nullptr;
    QPushButton *m_pCancel = nullptr;
    QPushButton *m_pBack = nullptr;
    QPushButton *m_pNext = nullptr;
};
