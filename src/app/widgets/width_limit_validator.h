#pragma once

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
    WidthLimitValidator(int maxUnits, QLineEdit *field)
        : QValidator(field), m_field(field), m_formatter(maxUnits)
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
        return m_formatter.accepts(input) || input == m_programText ? Acceptable : Invalid;
    }

private:
    QLineEdit *m_field;
    LyricWidthFormatter m_formatter;
    QString m_programText;
};

} // namespace plimsy
