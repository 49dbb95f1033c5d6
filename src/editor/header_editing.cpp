#include "header_editing.h"

#include "song_document.h"

namespace plimsy {

HeaderEditing::HeaderEditing(SongDocument &document, QObject *parent)
    : QObject(parent), m_document(document)
{}

void HeaderEditing::begin(HeaderField field)
{
    m_editing[int(field)] = true;
    emit changed();
}

void HeaderEditing::commit(HeaderField field, const QString &fieldText)
{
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
    }
    emit changed();
}

void HeaderEditing::cancel(HeaderField field)
{
    m_editing[int(field)] = false;
    emit changed();
}

} // namespace plimsy
