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
class PaletteChip;
class SelectorRow;

// Where chords are made and picked up: "Make a Chord" joins a root, a type
// and a slash bass; "My Palette" offers the built chords, newest first, then
// the song's chords. Every chip drags its symbol onto a lyric line.
class ChordPalette : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pageHeight = 140;

    ChordPalette(SongDocument &document, QWidget *parent);

    const ChordBuilderState &builder() const { return m_builder; }
    PaletteChip *currentChip() const { return m_currentChip; }
    SelectorRow *row(int index) const { return m_rows[index]; }
    QTabBar *tabBar() const { return m_tabs; }
    QStringList paletteSymbols() const;

private:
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
    QWidget *m_divider = nullptr;
    SelectorRow *m_rows[3] = {};
    bool m_isSyncing = false;
    QScrollArea *m_paletteScroll = nullptr;
    QWidget *m_paletteContent = nullptr;
    QHBoxLayout *m_paletteRow = nullptr;
    QLabel *m_emptyText = nullptr;
    QList<PaletteChip *> m_paletteChips;
};

} // namespace plimsy
