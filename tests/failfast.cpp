// Linked into every widget test program: a run-time error fails the running
// test at once, with its message in the test output, instead of leaving a
// modal message box that nobody will close.

#include "ui/runtime.h"

#include <QtGlobal>

namespace {

void failTheTest(ui::RuntimeError kind, std::string_view where)
{
    qFatal("%s", ui::logLine(kind, where).c_str());
}

const bool installed = (ui::setRuntimeErrorPresenter(failTheTest), true);

} // namespace
