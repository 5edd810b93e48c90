#pragma once
// What the framework and the device link write into the open status view. The status view implements it and
// registers itself with the view manager (CViewMgr::m_pStatusView); no widget type is needed to reach it.
#include <QString>

class IStatusViewSink {
public:
    virtual ~IStatusViewSink() = default;
    // Adds one Information line at the end of the message list and keeps the newest line visible.
    virtual void AppendInfoLine(const QString &text) = 0;
    // Sets the texts of the transmit count and receive count fields.
    virtual void SetChannelCounts(const QString &transmitCount, const QString &receiveCount) = 0;
    // Sets the text of the trigger status field ("Trigger Occurred" after a trigger report).
    virtual void SetTriggerStatus(const QString &text) { (void)text; }
    // Sets the text of the transmit status field ("Transmitting Frames" while hot-key frames go out).
    virtual void SetTransmitStatus(const QString &text) { (void)text; }
    // Sets the text of the device address field.
    virtual void SetDeviceAddressText(const QString &text) { (void)text; }
    // Sets the text of the current status field ("Online", "Offline").
    virtual void SetCurrentStatus(const QString &text) { (void)text; }
};
