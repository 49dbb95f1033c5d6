#pragma once

#include "model/song.h"
#include "sheet/pdf_layout_settings.h"
#include "sheet/sheet_part.h"
#include "song_history.h"

#include <optional>
#include <QByteArray>
#include <QObject>
#include <QStringList>

namespace plimsy {

struct LyricsImport;

// How the editor shows the song's chords: as written, as the shapes played
// with the capo, or as degrees of the song's key (1 4 5 6m, I IV V vi).
// How the chords are shown. Letters are what a player reads: under a capo,
// the shapes played with it. Sounding shows them as they sound (the same
// without a capo); Numbers and Roman as degrees of the song's key.
enum class ChordView { Letters, Sounding, Numbers, Roman };

// The open song with its undo history and unsaved mark. Every edit takes one
// road: record the song as it was, change it, say what changed, then
// edited() (the song differs from its file). The song's canonical text is
// made once per state and serves the undo snapshot, the autosave and the
// size checks alike.
class SongDocument : public QObject
{
    Q_OBJECT

public:
    explicit SongDocument(QObject *parent = nullptr);

    const Song &song() const { return m_song; }
    // The song as its file would hold it, made at most once per change.
    const QByteArray &text() const;
    // The layout values brought into range: what sheets are laid out with
    // and the panel shows (the song keeps a file's own numbers until the
    // user changes one).
    SongLayout layout() const { return m_song.layout.inRange(); }
    // The distinct chord symbols of the song as played, in order of first
    // appearance.
    QStringList chordSymbols() const;

    // The chords are kept sounding; with a capo they can be shown (and
    // dropped) as the shapes played, and with a key as its degrees. Not an
    // edit: a way of looking.
    ChordView chordView() const { return m_chordView; }
    void setChordView(ChordView view);
    // The player's part the preview, the print and the PDF show (the song
    // itself is every part: this is a view of it, not kept in the file).
    const SheetPart &sheetPart() const { return m_sheetPart; }
    void setSheetPart(const SheetPart &part);
    // The song as the sheet shows it: the part applied.
    Song sheetSong() const;
    bool showsCapoShapes() const { return m_chordView == ChordView::Letters && m_song.capo != 0; }
    // Degrees need the song's key; without one the letters are shown.
    bool showsDegrees() const
    {
        return (m_chordView == ChordView::Numbers || m_chordView == ChordView::Roman) &&
               m_song.key.has_value();
    }
    // A chord of the song as the editor's cards show it.
    QString shownChord(const QString &symbol) const;
    // A chord of the song as it is played and dropped: the shape while
    // shapes are shown, else as written (never a degree).
    QString playedChord(const QString &symbol) const;
    // What the song's sheet is built with: its layout in range, its
    // diagrams, and the chords as shown.
    PdfLayoutSettings sheetSettings() const;

    bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }
    void setUnsaved(bool unsaved);
    const SongHistory &history() const { return m_history; }
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }

    // A new, opened or restored song: the history starts empty.
    void replace(Song song, bool unsaved);
    // The whole song given anew (reloaded from its file) as one undo step.
    void replaceAsEdit(Song song);

    // Appends the trimmed text as a line (starting `section` when given);
    // answers false (and records nothing) when the trimmed text is empty.
    bool addLine(const QString &inputText, const std::optional<SectionStart> &section = {});
    // The text typed in the input bar (chords inline, "{c: …}" and "{chorus}"
    // as ChordPro writes them) before line `at` (at the end when out of
    // range), as one undo step: cut at word boundaries into as many lines
    // as the width limit needs, every word kept; a blank text is a blank
    // line, which starts no section. Answers how many lines went in.
    int insertTypedLine(const QString &inputText, int at,
                        const std::optional<SectionStart> &section = {});
    void removeLine(int index);
    // Several lines (any order, repeats ignored) as one undo step.
    void removeLines(QList<int> indices);
    // `to` is the drop position in the list before the move (Qt's and the
    // list's convention): moving 0 to 3 puts the line at index 2.
    void moveLine(int from, int to);
    // The lines from `first` given anew, as many as there were (parts of
    // the song that changed places): one undo step.
    void replaceLines(int first, const QList<LyricLine> &lines);
    // Lyric edit of one line; an empty trimmed text changes nothing and
    // answers false. Chords keep their indices, also past a shorter text.
    bool setLineLyrics(int index, const QString &fieldText);
    void toggleColumnBreak(int index);
    // Lines changed together (a Replace All), each in its place: one undo
    // step. A line whose identity is no longer at its index is skipped.
    void changeLines(const QList<LyricLine> &changed, const QList<int> &indices);
    // The song's key (none: nullopt) and capo fret; each is one step. The
    // chords are not respelled: transposing spells them in the key.
    void setKey(const std::optional<MusicalKey> &key);
    void setCapo(int fret);
    void setTitle(const QString &fieldText);
    void setLyricist(const QString &fieldText);
    void setComposer(const QString &fieldText);
    void setSubtitle(const QString &fieldText);
    void setArtist(const QString &fieldText);
    void setTags(const QStringList &tags);
    // The tempo, one undo step; the same value again is no edit.
    void setBpm(qint64 bpm);
    // Imported lyrics after the song's lines (and the title, when the import
    // has one and the song none).
    void appendLyrics(const LyricsImport &import);
    // `lines` (pasted) before line `at` (the end when out of range), as lines
    // of their own: one undo step.
    void insertLines(int at, const QList<LyricLine> &lines);
    // Lines from elsewhere (a pasted chart) after the song's lines, as one
    // step.
    void appendLines(const QList<LyricLine> &lines);

    // A dropped symbol replaces the first chord on that index, else joins the
    // line; the line's chords stay sorted by index. While capo shapes are
    // shown, the symbol is a shape and the sounding chord is kept.
    void dropChord(int lineIndex, qint64 charIndex, const QString &symbol);
    void removeChord(int lineIndex, int listPosition);
    // The chord's new symbol, typed as shown (a shape while shapes are
    // shown): one undo step; a blank or overlong name changes nothing and
    // answers false.
    bool setChordSymbol(int lineIndex, int listPosition, const QString &typed);
    // Moving a chip: one snapshot when it starts, one edited() when it ends,
    // the index changing as often as the pointer crosses characters.
    void beginChordMove();
    // Answers the chord's new list position after sorting.
    int moveChord(int lineIndex, int listPosition, qint64 charIndex);
    void endChordMove();
    // Whole-song chord changes; nothing happens without chords.
    void transpose(int semitones);
    void randomizeChords();

    // Layout values are never in the history. A slider's moves only change
    // the preview (layoutMoved()); its release is the edit.
    void moveLyricsFontSize(double value);
    void moveLineSpacing(double value);
    void finishLayoutMove();
    void setMarginPreset(int index);
    void setTwoColumns(bool value);
    // A chorus recall printed as the whole chorus again.
    void setRepeatChoruses(bool value);
    // In two columns, a new page asked for by a line starts a new column.
    void setPageBreakColumns(bool value);
    // 0: the lyrics at their own size; 1 or 2: as large as fits that many pages.
    void setFitPages(int pages);
    // The sheet's chord diagrams: where, for which instrument ("guitar", ...),
    // and mirrored for a left-handed player.
    void setDiagrams(DiagramPlacement placement);
    void setInstrument(const QString &instrument);
    void setLeftHanded(bool value);
    void setChordStyle(ChordStyle style);
    void setTypeface(SheetTypeface typeface);
    // The fingering the song plays `chord` with (as played, named in the
    // song's notation): one undo step. Another for the same chord and
    // string count is replaced.
    void chooseFingering(const ChosenFingering &chosen);
    // Back to the preferred fingering: the song's choice for `chord` on
    // `strings` strings goes (one undo step; nothing without one).
    void forgetFingering(const QString &chord, qsizetype strings);
    // The chord names rewritten in `notation` (German, solfège, English),
    // chosen fingerings and key included: one undo step.
    void setNotation(ChordNotation notation);

    void undo();
    void redo();

    // Asks every field still being edited (a title, a credit, a line) to
    // store its text now: called before the song is saved, printed,
    // exported or left, so that what the user sees is what is kept.
    void commitPendingEdits() { emit pendingEditsWanted(); }

signals:
    // Fields being edited must commit their text, synchronously.
    void pendingEditsWanted();
    // An undo or redo is about to happen: typing not yet applied goes in
    // first, so that the step takes it back.
    void aboutToStepHistory();
    // The song became unsaved, or saved (the window's unsaved mark).
    void unsavedChanged(bool unsaved);
    // The song object was replaced (undo, redo, New, Open): every line view
    // and the header must be built anew.
    void songReplaced();
    // After an undo or redo: the first line it changed (or the last line,
    // when lines went at the end), to be brought into view.
    void stepShownAt(int line);
    void linesInserted(int first, int count);
    void lineRemoved(int index);
    void lineMoved(int from, int to);
    void lineChanged(int index);
    // Every chord symbol of the song may have changed (transpose, randomize).
    void chordsChanged();
    void headerChanged();
    // The key, the capo or the way chords are shown changed.
    void keyAndCapoChanged();
    // Showing capo shapes was turned on or off (not an edit).
    void chordViewChanged();
    void sheetPartChanged();
    void historyChanged();
    void layoutValuesChanged();
    // The song changed and is unsaved: autosave it, preview it.
    void edited();
    // A layout value is moving: only the preview follows.
    void layoutMoved();

private:
    void recordUndoStep();
    void finishEdit();
    void touched() { m_text.reset(); }
    void setHeaderField(QString Song::*field, const QString &fieldText);
    void moveLayoutValue(double SongLayout::*field, double value);
    // One step of undo for a layout value, or a song's value the sheet
    // draws (its instrument, its fingerings); nothing when it is unchanged.
    template <typename Value> void setLayoutValue(Value SongLayout::*field, Value value);
    template <typename Value> void setDrawnValue(Value Song::*field, Value value);
    void restore(SongSnapshot snapshot);
    SongSnapshot snapshot() const { return {m_song, text()}; }

    Song m_song;
    mutable std::optional<QByteArray> m_text;
    // The song as last saved or opened, to tell when undo is back there.
    std::optional<QByteArray> m_savedText;
    SongHistory m_history;
    bool m_hasUnsavedChanges = false;
    bool m_layoutMoving = false; // a slider is being dragged
    ChordView m_chordView = ChordView::Letters;
    SheetPart m_sheetPart;
};

} // namespace plimsy
