#include "qt/application.h"

#include "qt/form.h"
#include "ui/runtime.h"

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace qt {

namespace {

// Without a display Qt's platform plugin warns why ("could not connect to
// display :5"), then gives up with a fatal message and aborts. While the GUI
// starts, every message goes on to standard error as usual; the platform
// plugin's own warning is kept, and on the fatal message it is said in one
// line before the program leaves cleanly instead of dumping core. Other
// warnings, such as the one about a non-UTF-8 locale, are not the reason.
QtMessageHandler qtHandler = nullptr;
QString platformWarning;

void reportStartFailure(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        const QLatin1String category(context.category ? context.category : "");
        if (platformWarning.isEmpty() && category.startsWith(QLatin1String("qt.qpa.")) &&
            category != QLatin1String("qt.qpa.plugin"))
            platformWarning = message;
        return;
    }
    const QString reason = platformWarning.isEmpty() ? message : platformWarning;
    std::fprintf(stderr, "vendrola: cannot open the window: %s\n",
                 qUtf8Printable(reason.section(QLatin1Char('\n'), 0, 0)));
    std::fflush(stderr);
    std::_Exit(Application::kNoDisplayExitStatus);
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Called before the toolkit starts, as its application is made.
int &beforeStart(int &argc)
{
    if (!hasDisplay()) {
        std::fprintf(stderr, "vendrola: cannot open the window: no display (neither DISPLAY nor "
                             "WAYLAND_DISPLAY is set)\n");
        std::exit(Application::kNoDisplayExitStatus);
    }
    qtHandler = qInstallMessageHandler(reportStartFailure);
    return argc;
}

// A run-time error in a modal message box, in the user's language.
void showMessageBox(ui::RuntimeError kind, std::string_view where)
{
    QMessageBox::critical(nullptr, QStringLiteral("Vendrola"),
                          QString::fromStdString(ui::userMessage(kind, where)));
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(beforeStart(argc), argv)
{
    qInstallMessageHandler(qtHandler);
    ui::setRuntimeErrorPresenter(showMessageBox);
    setApplicationName(QStringLiteral("vendrola"));
    // Ties the window to its installed desktop entry and icon.
    setDesktopFileName(QStringLiteral("bg.vendrola.Vendrola"));
    // The whole program speaks in the window's font. Set before any widget
    // exists, no text is first laid out in the toolkit's default font.
    setFont(Form::windowFont());
}

} // namespace qt
