#pragma once
// [PAD_RESP] ResponsePadding of the application settings file: whether the response-length correction runs.
// Read for every frame; a change of the file is seen at the next frame.
bool ResponsePaddingOn();
