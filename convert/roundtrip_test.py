#!/usr/bin/env python3
"""spritewerk-convert on real files: round trips, GIFs read back by
ImageMagick, and the files it must refuse.

Usage: roundtrip_test.py PATH-TO-spritewerk-convert
"""
import json
import math
import os
import re
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

CONVERTER = None


# --- files in the editor's formats -----------------------------------------

def own_file(pictures, sequence):
    """pictures: (rows, attribute); rows[y][x] are colour indices."""
    data = bytearray(b"K&ELv3.0") + bytes([len(pictures) if sequence else 0])
    for rows, attribute in pictures:
        w, h = len(rows[0]), len(rows)
        data += bytes([w, h, attribute])
        data += bytes(rows[y][x] for x in range(w) for y in range(h))
    return bytes(data)


def old_file(characters):
    """One 384-character text per 16 x 24 picture."""
    return b"BRQ V2.0xx" + b"".join(text.encode() for text in characters)


def bmp_file(rows, palette_seed=0):
    """An uncompressed 8-bit BMP, rows padded to 4 bytes, bottom row first."""
    w, h = len(rows[0]), len(rows)
    stride = (w + 3) // 4 * 4
    pixels = b"".join(bytes(row) + b"\xee" * (stride - w) for row in reversed(rows))
    palette = bytes((i * 7 + palette_seed) % 256 for i in range(1024))
    header = struct.pack("<2sIHHI", b"BM", 1078 + len(pixels), 0, 0, 1078)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    return header + info + palette + pixels


def pattern(w, h, seed):
    return [[(seed + 7 * x + 13 * y) % 256 for x in range(w)] for y in range(h)]


def sheet(pictures):
    """The converter's layout: side by side, cells of the largest size, rest 0."""
    cw = max(len(rows[0]) for rows in pictures)
    ch = max(len(rows) for rows in pictures)
    out = [[0] * (cw * len(pictures)) for _ in range(ch)]
    for k, rows in enumerate(pictures):
        for y, row in enumerate(rows):
            out[y][k * cw:k * cw + len(row)] = row
    return out


# --- PNG, read with nothing but zlib ---------------------------------------

def read_png(path):
    """(colour type, PLTE, rows of 8-bit samples) of a non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, idat, plte = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0, (path, depth, interlace)
        elif kind == b"PLTE":
            plte = [tuple(body[i:i + 3]) for i in range(0, length, 3)]
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw, stride = zlib.decompress(idat), w * channels
    rows, previous = [], bytes(stride)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = previous[i], previous[i - channels] if i >= channels else 0
            p = a + b - c
            predictor = [0, a, b, (a + b) // 2,
                         min((abs(p - a), a), (abs(p - b), b), (abs(p - c), c), key=lambda t: t[0])[1]][kind]
            line[i] = (line[i] + predictor) & 0xFF
        rows.append(list(line))
        previous = bytes(line)
    return ctype, plte, rows


def pil(code):
    """Runs code under Debian's python3, which python3-pil serves; what it
    prints is JSON."""
    result = subprocess.run(["/usr/bin/python3", "-c", "import json\nfrom PIL import Image\n" + code],
                            check=True, capture_output=True, text=True)
    return json.loads(result.stdout)


def png_file(w, h, colour_type, rows, chunks=b""):
    """A PNG of 8-bit samples, filter 0, with extra chunks before IDAT."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunks + chunk(b"IDAT", zlib.compress(raw)) +
            chunk(b"IEND", b""))


def oklab(rgb):
    """sRGB to OKLab, written out from its definition for the test."""
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    l = 0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b
    m = 0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b
    s = 0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b
    l, m, s = (math.copysign(abs(v) ** (1 / 3), v) for v in (l, m, s))
    return (0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s)


def own_file_pixels(data):
    """The pictures of an own-format file as (w, h, attribute, rows)."""
    count, at, pictures = data[8], 9, []
    for _ in range(max(count, 1)):
        w, h, attribute = data[at:at + 3]
        column = data[at + 3:at + 3 + w * h]
        pictures.append((w, h, attribute, [[column[x * h + y] for x in range(w)] for y in range(h)]))
        at += 3 + w * h
    return pictures


def imagemagick(*args):
    # The Debian binaries themselves, not whatever stands first on PATH.
    tool = "/usr/bin/" + args[0]
    return subprocess.run([tool, *args[1:]], check=True, capture_output=True).stdout


class ConverterTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)
        return self.path(name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def run_converter(self, *args, ok=True):
        result = subprocess.run([CONVERTER, *args], capture_output=True, text=True, cwd=self.dir)
        if ok:
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stderr, "")
        return result

    def indices(self, name):
        ctype, plte, rows = read_png(self.path(name))
        self.assertEqual(ctype, 3, "an indexed PNG")
        self.assertEqual(len(plte), 256)
        return rows

    def palette(self):
        self.write("p.kel", own_file([([[0]], 0)], False))
        self.run_converter("p.kel", "p.png")
        return read_png(self.path("p.png"))[1]


class RoundTrips(ConverterTest):
    def test_own_format_to_png_and_back_is_byte_identical(self):
        mixed = [[10, 13, 26, 255, 0], [1, 2, 3, 4, 5], [200, 201, 202, 203, 204],
                 [9, 8, 7, 6, 5], [16, 248, 0, 15, 40], [30, 31, 32, 33, 34], [255, 254, 253, 252, 251]]
        cases = [
            ("1 x 1", [([[7]], 0)], False, []),
            ("5 x 7 with 10, 13, 26", [(mixed, 0)], False, []),
            ("48 x 48", [(pattern(48, 48, 3), 0)], False, []),
            ("sequence of three 6 x 4", [(pattern(6, 4, k * 50), 0) for k in range(3)], True, ["--cell", "6x4"]),
            ("sequence of one", [(pattern(9, 11, 1), 0)], True, ["--cell", "9x11"]),
            ("ten 48 x 48", [(pattern(48, 48, k), 0) for k in range(10)], True, ["--cell", "48x48"]),
        ]
        for what, pictures, sequence, back in cases:
            with self.subTest(what):
                original = own_file(pictures, sequence)
                self.write("in.kel", original)
                self.run_converter("in.kel", "out.png")
                expected = sheet([rows for rows, _ in pictures]) if sequence else pictures[0][0]
                self.assertEqual(self.indices("out.png"), expected)
                self.run_converter(*back, "out.png", "back.kel")
                self.assertEqual(self.read("back.kel"), original)

    def test_png_keeps_attribute_bytes_and_gif_names_those_it_loses(self):
        rows = [[1, 2], [3, 4]]
        self.write("attr.kel", own_file([(rows, 0), (rows, 9)], True))
        self.run_converter("attr.kel", "attr.png")
        self.run_converter("attr.png", "back.kel")
        self.assertEqual(self.read("back.kel"), self.read("attr.kel"))
        self.run_converter("--cell", "2x2", "attr.png", "cells.kel")  # cells of another tool's sheet
        self.assertEqual(self.read("cells.kel"), own_file([(rows, 0), (rows, 0)], True))
        for args in (["attr.kel", "attr.gif"], ["--scale", "2", "attr.kel", "big.png"]):
            with self.subTest(" ".join(args)):
                result = self.run_converter(*args, ok=False)
                self.assertEqual(result.returncode, 0)
                self.assertIn("attribute byte 9 of picture 2", result.stderr)

    def test_png_keeps_the_display_palette(self):
        plte = self.palette()
        for index, rgb in [(0, (0, 0, 0)), (1, (0, 0, 170)), (7, (170, 170, 170)), (15, (255, 255, 255)),
                           (17, (20, 20, 20)), (40, (255, 0, 0)), (33, (65, 0, 255)), (255, (0, 0, 0))]:
            self.assertEqual(plte[index], rgb, index)

    def test_mixed_sizes_sit_in_cells_of_the_largest(self):
        a, b = pattern(3, 5, 1), pattern(8, 2, 100)
        self.write("mixed.kel", own_file([(a, 0), (b, 0)], True))
        self.run_converter("mixed.kel", "mixed.png")
        self.assertEqual(self.indices("mixed.png"), sheet([a, b]))
        self.run_converter("--split", "mixed.kel", "part.png")
        self.assertEqual(self.indices("part-0.png"), a)
        self.assertEqual(self.indices("part-1.png"), b)

    def test_older_format_and_bmp_to_png_keep_indices(self):
        digits = "0123456789ABCDEF"
        first = "".join(digits[(x + y) % 16] for y in range(24) for x in range(16))
        second = "".join(digits[15 - x] for y in range(24) for x in range(16))
        old_rows = [[(x + y) % 16 for x in range(16)] for y in range(24)]
        old_second = [[15 - x for x in range(16)] for _ in range(24)]
        bmp_rows = [[1, 2, 3], [4, 5, 6]]
        cases = [
            ("older format, one picture", "old.dat", old_file([first]), old_rows),
            ("older format, two pictures", "old2.dat", old_file([first, second]), sheet([old_rows, old_second])),
            ("BMP 3 x 2", "pic.bmp", bmp_file(bmp_rows), bmp_rows),
            ("BMP, another palette", "pal.bmp", bmp_file(bmp_rows, 99), bmp_rows),
            ("BMP 48 x 48", "big.bmp", bmp_file(pattern(48, 48, 5)), pattern(48, 48, 5)),
        ]
        for what, name, data, expected in cases:
            with self.subTest(what):
                self.write(name, data)
                self.run_converter(name, "out.png")
                self.assertEqual(self.indices("out.png"), expected)

    def test_bmp_and_older_format_into_the_own_format(self):
        self.write("pic.bmp", bmp_file([[1, 2, 3], [4, 5, 6]]))
        self.run_converter("pic.bmp", "pic.kel")
        self.assertEqual(self.read("pic.kel"), own_file([([[1, 2, 3], [4, 5, 6]], 0)], False))


class Gifs(ConverterTest):
    def frames_as_indices(self, gif, count, w, h):
        """ImageMagick turns the GIF into PNG files; their colours, through the
        display palette, must give the indices back."""
        colour_to_index = {}
        for index, rgb in enumerate(self.palette()):
            colour_to_index.setdefault(rgb, index)
        imagemagick("convert", self.path(gif), "+adjoin", self.path("frame-%d.png"))
        frames = []
        for k in range(count):
            rgb = imagemagick("convert", self.path(f"frame-{k}.png"), "-depth", "8", "rgb:-")
            self.assertEqual(len(rgb), w * h * 3)
            pixels = [colour_to_index[tuple(rgb[i:i + 3])] for i in range(0, len(rgb), 3)]
            frames.append([pixels[y * w:(y + 1) * w] for y in range(h)])
        return frames

    def test_sequence_becomes_a_looping_gif(self):
        # Indices whose colours are unique in the palette, so colours name them.
        a = [[1, 2, 3, 4], [5, 6, 7, 9]]
        b = [[40, 41, 42], [43, 44, 45], [46, 47, 48]]
        c = [[100, 101], [102, 103]]
        on_canvas = [[row + [0] * (4 - len(row)) for row in p] + [[0] * 4] * (3 - len(p)) for p in (a, b, c)]
        cases = [
            ("forward, default delay", [], [0, 1, 2], 7),
            ("ping-pong, 8 retraces", ["--pingpong", "--delay", "8"], [0, 1, 2, 2, 1, 0], 13),
            ("one retrace", ["--delay=1"], [0, 1, 2], 2),
        ]
        self.write("walk.kel", own_file([(a, 0), (b, 0), (c, 0)], True))
        for what, args, order, hundredths in cases:
            with self.subTest(what):
                self.run_converter(*args, "walk.kel", "walk.gif")
                listing = imagemagick("identify", "-format", "%w %h %T\n", self.path("walk.gif")).decode()
                self.assertEqual(listing.splitlines(), [f"4 3 {hundredths}"] * len(order))
                verbose = imagemagick("identify", "-verbose", self.path("walk.gif")).decode()
                self.assertIn("Iterations: 0", verbose)
                frames = self.frames_as_indices("walk.gif", len(order), 4, 3)
                self.assertEqual(frames, [on_canvas[k] for k in order])

    def test_single_picture_becomes_a_still_gif(self):
        rows = [[1, 2], [3, 4], [5, 6]]
        self.write("one.kel", own_file([(rows, 0)], False))
        self.run_converter("one.kel", "one.gif")
        self.assertEqual(imagemagick("identify", "-format", "%n %w %h\n", self.path("one.gif")).decode(),
                         "1 2 3\n")
        self.assertEqual(self.frames_as_indices("one.gif", 1, 2, 3), [rows])


class Refusals(ConverterTest):
    def leftovers(self, keep):
        return sorted(set(os.listdir(self.dir)) - set(keep))

    def test_bad_inputs_are_refused_and_leave_no_file(self):
        good = own_file([([[1]], 0)], False)
        imagemagick("convert", "-size", "4x4", "xc:red", "PNG24:" + self.path("true.png"))
        imagemagick("convert", "-size", "4x4", "xc:gray50", "-define", "png:color-type=0", self.path("grey.png"))
        for name, colour_type in [("true.png", 2), ("grey.png", 0)]:
            self.assertEqual(read_png(self.path(name))[0], colour_type, name)
        imagemagick("convert", "-size", "49x49", "xc:red", "PNG8:" + self.path("big.png"))
        imagemagick("convert", "-size", "4x4", "xc:red", "-type", "TrueColor", "BMP3:" + self.path("rgb.bmp"))
        self.write("cut.png", self.read("true.png")[:40])
        self.write("width0.kel", b"K&ELv3.0\x00\x00\x05\x00")
        self.write("width49.kel", own_file([(pattern(49, 2, 0), 0)], False))
        self.write("seq_bad.kel", own_file([(pattern(4, 4, 0), 0), (pattern(4, 4, 1), 0)], True)[:-19] +
                   b"\x00\x04\x00" + bytes(16))
        self.write("text.kel", b"Hallo Welt, kein Bild")
        self.write("empty.kel", b"")
        self.write("wide.bmp", bmp_file(pattern(49, 2, 0)))
        inputs = ["true.png", "grey.png", "big.png", "rgb.bmp", "cut.png", "width0.kel", "width49.kel",
                  "seq_bad.kel", "text.kel", "empty.kel", "wide.bmp", "missing.kel"]
        before = os.listdir(self.dir)
        for name in inputs:
            for output in ["out.kel", "out.png", "out.gif"]:
                with self.subTest(name=name, output=output):
                    result = self.run_converter(name, output, ok=False)
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(name + ": ", result.stderr)
                    self.assertEqual(self.leftovers(before), [])
        self.write("kept.kel", good)
        result = self.run_converter("width0.kel", "kept.kel", ok=False)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(self.read("kept.kel"), good)

    def test_options_that_do_not_fit_the_file_are_refused(self):
        self.write("one.kel", own_file([([[1, 2], [3, 4]], 0)], False))
        self.run_converter("one.kel", "sheet.png")
        cases = [  # a wrong command line is status 2; a file that does not fit the options, 1
            (["--split", "one.kel", "x.gif"], "--split", 2),
            (["--delay", "3", "one.kel", "x.png"], "--delay", 2),
            (["--cell", "2x2", "one.kel", "x.kel"], "--cell", 2),
            (["--cell", "3x2", "sheet.png", "x.kel"], "3 x 2", 1),
        ]
        before = os.listdir(self.dir)
        for args, reason, status in cases:
            with self.subTest(" ".join(args)):
                result = self.run_converter(*args, ok=False)
                self.assertEqual(result.returncode, status)
                self.assertIn(reason, result.stderr)
                self.assertEqual(self.leftovers(before), [])


class BoundedInputs(ConverterTest):
    """Inputs that claim or hold far more than any picture file are refused
    quickly, and the converter's memory stays small while it refuses."""
    PEAK_LIMIT_KIB = 64 * 1024

    def bounded_run(self, *args):
        """(status, stderr, peak RSS in KiB, seconds). Under the sanitizers an
        allocation beyond the limit aborts at once, so a fault fails the test
        before it fills the machine; a run that hangs is killed."""
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":max_allocation_size_mb=64"
        with open(self.path("stderr"), "w+") as err:
            start = time.monotonic()
            child = subprocess.Popen([CONVERTER, *args], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=err, cwd=self.dir, env=env)
            while True:
                pid, status, usage = os.wait4(child.pid, os.WNOHANG)
                if pid:
                    break
                if time.monotonic() - start > 60:
                    child.kill()
                time.sleep(0.01)
            child.returncode = os.waitstatus_to_exitcode(status)
            seconds = time.monotonic() - start
            err.seek(0)
            return child.returncode, err.read(), usage.ru_maxrss, seconds

    def claiming_png(self, kind):
        """51 bytes: a chunk after IHDR that claims 0x7FFFFFF0 bytes."""
        data = png_file(1, 1, 3, [[0]])[:33] + struct.pack(">I4s", 0x7FFFFFF0, kind) + b"k\0text" + bytes(4)
        self.assertEqual(len(data), 51)
        return self.write(kind.decode().lower() + ".png", data)

    def test_huge_and_endless_inputs_are_refused_in_bounded_memory(self):
        self.write("huge.kel", own_file([([[1]], 0)], False))
        os.truncate(self.path("huge.kel"), 3 << 30)  # sparse: no disk taken
        self.write("zeros.dat", b"")
        os.truncate(self.path("zeros.dat"), 3 << 30)
        os.mkfifo(self.path("fifo.kel"))
        cases = [
            ("tEXt claiming 2 GiB", self.claiming_png(b"tEXt"), "damaged PNG: a chunk runs past the end"),
            ("zTXt claiming 2 GiB", self.claiming_png(b"zTXt"), "damaged PNG: a chunk runs past the end"),
            ("sPLT claiming 2 GiB", self.claiming_png(b"sPLT"), "damaged PNG: a chunk runs past the end"),
            ("3 GiB own-format file", "huge.kel", "larger than any file of the own format"),
            ("3 GiB of zeros", "zeros.dat", "larger than any picture file"),
            ("/dev/zero", "/dev/zero", "is a device, not a picture file"),
            ("a FIFO", "fifo.kel", "is a FIFO, not a picture file"),
        ]
        for what, name, reason in cases:
            with self.subTest(what):
                status, stderr, peak, seconds = self.bounded_run(name, "out.png")
                self.assertEqual(status, 1, stderr)
                self.assertTrue(stderr.startswith(f"spritewerk-convert: {name}: {reason}"), stderr)
                self.assertEqual(stderr.count("\n"), 1, stderr)
                self.assertLess(peak, self.PEAK_LIMIT_KIB, f"peak RSS in KiB, after {seconds:.2f} s")
                self.assertFalse(os.path.exists(self.path("out.png")))

    def test_each_format_is_read_up_to_its_largest_file_and_no_further(self):
        self.write("p.kel", own_file([([[0]], 0)], False))
        self.run_converter("p.kel", "ours.png")
        ours = self.read("ours.png")
        cases = [
            ("own format", own_file([(pattern(48, 48, k), 0) for k in range(10)], True), 23079,
             "larger than any file of the own format (at most 23079 bytes)"),
            ("older format", old_file(["0123456789ABCDEF" * 24] * 8), 3082,
             "larger than any file of the older format (at most 3082 bytes)"),
            ("BMP", bmp_file(pattern(4, 4, 1)), 1078 + 65536,
             "larger than any BMP the editor loads (at most 66614 bytes)"),
            ("PNG", ours, 1 << 20, "larger than any PNG the editor loads (at most 1048576 bytes)"),
        ]
        for what, data, largest, reason in cases:
            with self.subTest(what):
                self.write("in.dat", data.ljust(largest, b"\0"))
                self.run_converter("in.dat", "out.gif")
                self.write("in.dat", data.ljust(largest + 1, b"\0"))
                result = self.run_converter("in.dat", "out2.gif", ok=False)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr, f"spritewerk-convert: in.dat: {reason}\n")
                self.assertFalse(os.path.exists(self.path("out2.gif")))


class Outputs(ConverterTest):
    """All outputs of one input appear together or none does, and no target
    is replaced that the editor would not replace."""

    def leftovers(self, keep):
        return sorted(set(os.listdir(self.dir)) - set(keep))

    def test_names_up_to_the_longest_the_folder_takes(self):
        self.write("one.kel", own_file([([[1, 2]], 0)], False))
        for length in (247, 248, 255):
            name = "n" * (length - 4) + ".png"
            with self.subTest(length):
                self.run_converter("one.kel", name)
                self.assertEqual(self.indices(name), [[1, 2]])
                self.assertEqual(self.leftovers(["one.kel"]), [name])
                os.remove(self.path(name))
        # The longest name in the rename, which fails: its temporary file goes too.
        os.mkdir(self.path(name))
        result = self.run_converter("one.kel", name, ok=False)
        self.assertIn(name + ": cannot replace: Is a directory", result.stderr)
        self.assertEqual(self.leftovers(["one.kel"]), [name])
        os.rmdir(self.path(name))
        # NAME-0.png of a sequence of one is one byte too long for the folder: nothing may stay.
        self.write("one.kel", own_file([(pattern(2, 2, 0), 0)], True))
        before = os.listdir(self.dir)
        result = self.run_converter("--split", "one.kel", "n" * 250 + ".png", ok=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("-0.png: cannot replace: File name too long", result.stderr)
        self.assertEqual(self.leftovers(before), [])

    def test_a_split_that_fails_on_its_second_output_leaves_every_target_as_it_was(self):
        self.write("two.kel", own_file([(pattern(2, 2, 0), 0), (pattern(3, 3, 1), 0)], True))
        os.mkdir(self.path("part-1.png"))  # a rename cannot replace a folder
        for old in (None, b"the old first part"):
            with self.subTest("over an old file" if old else "no old file"):
                if old:
                    self.write("part-0.png", old)
                before = os.listdir(self.dir)
                result = self.run_converter("--split", "two.kel", "part.png", ok=False)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr,
                                 "spritewerk-convert: two.kel: part-1.png: cannot replace: Is a directory\n")
                self.assertEqual(sorted(os.listdir(self.dir)), sorted(before))
                if old:
                    self.assertEqual(self.read("part-0.png"), old)
        os.rmdir(self.path("part-1.png"))
        self.run_converter("--split", "two.kel", "part.png")
        self.assertEqual(self.indices("part-0.png"), pattern(2, 2, 0))

    def test_a_read_only_target_is_refused_and_kept(self):
        # Root writes regardless of permissions: the converter runs as nobody then.
        user = 65534 if os.geteuid() == 0 else None
        os.chmod(self.dir, 0o777)
        self.write("one.kel", own_file([([[1]], 0)], False))
        for name in ("locked.png", "locked.kel"):
            with self.subTest(name):
                self.write(name, b"old")
                os.chmod(self.path(name), 0o444)
                before = os.listdir(self.dir)
                result = subprocess.run([CONVERTER, "one.kel", name], capture_output=True, text=True, cwd=self.dir,
                                        user=user)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr, f"spritewerk-convert: one.kel: {name}: read-only, not replaced\n")
                self.assertEqual(self.read(name), b"old")
                self.assertEqual(sorted(os.listdir(self.dir)), sorted(before))


class Palettes(ConverterTest):
    def test_a_foreign_palette_is_named_and_its_indices_kept(self):
        imagemagick("convert", "-size", "16x2", "gradient:red-blue", "-colors", "16", "PNG8:" + self.path("grad.png"))
        ours = self.palette()
        theirs = pil("im = Image.open(%r)\nprint(json.dumps([im.getpalette()[:3 * 256], list(im.getdata())]))"
                     % self.path("grad.png"))
        palette = [tuple(theirs[0][i:i + 3]) for i in range(0, len(theirs[0]), 3)]
        used = sorted(set(theirs[1]))
        differ = [i for i in used if max(abs(a - b) for a, b in zip(palette[i], ours[i])) > 3]
        self.assertGreater(len(differ), 0)
        result = self.run_converter("grad.png", "grad.kel", ok=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(f"grad.png: warning: {len(differ)} of its used palette entries differ", result.stderr)
        w, h, _, back = own_file_pixels(self.read("grad.kel"))[0]
        self.assertEqual([v for row in back for v in row], theirs[1])
        # Our own PNG gets no warning.
        self.run_converter("grad.kel", "again.png")
        self.run_converter("again.png", "again.kel")

    def test_remap_takes_the_nearest_colour_in_oklab(self):
        w, h = 32, 8
        rgb = [[(x * 8, y * 36, 255 - x * 8) for x in range(w)] for y in range(h)]
        self.write("grad.png", png_file(w, h, 2, [[c for p in row for c in p] for row in rgb]))
        result = self.run_converter("grad.png", "grad.kel", ok=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("--remap", result.stderr)
        self.run_converter("--remap", "grad.png", "grad.kel")
        _, _, _, indices = own_file_pixels(self.read("grad.kel"))[0]
        labs = [oklab(c) for c in self.palette()]
        for y in range(h):
            for x in range(w):
                target = oklab(rgb[y][x])
                distances = [sum((p - q) ** 2 for p, q in zip(target, lab)) for lab in labs]
                with self.subTest(x=x, y=y):
                    self.assertAlmostEqual(distances[indices[y][x]], min(distances), delta=1e-12)
        self.assertGreater(len({i for row in indices for i in row}), 20)

    def test_transparent_index_is_transparent_to_imagemagick_and_pil(self):
        rows = [[0, 1, 40], [15, 0, 0]]
        self.write("t.kel", own_file([(rows, 0)], False))
        self.run_converter("--transparent", "0", "t.kel", "t.png")
        self.run_converter("--transparent", "0", "t.kel", "t.gif")
        for name in ("t.png", "t.gif"):
            with self.subTest(name):
                rgba = imagemagick("convert", self.path(name), "-depth", "8", "rgba:-")
                alphas = [rgba[i + 3] for i in range(0, len(rgba), 4)]
                self.assertEqual(alphas, [0 if v == 0 else 255 for row in rows for v in row], "ImageMagick")
                seen = pil("im = Image.open(%r)\nprint(json.dumps([im.mode, im.info.get('transparency'), "
                           "list(im.getdata()), [p[3] for p in im.convert('RGBA').getdata()]]))" % self.path(name))
                self.assertEqual(seen[0], "P")
                self.assertEqual(seen[2], [v for row in rows for v in row], "PIL's indices")
                self.assertEqual(seen[3], alphas, "PIL's alpha")
        # Back again: transparent pixels become the index named.
        self.run_converter("--transparent", "0", "t.png", "back.kel")
        self.assertEqual(own_file_pixels(self.read("back.kel"))[0][3], rows)
        rgba = [[(9, 9, 9, 0), (0, 0, 170, 255)]]
        self.write("rgba.png", png_file(2, 1, 6, [[c for p in row for c in p] for row in rgba]))
        self.run_converter("--remap", "--transparent", "7", "rgba.png", "rgba.kel")
        self.assertEqual(own_file_pixels(self.read("rgba.kel"))[0][3], [[7, 1]])


class SheetExport(ConverterTest):
    def setUp(self):
        super().setUp()
        self.pictures = [pattern(5, 4, 30 * k) for k in range(6)]
        self.write("walk.kel", own_file([(p, k) for k, p in enumerate(self.pictures)], True))

    def size(self, name):
        return imagemagick("identify", "-format", "%w %h\n", self.path(name)).decode().split("\n")[0]

    def test_columns_and_scale_give_the_sizes(self):
        cases = [
            ([], "walk.png", "30 4"),
            (["--columns", "4"], "walk.png", "20 8"),
            (["--columns", "4", "--scale", "3"], "walk.png", "60 24"),
            (["--scale", "16", "--columns", "1"], "walk.png", "80 384"),
            (["--scale", "3"], "walk.gif", "15 12"),
        ]
        for args, output, size in cases:
            with self.subTest(" ".join(args) + " " + output):
                self.assertEqual(self.run_converter(*args, "walk.kel", output, ok=False).returncode, 0)
                self.assertEqual(self.size(output), size)
        self.run_converter("--columns", "4", "--scale", "3", "walk.kel", "big.png", ok=False)
        rows = self.indices("big.png")
        for k, picture in enumerate(self.pictures):
            for y in range(12):
                for x in range(15):
                    self.assertEqual(rows[k // 4 * 12 + y][k % 4 * 15 + x], picture[y // 3][x // 3], (k, x, y))
        # A laid-out sheet with its chunk converts back whole, columns and all.
        self.run_converter("--columns", "4", "walk.kel", "grid.png")
        self.run_converter("grid.png", "back.kel")
        self.assertEqual(self.read("back.kel"), self.read("walk.kel"))

    def test_data_file_in_asepritess_array_layout(self):
        self.run_converter("--columns", "4", "--scale", "2", "--delay", "6", "--pingpong", "--data", "walk.json",
                           "walk.kel", "walk.png", ok=False)
        with open(self.path("walk.json")) as f:
            data = json.load(f)
        self.assertEqual(len(data["frames"]), 6)
        for k, frame in enumerate(data["frames"]):
            cell = {"x": k % 4 * 10, "y": k // 4 * 8, "w": 10, "h": 8}
            self.assertEqual(frame["frame"], cell, k)
            self.assertEqual(frame["sourceSize"], {"w": 10, "h": 8})
            self.assertEqual(frame["spriteSourceSize"], {"x": 0, "y": 0, "w": 10, "h": 8})
            self.assertEqual(frame["duration"], 100)
            self.assertFalse(frame["rotated"] or frame["trimmed"])
        self.assertEqual(data["meta"]["image"], "walk.png")
        self.assertEqual(f'{data["meta"]["size"]["w"]} {data["meta"]["size"]["h"]}', self.size("walk.png"))
        self.assertEqual(data["meta"]["frameTags"][0]["direction"], "pingpong")
        # A smaller picture sits at its cell's top left: trimmed, as Aseprite says.
        self.write("mixed.kel", own_file([(pattern(5, 4, 0), 0), (pattern(2, 3, 0), 0)], True))
        self.run_converter("--data", "mixed.json", "mixed.kel", "mixed.png")
        with open(self.path("mixed.json")) as f:
            frames = json.load(f)["frames"]
        self.assertEqual(frames[1]["frame"], {"x": 5, "y": 0, "w": 2, "h": 3})
        self.assertTrue(frames[1]["trimmed"])
        self.assertEqual(frames[1]["sourceSize"], {"w": 5, "h": 4})
        self.assertEqual(frames[0]["duration"], 67)

    def test_options_that_do_not_fit_the_output(self):
        cases = [
            (["--columns", "2", "walk.kel", "x.gif"], "--columns"),
            (["--scale", "2", "walk.kel", "x.kel"], "--scale"),
            (["--data", "x.json", "walk.kel", "x.gif"], "--data"),
            (["--data", "x.json", "--split", "walk.kel", "x.png"], "--data"),
            (["--remap", "walk.kel", "x.png"], "--remap"),
        ]
        for args, reason in cases:
            with self.subTest(" ".join(args)):
                result = self.run_converter(*args, ok=False)
                self.assertEqual(result.returncode, 2)
                self.assertIn(reason, result.stderr)
                self.assertFalse(os.path.exists(self.path("x.json")))
        for args in (["--scale", "17"], ["--scale", "0"], ["--columns", "11"], ["--transparent", "256"]):
            with self.subTest(" ".join(args)):
                self.assertEqual(self.run_converter(*args, "walk.kel", "x.png", ok=False).returncode, 2)


class CommandLine(ConverterTest):
    def test_several_inputs_into_a_folder(self):
        os.mkdir(self.path("out"))
        self.write("a.kel", own_file([([[1, 2]], 0)], False))
        self.write("b.bmp", bmp_file([[3], [4]]))
        self.write("c.txt", b"no picture")
        result = self.run_converter("-o", "out", "a.kel", "c.txt", "b.bmp", ok=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("c.txt: ", result.stderr)
        self.assertEqual(sorted(os.listdir(self.path("out"))), ["a.png", "b.png"])
        self.assertEqual(self.indices("out/b.png"), [[3], [4]])

        self.run_converter("-o", "out", "out/a.png")  # a PNG goes back to the own format
        self.assertEqual(self.read("out/a.kel"), self.read("a.kel"))
        self.run_converter("-o", "out", "--format", "gif", "a.kel")
        self.assertTrue(os.path.exists(self.path("out/a.gif")))

        before = self.read("out/a.png")
        os.remove(self.path("out/b.png"))
        result = self.run_converter("-o", "out", "b.bmp", "a.kel", "a.kel", ok=False)
        self.assertEqual(result.returncode, 2)
        self.assertIn("out/a.png: the same file as the output out/a.png, not written twice", result.stderr)
        self.assertEqual(self.read("out/a.png"), before)
        self.assertFalse(os.path.exists(self.path("out/b.png")), "nothing is written")

    def test_help_version_and_bad_command_lines(self):
        result = self.run_converter("--help")
        self.assertIn("Usage: spritewerk-convert", result.stdout)
        self.assertRegex(self.run_converter("--version").stdout, r"^spritewerk-convert \d+\.\d+\.\d+\n$")
        for args in [[], ["a.kel"], ["--bogus", "a.kel", "b.png"], ["a.kel", "b.bmp"], ["-o", "nowhere", "a.kel"]]:
            with self.subTest(" ".join(args)):
                result = self.run_converter(*args, ok=False)
                self.assertEqual(result.returncode, 2)
                self.assertNotEqual(result.stderr, "")


class UsageErrors(ConverterTest):
    """A command line that cannot work ends with status 2 before anything
    is written: every file stays as it was."""

    def setUp(self):
        super().setUp()
        self.write("walk.kel", own_file([(pattern(3, 2, k), 0) for k in range(3)], True))
        self.write("old.png", b"old picture")
        self.write("part-1.png", b"old part")
        os.symlink("part-1.png", self.path("part-2.png"))
        os.symlink("old.png", self.path("sym.json"))
        os.link(self.path("old.png"), self.path("hard.json"))
        os.link(self.path("walk.kel"), self.path("input.json"))

    def files(self):
        """Each name with its mode, inode and bytes (a link's target)."""
        state = {}
        for name in os.listdir(self.dir):
            st = os.lstat(self.path(name))
            content = os.readlink(self.path(name)) if os.path.islink(self.path(name)) else self.read(name)
            state[name] = (st.st_mode, st.st_ino, content)
        return state

    def test_exit_statuses_and_every_file_as_it_was(self):
        cases = [
            (["--data", "x.json", "walk.kel", "x.gif"], "--data describes a PNG sheet"),
            (["--split", "walk.kel", "x.gif"], "--split writes PNG files only"),
            (["--pingpong", "walk.kel", "x.png"], "--pingpong apply to GIF"),
            (["--loop", "1", "walk.kel", "x.png"], "--loop applies to GIF and APNG output only"),
            (["--delay", "0", "walk.kel", "x.gif"], "--delay 0 is refused for GIF: players show a delay of 0 as 100 ms"),
            (["--delay=0", "-o", ".", "--format", "gif", "walk.kel"], "--delay 0 is refused for GIF"),
            (["--loop", "-1", "walk.kel", "x.gif"], "--loop wants"),
            (["--loop", "65536", "walk.kel", "x.gif"], "--loop wants"),
            (["--format", "json-hash", "walk.kel", "x.png"], "give --data"),
            (["--format", "yaml", "walk.kel", "x.png"], "--format wants"),
            (["--data", "a.txt", "walk.kel", "x.png"], "--data wants a name ending in .json, not 'a.txt'"),
            (["--data", "x.json", "--split", "walk.kel", "x.png"], "not with --split"),
            (["--remap", "walk.kel", "x.png"], "--remap reads PNG files only"),
            (["--data", "hard.json", "walk.kel", "old.png"], "hard.json: the same file as the output old.png"),
            (["--data", "sym.json", "walk.kel", "old.png"], "sym.json: the same file as the output old.png"),
            (["--split", "walk.kel", "part.png"], "part-2.png: the same file as the output part-1.png"),
            (["walk.kel", "walk.kel"], "walk.kel: the input walk.kel, not replaced"),
            (["--data", "input.json", "walk.kel", "x.png"], "input.json: the input walk.kel"),
            (["-o", ".", "--format", "kel", "walk.kel"], "./walk.kel: the input walk.kel"),
            (["-o", ".", "walk.kel", "./walk.kel"], "./walk.png: the same file as the output ./walk.png"),
        ]
        before = self.files()
        for args, reason in cases:
            with self.subTest(" ".join(args)):
                result = self.run_converter(*args, ok=False)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(reason, result.stderr)
                self.assertEqual(self.files(), before)
        self.run_converter("--data", "WALK.JSON", "walk.kel", "x.png")  # any case

    def test_names_that_cannot_be_resolved_are_the_error_they_are(self):
        """Two names whose paths are too long are not one file: each output
        fails as the file system says, status 1, no clash is reported."""
        long_name = "a" * 292 + ".png"  # its parts' names ("...-1.png") have 296 bytes
        long_folder = "/".join(["d" * 200] * 25)  # longer than a path may be
        cases = [
            ["--split", "walk.kel", long_name],
            ["--split", "walk.kel", long_folder + "/x.png"],
            ["--data", "a" * 300 + ".json", "walk.kel", "b" * 300 + ".png"],
            ["--data", long_folder + "/x.json", "walk.kel", long_folder + "/y.png"],
        ]
        before = self.files()
        for args in cases:
            with self.subTest(" ".join(arg[:20] for arg in args)):
                result = self.run_converter(*args, ok=False)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("File name too long", result.stderr)
                self.assertNotIn("the same file", result.stderr)
                self.assertEqual(self.files(), before)

    def test_a_replaced_file_keeps_its_permission_bits_only(self):
        self.write("prog.png", b"old")
        os.chmod(self.path("prog.png"), 0o6755)
        if stat.S_IMODE(os.stat(self.path("prog.png")).st_mode) != 0o6755:
            self.skipTest("this file system keeps no setuid bit")
        self.run_converter("walk.kel", "prog.png")
        self.assertEqual(stat.S_IMODE(os.stat(self.path("prog.png")).st_mode), 0o755)
        self.assertEqual(self.indices("prog.png"), sheet([pattern(3, 2, k) for k in range(3)]))


class SheetData(ConverterTest):
    def setUp(self):
        super().setUp()
        self.write("walk.kel", own_file([(pattern(3, 2, k), 0) for k in range(3)] + [(pattern(2, 1, 9), 0)], True))

    def load(self, name):
        with open(self.path(name), encoding="utf-8") as f:  # strict: invalid UTF-8 raises
            return json.load(f)

    def test_data_is_valid_utf8_whatever_the_names(self):
        image = b"w\xffalk\x01\xc3\xa4.png"  # a byte that is not UTF-8, a control character, an umlaut
        result = subprocess.run([CONVERTER, b"--data", b"d\xfe.json", b"walk.kel", image], cwd=self.dir,
                                capture_output=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(self.dir.encode(), b"d\xfe.json"), "rb") as f:
            raw = f.read()
        data = json.loads(raw.decode("utf-8"))
        self.assertEqual(data["meta"]["image"], "w\ufffdalk\x01\u00e4.png")
        self.assertEqual(data["frames"][3]["filename"], "w\ufffdalk\x01\u00e4 3.png")
        self.assertIn(b"\\u0001", raw)
        self.assertEqual(json.loads(json.dumps("\x01\\\"")), "\x01\\\"")

    def test_json_hash_keys_the_frames_of_the_array_by_name(self):
        self.run_converter("--columns", "2", "--data", "array.json", "walk.kel", "walk.png")
        self.run_converter("--columns", "2", "--format", "json-hash", "--data", "hash.json", "walk.kel", "walk.png")
        array, hashed = self.load("array.json"), self.load("hash.json")
        names = ["walk 0.png", "walk 1.png", "walk 2.png", "walk 3.png"]
        self.assertIsInstance(hashed["frames"], dict)
        self.assertEqual(list(hashed["frames"]), names)
        self.assertEqual([frame.pop("filename") for frame in array["frames"]], names)
        self.assertEqual(list(hashed["frames"].values()), array["frames"])
        self.assertEqual(hashed["frames"]["walk 3.png"]["frame"], {"x": 3, "y": 2, "w": 2, "h": 1})
        self.assertEqual(hashed["meta"], array["meta"])
        self.run_converter("--format", "json-array", "--data", "again.json", "--columns", "2", "walk.kel", "walk.png")
        self.assertEqual(self.read("again.json"), self.read("array.json"))


class GifLoops(ConverterTest):
    def iterations(self, gif):
        """ImageMagick's count of plays (0: for ever), or None. Debian's
        ImageMagick 6 knows no %[gif:iterations] and shows it with -verbose."""
        counts = subprocess.run(["/usr/bin/identify", "-format", "%[gif:iterations]\n", self.path(gif)],
                                capture_output=True, text=True).stdout.split()
        if not counts:
            verbose = imagemagick("identify", "-verbose", self.path(gif)).decode()
            counts = re.findall(r"^  Iterations: (\d+)$", verbose, re.M)
        return sorted(set(counts)) or None

    def test_loop_count_as_pil_and_imagemagick_read_it(self):
        # The extension's count, which PIL shows, is the repeats after the
        # first play, as browsers and ImageMagick read it; none plays once.
        self.write("walk.kel", own_file([([[1, 2]], 0), ([[3, 4]], 0)], True))
        cases = [([], 0, ["0"]), (["--loop", "0"], 0, ["0"]), (["--loop", "1"], None, None),
                 (["--loop", "2"], 1, ["2"]), (["--loop", "5"], 4, ["5"]), (["--loop", "65535"], 65534, ["65535"])]
        for args, loop, plays in cases:
            with self.subTest(" ".join(args)):
                self.run_converter(*args, "walk.kel", "walk.gif")
                seen = pil("im = Image.open(%r)\nprint(json.dumps([im.info.get('loop'), im.n_frames]))"
                           % self.path("walk.gif"))
                self.assertEqual(seen, [loop, 2])
                self.assertEqual(self.iterations("walk.gif"), plays)
                self.assertEqual(b"NETSCAPE2.0" in self.read("walk.gif"), loop is not None)


class Messages(ConverterTest):
    def test_control_characters_in_names_are_escaped_on_one_line(self):
        self.write("bad\nname.kel", b"no picture")
        self.write("one.kel", own_file([([[1]], 0)], False))
        os.mkdir(self.path("dir\x1b[2J.png"))
        cases = [
            (["bad\nname.kel", "out.png"], "spritewerk-convert: bad\\nname.kel: not a picture file"),
            (["tab\there\x7f.kel", "out.png"], "spritewerk-convert: tab\\there\\x7f.kel: cannot open"),
            (["one.kel", "dir\x1b[2J.png"], "spritewerk-convert: one.kel: dir\\x1b[2J.png: cannot replace"),
            (["--format", "p\rng", "one.kel", "out.png"],
             "spritewerk-convert: --format wants png, gif, apng, kel, json-array or json-hash, not 'p\\x0dng'"),
        ]
        for args, line in cases:
            with self.subTest(line):
                stderr = self.run_converter(*args, ok=False).stderr
                self.assertTrue(stderr.startswith(line), stderr)
                self.assertNotRegex(stderr.split("\n")[0], "[\x00-\x1f\x7f]")
                self.assertEqual(stderr.count("\n"), 2 if args[0] == "--format" else 1, stderr)


class NoTemporaryFiles(ConverterTest):
    """A conversion touches its inputs and outputs only: nothing goes into
    the temporary folder and no folder is made anywhere."""

    def setUp(self):
        super().setUp()
        self.write("seq.kel", own_file([(pattern(5, 4, k), k) for k in range(3)], True))
        self.write("old.brq", old_file(["0123456789ABCDEF" * 24]))
        self.write("pic.bmp", bmp_file(pattern(3, 2, 9)))
        self.write("bad.kel", b"K&ELv3.0")
        self.out = self.path("out")
        self.temp = self.path("temp")
        os.mkdir(self.out)
        os.mkdir(self.temp)
        # LeakSanitizer cannot run under ptrace.
        self.env = dict(os.environ, TMPDIR=self.temp, ASAN_OPTIONS="detect_leaks=0")

    def convert(self, *prefix):
        args = [*prefix, CONVERTER, "-o", self.out, "seq.kel", "old.brq", "pic.bmp", "bad.kel"]
        result = subprocess.run(args, capture_output=True, text=True, cwd=self.dir, env=self.env)
        self.assertEqual(result.returncode, 1, result.stderr)  # bad.kel is refused
        self.assertEqual(sorted(os.listdir(self.out)), ["old.png", "pic.png", "seq.png"])

    def test_the_temporary_folder_stays_empty_and_is_not_needed(self):
        self.convert()
        self.assertEqual(os.listdir(self.temp), [])
        # Root may write anywhere, so a temporary folder that cannot be used
        # is a file of that name: the conversion must not notice.
        shutil.rmtree(self.out)
        os.mkdir(self.out)
        os.rmdir(self.temp)
        self.write("temp", b"not a folder")
        self.convert()

    def test_nothing_is_created_outside_the_output_folder(self):
        strace = shutil.which("strace")
        if not strace or subprocess.run([strace, "-o", os.devnull, "true"]).returncode != 0:
            self.skipTest("strace cannot trace here")
        trace = self.path("trace")
        self.convert(strace, "-f", "-qq", "-o", trace, "-e", "trace=mkdir,mkdirat,creat,open,openat")
        with open(trace) as f:
            calls = f.read().splitlines()
        self.assertEqual([c for c in calls if re.search(r"\bmkdir(at)?\(", c)], [])
        created = [c for c in calls if "O_CREAT" in c or re.search(r"\bcreat\(", c)]
        self.assertNotEqual(created, [], "the trace shows the outputs being written")
        for call in created:
            path = re.search(r'"([^"]*)"', call).group(1)
            self.assertTrue(os.path.join(self.dir, path).startswith(self.out + "/"), call)


if __name__ == "__main__":
    CONVERTER = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=1)
