#pragma once
// The "Filter Configuration" dialog: one frame pattern (protocol, channel, identifier and up to ten data bytes,
// every bit 0, 1 or don't care) with a filter name, edited as bit buttons and as texts at bit or nibble level,
// in hexadecimal or decimal. It serves the receive filter table (add and edit a frame filter row) and the frame
// responder (the trigger frame of a line); the mode comes from the program-wide flags of those two dialogs. The
// caller presets the members, runs DoModal and reads the texts back.
#include "filters/FilterPattern.h"
#include "framework/ui/controls/OzmDialog.h"
#include "framework/ui/controls/OzmLedBtn.h"

#include <QString>

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class CFilterEdit;
class CLEDButton;
class CNotifyEdit;
class CRxFrmFltTable;

// The receive filter table while it runs (null otherwise): the filter configuration dialog reads its editing
// flag to tell an edit from an add.
// The open Filter Table dialog (owned and set by the table itself).
extern CRxFrmFltTable *g_pFilterTableDlg;
// 1 while the filter configuration's data area is expanded; every construction of the dialog clears it.
extern uint8_t g_bDataAreaShown;

class CFliterConfig : public COzmDialog, public IFilterConfigBits {
    Q_OBJECT
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int kFirstDecByteId = 2347;
    static constexpr int kFirstNibbleViewId = 2175;
    static constexpr int kFirstBitViewNibbleId = 2215;

    explicit CFliterConfig(QWidget *parent = nullptr);
    ~CFliterConfig() override;

    // Opens the dialog and runs it modally: IDOK or IDCANCEL. An edit whose stored protocol the channel does not
    // offer ends in the opening, before the dialog is shown.
    int DoModal();
    // The opening; false when it has already ended the dialog.
    bool OnInitDialog() override;
    void OnCancel();
    void reject() override; // Escape and the close box cancel
    // The result the dialog ended with (0 while it runs).
    int Result() const { return m_nModalResult; }

    // ---- Base, level and the data area
    void OnHex();
    void OnDec();
    void OnBit();
    void OnNibble();
    void OnShowData();
    void OnClearFields();
    void OnSelchangeFrame();
    void OnEditupdateFrame();
    bool OnHelpInfo();
    void OnSelchangeProtocol();

    // ---- The pattern editor
    bool IsHexMode() const override { return m_bHexMode != 0; }
    // The identifier text from the bits, shown in the identifier edit (and so read back).
    void ShowIdFromBitsHex() override;
    void ShowIdFromBitsDec() override;
    // The bit buttons number data bits from 1: bitIndex is the element plus one.
    void ShowDataNibbleFromBitsHex(int bitIndex) override;
    QString ShowDataByteFromBitsDec(int bitIndex) override;
    void SetDlgItemText(int controlId, const QString &text) override;

    void SetIdBitsFromText(const QString &text, int width);
    void SetDataNibbleFromChar(int byte, QChar c, bool high);
    void SetDataByteFromDecText(int byte);
    void OnChangeIdEdit();
    void OnChangeNibbleEdit(int controlId);
    void OnChangeDecByteEdit(int byte);
    void CreateDataBitLeds();
    void HideDataPatternControls();
    void ShowIdBitLeds(int count);
    void SyncFrameComboWithId();
    void RestoreDataBitsFromMasks();

    // The states of the buttons, and states put back into the buttons (those that change are repainted).
    filters::IdStates IdStatesNow() const;
    filters::DataStates DataStatesNow() const;
    void ApplyIdStates(const filters::IdStates &s);
    void ApplyDataStates(const filters::DataStates &s);

    // Takes the exchanged texts from their controls (true) or writes them into the controls (false).
    void UpdateData(bool save);

    // ---- Texts exchanged with the caller
    QString m_strFilterName;
    QString m_strFrameId;
    QString m_strData;
    QString m_strSelLevel;
    QString m_strProtocol;
    QString m_strFrameData;
    QString m_strMsgMask;
    QString m_strDataStr;
    QString m_strDataMask;
    QString m_strRespChannel;
    QString m_strFrameName;
    QString m_strDataBitStates;
    QString m_strIdBitStates;
    QString m_strChannelName;
    QString m_strBitNib;
    QString m_strHexDec;
    QString m_strFilterNo;
    QString m_strFrameText;
    QString m_strIdText;

    // ---- Numbers and flags
    int32_t m_nChannel = 0;
    int32_t m_nFilterChannel = 0;
    int32_t m_nRowCount = 0;
    int32_t m_bRespHex = 1;
    int32_t m_bCancelled = 0;
    int32_t m_bHexMode = 1;
    int32_t m_bHexShown = 0;
    int32_t m_bDecShown = 0;
    int32_t m_bBitMode = 1;
    int32_t m_bNibbleMode = 0;
    int32_t m_bDataShown = 0;

    // ---- Controls
    CFilterEdit *m_aDecByteEdits[filters::kDataBytes] = {};
    QGroupBox *m_grpFilterName = nullptr;
    QLabel *m_stcIdField = nullptr;
    QComboBox *m_cboChannel = nullptr;
    CNotifyEdit *m_edtLinProtectedId = nullptr;
    CFilterEdit *m_edtId = nullptr;
    QPushButton *m_btnAdvanced = nullptr;
    QLineEdit *m_edtFilterName = nullptr;
    QComboBox *m_cboProtocol = nullptr;
    QGroupBox *m_grpFilterNo = nullptr;
    CLEDButton *m_ledLegendYellow = nullptr;
    CLEDButton *m_ledLegendGreen = nullptr;
    CLEDButton *m_ledLegendRed = nullptr;
    QLineEdit *m_edtFilterNo = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnClearFields = nullptr;
    QComboBox *m_cboFrame = nullptr;
    QRadioButton *m_rdoHex = nullptr;
    QRadioButton *m_rdoNibble = nullptr;
    QRadioButton *m_rdoDec = nullptr;
    QPushButton *m_btnShowData = nullptr;
    QRadioButton *m_rdoBit = nullptr;
    COzmFindLedBtn *m_aIdBitLeds[filters::kIdStates] = {};
    COzmFindLedBtn *m_aDataBitLeds[filters::kDataStates] = {};
    CFilterEdit *m_aBitViewNibbleEdits[2 * filters::kDataBytes] = {};
    CFilterEdit *m_aNibbleViewEdits[2 * filters::kDataBytes] = {};
    QWidget *m_pDataArea = nullptr;
    QGroupBox *m_apByteGroups[filters::kDataBytes] = {};

protected:
    void keyPressEvent(QKeyEvent *e) override; // the help key

private:
    bool IsResponderMode() const;
    bool IsResponderEdit() const;
    bool IsFilterTableMode() const;
    bool IsFilterEdit() const;
    QString SelectedProtocol() const;
    int IdWidth() const;
    // Writes an edit's text and runs its change handler, as a program's write into an edit does.
    void WriteEdit(QLineEdit *edit, const QString &text);
    void RunChangeHandler(QLineEdit *edit);
    void ShowDataNibble(int element);
    void SetTypingLimit(QLineEdit *edit, int characters);
    void ShowNibbleEdits(CFilterEdit *const *edits, bool show, int characters);
    void LayOutDataArea(bool expanded);
    void RewriteFrameEntries(bool toHex);
    void LoadFilterRow();
    void LoadResponderRow();
    void ShowStoredIdentifier(bool hex);
    void ShowStoredLevel(bool nibble);
    // After each change of the identifier edit: the LIN protected identifier and the composer button.
    void UpdateIdExtras();
    void EndDialog(int result);
    void BuildControls();

    QWidget *m_apBitLabels[2 * filters::kDataBytes] = {};
    QWidget *m_apNibbleLabels[2 * filters::kDataBytes] = {};
    int m_nModalResult = 0;
    bool m_bEnded = false;
};
