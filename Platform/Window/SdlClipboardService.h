#pragma once
// The system clipboard through SDL2. SDL's clipboard needs its video subsystem: when nobody has
// started it, the first use starts it and the destructor stops it again. UI thread only.
#include "Platform/Window/ClipboardService.h"

#include <string>

namespace Platform {

class SdlClipboardService final : public IClipboardService {
public:
    SdlClipboardService() = default;
    ~SdlClipboardService() override;
    SdlClipboardService(const SdlClipboardService&) = delete;
    SdlClipboardService& operator=(const SdlClipboardService&) = delete;

    uint32_t GetSequenceNumber() override;
    bool HasText() override;
    bool HoldsPrivateObject() override;
    ORVORESULT GetText(std::u16string& text) override;
    ORVORESULT SetText(std::u16string_view text) override;
    ORVORESULT SetPrivateObject() override;

private:
    bool EnsureVideo();
    bool Refresh();
    ORVORESULT Place(const std::string& utf8, bool privateObject);

    enum class VideoState { Unknown, Borrowed, Owned, Unavailable };
    VideoState video_ = VideoState::Unknown;
    // SDL reports no change of the contents, so the text last seen stands in for the system's
    // sequence number: another program's copy shows as different text.
    std::string lastSeenText_;
    uint32_t sequence_ = 1;
    bool privateObject_ = false;
};

}  // namespace Platform
