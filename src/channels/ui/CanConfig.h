#pragma once
// The hardware and protocol configuration dialog: one row per logical channel with its card name on the CH#n
// check box, the channel's name, its bus rate (shown, changed only by the advanced dialogs), the attached
// database and the card's Advanced button; the TCP/IP button changes the device address and reconnects. It works
// on the hardware configuration command's working values (CanConfigWork); OK applies the rows through
// ApplyChannelConfiguration and stays open when a name is refused; Cancel restores the LIN settings saved when
// the dialog opened and sets m_bCancelled.
#include "lin/LinNodeEmulation.h"
#include "monitoring/HardwareConfiguration.h"
#include "platform/TimerHost.h"

#include <QDialog>
#include <QVector>

#include <functional>

class CHardware;
class QCheckBox;
class QLineEdit;
class QPushButton;
struct ChannelConfigInput;

class CCANConfig : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned kTimerHwConfigRefresh = 333;

    // Builds the rows and runs the opening (OnInitDialog).
    explicit CCANConfig(CanConfigWork &work, QWidget *parent = nullptr);
    ~CCANConfig() override;

    // The opening: reconnects while the LIN set-up changed, fills the names and database boxes, rebuilds the rows
    // from the device's channel table, shows the bus rates and saves the LIN settings.
    void OnInitDialog();
    // Rebuilds the rows from the device's channel table (card names, names, ticks, enabled controls).
    void RefreshChannelRows();
    // Unticks row (0..11) and disables its check box, Advanced button and name box.
    void DisableChannelRow(uint32_t row);
    // The finished names: 1 when they pass, else 0 after the message (a reserved name's box is emptied).
    uint32_t ValidateChannelNames();
    // 1 when no two non-empty names are equal (ignoring case); reads and trims the names first.
    uint32_t CheckDuplicateNames();
    // 1 when every character is a letter A-Z/a-z, a digit or one of "_# -:/()"; an empty name is valid.
    static uint32_t IsValidChannelName(const QString &name);
    // The keystroke check of row's name box (0..11).
    void OnChangeChannelName(int row);
    void OnChannelCheck(int row);
    void OnAdvancedConfiguration(int row);
    // Opens the advanced dialog of channel's card (0..11); the CAN cards check the names first.
    void OpenAdvancedConfiguration(uint32_t channel);
    // The data exchange: fromControls the name and bus-rate boxes into their members, else the members into
    // the boxes.
    void UpdateData(bool fromControls);
    // The name box's member of row (0..11) as the last data exchange left it.
    const QString &ChannelNameMember(int row) const { return m_astrChannelName[row]; }
    CanConfigWork &Work() { return m_work; }
    void OnTcpIpConfiguration();
    // The one-shot refresh after an address change (timer 333).
    void OnTimer(unsigned id);
    // The help key: the manual at destination "34"; false (the key is not handled further).
    bool OnHelpInfo();

    // Reads the rows into input (the dialog's data exchange).
    void ReadRows(ChannelConfigInput *input);
    QCheckBox *TickBox(int row) const { return m_achkChannel[row]; }
    QLineEdit *NameBox(int row) const { return m_aeditChannelName[row]; }
    QLineEdit *RateBox(int row) const { return m_aeditBusRate[row]; }
    QLineEdit *DatabaseBox(int row) const { return m_aeditDatabase[row]; }
    QPushButton *AdvancedButton(int row) const { return m_abtnAdvanced[row]; }
    QPushButton *TcpIpButton() const { return m_pbtnTcpIp; }
    CHardware &TcpIpDialog() { return *m_pdlgTcpIp; }
    platform::TimerHost &Timers() { return m_timers; }

    // Runs the network-address dialog modally (tests answer it in place); the default is its exec().
    using TcpIpRunner = std::function<int(CHardware &)>;
    static void SetTcpIpRunner(TcpIpRunner runner);

    void accept() override; // OK
    void reject() override; // Cancel, Esc

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void WriteNameBoxes();
    void WriteRateBoxes();
    void ReadNameBoxes();

    CanConfigWork &m_work;
    CHardware *m_pdlgTcpIp = nullptr;
    QCheckBox *m_achkChannel[12] = {};
    QLineEdit *m_aeditChannelName[12] = {};
    QLineEdit *m_aeditBusRate[12] = {};
    QLineEdit *m_aeditDatabase[12] = {};
    QPushButton *m_abtnAdvanced[12] = {};
    QPushButton *m_pbtnTcpIp = nullptr;
    platform::TimerHost m_timers;

    QString m_astrChannelName[12];
    double m_adBusRate[12] = {};
    uint8_t m_abSavedLinEmulation[12] = {};
    QString m_astrSavedLdfFile[12];
    QString m_astrSavedSchedule[12];
    QVector<LinNodeEmulation> m_aSavedLinNodes[12];
    uint32_t m_anSavedLinBaudLow[12] = {};
    uint32_t m_anSavedLinBaudHigh[12] = {};
    bool m_bWriting = false; // the dialog itself is writing the name boxes
};

// Installs the dialog as the hardware configuration command's runner.
void RegisterChannelConfiguration();
