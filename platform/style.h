#pragma once
// The look of every control: Qt's Fusion style on every desktop, so that the designed
// pixel layout holds wherever the program runs, with the classic proportions the layout
// was drawn for: 13-pixel check boxes and radio buttons with their caption 4 pixels to
// the right, leaving the caption the room the design gives it.

class QStyle;

namespace mirvel {

// Sizes of the check-box and radio-button marks and the gap before their captions.
inline constexpr int kIndicatorPixels = 13;
inline constexpr int kIndicatorCaptionGap = 4;

// A new style object for QApplication::setStyle, which takes it over.
QStyle* MakeWindowStyle();

}  // namespace mirvel
