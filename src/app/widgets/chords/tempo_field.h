#pragma once

#include <QSpinBox>

namespace plimsy {

class SongDocument;

// The song's tempo in the chord toolbar: "120 BPM", 20 to 300. A value
// typed is kept on Enter or when the field is left; the arrows step it. A
// tempo from a file outside that range shows at the nearest end and stays
// in the song until the user changes it.
class TempoField : public QSpinBox
{
    Q_OBJECT

public:
    static constexpr int minimumBpm = 20;
    static constexpr int maximumBpm = 300;

    TempoField(SongDocument &document, QWidget *parent);

private:
    void showSong();

    SongDocument &m_document;
    bool m_showing = false;
};

} // namespace plimsy
