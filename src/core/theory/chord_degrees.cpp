#include "chord_degrees.h"

#include "chord_notation.h"
#include "music_theory.h"

namespace plimsy {

namespace {

// Degree names by semitones above the tonic, in a minor key as in its
// parallel major (D minor's F is b3, its C b7), as Nashville charts and
// Roman numeral analysis count them: a number is always the same interval.
const char *degreeOf(int semitones)
{
    static const char *names[] = {"1", "b2", "2", "b3", "3", "4", "#4", "5", "b6", "6", "b7", "7"};
    return names[semitones];
}

// A number's quality and extensions are set raised and smaller ("5⁷",
// "2m⁷", "4²"), as such charts write them: "57" would read fifty-seven.
QString raisedDigits(QString suffix)
{
    static const char16_t superscripts[] = {u'\u2070', u'\u00B9', u'\u00B2', u'\u00B3', u'\u2074',
                                            u'\u2075', u'\u2076', u'\u2077', u'\u2078', u'\u2079'};
    for (QChar &c : suffix) {
        if (c >= u'0' && c <= u'9')
            c = QChar(superscripts[c.unicode() - u'0']);
    }
    return suffix;
}

QString roman(int degree, bool lower)
{
    static const char *numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
    const QString numeral = QString::fromLatin1(numerals[degree - 1]);
    return lower ? numeral.toLower() : numeral;
}

} // namespace

std::optional<ChordNames> chordNamesNamed(QStringView name)
{
    if (name == u"letters")
        return ChordNames::Letters;
    if (name == u"numbers")
        return ChordNames::Numbers;
    if (name == u"roman")
        return ChordNames::Roman;
    return std::nullopt;
}

QString chordAsDegree(const QString &symbol, const MusicalKey &key, ChordNames names)
{
    const auto tonic = leadingNoteName(key.tonic);
    const auto root = leadingNoteName(symbol);
    if (names == ChordNames::Letters || !tonic || !root)
        return symbol;
    const qsizetype slash = symbol.indexOf(u'/');
    const bool sixNine = slash > 0 && QStringView(symbol).sliced(slash).startsWith(u"/9");
    const qsizetype headEnd = slash > 0 && !sixNine ? slash : symbol.size();
    QString suffix = symbol.mid(root->length, headEnd - root->length);
    suffix.replace(QStringLiteral("\u00F8"), QStringLiteral("m7b5"));
    suffix.replace(QStringLiteral("m7b57"), QStringLiteral("m7b5")); // "ø7"
    const auto degreeText = [&](int pitchClass) {
        return QString::fromLatin1(degreeOf((pitchClass - tonic->pitchClass + 12) % 12));
    };
    QString text;
    if (names == ChordNames::Numbers) {
        text = degreeText(root->pitchClass) + raisedDigits(suffix);
    } else {
        // The numeral's case says minor: its "m" (not a "maj") goes.
        const bool minorQuality = (suffix.startsWith(u'm') && !suffix.startsWith(u"maj")) ||
                                  suffix.startsWith(u"dim") || suffix.startsWith(u"\u00B0") ||
                                  suffix.startsWith(u'-');
        if (suffix.startsWith(u"m7b5") || suffix.startsWith(u"m7-5"))
            suffix.replace(0, 4, QStringLiteral("\u00F87"));
        else if (suffix.startsWith(u"min"))
            suffix.remove(0, 3);
        else if (suffix.startsWith(u"mi"))
            suffix.remove(0, 2);
        else if (suffix.startsWith(u'm') && !suffix.startsWith(u"maj"))
            suffix.remove(0, 1);
        else if (suffix.startsWith(u'-'))
            suffix.remove(0, 1);
        if (suffix.startsWith(u"dim"))
            suffix.replace(0, 3, QStringLiteral("\u00B0"));
        const QString degree = degreeText(root->pitchClass);
        const QString accidental = degree.size() > 1 ? degree.first(1) : QString();
        text = accidental + roman(degree.back().digitValue(), minorQuality) + suffix;
    }
    if (slash > 0 && !sixNine) {
        if (const auto bass = leadingNoteName(QStringView(symbol).sliced(slash + 1)))
            text += u'/' + degreeText(bass->pitchClass);
    }
    return text;
}

Song withChordNames(Song song, ChordNames names)
{
    if (names == ChordNames::Letters || !song.key)
        return song;
    song = withChordsInEnglish(std::move(song));
    for (LyricLine &line : song.lines) {
        for (Chord &chord : line.chords)
            chord.symbol = chordAsDegree(chord.symbol, *song.key, names);
    }
    return song;
}

} // namespace plimsy
