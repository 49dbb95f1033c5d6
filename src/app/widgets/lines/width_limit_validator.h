#pragma once

#include "text/inline_chords.h"
#include "text/lyric_width_formatter.h"

#include <QLineEdit>
#include <QValidator>

namespace plimsy {

// The width limit as a text field filter: an edit that would take the text
// above the limit is refused whole (a paste is not cut to fit), and the
// field keeps its text, caret and selection. Text the program puts in (a
// long line from a file) is let in as it is, and stays acceptable, so Enter
// still submits it; from there every edit that leaves it above the limit is
// refused, single deletions included.
class WidthLimitValidator : public QValidator
{
    Q_OBJECT

public:
    // A lyric field counts its lyric only: chords typed inline ("[Am]")
    // take no width.
    enum class Counts { WholeText, LyricOnly };

    WidthLimitValidator(int maxUnits, QLineEdit *field, Counts counts = Counts::WholeText)
        : QValidator(field), m_field(field), m_formatter(maxUnits), m_counts(counts)
    {
        field->setValidator(this);
    }

    // Sets the field's text as the program's own.
    void setProgramText(const QString &text)
    {
        m_programText = text;
        if (m_field->text() != text)
            m_field->setText(text);
    }

    State validate(QString &input, int &) const override
    {
        if (m_counts == Counts::WholeText)
            return m_formatter.accepts(input) || input == m_programText ? Acceptable : Invalid;
        const QString lyric = lyricWithoutInlineChords(input);
        if (m_formatter.accepts(lyric) || input == m_programText)
            return Acceptable;
        // A chord being typed at the end ("…[D" before its "]") may still
        // take no width: typing goes on, but the text is not yet one to keep.
        const qsizetype open = lyric.lastIndexOf(u'[');
        if (open >= 0 && lyric.size() - open <= maxChordTyping &&
            !lyric.sliced(open).contains(u' ') && m_formatter.accepts(lyric.left(open)))
            return Intermediate;
        return Invalid;
    }

private:
    QLineEdit *m_field;
    LyricWidthFormatter m_formatter;
    Counts m_counts;
    static constexpr qsizetype maxChordTyping = 12; // "[" and the longest usual symbol
    QString m_programText;
};

} // namespace plimsy
