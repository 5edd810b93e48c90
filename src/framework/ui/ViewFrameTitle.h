#pragma once
// The title of a view's child frame, composed by the view's document as every frame of that kind is
// titled: the kind of view, the configuration file and the parts of its own kind (the buffer data file of the
// offline buffer view).
#include <cstdint>

class QWidget;

// Retitles the frame that holds view as a frame of viewKind. A view outside a child frame (a test's, or one
// shown on its own) gets the kind's base text.
void RetitleViewFrame(QWidget *view, uint32_t viewKind);
