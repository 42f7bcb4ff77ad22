#!/usr/bin/python3
"""A file manager's drag source on a Wayland compositor, for the end-to-end tests.

    wayland-drag-source.py FILE...

Shows a small window without a title bar, all of it filled with one colour (magenta), by which a test finds the
whole of it on the screen, and offers the files as a list of file URIs to a drag that starts on it: the test
presses the pointer button over the window, moves onto the drop point and lets go there (xdotool, through the
compositor's seat). It prints "shown" once the window has drawn, "dragging" once the drag has begun (a person
moves on only when it has), "sent N" when a drop target took the N files, and "ended" when the drag is over.
"""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

SIDE = 96
STYLE = b"window { background-color: #ff00ff; }"


def say(line):
    print(line, flush=True)


def main(paths):
    if not paths:
        sys.exit("usage: wayland-drag-source.py FILE...")
    uris = [GLib.filename_to_uri(path, None) for path in paths]
    style = Gtk.CssProvider()
    style.load_from_data(STYLE)
    Gtk.StyleContext.add_provider_for_screen(Gdk.Screen.get_default(), style,
                                             Gtk.STYLE_PROVIDER_PRIORITY_APPLICATION)
    window = Gtk.Window(title="Drag Source")
    window.set_default_size(SIDE, SIDE)
    window.set_decorated(False)

    def on_shown(_widget, _event):
        # Said once the first frame has had time to reach the compositor; the test still looks for it on screen.
        GLib.timeout_add(200, lambda: say("shown") or False)
        return False

    def on_drag_begin(_widget, _context):
        say("dragging")

    def on_data_get(_widget, _context, selection, _info, _time):
        selection.set_uris(uris)
        say("sent %d" % len(uris))

    def on_drag_end(_widget, _context):
        say("ended")

    window.connect("map-event", on_shown)
    window.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
    window.drag_source_add_uri_targets()
    window.connect("drag-begin", on_drag_begin)
    window.connect("drag-data-get", on_data_get)
    window.connect("drag-end", on_drag_end)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main(sys.argv[1:])
