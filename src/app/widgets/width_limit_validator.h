#pragma once

#include "text/lyric_width_formatter.h"

#include <QValidator>

namespace plimsy {

// The width limit as a text field filter: an edit that would take the text
// above the limit is refused whole (a paste is not cut to fit), and the
// field keeps its text, caret and selection. Text the program sets is not
// filtered.
class WidthLimitValidator : public QValidator
{
    Q_OBJECT

public:
    WidthLimitValidator(int maxUnits, QObject *parent) : QValidator(parent), m_formatter(maxUnits)
    {}

    State validate(QString &input, int &) const override
    {
        return m_formatter.accepts(input) ? Acceptable : Invalid;
    }

private:
    LyricWidthFormatter m_formatter;
};

} // namespace plimsy
