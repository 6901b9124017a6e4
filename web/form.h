#pragma once

// The program's one window as the browser's own elements. The page script
// (page.js) makes an element for each control of the layout table when
// asked and changes it when told; these classes tell it what the logic does
// to each control, through the functions the script gives the program
// (web/imports.js names them). The script reports the window's events
// through the program's exported functions (web/main.cpp).

#include "ui/form.h"

#include <memory>
#include <vector>

namespace web {

class Form : private ui::FormFactory
{
public:
    Form();
    ~Form();

    // The window as the logic works it.
    ui::Form &controls() { return controls_; }

    // The chart's canvas is width x height device pixels, with or without
    // the focus: the picture paints all of it.
    void paintPicture(int width, int height, bool focused);
    // The chart's key at a place in the names the script was given.
    void pressKey(int key);

private:
    class Label;
    class CommandButton;
    class ListBox;
    class PictureBox;

    ui::Label &makeLabel(const ui::layout::Control &entry) override;
    ui::CommandButton &makeButton(const ui::layout::Control &entry) override;
    ui::ListBox &makeList(const ui::layout::Control &entry) override;
    ui::PictureBox &makePicture(const ui::layout::Control &entry) override;
    void makeTextBox(const ui::layout::Control &entry) override;

    ui::Form controls_;
    std::vector<std::unique_ptr<Label>> labels_;
    std::vector<std::unique_ptr<CommandButton>> buttons_;
    std::vector<std::unique_ptr<ListBox>> lists_;
    std::unique_ptr<PictureBox> picture_;
};

} // namespace web
