#pragma once
// The hardware and protocol configuration dialog: one row per logical channel with its card, the CH#n check box,
// the channel's name and, for a CAN card, its bus rate. It works on the hardware configuration command's working
// values (CanConfigWork); OK applies the rows through ApplyChannelConfiguration and stays open when a name is
// refused; Cancel sets m_bCancelled.
#include "monitoring/HardwareConfiguration.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
struct ChannelConfigInput;

class CCANConfig : public QDialog {
    Q_OBJECT
public:
    explicit CCANConfig(CanConfigWork &work, QWidget *parent = nullptr);

    // Reads the rows into input (the dialog's data exchange).
    void ReadRows(ChannelConfigInput *input) const;
    QCheckBox *TickBox(int row) const { return m_apTick[row]; }
    QLineEdit *NameBox(int row) const { return m_apName[row]; }
    QLineEdit *RateBox(int row) const { return m_apRate[row]; }

    void accept() override; // OK
    void reject() override; // Cancel

private:
    CanConfigWork &m_work;
    QLabel *m_apCard[12] = {};
    QCheckBox *m_apTick[12] = {};
    QLineEdit *m_apName[12] = {};
    QLineEdit *m_apRate[12] = {};
};

// Installs the dialog as the hardware configuration command's runner.
void RegisterChannelConfiguration();
