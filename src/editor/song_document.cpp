/*
 * Holds the open song, carries out the edits to it and tells the views what changed through
 * signals. A usual edit checks its input, records a snapshot, changes m_song, drops the cached
 * text with touched(), emits what changed and ends in finishEdit(). That order matters: the
 * snapshot must show the song before the change, and the cache must be gone before a slot asks for
 * text(). Chord and slider drags spread the same steps over several calls. Undo and redo swap in a
 * whole snapshot and compare its text with the saved one to set the unsaved mark.
 */
#include "song_document.h"

#include "format/song_json_text.h"
#include "interchange/chordpro.h"
#include "text/chords_following_edit.h"
#include "text/inline_chords.h"
#include "text/long_line_split.h"
#include "text/lyric_width_formatter.h"
#include "text/lyrics_text.h"
#include "text/white_space.h"
#include "theory/capo_shapes.h"
#include "theory/chord_degrees.h"
#include "theory/chord_notation.h"
#include "theory/music_theory.h"

#include <algorithm>
#include <QSet>

namespace plimsy {

SongDocument::SongDocument(QObject *parent) : QObject(parent)
{
    // The new song counts as saved. Without this text, restore() would find nothing to compare
    // with and call an undo back to the start unsaved.
    m_savedText = text();
}

const QByteArray &SongDocument::text() const
{
    // The reference returned points into this cache, so it holds only until the next change of the
    // song; a caller that needs the text longer keeps a copy.
    if (!m_text)
        m_text = songToJsonText(m_song);
    return *m_text;
}

QStringList SongDocument::chordSymbols() const
{
    QStringList symbols;
    QSet<QString> seen;
    for (const LyricLine &line : m_song.lines) {
        for (const Chord &chord : line.chords) {
            // Repeats are judged on the name as played, after the change to a capo shape, so two
            // symbols that give the same shape are listed once.
            QString played = playedChord(chord.symbol);
            if (!seen.contains(played)) {
                // Inserted in the set before the move below, which leaves `played` without a value
                // to rely on.
                seen.insert(played);
                symbols.append(std::move(played));
            }
        }
    }
    return symbols;
}

QString SongDocument::playedChord(const QString &symbol) const
{
    // Only the Letters view with a capo above 0 gives shapes; in the other views, or at capo 0,
    // the symbol comes back as the song keeps it.
    return showsCapoShapes() ? capoShape(symbol, m_song) : symbol;
}

QString SongDocument::shownChord(const QString &symbol) const
{
    // showsDegrees() is true only when the song has a key, which is what allows *m_song.key to be
    // read here. The symbol is put into English names first, whatever notation the song is written
    // in.
    if (showsDegrees()) {
        return chordAsDegree(chordToEnglish(symbol, m_song.notation), *m_song.key,
                             m_chordView == ChordView::Roman ? ChordNames::Roman
                                                             : ChordNames::Numbers);
    }
    return playedChord(symbol);
}

void SongDocument::setChordView(ChordView view)
{
    if (view == m_chordView)
        return;
    // Set before the signals, so that slots asking for shownChord() get the new view. There is no
    // undo step and no touched(), since the song itself stays the same.
    m_chordView = view;
    emit chordsChanged();
    emit keyAndCapoChanged();
    emit chordViewChanged();
}

void SongDocument::setSheetPart(const SheetPart &part)
{
    if (part == m_sheetPart)
        return;
    m_sheetPart = part;
    emit sheetPartChanged();
}

Song SongDocument::sheetSong() const
{
    Song song = m_song;
    // applySheetPart() works on a song and on settings together; here only the song is wanted.
    // sheetSettings() does the reverse and keeps only the settings.
    PdfLayoutSettings unused;
    applySheetPart(m_sheetPart, song, unused);
    return song;
}

PdfLayoutSettings SongDocument::sheetSettings() const
{
    PdfLayoutSettings settings = PdfLayoutSettings::fromSong(m_song);
    // Degrees are the same for the shapes: only the Sounding view prints
    // the chords as they sound, with no capo to put on.
    settings.capoShapes = m_chordView != ChordView::Sounding;
    // Without a key the names stay as fromSong() gave them, even in the Numbers and Roman views.
    if (showsDegrees()) {
        settings.chordNames =
            m_chordView == ChordView::Roman ? ChordNames::Roman : ChordNames::Numbers;
    }
    // The part last: a transposing part or a capo of one's own sets the
    // shapes itself.
    if (m_sheetPart.kind != SheetPart::Kind::Full) {
        // The part may change the song it is given, so it gets a copy and m_song stays whole.
        Song song = m_song;
        applySheetPart(m_sheetPart, song, settings);
    }
    return settings;
}

// --- The road of an edit ---------------------------------------------------------

void SongDocument::recordUndoStep()
{
    // Read before recording, since the signal is sent only when undo or redo becomes possible or
    // stops being so. A second edit in a row finds undo possible before and after, and if redo
    // does not change either, nothing is emitted.
    const bool couldUndo = canUndo();
    const bool couldRedo = canRedo();
    // snapshot() pairs the song with text(), which may come from the cache. Called after a change
    // but before touched(), it would pair the new song with the old text.
    m_history.record(snapshot());
    if (couldUndo != canUndo() || couldRedo != canRedo())
        emit historyChanged();
}

void SongDocument::finishEdit()
{
    // The mark comes before edited(), so slots of edited() already find the song unsaved. No
    // comparison with the saved text is made here; only restore() does that.
    setUnsaved(true);
    emit edited();
}

void SongDocument::setUnsaved(bool unsaved)
{
    // The state last saved (or opened as it is on disk): undo back to it is
    // back to no unsaved changes.
    if (!unsaved)
        m_savedText = text();
    // Tested after the saved text is renewed, so saving a song that is already unmarked still
    // moves the point that undo compares with. The signal goes out only when the mark flips.
    if (unsaved == m_hasUnsavedChanges)
        return;
    m_hasUnsavedChanges = unsaved;
    emit unsavedChanged(unsaved);
}

void SongDocument::replace(Song song, bool unsaved)
{
    m_history.clear();
    m_song = std::move(song);
    touched();
    // A song that comes in unsaved has no known saved state, so undo in it never clears the mark
    // until it is saved. One that comes in saved gets its text from setUnsaved(false) below, which
    // needs the touched() above to read the new song.
    m_savedText.reset();
    setUnsaved(unsaved);
    emit songReplaced();
    emit keyAndCapoChanged();
    emit historyChanged();
    emit layoutValuesChanged();
}

// Unlike replace(), this keeps the history, so undo brings the former song back. The song ends up
// marked unsaved even if it equals its file; setUnsaved(false) afterwards makes it the saved
// state.
void SongDocument::replaceAsEdit(Song song)
{
    recordUndoStep();
    m_song = std::move(song);
    touched();
    emit songReplaced();
    emit keyAndCapoChanged();
    emit headerChanged();
    emit layoutValuesChanged();
    finishEdit();
}

// --- Lines and header ----------------------------------------------------------------

bool SongDocument::addLine(const QString &inputText, const std::optional<SectionStart> &section)
{
    // Blank text must be stopped here, because insertTypedLine() would take it as a stanza break
    // and add a blank line. The -1 below is out of range and so means the end.
    if (trimmedText(inputText).isEmpty())
        return false;
    return insertTypedLine(inputText, -1, section) > 0;
}

int SongDocument::insertTypedLine(const QString &inputText, int at,
                                  const std::optional<SectionStart> &section)
{
    // "[Am]Amazing [D]grace": the chords typed inline go on their characters.
    LyricLine line = hasInlineChord(inputText) ? splitInlineChords(inputText)
                                               : LyricLine(trimmedText(inputText));
    // A comment or a chorus recall typed as ChordPro writes it: "{c: softly}",
    // "{cb: twice}", "{chorus}".
    const QString typed = trimmedText(inputText);
    if (typed.startsWith(u'{') && typed.endsWith(u'}')) {
        // The reading is taken only if it gives exactly one line that is not a lyric. Other text
        // in braces stays in the song as the words typed.
        const QList<LyricLine> read = ChordPro::read({typed}).song.lines;
        if (read.size() == 1 && read.first().type != LineType::Lyric)
            line = read.first();
    }
    // A blank line (a stanza break) starts no section: the section waits
    // for its first line with words.
    const bool blank = line.lyrics.isEmpty() && line.type != LineType::ChorusRecall;
    // A chorus recall may have no words and is still not blank, so it can carry the section start.
    if (blank)
        line = LyricLine();
    else if (section)
        line.sectionStart = section;
    // Longer than a line may be: as many lines as it takes, every word kept.
    const QList<LyricLine> lines =
        blank ? QList<LyricLine>{line} : splitLongLine(line, LyricWidthFormatter::lyricLimit);
    // insertLines() checks the position and records the one undo step, however many lines the text
    // was cut into.
    insertLines(at, lines);
    return int(lines.size());
}

void SongDocument::removeLine(int index)
{
    // Checked before recordUndoStep(), so a bad index leaves neither an undo step nor an unsaved
    // mark.
    if (index < 0 || index >= m_song.lines.size())
        return;
    recordUndoStep();
    m_song.lines.removeAt(index);
    touched();
    emit lineRemoved(index);
    finishEdit();
}

void SongDocument::removeLines(QList<int> indices)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    while (!indices.isEmpty() && indices.constLast() >= m_song.lines.size())
        indices.removeLast();
    while (!indices.isEmpty() && indices.constFirst() < 0)
        indices.removeFirst();
    if (indices.isEmpty())
        return;
    recordUndoStep();
    // From the end, so every index still names the line it was given for.
    for (auto it = indices.crbegin(); it != indices.crend(); ++it) {
        m_song.lines.removeAt(*it);
        touched();
        // Sent after each single removal, so a listener that drops its rows one by one matches the
        // song at every signal.
        emit lineRemoved(*it);
    }
    finishEdit();
}

void SongDocument::moveLine(int from, int to)
{
    if (from < 0 || from >= m_song.lines.size() || to < 0 || to > m_song.lines.size())
        return;
    recordUndoStep();
    // Taking the line out moves the later ones up by one, so a drop position behind it shrinks: 0
    // to 3 becomes 2, while 3 to 1 stays 1. The signal carries this adjusted position.
    if (from < to)
        --to;
    m_song.lines.move(from, to);
    touched();
    emit lineMoved(from, to);
    finishEdit();
}

void SongDocument::replaceLines(int first, const QList<LyricLine> &lines)
{
    // The whole range must fit: 3 lines from index 4 need a song of at least 7 lines, else nothing
    // changes.
    if (lines.isEmpty() || first < 0 || first + lines.size() > m_song.lines.size())
        return;
    recordUndoStep();
    for (qsizetype i = 0; i < lines.size(); ++i)
        m_song.lines[first + i] = lines[i];
    touched();
    // A second loop, so that all the lines are in place before the first slot runs.
    for (qsizetype i = 0; i < lines.size(); ++i)
        emit lineChanged(int(first + i));
    finishEdit();
}

bool SongDocument::setLineLyrics(int index, const QString &fieldText)
{
    // Chords typed inline in the field join the line's own.
    const LyricLine typed = hasInlineChord(fieldText) ? splitInlineChords(fieldText)
                                                      : LyricLine(trimmedText(fieldText));
    const QString &text = typed.lyrics;
    // Text with no words left once inline chords are taken out is refused too, before any undo
    // step.
    if (text.isEmpty() || index < 0 || index >= m_song.lines.size())
        return false;
    recordUndoStep();
    // Chords stay on the characters they stood on: typing before a chord
    // moves it along with its syllable.
    LyricLine &line = m_song.lines[index];
    // Needs the old lyrics to see what was typed where, so it must run before line.lyrics is set.
    line.chords = chordsFollowingEdit(line.lyrics, text, std::move(line.chords));
    line.chords += typed.chords;
    line.lyrics = text;
    touched();
    emit lineChanged(index);
    finishEdit();
    return true;
}

void SongDocument::changeLines(const QList<LyricLine> &changed, const QList<int> &indices)
{
    // Holds positions in `changed`, not line indices; both loops below go through indices[i] to
    // reach the line. Entries without a partner in the other list are ignored, and if no line
    // matches there is no undo step.
    QList<int> applicable;
    for (qsizetype i = 0; i < changed.size() && i < indices.size(); ++i) {
        const int index = indices[i];
        if (index >= 0 && index < m_song.lines.size() &&
            m_song.lines[index].id() == changed[i].id())
            applicable.append(int(i));
    }
    if (applicable.isEmpty())
        return;
    recordUndoStep();
    for (int i : std::as_const(applicable))
        m_song.lines[indices[i]] = changed[i];
    touched();
    for (int i : std::as_const(applicable))
        emit lineChanged(indices[i]);
    finishEdit();
}

void SongDocument::toggleColumnBreak(int index)
{
    if (index < 0 || index >= m_song.lines.size())
        return;
    recordUndoStep();
    m_song.lines[index].isColumnBreak = !m_song.lines[index].isColumnBreak;
    touched();
    emit lineChanged(index);
    finishEdit();
}

void SongDocument::setBpm(qint64 bpm)
{
    if (bpm == m_song.bpm)
        return;
    recordUndoStep();
    m_song.bpm = bpm;
    touched();
    emit headerChanged();
    finishEdit();
}

// `field` points to a member of Song, so one body serves the title, the subtitle, the artist and
// the credits.
void SongDocument::setHeaderField(QString Song::*field, const QString &fieldText)
{
    // Committed even when unchanged: one snapshot per commit, as for any
    // edit (an equal state is not recorded twice).
    recordUndoStep();
    m_song.*field = trimmedText(fieldText);
    touched();
    emit headerChanged();
    finishEdit();
}

void SongDocument::setTitle(const QString &fieldText)
{
    setHeaderField(&Song::title, fieldText);
}

void SongDocument::setLyricist(const QString &fieldText)
{
    setHeaderField(&Song::lyricist, fieldText);
}

void SongDocument::setComposer(const QString &fieldText)
{
    setHeaderField(&Song::composer, fieldText);
}

void SongDocument::setSubtitle(const QString &fieldText)
{
    setHeaderField(&Song::subtitle, fieldText);
}

void SongDocument::setArtist(const QString &fieldText)
{
    setHeaderField(&Song::artist, fieldText);
}

void SongDocument::setTags(const QStringList &tags)
{
    recordUndoStep();
    m_song.tags = tags;
    touched();
    emit headerChanged();
    finishEdit();
}

void SongDocument::appendLyrics(const LyricsImport &import)
{
    recordUndoStep();
    // Taken before the import, so that the growth of the list gives the number of lines inserted.
    const int first = int(m_song.lines.size());
    applyLyricsImport(m_song, import);
    touched();
    emit headerChanged();
    emit linesInserted(first, int(m_song.lines.size()) - first);
    finishEdit();
}

void SongDocument::appendLines(const QList<LyricLine> &lines)
{
    if (lines.isEmpty())
        return;
    recordUndoStep();
    const int first = int(m_song.lines.size());
    // The lines go in as given, without the freshCopy() that insertLines() makes.
    m_song.lines.append(lines);
    touched();
    emit linesInserted(first, int(lines.size()));
    finishEdit();
}

void SongDocument::insertLines(int at, const QList<LyricLine> &lines)
{
    if (lines.isEmpty())
        return;
    if (at < 0 || at > m_song.lines.size())
        at = int(m_song.lines.size());
    recordUndoStep();
    QList<LyricLine> fresh;
    fresh.reserve(lines.size());
    for (const LyricLine &line : lines)
        fresh.append(line.freshCopy());
    m_song.lines.insert(at, fresh.size(), LyricLine());
    std::move(fresh.begin(), fresh.end(), m_song.lines.begin() + at);
    touched();
    emit linesInserted(at, int(lines.size()));
    finishEdit();
}

// --- Chords ----------------------------------------------------------------------

namespace {
void sortChords(QList<Chord> &chords)
{
    // Stable, so chords on the same character keep their order in the list.
    std::stable_sort(chords.begin(), chords.end(),
                     [](const Chord &a, const Chord &b) { return a.charIndex < b.charIndex; });
}
} // namespace

void SongDocument::dropChord(int lineIndex, qint64 charIndex, const QString &symbol)
{
    if (lineIndex < 0 || lineIndex >= m_song.lines.size())
        return;
    recordUndoStep();
    // The song keeps sounding chords: with capo 2, a dropped G shape is stored as A.
    const QString sounding = showsCapoShapes() ? soundingChord(symbol, m_song) : symbol;
    QList<Chord> &chords = m_song.lines[lineIndex].chords;
    const auto existing =
        std::find_if(chords.begin(), chords.end(),
                     [charIndex](const Chord &chord) { return chord.charIndex == charIndex; });
    if (existing != chords.end())
        existing->symbol = sounding;
    else
        chords.append(Chord{sounding, charIndex});
    // A new chord was added at the end: with chords on 0 and 8, a drop on 4 gives 0, 8, 4 until
    // this puts it between them.
    sortChords(chords);
    touched();
    emit lineChanged(lineIndex);
    finishEdit();
}

bool SongDocument::setChordSymbol(int lineIndex, int listPosition, const QString &typed)
{
    const QString symbol = trimmedText(typed);
    if (lineIndex < 0 || lineIndex >= m_song.lines.size() || symbol.isEmpty() ||
        symbol.size() > maxChordNameLength)
        return false;
    QList<Chord> &chords = m_song.lines[lineIndex].chords;
    if (listPosition < 0 || listPosition >= chords.size())
        return false;
    const QString sounding = showsCapoShapes() ? soundingChord(symbol, m_song) : symbol;
    // Compared as stored, in sounding form. The same chord again is accepted but is no edit.
    if (chords[listPosition].symbol == sounding)
        return true;
    recordUndoStep();
    // Reached anew through m_song.lines, not through `chords`. The snapshot just taken shares the
    // list's data, and this access detaches it; writing through the older reference would change
    // the snapshot too.
    m_song.lines[lineIndex].chords[listPosition].symbol = sounding;
    touched();
    emit lineChanged(lineIndex);
    finishEdit();
    return true;
}

void SongDocument::removeChord(int lineIndex, int listPosition)
{
    if (lineIndex < 0 || lineIndex >= m_song.lines.size())
        return;
    QList<Chord> &chords = m_song.lines[lineIndex].chords;
    if (listPosition < 0 || listPosition >= chords.size())
        return;
    recordUndoStep();
    // Reached anew for the same reason as in setChordSymbol(): the older reference points into
    // data the snapshot now shares.
    m_song.lines[lineIndex].chords.removeAt(listPosition);
    touched();
    emit lineChanged(lineIndex);
    finishEdit();
}

// Must come before the first moveChord() of a drag, which records nothing itself; without it, undo
// would have no step for the drag.
void SongDocument::beginChordMove()
{
    recordUndoStep();
}

int SongDocument::moveChord(int lineIndex, int listPosition, qint64 charIndex)
{
    if (lineIndex < 0 || lineIndex >= m_song.lines.size())
        return listPosition;
    QList<Chord> &chords = m_song.lines[lineIndex].chords;
    if (listPosition < 0 || listPosition >= chords.size() ||
        chords[listPosition].charIndex == charIndex)
        return listPosition;
    // Taken out before the search, so the chord is not compared with its own old place. With
    // chords on 0, 4 and 8, moving the first to 4 leaves 4 and 8, and it goes in at position 1,
    // after the chord already there. The caller needs this new position for its next call.
    Chord moved = chords.takeAt(listPosition);
    moved.charIndex = charIndex;
    // Where the sort puts it: after the chords with a smaller or equal index.
    const auto place =
        std::upper_bound(chords.begin(), chords.end(), charIndex,
                         [](qint64 index, const Chord &chord) { return index < chord.charIndex; });
    const int position = int(place - chords.begin());
    chords.insert(position, moved);
    touched();
    emit lineChanged(lineIndex);
    return position;
}

void SongDocument::endChordMove()
{
    // The unsaved mark and edited() come only here, once for the whole drag.
    finishEdit();
}

void SongDocument::setKey(const std::optional<MusicalKey> &key)
{
    if (key == m_song.key)
        return;
    recordUndoStep();
    // Asked before the key changes: removing the key ends the degrees, and the chords must still
    // be redrawn as letters.
    const bool degreesBefore = showsDegrees();
    m_song.key = key;
    touched();
    emit keyAndCapoChanged();
    // Shapes are spelled in the key; degrees are counted from it.
    if (showsCapoShapes() || degreesBefore || showsDegrees())
        emit chordsChanged();
    finishEdit();
}

void SongDocument::setCapo(int fret)
{
    // Clamped before the comparison, so -1 on a song without a capo is no edit.
    fret = std::clamp(fret, 0, Song::maxCapo);
    if (fret == m_song.capo)
        return;
    // Asked on both sides of the change, since going from capo 2 to 0 ends the shapes and going
    // from 0 to 2 starts them; either way the chords look different.
    const bool shapesBefore = showsCapoShapes();
    recordUndoStep();
    m_song.capo = fret;
    touched();
    emit keyAndCapoChanged();
    if (shapesBefore || showsCapoShapes())
        emit chordsChanged();
    finishEdit();
}

void SongDocument::transpose(int semitones)
{
    // Without chords the key is not moved either.
    if (!m_song.hasChords())
        return;
    recordUndoStep();
    transposeSong(m_song, semitones);
    touched();
    emit chordsChanged();
    // A song with a key moved to its new key: the key button says so.
    if (m_song.key)
        emit keyAndCapoChanged();
    finishEdit();
}

void SongDocument::randomizeChords()
{
    if (!m_song.hasChords())
        return;
    recordUndoStep();
    applyFullRandomization(m_song);
    touched();
    emit chordsChanged();
    finishEdit();
}

// --- Layout values -----------------------------------------------------------------

void SongDocument::moveLayoutValue(double SongLayout::*field, double value)
{
    // A slider's whole drag is one undo step, taken before its first move.
    if (!m_layoutMoving) {
        recordUndoStep();
        m_layoutMoving = true;
    }
    // Later moves of the same drag only overwrite the value: from 12 over 13 to 14, the history
    // holds 12. layoutMoved() is sent in place of edited() until the release.
    m_song.layout.*field = value;
    touched();
    emit layoutValuesChanged();
    emit layoutMoved();
}

void SongDocument::moveLyricsFontSize(double value)
{
    moveLayoutValue(&SongLayout::lyricsFontSize, value);
}

void SongDocument::moveLineSpacing(double value)
{
    moveLayoutValue(&SongLayout::lineSpacing, value);
}

void SongDocument::finishLayoutMove()
{
    // If the flag stayed set, the next drag would record no undo step of its own.
    m_layoutMoving = false;
    finishEdit();
}

void SongDocument::setMarginPreset(int index)
{
    recordUndoStep();
    m_song.layout.marginPreset = index;
    touched();
    emit layoutValuesChanged();
    finishEdit();
}

void SongDocument::setTwoColumns(bool value)
{
    recordUndoStep();
    m_song.layout.twoColumns = value;
    touched();
    emit layoutValuesChanged();
    finishEdit();
}

// Defined here and not in the header, so only code in this file can use it. Value is deduced from
// both arguments, so the member and the value must have exactly the same type.
template <typename Value> void SongDocument::setLayoutValue(Value SongLayout::*field, Value value)
{
    if (value == m_song.layout.*field)
        return;
    recordUndoStep();
    m_song.layout.*field = std::move(value);
    touched();
    emit layoutValuesChanged();
    finishEdit();
}

// The same for members of Song itself. It emits layoutValuesChanged() because the sheet draws
// these values.
template <typename Value> void SongDocument::setDrawnValue(Value Song::*field, Value value)
{
    if (value == m_song.*field)
        return;
    recordUndoStep();
    m_song.*field = std::move(value);
    touched();
    emit layoutValuesChanged();
    finishEdit();
}

void SongDocument::setRepeatChoruses(bool value)
{
    setLayoutValue(&SongLayout::repeatChoruses, value);
}

void SongDocument::setPageBreakColumns(bool value)
{
    setLayoutValue(&SongLayout::pageBreakColumns, value);
}

void SongDocument::setDiagrams(DiagramPlacement placement)
{
    setLayoutValue(&SongLayout::diagrams, placement);
}

void SongDocument::setLeftHanded(bool value)
{
    setLayoutValue(&SongLayout::leftHanded, value);
}

void SongDocument::setChordStyle(ChordStyle style)
{
    setLayoutValue(&SongLayout::chordStyle, style);
}

void SongDocument::setTypeface(SheetTypeface typeface)
{
    setLayoutValue(&SongLayout::typeface, typeface);
}

void SongDocument::setInstrument(const QString &instrument)
{
    setDrawnValue(&Song::instrument, instrument);
}

void SongDocument::chooseFingering(const ChosenFingering &chosen)
{
    // Worked on as a copy, so that setDrawnValue() can compare it with the song's own list and
    // record the song before the change.
    QList<ChosenFingering> fingerings = m_song.fingerings;
    fingerings.removeIf([&](const ChosenFingering &held) {
        // The number of frets stands for the number of strings, so one chord can hold a choice for
        // 6 strings and another for 4.
        return held.chord == chosen.chord && held.frets.size() == chosen.frets.size();
    });
    fingerings.append(chosen);
    setDrawnValue(&Song::fingerings, std::move(fingerings));
}

void SongDocument::forgetFingering(const QString &chord, qsizetype strings)
{
    QList<ChosenFingering> fingerings = m_song.fingerings;
    fingerings.removeIf([&](const ChosenFingering &held) {
        return held.chord == chord && held.frets.size() == strings;
    });
    // If nothing matched, the copy equals the song's list and setDrawnValue() records nothing.
    setDrawnValue(&Song::fingerings, std::move(fingerings));
}

void SongDocument::setNotation(ChordNotation notation)
{
    if (notation == m_song.notation)
        return;
    recordUndoStep();
    renameChordsInto(m_song, notation);
    touched();
    emit chordsChanged();
    emit keyAndCapoChanged();
    finishEdit();
}

void SongDocument::setFitPages(int pages)
{
    recordUndoStep();
    // Both limits are made qint64 by the explicit type, as std::clamp needs its three arguments to
    // agree. Negative counts become 0.
    m_song.layout.fitPages = std::clamp<qint64>(pages, 0, SongLayout::maxFitPages);
    touched();
    emit layoutValuesChanged();
    finishEdit();
}

// --- Undo and redo -------------------------------------------------------------------

void SongDocument::restore(SongSnapshot snapshot)
{
    // Layout values are part of the history like any edit: undo brings back
    // the size, gap, margin, columns and fit the song had.
    const bool sameLayout = snapshot.song.layout == m_song.layout;
    // The first line the step changes, for the list to show it.
    const QList<LyricLine> &before = m_song.lines;
    const QList<LyricLine> &after = snapshot.song.lines;
    int changed = 0;
    // Must run before m_song is replaced, as `before` refers to its lines. From A B C to A X C it
    // stops at 1; from A B C to A B it stops at 2, where one list ends.
    while (changed < before.size() && changed < after.size() && before[changed] == after[changed])
        ++changed;
    const bool linesChanged = changed < before.size() || changed < after.size();
    m_song = std::move(snapshot.song);
    // The snapshot brings the text that belongs to its song, so there is no touched() here and the
    // text need not be built again.
    m_text = std::move(snapshot.text);
    // A step in the middle of a drag ends it: the next move records an undo step of its own.
    m_layoutMoving = false;
    emit songReplaced();
    emit keyAndCapoChanged();
    emit historyChanged();
    if (!sameLayout)
        emit layoutValuesChanged();
    // With no saved text known, the song counts as unsaved whatever the step brought back.
    setUnsaved(!m_savedText || text() != *m_savedText);
    // Limited to the last line, for when lines went at the end: A B C back to A B gives 1, not 2.
    // A song left without lines gives -1, which slots must expect.
    if (linesChanged)
        emit stepShownAt(std::min(changed, int(m_song.lines.size()) - 1));
    // Sent even when the step led back to the saved state, so that listeners follow the song there
    // as well.
    emit edited();
}

void SongDocument::undo()
{
    // Comes before snapshot(): fields still being edited commit their text in its slots, so the
    // state handed to the history, from which redo can return, includes that typing. With nothing
    // to undo, the song stays as it is.
    emit aboutToStepHistory();
    if (auto previous = m_history.undo(snapshot()))
        restore(std::move(*previous));
}

void SongDocument::redo()
{
    // As in undo(), typing is committed first and becomes an edit before the history is asked for
    // the next state.
    emit aboutToStepHistory();
    if (auto next = m_history.redo(snapshot()))
        restore(std::move(*next));
}

} // namespace plimsy
