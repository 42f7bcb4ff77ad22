// The least a program of ours must do before the user sees a window: open it, draw one frame with cairo into
// an image surface, upload that to an SDL texture and present it. startup-bench.sh times it against the
// framework's shell to show what the framework adds.
//
// BareWindowBench [WIDTH HEIGHT] [--stay]
// Prints "first frame" once the frame is presented, then ends, or with --stay waits until the window is closed
// or the process is asked to end (for measuring the CPU time of an idle window).
#include <SDL.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Options {
    int width = 800;
    int height = 600;
    bool stay = false;
};

Options ReadOptions(int argc, char** argv) {
    Options options;
    int sizes = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stay") == 0) {
            options.stay = true;
        } else if (sizes < 2) {
            const int value = std::atoi(argv[i]);
            (sizes++ == 0 ? options.width : options.height) = value > 0 ? value : 1;
        }
    }
    return options;
}

// A frame of the kind a skinned window shows: a gradient background, a panel and a line of text.
void DrawFrame(cairo_t* cr, int width, int height) {
    cairo_pattern_t* background = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(background, 0, 0.20, 0.22, 0.26);
    cairo_pattern_add_color_stop_rgb(background, 1, 0.08, 0.09, 0.11);
    cairo_set_source(cr, background);
    cairo_paint(cr);
    cairo_pattern_destroy(background);

    cairo_set_source_rgb(cr, 0.85, 0.86, 0.88);
    cairo_rectangle(cr, 16, 48, width - 32, height - 96);
    cairo_fill(cr);

    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, 16, 30);
    cairo_show_text(cr, "Drop audio files here");
}

bool PresentFirstFrame(SDL_Renderer* renderer, const Options& options) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, options.width, options.height);
    cairo_t* cr = cairo_create(surface);
    DrawFrame(cr, options.width, options.height);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             options.width, options.height);
    const bool ok = texture != nullptr &&
                    SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface),
                                      cairo_image_surface_get_stride(surface)) == 0 &&
                    SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0;
    if (ok) {
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    cairo_surface_destroy(surface);
    return ok;
}

void WaitUntilClosed() {
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) {
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv);
    // Present the way the framework's window does (software renderer, no accelerated framebuffer), so the two
    // programs differ only in what the framework adds.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("BareWindowBench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          options.width, options.height, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr || !PresentFirstFrame(renderer, options)) {
        std::fprintf(stderr, "cannot show the window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    std::printf("first frame\n");
    std::fflush(stdout);
    if (options.stay) {
        WaitUntilClosed();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
