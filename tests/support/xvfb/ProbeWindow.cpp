// A tiny window for proving the end-to-end harness: it shows two colours (one with the argument "blank"),
// reports on standard output what reaches it ("dpi N" as SDL reads the display's resolution, or "dpi none";
// "ready", "click X Y", "text TYPED" on Return) and ends on Return
// with the exit code given as its first argument. With the argument "drops" it also reports dropped files
// ("drop-begin", "drop PATH" each, "drop-complete X Y" with the pointer's place in the window).
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Report(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

bool blank = false;
bool reportDrops = false;

void Draw(SDL_Renderer* renderer, int width, int height) {
    SDL_SetRenderDrawColor(renderer, 200, 40, 40, 255);
    SDL_RenderClear(renderer);
    if (!blank) {
        SDL_SetRenderDrawColor(renderer, 40, 60, 200, 255);
        const SDL_Rect right{width / 2, 0, width - width / 2, height};
        SDL_RenderFillRect(renderer, &right);
    }
    SDL_RenderPresent(renderer);
}

// SDL wakes a waiting event loop with an event sent to its window from a connection of its own; one sent from
// another thread just as the loop ends and the window goes reaches no window, and Xlib's default handler would
// end the probe with 1 for it. Every other error is reported and ends the probe, as that handler does.
int OnXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    const int exitCode = argc > 1 ? std::atoi(argv[1]) : 0;
    blank = argc > 2 && std::string(argv[2]) == "blank";
    reportDrops = argc > 2 && std::string(argv[2]) == "drops";
    XSetErrorHandler(OnXError);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 2;
    }
    constexpr int kWidth = 320, kHeight = 240;
    SDL_Window* window = SDL_CreateWindow("OrvoXvfbProbe", 40, 40, kWidth, kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_StartTextInput();
    Draw(renderer, kWidth, kHeight);
    float dpi = 0;
    const bool known = SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0 && dpi > 0;
    Report(known ? "dpi " + std::to_string(std::lround(dpi)) : std::string("dpi none"));
    Report("ready");

    std::string typed;
    int result = 0;
    for (bool running = true; running;) {
        SDL_Event event;
        if (!SDL_WaitEvent(&event)) {
            break;
        }
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            Report("click " + std::to_string(event.button.x) + " " + std::to_string(event.button.y));
            break;
        case SDL_TEXTINPUT:
            typed += event.text.text;
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_RETURN) {
                Report("text " + typed);
                result = exitCode;
                running = false;
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                Draw(renderer, kWidth, kHeight);
            }
            break;
        case SDL_DROPBEGIN:
            if (reportDrops) {
                Report("drop-begin");
            }
            break;
        case SDL_DROPFILE:
            if (reportDrops) {
                Report(std::string("drop ") + event.drop.file);
            }
            SDL_free(event.drop.file);
            break;
        case SDL_DROPCOMPLETE:
            if (reportDrops) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                Report("drop-complete " + std::to_string(x) + " " + std::to_string(y));
            }
            break;
        case SDL_QUIT:
            running = false;
            break;
        default:
            break;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}
