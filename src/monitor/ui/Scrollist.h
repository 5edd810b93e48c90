#pragma once
// The multiple frame scrolling monitor. Live (monitoring runs, not paused) it shows the rows the 60 ms refresh
// appends, the newest in view. Paused (its Pause command, or Monitoring Stop) it copies the receive store into
// the node's second store and shows that copy, one virtual row per record numbered from 1, opening at its last
// page; time modes, Find Frame and Save work while paused or stopped.
#include "monitor/FindFrameSearch.h"
#include "monitor/FrameRowText.h"
#include "monitor/MonitorViewHooks.h"
#include "monitor/ScrollingMonitorState.h"

#include <QWidget>

#include <cstdint>

class CColorList;
class CMonitorListModel;
class CScrollingMonitorList;
class QMenu;
class QStackedLayout;

extern uint32_t g_bScrollDetailsExact; // 1 after a click: the details use the clicked line itself
extern uint32_t g_bScrollDetailsUp;    // 1 when the last navigation key was Up

class CScrollist : public QWidget, public IScrollingMonitorView, public IFindFrameView {
    Q_OBJECT
public:
    explicit CScrollist(QWidget *parent = nullptr);
    ~CScrollist() override;

    // Pause when live, resume when paused.
    void OnPause();
    void OnAbsolute();
    void OnRelative();
    void SaveBuffer();
    void OnFindFrame();
    void OnHelp();
    // Monitoring Start: the live list, emptied when clearRows.
    void StartMonitoring(bool clearRows);
    // Monitoring Stop: a pause of the stored frames.
    void StopMonitoring();
    // Clear Buffer: both lists emptied (no rows, no copy shown).
    void ClearList();
    // IScrollingMonitorView: command 32990.
    void OnEnableLines() override;
    // IFindFrameView
    void ShowFoundRecord(uint32_t storeIndex) override;

    // The selected stored frame's moment in the in-place and signal monitors: once per navigation, while
    // monitoring is stopped and one of them is open.
    void ShowSelectedDetails();
    void UpdateInPlaceDetails(int row);
    void UpdateSignalDetails(int row);
    // Signal Info (command 33126, double click): the signal information dialog on the selected row's Protocol,
    // Channel, Frame Id and Data texts; enabled with a row selected while stopped or paused.
    void ShowSignalInfo();
    bool CanShowSignalInfo() const;
    // The pop-up "&Scroll Monitor" with the view's commands, enabled and checked as their update rules say.
    QMenu *BuildContextMenu(QWidget *parent);

    bool IsLive() const;
    CScrollingMonitorList *LiveList() const { return m_pLive; }
    CColorList *PausedList() const { return m_pPaused; }
    CMonitorListModel *PausedModel() const { return m_pModel; }
    QWidget *CurrentList() const;

    uint32_t m_bNavigated = 0;
    uint32_t m_bDetailsShown = 0;
    uint32_t m_bListKeyDown = 0;

    // How the paused list shows the data of remote frames: their bytes on the page the pause shows and after a
    // resize, nothing but a LIN record's after a scroll, nothing on the page Find Frame shows. Only the page the
    // pause shows labels the response bytes of one-byte-header VPWM frames, and only the page Find Frame shows
    // takes an I/O record's pin change text from its identifier.
    frame_row::FrameRowRules::RemoteData RemoteDataMode() const { return m_Rules.nRemoteData; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    // A resize by the user is a change of the configuration (not while a configuration is being loaded).
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ApplyGridLines();
    void ShowLive();
    void Pause();
    void Deregister();
    // How the page in the paused list was reached; its rows differ in a few cells by it.
    enum PageKind { kPausePage, kScrolledPage, kRefilledPage, kFoundPage };
    void SetPageRules(PageKind kind);

    QStackedLayout *m_pStack = nullptr;
    CScrollingMonitorList *m_pLive = nullptr;
    CColorList *m_pPaused = nullptr;
    CMonitorListModel *m_pModel = nullptr;
    bool m_bRegistered = false;
    frame_row::FrameRowRules m_Rules;
};

// Installs the view factory of the scrolling monitor's document template.
void RegisterScrollingMonitorView();
