#pragma once
// "Korvane TCP/IP Configuration": the device's IPv4 address and TCP port, typed by hand or chosen from the devices
// that answer the discovery query on the local network.
#include "device/DeviceDiscovery.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class CNotifyEdit;
class QListWidget;
class QPushButton;

class CHardware : public QDialog {
    Q_OBJECT
public:
    // Runs the discovery (service name, wait seconds, the number of devices it did not list); tests put a fixed
    // list here.
    using DiscoverFn = std::function<KorDiscoveredDevice *(const char *, uint32_t, uint32_t *)>;

    explicit CHardware(QWidget *parent = nullptr, DiscoverFn discover = {});

    // Fills the edits from the address fields and runs the discovery.
    void OnInitDialog();
    // Lists the devices found; each line keeps its address as item data. Devices the discovery did not list are
    // counted in a last line that cannot be chosen.
    void OnRefresh();
    void OnOK();
    void OnCancel();
    // Selects the first line whose address equals the one in the edits, else none.
    void SelectMatchingLine();

    // Address parts 1 to 4 and the port, exchanged with the edits: set before showing, read after OK.
    uint32_t m_nAddress[4] = {};
    uint32_t m_nPort = 0;
    int32_t m_nLastSelection = -1;

    QListWidget *m_pDeviceList = nullptr;
    CNotifyEdit *m_pPortEdit = nullptr;
    CNotifyEdit *m_apAddressEdit[4] = {}; // controls 1000 (first part) to 1003 (fourth)
    QPushButton *m_pRefresh = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void OnAddressEdited(int which);
    void OnPortEdited();
    void OnSelectionChanged();
    bool AllAddressEditsFilled() const;

    DiscoverFn m_discover;
    bool m_bFilling = false;
    bool m_bInitialised = false;
};
