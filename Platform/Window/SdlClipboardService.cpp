/*
 * Reaches the clipboard through SDL and derives a change number from its text. Every query runs
 * Refresh, which bumps sequence_ when the clipboard differs from the text last seen. Writes go
 * through Place, which records their own text so the next Refresh does not count them again. A
 * private object is an empty text with a flag, and text queries report nothing until other text
 * appears.
 */
#include "Platform/Window/SdlClipboardService.h"

#include "Platform/Kernel/Utf.h"

#include <SDL.h>

namespace Platform {
namespace {

std::u16string_view UpToFirstNul(std::u16string_view text) {
    return text.substr(0, text.find(u'\0'));
}

}  // namespace

SdlClipboardService::~SdlClipboardService() {
    // Only a subsystem this object started is stopped; a borrowed one stays up.
    if (video_ == VideoState::Owned) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlClipboardService::EnsureVideo() {
    if (video_ == VideoState::Unknown) {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
            video_ = VideoState::Borrowed;
        else
            video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? VideoState::Owned : VideoState::Unavailable;
    }
    // Someone may have shut SDL down since; the clipboard then is out of reach.
    return video_ != VideoState::Unavailable && SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool SdlClipboardService::Refresh() {
    if (!EnsureVideo()) return false;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return false;
    if (lastSeenText_ != text) {
        lastSeenText_ = text;
        // New outside text replaces any private object this program placed.
        privateObject_ = false;
        ++sequence_;
        // Skips 0 when the counter wraps, so every reported number is non-zero.
        if (sequence_ == 0) sequence_ = 1;
    }
    SDL_free(text);
    return true;
}

ORVORESULT SdlClipboardService::Place(const std::string& utf8, bool privateObject) {
    if (!EnsureVideo() || SDL_SetClipboardText(utf8.c_str()) != 0) return E_FAIL;
    lastSeenText_ = utf8;
    privateObject_ = privateObject;
    ++sequence_;
    if (sequence_ == 0) sequence_ = 1;
    return S_OK;
}

uint32_t SdlClipboardService::GetSequenceNumber() {
    Refresh();
    return sequence_;
}

bool SdlClipboardService::HasText() {
    // Empty clipboard text counts as no text.
    return Refresh() && !privateObject_ && !lastSeenText_.empty();
}

bool SdlClipboardService::HoldsPrivateObject() {
    return Refresh() && privateObject_;
}

ORVORESULT SdlClipboardService::GetText(std::u16string& text) {
    if (!Refresh()) return E_FAIL;
    if (privateObject_ || lastSeenText_.empty()) return S_FALSE;
    text = Utf8ToUtf16(lastSeenText_);
    return S_OK;
}

ORVORESULT SdlClipboardService::SetText(std::u16string_view text) {
    return Place(Utf16ToUtf8(UpToFirstNul(text)), false);
}

ORVORESULT SdlClipboardService::SetPrivateObject() {
    return Place(std::string(), true);
}

}  // namespace Platform
