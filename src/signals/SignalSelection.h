#pragma once
// The signals selected for the signal monitor, one list per logical channel (index = channel - 1), in selection
// order. The signal selection dialogs fill them; the decoder's definition lists are built from them.
#include <QString>

#include <cstdint>

struct SelectedSignalNode {
    uint32_t nParamId = 0;
    QString strSignalName;
    QString strFrameName;
    QString strAcronym;
    SelectedSignalNode *pNext = nullptr;
};

extern SelectedSignalNode *g_apSelectedSignals[12];
// Frees the list of one channel (index 0..11).
void FreeSelectedSignals(int channelIndex);
