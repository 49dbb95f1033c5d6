/*
 * Pins down the JSON text form of a song, both the bytes written and the texts accepted or
 * refused. The round-trip tests build a Song, write it with songToJsonText, read it back with
 * songFromJsonText and compare songs as well as bytes, so a change in key order or number format
 * shows up as a failure. Optional values are checked in both states: absent from the text when
 * unset, at a fixed place when set. Refusals are table-driven: each row pairs a bad text with a
 * fragment that the SongFormatError message must contain. The tests share no state beyond the
 * helper functions, so they can run in any order.
 */
#include "format/song_format_error.h"
#include "format/song_json_text.h"

#include <QDir>
#include <QTest>

using namespace plimsy;

namespace {

// Covers the awkward text cases: quotes, both slashes, accents, Japanese, an emoji and control
// characters. Key, capo, time, sections and metadata stay unset on purpose, because
// keyAndCapoRoundTrip and structureRoundTrips first assert that those keys are absent from this
// song's text. Setting one here breaks them.
Song richSong()
{
    Song song;
    song.title = QStringLiteral("Sakura さくら");
    song.lyricist = QStringLiteral("Ann \"Quote\" O'Neil");
    song.composer = QStringLiteral("Bob/Back\\slash");
    song.bpm = 96;
    // QString stores the emoji as two UTF-16 units, 5 and 6, so index 6 counted that way falls
    // inside it. The number must still come back unchanged.
    song.lines.append(LyricLine(QStringLiteral("café 🎸 end"), {Chord{QStringLiteral("F#m7/C#"), 0},
                                                               Chord{QStringLiteral("C"), 6}}));
    // Index 3 lies beyond the empty lyrics, so the round trip also shows that a chord's position
    // is not pulled back to the end of the words.
    song.lines.append(LyricLine(QString(), {Chord{QStringLiteral("G"), 3}}, true));
    // Tab, line feed and U+0001 may not stand raw inside a JSON string, so this line passes only
    // if the writer escapes them and the reader restores them.
    song.lines.append(LyricLine(QStringLiteral("tab\there\nnew\u0001")));
    // These values, like the bpm of 96, differ from the defaults of 14.0, 10.0, 1, false and 120.
    // A field lost on the way would come back as its default and fail the comparison.
    song.layout.lyricsFontSize = 16.5;
    song.layout.lineSpacing = 5;
    song.layout.marginPreset = 2;
    song.layout.twoColumns = true;
    return song;
}

// The view ends at the first zero byte, so this suits literals without an embedded null.
Song read(const char *text)
{
    return songFromJsonText(QByteArrayView(text));
}

} // namespace

// Qt Test runs each private slot that returns void and takes no arguments as a test. A slot whose
// name ends in _data is not a test itself: it fills the table for the slot of the same name, which
// then runs once per row.
class TestSongJson : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the whole text of an untouched song: key order, no spaces, reals with a fraction, and
    // nothing about key, capo or sections. A new setting written even at its default would fail
    // here and would change the text of existing songs.
    void newSongHasCanonicalText()
    {
        const QByteArray expected =
            R"({"title":"","lyricist":"","composer":"","bpm":120,"lines":[],)"
            R"("lyricsFontSize":14.0,"lineSpacing":10.0,"marginPreset":1,)"
            R"("twoColumns":false})";
        QCOMPARE(songToJsonText(Song()), expected);
        QCOMPARE(songToJsonText(songFromJsonText(expected)), expected);
    }

    void escapesOnlyWhatJsonRequires()
    {
        Song song;
        song.title = QStringLiteral("a\"b\\c/d\b\f\n\r\t\u001f\u007fé→🎸");
        const QByteArray text = songToJsonText(song);
        // The expected text comes in two literals because the raw one keeps backslashes as
        // written, while the ordinary one can spell bytes: 7f is DEL, c3 a9 is é, e2 86 92 is the
        // arrow and the last four are the guitar.
        QVERIFY2(text.contains(R"("title":"a\"b\\c/d\b\f\n\r\t\u001f)"
                               "\x7f\xc3\xa9\xe2\x86\x92\xf0\x9f\x8e\xb8\""),
                 text.constData());
        QCOMPARE(songFromJsonText(text).title, song.title);
    }

    void richSongRoundTripsByteForByte()
    {
        const Song song = richSong();
        const QByteArray text = songToJsonText(song);
        const Song reread = songFromJsonText(text);
        // Equality covers the content but not the line ids, which differ after reading; see
        // lineIdentityFollowsTheObjectNotTheText.
        QCOMPARE(reread, song);
        QCOMPARE(songToJsonText(reread), text);
        // Lines and chords write the same fragments on their own.
        QVERIFY(text.contains(lineToJsonText(song.lines[0])));
        QVERIFY(text.contains(chordToJsonText(song.lines[0].chords[1])));
        QCOMPARE(chordToJsonText(song.lines[0].chords[1]),
                 QByteArray(R"({"symbol":"C","charIndex":6})"));
    }

    // A real is written with the fewest digits that read back to the same value, and a whole one
    // gains ".0", so 14 becomes 14.0. The exponent form needs no fraction: 1e21 is written as
    // 1e+21.
    void realsKeepAFraction_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("whole") << 14.0 << QByteArray("14.0");
        QTest::newRow("half") << 10.5 << QByteArray("10.5");
        QTest::newRow("shortest") << 0.1 << QByteArray("0.1");
        QTest::newRow("large") << 123456789.0 << QByteArray("123456789.0");
        QTest::newRow("exponent") << 1e21 << QByteArray("1e+21");
        QTest::newRow("negative") << -3.25 << QByteArray("-3.25");
    }
    void realsKeepAFraction()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, written);
        Song song;
        song.layout.lineSpacing = value;
        const QByteArray text = songToJsonText(song);
        // The comma marks the end of the number. Without it, an expected 10.5 would also match a
        // longer number such as 10.55.
        QVERIFY2(text.contains("\"lineSpacing\":" + written + ","), text.constData());
        // QCOMPARE allows a tiny difference between doubles, so the exact digits are held by the
        // text check above.
        QCOMPARE(songFromJsonText(text).layout.lineSpacing, value);
    }

    // Null counts as absent for the optional values, and both give the default. Required keys
    // differ: rejects_data shows null for "lines" or "chords" being refused as missing.
    void missingAndNullTakeDefaults()
    {
        for (
            const char *text :
            {R"({"lines":[]})",
             R"({"title":null,"lyricist":null,"composer":null,"bpm":null,"lines":[],)"
             R"("lyricsFontSize":null,"lineSpacing":null,"marginPreset":null,"twoColumns":null})"}) {
            QCOMPARE(read(text), Song());
            QCOMPARE(songToJsonText(read(text)), songToJsonText(Song()));
        }
        // The same rule inside a line: the first has a null column break, the second has none at
        // all, and both read as false.
        const Song song = read(R"({"lines":[{"lyrics":"x","chords":[],"isColumnBreak":null},)"
                               R"({"lyrics":"y","chords":[]}]})");
        QCOMPARE(song.lines.size(), 2);
        QVERIFY(!song.lines[0].isColumnBreak);
        QVERIFY(!song.lines[1].isColumnBreak);
    }

    // The reader checks types but does not clamp these values: index 9 in a three-letter line,
    // index -2, an empty symbol, margin preset 7 and bpm -5 all stay. Unknown keys are skipped in
    // the song, the line and the chord, whatever they hold, and are not written back.
    void acceptsValuesAsTheyAre()
    {
        const Song song = read(
            R"({"lines":[{"lyrics":"abc","chords":[{"symbol":"x","charIndex":9},)"
            R"({"symbol":"C","charIndex":-2},{"symbol":"","charIndex":1,"extra":[1]}],"more":{}}],)"
            R"("lyricsFontSize":16,"lineSpacing":2.5e1,"marginPreset":7,"bpm":-5,"unknown":[[{}]]})");
        // Whole numbers and exponents are fine where a real is expected: 16 reads as 16.0 and
        // 2.5e1 as 25.0. The reverse is refused, as the "bpm real" row shows for 96.0.
        QCOMPARE(song.layout.lyricsFontSize, 16.0);
        QCOMPARE(song.layout.lineSpacing, 25.0);
        QCOMPARE(song.layout.marginPreset, qint64(7));
        QCOMPARE(song.bpm, qint64(-5));
        // Chords keep the order of the text, 9 then -2 then 1; the reader does not sort them by
        // position.
        const QList<Chord> expectedChords{{"x", 9}, {"C", -2}, {"", 1}};
        QCOMPARE(song.lines[0].chords, expectedChords);
        const QByteArray text = songToJsonText(song);
        QVERIFY(text.contains("\"lyricsFontSize\":16.0,\"lineSpacing\":25.0,\"marginPreset\":7"));
        QVERIFY(!text.contains("extra") && !text.contains("more") && !text.contains("unknown"));
    }

    // The index is 2^63 - 1. A double has only 53 bits of precision and would round it up to 2^63,
    // so integers must not pass through one on the way in or out. One more is refused, as the
    // "charIndex beyond 64 bits" row checks.
    void integersUseAll64Bits()
    {
        const Song song = read(R"({"lines":[{"lyrics":"a","chords":[)"
                               R"({"symbol":"C","charIndex":9223372036854775807}]}]})");
        QCOMPARE(song.lines[0].chords[0].charIndex, std::numeric_limits<qint64>::max());
        QVERIFY(songToJsonText(song).contains("9223372036854775807"));
    }

    // Key and capo are written only when set: a song without them keeps
    // every byte, one with them reads back the same.
    void keyAndCapoRoundTrip()
    {
        Song song = richSong();
        // This is the text without the optional keys; reading and writing it again must not bring
        // any of them in.
        const QByteArray without = songToJsonText(song);
        QVERIFY(!without.contains("\"key\"") && !without.contains("\"capo\"") &&
                !without.contains("\"time\""));
        QCOMPARE(songToJsonText(songFromJsonText(without)), without);

        song.key = MusicalKey::fromName(u"F#m");
        song.capo = 2;
        song.time = QStringLiteral("6/8");
        const QByteArray with = songToJsonText(song);
        // Including "lines" in the expected fragment pins the place as well as the values: time,
        // key and capo stand together directly before the lines.
        QVERIFY(with.contains(R"("time":"6/8","key":"F#m","capo":2,"lines":[)"));
        const Song reread = songFromJsonText(with);
        QCOMPARE(reread, song);
        QCOMPARE(songToJsonText(reread), with);

        // Fitting to pages likewise: written last, and only when set.
        song.layout.fitPages = 1;
        const QByteArray fitted = songToJsonText(song);
        QVERIFY(fitted.endsWith(R"(,"fitPages":1})"));
        QCOMPARE(songFromJsonText(fitted).layout.fitPages, 1);
        QVERIFY(!with.contains("fitPages"));
        song.layout.fitPages = 0;
        song.layout.repeatChoruses = true;
        const QByteArray repeating = songToJsonText(song);
        QVERIFY(repeating.endsWith(R"(,"repeatChoruses":true})"));
        QVERIFY(songFromJsonText(repeating).layout.repeatChoruses);
        QVERIFY(!with.contains("repeatChoruses"));
        // From here the settings pile up on one song, and each endsWith shows that the newest key
        // follows the earlier ones. The order built up is repeatChoruses, pageBreakColumns,
        // diagrams, leftHanded, chordStyle, font, so the steps depend on those before them.
        song.layout.pageBreakColumns = true;
        const QByteArray breaking = songToJsonText(song);
        QVERIFY(breaking.endsWith(R"(,"repeatChoruses":true,"pageBreakColumns":true})"));
        QVERIFY(songFromJsonText(breaking).layout.pageBreakColumns);
        song.layout.diagrams = DiagramPlacement::Right;
        song.layout.leftHanded = true;
        const QByteArray diagrams = songToJsonText(song);
        QVERIFY(
            diagrams.endsWith(R"("pageBreakColumns":true,"diagrams":"right","leftHanded":true})"));
        // Comparing the whole layout also proves that the settings added earlier survive together
        // with the new ones.
        QCOMPARE(songFromJsonText(diagrams).layout, song.layout);
        song.layout.chordStyle = ChordStyle::Plain;
        const QByteArray plain = songToJsonText(song);
        QVERIFY(plain.endsWith(R"("leftHanded":true,"chordStyle":"plain"})"));
        QCOMPARE(songFromJsonText(plain).layout, song.layout);
        // The style is given before "lines" here, though the writer puts it at the end: the reader
        // does not depend on the order of keys.
        QCOMPARE(songFromJsonText(R"({"chordStyle":"chips","lines":[]})").layout.chordStyle,
                 ChordStyle::Chips);
        song.layout.typeface = SheetTypeface::Serif;
        const QByteArray serif = songToJsonText(song);
        QVERIFY(serif.endsWith(R"("chordStyle":"plain","font":"serif"})"));
        QCOMPARE(songFromJsonText(serif).layout, song.layout);

        // Null is unset, as for every other value; capo 0 is no capo.
        const Song unset = songFromJsonText(R"({"key":null,"capo":0,"lines":[]})");
        QVERIFY(!unset.key);
        QCOMPARE(unset.capo, 0);
    }

    // The song's shape and its metadata are written only when set: a song
    // without them keeps every byte; one with them reads back the same.
    void structureRoundTrips()
    {
        Song song = richSong();
        const QByteArray plain = songToJsonText(song);
        QCOMPARE(songToJsonText(songFromJsonText(plain)), plain);
        // The names are searched with their quotes, so the same word inside a lyric or title would
        // not count as a key.
        for (const char *key : {"\"type\"", "\"section\"", "\"sectionEnd\"", "\"pageBreak\"",
                                "\"annotations\"", "\"artist\"", "\"meta\""})
            QVERIFY2(!plain.contains(key), key);

        song.artist = QStringLiteral("The Band");
        song.subtitle = QStringLiteral("live");
        song.album = QStringLiteral("Songs");
        song.year = QStringLiteral("1969");
        song.copyright = QStringLiteral("© them");
        song.meta = {{QStringLiteral("arranger"), QStringLiteral("Ann {A}")},
                     {QStringLiteral("id"), QStringLiteral("42")}};
        // The first line carries a section, a page break and an annotation at once, so the check
        // on the text can fix the order of these keys within a line.
        song.lines[0].sectionStart = SectionStart{SectionKind::Chorus, QStringLiteral("Refrain")};
        song.lines[0].annotations = {{QStringLiteral("riff"), 2}};
        song.lines[0].pageBreak = true;
        song.lines[1].sectionEnd = true;
        song.lines.append(LyricLine(QStringLiteral("softly")));
        song.lines.last().type = LineType::ItalicComment;
        song.lines.append(LyricLine());
        song.lines.last().type = LineType::ChorusRecall;
        song.lines.last().sectionStart = SectionStart{SectionKind::Custom, QStringLiteral("Coda")};
        const QByteArray with = songToJsonText(song);
        QVERIFY(with.contains(
            R"("artist":"The Band","subtitle":"live","album":"Songs","year":"1969","copyright":"© them","meta":{"arranger":"Ann {A}","id":"42"},"lines":[)"));
        QVERIFY(with.contains(
            R"("isColumnBreak":false,"section":{"kind":"chorus","label":"Refrain"},"pageBreak":true,"annotations":[{"text":"riff","charIndex":2}]})"));
        // The two closing braces show that the line ends right after its section: the recall's
        // other optional keys are unset and therefore not written.
        QVERIFY(
            with.contains(R"("type":"chorusRecall","section":{"kind":"custom","label":"Coda"}})"));
        const Song reread = songFromJsonText(with);
        QCOMPARE(reread, song);
        QCOMPARE(songToJsonText(reread), with);
    }

    // Past the size where repeated keys are looked for by hash.
    static QByteArray manyKeysWithOneRepeated()
    {
        // Although it stands among the slots, this helper is not run as a test, because it returns
        // a value. "lines" and k0 to k39 make 41 different keys; then k7 comes a second time, with
        // 0 in place of 7, far from its first use.
        QByteArray text = R"({"lines":[])";
        for (int i = 0; i < 40; ++i)
            text += ",\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i);
        return text + R"(,"k7":0})";
    }

    // The reason is a fragment of the message, not the whole, so wording around it may change.
    // Where the fragment holds a path such as lines[0].chords[0].symbol, that path, counted from
    // 0, must be right too.
    void rejects_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        // The text is copied up to its first zero byte. That copy also makes it fine for rows
        // below to pass constData() of a temporary, which lives until the call has finished.
        const auto row = [](const char *name, const char *text, const char *reason) {
            QTest::newRow(name) << QByteArray(text) << QString::fromUtf8(reason);
        };
        row("empty text", "", "not valid JSON");
        row("invalid json", R"({"lines":[})", "not valid JSON");
        row("trailing garbage", R"({"lines":[]} x)", "not valid JSON");
        // An ordinary literal is needed to put the single byte ff into the text; that byte occurs
        // nowhere in valid UTF-8.
        row("invalid utf-8", "{\"title\":\"\xff\",\"lines\":[]}", "not valid JSON");
        // The escape itself is well formed, but d800 is the first half of a surrogate pair and
        // stands for no character without its second half.
        row("lone surrogate escape", R"({"title":"\ud800","lines":[]})", "not valid JSON");
        row("top-level array", "[]", "not an object");
        row("top-level string", "\"song\"", "not an object");
        row("lines missing", R"({"title":"x"})", "\"lines\" is missing");
        row("lines null", R"({"lines":null})", "\"lines\" is missing");
        row("lines object", R"({"lines":{}})", "\"lines\" must be an array");
        row("line not object", R"({"lines":[1]})", "lines[0] must be a JSON object");
        row("lyrics missing", R"({"lines":[{"chords":[]}]})", "\"lines[0].lyrics\" is missing");
        row("chords missing", R"({"lines":[{"lyrics":"a"}]})", "\"lines[0].chords\" is missing");
        row("chords null", R"({"lines":[{"lyrics":"a","chords":null}]})", "chords\" is missing");
        row("column break as number", R"({"lines":[{"lyrics":"a","chords":[],"isColumnBreak":1}]})",
            "must be true or false");
        row("symbol missing", R"({"lines":[{"lyrics":"a","chords":[{"charIndex":0}]}]})",
            "\"lines[0].chords[0].symbol\" is missing");
        // The way the number is written decides, not its value: 1.0 and 1e0 both equal 1, yet a
        // fraction or an exponent makes them reals.
        row("charIndex real",
            R"({"lines":[{"lyrics":"a","chords":[{"symbol":"C","charIndex":1.0}]}]})",
            "charIndex\" must be a whole number");
        row("charIndex exponent",
            R"({"lines":[{"lyrics":"a","chords":[{"symbol":"C","charIndex":1e0}]}]})",
            "must be a whole number");
        row("charIndex beyond 64 bits",
            R"({"lines":[{"lyrics":"a","chords":[{"symbol":"C","charIndex":9223372036854775808}]}]})",
            "must be a whole number");
        row("bpm real", R"({"bpm":96.0,"lines":[]})", "\"bpm\" must be a whole number");
        row("bpm string", R"({"bpm":"96","lines":[]})", "\"bpm\" must be a whole number");
        row("title number", R"({"title":5,"lines":[]})", "\"title\" must be a string");
        row("time as words", R"({"time":"waltz","lines":[]})", "\"time\" is not a time signature");
        row("time of no beats", R"({"time":"0/4","lines":[]})", "is not a time signature");
        row("time in thirds", R"({"time":"4/3","lines":[]})", "is not a time signature");
        row("font size string", R"({"lyricsFontSize":"14","lines":[]})", "must be a number");
        row("two columns as 0", R"({"twoColumns":0,"lines":[]})", "must be true or false");
        row("margin preset real", R"({"marginPreset":1.5,"lines":[]})", "must be a whole number");
        row("key not a key", R"({"key":"H","lines":[]})", "\"key\" is not a key");
        // D flat minor would need eight flats, and the usual key signatures stop at seven.
        row("key without a signature", R"({"key":"Dbm","lines":[]})", "\"key\" is not a key");
        row("key lower case", R"({"key":"bb","lines":[]})", "\"key\" is not a key");
        row("key as number", R"({"key":3,"lines":[]})", "\"key\" must be a string");
        row("capo 12", R"({"capo":12,"lines":[]})", "\"capo\" is not a fret");
        row("capo negative", R"({"capo":-1,"lines":[]})", "\"capo\" is not a fret");
        // The type is checked with its own message: 2.0 fails as not a whole number, whereas 12
        // and -1 fail as not a fret.
        row("capo real", R"({"capo":2.0,"lines":[]})", "\"capo\" must be a whole number");
        row("fit to 3 pages", R"({"fitPages":3,"lines":[]})", "\"fitPages\" is not 0, 1 or 2");
        row("fit to a text", R"({"fitPages":"1","lines":[]})", "\"fitPages\" must be");
        row("diagrams nowhere", R"({"diagrams":"none","lines":[]})",
            "\"diagrams\" is not \"top\", \"bottom\" or \"right\"");
        row("diagrams left", R"({"diagrams":"left","lines":[]})", "\"diagrams\" is not");
        row("chord style unknown", R"({"chordStyle":"bold","lines":[]})",
            "\"chordStyle\" is not \"chips\" or \"plain\"");
        row("font unknown", R"({"font":"comic","lines":[]})",
            "\"font\" is not \"mono\", \"sans\" or \"serif\"");
        row("left-handed as a text", R"({"leftHanded":"yes","lines":[]})",
            "\"leftHanded\" must be");
        row("line type unknown", R"({"lines":[{"lyrics":"a","chords":[],"type":"solo"}]})",
            "\"lines[0].type\" is not");
        row("line type as number", R"({"lines":[{"lyrics":"a","chords":[],"type":1}]})",
            "\"lines[0].type\" must be a string");
        row("section kind unknown",
            R"({"lines":[{"lyrics":"a","chords":[],"section":{"kind":"refrain"}}]})",
            "\"lines[0].section.kind\" is not a section kind");
        row("section without a kind",
            R"({"lines":[{"lyrics":"a","chords":[],"section":{"label":"X"}}]})",
            "\"lines[0].section.kind\" is missing");
        row("section as text", R"({"lines":[{"lyrics":"a","chords":[],"section":"verse"}]})",
            "\"lines[0].section\" must be an object");
        row("section label as number",
            R"({"lines":[{"lyrics":"a","chords":[],"section":{"kind":"verse","label":2}}]})",
            "label\" must be a string");
        row("page break as 1", R"({"lines":[{"lyrics":"a","chords":[],"pageBreak":1}]})",
            "must be true or false");
        row("annotation without text",
            R"({"lines":[{"lyrics":"a","chords":[],"annotations":[{"charIndex":0}]}]})",
            "\"lines[0].annotations[0].text\" is missing");
        row("annotations not objects",
            R"({"lines":[{"lyrics":"a","chords":[],"annotations":["x"]}]})",
            "\"lines[0].annotations\" must hold objects");
        row("artist as number", R"({"artist":1,"lines":[]})", "\"artist\" must be a string");
        row("meta as a list", R"({"meta":[],"lines":[]})", "\"meta\" must be an object");
        row("meta value a number", R"({"meta":{"x":1},"lines":[]})", "\"meta\" must hold text");
        // A repeated key is refused rather than letting one of the two values win. The rows cover
        // the song, a line, a chord and a key the reader does not know.
        row("title twice", R"({"title":"A","title":"B","lines":[]})",
            "the song has the key \"title\" more than once");
        row("lines twice", R"({"lines":[],"lines":[{"lyrics":"a","chords":[]}]})",
            "the song has the key \"lines\" more than once");
        row("unknown key twice", R"({"x":1,"lines":[],"x":2})", "the key \"x\" more than once");
        row("lyrics twice in a line", R"({"lines":[{"lyrics":"a","chords":[],"lyrics":"b"}]})",
            "\"lines[0]\" has the key \"lyrics\" more than once");
        row("charIndex twice in a chord",
            R"({"lines":[{"lyrics":"a","chords":[{"symbol":"C","charIndex":0,"charIndex":1}]}]})",
            "\"lines[0].chords[0]\" has the key \"charIndex\" more than once");
        row("a key twice among many", manyKeysWithOneRepeated().constData(),
            "the key \"k7\" more than once");
        // A reader that calls itself once per bracket could exhaust the stack at 100000 levels.
        // When the brackets are closed, the depth is the reason given; the unclosed text in the
        // next row is reported as invalid JSON instead.
        row("deep nesting", (QByteArray(100000, '[') + QByteArray(100000, ']')).constData(),
            "nests deeper");
        row("deep unclosed nesting", QByteArray(100000, '[').constData(), "not valid JSON");
        // The depth limit holds even for values that are skipped, and 200 levels are enough to
        // pass it.
        row("deep nesting in unknown key",
            (QByteArray(R"({"lines":[],"x":)") + QByteArray(200, '[') + QByteArray(200, ']') + "}")
                .constData(),
            "nests deeper");
    }
    void rejects()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        try {
            songFromJsonText(text);
            // Reached only when nothing was thrown. QFAIL records the failure and returns, so the
            // catch below sees only real refusals.
            QFAIL("the text was accepted");
        } catch (const SongFormatError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(reason), error.what());
        }
    }

    void byteOrderMarks()
    {
        // One before the text is skipped; inside a value, U+FEFF is text.
        QCOMPARE(songFromJsonText("\xEF\xBB\xBF{\"lines\":[]}"), Song());
        // The title starts with two marks and the lyric is nothing but one, so a reader that
        // strips U+FEFF from values would change both.
        Song song;
        song.title = QStringLiteral("\ufeff\ufeffx");
        song.lines.append(LyricLine(QStringLiteral("\ufeff")));
        QCOMPARE(songFromJsonText(songToJsonText(song)), song);
    }

    // A line's id belongs to the object and is not in the text. Reading the same text twice gives
    // equal songs with different ids, two lines of one song differ as well, and a copy keeps its
    // id even after its lyrics are edited.
    void lineIdentityFollowsTheObjectNotTheText()
    {
        const QByteArray text = songToJsonText(richSong());
        const Song first = songFromJsonText(text);
        const Song second = songFromJsonText(text);
        QCOMPARE(first, second);
        QVERIFY(first.lines[0].id() != second.lines[0].id());
        QVERIFY(first.lines[0].id() != first.lines[1].id());
        Song copy = first;
        copy.lines[0].lyrics = QStringLiteral("edited in place");
        QCOMPARE(copy.lines[0].id(), first.lines[0].id());
    }

    // Inputs the fuzzer once found troublesome: each must be refused cleanly or
    // read into a song that writes and reads back unchanged.
    void fuzzFindingsAreHandled()
    {
        // PLIMSY_TEST_DATA_DIR must be defined by the build as a string literal, since it is
        // joined to the folder name at compile time.
        const QDir dir(QStringLiteral(PLIMSY_TEST_DATA_DIR "/fuzz-findings"));
        const QStringList names = dir.entryList(QDir::Files);
        for (const QString &name : names) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // A SongFormatError is an accepted outcome and leads on to the next file. Exceptions
            // of other types are not caught here.
            try {
                const Song song = songFromJsonText(file.readAll());
                const QByteArray text = songToJsonText(song);
                QCOMPARE(songFromJsonText(text), song);
                QCOMPARE(songToJsonText(songFromJsonText(text)), text);
            } catch (const SongFormatError &) {
            }
        }
    }
};

// Supplies a main without a GUI application, so the tests need no display. The moc include after
// it is required because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestSongJson)
#include "tst_song_json.moc"
