#pragma once
// The signal monitor's own cut buffer: full copies of cut or copied rows, their records and cell texts (the
// system clipboard is not used). A paste recreates records and rows from them and leaves the buffer as it is.
#include "app/SignalMonitorRows.h"
#include "signals/SignalStore.h"

#include <QString>

#include <cstdint>

// The cell texts a clip carries: Data, Living Sign, DF, Valid and Manual Added.
struct SignalClipCells {
    QString strData, strLivingSign, strDF, strValid, strManual;
};

struct DbSignalClip {
    DbSignalRecord record; // its next pointer unused
    uint32_t nChannel = 0;
    SignalClipCells cells;
};

struct ManualSignalClip {
    ManualSignalRecord record; // with its own copies of the interpretations; next unused
    uint32_t nChannel = 0;
    SignalClipCells cells;
};
