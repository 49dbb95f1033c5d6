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

    // The ranges a sheet is laid out in. A song file may hold any number
    // (-1e9, 1e300); every user of the values (the sheet, the editor and its
    // panel, the tool) brings them in here, a value that is not a number
    // becoming the default.
    static constexpr double minFontSize = 1.0;
    static constexpr double maxFontSize = 200.0;
    static constexpr double minLineSpacing = 0.0;
    static constexpr double maxLineSpacing = 200.0;
    static double clampedFontSize(double value);
    static double clampedLineSpacing(double value);
    static PdfLayoutSettings fromValues(double fontSize, double lineSpacing, qint64 marginPreset,
                                        bool twoColumns);

    // The settings a song asks for itself, in range.
    static PdfLayoutSettings fromSong(const Song &song);

    friend bool operator==(const PdfLayoutSettings &, const PdfLayoutSettings &) = default;
};

} // namespace plimsy
