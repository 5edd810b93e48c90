#pragma once
// The channel mapping dialog as the offline buffer view's channel mapper.

// Installs the dialog as the offline view's channel mapper.
void RegisterChannelMapper();
