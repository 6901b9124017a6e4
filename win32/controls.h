#pragma once

// The window's controls as Windows' own: owner-drawn buttons (a face of a
// colour, crossed out once used), static labels with opaque backgrounds
// that hear a click, owner-drawn list boxes (so that a selected item has
// the designed colours, not the system's), a multi-line edit for the task
// statement, and the chart, a window of the face's own that keeps its
// drawing in a bitmap. Each is a child window of the form, subclassed to
// take the keys the window needs and to answer WM_GETOBJECT with an
// accessible object of its own.

#include "ui/controls.h"
#include "win32/accessible.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace win32 {

class Form;

// UTF-8, as the logic's texts are, to Windows' UTF-16.
std::wstring wide(std::string_view text);

// One control of the form: a child window placed and scaled by the form.
class ChildControl : public AccessibleSource
{
public:
    HWND window() const override { return hwnd_; }
    AccessibleSource *parentControl() const override;
    const ui::layout::Control &layoutEntry() const { return entry_; }
    virtual ~ChildControl();
    // Places the control where the form's DPI puts it, in its font.
    virtual void place();

protected:
    ChildControl(Form &form, const ui::layout::Control &entry, const wchar_t *className,
                 DWORD style, DWORD extendedStyle, const std::wstring &text);

    // The window's messages, before its class's own procedure; nothing to
    // let that procedure have them.
    virtual std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT original(UINT message, WPARAM wParam, LPARAM lParam);

    Form &form_;

private:
    static LRESULT CALLBACK subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR self);

    const ui::layout::Control &entry_;
    HWND hwnd_ = nullptr;
};

class CommandButton final : public ui::CommandButton, public ChildControl
{
public:
    CommandButton(Form &form, const ui::layout::Control &entry);
    void draw(const DRAWITEMSTRUCT &item) const;
    // A click, a press of Space or Enter, or a screen reader's press.
    void click();

    long role(long) const override { return ROLE_SYSTEM_PUSHBUTTON; }
    std::wstring name(long) const override;
    std::wstring defaultAction(long) const override;
    void doDefaultAction(long) override { click(); }

protected:
    void showBackColor(ui::Long color) override;
    void showEnabled(bool enabled) override;
    void showAccessibleName(const std::string &name) override;
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class Label final : public ui::Label, public ChildControl
{
public:
    Label(Form &form, const ui::layout::Control &entry);
    ~Label() override;
    // WM_CTLCOLORSTATIC: the label's colours.
    HBRUSH colours(HDC dc) const;

    long role(long) const override { return ROLE_SYSTEM_STATICTEXT; }
    std::wstring name(long) const override;
    long state(long child) const override;
    std::wstring defaultAction(long) const override;
    void doDefaultAction(long) override;

protected:
    void showBackColor(ui::Long color) override;
    void showAccessibleName(const std::string &name) override;
    void showPressable(bool) override {}
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    ui::Long colour_ = 0;
    HBRUSH brush_ = nullptr;
    std::wstring spokenName_;
    bool pressed_ = false;
};

class ListBox final : public ui::ListBox, public ChildControl
{
public:
    ListBox(Form &form, const ui::layout::Control &entry);
    void place() override;
    void drawItem(const DRAWITEMSTRUCT &item) const;
    // LBN_SELCHANGE: the user chose an item.
    void userSelected() const;

    long role(long child) const override;
    std::wstring name(long child) const override;
    long state(long child) const override;
    long partCount() const override { return static_cast<long>(texts_.size()); }
    RECT partRect(long child) const override;
    long focusedPart() const override;
    long selectedPart() const override;
    std::wstring defaultAction(long child) const override;
    void doDefaultAction(long child) override;

protected:
    void clearItems() override;
    void appendItem(const std::string &text, const std::string &spoken) override;
    void selectItem(int index) override;
    int selectedItem() const override;
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<std::wstring> texts_;
    std::vector<std::wstring> spoken_;
};

class PictureBox final : public ui::PictureBox, public ChildControl
{
public:
    PictureBox(Form &form, const ui::layout::Control &entry);
    ~PictureBox() override;
    // Placed anew, the drawing is made again for the new pixels.
    void place() override;

    long role(long child) const override;
    std::wstring name(long child) const override;
    std::wstring description(long child) const override;
    long partCount() const override { return static_cast<long>(accessibleParts().size()); }
    RECT partRect(long child) const override;
    long focusedPart() const override;
    long selectedPart() const override { return currentAccessiblePart() + 1; }
    std::wstring defaultAction(long child) const override;
    void doDefaultAction(long child) override;

protected:
    void clear() override;
    void drawLine(const ui::Stroke &stroke) override;
    void showAccessibleDescription(const std::string &text) override;
    void showAccessibleParts(const std::vector<std::string> &before) override;
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    double ratio() const;
    void paint(HDC dc) const;
    // The bitmap holds the background and the picture's lines.
    void wipe();

    // The drawing area in device pixels, kept.
    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

class TextBox final : public ChildControl
{
public:
    TextBox(Form &form, const ui::layout::Control &entry);

    long role(long) const override { return ROLE_SYSTEM_TEXT; }
    std::wstring name(long) const override;
    std::wstring value(long) const override;

protected:
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace win32
