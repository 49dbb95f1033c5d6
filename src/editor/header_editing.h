#pragma once

#include <QObject>

namespace plimsy {

class SongDocument;

enum class HeaderField { Title, Lyricist, Composer, Subtitle, Artist, Tags };

// Which of the header's fields (title, credits, subtitle, artist, tags) is
// being edited;
// a commit stores the field's text in the song and ends its edit.
class HeaderEditing : public QObject
{
    Q_OBJECT

public:
    explicit HeaderEditing(SongDocument &document, QObject *parent = nullptr);

    bool isEditing(HeaderField field) const { return m_editing[int(field)]; }
    void begin(HeaderField field);
    void commit(HeaderField field, const QString &fieldText);
    // Leaves the field's edit without storing anything (Escape): it shows
    // the song's text again. Other fields are left as they are.
    void cancel(HeaderField field);
    bool isEditingAny() const;

signals:
    void changed();

private:
    SongDocument &m_document;
    static constexpr int fieldCount = 6;
    bool m_editing[fieldCount] = {};
};

} // namespace plimsy
