#pragma once

// The look the window is designed in, the same on every face whatever the
// platform's style and colour scheme: the light grey of the designed
// palette, the sunken frame's greys, the focus and selection colours, and
// black or white ink, whichever reads better on a background. Colours are
// Longs of the form 0x00BBGGRR.

#include "ui/runtime.h"

namespace ui::look {

// The designed palette's window and button grey, which is also the
// picture's background.
inline constexpr Long kFace = 0x00EFEFEF;
// Its shades, as a bevel and a sunken frame use them.
inline constexpr Long kLight = 0x00FFFFFF;
inline constexpr Long kMidlight = 0x00F7F7F7;
inline constexpr Long kDark = 0x00777777;
inline constexpr Long kShadow = 0x00000000;
// A text box's and a list's background and text.
inline constexpr Long kBase = 0x00FFFFFF;
inline constexpr Long kText = 0x00000000;
// A selected list item's background, and the focus shown around the chart:
// a blue dark enough for white text on it (5.7 : 1, over WCAG's 4.5 : 1)
// and for a frame against the window's colour (3.3 : 1, over its 3 : 1).
inline constexpr Long kHighlight = 0x00A56A1F;
inline constexpr Long kHighlightedText = 0x00FFFFFF;

// WCAG's contrast ratio of two colours, 1 to 21.
double contrastRatio(Long a, Long b);
// Black or white, whichever has the higher contrast against the background.
Long inkFor(Long background);

} // namespace ui::look
