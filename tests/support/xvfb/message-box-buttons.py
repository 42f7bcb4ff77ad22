#!/usr/bin/env python3
"""Prints the centres of the buttons of a message box, left to right, one "X Y" per line.

Reads a screenshot of the box as binary PPM on standard input (import -window ID ppm:-). The boxes that SDL
draws on X11 frame every button with one colour; the frames are found as the connected areas of that colour.
"""
import sys

BUTTON_FRAME = (140, 135, 129)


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


def frame_pixels(width, height, pixels):
    wanted = bytes(BUTTON_FRAME)
    found = set()
    for y in range(height):
        row = y * width * 3
        for x in range(width):
            at = row + x * 3
            if pixels[at:at + 3] == wanted:
                found.add((x, y))
    return found


def areas(points):
    """Bounding boxes of the 8-connected groups of points."""
    boxes = []
    left = set(points)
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
    return boxes


def main():
    width, height, pixels = read_ppm(sys.stdin.buffer.read())
    buttons = [box for box in areas(frame_pixels(width, height, pixels))
               if box[2] - box[0] >= 20 and box[3] - box[1] >= 10]
    if not buttons:
        sys.exit("message-box-buttons: no button frames in the picture")
    for x0, y0, x1, y1 in sorted(buttons):
        print((x0 + x1) // 2, (y0 + y1) // 2)


if __name__ == "__main__":
    main()
