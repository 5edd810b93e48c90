#pragma once
// The Edit Manually dialog: one frame of the transmit frame table typed by hand (protocol, frame type, identifier
// as text or bit by bit, data byte count, data bytes in hexadecimal or decimal, and for LIN the node role). In add
// mode its OK appends a new last row to the view; in edit mode it rewrites the first selected row.
#include "framework/ui/controls/NotifyEdit.h"
#include "transmit/RawEditRules.h"
#include "transmit/TftRows.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

class CLEDButton;
class CTransmitView;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CRawEdit : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFirstBitId = 1972; // bit buttons 1972..2000: element k is identifier bit 28-k
    static constexpr int kBitCount = 29;

    // The mode is the view's m_bAddingFrame when the dialog is made.
    explicit CRawEdit(CTransmitView *view, QWidget *parent = nullptr);

    // ---- Field behaviour
    // A command of the dialog: a bit button's id toggles that bit and rewrites the identifier. True when it was one.
    bool OnCommand(int id);
    void UpdateIdFromBits();
    void OnChangeFrameId();
    void OnSelChangeDataCount();
    void HideDataFields();
    void OnDec();
    void OnHex();
    // ---- Protocol, frame type and LIN controls
    void OnSelChangeFrameType();
    void OnSelChangeProtocol();
    void OnAdvanced();
    void OnMaster();
    void OnMasterData();
    void OnSlave();
    void ApplyCanStdLayout();
    void ApplyCanExtLayout();
    void ApplyJ1939Layout();
    void ApplyJ1850ThreeByteLayout();
    void ApplyJ1850OneByteLayout();
    void ApplyLinLayout();
    void ApplyLinRoleLength(uint32_t id);
    void ApplyLinIdLength(uint32_t id, const QString &data);
    static uint32_t ComputeProtectedId(uint32_t id) { return rawedit::ComputeProtectedId(id); }
    // The manual's destination of the help key: "23" adding, else "26" while monitoring is stopped, else "93".
    QString HelpDestination() const;
    void OnHelpInfo();
    // ---- OK: checks the entries and writes the row; stays open with a message when a check fails.
    void OnOK();
    void reject() override;

    bool AddMode() const { return m_bAdding; }
    // The data count list's number (its text).
    int DataCountText() const;
    // The identifier value that the bit buttons of the protocol give.
    uint32_t IdFromBits() const;

    std::array<CLEDButton *, kBitCount> m_ledIdBit{};
    CNotifyEdit *m_editFrameId = nullptr;
    std::array<CNotifyEdit *, 70> m_editData{};
    int32_t m_nDataCount = 0;
    uint32_t m_bHexMode = 1;
    uint32_t m_nLinNodeRole = 0;
    QString m_strAcronym;
    std::array<uint32_t, kBitCount> m_anSavedBitState{};
    QString m_strProtocol;
    uint32_t m_bWakeUp = 0;
    std::array<QLabel *, 70> m_stByteNo{};
    QLineEdit *m_editFrameName = nullptr;
    QRadioButton *m_rbMaster = nullptr;
    QRadioButton *m_rbMasterData = nullptr;
    QRadioButton *m_rbSlave = nullptr;
    QGroupBox *m_grpMasterSlave = nullptr;
    QLineEdit *m_editIdField = nullptr;
    QGroupBox *m_grpIdField = nullptr;
    QPushButton *m_btnAdvanced = nullptr;
    QLabel *m_stBit1 = nullptr;
    QLabel *m_stBit5 = nullptr;
    QLabel *m_stBit9 = nullptr;
    QLabel *m_stBit13 = nullptr;
    QLabel *m_stBit17 = nullptr;
    QLabel *m_stBit21 = nullptr;
    QLabel *m_stBit25 = nullptr;
    QComboBox *m_cbFrameType = nullptr;
    QComboBox *m_cbProtocol = nullptr;
    QRadioButton *m_rbHex = nullptr;
    QRadioButton *m_rbDec = nullptr;
    QComboBox *m_cbDataCount = nullptr;
    QString m_strFrameName;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void BuildControls();
    void OnInitDialog();
    void FillDataCountList(const QString &protocol);
    // The frame types of add mode for a protocol: Normal, then what the enabled channels' cards and sub types
    // carry; a J1850 or LIN protocol leaves only Normal and disables the list.
    void FillFrameTypes(const QString &protocol);
    void SelectFrameType(const QString &type);
    // The frame types show in the running language; the editor reads back, compares and stores the English name
    // ("Normal", "Remote Request", "Remote Response", "WakeUp"), which each item keeps.
    void AddFrameType(const QString &type);
    void InsertFrameType(int index, const QString &type);
    int FindFrameType(const QString &type) const;
    QString FrameType() const; // the chosen type's name; empty when none is chosen
    void ShowByteLabels(int n);
    void SetBit(int bit, bool one, bool repaint);
    // The layouts' shared steps: save all 29 states, show the protocol's bits from the saved states, the labels.
    void ApplyBitLayout(int bits, bool label9, bool labels13to21, bool label25);
    // The first steps of every layout but LIN's: the count list usable, the frame types, the LIN controls hidden.
    void ApplyCommonLayoutSteps(bool canLayout);
    void LookUpFrameName(uint32_t value);
    // The frame's acronym in database slot k for OK; the identifier text when there is none.
    QString LookUpAcronym(int slot, const QString &idText, int protocolCode, bool remote);
    bool QueryFrame(int slot, uint32_t id, int protocolCode, bool remote, QString *name, QString *acronym);
    void SetDataLimits(int n);

    CTransmitView *m_pView = nullptr;
    bool m_bAdding = false;
    bool m_bDbErrorShown = false;
};

// The protocols a card type name offers (add mode: J1850 cards by their header mode 1 or 3).
using rawedit::ComputeProtectedId;
using rawedit::ProtocolsOfCard;

// How the dialog runs modally: tests install a runner that fills and confirms it; the default runs exec().
using RawEditRunner = std::function<int(CRawEdit &)>;
void SetRawEditRunner(RawEditRunner runner);
int RunRawEdit(CRawEdit &dialog);

// How the dialog runs an identifier composer (the composer's dialog result); tests install one that answers.
class CFrameIdComposer;
using ComposerRunner = std::function<int(CFrameIdComposer &)>;
void SetRawEditComposerRunner(ComposerRunner runner);

extern QString g_strTftEditFrameId;  // "Frame ID" text handed to the dialog (rewritten as decimal when it opens)
extern QString g_strTftEditChannel;  // "Channel" text of the edited row
extern uint32_t g_bRawEditCountKept; // 1 until the user chooses a data count or a LIN node role
extern uint32_t g_bRawEditForUpdate; // the edited row runs on a device scheduler (Update applies it)
extern uint32_t g_bRawEditReady;     // 0 while the dialog fills itself: bit buttons are not repainted
