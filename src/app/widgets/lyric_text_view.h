#pragma once

#include <QTextLayout>
#include <QWidget>

namespace plimsy {

// The saved lyric text of a line, drawn from its own text layout in the
// lyric font (whatever style sheets say), which also answers the geometry
// questions: where a character index stands, and which
// index a pointer x means. Indices count UTF-16 code units.
class LyricTextView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int fontPixelSize = 18;
    static constexpr double lineHeightFactor = 1.4;

    explicit LyricTextView(QWidget *parent);

    void setText(const QString &text);
    const QString &text() const { return m_text; }

    // x of the left edge of the character at `index`; the length (and any
    // index past it) gives the right edge of the last character.
    double xForIndex(qint64 index) const;
    // The caret boundary nearest to x: 0 left of the text, the length right
    // of it.
    qint64 nearestIndex(double x) const;
    // The character under x (its left edge at or before x): how indices are
    // found while the text is not on screen (the line is being edited).
    qint64 indexAtOrBefore(double x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

    static QFont lyricFont();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();

    QString m_text;
    QTextLayout m_layout;
};

} // namespace plimsy
