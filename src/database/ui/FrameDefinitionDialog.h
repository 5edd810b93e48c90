#pragma once
// "Insert Frame" (dialog 136): one frame of a channel's signal database, inserted ("Insert"), edited ("Update") or
// copied with its signals under a new identifier ("Clone"), for non-diagnostic or diagnostic frames
// (g_bDiagFrameMode). Save checks and stores; OK closes, asking first when something is not saved. The frame list
// opens it on its stack with no parent and sets the members below before DoModal.
#include "database/FrameEditorGlobals.h"
#include "database/FrameEditorRules.h"
#include "framework/ui/controls/OzmDialog.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CDBException;
class CFilterEdit;
class CFrameIdComposer;
class CNotifyEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace frameedit {
struct DbFrameNode;
}


class CinsMsg : public COzmDialog {
    Q_OBJECT
public:
    explicit CinsMsg(QWidget *parent = nullptr);
    ~CinsMsg() override;

    // The opening; false when the frame to edit or clone is no longer stored (told to the user): do not run it.
    bool OnInitDialog() override;
    // The opening, then the modal run: the dialog's result (0 unless it could not open, then -1).
    int DoModal();

    // ---- Set by the opener
    QString m_strMode = QStringLiteral("Insert");
    int m_nProtocol = 0; // the opener: the list position; after the opening the protocol code - 1
    int m_nDbSlot = 0;
    int m_nFrameType = 0;
    QString m_strSourceName, m_strSourceId, m_strChannelName;

    // ---- State
    QString m_strOrigIdDec, m_strSavedIdDec, m_strLoadedName;
    int m_bIdEdited = 0;
    int m_bOtherEdited = 0;
    QString m_strName, m_strAcronym, m_strFrameId, m_strProtocol, m_strComment;
    int m_nRate = 0;
    QString m_strOrigName, m_strOrigAcronym, m_strOrigComment;
    int m_nOrigRate = 0;
    int m_nOrigDataCountSel = 0;
    QString m_strIdDec, m_strProtocolCode;
    QString m_strMessage;
    // The stored frame "Clone" copies, loaded when the dialog opens; freed with the dialog.
    std::unique_ptr<frameedit::DbFrameNode> m_pCloneSource;

    // ---- Controls
    CNotifyEdit *m_edtFrameId = nullptr; // 1018
    QLineEdit *m_edtIdField = nullptr;   // 2326
    QPushButton *m_btnAdvanced = nullptr; // 2062
    QComboBox *m_cboProtocol = nullptr;  // 1215
    QLineEdit *m_edtName = nullptr;      // 1030
    QLineEdit *m_edtAcronym = nullptr;   // 1031
    CFilterEdit *m_edtRate = nullptr;    // 1246
    QLineEdit *m_edtComment = nullptr;   // 1247
    QComboBox *m_cboDataCount = nullptr; // 1331
    QCheckBox *m_chkEmbedded = nullptr;  // 1252
    QCheckBox *m_chkRemote = nullptr;    // 335
    QPushButton *m_btnSignals = nullptr; // 1249
    QPushButton *m_btnEmbedded = nullptr; // 1250
    QPushButton *m_btnSave = nullptr;    // 1251
    QPushButton *m_btnOk = nullptr;      // 1011

    // ---- Handlers
    void OnSelChangeProtocol();
    void OnChangeFrameId();
    void OnSave();
    void OnOk();
    void OnUsesEmbeddedId();
    void OnRemoteFrame();
    void OnOtherEdited();
    void OnChangeRate();
    void OnKillFocusRate();
    void OnSelChangeDataCount();
    void OnEmbeddedIds();
    // Everything up to the signal editor: the frame looked up by name, g_nEditFrameMsgId set, the context handed
    // to OpenSignalEditorForFrame; afterwards the values are read from the controls.
    void OnSignals();
    void OnAdvanced();
    void OnHelpInfo();

    // ---- Checks and stores
    int ValidateFrame();
    int CheckRequiredFields();
    int CheckFieldRanges();
    int CheckUniqueAndUpdate();
    void SaveFrame();

    // The protocol code of the list's selection.
    int SelectedCode() const;
    // The values of the controls into the members; false when the framework's length or range check refuses.
    bool ReadControls();
    // The entry of the data count box with the text; -1 when none.
    int DataCountIndexOf(const QString &text) const;
    // The typing limit of the identifier edit (the protocol's digits); a longer text already there stays.
    int IdLengthLimit() const { return m_nIdLimit; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    bool LoadStoredFrame();
    void Refuse(const frameedit::Refusal &refusal);
    void ShowDatabaseError(const CDBException &e);
    void SetButtonsAfterInsert(bool embeddedButtonWasEnabled);
    void SetButtonsAfterUpdate();
    void KeepValues();
    frameedit::FrameEntry Entry() const;
    void ShowLinIdField();

    int m_nIdLimit = 3;
    bool m_bFilling = false; // the dialog itself is filling its boxes: not the user's edits
    bool m_bEnded = false;
};

// How the dialog runs an identifier composer (its dialog result); tests install one that answers. nullptr
// restores DoModal.
using FrameComposerRunner = std::function<int(CFrameIdComposer &)>;
void SetFrameDialogComposerRunner(FrameComposerRunner runner);
// How the frame list runs the dialog after a successful opening (its result); nullptr restores exec.
using FrameDialogRunner = std::function<int(CinsMsg &)>;
void SetFrameDialogRunner(FrameDialogRunner runner);
int RunFrameDialog(CinsMsg &dialog);
// The embedded identifier editor the dialog opens (the number of entries its list held when it closed); nullptr
// restores the editor.
struct EmbeddedIdEditorRequest {
    int nProtocolCode = 1;
    QString strProtocol;
    int nDbSlot = 0;
    uint32_t nFrameId = 0;
    QString strFrameId;
};
using EmbeddedIdEditorRunner = std::function<int(const EmbeddedIdEditorRequest &)>;
void SetEmbeddedIdEditorRunner(EmbeddedIdEditorRunner runner);
int RunEmbeddedIdEditor(const EmbeddedIdEditorRequest &request);
