#pragma once

// The program's one window as Windows' own controls, made as the boundary
// builds it from the layout table. It offers the logic its controls
// (controls()) and reports the window's events to it: Load once, just
// before the window is first shown; a click, a key or a screen reader's
// press as it comes. It is aware of each monitor's DPI: at any DPI the
// window is the layout's size in pixels times DPI / 96, its fonts at their
// point sizes, and moved to a monitor of another DPI it lays itself out
// again.

#include "ui/form.h"
#include "win32/accessible.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace win32 {

class ChildControl;
class CommandButton;
class Label;
class ListBox;
class PictureBox;

class Form final : private ui::FormFactory, public AccessibleSource
{
public:
    explicit Form(HINSTANCE instance);
    ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    // The window as the logic works it.
    ui::Form &controls() { return controls_; }
    // Raises Load and shows the window, the first control of the tab order
    // focused.
    void show(int how);

    HWND window() const override { return hwnd_; }
    UINT dpi() const { return dpi_; }
    // Device pixels per logical pixel (96 DPI).
    double ratio() const { return dpi_ / 96.0; }
    // A logical length or position in device pixels, rounded.
    int device(int logical) const { return MulDiv(logical, static_cast<int>(dpi_), 96); }
    // Where a control stands in the window's client area, in device pixels.
    RECT placeOf(const ui::layout::Control &entry) const;
    HFONT fontFor(const ui::layout::Control &entry) const;
    // A list item's height: a line of the window's font, as on the other faces.
    int itemHeight() const;
    // The control's ID among the window's children.
    static int idOf(const ui::layout::Control &entry);
    HINSTANCE instance() const { return instance_; }

    // The window's client for a screen reader: the caption, and the
    // controls as its children, in reading order.
    long role(long) const override { return ROLE_SYSTEM_CLIENT; }
    std::wstring name(long) const override;
    std::vector<AccessibleSource *> childControls() const override;

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onCommand(int id, int code);
    LRESULT onColour(HWND control, HDC dc);
    void onDpiChanged(UINT dpi, const RECT *suggested);
    // The window's frame around its client area at the DPI.
    SIZE frameSize(UINT dpi) const;
    // Sizes the window so that its client area is the layout's size.
    void fitClientArea();
    void makeFonts();
    void layOut();
    ChildControl *childOf(HWND hwnd) const;

    // Keeps a control made for the window, as long as the window.
    template <typename Control> Control &own(std::unique_ptr<Control> control);
    ui::Label &makeLabel(const ui::layout::Control &entry) override;
    ui::CommandButton &makeButton(const ui::layout::Control &entry) override;
    ui::ListBox &makeList(const ui::layout::Control &entry) override;
    ui::PictureBox &makePicture(const ui::layout::Control &entry) override;
    void makeTextBox(const ui::layout::Control &entry) override;

    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    UINT dpi_ = 96;
    HFONT windowFont_ = nullptr;
    HFONT buttonFont_ = nullptr;
    HBRUSH background_ = nullptr;
    HBRUSH white_ = nullptr;
    // The control that had the focus when the window was last deactivated.
    HWND focus_ = nullptr;
    ui::Form controls_;
    std::vector<std::unique_ptr<ChildControl>> children_;
    PictureBox *picture_ = nullptr;
};

} // namespace win32
