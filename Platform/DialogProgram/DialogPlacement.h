#pragma once
// Where a dialog of the dialog program opens: over the program's window that asked for it (transient for it,
// centred on it and held inside the screen's work area) and with the keyboard focus, as a dialog owned by that
// window opens. Without such a window it opens centred on the screen, above other windows.
#include <gtk/gtk.h>

namespace DialogProgram {

// The owner's client area in GTK's units (pixels at GTK's scale) on the screen; empty when there is none.
struct OwnerArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// The area of the X window with that id (0 or a window that is gone: empty).
OwnerArea FindOwnerArea(unsigned long ownerWindow);

// Makes dialog transient for the owner window and places it centred on it (or on the screen) inside the work
// area, once its size is known; a size given (GTK's units) replaces the dialog's own. Call before the dialog runs.
void PlaceOverOwner(GtkWindow* dialog, unsigned long ownerWindow, int width = 0, int height = 0);

}  // namespace DialogProgram
