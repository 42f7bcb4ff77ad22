// Watches an area of a window until its pixels change, for tessaly-bench.sh: it takes the area as it is, prints
// "ready", and once the area shows anything else prints the wall-clock time it saw the change, in microseconds
// since the epoch (the clock of bash's EPOCHREALTIME). A screenshot tool costs tens of milliseconds a look, which
// would be timed with the program; one small XGetImage costs a fraction of a millisecond.
//
//   RowsShownWatch --window ID --area WIDTHxHEIGHT+X+Y [--timeout SECONDS]
//
// Exits 0 after the change, 1 when the window is gone or nothing changed in time, 2 on a wrong command line.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Area {
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
};

struct Options {
    Window window = None;
    Area area;
    double timeoutSeconds = 120;
};

[[noreturn]] void Fail(const char* message, int code) {
    std::fprintf(stderr, "RowsShownWatch: %s\n", message);
    std::exit(code);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--window") {
            options.window = static_cast<Window>(std::strtoul(value, nullptr, 0));
        } else if (name == "--area") {
            if (std::sscanf(value, "%ux%u+%d+%d", &options.area.width, &options.area.height, &options.area.x,
                            &options.area.y) != 4) {
                Fail("--area takes WIDTHxHEIGHT+X+Y", 2);
            }
        } else if (name == "--timeout") {
            options.timeoutSeconds = std::strtod(value, nullptr);
        } else {
            Fail("usage: RowsShownWatch --window ID --area WIDTHxHEIGHT+X+Y [--timeout SECONDS]", 2);
        }
    }
    if (options.window == None || options.area.width == 0 || options.area.height == 0) {
        Fail("usage: RowsShownWatch --window ID --area WIDTHxHEIGHT+X+Y [--timeout SECONDS]", 2);
    }
    return options;
}

// A BadMatch while the window is being remapped is not fatal: the next look tries again.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The area's pixels, empty when the window cannot be read.
std::vector<char> Pixels(Display* display, const Options& options) {
    XImage* image = XGetImage(display, options.window, options.area.x, options.area.y, options.area.width,
                              options.area.height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    std::vector<char> pixels(image->data, image->data + static_cast<size_t>(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        Fail("cannot open the display", 1);
    }
    XSetErrorHandler(IgnoreErrors);
    const std::vector<char> before = Pixels(display, options);
    if (before.empty()) {
        Fail("cannot read the window's area", 1);
    }
    std::puts("ready");
    std::fflush(stdout);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<char> now = Pixels(display, options);
        if (!now.empty() && now != before) {
            const auto seen = std::chrono::system_clock::now().time_since_epoch();
            std::printf("%lld\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(seen).count()));
            XCloseDisplay(display);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    XCloseDisplay(display);
    Fail("the area never changed", 1);
}
