#pragma once

// The program's one window as the logic sees it: its control arrays and
// single controls, and the handlers of its events. A face builds the
// controls from the layout table, puts them here, and raises each event by
// calling its handler: Load once, just before the window is first shown,
// and a Click with the index of the element clicked.

#include "ui/controls.h"

namespace ui {

// The window's event handlers, which the logic implements.
class FormEvents
{
public:
    virtual void Form_Load() = 0;
    virtual void Command1_Click(Integer Index) = 0;
    virtual void Command3_Click(Integer Index) = 0;
    // Raised for every label of Label1, including the title and the prompt.
    virtual void Label1_Click(Integer Index) = 0;
    // The chart's keys (Left, Right, Home, End) while it has the focus.
    virtual void Picture1_KeyDown(Key key) = 0;
    // A screen reader's press on one of the picture's parts.
    virtual void Picture1_PartPress(int part) = 0;

protected:
    ~FormEvents() = default;
};

struct Form
{
    ControlArray<Label> Label1{"Label1"};
    ControlArray<Label> Label2{"Label2"};
    ControlArray<CommandButton> Command1{"Command1"};
    ControlArray<CommandButton> Command3{"Command3"};
    ControlArray<ListBox> List1{"List1"};
    PictureBox *Picture1 = nullptr;

    // Set by the logic; until then the window's events go unheard.
    FormEvents *handlers = nullptr;
};

} // namespace ui
