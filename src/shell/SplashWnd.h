#pragma once
// The splash screen: a frameless window with the splash picture, centred, removed by its own timer two seconds
// after it was made. Shown once, right after the main window exists.
#include "platform/TimerHost.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned kTimerId = 1;
    static constexpr int kShowMs = 2000;

    explicit CSplashWnd(QWidget *owner = nullptr);
    ~CSplashWnd() override;

    static void EnableSplashScreen(bool enable);
    static void ShowSplashScreen(QWidget *parent);
    static void HideSplashScreen();

    // The splash picture (640 by 390 pixels); a null pixmap when it cannot be made.
    static QPixmap SplashBitmap();
    // Takes the picture and sizes the window to it; false when there is no picture.
    bool Create(QWidget *parent);

    platform::TimerHost &Timers() { return m_timers; }

    static CSplashWnd *c_pSplashWnd;
    static bool c_bShowSplashWnd;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_bitmap;
    // The main window it is shown over; it may go before the splash's time is up.
    QPointer<QWidget> m_pOwner;
    platform::TimerHost m_timers;
};
