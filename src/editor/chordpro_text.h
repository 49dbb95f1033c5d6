#pragma once

#include "interchange/chordpro_syntax.h"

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
// A text with a slip in it (a chord or directive left open) or one that
// would make a song too large to open again is not applied: the song keeps
// its last good state and the reason is said.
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
    // What the last text applied left out ("{x_foo} left out"), or why the
    // text typed last is not applied; empty when all went in.
    const QString &problems() const { return m_problems; }
    // The slips that keep the typed text from the song, line by line: the
    // song stays as it was until they are mended.
    const QList<ChordProSyntaxError> &errors() const { return m_errors; }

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
    void setProblems(const QString &problems, const QList<ChordProSyntaxError> &errors);

    SongDocument &m_document;
    TimerFactory &m_timers;
    std::unique_ptr<OneShotTimer> m_timer;
    bool m_active = false;
    bool m_applying = false;
    QString m_text;
    std::optional<QString> m_pending;
    QString m_problems;
    QList<ChordProSyntaxError> m_errors;
};

} // namespace plimsy
