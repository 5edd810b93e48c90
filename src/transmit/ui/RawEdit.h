#pragma once
// The Edit Manually dialog: one frame of the transmit frame table typed by hand (protocol, frame type, identifier,
// data byte count, data bytes in hexadecimal or decimal, and for LIN the node role). In add mode its OK appends a
// new last row to the view; in edit mode it rewrites the first selected row.
#include "transmit/TftRows.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

class CTransmitView;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CRawEdit : public QDialog {
    Q_OBJECT
public:
    // The mode is the view's m_bAddingFrame when the dialog is made.
    explicit CRawEdit(CTransmitView *view, QWidget *parent = nullptr);

    void OnChangeFrameId();
    void OnSelChangeDataCount();
    void HideDataFields();
    void OnDec();
    void OnHex();
    void OnMaster();
    void OnMasterData();
    void OnSlave();
    void OnSelChangeProtocol();
    // Checks the entries and writes the row; stays open with a message when a check fails.
    void OnOK();
    void reject() override;

    bool AddMode() const { return m_bAdding; }
    // The data count list's number (its text).
    int DataCountText() const;

    QComboBox *m_cbFrameType = nullptr;
    QComboBox *m_cbProtocol = nullptr;
    QComboBox *m_cbDataCount = nullptr;
    QRadioButton *m_rbHex = nullptr;
    QRadioButton *m_rbDec = nullptr;
    QRadioButton *m_rbMaster = nullptr;
    QRadioButton *m_rbMasterData = nullptr;
    QRadioButton *m_rbSlave = nullptr;
    QLineEdit *m_editFrameId = nullptr;
    QLineEdit *m_editFrameName = nullptr;
    QLineEdit *m_editIdField = nullptr;
    std::array<QLineEdit *, 70> m_editData{};

    int32_t m_nDataCount = 0;
    uint32_t m_bHexMode = 1;
    uint32_t m_nLinNodeRole = 0;
    QString m_strAcronym;
    QString m_strProtocol;
    uint32_t m_bWakeUp = 0;
    QString m_strFrameName;

private:
    void OnInitDialog();
    void FillDataCountList(const QString &protocol);
    void FillFrameTypes(const QString &protocol);
    void ShowDataFields(int n);

    CTransmitView *m_pView = nullptr;
    bool m_bAdding = false;
};

// The LIN protected identifier of a 6-bit identifier (two parity bits above it); 0 for values above 0x3F.
uint32_t ComputeProtectedId(uint32_t id);
// The protocols a card type name offers (add mode: J1850 cards by their header mode 1 or 3).
QStringList ProtocolsOfCard(const QString &card, bool addMode, uint32_t vpwmMode, uint32_t dcxMode);

// How the dialog runs modally: tests install a runner that fills and confirms it; the default runs exec().
using RawEditRunner = std::function<int(CRawEdit &)>;
void SetRawEditRunner(RawEditRunner runner);
int RunRawEdit(CRawEdit &dialog);

extern QString g_strTftEditFrameId;  // "Frame ID" text handed to the dialog
extern QString g_strTftEditChannel;  // "Channel" text of the edited row
extern uint32_t g_bRawEditCountKept; // 1 until the user chooses a data count
extern uint32_t g_bRawEditForUpdate; // the edited row runs on a device scheduler (Update applies it)
extern uint32_t g_bRawEditReady;
