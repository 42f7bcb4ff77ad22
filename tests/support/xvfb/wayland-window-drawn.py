#!/usr/bin/env python3
"""Whether a Wayland client has drawn a window of a title, read from weston's protocol log.

    wayland-window-drawn.py LOG TITLE

Succeeds, printing the client, when a client titled a toplevel window TITLE and then attached a buffer to that
window's surface: the window shows something. A window that is titled but never gets a buffer (only
attach(nil)) is mapped with nothing in it, and does not count. Object ids are used again once destroyed, so each
client's ids are followed as the log goes.
"""
import re
import sys

REQUEST = re.compile(r"\]\[proto\] client (\S+) rq (\w+)@(\d+)\.(\w+)\((.*)\)\s*$")


def drawn(lines, title):
    surfaces = {}  # (client, xdg_surface id) -> wl_surface id
    toplevels = {}  # (client, xdg_toplevel id) -> wl_surface id
    titled = set()  # (client, wl_surface id) of a toplevel titled TITLE
    for line in lines:
        match = REQUEST.search(line)
        if not match:
            continue
        client, interface, number, request, arguments = match.groups()
        if interface == "xdg_wm_base" and request == "get_xdg_surface":
            ids = re.findall(r"@(\d+)", arguments)
            surfaces[(client, ids[0])] = ids[1]
        elif interface == "xdg_surface" and request == "get_toplevel":
            toplevels[(client, re.findall(r"@(\d+)", arguments)[0])] = surfaces.get((client, number))
        elif interface == "xdg_toplevel" and request == "set_title":
            surface = toplevels.get((client, number))
            if arguments == '"%s"' % title:
                titled.add((client, surface))
            else:
                titled.discard((client, surface))
        elif interface == "wl_surface" and request == "attach" and arguments.startswith("wl_buffer@"):
            if (client, number) in titled:
                return client
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: wayland-window-drawn.py LOG TITLE")
    with open(sys.argv[1], errors="replace") as log:
        client = drawn(log, sys.argv[2])
    if client is None:
        sys.exit(1)
    print(client)


if __name__ == "__main__":
    main()
