/*
 * Makes an OpenGL context for a window through the context factory installed at start-up and
 * records whether its surface is double-buffered. When no factory is installed or the factory
 * returns nothing, the reason the factory reported becomes a message box built from the framework
 * string table, followed by a runtime error. Create therefore returns only with a context present.
 */
#include "Renderer/OpenGL/GLRenderingContext.h"

#include "ObjectBase/Exception.h"
#include "Platform/Window/MessageBoxService.h"
#include "System/FrameworkStringTable.h"

namespace Orvo {

namespace {

// The function and file named in the composed error message; the report's line completes it.
constexpr const char* kRendererFunction = "Orvo::LGLRenderer::LGLRenderer";
constexpr const char* kRendererFile = "GLRenderer";

// How each reason a context cannot be made is reported: the text shown (null: none) and the line the error
// names, those of the set-up step that fails the same way.
struct FailureReport {
    const char16_t* textKey;
    int line;
};

// ChooseFormat, None and any value not matched by the switch all fall through to the
// choose-pixel-format report, so every failure gets a text key and a line.
FailureReport ReportOf(Platform::GL::GLContextFailure failure) {
    using Platform::GL::GLContextFailure;
    switch (failure) {
        case GLContextFailure::CreateContext:
            return {u"GL_ERROR_MESSAGE_CREATE_CONTEXT", 173};
        case GLContextFailure::MakeCurrent:
            // The window's surface does not take the context's format.
            return {u"GL_ERROR_MESSAGE_SET_PIXEL_FORMAT", 163};
        case GLContextFailure::FrameBuffer:
            return {u"GL_ERROR_MESSAGE_SET_PIXEL_FORMAT", 249};
        case GLContextFailure::ChooseFormat:
        case GLContextFailure::None:
            break;
    }
    return {u"GL_ERROR_MESSAGE_CHOOSE_PIXEL_FORMAT", 146};
}

// The text stays empty when no framework string table is available, so the box may show no words.
WString BuiltInText(const char16_t* key) {
    WString text;
    if (const ConstRCPtr<LStringTable> table = GetFrameworkStringTable()) {
        table->GetString(key, text);
    }
    return text;
}

[[noreturn]] void ReportFailure(Platform::GL::GLContextFailure failure) {
    const FailureReport report = ReportOf(failure);
    const WString caption = BuiltInText(u"GL_ERROR_CAPTION");
    const WString text = BuiltInText(report.textKey) + BuiltInText(u"GL_ERROR_UPDATE_DRIVER");
    Platform::GetMessageBoxService().Show(nullptr, text.View(), caption.View(),
                                          Platform::MB_OK | Platform::MB_ICONEXCLAMATION);
    // The exception message carries the function, the file and the report's line, not the text
    // shown in the box.
    ThrowRuntimeError(ComposeExceptionMessage("Runtime Error", "", kRendererFunction, kRendererFile, report.line));
}

}  // namespace

GLRenderingContext GLRenderingContext::Create(WindowHandle window) {
    // Starts as ChooseFormat because a missing factory never sets it, so that case is reported as
    // a pixel-format choice failure.
    Platform::GL::GLContextFailure failure = Platform::GL::GLContextFailure::ChooseFormat;
    std::unique_ptr<Platform::GL::GLContext> made;
    if (const Platform::GL::GLContextFactory factory = Platform::GL::GetGLContextFactory()) {
        made = factory(window, 0, 0, failure);
    }
    if (!made) {
        ReportFailure(failure);
    }
    GLRenderingContext result;
    // Read before the move empties made; swapCopy keeps its default.
    result.doubleBuffered = made->IsDoubleBuffered();
    result.context = std::move(made);
    return result;
}

}  // namespace Orvo
