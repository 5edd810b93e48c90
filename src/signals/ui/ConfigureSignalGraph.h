#pragma once
// The modal "Configure Signal Graphs" dialog: up to five signals of the signal monitor for one of the four signal
// graphs. The source list offers the signal-monitor rows of the chosen channel and protocol; ">>" adds the
// selected ones (at most five in all, a signal already chosen on the same channel and protocol is skipped), "<<"
// removes. OK writes the choice into the graph's configuration and the auto-scale bit of its view state.
#include "stats/GraphConfigRecords.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

// One chosen signal in the order of "Selected Signals"; nPosition is its row there.
struct GraphSelNode {
    uint32_t nChannel = 0;
    uint32_t nProtocol = 0;
    QString strName;
    int nPosition = 0;
};

class CConfigureSignalGraph : public QDialog {
    Q_OBJECT
public:
    explicit CConfigureSignalGraph(QWidget *parent = nullptr);

    // The graph's current choice, copied in before the dialog opens.
    void Fill(const GraphSignalSlot (&entries)[kSignalGraphSlots], int count, int graphIndex);
    // Fills the lists; false (after "None of the channels are configured.") when no channel can carry signals.
    bool InitDialog();
    // InitDialog, then the dialog modally: QDialog::Accepted on OK; 0 when it closed at once.
    int Run();

    void OnSelchangeChannel();
    void RefillSourceList();
    void OnAdd();
    void OnRemove();
    void OnOK();

    const std::vector<GraphSelNode> &SelectedNodes() const { return m_aSel; }
    QComboBox *ChannelCombo() const { return m_cmbChannel; }
    QComboBox *ProtocolCombo() const { return m_cmbProtocol; }
    QListWidget *SourceList() const { return m_lstSource; }
    QListWidget *SelectedList() const { return m_lstSelected; }
    QPushButton *RemoveButton() const { return m_pRemove; }
    QCheckBox *AutoScaleBox() const { return m_pAutoScale; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Channel number (1-based, 0 when the combo's text names none) and protocol code (0 for another text).
    uint32_t ChosenChannel() const;
    uint32_t ChosenProtocol() const;

    GraphSignalSlot m_aEntries[kSignalGraphSlots];
    std::vector<GraphSelNode> m_aSel;
    int m_nGraphIndex = 0;
    int m_nGraphCount = 0;
    QComboBox *m_cmbProtocol = nullptr;
    QComboBox *m_cmbChannel = nullptr;
    QListWidget *m_lstSelected = nullptr;
    QListWidget *m_lstSource = nullptr;
    QPushButton *m_pAdd = nullptr;
    QPushButton *m_pRemove = nullptr;
    QCheckBox *m_pAutoScale = nullptr; // carried hidden
    bool m_bAutoScale = false;
};

// How the signal graph runs the dialog: by default Run(); a test installs its own runner (null restores it).
using ConfigureSignalGraphRunner = std::function<int(CConfigureSignalGraph &dlg)>;
void SetConfigureSignalGraphRunner(ConfigureSignalGraphRunner runner);
int RunConfigureSignalGraph(CConfigureSignalGraph &dlg);
