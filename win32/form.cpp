#include "win32/form.h"

#include "ui/look.h"
#include "win32/controls.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"Vendrola";
// The window's frame: a caption with a system menu and a minimise button,
// and a fixed size.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExtendedStyle = 0;
// Control IDs: each array's elements from its own hundred, far from IDOK
// and IDCANCEL, which the dialog keys send for Enter and Escape.
constexpr int kFirstId = 1000;
constexpr int kIdsPerArray = 100;

// The icon in the program's resources (windows/vendrola.rc.in).
HICON icon(HINSTANCE instance, int metric, UINT dpi)
{
    const int size = GetSystemMetricsForDpi(metric, dpi);
    return static_cast<HICON>(
        LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

HFONT makeFont(const ui::layout::Font &font, UINT dpi)
{
    // Point sizes at the window's DPI, in the Cyrillic character set.
    const int height =
        -MulDiv(static_cast<int>(font.pointSize * 100 + 0.5), static_cast<int>(dpi), 72 * 100);
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, wide(font.family).c_str());
}

} // namespace

Form::Form(HINSTANCE instance) : instance_(instance)
{
    background_ = CreateSolidBrush(static_cast<COLORREF>(ui::layout::kWindow.background));
    white_ = CreateSolidBrush(static_cast<COLORREF>(ui::look::kBase));
    const UINT systemDpi = GetDpiForSystem();

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background_;
    windowClass.lpszClassName = kWindowClass;
    windowClass.hIcon = icon(instance, SM_CXICON, systemDpi);
    windowClass.hIconSm = icon(instance, SM_CXSMICON, systemDpi);
    RegisterClassExW(&windowClass);

    // Made at the system's DPI where Windows places it, then fitted to the
    // DPI of the monitor it is on.
    dpi_ = systemDpi;
    const SIZE frame = frameSize(dpi_);
    hwnd_ = CreateWindowExW(kExtendedStyle, kWindowClass, wide(ui::layout::kWindow.caption).c_str(),
                            kStyle, CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy, nullptr,
                            nullptr, instance, this);
    if (!hwnd_) {
        // Said in one line, as a program that cannot open its window says it.
        std::fprintf(stderr, "vendrola: cannot open the window: Windows error %lu\n",
                     GetLastError());
        std::fflush(stderr);
        std::_Exit(ui::kNoWindowExitStatus);
    }
    dpi_ = GetDpiForWindow(hwnd_);
    fitClientArea();
    makeFonts();
    // Made in reading order, which is the order the Tab key follows.
    ui::buildForm(controls_, *this);
}

Form::~Form()
{
    children_.clear();
    if (hwnd_)
        DestroyWindow(hwnd_);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(windowFont_), static_cast<HGDIOBJ>(buttonFont_),
                           static_cast<HGDIOBJ>(white_)})
        DeleteObject(object);
}

void Form::show(int how)
{
    controls_.raiseLoad();
    ShowWindow(hwnd_, how);
    SetFocus(GetNextDlgTabItem(hwnd_, nullptr, FALSE));
    UpdateWindow(hwnd_);
}

SIZE Form::frameSize(UINT dpi) const
{
    RECT r{0, 0,
           MulDiv(ui::twipsToPixels(ui::layout::kWindow.clientWidth), static_cast<int>(dpi), 96),
           MulDiv(ui::twipsToPixels(ui::layout::kWindow.clientHeight), static_cast<int>(dpi), 96)};
    AdjustWindowRectExForDpi(&r, kStyle, FALSE, kExtendedStyle, dpi);
    return {r.right - r.left, r.bottom - r.top};
}

void Form::fitClientArea()
{
    // The frame as Windows draws it decides: where it is not yet drawn at
    // the window's DPI, the client area is made the layout's size all the
    // same.
    RECT client{}, outer{};
    GetClientRect(hwnd_, &client);
    GetWindowRect(hwnd_, &outer);
    const int width = device(ui::twipsToPixels(ui::layout::kWindow.clientWidth));
    const int height = device(ui::twipsToPixels(ui::layout::kWindow.clientHeight));
    if (client.right == width && client.bottom == height)
        return;
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left + width - client.right,
                 outer.bottom - outer.top + height - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT Form::placeOf(const ui::layout::Control &entry) const
{
    // The edges in logical pixels, each scaled and rounded: controls that
    // touch stay touching at any DPI.
    const ui::PixelRect r = ui::twipsToPixelRect(entry.left, entry.top, entry.width, entry.height);
    return {device(r.left), device(r.top), device(r.left + r.width), device(r.top + r.height)};
}

HFONT Form::fontFor(const ui::layout::Control &entry) const
{
    return std::string_view(entry.font.family) == ui::layout::kWindowFont.family ? windowFont_
                                                                                 : buttonFont_;
}

int Form::itemHeight() const
{
    const HDC dc = GetDC(hwnd_);
    const HGDIOBJ before = SelectObject(dc, windowFont_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(hwnd_, dc);
    return metrics.tmHeight;
}

int Form::idOf(const ui::layout::Control &entry)
{
    return kFirstId + static_cast<int>(entry.array) * kIdsPerArray + entry.index;
}

void Form::makeFonts()
{
    windowFont_ = makeFont(ui::layout::kWindowFont, dpi_);
    buttonFont_ = makeFont(ui::layout::kColourButtonFont, dpi_);
}

void Form::layOut()
{
    for (const auto &child : children_)
        child->place();
}

std::wstring Form::name(long) const
{
    return wide(ui::layout::kWindow.caption);
}

std::vector<AccessibleSource *> Form::childControls() const
{
    std::vector<AccessibleSource *> controls;
    for (const auto &child : children_)
        controls.push_back(child.get());
    return controls;
}

ChildControl *Form::childOf(HWND hwnd) const
{
    for (const auto &child : children_)
        if (child->window() == hwnd)
            return child.get();
    return nullptr;
}

// --- Making the controls ------------------------------------------------------

template <typename Control> Control &Form::own(std::unique_ptr<Control> control)
{
    Control &made = *control;
    children_.push_back(std::move(control));
    return made;
}

ui::Label &Form::makeLabel(const ui::layout::Control &entry)
{
    return own(std::make_unique<Label>(*this, entry));
}

ui::CommandButton &Form::makeButton(const ui::layout::Control &entry)
{
    return own(std::make_unique<CommandButton>(*this, entry));
}

ui::ListBox &Form::makeList(const ui::layout::Control &entry)
{
    return own(std::make_unique<ListBox>(*this, entry));
}

ui::PictureBox &Form::makePicture(const ui::layout::Control &entry)
{
    picture_ = &own(std::make_unique<PictureBox>(*this, entry));
    return *picture_;
}

void Form::makeTextBox(const ui::layout::Control &entry)
{
    children_.push_back(std::make_unique<TextBox>(*this, entry));
}

// --- Messages -------------------------------------------------------------

LRESULT CALLBACK Form::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *form = static_cast<Form *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        form->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto *form = reinterpret_cast<Form *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return form ? form->onMessage(message, wParam, lParam)
                : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT Form::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        const ChildControl *child = childOf(item.hwndItem);
        if (child && item.CtlType == ODT_BUTTON)
            static_cast<const CommandButton *>(child)->draw(item);
        else if (child && item.CtlType == ODT_LISTBOX)
            static_cast<const ListBox *>(child)->drawItem(item);
        return TRUE;
    }
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT *>(lParam)->itemHeight = static_cast<UINT>(itemHeight());
        return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
        return onColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_NEXTDLGCTL:
        // A control that takes the dialog keys itself asks for the next one.
        SetFocus(LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                : GetNextDlgTabItem(hwnd_, GetFocus(), wParam != 0));
        return 0;
    case WM_ACTIVATE:
        // A window that is not a dialog keeps its focused control itself; one
        // used meanwhile (by a screen reader's press) passes it on.
        if (LOWORD(wParam) == WA_INACTIVE) {
            focus_ = GetFocus();
        } else if (focus_ && IsWindow(focus_)) {
            SetFocus(IsWindowEnabled(focus_) ? focus_ : GetNextDlgTabItem(hwnd_, focus_, FALSE));
            return 0;
        }
        break;
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == OBJID_CLIENT)
            return answerGetObject(wParam, lParam);
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        const HWND closing = std::exchange(hwnd_, nullptr);
        return DefWindowProcW(closing, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void Form::onCommand(int id, int code)
{
    const int array = (id - kFirstId) / kIdsPerArray;
    const int index = (id - kFirstId) % kIdsPerArray;
    if (id < kFirstId || array > static_cast<int>(ui::layout::Array::Text1))
        return;
    using ui::layout::Array;
    switch (static_cast<Array>(array)) {
    case Array::Command1:
    case Array::Command3:
        if (code == BN_CLICKED)
            controls_.raiseClick(static_cast<Array>(array), index);
        break;
    case Array::List1:
        if (code == LBN_SELCHANGE)
            static_cast<ListBox &>(controls_.List1(index)).userSelected();
        break;
    default:
        break;
    }
}

LRESULT Form::onColour(HWND control, HDC dc)
{
    const ChildControl *child = childOf(control);
    const auto array = child ? child->layoutEntry().array : ui::layout::Array::Text1;
    if (array == ui::layout::Array::Label1 || array == ui::layout::Array::Label2)
        return reinterpret_cast<LRESULT>(static_cast<const Label *>(child)->colours(dc));
    // Lists and the text box: the designed white and black, whatever the
    // system's colours.
    SetBkColor(dc, static_cast<COLORREF>(ui::look::kBase));
    SetTextColor(dc, static_cast<COLORREF>(ui::look::kText));
    return reinterpret_cast<LRESULT>(white_);
}

void Form::onDpiChanged(UINT dpi, const RECT *suggested)
{
    dpi_ = dpi;
    // The fonts the controls hold go once the controls have the new ones.
    const HFONT oldFonts[] = {windowFont_, buttonFont_};
    makeFonts();
    // The suggested place, at exactly the layout's size for the new DPI.
    RECT now{};
    GetWindowRect(hwnd_, &now);
    const POINT at = suggested ? POINT{suggested->left, suggested->top} : POINT{now.left, now.top};
    const SIZE frame = frameSize(dpi_);
    SetWindowPos(hwnd_, nullptr, at.x, at.y, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    fitClientArea();
    layOut();
    for (HFONT font : oldFonts)
        DeleteObject(font);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

} // namespace win32
