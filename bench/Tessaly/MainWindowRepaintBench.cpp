// Times one full repaint of the converter's main window holding a full file table: the program's own
// application object makes the main window from the embedded skin, with the renderer the program paints
// with, 1,000 small WAV files are imported into the table as a drop imports them, and each iteration
// invalidates the whole window and paints it (the paint pass through the 2D renderer, then the frame
// presented through the window's back buffer).
//
//   MainWindowRepaintBench [--rows=N] [Google Benchmark flags]
//
// It runs without a display on SDL's dummy driver unless SDL_VIDEODRIVER names another, and keeps its
// settings and the sample files in a folder of its own below TMPDIR, removed at the end.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Application/OSWindow.h"
#include "Application/RootWindow.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Controls/MultiColumnListBox.h"
#include "Panel/UI/Application.h"
#include "Panel/UI/MainControl.h"

using namespace Orvo;

namespace {

constexpr int32_t kDefaultRows = 1000;
// 0.1 s of silence, 44100 Hz, 16-bit stereo.
constexpr uint32_t kSampleFrames = 4410;

struct Bench {
    std::filesystem::path folder;
    RCPtr<LControlFactory> factory;
    RCPtr<LApplication> app;
    OSWindow* window = nullptr;
    RCPtr<LMainControl> main;
};

Bench bench;

template <class T>
void PutLittleEndian(std::ofstream& out, T value) {
    std::array<char, sizeof(T)> bytes{};
    for (size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF);
    }
    out.write(bytes.data(), bytes.size());
}

void WriteSilentWav(const std::filesystem::path& path) {
    const uint32_t dataBytes = kSampleFrames * 4;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    PutLittleEndian<uint32_t>(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutLittleEndian<uint32_t>(out, 16);
    PutLittleEndian<uint16_t>(out, 1);
    PutLittleEndian<uint16_t>(out, 2);
    PutLittleEndian<uint32_t>(out, 44100);
    PutLittleEndian<uint32_t>(out, 44100 * 4);
    PutLittleEndian<uint16_t>(out, 4);
    PutLittleEndian<uint16_t>(out, 16);
    out.write("data", 4);
    PutLittleEndian<uint32_t>(out, dataBytes);
    const std::string silence(dataBytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// "sample-0000.wav" ... in folder/samples, as paths for the main control's import.
StringArray WriteSamples(const std::filesystem::path& folder, int32_t count) {
    const std::filesystem::path samples = folder / "samples";
    std::filesystem::create_directories(samples);
    const std::filesystem::path first = samples / "sample-0000.wav";
    WriteSilentWav(first);
    StringArray paths;
    for (int32_t i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "sample-%04d.wav", i);
        const std::filesystem::path path = samples / name;
        if (i > 0) {
            std::filesystem::copy_file(first, path, std::filesystem::copy_options::overwrite_existing);
        }
        paths.Add(WString(path.string().c_str()));
    }
    return paths;
}

// Settings, documents and the lock go into the benchmark's own folder, never the user's.
std::filesystem::path MakeOwnFolders() {
    std::string pattern = (std::filesystem::temp_directory_path() / "repaint-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    const std::filesystem::path folder(pattern);
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path);
        setenv(name, path.c_str(), 1);
    }
    std::filesystem::permissions(folder / "XDG_RUNTIME_DIR", std::filesystem::perms::owner_all);
    return folder;
}

// The program's start-up, up to the shown main window with the main control, as its entry point runs it.
bool OpenMainWindow() {
    bench.factory = LControlFactory::Create(WString(u"Tessaly"));
    if (FAILED(bench.factory->LoadApplication(WString(u"::"), 9))) {
        std::fprintf(stderr, "MainWindowRepaintBench: the embedded skin did not load\n");
        return false;
    }
    bench.app = RCPtr<LApplication>(new LApplication(bench.factory, bench.factory->GetBuiltInStringTable(), WString()));
    if (FAILED(bench.app->RunApplicationStartup()) || FAILED(bench.app->CreateMainWindow(bench.app->GetRendererType()))) {
        std::fprintf(stderr, "MainWindowRepaintBench: the main window was not made\n");
        return false;
    }
    const RCPtr<LRootWindow> root = bench.app->GetFirstRootWindow();
    if (!root || FAILED(root->SetRootControlByName(bench.app->GetMainControlName()))) {
        std::fprintf(stderr, "MainWindowRepaintBench: the main control was not made\n");
        return false;
    }
    bench.window = bench.app->GetMainWindow();
    bench.main = RCPtr<LMainControl>(dynamic_cast<LMainControl*>(root->GetRootControl().Get()));
    if (bench.window == nullptr || !bench.main) {
        std::fprintf(stderr, "MainWindowRepaintBench: no main window or main control\n");
        return false;
    }
    bench.window->Show(1);
    return true;
}

// Lets the window take in what start-up and the import queued, as the idle passes of the loop do.
void Settle() {
    for (int pass = 0; pass < 4; ++pass) {
        bench.app->ProcessQueues(true);
        bench.window->GetRootWindow()->RunQueuedPlacementUpdates();
    }
    bench.window->Redraw();
}

void CloseMainWindow() {
    bench.main = nullptr;
    if (bench.app) {
        bench.app->Shutdown();
        bench.app->DestroyAllWindows();
    }
    bench.window = nullptr;
    bench.app = nullptr;
    bench.factory = nullptr;
}

void FullRepaint(benchmark::State& state) {
    for (auto _ : state) {
        bench.window->Redraw();
    }
    const RectL client = bench.window->GetClientRect();
    state.counters["rows"] = bench.main->GetFileList()->GetItemCount();
    state.counters["width"] = client.width;
    state.counters["height"] = client.height;
}

int32_t RowsFromArguments(int& argc, char** argv) {
    int32_t rows = kDefaultRows;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0) {
            rows = std::max(1, std::atoi(argv[i] + 7));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    const int32_t rows = RowsFromArguments(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Frames are drawn in memory and copied to the window, as the program does.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    bench.folder = MakeOwnFolders();
    if (bench.folder.empty() || SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "MainWindowRepaintBench: no scratch folder or no video (%s)\n", SDL_GetError());
        return 1;
    }
    int status = 1;
    if (OpenMainWindow()) {
        StringArray failed;
        bench.main->ImportFiles(WriteSamples(bench.folder, rows), failed);
        Settle();
        if (bench.main->GetFileList()->GetItemCount() != rows || failed.GetCount() != 0) {
            std::fprintf(stderr, "MainWindowRepaintBench: %d of %d files imported\n",
                         bench.main->GetFileList()->GetItemCount(), rows);
        } else {
            benchmark::RegisterBenchmark("MainWindow/FullRepaint", FullRepaint)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RunSpecifiedBenchmarks();
            status = 0;
        }
    }
    CloseMainWindow();
    SDL_Quit();
    std::error_code ignored;
    std::filesystem::remove_all(bench.folder, ignored);
    benchmark::Shutdown();
    return status;
}
