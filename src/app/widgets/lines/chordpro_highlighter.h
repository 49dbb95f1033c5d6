#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace plimsy {

struct Theme;

// ChordPro's marks in colour: directives ({title: …}, {soc}), chords in
// brackets ([Am]), comments ({c: …} and lines of the file starting "#").
class ChordProHighlighter : public QSyntaxHighlighter
{
public:
    explicit ChordProHighlighter(QTextDocument *document);
    void applyTheme(const Theme &theme);

protected:
    void highlightBlock(const QString &text) override;

private:
    QTextCharFormat m_directive;
    QTextCharFormat m_chord;
    QTextCharFormat m_comment;
};

} // namespace plimsy
