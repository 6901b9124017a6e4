#pragma once

// Twips are the unit of the window's layout and of the chart: 1/1440 inch,
// which is 15 twips per logical pixel at 96 DPI (a CSS pixel in a page). A
// face scales logical pixels to device pixels on high-DPI screens (at a
// device-pixel ratio of 1.25 one device pixel is 12 twips), so the layout
// converts twips to logical pixels and only the chart's picture, which keeps
// its drawing in device pixels, converts twips to device pixels.

#include <cmath>

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

// A drawing position in twips maps to the nearest device pixel, halves up.
inline int twipsToDevicePixels(double twips, double devicePixelRatio)
{
    return static_cast<int>(std::floor(twips * devicePixelRatio / kTwipsPerPixel + 0.5));
}

// A twip position maps to the nearest logical pixel.
inline int twipsToPixels(int twips)
{
    return twipsToDevicePixels(twips, 1.0);
}

struct PixelRect
{
    int left, top, width, height;
    bool operator==(const PixelRect &) const = default;
};

// A control's size is the distance between its rounded edges, not its
// rounded size, so controls that touch in twips touch on screen and
// overlaps stay exactly as designed.
inline PixelRect twipsToPixelRect(int left, int top, int width, int height)
{
    const int x1 = twipsToPixels(left);
    const int y1 = twipsToPixels(top);
    return {x1, y1, twipsToPixels(left + width) - x1, twipsToPixels(top + height) - y1};
}

} // namespace ui
