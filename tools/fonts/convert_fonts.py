#!/usr/bin/python3
"""Produce the bundled fonts from their packaged sources.

Usage: convert_fonts.py SHEET_OTF ROUNDED_REGULAR_TTF ROUNDED_BOLD_TTF OUT_DIR

* The chord sheet font: Debian's CFF "M+ 1 Code" Regular converted to
  TrueType outlines, because Qt's PDF writer embeds TrueType (glyf) fonts
  as selectable CID subsets. It gets a family name of its own so that a
  system copy of the original never shadows ours, and a tab glyph so that
  Qt's PDF text layer maps spaces back to U+0020.
* The UI font: the two weights of "M PLUS Rounded 1c" renamed into one
  family with a real Regular and a real Bold face.

Set SOURCE_DATE_EPOCH for byte-reproducible output.
"""
import os
import sys

from fontTools.ttLib import TTFont, newTable
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen

SHEET_FAMILY = "Plimsy M PLUS 1 Code"
UI_FAMILY = "M PLUS Rounded 1c"


def set_name(font, name_id, value):
    table = font["name"]
    # Drop every existing record of that id, then write Windows and Mac forms.
    table.names = [n for n in table.names if n.nameID != name_id]
    table.setName(value, name_id, 3, 1, 0x409)
    table.setName(value, name_id, 1, 0, 0)


def drop_name(font, name_id):
    table = font["name"]
    table.names = [n for n in table.names if n.nameID != name_id]


def convert_sheet_font(src, dst):
    font = TTFont(src)
    glyph_order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in glyph_order:
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(pen, max_err=1, reverse_direction=True))
        glyphs[name] = pen.glyph()

    # Tab: an empty glyph as wide as the space.
    cmap_space = font.getBestCmap().get(0x20)
    tab_name = "uni0009"
    if tab_name not in glyphs:
        glyph_order = glyph_order + [tab_name]
        glyphs[tab_name] = TTGlyphPen(None).glyph()
        space_advance = font["hmtx"][cmap_space][0]
        font["hmtx"][tab_name] = (space_advance, 0)
        if "vmtx" in font:
            font["vmtx"][tab_name] = font["vmtx"][cmap_space]
        font.setGlyphOrder(glyph_order)
        for sub in font["cmap"].tables:
            if sub.isUnicode():
                sub.cmap[0x09] = tab_name

    glyf = newTable("glyf")
    glyf.glyphOrder = glyph_order
    glyf.glyphs = glyphs
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    for tag in ("CFF ", "VORG"):
        if tag in font:
            del font[tag]

    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                  "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    maxp.maxComponentElements = 0
    maxp.maxComponentDepth = 0
    maxp.maxPoints = maxp.maxContours = 0
    maxp.maxCompositePoints = maxp.maxCompositeContours = 0

    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}

    font["head"].glyphDataFormat = 0
    font["head"].indexToLocFormat = 0

    hmtx = font["hmtx"]
    for name in glyph_order:
        glyph = glyphs[name]
        glyph.recalcBounds(glyf)
        advance, _ = hmtx[name]
        hmtx[name] = (advance, getattr(glyph, "xMin", 0))

    font.sfntVersion = "\x00\x01\x00\x00"
    set_name(font, 1, SHEET_FAMILY)
    set_name(font, 4, SHEET_FAMILY + " Regular")
    set_name(font, 3, SHEET_FAMILY + " Regular; Plimsy build")
    drop_name(font, 16)
    drop_name(font, 17)
    font.save(dst)


def rename_ui_font(src, dst, bold):
    font = TTFont(src)
    style = "Bold" if bold else "Regular"
    set_name(font, 1, UI_FAMILY)
    set_name(font, 2, style)
    set_name(font, 4, UI_FAMILY + " " + style)
    drop_name(font, 16)
    drop_name(font, 17)
    os2 = font["OS/2"]
    os2.usWeightClass = 700 if bold else 400
    # fsSelection: bit 0 italic, bit 5 bold, bit 6 regular.
    os2.fsSelection = (os2.fsSelection & ~((1 << 5) | (1 << 6) | 1)) | ((1 << 5) if bold else (1 << 6))
    head = font["head"]
    head.macStyle = (head.macStyle & ~0x3) | (0x1 if bold else 0)
    font.save(dst)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sheet_src, rounded_regular, rounded_bold, out_dir = sys.argv[1:]
    convert_sheet_font(sheet_src, os.path.join(out_dir, "MPLUS1Code-variable.ttf"))
    rename_ui_font(rounded_regular, os.path.join(out_dir, "MPLUSRounded1c-Regular.ttf"), False)
    rename_ui_font(rounded_bold, os.path.join(out_dir, "MPLUSRounded1c-Bold.ttf"), True)


if __name__ == "__main__":
    main()
