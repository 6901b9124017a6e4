#pragma once

// The window's controls as the logic works them. For each kind of control,
// the public functions are the operations the logic calls; the protected
// pure virtual ones are what a face (the desktop's widgets, Windows' own
// controls, the page's elements, a test's recorder) does to show them. The
// checks that make a bad argument a run-time error, the names a screen
// reader hears and the picture's drawing down to its device pixels are
// made here, once for every face. Colours are Longs of the form 0x00BBGGRR;
// positions of the picture's drawing are twips; texts are UTF-8.

#include "ui/layout.h"
#include "ui/runtime.h"
#include "ui/twips.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

// A colour as a screen reader names it.
struct ColourName
{
    Long color;
    const char *name; // UTF-8
};

// Keys that the chart hands to the logic as a KeyDown.
enum class Key
{
    Left,
    Right,
    Home,
    End
};

// Raises InvalidValue unless the colour is one of 0x00000000..0x00FFFFFF;
// control and property name the place in the error ("Label2(1).BackColor").
void checkColour(std::string_view control, std::string_view property, Long color);

// What every control has: its entry in the layout table, and the name the
// logic spells it by ("Command1(3)", "Picture1"), which a run-time error
// names.
class Control
{
public:
    const std::string &Name() const { return name_; }
    const layout::Control &entry() const { return entry_; }

protected:
    explicit Control(const layout::Control &entry)
        : entry_(entry), name_(layout::controlName(entry))
    {
    }
    ~Control() = default;

private:
    const layout::Control &entry_;
    std::string name_;
};

// A command button: a face of BackColor with an optional caption. A disabled
// button keeps its face colour, is shown as used and raises no Click.
class CommandButton : public Control
{
public:
    Long BackColor() const { return backColor_; }
    void setBackColor(Long color);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // For a button without caption: what a screen reader calls it, to which
    // whether it can still be used is added ("Цвят червен – свободен").
    void setAccessibleBaseName(std::string_view name);
    // What a screen reader calls it now; empty for a captioned button,
    // which its caption names.
    const std::string &spokenName() const { return spokenName_; }

protected:
    using Control::Control;
    ~CommandButton() = default;

    virtual void showBackColor(Long color) = 0;
    virtual void showEnabled(bool enabled) = 0;
    virtual void showAccessibleName(const std::string &name) = 0;

private:
    void updateAccessibleName();

    Long backColor_ = 0x00C0C0C0;
    bool enabled_ = true;
    std::string accessibleBaseName_;
    std::string spokenName_;
};

// A label with an opaque background; a press and release inside it is a
// Click, which the window raises.
class Label : public Control
{
public:
    void setBackColor(Long color);
    // For a screen reader: the label is called the base name and the name of
    // its background colour ("Серия 01 – тъмнозелен"), following every change.
    void setAccessibleColourNames(std::string_view baseName, std::span<const ColourName> names);
    // The name of the background colour ("#rrggbb" where the names have
    // none); empty without colour names.
    std::string colourName() const;
    // Whether a screen reader is offered a press that clicks the label.
    void setPressable(bool pressable);
    bool isPressable() const { return pressable_; }
    // What a screen reader reads of the caption: without the blanks around it.
    std::string spokenCaption() const;

protected:
    using Control::Control;
    ~Label() = default;

    virtual void showBackColor(Long color) = 0;
    virtual void showAccessibleName(const std::string &name) = 0;
    virtual void showPressable(bool pressable) = 0;

private:
    void updateAccessibleName();

    Long backColor_ = -1;
    std::string accessibleBaseName_;
    std::span<const ColourName> colourNames_;
    bool pressable_ = false;
};

// A plain single-selection, unsorted list box.
class ListBox : public Control
{
public:
    void Clear();
    // Appends at the end.
    void AddItem(std::string_view text);
    // 0..count-1 selects that item and scrolls it into view; -1 removes the
    // selection and leaves the list where it is scrolled.
    void setListIndex(long index);
    Integer ListIndex() const { return static_cast<Integer>(selectedItem()); }
    std::string List(long index) const;
    Integer ListCount() const { return static_cast<Integer>(items_.size()); }

    // For a screen reader: item i is read as "label i: text" ("януари: 27"),
    // while it shows only its text.
    void setItemLabels(std::vector<std::string> labels) { itemLabels_ = std::move(labels); }

protected:
    using Control::Control;
    ~ListBox() = default;

    virtual void clearItems() = 0;
    // spoken: what a screen reader reads for the item; empty for its text.
    virtual void appendItem(const std::string &text, const std::string &spoken) = 0;
    // As setListIndex, on an index already checked.
    virtual void selectItem(int index) = 0;
    // The selected item, whether the logic or the user selected it; -1 for none.
    virtual int selectedItem() const = 0;

private:
    std::vector<std::string> items_;
    std::vector<std::string> itemLabels_;
};

// One line drawn on the picture, as the logic gave it: end points in twips
// of the drawing area (origin top-left, y down), pen width in device pixels.
struct Stroke
{
    Single x1, y1, x2, y2;
    int width;
    Long color;
};

// The picture's frame, in logical pixels.
inline constexpr int kBorderPixels = 2;

// A picture laid out as entry: its outer size in device pixels at a
// device-pixel ratio, and its drawing area inside the frame. The frame is as
// wide as kBorderPixels logical pixels, rounded, and the area's far edges are
// those of the inside of the frame, rounded, so that the area fills it
// exactly at any ratio.
PixelRect pictureOuterRect(const layout::Control &entry, double ratio);
PixelRect pictureDrawingArea(const layout::Control &entry, double ratio);

// Where a face's picture is painted: its image, canvas or bitmap, in device
// pixels from the picture's outer top-left corner.
class PixelSink
{
public:
    virtual void fill(const PixelRect &rect, Long color) = 0;

protected:
    ~PixelSink() = default;
};

// The chart's surface: a sunken frame whose inside is the drawing area.
// With AutoRedraw the drawing is persistent and repaints itself; without
// it, a drawing lasts only until the next repaint. The picture keeps every
// line drawn since the last Cls, so that a face can paint the drawing again
// whenever it needs to (a screen of another pixel ratio, say), and says
// which device pixels each line and the frame cover.
class PictureBox : public Control
{
public:
    void setAutoRedraw(bool on) { autoRedraw_ = on; }
    bool AutoRedraw() const { return autoRedraw_; }
    // Wipes the drawing to the background colour.
    void Cls();
    void setDrawWidth(long pixels);
    // The outer height in twips, as the window's layout gives it.
    Single Height() const { return static_cast<Single>(entry().height); }
    // A straight line between two points of the drawing area, DrawWidth
    // device pixels wide, solid, not anti-aliased, clipped to the area.
    void Line(Single x1, Single y1, Single x2, Single y2, Long color);

    // For a screen reader: what the picture shows, in a sentence.
    void setAccessibleDescription(std::string_view text);
    const std::string &description() const { return description_; }
    // For a screen reader: the parts of what the picture shows, by name (the
    // chart's months), and the one the user has reached (-1 for none).
    void setAccessibleParts(std::vector<std::string> names, int current);
    const std::vector<std::string> &accessibleParts() const { return parts_; }
    int currentAccessiblePart() const { return currentPart_; }
    // Where part (0-based) stands across the picture's width: an equal share
    // of it, in the parts' order, from left to before right.
    std::pair<int, int> partSpan(int part, int width) const;

    // What a face paints. The lines since the last Cls, each once: a line
    // drawn again where an earlier one lay covers it whole, and replaces it.
    const std::vector<Stroke> &strokes() const { return strokes_; }
    PixelRect outerRect(double ratio) const { return pictureOuterRect(entry(), ratio); }
    PixelRect drawingArea(double ratio) const { return pictureDrawingArea(entry(), ratio); }
    // The sunken frame (or, while the picture has the focus, a frame of the
    // focus colour) between the outer edges (as the face measures them) and
    // the drawing area.
    void paintFrame(PixelSink &sink, const PixelRect &outer, double ratio, bool focused) const;
    // The drawing area: its background, then every line.
    void paintDrawing(PixelSink &sink, double ratio) const;
    // One line, clipped to the drawing area.
    void paintStroke(PixelSink &sink, double ratio, const Stroke &stroke) const;
    // A face calls this once the picture has been shown on screen. Without
    // AutoRedraw that was the drawing's one showing: its lines are forgotten,
    // and where this returns true the face wipes what it keeps of them (the
    // screen shows them until it is next repainted).
    bool shown();

protected:
    explicit PictureBox(const layout::Control &entry) : Control(entry) {}
    ~PictureBox() = default;

    // The drawing was wiped: the face shows the background alone.
    virtual void clear() = 0;
    // A line was added to strokes(): the face shows it.
    virtual void drawLine(const Stroke &stroke) = 0;
    virtual void showAccessibleDescription(const std::string &text) = 0;
    // The parts changed (see accessibleParts); before are the names they had.
    virtual void showAccessibleParts(const std::vector<std::string> &before) = 0;

private:
    int drawWidth_ = 1;
    bool autoRedraw_ = false;
    std::vector<Stroke> strokes_;
    std::string description_;
    std::vector<std::string> parts_;
    int currentPart_ = -1;
};

// The elements of one control array, told apart by their Integer index.
template <typename Element> class ControlArray
{
public:
    explicit ControlArray(std::string name) : name_(std::move(name)) {}

    // Used while the window is built.
    void set(long index, Element &element)
    {
        if (index >= static_cast<long>(elements_.size()))
            elements_.resize(static_cast<std::size_t>(index) + 1);
        elements_[static_cast<std::size_t>(index)] = &element;
    }

    Element &Item(long index) const
    {
        if (index < 0 || index >= static_cast<long>(elements_.size()) ||
            !elements_[static_cast<std::size_t>(index)])
            raiseError(RuntimeError::NoSuchControl, indexed(name_, index));
        return *elements_[static_cast<std::size_t>(index)];
    }
    Element &operator()(long index) const { return Item(index); }

    Integer count() const { return static_cast<Integer>(elements_.size()); }
    const std::string &name() const { return name_; }

private:
    std::string name_;
    std::vector<Element *> elements_;
};

} // namespace ui
