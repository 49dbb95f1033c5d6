#pragma once

#include <optional>
#include <QString>

namespace plimsy {

// What a section of a song is. A name of its own ("Refrain", "Coda") is a
// Custom section with that label.
enum class SectionKind {
    Verse,
    Chorus,
    Bridge,
    PreChorus,
    Intro,
    Outro,
    Instrumental,
    Tab,
    Grid,
    Custom
};

// The start of a section, kept on its first line: its kind and the label
// printed over it ("Verse 2"; empty: none).
struct SectionStart
{
    SectionKind kind = SectionKind::Verse;
    QString label;

    friend bool operator==(const SectionStart &, const SectionStart &) = default;
};

// What a line is besides lyrics: a comment (plain, italic or boxed) or the
// recall of the latest chorus before it. Their text is the line's lyrics (a
// recall's own label, empty for "Chorus").
enum class LineType { Lyric, Comment, ItalicComment, BoxedComment, ChorusRecall };

// The names in song files: "verse", "preChorus", ...; "comment",
// "chorusRecall", ...
QString sectionKindName(SectionKind kind);
std::optional<SectionKind> sectionKindNamed(QStringView name);
QString lineTypeName(LineType type);
// A kind as a heading names it: "Verse", "Pre-Chorus".
QString sectionKindTitle(SectionKind kind);
// The kind a heading names ("Verse 2", "Pre-Chorus", "Refrain"); any other
// name makes a custom section.
SectionKind sectionKindForHeading(QStringView heading);
std::optional<LineType> lineTypeNamed(QStringView name);

// Tab and grid sections keep their text as written: no chords, no wrapping.
inline bool keepsTextAsWritten(SectionKind kind)
{
    return kind == SectionKind::Tab || kind == SectionKind::Grid;
}

inline bool isComment(LineType type)
{
    return type == LineType::Comment || type == LineType::ItalicComment ||
           type == LineType::BoxedComment;
}

} // namespace plimsy
