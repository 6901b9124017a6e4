#pragma once

// A face of the tests' own: the window's controls as plain records of what
// the logic did to them, and its events raised as a user's clicks and keys
// would raise them. No toolkit, no display.

#include "ui/form.h"
#include "ui/layout.h"

#include <memory>
#include <string>
#include <vector>

namespace recording {

class CommandButton final : public ui::CommandButton
{
public:
    explicit CommandButton(std::string name) : ui::CommandButton(std::move(name)) {}
    ui::Long shownColour = -1;
    std::string spokenName;

protected:
    void showBackColor(ui::Long color) override { shownColour = color; }
    void showEnabled(bool) override {}
    void showAccessibleName(const std::string &name) override { spokenName = name; }
};

class Label final : public ui::Label
{
public:
    explicit Label(std::string name) : ui::Label(std::move(name)) {}
    ui::Long shownColour = -1;
    std::string spokenName;

protected:
    void showBackColor(ui::Long color) override { shownColour = color; }
    void showAccessibleName(const std::string &name) override { spokenName = name; }
    void showPressable(bool) override {}
};

class ListBox final : public ui::ListBox
{
public:
    explicit ListBox(std::string name) : ui::ListBox(std::move(name)) {}
    std::vector<std::string> spoken; // what a screen reader reads for each item
    int selected = -1;
    int inView = 0; // the item last scrolled into view

    // The user's own click on an item.
    void userSelects(int index) { selected = index; }

protected:
    void clearItems() override
    {
        spoken.clear();
        selected = -1;
        inView = 0;
    }
    void appendItem(const std::string &, const std::string &said) override
    {
        spoken.push_back(said);
    }
    void selectItem(int index) override
    {
        selected = index;
        if (index >= 0)
            inView = index;
    }
    int selectedItem() const override { return selected; }
};

class PictureBox final : public ui::PictureBox
{
public:
    PictureBox(std::string name, int heightTwips) : ui::PictureBox(std::move(name), heightTwips) {}
    std::vector<ui::Stroke> strokes; // every line since the last Cls
    int clears = 0;

protected:
    void clear() override
    {
        strokes.clear();
        ++clears;
    }
    void drawLine(const ui::Stroke &stroke) override { strokes.push_back(stroke); }
    void showAccessibleDescription(const std::string &) override {}
    void showAccessibleParts(const std::vector<std::string> &) override {}
};

// The window, built from the layout table as every face builds it.
class Form
{
public:
    Form()
    {
        namespace layout = ui::layout;
        for (const layout::Control &entry : layout::controls()) {
            const std::string name = layout::controlName(entry);
            switch (entry.array) {
            case layout::Array::Label1:
            case layout::Array::Label2: {
                auto &label = *labels_.emplace_back(std::make_unique<Label>(name));
                if (entry.background)
                    label.setBackColor(*entry.background);
                (entry.array == layout::Array::Label1 ? controls.Label1 : controls.Label2)
                    .add(&label);
                break;
            }
            case layout::Array::Command1:
            case layout::Array::Command3: {
                auto &button = *buttons_.emplace_back(std::make_unique<CommandButton>(name));
                if (entry.background)
                    button.setBackColor(*entry.background);
                (entry.array == layout::Array::Command1 ? controls.Command1 : controls.Command3)
                    .add(&button);
                break;
            }
            case layout::Array::List1:
                controls.List1.add(lists_.emplace_back(std::make_unique<ListBox>(name)).get());
                break;
            case layout::Array::Picture1:
                picture_ = std::make_unique<PictureBox>(name, entry.height);
                controls.Picture1 = picture_.get();
                break;
            case layout::Array::Text1:
                break;
            }
        }
    }

    // The window shows for the first time.
    void load() { controls.handlers->Form_Load(); }
    // A click on a colour or action button: a disabled one raises nothing.
    void clickColour(int button)
    {
        if (controls.Command1(button).Enabled())
            controls.handlers->Command1_Click(static_cast<ui::Integer>(button));
    }
    void clickAction(int button)
    {
        controls.handlers->Command3_Click(static_cast<ui::Integer>(button));
    }
    void clickLabel(int label) { controls.handlers->Label1_Click(static_cast<ui::Integer>(label)); }
    void key(ui::Key key) { controls.handlers->Picture1_KeyDown(key); }

    CommandButton &colour(int k) { return static_cast<CommandButton &>(controls.Command1(k)); }
    Label &header(int k) { return static_cast<Label &>(controls.Label2(k)); }
    Label &label1(int k) { return static_cast<Label &>(controls.Label1(k)); }
    ListBox &list(int k) { return static_cast<ListBox &>(controls.List1(k)); }
    PictureBox &picture() { return *picture_; }

    ui::Form controls;

private:
    std::vector<std::unique_ptr<Label>> labels_;
    std::vector<std::unique_ptr<CommandButton>> buttons_;
    std::vector<std::unique_ptr<ListBox>> lists_;
    std::unique_ptr<PictureBox> picture_;
};

} // namespace recording
