// A screen reader's view of Vendrola's window on Windows, read from another
// process as Narrator and NVDA read it, through MSAA; and what a move to a
// monitor of another DPI, or a stray command, does to the window.
//   accessible_tree tree              every object of the window, one a line:
//                                     role, name, states, value, description
//   accessible_tree links             for each control: its name, its parent's, the next
//                                     control's, what is found at its centre, and the
//                                     class of its window, as a screen reader finds them
//   accessible_tree events MS [TEXT]  the events the window raises for MS ms, or until
//                                     one of them is told with TEXT in it
//   accessible_tree press NAME        a screen reader's press on the object named so
//   accessible_tree dpi DPI           WM_DPICHANGED, as a move to a monitor of DPI sends
//   accessible_tree command ID        WM_COMMAND for the control ID, as a click reports
//   accessible_tree message           the caption and text of the window's message box
// Output in UTF-8; exit status 1 where there is no window to read.

#include <windows.h>

#include <oleacc.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

HWND vendrola()
{
    return FindWindowW(L"Vendrola", nullptr);
}

void print(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// A text property of child id of an object, as get(object, id, &text) reads it.
template <typename Get> std::wstring text(IAccessible *object, long child, Get get)
{
    VARIANT id{};
    id.vt = VT_I4;
    id.lVal = child;
    BSTR value = nullptr;
    const HRESULT result = (object->*get)(id, &value);
    std::wstring out = SUCCEEDED(result) && value ? std::wstring(value, SysStringLen(value)) : L"";
    SysFreeString(value);
    for (wchar_t &c : out)
        if (c == L'\r' || c == L'\n')
            c = L' ';
    return out;
}

std::wstring roleName(long role)
{
    switch (role) {
    case ROLE_SYSTEM_CLIENT:
        return L"client";
    case ROLE_SYSTEM_PUSHBUTTON:
        return L"button";
    case ROLE_SYSTEM_STATICTEXT:
        return L"text";
    case ROLE_SYSTEM_LIST:
        return L"list";
    case ROLE_SYSTEM_LISTITEM:
        return L"item";
    case ROLE_SYSTEM_CHART:
        return L"chart";
    case ROLE_SYSTEM_TEXT:
        return L"edit";
    default:
        return L"role" + std::to_wstring(role);
    }
}

std::wstring stateNames(long state)
{
    static const std::pair<long, const wchar_t *> kNames[] = {
        {STATE_SYSTEM_FOCUSED, L"focused"},         {STATE_SYSTEM_SELECTED, L"selected"},
        {STATE_SYSTEM_UNAVAILABLE, L"unavailable"}, {STATE_SYSTEM_FOCUSABLE, L"focusable"},
        {STATE_SYSTEM_SELECTABLE, L"selectable"},   {STATE_SYSTEM_OFFSCREEN, L"offscreen"}};
    std::wstring names;
    for (const auto &[bit, name] : kNames)
        if (state & bit)
            names += (names.empty() ? L"" : L",") + std::wstring(name);
    return names;
}

std::wstring describe(IAccessible *object, long child)
{
    VARIANT id{};
    id.vt = VT_I4;
    id.lVal = child;
    VARIANT role{}, state{};
    object->get_accRole(id, &role);
    object->get_accState(id, &state);
    std::wstring line = roleName(role.vt == VT_I4 ? role.lVal : -1) + L" | " +
                        text(object, child, &IAccessible::get_accName) + L" | " +
                        stateNames(state.vt == VT_I4 ? state.lVal : 0);
    const std::wstring v = text(object, child, &IAccessible::get_accValue);
    const std::wstring d = text(object, child, &IAccessible::get_accDescription);
    const std::wstring a = text(object, child, &IAccessible::get_accDefaultAction);
    if (!v.empty())
        line += L" | value: " + v;
    if (!d.empty())
        line += L" | description: " + d;
    if (!a.empty())
        line += L" | action: " + a;
    return line;
}

// Calls visit(object, child, depth) on every object below object.
template <typename Visit> void walk(IAccessible *object, int depth, Visit &&visit)
{
    visit(object, CHILDID_SELF, depth);
    LONG count = 0;
    object->get_accChildCount(&count);
    for (LONG i = 1; i <= count; ++i) {
        VARIANT id{};
        id.vt = VT_I4;
        id.lVal = i;
        IDispatch *dispatch = nullptr;
        IAccessible *child = nullptr;
        if (object->get_accChild(id, &dispatch) == S_OK && dispatch &&
            SUCCEEDED(
                dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void **>(&child)))) {
            walk(child, depth + 1, visit);
            child->Release();
        } else {
            visit(object, i, depth + 1);
        }
        if (dispatch)
            dispatch->Release();
    }
}

// The IAccessible of a dispatch interface a screen reader was given, which
// it releases; none for none.
IAccessible *accessibleOf(IDispatch *dispatch)
{
    IAccessible *object = nullptr;
    if (dispatch) {
        dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void **>(&object));
        dispatch->Release();
    }
    return object;
}

// Child i of an object, where it is an object of its own.
IAccessible *child(IAccessible *object, long i)
{
    VARIANT id{};
    id.vt = VT_I4;
    id.lVal = i;
    IDispatch *dispatch = nullptr;
    return object->get_accChild(id, &dispatch) == S_OK ? accessibleOf(dispatch) : nullptr;
}

IAccessible *client(HWND window)
{
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void **>(&object))))
        return nullptr;
    return object;
}

const wchar_t *eventName(DWORD event)
{
    switch (event) {
    case EVENT_OBJECT_FOCUS:
        return L"focus";
    case EVENT_OBJECT_SELECTION:
        return L"selection";
    case EVENT_OBJECT_NAMECHANGE:
        return L"name";
    case EVENT_OBJECT_DESCRIPTIONCHANGE:
        return L"description";
    case EVENT_OBJECT_STATECHANGE:
        return L"state";
    case EVENT_OBJECT_REORDER:
        return L"reorder";
    default:
        return nullptr;
    }
}

// The events heard, in order: each is told once the one before it has been,
// as asking the window about one lets the next arrive meanwhile.
struct Heard
{
    DWORD event;
    HWND window;
    LONG object, child;
};
std::vector<Heard> heard;

void CALLBACK hear(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    if (eventName(event) && object == OBJID_CLIENT)
        heard.push_back({event, hwnd, object, child});
}

// Prints an event with what it happened to; returns the line.
std::wstring tell(Heard event)
{
    IAccessible *source = nullptr;
    VARIANT id{};
    if (FAILED(AccessibleObjectFromEvent(event.window, static_cast<DWORD>(event.object),
                                         static_cast<DWORD>(event.child), &source, &id)))
        return {};
    VARIANT role{};
    source->get_accRole(id, &role);
    const std::wstring line = std::wstring(eventName(event.event)) + L": " +
                              roleName(role.vt == VT_I4 ? role.lVal : -1) + L" | " +
                              text(source, id.lVal, &IAccessible::get_accName) + L"\n";
    print(line);
    std::fflush(stdout);
    source->Release();
    return line;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    _setmode(_fileno(stdout), _O_BINARY); // lines end in LF alone
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HWND window = vendrola();
    if (!window)
        return 1;
    if (mode == L"dpi" && argc > 2) {
        // The suggested place, as Windows gives it: where the window is. The
        // rectangle is at one address in both processes, so that the window
        // reads it whether or not Wine carries it across.
        const UINT dpi = static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10));
        RECT r{};
        GetWindowRect(window, &r);
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        const HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, id);
        void *there = nullptr;
        for (int attempt = 0; attempt < 16 && !there; ++attempt) {
            there = VirtualAllocEx(process, nullptr, sizeof r, MEM_RESERVE | MEM_COMMIT,
                                   PAGE_READWRITE);
            if (there && !VirtualAlloc(there, sizeof r, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))
                there = nullptr; // taken here: another address
        }
        if (!there || !WriteProcessMemory(process, there, &r, sizeof r, nullptr))
            return 1;
        *static_cast<RECT *>(there) = r;
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(there));
        return 0;
    }
    if (mode == L"message") {
        // The message box is a dialog of the window's process, owned by it.
        struct Found
        {
            DWORD process;
            HWND box;
        } found{0, nullptr};
        GetWindowThreadProcessId(window, &found.process);
        EnumWindows(
            [](HWND hwnd, LPARAM data) -> BOOL {
                auto *found = reinterpret_cast<Found *>(data);
                DWORD process = 0;
                wchar_t kind[16] = {};
                GetWindowThreadProcessId(hwnd, &process);
                GetClassNameW(hwnd, kind, 16);
                if (process == found->process && std::wstring(kind) == L"#32770")
                    found->box = hwnd;
                return !found->box;
            },
            reinterpret_cast<LPARAM>(&found));
        if (!found.box)
            return 1;
        wchar_t caption[256] = {}, message[1024] = {};
        GetWindowTextW(found.box, caption, 256);
        GetDlgItemTextW(found.box, 0xFFFF, message, 1024);
        print(std::wstring(caption) + L"\n" + message + L"\n");
        return 0;
    }
    if (mode == L"command" && argc > 2) {
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(std::wcstoul(argv[2], nullptr, 10), BN_CLICKED),
                     0);
        return 0;
    }
    IAccessible *root = client(window);
    if (!root)
        return 1;
    if (mode == L"links") {
        LONG count = 0;
        root->get_accChildCount(&count);
        for (LONG i = 1; i <= count; ++i) {
            IAccessible *control = child(root, i);
            if (!control)
                continue;
            const auto name = [](IAccessible *object) {
                return object ? text(object, CHILDID_SELF, &IAccessible::get_accName) : L"";
            };
            IDispatch *up = nullptr;
            control->get_accParent(&up);
            IAccessible *parent = accessibleOf(up);
            VARIANT self{}, next{}, found{};
            self.vt = VT_I4;
            control->accNavigate(NAVDIR_NEXT, self, &next);
            LONG x = 0, y = 0, width = 0, height = 0;
            control->accLocation(&x, &y, &width, &height, self);
            root->accHitTest(x + width / 2, y + height / 2, &found);
            HWND hwnd = nullptr;
            WindowFromAccessibleObject(control, &hwnd);
            wchar_t kind[32] = {};
            GetClassNameW(hwnd, kind, 32);
            IAccessible *after = next.vt == VT_DISPATCH ? accessibleOf(next.pdispVal) : nullptr;
            IAccessible *there = found.vt == VT_DISPATCH ? accessibleOf(found.pdispVal) : nullptr;
            print(name(control) + L" | parent: " + name(parent) + L" | next: " + name(after) +
                  L" | hit: " + name(there) + L" | window: " + kind + L"\n");
            for (IAccessible *object : {control, parent, after, there})
                if (object)
                    object->Release();
        }
    } else if (mode == L"tree") {
        walk(root, 0, [](IAccessible *object, long child, int depth) {
            print(std::wstring(static_cast<std::size_t>(2 * depth), L' ') +
                  describe(object, child) + L"\n");
        });
    } else if (mode == L"press" && argc > 2) {
        const std::wstring wanted = argv[2];
        bool pressed = false;
        walk(root, 0, [&](IAccessible *object, long child, int) {
            VARIANT id{};
            id.vt = VT_I4;
            id.lVal = child;
            if (!pressed && text(object, child, &IAccessible::get_accName) == wanted)
                pressed = SUCCEEDED(object->accDoDefaultAction(id));
        });
        root->Release();
        return pressed ? 0 : 1;
    } else if (mode == L"events" && argc > 2) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        const HWINEVENTHOOK hook =
            SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, hear,
                            process, 0, WINEVENT_OUTOFCONTEXT);
        const std::wstring until = argc > 3 ? argv[3] : L"";
        print(L"listening\n");
        std::fflush(stdout);
        const DWORD end = GetTickCount() + std::wcstoul(argv[2], nullptr, 10);
        std::size_t told = 0;
        bool done = false;
        MSG message;
        while (!done && GetTickCount() < end) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            while (told < heard.size()) { // a copy: telling one may hear more
                const std::wstring line = tell(heard[told++]);
                done |= !until.empty() && line.find(until) != std::wstring::npos;
            }
        }
        UnhookWinEvent(hook);
    }
    root->Release();
    return 0;
}
