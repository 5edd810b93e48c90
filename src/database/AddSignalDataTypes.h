#pragma once
// The data type list of the Add Signal dialog: the eight type texts in sorted order, without "BMP" unless the
// settings file offers bit-mapped signals, and the correction that turns a list position back into the position
// of the full list.
#include <QStringList>

#include <cstdint>

// Whether the Add Signal dialog offers bit-mapped signals: [INCLUDEBITMAPSIGNAL] BITMAPFLAG of the settings file,
// read each time the dialog starts.
extern int g_bIncludeBitMapSignals;

// Reads g_bIncludeBitMapSignals from the settings file and returns the list as the dialog shows it.
QStringList AddSignalDataTypeList();
// The position in the full sorted list (ASC, BCD, BLN, BMP, ENM, SFP, SNM, UNM) of a position chosen in the shown
// list: positions from 3 on are one higher while "BMP" is left out.
int AddSignalFullPosition(int shownPosition);
