#pragma once
// The main window: an MDI area for the views' child frames, the menus and toolbar whose commands the
// application object carries, and the row state of the in-place monitor. Each command is a QAction with its id;
// its enabled and checked states follow the command's update handler whenever the menus are refreshed.
#include "app/DocTemplate.h"

#include <QHash>
#include <QMainWindow>
#include <QMdiSubWindow>

#include <cstdint>
#include <functional>

class QAction;
class QMdiArea;
class QMenu;
class QTimer;
struct CCmdUI;

// A child frame of one view kind. It records itself as the frame of its kind while it exists and marks its view
// closed again when it is destroyed.
class CPersistentFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CPersistentFrame(uint32_t viewKind, CTavorlinDoc *doc, QWidget *parent = nullptr);
    ~CPersistentFrame() override;
    uint32_t ViewKind() const { return m_nViewKind; }
    CTavorlinDoc *Document() const { return m_pDoc; }

private:
    uint32_t m_nViewKind;
    CTavorlinDoc *m_pDoc;
};

class CMainFrame : public QMainWindow, public IMdiHost {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using UpdateHandler = std::function<void(CCmdUI *)>;

    explicit CMainFrame(QWidget *parent = nullptr);
    ~CMainFrame() override;

    // IMdiHost
    QWidget *OpenChildFrame(CDocTemplate &tmpl, CTavorlinDoc *doc, QWidget *view) override;
    void ActivateChildFrame(QWidget *frame) override;

    QMdiArea *MdiArea() const { return m_pMdi; }
    // The action of a command id (null when the main window has none).
    QAction *Action(uint32_t id) const { return m_actions.value(id); }
    // Runs every update handler and applies the states it set.
    void UpdateCommandStates();
    // Runs the command's handler as a menu choice does.
    void Trigger(uint32_t id);

    // Clears the five state words and the two texts of the fifty in-place monitor rows.
    void ResetInPlaceRowState();
    // Brings the window to the front, restored when it was minimised (a second start asks for it).
    void BringToFront();

    // Status bar: the text of pane 0..7, and the buffer fill progress bar (range 0 to 100).
    void SetPaneText(int pane, const QString &text);
    QString PaneText(int pane) const;
    bool HasProgressBar() const { return m_pProgress != nullptr; }
    void CreateProgressBar(uint32_t capacity);
    void SetProgressPos(int percent);
    int ProgressPos() const;

    // The most device schedulers periodic hot-key frames may hold, and the settings text it came from.
    uint32_t m_nMaxSchedulers = 32;
    QString m_szMaxSchedulers;

    struct InPlaceRowState {
        uint32_t anState[5] = {};
        char aszText[2][25] = {};
    };
    InPlaceRowState m_aInPlaceRows[50];

private:
    QAction *AddCommand(QMenu *menu, uint32_t id, const QString &text, Handler handler,
                        UpdateHandler update = nullptr, bool checkable = false);
    void BuildMenus();

    QMdiArea *m_pMdi = nullptr;
    QList<class QLabel *> m_panes;
    class QProgressBar *m_pProgress = nullptr;
    QTimer *m_pUpdateTimer = nullptr;
    QHash<uint32_t, QAction *> m_actions;
    QHash<uint32_t, Handler> m_handlers;
    QHash<uint32_t, UpdateHandler> m_updates;
};

// The program's main window while it exists, else null.
CMainFrame *GetMainFrame();
