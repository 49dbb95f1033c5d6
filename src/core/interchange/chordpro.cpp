#include "chordpro.h"

#include "chord_spacing.h"
#include "chord_tokens.h"
#include "text/message_text.h"
#include "text/white_space.h"
#include "theory/capo_shapes.h"
#include "theory/chord_notation.h"
#include "theory/key_spelling.h"
#include "theory/music_theory.h"

#include <QHash>

namespace plimsy::ChordPro {

namespace {

const QString escapable = QStringLiteral("[]{}\\#");

// A {key} as files write it: "Bb", "F#m", also "A#", "Dbm", "Cmin" or "C
// minor"; a name no key signature has is taken by its sound ("A#" is Bb).
std::optional<MusicalKey> keyFromChordPro(const QString &value)
{
    QString name = value.simplified().remove(u' ');
    for (const QLatin1String minorWord : {QLatin1String("minor"), QLatin1String("min")}) {
        if (name.endsWith(minorWord, Qt::CaseInsensitive)) {
            name = name.chopped(minorWord.size()) + u'm';
            break;
        }
    }
    if (const auto key = MusicalKey::fromName(name))
        return key;
    // A German ("H", "Fis") or solfège ("Sol", "Lam") key name.
    for (const ChordNotation notation : {ChordNotation::German, ChordNotation::Solfege}) {
        const QString english = chordToEnglish(name, notation);
        if (english != name) {
            if (const auto key = MusicalKey::fromName(english))
                return key;
        }
    }
    const auto root = leadingNoteName(name);
    if (!root)
        return std::nullopt;
    const QStringView rest = QStringView(name).sliced(root->length);
    if (rest.isEmpty() || rest == u"m")
        return keyAt(root->pitchClass, rest == u"m");
    return std::nullopt;
}

// {define: G base-fret 1 frets 3 2 0 0 0 3 fingers 2 1 0 0 0 3}: frets
// counted from the base fret (x or -1 muted, 0 open), for four or six
// strings. Nothing for a definition this cannot hold.
std::optional<ChosenFingering> definitionFrom(const QString &value)
{
    const QStringList words = value.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2)
        return std::nullopt;
    ChosenFingering fingering;
    fingering.chord = words.first();
    int base = 1;
    QList<int> *filling = nullptr;
    qsizetype first = 1;
    // The older form: the base fret, then the frets ("G 1 3 2 0 0 0 3").
    bool legacy = false;
    words[1].toInt(&legacy);
    if (legacy) {
        // The older form counts the base fret from 0 as often as from 1
        // (chordii reads 0 as the nut): both are the nut.
        base = words[1].toInt();
        if (base < 0 || base > 24)
            return std::nullopt;
        base = std::max(base, 1);
        filling = &fingering.frets;
        first = 2;
    }
    for (qsizetype i = first; i < words.size(); ++i) {
        const QString word = words[i].toLower();
        if (word == u"base-fret") {
            bool whole = false;
            base = words.value(i + 1).toInt(&whole);
            if (!whole || base < 1 || base > 24)
                return std::nullopt;
            ++i;
            filling = nullptr;
        } else if (word == u"frets") {
            filling = &fingering.frets;
        } else if (word == u"fingers") {
            filling = &fingering.fingers;
        } else if (filling) {
            bool whole = false;
            const int number = word == u"x" || word == u"-" ? -1 : word.toInt(&whole);
            if (!(whole || number == -1) || number < -1 || number > 24 || filling->size() >= 12)
                return std::nullopt;
            filling->append(filling == &fingering.fingers ? std::max(number, 0) : number);
        } else {
            return std::nullopt; // keys, display, copy: not a fretted fingering
        }
    }
    const qsizetype strings = fingering.frets.size();
    if ((strings != 4 && strings != 6) ||
        (!fingering.fingers.isEmpty() && fingering.fingers.size() != strings))
        return std::nullopt;
    for (int &fret : fingering.frets) {
        if (fret > 0)
            fret += base - 1;
        if (fret > 24)
            return std::nullopt;
    }
    for (int finger : std::as_const(fingering.fingers)) {
        if (finger > 4)
            return std::nullopt;
    }
    return fingering;
}

QString definitionText(const ChosenFingering &fingering)
{
    int highest = 0;
    int lowest = 0;
    for (int fret : fingering.frets) {
        if (fret > 0) {
            highest = std::max(highest, fret);
            lowest = lowest == 0 ? fret : std::min(lowest, fret);
        }
    }
    const int base = highest <= 4 ? 1 : lowest;
    QStringList words{fingering.chord, QStringLiteral("base-fret"), QString::number(base),
                      QStringLiteral("frets")};
    for (int fret : fingering.frets)
        words.append(fret < 0 ? QStringLiteral("x")
                              : QString::number(fret > 0 ? fret - base + 1 : 0));
    if (!fingering.fingers.isEmpty()) {
        words.append(QStringLiteral("fingers"));
        for (int finger : fingering.fingers)
            words.append(QString::number(finger));
    }
    return words.join(u' ');
}

struct Directive
{
    QString name; // lower case
    QString value;
};

std::optional<Directive> directiveOf(QStringView trimmed)
{
    if (trimmed.size() < 2 || trimmed.front() != u'{' || trimmed.back() != u'}')
        return std::nullopt;
    const QStringView inside = trimmed.sliced(1, trimmed.size() - 2).trimmed();
    qsizetype end = 0;
    while (end < inside.size() && inside[end] != u':' && !inside[end].isSpace())
        ++end;
    if (end == 0)
        return std::nullopt;
    QStringView value = inside.sliced(end);
    if (!value.isEmpty() && value.front() == u':')
        value = value.sliced(1);
    return Directive{inside.first(end).toString().toLower(), trimmedText(value)};
}

// "start_of_verse" and its short forms: the kind of section it begins. A
// name no kind has ("start_of_solo") begins a custom section named so.
struct SectionOpening
{
    SectionKind kind = SectionKind::Verse;
    QString customName; // "Solo", for a custom section without a label
};

std::optional<SectionOpening> sectionStart(const QString &name)
{
    static const QHash<QString, SectionKind> kinds{
        {QStringLiteral("soc"), SectionKind::Chorus},
        {QStringLiteral("sov"), SectionKind::Verse},
        {QStringLiteral("sob"), SectionKind::Bridge},
        {QStringLiteral("sot"), SectionKind::Tab},
        {QStringLiteral("sog"), SectionKind::Grid},
        {QStringLiteral("start_of_chorus"), SectionKind::Chorus},
        {QStringLiteral("start_of_verse"), SectionKind::Verse},
        {QStringLiteral("start_of_bridge"), SectionKind::Bridge},
        {QStringLiteral("start_of_tab"), SectionKind::Tab},
        {QStringLiteral("start_of_grid"), SectionKind::Grid},
        {QStringLiteral("start_of_intro"), SectionKind::Intro},
        {QStringLiteral("start_of_outro"), SectionKind::Outro},
        {QStringLiteral("start_of_instrumental"), SectionKind::Instrumental},
        {QStringLiteral("start_of_prechorus"), SectionKind::PreChorus},
        {QStringLiteral("start_of_pre_chorus"), SectionKind::PreChorus},
    };
    if (const auto it = kinds.constFind(name); it != kinds.constEnd())
        return SectionOpening{*it, QString()};
    if (!name.startsWith(u"start_of_") || name.size() == 9)
        return std::nullopt;
    QString custom = name.mid(9);
    custom.replace(u'_', u' ');
    // Trimmed as every label is read, so the name reads back as written.
    custom = trimmedText(custom);
    if (custom.isEmpty())
        return std::nullopt;
    custom[0] = custom[0].toUpper();
    return SectionOpening{SectionKind::Custom, custom};
}

bool isSectionEnd(const QString &name)
{
    return name.startsWith(u"end_of_") || name == u"eoc" || name == u"eov" || name == u"eob" ||
           name == u"eot" || name == u"eog";
}

// The label of a section directive: the bare form ("Verse 1") or the
// attribute form (label="Verse 1").
QString sectionLabel(const QString &value)
{
    if (!value.startsWith(u"label=", Qt::CaseInsensitive))
        return value;
    QString label = trimmedText(QStringView(value).sliced(6));
    if (label.size() >= 2 && (label.front() == u'"' || label.front() == u'\'') &&
        label.back() == label.front())
        label = label.sliced(1, label.size() - 2);
    return label;
}

// The directive name a section kind is written with.
QString sectionDirective(const SectionStart &start)
{
    switch (start.kind) {
    case SectionKind::Verse:
        return QStringLiteral("verse");
    case SectionKind::Chorus:
        return QStringLiteral("chorus");
    case SectionKind::Bridge:
        return QStringLiteral("bridge");
    case SectionKind::PreChorus:
        return QStringLiteral("pre_chorus");
    case SectionKind::Intro:
        return QStringLiteral("intro");
    case SectionKind::Outro:
        return QStringLiteral("outro");
    case SectionKind::Instrumental:
        return QStringLiteral("instrumental");
    case SectionKind::Tab:
        return QStringLiteral("tab");
    case SectionKind::Grid:
        return QStringLiteral("grid");
    case SectionKind::Custom:
        break;
    }
    // A custom section is named by its label: "Guitar solo" -> guitar_solo.
    QString name;
    for (const QChar c : start.label.toLower()) {
        if (c.isLetterOrNumber())
            name += c;
        else if (!name.endsWith(u'_'))
            name += u'_';
    }
    while (name.endsWith(u'_'))
        name.chop(1);
    if (name.isEmpty())
        return QStringLiteral("part");
    // A name that is a kind's own ("Chorus!" gives chorus) would read back
    // as that kind: the custom section keeps a name of its own.
    if (const auto opening = sectionStart(QStringLiteral("start_of_") + name);
        opening && opening->kind != SectionKind::Custom)
        name.prepend(QStringLiteral("part_"));
    return name;
}

class Reader
{
public:
    Import read(const QStringList &lines)
    {
        for (const QString &raw : lines) {
            if (!m_done) {
                readLine(raw);
                continue;
            }
            // Later songs of the file are only counted.
            const auto directive = directiveOf(QStringView(trimmedText(raw)));
            if (directive && (directive->name == u"new_song" || directive->name == u"ns"))
                m_import.notes.moreSongs(1);
        }
        endSection();
        while (!m_import.song.lines.isEmpty() && isBlank(m_import.song.lines.constLast()))
            m_import.song.lines.removeLast();
        // Chords named in German or in solfège keep their names; the song
        // knows how to read them.
        QStringList symbols;
        for (const LyricLine &line : std::as_const(m_import.song.lines)) {
            for (const Chord &chord : line.chords)
                symbols.append(chord.symbol);
        }
        m_import.song.notation = m_notation.value_or(detectChordNotation(symbols));
        soundingUnderCapo();
        return std::move(m_import);
    }

private:
    void readLine(const QString &raw)
    {
        const QString line = withoutTrailingWhiteSpace(raw).toString();
        // The same blanks as everywhere in lyrics (U+FEFF among them).
        const QString trimmedLine = trimmedText(line);
        const QStringView trimmed = trimmedLine;
        const auto directive = directiveOf(trimmed);
        if (m_inVerbatimBlock) {
            if (directive && isSectionEnd(directive->name)) {
                m_inVerbatimBlock = false;
                endSection();
            } else if (!trimmed.isEmpty() || m_sectionLines > 0) {
                addLine(LyricLine(trimmed.isEmpty() ? QString() : line));
            }
            return;
        }
        if (directive) {
            apply(*directive);
            return;
        }
        if (trimmed.startsWith(u'#'))
            return; // a comment of the file, not of the song
        if (trimmed.isEmpty()) {
            // Paragraph breaks inside the song stay; those before it go.
            if (!m_import.song.lines.isEmpty())
                addLine(LyricLine());
            return;
        }
        // "[Chorus]" alone on its line is a heading written in brackets,
        // not a chord: no chord is called that.
        if (trimmed.size() > 2 && trimmed.front() == u'[' && trimmed.back() == u']' &&
            trimmed.count(u'[') == 1) {
            // Trimmed as a chord in brackets would be, so both read alike.
            const QString inside = trimmedText(trimmed.sliced(1, trimmed.size() - 2));
            if (!ChordTokens::isChordSymbol(inside) && ChordTokens::isSectionName(inside)) {
                addLine(LyricLine(inside));
                return;
            }
        }
        LyricLine parsed = lyricLine(line);
        // A line that held nothing but empty brackets is a blank line.
        if (parsed.lyrics.isEmpty() && parsed.chords.isEmpty() && parsed.annotations.isEmpty()) {
            if (!m_import.song.lines.isEmpty())
                addLine(LyricLine());
            return;
        }
        addLine(std::move(parsed));
    }

    LyricLine lyricLine(const QString &line)
    {
        QString lyrics;
        QList<Chord> chords;
        QList<Chord> annotations;
        // The next "]" and "[" after a "[" are remembered, not searched
        // for again at every "[": a line of 400,000 unclosed brackets reads
        // in one pass.
        qsizetype close = -2; // -2: not looked for yet
        qsizetype nextOpen = -2;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (c == u'\\' && i + 1 < line.size() && escapable.contains(line[i + 1])) {
                lyrics.append(line[++i]);
                continue;
            }
            if (c == u'[') {
                // A chord is the text up to the next "]"; a "[" with another
                // "[" before its "]" is a bracket of the lyric.
                if (close == -2 || (close >= 0 && close <= i))
                    close = line.indexOf(u']', i + 1);
                if (nextOpen == -2 || (nextOpen >= 0 && nextOpen <= i))
                    nextOpen = line.indexOf(u'[', i + 1);
                if (close > i && (nextOpen < 0 || nextOpen > close)) {
                    QString symbol = trimmedText(QStringView(line).sliced(i + 1, close - i - 1));
                    if (symbol.startsWith(u'*')) { // an annotation, no chord
                        symbol = trimmedText(QStringView(symbol).sliced(1));
                        if (!symbol.isEmpty())
                            annotations.append(Chord{symbol, lyrics.size()});
                    } else if (symbol.size() > maxChordNameLength) {
                        // No chord is named so: a paragraph in brackets
                        // would stand over the line as one "chord".
                        m_import.notes.leftOut(
                            QStringLiteral("[%1] (a chord name of %2 characters; at most %3)")
                                .arg(cutForMessage(symbol, 40))
                                .arg(symbol.size())
                                .arg(maxChordNameLength));
                    } else if (!symbol.isEmpty()) {
                        // Under {transpose: N} the chords are written N
                        // semitones from where they are to sound.
                        chords.append(
                            Chord{m_transpose == 0 ? symbol : transposeChord(symbol, m_transpose),
                                  lyrics.size()});
                    }
                    i = close;
                    continue;
                }
            }
            lyrics.append(c);
        }
        // Blanks at the end are no lyric (an empty "[]" may have hidden
        // them from the line's own trimming); chords past them get spaces.
        lyrics.truncate(withoutTrailingWhiteSpace(lyrics).size());
        LyricLine parsed = ChordSpacing::spread(lyrics, chords, SongLayout::defaultLyricsFontSize);
        for (Chord &annotation : annotations)
            annotation.charIndex = std::min<qint64>(annotation.charIndex, parsed.lyrics.size());
        parsed.annotations = std::move(annotations);
        return parsed;
    }

    static bool isBlank(const LyricLine &line)
    {
        return line.type == LineType::Lyric && line.lyrics.isEmpty() && line.chords.isEmpty() &&
               line.annotations.isEmpty() && !line.sectionStart;
    }

    void addLine(LyricLine line)
    {
        const bool blank = isBlank(line);
        if (blank && m_import.song.lines.isEmpty())
            return; // blank lines before the song
        if (m_columnBreakPending && !blank) {
            line.isColumnBreak = true;
            m_columnBreakPending = false;
        }
        if (m_pageBreakPending && !blank) {
            line.pageBreak = true;
            m_pageBreakPending = false;
        }
        // A section begins at its first line that holds something.
        if (m_pendingSection && !blank) {
            line.sectionStart = std::move(m_pendingSection);
            m_pendingSection.reset();
        }
        if (m_sectionOpen && !m_pendingSection && !blank)
            m_lastSectionLine = m_import.song.lines.size();
        if (m_sectionOpen)
            ++m_sectionLines;
        m_import.song.lines.append(std::move(line));
    }

    // The section open ends at its last line that holds something; blank
    // lines after it are outside. An empty section leaves nothing.
    void endSection()
    {
        if (m_sectionOpen && !m_pendingSection && m_lastSectionLine >= 0)
            m_import.song.lines[m_lastSectionLine].sectionEnd = true;
        m_sectionOpen = false;
        m_pendingSection.reset();
        m_lastSectionLine = -1;
        m_sectionLines = 0;
    }

    void addTextLine(LineType type, const QString &text)
    {
        // "Play in on [C]": a comment's chords are chords, over its words.
        LyricLine line = type == LineType::ChorusRecall || !text.contains(u'[') ? LyricLine(text)
                                                                                : lyricLine(text);
        line.type = type;
        addLine(std::move(line));
    }

    // A ChordPro file writes the shapes played over a capo; the song keeps
    // the chords that sound (and the key they sound in).
    void soundingUnderCapo()
    {
        Song &song = m_import.song;
        if (song.capo == 0)
            return;
        if (song.key)
            song.key = transposeKey(*song.key, song.capo);
        for (LyricLine &line : song.lines) {
            for (Chord &chord : line.chords)
                chord.symbol = soundingChord(chord.symbol, song);
        }
    }

    void apply(const Directive &directive)
    {
        const QString &name = directive.name;
        const QString &value = directive.value;
        Song &song = m_import.song;
        if (name == u"title" || name == u"t") {
            if (song.title.isEmpty())
                song.title = value;
            else
                m_import.notes.leftOut(QStringLiteral("a second {title}"));
        } else if (name == u"lyricist") {
            song.lyricist = value;
        } else if (name == u"composer") {
            song.composer = value;
        } else if (name == u"artist") {
            song.artist =
                song.artist.isEmpty() ? value : song.artist + QStringLiteral(", ") + value;
        } else if (name == u"subtitle" || name == u"st" || name == u"su") {
            song.subtitle = value;
        } else if (name == u"album") {
            song.album = value;
        } else if (name == u"year") {
            song.year = value;
        } else if (name == u"copyright") {
            song.copyright = value;
        } else if (name == u"meta") {
            // {meta: name value}: a known name as its own directive.
            const qsizetype space = value.indexOf(u' ');
            const QString metaName = (space < 0 ? value : value.left(space)).toLower();
            const QString metaValue =
                space < 0 ? QString() : trimmedText(QStringView(value).sliced(space));
            static const QStringList known{"title",    "subtitle", "artist", "composer",
                                           "lyricist", "album",    "year",   "copyright",
                                           "key",      "capo",     "tempo",  "time"};
            if (metaName.isEmpty() || metaValue.isEmpty())
                m_import.notes.leftOut(QStringLiteral("{meta: %1}").arg(value));
            else if (known.contains(metaName))
                apply(Directive{metaName, metaValue});
            else if (metaName == u"notation" && chordNotationNamed(metaValue.toLower()))
                m_notation = chordNotationNamed(metaValue.toLower());
            else
                song.meta.append({metaName, metaValue});
        } else if (name == u"transpose") {
            // Moves the chords that follow; a bare one ends it.
            bool whole = false;
            const int semitones = value.isEmpty() ? 0 : value.toInt(&whole);
            if ((whole || value.isEmpty()) && semitones >= -24 && semitones <= 24)
                m_transpose = semitones;
            else
                m_import.notes.leftOut(QStringLiteral("{transpose: %1}").arg(value));
        } else if (name == u"time") {
            if (isTimeSignature(value) && song.time.isEmpty())
                song.time = value;
            else
                m_import.notes.leftOut(QStringLiteral("{time: %1}").arg(value));
        } else if (name == u"tempo") {
            bool whole = false;
            const qint64 bpm = value.toLongLong(&whole);
            if (whole && bpm > 0)
                song.bpm = bpm;
            else
                m_import.notes.leftOut(QStringLiteral("{tempo: %1}").arg(value));
        } else if (name == u"key") {
            // The first {key} is the song's; a later one is a change of key
            // inside the song, which a song here does not have.
            const auto key = keyFromChordPro(value);
            if (key && !m_keySeen)
                song.key = key;
            else
                m_import.notes.leftOut(QStringLiteral("{key: %1}").arg(value));
            m_keySeen = true;
        } else if (name == u"capo") {
            bool whole = false;
            const int fret = value.toInt(&whole);
            if (whole && fret >= 0 && fret <= Song::maxCapo && !m_capoSeen)
                song.capo = fret;
            else
                m_import.notes.leftOut(QStringLiteral("{capo: %1}").arg(value));
            m_capoSeen = true;
        } else if (name == u"columns" || name == u"col") {
            if (value == u"1" || value == u"2")
                song.layout.twoColumns = value == u"2";
            else
                m_import.notes.leftOut(QStringLiteral("{columns: %1}").arg(value));
        } else if (name == u"column_break" || name == u"colb") {
            m_columnBreakPending = true;
        } else if (const auto section = sectionStart(name)) {
            endSection();
            QString label = sectionLabel(value);
            if (label.isEmpty())
                label = section->customName;
            m_pendingSection = SectionStart{section->kind, label};
            m_sectionOpen = true;
            m_inVerbatimBlock = keepsTextAsWritten(section->kind);
        } else if (isSectionEnd(name)) {
            endSection();
        } else if (name == u"chorus") {
            addTextLine(LineType::ChorusRecall, sectionLabel(value));
        } else if (name == u"define" || name == u"chord") {
            // A definition for a chord replaces one before it.
            const QString chordName = value.section(u' ', 0, 0, QString::SectionSkipEmpty);
            if (chordName.size() > maxChordNameLength) {
                m_import.notes.leftOut(
                    QStringLiteral("{%1: %2} (a chord name of %3 characters; at most %4)")
                        .arg(name, cutForMessage(value, 40))
                        .arg(chordName.size())
                        .arg(maxChordNameLength));
            } else if (const auto fingering = definitionFrom(value)) {
                song.fingerings.removeIf(
                    [&fingering](const ChosenFingering &f) { return f.chord == fingering->chord; });
                song.fingerings.append(*fingering);
            } else {
                m_import.notes.leftOut(QStringLiteral("{%1: %2}").arg(name, value));
            }
        } else if (name == u"comment" || name == u"c" || name == u"highlight" ||
                   name == u"guitar_comment" || name == u"gc") {
            if (!value.isEmpty())
                addTextLine(LineType::Comment, value);
        } else if (name == u"comment_italic" || name == u"ci") {
            if (!value.isEmpty())
                addTextLine(LineType::ItalicComment, value);
        } else if (name == u"comment_box" || name == u"cb") {
            if (!value.isEmpty())
                addTextLine(LineType::BoxedComment, value);
        } else if (name == u"new_page" || name == u"np" || name == u"new_physical_page" ||
                   name == u"npp") {
            m_pageBreakPending = true;
        } else if (name == u"new_song" || name == u"ns") {
            // One that opens the file begins the first song.
            if (!song.isEmpty() || song.bpm != Song::defaultBpm || song.key || song.capo != 0) {
                m_done = true;
                m_import.notes.moreSongs(1);
            }
        } else {
            m_import.notes.leftOut(u'{' + name + u'}');
        }
    }

    Import m_import;
    bool m_columnBreakPending = false;
    // Named by the file ({meta: notation german}), else told by the names.
    std::optional<ChordNotation> m_notation;
    bool m_pageBreakPending = false;
    std::optional<SectionStart> m_pendingSection;
    bool m_sectionOpen = false;
    qsizetype m_lastSectionLine = -1; // the open section's last line that holds something
    qsizetype m_sectionLines = 0;
    bool m_keySeen = false;
    bool m_capoSeen = false;
    int m_transpose = 0; // semitones, from {transpose: N} on
    bool m_inVerbatimBlock = false;
    bool m_done = false;
};

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (escapable.contains(c) && c != u'#')
            out.append(u'\\');
        out.append(c);
    }
    // A line that starts with "#" would be read as a comment of the file.
    if (trimmedText(out).startsWith(u'#'))
        out.insert(out.indexOf(u'#'), u'\\');
    return out;
}

// A lyric line with its chords (as shapes over a capo) and annotations in
// brackets, in the order of their characters.
void writeLyricLine(QString &text, const LyricLine &line, const Song &song)
{
    struct Mark
    {
        qint64 index;
        QString text;
    };
    QList<Mark> marks;
    for (const Chord &chord : line.chords) {
        QString symbol = song.capo != 0 ? capoShape(chord.symbol, song) : chord.symbol;
        symbol.remove(u'[').remove(u']');
        // A leading "*" marks an annotation and is dropped on reading.
        if (symbol.startsWith(u'*'))
            symbol.prepend(u'*');
        marks.append({chord.charIndex, symbol});
    }
    for (const Chord &annotation : line.annotations) {
        QString words = annotation.symbol;
        words.remove(u'[').remove(u']');
        marks.append({annotation.charIndex, u'*' + words});
    }
    std::stable_sort(marks.begin(), marks.end(),
                     [](const Mark &a, const Mark &b) { return a.index < b.index; });
    qsizetype written = 0;
    for (const Mark &mark : std::as_const(marks)) {
        const qsizetype at = std::clamp<qsizetype>(mark.index, 0, line.lyrics.size());
        text += escaped(line.lyrics.mid(written, at - written));
        written = std::max(written, at);
        text += u'[' + mark.text + u']';
    }
    text += escaped(line.lyrics.mid(written));
    text += u'\n';
}

} // namespace

Import read(const QStringList &lines)
{
    return Reader().read(lines);
}

QByteArray write(const Song &song)
{
    QString text;
    const auto directive = [&text](const QString &name, const QString &value) {
        text += value.isEmpty() ? QStringLiteral("{%1}\n").arg(name)
                                : QStringLiteral("{%1: %2}\n").arg(name, value);
    };
    const auto field = [&directive](const char *name, const QString &value) {
        if (!value.isEmpty())
            directive(QLatin1String(name), value);
    };
    field("title", song.title);
    field("subtitle", song.subtitle);
    field("artist", song.artist);
    field("lyricist", song.lyricist);
    field("composer", song.composer);
    field("album", song.album);
    field("year", song.year);
    field("copyright", song.copyright);
    for (const auto &[name, value] : song.meta)
        directive(QStringLiteral("meta"), name + u' ' + value);
    if (!song.time.isEmpty())
        directive(QStringLiteral("time"), song.time);
    if (song.bpm > 0)
        directive(QStringLiteral("tempo"), QString::number(song.bpm));
    // Over a capo a ChordPro file holds the shapes played, in their key.
    const std::optional<MusicalKey> writtenKey = song.capo != 0 ? shapeKey(song) : song.key;
    if (writtenKey)
        directive(QStringLiteral("key"), chordFromEnglish(writtenKey->name(), song.notation));
    if (song.capo != 0)
        directive(QStringLiteral("capo"), QString::number(song.capo));
    if (song.layout.twoColumns)
        directive(QStringLiteral("columns"), QStringLiteral("2"));
    // Said outright: over a capo the shapes written may hold no name that
    // gives the notation away.
    if (song.notation != ChordNotation::English)
        directive(QStringLiteral("meta"),
                  QStringLiteral("notation ") + chordNotationName(song.notation));
    for (const ChosenFingering &fingering : song.fingerings)
        directive(QStringLiteral("define"), definitionText(fingering));
    if (!text.isEmpty())
        text += u'\n';

    std::optional<SectionStart> open;
    const auto closeSection = [&] {
        if (open)
            directive(QStringLiteral("end_of_") + sectionDirective(*open), QString());
        open.reset();
    };
    for (const LyricLine &line : song.lines) {
        if (line.pageBreak)
            directive(QStringLiteral("new_page"), QString());
        if (line.sectionStart) {
            // The next start ends a section without an end of its own.
            open.reset();
            open = line.sectionStart;
            directive(QStringLiteral("start_of_") + sectionDirective(*open), open->label);
        }
        if (line.isColumnBreak)
            text += QStringLiteral("{column_break}\n");
        // A comment's chords go back inline: "{c: Play in on [C]}".
        const auto commentText = [&song](const LyricLine &comment) {
            if (comment.chords.isEmpty() && comment.annotations.isEmpty())
                return comment.lyrics;
            QString inlineText;
            writeLyricLine(inlineText, comment, song);
            return inlineText.trimmed();
        };
        switch (line.type) {
        case LineType::Comment:
            directive(QStringLiteral("comment"), commentText(line));
            break;
        case LineType::ItalicComment:
            directive(QStringLiteral("comment_italic"), commentText(line));
            break;
        case LineType::BoxedComment:
            directive(QStringLiteral("comment_box"), commentText(line));
            break;
        case LineType::ChorusRecall:
            directive(QStringLiteral("chorus"), line.lyrics);
            break;
        case LineType::Lyric:
            if (open && keepsTextAsWritten(open->kind)) {
                text += line.lyrics + u'\n'; // a tab block is read as it stands
                break;
            }
            writeLyricLine(text, line, song);
            break;
        }
        if (line.sectionEnd)
            closeSection();
    }
    return text.toUtf8();
}

bool looksLikeChordPro(const QString &line)
{
    const QStringView trimmed = QStringView(line).trimmed();
    if (const auto directive = directiveOf(trimmed))
        return directive->name.size() <= 24 && !directive->name.contains(u'[');
    qsizetype open = line.indexOf(u'[');
    while (open >= 0) {
        const qsizetype close = line.indexOf(u']', open + 1);
        if (close < 0)
            return false;
        QStringView symbol = QStringView(line).sliced(open + 1, close - open - 1).trimmed();
        if (symbol.startsWith(u'*'))
            symbol = symbol.sliced(1);
        if (ChordTokens::isChordSymbol(symbol) || ChordTokens::isNoChord(symbol))
            return true;
        open = line.indexOf(u'[', close + 1);
    }
    return false;
}

} // namespace plimsy::ChordPro
