#pragma once
// The "Configure Associate Frame" dialog: the associated frame of one channel and protocol (identifier, name, data
// count and bytes) and the delay after which a marked row follows it. The channel list offers the enabled channels
// that are not input-output cards; the protocol list follows the channel's card and the data counts the protocol.
// The identifier list holds the channel's database frames of the protocol (remote frames left out); a frame stored
// for the channel and protocol is recalled. OK checks the entries in a fixed order and stores one slot; the opener
// learns only whether the dialog ended with OK.
#include "framework/ui/controls/OzmDialog.h"

#include <QString>

#include <cstdint>
#include <functional>

class CComboNotifyEdit;
class CNotifyEdit;
class QComboBox;
class QLineEdit;
class QPushButton;

class CConfigAssociateFrame : public COzmDialog {
    Q_OBJECT
public:
    static constexpr int kDataBoxes = 10;
    static constexpr const char *kHelpTopic = "27"; // the manual's named destination

    explicit CConfigAssociateFrame(QWidget *parent = nullptr);
    ~CConfigAssociateFrame() override;

    // The opening, then the modal run: IDCANCEL (Rejected) at once when no channel can be offered.
    int DoModal();
    bool OnInitDialog() override;

    // ---- Handlers
    void OnSelchangeChannel();
    void OnSelchangeProtocol();
    void OnSelchangeDataCount();
    void OnSelchangeFrameId();
    void OnAdvanced();
    void OnHelpInfo();
    void OnOK();

    // ---- Internal operations
    void FillProtocolList(const QString &channelName);
    void ShowDataBytes(int n);
    void BuildDataText();
    void ShowDataText(const QString &dataText);
    void RefreshFrameIdList();
    void LookUpFrameName(const QString &idText, int protocolCode, int channelIndex);

    QString m_strData;
    uint32_t m_abDbReady[12] = {};
    QLineEdit *m_edTimeDelay = nullptr;
    QLineEdit *m_edFrameName = nullptr;
    QPushButton *m_btnAdvanced = nullptr;
    CComboNotifyEdit *m_cbFrameId = nullptr;
    CNotifyEdit *m_aedDataByte[kDataBoxes] = {};
    QComboBox *m_cbDataCount = nullptr;
    QComboBox *m_cbProtocol = nullptr;
    QComboBox *m_cbChannel = nullptr;
    QPushButton *m_btnOk = nullptr;
    QString m_strFrameName;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    // The index 0..11 of a channel name in the program's channel names; -1 for none.
    int ChannelIndexOf(const QString &name) const;
    int SelectedChannelIndex() const;
    QString SelectedProtocol() const;
    void FillDataCountList();
    void ApplyAdvancedVisibility();
    void SetFrameIdLimit();
    // Adds an identifier to the sorted list; returns its index.
    int AddFrameId(const QString &id);
    bool m_bClosedAtOpening = false;
};

// Tests: what runs in place of the modal loop once the dialog has opened (none: the modal loop); its result is the
// dialog's.
using ConfigAssociateFrameRunner = std::function<int(CConfigAssociateFrame &)>;
void SetConfigAssociateFrameRunner(ConfigAssociateFrameRunner runner);
