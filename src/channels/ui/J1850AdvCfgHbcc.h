#pragma once
// "Advanced Configuration" of a J1850 PWM channel on the VX-HBCC card: bus rate (10.4, 20.8, 41.6 or 83.2 kbit/s),
// channel mode Monitor or Node (with its node id), up to 8 functional ids and up to 8 functional-read entries (id
// and data byte). The opener hands over working copies of the channel's three lists and takes lists and counts
// back only after OK; the two lists on the screen always mirror the first m_nFunctionalIdCount and
// m_nFuncReadCount entries of those copies.
#include <QDialog>

#include <cstdint>

class CNotifyEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

class CJ1850AdvCfgHbcc : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *kHelpTopic = "38";
    static constexpr uint32_t kListRoom = 16;  // places of the opener's lists
    static constexpr uint32_t kMaxEntries = 8; // entries the dialog lets the user make

    explicit CJ1850AdvCfgHbcc(QWidget *parent = nullptr);

    // The opening, then the modal run; QDialog::Accepted after OK.
    int DoModal();
    // Fills the controls from the members and the lists (counts beyond the lists' room show the room).
    void OnInitDialog();
    void OnNode();
    void OnMonitor();
    void OnChangeNodeId();
    void OnAddId();
    void OnAddFuncRead();
    void OnDeleteId();
    void OnDeleteFuncRead();
    // The manual at the dialog's section; true (handled).
    bool OnHelpInfo();

    double m_dBusRate = 0.0;              // out: written by OK when a rate radio is set
    uint32_t m_nNodeId = 0;               // in/out, hexadecimal on the screen
    uint32_t m_nBusRate = 0;              // in/out: 0..3 = 10.4, 20.8, 41.6, 83.2 kbit/s
    uint32_t m_nChannelMode = 0;          // in/out: 1 Node, any other value Monitor (written 0)
    uint32_t *m_pFunctionalIds = nullptr; // in: kListRoom places
    uint32_t m_nFunctionalIdCount = 0;
    uint32_t *m_pFuncReadIds = nullptr;  // in: kListRoom places
    uint32_t *m_pFuncReadData = nullptr; // in: kListRoom places
    uint32_t m_nFuncReadCount = 0;

    QRadioButton *m_apRate[4] = {};
    QRadioButton *m_pMonitor = nullptr;
    QRadioButton *m_pNode = nullptr;
    CNotifyEdit *m_pNodeIdEdit = nullptr;
    CNotifyEdit *m_pFuncIdEdit = nullptr;
    CNotifyEdit *m_pReadIdEdit = nullptr;
    CNotifyEdit *m_pReadDataEdit = nullptr;
    QListWidget *m_pFuncIdList = nullptr;
    QTableWidget *m_pFuncReadList = nullptr;
    QPushButton *m_pAddId = nullptr;
    QPushButton *m_pDeleteId = nullptr;
    QPushButton *m_pAddRead = nullptr;
    QPushButton *m_pDeleteRead = nullptr;

    void accept() override; // OK

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void EnableIdControls(bool enable);
    void ShowNodeId();
    void AppendReadRow(const QString &id, const QString &data);
};
