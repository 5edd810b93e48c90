#pragma once
// The Transmit Frame Table command as the in-place monitor's Add New Frame runs it: the transmit frame table
// opened when closed, then brought to the front. The application's view commands install it at start-up; with
// none installed nothing happens.
#include <functional>

void SetTransmitFrameTableCommand(std::function<void()> command);
void RunTransmitFrameTableCommand();
