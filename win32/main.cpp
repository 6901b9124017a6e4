// Vendrola on Windows: the logic with its window as Windows' own controls.

#include "app/vendrola.h"
#include "win32/controls.h"
#include "win32/form.h"

#include <windows.h>

namespace {

HWND owner = nullptr;

// A run-time error in a modal message box, in the user's language.
void showMessageBox(ui::RuntimeError kind, std::string_view where)
{
    MessageBoxW(owner, win32::wide(ui::userMessage(kind, where)).c_str(), L"Vendrola",
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    ui::setRuntimeErrorPresenter(showMessageBox);
    win32::Form window(instance);
    owner = window.window();
    app::Vendrola vendrola(window.controls());
    window.show(show);
    // Tab and Shift+Tab move the focus as in a dialog. Enter and Escape, which
    // a dialog gives its default and cancel buttons, press nothing: the window
    // has neither, and a focused button takes Enter itself.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(owner, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
