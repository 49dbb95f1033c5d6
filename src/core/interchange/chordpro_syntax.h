#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace plimsy {

// A slip in ChordPro text as it is typed, which would read as something
// other than meant: a directive line without its closing brace, a chord
// without its closing bracket, a closing bracket without its chord.
struct ChordProSyntaxError
{
    int line = 0;   // from 0
    int column = 0; // where the unclosed brace or bracket stands
    QString reason; // "a chord without its closing bracket"

    bool operator==(const ChordProSyntaxError &) const = default;
};

// The slips of `lines`, at most `limit` of them. Comment lines (#) and the
// lines of a tab block are taken as written.
QList<ChordProSyntaxError> chordProSyntaxErrors(const QStringList &lines, int limit = 20);

} // namespace plimsy
