#!/usr/bin/python3
"""Measures, on a screenshot, how well each text reads against what is drawn
behind it, as the web's accessibility guidelines count contrast (1 to 21).

    text_contrast.py IMAGE NAME X Y WIDTH HEIGHT [NAME X Y WIDTH HEIGHT ...]

For each region (in the image's pixels) the background is the colour most of
its pixels have, and the text's colour is the one farthest from it in
luminance among the pixels that differ from it: the core of the strokes,
where anti-aliasing does not reach. Prints "NAME RATIO" a line.
"""
import subprocess
import sys
from collections import Counter


def read_ppm(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"],
                          check=True, capture_output=True).stdout
    # P6 <width> <height> <maxval> then the pixels.
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos:]


def luminance(rgb):
    def channel(value):
        value /= 255.0
        return value / 12.92 if value <= 0.03928 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    args = sys.argv[2:]
    for i in range(0, len(args), 5):
        name = args[i]
        x, y, w, h = (int(v) for v in args[i + 1:i + 5])
        colours = []
        for row in range(max(0, y), min(height, y + h)):
            for col in range(max(0, x), min(width, x + w)):
                at = (row * width + col) * 3
                colours.append(tuple(pixels[at:at + 3]))
        if not colours:
            print(name, 0.0)
            continue
        background = Counter(colours).most_common(1)[0][0]
        text = max(colours, key=lambda c: contrast(c, background))
        print(name, round(contrast(text, background), 2))


if __name__ == "__main__":
    main()
