/*
 * Runs a private Xvfb display with openbox on it, and drives windows there with outside tools:
 * xdotool, wmctrl, xwininfo and ImageMagick's import. XSession starts the server and then the
 * window manager in its constructor, and sets error() if either fails. Every tool it runs gets
 * environment(), which points DISPLAY at that server. ProgramWindow starts the program in that
 * environment, finds its visible window by process id and name, and waits for its first paint. Its
 * geometry() asks xwininfo afresh on each call, and click(), capture() and moveTo() all rely on
 * it; the session must outlive each ProgramWindow, which keeps only a reference to it.
 */
#include "xsession.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cmath>

int waitMs(int milliseconds)
{
    // VENDROLA_WAIT_SCALE is read once; an unset, zero or negative value counts as 1, so
    // waitMs(10000) is 10 s by default and 30 s with a scale of 3.
    static const int scale = std::max(1, qEnvironmentVariableIntValue("VENDROLA_WAIT_SCALE"));
    return milliseconds * scale;
}

namespace {

const int kStartTimeoutMs = waitMs(10000);
// A browser with a fresh profile can take long to show a page on a busy
// machine; the waits end as soon as the window is there. waitFor() scales
// the unscaled one itself.
constexpr int kFirstPaintMs = 30000;
// The window search uses this scaled limit; waitFor() is given the unscaled kFirstPaintMs because
// it applies waitMs() itself, so the scale is not applied twice.
const int kFirstPaintTimeoutMs = waitMs(kFirstPaintMs);

} // namespace

XSession::XSession(double scale)
{
    // The size is rounded up so that a fractional scale still fits; at 1.5 the screen is 1920x1536
    // at 24 bits.
    const QString screen = QStringLiteral("%1x%2x24")
                               .arg(static_cast<int>(std::ceil(1280 * scale)))
                               .arg(static_cast<int>(std::ceil(1024 * scale)));
    // Xvfb writes the display number it chose to the descriptor given.
    server_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", screen, "-dpi", "96",
                                           "-nolisten", "tcp", "-noreset"});
    if (!server_.waitForStarted() || !server_.waitForReadyRead(kStartTimeoutMs)) {
        error_ = QStringLiteral("Xvfb did not start: %1").arg(server_.errorString());
        return;
    }
    // The number Xvfb writes, such as "1", becomes ":1"; environment() depends on it, so no tool
    // may run before this line.
    display_ = QStringLiteral(":") + QString::fromLatin1(server_.readLine()).trimmed();

    windowManager_.setProcessEnvironment(environment());
    windowManager_.start(QStringLiteral("openbox"), {});
    QElapsedTimer clock;
    clock.start();
    int status = 1;
    // Polls every 50 ms until wmctrl -m exits with status 0.
    while (clock.elapsed() < kStartTimeoutMs) {
        run(QStringLiteral("wmctrl"), {"-m"}, &status);
        if (status == 0)
            return;
        QThread::msleep(50);
    }
    error_ = QStringLiteral("the window manager did not start");
}

XSession::~XSession()
{
    // The window manager stops first, while the server it runs on is still there.
    for (QProcess *process : {&windowManager_, &server_}) {
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
        process->waitForFinished(1000);
    }
}

QProcessEnvironment XSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The Wayland and Qt platform and scale variables are dropped, so programs use this X display
    // with no scale carried over from the test's own environment.
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

QString XSession::run(const QString &program, const QStringList &arguments, int *exitCode) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(program, arguments);
    tool.waitForFinished(kStartTimeoutMs);
    if (exitCode)
        *exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

QImage XSession::screenshot() const
{
    QProcess import;
    import.setProcessEnvironment(environment());
    import.start(QStringLiteral("import"), {"-window", "root", "png:-"});
    import.waitForFinished(kStartTimeoutMs);
    return QImage::fromData(import.readAllStandardOutput(), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

// A screenshot is always taken at least once, even with a zero limit, with 30 ms between tries.
bool XSession::waitFor(const std::function<bool(const QImage &)> &check, int milliseconds) const
{
    QElapsedTimer clock;
    clock.start();
    do {
        if (check(screenshot()))
            return true;
        QThread::msleep(30);
    } while (clock.elapsed() < waitMs(milliseconds));
    return false;
}

ProgramWindow::ProgramWindow(const XSession &session, const QStringList &command,
                             const QProcessEnvironment &extra)
    : session_(session)
{
    // Variables in extra override the session's variables of the same name.
    QProcessEnvironment env = session.environment();
    for (const QString &name : extra.keys())
        env.insert(name, extra.value(name));
    process_.setProcessEnvironment(env);
    // command must hold at least the program's name.
    process_.start(command.first(), command.mid(1));
    // If the program does not start, window_ stays empty and isUp() reports false.
    if (!process_.waitForStarted())
        return;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kFirstPaintTimeoutMs) {
        const QString found =
            session_.run(QStringLiteral("xdotool"),
                         {"search", "--all", "--onlyvisible", "--pid",
                          QString::number(process_.processId()), "--name", "vendrola"});
        if (!found.trimmed().isEmpty()) {
            // Of the ids found, one per output line, only the first is used.
            window_ = found.split('\n').first().trimmed();
            // Let the first paint reach the screen (a page loads first).
            session_.waitFor(
                [this](const QImage &screen) {
                    // A null capture means the geometry could not be read yet; the constructor
                    // returns whether or not the colour ever shows.
                    return !capture(screen).isNull() &&
                           capture(screen).pixel(2, 2) == qRgb(0xC0, 0xC0, 0xFF);
                },
                kFirstPaintMs);
            return;
        }
        QThread::msleep(50);
    }
}

ProgramWindow::~ProgramWindow()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

bool ProgramWindow::isGone() const
{
    int status = 0;
    // A non-zero exit from xwininfo is read as the id no longer naming a window.
    session_.run(QStringLiteral("xwininfo"), {"-id", window_}, &status);
    return status != 0;
}

QRect ProgramWindow::geometry() const
{
    // xwininfo, not xdotool: under a reparenting window manager xdotool
    // counts the frame's offset twice.
    const QString info = session_.run(QStringLiteral("xwininfo"), {"-id", window_});
    QRect rect;
    for (const QString &line : info.split('\n')) {
        const QString text = line.trimmed();
        // Takes the number after the first colon; a line without one gives 0 and matches none of
        // the prefixes below.
        const int value = text.section(':', 1).trimmed().toInt();
        if (text.startsWith("Absolute upper-left X:"))
            rect.moveLeft(value);
        else if (text.startsWith("Absolute upper-left Y:"))
            rect.moveTop(value);
        else if (text.startsWith("Width:"))
            rect.setWidth(value);
        else if (text.startsWith("Height:"))
            rect.setHeight(value);
    }
    return rect;
}

void ProgramWindow::click(QPoint clientPoint) const
{
    // geometry() is read again for each click, so a window that has moved is still clicked in the
    // right place.
    const QPoint at = geometry().topLeft() + clientPoint;
    session_.run(QStringLiteral("xdotool"),
                 {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

void ProgramWindow::key(const QString &keys) const
{
    session_.run(QStringLiteral("xdotool"),
                 QStringList{"key", "--delay", "20"} + keys.split(' ', Qt::SkipEmptyParts));
}

bool ProgramWindow::moveTo(QPoint clientTopLeft) const
{
    // Asked of the window manager. Most windows have it place their client
    // area there; a window of north-west gravity (Firefox's) has it place
    // its frame there, and is asked once more, offset by as much as the
    // frame moved its client area.
    const auto ask = [this](QPoint at) {
        session_.run(
            QStringLiteral("wmctrl"),
            {"-i", "-r", window_, "-e", QStringLiteral("0,%1,%2,-1,-1").arg(at.x()).arg(at.y())});
    };
    ask(clientTopLeft);
    bool askedAgain = false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kStartTimeoutMs) {
        const QPoint at = geometry().topLeft();
        if (at == clientTopLeft)
            return true;
        if (!askedAgain && clock.elapsed() > 1000) {
            // For example, when (100,100) is asked for and the client lands at (105,130), the
            // window is asked for (95,70), which brings its client onto (100,100).
            ask(clientTopLeft + clientTopLeft - at);
            askedAgain = true;
        }
        QThread::msleep(30);
    }
    return false;
}
