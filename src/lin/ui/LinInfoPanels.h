#pragma once
// The channel, master and slave panels of the LIN emulation information view. Each begins with the channel
// fields (name, LDF file and folder, speed); the master panel adds the master's versions and the choice of the
// schedule table the device runs, the slave panel the node's NAD and LIN protocol. They read the view's state
// (lin/LinViewState.h) and the channel's parser and emulation settings.
#include <QWidget>

class QComboBox;
class QLineEdit;

// The four read-only channel fields every panel starts with.
struct LinChannelFieldEdits {
    QLineEdit *channel = nullptr;
    QLineEdit *file = nullptr;
    QLineEdit *path = nullptr;
    QLineEdit *speed = nullptr;
    // Fills them for the selected item's channel; the channel field shows channelName.
    void Fill(const QString &channelName) const;
};

class CChannelInfo : public QWidget {
    Q_OBJECT
public:
    explicit CChannelInfo(QWidget *parent = nullptr);
    // The channel fields; the channel field shows the selected (channel) item.
    void FillChannelFields();

    LinChannelFieldEdits m_Fields;
};

class CMasterInfo : public QWidget {
    Q_OBJECT
public:
    explicit CMasterInfo(QWidget *parent = nullptr);
    void FillChannelFields();
    // Channel fields, master name and versions, the schedule list and its enabled state.
    void ShowMasterInfo();
    void FillScheduleCombo();
    // Enabled exactly while online with the channel's first emulation entry emulating.
    void UpdateScheduleCombo();
    // The user chose an entry: it becomes the channel's schedule, the schedules of the channel's emulation entries
    // are stopped, and the chosen table is uploaded and started on the master's device channel.
    void OnSelChangeSchedule(int index);

    LinChannelFieldEdits m_Fields;
    QLineEdit *m_pMasterNode = nullptr;
    QLineEdit *m_pProtocolVersion = nullptr;
    QLineEdit *m_pLanguageVersion = nullptr;
    QComboBox *m_pSchedule = nullptr;
};

class CSlaveInfo : public QWidget {
    Q_OBJECT
public:
    explicit CSlaveInfo(QWidget *parent = nullptr);
    void FillChannelFields();
    // Channel fields, slave name, its LIN protocol and its NAD.
    void ShowSlaveInfo();
    // The NAD field to hexadecimal (only from decimal form) and back.
    void ShowNadHex();
    void ShowNadDecimal();

    LinChannelFieldEdits m_Fields;
    QLineEdit *m_pSlaveNode = nullptr;
    QLineEdit *m_pNad = nullptr;
    QLineEdit *m_pProtocol = nullptr;
};

namespace lin_panels {
// A group of read-only fields, each under its label, added to the group's form layout.
QLineEdit *AddField(QWidget *group, const QString &label);
// The "Channel Information" group with the four channel fields.
QWidget *ChannelGroup(QWidget *parent, LinChannelFieldEdits *fields);
} // namespace lin_panels
