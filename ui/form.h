#pragma once

// The program's one window as the logic sees it: its control arrays and
// single controls, and the handlers of its events. A face makes each control
// as buildForm asks, in the order a reader meets them, and reports what the
// user does through the raise functions, which call the handlers: Load
// once, just before the window is first shown, and a Click with the index
// of the element clicked.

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

    // What a face reports. Load is raised once, however often it is asked.
    void raiseLoad();
    // A click on element index of an array. An index that names no element
    // of the array is a run-time error, as any bad index is; a disabled
    // button raises nothing, nor does a control without a Click handler.
    void raiseClick(layout::Array array, long index);
    void raiseKeyDown(Key key);
    // A screen reader's press on a part of the picture; nothing where the
    // picture has no such part.
    void raisePartPress(long part);

private:
    bool loaded_ = false;
};

// What a face makes for each control of the layout. Each returns the control
// made for the entry, which the face owns and keeps as long as the form.
class FormFactory
{
public:
    virtual Label &makeLabel(const layout::Control &entry) = 0;
    virtual CommandButton &makeButton(const layout::Control &entry) = 0;
    virtual ListBox &makeList(const layout::Control &entry) = 0;
    virtual PictureBox &makePicture(const layout::Control &entry) = 0;
    // The text box, which the logic never works: it shows the task statement.
    virtual void makeTextBox(const layout::Control &entry) = 0;

protected:
    ~FormFactory() = default;
};

// Builds the window from the layout table: every control made by the
// factory in reading order (the title and the prompt above all first, then
// every control in the layout's tab order), put into its array, and given
// the background colour the layout gives it.
void buildForm(Form &form, FormFactory &factory);

} // namespace ui
