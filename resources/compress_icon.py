#!/usr/bin/env python3
"""Stores the images of 64 pixels and more in an icon file as PNG, pixel for
pixel, as Windows Vista and later read them: an uncompressed 128 x 128 image
alone took 66 KB of the exe.
    compress_icon.py ICON   rewrites ICON in place
"""

import struct
import sys
import zlib


def png(side, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)  # 8-bit RGBA
    pixels = zlib.compress(b"".join(b"\0" + row for row in rows), 9)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def as_png(side, image):
    """A 32-bit image as an icon stores it (a BITMAPINFOHEADER, then BGRA
    rows bottom up, then the mask the alpha makes needless) as PNG."""
    stride = side * 4
    start = struct.unpack_from("<I", image)[0]
    rows = []
    for y in range(side - 1, -1, -1):
        row = image[start + y * stride:start + (y + 1) * stride]
        rows.append(b"".join(bytes((row[x + 2], row[x + 1], row[x], row[x + 3])) for x in range(0, stride, 4)))
    return png(side, rows)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    with open(sys.argv[1], "rb") as f:
        icon = f.read()
    count = struct.unpack_from("<HHH", icon)[2]
    entries = []
    for index in range(count):
        width, height, colours, reserved, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", icon, 6 + 16 * index)
        image = icon[offset:offset + size]
        side = width or 256
        if side >= 64 and bits == 32 and not image.startswith(b"\x89PNG"):
            image = as_png(side, image)
        entries.append((width, height, colours, reserved, planes, bits, image))
    directory, images = struct.pack("<HHH", 0, 1, count), b""
    for width, height, colours, reserved, planes, bits, image in entries:
        directory += struct.pack("<BBBBHHII", width, height, colours, reserved, planes, bits, len(image),
                                 6 + 16 * count + len(images))
        images += image
    with open(sys.argv[1], "wb") as f:
        f.write(directory + images)


if __name__ == "__main__":
    main()
