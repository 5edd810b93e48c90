#pragma once
// The rectangles of child-frame placements as the configuration gives them: pure arithmetic on the saved numbers,
// shared by the child frames and the readers that check a configuration.
#include <QRect>
#include <QString>

#include <cstdint>

namespace frame_placement {

// The placement of a frame whose configuration gave none: left 10, top 10, right 500, bottom 400.
QRect DefaultRect();
// The rectangle of a pending placement text: four whole numbers separated by blanks (any width, negative ones
// too); missing fields count 0, an empty text gives DefaultRect().
QRect ParsePendingPlacement(const QString &text);
// The rectangle of a placement's left, top, right and bottom; fallback when a number lies outside the range of
// window positions.
QRect PlacementRect(int64_t left, int64_t top, int64_t right, int64_t bottom, const QRect &fallback);

} // namespace frame_placement
