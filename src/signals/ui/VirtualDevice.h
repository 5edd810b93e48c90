#pragma once
// "Virtual Device": the channel whose database is shown and the virtual devices that database holds. Picking
// another channel remembers its slot for the next opening and gives the slot fresh record sets.
#include <QDialog>

#include <cstdint>

class QComboBox;
class QListWidget;

class CVirtualDevice : public QDialog {
    Q_OBJECT
public:
    explicit CVirtualDevice(QWidget *parent = nullptr);

    // The slot shown when the dialog opens (set before exec).
    void SetSlot(uint32_t slot);
    uint32_t m_nDbSlot = 0;

    QComboBox *ChannelCombo() const { return m_pChannel; }
    QListWidget *DeviceList() const { return m_pDevices; }

public slots:
    void OnChannelChanged(int index);

private:
    void ListDevices();
    QComboBox *m_pChannel = nullptr;
    QListWidget *m_pDevices = nullptr;
};
