#pragma once
// Where the framework's file dialogs get the platform's dialog service and what they run while a dialog
// is up. Until the application object hands these out, the process keeps one of each: the real dialog
// service by default, and no pump. Tests install a double with ScopedFileDialogService.
#include "Platform/Shell/IFileDialogService.h"
#include "Platform/Window/ScopedService.h"

namespace Orvo {

// The installed dialog service, else the platform's real one (our dialog program in its own process).
Platform::IFileDialogService& GetFileDialogService();
// Installs a dialog service (null puts the real one back); returns the one installed before.
Platform::IFileDialogService* SetFileDialogService(Platform::IFileDialogService* service);
using ScopedFileDialogService = Platform::ScopedService<Platform::IFileDialogService, &SetFileDialogService>;

// Called now and then while a dialog is up, so the program's own windows keep being painted; the
// application installs its event pump here. Returns the pump installed before.
Platform::PumpCallback SetDialogPump(Platform::PumpCallback pump);
Platform::PumpCallback GetDialogPump();

}  // namespace Orvo
