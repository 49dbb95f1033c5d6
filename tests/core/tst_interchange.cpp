/*
 * Checks the reading and writing of songs as text: lyrics with chords in brackets, charts with the
 * chords set above the words, and plain lyrics. Input goes through splitImportLines to
 * ChordPro::read or ChordChart::read, or as raw bytes to importSong, which also settles the
 * encoding, the format and a title. The lines that come out are flattened by describe into short
 * strings and compared with tables. Round-trip tests write a song, read it again and compare the
 * two, some also by the bytes of a second writing. The slots share no state, so their order does
 * not matter.
 */
#include "format/song_json_text.h"
#include "interchange/chord_chart.h"
#include "interchange/chord_spacing.h"
#include "interchange/chord_tokens.h"
#include "interchange/chordpro.h"
#include "interchange/import_text.h"
#include "interchange/song_import.h"
#include "theory/music_theory.h"

#include <QStringEncoder>
#include <QTest>

using namespace plimsy;

namespace {

// A line as "lyrics|C@0,G@3" (and "#break" for a column break): tables read
// like the songs they describe.
// "lyrics|C@0,*riff@3" with the line's shape around it: "<chorus:Label>" for
// a section's start, "(comment)" for its type, "</>" for a section's end,
// "#break" and "#page" for column and page breaks.
QString describe(const LyricLine &line)
{
    // The parts come in a fixed order: section start, type, lyrics, chords, section end, column
    // break, page break. Expected strings must keep it, because the comparison is on plain text.
    QStringList chords;
    for (const Chord &chord : line.chords)
        chords.append(QStringLiteral("%1@%2").arg(chord.symbol).arg(chord.charIndex));
    // Annotations follow the chords whatever their position, so a bar line at 0 is listed after a
    // chord at 2. The star is put on here and is not part of the symbol: "**x@0" stands for an
    // annotation "*x".
    for (const Chord &annotation : line.annotations)
        chords.append(QStringLiteral("*%1@%2").arg(annotation.symbol).arg(annotation.charIndex));
    QString text;
    if (line.sectionStart)
        text += QStringLiteral("<%1:%2>").arg(sectionKindName(line.sectionStart->kind),
                                              line.sectionStart->label);
    // Plain lyric lines get no mark. The lines of a tab or a grid show none in the tables either;
    // only the section's kind tells them apart.
    if (line.type != LineType::Lyric)
        text += u'(' + lineTypeName(line.type) + u')';
    text += line.lyrics;
    if (!chords.isEmpty())
        text += u'|' + chords.join(u',');
    if (line.sectionEnd)
        text += QStringLiteral("</>");
    if (line.isColumnBreak)
        text += QStringLiteral("#break");
    if (line.pageBreak)
        text += QStringLiteral("#page");
    return text;
}

// Gives one string per line and "" for a blank one, so the number of blank lines is part of what a
// table checks.
QStringList describe(const QList<LyricLine> &lines)
{
    QStringList all;
    for (const LyricLine &line : lines)
        all.append(describe(line));
    return all;
}

// Decodes the literal as UTF-8, which matters for the sources that hold kana.
QStringList linesOf(const char *text)
{
    return splitImportLines(QString::fromUtf8(text));
}

} // namespace

// QtTest runs the private slots. A slot named like another with "_data" added fills the table, and
// the other then runs once for each row. QFETCH finds a column by name and type, so a change to
// either has to be made in both slots.
class TestInterchange : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a source text and the lines expected from it in describe's notation. The
    // first rows fix where a chord lands: its index is the character that follows its bracket,
    // counted with the brackets taken out.
    void chordProLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // A "C" box takes three spaces at the default 14 pt.
        QTest::newRow("before a word") << "[G]Amazing grace" << QStringList{"Amazing grace|G@0"};
        QTest::newRow("inside a word") << "A[G]mazing" << QStringList{"Amazing|G@1"};
        // No character follows the chord, so a space is added to carry it: the lyrics become six
        // long and C sits on index 5.
        QTest::newRow("after the last character") << "grace[C]" << QStringList{"grace |C@5"};
        // C takes index 5 and G must clear its box, so G lands on 5 + 3 = 8. The lyrics are padded
        // up to that index, which makes them nine characters long.
        QTest::newRow("two at the end") << "grace[C][G]" << QStringList{"grace    |C@5,G@8"};
        QTest::newRow("three at the end") << "ab[C][D][E]" << QStringList{"ab       |C@2,D@5,E@8"};
        // Ahead of a word there is room to spread: three spaces go in front, C stays at 0 and G
        // moves to 3, the "w".
        QTest::newRow("adjacent before a word") << "[C][G]word" << QStringList{"   word|C@0,G@3"};
        // Spaces there would cut the word: the sheet sets them side by side.
        QTest::newRow("several on one letter inside a word share it")
            << "[C]x[D][E]y vlastně j[G][Am][F]í"
            << QStringList{"xy vlastně jí|C@0,D@1,E@1,G@12,Am@12,F@12"};
        // Chords on different letters need no padding, even when their boxes are wider than the
        // letters between them.
        QTest::newRow("on neighbouring letters keep them")
            << "[C]w[G]ord" << QStringList{"word|C@0,G@1"};
        // With no words to keep whole, the single spaces typed between the chords are widened to
        // what the boxes need: 0, 3, 6.
        QTest::newRow("chords only") << "[C] [G] [Am]" << QStringList{"       |C@0,G@3,Am@6"};
        // After the C++ escapes the source is "a \[b\] \{c\} \\". A backslash makes the next
        // bracket, brace or backslash plain text and drops out itself.
        QTest::newRow("escapes") << "a \\[b\\] \\{c\\} \\\\" << QStringList{"a [b] {c} \\"};
        // The first "[" meets another "[" before any "]", so it stays in the lyrics. Only "[C]" is
        // a chord, and with the stray "[CeV" counted it falls on index 6.
        QTest::newRow("a bracket that opens twice") << "gr[CeV[C]e" << QStringList{"gr[CeVe|C@6"};
        QTest::newRow("blanks before an empty chord") << "la \t[]" << QStringList{"la"};
        // A line that holds just empty brackets counts as blank. At the top it is dropped like
        // other leading blanks, between lines it is kept as an empty one.
        QTest::newRow("empty brackets alone") << " []\nla\n[]\nb" << QStringList{"la", "", "b"};
        QTest::newRow("annotation") << "[*N.C.]stop" << QStringList{"stop|*N.C.@0"};
        QTest::newRow("annotation with blanks") << "[* *x]a" << QStringList{"a|**x@0"};
        // Symbols are kept as spelled, German and solfege names included, and not turned into
        // English ones here.
        QTest::newRow("unknown chords kept")
            << "[H]eins [Ami]zwei [Do]re" << QStringList{"eins zwei re|H@0,Ami@5,Do@10"};
        // The start and end directives make no lines of their own; they mark the first and last
        // line between them. {chorus} has no line to mark, so it becomes one itself.
        QTest::newRow("sections and recall")
            << "{start_of_verse: Verse 2}\nla\n{end_of_verse}\n{soc}\n[C]sing\n{eoc}\n{chorus}"
            << QStringList{"<verse:Verse 2>la</>", "<chorus:>sing|C@0</>", "(chorusRecall)"};
        // A section without a label keeps an empty one; the kind alone says what it is.
        QTest::newRow("default section names")
            << "{sov}\na\n{eov}\n{start_of_bridge}\nb\n{end_of_bridge}"
            << QStringList{"<verse:>a</>", "<bridge:>b</>"};
        // A byte order mark counts as a blank, so nothing is left of this comment and no line
        // comes of it.
        QTest::newRow("a comment of blanks only") << "a\n{c: \uFEFF}\nb" << QStringList{"a", "b"};
        QTest::newRow("comments become lines")
            << "{c: Slowly}\n{comment_italic: softly}\n{highlight: loud}"
            << QStringList{"(comment)Slowly", "(italicComment)softly", "(comment)loud"};
        // The section's start moves on to the first line with content, and the blank line before
        // it is not kept.
        QTest::newRow("a blank first line of a grid")
            << "{sog}\n\n| C . |\n{eog}" << QStringList{"<grid:>| C . |</>"};
        // Brackets inside a tab are not read as chords, otherwise "[0]" would vanish from the
        // drawing.
        QTest::newRow("tab block kept as text")
            << "{sot}\ne|--[0]--|\n{eot}\nla" << QStringList{"<tab:>e|--[0]--|</>", "la"};
        // A break is kept as a flag on the line that comes after it.
        QTest::newRow("column break on the next line")
            << "a\n{column_break}\nb" << QStringList{"a", "b#break"};
        QTest::newRow("paragraphs kept, outer blanks dropped") << "{t: x}\n\n\na\n\nb\n\n"
                                                               << QStringList{"a", "", "b"};
        QTest::newRow("file comments dropped") << "# made by hand\na" << QStringList{"a"};
        // A bracket alone on its line is a heading when its text reads like a section name, and
        // then becomes a plain lyric line. "[Do]" is still a chord and gets a space to sit on.
        QTest::newRow("a heading in brackets")
            << "[Chorus]\n[Verse 2]\n[Do]\n[Bridge\uFEFF]"
            << QStringList{"Chorus", "Verse 2", " |Do@0", "Bridge"};
        // Reading ends at the second song; its title does not replace that of the first.
        QTest::newRow("only the first song") << "a\n{new_song}\n{t: two}\nb" << QStringList{"a"};
    }
    void chordProLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(describe(ChordPro::read(splitImportLines(text)).song.lines), lines);
    }

    // A line of a hundred thousand chords side by side (a file of a few
    // hundred kilobytes): each gets its character, the work stays linear.
    void manyAdjacentChordsSpreadInOnePass()
    {
        const QString line = QString(QStringLiteral("[C]")).repeated(100000) + u'x';
        const LyricLine spread = ChordPro::read({line}).song.lines.value(0);
        QCOMPARE(spread.chords.size(), 100000);
        for (qsizetype i = 0; i < spread.chords.size(); ++i)
            QCOMPARE(spread.chords[i].charIndex, qint64(3 * i));
        // The last chord sits on 3 * 99999 = 299997. That is the index of the "x", so the lyrics
        // are one character longer.
        QCOMPARE(spread.lyrics.size(), 3 * 99999 + 1);
        QVERIFY(spread.lyrics.endsWith(u'x'));
    }

    // Brackets that never close are lyrics, read in one pass whatever their
    // number (each "[" once searched the rest of the line for its "]").
    void unclosedBracketsAreLyrics_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qsizetype>("chords");
        QTest::newRow("only openers") << QString(400000, u'[') << qsizetype(0);
        // The line holds 200001 openers. The last one finds its "]" and becomes the chord; the
        // other 200000 have to turn up in the lyrics.
        QTest::newRow("openers then one chord")
            << QString(200000, u'[') + QStringLiteral("[G]x") << qsizetype(1);
        QTest::newRow("openers among words")
            << QStringLiteral("la [ ").repeated(50000) + QStringLiteral("[C]end") << qsizetype(1);
    }
    void unclosedBracketsAreLyrics()
    {
        QFETCH(QString, line);
        QFETCH(qsizetype, chords);
        // value(0) gives an empty line when nothing was read, so the comparisons below fail
        // instead of the access.
        const LyricLine read = ChordPro::read({line}).song.lines.value(0);
        QCOMPARE(read.chords.size(), chords);
        // Each chord uses up one "[" of the line, hence the subtraction.
        QCOMPARE(read.lyrics.count(u'['), line.count(u'[') - chords);
    }

    void chordProHeaderAndNotes()
    {
        // The source mixes what is taken with what is refused: a time that does not parse, a
        // second capo, a directive without a counterpart in the song, and two further songs.
        const ChordPro::Import import = ChordPro::read(
            linesOf("{title: Hymn}\n{artist: The Band}\n{composer: Ann}\n{tempo: 96}\n"
                    "{time: 3/4}\n{time: waltz}\n"
                    "{columns: 2}\n{key: G}\n{capo: 2}\n{capo: 3}\n{define: G 1 3 2 0 0 0 3}\n"
                    "{subtitle: extra}\n{textcolour: red}\nla\n{new_song}\nb\n{ns}\nc"));
        QCOMPARE(import.song.title, QString("Hymn"));
        QCOMPARE(import.song.artist, QString("The Band"));
        QCOMPARE(import.song.subtitle, QString("extra"));
        // The artist and the composer must not spill over into the lyricist.
        QVERIFY(import.song.lyricist.isEmpty());
        QCOMPARE(import.song.composer, QString("Ann"));
        QCOMPARE(import.song.bpm, qint64(96));
        QCOMPARE(import.song.time, QString("3/4"));
        QVERIFY(import.song.layout.twoColumns);
        QCOMPARE(import.song.key->name(), QString("A")); // G shapes over capo 2 sound in A
        // The first capo holds. The second one is reported, not applied.
        QCOMPARE(import.song.capo, 2);
        // Refused values are quoted in full, while {textcolour} is named without its value.
        // {define} is passed over without a note, and later songs are counted rather than listed.
        QCOMPARE(import.notes.sentence(),
                 QString("Not imported: {time: waltz}, {capo: 3}, {textcolour}, 2 more songs."));
        QVERIFY(ChordPro::read(linesOf("la")).notes.isEmpty());
    }

    // The key column holds the sounding key, which is the written key moved up by the capo; ""
    // stands for no key. The notes column is the whole sentence shown for refused directives, or
    // "" when nothing was refused.
    void chordProKeyAndCapo_data()
    {
        QTest::addColumn<QString>("directives");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("capo");
        QTest::addColumn<QString>("notes");
        // The directives double as the row's name, so a failing row shows its own input.
        const auto row = [](const char *d, const char *key, int capo, const char *notes) {
            QTest::newRow(d) << QString::fromUtf8(d) << QString::fromUtf8(key) << capo
                             << QString::fromUtf8(notes);
        };
        row("{key: Bb}{capo: 3}", "Db", 3, ""); // Bb shapes sound in Db
        row("{key: F#m}", "F#m", 0, "");
        row("{key: A#}", "Bb", 0, ""); // by its sound
        // The spelling depends on the mode: the same pitch is Db as a major key and C# as a minor
        // one.
        row("{key: Dbm}", "C#m", 0, "");
        row("{key: C minor}", "Cm", 0, "");
        row("{key: Emin}", "Em", 0, "");
        // As with the capo, the first key wins and the later one is reported.
        row("{key: G}{key: A}", "G", 0, "Not imported: {key: A}.");
        row("{key: H}", "B", 0, ""); // German: H is B
        row("{key: Lam}", "Am", 0, "");
        row("{key: Q}", "", 0, "Not imported: {key: Q}.");
        // A capo out of range is refused as a whole, not clamped, and the song stays without one.
        row("{capo: 12}", "", 0, "Not imported: {capo: 12}.");
        row("{capo: two}", "", 0, "Not imported: {capo: two}.");
        // Zero is a valid way to say "no capo", so it leaves no note.
        row("{capo: 0}", "", 0, "");
    }
    void chordProKeyAndCapo()
    {
        QFETCH(QString, directives);
        QFETCH(QString, key);
        QFETCH(int, capo);
        QFETCH(QString, notes);
        const ChordPro::Import import = ChordPro::read(
            (QString(directives).replace(QStringLiteral("}{"), QStringLiteral("}\n{")) +
             QStringLiteral("\n[C]la"))
                .split(u'\n'));
        // A song may have no key, so it is tested before the name is read.
        QCOMPARE(import.song.key ? import.song.key->name() : QString(), key);
        QCOMPARE(import.song.capo, capo);
        QCOMPARE(import.notes.sentence(), notes);
    }

    // A song as songbooks write it: every part of its shape is read, written
    // back as directives, and read again as the same song.
    void chordProStructureRoundTrips()
    {
        // The leading {new_song} opens this song and must not count as a further one, or the notes
        // would not be empty. Long, short and attribute forms are mixed on purpose of coverage:
        // {ci}, {cb}, {gc} and label="Verse 2".
        const char *source =
            "{new_song}\n{title: Harbour}\n{artist: The Band}\n{subtitle: live}\n{key: G}\n"
            "{capo: 2}\n{meta: arranger Ann}\n{meta: album Songs}\n\n"
            "{start_of_verse: Verse 1}\n[G]Lights on the [C]water\nla la\n{end_of_verse}\n\n"
            "{comment: Slowly}\n{ci: softly}\n{cb: boxed}\n{gc: Play in on [G]}\n\n"
            "{start_of_chorus}\n[D]Sing it [G]home\n{end_of_chorus}\n\n"
            "{start_of_tab}\ne|--0--2--|\nB|--------|\n{end_of_tab}\n\n"
            "{new_page}\n{start_of_verse label=\"Verse 2\"}\n[*riff][G]Second verse\n"
            "{end_of_verse}\n{start_of_solo}\n[Em]oh\n{end_of_solo}\n{chorus}\n"
            "{chorus: Chorus again}\n";
        const ChordPro::Import import = ChordPro::read(linesOf(source));
        QVERIFY2(import.notes.isEmpty(), qPrintable(import.notes.sentence()));
        const Song &song = import.song;
        QCOMPARE(song.title, QString("Harbour"));
        QCOMPARE(song.artist, QString("The Band"));
        QCOMPARE(song.subtitle, QString("live"));
        // A meta entry whose name has a field of its own goes to that field; the others stay in
        // the list as name and value.
        QCOMPARE(song.album, QString("Songs"));
        QCOMPARE(song.meta, (QList<QPair<QString, QString>>{{"arranger", "Ann"}}));
        // The file's chords are the shapes over capo 2; the song's sound.
        QCOMPARE(song.key->name(), QString("A"));
        // With capo 2, G is stored as A, C as D, D as E and Em as F#m. In "Play in on [G]" the
        // chord follows the last character at index 11, so a space is added under it. {new_page}
        // shows up as "#page" on the line after it, and {start_of_solo} gives a custom section
        // labelled from its name.
        QCOMPARE(describe(song.lines),
                 (QStringList{"<verse:Verse 1>Lights on the water|A@0,D@14", "la la</>", "",
                              "(comment)Slowly", "(italicComment)softly", "(boxedComment)boxed",
                              "(comment)Play in on  |A@11", "", "<chorus:>Sing it home|E@0,A@8</>",
                              "", "<tab:>e|--0--2--|", "B|--------|</>", "",
                              "<verse:Verse 2>Second verse|A@0,*riff@0</>#page",
                              "<custom:Solo>oh|F#m@0</>", "(chorusRecall)",
                              "(chorusRecall)Chorus again"}));

        const QByteArray written = ChordPro::write(song);
        // The writer takes the capo off again, so the chords are back to G, C and D. It uses the
        // long names of directives, and on a shared character it puts chords before annotations:
        // "[*riff][G]" comes back as "[G][*riff]".
        for (const char *directive :
             {"{artist: The Band}", "{subtitle: live}", "{album: Songs}", "{meta: arranger Ann}",
              "{key: G}", "{capo: 2}", "{start_of_verse: Verse 1}", "{end_of_verse}",
              "{comment: Slowly}", "{comment_italic: softly}", "{comment_box: boxed}",
              "{comment: Play in on [G]}", "{start_of_chorus}", "{end_of_chorus}",
              "{start_of_tab}\ne|--0--2--|\n",
              "{new_page}\n{start_of_verse: Verse 2}\n[G][*riff]Second verse",
              "{start_of_solo: Solo}", "{chorus}\n{chorus: Chorus again}", "[G]Lights"})
            QVERIFY2(written.contains(directive), directive);
        const Song again = ChordPro::read(splitImportLines(QString::fromUtf8(written))).song;
        // Comparing the descriptions first makes a difference in the lines readable; the next
        // comparison covers the remaining fields as well.
        QCOMPARE(describe(again.lines), describe(song.lines));
        QCOMPARE(again, song);
        QCOMPARE(ChordPro::write(again), written);

        // A custom section whose name reads like a kind's stays custom.
        const Song custom = ChordPro::read(linesOf("{start_of_chorus}}\nla\n")).song;
        // Only the last brace closes the directive, so the section's name is "chorus}". That is no
        // known kind and becomes a custom label, "Chorus}". Written as {start_of_chorus: ...} it
        // would come back as a real chorus; the "part_" in the written name prevents that.
        QCOMPARE(describe(custom.lines), QStringList{"<custom:Chorus}>la</>"});
        const QByteArray customWritten = ChordPro::write(custom);
        QVERIFY(customWritten.contains("{start_of_part_chorus: Chorus}}"));
        QCOMPARE(ChordPro::read(splitImportLines(QString::fromUtf8(customWritten))).song, custom);
    }

    // Structure that does not add up is read as well as it can be.
    void chordProStructureOddities_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // An end with nothing open changes nothing, and the lines around it stay plain.
        QTest::newRow("an end without a start") << "a\n{eoc}\nb" << QStringList{"a", "b"};
        // The end of the text closes a section that is still open, so the last line carries the
        // end mark.
        QTest::newRow("a start without an end")
            << "{soc}\na\nb" << QStringList{"<chorus:>a", "b</>"};
        // Sections do not nest: a new start puts the end mark on the line before it.
        QTest::newRow("a start inside a section ends it")
            << "{sov}\na\n{soc}\nb\n{eoc}" << QStringList{"<verse:>a</>", "<chorus:>b</>"};
        // A section needs a line to hang on. Without one it leaves no trace.
        QTest::newRow("an empty section") << "{soc}\n{eoc}\na" << QStringList{"a"};
        // The end goes to the last line with content. The blank line before {eoc} is kept, but now
        // stands after the section.
        QTest::newRow("blank lines inside stay outside its end")
            << "{soc}\n\na\n\n{eoc}\nb" << QStringList{"<chorus:>a</>", "", "b"};
        QTest::newRow("a recall before any chorus")
            << "{chorus}\na" << QStringList{"(chorusRecall)", "a"};
        // No line follows that could carry the flag, so the break is dropped without adding an
        // empty line.
        QTest::newRow("a page break at the end") << "a\n{np}" << QStringList{"a"};
        QTest::newRow("meta without a value") << "{meta: mood}\na" << QStringList{"a"};
        // Underscores in the name act as blanks, so together with the byte order mark they are
        // trimmed away and "coda" is left.
        QTest::newRow("a custom name trimmed as a label is")
            << "{start_of_\uFEFF_coda}\na" << QStringList{"<custom:Coda>a</>"};
        QTest::newRow("a custom name of nothing") << "{start_of__}\na" << QStringList{"a"};
        // Two semitones turn C into D and G/B into A/C#, bass note included. {transpose} without a
        // value ends the shift.
        QTest::newRow("transpose moves what follows")
            << "[C]a\n{transpose: 2}\n[C]b [G/B]c\n{transpose}\n[C]d"
            << QStringList{"a|C@0", "b c|D@0,A/C#@2", "d|C@0"};
    }
    void chordProStructureOddities()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(describe(ChordPro::read(splitImportLines(text)).song.lines), lines);
    }

    void hostileStructure()
    {
        // 10,000 starts without ends, and as many ends without starts.
        QString text;
        // Each start closes the section before it, so this gives 10,000 sections of one line.
        for (int i = 0; i < 10000; ++i)
            text += QStringLiteral("{start_of_chorus}\nline %1\n").arg(i);
        // The first end closes the last open section and the others match nothing. The page breaks
        // pile up into one flag for the next line.
        for (int i = 0; i < 10000; ++i)
            text += QStringLiteral("{end_of_chorus}\n{np}\n");
        text +=
            QStringLiteral("{start_of_verse: ") + QString(10000, u'v') + QStringLiteral("}\nend");
        const Song song = ChordPro::read(splitImportLines(text)).song;
        // Ten thousand chorus lines and the final "end": neither the surplus ends nor the breaks
        // add lines. The long label is kept at full length.
        QCOMPARE(song.lines.size(), 10001);
        QCOMPARE(song.lines.last().sectionStart->label.size(), 10000);
        QVERIFY(song.lines.last().pageBreak);
    }

    // ChordPro written by us and read back gives the song it came from.
    void chordProRoundTrip()
    {
        // Holds what is easily lost in writing: text that needs escapes, a lyric starting with "#"
        // (unescaped, the line would be dropped as a file comment), an annotation whose own text
        // starts with a star, leading spaces, chords after the last character, and kana. The {sov}
        // is left open, so its section runs to the end.
        const char *source =
            "{title: Round [Trip]}\n{lyricist: A}\n{composer: B}\n{tempo: 80}\n"
            "{key: Ebm}\n{capo: 1}\n{columns: 2}\n{sov}\n[G]Amazing [D/F#]grace how [Em7]sweet[C]\n"
            "[C][G]two together\n[Am] [F] [C]\n\nnot a comment: \\# kept\n\\#1 hit\n"
            "[**starred]x\n{colb}\nbraces \\{x\\} and \\[brackets\\]\n  leading spaces[D]\n"
            "\u3042[C]\u3044\u3046[G]";
        const Song first = ChordPro::read(linesOf(source)).song;
        const QByteArray written = ChordPro::write(first);
        const Song second = ChordPro::read(splitImportLines(QString::fromUtf8(written))).song;
        QCOMPARE(describe(second.lines), describe(first.lines));
        QCOMPARE(second, first);
        // A second writing must give the same bytes, so saving an unchanged song again does not
        // alter its file.
        QCOMPARE(ChordPro::write(second), written);
    }

    // A chart's header lines: "Title - Artist", "Capo 2" (the chords are
    // the shapes played), "Key: G"; chords set apart by tabs.
    void chartHeaderLines()
    {
        const SongImport import = importSong(
            QByteArray(
                "Harbour - The Band\n\nCapo 2\nKey: G\n\n[Verse 1]\nG\tC\nla la la la la la"),
            QStringLiteral("chart.txt"));
        // QVERIFY leaves the test when it fails, so the song is not read below if there is none.
        QVERIFY(import.song);
        QCOMPARE(import.format, ImportFormat::ChordChart);
        QCOMPARE(import.song->title, QString("Harbour"));
        QCOMPARE(import.song->artist, QString("The Band"));
        QCOMPARE(import.song->capo, 2);
        QCOMPARE(import.song->key->name(), QString("A"));
        // The tab moves C to column 8, which is its character in the lyrics. Over capo 2 the
        // shapes G and C are stored as A and D.
        QCOMPARE(describe(import.song->lines),
                 QStringList{"<verse:Verse 1>la la la la la la|A@0,D@8</>"});
        // Written back as read: title and artist, key and capo, the shapes.
        const QByteArray written = exportSong(*import.song, ImportFormat::ChordChart);
        // The writer has its own layout: the key comes before the capo, and the tab becomes seven
        // spaces that keep C in column 8.
        QVERIFY(
            written.startsWith("Harbour - The Band\n\nKey: G\nCapo 2\n\n[Verse 1]\nG       C\n"));
        const SongImport again = importSong(written, QStringLiteral("again.txt"));
        QVERIFY(again.song);
        // Compared through their JSON text, so whatever that text stores of a song has to survive
        // the trip.
        QCOMPARE(songToJsonText(*again.song), songToJsonText(*import.song));
    }

    // A chart in German names: the song reads them as German (H is B, B is
    // Bb), keys included, and writes them back so.
    void germanChart()
    {
        const SongImport import =
            importSong(QByteArray("Key: H\n\nHm      Fis\nWenn ich ein Vöglein wär\nB\nla"),
                       QStringLiteral("lied.txt"));
        QVERIFY(import.song);
        QCOMPARE(import.format, ImportFormat::ChordChart);
        QCOMPARE(import.song->notation, ChordNotation::German);
        QCOMPARE(import.song->key->name(), QString("B"));
        // The transposing is done on a copy, because the import itself is written out below in its
        // original key.
        Song song = *import.song;
        transposeSong(song, 1);
        // Hm is B minor, so one semitone up gives Cm; Fis goes up to G.
        QCOMPARE(song.lines[0].chords[0].symbol, QString("Cm"));
        QCOMPARE(song.lines[0].chords[1].symbol, QString("G"));
        QCOMPARE(song.lines[1].chords[0].symbol, QString("H")); // Bb up one
        const QByteArray written = exportSong(*import.song, ImportFormat::ChordChart);
        QVERIFY2(written.contains("\nKey: H\n\nHm      Fis\n"), written.constData());
    }

    // These rows call ChordChart::read on its own. A chord's column above the words becomes a
    // character index in the line below.
    void chartLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("chords over a lyric")
            << "C       G\nHello there world" << QStringList{"Hello there world|C@0,G@8"};
        // "A" and "Am" are chords too, but the words after them are not, so the line counts as
        // lyrics.
        QTest::newRow("a lyric that starts like a chord")
            << "A little love\nAm I blue" << QStringList{"A little love", "Am I blue"};
        QTest::newRow("a single chord at column 0") << "A\nla la" << QStringList{"la la|A@0"};
        // "N.C." is placed like a chord, the bar becomes an annotation at column 6, and "x2" is
        // dropped.
        QTest::newRow("N.C. and extras")
            << "N.C.  | C  x2\nwords here now" << QStringList{"words here now|N.C.@0,C@8,*|@6"};
        QTest::newRow("bar lines in their columns")
            << "| G   |C  ||: D :|\nOh the water is wide"
            << QStringList{"Oh the water is wide|G@2,C@7,D@14,*|@0,*|@6,*||:@10,*:|@16"};
        // The parentheses go, but their columns still count, so Am sits at 1 and not at 0.
        QTest::newRow("parentheses") << "(Am)  G\nsome words" << QStringList{"some words|Am@1,G@6"};
        QTest::newRow("tabs run to column 8") << "\tC\nabcdefghij" << QStringList{"abcdefghij|C@8"};
        // G stands in column 4. Two kana fill columns 0 to 3, so it belongs to the third, index 2.
        QTest::newRow("kana take two columns")
            << "C   G\n\u3042\u3044\u3046\u3048" << QStringList{"\u3042\u3044\u3046\u3048|C@0,G@2"};
        // The lyric is padded to ten characters so that index 9 exists for G.
        QTest::newRow("chords past the end")
            << "C        G\nHi" << QStringList{"Hi        |C@0,G@9"};
        QTest::newRow("long symbols keep a space between them")
            << "C6add9 G" << QStringList{"        |C6add9@0,G@7"};
        // With no words below, the columns 0, 2 and 4 are too tight for the boxes, and the chords
        // spread to 0, 3 and 6 as in ChordPro.
        QTest::newRow("chords with no lyric")
            << "C G Am\n\nla" << QStringList{"       |C@0,G@3,Am@6", "", "la"};
        // A label can stand in brackets, before a colon, or on the same line as its chords. In the
        // last case the columns are counted from after the label, so C is at 0.
        QTest::newRow("labels") << "[Verse 1]\nC\nla\nChorus:\nsing\nIntro: C  G"
                                << QStringList{"<verse:Verse 1>la|C@0</>", "<chorus:Chorus>sing</>",
                                               "<intro:Intro>    |C@0,G@3</>"};
        // The chord stays G although the capo is 2, because the reader returns the shapes as
        // written. In chartHeaderLines, importSong gives the sounding ones.
        QTest::newRow("capo, key and a custom heading")
            << "Capo 2\nKey: G\n[Coda]\nG\nla" << QStringList{"<custom:Coda>la|G@0</>"};
        QTest::newRow("chords set apart by tabs")
            << "G\tC\nsome words here" << QStringList{"some words here|G@0,C@8"};
        QTest::newRow("a title line is no lyric") << "My Song\n\nC\nla" << QStringList{"la|C@0"};
        // The named header lines count only before the first lyric; the later "Title: x" is a line
        // of the song.
        QTest::newRow("title and artist lines are no lyrics")
            << "Title: C\nArtist: Me\n\nla\nTitle: x" << QStringList{"la", "Title: x"};
        // "[Tab]" keeps its label while lower-case "[tab]" gives a tab without one. The word has
        // to match as a whole: "[Table Talk]" is a custom section.
        QTest::newRow("a tab heading starts a tab")
            << "[Tab]\ne|--0--|\n[tab]\ne|--2--|\n[Table Talk]\nla"
            << QStringList{"<tab:Tab>e|--0--|</>", "<tab:>e|--2--|</>", "<custom:Table Talk>la</>"};
        QTest::newRow("a title after repeated byte order marks")
            << "\uFEFF\uFEFFMy Song\n\nla" << QStringList{"la"};
        // A blank line has to follow a title. Here the chords come at once, so the first line is
        // sung.
        QTest::newRow("a first lyric line is one")
            << "My Song\nC\nla" << QStringList{"My Song", "la|C@0"};
        QTest::newRow("a blank label is a lyric")
            << "[\uFEFF ]\nla" << QStringList{"[\uFEFF ]", "la"};
        QTest::newRow("a colon in a lyric")
            << "He said: come home" << QStringList{"He said: come home"};
        // Chords belong to a lyric line right below them. The first chord line has none and gets a
        // line of its own with one space to hold C.
        QTest::newRow("chord line over a chord line")
            << "C\nG\nla" << QStringList{" |C@0", "la|G@0"};
        QTest::newRow("German names")
            << "Hm      Fis  Es/B\nWenn ich ein V\u00F6glein w\u00E4r"
            << QStringList{"Wenn ich ein V\u00F6glein w\u00E4r|Hm@0,Fis@8,Es/B@13"};
        // "As" is a German chord name, but the rest of the line is not made of chords.
        QTest::newRow("an English line that reads like German stays lyrics")
            << "As I was going\nla" << QStringList{"As I was going", "la"};
    }
    void chartLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(describe(ChordChart::read(splitImportLines(text)).lines), lines);
    }

    void chartRoundTrip()
    {
        // "(Chorus)" repeats a section under its plain name and gets no label, while "(Refrain)"
        // keeps its word as one.
        const char *source =
            "\n Summer Window \n\n[Intro]\nC  G  Am\n\nC          G\nHello there, old friend\n"
            "  Am            F\n  I came to talk again\n\n"
            "Dm7         G/B\n\u3042\u3044\u3046\u3048\u304a more\n\n"
            "[Chorus]\nG\nSing it\n\n(Chorus)\nAfter the recall\n(Refrain)";
        const ChordChart::Chart read = ChordChart::read(linesOf(source));
        // A recall in parentheses stays a recall, the line after it no
        // chorus of its own.
        QCOMPARE(describe(read.lines).mid(describe(read.lines).size() - 4),
                 (QStringList{"", "(chorusRecall)", "After the recall", "(chorusRecall)Refrain"}));
        // The reader returns a chart, not a song, so the title and the lines are carried over by
        // hand for the writer.
        Song first;
        first.title = read.title;
        first.lines = read.lines;
        QCOMPARE(first.title, QString("Summer Window"));
        const QByteArray written = ChordChart::write(first);
        const ChordChart::Chart again =
            ChordChart::read(splitImportLines(QString::fromUtf8(written)));
        Song second;
        second.title = again.title;
        second.lines = again.lines;
        QCOMPARE(describe(second.lines), describe(first.lines));
        QCOMPARE(second.title, first.title);
        QCOMPARE(ChordChart::write(second), written);
    }

    // A ChordPro song written as a chart and read back is the same song:
    // lyrics, chords, recalls, sections with their kinds and labels, lines
    // of chords alone, and its title and artist however they read.
    void chordProThroughAChart_data()
    {
        // The second column is a piece the written chart must contain. It pins down how the writer
        // avoids text that would be read back as something else.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("writtenHolds");
        // Written plainly, "Am C" would be taken as the chords of the words below. The added "x1"
        // keeps the two lines apart and is dropped on reading, unlike the "x2" in chartLines,
        // which leaves the chords over their words.
        QTest::newRow("chords alone over words without chords")
            << "{t: Song}\n[Am]  [C]\nwords without chords\n[G]\n[D]la"
            << "Am C  x1\nwords without chords\n";
        // A section without a label is written in lower case, which reads back as the bare kind,
        // so "[chorus]" does not turn into a label "Chorus".
        QTest::newRow("sections with and without labels, recalls")
            << "{t: Song}\n{soc}\n[C]sing\n{eoc}\n{sov: Verse 2}\nla\n{eov}\n{chorus}\n"
               "{sot}\ne|--0--|\n{eot}\n{start_of_tab: Riff}\ne|--2--|\n{eot}\n{chorus: Again}"
            << "[chorus]\n";
        // On a "Title - Artist" line it would be unclear which dash divides the two, so the title
        // and the artist get named lines.
        QTest::newRow("a title with dashes of its own")
            << "{t: Last Kind Words - Geeshie Wiley - 1930}\n{artist: Geeshie Wiley}\n[G]la"
            << "Title: Last Kind Words - Geeshie Wiley - 1930\nArtist: Geeshie Wiley\n";
        // Alone on the first line, "C" would be read as a chord.
        QTest::newRow("a title that is a chord") << "{t: C}\n[G]la"
                                                 << "Title: C\n";
        QTest::newRow("a title with one dash and an artist")
            << "{t: Harbour}\n{artist: The Band}\n[G]la"
            << "Harbour - The Band\n";
    }
    void chordProThroughAChart()
    {
        QFETCH(QString, source);
        QFETCH(QString, writtenHolds);
        const Song song = *importSong(source.toUtf8(), QStringLiteral("s.cho")).song;
        const QByteArray chart = exportSong(song, ImportFormat::ChordChart);
        QVERIFY2(chart.contains(writtenHolds.toUtf8()), chart.constData());
        const SongImport back = importSong(chart, QStringLiteral("s.txt"));
        QVERIFY(back.song);
        QCOMPARE(describe(back.song->lines), describe(song.lines));
        QCOMPARE(back.song->title, song.title);
        QCOMPARE(back.song->artist, song.artist);
    }

    // A chord that would touch the one before moves right in a written chart.
    void chartWritingKeepsSymbolsApart()
    {
        Song song;
        // Cmaj7 fills columns 0 to 4, so G moves from 1 to 6, leaving one space. The lyric is
        // padded to seven characters to reach under it; in the second line "ab" grows to six for
        // the D at 5.
        song.lines.append(LyricLine(QStringLiteral("word"), {{"Cmaj7", 0}, {"G", 1}}));
        song.lines.append(LyricLine(QStringLiteral("ab"), {{"D", 5}}));
        QCOMPARE(ChordChart::write(song), QByteArray("Cmaj7 G\nword   \n     D\nab    \n"));
    }

    void tokens_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("chordLine");
        QTest::newRow("chords") << "C  G/B  Am7  Fmaj7  Bb  F#m7b5  Dsus4  Cadd9" << true;
        QTest::newRow("German and Czech") << "H  Hm  Ami" << true;
        QTest::newRow("sharps and flats as signs") << "C\u266F  E\u266D" << true;
        QTest::newRow("bars and repeats") << "| C | G | x2" << true;
        // Bars and dashes are allowed among chords, but at least one real chord is needed.
        QTest::newRow("only extras") << "| - |" << false;
        QTest::newRow("a lyric") << "A little love" << false;
        // Bracketed "[Do]" is taken as a chord in chordProLines; without brackets the syllables
        // could as well be words.
        QTest::newRow("solfege is not guessed") << "Do re mi" << false;
        QTest::newRow("empty") << "" << false;
    }
    void tokens()
    {
        QFETCH(QString, line);
        QFETCH(bool, chordLine);
        QCOMPARE(ChordTokens::isChordLine(line), chordLine);
    }

    void formatsAreGuessed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        QTest::newRow("directive") << QByteArray("{title: x}\nla") << int(ImportFormat::ChordPro);
        QTest::newRow("inline chord") << QByteArray("la [C]la") << int(ImportFormat::ChordPro);
        QTest::newRow("chart") << QByteArray("C  G\nla la") << int(ImportFormat::ChordChart);
        // A bracket alone on its line may be a label, so it does not make the text ChordPro; a
        // bracket inside a lyric, as in the row "inline chord", does.
        QTest::newRow("label is not inline")
            << QByteArray("[Verse 1]\nC\nla") << int(ImportFormat::ChordChart);
        QTest::newRow("lyrics") << QByteArray("just words\nand more") << int(ImportFormat::Lyrics);
    }
    void formatsAreGuessed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        // The name is the same for all rows, so only the content can decide the format.
        const SongImport import = importSong(bytes, QStringLiteral("/x/Song.txt"));
        QVERIFY(import.song);
        QCOMPARE(int(import.format), format);
    }

    // Every text encoding a file may come in gives the same song.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The line ends are CR LF, and no CR may stay behind in the title or the lyrics.
        const QString text = QStringLiteral("{t: Caf\u00E9}\r\n[C]\u3042 la\r\n");
        QTest::newRow("UTF-8") << text.toUtf8();
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        // These encoders write no byte order mark by default, so the rows put one in front by
        // hand.
        QStringEncoder le(QStringEncoder::Utf16LE);
        QStringEncoder be(QStringEncoder::Utf16BE);
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE") + QByteArray(le.encode(text));
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF") + QByteArray(be.encode(text));
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        const SongImport import = importSong(bytes, QStringLiteral("in.cho"));
        QVERIFY2(import.song, qPrintable(import.error));
        QCOMPARE(import.song->title, QString("Caf\u00E9"));
        QCOMPARE(describe(import.song->lines), QStringList{"\u3042 la|C@0"});
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // The length is given because the data holds NUL bytes, at which a plain C string would
        // end: eight bytes and three NULs make 11.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)
                                << "the file is not text";
        QTest::newRow("empty") << QByteArray() << "no content found";
        // A title and a key alone do not make a song; at least one line is needed.
        QTest::newRow("directives only")
            << QByteArray("{title: x}\n{key: C}") << "no content found";
        // After the two bytes of the mark one byte is left, which is half a UTF-16 unit.
        QTest::newRow("odd UTF-16") << QByteArray("\xFF\xFE\x41", 3) << "the file is not text";
    }
    // UTF-16 holds NUL bytes by nature; a NUL character is not kept, and
    // neither is half a surrogate pair (a pair stays).
    void brokenUtf16IsReplaced()
    {
        // Sixteen bytes: the mark, then l, a NUL, a, the lone low half DEDE, the pair D83D DE00
        // and z, low byte first. The NUL and the lone half each become U+FFFD, and the pair stays
        // one character.
        const SongImport import =
            importSong(QByteArray("\xFF\xFEl\0\0\0a\0\xDE\xDE\x3D\xD8\x00\xDEz\0", 16), "x.txt");
        QVERIFY(import.song);
        QCOMPARE(import.song->lines[0].lyrics, QString("l\uFFFDa\uFFFD\U0001F600z"));
    }
    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const SongImport import = importSong(bytes, QStringLiteral("x.cho"));
        QVERIFY(!import.song);
        QCOMPARE(import.error, error);
    }

    void titlesFromFileNames()
    {
        // The text names no title, so the file name gives it, without its folder and its ending.
        // For a chart the ending may be in any case.
        QCOMPARE(importSong("C\nla", QStringLiteral("/songs/Old Friend.TXT")).song->title,
                 QString("Old Friend"));
        // A title in the text takes precedence over the file name.
        QCOMPARE(importSong("{t: Named}\nla", QStringLiteral("x.cho")).song->title,
                 QString("Named"));
        // Plain lyrics keep the lyrics import's rule: only ".txt" goes.
        QCOMPARE(importSong("la", QStringLiteral("/songs/Words.txt")).song->title,
                 QString("Words"));
        QCOMPARE(importSong("la", QStringLiteral("/songs/Words.TXT")).song->title,
                 QString("Words.TXT"));
    }
};

// The tests need no window, so they run without a GUI application. The moc file is included below
// because the class with Q_OBJECT lives in this source file and not in a header.
QTEST_GUILESS_MAIN(TestInterchange)
#include "tst_interchange.moc"
