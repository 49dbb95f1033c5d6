/*
 * Keeps one flag per header field while it is being edited and hands a committed text to the song
 * through that field's setter. begin raises the flag, commit and cancel lower it, and each of the
 * three then emits changed.
 */
#include "header_editing.h"

#include "model/song_tags.h"
#include "song_document.h"

#include <algorithm>
#include <iterator>

namespace plimsy {

HeaderEditing::HeaderEditing(SongDocument &document, QObject *parent)
    : QObject(parent), m_document(document)
{}

void HeaderEditing::begin(HeaderField field)
{
    // The enum value is the index, so a new HeaderField needs fieldCount raised with it.
    m_editing[int(field)] = true;
    emit changed();
}

void HeaderEditing::commit(HeaderField field, const QString &fieldText)
{
    // Lowered before the setter runs, so code that reacts to the song's change already finds the
    // field out of editing.
    m_editing[int(field)] = false;
    switch (field) {
    case HeaderField::Title:
        m_document.setTitle(fieldText);
        break;
    case HeaderField::Lyricist:
        m_document.setLyricist(fieldText);
        break;
    case HeaderField::Composer:
        m_document.setComposer(fieldText);
        break;
    case HeaderField::Subtitle:
        m_document.setSubtitle(fieldText);
        break;
    case HeaderField::Artist:
        m_document.setArtist(fieldText);
        break;
    case HeaderField::Tags:
        m_document.setTags(tagsFromText(fieldText));
        break;
    }
    emit changed();
}

bool HeaderEditing::isEditingAny() const
{
    return std::any_of(std::begin(m_editing), std::end(m_editing), [](bool on) { return on; });
}

void HeaderEditing::cancel(HeaderField field)
{
    m_editing[int(field)] = false;
    emit changed();
}

} // namespace plimsy
