/*
 * Routes a list's records to the nearest ancestor that takes them, and does the geometry for
 * in-place editors.
 */
#include "framework/ui/controls/ListNotify.h"

#include "framework/ui/controls/ControlId.h"

#include <QAbstractScrollArea>

namespace framework {

long SendToListParent(QWidget *list, const NmLvDispInfo &info)
{
    if (IListNotifyReceiver *r = FindReceiver<IListNotifyReceiver>(list))
        return r->OnListNotify(ControlId(list), info);
    return 0;
}

QWidget *ListClientArea(QWidget *list)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(list))
        return area->viewport();
    return list;
}

int WidenedRight(int left, int width, int textExtent, int clientRight)
{
    // With left 10, width 50 and extent 70, 75 is needed, so the edge is 85, or 80 if the client
    // ends there.
    const int needed = textExtent + 5;
    if (needed <= width)
        return left + width;
    const int right = left + needed;
    return right >= clientRight ? clientRight : right;
}

} // namespace framework
