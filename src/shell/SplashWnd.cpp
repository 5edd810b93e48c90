/*
 * Draws a splash picture in code and shows it in one window at a time, tracked by c_pSplashWnd.
 * ShowSplashScreen makes the window only after EnableSplashScreen(true); Create then sizes, places
 * and shows it and starts its timer. That timer, or an earlier direct call, ends it through
 * HideSplashScreen.
 */
#include "shell/SplashWnd.h"

#include "platform/ProgramGlobals.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

CSplashWnd *CSplashWnd::c_pSplashWnd = nullptr;
bool CSplashWnd::c_bShowSplashWnd = false;

namespace {
void ResetSplash()
{
    delete CSplashWnd::c_pSplashWnd;
    CSplashWnd::c_pSplashWnd = nullptr;
    CSplashWnd::c_bShowSplashWnd = false;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSplash);
} // namespace

CSplashWnd::CSplashWnd(QWidget *owner)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_pOwner(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CSplashWnd::~CSplashWnd()
{
    // HideSplashScreen clears the pointer and defers the deletion, so a newer splash may be
    // registered by the time this runs; the check keeps that one's pointer.
    if (c_pSplashWnd == this)
        c_pSplashWnd = nullptr;
}

void CSplashWnd::EnableSplashScreen(bool enable)
{
    c_bShowSplashWnd = enable;
}

QPixmap CSplashWnd::SplashBitmap()
{
    QPixmap pm(640, 390);
    pm.fill(QColor(0x1F, 0x3A, 0x5F));
    QPainter p(&pm);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(40);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 110, 640, 90), Qt::AlignCenter, QStringLiteral("Tavorlin"));
    f.setPointSize(14);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 210, 640, 40), Qt::AlignCenter, QStringLiteral("Vehicle network analyser  5.02"));
    return pm;
}

bool CSplashWnd::Create(QWidget *)
{
    m_bitmap = SplashBitmap();
    if (m_bitmap.isNull())
        return false;
    setFixedSize(m_bitmap.size());
    // Centred over the owner while it is visible, else over the screen's work area.
    QRect area;
    if (m_pOwner != nullptr && m_pOwner->isVisible())
        area = m_pOwner->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // For an area of 1920 by 1040 at 0, 0 the centre is 959, 519, so the 640 by 390 window goes to
    // 639, 324.
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
    m_timers.SetTimer(kTimerId, kShowMs, [](unsigned) { HideSplashScreen(); });
    show();
    return true;
}

void CSplashWnd::ShowSplashScreen(QWidget *parent)
{
    if (!c_bShowSplashWnd || c_pSplashWnd != nullptr)
        return;
    c_pSplashWnd = new CSplashWnd(parent);
    if (!c_pSplashWnd->Create(parent)) {
        delete c_pSplashWnd;
        c_pSplashWnd = nullptr;
        return;
    }
    // Paints at once instead of waiting for the event loop to deliver a paint event.
    c_pSplashWnd->repaint();
}

void CSplashWnd::HideSplashScreen()
{
    CSplashWnd *w = c_pSplashWnd;
    if (w == nullptr)
        return;
    QWidget *owner = w->m_pOwner;
    // Cleared first, so a repeated call returns early.
    c_pSplashWnd = nullptr;
    w->m_timers.KillAllTimers();
    w->hide();
    // Deferred because the call can come from the callback of m_timers, a member of this window; a
    // direct delete would destroy the timer host during its own callback.
    w->deleteLater();
    if (owner != nullptr)
        owner->repaint();
}

void CSplashWnd::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_bitmap);
}
