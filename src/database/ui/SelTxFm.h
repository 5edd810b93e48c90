#pragma once
// "Select Frames": the frames of one channel's signal database and one protocol (normal or remote frames), to
// pick from for the in-place monitor or the transmit frame table. For the monitor OK appends one monitor row per
// picked frame, up to the monitor's 50 rows and without two rows of the same key; for the table one table row per
// picked frame, up to the table's 400 rows. The channel and protocol chosen with OK, and the column widths, are
// offered again at the next opening.
#include "database/ui/VirtualSignalListCtrl.h"

#include <QDialog>

#include "transmit/PickedFrameRows.h"

#include <vector>

class IPickedRowTarget;
class ITransmitTableView;
class QComboBox;
class QLabel;
class QPushButton;

class CSelTxFm : public QDialog {
    Q_OBJECT
public:
    explicit CSelTxFm(IPickedRowTarget &target, QWidget *parent = nullptr);
    // For the transmit frame table: OK appends to the table while its view is open and the data store's picker
    // target is the table (0).
    explicit CSelTxFm(ITransmitTableView &table, QWidget *parent = nullptr);
    ~CSelTxFm() override;

    // Fills the dialog and runs it, unless the fill refused (no channel in use, no database): then it has ended
    // with Accepted already.
    int DoModal();
    bool OnInitDialog();
    void FillProtocolsForChannel(const QString &channel);
    void OnSelchangeChannelCombo();
    void OnSelchangeProtocolCombo();
    void OnSelchangeFrameTypeCombo();
    // Orders the list by column 0 (identifier) or 2 (acronym) and fills it again.
    void SetTargetAndFill(int column);
    void OnOK();
    bool OnHelpInfo();

    QComboBox *ChannelBox() const { return m_cbChannel; }
    QComboBox *ProtocolBox() const { return m_cbProtocol; }
    QComboBox *FrameTypeBox() const { return m_cbFrameType; }
    CVirtualSignalListCtrl *List() const { return m_lstFrames; }

    uint32_t m_bFromTransmitTable = 0;
    int m_nSortColumn = 0;
    uint32_t m_bRemoteFrames = 0;

    void accept() override;
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int SlotOfChannel(const QString &channel) const;
    void FillFrames(int slot, const QString &protocol);
    // The protocols of the channel's card; the J1850 cards by their header mode.
    void FillProtocolBox(int slot, const QString &channel);
    // Each picked frame's data from the defaults of its signals in the slot's database.
    void BuildFrameData(int slot, const QString &protocol, const QString &card, std::vector<tft::PickedFrame> *picked);
    void BuildControls();
    void AppendToTransmitTable(const QString &channel, const QString &protocol);
    void SetTitle();
    void End(int result);

    IPickedRowTarget *m_pInPlace = nullptr;
    ITransmitTableView *m_pTable = nullptr;
    QComboBox *m_cbChannel = nullptr;   // 1215
    QComboBox *m_cbProtocol = nullptr;  // 1653
    QComboBox *m_cbFrameType = nullptr; // 1652
    QLabel *m_stFrameTypeLabel = nullptr;
    CVirtualSignalListCtrl *m_lstFrames = nullptr; // 1000
    QPushButton *m_btnOK = nullptr;
    bool m_bRestoreSelection = false;
    bool m_bEnded = false;
};

// The in-place monitor's picker of database frames: runs the dialog for the target; true after OK.
bool PickDatabaseFramesForInPlace(IPickedRowTarget &target);
