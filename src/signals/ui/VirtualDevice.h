#pragma once
// "Virtual Device": the virtual devices of one channel's database (named groups of its signals). The user adds,
// renames and deletes devices; every change is written to the database at once. Picking another channel
// remembers it for the next opening and gives the slot fresh record sets.
#include <QDialog>
#include <QString>

#include <cstdint>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// A database path for a caption, shortened beyond limit characters as every caption shortens one
// (ShortenedCaptionPath).
QString ShortDatabasePath(const QString &path, int limit);

class CVirtualDevice : public QDialog {
    Q_OBJECT
public:
    explicit CVirtualDevice(QWidget *parent = nullptr);

    // The slot shown when the dialog opens (set before exec); the list is loaded without remembering the slot.
    void SetSlot(uint32_t slot);
    uint32_t m_nDbSlot = 0;
    QString m_strDeviceName;

    QComboBox *ChannelCombo() const { return m_pChannel; }
    QListWidget *DeviceList() const { return m_pDevices; }
    QPushButton *m_pAdd = nullptr;     // 1987
    QPushButton *m_pEdit = nullptr;    // 2008
    QPushButton *m_pDelete = nullptr;  // 1989
    QPushButton *m_pSignals = nullptr; // 1988

    // Nonzero when the slot has a database; sets the caption (and without one empties the list and disables all).
    bool ShowDatabaseCaption(int slot);
    void OnAddVirtualDevice();
    void OnEditVirtualDevice();
    void OnDeleteVirtualDevice();
    void OnAddEditSignals();
    void OnClickDeviceList();

public slots:
    void OnChannelChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void LoadList();
    void EnableRowCommands(bool enable);
    // The VirtualDevId of the stored device of the name; false when there is none.
    bool LookUpDevice(const QString &name, int32_t &id);
    QComboBox *m_pChannel = nullptr;
    QLabel *m_pHeading = nullptr;
    QListWidget *m_pDevices = nullptr;
};
