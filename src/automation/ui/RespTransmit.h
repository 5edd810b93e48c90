#pragma once
// "Select Frame": the rows of the transmit frame table to pick from for the in-place monitor. Every row picked
// becomes a row of the monitor, up to its 50 rows; rows the monitor already shows are skipped. While the
// monitor's Add New Frame runs, the new table row is picked and confirmed at once; an empty table confirms at
// once with g_bTftEmptyOnSelect set, so that the monitor offers a new table row instead.
#include <QDialog>

class CInPlaceView;
class QPushButton;
class QTableWidget;

class CRespTransmit : public QDialog {
    Q_OBJECT
public:
    explicit CRespTransmit(CInPlaceView &target, QWidget *parent = nullptr);

    // Fills the list and runs the dialog, unless the fill already ended it; QDialog::Accepted or Rejected.
    int DoModal();
    // Columns and one row per table row; the automatic picks above.
    bool OnInitDialog();
    // Appends the picked rows to the monitor and closes; stays open when the monitor is already full.
    void OnOK();
    // OK is enabled while a row is selected.
    void OnClickList();
    bool OnHelpInfo();

    QTableWidget *List() const { return m_pList; }
    QPushButton *OkButton() const { return m_pOk; }

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void End(int result);

    CInPlaceView &m_target;
    QTableWidget *m_pList = nullptr; // control 1142
    QPushButton *m_pOk = nullptr;
    bool m_bEnded = false;
};

// Installs the dialog as the in-place monitor's picker of transmit frame table rows.
void RegisterResponseFrameSelection();
