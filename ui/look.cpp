/*
 * Measures the contrast between two 0x00BBGGRR colours from their relative luminances, and picks
 * black or white ink by that contrast.
 */
#include "ui/look.h"

#include <algorithm>
#include <cmath>

namespace ui::look {

namespace {

double relativeLuminance(Long colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour & 0xFF) + 0.7152 * channel((colour >> 8) & 0xFF) +
           0.0722 * channel((colour >> 16) & 0xFF);
}

} // namespace

double contrastRatio(Long a, Long b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Long inkFor(Long background)
{
    constexpr Long kBlack = 0x00000000, kWhite = 0x00FFFFFF;
    // For kFace (luminance about 0.863), black gives 18.3 : 1 and white 1.15 : 1, so black wins; a
    // tie also picks black.
    return contrastRatio(kBlack, background) >= contrastRatio(kWhite, background) ? kBlack : kWhite;
}

} // namespace ui::look
