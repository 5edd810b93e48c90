#pragma once
// "Add/Edit Signal": the signal editor of one channel's signal database. The engineer picks channel, protocol,
// frame type, a frame by identifier or by name and, for a frame with embedded identifiers, one of them; the
// "Signal Information" list shows the signals of that frame or embedded identifier in the order of their place in
// the data (the bit layout grid), and Add, Edit and Delete change them. Everything is read from the slot's shared
// record sets at each choice; the filters a handler leaves on them stay for the next user.
//
// Openers build it, set the opening members below, and call DoModal: the menu leaves them at their start values;
// the frame dialog and the GMLAN packet identifier page preset the frame (m_bPresetFrame, m_nDbSlot,
// m_nProtocolId, m_nMsgId, m_bPresetRemote, m_bRemoteFrames, m_bUsesEmbeddedId, m_bDiagFrames) with
// g_nEditFrameMsgId set to the frame's MsgId. An opener that presets the frame without slot and protocol
// (m_nDbSlot -1) names the channel in m_strChannel: the slot is that channel's, and protocol, frame type and
// embedded-id use come from the preset frame's row.
#include "database/BitLayoutGrid.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class CAddParamDlg;
class CMouseWheelListCntrl;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class CEdtParam : public QDialog {
    Q_OBJECT
public:
    explicit CEdtParam(QWidget *parent = nullptr);
    ~CEdtParam() override;

    // Start-up, then the modal run: 0 after the OK button, 2 after Escape or the close box.
    int DoModal();
    bool OnInitDialog();

    // ---- the bit layout grid into the list (other dialogs refill the open editor's list through this)
    // Inserts rows 0, 1, 2 ... for the used cells in the walk of the slot's byte order and the protocol; does not
    // empty the list.
    void FillBitLayoutList(const BitLayoutGrid &grid);

    // ---- frame selection
    void OnSelchangeChannel();
    void OnSelchangeProtocol();
    void OnNormal();
    void OnRemote();
    void OnSelchangeFrameName();
    void OnSelchangeEmbeddedId();
    void OnSelchangeFrameId();
    // Title and database state of m_nDbSlot; false when the slot has no database (the dialog is emptied).
    bool ShowChannelDatabase();
    void SettleFrameTypeRadios(bool fromProtocol);
    QString FormatFrameIdText(uint32_t id) const;
    int FillEmbeddedIdCombo(uint32_t id, int protocol);
    bool LoadSignalGrid(int32_t mapId, BitLayoutGrid &grid);
    void UpdateAddEditButtons();

    // ---- the list and the buttons
    void OnButtonOk();
    void OnColumnclickSignalList();
    void OnClickSignalList();
    void OnKeydownSignalList(int key);
    void OnDblclkSignalList();
    bool OnHelpInfo();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    // The map of the picked frame or of its selected embedded identifier, and the frame's data count into
    // m_nDataCount; false when the frame (or the embedded identifier) is not found.
    bool GetSelectedFramePrmMapId(int32_t *mapId);
    // Sets g_bMonitoredSignalEdited when the signal monitor shows the signal on the channel (1..12).
    void FlagIfMonitoredSignal(int32_t paramId, int channel);

    // ---- members (opening members and state)
    QString m_strMsgId;
    QString m_strProtocolId;
    QString m_strEmbeddedId;
    QString m_strChannel;
    QString m_strPresetMsgId;
    int m_nMsgId = 0;
    int m_bPresetRemote = 0;
    int m_bPresetFrame = 0;
    int m_nDataCount = 0;
    int m_bUsesEmbeddedId = 0;
    int m_bPresetById = 0;
    int m_bDiagFrames = 0;
    int m_nDbSlot = 0;
    int m_nProtocolId = 0;
    int m_bRemoteFrames = 0;
    int m_bDbPresent = 0;
    int m_bNoFrames = 0;

    QLabel *m_stcEmbeddedIdLabel = nullptr;       // 1267
    QComboBox *m_cmbProtocol = nullptr;           // 1969
    QComboBox *m_cmbChannel = nullptr;            // 1215
    QComboBox *m_cmbEmbeddedId = nullptr;         // 1216
    QPushButton *m_btnAdd = nullptr;              // 1220
    QPushButton *m_btnEdit = nullptr;             // 1245
    QPushButton *m_btnDelete = nullptr;           // 1221
    QRadioButton *m_rdoNormal = nullptr;          // 1002
    QRadioButton *m_rdoRemote = nullptr;          // 1001
    QComboBox *m_cmbFrameName = nullptr;          // 1000, kept sorted
    QComboBox *m_cmbFrameId = nullptr;            // 1007
    CMouseWheelListCntrl *m_lstSignals = nullptr; // 1037
    QPushButton *m_btnOk = nullptr;               // 1010

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    void BuildControls();
    void FillFrameLists(bool remote);
    void ResolvePresetFromChannel();
    void PresetFrameById();
    void EmptySignalList();
    void AddFrameName(const QString &name);
    void SetEmbeddedIdLabelForProtocol();
    bool IsJ1850HeaderRule() const;
    // Runs a handler; a database error ends it with the database's text in a message box.
    template <class F>
    void Guarded(F &&handler);
    int RunAddSignal(CAddParamDlg &dlg);
};

// Runs the Add Signal dialog that "&Add" opens instead of showing it while installed (tests).
void SetAddSignalRunner(std::function<int(CAddParamDlg &)> runner);

// The open signal editor (null while none is open): the Add Signal dialog and the data type editors refill its
// list through it.
extern CEdtParam *g_pSignalEditor;
// The requested frame of the current opening, from start-up until the OK button.
extern int g_nPresetMsgId;
// Row count or focused row of the signal list, written by the list handlers, read by Add.
extern int g_nSignalListRow;

// Installs the dialog as the application's signal editor (the menu commands and the signal selection dialog's
// "&Add \ Edit Signals").
void RegisterEdtParamDialog();
