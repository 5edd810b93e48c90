#pragma once
// "&Add Filter >>" of the filter table: a push button that acts only through its small menu "Filter Config"
// ("&Frame Filter", "Fil&ter On Engineering Value"). A release of the left mouse button opens the menu where it
// was released; a click from the keyboard opens it 20 pixels right of and 15 below the button's top-left corner.
// The chosen item's command goes to the button's owner through commandChosen; closing the menu without a choice
// sends nothing.
#include <QPushButton>

#include <functional>

class QMenu;

class CFilterConfigBtn : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kFrameFilterCommand = 33134;
    static constexpr int kEngValFilterCommand = 33135;

    explicit CFilterConfigBtn(const QString &text, QWidget *parent = nullptr);
    ~CFilterConfigBtn() override;

    // Runs the menu with its top-left corner at the screen point and returns the chosen action (none: nullptr).
    // Tests replace it to see the point and choose; an empty function restores the real menu.
    using MenuTracker = std::function<QAction *(QMenu *menu, const QPoint &screenPoint)>;
    static void SetMenuTracker(MenuTracker tracker);

signals:
    void commandChosen(int command);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void OnClicked();
    void ShowMenu(const QPoint &screenPoint);

    bool m_bReleasing = false; // the release has shown the menu; its click does not show it again
};
