#pragma once
// Context menus that run long commands. A menu runs its chosen action from inside its own mouse-release (or
// key-press) handling, and a command that pumps events there (a buffer save with its progress, a wait for the
// device) would let Qt deliver the menu's deferred delete: a menu closed with Qt::WA_DeleteOnClose posts that
// delete from inside the close event it is sent, one level deeper than the handler, so Qt lets a pump inside
// the handler deliver it. The menu is then destroyed under its own handler and writes into freed memory when the
// handler returns.
//
// PopupMenu takes the menu over instead: it never deletes the menu on close, wraps every input event the menu
// tree receives, and deletes the menu (deleteLater, posted from the level of that input event) only once the
// event's handling, with any action it ran, has returned. A menu closed by other means (another popup, a call to
// close()) is deleted from the event loop.
#include <QPoint>

class QMenu;

namespace platform {

// Shows menu (made on the heap, with its actions connected) as a popup at globalPos; the menu belongs to this
// function from then on.
void PopupMenu(QMenu *menu, const QPoint &globalPos);

} // namespace platform
