/*
 * Maps section kinds and line types to their fixed names and back, and guesses a section's kind
 * from a heading someone wrote. The name lookups search one table per enum and match exactly,
 * while headings are compared in lower case and mostly by how they begin. A name that is not found
 * gives nullopt, but an unknown heading still gives a kind, Custom.
 */
#include "song_section.h"

#include <array>
#include <utility>

namespace plimsy {

namespace {

// Lookups compare the kind itself, so the order here is free. Every kind needs an entry, though:
// sectionKindTitle() changes the first character of the name found here and relies on it not being
// empty. Changing a text changes what sectionKindNamed() accepts.
constexpr std::array<std::pair<SectionKind, const char16_t *>, 10> kindNames{{
    {SectionKind::Verse, u"verse"},
    {SectionKind::Chorus, u"chorus"},
    {SectionKind::Bridge, u"bridge"},
    {SectionKind::PreChorus, u"preChorus"},
    {SectionKind::Intro, u"intro"},
    {SectionKind::Outro, u"outro"},
    {SectionKind::Instrumental, u"instrumental"},
    {SectionKind::Tab, u"tab"},
    {SectionKind::Grid, u"grid"},
    {SectionKind::Custom, u"custom"},
}};

constexpr std::array<std::pair<LineType, const char16_t *>, 5> typeNames{{
    {LineType::Lyric, u"lyric"},
    {LineType::Comment, u"comment"},
    {LineType::ItalicComment, u"italicComment"},
    {LineType::BoxedComment, u"boxedComment"},
    {LineType::ChorusRecall, u"chorusRecall"},
}};

} // namespace

QString sectionKindName(SectionKind kind)
{
    for (const auto &[k, name] : kindNames) {
        if (k == kind)
            return QString::fromUtf16(name);
    }
    return {};
}

QString sectionKindTitle(SectionKind kind)
{
    // Raising the first letter of "preChorus" would give "PreChorus", without the hyphen.
    if (kind == SectionKind::PreChorus)
        return QStringLiteral("Pre-Chorus");
    QString title = sectionKindName(kind);
    title[0] = title[0].toUpper();
    return title;
}

std::optional<SectionKind> sectionKindNamed(QStringView name)
{
    for (const auto &[kind, text] : kindNames) {
        // Case counts here: "preChorus" is found, "prechorus" is not.
        if (name == QStringView(text))
            return kind;
    }
    return std::nullopt;
}

QString lineTypeName(LineType type)
{
    for (const auto &[t, name] : typeNames) {
        if (t == type)
            return QString::fromUtf16(name);
    }
    return {};
}

std::optional<LineType> lineTypeNamed(QStringView name)
{
    for (const auto &[type, text] : typeNames) {
        if (name == QStringView(text))
            return type;
    }
    return std::nullopt;
}

SectionKind sectionKindForHeading(QStringView heading)
{
    const QString name = heading.toString().toLower();
    if (name.startsWith(u"pre"))
        return SectionKind::PreChorus;
    // "Tab", "Tab 2", "Grid": the words alone, not "Table Talk".
    for (const auto &[word, kind] : {std::pair{QStringView(u"tab"), SectionKind::Tab},
                                     std::pair{QStringView(u"grid"), SectionKind::Grid}}) {
        // at() stays in range because a name that starts with the word without being equal to it
        // is longer. For "tab 2" the character at index 3 is a space and matches; for "table talk"
        // it is "l" and does not.
        if (name == word || (name.startsWith(word) && name.at(word.size()) == u' '))
            return kind;
    }
    // Beginnings are enough here, so "Verse 2" and "Chorus (softly)" are recognised. No word in
    // the list begins another, so their order does not affect the result.
    static const std::pair<const char16_t *, SectionKind> kinds[] = {
        {u"chorus", SectionKind::Chorus},     {u"refrain", SectionKind::Chorus},
        {u"verse", SectionKind::Verse},       {u"bridge", SectionKind::Bridge},
        {u"intro", SectionKind::Intro},       {u"outro", SectionKind::Outro},
        {u"ending", SectionKind::Outro},      {u"instrumental", SectionKind::Instrumental},
        {u"solo", SectionKind::Instrumental},
    };
    for (const auto &[word, kind] : kinds) {
        if (name.startsWith(QStringView(word)))
            return kind;
    }
    return SectionKind::Custom;
}

} // namespace plimsy
