#pragma once
// The advanced dialog of a LIN 2.x channel (VX-LIN-02 and LIN cards): the channel mode (only Auto can be chosen),
// the bus rate from the thirteen LIN rates and the monitoring mode. In Emulation the channel's LIN description
// file is loaded quietly into the channel's parser, its schedule tables are offered and the emulation
// configuration chooses the emulated nodes. OK hands the snapped rate to the opener in bit/s (g_fLinBaudRate) and
// stores the channel's LIN settings; Cancel puts back what the opening found.
#include <QDialog>

#include <cstdint>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CLinAdvCfg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 121;

    // channel: the channel index 0 to 11, or -1 when the device-adapter configuration opens the dialog (the
    // settings edited are always those of g_nAdvancedChannel).
    CLinAdvCfg(int32_t channel, QWidget *parent = nullptr);

    // The opening, then the modal run; QDialog::Accepted after OK.
    int DoModal();
    void OnInitDialog();

    // The nearest of the thirteen rates (below or above the table its end; halfway the lower one).
    static void SnapBusRate(int32_t *rate);
    // Selects the list entry of the snapped rate.
    void SetBusRate(int32_t rate);
    // Parses path quietly into the channel's parser; false (and back to Normal) when it does not parse cleanly.
    bool LoadLdfFile(const QString &path);
    void FillScheduleList();

    void OnBrowseLdf();
    void OnNormal();
    void OnEmulation();
    void OnConfiguration();
    void OnDropdownSchedule();
    bool OnHelpInfo();

    void accept() override; // OK
    void reject() override; // Cancel

    int32_t m_nChannel = 0;
    QString m_strLdfPath;       // the file chosen with the browse button
    int32_t m_nChannelMode = 0; // out: 0 Auto, 1 Slave, 2 Master

    QComboBox *m_pSchedule = nullptr;        // 1007
    QRadioButton *m_pNormal = nullptr;       // 1676
    QRadioButton *m_pEmulation = nullptr;    // 1678
    QLineEdit *m_pLdfPath = nullptr;         // 2897
    QPushButton *m_pBrowse = nullptr;        // 2896
    QPushButton *m_pConfiguration = nullptr; // 2898
    QComboBox *m_pBusRate = nullptr;         // 1675
    QRadioButton *m_pSlave = nullptr;        // 1673
    QRadioButton *m_pMaster = nullptr;       // 1672
    QRadioButton *m_pAuto = nullptr;         // 1674

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    uint32_t Channel() const; // the channel whose settings the dialog edits
};
