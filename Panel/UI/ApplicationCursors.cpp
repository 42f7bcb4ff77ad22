// The converter's cursors: its own two drop cursors, none for the cursor names it has no use for, and the
// system's for the rest.
#include "Panel/UI/Application.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Graphics/PngDecoder.h"
#include "Platform/Shell/Resources.h"
#include "Platform/Window/SystemCursors.h"

using namespace Orvo;

namespace {

// The program's own cursor resources.
constexpr int32_t kDropMoveCursorResource = 102;
constexpr int32_t kDropCopyCursorResource = 103;

// Cursors the converter never shows: asking for them gives no cursor at all.
constexpr std::u16string_view kCursorsWithoutImage[] = {u"UI_CURSOR_SPLIT_V", u"UI_CURSOR_SPLIT_H",
                                                        u"UI_CURSOR_ROTATE",  u"UI_CURSOR_MAG",
                                                        u"UI_CURSOR_MAG_PLUS", u"UI_CURSOR_MAG_MINUS"};

// Where the drop cursors point: the tip of their arrow.
constexpr int32_t kDropCursorHotSpot = 1;

// The cursor made from one of the program's cursor resources (a PNG image), made once per resource; 0 when
// the program has no such resource or it does not decode.
int32_t LoadProgramCursor(int32_t resourceId) {
    static std::map<int32_t, int32_t> loaded;
    if (const auto found = loaded.find(resourceId); found != loaded.end()) {
        return found->second;
    }
    int32_t handle = 0;
    const auto bytes = Platform::FindEmbeddedResource("CURSOR", std::to_string(resourceId));
    std::unique_ptr<Platform::Graphics::Image> image;
    if (bytes && Platform::Graphics::DecodePng(*bytes, image) == Platform::Graphics::Status::Ok && image) {
        handle = Platform::RegisterImageCursor(*image, kDropCursorHotSpot, kDropCursorHotSpot);
    }
    loaded.emplace(resourceId, handle);
    return handle;
}

}  // namespace

int32_t LApplication::GetCursor(const WString& cursorName) {
    const std::u16string_view name = cursorName.View();
    int32_t programCursor = -1;
    if (name == u"UI_CURSOR_DROP_MOVE") {
        programCursor = LoadProgramCursor(kDropMoveCursorResource);
    } else if (name == u"UI_CURSOR_DROP_COPY") {
        programCursor = LoadProgramCursor(kDropCopyCursorResource);
    }
    if (programCursor > 0) {
        return programCursor;
    }
    // A drop cursor that cannot be made falls back to the system's, so the pointer never vanishes mid-drag.
    if (programCursor < 0) {
        for (const std::u16string_view without : kCursorsWithoutImage) {
            if (name == without) {
                return 0;
            }
        }
    }
    return ApplicationBaseClass::GetCursor(cursorName);
}
