#pragma once

// The program's one window as the browser's own elements. The page script
// (page.js) makes an element for each control of the layout table when
// asked and changes it when told; these classes tell it what the logic does
// to each control, through the functions the script gives the program
// (web/imports.js names them). The script reports the window's events
// through the program's exported functions (web/main.cpp).

#include "ui/form.h"
#include "ui/layout.h"

#include <memory>
#include <vector>

namespace web {

// The events the script reports, each with its argument: the index of the
// element clicked, the key (in ui::Key's order) or the part pressed.
enum class Event
{
    Command1Click,
    Command3Click,
    Label1Click,
    Picture1KeyDown,
    Picture1PartPress,
};

class Form
{
public:
    Form();
    ~Form();

    // The window as the logic works it.
    ui::Form &controls() { return controls_; }

    // Raises Load; the script shows the window once this returns.
    void load();
    // Raises an event the script reports.
    void raise(Event event, int argument);

private:
    struct Controls;

    ui::Form controls_;
    std::unique_ptr<Controls> own_;
};

} // namespace web
