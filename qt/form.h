#pragma once

// The program's one window as Qt widgets, built from the layout table. It
// offers the logic its controls (controls()) and raises the window's events
// by calling the logic's handlers: Load once, just before the window is
// first shown; a click, a key or a screen reader's press as it comes.

#include "qt/controls.h"
#include "qt/picturebox.h"
#include "ui/form.h"
#include "ui/layout.h"

#include <QWidget>

namespace qt {

// Where a control of the layout stands in the window, in logical pixels.
QRect pixelRect(const ui::layout::Control &entry);

class Form : public QWidget
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);

    // The font of the window and of every control that shows text.
    static QFont windowFont();

    // The window as the logic works it: the same controls as below.
    ui::Form &controls() { return controls_; }

    ui::ControlArray<Label> Label1{"Label1"};
    ui::ControlArray<Label> Label2{"Label2"};
    ui::ControlArray<CommandButton> Command1{"Command1"};
    ui::ControlArray<CommandButton> Command3{"Command3"};
    ui::ControlArray<ListBox> List1{"List1"};
    PictureBox *Picture1 = nullptr;
    TextBox *Text1 = nullptr;

    void setVisible(bool visible) override;

private:
    // The logic's handlers, or nothing while none are set.
    ui::FormEvents *handlers() const { return controls_.handlers; }

    ui::Form controls_;
    bool loaded_ = false;
};

} // namespace qt
