#pragma once
// The setup page of ReadDataByPacketIdentifier ($AA): the DPIDs the diagnostic channel's signal database defines
// for the physical address, marked "X" when they are to be requested (a click toggles the mark), the update rate
// (the sub-function) and the tester-present box; two buttons open the database's DPID editor and signal editor
// on the diagnostic frame.
#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QPushButton;
class QTableWidget;

class CReadDtByPktIdDlg : public CGmlanSetupPage {
    Q_OBJECT
public:
    enum Column { kAcronymColumn, kDpidColumn, kSelectedColumn };

    explicit CReadDtByPktIdDlg(QWidget *parent = nullptr);

    // The box, the update rate of the configured sub-function and the marks of the service's DPIDs (marks
    // already there stay).
    void FillFromService() override;
    // The common part, the update rate (none selected: no entry and sub-function 0) and the marked DPIDs in list
    // order. Always true.
    bool StoreToService() override;
    // The DPIDs of the diagnostic frame of the physical address, the marks kept across the refill.
    void FillPacketIdList() override;
    QWidget *FirstInputControl() const override;
    QWidget *LastInputControl() const override;

    // Whether the diagnostic channel's database holds the diagnostic frame of the physical address.
    bool HasDiagFrame();
    void OnAddEditDpids();
    void OnAddEditSignals();
    // Every selected row's mark toggles.
    void OnClickDpidList();

    QCheckBox *m_chkTesterPresent = nullptr; // 2298
    QTableWidget *m_lstDpids = nullptr;      // 1026
    QComboBox *m_cbUpdateRate = nullptr;     // 1016
    QPushButton *m_btnAddEditDpids = nullptr;   // 1390
    QPushButton *m_btnAddEditSignals = nullptr; // 1391
    int m_bTesterPresent = 0;

private:
    // The database slot of the diagnostic channel when it has an associated database, else -1.
    static int DatabaseSlot();
    void EnableEditorButtons(bool enable);
    // While monitoring runs the editors stay closed.
    void DisableEditorsWhileOnline();
    // Runs an editor (modal: its own run) with the DPID edit mode set and the page and the setup dialog disabled
    // meanwhile; its result.
    int RunEditor(QDialog &editor, const std::function<int()> &modal);
    QStringList MarkedDpids() const;
    void Mark(const QStringList &dpids);
};

// Tests run the editors the page opens through this (the editor, set up and waiting to be run; the answer is its
// result); nullptr restores the modal run.
using PacketIdEditorRunner = std::function<int(QDialog &)>;
void SetPacketIdEditorRunner(PacketIdEditorRunner runner);
