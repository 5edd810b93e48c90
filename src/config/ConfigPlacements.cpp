/*
 * Converts between a saved placement record and a frame's placement, in both directions. The
 * record's right and bottom lie one past the last pixel, while QRect's corner points are
 * inclusive, so each direction corrects by one.
 */
#include "config/ConfigPlacements.h"

platform::WindowPlacement FramePlacementOf(const SavedPlacement &sp)
{
    platform::WindowPlacement wp;
    // Left 10 and right 110 give columns 10 to 109, a width of 100; StoreFramePlacement adds 10 +
    // 100 and gets 110 back.
    wp.normal = QRect(QPoint(sp.nLeft, sp.nTop), QPoint(sp.nRight - 1, sp.nBottom - 1));
    wp.show = sp.nShowCmd == 3   ? platform::ShowState::Maximized
              : sp.nShowCmd == 2 ? platform::ShowState::Minimized
                                 : platform::ShowState::Normal;
    return wp;
}

void StoreFramePlacement(SavedPlacement *sp, const platform::WindowPlacement &wp)
{
    if (sp->nLength == 0)
        sp->nLength = 44;
    sp->nLeft = wp.normal.left();
    sp->nTop = wp.normal.top();
    sp->nRight = wp.normal.left() + wp.normal.width();
    sp->nBottom = wp.normal.top() + wp.normal.height();
    switch (wp.show) {
    case platform::ShowState::Minimized: sp->nShowCmd = 2; break;
    case platform::ShowState::Maximized: sp->nShowCmd = 3; break;
    case platform::ShowState::Hidden: sp->nShowCmd = 0; break;
    default: sp->nShowCmd = 1; break;
    }
}
