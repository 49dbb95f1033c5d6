#pragma once

#include "lyric_rows.h"

#include <QWidget>

namespace plimsy {

// The saved lyric text of a line, wrapped into rows at the view's width,
// each row under an empty band where the card puts the row's chord chips.
// Drawn from the same layout that answers the geometry questions, so chips
// and characters cannot disagree.
class LyricTextView : public QWidget
{
    Q_OBJECT

public:
    LyricTextView(const LineMetrics &metrics, QWidget *parent);

    void setText(const QString &text);
    // Wraps the text at `width` at once (the card needs the row count to
    // size the view, before any resize event).
    void setLayoutWidth(int width);
    const QString &text() const { return m_rows.text(); }
    const LyricRows &rows() const { return m_rows; }
    const LineMetrics &metrics() const { return m_rows.metrics(); }
    // A comment or a chorus recall reads as it prints: slanted, and a boxed
    // comment in a thin box.
    void setLook(bool slanted, bool boxed);

    // Shortcuts into the rows, in view coordinates.
    QPointF pointOf(qint64 index) const;
    qint64 characterAt(QPointF point) const { return m_rows.characterAt(point); }
    qint64 indexAtOrBefore(QPointF point) const { return m_rows.indexAtOrBefore(point); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LyricRows m_rows;
    bool m_slanted = false;
    bool m_boxed = false;
};

} // namespace plimsy
