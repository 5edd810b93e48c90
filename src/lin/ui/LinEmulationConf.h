#pragma once
// "LIN Emulation Configuration": which nodes of the current LIN channel's LDF the connected device emulates and on
// which channel each runs. One row per node (the master first, then the slaves by name; sixteen rows at most):
// its label, "Yes" to emulate it, the device address (always the connected device's) and its scan button (both
// disabled), and the channel list. OK saves the rows into the LIN emulation settings once it closes.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class CLinEmulationConf : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 485;
    static constexpr int kHelpTopic = 124;
    static constexpr int kRows = 16;
    static constexpr const char *kMasterSuffix = "      (Master)"; // six blanks

    explicit CLinEmulationConf(QWidget *parent = nullptr);

    // The opening: the node count, the rows, the entries of the channel (default ones when it has none).
    void OnInitDialog();
    int DoModal();
    // Labels of the rows and which rows are shown.
    void LayoutNodeRows();
    // The emulate box of a row was clicked.
    void OnEmulateNode(int row);
    void OnSelchangeMasterChannel();
    // Writes the rows into the settings of the channel.
    void SaveEmulation();
    bool OnHelpInfo();

    void accept() override; // OK

    // The rows that stand for nodes (the channel's node count, sixteen at most).
    int RowCount() const { return m_nRows; }

    QGroupBox *m_pGroup = nullptr; // 2899
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pCancel = nullptr;
    QLabel *m_apLabel[kRows] = {};       // 2900 + i
    QCheckBox *m_apEmulate[kRows] = {};  // 2916 + i
    QLineEdit *m_apAddress[kRows] = {};  // 2932 + i
    QPushButton *m_apScan[kRows] = {};   // 2948 + i
    QComboBox *m_apChannels[kRows] = {}; // 1970 + i

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int Channel() const;
    // Adds text to a row's channel list in text order.
    static void AddSorted(QComboBox *list, const QString &text);
    void UpdateOk();

    int m_nRows = 0;
};
