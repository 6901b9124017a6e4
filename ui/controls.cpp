#include "ui/controls.h"

#include "ui/look.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace ui {

namespace {

constexpr const char *kEmptyPicture = "празна";
constexpr const char *kFree = "свободен";
constexpr const char *kUsed = "използван";
constexpr const char *kDash = " – ";

std::string hexColour(Long color)
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    // Red, green, blue: the bytes from the lowest up.
    for (int shift : {0, 8, 16}) {
        text += kDigits[(color >> (shift + 4)) & 0xF];
        text += kDigits[(color >> shift) & 0xF];
    }
    return text;
}

} // namespace

void checkColour(std::string_view control, std::string_view property, Long color)
{
    if (color < 0 || color > 0x00FFFFFF)
        raiseError(RuntimeError::InvalidValue, std::string(control) + '.' + std::string(property) +
                                                   " = " + std::to_string(color));
}

// --- CommandButton --------------------------------------------------------

void CommandButton::setBackColor(Long color)
{
    checkColour(Name(), "BackColor", color);
    backColor_ = color;
    showBackColor(color);
}

void CommandButton::setEnabled(bool enabled)
{
    enabled_ = enabled;
    showEnabled(enabled);
    updateAccessibleName();
}

void CommandButton::setAccessibleBaseName(std::string_view name)
{
    accessibleBaseName_ = name;
    updateAccessibleName();
}

void CommandButton::updateAccessibleName()
{
    if (accessibleBaseName_.empty())
        return;
    spokenName_ = accessibleBaseName_ + kDash + (enabled_ ? kFree : kUsed);
    showAccessibleName(spokenName_);
}

// --- Label ----------------------------------------------------------------

void Label::setBackColor(Long color)
{
    checkColour(Name(), "BackColor", color);
    backColor_ = color;
    showBackColor(color);
    updateAccessibleName();
}

void Label::setAccessibleColourNames(std::string_view baseName, std::span<const ColourName> names)
{
    accessibleBaseName_ = baseName;
    colourNames_ = names;
    updateAccessibleName();
}

std::string Label::colourName() const
{
    if (colourNames_.empty())
        return {};
    for (const ColourName &entry : colourNames_)
        if (entry.color == backColor_)
            return entry.name;
    return hexColour(backColor_);
}

void Label::setPressable(bool pressable)
{
    pressable_ = pressable;
    showPressable(pressable);
}

std::string Label::spokenCaption() const
{
    const std::string_view caption = entry().text;
    const std::size_t first = caption.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(caption.substr(first, caption.find_last_not_of(' ') - first + 1));
}

void Label::updateAccessibleName()
{
    if (!accessibleBaseName_.empty())
        showAccessibleName(accessibleBaseName_ + kDash + colourName());
}

// --- ListBox --------------------------------------------------------------

void ListBox::Clear()
{
    items_.clear();
    clearItems();
}

void ListBox::AddItem(std::string_view text)
{
    const std::size_t row = items_.size();
    items_.emplace_back(text);
    appendItem(items_.back(),
               row < itemLabels_.size() ? itemLabels_[row] + ": " + std::string(text) : "");
}

void ListBox::setListIndex(long index)
{
    if (index < -1 || index >= ListCount())
        raiseError(RuntimeError::NoSuchListItem, Name() + ".ListIndex = " + std::to_string(index));
    selectItem(static_cast<int>(index));
}

std::string ListBox::List(long index) const
{
    if (index < 0 || index >= ListCount())
        raiseError(RuntimeError::NoSuchListItem, Name() + ".List(" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

// --- PictureBox -----------------------------------------------------------

namespace {

// A logical length in device pixels, rounded.
int devicePixels(int logical, double ratio)
{
    return static_cast<int>(std::lround(logical * ratio));
}

PixelRect intersected(const PixelRect &a, const PixelRect &b)
{
    const int left = std::max(a.left, b.left), top = std::max(a.top, b.top);
    const int right = std::min(a.left + a.width, b.left + b.width);
    const int bottom = std::min(a.top + a.height, b.top + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Fills rect where it lies inside the clip.
void fillClipped(PixelSink &sink, const PixelRect &rect, const PixelRect &clip, Long color)
{
    const PixelRect inside = intersected(rect, clip);
    if (inside.width > 0 && inside.height > 0)
        sink.fill(inside, color);
}

// A ring between two rectangles: the top and left bands in one colour, then
// the bottom and right bands in another.
void paintRing(PixelSink &sink, const PixelRect &out, const PixelRect &in, Long topLeft,
               Long bottomRight)
{
    const int inRight = in.left + in.width, inBottom = in.top + in.height;
    const int outRight = out.left + out.width, outBottom = out.top + out.height;
    fillClipped(sink, {out.left, out.top, out.width, in.top - out.top}, out, topLeft);
    fillClipped(sink, {out.left, out.top, in.left - out.left, out.height}, out, topLeft);
    fillClipped(sink, {out.left, inBottom, out.width, outBottom - inBottom}, out, bottomRight);
    fillClipped(sink, {inRight, out.top, outRight - inRight, out.height}, out, bottomRight);
}

} // namespace

void PictureBox::Cls()
{
    strokes_.clear();
    clear();
    setAccessibleDescription(kEmptyPicture);
}

void PictureBox::setDrawWidth(long pixels)
{
    if (pixels < 1 || pixels > std::numeric_limits<Integer>::max())
        raiseError(RuntimeError::InvalidValue, Name() + ".DrawWidth = " + std::to_string(pixels));
    drawWidth_ = static_cast<int>(pixels);
}

void PictureBox::Line(Single x1, Single y1, Single x2, Single y2, Long color)
{
    checkColour(Name(), "Line colour", color);
    const Stroke stroke{x1, y1, x2, y2, drawWidth_, color};
    // A solid line covers exactly what an earlier line of the same place and
    // width covered, so the earlier one no longer shows and need not be kept.
    std::erase_if(strokes_, [&](const Stroke &s) {
        return s.x1 == x1 && s.y1 == y1 && s.x2 == x2 && s.y2 == y2 && s.width == drawWidth_;
    });
    strokes_.push_back(stroke);
    drawLine(stroke);
}

PixelRect pictureOuterRect(const layout::Control &entry, double ratio)
{
    const PixelRect logical = twipsToPixelRect(entry.left, entry.top, entry.width, entry.height);
    return {0, 0, static_cast<int>(std::ceil(logical.width * ratio)),
            static_cast<int>(std::ceil(logical.height * ratio))};
}

PixelRect pictureDrawingArea(const layout::Control &entry, double ratio)
{
    const PixelRect logical = twipsToPixelRect(entry.left, entry.top, entry.width, entry.height);
    const int inset = devicePixels(kBorderPixels, ratio);
    return {inset, inset, devicePixels(logical.width - kBorderPixels, ratio) - inset,
            devicePixels(logical.height - kBorderPixels, ratio) - inset};
}

void PictureBox::paintFrame(PixelSink &sink, const PixelRect &outer, double ratio,
                            bool focused) const
{
    const PixelRect area = drawingArea(ratio);
    if (focused) {
        paintRing(sink, outer, area, look::kHighlight, look::kHighlight);
        return;
    }
    // A sunken panel: an outer ring of half the frame's width, dark at the
    // top and left and light at the bottom and right, and an inner ring
    // darker still at the top and left.
    const int half = std::max(1, static_cast<int>(std::lround(ratio)));
    const int left = std::min(half, area.left), top = std::min(half, area.top);
    const PixelRect middle{left, top, std::max(outer.width - half, area.left + area.width) - left,
                           std::max(outer.height - half, area.top + area.height) - top};
    paintRing(sink, outer, middle, look::kDark, look::kLight);
    paintRing(sink, middle, area, look::kShadow, look::kMidlight);
}

void PictureBox::paintDrawing(PixelSink &sink, double ratio) const
{
    sink.fill(drawingArea(ratio), look::kFace);
    for (const Stroke &stroke : strokes_)
        paintStroke(sink, ratio, stroke);
}

void PictureBox::paintStroke(PixelSink &sink, double ratio, const Stroke &stroke) const
{
    // Twips become device pixels here, so a pen of w pixels is w device
    // pixels at any screen scale. The pen is centred on the line: an odd
    // width exactly, an even one with the extra pixel right of or below it.
    // Both end points are covered and the ends are cut square, so a
    // vertical bar spans exactly the rows between its two end points.
    const PixelRect area = drawingArea(ratio);
    const int x1 = twipsToDevicePixels(stroke.x1, ratio);
    const int y1 = twipsToDevicePixels(stroke.y1, ratio);
    const int x2 = twipsToDevicePixels(stroke.x2, ratio);
    const int y2 = twipsToDevicePixels(stroke.y2, ratio);
    const int w = stroke.width;
    const int before = (w - 1) / 2;
    const auto fill = [&](int x, int y, int width, int height) {
        fillClipped(sink, {area.left + x, area.top + y, width, height}, area, stroke.color);
    };
    if (x1 == x2) {
        fill(x1 - before, std::min(y1, y2), w, std::abs(y2 - y1) + 1);
    } else if (y1 == y2) {
        fill(std::min(x1, x2), y1 - before, std::abs(x2 - x1) + 1, w);
    } else {
        // Any other line: a square of the pen at each pixel of the line.
        const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int step = 0; step <= steps; ++step) {
            const int x = x1 + static_cast<int>(std::lround(double(x2 - x1) * step / steps));
            const int y = y1 + static_cast<int>(std::lround(double(y2 - y1) * step / steps));
            fill(x - before, y - before, w, w);
        }
    }
}

bool PictureBox::shown()
{
    if (autoRedraw_ || strokes_.empty())
        return false;
    strokes_.clear();
    return true;
}

void PictureBox::setAccessibleDescription(std::string_view text)
{
    if (description_ == text)
        return;
    description_ = text;
    showAccessibleDescription(description_);
}

std::pair<int, int> PictureBox::partSpan(int part, int width) const
{
    const auto count = static_cast<long>(std::max<std::size_t>(parts_.size(), 1));
    return {static_cast<int>(width * long(part) / count),
            static_cast<int>(width * long(part + 1) / count)};
}

void PictureBox::setAccessibleParts(std::vector<std::string> names, int current)
{
    const int count = static_cast<int>(names.size());
    const std::vector<std::string> before = std::exchange(parts_, std::move(names));
    currentPart_ = current >= 0 && current < count ? current : -1;
    showAccessibleParts(before);
}

} // namespace ui
