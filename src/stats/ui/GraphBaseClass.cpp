/*
 * Finds the graph window around a widget and carries menu, command and page calls up the parent
 * chain. The calls share Walk, which skips parents that are not a CGraphBaseClass.
 */
#include "stats/ui/GraphBaseClass.h"

#include "stats/ui/GraphWnd.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

CGraphWnd *CGraphBaseClass::GetGraphWnd()
{
    // CGraphBaseClass is no QWidget itself, hence the cast; for an object that is not a widget it
    // gives null and the loop ends at once.
    for (QWidget *w = dynamic_cast<QWidget *>(this); w != nullptr; w = w->parentWidget())
        if (auto *g = qobject_cast<CGraphWnd *>(w))
            return g;
    return nullptr;
}

namespace {

template <typename Call>
void Walk(QWidget *from, Call call)
{
    // The parent is read after the call returns, so a handler must not delete w.
    for (QWidget *w = from; w != nullptr; w = w->parentWidget())
        if (auto *b = dynamic_cast<CGraphBaseClass *>(w))
            call(b);
}

} // namespace

namespace graph_chain {

void AppendMenuItems(QWidget *from, QMenu *menu)
{
    Walk(from, [menu](CGraphBaseClass *b) { b->AppendMenuItems(menu); });
}

void OnMenuCommand(QWidget *from, int command)
{
    Walk(from, [command](CGraphBaseClass *b) { b->OnMenuCommand(command); });
}

void AddPropertyPages(QWidget *from, CGraphSheet *sheet)
{
    Walk(from, [sheet](CGraphBaseClass *b) { b->AddPropertyPages(sheet); });
}

void ApplyPropertyPages(QWidget *from, int result)
{
    Walk(from, [result](CGraphBaseClass *b) { b->ApplyPropertyPages(result); });
}

void BuildContextMenu(QWidget *from, QMenu *menu)
{
    // Each window's items pass their commands through the walk from that window.
    AppendMenuItems(from, menu);
}

} // namespace graph_chain
