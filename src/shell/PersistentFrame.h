#pragma once
// The child frame of every view: an MDI sub-window that registers itself as the frame of its view kind, gives
// its view the kind's default size, keeps the frame's placement when it closes so that the view comes back
// there later in the run, places a view reopened from a configuration at the placement saved there, announces
// its focus kind, and records its view for a configuration save.
#include "framework/ui/ViewFrame.h"
#include "platform/WindowPlacement.h"

#include <QMdiSubWindow>
#include <QRect>

#include <cstdint>

class CTavorlinDoc;
struct KeptPlacement;

class CPersistentFrame : public QMdiSubWindow, public IViewFrame {
    Q_OBJECT
public:
    // The placement of a frame whose configuration gave none.
    static const QRect c_rectDefault; // left 10, top 10, right 500, bottom 400

    CPersistentFrame(uint32_t viewKind, CTavorlinDoc *doc, QWidget *parent = nullptr);
    ~CPersistentFrame() override;
    uint32_t ViewKind() const override { return m_nViewKind; }
    CTavorlinDoc *Document() const override { return m_pDoc; }
    // The focus kind of the view (g_nActiveViewKind), -1 for a frame without one.
    int FocusKind() const;

    // Places the frame at its first showing: the kept placement of its kind, else (opened by a configuration
    // load) the pending placement, else the size its kind gives when opened from a menu.
    void ActivateFrame();
    // The frame got the focus: sets the active kind and, during a configuration save, records its view once.
    void OnSetFocus();
    // The placement: the normal rectangle inside the MDI area and the show state.
    platform::WindowPlacement Placement() const;
    void SetPlacement(const platform::WindowPlacement &wp);

    // The kept record of a view kind, null for a kind without one.
    static KeptPlacement *KeptRecordOf(uint32_t viewKind);
    // The kept flag of a view kind: the record's own, or for the signal graphs the application's flag, which
    // the configuration loaders also write. Null for a kind without a record.
    static uint32_t *KeptFlagOf(uint32_t viewKind);

protected:
    void closeEvent(QCloseEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void RecordColumns();
    void KeepPlacement();
    void ResetMainTitle();

    uint32_t m_nViewKind;
    CTavorlinDoc *m_pDoc;
    bool m_bFirstActivation = true;
    QRect m_rcNormal;
    // Minimised from maximised: a restore brings the frame back maximised.
    bool m_bRestoreToMaximized = false;
    bool m_bSeenMinimised = false; // the window states of the last state change
    bool m_bSeenMaximised = false;
};
