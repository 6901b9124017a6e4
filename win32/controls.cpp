#include "win32/controls.h"

#include "ui/look.h"
#include "win32/form.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

namespace win32 {

namespace {

constexpr wchar_t kPress[] = L"Натисни";
constexpr wchar_t kChoose[] = L"Избери";
constexpr wchar_t kPictureClass[] = L"VendrolaPicture";

COLORREF colorRef(ui::Long colour)
{
    // A Long colour is 0x00BBGGRR, as a COLORREF is.
    return static_cast<COLORREF>(colour);
}

// Fills a rectangle with a colour, without a brush of its own.
void fill(HDC dc, const RECT &r, ui::Long colour)
{
    SetBkColor(dc, colorRef(colour));
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// A ring w device pixels wide just inside r: its top and left edges in one
// colour, its bottom and right edges in another.
void ring(HDC dc, const RECT &r, int w, ui::Long topLeft, ui::Long bottomRight)
{
    fill(dc, {r.left, r.top, r.right, r.top + w}, topLeft);
    fill(dc, {r.left, r.top, r.left + w, r.bottom}, topLeft);
    fill(dc, {r.left, r.bottom - w, r.right, r.bottom}, bottomRight);
    fill(dc, {r.right - w, r.top, r.right, r.bottom}, bottomRight);
}

RECT deflated(RECT r, int by)
{
    InflateRect(&r, -by, -by);
    return r;
}

bool noModifiers()
{
    return GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0;
}

// The chart's class: a window that the face's subclass does everything for.
const wchar_t *pictureClass(HINSTANCE instance)
{
    static const bool registered = [instance] {
        WNDCLASSEXW pictureClass{};
        pictureClass.cbSize = sizeof pictureClass;
        pictureClass.lpfnWndProc = DefWindowProcW;
        pictureClass.hInstance = instance;
        pictureClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        pictureClass.lpszClassName = kPictureClass;
        return RegisterClassExW(&pictureClass) != 0;
    }();
    (void)registered;
    return kPictureClass;
}

// Paints into a device context from an origin, as the picture says.
class DcSink final : public ui::PixelSink
{
public:
    DcSink(HDC dc, POINT origin = {}) : dc_(dc), origin_(origin) {}
    void fill(const ui::PixelRect &r, ui::Long colour) override
    {
        const int left = r.left - origin_.x, top = r.top - origin_.y;
        win32::fill(dc_, {left, top, left + r.width, top + r.height}, colour);
    }

private:
    HDC dc_;
    POINT origin_;
};

} // namespace

std::wstring wide(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    std::wstring result(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(),
                        static_cast<int>(result.size()));
    return result;
}

// --- ChildControl -------------------------------------------------------------

ChildControl::ChildControl(Form &form, const ui::layout::Control &entry, const wchar_t *className,
                           DWORD style, DWORD extendedStyle, const std::wstring &text)
    : form_(form), entry_(entry)
{
    const RECT r = form.placeOf(entry);
    hwnd_ = CreateWindowExW(extendedStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                            r.left, r.top, r.right - r.left, r.bottom - r.top, form.window(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(Form::idOf(entry))),
                            form.instance(), nullptr);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(form.fontFor(entry)), FALSE);
    SetWindowSubclass(hwnd_, subclass, 0, reinterpret_cast<DWORD_PTR>(this));
}

ChildControl::~ChildControl()
{
    if (hwnd_ && IsWindow(hwnd_)) {
        RemoveWindowSubclass(hwnd_, subclass, 0);
        DestroyWindow(hwnd_);
    }
}

void ChildControl::place()
{
    const RECT r = form_.placeOf(entry_);
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(form_.fontFor(entry_)), TRUE);
}

AccessibleSource *ChildControl::parentControl() const
{
    return &form_;
}

std::optional<LRESULT> ChildControl::onMessage(UINT, WPARAM, LPARAM)
{
    return std::nullopt;
}

LRESULT ChildControl::original(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefSubclassProc(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK ChildControl::subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR self)
{
    auto *control = reinterpret_cast<ChildControl *>(self);
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT)
        return control->answerGetObject(wParam, lParam);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, subclass, 0);
        control->hwnd_ = nullptr;
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
    if (const std::optional<LRESULT> result = control->onMessage(message, wParam, lParam))
        return *result;
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// --- CommandButton --------------------------------------------------------

CommandButton::CommandButton(Form &form, const ui::layout::Control &entry)
    : ui::CommandButton(entry),
      ChildControl(form, entry, L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, 0, wide(entry.text))
{
}

void CommandButton::click()
{
    form_.controls().raiseClick(layoutEntry().array, layoutEntry().index);
}

void CommandButton::showBackColor(ui::Long)
{
    InvalidateRect(window(), nullptr, FALSE);
}

void CommandButton::showEnabled(bool enabled)
{
    // A used button gives its focus to the next control, rather than keep
    // it where no key can use it.
    if (!enabled && GetFocus() == window()) {
        const HWND next = GetNextDlgTabItem(form_.window(), window(), FALSE);
        if (next && next != window())
            SetFocus(next);
    }
    EnableWindow(window(), enabled);
    notify(EVENT_OBJECT_STATECHANGE);
}

void CommandButton::showAccessibleName(const std::string &)
{
    notify(EVENT_OBJECT_NAMECHANGE);
}

std::wstring CommandButton::name(long) const
{
    return wide(spokenName().empty() ? std::string_view(layoutEntry().text) : spokenName());
}

std::wstring CommandButton::defaultAction(long) const
{
    return Enabled() ? kPress : L"";
}

std::optional<LRESULT> CommandButton::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter presses the focused button itself, rather than being taken
        // for the window's default button, which it has none of; the arrows
        // are the button's too.
        LRESULT code = original(message, wParam, lParam) | DLGC_WANTARROWS;
        const auto *key = reinterpret_cast<const MSG *>(lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_RETURN:
            // Once, however long the key is held: a repeat is no new press.
            if (!(lParam & (1 << 30)))
                click();
            return 0;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            // Left and Up move the focus as Shift+Tab does, Right and Down as
            // Tab does, as on the desktop.
            SetFocus(GetNextDlgTabItem(form_.window(), window(),
                                       wParam == VK_LEFT || wParam == VK_UP));
            return 0;
        default:
            break;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r')
            return 0;
        break;
    case WM_LBUTTONDBLCLK:
        // A second click soon after the first is a press and a release
        // inside too, not an owner-drawn button's double click.
        return original(WM_LBUTTONDOWN, wParam, lParam);
    default:
        break;
    }
    return std::nullopt;
}

void CommandButton::draw(const DRAWITEMSTRUCT &item) const
{
    // A flat face of BackColor inside a raised bevel (sunken while pressed)
    // of two rings a logical pixel wide each, in the designed look's greys;
    // a caption, or a cross once used, in black or white, whichever reads
    // better on the face; the focus a dotted frame inside the bevel.
    using namespace ui::look;
    const HDC dc = item.hDC;
    const RECT outer = item.rcItem;
    const bool down = item.itemState & ODS_SELECTED;
    const ui::Long face = BackColor();
    const COLORREF ink = colorRef(inkFor(face));
    const int w = std::max(1, form_.device(1));
    fill(dc, outer, face);
    ring(dc, outer, w, down ? kShadow : kLight, down ? kLight : kShadow);
    ring(dc, deflated(outer, w), w, down ? kDark : kFace, down ? kFace : kDark);
    const RECT inside = deflated(outer, 2 * w);
    const std::wstring caption = wide(layoutEntry().text);
    if (!caption.empty()) {
        RECT text = inside;
        if (down)
            OffsetRect(&text, 1, 1);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ink);
        const HGDIOBJ font = SelectObject(dc, form_.fontFor(layoutEntry()));
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, font);
    } else if (item.itemState & ODS_DISABLED) {
        const HPEN pen = CreatePen(PS_SOLID, w, ink);
        const HGDIOBJ before = SelectObject(dc, pen);
        MoveToEx(dc, inside.left, inside.top, nullptr);
        LineTo(dc, inside.right, inside.bottom);
        MoveToEx(dc, inside.right - 1, inside.top, nullptr);
        LineTo(dc, inside.left - 1, inside.bottom);
        SelectObject(dc, before);
        DeleteObject(pen);
    }
    if (item.itemState & ODS_FOCUS) {
        const LOGBRUSH brush{BS_SOLID, ink, 0};
        const HPEN pen = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr);
        const HGDIOBJ before = SelectObject(dc, pen);
        const RECT f = deflated(inside, w);
        const POINT corners[] = {{f.left, f.top},
                                 {f.right - 1, f.top},
                                 {f.right - 1, f.bottom - 1},
                                 {f.left, f.bottom - 1},
                                 {f.left, f.top}};
        Polyline(dc, corners, 5);
        SelectObject(dc, before);
        DeleteObject(pen);
    }
}

// --- Label ----------------------------------------------------------------

Label::Label(Form &form, const ui::layout::Control &entry)
    : ui::Label(entry),
      ChildControl(form, entry, L"STATIC",
                   SS_NOTIFY | SS_NOPREFIX |
                       (entry.align == ui::layout::Align::Centre ? SS_CENTER : SS_LEFT),
                   0, wide(entry.text))
{
}

Label::~Label()
{
    if (brush_)
        DeleteObject(brush_);
}

void Label::showBackColor(ui::Long color)
{
    colour_ = color;
    if (brush_)
        DeleteObject(brush_);
    brush_ = CreateSolidBrush(colorRef(color));
    InvalidateRect(window(), nullptr, TRUE);
}

HBRUSH Label::colours(HDC dc) const
{
    SetBkColor(dc, colorRef(colour_));
    SetTextColor(dc, colorRef(ui::look::inkFor(colour_)));
    return brush_ ? brush_ : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

void Label::showAccessibleName(const std::string &name)
{
    spokenName_ = wide(name);
    notify(EVENT_OBJECT_NAMECHANGE);
}

std::wstring Label::name(long) const
{
    return !spokenName_.empty() ? spokenName_ : wide(spokenCaption());
}

long Label::state(long child) const
{
    return ChildControl::state(child) | STATE_SYSTEM_READONLY;
}

std::wstring Label::defaultAction(long) const
{
    return isPressable() ? kPress : L"";
}

void Label::doDefaultAction(long)
{
    if (isPressable())
        form_.controls().raiseClick(layoutEntry().array, layoutEntry().index);
}

std::optional<LRESULT> Label::onMessage(UINT message, WPARAM, LPARAM lParam)
{
    // A press and a release inside the label is a click.
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        pressed_ = true;
        SetCapture(window());
        return 0;
    case WM_LBUTTONUP: {
        const bool wasPressed = pressed_;
        pressed_ = false;
        ReleaseCapture();
        RECT r{};
        GetClientRect(window(), &r);
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (wasPressed && PtInRect(&r, at))
            form_.controls().raiseClick(layoutEntry().array, layoutEntry().index);
        return 0;
    }
    case WM_CAPTURECHANGED:
        pressed_ = false;
        break;
    default:
        break;
    }
    return std::nullopt;
}

// --- ListBox --------------------------------------------------------------

ListBox::ListBox(Form &form, const ui::layout::Control &entry)
    : ui::ListBox(entry), ChildControl(form, entry, L"LISTBOX",
                                       LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                           LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                                       WS_EX_CLIENTEDGE, L"")
{
}

void ListBox::place()
{
    ChildControl::place();
    SendMessageW(window(), LB_SETITEMHEIGHT, 0, form_.itemHeight());
}

void ListBox::clearItems()
{
    SendMessageW(window(), LB_RESETCONTENT, 0, 0);
    texts_.clear();
    spoken_.clear();
    notify(EVENT_OBJECT_REORDER);
}

void ListBox::appendItem(const std::string &text, const std::string &spoken)
{
    texts_.push_back(wide(text));
    spoken_.push_back(spoken.empty() ? texts_.back() : wide(spoken));
    SendMessageW(window(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts_.back().c_str()));
}

void ListBox::selectItem(int index)
{
    // -1 leaves the list scrolled where it is; an item is scrolled into view.
    SendMessageW(window(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (index >= 0)
        userSelected();
}

int ListBox::selectedItem() const
{
    return static_cast<int>(SendMessageW(window(), LB_GETCURSEL, 0, 0));
}

void ListBox::userSelected() const
{
    // The selection is announced; where the list has the focus, the item
    // reached is, as the focus.
    const long selected = selectedPart();
    if (selected <= 0)
        return;
    notify(EVENT_OBJECT_SELECTION, selected);
    if (GetFocus() == window())
        notify(EVENT_OBJECT_FOCUS, selected);
}

std::optional<LRESULT> ListBox::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Coming to the list, a screen reader hears its selected value with
    // the list, as after a step to it.
    if (message == WM_SETFOCUS) {
        const LRESULT result = original(message, wParam, lParam);
        if (selectedPart() > 0)
            notify(EVENT_OBJECT_FOCUS, selectedPart());
        return result;
    }
    // With nothing selected, the first step down or up selects the item in
    // view at the top, January after a reset, rather than stepping past it.
    if (message == WM_KEYDOWN && (wParam == VK_DOWN || wParam == VK_UP) && noModifiers() &&
        selectedItem() < 0 && !texts_.empty()) {
        SendMessageW(window(), LB_SETCURSEL, SendMessageW(window(), LB_GETTOPINDEX, 0, 0), 0);
        userSelected();
        return 0;
    }
    return std::nullopt;
}

void ListBox::drawItem(const DRAWITEMSTRUCT &item) const
{
    // The rows in the designed colours: white, the selected one in the
    // designed selection's colours, whatever the system's.
    using namespace ui::look;
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= texts_.size()) {
        fill(item.hDC, item.rcItem, kBase);
        return;
    }
    const bool selected = item.itemState & ODS_SELECTED;
    fill(item.hDC, item.rcItem, selected ? kHighlight : kBase);
    RECT text = item.rcItem;
    text.left += form_.device(3);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, colorRef(selected ? kHighlightedText : kText));
    const std::wstring &caption = texts_[item.itemID];
    DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &item.rcItem);
}

long ListBox::role(long child) const
{
    return child ? ROLE_SYSTEM_LISTITEM : ROLE_SYSTEM_LIST;
}

std::wstring ListBox::name(long child) const
{
    if (child == 0)
        return wide(ui::layout::accessibleName(layoutEntry()));
    return spoken_[static_cast<std::size_t>(child - 1)];
}

long ListBox::state(long child) const
{
    long state = ChildControl::state(child);
    if (child == 0)
        return state;
    // An item scrolled out of the list's view says so.
    RECT r{}, inside{};
    SendMessageW(window(), LB_GETITEMRECT, static_cast<WPARAM>(child - 1),
                 reinterpret_cast<LPARAM>(&r));
    GetClientRect(window(), &inside);
    if (r.bottom <= inside.top || r.top >= inside.bottom)
        state |= STATE_SYSTEM_OFFSCREEN;
    return state;
}

RECT ListBox::partRect(long child) const
{
    RECT r{};
    SendMessageW(window(), LB_GETITEMRECT, static_cast<WPARAM>(child - 1),
                 reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(window(), nullptr, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

long ListBox::focusedPart() const
{
    if (GetFocus() != window() || texts_.empty())
        return 0;
    return static_cast<long>(SendMessageW(window(), LB_GETCARETINDEX, 0, 0)) + 1;
}

long ListBox::selectedPart() const
{
    return selectedItem() + 1;
}

std::wstring ListBox::defaultAction(long child) const
{
    return child ? kChoose : L"";
}

void ListBox::doDefaultAction(long child)
{
    SendMessageW(window(), LB_SETCURSEL, static_cast<WPARAM>(child - 1), 0);
    userSelected();
}

// --- PictureBox -----------------------------------------------------------

PictureBox::PictureBox(Form &form, const ui::layout::Control &entry)
    : ui::PictureBox(entry),
      ChildControl(form, entry, pictureClass(form.instance()), WS_TABSTOP, 0, L"")
{
    memory_ = CreateCompatibleDC(nullptr);
    place();
}

PictureBox::~PictureBox()
{
    SelectObject(memory_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(memory_);
}

double PictureBox::ratio() const
{
    return form_.ratio();
}

void PictureBox::place()
{
    ChildControl::place();
    // The drawing area in device pixels at the window's DPI, drawn again
    // from the picture's lines, so bars stay three device pixels wide and
    // sharp.
    const ui::PixelRect area = drawingArea(ratio());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = area.width;
    info.bmiHeader.biHeight = -area.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ before = SelectObject(memory_, bitmap);
    if (bitmap_)
        DeleteObject(bitmap_);
    else
        previous_ = before;
    bitmap_ = bitmap;
    DcSink sink(memory_, {area.left, area.top});
    paintDrawing(sink, ratio());
    InvalidateRect(window(), nullptr, FALSE);
}

void PictureBox::wipe()
{
    const ui::PixelRect area = drawingArea(ratio());
    DcSink sink(memory_, {area.left, area.top});
    paintDrawing(sink, ratio());
}

void PictureBox::clear()
{
    wipe();
    InvalidateRect(window(), nullptr, FALSE);
}

void PictureBox::drawLine(const ui::Stroke &stroke)
{
    const ui::PixelRect area = drawingArea(ratio());
    DcSink sink(memory_, {area.left, area.top});
    paintStroke(sink, ratio(), stroke);
    InvalidateRect(window(), nullptr, FALSE);
}

void PictureBox::paint(HDC dc) const
{
    RECT client{};
    GetClientRect(window(), &client);
    DcSink sink(dc);
    paintFrame(sink, {0, 0, client.right, client.bottom}, ratio(), GetFocus() == window());
    const ui::PixelRect area = drawingArea(ratio());
    BitBlt(dc, area.left, area.top, area.width, area.height, memory_, 0, 0, SRCCOPY);
}

std::optional<LRESULT> PictureBox::onMessage(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paintStruct;
        const HDC dc = BeginPaint(window(), &paintStruct);
        paint(dc);
        EndPaint(window(), &paintStruct);
        // Without AutoRedraw, what was drawn is gone from the bitmap (the
        // screen shows it until it is next painted).
        if (shown())
            wipe();
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
        if (!noModifiers())
            break;
        static constexpr std::pair<WPARAM, ui::Key> kKeys[] = {{VK_LEFT, ui::Key::Left},
                                                               {VK_RIGHT, ui::Key::Right},
                                                               {VK_HOME, ui::Key::Home},
                                                               {VK_END, ui::Key::End}};
        for (const auto &[key, chartKey] : kKeys)
            if (wParam == key) {
                form_.controls().raiseKeyDown(chartKey);
                return 0;
            }
        break;
    }
    case WM_LBUTTONDOWN:
        SetFocus(window());
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(window(), nullptr, FALSE);
        if (message == WM_SETFOCUS && currentAccessiblePart() >= 0)
            notify(EVENT_OBJECT_FOCUS, currentAccessiblePart() + 1);
        return 0;
    default:
        break;
    }
    return std::nullopt;
}

void PictureBox::showAccessibleDescription(const std::string &)
{
    notify(EVENT_OBJECT_DESCRIPTIONCHANGE);
}

void PictureBox::showAccessibleParts(const std::vector<std::string> &before)
{
    const std::vector<std::string> &names = accessibleParts();
    if (names.size() != before.size()) {
        notify(EVENT_OBJECT_REORDER);
    } else {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] != before[i])
                notify(EVENT_OBJECT_NAMECHANGE, static_cast<long>(i) + 1);
    }
    // The part reached is selected, and while the chart has the focus it
    // is announced as the focus, as a list's item is.
    const long current = currentAccessiblePart() + 1;
    if (current > 0) {
        notify(EVENT_OBJECT_SELECTION, current);
        if (GetFocus() == window())
            notify(EVENT_OBJECT_FOCUS, current);
    }
}

long PictureBox::role(long child) const
{
    return child ? ROLE_SYSTEM_LISTITEM : ROLE_SYSTEM_CHART;
}

std::wstring PictureBox::name(long child) const
{
    if (child == 0)
        return wide(ui::layout::accessibleName(layoutEntry()));
    return wide(accessibleParts()[static_cast<std::size_t>(child - 1)]);
}

std::wstring PictureBox::description(long child) const
{
    return child ? L"" : wide(ui::PictureBox::description());
}

RECT PictureBox::partRect(long child) const
{
    // An equal share of the picture's width on screen, in the parts' order.
    RECT whole{};
    GetWindowRect(window(), &whole);
    const long count = partCount(), width = whole.right - whole.left;
    return {whole.left + width * (child - 1) / count, whole.top, whole.left + width * child / count,
            whole.bottom};
}

long PictureBox::focusedPart() const
{
    return GetFocus() == window() ? currentAccessiblePart() + 1 : 0;
}

std::wstring PictureBox::defaultAction(long child) const
{
    return child ? kChoose : L"";
}

void PictureBox::doDefaultAction(long child)
{
    form_.controls().raisePartPress(child - 1);
}

// --- TextBox --------------------------------------------------------------

namespace {

std::wstring taskStatement()
{
    return wide(ui::layout::taskStatement());
}

} // namespace

TextBox::TextBox(Form &form, const ui::layout::Control &entry)
    : ChildControl(form, entry, L"EDIT",
                   ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP,
                   WS_EX_CLIENTEDGE, taskStatement())
{
}

std::wstring TextBox::name(long) const
{
    return wide(ui::layout::accessibleName(layoutEntry()));
}

std::wstring TextBox::value(long) const
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window(), text.data(), static_cast<int>(text.size()))));
    return text;
}

std::optional<LRESULT> TextBox::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_GETDLGCODE)
        return std::nullopt;
    // Tab and Escape stay the window's, as in any other control; Enter
    // starts a new line. Tabbing in leaves the caret where it was rather
    // than selecting the whole text.
    LRESULT code = original(message, wParam, lParam) & ~(DLGC_WANTALLKEYS | DLGC_HASSETSEL);
    const auto *key = reinterpret_cast<const MSG *>(lParam);
    if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
    return code;
}

} // namespace win32
