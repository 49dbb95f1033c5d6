#pragma once

#include "model/song.h"

#include <optional>
#include <QByteArray>
#include <QStringList>

namespace plimsy {

// Chord charts as websites, emails and old documents hold them: a line of
// chord names in a monospace font over the lyric they belong to.
namespace ChordChart {

// A chord line over a lyric line becomes one line with each chord on the
// character under its first column (tabs to multiples of 8, East Asian wide
// characters two columns); a chord line with no lyric under it becomes a
// line of chords only; "[Verse 1]", "Chorus:" and the like begin sections
// (of the kind their name says, else named by it); "Capo 2" and "Key: A"
// lines set capo and key; other lines are lyrics. Chords with no character
// of their own get spaces, as ChordPro's do. Blank lines between paragraphs
// stay. A first line of words alone with a blank line under it is the
// song's title ("Title - Artist" names the artist too, where the line holds
// one " - "), as charts begin; "Title: …"
// and "Artist: …" lines before the song name them whole. "(Chorus)" recalls
// the chorus; a heading that is a kind's name in lower case ("[chorus]")
// starts a section without a label; a chord line ending in "x1" is a line
// of chords alone even over words. Over a capo the chart's chords are the
// shapes played.
struct Chart
{
    QString title;
    QString artist;
    std::optional<MusicalKey> key; // read as English names (German H, solfège Sol too)
    QString keyText;               // as written, for a chart in another notation
    int capo = 0;
    QList<LyricLine> lines;
};
Chart read(const QStringList &lines);

// Whether the lines hold at least one chord line: what tells a chart from
// plain lyrics.
bool looksLikeChart(const QStringList &lines);

// Every line with chords as a chord line over its lyric, each chord at its
// character's column; a chord that would touch the one before moves right,
// and the lyric gets spaces where a chord stands past its end. Lines without
// chords are written as they are; the title, when there is one, comes first
// with a blank line under it. Written so that it reads back the same: see
// read() for the marks used. UTF-8, "\n" after every line.
QByteArray write(const Song &song);

} // namespace ChordChart

} // namespace plimsy
