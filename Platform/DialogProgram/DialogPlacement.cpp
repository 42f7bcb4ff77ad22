#include "DialogPlacement.h"

#include <gdk/gdkx.h>

#include <algorithm>

namespace DialogProgram {

namespace {

// The owner as a GDK window of another client; null when the id names no window.
GdkWindow* ForeignWindow(unsigned long ownerWindow) {
    GdkDisplay* display = gdk_display_get_default();
    if (ownerWindow == 0 || !GDK_IS_X11_DISPLAY(display)) {
        return nullptr;
    }
    gdk_x11_display_error_trap_push(display);
    GdkWindow* window = gdk_x11_window_foreign_new_for_display(display, ownerWindow);
    gdk_x11_display_error_trap_pop_ignored(display);
    return window;
}

GdkRectangle WorkAreaAround(GdkWindow* near) {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = near != nullptr ? gdk_display_get_monitor_at_window(display, near)
                                          : gdk_display_get_primary_monitor(display);
    if (monitor == nullptr) {
        monitor = gdk_display_get_monitor(display, 0);
    }
    GdkRectangle area{0, 0, 0, 0};
    if (monitor != nullptr) {
        gdk_monitor_get_workarea(monitor, &area);
    }
    return area;
}

// Where the dialog's centre goes: the owner's centre, moved as little as needed to keep the dialog in the area.
void CentreInside(const GdkRectangle& area, const OwnerArea& owner, int width, int height, int& x, int& y) {
    const int centreX = owner.IsEmpty() ? area.x + area.width / 2 : owner.x + owner.width / 2;
    const int centreY = owner.IsEmpty() ? area.y + area.height / 2 : owner.y + owner.height / 2;
    x = std::clamp(centreX - width / 2, area.x, std::max(area.x, area.x + area.width - width));
    y = std::clamp(centreY - height / 2, area.y, std::max(area.y, area.y + area.height - height));
}

struct Placement {
    unsigned long ownerWindow;
    GdkWindow* owner;
    int width;  // the size asked for, 0 for the dialog's own
    int height;
};

// The dialog's size: the one asked for, as far as the dialog can be that small, else its own (a file chooser sets
// its own when it is realized); within the area.
void SizeOf(GtkWindow* dialog, const Placement& placement, const GdkRectangle& area, int& width, int& height) {
    GtkRequisition minimum{0, 0};
    GtkRequisition natural{0, 0};
    gtk_widget_get_preferred_size(GTK_WIDGET(dialog), &minimum, &natural);
    if (placement.width > 0 && placement.height > 0) {
        width = std::max(placement.width, minimum.width);
        height = std::max(placement.height, minimum.height);
    } else {
        gtk_window_get_default_size(dialog, &width, &height);
        width = std::max(width, natural.width);
        height = std::max(height, natural.height);
    }
    width = std::min(width, area.width);
    height = std::min(height, area.height);
}

// Gives the dialog the size asked for and centres it on its owner, inside the work area.
void SizeAndPlace(GtkWindow* dialog, const Placement& placement) {
    const GdkRectangle area = WorkAreaAround(placement.owner);
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    int width = 0;
    int height = 0;
    SizeOf(dialog, placement, area, width, height);
    if (placement.width > 0 && gtk_window_get_resizable(dialog)) {
        gtk_window_resize(dialog, width, height);
    }
    int x = 0;
    int y = 0;
    CentreInside(area, FindOwnerArea(placement.ownerWindow), width, height, x, y);
    gtk_window_move(dialog, x, y);
}

// The X server's time now, which an X window manager compares with its last user input to decide whether a new
// window takes the focus; GDK's "no time" on any other backend (a Wayland compositor decides that on its own).
guint32 ServerTimeOf(GdkWindow* window) {
    return GDK_IS_X11_WINDOW(window) ? gdk_x11_get_server_time(window) : GDK_CURRENT_TIME;
}

// On realize the dialog's own window exists: it is tied to the owner, given a user time that is now (so that
// the window manager hands it the focus as to a window the user just asked for), sized and placed.
void OnRealize(GtkWidget* widget, gpointer data) {
    auto* placement = static_cast<Placement*>(data);
    GtkWindow* dialog = GTK_WINDOW(widget);
    GdkWindow* own = gtk_widget_get_window(widget);
    if (placement->owner != nullptr) {
        gdk_window_set_transient_for(own, placement->owner);
    }
    if (GDK_IS_X11_WINDOW(own)) {
        gdk_x11_window_set_user_time(own, ServerTimeOf(own));
    }
    // A dialog is moved, closed and perhaps resized, never minimised or maximised on its own.
    const bool sizable = gtk_window_get_resizable(dialog);
    gdk_window_set_functions(own, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE |
                                                              (sizable ? GDK_FUNC_RESIZE : 0)));
    SizeAndPlace(dialog, *placement);
}

// A file chooser gives itself its remembered size once more while it is mapped: the size asked for wins.
void OnMap(GtkWidget* widget, gpointer data) {
    const auto* placement = static_cast<const Placement*>(data);
    if (placement->width > 0) {
        SizeAndPlace(GTK_WINDOW(widget), *placement);
    }
    gtk_window_present_with_time(GTK_WINDOW(widget), ServerTimeOf(gtk_widget_get_window(widget)));
}

}  // namespace

OwnerArea FindOwnerArea(unsigned long ownerWindow) {
    GdkWindow* window = ForeignWindow(ownerWindow);
    if (window == nullptr) {
        return {};
    }
    OwnerArea area;
    gdk_window_get_origin(window, &area.x, &area.y);
    area.width = gdk_window_get_width(window);
    area.height = gdk_window_get_height(window);
    g_object_unref(window);
    return area;
}

void PlaceOverOwner(GtkWindow* dialog, unsigned long ownerWindow, int width, int height) {
    auto* placement = new Placement{ownerWindow, ForeignWindow(ownerWindow), width, height};
    // After the dialog's own realize, which may set its size (a file chooser's remembered one).
    g_signal_connect_after(dialog, "realize", G_CALLBACK(OnRealize), placement);
    g_signal_connect_after(dialog, "map", G_CALLBACK(OnMap), placement);
    g_signal_connect_swapped(dialog, "destroy", G_CALLBACK(+[](gpointer data) {
                                 auto* kept = static_cast<Placement*>(data);
                                 if (kept->owner != nullptr) {
                                     g_object_unref(kept->owner);
                                 }
                                 delete kept;
                             }),
                             placement);
    if (placement->owner == nullptr) {
        gtk_window_set_keep_above(dialog, TRUE);
    }
    gtk_window_set_skip_taskbar_hint(dialog, placement->owner != nullptr);
    if (width > 0 && height > 0) {
        gtk_window_set_default_size(dialog, width, height);
    }
}

}  // namespace DialogProgram
