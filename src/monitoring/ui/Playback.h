#pragma once
// The "Playback" form: the frames-transmitted counter, the start / stop button and the choice between playing
// the stored buffer once or over and over. The main window's playback engine does the work; the form starts and
// stops it, and a stop ends its device schedulers and monitoring.
#include "mainframe/MainFrameState.h"

#include <QWidget>

class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

class CPlayback : public QWidget, public IPlaybackView {
    Q_OBJECT
public:
    explicit CPlayback(QWidget *parent = nullptr);
    ~CPlayback() override;

    // The form's first showing: it becomes the program's playback view.
    void OnInitialUpdate();
    // The button: starts when it reads "&Start Playback", else stops.
    void OnStartPlayback();
    // The view closes (its frame's close); a running playback then ends with Monitoring Stop.
    void OnDestroy();

    // IPlaybackView
    void SetStartStopText(const QString &text) override;
    void EnableStartStop(bool on) override;
    void SetFramesSent(const QString &text) override;
    void StopPlayback() override { OnStartPlayback(); }
    QString StartStopText() const;
    std::optional<QString> FormStartStopText() const override { return StartStopText(); }
    // The right-button menu: the main window's Configuration commands.
    QMenu *BuildContextMenu(QWidget *parent);
    // The help key: the manual at destination "59".
    void OnHelpInfo();
    // The playback frame takes the form's size.
    void FitFrameToForm();

    QLineEdit *m_pFramesSent = nullptr;
    QPushButton *m_pStartStop = nullptr;
    QRadioButton *m_pContinuous = nullptr;
    QRadioButton *m_pOnce = nullptr;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_bDestroyed = false;
    bool m_bFitted = false;
};

// Registers the form as the view of the "Playback" document.
void RegisterPlaybackView();
