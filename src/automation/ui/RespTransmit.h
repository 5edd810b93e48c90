#pragma once
// The rows of the transmit frame table to pick from, for two callers. The frame responder ("Select Response
// Frame"): the one row picked answers the responder's line, whose Line/Hot Key cell takes the row's line number or
// hot key. The in-place monitor ("Select Frame"): every row picked becomes a row of the monitor, up to its 50 rows;
// rows the monitor already shows are skipped. While the monitor's Add New Frame runs, the new table row is picked
// and confirmed at once. An empty table confirms at once: for the monitor with g_bTftEmptyOnSelect set, so that it
// offers a new table row instead; for the responder with a message that there is nothing to link to.
#include <QDialog>

class IPickedRowTarget;
class QPushButton;
class QTableWidget;

class CRespTransmit : public QDialog {
    Q_OBJECT
public:
    // For the in-place monitor.
    explicit CRespTransmit(IPickedRowTarget &target, QWidget *parent = nullptr);
    // For the frame responder's line g_nFrRespEditRow.
    explicit CRespTransmit(QWidget *parent);

    // Fills the list and runs the dialog, unless the fill already ended it; QDialog::Accepted or Rejected.
    int DoModal();
    // Columns and one row per table row; the automatic picks above.
    bool OnInitDialog();
    // Writes the picked row into the responder's line, or appends the picked rows to the monitor and closes;
    // stays open when the monitor is already full.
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
    void Build();
    // A hidden column that got a width is hidden again: its cells are only the rows' images.
    void OnSectionResized(int column, int oldSize, int newSize);

    IPickedRowTarget *m_pTarget = nullptr; // null: the frame responder
    QTableWidget *m_pList = nullptr;   // control 1142
    QPushButton *m_pOk = nullptr;
    bool m_bEnded = false;
};

// The in-place monitor's picker of transmit frame table rows: runs the dialog for the target; true after OK.
bool PickTransmitRowsForInPlace(IPickedRowTarget &target);
