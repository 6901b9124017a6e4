#pragma once

// The program's one window as Qt widgets, made as the boundary builds it
// from the layout table. It offers the logic its controls (controls()) and
// reports the window's events to it: Load once, just before the window is
// first shown; a click, a key or a screen reader's press as it comes.

#include "qt/controls.h"
#include "qt/picturebox.h"
#include "ui/form.h"

#include <QWidget>

namespace qt {

// Where a control of the layout stands in the window, in logical pixels.
QRect pixelRect(const ui::layout::Control &entry);

class Form : public QWidget, private ui::FormFactory
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);

    // The font of the window and of every control that shows text.
    static QFont windowFont();

    // The window as the logic works it.
    ui::Form &controls() { return controls_; }

    // Its controls as the widgets they are.
    Label &Label1(int index) { return static_cast<Label &>(controls_.Label1(index)); }
    Label &Label2(int index) { return static_cast<Label &>(controls_.Label2(index)); }
    CommandButton &Command1(int index)
    {
        return static_cast<CommandButton &>(controls_.Command1(index));
    }
    CommandButton &Command3(int index)
    {
        return static_cast<CommandButton &>(controls_.Command3(index));
    }
    ListBox &List1(int index) { return static_cast<ListBox &>(controls_.List1(index)); }
    PictureBox *Picture1 = nullptr;
    TextBox *Text1 = nullptr;

    void setVisible(bool visible) override;

private:
    ui::Label &makeLabel(const ui::layout::Control &entry) override;
    ui::CommandButton &makeButton(const ui::layout::Control &entry) override;
    ui::ListBox &makeList(const ui::layout::Control &entry) override;
    ui::PictureBox &makePicture(const ui::layout::Control &entry) override;
    void makeTextBox(const ui::layout::Control &entry) override;
    // Places a control made for the entry and gives it the entry's look.
    void place(QWidget *widget, const ui::layout::Control &entry);

    ui::Form controls_;
};

} // namespace qt
