#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace plimsy {

// A chord sheet laid out on pages: everything positioned in PDF points from
// the top-left corner of the page. The painter draws exactly this, onto a
// PDF or a printer; tests read the positions directly.

// One character drawn alone: its glyph with the top of its text line at
// `topLeft`, at `size` points. `font` 0 is the sheet font; any other number
// names the companion font `ChordSheetLayout::fonts[font - 1]` (a glyph
// shaped there; its baseline is the sheet font's, shifted as the shaping
// shifted it).
struct SheetCharacter
{
    char16_t unit;
    quint32 glyph;
    QPointF topLeft;
    double size;
    quint16 font = 0;
};

// A chord: a filled rounded box with its symbol on top.
struct SheetChordBox
{
    static constexpr double cornerRadius = 3.0;
    static QColor fill() { return QColor(0xB3, 0xE5, 0xFC); }

    QRectF rect;
    QList<SheetCharacter> symbol;
    // An annotation ("riff"), or a chord in the plain style: its words in
    // the chord band, without a box.
    bool plain = false;
    // A chord in the plain style: set bold, in the face's own bold where
    // it has one (`boldFace`: the symbol's glyphs are that face's).
    bool bold = false;
    bool boldFace = false;
};

// A horizontal rule drawn with flat caps, `width` thick, centred on y.
struct SheetRule
{
    QPointF from;
    QPointF to;
    double width;
    // Round ends: a dot (from and to together) or a barre.
    bool round = false;
};

// Glyphs [first, first + count) of a row, shaped from `text`: where shaping
// joined, split or reordered characters, the glyphs alone do not say which
// characters they show, so the PDF names the text for copying and search.
struct SheetTextSpan
{
    qsizetype first = 0;
    qsizetype count = 0;
    QString text;
};

// Text drawn together: a visual lyric line (clipped to its box) or a header
// line (not clipped). Characters come first, then chord boxes in order, so a
// later box covers earlier ones.
struct SheetRow
{
    QRectF box;          // a lyric row's place on the page (empty for header text)
    qsizetype line = -1; // the song's line this row shows (-1: header, page furniture)
    QRectF clip;         // empty: no clip
    QList<SheetCharacter> characters;
    // Characters no installed font has: an outlined box in their place.
    QList<QRectF> placeholders;
    QList<SheetTextSpan> textSpans;
    QList<SheetChordBox> chordBoxes;
    // Section headings are set bold, comments and recalls italic (the one
    // sheet font made so by the painter).
    enum class Style : quint8 { Regular, Bold, Italic };
    Style style = Style::Regular;
    // Set in the monospaced face whatever the sheet's: tablature and grids,
    // whose columns must line up.
    bool monospaced = false;
    // A bold row laid out in the face's own bold: its glyphs are that
    // face's (else a bold row is the regular face thickened).
    bool boldFace = false;
};

} // namespace plimsy

Q_DECLARE_TYPEINFO(plimsy::SheetRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(plimsy::SheetChordBox, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(plimsy::SheetTextSpan, Q_RELOCATABLE_TYPE);

namespace plimsy {

struct SheetPage
{
    QList<SheetRule> rules;
    QList<SheetRow> rows;
};

struct ChordSheetLayout
{
    // A4 portrait, 210 x 297 mm.
    static constexpr QSizeF pageSize() { return {595.275590551181, 841.8897637795275}; }

    QList<SheetPage> pages;
    // The lyrics size the sheet was laid out at (smaller than the song's
    // own when fitted to a number of pages).
    double lyricsFontSize = 0;
    // Companion fonts the characters name: "family" TAB "style".
    QStringList fonts;
    // Characters no installed font has (each once, in order of appearance).
    QString missingCharacters;

    // The page that shows song line `line`; a line without rows of its own
    // (a blank line) is on the page of the last line before it that has
    // some. -1 when no line at or before it has rows.
    int pageOfLine(qsizetype line) const
    {
        int found = -1;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            for (const SheetRow &row : pages[p].rows) {
                if (row.line == line)
                    return int(p);
                if (row.line >= 0 && row.line < line)
                    found = int(p);
            }
        }
        return found;
    }
};

} // namespace plimsy
