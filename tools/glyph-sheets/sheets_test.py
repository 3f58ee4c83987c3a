"""The glyph sheets as the build made them: one frame per character of each map, in map order, every
frame a PNG that PIL reads at its sheet's height, the hex viewer's map equal to the code pages that
iconv knows, repeated characters drawn alike and the space keeping its width.

Arguments: the sheet maker (for its maps) and the folder of the sheets."""

import os
import subprocess
import sys
import unittest

from PIL import Image

TOOL, SHEETS = sys.argv[1], sys.argv[2]
# Captions sit in 13-pixel styles: at most 10 rows of glyph, and the outlined twins' ring around them.
TALLEST = 10
CONTOUR = {"spr_retrofontcontour", "spr_segafontcontour"}


def maps():
    out = subprocess.run([TOOL, "--maps"], capture_output=True, check=True, text=True, encoding="utf-8").stdout
    return dict(line.split(" ", 1) for line in out.rstrip("\n").split("\n"))


def frames(sheet):
    folder = os.path.join(SHEETS, sheet)
    return [os.path.join(folder, name) for name in sorted(os.listdir(folder))]


class Sheets(unittest.TestCase):
    def test_one_frame_per_character_of_each_map(self):
        lengths = {"spr_retrofont": 273, "spr_retrofontcontour": 272, "spr_hexfont": 68, "spr_hexfonteditor": 253,
                   "spr_segafont": 86, "spr_segafontcontour": 72}
        found = maps()
        self.assertEqual(sorted(found), sorted(lengths))
        for sheet, length in lengths.items():
            self.assertEqual(len(found[sheet]), length, sheet)
            self.assertEqual(len(frames(sheet)), length, sheet)

    def test_the_hex_viewer_map_is_the_two_code_pages(self):
        # The graphic symbols code page 437 shows for the codes 1 to 31; iconv gives control codes there.
        graphics = ("\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B\u263C"
                    "\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194\u25B2\u25BC")
        codes = bytes(code for code in range(32, 256) if code not in (92, 244))
        cp850 = subprocess.run(["iconv", "-f", "CP850", "-t", "UTF-8"], input=codes, capture_output=True,
                               check=True).stdout.decode("utf-8")
        self.assertEqual(maps()["spr_hexfonteditor"], graphics + cp850.replace("\x7f", "\u2302"))

    def test_every_frame_reads_at_its_sheets_height(self):
        for sheet in maps():
            ring = 2 if sheet in CONTOUR else 0
            sizes = set()
            for path in frames(sheet):
                with Image.open(path) as image:
                    image.load()
                    sizes.add(image.size)
                    alpha = image.convert("RGBA").getchannel("A")
                    box = alpha.point(lambda a: 255 if a > 1 else 0).getbbox()
                    if box is not None:
                        self.assertLessEqual(box[3] - box[1], TALLEST + ring, path)
            self.assertEqual(len(sizes), 1, sheet)
            self.assertLessEqual(sizes.pop()[1], TALLEST + ring, sheet)

    def test_repeated_characters_are_drawn_alike(self):
        retro = maps()["spr_retrofont"]
        paths = frames("spr_retrofont")
        for character in "'[\\]ホ":
            pictures = {open(paths[i], "rb").read() for i, c in enumerate(retro) if c == character}
            self.assertEqual(len(pictures), 1, character)
        self.assertEqual(retro.count("'"), 4)

    def test_the_switch_marks_are_an_empty_and_a_filled_box(self):
        # Switch captions start with the off mark "\u00a8" or the on mark "\u00a7"; the hex viewer shows
        # the code pages' own characters instead.
        def ink(sheet, character):
            glyphs = maps()[sheet]
            with Image.open(frames(sheet)[glyphs.index(character)]) as image:
                rgba = image.convert("RGBA")
            box = rgba.getchannel("A").point(lambda a: 255 if a > 1 else 0).getbbox()
            return rgba, box

        for sheet, character, filled in (("spr_retrofont", "\u00a8", False), ("spr_segafont", "\u00a8", False),
                                         ("spr_segafont", "\u00a7", True)):
            rgba, box = ink(sheet, character)
            self.assertEqual((box[2] - box[0], box[3] - box[1]), (7, 7), (sheet, character))
            corner = rgba.getpixel((box[0], box[1]))
            middle = rgba.getpixel(((box[0] + box[2]) // 2, (box[1] + box[3]) // 2))
            self.assertEqual(corner[3], 255, (sheet, character))
            self.assertEqual(middle[3] == 255, filled, (sheet, character))
        _, section = ink("spr_hexfonteditor", "\u00a7")
        self.assertNotEqual((section[2] - section[0], section[3] - section[1]), (7, 7))

    def test_the_space_keeps_its_width(self):
        # Wholly clear, it would be trimmed to nothing and draw as one pixel of separation.
        for sheet, glyphs in maps().items():
            if " " not in glyphs:
                continue
            with Image.open(frames(sheet)[glyphs.index(" ")]) as image:
                box = image.convert("RGBA").getchannel("A").getbbox()
            self.assertIsNotNone(box, sheet)
            self.assertGreaterEqual(box[2] - box[0], 3, sheet)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
