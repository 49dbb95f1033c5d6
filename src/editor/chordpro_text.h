#pragma once

#include <memory>
#include <optional>
#include <QObject>
#include <QString>

namespace plimsy {

class OneShotTimer;
class SongDocument;
class TimerFactory;

// The song as ChordPro text, to read and type in beside the cards: the text
// Export writes. Typing changes the song after a pause (one undo step a
// pause; the layout values, which ChordPro does not hold, stay); an edit of
// the song anywhere else writes the text anew. What the reader leaves out
// of the typed text is said, never lost silently: the song keeps the rest.
class ChordProText : public QObject
{
    Q_OBJECT

public:
    static constexpr int pauseMs = 400;

    ChordProText(SongDocument &document, TimerFactory &timers, QObject *parent = nullptr);
    ~ChordProText() override;

    // Kept up to date only while shown: a hidden pane costs nothing.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    const QString &text() const { return m_text; }
    // What the last text applied left out ("{x_foo} left out"), or empty.
    const QString &problems() const { return m_problems; }

    // The text as typed: applied after a pause.
    void edit(const QString &text);
    // A pending edit applied now (before Save, an undo, closing the pane).
    void applyNow();
    bool hasPendingEdit() const { return m_pending.has_value(); }

signals:
    // The song changed elsewhere: text() is its new text.
    void textRebuilt();
    void problemsChanged();

private:
    void rebuild();

    SongDocument &m_document;
    TimerFactory &m_timers;
    std::unique_ptr<OneShotTimer> m_timer;
    bool m_active = false;
    bool m_applying = false;
    QString m_text;
    std::optional<QString> m_pending;
    QString m_problems;
};

} // namespace plimsy
