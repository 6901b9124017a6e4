// The built program running natively on Wayland: a headless sway of its own
// (sway runs only as an unprivileged user, so it runs as nobody, in a private
// runtime directory), worked with a virtual keyboard (wtype) and checked on
// screenshots (grim). A smoke test at output scales 1 and 2; the X11 tests
// cover the behaviour in depth.

#include "app/vendrola.h"
#include "qt/form.h"
#include "qt/look.h"
#include "ui/layout.h"
#include "ui/twips.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

#include <pwd.h>
#include <unistd.h>

using ui::layout::Array;

namespace {

// Waits for the program and the compositor; longer where the build is slow by
// design (the sanitizers', VENDROLA_WAIT_SCALE).
const int kTimeoutMs = 10000 * std::max(1, qEnvironmentVariableIntValue("VENDROLA_WAIT_SCALE"));
// This is the app id that sway's tree must report for the program's window.
constexpr const char *kAppId = "bg.vendrola.Vendrola";

// Looks up the control of this array and index in the layout table and converts it with
// qt::pixelRect.
QRect controlRect(Array array, int index = 0)
{
    for (const ui::layout::Control &c : ui::layout::controls())
        if (c.array == array && c.index == index)
            return qt::pixelRect(c);
    // qFatal ends the run when the array and index match no control in the layout.
    qFatal("no such control");
}

class SwaySession
{
public:
    // Each failure sets error_ and returns early; initTestCase checks error() before any test row
    // runs.
    SwaySession()
    {
        // sway runs as nobody, so the private runtime directory must belong to nobody before sway
        // can create its sockets there.
        const passwd *nobody = getpwnam("nobody");
        if (!nobody || !runtime_.isValid() ||
            chown(qPrintable(runtime_.path()), nobody->pw_uid, nobody->pw_gid) != 0) {
            error_ = QStringLiteral("cannot make a runtime directory for nobody");
            return;
        }
        QFile config(runtime_.filePath(QStringLiteral("config")));
        if (!config.open(QIODevice::WriteOnly) ||
            config.write("xwayland disable\noutput HEADLESS-1 resolution 1024x768 scale 1\n") < 0) {
            error_ = QStringLiteral("cannot write the configuration");
            return;
        }
        config.close();
        // The environment is built from nothing rather than from the system's, so none of the
        // test's own session variables reach sway.
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), runtime_.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        // The headless backend, no input devices and the pixman software renderer let sway run
        // with no real screen or input.
        env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        sway_.setProcessEnvironment(env);
        sway_.setStandardOutputFile(QProcess::nullDevice());
        sway_.setStandardErrorFile(QProcess::nullDevice());
        // setpriv drops to nobody and nogroup with no supplementary groups before it starts sway.
        sway_.start(QStringLiteral("setpriv"),
                    {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "sway", "--config",
                     config.fileName()});
        QElapsedTimer clock;
        clock.start();
        // Polls every 50 ms until both the display socket and the IPC socket exist, sway exits, or
        // the time limit passes.
        while (clock.elapsed() < kTimeoutMs && sway_.state() != QProcess::NotRunning) {
            const QDir dir(runtime_.path());
            const QStringList sockets = dir.entryList({"wayland-*"}, QDir::System);
            const QStringList ipc = dir.entryList({"sway-ipc.*.sock"}, QDir::System);
            // Keeps only the bare socket names, such as wayland-1, and drops the wayland-1.lock
            // files that the glob also matches.
            const QStringList display = sockets.filter(QRegularExpression("^wayland-\\d+$"));
            if (!display.isEmpty() && !ipc.isEmpty()) {
                env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
                env_.insert(QStringLiteral("WAYLAND_DISPLAY"), display.first());
                env_.insert(QStringLiteral("SWAYSOCK"), dir.filePath(ipc.first()));
                // A keyboard that stays for the whole session, so that the
                // program has one from the start; each wtype call types on it.
                keyboard_.setProcessEnvironment(environment());
                // -s 3600000 keeps wtype sleeping for an hour, which holds the virtual keyboard
                // open for the session.
                keyboard_.start(QStringLiteral("wtype"), {"-s", "3600000"});
                // If wtype fails to start, the loop tries again on its next pass.
                if (keyboard_.waitForStarted())
                    return;
            }
            QThread::msleep(50);
        }
        error_ = QStringLiteral("sway did not start");
    }

    ~SwaySession()
    {
        // The keyboard stops first, while its compositor is still running; each process gets 3 s
        // after terminate() before it is killed.
        for (QProcess *process : {&keyboard_, &sway_}) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(1000);
        }
    }

    const QString &error() const { return error_; }

    QProcessEnvironment environment() const
    {
        // QT_SCALE_FACTOR and QT_QPA_PLATFORM are dropped so that only the session's Wayland
        // variables and the output's scale steer the program.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "QT_SCALE_FACTOR", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        for (const QString &name : env_.keys())
            env.insert(name, env_.value(name));
        return env;
    }

    QByteArray run(const QString &program, const QStringList &arguments) const
    {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(program, arguments);
        tool.waitForFinished(kTimeoutMs);
        return tool.readAllStandardOutput();
    }

    void setScale(int scale) const
    {
        // The resolution grows with the scale, so the logical desktop stays 1024x768; at scale 2
        // the output is 2048x1536 device pixels.
        run(QStringLiteral("swaymsg"), {"output", "HEADLESS-1", "resolution",
                                        QStringLiteral("%1x%2").arg(1024 * scale).arg(768 * scale),
                                        "scale", QString::number(scale)});
    }

    QImage screenshot() const
    {
        // Converting to RGB32 makes pixel() directly comparable with qRgb values.
        return QImage::fromData(run(QStringLiteral("grim"), {"-t", "png", "-"}), "PNG")
            .convertToFormat(QImage::Format_RGB32);
    }

    // The program's window: its app id and its client area in logical pixels.
    QJsonObject window() const
    {
        // Searches sway's tree depth first, tiled children before floating ones, and returns the
        // first node with a non-null app_id; an empty object means no window yet.
        const QJsonObject tree =
            QJsonDocument::fromJson(run(QStringLiteral("swaymsg"), {"-t", "get_tree"})).object();
        std::function<QJsonObject(const QJsonObject &)> find = [&](const QJsonObject &node) {
            if (node.contains(QStringLiteral("app_id")) && !node.value("app_id").isNull())
                return node;
            for (const char *key : {"nodes", "floating_nodes"})
                for (const QJsonValue &child : node.value(QLatin1String(key)).toArray())
                    if (const QJsonObject found = find(child.toObject()); !found.isEmpty())
                        return found;
            return QJsonObject();
        };
        return find(tree);
    }

    void keys(const QString &names) const
    {
        for (const QString &name : names.split(' ', Qt::SkipEmptyParts)) {
            run(QStringLiteral("wtype"), {"-k", name});
            QThread::msleep(30);
        }
    }

private:
    QTemporaryDir runtime_;
    QProcess sway_;
    QProcess keyboard_;
    QProcessEnvironment env_;
    QString error_;
};

QRect clientArea(const QJsonObject &window)
{
    const auto rect = [](const QJsonValue &value) {
        const QJsonObject r = value.toObject();
        return QRect(r["x"].toInt(), r["y"].toInt(), r["width"].toInt(), r["height"].toInt());
    };
    const QRect outer = rect(window["rect"]);
    // window_rect is taken relative to the container's rect; for example, a container at (100,50)
    // with window_rect at (0,20) gives a client area starting at (100,70).
    return rect(window["window_rect"]).translated(outer.topLeft());
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void drawsTheChartFromTheKeyboard_data();
    void drawsTheChartFromTheKeyboard();

private:
    std::unique_ptr<SwaySession> session_;
};

void TestWayland::initTestCase()
{
    // A single compositor serves both rows; each row only changes the output's scale.
    session_ = std::make_unique<SwaySession>();
    QVERIFY2(session_->error().isEmpty(), qPrintable(session_->error()));
}

void TestWayland::cleanupTestCase()
{
    session_.reset();
}

void TestWayland::drawsTheChartFromTheKeyboard_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestWayland::drawsTheChartFromTheKeyboard()
{
    QFETCH(int, scale);
    // The scale is set before the program starts, so the program opens on an output of the row's
    // scale.
    session_->setScale(scale);
    QProcess program;
    program.setProcessEnvironment(session_->environment());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(VENDROLA_PATH), {});
    // The guard kills the program on every way out of the test, including a failed QCOMPARE.
    const auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished(3000);
    });

    // The window appears under its desktop entry's id, at its designed size.
    QJsonObject window;
    QElapsedTimer clock;
    clock.start();
    while (window.isEmpty() && clock.elapsed() < kTimeoutMs) {
        QThread::msleep(50);
        window = session_->window();
    }
    QCOMPARE(window.value("app_id").toString(), QString(kAppId));

    // On the screen every logical pixel is scale device pixels. The window
    // may still be placed after it appears, so its place is read again until
    // its first paint shows there.
    QRect client;
    // Maps a logical client point to device pixels on the screenshot; at scale 2, a client at
    // (10,20) and the point (2,2) give (24,44).
    const auto at = [&](QPoint logical) { return (client.topLeft() + logical) * scale; };
    QImage shot;
    // Each try reads the client area and a new screenshot together, so check() always sees a
    // matching pair; the wait returns false after kTimeoutMs.
    const auto waitFor = [&](const std::function<bool()> &check) {
        QElapsedTimer wait;
        wait.start();
        do {
            client = clientArea(session_->window());
            shot = session_->screenshot();
            if (check())
                return true;
            QThread::msleep(50);
        } while (wait.elapsed() < kTimeoutMs);
        return false;
    };
    QVERIFY(waitFor([&] { return shot.pixel(at({2, 2})) == qRgb(0xC0, 0xC0, 0xFF); }));
    // The client size is in logical pixels, so it is the same at both scales.
    QCOMPARE(client.size(), QSize(609, 367));
    for (int b = 0; b < 8; ++b) {
        const QRect face = controlRect(Array::Command1, b);
        // Three logical pixels into each button's face, at mid height, must show that button's
        // palette colour.
        QCOMPARE(shot.pixel(at({face.left() + 3, face.center().y()})),
                 qt::toQColor(app::kPalette[b]).rgb());
    }

    // Two colours by Space, then on to "Изведи" and press it.
    session_->keys("space space Tab Tab Tab Tab Tab Tab Tab Tab Return");
    const QRect picture = controlRect(Array::Picture1);
    const QPoint origin = at(picture.topLeft());
    const int border = 2 * scale;
    // This is the lowest device-pixel row inside the frame, where the bars are looked for.
    const int bottom = origin.y() + picture.height() * scale - border - 1;
    const auto barColumn = [&](int month, int series) {
        // Each month is 540 twips wide, and series s sits 60·(s+1) twips into it; month 11, series
        // 0 is 5940 + 60 = 6000 twips, converted at the output's scale.
        return origin.x() + border +
               ui::twipsToDevicePixels(540 * month + 60 * (series + 1), scale);
    };
    const QRgb red = qt::toQColor(app::kPalette[0]).rgb();
    // The last month's first bar turning red shows that the keys were handled and the chart was
    // drawn.
    QVERIFY(waitFor([&] { return shot.pixel(barColumn(11, 0), bottom) == red; }));
    const QRgb background = qt::designedPalette().color(QPalette::Window).rgb();
    for (int month : {0, 6, 11}) {
        // Three device pixels wide at any scale.
        const int x = barColumn(month, 0);
        for (int dx : {-1, 0, 1})
            QCOMPARE(shot.pixel(x + dx, bottom), red);
        // Background two pixels to either side, with red at -1, 0 and +1, means the bar is exactly
        // three device pixels wide.
        QCOMPARE(shot.pixel(x - 2, bottom), background);
        QCOMPARE(shot.pixel(x + 2, bottom), background);
        QCOMPARE(shot.pixel(barColumn(month, 2), bottom), qRgb(0, 0, 0)); // no colour: black
    }

    // The frame is painted to its last device pixel: a sunken panel whose
    // rings hold only the frame's colours, nothing of what lies behind.
    const QPalette look = qt::designedPalette();
    const QList<QRgb> frame = {look.color(QPalette::Dark).rgb(), look.color(QPalette::Shadow).rgb(),
                               look.color(QPalette::Light).rgb(),
                               look.color(QPalette::Midlight).rgb()};
    const int width = picture.width() * scale, height = picture.height() * scale;
    for (int d = 0; d < border; ++d) {
        // Samples every seventh pixel along each ring on all four sides; every sample must be one
        // of the four frame colours.
        for (int x = d; x < width - d; x += 7) {
            QVERIFY(frame.contains(shot.pixel(origin.x() + x, origin.y() + d)));
            QVERIFY(frame.contains(shot.pixel(origin.x() + x, origin.y() + height - 1 - d)));
        }
        for (int y = d; y < height - d; y += 7) {
            QVERIFY(frame.contains(shot.pixel(origin.x() + d, origin.y() + y)));
            QVERIFY(frame.contains(shot.pixel(origin.x() + width - 1 - d, origin.y() + y)));
        }
    }
    // The first pixel inside the frame shows the background, so the frame is no wider than border.
    QCOMPARE(shot.pixel(origin.x() + border, origin.y() + border), background);
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
