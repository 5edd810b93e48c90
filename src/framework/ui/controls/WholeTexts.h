#pragma once
// Labels, check boxes and radio buttons that a dialog places at fixed places: a language whose text is longer than
// the place would show it cut. Each is widened to its whole text as far as the room beside it allows (up to the
// next control on its right, the group box around it or its parent's edge), and where that is not enough its font
// is made smaller, down to three quarters of its size; a control a layout manages is left to its layout.
class QWidget;

namespace framework {

void WidenCutTexts(QWidget *top);

} // namespace framework
