#!/usr/bin/python3
"""spritewerk-convert's animated PNG: its chunks read by a reader of our own
(order, sequence numbers, CRCs, timing), its frames read back by PIL
(Debian's python3-pil); each picture's pause from a PNG sheet in APNG, GIF
and the --data JSON.

Usage: apng_test.py PATH-TO-spritewerk-convert
"""
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

from PIL import Image, PngImagePlugin

CONVERTER = None

# Three pictures of 2x2, 3x2 and 2x1 in cells of 3x2; pauses 10, none
# (the default 4) and 0.
SHEET_TEXT = "count 3 columns 3 2x2:0:10:0:0 3x2:0:none:1:0 2x1:0:0:0:-2"
SHEET_ROWS = [[1, 2, 0, 3, 4, 5, 6, 0, 0],
              [7, 8, 0, 9, 10, 11, 0, 0, 0]]
FRAMES = [[1, 2, 0, 7, 8, 0], [3, 4, 5, 9, 10, 11], [6, 0, 0, 0, 0, 0]]
PAUSES = [10, 4, 0]


def chunks(data):
    """(type, body) of each chunk, the CRC checked."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, out = 8, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert crc == zlib.crc32(kind + body), kind
        out.append((kind.decode(), body))
        at += 12 + length
    assert at == len(data)
    return out


def animation(data):
    """What the chunks say: acTL's frames and plays, each frame's fcTL and
    its data, in order; the sequence numbers checked to count from 0 without
    gaps over fcTL and fdAT, acTL before the first IDAT, the first frame's
    fcTL before IDAT (the default image is the first frame)."""
    found = chunks(data)
    kinds = [kind for kind, _ in found]
    assert kinds[0] == "IHDR" and kinds[-1] == "IEND", kinds
    assert kinds.index("acTL") < kinds.index("IDAT"), kinds
    assert kinds.index("fcTL") < kinds.index("IDAT"), kinds
    assert kinds.index("PLTE") < kinds.index("IDAT"), kinds
    plays, frames, sequence = None, [], 0
    for kind, body in found:
        if kind == "acTL":
            count, plays = struct.unpack(">II", body)
        elif kind == "fcTL":
            fields = struct.unpack(">IIIIIHHBB", body)
            assert fields[0] == sequence, (fields[0], sequence)
            sequence += 1
            frames.append({"size": fields[1:3], "offset": fields[3:5], "delay": fields[5:7],
                           "dispose": fields[7], "blend": fields[8], "data": b""})
        elif kind == "fdAT":
            (number,) = struct.unpack(">I", body[:4])
            assert number == sequence and len(frames) > 1, (number, sequence)
            sequence += 1
            frames[-1]["data"] += body[4:]
        elif kind == "IDAT":
            assert len(frames) == 1, "IDAT after the first frame"
            frames[-1]["data"] += body
    assert count == len(frames), (count, len(frames))
    return {"plays": plays, "frames": frames, "chunks": dict(found)}


def indices(frame, width):
    """A frame's data as rows of indices (8 bits, filters undone)."""
    raw = zlib.decompress(frame["data"])
    rows, prior = [], bytes(width)
    for at in range(0, len(raw), width + 1):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + width])
        for x in range(width):
            left = line[x - 1] if x else 0
            up, corner = prior[x], prior[x - 1] if x else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(list(line))
        prior = bytes(line)
    return [v for row in rows for v in row]


class Apng(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        sheet = Image.new("P", (9, 2))
        sheet.putpalette(bytes(range(256)) * 3)
        sheet.putdata([v for row in SHEET_ROWS for v in row])
        info = PngImagePlugin.PngInfo()
        info.add_text("Spritewerk", SHEET_TEXT)
        sheet.save(self.path("sheet.png"), pnginfo=info)

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def convert(self, *args, status=0):
        result = subprocess.run([CONVERTER, *args], cwd=self.dir, capture_output=True, text=True)
        self.assertEqual(result.returncode, status, result.stderr)
        return result

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def test_frames_last_their_pictures_pauses_exactly(self):
        self.convert("sheet.png", "walk.apng")
        data = self.read("walk.apng")
        apng = animation(data)
        self.assertEqual(apng["plays"], 0)
        self.assertEqual([f["delay"] for f in apng["frames"]], [(n, 60) for n in PAUSES])
        for frame, want in zip(apng["frames"], FRAMES):
            self.assertEqual(frame["size"], (3, 2))
            self.assertEqual(frame["offset"], (0, 0))
            self.assertEqual((frame["dispose"], frame["blend"]), (0, 0))
            self.assertEqual(indices(frame, 3), want)
        width, height, depth, colour_type = struct.unpack(">IIBB", apng["chunks"]["IHDR"][:10])
        self.assertEqual((width, height, depth, colour_type), (3, 2, 8, 3))
        self.assertNotIn("tRNS", apng["chunks"])
        # The palette as the .png output has it.
        self.convert("sheet.png", "sheet-again.png")
        self.assertEqual(apng["chunks"]["PLTE"], dict(chunks(self.read("sheet-again.png")))["PLTE"])

        image = Image.open(self.path("walk.apng"))
        self.assertEqual((image.mode, image.size, image.n_frames), ("P", (3, 2), 3))
        for k, (want, pause) in enumerate(zip(FRAMES, PAUSES)):
            image.seek(k)
            self.assertEqual(list(image.getdata()), want, k)
            self.assertAlmostEqual(image.info["duration"], pause * 1000 / 60, places=6)
        # A viewer without APNG shows the first frame.
        self.assertEqual(image.info["loop"], 0)

    def test_options_pingpong_loop_transparent_delay_scale(self):
        self.convert("--pingpong", "--loop", "3", "--transparent", "0", "sheet.png", "pp.apng")
        apng = animation(self.read("pp.apng"))
        self.assertEqual(apng["plays"], 3)
        order = [0, 1, 2, 2, 1, 0]
        self.assertEqual([indices(f, 3) for f in apng["frames"]], [FRAMES[k] for k in order])
        self.assertEqual([f["delay"][0] for f in apng["frames"]], [PAUSES[k] for k in order])
        self.assertEqual(apng["chunks"]["tRNS"], b"\x00")
        self.assertEqual(Image.open(self.path("pp.apng")).info["transparency"], 0)

        for delay in ("7", "0"):  # --delay sets every picture; 0 is kept in APNG
            self.convert("--delay", delay, "sheet.png", "all.apng")
            apng = animation(self.read("all.apng"))
            self.assertEqual([f["delay"] for f in apng["frames"]], [(int(delay), 60)] * 3)

        self.convert("--scale", "2", "sheet.png", "big.apng")
        big = Image.open(self.path("big.apng"))
        self.assertEqual((big.size, big.n_frames), ((6, 4), 3))
        big.seek(1)
        self.assertEqual(big.getpixel((5, 3)), 11)

    def test_a_single_picture_is_one_frame(self):
        with open(self.path("one.kel"), "wb") as f:
            f.write(b"K&ELv3.0\x00" + bytes([2, 1, 0, 5, 6]))
        self.convert("one.kel", "one.apng")
        apng = animation(self.read("one.apng"))
        self.assertEqual(len(apng["frames"]), 1)
        self.assertEqual(apng["frames"][0]["delay"], (4, 60))
        self.assertEqual(indices(apng["frames"][0], 2), [5, 6])

    def test_gif_and_json_take_the_pauses(self):
        # A picture's pause of 0 cannot play in a GIF, as --delay 0 cannot.
        result = self.convert("sheet.png", "walk.gif", status=2)
        self.assertIn("picture 3 has a pause of 0, which GIF players show as 100 ms", result.stderr)
        result = self.convert("--delay", "0", "sheet.png", "walk.gif", status=2)
        self.assertIn("--delay 0 is refused for GIF", result.stderr)
        self.assertFalse(os.path.exists(self.path("walk.gif")))
        self.convert("--delay", "3", "sheet.png", "walk.gif")
        gif = Image.open(self.path("walk.gif"))
        self.assertEqual(gif.n_frames, 3)

        self.convert("--data", "walk.json", "sheet.png", "out.png")
        with open(self.path("walk.json")) as f:
            frames = json.load(f)["frames"]
        self.assertEqual([f["duration"] for f in frames], [167, 67, 0])
        self.convert("--data", "all.json", "--delay", "6", "sheet.png", "out.png")
        with open(self.path("all.json")) as f:
            self.assertEqual([f["duration"] for f in json.load(f)["frames"]], [100] * 3)
        # The sheet converted again keeps its chunk, pauses and offsets;
        # what another output loses of them is said.
        self.assertEqual(Image.open(self.path("out.png")).info["Spritewerk"], SHEET_TEXT)
        self.assertNotIn("note", self.convert("sheet.png", "again.png").stderr)
        self.assertIn("sheet.png: note: the pictures' offsets are not kept in apng",
                      self.convert("sheet.png", "walk.apng").stderr)
        self.assertIn("sheet.png: note: the pictures' pauses and offsets are not kept in kel",
                      self.convert("sheet.png", "walk.kel").stderr)


if __name__ == "__main__":
    CONVERTER = os.path.abspath(sys.argv.pop(1))
    unittest.main()
