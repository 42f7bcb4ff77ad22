#!/usr/bin/env python3
"""Prints the centres of the buttons of a message box, left to right, one "X Y" per line.

Reads a screenshot of the box as binary PPM on standard input (import -window ID ppm:-). The boxes of our dialog
program are GTK message dialogs: their buttons fill a row along the bottom of the box, under a line of the theme's
border colour that runs across the whole box, and lines of the same colour part the buttons from each other. The
boxes that SDL draws itself on X11 (the launcher's) frame every button with one colour of their own; the frames are
found as the connected areas of that colour.
"""
import sys

BORDER = (205, 199, 194)
SDL_BUTTON_FRAME = (140, 135, 129)


def read_ppm(data):
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position) + 1
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("message-box-buttons: not an 8-bit binary PPM picture")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[position + 1:]


def gtk_buttons(width, height, pixels):
    wanted = bytes(BORDER)

    def is_border(x, y):
        at = (y * width + x) * 3
        return pixels[at:at + 3] == wanted

    # The top of the button row: the lowest line of border colour across (nearly) the whole box.
    row_top = None
    for y in range(height - 1, height // 3, -1):
        if sum(is_border(x, y) for x in range(width)) >= width * 9 // 10:
            row_top = y
            break
    if row_top is None or height - row_top < 10:
        return []
    while row_top > 0 and sum(is_border(x, row_top - 1) for x in range(width)) >= width * 9 // 10:
        row_top -= 1
    # Skip the line itself (one pixel, or two at twice the scale).
    inside = row_top
    while inside < height and sum(is_border(x, inside) for x in range(width)) >= width * 9 // 10:
        inside += 1
    rows = range(inside + 1, height - 1)
    parting = [x for x in range(width) if all(is_border(x, y) for y in rows)]
    buttons = []
    left = 0
    for x in parting + [width]:
        if x - left >= 10:
            buttons.append((left, x - 1))
        left = x + 1
    return [((x0 + x1) // 2, (inside + height) // 2) for x0, x1 in buttons]



def sdl_buttons(width, height, pixels):
    wanted = bytes(SDL_BUTTON_FRAME)
    left = set()
    for y in range(height):
        row = y * width * 3
        for x in range(width):
            at = row + x * 3
            if pixels[at:at + 3] == wanted:
                left.add((x, y))
    boxes = []
    while left:
        start = left.pop()
        stack = [start]
        x0 = x1 = start[0]
        y0 = y1 = start[1]
        while stack:
            x, y = stack.pop()
            x0, x1, y0, y1 = min(x0, x), max(x1, x), min(y0, y), max(y1, y)
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    neighbour = (x + dx, y + dy)
                    if neighbour in left:
                        left.remove(neighbour)
                        stack.append(neighbour)
        boxes.append((x0, y0, x1, y1))
    frames = [box for box in boxes if box[2] - box[0] >= 20 and box[3] - box[1] >= 10]
    return [((x0 + x1) // 2, (y0 + y1) // 2) for x0, y0, x1, y1 in sorted(frames)]


def main():
    width, height, pixels = read_ppm(sys.stdin.buffer.read())
    buttons = gtk_buttons(width, height, pixels) or sdl_buttons(width, height, pixels)
    if not buttons:
        sys.exit("message-box-buttons: no buttons in the picture")
    for x, y in buttons:
        print(x, y)


if __name__ == "__main__":
    main()
