#pragma once
// Modal message boxes as the program asks for them: a caption, a text, a button set and an
// icon given as the Windows message-box type flags, answered with IDOK, IDCANCEL, IDYES or IDNO.
#include "Platform/Kernel/Process.h"
#include "Platform/Kernel/Types.h"
#include "Platform/Window/ScopedService.h"

#include <cstdint>
#include <string_view>

struct SDL_Window;

namespace Platform {

// Button sets (the low four bits of the type).
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_YESNOCANCEL = 0x3;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_TYPEMASK = 0xF;
// Icons (bits 4 to 7).
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONWARNING = 0x30;
constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr uint32_t MB_ICONINFORMATION = 0x40;
constexpr uint32_t MB_ICONMASK = 0xF0;

// The answer of a box that nobody can see: Cancel where the box has it (so that, say, an unsaved
// change is neither saved nor thrown away), else No, else OK. Button sets this program does not
// know are shown as OK.
int32_t NegativeMessageBoxAnswer(uint32_t type);

class IMessageBoxService {
public:
    virtual ~IMessageBoxService() = default;

    // Shows the box modal to owner (null: no owner) and returns the button pressed.
    virtual int32_t Show(SDL_Window* owner, std::u16string_view text, std::u16string_view caption,
                         uint32_t type) = 0;
};

// The current message-box service: the installed one, else the process's own (boxes of our dialog program).
IMessageBoxService& GetMessageBoxService();
// Installs a message-box service (null puts the process's own back); returns the one installed before.
IMessageBoxService* SetMessageBoxService(IMessageBoxService* service);
using ScopedMessageBoxService = ScopedService<IMessageBoxService, &SetMessageBoxService>;

// What a shown box keeps calling while it is open, so that the program's own windows go on painting; none by
// default. Returns the one set before.
PumpCallback SetMessageBoxPump(PumpCallback pump);
PumpCallback GetMessageBoxPump();

}  // namespace Platform
