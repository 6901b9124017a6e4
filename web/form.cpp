/*
 * Gives the window its browser face. Each control class relays what the logic shows through the
 * script's imported functions, addressing its element by the number jsMake returned. As the
 * FormFactory, Form owns every face object that its make functions hand back. Controls are placed
 * in logical pixels derived from the twip table; only the picture draws in device pixels, at the
 * ratio its paint requests reveal. Key presses and paint requests come back in through pressKey
 * and paintPicture.
 */
#include "web/form.h"

#include <iterator>
#include <string_view>

// What the page script does for the window. Elements are known by the
// number make() returns; texts are UTF-8, given as address and length.
#define VENDROLA_IMPORT(name) __attribute__((import_module("vendrola"), import_name(#name)))
extern "C" {
// array is the control's array as the program numbers it, for the script
// to report the control's clicks with; kind is its name ("Command1").
VENDROLA_IMPORT(make)
int jsMake(int array, const char *kind, int kindLength, int index, const char *text, int textLength,
           const char *name, int nameLength, int left, int top, int width, int height, int centred);
// The colour goes as the logic's Long, in 0x00BBGGRR form.
VENDROLA_IMPORT(colour) void jsColour(int element, int colour);
VENDROLA_IMPORT(enable) void jsEnable(int element, int enabled);
VENDROLA_IMPORT(name) void jsName(int element, const char *name, int length);
VENDROLA_IMPORT(pressable) void jsPressable(int element, int pressable);
VENDROLA_IMPORT(listClear) void jsListClear(int element);
VENDROLA_IMPORT(listAdd)
void jsListAdd(int element, const char *text, int textLength, const char *spoken, int spokenLength);
VENDROLA_IMPORT(listSelect) void jsListSelect(int element, int index);
VENDROLA_IMPORT(listSelected) int jsListSelected(int element);
// The names arrive newline-separated, and the script reports a key by its place among them.
VENDROLA_IMPORT(keys) void jsKeys(int element, const char *names, int length);
VENDROLA_IMPORT(fill)
void jsFill(int element, int left, int top, int width, int height, int colour);
VENDROLA_IMPORT(describe) void jsDescribe(int element, const char *text, int length);
// The part names arrive newline-separated, together with the index of the current part.
VENDROLA_IMPORT(parts) void jsParts(int element, const char *names, int length, int current);
}

namespace web {

namespace {

// The imported functions take lengths as int, so the size is narrowed.
int length(std::string_view text)
{
    return static_cast<int>(text.size());
}

// The chart's keys as the browser names them, in the order the script
// reports them.
constexpr std::pair<ui::Key, std::string_view> kKeys[] = {
    {ui::Key::Left, "ArrowLeft"},
    {ui::Key::Right, "ArrowRight"},
    {ui::Key::Home, "Home"},
    {ui::Key::End, "End"},
};

// An empty text argument falls back to the table's caption. A control at left 100 and width 1000
// twips lands at 7 px with width 66, which is the rounded right edge 73 minus 7. The array number
// follows the enum's order, and the click export turns it back into an Array.
int make(const ui::layout::Control &entry, std::string text = {})
{
    const std::string_view kind = ui::layout::arrayName(entry.array);
    const std::string_view name = ui::layout::accessibleName(entry);
    if (text.empty())
        text = entry.text;
    const ui::PixelRect at = ui::twipsToPixelRect(entry.left, entry.top, entry.width, entry.height);
    return jsMake(static_cast<int>(entry.array), kind.data(), length(kind), entry.index,
                  text.data(), length(text), name.data(), length(name), at.left, at.top, at.width,
                  at.height, entry.align == ui::layout::Align::Centre);
}

} // namespace

class Form::CommandButton final : public ui::CommandButton
{
public:
    explicit CommandButton(const ui::layout::Control &entry)
        : ui::CommandButton(entry), element_(make(entry))
    {
    }

protected:
    void showBackColor(ui::Long color) override { jsColour(element_, color); }
    void showEnabled(bool enabled) override { jsEnable(element_, enabled); }
    void showAccessibleName(const std::string &name) override
    {
        jsName(element_, name.data(), length(name));
    }

private:
    int element_;
};

class Form::Label final : public ui::Label
{
public:
    explicit Label(const ui::layout::Control &entry) : ui::Label(entry), element_(make(entry)) {}

protected:
    void showBackColor(ui::Long color) override { jsColour(element_, color); }
    void showAccessibleName(const std::string &name) override
    {
        jsName(element_, name.data(), length(name));
    }
    void showPressable(bool pressable) override { jsPressable(element_, pressable); }

private:
    int element_;
};

class Form::ListBox final : public ui::ListBox
{
public:
    explicit ListBox(const ui::layout::Control &entry) : ui::ListBox(entry), element_(make(entry))
    {
    }

protected:
    void clearItems() override { jsListClear(element_); }
    void appendItem(const std::string &text, const std::string &spoken) override
    {
        jsListAdd(element_, text.data(), length(text), spoken.data(), length(spoken));
    }
    void selectItem(int index) override { jsListSelect(element_, index); }
    // The user may have chosen an item since: the element knows.
    int selectedItem() const override { return jsListSelected(element_); }

private:
    int element_;
};

// The chart: a canvas, which the picture paints pixel by pixel once the
// script has said how many device pixels it covers.
class Form::PictureBox final : public ui::PictureBox, private ui::PixelSink
{
public:
    // Sends "ArrowLeft\nArrowRight\nHome\nEnd" in kKeys order, so pressKey can map an index back
    // to a ui::Key.
    explicit PictureBox(const ui::layout::Control &entry)
        : ui::PictureBox(entry), element_(make(entry))
    {
        std::string names;
        for (const auto &[key, name] : kKeys)
            names += (names.empty() ? "" : "\n") + std::string(name);
        jsKeys(element_, names.data(), length(names));
    }

    void paint(int width, int height, bool focused)
    {
        const ui::PixelRect logical =
            ui::twipsToPixelRect(entry().left, entry().top, entry().width, entry().height);
        // A canvas 250 device pixels wide over a 200-pixel logical width gives a ratio of 1.25;
        // the frame is painted first, then the drawing at that ratio.
        ratio_ = static_cast<double>(width) / logical.width;
        paintFrame(*this, {0, 0, width, height}, ratio_, focused);
        paintDrawing(*this, ratio_);
    }

protected:
    void clear() override
    {
        // Before the first paint ratio_ is 0 and nothing is drawn; a clear is answered by painting
        // the drawing afresh.
        if (ratio_ > 0)
            paintDrawing(*this, ratio_);
    }
    void drawLine(const ui::Stroke &stroke) override
    {
        // Only the new stroke is painted, and only once the ratio is known.
        if (ratio_ > 0)
            paintStroke(*this, ratio_, stroke);
    }
    void showAccessibleDescription(const std::string &text) override
    {
        jsDescribe(element_, text.data(), length(text));
    }
    void showAccessibleParts(const std::vector<std::string> &) override
    {
        // Reads the parts and the current index from the base rather than from the argument, and
        // joins them the same way as the key names.
        std::string names;
        for (const std::string &part : accessibleParts())
            names += (names.empty() ? "" : "\n") + part;
        jsParts(element_, names.data(), length(names), currentAccessiblePart());
    }

private:
    void fill(const ui::PixelRect &r, ui::Long colour) override
    {
        // The rectangle is in the canvas's device pixels.
        jsFill(element_, r.left, r.top, r.width, r.height, colour);
    }

    int element_;
    // Device pixels per logical pixel of the canvas; 0 until it is measured.
    double ratio_ = 0;
};

Form::Form()
{
    // Hands *this to buildForm as the FormFactory; the vectors its make overrides fill are already
    // constructed when the body runs.
    ui::buildForm(controls_, *this);
}

// Defined here, where the nested classes are complete, because destroying a unique_ptr needs the
// full type.
Form::~Form() = default;

ui::Label &Form::makeLabel(const ui::layout::Control &entry)
{
    // The vector holds pointers, so the returned reference survives later growth of the vector.
    return *labels_.emplace_back(std::make_unique<Label>(entry));
}

ui::CommandButton &Form::makeButton(const ui::layout::Control &entry)
{
    return *buttons_.emplace_back(std::make_unique<CommandButton>(entry));
}

ui::ListBox &Form::makeList(const ui::layout::Control &entry)
{
    return *lists_.emplace_back(std::make_unique<ListBox>(entry));
}

ui::PictureBox &Form::makePicture(const ui::layout::Control &entry)
{
    // Kept for paintPicture, which ignores paint requests until the picture exists.
    picture_ = std::make_unique<PictureBox>(entry);
    return *picture_;
}

void Form::makeTextBox(const ui::layout::Control &entry)
{
    // The text box holds lines, not line-end characters.
    std::string text = ui::layout::taskStatement();
    // The table's CR LF line ends become plain LF.
    std::erase(text, '\r');
    make(entry, text);
}

void Form::paintPicture(int width, int height, bool focused)
{
    // A zero width would make the ratio zero, and a zero size has nothing to paint.
    if (picture_ && width > 0 && height > 0)
        picture_->paint(width, height, focused);
}

void Form::pressKey(int key)
{
    // Indexes outside kKeys are ignored.
    if (key >= 0 && key < static_cast<int>(std::size(kKeys)))
        controls_.raiseKeyDown(kKeys[key].first);
}

} // namespace web
