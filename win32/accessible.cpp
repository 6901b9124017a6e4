/*
 * Gives each AccessibleSource an IAccessible and IOleWindow object that screen readers query for
 * the control and its children. Child IDs run 0 for the control itself, then 1..n for the source's
 * child controls, then n+1 onward for its parts. resolve and onPart turn an ID into a part number
 * for the source's per-part methods, and reach turns a child number back into either a control's
 * object or a plain ID. AccessibleSource::accessible creates the object lazily and holds its first
 * reference. The source's destructor calls disconnect, after which the methods that check source_
 * return RPC_E_DISCONNECTED.
 */
#include "win32/accessible.h"

#include <algorithm>

namespace win32 {

namespace {

// A child ID as a screen reader gives it.
bool childOf(const VARIANT &id, long count, long &child)
{
    // Accepts only VT_I4 IDs from 0 (CHILDID_SELF) up to count inclusive; for example, with 2
    // controls and 3 parts count is 5, so 5 passes and 6 or -1 is rejected.
    if (id.vt != VT_I4 || id.lVal < 0 || id.lVal > count)
        return false;
    child = id.lVal;
    return true;
}

// An empty string gives S_FALSE with a null BSTR, so a missing name is not reported as an empty
// one.
HRESULT text(const std::wstring &value, BSTR *out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (value.empty())
        return S_FALSE;
    *out = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
    // A null result from SysAllocStringLen is reported as out of memory.
    return *out ? S_OK : E_OUTOFMEMORY;
}

void setChild(VARIANT *out, long child)
{
    out->vt = VT_I4;
    out->lVal = child;
}

void setDispatch(VARIANT *out, IAccessible *object)
{
    // The VARIANT gets its own reference, which the caller gives up when it clears the VARIANT.
    object->AddRef();
    out->vt = VT_DISPATCH;
    out->pdispVal = object;
}

bool contains(const RECT &r, long x, long y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

// The IAccessible of one control, as its source says, and the window it
// stands for (IOleWindow). It outlives the control while a screen reader
// holds it; from then on every call fails.
class Accessible final : public IAccessible, public IOleWindow
{
public:
    explicit Accessible(AccessibleSource *source) : source_(source) {}

    void disconnect()
    {
        // Nulling source_ first makes later checked calls fail at once; CoDisconnectObject then
        // cuts off remote clients still holding proxies to this object.
        source_ = nullptr;
        CoDisconnectObject(static_cast<IAccessible *>(this), 0);
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **out) override
    {
        if (!out)
            return E_POINTER;
        // IUnknown and IDispatch resolve through the IAccessible base, so every query for them
        // returns the same pointer.
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
            *out = static_cast<IAccessible *>(this);
        } else if (riid == IID_IOleWindow) {
            *out = static_cast<IOleWindow *>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references_);
        // Frees the object at the last reference; the destructor is private, so this is the only
        // way it is deleted.
        if (left == 0)
            delete this;
        return left;
    }

    // IOleWindow: the control's window, which a screen reader finds an
    // object's window by.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND *window) override
    {
        if (!source_)
            return RPC_E_DISCONNECTED;
        *window = source_->window();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch: screen readers call IAccessible's own methods.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *,
                                     EXCEPINFO *, UINT *) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override
    {
        if (!source_)
            return RPC_E_DISCONNECTED;
        *parent = nullptr;
        // With no parent control, the system's standard object for the window is returned;
        // otherwise the parent's own object, with a reference added for the caller.
        AccessibleSource *up = source_->parentControl();
        if (!up)
            return AccessibleObjectFromWindow(source_->window(), static_cast<DWORD>(OBJID_WINDOW),
                                              IID_IDispatch, reinterpret_cast<void **>(parent));
        *parent = up->accessible();
        (*parent)->AddRef();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override
    {
        if (!source_)
            return RPC_E_DISCONNECTED;
        *count = childCount();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch **child) override
    {
        long n = 0;
        if (!source_)
            return RPC_E_DISCONNECTED;
        *child = nullptr;
        // ID 0 is rejected because the object is not its own child. IDs within the child controls
        // give that control's object. Higher IDs are parts, which have no object of their own.
        if (!childOf(id, childCount(), n) || n == 0)
            return E_INVALIDARG;
        const std::vector<AccessibleSource *> controls = source_->childControls();
        if (n > static_cast<long>(controls.size()))
            return S_FALSE; // a part: a simple element of this object
        *child = controls[static_cast<std::size_t>(n - 1)]->accessible();
        (*child)->AddRef();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR *name) override
    {
        // onPart rejects IDs that name child controls, because those controls answer through their
        // own objects.
        return onPart(id, [&](long part) { return text(source_->name(part), name); });
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR *value) override
    {
        return onPart(id, [&](long part) { return text(source_->value(part), value); });
    }

    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR *description) override
    {
        return onPart(id, [&](long part) { return text(source_->description(part), description); });
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT *role) override
    {
        return onPart(id, [&](long part) -> HRESULT {
            // The role is returned as a VT_I4 value, the same shape setChild builds for child IDs.
            setChild(role, source_->role(part));
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT *state) override
    {
        return onPart(id, [&](long part) -> HRESULT {
            setChild(state, source_->state(part));
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR *help) override
    {
        *help = nullptr;
        // Help, help topics and shortcuts always report none, without checking source_.
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT, LONG *topic) override
    {
        *file = nullptr;
        *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR *shortcut) override
    {
        *shortcut = nullptr;
        return S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override
    {
        if (!source_)
            return RPC_E_DISCONNECTED;
        // Starting from VT_EMPTY means an S_FALSE return leaves nothing in the VARIANT for the
        // caller to free.
        VariantInit(focus);
        const HWND focused = GetFocus();
        // A child control that holds the Win32 focus is reported as its object. Otherwise the
        // focus counts only if it is on this control's own window. The source's focused part
        // number is then returned, and 0 stands for the control itself.
        for (AccessibleSource *control : source_->childControls())
            if (control->window() == focused) {
                setDispatch(focus, control->accessible());
                return S_OK;
            }
        if (focused != source_->window())
            return S_FALSE;
        setChild(focus, source_->focusedPart());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override
    {
        if (!source_)
            return RPC_E_DISCONNECTED;
        VariantInit(selection);
        const long part = source_->selectedPart();
        // A part number of 0 or below means nothing is selected.
        if (part <= 0)
            return S_FALSE;
        setChild(selection, part);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR *action) override
    {
        return onPart(id, [&](long part) { return text(source_->defaultAction(part), action); });
    }

    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override
    {
        return onPart(id, [&](long part) -> HRESULT {
            // Only the control itself can take the focus this way. A part with a select or focus
            // flag is acted on through doDefaultAction. Any other combination of flags and ID is
            // refused.
            if (part == 0 && (flags & SELFLAG_TAKEFOCUS)) {
                SetFocus(source_->window());
                return S_OK;
            }
            if (part > 0 && (flags & (SELFLAG_TAKESELECTION | SELFLAG_TAKEFOCUS))) {
                source_->doDefaultAction(part);
                return S_OK;
            }
            return DISP_E_MEMBERNOTFOUND;
        });
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height,
                                          VARIANT id) override
    {
        return onPart(id, [&](long part) -> HRESULT {
            RECT r{};
            // Parts report their own screen rectangles. The control's client rectangle is mapped
            // to screen coordinates, with the RECT treated as two POINTs.
            if (part > 0) {
                r = source_->partRect(part);
            } else {
                GetClientRect(source_->window(), &r);
                MapWindowPoints(source_->window(), nullptr, reinterpret_cast<POINT *>(&r), 2);
            }
            *left = r.left;
            *top = r.top;
            *width = r.right - r.left;
            *height = r.bottom - r.top;
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override
    {
        // Any child, a control of its own or a part, is a place to start.
        long from = 0;
        if (!source_)
            return RPC_E_DISCONNECTED;
        if (!childOf(start, childCount(), from))
            return E_INVALIDARG;
        VariantInit(end);
        const long count = childCount();
        long to = 0;
        switch (direction) {
        case NAVDIR_FIRSTCHILD:
            // Both child numbers count from 1. With 4 children, FIRSTCHILD from 0 gives 1 and
            // LASTCHILD from 0 gives 4. NEXT from 4 and PREVIOUS from 1 give 0, meaning no target.
            // From a child, FIRSTCHILD or LASTCHILD also gives 0.
            to = from == 0 && count > 0 ? 1 : 0;
            break;
        case NAVDIR_LASTCHILD:
            to = from == 0 ? count : 0;
            break;
        case NAVDIR_NEXT:
        case NAVDIR_RIGHT:
        case NAVDIR_DOWN:
            to = from > 0 && from < count ? from + 1 : 0;
            break;
        case NAVDIR_PREVIOUS:
        case NAVDIR_LEFT:
        case NAVDIR_UP:
            to = from > 1 ? from - 1 : 0;
            break;
        default:
            return E_INVALIDARG;
        }
        // From the control itself to its siblings: as its parent has them.
        const bool sideways = direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD;
        // Stepping sideways from the control itself asks the parent's object. The start is this
        // source's 1-based place among the parent's child controls, and the answer is S_FALSE if
        // the source is not among them.
        if (from == 0 && sideways && source_->parentControl()) {
            IAccessible *parent = source_->parentControl()->accessible();
            const std::vector<AccessibleSource *> siblings =
                source_->parentControl()->childControls();
            const auto at = std::find(siblings.begin(), siblings.end(), source_);
            VARIANT self{};
            self.vt = VT_I4;
            self.lVal = static_cast<long>(at - siblings.begin()) + 1;
            return at == siblings.end() ? S_FALSE : parent->accNavigate(direction, self, end);
        }
        if (to == 0)
            return S_FALSE;
        return reach(to, end);
    }

    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT *at) override
    {
        if (!source_)
            return RPC_E_DISCONNECTED;
        VariantInit(at);
        RECT self{};
        GetClientRect(source_->window(), &self);
        MapWindowPoints(source_->window(), nullptr, reinterpret_cast<POINT *>(&self), 2);
        // Points outside the control's client area on screen are not this object's.
        if (!contains(self, x, y))
            return S_FALSE;
        const std::vector<AccessibleSource *> controls = source_->childControls();
        // Child controls are tested from last to first, so where rectangles overlap the later
        // control wins; hidden controls are skipped.
        for (std::size_t i = controls.size(); i-- > 0;) {
            RECT r{};
            GetWindowRect(controls[i]->window(), &r);
            if (contains(r, x, y) && IsWindowVisible(controls[i]->window()))
                return reach(static_cast<long>(i) + 1, at);
        }
        // Parts are numbered after the controls; for example, with 2 controls, part 1 is child 3.
        for (long part = 1; part <= source_->partCount(); ++part)
            if (contains(source_->partRect(part), x, y))
                return reach(static_cast<long>(controls.size()) + part, at);
        // A point inside the client area but on no child is the control itself.
        setChild(at, CHILDID_SELF);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override
    {
        return onPart(id, [&](long part) -> HRESULT {
            // An empty default action means the part has none, so nothing is done.
            if (source_->defaultAction(part).empty())
                return DISP_E_MEMBERNOTFOUND;
            source_->doDefaultAction(part);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Kept private so only Release can delete the object.
    ~Accessible() = default;

    long childCount() const
    {
        // Counts the child controls plus the parts, which together give the range of valid child
        // IDs.
        return static_cast<long>(source_->childControls().size()) + source_->partCount();
    }

    // Calls answer(part) for a child of this object: one of the source's
    // parts, or 0 for the control itself.
    template <typename Answer> HRESULT onPart(const VARIANT &id, Answer answer) const
    {
        long part = 0;
        if (!resolve(id, part))
            return source_ ? E_INVALIDARG : RPC_E_DISCONNECTED;
        return answer(part);
    }

    // A child ID as the source numbers its parts: 0 for the control itself.
    // Child controls answer for themselves.
    bool resolve(const VARIANT &id, long &part) const
    {
        long child = 0;
        if (!source_ || !childOf(id, childCount(), child))
            return false;
        const long controls = static_cast<long>(source_->childControls().size());
        // IDs that belong to child controls are refused. Other IDs above 0 become part numbers;
        // for example, with 2 controls, child 4 becomes part 2.
        if (child > 0 && child <= controls)
            return false;
        part = child > 0 ? child - controls : 0;
        return true;
    }

    // A child as a screen reader gets it: a control's own object, or a part's ID.
    HRESULT reach(long child, VARIANT *out) const
    {
        const std::vector<AccessibleSource *> controls = source_->childControls();
        // Expects child to be at least 1. Children up to the control count become their objects;
        // higher ones are returned as child IDs unchanged.
        if (child <= static_cast<long>(controls.size()))
            setDispatch(out, controls[static_cast<std::size_t>(child - 1)]->accessible());
        else
            setChild(out, child);
        return S_OK;
    }

    AccessibleSource *source_;
    // The first reference belongs to the AccessibleSource and is released in its destructor.
    LONG references_ = 1;
};

long AccessibleSource::state(long child) const
{
    // The state of a part depends only on which part numbers the source reports as selected and
    // focused.
    if (child != CHILDID_SELF) {
        // A part can be selected and focused, as a list's item can.
        long state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
        if (child == selectedPart())
            state |= STATE_SYSTEM_SELECTED;
        if (child == focusedPart())
            state |= STATE_SYSTEM_FOCUSED;
        return state;
    }
    long state = 0;
    const HWND hwnd = window();
    if (!IsWindowEnabled(hwnd))
        state |= STATE_SYSTEM_UNAVAILABLE;
    if (!IsWindowVisible(hwnd))
        state |= STATE_SYSTEM_INVISIBLE;
    // Only windows with WS_TABSTOP are reported as focusable, or as focused.
    if (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_TABSTOP) {
        state |= STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == hwnd)
            state |= STATE_SYSTEM_FOCUSED;
    }
    return state;
}

IAccessible *AccessibleSource::accessible()
{
    // Created on first use; the object's first reference stays with this source.
    if (!accessible_)
        accessible_ = new Accessible(this);
    return accessible_;
}

LRESULT AccessibleSource::answerGetObject(WPARAM wParam, LPARAM)
{
    // The object reaches another process through COM, which this thread
    // starts the first time a screen reader asks.
    static const bool started = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    (void)started;
    return LresultFromObject(IID_IAccessible, wParam, accessible());
}

void AccessibleSource::notify(DWORD event, long child) const
{
    // Events name OBJID_CLIENT, the same object that WM_GETOBJECT is answered with.
    NotifyWinEvent(event, window(), OBJID_CLIENT, child);
}

AccessibleSource::~AccessibleSource()
{
    if (accessible_) {
        // Disconnecting before Release means a screen reader that still holds the object gets
        // errors instead of reaching this destroyed source.
        accessible_->disconnect();
        accessible_->Release();
    }
}

} // namespace win32
