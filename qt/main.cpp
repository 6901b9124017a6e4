// Vendrola on the desktop: the logic with its window as Qt widgets.

#include "app/vendrola.h"
#include "qt/application.h"
#include "qt/form.h"

int main(int argc, char *argv[])
{
    qt::Application application(argc, argv);
    qt::Form window;
    app::Vendrola vendrola(window.controls());
    window.show();
    return qt::Application::exec();
}
