#pragma once

#include "model/song.h"

#include <QMarginsF>

namespace plimsy {

// The layout values of one chord sheet build, in PDF points.
struct PdfLayoutSettings
{
    double fontSize = Song::defaultLyricsFontSize; // lyrics size
    double lineSpacing = Song::defaultLineSpacing; // space after every lyric line
    double marginPoints = 48.0;                    // equal page margin on all four sides
    bool twoColumns = false;

    QMarginsF margin() const { return {marginPoints, marginPoints, marginPoints, marginPoints}; }

    // The margin table: Narrow 24, Normal 48, Wide 72. A preset outside 0..2
    // (song files may hold anything) is clamped into that range.
    static double marginPointsForPreset(qint64 preset);

    // The settings a song asks for itself.
    static PdfLayoutSettings fromSong(const Song &song);

    friend bool operator==(const PdfLayoutSettings &, const PdfLayoutSettings &) = default;
};

} // namespace plimsy
