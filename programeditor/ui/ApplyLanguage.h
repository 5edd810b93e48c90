#pragma once

#include <QtGlobal>

class StvMainFrm;

// Puts the texts of a language into the window: its prompt fields, title, menus, labels, the code tree's root
// nodes and both status panels, and the Language menu's check marks. Shows nothing.
void ApplyLanguage(StvMainFrm &window, quint8 language);
