#pragma once
// Control identifiers of the dialogs' controls: the number a dialog template gave each control, which the
// notifications between controls and their dialogs carry.
#include <QVariant>
#include <QWidget>

namespace framework {

inline void SetControlId(QWidget *w, int id)
{
    w->setProperty("tavorlinControlId", id);
}

inline int ControlId(const QWidget *w)
{
    return w ? w->property("tavorlinControlId").toInt() : 0;
}

} // namespace framework
