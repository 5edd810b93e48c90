#pragma once
// The rules of the Configure Log File dialog's OK, widget-free: the checks of the path and the switch, and what
// an accepted OK stores.
#include <QString>

enum class ConfigureLogOutcome {
    Accepted,      // settings stored, the modified flag set: the dialog closes with OK
    StayWithError, // a message was shown: the dialog stays open with its data
    StaySilently,  // a path with "*" (the file dialog's proposal): the dialog stays open
};

// Checks the ticked box and the path of the edit and, when they pass, stores them in the data store (a cleared
// box closes an open log).
ConfigureLogOutcome ApplyConfigureLog(bool ticked, const QString &editText);
