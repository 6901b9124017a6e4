#pragma once

// A face of the tests' own: the window's controls as plain records of what
// the logic did to them, and its events raised as a user's clicks and keys
// would raise them. No toolkit, no display.

#include "ui/form.h"

#include <memory>
#include <string>
#include <vector>

namespace recording {

class CommandButton final : public ui::CommandButton
{
public:
    explicit CommandButton(const ui::layout::Control &entry) : ui::CommandButton(entry) {}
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
    explicit Label(const ui::layout::Control &entry) : ui::Label(entry) {}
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
    explicit ListBox(const ui::layout::Control &entry) : ui::ListBox(entry) {}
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
    explicit PictureBox(const ui::layout::Control &entry) : ui::PictureBox(entry) {}
    std::vector<ui::Stroke> strokes; // every line drawn since the last Cls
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
class Form : private ui::FormFactory
{
public:
    Form() { ui::buildForm(controls, *this); }

    // The window shows for the first time.
    void load() { controls.raiseLoad(); }
    // A click on a colour or action button: a disabled one raises nothing.
    void clickColour(int button) { controls.raiseClick(ui::layout::Array::Command1, button); }
    void clickAction(int button) { controls.raiseClick(ui::layout::Array::Command3, button); }
    void clickLabel(int label) { controls.raiseClick(ui::layout::Array::Label1, label); }
    void key(ui::Key key) { controls.raiseKeyDown(key); }

    CommandButton &colour(int k) { return static_cast<CommandButton &>(controls.Command1(k)); }
    CommandButton &action(int k) { return static_cast<CommandButton &>(controls.Command3(k)); }
    Label &header(int k) { return static_cast<Label &>(controls.Label2(k)); }
    Label &label1(int k) { return static_cast<Label &>(controls.Label1(k)); }
    ListBox &list(int k) { return static_cast<ListBox &>(controls.List1(k)); }
    PictureBox &picture() { return static_cast<PictureBox &>(*controls.Picture1); }

    ui::Form controls;
    // The controls in the order they were made.
    std::vector<const ui::layout::Control *> made;

private:
    template <typename Control> Control &make(const ui::layout::Control &entry)
    {
        made.push_back(&entry);
        auto control = std::make_unique<Control>(entry);
        Control &result = *control;
        owned_.push_back(std::shared_ptr<void>(std::move(control)));
        return result;
    }
    ui::Label &makeLabel(const ui::layout::Control &entry) override { return make<Label>(entry); }
    ui::CommandButton &makeButton(const ui::layout::Control &entry) override
    {
        return make<CommandButton>(entry);
    }
    ui::ListBox &makeList(const ui::layout::Control &entry) override
    {
        return make<ListBox>(entry);
    }
    ui::PictureBox &makePicture(const ui::layout::Control &entry) override
    {
        return make<PictureBox>(entry);
    }
    void makeTextBox(const ui::layout::Control &entry) override { made.push_back(&entry); }

    std::vector<std::shared_ptr<void>> owned_;
};

} // namespace recording
