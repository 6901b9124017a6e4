// Vendrola in a web page: the logic with its window as the browser's own
// elements. The page script instantiates the program, calls vendrola_start
// once and then reports each of the window's events with vendrola_event.

#include "app/vendrola.h"
#include "web/form.h"

#include <string>

#define VENDROLA_EXPORT(name) __attribute__((export_name(#name)))

extern "C" {
// Shows the message of a run-time error in the page, where the window was.
__attribute__((import_module("vendrola"), import_name("fault"))) void jsFault(const char *message,
                                                                              int length);
}

namespace {

web::Form *window = nullptr;

void showInPage(ui::RuntimeError kind, std::string_view where)
{
    const std::string message = ui::userMessage(kind, where);
    jsFault(message.data(), static_cast<int>(message.size()));
}

} // namespace

extern "C" {

// Builds the window, gives it its logic and raises Load; the page shows the
// window once this returns.
VENDROLA_EXPORT(vendrola_start) void start()
{
    if (window)
        return;
    ui::setRuntimeErrorPresenter(showInPage);
    // Both live as long as the page.
    window = new web::Form;
    new app::Vendrola(window->controls());
    window->load();
}

// One of the window's events, as web::Event numbers them.
VENDROLA_EXPORT(vendrola_event) void event(int kind, int argument)
{
    if (window && kind >= 0 && kind <= static_cast<int>(web::Event::Picture1PartPress))
        window->raise(static_cast<web::Event>(kind), argument);
}
}
