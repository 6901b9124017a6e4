#include "web/form.h"

#include "ui/twips.h"

#include <string_view>

// What the page script does for the window. Elements are known by the
// number make() returns; texts are UTF-8, given as address and length.
#define VENDROLA_IMPORT(name) __attribute__((import_module("vendrola"), import_name(#name)))
extern "C" {
VENDROLA_IMPORT(make)
int jsMake(int array, int index, const char *text, int textLength, const char *name, int nameLength,
           int left, int top, int width, int height, int background, int tabIndex, int centred);
VENDROLA_IMPORT(colour) void jsColour(int element, int colour);
VENDROLA_IMPORT(enable) void jsEnable(int element, int enabled);
VENDROLA_IMPORT(name) void jsName(int element, const char *name, int length);
VENDROLA_IMPORT(pressable) void jsPressable(int element, int pressable);
VENDROLA_IMPORT(listClear) void jsListClear(int element);
VENDROLA_IMPORT(listAdd)
void jsListAdd(int element, const char *text, int textLength, const char *spoken, int spokenLength);
VENDROLA_IMPORT(listSelect) void jsListSelect(int element, int index);
VENDROLA_IMPORT(listSelected) int jsListSelected(int element);
VENDROLA_IMPORT(pictureClear) void jsPictureClear(int element);
VENDROLA_IMPORT(pictureLine)
void jsPictureLine(int element, float x1, float y1, float x2, float y2, int width, int colour);
VENDROLA_IMPORT(describe) void jsDescribe(int element, const char *text, int length);
VENDROLA_IMPORT(parts) void jsParts(int element, const char *names, int length, int current);
}

namespace web {

namespace {

int length(std::string_view text)
{
    return static_cast<int>(text.size());
}

class CommandButton final : public ui::CommandButton
{
public:
    CommandButton(std::string name, int element)
        : ui::CommandButton(std::move(name)), element_(element)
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

class Label final : public ui::Label
{
public:
    Label(std::string name, int element) : ui::Label(std::move(name)), element_(element) {}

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

class ListBox final : public ui::ListBox
{
public:
    ListBox(std::string name, int element) : ui::ListBox(std::move(name)), element_(element) {}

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

class PictureBox final : public ui::PictureBox
{
public:
    PictureBox(std::string name, int heightTwips, int element)
        : ui::PictureBox(std::move(name), heightTwips), element_(element)
    {
    }

protected:
    // The element keeps every line since the last Cls, as a persistent
    // image does, and draws them again when the pixel ratio changes.
    void clear() override { jsPictureClear(element_); }
    void drawLine(const ui::Stroke &stroke) override
    {
        jsPictureLine(element_, stroke.x1, stroke.y1, stroke.x2, stroke.y2, stroke.width,
                      stroke.color);
    }
    void showAccessibleDescription(const std::string &text) override
    {
        jsDescribe(element_, text.data(), length(text));
    }
    void showAccessibleParts(const std::vector<std::string> &) override
    {
        std::string names;
        for (const std::string &part : accessibleParts())
            names += (names.empty() ? "" : "\n") + part;
        jsParts(element_, names.data(), length(names), currentAccessiblePart());
    }

private:
    int element_;
};

} // namespace

// The controls themselves, which the window owns.
struct Form::Controls
{
    std::vector<std::unique_ptr<CommandButton>> buttons;
    std::vector<std::unique_ptr<Label>> labels;
    std::vector<std::unique_ptr<ListBox>> lists;
    std::unique_ptr<PictureBox> picture;
};

Form::Form() : own_(std::make_unique<Controls>())
{
    namespace layout = ui::layout;
    for (const layout::Control &entry : layout::controls()) {
        // The text box holds lines, not line-end characters.
        std::string text =
            entry.array == layout::Array::Text1 ? layout::taskStatement() : std::string(entry.text);
        std::erase(text, '\r');
        const std::string_view name = layout::accessibleName(entry);
        const ui::PixelRect at =
            ui::twipsToPixelRect(entry.left, entry.top, entry.width, entry.height);
        const int element = jsMake(static_cast<int>(entry.array), entry.index, text.data(),
                                   length(text), name.data(), length(name), at.left, at.top,
                                   at.width, at.height, entry.background.value_or(-1),
                                   entry.tabIndex, entry.align == layout::Align::Centre);
        std::string controlName = layout::controlName(entry);
        switch (entry.array) {
        case layout::Array::Label1:
        case layout::Array::Label2: {
            auto &label = *own_->labels.emplace_back(
                std::make_unique<Label>(std::move(controlName), element));
            (entry.array == layout::Array::Label1 ? controls_.Label1 : controls_.Label2)
                .add(&label);
            break;
        }
        case layout::Array::Command1:
        case layout::Array::Command3: {
            auto &button = *own_->buttons.emplace_back(
                std::make_unique<CommandButton>(std::move(controlName), element));
            (entry.array == layout::Array::Command1 ? controls_.Command1 : controls_.Command3)
                .add(&button);
            break;
        }
        case layout::Array::List1:
            controls_.List1.add(
                own_->lists.emplace_back(std::make_unique<ListBox>(std::move(controlName), element))
                    .get());
            break;
        case layout::Array::Picture1:
            own_->picture =
                std::make_unique<PictureBox>(std::move(controlName), entry.height, element);
            controls_.Picture1 = own_->picture.get();
            break;
        case layout::Array::Text1:
            break;
        }
    }
}

Form::~Form() = default;

void Form::load()
{
    if (controls_.handlers)
        controls_.handlers->Form_Load();
}

void Form::raise(Event event, int argument)
{
    ui::FormEvents *handlers = controls_.handlers;
    if (!handlers)
        return;
    const auto index = static_cast<ui::Integer>(argument);
    switch (event) {
    case Event::Command1Click:
        handlers->Command1_Click(index);
        break;
    case Event::Command3Click:
        handlers->Command3_Click(index);
        break;
    case Event::Label1Click:
        handlers->Label1_Click(index);
        break;
    case Event::Picture1KeyDown:
        if (argument >= 0 && argument <= static_cast<int>(ui::Key::End))
            handlers->Picture1_KeyDown(static_cast<ui::Key>(argument));
        break;
    case Event::Picture1PartPress:
        handlers->Picture1_PartPress(argument);
        break;
    }
}

} // namespace web
