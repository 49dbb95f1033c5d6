#!/usr/bin/python3
"""Makes assets/fonts/MPLUS1Code-Bold.ttf: the bold of the sheet's monospaced
face, for headings and plain chords.

The face the program carries is a static regular instance, with no weight
axis to set. Its variable form is published (SIL Open Font License) in
npm's @fontsource-variable/m-plus-1-code, cut into 119 pieces by script;
each piece is set at weight 700 and the pieces are merged into one font,
the Latin ones first. Layout tables are dropped: the sheet measures and
places every glyph itself.

Usage: tools/fonts/make_mono_bold.py PACKAGE_DIR OUT.ttf
  (PACKAGE_DIR: the unpacked npm tarball's `package` folder)
Needs Debian's python3-fonttools and python3-brotli.
"""
import glob
import os
import sys
import tempfile

from fontTools import merge
from fontTools.ttLib import TTFont
from fontTools.varLib import instancer


def piece_order(path):
    name = os.path.basename(path).split("m-plus-1-code-")[1].split("-wght")[0]
    latin_first = {"latin": -3, "latin-ext": -2, "vietnamese": -1}
    return latin_first.get(name, int(name) if name.isdigit() else 1000)


def main(package, out):
    pieces = sorted(glob.glob(os.path.join(package, "files", "*-wght-normal.woff2")), key=piece_order)
    if not pieces:
        sys.exit("no pieces in " + package)
    with tempfile.TemporaryDirectory() as work:
        made = []
        for i, piece in enumerate(pieces):
            font = instancer.instantiateVariableFont(TTFont(piece), {"wght": 700})
            font.flavor = None
            for tag in ("GSUB", "GPOS", "GDEF", "BASE", "STAT", "vhea", "vmtx"):
                if tag in font:
                    del font[tag]
            path = os.path.join(work, "%03d.ttf" % i)
            font.save(path)
            made.append(path)
        bold = merge.Merger(options=merge.Options(drop_tables=["vhea", "vmtx"])).merge(made)
    names = bold["name"]
    for record in list(names.names):
        if record.nameID in (2, 3, 4, 6, 16, 17):
            names.removeNames(nameID=record.nameID)
    names.setName("M PLUS 1 Code", 1, 3, 1, 0x409)
    names.setName("Bold", 2, 3, 1, 0x409)
    names.setName("M PLUS 1 Code Bold", 4, 3, 1, 0x409)
    names.setName("MPLUS1Code-Bold", 6, 3, 1, 0x409)
    bold["OS/2"].usWeightClass = 700
    bold["OS/2"].fsSelection = (bold["OS/2"].fsSelection & ~0x40) | 0x20  # bold, not regular
    bold["head"].macStyle |= 0x1
    bold.save(out)
    print("%s: %d glyphs" % (out, len(bold.getGlyphOrder())))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
