#pragma once

#include "chord_builder_state.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QTabBar;

namespace plimsy {

class SongDocument;
class FingeringChooser;
class KeyChordsRow;
class PaletteChip;
class SelectorRow;

// Where chords are made and picked up: "Make a Chord" joins a root, a type
// and a slash bass; "My Palette" offers the chords of the song's key, then
// the built chords, newest first, then the song's chords. Every chip drags its symbol onto a lyric
// line. From the keyboard the rows' arrows choose, Enter places the chord at the current line's
// character cursor, and a chip's Left and Right move that cursor.
class ChordPalette : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pageHeight = 140;

    ChordPalette(SongDocument &document, QWidget *parent);
    ~ChordPalette() override;

    const ChordBuilderState &builder() const { return m_builder; }
    PaletteChip *currentChip() const { return m_currentChip; }
    FingeringChooser *fingeringChooser() const { return m_fingerings; }
    // The chord the builder makes, named as the song names its chords.
    QString builtChord() const;
    SelectorRow *row(int index) const { return m_rows[index]; }
    QTabBar *tabBar() const { return m_tabs; }
    QStringList paletteSymbols() const;
    // Its keyboard stops in order: the tabs, the chord built, the three
    // rows, then the palette's chips.
    QList<QWidget *> tabStops() const;
    // In a short window the palette folds to its tabs, giving the lines the
    // room; a tab opens its page until it is folded again.
    void setFolded(bool folded);
    bool isFolded() const { return m_folded; }

signals:
    // A chord to place at the current line's character cursor (Enter).
    void placeRequested(const QString &symbol);
    // The character cursor moves one character (-1 or 1).
    void cursorStepRequested(int direction);
    // The keyboard came into the palette or left it: the character cursor
    // shows while it is here.
    void keyboardActiveChanged(bool active);
    // The key row's "Detect Key" (the song has no key yet).
    void detectKeyRequested();

private:
    void placeFromKeyboard(const QString &symbol);
    void connectChip(PaletteChip *chip);
    void showNotesInTheSongsNotation();
    QWidget *buildBuildTab();
    QWidget *buildPaletteTab();
    void choose(int row, const QString &option);
    void refreshCurrentChord();
    void refreshPalette();
    void syncScroll(int movedRow);

    SongDocument &m_document;
    ChordBuilderState m_builder;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    PaletteChip *m_currentChip = nullptr;
    FingeringChooser *m_fingerings = nullptr;
    QWidget *m_divider = nullptr;
    SelectorRow *m_rows[3] = {};
    bool m_isSyncing = false;
    bool m_folded = false;
    QScrollArea *m_paletteScroll = nullptr;
    QWidget *m_paletteContent = nullptr;
    QHBoxLayout *m_paletteRow = nullptr;
    QLabel *m_emptyText = nullptr;
    QList<PaletteChip *> m_paletteChips;
    KeyChordsRow *m_keyChords = nullptr;
    bool m_keyboardActive = false;
    QMetaObject::Connection m_focusWatch;
};

} // namespace plimsy
