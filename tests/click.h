#pragma once

// Helpers of the widget tests: the program's window as a person finds it,
// and a click as a person gives it.

#include "app/vendrola.h"
#include "qt/form.h"

#include <QApplication>
#include <QTest>

// A left click in the middle of a widget.
inline void click(QWidget &widget)
{
    QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
}

// The program's window with its logic, shown and active.
struct Window
{
    Window()
    {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            qFatal("window not active");
    }
    qt::Form form;
    app::Vendrola window{form.controls()};
};
