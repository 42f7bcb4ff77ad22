// The converter's cursors: its own two drop cursors, none for the cursor names it has no use for, and the
// system's for the rest.
#include "Panel/UI/Application.h"

#include <string_view>

using namespace Orvo;

namespace {

// The program's own cursor resources.
constexpr int32_t kDropMoveCursorResource = 102;
constexpr int32_t kDropCopyCursorResource = 103;

// Cursors the converter never shows: asking for them gives no cursor at all.
constexpr std::u16string_view kCursorsWithoutImage[] = {u"UI_CURSOR_SPLIT_V", u"UI_CURSOR_SPLIT_H",
                                                        u"UI_CURSOR_ROTATE",  u"UI_CURSOR_MAG",
                                                        u"UI_CURSOR_MAG_PLUS", u"UI_CURSOR_MAG_MINUS"};

// The cursor made from one of the program's cursor resources; 0 when the platform cannot make one. The
// window layer shows system cursors only, so the drop cursors come from the system for now.
int32_t LoadProgramCursor(int32_t resourceId) {
    (void)resourceId;
    return 0;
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
