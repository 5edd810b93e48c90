#pragma once
// The Information view: online state, trigger and transmission state, the error reporting level, counts and
// identifiers seen of the channel chosen in its Channel box, and the running list of status messages drawn in
// the colour of their category. Other code writes into it through IStatusViewSink and INetworkIdListSink while
// it is open; opening fills every field from the state that code keeps (the messages are replayed).
#include "device/sinks/NetworkIdListSink.h"
#include "framework/StatusViewSink.h"

#include <QListWidget>
#include <QWidget>

#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;

// The status message list: each line in the colour of the category word it begins with; no selection is shown,
// letter keys do nothing, the wheel steps one line and then scrolls as usual.
class CStatusListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CStatusListBox(QWidget *parent = nullptr);
    // Text colour (0x00BBGGRR) of a status line.
    static uint32_t LineColour(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

class CStatusView : public QWidget, public IStatusViewSink, public INetworkIdListSink {
    Q_OBJECT
public:
    explicit CStatusView(QWidget *parent = nullptr);
    ~CStatusView() override;

    // Rebuilds the channel box after the channel configuration changed.
    void FillChannelCombo();
    void OnSelchangeChannel();
    void OnHelp();
    // The error level field's text for a level text ("%02d" of the level, empty without a level).
    static QString ErrorLevelFieldText(uint32_t deviceKind, const QString &levelText);
    // The level text of a channel index 0 .. 11 by its card code.
    static QString LevelTextOfChannel(int index);
    // After an advanced CAN dialog's OK: the error level field shows the level ("%02X ") of the channel selected
    // in the Channel box, found by its name; nothing is written without a selected CAN channel.
    void ShowSelectedChannelErrorLevel();

    // IStatusViewSink
    void AppendInfoLine(const QString &text) override;
    void SetChannelCounts(const QString &transmitCount, const QString &receiveCount) override;
    void SetTriggerStatus(const QString &text) override;
    void SetTransmitStatus(const QString &text) override;
    void SetDeviceAddressText(const QString &text) override;
    void SetCurrentStatus(const QString &text) override;
    // INetworkIdListSink
    void AppendNetworkFrameId(const QString &text) override;
    void ClearNetworkFrameIds() override;

    QComboBox *ChannelBox() const { return m_pChannel; }
    CStatusListBox *StatusList() const { return m_pStatus; }
    QListWidget *FrameIdList() const { return m_pFrameIds; }
    QLineEdit *CurrentStatusEdit() const { return m_pCurrentStatus; }
    QLineEdit *TriggerStatusEdit() const { return m_pTriggerStatus; }
    QLineEdit *TransmissionStatusEdit() const { return m_pTransmission; }
    QLineEdit *ErrorLevelEdit() const { return m_pErrorLevel; }
    QLineEdit *IpAddressEdit() const { return m_pIpAddress; }
    QLineEdit *TxCountEdit() const { return m_pTxCount; }
    QLineEdit *RxCountEdit() const { return m_pRxCount; }
    QLabel *ErrorReportLevelLabel() const { return m_pErrorLevelLabel; }
    QLabel *ErrorReportLabel() const { return m_pErrorReportLabel; }

    uint32_t m_abChannelPresent[12] = {};

    // The form that the view scrolls when its window is smaller than the form.
    QWidget *Form() const { return m_pForm; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A language switch: the labels take the new language.
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void BuildForm();
    void ApplyDeviceLayout();
    void AddPresentChannels();
    void Deregister();

    QLabel *m_pIpLabel = nullptr;
    QLabel *m_pTxLabel = nullptr;
    QLabel *m_pRxLabel = nullptr;
    QLabel *m_pErrorLevelLabel = nullptr;
    QLabel *m_pErrorReportLabel = nullptr;
    QLineEdit *m_pIpAddress = nullptr;
    QLineEdit *m_pTxCount = nullptr;
    QLineEdit *m_pRxCount = nullptr;
    QLineEdit *m_pCurrentStatus = nullptr;
    QLineEdit *m_pTriggerStatus = nullptr;
    QLineEdit *m_pTransmission = nullptr;
    QLineEdit *m_pErrorLevel = nullptr;
    CStatusListBox *m_pStatus = nullptr;
    QComboBox *m_pChannel = nullptr;
    QListWidget *m_pFrameIds = nullptr;
    QWidget *m_pForm = nullptr;
    bool m_bRegistered = false;
    bool m_bFittedToForm = false;
};

// Installs the view factory of the Information view's document template.
void RegisterStatusView();
