#!/usr/bin/env python3
"""What the Wayland clients of a compositor have done, read from weston's protocol log (--logger-scopes=proto).

    wayland-log.py LOG drawn TITLE   succeeds, printing the client, once a client has titled a toplevel window
                                     TITLE and attached a buffer to it: the window shows something. A window that
                                     is titled but never gets a buffer (only attach(nil)) is mapped with nothing in
                                     it, and does not count.
    wayland-log.py LOG focused       prints the title of the window that holds the keyboard focus ("" for a window
                                     without a title); fails when no window holds it. Keys pressed from then on go
                                     to that window's client, in order after the focus.
    wayland-log.py LOG droppable     succeeds once the drop target under the pointer of the drag begun last has
                                     accepted a type of what the drag offers and agreed on an action with its
                                     source: a drag let go before then is cancelled, not dropped.

Object ids are used again once destroyed, so each client's ids are followed as the log goes.
"""
import re
import sys

MESSAGE = re.compile(r"\]\[proto\] client (\S+) (rq|ev) (\w+)@(\d+)\.(\w+)\((.*)\)\s*$")


def ids(arguments):
    return re.findall(r"@(\d+)", arguments)


class Windows:
    """The toplevel windows of every client, their titles, what they drew and where the keyboard is."""

    def __init__(self):
        self.surfaces = {}  # (client, xdg_surface id) -> wl_surface id
        self.toplevels = {}  # (client, xdg_toplevel id) -> wl_surface id
        self.titles = {}  # (client, wl_surface id) -> title of its toplevel
        self.drawn = {}  # title -> client, for the windows that got a buffer while so titled
        self.focus = None  # (client, wl_surface id) that holds the keyboard focus
        self.drag_target_type = None  # what the drop target under the drag accepted, as its source was told
        self.drag_action = 0  # the action agreed between the drag's source and that target

    def read(self, client, kind, interface, number, message, arguments):
        if kind == "rq":
            self.request(client, interface, number, message, arguments)
        elif interface == "wl_keyboard" and message == "enter":
            self.focus = (client, ids(arguments)[0]) if ids(arguments) else None
        elif interface == "wl_keyboard" and message == "leave":
            if self.focus == (client, (ids(arguments) or [None])[0]):
                self.focus = None
        elif interface == "wl_data_source" and message == "target":
            self.drag_target_type = None if arguments in ("nil", '"(null)"') else arguments
        elif interface == "wl_data_source" and message == "action":
            self.drag_action = int(arguments)

    def request(self, client, interface, number, message, arguments):
        if interface == "xdg_wm_base" and message == "get_xdg_surface":
            new_id, surface = ids(arguments)[:2]
            self.surfaces[(client, new_id)] = surface
        elif interface == "xdg_surface" and message == "get_toplevel":
            surface = self.surfaces.get((client, number))
            self.toplevels[(client, ids(arguments)[0])] = surface
            self.titles[(client, surface)] = ""
        elif interface == "xdg_toplevel" and message == "set_title":
            surface = self.toplevels.get((client, number))
            self.titles[(client, surface)] = arguments[1:-1] if arguments.startswith('"') else ""
        elif interface == "wl_surface" and message == "attach" and arguments.startswith("wl_buffer@"):
            title = self.titles.get((client, number))
            if title is not None:
                self.drawn.setdefault(title, client)
        elif interface == "wl_surface" and message == "destroy":
            self.titles.pop((client, number), None)
        elif interface == "wl_data_device" and message == "start_drag":
            self.drag_target_type = None
            self.drag_action = 0

    def focused_title(self):
        return None if self.focus is None else self.titles.get(self.focus)


def read_log(path):
    windows = Windows()
    with open(path, errors="replace") as log:
        for line in log:
            match = MESSAGE.search(line)
            if match:
                windows.read(*match.groups())
    return windows


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in ("drawn", "focused", "droppable"):
        sys.exit("usage: wayland-log.py LOG drawn TITLE | focused | droppable")
    windows = read_log(sys.argv[1])
    query = sys.argv[2]
    if query == "drawn":
        if len(sys.argv) != 4 or sys.argv[3] not in windows.drawn:
            sys.exit(1)
        print(windows.drawn[sys.argv[3]])
    elif query == "focused":
        title = windows.focused_title()
        if title is None:
            sys.exit(1)
        print(title)
    elif windows.drag_target_type is None or windows.drag_action == 0:
        sys.exit(1)


if __name__ == "__main__":
    main()
