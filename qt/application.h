#pragma once

// The toolkit's application for the program's window: started, or the
// process ends saying in one line why no window can open; run-time errors
// shown in a message box; the window's font and desktop entry set for the
// whole program.

#include "ui/runtime.h"

#include <QApplication>

namespace qt {

class Application : public QApplication
{
    Q_OBJECT
public:
    // Exits the process with kNoDisplayExitStatus where there is no display.
    Application(int &argc, char **argv);

    static constexpr int kNoDisplayExitStatus = ui::kNoWindowExitStatus;
};

} // namespace qt
