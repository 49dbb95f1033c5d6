#!/usr/bin/env python3
"""Writes ChordPro songs shaped like those in public songbooks, for comparing
page counts with chordii: an intro of chords alone, four-line verses and
choruses, labels, comments, a bridge now and then, short and long lines.
Usage: make_songbook.py DIR [COUNT] [SEED]"""
import os
import random
import sys

WORDS = ("the a and of to in my your we you I love home road river night light day "
         "heart rain sun morning evening window mountain valley town train wind "
         "sweet old little long gone never always over under across down along "
         "home again tonight tomorrow yesterday darling honey baby lord heaven "
         "walk sing cry dream ride run fall rise stay leave come go hold keep").split()
KEYS = {
    "G": ["G", "C", "D", "Em", "Am", "D7", "G7", "Bm"],
    "C": ["C", "F", "G", "Am", "Dm", "G7", "Em", "C7"],
    "D": ["D", "G", "A", "Bm", "Em", "A7", "F#m", "D7"],
    "A": ["A", "D", "E", "F#m", "Bm", "E7", "C#m", "A7"],
    "E": ["E", "A", "B7", "C#m", "F#m", "B", "G#m", "E7"],
    "F": ["F", "Bb", "C", "Dm", "Gm", "C7", "Am", "Bbmaj7"],
}


def line(rng, chords, words):
    text = " ".join(rng.choice(WORDS) for _ in range(words))
    text = text[0].upper() + text[1:]
    marks = sorted(rng.sample(range(len(text)), min(len(text), rng.choice([1, 2, 2, 3, 3, 4]))))
    out, last = [], 0
    for m in marks:
        # Chords go at word starts, as people place them.
        while m > 0 and text[m - 1] != " ":
            m -= 1
        if out and m <= last:
            continue
        out.append(text[last:m])
        out.append("[%s]" % rng.choice(chords))
        last = m
    out.append(text[last:])
    return "".join(out)


def song(rng, number):
    key = rng.choice(list(KEYS))
    chords = KEYS[key]
    words = rng.choice([4, 5, 6, 7, 8, 9])
    out = ["{title: Song %d}" % number, "{subtitle: Traditional}", "{key: %s}" % key, ""]
    if rng.random() < 0.5:
        out += ["{c: Intro}", " ".join("[%s]" % rng.choice(chords) for _ in range(4)), ""]
    chorus = [line(rng, chords, words) for _ in range(4)]
    for verse in range(rng.choice([3, 4, 4, 5])):
        if rng.random() < 0.3:
            out.append("Verse %d:" % (verse + 1))
        out += [line(rng, chords, words + rng.choice([-1, 0, 1])) for _ in range(4)]
        out.append("")
        if verse % 2 == 0 or rng.random() < 0.3:
            out += ["{soc}"] + chorus + ["{eoc}", ""]
        if verse == 1 and rng.random() < 0.3:
            out += ["{c: Bridge}"] + [line(rng, chords, words) for _ in range(2)] + [""]
    return "\n".join(out) + "\n"


def main():
    folder = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 2026)
    os.makedirs(folder, exist_ok=True)
    for n in range(1, count + 1):
        with open(os.path.join(folder, "song-%02d.cho" % n), "w") as f:
            f.write(song(rng, n))


main()
