#pragma once

#include <QObject>

namespace plimsy {

class SongDocument;

enum class HeaderField { Title, Lyricist, Composer };

// Which of the header's fields (title, lyricist, composer) is being edited;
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
    bool isEditingAny() const { return m_editing[0] || m_editing[1] || m_editing[2]; }

signals:
    void changed();

private:
    SongDocument &m_document;
    bool m_editing[3] = {false, false, false};
};

} // namespace plimsy
