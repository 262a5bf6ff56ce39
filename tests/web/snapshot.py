"""The replay's snapshots: an indexed 8-bit PNG as bytes R, G, B per pixel."""
import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def _unfilter(data, width, height):
    rows, previous, at = [], bytearray(width), 0
    for _ in range(height):
        kind, row = data[at], bytearray(data[at + 1:at + 1 + width])
        at += 1 + width
        if kind == 1:
            for x in range(1, width):
                row[x] = (row[x] + row[x - 1]) & 0xFF
        elif kind == 2:
            row = bytearray((r + p) & 0xFF for r, p in zip(row, previous))
        elif kind == 3:
            for x in range(width):
                row[x] = (row[x] + ((row[x - 1] if x else 0) + previous[x]) // 2) & 0xFF
        elif kind == 4:
            for x in range(width):
                left, upper_left = (row[x - 1], previous[x - 1]) if x else (0, 0)
                row[x] = (row[x] + _paeth(left, previous[x], upper_left)) & 0xFF
        elif kind != 0:
            raise ValueError(f"filter {kind}")
        rows.append(row)
        previous = row
    return b"".join(rows)


def read_rgb(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    at, idat, palette = 8, b"", b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if (depth, colour) != (8, 3):
                raise ValueError(f"{path}: not an 8-bit indexed PNG")
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
    indices = _unfilter(zlib.decompress(idat), width, height)
    return b"".join(palette[3 * i:3 * i + 3] for i in indices)
