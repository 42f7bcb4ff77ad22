#include "Platform/Audio/FFmpegDecoderModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace Platform {
namespace {

using OpenFunction = AudioStreamDecoder* (*)(AudioStreamSource* source, const char* utf8Name);

const char* const moduleFileName = TESSALY_FFMPEG_MODULE_NAME;
const char* const moduleEntryName = "TessalyOpenAudioStreamDecoder";

OpenFunction openFunction = nullptr;

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

void* OpenModuleFile()
{
    const auto besideProgram = ProgramFolder() / moduleFileName;
    std::string errors;
    for (const std::string& candidate : {besideProgram.string(), std::string(TESSALY_FFMPEG_MODULE_BUILD_PATH)}) {
        if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))
            return handle;
        errors += std::string("\n  ") + dlerror();
    }
    // Without the module no MP3 or Windows Media file has a reader; say why once, for whoever looks.
    std::fprintf(stderr, "The FFmpeg decoder module could not be opened:%s\n", errors.c_str());
    return nullptr;
}

OpenFunction LoadOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The handle is kept for the life of the process: decoders made by the module may outlive any owner.
        if (void* handle = OpenModuleFile())
            openFunction = reinterpret_cast<OpenFunction>(dlsym(handle, moduleEntryName));
    });
    return openFunction;
}

} // namespace

std::unique_ptr<AudioStreamDecoder> FFmpegDecoderModule::OpenDecoder(AudioStreamSource& source,
                                                                     const std::string& utf8Name)
{
    const OpenFunction open = LoadOnce();
    if (open == nullptr)
        return nullptr;
    return std::unique_ptr<AudioStreamDecoder>(open(&source, utf8Name.c_str()));
}

} // namespace Platform
