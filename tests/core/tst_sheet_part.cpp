// One player's part of a song: the words alone, a chart of the chords,
// the chords for a transposing instrument, a capo of one's own, the keys.
#include "model/song.h"
#include "sheet/chart_row.h"
#include "sheet/pdf_layout_settings.h"
#include "sheet/sheet_part.h"

#include <QTest>

using namespace plimsy;

namespace {

// A verse of two lines (the first starts with a line of chords alone), a
// tab block, a chorus recall.
Song bandSong()
{
    Song song;
    song.title = QStringLiteral("Harbour");
    song.key = MusicalKey::fromName(u"C");
    song.capo = 2;
    LyricLine intro(QString(), {{"C", 0}, {"G", 0}});
    intro.sectionStart = SectionStart{SectionKind::Verse, QStringLiteral("Verse 1")};
    song.lines.append(intro);
    song.lines.append(LyricLine(QStringLiteral("Lights along the harbour"), {{"C", 0}, {"F", 7}}));
    LyricLine second(QStringLiteral("Home again"), {{"G", 0}});
    second.annotations.append({QStringLiteral("x2"), 5});
    second.sectionEnd = true;
    song.lines.append(second);
    LyricLine tab(QStringLiteral("e|---0---|"));
    tab.sectionStart = SectionStart{SectionKind::Tab, QString()};
    tab.sectionEnd = true;
    song.lines.append(tab);
    LyricLine recall;
    recall.type = LineType::ChorusRecall;
    song.lines.append(recall);
    return song;
}

QStringList texts(const Song &song)
{
    QStringList lines;
    for (const LyricLine &line : song.lines)
        lines.append(line.lyrics);
    return lines;
}

} // namespace

class TestSheetPart : public QObject
{
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        for (const char *name :
             {"full", "lyrics", "chords", "bb", "eb", "f", "keys", "capo-0", "capo-11"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        for (const char *name : {"", "tuba", "capo-12", "capo--1", "capo-+3", "capo-", "Lyrics"})
            QTest::newRow(qPrintable(QStringLiteral("refused '%1'").arg(name)))
                << QString::fromLatin1(name) << false;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, known);
        const std::optional<SheetPart> part = SheetPart::named(name);
        QCOMPARE(part.has_value(), known);
        if (part)
            QCOMPARE(part->name(), name);
    }

    // The words as sung: sections and recalls kept, chords, chord-only lines
    // and tablature gone; the section's heading moves to its first line of
    // words; no capo, no diagrams.
    void lyricsPart()
    {
        Song song = bandSong();
        PdfLayoutSettings settings = PdfLayoutSettings::fromSong(song);
        settings.diagramInstrument = QStringLiteral("guitar");
        QCOMPARE(applySheetPart({SheetPart::Kind::Lyrics}, song, settings), std::nullopt);
        QCOMPARE(texts(song), (QStringList{"Lights along the harbour", "Home again", ""}));
        QCOMPARE(song.lines[0].sectionStart->label, QString("Verse 1"));
        QVERIFY(song.lines[1].sectionEnd);
        QCOMPARE(song.lines[2].type, LineType::ChorusRecall);
        QVERIFY(!song.lines[2].sectionStart); // the tab's heading went with it
        for (const LyricLine &line : song.lines)
            QVERIFY(line.chords.isEmpty() && line.annotations.isEmpty());
        QCOMPARE(song.capo, 0);
        QVERIFY(settings.diagramInstrument.isEmpty());
    }

    // A chart: every chord in order, the words and tablature gone; a song
    // without chords is named as such.
    void chordsPart()
    {
        Song song = bandSong();
        PdfLayoutSettings settings = PdfLayoutSettings::fromSong(song);
        QCOMPARE(applySheetPart({SheetPart::Kind::Chords}, song, settings), std::nullopt);
        QCOMPARE(texts(song), (QStringList{"C  G", "C  F", "G  x2", ""}));
        QCOMPARE(song.lines[0].sectionStart->label, QString("Verse 1"));

        Song words;
        words.lines.append(LyricLine(QStringLiteral("no chords here")));
        QVERIFY(applySheetPart({SheetPart::Kind::Chords}, words, settings));
        QCOMPARE(texts(words), QStringList{"This song has no chords."});
        QCOMPARE(words.lines[0].type, LineType::Comment);
    }

    // A chart row: bars the line wrote, bars counted from the time, or the
    // chords alone; written charts kept as written; repeats and N.C. shown.
    void chartRows_data()
    {
        QTest::addColumn<QString>("lyrics");
        QTest::addColumn<QList<Chord>>("chords");
        QTest::addColumn<QList<Chord>>("annotations");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("row");
        const QString verse = QStringLiteral("Lights along the harbour, home again");
        const QList<Chord> four{{"C", 0}, {"G", 7}, {"Am", 17}, {"F", 26}};
        QTest::newRow("no time") << verse << four << QList<Chord>() << QString() << "C  G  Am  F";
        QTest::newRow("4/4, two a bar") << verse << four << QList<Chord>() << "4/4"
                                        << "| C . G . | Am . F . |";
        QTest::newRow("4/4, one chord held")
            << QStringLiteral("Home again") << QList<Chord>{{"G", 0}} << QList<Chord>() << "4/4"
            << "| G . . . |";
        QTest::newRow("3/4, a bar each")
            << QStringLiteral("Amazing grace") << QList<Chord>{{"G", 2}, {"C", 8}} << QList<Chord>()
            << "3/4"
            << "| G . . | C . . |";
        QTest::newRow("6/8 in dotted beats")
            << QStringLiteral("Home") << QList<Chord>{{"D", 0}} << QList<Chord>() << "6/8"
            << "| D . |";
        QTest::newRow("bars the chart wrote")
            << QString(18, u' ') << QList<Chord>{{"C", 2}, {"G", 8}, {"Am", 12}}
            << QList<Chord>{{"|", 0}, {"|", 6}, {"|", 16}} << "4/4"
            << "| C . . . | G . Am . |";
        QTest::newRow("bars without a time")
            << QString(18, u' ') << QList<Chord>{{"C", 2}, {"G", 8}, {"Am", 12}}
            << QList<Chord>{{"|:", 0}, {"|", 6}, {":|", 16}, {"x2", 17}} << QString()
            << "|: C | G Am :| x2";
        QTest::newRow("a chart in the words")
            << QStringLiteral("|  . . . |  . . . |") << QList<Chord>{{"C", 2}, {"N.C.", 11}}
            << QList<Chord>() << "4/4"
            << "| C . . . | N.C. . . . |";
        QTest::newRow("a repeat in the words")
            << QStringLiteral("Home again (x2)") << QList<Chord>{{"G", 0}, {"D", 5}}
            << QList<Chord>() << QString() << "G  D  x2";
        QTest::newRow("no chords")
            << verse << QList<Chord>() << QList<Chord>() << "4/4" << QString();
    }
    void chartRows()
    {
        QFETCH(QString, lyrics);
        QFETCH(QList<Chord>, chords);
        QFETCH(QList<Chord>, annotations);
        QFETCH(QString, time);
        QFETCH(QString, row);
        LyricLine line(lyrics, chords);
        line.annotations = annotations;
        QCOMPARE(chartRow(line, chartBeatsPerBar(time)), row);
    }

    // Transposing instruments: the chords written up 2, 9 or 7 semitones,
    // the key named for the instrument, the concert key in the header; no
    // capo. A song without a key still gets its part.
    void transposingParts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("heading");
        QTest::newRow("bb") << int(SheetPart::Kind::Bb) << "D"
                            << QString::fromUtf8("Part for B♭ instruments · concert key C");
        QTest::newRow("eb") << int(SheetPart::Kind::Eb) << "A"
                            << QString::fromUtf8("Part for E♭ instruments · concert key C");
        QTest::newRow("f") << int(SheetPart::Kind::F) << "G"
                           << QString::fromUtf8("Part for F instruments · concert key C");
    }
    void transposingParts()
    {
        QFETCH(int, kind);
        QFETCH(QString, written);
        QFETCH(QString, heading);
        Song song = bandSong();
        PdfLayoutSettings settings = PdfLayoutSettings::fromSong(song);
        applySheetPart({SheetPart::Kind(kind)}, song, settings);
        QCOMPARE(song.lines[1].chords[0].symbol, written);
        QCOMPARE(song.key->name(), written);
        QCOMPARE(song.subtitle, heading);
        QCOMPARE(song.capo, 0);
        QVERIFY(!settings.capoShapes);

        Song keyless = bandSong();
        keyless.key.reset();
        applySheetPart({SheetPart::Kind(kind)}, keyless, settings);
        QCOMPARE(keyless.lines[1].chords[0].symbol, written);
        QVERIFY(!keyless.subtitle.contains(QStringLiteral("concert")));
    }

    // A capo of the player's own, whatever the song's; the keys play what
    // sounds.
    void capoAndKeys()
    {
        Song song = bandSong();
        PdfLayoutSettings settings = PdfLayoutSettings::fromSong(song);
        applySheetPart(*SheetPart::named(u"capo-5"), song, settings);
        QCOMPARE(song.capo, 5);
        QVERIFY(settings.capoShapes);
        QCOMPARE(song.lines[1].chords[0].symbol, QString("C")); // the sounding chords kept
        settings.diagramInstrument = QStringLiteral("guitar");
        applySheetPart({SheetPart::Kind::Keys}, song, settings);
        QVERIFY(!settings.capoShapes);
        QCOMPARE(settings.diagramInstrument, QString("piano")); // diagrams on the keyboard
        PdfLayoutSettings none = PdfLayoutSettings::fromSong(song);
        applySheetPart({SheetPart::Kind::Keys}, song, none);
        QVERIFY(none.diagramInstrument.isEmpty()); // and none where the sheet has none
    }
};

QTEST_GUILESS_MAIN(TestSheetPart)
#include "tst_sheet_part.moc"
