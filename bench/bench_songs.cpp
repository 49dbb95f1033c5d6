/*
 * Builds the songs that the benchmarks time. Nothing here is random, so the same arguments give
 * the same song and figures can be compared between runs. generatedSong makes plain lyric lines
 * with chords, withSections rebuilds such a song as verses and choruses, and sheetBenchSongs
 * combines the two with layout values into a named set. Songs are passed and returned by value, so
 * callers keep their own song unchanged.
 */
#include "bench_songs.h"

namespace plimsy::bench {

Song generatedSong(int lineCount, int chordsPerLine, bool japanese, int variant)
{
    static const QStringList latinLines{
        QStringLiteral("When the morning comes around and the river sings"),
        QStringLiteral("I will walk along the water where the swallows fly"),
        QStringLiteral("Every little thing you told me is still ringing true"),
        QStringLiteral("Hold on to the night, hold on to the light"),
    };
    static const QStringList japaneseLines{
        QStringLiteral("さくらさくら やよいの空は 見わたすかぎり"),
        QStringLiteral("かすみか雲か 匂いぞ出ずる いざやいざや"),
        QStringLiteral("見にゆかん 春の小川は さらさら行くよ"),
    };
    static const QStringList symbols{QStringLiteral("C"),       QStringLiteral("Am7"),
                                     QStringLiteral("F#m7/C#"), QStringLiteral("Gsus4"),
                                     QStringLiteral("Bbmaj7"),  QStringLiteral("Ebdim7")};
    // Lines and chords repeat in cycles: four Latin texts against six symbols give the same line
    // again after 12 lines, three Japanese texts after 6, unless a variant numbers them.
    const QStringList &texts = japanese ? japaneseLines : latinLines;

    Song song;
    song.title = japanese ? QStringLiteral("春の歌") : QStringLiteral("Benchmark Song");
    song.lyricist = QStringLiteral("Ann Writer");
    song.composer = QStringLiteral("Bob Composer");
    song.lines.reserve(lineCount);
    for (int l = 0; l < lineCount; ++l) {
        QString lyrics = texts[l % texts.size()];
        // Added before the chords are placed, so their positions spread over the suffix too.
        if (variant >= 0)
            lyrics += QStringLiteral(" %1-%2").arg(variant).arg(l);
        QList<Chord> chords;
        for (int c = 0; c < chordsPerLine; ++c) {
            // Even steps from the first character, rounded down: 4 chords on the 49 characters of
            // the first Latin line land at 0, 12, 24 and 36. The last chord therefore stays inside
            // the text.
            const qint64 index = qint64(lyrics.size()) * c / std::max(chordsPerLine, 1);
            // Starting one symbol later on each line keeps neighbouring lines from having the same
            // chord sequence.
            chords.append(Chord{symbols[(l + c) % symbols.size()], index});
        }
        song.lines.append(LyricLine(lyrics, chords));
    }
    return song;
}

QList<BenchSong> sheetBenchSongs()
{
    const auto withLayout = [](Song song, double fontSize, double lineSpacing, bool twoColumns) {
        song.layout.lyricsFontSize = fontSize;
        song.layout.lineSpacing = lineSpacing;
        song.layout.twoColumns = twoColumns;
        return song;
    };
    QList<BenchSong> songs;
    // The names double as keys: the editor benchmark picks "typical" and "long" by name and uses
    // them as file names, so renaming either drops its preview figure.
    for (const bool japanese : {false, true}) {
        // typical: 40 lines in two columns on one page; long: 120 lines on
        // about three pages; ten pages of the default layout.
        songs.append({japanese ? "typical-ja" : "typical",
                      withLayout(generatedSong(40, 4, japanese), 9, 5, true)});
        songs.append({japanese ? "long-ja" : "long",
                      withLayout(generatedSong(120, 4, japanese), 5, 2.5, false)});
        // Same text and layout values as "long", so a difference in time comes from the 30
        // sections and the 23 lines added to them.
        if (!japanese)
            songs.append(
                {"long-sections", withLayout(withSections(generatedSong(120, 4)), 5, 2.5, false)});
        // The same lines as "long", grouped into sections (a heading over
        // each verse, a bar beside each chorus) and nothing else.
        if (!japanese)
            songs.append({"long-grouped",
                          withLayout(withSections(generatedSong(120, 4), false), 5, 2.5, false)});
        songs.append({japanese ? "ten-pages-ja" : "ten-pages",
                      withLayout(generatedSong(150, 4, japanese), 14, 10, false)});
    }
    // Ten scripts the sheet font lacks, a line each, four times over: the
    // companion fonts' path.
    const QStringList scripts{"Привет, как дела сегодня",
                              "Καλημέρα κόσμε μου",
                              "안녕하세요 친구들",
                              "你好世界 我爱音乐",
                              "नमस्ते दुनिया",
                              "สวัสดีครับ เพื่อน",
                              "שלום עולם יפה",
                              "مرحبا بالعالم",
                              "Emoji 😀🎸 and ♯ ♭",
                              "Café crème e\u0301toile"};
    Song mixed;
    mixed.title = QStringLiteral("Ten Scripts");
    // Chord positions are fixed here, not scaled to the text. The shortest lines have 9
    // characters, so 9 is the furthest position that still touches each of them.
    for (int round = 0; round < 4; ++round) {
        for (const QString &lyrics : scripts)
            mixed.lines.append(LyricLine(lyrics, {{"C", 0}, {"G", 4}, {"Am", 9}}));
    }
    songs.append({"ten-scripts", mixed});
    return songs;
}

Song withSections(Song song, bool withExtras)
{
    QList<LyricLine> lines;
    // Room for the extra lines: 120 lines gain 8 comments and 15 recalls, 143 in all, within the
    // 180 reserved.
    lines.reserve(song.lines.size() * 3 / 2);
    int verse = 0;
    for (qsizetype first = 0; first < song.lines.size(); first += 4) {
        // Sections count from 0 and odd ones are choruses, so the comment's test (0, 4, 8...)
        // falls on verses only.
        const bool chorus = (first / 4) % 2 == 1;
        if (withExtras && (first / 4) % 4 == 0) {
            LyricLine comment(QStringLiteral("Slowly, with feeling"));
            comment.type = LineType::ItalicComment;
            lines.append(comment);
        }
        // The bound lets the last section be short: 10 lines give sections of 4, 4 and 2.
        for (qsizetype i = first; i < std::min(first + 4, song.lines.size()); ++i) {
            LyricLine line = song.lines[i];
            if (i == first)
                line.sectionStart =
                    SectionStart{chorus ? SectionKind::Chorus : SectionKind::Verse,
                                 chorus ? QString() : QStringLiteral("Verse %1").arg(++verse)};
            // Set on each line, so a section of one line is both start and end. sectionStart is
            // written only on the first line; the others keep what the input had.
            line.sectionEnd = i + 1 == std::min(first + 4, song.lines.size());
            lines.append(line);
        }
        if (withExtras && chorus) {
            LyricLine recall;
            recall.type = LineType::ChorusRecall;
            lines.append(recall);
        }
    }
    song.lines = std::move(lines);
    return song;
}

} // namespace plimsy::bench
