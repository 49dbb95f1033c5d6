#!/usr/bin/env python3
"""Writes the songs the screen tours open: a 120-line song, a song of the
longest lines the editor takes (70 Latin units, 35 kana) with chords on
their last characters, a song in several scripts, a 1,000-line song and an 8,000-line one.
Usage: make_tour_songs.py OUT_DIR"""
import json
import sys
from pathlib import Path

WORDS = ("light under rain falling dream silver road quiet mountain river "
         "home ocean morning singing window always across never shadow").split()
CHORDS = ["C", "G", "Am", "F", "Dm7", "E7", "Fmaj7", "G/B", "Csus2", "Bb"]


def song(title, lines):
    return {"title": title, "lyricist": "Tour Writer", "composer": "Tour Composer",
            "bpm": 120, "lines": lines, "lyricsFontSize": 14.0, "lineSpacing": 10.0,
            "marginPreset": 1, "twoColumns": False}


def line(text, chords):
    return {"lyrics": text,
            "chords": [{"symbol": s, "charIndex": i} for s, i in sorted(chords, key=lambda c: c[1])],
            "isColumnBreak": False}


def numbered(count, sections=False):
    lines = []
    for n in range(count):
        words = [WORDS[(n * 7 + k * 3) % len(WORDS)] for k in range(5 + n % 5)]
        text = f"{n + 1}. " + " ".join(words)
        if n == 99:
            # One row at every window size: the mouse tour drops a chord on it.
            text = "100. the hundredth line"
        chords = [(CHORDS[(n + k) % len(CHORDS)], min(len(text) - 1, k * 9)) for k in range(4)]
        lines.append(line(text, chords))
        if sections and n % 8 == 0:
            # Eight-line parts, verses and choruses by turns (line 100 is
            # none's first line).
            chorus = (n // 8) % 2 == 1
            lines[-1]["section"] = {"kind": "chorus" if chorus else "verse",
                                    "label": "Chorus" if chorus else f"Verse {n // 16 + 1}"}
    return lines


# A song of our own, 40 lines: verses, choruses and a bridge, with chords
# where a guitarist would put them ("word|chord" marks the character).
HARBOUR = """Verse 1
The [G]harbour lights are [D]coming on
A [Em]gull is calling [C]out to sea
The [G]fishing boats are [D]heading home
And [C]you are coming [D]home to me
I [G]kept the kettle [D]on the stove
I [Em]kept a candle [C]burning low
The [G]winter wind came [D]up the cove
But [C]I was never [D]letting go
Chorus
So [C]sing it [D]loud, sing it [G]slow
Through [Em]every tide and [C]undertow
The [G]harbour [D]lights will [Em]always [C]show
The [G]way back [D]home to [G]me
Verse 2
The [G]lantern swings a[D]bove the door
The [Em]ropes are wet with [C]evening rain
I [G]count the waves up[D]on the shore
Until I [C]see your sail a[D]gain
The [G]radio is [D]playing low
A [Em]song we danced to [C]long ago
The [G]tide is turning, [D]soft and slow
And [C]all the stars be[D]gin to glow
Chorus
So [C]sing it [D]loud, sing it [G]slow
Through [Em]every tide and [C]undertow
The [G]harbour [D]lights will [Em]always [C]show
The [G]way back [D]home to [G]me
Bridge
And [Am]if the fog rolls [Em]in tonight
And [C]every compass [G]fails
I'll [Am]stand here with the [Em]only light
To [D]bring you through the [D7]gales
Chorus
So [C]sing it [D]loud, sing it [G]slow
Through [Em]every tide and [C]undertow
The [G]harbour [D]lights will [Em]always [C]show
The [G]way back [D]home to [G]me
Outro
The [G]way back [D]home to [C]me[G]"""


def harbour_lines():
    lines = []
    for source in HARBOUR.splitlines():
        text, chords = "", []
        rest = source
        while "[" in rest:
            before, _, after = rest.partition("[")
            symbol, _, rest = after.partition("]")
            text += before
            chords.append((symbol, len(text)))
        text += rest
        lines.append(line(text, chords))
    return lines


def write(path, data):
    # The app's own files are compact JSON in UTF-8.
    path.write_text(json.dumps(data, ensure_ascii=False, separators=(",", ":")), encoding="utf-8")


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    write(out / "120-lines.plx", song("A Song of 120 Lines", numbered(120)))
    write(out / "120-sections.plx", song("A Song of 120 Lines", numbered(120, sections=True)))
    write(out / "1000-lines.plx", song("A Thousand Lines", numbered(1000)))
    # Long enough that a rebuild of its sheet lasts a visible moment.
    write(out / "8000-lines.plx", song("Eight Thousand Lines", numbered(8000)))
    harbour = song("Harbour Lights", harbour_lines())
    harbour.update({"lyricist": "Mara Quill", "composer": "Tom Fenn", "lyricsFontSize": 9.0,
                    "lineSpacing": 4.0, "twoColumns": True})
    # The right column starts at the second chorus.
    labels = [i for i, l in enumerate(harbour["lines"]) if l["lyrics"] == "Chorus"]
    harbour["lines"][labels[1]]["isColumnBreak"] = True
    write(out / "40-lines.plx", harbour)
    latin = ("lorem ipsum dolor sit amet " * 3)[:70]
    kana = "さくらさくらやよいのそらはみわたすかぎりかすみかくもかにおいぞいずるいざやい"[:35]
    write(out / "long-lines.plx", song("Longest Lines", [
        line(latin, [("C", 0), ("G", 30), ("Am", 69)]),
        line(kana, [("F", 0), ("C", 20), ("G7", 34)]),
        line("A short line after them", [("Dm", 2)]),
    ]))
    write(out / "scripts.plx", song("Many Scripts", [
        line("Café au lait, naïve façade", [("C", 0), ("G", 5)]),
        line("Москва, утро, снег идёт", [("Am", 0), ("E", 8)]),
        line("Ελλάδα και θάλασσα", [("F", 0), ("C", 7)]),
        line("春の小川はさらさら行くよ", [("G", 0), ("D", 5)]),
        line("한국어 노래 가사", [("Em", 0), ("B7", 4)]),
        line("שלום עולם", [("C", 0)]),
        line("مرحبا بالعالم", [("G", 0)]),
        line("नमस्ते दुनिया", [("D", 0)]),
        line("Emoji 🎸 and ♯ ♭ ♪", [("E", 6)]),
    ]))


if __name__ == "__main__":
    main()
