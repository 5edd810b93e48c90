#pragma once
// What the parts of the binary configuration's second stage share.
#include "config/BinaryConfigImage.h"

#include <QString>

struct KeptPlacement;

namespace binary_config {

void ApplyFeatures(const Image &image, const QString &configPath);
void ApplyLinAndLists(const Image &image);
// One channel's database-signal records appended (older names converted, the key made from the acronyms), or
// the channel left without a list.
void ApplyDbList(int channel, bool hasList, const std::vector<DbSignalRecord> &records, bool renameOlder = true);
void ApplyManualList(int channel, const std::vector<ManualSignalRecord> &records);

void KeepPlacementForFrame(const SavedPlacement &record, KeptPlacement *kept);
bool CanRead(const QString &path);

} // namespace binary_config
