#pragma once

#include <QString>
#include <QStringList>

namespace plimsy {

// What a search box's text asks of the library: words anywhere (title,
// artist, lyrics, tags, key), "key:G" for songs in a key, "tag:christmas"
// for songs with a tag, "artist:…" and "title:…" for words in those alone.
// A word matches the start of a word ("shen" finds "Shenandoah"), case and
// accents ignored.
struct LibraryQuery
{
    QStringList words;
    QStringList titleWords;
    QStringList artistWords;
    QStringList tags;
    QString key;

    static LibraryQuery parse(const QString &text);
    bool isEmpty() const;
    // The words as an FTS5 match expression (each a quoted prefix), or
    // empty when there are none.
    QString matchExpression() const;
};

} // namespace plimsy
