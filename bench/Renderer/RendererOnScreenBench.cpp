// Times the full repaint of one window-sized frame of a typical skin's work (SkinFrame.h) on screen, through
// the OpenGL renderer into an SDL window with an OpenGL context, and through the 2D renderer into a native
// window that presents it as every program's window does (its back buffer, an SDL texture). Each pass draws
// the whole frame and presents it; OpenGL is made to finish before the clock stops, so that queued work is
// not counted as done. Frames of the two kinds take turns; the median frame time of each is printed. Run it
// on a display (Xvfb with Mesa's GLX, or a desktop).
//
//   RendererOnScreenBench [frames]
#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Application/OSWindow.h"
#include "ControlBase/FrameworkAppServices.h"
#include "Platform/Graphics/PresentTarget.h"
#include "SkinFrame.h"

using namespace Orvo;

namespace {

// Fonts take their metrics from the renderer that is drawing, as in a program drawing with it.
class MeasuringWith : public IFrameworkAppServices {
public:
    IControlFactoryServices* GetControlFactory() override { return nullptr; }
    ConstRCPtr<LStringTable> GetFrameworkStringTable() override { return nullptr; }
    RCPtr<LMeasurementRenderer> GetMeasurementRenderer() override { return renderer; }

    RCPtr<LMeasurementRenderer> renderer;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One renderer drawing its own copy of the frame into its window's whole update region.
struct OnScreen {
    RCPtr<LRenderer> renderer;
    RCPtr<LRenderContextInfo> context;
    SkinFrame::Scene scene;
    void* deviceContext = nullptr;
    bool finishGL = false;

    double DrawFrame(MeasuringWith& measuring) {
        measuring.renderer = RCPtr<LMeasurementRenderer>(renderer.Get());
        const auto start = std::chrono::steady_clock::now();
        context->updateRegion.Clear();
        context->updateRegion.AddRect({0, 0, SkinFrame::kWidth, SkinFrame::kHeight});
        context->deviceContext = deviceContext;
        scene.Draw(*renderer, ConstRCPtr<LRenderContextInfo>(context.Get()));
        if (finishGL) {
            glFinish();
        }
        SDL_PumpEvents();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

RCPtr<LRenderContextInfo> WindowContext(LRenderer& renderer, void* window) {
    ConstRCPtr<LRenderContextInfo> made;
    renderer.InitRenderContextInfo({0, 0, SkinFrame::kWidth, SkinFrame::kHeight}, window, false, made);
    return RCPtr<LRenderContextInfo>(const_cast<LRenderContextInfo*>(made.Get()));
}

}  // namespace

int main(int argc, char** argv) {
    const int32_t frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "RendererOnScreenBench: no display: %s\n", SDL_GetError());
        return 1;
    }
    MeasuringWith measuring;
    IFrameworkAppServices* previous = SetCurrentFrameworkApp(&measuring);
    int code = 0;
    {
        SDL_Window* glWindow = SDL_CreateWindow("OpenGL", 0, 0, SkinFrame::kWidth, SkinFrame::kHeight,
                                                SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        OSWindow nativeWindow;
        const bool made = glWindow != nullptr &&
                          nativeWindow.CreateEx(0, WString(u"Bench"), WString(u"2D"), 0,
                                                {0, 0, SkinFrame::kWidth, SkinFrame::kHeight}, nullptr);
        OnScreen gl;
        OnScreen twoD;
        if (made && (gl.renderer = LRenderer::Create(LRenderer::RENDERER_OPENGL, glWindow))) {
            nativeWindow.ShowWindow(true);
            gl.context = WindowContext(*gl.renderer, glWindow);
            gl.finishGL = true;
            twoD.renderer = LRenderer::Create(LRenderer::RENDERER_GDIPLUS, nullptr);
            twoD.context = WindowContext(*twoD.renderer, nativeWindow.GetSdlWindow());
            twoD.deviceContext = Platform::Graphics::ToDeviceContext(&nativeWindow);
            // Warm up: fonts loaded, glyphs rasterized and uploaded, images turned into textures.
            for (int32_t i = 0; i < 5; ++i) {
                gl.DrawFrame(measuring);
                twoD.DrawFrame(measuring);
            }
            std::vector<double> glFrames;
            std::vector<double> twoDFrames;
            for (int32_t i = 0; i < frames; ++i) {
                glFrames.push_back(gl.DrawFrame(measuring));
                twoDFrames.push_back(twoD.DrawFrame(measuring));
            }
            std::printf("full repaint on screen, frame %dx%d, %d lines of text, %d frames of each kind\n",
                        SkinFrame::kWidth, SkinFrame::kHeight, SkinFrame::kLines, frames);
            std::printf("%-12s median %8.3f ms\n", "OpenGL", Median(glFrames));
            std::printf("%-12s median %8.3f ms\n", "2D", Median(twoDFrames));
            std::printf("2D / OpenGL  %8.2f\n", Median(twoDFrames) / Median(glFrames));
            std::printf("OpenGL: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        } else {
            std::fprintf(stderr, "RendererOnScreenBench: cannot make the windows or the OpenGL renderer\n");
            code = 1;
        }
        measuring.renderer = nullptr;
        gl.context = nullptr;
        gl.renderer = nullptr;
        twoD.context = nullptr;
        twoD.renderer = nullptr;
        nativeWindow.DestroyWindow();
        if (glWindow != nullptr) {
            SDL_DestroyWindow(glWindow);
        }
    }
    SetCurrentFrameworkApp(previous);
    SDL_Quit();
    return code;
}
