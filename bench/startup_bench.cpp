// Start-up, measured from outside the process: from starting it until its
// window is mapped (MapNotify) and until the whole window has been painted
// (Damage events covering every pixel), and its peak resident memory then.
// Programs are run in turn, interleaved, on the X server in DISPLAY, which
// should have no window manager. A program may be a command with arguments,
// separated by blanks ("wine /path/vendrola.exe").
//
//   startup_bench RUNS NAME=PROGRAM [NAME=PROGRAM ...]

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

// Each spawned program gets this process's environment, so it opens its window on the same DISPLAY
// that the bench watches.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// One run of one program, in milliseconds from just before the spawn.
struct Sample
{
    double mappedMs = 0;
    double paintedMs = 0;
    // The VmHWM figure, read at the moment the window became fully painted.
    long peakKiB = 0;
};

// VmHWM in /proc/PID/status is the peak resident set, in kB. The function returns 0 if the file
// cannot be read or has no such line, for example when the process has already exited. Each line's
// first word is read as a key, and the rest of the line is skipped.
long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long value = 0;
            status >> value;
            return value;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

// Pixels of a window painted so far.
class Coverage
{
public:
    // There is one flag per pixel, all clear at the start, plus a count of the distinct pixels
    // painted so far.
    Coverage(int width, int height)
        : width_(width), height_(height), painted_(std::size_t(width) * height)
    {
    }
    void add(int x, int y, int w, int h)
    {
        // Each rectangle is clipped to the window, and a pixel counts once however often it is
        // damaged. For example, a 4x3 window given add(2, 1, 5, 5) marks columns 2..3 of rows
        // 1..2, which is 4 new pixels.
        for (int row = std::max(0, y); row < std::min(height_, y + h); ++row)
            for (int col = std::max(0, x); col < std::min(width_, x + w); ++col)
                if (!painted_[std::size_t(row) * width_ + col]) {
                    painted_[std::size_t(row) * width_ + col] = true;
                    ++count_;
                }
    }
    bool complete() const { return count_ == painted_.size(); }

private:
    int width_, height_;
    std::vector<bool> painted_;
    std::size_t count_ = 0;
};

// The function spawns one program and follows the X events until its first real top-level window
// is mapped and every pixel of it has been damaged. It fills sample and returns true only in that
// case. The program is terminated whichever way the loop ends.
bool measure(xcb_connection_t *x, xcb_window_t root, uint8_t damageEvent, const char *program,
             Sample &sample)
{
    std::vector<std::string> words;
    // Each test first appends an empty word, so the failed read at the end leaves one empty word
    // behind, which is then dropped. For example, "wine /x.exe" gives "wine", "/x.exe", "".
    for (std::istringstream command(program); command >> words.emplace_back();)
        ;
    words.pop_back();
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // The clock starts before the spawn, so the cost of process creation counts toward both times.
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;

    // Children of the root are learned from CreateNotify, and their sizes are updated by
    // ConfigureNotify until the window is shown.
    std::map<xcb_window_t, std::pair<int, int>> created; // top-level windows and sizes
    xcb_window_t shown = XCB_NONE;
    std::unique_ptr<Coverage> coverage;
    bool done = false;
    while (!done) {
        // This blocks for the next event. A null event means the connection failed, and then
        // measure returns false.
        xcb_generic_event_t *event = xcb_wait_for_event(x);
        if (!event)
            break;
        const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // The high bit marks events sent with SendEvent. It is masked off so those events match
        // their type too.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            auto *e = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (e->parent == root) {
                created[e->window] = {e->width, e->height};
                // A damage object is made as soon as a window exists. Raw rectangles report each
                // drawing operation separately, and the flush sends the request before the program
                // can draw.
                const xcb_damage_damage_t damage = xcb_generate_id(x);
                xcb_damage_create(x, damage, e->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(x);
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            auto *e = reinterpret_cast<xcb_configure_notify_event_t *>(event);
            // Once the window is shown its size is frozen, because the Coverage grid was sized
            // from it.
            if (created.count(e->window) && e->window != shown)
                created[e->window] = {e->width, e->height};
        } else if (type == XCB_MAP_NOTIFY) {
            // The program's window, not one of the single pixels that Wine
            // maps for its own purposes.
            auto *e = reinterpret_cast<xcb_map_notify_event_t *>(event);
            // The first mapped top-level window wins, provided it is not override-redirect (such
            // as a menu or tooltip) and is larger than a single pixel.
            if (shown == XCB_NONE && created.count(e->window) && !e->override_redirect &&
                created[e->window].first * created[e->window].second > 1) {
                shown = e->window;
                sample.mappedMs = ms;
                coverage = std::make_unique<Coverage>(created[shown].first, created[shown].second);
            }
        } else if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
            auto *e = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            // Damage to other windows, and any damage before the window was mapped, is ignored.
            if (coverage && e->drawable == shown) {
                coverage->add(e->area.x, e->area.y, e->area.width, e->area.height);
                if (coverage->complete()) {
                    sample.paintedMs = ms;
                    // The peak is read while the process is still alive, before it is killed.
                    sample.peakKiB = peakResidentKiB(pid);
                    done = true;
                }
            }
        }
        std::free(event);
    }
    // The process is killed and reaped in every case, so the next run starts with no leftover
    // process.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return done;
}

// The argument is taken by value so sorting leaves the caller's vector alone. For example, {3, 1,
// 2} gives 2, and {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS NAME=PROGRAM [NAME=PROGRAM ...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<std::pair<std::string, std::string>> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // The name is the text before the first '=' and the program is the text after it. Without
        // an '=', npos + 1 wraps to 0, so both name and program are the whole argument.
        programs.emplace_back(arg.substr(0, arg.find('=')), arg.substr(arg.find('=') + 1));
    }

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup_bench: cannot connect to the X server\n");
        return 1;
    }
    // DAMAGE must be present; its first_event is the base for its event codes.
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "startup_bench: the X server has no DAMAGE extension\n");
        return 1;
    }
    // The version query has to come before any other DAMAGE request. Its reply is only freed.
    std::free(xcb_damage_query_version_reply(
        x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // SubstructureNotify on the root delivers Create, Configure and Map notifications for every
    // top-level window. With no window manager, a map request leads straight to MapNotify.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    std::map<std::string, std::vector<Sample>> samples;
    // Each run goes through every program in turn, so slow drift in the machine falls on all of
    // them alike.
    for (int run = 0; run < runs; ++run) {
        for (const auto &[name, program] : programs) {
            Sample sample;
            // One failed run stops the whole bench with status 1.
            if (!measure(x, root, damage->first_event, program.c_str(), sample)) {
                std::fprintf(stderr, "startup_bench: %s did not show a painted window\n",
                             name.c_str());
                return 1;
            }
            samples[name].push_back(sample);
        }
    }

    std::printf("%-10s %5s %12s %14s %14s\n", "program", "runs", "mapped (ms)", "painted (ms)",
                "peak RSS (KiB)");
    std::map<std::string, Sample> medians;
    for (const auto &[name, program] : programs) {
        std::vector<double> mapped, painted, peak;
        for (const Sample &s : samples[name]) {
            mapped.push_back(s.mappedMs);
            painted.push_back(s.paintedMs);
            peak.push_back(static_cast<double>(s.peakKiB));
        }
        // Each column's median is taken on its own, so one row can combine figures from different
        // runs.
        medians[name] = {median(mapped), median(painted), static_cast<long>(median(peak))};
        std::printf("%-10s %5d %12.1f %14.1f %14ld\n", name.c_str(), runs, medians[name].mappedMs,
                    medians[name].paintedMs, medians[name].peakKiB);
    }
    // The first program is the reference. A ratio above 1 means it took longer, and the memory
    // difference is signed.
    const Sample &first = medians[programs[0].first];
    for (std::size_t i = 1; i < programs.size(); ++i) {
        const Sample &other = medians[programs[i].first];
        std::printf("%s / %s: mapped %.2fx, painted %.2fx, peak memory %+ld KiB\n",
                    programs[0].first.c_str(), programs[i].first.c_str(),
                    first.mappedMs / other.mappedMs, first.paintedMs / other.paintedMs,
                    first.peakKiB - other.peakKiB);
    }
    xcb_disconnect(x);
    return 0;
}
