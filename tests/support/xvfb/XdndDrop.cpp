// Drops files onto a window as a file manager would, for end-to-end tests: xdotool moves the pointer and
// types, but it cannot drag files. It is an XDND drag source that offers the files as "text/uri-list".
//
//   XdndDrop [--timeout SECONDS] --window ID [--at X Y] FILE...    X Y inside the window (default: its centre)
//   XdndDrop [--timeout SECONDS] --point X Y FILE...               X Y on the screen
//
// The pointer is first moved to the drop point, as it would be at the end of a real drag, and the drop goes to the
// window on top there, as a real drag's would: a window covered at that point (by a dialog, say) is not dropped
// onto. Exits 0 once the target has accepted the drop and said it finished; 1 with a message when there is no
// target there, the target is covered, refuses or does not answer in time (default 10 s); 2 on a wrong command
// line.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr long kXdndVersion = 5;

struct Options {
    Window window = None;
    bool atGiven = false;
    int x = 0;
    int y = 0;
    bool onScreen = false;
    double timeoutSeconds = 10;
    std::vector<std::string> files;
};

[[noreturn]] void Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "XdndDrop: %s\n", message.c_str());
    std::exit(code);
}

[[noreturn]] void Usage(const std::string& problem) {
    Fail(problem +
             "\nusage: XdndDrop [--timeout S] --window ID [--at X Y] FILE...\n"
             "       XdndDrop [--timeout S] --point X Y FILE...",
         2);
}

long ParseNumber(const char* text, const char* what) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    if (end == text || *end != '\0') {
        Usage(std::string("not a number for ") + what + ": " + text);
    }
    return value;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    auto next = [&](const char* what) -> const char* {
        if (i + 1 >= argc) {
            Usage(std::string(what) + " needs a value");
        }
        return argv[++i];
    };
    for (; i < argc && argv[i][0] == '-'; ++i) {
        const std::string option = argv[i];
        if (option == "--window") {
            options.window = static_cast<Window>(ParseNumber(next("--window"), "--window"));
        } else if (option == "--at" || option == "--point") {
            options.x = static_cast<int>(ParseNumber(next(argv[i]), argv[i]));
            options.y = static_cast<int>(ParseNumber(next(argv[i]), argv[i]));
            options.atGiven = option == "--at";
            options.onScreen = option == "--point";
        } else if (option == "--timeout") {
            options.timeoutSeconds = std::strtod(next("--timeout"), nullptr);
        } else if (option == "--") {
            ++i;
            break;
        } else {
            Usage("unknown option " + option);
        }
    }
    options.files.assign(argv + i, argv + argc);
    if ((options.window == None) == !options.onScreen) {
        Usage("give either --window or --point");
    }
    if (options.atGiven && options.window == None) {
        Usage("--at goes with --window");
    }
    if (options.files.empty()) {
        Usage("no files to drop");
    }
    return options;
}

// "file://" and the absolute path with every byte outside the unreserved set and "/" percent-encoded.
std::string FileUri(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
    std::string uri = "file://";
    for (const unsigned char c : absolute) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

std::string UriList(const std::vector<std::string>& files) {
    std::string list;
    for (const std::string& file : files) {
        list += FileUri(file) + "\r\n";
    }
    return list;
}

std::string lastXError;

int RecordXError(Display* display, XErrorEvent* error) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    lastXError = text;
    return 0;
}

struct Atoms {
    Atom aware, enter, position, status, leave, drop, finished, selection, actionCopy, uriList, targets;

    explicit Atoms(Display* display)
        : aware(XInternAtom(display, "XdndAware", False)),
          enter(XInternAtom(display, "XdndEnter", False)),
          position(XInternAtom(display, "XdndPosition", False)),
          status(XInternAtom(display, "XdndStatus", False)),
          leave(XInternAtom(display, "XdndLeave", False)),
          drop(XInternAtom(display, "XdndDrop", False)),
          finished(XInternAtom(display, "XdndFinished", False)),
          selection(XInternAtom(display, "XdndSelection", False)),
          actionCopy(XInternAtom(display, "XdndActionCopy", False)),
          uriList(XInternAtom(display, "text/uri-list", False)),
          targets(XInternAtom(display, "TARGETS", False)) {}
};

// The XDND version a window speaks, or nothing when it takes no drops.
std::optional<long> AwareVersion(Display* display, const Atoms& atoms, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int result = XGetWindowProperty(display, window, atoms.aware, 0, 1, False, XA_ATOM, &type, &format,
                                          &count, &after, &data);
    std::optional<long> version;
    if (result == Success && type == XA_ATOM && format == 32 && count == 1) {
        version = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr) {
        XFree(data);
    }
    return version;
}

// The outermost window at the screen point that takes drops, descending through frames a window manager adds.
Window AwareWindowAt(Display* display, const Atoms& atoms, int x, int y) {
    const Window root = DefaultRootWindow(display);
    Window window = root;
    for (;;) {
        int localX = 0, localY = 0;
        Window child = None;
        if (!XTranslateCoordinates(display, root, window, x, y, &localX, &localY, &child) || child == None) {
            return None;
        }
        window = child;
        if (AwareVersion(display, atoms, window)) {
            return window;
        }
    }
}

// Asks the server where the pointer is, which also waits until it has handled the warp before it.
bool PointerIsAt(Display* display, int rootX, int rootY) {
    Window rootReturn = None, child = None;
    int x = 0, y = 0, localX = 0, localY = 0;
    unsigned int buttons = 0;
    XQueryPointer(display, DefaultRootWindow(display), &rootReturn, &child, &x, &y, &localX, &localY, &buttons);
    return x == rootX && y == rootY;
}

// A server timestamp, got by touching a property of our own window: selections want one, not CurrentTime.
Time ServerTime(Display* display, Window window) {
    const Atom stamp = XInternAtom(display, "XdndDropTimestamp", False);
    XChangeProperty(display, window, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, window, PropertyChangeMask, &event);
    return event.xproperty.time;
}

class DragSource {
public:
    DragSource(Display* display, const Atoms& atoms, std::string uriList)
        : display_(display), atoms_(atoms), uriList_(std::move(uriList)) {
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        source_ = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, CopyFromParent,
                                InputOnly, CopyFromParent, CWEventMask, &attributes);
        time_ = ServerTime(display, source_);
        XSetSelectionOwner(display, atoms.selection, source_, time_);
        if (XGetSelectionOwner(display, atoms.selection) != source_) {
            Fail("cannot own the drag selection");
        }
    }

    // Runs the whole exchange with the target at the root point; returns a message when it did not finish.
    std::string Drop(Window target, long version, int rootX, int rootY, std::chrono::steady_clock::time_point end) {
        target_ = target;
        version_ = std::min(version, kXdndVersion);
        SendToTarget(atoms_.enter, {static_cast<long>(source_), version_ << 24, static_cast<long>(atoms_.uriList),
                                    None, None});
        SendToTarget(atoms_.position, {static_cast<long>(source_), 0, (rootX << 16) | (rootY & 0xFFFF),
                                       static_cast<long>(time_), static_cast<long>(atoms_.actionCopy)});
        if (!WaitFor(atoms_.status, end)) {
            return Abandon("the target did not answer the drag");
        }
        if ((statusFlags_ & 1) == 0) {
            return Abandon("the target refused the drop");
        }
        SendToTarget(atoms_.drop, {static_cast<long>(source_), 0, static_cast<long>(time_), 0, 0});
        if (!WaitFor(atoms_.finished, end)) {
            return "the target did not finish the drop in time";
        }
        if (version_ >= 5 && (finishedFlags_ & 1) == 0) {
            return "the target took the drop but did not accept it";
        }
        if (!served_) {
            return "the target finished without reading the files";
        }
        return {};
    }

private:
    void SendToTarget(Atom type, std::vector<long> data) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.display = display_;
        event.xclient.window = target_;
        event.xclient.message_type = type;
        event.xclient.format = 32;
        std::copy(data.begin(), data.end(), event.xclient.data.l);
        XSendEvent(display_, target_, False, NoEventMask, &event);
        XFlush(display_);
    }

    std::string Abandon(const std::string& why) {
        SendToTarget(atoms_.leave, {static_cast<long>(source_), 0, 0, 0, 0});
        return why;
    }

    // Handles events until a client message of the given type comes from the target, or the time is up.
    bool WaitFor(Atom type, std::chrono::steady_clock::time_point end) {
        while (true) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (Handle(event) == type) {
                    return true;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(left.count()));
        }
    }

    // Returns the type of a client message from the target, None for anything else.
    Atom Handle(const XEvent& event) {
        if (event.type == SelectionRequest) {
            Serve(event.xselectionrequest);
            return None;
        }
        if (event.type != ClientMessage || static_cast<Window>(event.xclient.data.l[0]) != target_) {
            return None;
        }
        if (event.xclient.message_type == atoms_.status) {
            statusFlags_ = event.xclient.data.l[1];
        } else if (event.xclient.message_type == atoms_.finished) {
            finishedFlags_ = event.xclient.data.l[1];
        }
        return event.xclient.message_type;
    }

    // Hands the URI list (or the list of what we offer) to the window that asks, as selections are answered.
    void Serve(const XSelectionRequestEvent& request) {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = display_;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        // Old clients leave the property out and mean the target's name.
        const Atom property = request.property != None ? request.property : request.target;
        reply.xselection.property = None;
        if (request.selection == atoms_.selection && request.target == atoms_.uriList) {
            XChangeProperty(display_, request.requestor, property, atoms_.uriList, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(uriList_.data()),
                            static_cast<int>(uriList_.size()));
            reply.xselection.property = property;
            served_ = true;
        } else if (request.selection == atoms_.selection && request.target == atoms_.targets) {
            const Atom offered[] = {atoms_.targets, atoms_.uriList};
            XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 2);
            reply.xselection.property = property;
        }
        XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
        XFlush(display_);
    }

    Display* display_;
    const Atoms& atoms_;
    std::string uriList_;
    Window source_ = None;
    Window target_ = None;
    Time time_ = CurrentTime;
    long version_ = kXdndVersion;
    long statusFlags_ = 0;
    long finishedFlags_ = 0;
    bool served_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        Fail("cannot open the X display");
    }
    XSetErrorHandler(RecordXError);
    const Atoms atoms(display);
    const Window root = DefaultRootWindow(display);

    int rootX = options.x, rootY = options.y;
    Window target = None;
    if (options.onScreen) {
        target = AwareWindowAt(display, atoms, rootX, rootY);
        if (target == None) {
            Fail("no window that takes drops at " + std::to_string(rootX) + "," + std::to_string(rootY));
        }
    } else {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, options.window, &attributes)) {
            Fail("no window " + std::to_string(options.window));
        }
        const int localX = options.atGiven ? options.x : attributes.width / 2;
        const int localY = options.atGiven ? options.y : attributes.height / 2;
        Window child = None;
        XTranslateCoordinates(display, options.window, root, localX, localY, &rootX, &rootY, &child);
        target = options.window;
    }
    const std::optional<long> version = AwareVersion(display, atoms, target);
    if (!version) {
        Fail("window " + std::to_string(target) + " does not take drops");
    }
    const std::string point = std::to_string(rootX) + "," + std::to_string(rootY);
    // A drag ends on whatever is on top under the pointer: a window covered there cannot be dropped onto.
    const Window shown = AwareWindowAt(display, atoms, rootX, rootY);
    if (shown != target) {
        Fail("window " + std::to_string(target) + " is covered at " + point + " by " +
             (shown == None ? std::string("a window that takes no drops") : "window " + std::to_string(shown)));
    }

    XWarpPointer(display, None, root, 0, 0, 0, 0, rootX, rootY);
    if (!PointerIsAt(display, rootX, rootY)) {
        Fail("the pointer did not go to " + point);
    }

    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long>(options.timeoutSeconds * 1000));
    DragSource source(display, atoms, UriList(options.files));
    const std::string problem = source.Drop(target, *version, rootX, rootY, end);
    XCloseDisplay(display);
    if (!problem.empty()) {
        Fail(problem + (lastXError.empty() ? "" : " (X error: " + lastXError + ")"));
    }
    return 0;
}
