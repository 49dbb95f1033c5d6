/*
 * Translates chord symbols between English, German and solfege names, for one symbol or a whole
 * song, and guesses the notation of a list of symbols. English is the common middle form: a reader
 * turns the note at the start of a text into its English name, and a writer looks up the name in
 * the target notation. The same letter can mean different notes, "B" being Bb in German, so a
 * song's notation field must match its symbols at the start of a conversion.
 */
#include "chord_notation.h"

#include "music_theory.h"

#include <QHash>
#include <QStringList>

namespace plimsy {

namespace {

// A note name in a notation: its English spelling and how many units it
// takes at the start of the text.
struct ReadNote
{
    QString english;
    // Counted in the text as read, not in the English name: "Sol#" takes 4 units while its English
    // name "G#" has 2.
    qsizetype length = 0;
};

std::optional<ReadNote> germanNote(QStringView text)
{
    // Longest names first; "As" and "Es" are no notes before "us" (Asus4).
    static const std::pair<const char16_t *, const char *> names[] = {
        {u"Ces", "Cb"}, {u"Cis", "C#"}, {u"Des", "Db"}, {u"Dis", "D#"}, {u"Eis", "E#"},
        {u"Fes", "Fb"}, {u"Fis", "F#"}, {u"Ges", "Gb"}, {u"Gis", "G#"}, {u"Ais", "A#"},
        {u"Hes", "Bb"}, {u"His", "B#"}, {u"Es", "Eb"},  {u"As", "Ab"},  {u"C", "C"},
        {u"D", "D"},    {u"E", "E"},    {u"F", "F"},    {u"G", "G"},    {u"A", "A"},
        {u"H", "B"},    {u"B", "Bb"}};
    for (const auto &[german, english] : names) {
        const QStringView name(german);
        if (!text.startsWith(name))
            continue;
        // Only "Es" and "As" have two letters. "Asus4" passes over "As" here and goes on to the
        // entry "A", which leaves "sus4" as the suffix.
        if (name.size() == 2 && text.sliced(2).startsWith(u"us"))
            continue;
        return ReadNote{QString::fromLatin1(english), name.size()};
    }
    return std::nullopt;
}

std::optional<ReadNote> solfegeNote(QStringView text)
{
    static const std::pair<const char16_t *, const char *> names[] = {
        {u"Sol", "G"}, {u"Do", "C"}, {u"Re", "D"}, {u"Mi", "E"},
        {u"Fa", "F"},  {u"La", "A"}, {u"Si", "B"}};
    for (const auto &[solfege, english] : names) {
        const QStringView name(solfege);
        // No solfege name is the beginning of another, so the order of the table does not matter.
        if (!text.startsWith(name))
            continue;
        QString note = QString::fromLatin1(english);
        qsizetype length = name.size();
        if (length < text.size()) {
            // The accidental belongs to the note: "Sib7" is read as Bb with length 3, leaving "7".
            // The signs ♯ and ♭ become "#" and "b".
            const QChar accidental = text[length];
            if (accidental == u'#' || accidental == u'\u266F') {
                note += u'#';
                ++length;
            } else if (accidental == u'b' || accidental == u'\u266D') {
                note += u'b';
                ++length;
            }
        }
        return ReadNote{note, length};
    }
    return std::nullopt;
}

std::optional<ReadNote> noteIn(QStringView text, ChordNotation notation)
{
    if (notation == ChordNotation::German)
        return germanNote(text);
    if (notation == ChordNotation::Solfege)
        return solfegeNote(text);
    const auto note = leadingNoteName(text);
    if (!note)
        return std::nullopt;
    // An English name is passed on as it was written.
    return ReadNote{text.first(note->length).toString(), note->length};
}

QString noteFromEnglish(const QString &english, ChordNotation notation)
{
    if (notation == ChordNotation::German) {
        static const QHash<QString, QString> names{
            {"C", "C"}, {"C#", "Cis"}, {"Db", "Des"}, {"D", "D"}, {"D#", "Dis"}, {"Eb", "Es"},
            {"E", "E"}, {"E#", "Eis"}, {"Fb", "Fes"}, {"F", "F"}, {"F#", "Fis"}, {"Gb", "Ges"},
            {"G", "G"}, {"G#", "Gis"}, {"Ab", "As"},  {"A", "A"}, {"A#", "Ais"}, {"Bb", "B"},
            {"B", "H"}, {"B#", "His"}, {"Cb", "Ces"}};
        // A name the table lacks comes back unchanged.
        return names.value(english, english);
    }
    if (notation == ChordNotation::Solfege) {
        static const QHash<QChar, QString> names{{u'C', "Do"}, {u'D', "Re"},  {u'E', "Mi"},
                                                 {u'F', "Fa"}, {u'G', "Sol"}, {u'A', "La"},
                                                 {u'B', "Si"}};
        // Only the letter is looked up and the accidental is carried over, so "Bb" becomes "Sib".
        // The name must not be empty.
        return names.value(english.front(), english) + english.mid(1);
    }
    return english;
}

// Root and bass of a symbol re-spelled by `rename`, the suffix kept.
template <typename Rename> QString renamed(const QString &symbol, ChordNotation from, Rename rename)
{
    // Text that does not begin with a note is not a chord in this notation and stays as it is.
    const auto root = noteIn(symbol, from);
    if (!root)
        return symbol;
    QString suffix = symbol.mid(root->length);
    QString bassPart;
    const qsizetype slash = suffix.indexOf(u'/');
    // In "C6/9" the slash belongs to the suffix, so no bass is looked for.
    if (slash >= 0 && !QStringView(suffix).sliced(slash).startsWith(u"/9")) {
        const QString after = suffix.mid(slash + 1);
        const auto bass = noteIn(after, from);
        // The bass has to fill everything after the slash. If it does not, the whole symbol is
        // kept, since renaming the root alone would mix two notations.
        if (!bass || bass->length != after.size())
            return symbol;
        bassPart = u'/' + rename(bass->english);
        suffix.truncate(slash);
    }
    // German "Hm/Fis" has root B, suffix "m" and bass F#, which gives "Bm/F#" in English.
    return rename(root->english) + suffix + bassPart;
}

} // namespace

QString chordNotationName(ChordNotation notation)
{
    switch (notation) {
    case ChordNotation::German:
        return QStringLiteral("german");
    case ChordNotation::Solfege:
        return QStringLiteral("solfege");
    case ChordNotation::English:
        break;
    }
    return QStringLiteral("english");
}

std::optional<ChordNotation> chordNotationNamed(QStringView name)
{
    for (ChordNotation notation :
         {ChordNotation::English, ChordNotation::German, ChordNotation::Solfege}) {
        // Asking the naming function keeps both directions in step. The comparison is exact,
        // capitals included.
        if (name == chordNotationName(notation))
            return notation;
    }
    return std::nullopt;
}

QString chordToEnglish(const QString &symbol, ChordNotation notation)
{
    if (notation == ChordNotation::English)
        return symbol;
    // Reading the note already gave its English name, so there is nothing left to rename.
    return renamed(symbol, notation, [](const QString &english) { return english; });
}

QString chordFromEnglish(const QString &symbol, ChordNotation notation)
{
    if (notation == ChordNotation::English)
        return symbol;
    return renamed(symbol, ChordNotation::English, [notation](const QString &english) {
        return noteFromEnglish(english, notation);
    });
}

Song withChordsInEnglish(Song song)
{
    if (song.notation == ChordNotation::English)
        return song;
    for (LyricLine &line : song.lines) {
        for (Chord &chord : line.chords)
            chord.symbol = chordToEnglish(chord.symbol, song.notation);
    }
    // Set only after the loop, which reads the old notation for its symbols. The fingerings are
    // not touched here.
    song.notation = ChordNotation::English;
    return song;
}

// The chords must be in English already, and the song's notation field is not consulted. A German
// "B", meaning Bb, would be read as the English B and written as "H".
void writeChordsIn(Song &song, ChordNotation notation)
{
    for (LyricLine &line : song.lines) {
        for (Chord &chord : line.chords)
            chord.symbol = chordFromEnglish(chord.symbol, notation);
    }
    song.notation = notation;
}

void renameChordsInto(Song &song, ChordNotation notation)
{
    // The fingerings go first because the next step sets the notation to English, and their old
    // names could then no longer be read correctly.
    for (ChosenFingering &chosen : song.fingerings)
        chosen.chord = chordFromEnglish(chordToEnglish(chosen.chord, song.notation), notation);
    song = withChordsInEnglish(std::move(song));
    writeChordsIn(song, notation);
}

ChordNotation detectChordNotation(const QStringList &symbols)
{
    // One solfege symbol anywhere decides, even among German ones. What follows the name must not
    // look like the rest of a word: "Dom7" counts, as "m" is let through, but "Dorian" does not.
    for (const QString &symbol : symbols) {
        if (const auto note = solfegeNote(symbol);
            note && (note->length == symbol.size() || !symbol[note->length].isLower() ||
                     symbol[note->length] == u'm'))
            return ChordNotation::Solfege;
    }
    for (const QString &symbol : symbols) {
        // Among the three notations only German has a note H.
        if (symbol.startsWith(u'H'))
            return ChordNotation::German;
        const auto note = germanNote(symbol);
        // Longer names such as "Es" or "Fis" tell German apart. A "B" alone does not, as it is a
        // note in English too, so C, F and B are taken for English.
        if (note && note->length >= 2 && note->english.size() == 2)
            return ChordNotation::German;
    }
    // An empty list ends here as well.
    return ChordNotation::English;
}

} // namespace plimsy
