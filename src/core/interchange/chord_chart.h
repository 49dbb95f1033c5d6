#pragma once

#include "model/song.h"

#include <QByteArray>
#include <QStringList>

namespace plimsy {

// Chord charts as websites, emails and old documents hold them: a line of
// chord names in a monospace font over the lyric they belong to.
namespace ChordChart {

// A chord line over a lyric line becomes one line with each chord on the
// character under its first column (tabs to multiples of 8, East Asian wide
// characters two columns); a chord line with no lyric under it becomes a
// line of chords only; "[Verse 1]", "Chorus:" and the like become label
// lines; other lines are lyrics. Chords with no character of their own get
// spaces, as ChordPro's do. Blank lines between paragraphs stay. A first
// line of words alone with a blank line under it is the song's title, as
// charts begin.
struct Chart
{
    QString title;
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
// with a blank line under it. UTF-8, "\n" after every line.
QByteArray write(const Song &song);

} // namespace ChordChart

} // namespace plimsy
