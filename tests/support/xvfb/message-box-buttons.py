#!/usr/bin/env python3
"""Prints the centres of the buttons of a message box, left to right, one "X Y" per line.

Reads a screenshot of the box as binary PPM on standard input (import -window ID ppm:-). The boxes of our dialog
program are GTK message dialogs: their buttons fill a row along the bottom of the box, under a line of the theme's
border colour that runs across the whole box, and lines of the same colour part the buttons from each other.
"""
import sys

BORDER = (205, 199, 194)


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


def main():
    width, height, pixels = read_ppm(sys.stdin.buffer.read())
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
        sys.exit("message-box-buttons: no button row in the picture")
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
    if not buttons:
        sys.exit("message-box-buttons: no buttons in the button row")
    for x0, x1 in buttons:
        print((x0 + x1) // 2, (inside + height) // 2)


if __name__ == "__main__":
    main()
