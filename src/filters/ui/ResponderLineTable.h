#pragma once
// The table of the open frame responder dialog, one of whose lines the filter configuration dialog edits as the
// trigger frame (it reads the line's number, writes the composed pattern into it, and takes a cancelled new line
// out again). The responder installs the provider at start-up; without one, or while no responder dialog is open,
// there is no table and the filter configuration dialog touches no responder line.
#include <functional>

class QTableWidget;

using ResponderLineTableProvider = std::function<QTableWidget *()>;
void SetResponderLineTableProvider(ResponderLineTableProvider provider);
// The open responder dialog's table, or null.
QTableWidget *ResponderLineTable();
