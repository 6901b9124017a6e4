#include "ui/controls.h"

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

void PictureBox::Cls()
{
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
    drawLine({x1, y1, x2, y2, drawWidth_, color});
}

void PictureBox::setAccessibleDescription(std::string_view text)
{
    if (description_ == text)
        return;
    description_ = text;
    showAccessibleDescription(description_);
}

void PictureBox::setAccessibleParts(std::vector<std::string> names, int current)
{
    const int count = static_cast<int>(names.size());
    const std::vector<std::string> before = std::exchange(parts_, std::move(names));
    currentPart_ = current >= 0 && current < count ? current : -1;
    showAccessibleParts(before);
}

} // namespace ui
