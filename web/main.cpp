// Vendrola in a web page: the logic with its window as the browser's own
// elements. The page script instantiates the program, calls vendrola_start
// once and then reports each of the window's events with the functions below.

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
    window->controls().raiseLoad();
}

// A click on element index of an array, as make() numbered the array.
VENDROLA_EXPORT(vendrola_click) void click(int array, int index)
{
    if (window && array >= 0 && array <= static_cast<int>(ui::layout::Array::Text1))
        window->controls().raiseClick(static_cast<ui::layout::Array>(array), index);
}

// One of the chart's keys, by its place in the names keys() gave.
VENDROLA_EXPORT(vendrola_key) void key(int key)
{
    if (window)
        window->pressKey(key);
}

// A screen reader's press on one of the chart's parts.
VENDROLA_EXPORT(vendrola_part) void part(int part)
{
    if (window)
        window->controls().raisePartPress(part);
}

// The chart's canvas measures width x height device pixels: painted whole.
VENDROLA_EXPORT(vendrola_paint) void paint(int width, int height, int focused)
{
    if (window)
        window->paintPicture(width, height, focused != 0);
}
}
