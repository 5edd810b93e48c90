#pragma once
// The "Signal Info" dialog of one listed frame: the view that lists the frame hands over its Protocol, Channel,
// Frame Id and Data texts, and the dialog, installed by the signal monitor, decodes the frame's signals and runs
// modally. Without an installed dialog nothing is shown.
#include <QString>

#include <functional>

struct FrameDetailsTexts {
    QString strProtocol;
    QString strChannel;
    QString strFrameId;
    QString strData;
};

using FrameDetailsRunner = std::function<void(const FrameDetailsTexts &texts)>;
void SetFrameDetailsRunner(FrameDetailsRunner runner);
// Runs the dialog on texts; false when no dialog is installed.
bool RunFrameDetails(const FrameDetailsTexts &texts);
