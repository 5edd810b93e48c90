#pragma once
// The advanced configuration of the J1850, LIN and IO channels: what each card's path copies into its dialog, what
// it writes before the dialog runs (the J1850 rate of the stored index, the LIN rate in kbit/s, the LIN 2.x bus-rate
// text; these stay after Cancel) and what it copies back after OK. These paths decide on the dialog's result, run no
// name check and exchange no data with the configuration dialog's controls.
#include <QDialog>

#include <cstdint>
#include <functional>

// The rows of the advanced dispatch that these paths serve.
enum NonCanAdvancedRow : int {
    kRowHbcc = 7,
    kRowDlc = 8,
    kRowDcx = 9,
    kRowBdlc = 10,
    kRowLinNormal = 11,
    kRowLin2x = 12,
    kRowIo = 13,
};

// Runs an opened dialog modally and returns its result; tests answer the dialog in place. The default is exec().
using AdvancedDialogRunner = std::function<int(QDialog &)>;
void SetNonCanDialogRunner(AdvancedDialogRunner runner);

// Runs the path of dispatch row (7..13) for channel (0..11); false, with nothing done, for any other row or channel.
bool RunNonCanAdvancedPath(int row, uint32_t channel, QWidget *parent);
