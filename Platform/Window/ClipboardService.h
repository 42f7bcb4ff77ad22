#pragma once
// The system clipboard as the framework's clipboard object uses it: Unicode text in and out,
// a marker for "holds one of this program's objects that has no text form", and a sequence
// number that changes whenever the contents change, whoever changed them, so that a reader
// can keep what it read until then.
#include "Platform/Kernel/Types.h"
#include "Platform/Window/ScopedService.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class IClipboardService {
public:
    virtual ~IClipboardService() = default;

    // Changes with every change of the contents, by this program or another; never 0.
    virtual uint32_t GetSequenceNumber() = 0;

    // Whether the clipboard holds text (empty text counts as none).
    virtual bool HasText() = 0;

    // Whether the clipboard still holds the marker SetPrivateObject put there.
    virtual bool HoldsPrivateObject() = 0;

    // S_OK with the text, S_FALSE when the clipboard holds no text, E_FAIL when it cannot be read.
    virtual ORVORESULT GetText(std::u16string& text) = 0;

    // Puts text on the clipboard (up to a first NUL, as the system's text formats end there).
    virtual ORVORESULT SetText(std::u16string_view text) = 0;

    // Empties the clipboard and marks it as holding an object of this program with no text form;
    // other programs see no text.
    virtual ORVORESULT SetPrivateObject() = 0;
};

// The current clipboard: the installed one, else the process's SDL clipboard.
IClipboardService& GetClipboardService();
// Installs a clipboard (null puts the SDL one back); returns the one installed before.
IClipboardService* SetClipboardService(IClipboardService* service);
using ScopedClipboardService = ScopedService<IClipboardService, &SetClipboardService>;

}  // namespace Platform
