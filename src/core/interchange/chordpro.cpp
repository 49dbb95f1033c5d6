#include "chordpro.h"

#include "chord_spacing.h"
#include "chord_tokens.h"
#include "text/white_space.h"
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
    const auto root = leadingNoteName(name);
    if (!root)
        return std::nullopt;
    const QStringView rest = QStringView(name).sliced(root->length);
    if (rest.isEmpty() || rest == u"m")
        return keyAt(root->pitchClass, rest == u"m");
    return std::nullopt;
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

// "start_of_verse" and its short forms, with the label a section gets when
// its directive names none.
struct Section
{
    QString label;
    bool keepsTextAsIs = false; // tab and grid blocks
};

std::optional<Section> sectionStart(const QString &name)
{
    static const QHash<QString, Section> shortForms{
        {QStringLiteral("soc"), {QStringLiteral("Chorus")}},
        {QStringLiteral("sov"), {QStringLiteral("Verse")}},
        {QStringLiteral("sob"), {QStringLiteral("Bridge")}},
        {QStringLiteral("sot"), {QString(), true}},
        {QStringLiteral("sog"), {QString(), true}},
    };
    if (const auto it = shortForms.constFind(name); it != shortForms.constEnd())
        return *it;
    if (!name.startsWith(u"start_of_"))
        return std::nullopt;
    const QString kind = name.mid(9);
    if (kind == u"tab" || kind == u"grid")
        return Section{QString(), true};
    QString label = kind;
    label.replace(u'_', u' ');
    if (!label.isEmpty())
        label[0] = label[0].toUpper();
    return Section{label};
}

bool isSectionEnd(const QString &name)
{
    return name.startsWith(u"end_of_") || name == u"eoc" || name == u"eov" || name == u"eob" ||
           name == u"eot" || name == u"eog";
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
            const auto directive = directiveOf(QStringView(raw).trimmed());
            if (directive && (directive->name == u"new_song" || directive->name == u"ns"))
                m_import.notes.moreSongs(1);
        }
        while (!m_import.song.lines.isEmpty() && m_import.song.lines.constLast().lyrics.isEmpty() &&
               m_import.song.lines.constLast().chords.isEmpty())
            m_import.song.lines.removeLast();
        placeFallbackCredits();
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
            if (directive && isSectionEnd(directive->name))
                m_inVerbatimBlock = false;
            else if (!trimmed.isEmpty() || !m_import.song.lines.isEmpty())
                addLine(LyricLine(trimmed.isEmpty() ? QString() : line));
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
        if (parsed.lyrics.isEmpty() && parsed.chords.isEmpty()) {
            if (!m_import.song.lines.isEmpty())
                addLine(LyricLine());
            return;
        }
        addLine(std::move(parsed));
    }

    LyricLine lyricLine(const QString &line) const
    {
        QString lyrics;
        QList<Chord> chords;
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
                    if (symbol.startsWith(u'*')) // an annotation: shown like a chord
                        symbol = trimmedText(QStringView(symbol).sliced(1));
                    if (!symbol.isEmpty())
                        chords.append(Chord{symbol, lyrics.size()});
                    i = close;
                    continue;
                }
            }
            lyrics.append(c);
        }
        // Blanks at the end are no lyric (an empty "[]" may have hidden
        // them from the line's own trimming); chords past them get spaces.
        lyrics.truncate(withoutTrailingWhiteSpace(lyrics).size());
        return ChordSpacing::spread(lyrics, chords, SongLayout::defaultLyricsFontSize);
    }

    void addLine(LyricLine line)
    {
        if (m_columnBreakPending) {
            line.isColumnBreak = true;
            m_columnBreakPending = false;
        }
        m_import.song.lines.append(std::move(line));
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
        } else if (name == u"artist" || name == u"subtitle" || name == u"st") {
            m_fallbackCredits.append({name, value});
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
            const QString label = value.isEmpty() ? section->label : value;
            if (!label.isEmpty())
                addLine(LyricLine(label));
            m_inVerbatimBlock = section->keepsTextAsIs;
        } else if (isSectionEnd(name)) {
            // The section's lines are already in; its end adds nothing.
        } else if (name == u"chorus") {
            addLine(LyricLine(value.isEmpty() ? QStringLiteral("Chorus") : value));
        } else if (name == u"comment" || name == u"c" || name == u"comment_italic" ||
                   name == u"ci" || name == u"comment_box" || name == u"cb" ||
                   name == u"highlight") {
            if (!value.isEmpty())
                addLine(LyricLine(value));
        } else if (name == u"new_song" || name == u"ns") {
            m_done = true;
            m_import.notes.moreSongs(1);
        } else {
            m_import.notes.leftOut(u'{' + name + u'}');
        }
    }

    // {artist} and {subtitle} fill a credit the song has no other word for.
    void placeFallbackCredits()
    {
        Song &song = m_import.song;
        for (const auto &[name, value] : std::as_const(m_fallbackCredits)) {
            if (song.lyricist.isEmpty())
                song.lyricist = value;
            else if (song.composer.isEmpty())
                song.composer = value;
            else
                m_import.notes.leftOut(u'{' + name + u'}');
        }
    }

    Import m_import;
    QList<QPair<QString, QString>> m_fallbackCredits;
    bool m_columnBreakPending = false;
    bool m_keySeen = false;
    bool m_capoSeen = false;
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

} // namespace

Import read(const QStringList &lines)
{
    return Reader().read(lines);
}

QByteArray write(const Song &song)
{
    QString text;
    const auto directive = [&text](const char *name, const QString &value) {
        text += QStringLiteral("{%1: %2}\n").arg(QLatin1String(name), value);
    };
    if (!song.title.isEmpty())
        directive("title", song.title);
    if (!song.lyricist.isEmpty())
        directive("lyricist", song.lyricist);
    if (!song.composer.isEmpty())
        directive("composer", song.composer);
    if (song.bpm > 0)
        directive("tempo", QString::number(song.bpm));
    if (song.key)
        directive("key", song.key->name());
    if (song.capo != 0)
        directive("capo", QString::number(song.capo));
    if (song.layout.twoColumns)
        directive("columns", QStringLiteral("2"));
    if (!text.isEmpty())
        text += u'\n';
    for (const LyricLine &line : song.lines) {
        if (line.isColumnBreak)
            text += QStringLiteral("{column_break}\n");
        QList<Chord> chords = line.chords;
        std::stable_sort(chords.begin(), chords.end(),
                         [](const Chord &a, const Chord &b) { return a.charIndex < b.charIndex; });
        qsizetype written = 0;
        for (const Chord &chord : chords) {
            const qsizetype at = std::clamp<qsizetype>(chord.charIndex, 0, line.lyrics.size());
            text += escaped(line.lyrics.mid(written, at - written));
            written = std::max(written, at);
            QString symbol = chord.symbol;
            symbol.remove(u'[').remove(u']');
            // A leading "*" marks an annotation and is dropped on reading.
            if (symbol.startsWith(u'*'))
                symbol.prepend(u'*');
            text += u'[' + symbol + u']';
        }
        text += escaped(line.lyrics.mid(written));
        text += u'\n';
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
