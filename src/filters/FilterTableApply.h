#pragma once
// Confirming the receive filter table: the one step at which the edited table becomes the software receive filter.
// Shared by the dialog's OK and the silent apply at start-up, so it needs no window.
#include "filters/FilterTableImage.h"

#include <QVector>

namespace filters {

// Compiles the rows of one channel (1..12) into the receive filter list: every complete, active row becomes a node
// behind the ones already there. The list must have been started (StartRxFilterList).
void CompileChannelRows(const QStringList (&columns)[kFilterColumns], int channel);

// What OK takes from the dialog.
struct FilterTableOk {
    int shownChannel = 0;             // 1..12 from the channel selection (the last channel of that name); 0 none
    bool shownNameSelected = false;   // the selection's text names shownChannel
    QVector<QStringList> shownRows;   // the rows the list shows, 38 texts each
    uint32_t radioBlock = 0;          // "Bloc&k Frames"
    uint32_t radioPass = 0;           // "&Pass Frames"
    uint32_t enableFiltering = 0;     // "Ena&ble Filtering"
    bool keepChannel1Numbers = false; // channel 1 is shown: its rows keep the numbers the list shows
};

// OK: switches filtering, stores the shown channel into bank and the flags, writes the application's filter table
// image and last-OK records, builds the unfiltered-frames mask and rebuilds the receive filter list from all twelve
// channels. The configuration then counts as changed.
void ApplyFilterTable(const FilterTableOk &ok, FilterBank &bank, uint32_t block[kFilterChannels],
                      uint32_t pass[kFilterChannels]);

} // namespace filters
