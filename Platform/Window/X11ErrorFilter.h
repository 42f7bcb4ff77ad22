#pragma once
// Keeps a harmless X error from ending the program. SDL wakes the thread that waits for events by sending an X
// event to one of the program's windows from a second connection to the X server; a window destroyed on the first
// connection meanwhile (at the close, say) makes that send fail with BadWindow, and Xlib's default handler ends the
// process with status 1 for it. The same befalls a drop's answer to a drag source window that has just gone.
// Every other error still reaches the handler that was in place before.
namespace Platform {

// Installs the filter over the X error handler in place; once per process, later calls do nothing. Call it before
// SDL starts its video: SDL's own passing handlers put back the one they found. Without an X connection it changes
// nothing.
void InstallX11ErrorFilter();

// Whether the filter takes an error (its Xlib error and request codes) as harmless: a send to a window that is gone.
bool IsHarmlessX11Error(int errorCode, int requestCode);

}  // namespace Platform
