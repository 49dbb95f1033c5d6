#pragma once

#include <optional>
#include <QString>
#include <QStringView>

namespace plimsy {

// How chord charts are told apart from lyrics: by their tokens, not by the
// first letter of the line ("A little love" is a lyric, "A" alone a chord).
namespace ChordTokens {

// A chord symbol as charts write them: a root A–H with an optional sharp or
// flat, a suffix of the usual parts (m, mi, maj, dim, aug, sus, add, digits,
// +, -, °, ø, parentheses) and an optional "/bass".
bool isChordSymbol(QStringView token);

// "N.C." and its spellings: no chord.
bool isNoChord(QStringView token);

// A line that holds only chord symbols and the usual extras of a chart
// (N.C., x2, bars, dashes, slashes, parentheses), at least one chord or N.C.
bool isChordLine(QStringView line);

// Whether a text names a section: its first word is one of the usual ones
// (verse, chorus, bridge, intro, outro, …).
bool isSectionName(QStringView text);

// A section heading of a chart: "[Verse 1]", "Chorus:", "Intro:", answered
// as the label to keep ("Verse 1", "Chorus"); nothing for other lines.
// `rest` receives what follows the colon ("Intro: C G" gives "C G").
std::optional<QString> sectionLabel(QStringView line, QString *rest = nullptr);

} // namespace ChordTokens

} // namespace plimsy
