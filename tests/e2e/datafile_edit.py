#!/usr/bin/env python3
"""Makes damaged variants of an uncompressed Allegro datafile for the end-to-end tests.

datafile_edit.py IN OUT --keep N        keep only the first N objects
datafile_edit.py IN OUT --swap A B      exchange objects A and B (kinds and bodies)
datafile_edit.py IN OUT --font N RANGES  make object N a font of 8 x 8 glyphs in RANGES, such as
                                         m32-79,c80-126 (m: mono, 1 bit a pixel; c: colour)
"""
import struct
import sys


def read_objects(data):
    if data[:8] != b"slh.ALL.":
        sys.exit("not an uncompressed datafile")
    count = struct.unpack(">i", data[8:12])[0]
    pos = 12
    objects = []
    for _ in range(count):
        start = pos
        while data[pos:pos + 4] == b"prop":
            length = struct.unpack(">i", data[pos + 8:pos + 12])[0]
            pos += 12 + length
        size = struct.unpack(">i", data[pos + 4:pos + 8])[0]
        end = pos + 12 + abs(size)
        objects.append((data[start:pos], data[pos:end]))
        pos = end
    return objects


def font_body(ranges):
    chunk = struct.pack(">HH", 0, len(ranges))
    for glyph_range in ranges:
        mono = glyph_range[0] == "m"
        first, last = (int(n) for n in glyph_range[1:].split("-"))
        chunk += struct.pack(">Bii", 1 if mono else 0, first, last)
        for ch in range(first, last + 1):
            chunk += struct.pack(">HH", 8, 8)
            chunk += bytes((ch + i) & (0xFF if mono else 1) for i in range(8 if mono else 64))
    return b"FONT" + struct.pack(">ii", len(chunk), len(chunk)) + chunk


def main():
    source, target, operation = sys.argv[1], sys.argv[2], sys.argv[3]
    objects = read_objects(open(source, "rb").read())
    if operation == "--keep":
        objects = objects[:int(sys.argv[4])]
    elif operation == "--swap":
        a, b = int(sys.argv[4]), int(sys.argv[5])
        # The names stay where they were; the kinds and bodies change places.
        objects[a], objects[b] = (objects[a][0], objects[b][1]), (objects[b][0], objects[a][1])
    elif operation == "--font":
        index = int(sys.argv[4])
        objects[index] = (objects[index][0], font_body(sys.argv[5].split(",")))
    else:
        sys.exit("unknown operation " + operation)
    with open(target, "wb") as out:
        out.write(b"slh.ALL." + struct.pack(">i", len(objects)))
        for props, body in objects:
            out.write(props + body)


main()
