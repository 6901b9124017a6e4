#pragma once

// What Windows' screen readers learn of the window, through Microsoft Active
// Accessibility (which UI Automation reads too, through Windows' own
// bridge): each control answers WM_GETOBJECT with an IAccessible of the
// face's own, made from what the control says of itself here. The parts a
// control shows (a list's items, the chart's months) are its simple
// children, numbered from 1; the window's client has the controls as its
// children, in reading order.

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

namespace win32 {

class Accessible;

// What a control says of itself and of its parts. Child 0 is the control;
// children 1..partCount() are its parts.
class AccessibleSource
{
public:
    virtual HWND window() const = 0;
    virtual long role(long child) const = 0;
    virtual std::wstring name(long child) const = 0;
    virtual std::wstring value(long) const { return {}; }
    virtual std::wstring description(long) const { return {}; }
    // The control's state from its window (focusable, focused, unavailable),
    // and its parts' from which is focused and which selected.
    virtual long state(long child) const;
    virtual long partCount() const { return 0; }
    // Where a part stands on the screen.
    virtual RECT partRect(long) const { return {}; }
    // The part that has the focus while the control has it, and the part
    // selected: 0 for none.
    virtual long focusedPart() const { return 0; }
    virtual long selectedPart() const { return 0; }
    virtual std::wstring defaultAction(long) const { return {}; }
    virtual void doDefaultAction(long) {}
    // Controls that are children of this one (the window's client's).
    virtual std::vector<AccessibleSource *> childControls() const { return {}; }
    virtual AccessibleSource *parentControl() const { return nullptr; }

    // Answers WM_GETOBJECT for the control's client.
    LRESULT answerGetObject(WPARAM wParam, LPARAM lParam);
    // Tells screen readers that something of the control changed:
    // EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_FOCUS and the others.
    void notify(DWORD event, long child = CHILDID_SELF) const;
    IAccessible *accessible();

protected:
    AccessibleSource() = default;
    ~AccessibleSource();

private:
    Accessible *accessible_ = nullptr;
};

} // namespace win32
