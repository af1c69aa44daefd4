#!/usr/bin/env python3
"""Makes damaged variants of an uncompressed Allegro datafile for the end-to-end tests.

datafile_edit.py IN OUT --keep N        keep only the first N objects
datafile_edit.py IN OUT --swap A B      exchange objects A and B (kinds and bodies)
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


def main():
    source, target, operation = sys.argv[1], sys.argv[2], sys.argv[3]
    objects = read_objects(open(source, "rb").read())
    if operation == "--keep":
        objects = objects[:int(sys.argv[4])]
    elif operation == "--swap":
        a, b = int(sys.argv[4]), int(sys.argv[5])
        # The names stay where they were; the kinds and bodies change places.
        objects[a], objects[b] = (objects[a][0], objects[b][1]), (objects[b][0], objects[a][1])
    else:
        sys.exit("unknown operation " + operation)
    with open(target, "wb") as out:
        out.write(b"slh.ALL." + struct.pack(">i", len(objects)))
        for props, body in objects:
            out.write(props + body)


main()
