#pragma once
// The offline buffer view: the frames of the receive store (store A of the first frame store node) after a
// capture or a buffer file load, one virtual row per record in the order of the capture (from the oldest record
// of a wrapped store), numbered from 1. It saves the store to buffer files and loads buffer files and foreign
// logs back into it (through CTavorlinViewCore), finds frames, maps the channels of a loaded file and switches
// between Absolute and Relative times. At most one is open; CViewMgr::m_pOfflineView publishes it.
#include "monitor/FindFrameSearch.h"
#include "monitor/OfflineViewState.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"
#include "monitor/ui/BufferFileProgress.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class CColorList;
class CFrameRingBuffer;
class CInPlaceView;
class CMonitorListModel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QLabel;

// The channel mapper that Map Channels runs: shows the channel and protocol pairs of the loaded file (present,
// [channel][protocol code], bit 0) and returns true after OK with the mapping (entry bit 0 set: map; entry >> 1:
// the target channel). Tests and the channel configuration install it.
using ChannelMapperRunner = std::function<bool(const uint8_t present[20][20], uint8_t mapping[20][20])>;
void SetChannelMapperRunner(ChannelMapperRunner runner);

class CTavorlinView : public QWidget, public CTavorlinViewCore, public IFindFrameView {
    Q_OBJECT
public:
    static constexpr unsigned kFirstPageTimer = 100;

    explicit CTavorlinView(QWidget *parent = nullptr);
    ~CTavorlinView() override;

    // The one-shot timer after opening: the first page again from the store as it is now.
    void OnTimer(unsigned id);
    // Rebuilds the list from the store (the first page in view, no row selected).
    void ShowFirstPage() override;
    void OnAbsolute();
    void OnRelative();
    void OnSave();
    void OnOpen();
    void OnFindFrame();
    // Where Find Frame starts: the line of the row clicked last while that click is kept, else 0.
    uint32_t FindFrameStartLine() const;
    void OnMapChannels();
    void OnCloseButton();
    void OnHelp();
    // Key T: selects the first trigger frame of the rows in view, else the last row in view.
    void SelectTriggerFrame();
    // Changes the channel of every record of store A whose channel and protocol code the mapping selects.
    void ApplyChannelMapping(const uint8_t mapping[20][20]);

    // Brings the open in-place monitor to the moment of the selected frame, once per navigation.
    void ShowSelectedDetails();
    void UpdateInPlaceDetails(int row);
    // The signal monitor at the selected row's frame (counted from the oldest record of a wrapped store).
    void UpdateSignalDetails(int row);

    // IFindFrameView
    void ShowFoundRecord(uint32_t storeIndex) override;

    CColorList *List() const { return m_pList; }
    CMonitorListModel *Model() const { return m_pModel; }
    QPushButton *SaveButton() const { return m_pSave; }
    QPushButton *OpenButton() const { return m_pOpen; }
    QPushButton *FindButton() const { return m_pFind; }
    QPushButton *MapButton() const { return m_pMap; }
    QRadioButton *AbsoluteButton() const { return m_pAbsolute; }
    QRadioButton *RelativeButton() const { return m_pRelative; }
    QLineEdit *CommentEdit() const { return m_pComment; }
    QLineEdit *StartTimeEdit() const { return m_pStartTime; }
    QLineEdit *StopTimeEdit() const { return m_pStopTime; }

    uint32_t m_bListKeyDown = 0;
    uint32_t m_bSelectedByClick = 0;
    uint32_t m_bSelectedByKeyUp = 0;
    uint32_t m_bNavigated = 0;
    uint32_t m_bDetailsShown = 0;

protected:
    // CTavorlinViewCore hooks
    QString CommentText() const override;
    void SetCommentText(const QString &text) override;
    void SetStartTimeText(const QString &text) override;
    void SetStopTimeText(const QString &text) override;
    void ClearFrameList() override;
    int FrameListRowCount() const override;
    void EnableMapChannels(bool on) override;
    void RetitleFrame() override;
    // A save shows its progress (a load does not: the store it fills is painted only once it is whole).
    void ReportProgress(uint64_t step, uint64_t steps) override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // A resize by the user is a change of the configuration (not while a configuration is being loaded).
    void resizeEvent(QResizeEvent *event) override;

private:
    // The in-place rows at the moment of the line-th record (line as listed; adjusted here for the key).
    void ReplayIntoInPlaceRows(CInPlaceView &view, CFrameRingBuffer &store, uint32_t line);
    void BuildForm();
    void OnListKey(int key);
    void OnListClicked(int row);
    void Deregister();

    CColorList *m_pList = nullptr;
    CMonitorListModel *m_pModel = nullptr;
    QPushButton *m_pSave = nullptr;
    QPushButton *m_pOpen = nullptr;
    QPushButton *m_pFind = nullptr;
    QPushButton *m_pClose = nullptr;
    QPushButton *m_pMap = nullptr;
    QGroupBox *m_pTimeGroup = nullptr;
    QRadioButton *m_pAbsolute = nullptr;
    QRadioButton *m_pRelative = nullptr;
    QLineEdit *m_pStartTime = nullptr;
    QLineEdit *m_pStopTime = nullptr;
    QLineEdit *m_pComment = nullptr;
    bool m_bRegistered = false;
    CBufferFileProgress *m_pSaveProgress = nullptr; // while a save runs
};

// Installs the view factory of the offline buffer view's document template.
void RegisterOfflineBufferView();
