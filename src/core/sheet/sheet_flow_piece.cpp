/*
 * Shifts laid-out content in place, a piece's rows through the row overload and its rules
 * directly; repeated calls add up.
 */
#include "sheet_flow_piece.h"

namespace plimsy {

void translate(SheetRow &row, QPointF offset)
{
    // A rectangle without width or height stays where it is, though the row's characters still
    // move.
    if (!row.box.isEmpty())
        row.box.translate(offset);
    if (!row.clip.isEmpty())
        row.clip.translate(offset);
    for (SheetCharacter &character : row.characters)
        character.topLeft += offset;
    for (QRectF &placeholder : row.placeholders)
        placeholder.translate(offset);
    for (SheetChordBox &box : row.chordBoxes) {
        box.rect.translate(offset);
        // Symbol characters hold positions in the same coordinates as their box, so moving the box
        // alone would leave them behind.
        for (SheetCharacter &character : box.symbol)
            character.topLeft += offset;
    }
}

void translate(SheetFlowPiece &piece, QPointF offset)
{
    for (SheetRow &row : piece.rows)
        translate(row, offset);
    for (SheetRule &rule : piece.rules) {
        rule.from += offset;
        rule.to += offset;
    }
}

} // namespace plimsy
