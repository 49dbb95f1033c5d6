#include "sheet_part.h"

#include "chart_row.h"
#include "model/song.h"
#include "pdf_layout_settings.h"
#include "theory/keyboard_voicing.h"
#include "theory/music_theory.h"

namespace plimsy {

namespace {

struct Named
{
    const char *name;
    SheetPart::Kind kind;
};

constexpr Named fixedParts[] = {
    {"full", SheetPart::Kind::Full},     {"lyrics", SheetPart::Kind::Lyrics},
    {"chords", SheetPart::Kind::Chords}, {"bb", SheetPart::Kind::Bb},
    {"eb", SheetPart::Kind::Eb},         {"f", SheetPart::Kind::F},
    {"keys", SheetPart::Kind::Keys},
};

bool isChordOnly(const LyricLine &line)
{
    return line.type == LineType::Lyric && line.lyrics.trimmed().isEmpty() &&
           !line.chords.isEmpty();
}

// Takes out the lines `drop` says, keeping the song's shape: a section's
// start, a page or column break goes on to the next line kept in its
// place, a section's end back to the line before.
void dropLines(QList<LyricLine> &lines, const std::function<bool(qsizetype)> &drop)
{
    QList<LyricLine> kept;
    std::optional<SectionStart> pendingStart;
    bool pendingPageBreak = false;
    bool pendingColumnBreak = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        LyricLine &line = lines[i];
        if (line.sectionStart)
            pendingStart.reset(); // a new section: the old one's heading has no lines left
        if (drop(i)) {
            if (line.sectionStart)
                pendingStart = line.sectionStart;
            pendingPageBreak = pendingPageBreak || line.pageBreak;
            pendingColumnBreak = pendingColumnBreak || line.isColumnBreak;
            if (line.sectionEnd) {
                // A section left out whole takes its heading with it.
                if (!pendingStart && !kept.isEmpty())
                    kept.last().sectionEnd = true;
                pendingStart.reset();
            }
            continue;
        }
        if (pendingStart && !line.sectionStart)
            line.sectionStart = std::exchange(pendingStart, std::nullopt);
        line.pageBreak = line.pageBreak || std::exchange(pendingPageBreak, false);
        line.isColumnBreak = line.isColumnBreak || std::exchange(pendingColumnBreak, false);
        kept.append(line);
    }
    lines = std::move(kept);
}

// The kinds of section the words leave out: tablature.
QList<bool> inSectionsOf(const QList<LyricLine> &lines, SectionKind kind)
{
    QList<bool> inside(lines.size(), false);
    std::optional<SectionKind> current;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].sectionStart)
            current = lines[i].sectionStart->kind;
        inside[i] = current == kind;
        if (lines[i].sectionEnd)
            current.reset();
    }
    return inside;
}

void noDiagrams(PdfLayoutSettings &settings)
{
    settings.diagramInstrument.clear();
    settings.diagramPlacement = DiagramPlacement::None;
}

} // namespace

std::optional<SheetPart> SheetPart::named(QStringView name)
{
    for (const Named &part : fixedParts) {
        if (name == QLatin1StringView(part.name))
            return SheetPart{part.kind, 0};
    }
    if (name.startsWith(u"capo-")) {
        bool ok = false;
        const int capo = name.mid(5).toInt(&ok);
        if (ok && capo >= 0 && capo <= 11 && !name.mid(5).startsWith(u'+'))
            return SheetPart{Kind::Capo, capo};
    }
    return std::nullopt;
}

QString SheetPart::name() const
{
    if (kind == Kind::Capo)
        return QStringLiteral("capo-%1").arg(capo);
    for (const Named &part : fixedParts) {
        if (part.kind == kind)
            return QString::fromLatin1(part.name);
    }
    return {};
}

QStringList SheetPart::names()
{
    QStringList names;
    for (const Named &part : fixedParts)
        names.append(QString::fromLatin1(part.name));
    names.insert(names.size() - 1, QStringLiteral("capo-N"));
    return names;
}

QString SheetPart::label() const
{
    switch (kind) {
    case Kind::Full:
        return QStringLiteral("Full Sheet");
    case Kind::Lyrics:
        return QStringLiteral("Lyrics");
    case Kind::Chords:
        return QStringLiteral("Chord Chart");
    case Kind::Bb:
        return QStringLiteral("B\u266D Instruments");
    case Kind::Eb:
        return QStringLiteral("E\u266D Instruments");
    case Kind::F:
        return QStringLiteral("F Instruments");
    case Kind::Capo:
        return capo == 0 ? QStringLiteral("No Capo") : QStringLiteral("Capo %1").arg(capo);
    case Kind::Keys:
        return QStringLiteral("Keys");
    }
    return {};
}

QList<SheetPart> SheetPart::offered()
{
    QList<SheetPart> parts;
    for (const Named &part : fixedParts)
        parts.append(SheetPart{part.kind, 0});
    for (int capo = 1; capo <= 7; ++capo)
        parts.append(SheetPart{Kind::Capo, capo});
    return parts;
}

int SheetPart::writtenAbove() const
{
    switch (kind) {
    case Kind::Bb:
        return 2;
    case Kind::Eb:
        return 9;
    case Kind::F:
        return 7;
    default:
        return 0;
    }
}

std::optional<QString> applySheetPart(const SheetPart &part, Song &song,
                                      PdfLayoutSettings &settings)
{
    switch (part.kind) {
    case SheetPart::Kind::Full:
        return std::nullopt;
    case SheetPart::Kind::Lyrics: {
        // The words as sung: no chords over them, no lines of chords alone,
        // no tablature; sections, comments and recalls stay.
        const QList<bool> tab = inSectionsOf(song.lines, SectionKind::Tab);
        const QList<bool> grid = inSectionsOf(song.lines, SectionKind::Grid);
        const QList<LyricLine> before = song.lines;
        dropLines(song.lines,
                  [&](qsizetype i) { return tab[i] || grid[i] || isChordOnly(before[i]); });
        for (LyricLine &line : song.lines) {
            line.chords.clear();
            line.annotations.clear();
        }
        // A singer has no capo to put on.
        song.capo = 0;
        noDiagrams(settings);
        return std::nullopt;
    }
    case SheetPart::Kind::Chords: {
        // A chart: each line's chords in order, in bars where the song has
        // them or a time to count them in, the words gone; lines without
        // chords, and tablature, left out.
        const QList<bool> tab = inSectionsOf(song.lines, SectionKind::Tab);
        const QList<LyricLine> before = song.lines;
        const bool anyChord =
            std::any_of(before.cbegin(), before.cend(),
                        [](const LyricLine &line) { return !line.chords.isEmpty(); });
        if (!anyChord) {
            // One line in the chart's place says why there is none.
            LyricLine none(QStringLiteral("This song has no chords."));
            none.type = LineType::Comment;
            song.lines = {none};
            song.capo = 0;
            noDiagrams(settings);
            return QStringLiteral("the song has no chords: its chords part is empty");
        }
        dropLines(song.lines, [&](qsizetype i) {
            return tab[i] || (before[i].type == LineType::Lyric && before[i].chords.isEmpty());
        });
        const int beatsPerBar = chartBeatsPerBar(song.time);
        for (LyricLine &line : song.lines) {
            if (line.type != LineType::Lyric)
                continue;
            line.lyrics = chartRow(line, beatsPerBar);
            line.chords.clear();
            line.annotations.clear();
        }
        // The chart names the chords as they sound, for every player of the
        // rhythm section (a guitarist wanting capo shapes has capo-N).
        song.capo = 0;
        noDiagrams(settings);
        return std::nullopt;
    }
    case SheetPart::Kind::Bb:
    case SheetPart::Kind::Eb:
    case SheetPart::Kind::F: {
        // Written for the instrument, heard in the song's key; no capo.
        const QString instrument = part.kind == SheetPart::Kind::Bb   ? QStringLiteral("B\u266D")
                                   : part.kind == SheetPart::Kind::Eb ? QStringLiteral("E\u266D")
                                                                      : QStringLiteral("F");
        QString heading = QStringLiteral("Part for %1 instruments").arg(instrument);
        if (song.key)
            heading += QStringLiteral(" \u00B7 concert key %1").arg(song.key->name());
        transposeSong(song, part.writtenAbove());
        song.capo = 0;
        song.subtitle = song.subtitle.isEmpty()
                            ? heading
                            : song.subtitle + QStringLiteral(" \u00B7 ") + heading;
        settings.capoShapes = false;
        noDiagrams(settings);
        return std::nullopt;
    }
    case SheetPart::Kind::Capo:
        song.capo = part.capo;
        settings.capoShapes = true;
        return std::nullopt;
    case SheetPart::Kind::Keys:
        // The sounding chords, and diagrams (where the sheet has them) on
        // the keyboard.
        settings.capoShapes = false;
        if (!settings.diagramInstrument.isEmpty())
            settings.diagramInstrument = pianoInstrumentId();
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace plimsy
